/*
 * Sorts what stands at a store's path and opens it without blocking. Check classifies the entry by
 * stat, renames a non-regular one aside, and reports that by a log line and the reporter hook;
 * paths that cannot be renamed are remembered under a mutex. OpenForReading makes its own type
 * test before and after the open, and ReadAll builds on it. Neither calls Check, so reading
 * through them moves nothing aside.
 */
#include "ZvStoreFile.h"

#include "LoggerObject.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZvUtils {
namespace ZvStoreFile {
namespace {

// Atomic because Check can run on one thread while another installs a reporter; null means nobody
// is told.
std::atomic<Reporter> g_reporter{nullptr};

QMutex g_blockedMutex;

// Paths already logged as blocked: a store asked at every record access logs it once.
QSet<QString>& BlockedPaths()
{
    static QSet<QString> paths;
    return paths;
}

bool IsResource(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"));
}

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

QString AsideName(const QString& path)
{
    const QString base =
        QStringLiteral("%1.notfile-%2").arg(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    QString name = base;
    struct stat st;
    // lstat also sees a dangling link, which stat would report as a free name and rename would
    // then overwrite. The names tried are base, base-2, base-3 and so on.
    for (int n = 2; ::lstat(QFile::encodeName(name).constData(), &st) == 0; ++n)
        name = QStringLiteral("%1-%2").arg(base).arg(n);
    return name;
}

void Log(const QString& text)
{
    LoggerObject::error(text.toUtf8().constData());
}

void Tell(const QString& path, bool setAside)
{
    // Loaded once into a local, so a concurrent SetReporter cannot null the pointer between test
    // and call.
    if (Reporter reporter = g_reporter.load())
        reporter(path, setAside);
}

} // namespace

State Check(const QString& path)
{
    if (path.isEmpty())
        return State::Missing;
    if (IsResource(path))
        return QFileInfo(path).isFile() ? State::Regular : State::Missing;
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return State::Missing; // nothing there, or a link that leads nowhere
    if (S_ISREG(st.st_mode))
        return State::Regular;

    // stat followed a link, but rename acts on the link itself: a link to a folder is moved and
    // the folder stays.
    const QString aside = AsideName(path);
    if (::rename(native.constData(), QFile::encodeName(aside).constData()) == 0) {
        Log(QStringLiteral("%1 is %2, set aside as %3").arg(path, QLatin1String(KindOf(st.st_mode)), aside));
        Tell(path, true);
        return State::SetAside;
    }
    // Taken before the lock and the logging, whose calls could overwrite errno.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    bool first = false;
    {
        // The lock covers just the set. Logging and the reporter run after its release, so a
        // reporter may call Check again without a deadlock.
        QMutexLocker locker(&g_blockedMutex);
        if (!BlockedPaths().contains(path)) {
            BlockedPaths().insert(path);
            first = true;
        }
    }
    if (first) {
        Log(QStringLiteral("%1 is %2 and cannot be set aside (%3): it is neither read nor written")
                .arg(path, QLatin1String(KindOf(st.st_mode)), reason));
        Tell(path, false);
    }
    return State::Blocked;
}

bool OpenForReading(QFile& file, const QString& path)
{
    if (file.isOpen())
        file.close();
    if (IsResource(path)) {
        file.setFileName(path);
        return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Looked at before it is opened: opening some devices does something by itself.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // O_NONBLOCK keeps the open from waiting for a writer if a FIFO took the place after the stat;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The flag served the open; reads through file then work in the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    // On success the file owns the descriptor and closes it; on failure it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool ReadAll(const QString& path, QByteArray* data, qint64 maxBytes)
{
    data->clear();
    QFile file;
    if (!OpenForReading(file, path))
        return false;
    if (maxBytes < 0) {
        *data = file.readAll();
        return true;
    }
    *data = file.read(maxBytes + 1);
    // One byte beyond the limit was asked for: with maxBytes 10, an 11-byte file yields 11 bytes
    // and is refused, a 10-byte one passes.
    if (data->size() > maxBytes) {
        data->clear();
        return false;
    }
    return true;
}

void SetReporter(Reporter reporter)
{
    g_reporter.store(reporter);
}

} // namespace ZvStoreFile
} // namespace ZvUtils
