/*
 * Builds the texts the downloaders share: a readable speed, the path to save to and a URL fit for
 * logs.
 */
#include "ZvDownloadText.h"

#include <QDir>
#include <QFileInfo>

namespace ZvUtils {

QString DownloadSpeedText(double bytesPerSecond)
{
    double value = bytesPerSecond;
    QString unit;
    // Steps are 1024, with the limit itself in the larger unit: 1023 gives "1023.0 bytes/sec",
    // 1024 gives "1.0 kB/s".
    if (bytesPerSecond < 1024) {
        unit = QStringLiteral("bytes/sec");
    } else if (bytesPerSecond < 1024 * 1024) {
        value /= 1024;
        unit = QStringLiteral("kB/s");
    } else {
        value /= 1024 * 1024;
        unit = QStringLiteral("MB/s");
    }
    return QStringLiteral("%1 %2").arg(value, 3, 'f', 1).arg(unit);
}

QString DownloadSaveFileName(const QUrl& url, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QDir::currentPath() : folder;
    // Decoding comes first, so an encoded slash also separates: a%2Fb.zip yields b.zip.
    QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("download");
    return QDir(dir).filePath(name);
}

QString DownloadPrintableUrl(const QUrl& url)
{
    return QString::fromUtf8(
        url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

} // namespace ZvUtils
