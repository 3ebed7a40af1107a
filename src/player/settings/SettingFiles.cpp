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

// The same for the check for unknown keys.
QHash<QString, FileStamp>& KnownKeysChecked()
{
    static QHash<QString, FileStamp> files;
    return files;
}

// The line at data[*pos] (up to \n, \r or \r\n), *pos moved past its end.
QByteArray NextLine(const QByteArray& data, int* pos)
{
    const int start = *pos;
    int end = start;
    while (end < data.size() && data.at(end) != '\n' && data.at(end) != '\r')
        ++end;
    *pos = end;
    if (*pos < data.size() && data.at(*pos) == '\r')
        ++*pos;
    if (*pos < data.size() && data.at(*pos) == '\n' && (*pos == end || data.at(end) == '\r'))
        ++*pos;
    return data.mid(start, end - start);
}

bool Continues(const QByteArray& line)
{
    int backslashes = 0;
    for (int i = line.size() - 1; i >= 0 && line.at(i) == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 1;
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

QByteArray KnownLines(const QByteArray& data, const KnownKey& known, int* dropped)
{
    QByteArray out;
    int skipped = 0;
    bool topLevel = true;
    for (int pos = 0; pos < data.size();) {
        // One logical line: a value may go on over lines that end in a backslash.
        QByteArray line = NextLine(data, &pos);
        QByteArray whole = line;
        while (Continues(line) && pos < data.size()) {
            line = NextLine(data, &pos);
            whole += '\n' + line;
        }
        const QByteArray trimmed = whole.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith('[')) {
            const int close = trimmed.indexOf(']');
            topLevel = close > 0 && trimmed.mid(1, close - 1).trimmed().toLower() == "general";
            continue;
        }
        const int eq = whole.indexOf('=');
        const bool keep = topLevel && eq > 0 && !trimmed.startsWith(';')
            && known(QString::fromUtf8(whole.left(eq).trimmed()));
        if (!keep) {
            ++skipped;
            continue;
        }
        out += whole;
        out += '\n';
    }
    if (dropped)
        *dropped = skipped;
    return out.isEmpty() ? out : QByteArray("[General]\n") + out;
}

void KeepKnownKeys(const QString& path, const KnownKey& known)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const FileStamp now{info.size(), info.lastModified()};
    auto it = KnownKeysChecked().constFind(path);
    if (it != KnownKeysChecked().constEnd() && it->size == now.size && it->modified == now.modified)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    file.close();
    int dropped = 0;
    const QByteArray kept = KnownLines(data, known, &dropped);
    if (dropped > 0) {
        if (ZvUtils::AtomicWriteFile(path, kept)) {
            ZvUtils::ZvFilePath::KeepPrivate(path);
            Log(QStringLiteral("%1: %2 line(s) of no known key dropped").arg(path).arg(dropped));
        } else {
            Log(QStringLiteral("%1: lines of no known key could not be dropped").arg(path));
        }
    }
    const QFileInfo after(path);
    KnownKeysChecked().insert(path, FileStamp{after.size(), after.lastModified()});
}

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
            StoreFaults::ReportSetAside(StoreFaults::Store::Settings);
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
