#include "SettingFiles.h"

#include "LoggerObject.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace SettingFiles {
namespace {

struct FileStamp
{
    qint64 size = -1;
    QDateTime modified;
};

// The state each file had when it was last checked; the store runs on the GUI thread only.
QHash<QString, FileStamp>& CheckedFiles()
{
    static QHash<QString, FileStamp> files;
    return files;
}

QString AsideName(const QString& path)
{
    const QString base =
        QStringLiteral("%1.corrupt-%2").arg(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1-%2").arg(base).arg(n);
    return name;
}

void Log(const QString& text)
{
    ZvUtils::LoggerObject::error(text.toUtf8().constData());
}

} // namespace

void KeepMalformedAside(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const FileStamp now{info.size(), info.lastModified()};
    auto it = CheckedFiles().constFind(path);
    if (it != CheckedFiles().constEnd() && it->size == now.size && it->modified == now.modified)
        return;

    bool malformed = false;
    {
        // Only reads: an object without changes never writes the file.
        QSettings settings(path, QSettings::IniFormat);
        settings.allKeys(); // parses every section, so a bad line anywhere is seen
        malformed = settings.status() == QSettings::FormatError;
    }
    if (malformed) {
        const QString aside = AsideName(path);
        if (QFile::copy(path, aside))
            Log(QStringLiteral("settings file is malformed, kept a copy: %1").arg(aside));
        else
            Log(QStringLiteral("settings file is malformed and could not be copied aside: %1").arg(path));
    }
    CheckedFiles().insert(path, now);
}

QString DefaultCaptureFolder(const QString& picturesLocation, const QString& productName)
{
    QString pictures = picturesLocation;
    if (pictures.isEmpty())
        pictures = QDir::homePath() + QStringLiteral("/Pictures");
    return QStringLiteral("%1/%2/Screenshots").arg(pictures, productName);
}

bool SyncOrLog(QSettings& settings)
{
    settings.sync();
    if (settings.status() != QSettings::AccessError)
        return true;
    Log(QStringLiteral("settings file not written: %1").arg(settings.fileName()));
    return false;
}

} // namespace SettingFiles
