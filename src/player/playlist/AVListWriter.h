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
class AVListWriter
{
public:
    explicit AVListWriter(const QString& filePath, int intervalMs = 250);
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

private:
    void Run();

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
    std::thread m_thread;
};
