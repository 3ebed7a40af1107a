#include "SettingFiles.h"

#include "LoggerObject.h"
#include "StoreFaults.h"
#include "ZvAtomicFile.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"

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

bool IsIniSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One logical line of an INI file, split as Qt's reader splits it: a value in double quotes
// or a backslash may carry it over line ends, a ';' outside quotes ends it (and starts a
// comment when it begins the line). False at the end of the data.
bool ReadIniLine(const QByteArray& data, int* dataPos, int* lineStart, int* lineLen, int* equalsPos)
{
    const int dataLen = data.size();
    bool inQuotes = false;
    *equalsPos = -1;
    int start = *dataPos;
    while (start < dataLen && IsIniSpace(data.at(start)))
        ++start;
    int i = start;
    while (i < dataLen) {
        const char ch = data.at(i++);
        if (ch == '=') {
            if (!inQuotes && *equalsPos == -1)
                *equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < dataLen) {
                const char next = data.at(i++);
                if (i < dataLen) {
                    const char after = data.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < dataLen && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < dataLen && IsIniSpace(data.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    *dataPos = i;
    *lineStart = start;
    *lineLen = i - start;
    return *lineLen > 0;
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

QByteArray KnownLines(const QByteArray& data, const KnownKey& known, int* dropped, bool* malformed)
{
    QByteArray out;
    int skipped = 0;
    bool bad = false;
    bool topLevel = true;
    int pos = 0;
    int lineStart = 0;
    int lineLen = 0;
    int equalsPos = -1;
    while (ReadIniLine(data, &pos, &lineStart, &lineLen, &equalsPos)) {
        const QByteArray line = data.mid(lineStart, lineLen);
        if (line.startsWith('[')) {
            const int close = line.indexOf(']');
            bad = bad || close < 0;
            const QByteArray section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            topLevel = section.toLower() == "general";
            skipped += topLevel ? 0 : 1;
            continue;
        }
        if (equalsPos < 0) {
            bad = bad || !line.startsWith(';');
            continue;
        }
        const QByteArray key = data.mid(lineStart, equalsPos - lineStart).trimmed();
        if (!topLevel || !known(QString::fromUtf8(key))) {
            ++skipped;
            continue;
        }
        out += line;
        out += '\n';
    }
    if (dropped)
        *dropped = skipped;
    if (malformed)
        *malformed = bad;
    return out.isEmpty() ? out : QByteArray("[General]\n") + out;
}

void KeepKnownKeys(const QString& path, const KnownKey& known)
{
    if (ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Regular)
        return;
    const QFileInfo info(path);
    const FileStamp now{info.size(), info.lastModified()};
    auto it = KnownKeysChecked().constFind(path);
    if (it != KnownKeysChecked().constEnd() && it->size == now.size && it->modified == now.modified)
        return;
    QByteArray data;
    if (!ZvUtils::ZvStoreFile::ReadAll(path, &data))
        return;
    int dropped = 0;
    bool malformed = false;
    const QByteArray kept = KnownLines(data, known, &dropped, &malformed);
    // A malformed file is left whole, to be set aside as it is (KeepMalformedAside).
    if (dropped > 0 && !malformed) {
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
    if (ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Regular)
        return;
    const QFileInfo info(path);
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
