#include "ThemeListener.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

namespace {

const char kPortalService[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kSettingsInterface[] = "org.freedesktop.portal.Settings";
const char kSettingChanged[] = "SettingChanged";

// A session bus is there when its address is given or the per-user socket exists; without
// either, asking for the bus could start one by itself, so nothing is asked.
bool SessionBusExpected()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

} // namespace

ThemeListener::ThemeListener(QObject* parent) : QObject(parent)
{
    if (!SessionBusExpected())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Bound to the portal's name, so only the portal's own signals count.
    m_listening = bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                              QLatin1String(kSettingsInterface), QLatin1String(kSettingChanged), this,
                              SLOT(SlotSettingChanged(QString, QString, QDBusVariant)));
}

ThemeListener::~ThemeListener()
{
    if (!m_listening)
        return;
    QDBusConnection::sessionBus().disconnect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                             QLatin1String(kSettingsInterface), QLatin1String(kSettingChanged),
                                             this, SLOT(SlotSettingChanged(QString, QString, QDBusVariant)));
}

void ThemeListener::SlotSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant&)
{
    if (nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
        return;
    QMetaObject::invokeMethod(this, "SignalThemeChanged", Qt::QueuedConnection);
}
