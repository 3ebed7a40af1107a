/*
 * Answers questions about the system and the application: a machine id from a file, a bundle
 * identifier fixed at build time and the desktop's dark preference over D-Bus. The methods share
 * no state and can be called in any order.
 */
#include "COperateSystem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>

#ifndef ZV_BUNDLE_ID
#define ZV_BUNDLE_ID "RlPlayer"
#endif

namespace ZvUtils {

std::string COperateSystem::GetSystemUDID()
{
    // The first file that opens and is not blank wins; with neither, the result is an empty
    // string.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.read(256).trimmed();
        if (!id.isEmpty())
            return id.toStdString();
    }
    return std::string();
}

std::string COperateSystem::GetBundleIdentifier()
{
    // sizeof counts the closing null: "RlPlayer" gives 9, an empty literal 1.
    static_assert(sizeof(ZV_BUNDLE_ID) > 1, "the bundle identifier must not be empty");
    return std::string(ZV_BUNDLE_ID);
}

bool COperateSystem::IsDarkTheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // A short, bounded wait: the answer is a local setting.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    // An error reply, which a time-out also yields, counts as not dark.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QVariant value = reply.arguments().constFirst();
    // The value can arrive wrapped in more than one D-Bus variant, so it is unwrapped until a
    // plain one is left.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    // 0 no preference, 1 prefer dark, 2 prefer light.
    return value.toUInt() == 1;
}

void COperateSystem::SleepComputer() {}

void COperateSystem::ShutdownComputer() {}

} // namespace ZvUtils
