/*
 * Wraps single record keys in typed functions over SettingManager and holds the list of keys that
 * count as known. Values are checked here in both directions: the volume is clamped when stored
 * and range-checked when read.
 */
#include "PlayerRecords.h"

#include "SettingManager.h"

#include <QVariant>

namespace PlayerRecords {

const QStringList& KnownKeys()
{
    static const QStringList keys = {
        QStringLiteral("capture_path"),     QStringLiteral("capture_default"), QStringLiteral("play_order"),
        QStringLiteral("av_private"),       QStringLiteral("list_mode"),       QStringLiteral("last_folder"),
        QStringLiteral("play_volume"),      QStringLiteral("av_list"),         QStringLiteral("window_geometry"),
        QStringLiteral("window_state"),     QStringLiteral("window_maximized"),
    };
    return keys;
}

bool IsKnownKey(const QString& key)
{
    for (const QString& known : KnownKeys()) {
        // A key ending in '*' matches by the part before it, so "x_*" would accept "x_1" and "x_"
        // itself; other keys must match exactly.
        if (known.endsWith(QLatin1Char('*')) ? key.startsWith(known.leftRef(known.size() - 1)) : key == known)
            return true;
    }
    return false;
}

int ClampVolume(int percent)
{
    return qBound(kMinVolume, percent, kMaxVolume);
}

int PlayVolume()
{
    const QVariant stored = SettingManager::GetRecordValue(QStringLiteral("play_volume"));
    // Tested before the conversion, because an absent value would convert to 0, which is a valid
    // volume and would mute playback.
    if (!stored.isValid() || stored.isNull())
        return kDefaultVolume;
    const int v = stored.toInt();
    // A stored 250 gives 50 here, not the 200 that ClampVolume would return.
    return v >= kMinVolume && v <= kMaxVolume ? v : kDefaultVolume;
}

void SetPlayVolume(int percent)
{
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), ClampVolume(percent));
}

bool Incognito()
{
    return SettingManager::GetRecordValue(QStringLiteral("av_private")).toBool();
}

QString LastFolder()
{
    return SettingManager::GetRecordValue(QStringLiteral("last_folder")).toString();
}

void SetLastFolder(const QString& folder)
{
    SettingManager::SetRecordValue(QStringLiteral("last_folder"), folder);
}

} // namespace PlayerRecords
