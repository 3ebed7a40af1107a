/*
 * Tracks main views by plain pointer and passes the upgrade manager's signal to the current view,
 * provided that view is a ZvMainView. Registering a view and making it current are separate steps,
 * and SetCurrentView does not check that the view is registered.
 */
#include "ZvMultiViewManager.h"

#include "ZvMainView.h"
#include "ZvUpgradeManager.h"

#include <QMetaObject>
#include <QWidget>

ZvMultiViewManager::ZvMultiViewManager(QObject* parent) : QObject(parent) {}

void ZvMultiViewManager::InitData()
{
    static bool initialised = false;
    if (initialised)
        return;
    InitUpdateManager();
    initialised = true;
}

void ZvMultiViewManager::InitUpdateManager()
{
    ZvUpgradeManager* manager = ZvUpgradeManager::getInstance();
    manager->InitData();
    connect(manager, SIGNAL(SignalAutoCheckUpdate(QJsonObject)), this,
            SLOT(SlotAutoCheckUpdate(QJsonObject)));
}

void ZvMultiViewManager::InitMessageCenter() {}

void ZvMultiViewManager::InitConnect() {}

void ZvMultiViewManager::SlotAutoCheckUpdate(QJsonObject config)
{
    // The cast also rejects a null or already destroyed view. The queued call runs later from the
    // event loop, after the signal has returned, and Qt drops it if the view is destroyed first.
    if (qobject_cast<ZvMainView*>(m_current))
        QMetaObject::invokeMethod(m_current, "SlotAutoCheckUpdate", Qt::QueuedConnection,
                                  Q_ARG(QJsonObject, config));
}

QWidget* ZvMultiViewManager::RemoveMainView(QWidget* view)
{
    const int index = m_views.indexOf(view);
    if (index >= 0)
        m_views.removeAt(index);
    // Removing a view that is not current leaves the current one unchanged.
    if (m_current == view)
        m_current = m_views.isEmpty() ? nullptr : m_views.first();
    return m_current;
}

void ZvMultiViewManager::SetCurrentView(QWidget* view)
{
    m_current = view;
}

int ZvMultiViewManager::WindowsCount() const
{
    return m_views.size();
}
