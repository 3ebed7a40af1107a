/*
 * Builds a fixed-size dialog in its constructor, through a small local form that puts the title
 * bar into the content widget's layout.
 */
#include "ZvMessageCenter.h"

#include "ZvDialogBar.h"

#include <QVBoxLayout>

namespace {

// The form: the title bar alone.
struct UiZvMessageCenter
{
    void setupUi(ZvWidgets::ZvDialog* dialog, QWidget* content)
    {
        auto* layout = new QVBoxLayout(content);
        layout->setSpacing(8);
        layout->setContentsMargins(0, 0, 0, 0);
        ZvWidgets::ZvDialogBar* bar = dialog->GetTitleBar();
        bar->setFixedHeight(32);
        bar->setMinimumWidth(520);
        bar->SetTitle(QStringLiteral("Message Center"));
        layout->addWidget(bar);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        QMetaObject::connectSlotsByName(dialog);
    }
};

} // namespace

ZvMessageCenter::ZvMessageCenter(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    // The form object can be a temporary because it holds no state: the layout it makes belongs to
    // the content widget.
    UiZvMessageCenter().setupUi(this, GetContentWidget());
}
