/*
 * Builds a dialog whose content is its title bar alone: the constructor passes itself and its
 * content widget to a temporary form object, which puts the bar in a new layout.
 */
#include "ZvReview.h"

#include "ZvDialogBar.h"

#include <QVBoxLayout>

namespace {

// The form: the title bar alone.
struct UiZvReview
{
    void setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content)
    {
        auto* layout = new QVBoxLayout(content);
        layout->setSpacing(8);
        layout->setContentsMargins(0, 0, 0, 0);
        ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
        bar->setFixedHeight(32);
        bar->setMinimumWidth(520);
        bar->SetTitle(QStringLiteral("Review"));
        layout->addWidget(bar);
        // Ties the content widget's size to the layout's size hint, so it cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        QMetaObject::connectSlotsByName(dialog);
    }
};

} // namespace

ZvReview::ZvReview(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    UiZvReview().setupUi(this, GetContentWidget());
}
