#pragma once

// The length of a local file that may be growing while it plays (a recording still being
// written): the length an engine states at the open is then only what had been written by then,
// and the picture plays on past it. Shared by both engines; not exported.

#include <QFutureWatcher>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class GrowingLength : public QObject
{
    Q_OBJECT
public:
    explicit GrowingLength(QObject* parent = nullptr);
    ~GrowingLength() override;

    // The local file a media's path names; empty for a URL.
    static QString FileOf(const QString& path);
    // A media started: the name its own data is read by (empty for a stream: nothing to watch),
    // the length stated for it (0 when none), and whatever keeps that name readable while a read
    // of it runs (may be null).
    void Open(const QString& file, qint64 lengthMs, std::shared_ptr<const void> keep = nullptr);
    // A length stated later (0 is none); a longer one than known is taken.
    void Stated(qint64 ms);
    // Another media, or none.
    void Close();
    // The place of the picture shown. Once it comes near the length known and the file has grown
    // since it was measured last, the length is a lower bound from then on (Grows()), and the time
    // of the file's last picture is read on the long reads' pool; a later one is told by Grown().
    void Passed(qint64 ms);
    // Measures the file now, wherever the place is (a seek is about to be made): once its size
    // changed since it was measured last, it grows (Grown() is told at once) and its last
    // picture is read again. Whether it grows.
    bool Check();
    // The time of the file's last picture as it is now: the one read last when the file has not
    // changed since, else read at once on the calling thread (a longer one is told by Grown());
    // -1 when it cannot be told. Less than Length() in a file cut short.
    qint64 LastPictureNow();
    // Whether the file's size changed since the open (measured now).
    bool ChangedSinceOpen() const;
    // Whether its writer is still writing: the file changed within kWriterDoneMs.
    bool StillWritten() const;
    static constexpr int kWriterDoneMs = 5000;
    // Whether the file grew after the open: the length known is what was written when it was
    // read, and neither the place nor a seek is held to it.
    bool Grows() const { return m_grows; }
    // The length known: the one stated, or a later one read since; 0 when none.
    qint64 Length() const { return m_length; }

signals:
    // The file grew (Grows() turned true, ms the length known then), or a longer length was read.
    void Grown(qint64 ms);

private:
    void Read();
    // The last picture read at the file's size then.
    void Take(qint64 ms, qint64 size);

    QString m_file;
    std::shared_ptr<const void> m_keep;
    qint64 m_length = 0;
    qint64 m_size = -1; // the file's size when it was measured last
    qint64 m_openSize = -1;
    qint64 m_readSize = -1; // its size when the last picture read last was read
    qint64 m_lastPicture = -1;
    bool m_grows = false;
    QFutureWatcher<QPair<qint64, qint64>> m_read; // the last picture and the size it was read at
    std::shared_ptr<std::atomic<bool>> m_dropped; // the read under way, when it is no longer wanted
};
