#include "SubtitleCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <mutex>

namespace SubtitleCopies {

namespace {

QString LocalPath(const QString& path)
{
    return path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
}

// The process's private folder for the copies given to libVLC (mode 0700, removed at exit).
QString CopyFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zvplayer-subtitles-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

// What each copy was last written with (a hash of its text), so that the same text is not
// written again each time the file is attached and then selected.
struct Written
{
    std::mutex mutex;
    QHash<QString, QByteArray> hashes;
};

Written& CopiesWritten()
{
    static Written written;
    return written;
}

} // namespace

QString WriteCopy(const QString& sourcePath, const QByteArray& text)
{
    const QString folder = CopyFolder();
    if (folder.isEmpty())
        return QString();
    const QFileInfo source(LocalPath(sourcePath));
    // one folder per source file, so that two files of the same name never share a copy
    const QString sub = QString::fromLatin1(
        QCryptographicHash::hash(source.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    if (!QDir(folder).mkpath(sub))
        return QString();
    const QString copy = folder + QLatin1Char('/') + sub + QLatin1Char('/') + source.fileName();
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    Written& written = CopiesWritten();
    std::lock_guard<std::mutex> lock(written.mutex);
    if (written.hashes.value(copy) == hash && QFileInfo::exists(copy))
        return copy;
    written.hashes.remove(copy);
    QSaveFile out(copy);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write("\xEF\xBB\xBF", 3);
    out.write(text);
    if (!out.commit())
        return QString();
    written.hashes.insert(copy, hash);
    return copy;
}

} // namespace SubtitleCopies
