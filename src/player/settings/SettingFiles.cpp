#include "SettingFiles.h"

#include "LoggerObject.h"
#include "StoreFaults.h"
#include "ZvAtomicFile.h"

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

// Replaces a malformed file with a well-formed one holding the keys Qt could read from it.
bool RewriteReadable(const QString& path)
{
    QList<QPair<QString, QVariant>> values;
    {
        QSettings in(path, QSettings::IniFormat);
        const QStringList keys = in.allKeys();
        for (const QString& key : keys)
            values.append(qMakePair(key, in.value(key)));
    }
    // Qt writes the INI form into a scratch file beside it; its bytes then replace the file
    // in one step.
    const QString scratch = path + QStringLiteral(".fresh");
    QFile::remove(scratch);
    bool ok = true;
    {
        QSettings out(scratch, QSettings::IniFormat);
        for (const auto& value : qAsConst(values))
            out.setValue(value.first, value.second);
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
        // Set aside once: the file is then written afresh with what could be read, so the next
        // start finds a well-formed file and copies nothing.
        const QString aside = AsideName(path);
        if (!QFile::copy(path, aside)) {
            Log(QStringLiteral("settings file is malformed and could not be copied aside: %1").arg(path));
            StoreFaults::ReportUnsaved(StoreFaults::Store::Settings);
        } else {
            Log(QStringLiteral("settings file is malformed, kept a copy: %1").arg(aside));
            if (!RewriteReadable(path)) {
                Log(QStringLiteral("settings file could not be written afresh: %1").arg(path));
                StoreFaults::ReportUnsaved(StoreFaults::Store::Settings);
            }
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
    if (settings.status() != QSettings::AccessError)
        return true;
    Log(QStringLiteral("settings file not written: %1").arg(settings.fileName()));
    StoreFaults::ReportUnsaved(StoreFaults::Store::Settings);
    return false;
}

} // namespace SettingFiles
