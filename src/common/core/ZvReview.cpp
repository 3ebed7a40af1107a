#include "ZvReview.h"

#include "ZvTitleOnlyDialog.h"

ZvReview::ZvReview(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    SetupTitleOnlyDialog(this, QStringLiteral("Review"));
}
