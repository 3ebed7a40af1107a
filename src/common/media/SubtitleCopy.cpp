/*
 * Turns a subtitle file into UTF-8 text passed through SubtitleGuard::Sanitise, writes that to a
 * temporary folder, and maps the copy back to the path it was requested by. Prepare looks in
 * g_made first; on a miss it reads, decodes, sanitises and writes, then records the result in both
 * tables. Original reads only g_origin, so it knows a copy once Prepare has returned it. One mutex
 * covers the tables, the counter and the folder.
 */
#include "SubtitleCopy.h"

#include "SubtitleGuard.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>

namespace SubtitleCopy {

namespace {

struct Made {
    QDateTime modified;
    qint64 size = -1;
    QString copy;
};

QMutex g_mutex;
QHash<QString, Made> g_made;      // original -> copy
QHash<QString, QString> g_origin; // copy -> original
// Goes up before each copy is written: its numbered folder keeps files of the same name apart, and
// a changed file gets a new path while its earlier copy stays where it was.
int g_count = 0;

QTemporaryDir& Folder()
{
    // Made on first use; QTemporaryDir deletes the folder with its contents when this static is
    // destroyed at exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zvsubtitles-XXXXXX"));
    return dir;
}

// The file's text as UTF-8: a byte-order mark decides, else UTF-8 when it is valid, else the
// locale's encoding (Windows-1252 where the locale is UTF-8 itself).
QByteArray Decode(const QByteArray& raw)
{
    if (raw.startsWith("\xEF\xBB\xBF"))
        return raw.mid(3);
    QTextCodec* codec = nullptr;
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        // The mark picks the codec, including UTF-32LE, whose mark begins with the same FF FE as
        // UTF-16LE.
        codec = QTextCodec::codecForUtfText(raw);
    } else {
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(raw.constData(), raw.size(), &state);
        if (state.invalidChars == 0)
            return raw;
        codec = QTextCodec::codecForLocale();
        if (!codec || codec->mibEnum() == 106)
            codec = QTextCodec::codecForName("Windows-1252");
    }
    return codec ? codec->toUnicode(raw).toUtf8() : raw;
}

} // namespace

QString Prepare(const QString& path, QString* reason)
{
    const QString local = path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
    const QFileInfo info(local);
    QMutexLocker lock(&g_mutex);
    const auto found = g_made.constFind(local);
    if (found != g_made.constEnd() && found->modified == info.lastModified() && found->size == info.size()
        && QFileInfo::exists(found->copy)) {
        // One file may be requested as a plain path and as a file: URL; both share the copy, and
        // Original gives back the latest form.
        g_origin.insert(found->copy, path);
        return found->copy;
    }
    if (info.size() > SubtitleGuard::kMaxSubtitleFileBytes) {
        if (reason)
            *reason = QStringLiteral("the file is larger than %1 MB")
                          .arg(SubtitleGuard::kMaxSubtitleFileBytes / (1024 * 1024));
        return QString();
    }
    QFile in(local);
    if (!in.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = in.errorString();
        return QString();
    }
    // Read no more than the limit, also when the file grew since it was measured.
    const QByteArray raw = in.read(SubtitleGuard::kMaxSubtitleFileBytes + 1);
    if (raw.size() > SubtitleGuard::kMaxSubtitleFileBytes) {
        if (reason)
            *reason = QStringLiteral("the file is larger than %1 MB")
                          .arg(SubtitleGuard::kMaxSubtitleFileBytes / (1024 * 1024));
        return QString();
    }
    QString why;
    const QByteArray safe = SubtitleGuard::Sanitise(Decode(raw), info.suffix(), &why);
    if (!why.isEmpty()) {
        if (reason)
            *reason = why;
        return QString();
    }
    if (!Folder().isValid()) {
        if (reason)
            *reason = QStringLiteral("no temporary folder");
        return QString();
    }
    const QString dir = Folder().filePath(QString::number(++g_count));
    QDir().mkpath(dir);
    const QString copy = dir + QLatin1Char('/') + info.fileName();
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(safe) != safe.size()) {
        if (reason)
            *reason = out.errorString();
        return QString();
    }
    out.close();
    // Reached only when no step above failed, so a refusal is not remembered and the next call
    // tries again.
    g_made.insert(local, Made{info.lastModified(), info.size(), copy});
    g_origin.insert(copy, path);
    return copy;
}

QString Original(const QString& path)
{
    QMutexLocker lock(&g_mutex);
    return g_origin.value(path, path);
}

} // namespace SubtitleCopy
