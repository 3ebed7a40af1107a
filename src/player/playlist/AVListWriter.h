#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Writes the playlist file on a thread of its own. Each change hands over a copy of the
// records (implicitly shared, so handing over costs nothing); the thread writes the newest
// copy whole and atomically, at most once per interval, and never an older copy after a
// newer one. Flush() waits until the newest copy is on disk; the destructor flushes and joins.
//
// Another player of the same user may write the same file. Each write holds the file's lock
// (flock on .<file>.lock beside it; waited for at most a few seconds, after which the write
// goes ahead without it, logged, as it does when the lock file cannot be opened) and, when the
// file changed since this writer last wrote it, merges:
// what this player changed since its last write (entries added, removed or changed) is applied
// to the file as it is now, so the other player's entries stay.
class AVListWriter
{
public:
    // loaded: the records as read from the file at start.
    explicit AVListWriter(const QString& filePath, int intervalMs = 250,
                          const QVector<QJsonObject>& loaded = QVector<QJsonObject>());
    ~AVListWriter();

    AVListWriter(const AVListWriter&) = delete;
    AVListWriter& operator=(const AVListWriter&) = delete;

    void Submit(const QVector<QJsonObject>& records);
    void Flush();
    int WriteCount() const;

    // The indented JSON array of the records, as the file holds it.
    static QByteArray Serialize(const QVector<QJsonObject>& records);
    // Writes data to path atomically; false (logged) when it fails.
    static bool WriteAtomically(const QString& path, const QByteArray& data);
    // The list to write: ours (this player's newest records, made from base, its previous
    // ones) applied to theirs (the file as it is now). Entries are told apart by their path.
    static QVector<QJsonObject> Merge(const QVector<QJsonObject>& base, const QVector<QJsonObject>& ours,
                                     const QVector<QJsonObject>& theirs);
    // The entries of a playlist file's bytes: the objects with a path, the others counted in
    // *dropped. False when the bytes are no JSON array.
    static bool ParseList(const QByteArray& data, QVector<QJsonObject>* records, int* dropped = nullptr);
    // The entries of a playlist file; false when it is missing, cannot be read or is no
    // regular file (a FIFO is never waited on).
    static bool ReadList(const QString& path, QVector<QJsonObject>* records);

private:
    void Run();
    // Under the store's lock: merges with the file when another player wrote it, then writes.
    void WriteShared(const QVector<QJsonObject>& records);

    const QString m_path;
    const int m_intervalMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_doneCv;
    QVector<QJsonObject> m_pending;
    quint64 m_submitted = 0; // generation of the newest copy handed over
    quint64 m_written = 0;   // generation of the newest copy written (or failed)
    bool m_flush = false;
    bool m_exit = false;
    int m_writeCount = 0;
    // Writer thread only: this player's records at its last write, and the file as it was
    // after that write (its identity, and what it held).
    QVector<QJsonObject> m_base;
    QVector<QJsonObject> m_known;
    QByteArray m_knownStat;
    bool m_lockTroubleTold = false;
    std::thread m_thread;
};
