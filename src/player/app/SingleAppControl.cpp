/*
 * Makes one process per key the player and lets later starts hand it their arguments. The
 * constructor needs a folder and tries an exclusive lock in it: the holder listens on a socket
 * beside the lock file, and a process that finds the lock busy can call SendAppArg. A hand-off is
 * a length, an encoded list, a one-byte answer and a confirming byte, and the list changes owner
 * only with that last byte. SingleAppReader serves the receiving end on its own thread and queues
 * confirmed lists. At the end the socket must go before the lock is released.
 */
#include "SingleAppControl.h"

#include "PlayerLog.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The instance that holds the lock and listens, set by the constructor or by TryToBecomeFirst.
SingleAppControl* g_current = nullptr;

// Single bytes on the socket: the first three are the player's answer to a list, the last is the
// sender's reply to kTaken. Both processes must agree on the values.
constexpr char kTaken = 'A';
constexpr char kMalformed = 'M';
constexpr char kLeaving = 'L';
constexpr char kConfirmed = 'C';

quint32 ReadBE32(const char* p)
{
    // Read as unsigned, since a plain char of 0xFF could be sign-extended and spoil the higher
    // bits. The bytes 00 00 01 02 give 258.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

void PrintError(const QString& text)
{
    fprintf(stderr, "ZvPlayer: %s\n", text.toLocal8Bit().constData());
    fflush(stderr);
}

// A folder of this user that no one else may enter or write into; not a link.
bool IsPrivateFolder(const QByteArray& path, QString* problem)
{
    // lstat looks at the link itself, so a link to a folder fails the S_ISDIR test below.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        *problem = QStringLiteral("%1: %2").arg(QFile::decodeName(path), QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *problem = QStringLiteral("%1 is not a folder").arg(QFile::decodeName(path));
        return false;
    }
    if (st.st_uid != ::getuid()) {
        *problem = QStringLiteral("%1 belongs to user %2").arg(QFile::decodeName(path)).arg(uint(st.st_uid));
        return false;
    }
    // 077 covers all bits of group and others: 0700 passes, 0750 leaves 050 and fails.
    if ((st.st_mode & 077) != 0) {
        *problem = QStringLiteral("%1 is open to other users (mode %2)")
                       .arg(QFile::decodeName(path))
                       .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

// No one but this user (and root) can rename or replace what is in the folders on the way to
// path: each is this user's or root's, and one that others may write into keeps their entries
// apart (the sticky bit, as /tmp has). Otherwise another user could move the runtime folder
// aside while a player runs, and the next start would not find it.
bool NoOneElseCanMove(const QByteArray& path, QString* problem)
{
    // The walk starts at the parent, so it also works before the folder itself exists, as
    // RuntimeFolder needs. The folder's own mode is left to IsPrivateFolder.
    const QByteArray parent = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    // Links are resolved first, so that cutting off the last name each time really leads to the
    // folder above.
    char* resolved = ::realpath(parent.constData(), nullptr);
    if (!resolved) {
        *problem = QStringLiteral("%1: %2").arg(QFile::decodeName(parent), QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    QByteArray folder(resolved);
    ::free(resolved);
    for (;;) {
        struct stat st {};
        if (::stat(folder.constData(), &st) != 0) {
            *problem = QStringLiteral("%1: %2").arg(QFile::decodeName(folder), QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        if (st.st_uid != ::getuid() && st.st_uid != 0) {
            *problem = QStringLiteral("%1 belongs to user %2").arg(QFile::decodeName(folder)).arg(uint(st.st_uid));
            return false;
        }
        // a folder of this user writable by its own group is the usual set-up where each user
        // has a group of their own
        const mode_t othersWrite = (st.st_uid == ::getuid() && st.st_gid == ::getgid()) ? 002 : 022;
        // Root's /tmp with mode 1777 passes through the sticky bit; with 0777 it would fail. A
        // folder of this user and group with mode 0775 passes, as only 002 is tested there.
        if ((st.st_mode & othersWrite) != 0 && (st.st_mode & S_ISVTX) == 0) {
            *problem = QStringLiteral("%1 lets other users move what is in it (mode %2)")
                           .arg(QFile::decodeName(folder))
                           .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
            return false;
        }
        if (folder == "/")
            return true;
        // "/a/b" becomes "/a", and "/a", whose slash is at 0, becomes "/", where the loop ends.
        const int slash = folder.lastIndexOf('/');
        folder = slash <= 0 ? QByteArray("/") : folder.left(slash);
    }
}

bool FillAddress(const QString& path, sockaddr_un* addr)
{
    const QByteArray bytes = QFile::encodeName(path);
    memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    // A path that fills sun_path is refused as well, so that at least one zero byte from the
    // memset ends it.
    if (bytes.size() >= int(sizeof(addr->sun_path)))
        return false;
    memcpy(addr->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

bool PeerIsThisUser(int fd)
{
    // The kernel supplies the peer's user id, so the check does not depend on what the peer sends.
    // A failed query counts as another user.
    ucred cred {};
    socklen_t len = sizeof(cred);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// Waits until fd is ready for the events or the deadline passes; false on time-out.
bool WaitFor(int fd, short events, const QElapsedTimer& clock, qint64 deadlineMs)
{
    for (;;) {
        // The deadline is a point on the caller's clock, so successive waits share one budget:
        // with a deadline of 5000 and 4200 elapsed, poll gets 800 ms. An interrupted poll comes
        // back here for the rest.
        const qint64 left = deadlineMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd p {fd, events, 0};
        const int n = ::poll(&p, 1, int(left));
        // A hang-up or error also counts as ready; the caller's next send or recv then reports it.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

SingleAppControl::SingleAppControl(const QString& key, const QString& folder)
    : m_key(key)
    , m_folder(folder)
{
    if (m_key.isEmpty()) {
        m_problem = QStringLiteral("no single-instance key");
        return;
    }
    if (m_folder.isEmpty()) {
        m_folder = RuntimeFolder(&m_problem);
        if (m_folder.isEmpty())
            return; // runs as a player of its own
    }
    // Tried before the lock, so that a process whose socket path cannot be used does not hold a
    // lock that others would wait on. Listen fills its own copy.
    sockaddr_un addr {};
    if (!SocketAddress(&addr))
        return;
    switch (TakeLock()) {
    case LockResult::Busy:
        // Another process holds the lock. SendAppArg clears this flag when this process turns out
        // to be the player or has to run alone.
        m_bRunning = true;
        return;
    case LockResult::Untrusted:
        return;
    case LockResult::Taken:
        break;
    }
    if (Listen())
        g_current = this;
}

SingleAppControl::~SingleAppControl()
{
    DetachShared();
}

SingleAppControl* SingleAppControl::Current()
{
    return g_current;
}

QString SingleAppControl::KeyForUser(const QString& bundleId)
{
    return QStringLiteral("%1_%2").arg(bundleId).arg(uint(getuid()));
}

QString SingleAppControl::LockPath() const
{
    return m_folder + QLatin1Char('/') + m_key + QStringLiteral(".lock");
}

QString SingleAppControl::SocketPath() const
{
    return m_folder + QLatin1Char('/') + m_key + QStringLiteral(".sock");
}

bool SingleAppControl::SocketAddress(sockaddr_un* addr)
{
    if (FillAddress(SocketPath(), addr))
        return true;
    // A socket path is at most 107 bytes: a longer one is reached through the folder's
    // descriptor, which names the same folder in a few bytes.
    if (m_folderFd < 0)
        m_folderFd = ::open(QFile::encodeName(m_folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The kernel resolves /proc/self/fd in the calling process, so m_folderFd has to stay open as
    // long as the address is used. Only bind and connect need the short form; lstat and unlink
    // take the full path.
    if (m_folderFd >= 0
        && FillAddress(QStringLiteral("/proc/self/fd/%1/%2.sock").arg(m_folderFd).arg(m_key), addr))
        return true;
    m_problem = QStringLiteral("%1: the path is too long for a socket").arg(SocketPath());
    return false;
}

QString SingleAppControl::FallbackFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/ZvPlayer-run");
}

QString SingleAppControl::RuntimeFolder(QString* problem)
{
    QStringList problems;
    // Starts of one user find each other only if they come to the same folder, so the places are
    // tried in a fixed order and the first that passes is taken. This one is checked but not
    // created.
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        QString why;
        if (IsPrivateFolder(xdg, &why) && NoOneElseCanMove(xdg, &why))
            return QFile::decodeName(xdg);
        problems << why;
    }
    // Ours, made private from the start and checked, since someone else may have made it
    // first: in the temporary folder, else in this user's cache folder, where no one else
    // can make it.
    const QString places[] = {QDir::tempPath() + QStringLiteral("/ZvPlayer-%1").arg(uint(getuid())), FallbackFolder()};
    for (const QString& place : places) {
        const QByteArray own = QFile::encodeName(place);
        const QString parent = QFileInfo(place).absolutePath();
        QString why;
        // Only the cache folder's parent is created when missing; NoOneElseCanMove needs an
        // existing parent to resolve.
        if (place == places[1] && !QDir().mkpath(parent)) {
            why = QStringLiteral("%1 cannot be made").arg(parent);
        } else if (!NoOneElseCanMove(own, &why)) {
            // nothing is made there
        } else if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) {
            // Reached for errors other than EEXIST. A folder that is already there goes on to
            // IsPrivateFolder, which turns down a link, another owner or an open mode.
            why = QStringLiteral("%1: %2").arg(place, QString::fromLocal8Bit(strerror(errno)));
        } else if (IsPrivateFolder(own, &why)) {
            return place;
        }
        problems << why;
    }
    if (problem)
        *problem = problems.join(QStringLiteral("; "));
    return QString();
}

SingleAppControl::LockResult SingleAppControl::TakeLock()
{
    // The descriptor is kept when the lock is busy, so later tries from TryToBecomeFirst go
    // straight to flock.
    if (m_lockFd < 0) {
        const QByteArray path = QFile::encodeName(LockPath());
        // O_NOFOLLOW refuses a link in place of the lock file. O_CLOEXEC keeps a program started
        // from here from inheriting the descriptor, which would hold the lock after this process
        // has ended.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_problem = QStringLiteral("%1: %2").arg(LockPath(), QString::fromLocal8Bit(strerror(errno)));
            return LockResult::Untrusted;
        }
        struct stat st {};
        // The mode given to open applies only to a new file, so an existing one is checked,
        // through the descriptor, which is sure to be the file that was opened.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
            m_problem = QStringLiteral("%1 is not a private file of this user").arg(LockPath());
            ::close(fd);
            return LockResult::Untrusted;
        }
        m_lockFd = fd;
    }
    // The kernel drops the lock when its holder ends, even by a crash, so the file's presence
    // alone says nothing about a running player. The file is left in place: if it were removed,
    // two processes could lock different files under one name.
    while (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return LockResult::Busy;
        m_problem = QStringLiteral("%1: %2").arg(LockPath(), QString::fromLocal8Bit(strerror(errno)));
        ::close(m_lockFd);
        m_lockFd = -1;
        return LockResult::Untrusted;
    }
    return LockResult::Taken;
}

bool SingleAppControl::Listen()
{
    sockaddr_un addr {};
    if (!SocketAddress(&addr))
        return false;
    // The lock is ours, so whatever socket is there was left by a run that ended.
    const QByteArray path = QFile::encodeName(SocketPath());
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && st.st_uid != ::getuid()) {
        m_problem = QStringLiteral("%1 belongs to user %2").arg(SocketPath()).arg(uint(st.st_uid));
        // Without a socket this process cannot be reached, so the lock is given up and another
        // start may take it.
        ReleaseLock();
        return false;
    }
    ::unlink(path.constData());
    // Non-blocking, so that the reader's accept loop ends once no sender is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_problem = QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        ReleaseLock();
        return false;
    }
    // bind creates the socket file under the current umask, so 077 makes it private from the
    // start. The umask holds for the whole process and is put back right after.
    const mode_t old = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::umask(old);
    // Between bind and listen a sender's connect gives ECONNREFUSED, which SendAppArg answers with
    // another try.
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        m_problem = QStringLiteral("%1: %2").arg(SocketPath(), QString::fromLocal8Bit(strerror(errno)));
        ::close(fd);
        ReleaseLock();
        return false;
    }
    m_listenFd = fd;
    return true;
}

QStringList SingleAppControl::ParseAppCommandLine(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << (argv[i] ? QString::fromLocal8Bit(argv[i], int(strlen(argv[i]))) : QString());
    return list;
}

QByteArray SingleAppControl::EncodeArguments(const QStringList& args)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // DecodeArguments reads this layout by hand and must match it: the count, then for each string
    // its length in bytes and its UTF-16 units, all big-endian. The list {"ab"} takes 12 bytes:
    // 00000001 00000004 0061 0062.
    out << qint32(args.size());
    for (const QString& s : args)
        out << s;
    return bytes;
}

bool SingleAppControl::DecodeArguments(const char* data, int size, QStringList* args)
{
    args->clear();
    if (!data || size < 4)
        return false;
    const qint32 count = qint32(ReadBE32(data));
    // Each string needs at least its 4 length bytes, which bounds the count before the loop: 20
    // bytes hold at most (20 - 4) / 4 = 4 strings.
    if (count < 0 || count > (size - 4) / 4)
        return false;
    qint64 pos = 4;
    for (qint32 n = 0; n < count; ++n) {
        if (pos + 4 > size)
            return false;
        const quint32 len = ReadBE32(data + pos);
        pos += 4;
        // QDataStream's mark for a null string, which has no data after it; an empty string has
        // length 0.
        if (len == 0xFFFFFFFFu) {
            args->append(QString());
            continue;
        }
        // The length counts bytes, two per UTF-16 unit, so an odd one is malformed. It must also
        // fit in what is left of the data.
        if (len % 2 != 0 || qint64(len) > size - pos)
            return false;
        QString s(int(len / 2), Qt::Uninitialized);
        const auto* u = reinterpret_cast<const unsigned char*>(data + pos);
        for (quint32 k = 0; k < len / 2; ++k)
            s[int(k)] = QChar(ushort((u[2 * k] << 8) | u[2 * k + 1]));
        args->append(s);
        pos += len;
    }
    // Bytes left over make the list malformed too. After a failure args may hold the strings read
    // so far, so the result has to be checked first.
    return pos == size;
}

// Gives 0 when the list was handed over and 1 when it was not, which is reported on standard
// error. StartAlone and BecameFirst mean that this process keeps its arguments and runs with them.
int SingleAppControl::SendAppArg(const QStringList& args)
{
    auto notDelivered = [&args](const QString& why) {
        PrintError(why);
        for (int i = 1; i < args.size(); ++i)
            PrintError(QStringLiteral("not delivered: %1").arg(args.at(i)));
        return 1;
    };
    const QByteArray list = EncodeArguments(args);
    // The reader drops anything longer, so it is refused before a byte is sent.
    if (list.size() > MaxMessageBytes)
        return notDelivered(QStringLiteral("too many arguments to hand to the running player"));
    sockaddr_un addr {};
    if (!SocketAddress(&addr)) {
        m_bRunning = false;
        return StartAlone;
    }
    const QByteArray path = QFile::encodeName(SocketPath());
    // The list goes after its length in bytes (unsigned 32-bit, big-endian).
    QByteArray bytes(4, '\0');
    bytes[0] = char((list.size() >> 24) & 0xff);
    bytes[1] = char((list.size() >> 16) & 0xff);
    bytes[2] = char((list.size() >> 8) & 0xff);
    bytes[3] = char(list.size() & 0xff);
    bytes += list;

    // One clock for all attempts: connecting, sending, waiting for the answer and trying the lock
    // are all measured against the same WaitMs.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int fd = -1;
        // The player may be between taking its lock and listening, or may just have ended.
        while (fd < 0) {
            struct stat st {};
            // A missing file is fine, since the player may not have bound its socket yet; only one
            // of the wrong owner or kind ends the attempt.
            if (::lstat(path.constData(), &st) == 0 && (st.st_uid != ::getuid() || !S_ISSOCK(st.st_mode))) {
                m_problem = QStringLiteral("%1 is not a socket of this user").arg(SocketPath());
                m_bRunning = false;
                return StartAlone;
            }
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (s < 0)
                return notDelivered(QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(strerror(errno))));
            if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
                fd = s;
                break;
            }
            // Saved before close, which may change errno.
            const int err = errno;
            ::close(s);
            // ENOENT means there is no socket file, ECONNREFUSED that no one listens on it. Both
            // occur while a player starts or ends, so they lead to another try.
            if (err != ENOENT && err != ECONNREFUSED && err != EAGAIN && err != EINTR)
                return notDelivered(QStringLiteral("the running player cannot be reached: %1")
                                        .arg(QString::fromLocal8Bit(strerror(err))));
            const int next = TryToBecomeFirst(clock);
            // 0 means try again and 1 that the time is up; any other value is the result for the
            // caller.
            if (next != 0)
                return next == 1 ? notDelivered(QStringLiteral("the running player does not answer")) : next;
        }
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            m_problem = QStringLiteral("%1 is served by another user").arg(SocketPath());
            m_bRunning = false;
            return StartAlone;
        }
        QString why;
        // HandOver closes fd on every path, so the next round starts with a new connection.
        switch (HandOver(fd, bytes, clock, &why)) {
        case HandOverResult::Delivered:
            return 0;
        case HandOverResult::Failed:
            return notDelivered(why);
        case HandOverResult::NotTaken:
            break;
        }
        // The player is leaving and took nothing: once it has gone this process is the player,
        // or the next one started meanwhile takes the list.
        const int next = TryToBecomeFirst(clock);
        if (next != 0)
            return next == 1 ? notDelivered(QStringLiteral("the running player is quitting")) : next;
    }
}

int SingleAppControl::TryToBecomeFirst(const QElapsedTimer& clock)
{
    switch (TakeLock()) {
    case LockResult::Taken:
        m_bRunning = false;
        if (!Listen())
            return StartAlone;
        g_current = this;
        // Nothing was handed over, so the caller has to act on its own arguments.
        return BecameFirst;
    case LockResult::Untrusted:
        m_bRunning = false;
        return StartAlone;
    case LockResult::Busy:
        break;
    }
    // Looked at after the lock, so that even with the time used up the lock is tried once more.
    if (clock.elapsed() > WaitMs)
        return 1;
    // Keeps the retries from spinning while the other process starts or leaves.
    QThread::msleep(10);
    return 0;
}

// NotTaken allows another try without delivering the list twice, because the reader queues it only
// on kConfirmed, the last byte sent here. Failed ends the attempt.
SingleAppControl::HandOverResult SingleAppControl::HandOver(int fd, const QByteArray& bytes, const QElapsedTimer& clock,
                                                            QString* why)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto fail = [fd, why](HandOverResult result, const QString& text) {
        ::close(fd);
        *why = text;
        return result;
    };
    int sent = 0;
    while (sent < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, clock, WaitMs))
            return fail(HandOverResult::Failed, QStringLiteral("the running player does not answer"));
        // May take only part of the data, hence the running count. MSG_NOSIGNAL turns a closed
        // peer into an error instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Closed before its answer: the player took nothing (it is leaving).
        if (n <= 0)
            return fail(HandOverResult::NotTaken, QString());
        sent += int(n);
    }

    char answer = 0;
    for (;;) {
        if (!WaitFor(fd, POLLIN, clock, WaitMs))
            return fail(HandOverResult::Failed, QStringLiteral("the running player does not answer"));
        const ssize_t n = ::recv(fd, &answer, 1, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n != 1)
            return fail(HandOverResult::NotTaken, QString());
        break;
    }
    if (answer == kLeaving)
        return fail(HandOverResult::NotTaken, QString());
    // This is where kMalformed ends up: the same bytes would be refused again, so there is no
    // retry.
    if (answer != kTaken)
        return fail(HandOverResult::Failed, QStringLiteral("the running player refused the hand-off"));
    // Once this byte is written the arguments are the player's; if the player gave up waiting
    // for it (or is leaving and shut the hand-off), the write fails and nothing was delivered.
    const bool confirmed = ::send(fd, &kConfirmed, 1, MSG_NOSIGNAL) == 1;
    ::close(fd);
    return confirmed ? HandOverResult::Delivered : HandOverResult::NotTaken;
}

void SingleAppControl::StartReader()
{
    // Does nothing in a process that does not listen or already has a reader. Senders that
    // connected since Listen wait in the socket's backlog until the reader accepts them.
    if (m_reader || m_listenFd < 0)
        return;
    m_reader.reset(new SingleAppReader(m_listenFd));
    m_reader->start();
}

QList<QStringList> SingleAppControl::StopHandOff()
{
    QList<QStringList> left;
    if (m_reader) {
        // Set before Stop, so that a list completed in the meantime is answered with kLeaving.
        m_reader->SetLeaving();
        m_reader->Stop();
        // Taken only after the thread has ended, when nothing more can be queued.
        left = m_reader->TakePending();
        m_reader.reset();
    }
    if (m_listenFd >= 0) {
        // Removed while the lock is still held, so a player started after us keeps its socket.
        ::unlink(QFile::encodeName(SocketPath()).constData());
        ::close(m_listenFd);
        m_listenFd = -1;
    }
    // The senders of these lists count them as delivered, so it falls to the caller to see to
    // them.
    return left;
}

void SingleAppControl::ReleaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd); // gives the lock up
        m_lockFd = -1;
    }
}

void SingleAppControl::DetachShared()
{
    // The returned lists are dropped here; a caller that wants them calls StopHandOff first, and
    // this call then finds nothing left to stop.
    StopHandOff();
    ReleaseLock();
    if (m_folderFd >= 0) {
        ::close(m_folderFd);
        m_folderFd = -1;
    }
    if (g_current == this)
        g_current = nullptr;
}

// ---------------------------------------------------------------------------------------------

SingleAppReader::SingleAppReader(int listenFd)
    : m_listenFd(listenFd)
{
    // Stop writes into this pipe and run polls its other end, which wakes the thread even from a
    // poll without a time limit.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

SingleAppReader::~SingleAppReader()
{
    // The thread polls m_wake, so it must have ended before the pipe is closed.
    Stop();
    for (int fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
    }
}

void SingleAppReader::SetLeaving()
{
    // Called from outside the reader thread, which loads the flag before each answer. A list
    // already answered with kTaken can still be confirmed.
    m_leaving.store(true);
}

void SingleAppReader::Stop()
{
    if (!isRunning())
        return;
    const char byte = 1;
    if (m_wake[1] >= 0)
        (void)!::write(m_wake[1], &byte, 1);
    wait();
}

QList<QStringList> SingleAppReader::TakePending()
{
    QMutexLocker locker(&m_mutex);
    QList<QStringList> out;
    // Swapped out under the mutex, so each list is handed out once.
    out.swap(m_pending);
    return out;
}

namespace {

// One sender being served, touched only by the reader thread. Its bytes gather in data until the
// list is complete; then args waits for the confirmation. An fd of -1 marks it as finished and due
// for removal.
struct Connection
{
    int fd = -1;
    QByteArray data;
    bool answered = false; // 'A' sent, waiting for the sender's confirmation
    QStringList args;
    // In milliseconds on run's clock, set on accept and again with the answer, so sending and
    // confirming each have their own WaitMs.
    qint64 deadline = 0;
};

} // namespace

void SingleAppReader::run()
{
    constexpr size_t kMaxConnections = 512;
    std::vector<Connection> connections;
    QElapsedTimer clock;
    clock.start();

    // Only marks the connection with fd -1, since the callers are still walking over the vector;
    // the erase after that loop removes it.
    auto finish = [this](Connection& c, bool deliver) {
        ::close(c.fd);
        c.fd = -1;
        if (!deliver)
            return;
        {
            QMutexLocker locker(&m_mutex);
            m_pending.append(c.args);
        }
        // Emitted after the mutex is released, because a directly connected slot that calls
        // TakePending would otherwise block on it.
        emit SignalArguments();
    };
    // No later confirmation can arrive once reading is shut; one already there still counts.
    auto finishAnswered = [&finish](Connection& c) {
        ::shutdown(c.fd, SHUT_RD);
        char byte = 0;
        // Read after the shutdown, not before: otherwise a confirmation could arrive between the
        // two, and the sender would count as delivered a list that is dropped here.
        finish(c, ::recv(c.fd, &byte, 1, MSG_DONTWAIT) == 1 && byte == kConfirmed);
    };
    // After the answer: the sender's confirmation, or its giving up.
    auto readConfirmation = [&finish](Connection& c) {
        char byte = 0;
        const ssize_t n = ::recv(c.fd, &byte, 1, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        finish(c, n == 1 && byte == kConfirmed);
    };
    auto readMessage = [this, &finish, &clock](Connection& c) {
        char buffer[65536];
        for (;;) {
            // A list may come in pieces; what has arrived stays in c.data until poll reports more.
            const ssize_t n = ::recv(c.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                return;
            if (n <= 0) {
                // The sender went away (or a read failed) before its list was complete.
                finish(c, false);
                return;
            }
            c.data.append(buffer, int(n));
            if (c.data.size() >= 4) {
                const quint32 length = ReadBE32(c.data.constData());
                // The sender waits for the answer after its list, so extra bytes are malformed
                // too: with a length of 12, 16 bytes are complete and 17 are refused.
                if (length > quint32(SingleAppControl::MaxMessageBytes) || c.data.size() > 4 + qint64(length)) {
                    ZV_PLAYER_LOG("dropped a malformed hand-off segment");
                    finish(c, false);
                    return;
                }
                if (c.data.size() == 4 + qint64(length))
                    break;
            }
        }
        // The whole list is there.
        const bool good = SingleAppControl::DecodeArguments(c.data.constData() + 4, c.data.size() - 4, &c.args);
        c.data.clear();
        // A player that is leaving takes nothing more: the sender goes on without it.
        const bool leaving = good && m_leaving.load();
        const char answer = !good ? kMalformed : leaving ? kLeaving : kTaken;
        if (!good)
            ZV_PLAYER_LOG("dropped a malformed hand-off segment");
        // If the answer cannot be sent, the sender does not learn of kTaken and will not confirm,
        // so the list is dropped here as well.
        if (::send(c.fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1 || !good || leaving) {
            finish(c, false);
            return;
        }
        c.answered = true;
        c.deadline = clock.elapsed() + SingleAppControl::WaitMs;
    };

    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({m_wake[0], POLLIN, 0});
        const bool accepting = connections.size() < kMaxConnections;
        // poll skips a negative descriptor, so at the limit new senders stay in the backlog while
        // the entries keep their positions.
        fds.push_back({accepting ? m_listenFd : -1, POLLIN, 0});
        qint64 nextDeadline = -1;
        for (const Connection& c : connections) {
            fds.push_back({c.fd, POLLIN, 0});
            if (nextDeadline < 0 || c.deadline < nextDeadline)
                nextDeadline = c.deadline;
        }
        // Sleeps until the earliest deadline, or without limit when there is no connection. With
        // deadlines 900 and 700 at time 650 it waits 50 ms. One already past gives 0, because a
        // negative value would mean no limit.
        const int timeout = nextDeadline < 0 ? -1 : int(qMax<qint64>(0, nextDeadline - clock.elapsed()));
        const int n = ::poll(fds.data(), nfds_t(fds.size()), timeout);
        if (n < 0 && errno != EINTR) {
            ZV_PLAYER_LOG("hand-off reader failed: %s", strerror(errno));
            break;
        }
        if (fds[0].revents)
            break; // Stop()
        for (size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            // Connection i sits behind the two fixed entries, at i + 2. This holds because nothing
            // is added or erased until the loop is over.
            const short revents = n > 0 ? fds[i + 2].revents : 0;
            if (revents) {
                if (c.answered)
                    readConfirmation(c);
                else
                    readMessage(c);
            } else if (clock.elapsed() >= c.deadline) {
                if (c.answered)
                    finishAnswered(c);
                else
                    finish(c, false);
            }
        }
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const Connection& c) { return c.fd < 0; }),
                          connections.end());
        // New connections are added after the loop above, which relies on the positions in fds;
        // they are polled from the next round on.
        if (n > 0 && fds[1].revents) {
            for (;;) {
                const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0)
                    break;
                if (!PeerIsThisUser(fd)) {
                    ZV_PLAYER_LOG("refused a hand-off from another user");
                    ::close(fd);
                    continue;
                }
                Connection c;
                c.fd = fd;
                c.deadline = clock.elapsed() + SingleAppControl::WaitMs;
                connections.push_back(c);
                if (connections.size() >= kMaxConnections)
                    break;
            }
        }
    }
    // Stopped: a list the sender already confirmed is kept (it is the player's); any other
    // sender learns that nothing was taken.
    for (Connection& c : connections) {
        if (c.answered) {
            // A list confirmed in time is queued before the thread ends, so StopHandOff still
            // finds it.
            finishAnswered(c);
        } else {
            (void)!::send(c.fd, &kLeaving, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            finish(c, false);
        }
    }
}
