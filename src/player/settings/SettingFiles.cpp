#include "SettingFiles.h"

#include "LoggerObject.h"
#include "StoreFaults.h"
#include "ZvAtomicFile.h"
#include "ZvFilePath.h"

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

// Writes the file with exactly the given values, replacing what was there in one step.
bool WriteValues(const QString& path, const QVariantMap& groups)
{
    // Qt writes the INI form into a scratch file beside it; its bytes then replace the file
    // in one step.
    const QString scratch = path + QStringLiteral(".fresh");
    QFile::remove(scratch);
    bool ok = true;
    {
        QSettings out(scratch, QSettings::IniFormat);
        for (auto group = groups.cbegin(); group != groups.cend(); ++group)
            WriteGroup(out, group.key(), group.value().toMap());
        out.sync();
        ok = out.status() == QSettings::NoError;
    }
    QByteArray data;
    QFile written(scratch);
    if (ok && written.exists()) {
        ok = written.open(QIODevice::ReadOnly);
        data = written.readAll();
        written.close();
    }
    QFile::remove(scratch);
    return ok && ZvUtils::AtomicWriteFile(path, data);
}

} // namespace

void WriteGroup(QSettings& settings, const QString& group, const QVariantMap& values)
{
    const bool general = group == QLatin1String("General");
    if (!general)
        settings.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    if (!general)
        settings.endGroup();
}

void KeepMalformedAside(const QString& path, const Defaults& defaults)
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
        // Set aside in one step (no room is needed for a copy), then started afresh from the
        // defaults: what Qt could make of the rest is as untrustworthy as what it could not.
        const QString aside = AsideName(path);
        if (!QFile::rename(path, aside)) {
            Log(QStringLiteral("settings file is malformed and could not be set aside: %1").arg(path));
            StoreFaults::ReportUnsaved(StoreFaults::Store::Settings);
        } else {
            ZvUtils::ZvFilePath::KeepPrivate(aside);
            Log(QStringLiteral("settings file is malformed, set aside as %1").arg(aside));
            // Nothing is lost when the defaults cannot be written (a full disk): a missing
            // file reads as the defaults too.
            const QVariantMap values = defaults ? defaults() : QVariantMap();
            if (!values.isEmpty() && !WriteValues(path, values))
                Log(QStringLiteral("settings file could not be written afresh: %1").arg(path));
        }
        const QFileInfo after(path);
        CheckedFiles().insert(path, FileStamp{after.size(), after.lastModified()});
        return;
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
    if (settings.status() != QSettings::AccessError) {
        // Qt makes a new file with the usual mode: what the player notes down is its user's.
        ZvUtils::ZvFilePath::KeepPrivate(settings.fileName());
        return true;
    }
    Log(QStringLiteral("settings file not written: %1").arg(settings.fileName()));
    StoreFaults::ReportUnsaved(StoreFaults::Store::Settings);
    return false;
}

} // namespace SettingFiles
