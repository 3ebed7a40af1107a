#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class QElapsedTimer;
struct sockaddr_un;
class SingleAppReader;

// One running player per user.
//
// The player keeps two files in the user's private runtime folder ($XDG_RUNTIME_DIR, or a 0700
// folder of ours in the temporary folder when that is unset or not private): <key>.lock and
// <key>.sock. The process that holds an exclusive lock (flock) on the lock file is the player;
// the kernel drops the lock when it ends, however it ends, so there is no stale owner. The
// holder removes a socket file left by an earlier run and listens on a fresh one; a later start
// that finds the lock taken connects to that socket and hands its arguments over.
//
// A hand-off is one connection: the sender writes the byte length of the list (unsigned 32-bit,
// big-endian), then the argument list as a QDataStream (big-endian, Qt's default version: a
// signed 32-bit count, then each string as its byte length, unsigned 32-bit, 0xFFFFFFFF for a
// null string, and its UTF-16 code units); the player answers 'A' (taken), 'M' (malformed) or
// 'L' (leaving: it takes nothing more); the sender confirms with 'C', and only then does the
// player act on the list. A sender that stops waiting before it confirms has delivered
// nothing, so a sender's result is always true. A sender that was not taken (the player is
// quitting) waits for the lock and becomes the player, or names what it could not deliver.
//
// Files or folders owned by another user are never used: the player then starts as a player
// of its own without the hand-off, and says why once in its log.
class SingleAppControl
{
public:
    // folder: where the lock and socket live; empty = the private runtime folder.
    explicit SingleAppControl(const QString& key, const QString& folder = QString());
    ~SingleAppControl();

    SingleAppControl(const SingleAppControl&) = delete;
    SingleAppControl& operator=(const SingleAppControl&) = delete;

    // How long a sender waits for the running player to take its arguments.
    static constexpr int WaitMs = 5000;
    // The largest argument list handed over.
    static constexpr int MaxMessageBytes = 16 * 1024 * 1024;
    // SendAppArg's result when the running player ended before the hand-off: this process
    // now holds the lock and goes on as the player.
    static constexpr int BecameFirst = -1;
    // SendAppArg's result when the hand-off cannot be trusted (a file of another user): this
    // process goes on as a player of its own.
    static constexpr int StartAlone = -2;

    // The key of this user: the bundle identifier and the user id.
    static QString KeyForUser(const QString& bundleId);

    // The private runtime folder: $XDG_RUNTIME_DIR when it is a folder of this user that no
    // one else may enter, else <temporary folder>/ZvPlayer-<uid>, made with mode 0700 (and
    // checked the same way), else FallbackFolder() (made and checked alike). A place is only
    // taken where no other user can move the folder aside: every folder above it is this
    // user's or root's, and one that others may write into has the sticky bit. Empty when none
    // can be trusted; *problem then says why.
    static QString RuntimeFolder(QString* problem = nullptr);
    // <this user's cache folder>/ZvPlayer-run: no other user can make it first.
    static QString FallbackFolder();

    // argv as a list, each entry through QString::fromLocal8Bit (a null entry gives a null
    // string).
    static QStringList ParseAppCommandLine(int argc, char** argv);

    // Encodes the list in the hand-off's wire format.
    static QByteArray EncodeArguments(const QStringList& args);
    // Decodes a hand-off with bounds checks; false for a malformed one (bad count, a length
    // past the end, an odd byte length, bytes after the last string).
    static bool DecodeArguments(const char* data, int size, QStringList* args);

    // Second instance: hands the arguments to the running player. Returns 0 when they were
    // delivered, 1 when not (why, and each argument not delivered, on standard error),
    // BecameFirst or StartAlone.
    int SendAppArg(const QStringList& args);

    // First instance: starts the reader thread.
    void StartReader();
    SingleAppReader* Reader() const { return m_reader.get(); }

    // Refuses every later list, stops and joins the reader and removes the socket; the lock
    // stays held, so no other player starts while this one is still saving its files. Later
    // starts wait for it. Returns the lists that were delivered but not yet taken.
    QList<QStringList> StopHandOff();

    // StopHandOff, then gives the lock up.
    void DetachShared();

    // The control of this process when it is the first instance, else null.
    static SingleAppControl* Current();

    QString Key() const { return m_key; }
    QString LockPath() const;
    QString SocketPath() const;

    // Why this process runs without the hand-off; empty when the hand-off works.
    QString Problem() const { return m_problem; }

    // True when another process already holds the lock; fixed by the constructor (and cleared
    // when SendAppArg returns BecameFirst or StartAlone).
    bool m_bRunning = false;

private:
    enum class LockResult { Taken, Busy, Untrusted };
    enum class HandOverResult { Delivered, NotTaken, Failed };
    LockResult TakeLock();
    // One try at the lock while another player may hold it: BecameFirst, StartAlone, 1 when
    // the wait is over, 0 to try the hand-off again.
    int TryToBecomeFirst(const QElapsedTimer& clock);
    // One connection's hand-off; closes fd.
    HandOverResult HandOver(int fd, const QByteArray& bytes, const QElapsedTimer& clock, QString* why);
    void ReleaseLock();
    bool Listen();
    // The socket's address, through the folder's descriptor when the path does not fit; false
    // (and Problem() says why) when neither fits.
    bool SocketAddress(sockaddr_un* addr);

    QString m_key;
    QString m_folder;
    QString m_problem;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_folderFd = -1;
    std::unique_ptr<SingleAppReader> m_reader;
};

// The running player's side: a thread serving the socket. Several senders are served at once;
// each list a sender confirmed is queued and SignalArguments is emitted (connect it queued: it
// comes from the reader thread). A malformed list is answered, dropped and logged.
class SingleAppReader : public QThread
{
    Q_OBJECT
public:
    explicit SingleAppReader(int listenFd);
    ~SingleAppReader() override;

    // Lists delivered but not yet taken, oldest first.
    QList<QStringList> TakePending();

    // From now on each list is answered as not taken.
    void SetLeaving();

    // Wakes the thread and joins it.
    void Stop();

signals:
    void SignalArguments();

protected:
    void run() override;

private:
    int m_listenFd;
    int m_wake[2] = {-1, -1};
    QMutex m_mutex;
    QList<QStringList> m_pending;
    std::atomic_bool m_leaving {false};
};
