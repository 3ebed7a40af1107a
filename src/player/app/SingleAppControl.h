#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class QSystemSemaphore;
class SingleAppReader;

// One running player per user. The first process owns a shared memory segment and a
// semaphore named after the key; a later start copies its arguments into the segment,
// releases the semaphore and ends. The running player's reader thread picks them up.
//
// The segment holds a QDataStream (big-endian, Qt's default version) of the argument list:
// a signed 32-bit count, then each string as its byte length (unsigned 32-bit, 0xFFFFFFFF for
// a null string) and its UTF-16 code units. A count of 0 marks an empty segment: the reader
// zeroes the count after reading, and a sender only writes into an empty segment.
class SingleAppControl
{
public:
    explicit SingleAppControl(const QString& key);
    ~SingleAppControl();

    SingleAppControl(const SingleAppControl&) = delete;
    SingleAppControl& operator=(const SingleAppControl&) = delete;

    static constexpr int SegmentSize = 64 * 1024;
    static constexpr int WaitMs = 3000;

    // The key of this user: the bundle identifier and the user id.
    static QString KeyForUser(const QString& bundleId);

    // argv as a list, each entry through QString::fromLocal8Bit (a null entry gives a null
    // string).
    static QStringList ParseAppCommandLine(int argc, char** argv);

    // Relative paths and file:// URIs among the arguments become absolute paths, resolved
    // against the sender's working folder; option names, option values that are not files
    // (--opt) and other URLs stay as they are. argv[0] is kept.
    static QStringList MakePathsAbsolute(const QStringList& args, const QString& workingDir);

    // Encodes whole strings while they fit into maxBytes; the strings that did not fit are
    // put in *left.
    static QByteArray EncodeArguments(const QStringList& args, int maxBytes, QStringList* left = nullptr);
    // Decodes a segment with bounds checks; false for a malformed one (bad count, a length
    // past the end, an odd byte length).
    static bool DecodeArguments(const char* data, int size, QStringList* args);

    // Second instance: hands the arguments to the running player. Returns the process result:
    // 0 when they were delivered, 1 when the segment could not be attached, stayed full, was
    // not read within WaitMs or the arguments did not fit (each reported on stderr).
    int SendAppArg(const QStringList& args);

    // First instance: starts the reader thread (the semaphore was made by the constructor).
    void StartReader();
    SingleAppReader* Reader() const { return m_reader.get(); }

    // Stops and joins the reader, then detaches the segment.
    void DetachShared();

    // The control of this process when it is the first instance, else null.
    static SingleAppControl* Current();

    QString Key() const { return m_key; }

    // True when another process already owns the segment; fixed by the constructor.
    bool m_bRunning = false;

private:
    QString m_key;
    QSharedMemory m_shared;
    std::unique_ptr<QSystemSemaphore> m_semaphore;
    std::unique_ptr<SingleAppReader> m_reader;
};

// The running player's side: a thread waiting on the semaphore. Each wake-up reads and
// empties the segment under its lock; a good list is queued and SignalArguments is emitted
// (connect it queued: it comes from the reader thread). A malformed segment is dropped and
// logged.
class SingleAppReader : public QThread
{
    Q_OBJECT
public:
    SingleAppReader(QSharedMemory* shared, QSystemSemaphore* semaphore);
    ~SingleAppReader() override;

    // Lists read but not yet taken, oldest first.
    QList<QStringList> TakePending();

    // Wakes the thread and joins it.
    void Stop();

signals:
    void SignalArguments();

protected:
    void run() override;

private:
    QSharedMemory* m_shared;
    QSystemSemaphore* m_semaphore;
    std::atomic<bool> m_stop {false};
    QMutex m_mutex;
    QList<QStringList> m_pending;
};
