#include "ZvMessageCenter.h"

#include "ZvTitleOnlyDialog.h"

ZvMessageCenter::ZvMessageCenter(QWidget* parent) : ZvWidgets::ZvDialog(true, parent)
{
    SetupTitleOnlyDialog(this, QStringLiteral("Message Center"));
}
