#pragma once

#include "ZvDialog.h"
#include "ZvDialogBar.h"

#include <QVBoxLayout>

// The form of the dialogs that show their title bar alone (review, message center).
inline void SetupTitleOnlyDialog(ZvWidgets::ZvDialog* dialog, const QString& title)
{
    auto* layout = new QVBoxLayout(dialog->GetContentWidget());
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
    bar->setFixedHeight(32);
    bar->setMinimumWidth(520);
    bar->SetTitle(title);
    layout->addWidget(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QMetaObject::connectSlotsByName(dialog);
}
