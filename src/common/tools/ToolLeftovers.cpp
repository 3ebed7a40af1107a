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

// Most folders noted for a later sweep.
constexpr int kMaxPartialFolders = 32;

QStringList ReadPartialFolders()
{
    QFile file(PartialFolderList());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    for (const QByteArray& line : file.read(64 * 1024).split('\n')) {
        const QString folder = QString::fromUtf8(line);
        if (folder.startsWith(QLatin1Char('/')) && !folders.contains(folder))
            folders << folder;
    }
    return folders.mid(0, kMaxPartialFolders);
}

void WritePartialFolders(const QStringList& folders)
{
    const QString path = PartialFolderList();
    if (folders.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QString& folder : folders)
        file.write(folder.toUtf8() + '\n');
    file.commit();
}

} // namespace

QString PartialFolderList()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/partial-output-folders");
}

void RememberPartialFolder(const QString& folder)
{
    if (!folder.startsWith(QLatin1Char('/')) || folder.contains(QLatin1Char('\n')))
        return;
    QStringList folders = ReadPartialFolders();
    folders.removeAll(folder);
    folders.prepend(folder);
    WritePartialFolders(folders.mid(0, kMaxPartialFolders));
}

int SweepPartialFolders()
{
    const QStringList folders = ReadPartialFolders();
    if (folders.isEmpty())
        return 0;
    int removed = 0;
    QStringList kept;
    for (const QString& folder : folders) {
        removed += RemoveStalePartialFiles(folder);
        // A folder that still holds a partial (an export running now, or one too young to
        // judge) stays noted.
        const QStringList left = QDir(folder).entryList({QStringLiteral(".zvtool-*")},
                                                        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : left) {
            if (IsPartialFileName(name)) {
                kept << folder;
                break;
            }
        }
    }
    WritePartialFolders(kept);
    return removed;
}

int RemoveStalePartialFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".zvtool-*")}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int removed = 0;
    for (const QString& name : names) {
        if (!IsPartialFileName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (now - mtime < kPartialGraceMs)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // A running export holds its file locked; a file nobody holds is left from a run whose
        // program was killed.
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino
            && held.st_dev == st.st_dev && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace ZvTool
