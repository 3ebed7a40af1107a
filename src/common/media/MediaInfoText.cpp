#include "MediaInfoText.h"

#include <QFileInfo>

#include <numeric>

namespace MediaInfoText {

void AddFileFacts(QVariantMap& map, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    map.insert(QStringLiteral("file_name"), info.fileName());
    map.insert(QStringLiteral("format"), info.suffix());
    map.insert(QStringLiteral("file_size"), info.size());
    map.insert(QStringLiteral("file_path"), info.absoluteFilePath());
}

QString BitRate(qint64 bitsPerSecond)
{
    return QStringLiteral("%1 kbps").arg(bitsPerSecond / 1000);
}

QString Ratio(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QString();
    const int g = std::gcd(width, height);
    return QStringLiteral("%1:%2").arg(width / g).arg(height / g);
}

QString Resolution(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString FrameRate(double fps)
{
    return QStringLiteral("%1 fps").arg(static_cast<qint64>(fps));
}

QString SampleRate(int hz)
{
    return QStringLiteral("%1 Hz").arg(hz);
}

} // namespace MediaInfoText
