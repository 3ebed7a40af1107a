#include "AVListWriter.h"

#include "LoggerObject.h"
#include "StoreFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtGlobal>

#include <chrono>

AVListWriter::AVListWriter(const QString& filePath, int intervalMs)
    : m_path(filePath), m_intervalMs(intervalMs)
{
    m_thread = std::thread([this] { Run(); });
}

AVListWriter::~AVListWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_exit = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void AVListWriter::Submit(const QVector<QJsonObject>& records)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = records;
        ++m_submitted;
    }
    m_cv.notify_all();
}

void AVListWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const quint64 target = m_submitted;
    if (m_written >= target)
        return;
    m_flush = true;
    m_cv.notify_all();
    m_doneCv.wait(lock, [&] { return m_written >= target; });
}

int AVListWriter::WriteCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writeCount;
}

QByteArray AVListWriter::Serialize(const QVector<QJsonObject>& records)
{
    QJsonArray array;
    for (const QJsonObject& o : records)
        array.append(o);
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

bool AVListWriter::WriteAtomically(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    // The list holds addresses as they were opened, credentials included: its owner's only.
    if (ok && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        ok = false;
    }
    // A short write (full disk) is not always reported by commit(): check the write and flush.
    if (ok && (file.write(data) != data.size() || !file.flush())) {
        file.cancelWriting();
        ok = false;
    }
    if (ok)
        ok = file.commit();
    if (!ok) {
        const QByteArray line = QStringLiteral("playlist file not written: %1 (%2) ##%3:%4##")
                                    .arg(path, file.errorString(), QLatin1String(__func__))
                                    .arg(__LINE__)
                                    .toUtf8();
        qWarning("%s", line.constData());
        ZvUtils::LoggerObject::info(line.constData());
        StoreFaults::ReportUnsaved(StoreFaults::Store::Playlist);
    }
    return ok;
}

void AVListWriter::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextAllowed = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [&] { return m_exit || m_submitted > m_written; });
        if (m_submitted <= m_written) // exit with nothing left to write
            return;
        // Wait out the interval unless a flush or the exit asks for the write now; copies
        // handed over meanwhile replace the pending one.
        if (!m_flush && !m_exit)
            m_cv.wait_until(lock, nextAllowed, [&] { return m_flush || m_exit; });
        const QVector<QJsonObject> records = m_pending;
        const quint64 generation = m_submitted;
        m_pending.clear();
        lock.unlock();
        const QByteArray data = Serialize(records);
        WriteAtomically(m_path, data);
        nextAllowed = Clock::now() + std::chrono::milliseconds(m_intervalMs);
        lock.lock();
        ++m_writeCount;
        m_written = generation;
        if (m_written >= m_submitted)
            m_flush = false;
        m_doneCv.notify_all();
    }
}
