#include "PlayerRecords.h"

#include "SettingManager.h"

#include <QVariant>

namespace PlayerRecords {

int ClampVolume(int percent)
{
    return qBound(kMinVolume, percent, kMaxVolume);
}

int PlayVolume()
{
    const QVariant stored = SettingManager::GetRecordValue(QStringLiteral("play_volume"));
    if (!stored.isValid() || stored.isNull())
        return kDefaultVolume;
    const int v = stored.toInt();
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
