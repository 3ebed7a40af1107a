#include "ToolMedia.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Partial outputs of exports, and the sweep of those a killed run left behind.
namespace ZvTool {

namespace {

// A partial output younger than this is left alone whatever its lock says (it may have just
// been made and not yet locked).
constexpr qint64 kPartialGraceMs = 5000;

} // namespace

QString PartialFileTemplate(const QString& folder, const QString& suffix)
{
    return folder + QStringLiteral("/.zvtool-XXXXXX.") + suffix;
}

bool IsPartialFileName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^\\.zvtool-[A-Za-z0-9]{6}\\.[A-Za-z0-9]{1,16}$"));
    return re.match(name).hasMatch();
}

bool HoldPartialFile(int fd)
{
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

namespace {

// Most partial outputs noted for a later sweep.
constexpr int kMaxPartialNotes = 64;

// The notes are the partial outputs' paths as the file system names them (bytes, whatever their
// encoding), one a line, percent-encoded so that any byte but the separator survives.
QList<QByteArray> ReadPartialNotes()
{
    QFile file(PartialFileList());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> paths;
    for (const QByteArray& line : file.read(256 * 1024).split('\n')) {
        const QByteArray path = QByteArray::fromPercentEncoding(line.trimmed());
        if (path.startsWith('/') && !path.contains('\0') && !paths.contains(path))
            paths << path;
    }
    return paths.mid(0, kMaxPartialNotes);
}

void WritePartialNotes(const QList<QByteArray>& paths)
{
    const QString list = PartialFileList();
    if (paths.isEmpty()) {
        QFile::remove(list);
        return;
    }
    QDir().mkpath(QFileInfo(list).absolutePath());
    QSaveFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray& path : paths)
        file.write(path.toPercentEncoding("/") + '\n');
    file.commit();
}

QByteArray FolderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

enum class Stale { Removed, Held, Gone };

// Removes one noted partial output when nobody holds it any more (its program was killed) and
// it is older than a few seconds. Held: it stays noted (an export runs, or it is too young to
// judge); Gone: there is nothing of ours left to note.
Stale RemoveIfStale(const QByteArray& path, qint64 now)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (!IsPartialFileName(QString::fromLatin1(name)))
        return Stale::Gone;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return Stale::Gone;
    const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (now - mtime < kPartialGraceMs)
        return Stale::Held;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return Stale::Held;
    // A running export holds its file locked; a file nobody holds is left from a run whose
    // program was killed.
    Stale result = Stale::Held;
    struct stat held {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino
        && held.st_dev == st.st_dev && ::unlink(path.constData()) == 0)
        result = Stale::Removed;
    ::close(fd);
    return result;
}

// Sweeps the noted partial outputs in `folder` (empty: in every folder); the number removed.
int SweepNotes(const QByteArray& folder)
{
    const QList<QByteArray> notes = ReadPartialNotes();
    if (notes.isEmpty())
        return 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int removed = 0;
    QList<QByteArray> kept;
    for (const QByteArray& path : notes) {
        if (!folder.isEmpty() && FolderOf(path) != folder) {
            kept << path;
            continue;
        }
        const Stale result = RemoveIfStale(path, now);
        if (result == Stale::Removed)
            ++removed;
        else if (result == Stale::Held)
            kept << path;
    }
    if (kept != notes)
        WritePartialNotes(kept);
    return removed;
}

QByteArray CleanFolder(const QString& folder)
{
    QByteArray bytes = QFile::encodeName(QDir::cleanPath(folder));
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return bytes;
}

} // namespace

QString PartialFileList()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/partial-outputs");
}

void RememberPartialFile(const QByteArray& path)
{
    if (!path.startsWith('/') || path.contains('\0'))
        return;
    QList<QByteArray> notes = ReadPartialNotes();
    notes.removeAll(path);
    notes.prepend(path);
    WritePartialNotes(notes.mid(0, kMaxPartialNotes));
}

void ForgetPartialFile(const QByteArray& path)
{
    QList<QByteArray> notes = ReadPartialNotes();
    if (notes.removeAll(path) > 0)
        WritePartialNotes(notes);
}

int SweepPartialFolders()
{
    return SweepNotes(QByteArray());
}

int RemoveStalePartialFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    return SweepNotes(CleanFolder(folder));
}

} // namespace ZvTool
