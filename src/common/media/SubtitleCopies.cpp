#include "SubtitleCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SubtitleCopies {

namespace {

const char kPrefix[] = "zvplayer-subtitles-";

QString LocalPath(const QString& path)
{
    return path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
}

void CloseFd(int* fd)
{
    if (*fd >= 0)
        ::close(*fd);
    *fd = -1;
}

// A folder opened without following a link, kept only when it is this user's and no one
// else may enter it.
int OpenPrivateFolder(int parentFd, const char* name)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes a folder of mode 0700 and opens it; -1 when the name is taken or it cannot be made
// private.
int MakePrivateFolder(int parentFd, const char* name)
{
    if (::mkdirat(parentFd, name, 0700) != 0)
        return -1;
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // the process's umask may have taken bits away; nothing is in it yet
    if (::fchmod(fd, 0700) != 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The per-file folder's name: 16 hex digits.
bool IsSubFolderName(const char* name)
{
    int n = 0;
    for (; name[n]; ++n) {
        const char c = name[n];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return n == 16;
}

// The names in a folder read through its descriptor (the descriptor stays open).
std::vector<QByteArray> Names(int fd)
{
    std::vector<QByteArray> names;
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return names;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// One copies folder of this process: its descriptor, where it was made and what was written
// into it.
struct Folder
{
    int parentFd = -1;
    int fd = -1;
    QByteArray name;
    struct stat st {};
    QHash<QByteArray, QSet<QByteArray>> files; // per-file folder -> names written in it

    // Still in place under its name (not removed, renamed or replaced).
    bool inPlace() const
    {
        struct stat now {};
        return ::fstatat(parentFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(now.st_mode)
            && SameFile(now, st);
    }

    // Removes the files written and the folders made, all through the descriptor.
    void remove()
    {
        if (fd < 0) {
            CloseFd(&parentFd);
            return;
        }
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_uid == ::geteuid() && (now.st_mode & 0777) == 0700) {
            for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
                int sub = OpenPrivateFolder(fd, it.key().constData());
                if (sub < 0)
                    continue;
                for (const QByteArray& file : it.value())
                    ::unlinkat(sub, file.constData(), 0);
                CloseFd(&sub);
                ::unlinkat(fd, it.key().constData(), AT_REMOVEDIR);
            }
            // the folder itself, only while its name still means it
            if (inPlace())
                ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
        }
        files.clear();
        CloseFd(&fd);
        CloseFd(&parentFd);
    }
};

struct State
{
    std::mutex mutex;
    Folder current;
    std::vector<Folder> earlier; // folders that disappeared while running, still open
    QHash<QString, QByteArray> hashes; // copy path -> hash of the text it was last written with

    ~State() { removeAll(); }

    void removeAll()
    {
        current.remove();
        for (Folder& folder : earlier)
            folder.remove();
        earlier.clear();
        hashes.clear();
    }

    // The folder in place, made when there is none.
    bool ensureFolder()
    {
        if (current.fd >= 0 && current.inPlace())
            return true;
        if (current.fd >= 0) {
            earlier.push_back(current); // still removed at quit, through its descriptor
            current = Folder();
            hashes.clear();
        }
        Folder folder;
        folder.parentFd = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder.parentFd < 0)
            return false;
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && folder.fd < 0; ++attempt) {
            QByteArray name = QByteArray(kPrefix) + QByteArray::number(qint64(::getpid())) + '-';
            for (int i = 0; i < 6; ++i)
                name += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
            folder.fd = MakePrivateFolder(folder.parentFd, name.constData());
            if (folder.fd < 0 && errno != EEXIST)
                break;
            folder.name = name;
        }
        if (folder.fd < 0 || ::fstat(folder.fd, &folder.st) != 0) {
            folder.remove();
            return false;
        }
        current = folder;
        return true;
    }

    // The path by which the copies are reached: through the folder's descriptor, so that
    // the path cannot be made to lead elsewhere; the folder's own path where /proc is missing.
    QString folderPath() const
    {
        if (current.fd < 0)
            return QString();
        const QString viaFd = QStringLiteral("/proc/self/fd/%1").arg(current.fd);
        struct stat st {};
        if (::stat(QFile::encodeName(viaFd).constData(), &st) == 0 && SameFile(st, current.st))
            return viaFd;
        return QDir::tempPath() + QLatin1Char('/') + QFile::decodeName(current.name);
    }
};

State& Copies()
{
    static State state;
    return state;
}

// Writes the file under a temporary name and renames it into place: libVLC never reads a
// half-written copy.
bool WriteFileAt(int folderFd, const QByteArray& name, const QByteArray& text)
{
    const QByteArray temporary = name + ".part";
    ::unlinkat(folderFd, temporary.constData(), 0);
    const int fd = ::openat(folderFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    QByteArray bytes("\xEF\xBB\xBF", 3);
    bytes += text;
    qint64 written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += n;
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && ::renameat(folderFd, temporary.constData(), folderFd, name.constData()) == 0)
        return true;
    ::unlinkat(folderFd, temporary.constData(), 0);
    return false;
}

// The copy's name: the source's name as text that has a UTF-8 form. A name that is not UTF-8
// (an old archive's Latin-1) is held with a code unit per stray byte, which has none: written
// under its bytes, the copy could not be found again from the address libVLC is given, which
// is made from the text. Each stray byte is named by the Latin-1 character of its value.
QString CopyName(const QString& sourceName)
{
    QString name = sourceName;
    for (int i = 0; i < name.size(); ++i) {
        const ushort u = name.at(i).unicode();
        if (u >= 0xDC80 && u <= 0xDCFF) {
            name[i] = QChar(ushort(u - 0xDC00));
        } else if (QChar::isHighSurrogate(u) && i + 1 < name.size() && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            ++i;
        } else if (QChar::isSurrogate(u)) {
            name[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return name;
}

} // namespace

QString WriteCopy(const QString& sourcePath, const QByteArray& text)
{
    const QFileInfo source(LocalPath(sourcePath));
    const QString name = CopyName(source.fileName());
    const QByteArray fileName = name.toUtf8();
    if (fileName.isEmpty() || fileName == "." || fileName == "..")
        return QString();
    // one folder per source file, so that two files of the same name never share a copy (nor
    // two names that differ only in bytes that are not UTF-8)
    const QByteArray sub =
        QCryptographicHash::hash(QFile::encodeName(source.absoluteFilePath()), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha1);

    State& state = Copies();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.ensureFolder())
        return QString();
    Folder& folder = state.current;
    const QString copy =
        state.folderPath() + QLatin1Char('/') + QString::fromLatin1(sub) + QLatin1Char('/') + name;
    int subFd = OpenPrivateFolder(folder.fd, sub.constData());
    if (subFd < 0 && errno == ENOENT) {
        subFd = MakePrivateFolder(folder.fd, sub.constData());
        if (subFd >= 0)
            folder.files[sub];
    }
    if (subFd < 0)
        return QString();
    struct stat st {};
    const bool unchanged = state.hashes.value(copy) == hash
                        && ::fstatat(subFd, fileName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    bool ok = unchanged;
    if (!unchanged) {
        state.hashes.remove(copy);
        folder.files[sub].insert(fileName);
        ok = WriteFileAt(subFd, fileName, text);
        if (ok)
            state.hashes.insert(copy, hash);
    }
    CloseFd(&subFd);
    return ok ? copy : QString();
}

QString FolderPath()
{
    State& state = Copies();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.current.fd < 0)
        return QString();
    return QDir::tempPath() + QLatin1Char('/') + QFile::decodeName(state.current.name);
}

void RemoveAll()
{
    State& state = Copies();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.removeAll();
}

int SweepEndedRuns()
{
    int parentFd = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return 0;
    const QByteArray prefix(kPrefix);
    int removed = 0;
    for (const QByteArray& name : Names(parentFd)) {
        // zvplayer-subtitles-<pid>-XXXXXX
        if (!name.startsWith(prefix))
            continue;
        const QByteArray rest = name.mid(prefix.size());
        const int dash = rest.indexOf('-');
        bool isNumber = false;
        const qint64 pid = rest.left(dash).toLongLong(&isNumber);
        if (dash <= 0 || rest.size() - dash - 1 != 6 || !isNumber || pid <= 0 || pid == ::getpid())
            continue;
        // still running (or running as another user): not ours to sweep
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        int fd = OpenPrivateFolder(parentFd, name.constData());
        if (fd < 0)
            continue;
        struct stat st {};
        ::fstat(fd, &st);
        for (const QByteArray& subName : Names(fd)) {
            if (!IsSubFolderName(subName.constData()))
                continue;
            int sub = OpenPrivateFolder(fd, subName.constData());
            if (sub < 0)
                continue;
            // only plain files of this user: the copies and their partial writes
            for (const QByteArray& file : Names(sub)) {
                struct stat fileSt {};
                if (::fstatat(sub, file.constData(), &fileSt, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(fileSt.st_mode)
                    && fileSt.st_uid == ::geteuid())
                    ::unlinkat(sub, file.constData(), 0);
            }
            CloseFd(&sub);
            ::unlinkat(fd, subName.constData(), AT_REMOVEDIR);
        }
        CloseFd(&fd);
        struct stat now {};
        if (::fstatat(parentFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, st)
            && ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
    }
    CloseFd(&parentFd);
    return removed;
}

} // namespace SubtitleCopies
