#include "MediaInfoText.h"

#include <QFileInfo>
#include <QUrl>

#include <numeric>

namespace MediaInfoText {

void AddFileFacts(QVariantMap& map, const QString& path)
{
    const QUrl url(path, QUrl::TolerantMode);
    const bool remote = !QFileInfo::exists(path) && url.isValid() && !url.scheme().isEmpty()
                        && !url.isLocalFile() && url.scheme().size() > 1;
    if (remote) {
        // A network location has a name and a format but no size, and its path is the URL.
        const QString name = url.fileName();
        map.insert(QStringLiteral("file_name"), name);
        map.insert(QStringLiteral("format"), QFileInfo(name).suffix());
        map.insert(QStringLiteral("file_size"), qint64(0));
        map.insert(QStringLiteral("file_path"), path);
        return;
    }
    const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : path);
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
