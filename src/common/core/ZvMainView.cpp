/*
 * The window subscribes to the shared upgrade manager as it is built. A menu click and an
 * automatic check both end in OnClickedUpgrade: the click passes an empty object, the check passes
 * the config it received. The other dialogs are made on demand with this window as parent and run
 * through ZvExecOwned, so each slot returns once its dialog has closed.
 */
#include "ZvMainView.h"

#include "ZvAbout.h"
#include "ZvFeedback.h"
#include "ZvMessageCenter.h"
#include "ZvModal.h"
#include "ZvReview.h"
#include "ZvUpgradeManager.h"

#include "CReportManager.h"

#include <QEvent>

ZvMainView::ZvMainView(QWidget* parent) : ZvWidgets::ZvMainWindow(parent)
{
    ZvUpgradeManager* manager = ZvUpgradeManager::getInstance();
    manager->InitData();
    // This connect compares signatures as text at run time: renaming the slot or its parameter
    // type still compiles, but the connection then fails with a warning.
    connect(manager, SIGNAL(SignalAutoCheckUpdate(QJsonObject)), this,
            SLOT(SlotAutoCheckUpdate(QJsonObject)));
}

void ZvMainView::SlotClickedAbout()
{
    ZvExecOwned(new ZvAbout(this));
}

void ZvMainView::SlotClickedUpdate()
{
    ZvUtils::CReportManager::getInstance()->SendZvReport(QStringLiteral("menu_upgrade"), false);
    ZvUpgradeManager::getInstance()->OnClickedUpgrade(this, QJsonObject());
}

void ZvMainView::SlotAutoCheckUpdate(QJsonObject config)
{
    ZvUpgradeManager::getInstance()->OnClickedUpgrade(this, config);
}

void ZvMainView::SlotClickedFeedback()
{
    ZvExecOwned(new ZvFeedback(this));
}

void ZvMainView::SlotClickedMessageCenter()
{
    ZvExecOwned(new ZvMessageCenter(this));
}

void ZvMainView::SlotClickedReview()
{
    ZvExecOwned(new ZvReview(this));
}

void ZvMainView::SlotBringToFront()
{
    bringToFront();
}

void ZvMainView::UpdateText() {}

void ZvMainView::UpdateStyle() {}

void ZvMainView::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        UpdateText();
    else if (e->type() == QEvent::StyleChange)
        UpdateStyle();
    ZvWidgets::ZvMainWindow::changeEvent(e);
}
