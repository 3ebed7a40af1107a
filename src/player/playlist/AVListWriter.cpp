#include "AVListWriter.h"

#include "LoggerObject.h"
#include "StoreFaults.h"
#include "ZvStoreFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What tells one version of the file from another: every write replaces the file.
QByteArray FileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':'
        + QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

QString PathOf(const QJsonObject& record)
{
    return record.value(QStringLiteral("path")).toString();
}

QHash<QString, int> IndexByPath(const QVector<QJsonObject>& records)
{
    QHash<QString, int> index;
    index.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        index.insert(PathOf(records.at(i)), i);
    return index;
}

void LogLine(const QString& text)
{
    const QByteArray line = text.toUtf8();
    qWarning("%s", line.constData());
    ZvUtils::LoggerObject::error(line.constData());
}

// How long a write waits for another player to give the store's lock up.
constexpr int kLockWaitMs = 3000;
constexpr int kLockRetryMs = 50;

// The store's lock, taken; -1 when it cannot be had: the lock file cannot be opened (it is a
// link, or denied) or another player holds the lock longer than kLockWaitMs (it is stuck).
// The write then goes ahead without it, logged: the file is still replaced in one step, and
// the player never waits for good, not even at quit. *told: whether the trouble was logged
// since the lock was last had (it is logged once, not at every write).
int TakeStoreLock(const QByteArray& lockPath, bool* told)
{
    const auto logLine = [told](const QString& text) {
        if (!*told)
            LogLine(text);
        *told = true;
    };
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        logLine(QStringLiteral("playlist written without its lock: %1 cannot be opened (%2)")
                    .arg(QFile::decodeName(lockPath), QString::fromLocal8Bit(std::strerror(errno))));
        return -1;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            *told = false;
            return fd;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            logLine(QStringLiteral("playlist written without its lock: %1 cannot be locked (%2)")
                        .arg(QFile::decodeName(lockPath), QString::fromLocal8Bit(std::strerror(errno))));
            break;
        }
        if (waited.elapsed() >= kLockWaitMs) {
            logLine(QStringLiteral("playlist written without its lock: another player held %1 for %2 ms")
                        .arg(QFile::decodeName(lockPath))
                        .arg(kLockWaitMs));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMs));
    }
    ::close(fd);
    return -1;
}

} // namespace

bool AVListWriter::ParseList(const QByteArray& data, QVector<QJsonObject>* records, int* dropped)
{
    records->clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    const QJsonArray array = doc.array();
    records->reserve(array.size());
    int skipped = 0;
    for (const QJsonValue& v : array) {
        if (v.isObject() && !PathOf(v.toObject()).isEmpty())
            records->append(v.toObject());
        else
            ++skipped;
    }
    if (dropped)
        *dropped = skipped;
    return true;
}

bool AVListWriter::ReadList(const QString& path, QVector<QJsonObject>* records)
{
    records->clear();
    QByteArray data;
    return ZvUtils::ZvStoreFile::ReadAll(path, &data) && ParseList(data, records);
}

QVector<QJsonObject> AVListWriter::Merge(const QVector<QJsonObject>& base, const QVector<QJsonObject>& ours,
                                         const QVector<QJsonObject>& theirs)
{
    if (theirs == base)
        return ours; // no one else changed the file
    const QHash<QString, int> inBase = IndexByPath(base);
    const QHash<QString, int> inOurs = IndexByPath(ours);
    const QHash<QString, int> inTheirs = IndexByPath(theirs);
    QVector<QJsonObject> merged;
    merged.reserve(ours.size() + theirs.size());
    // In our order: what we kept, with the other player's change when we changed nothing;
    // what we added; not what the other player removed.
    for (const QJsonObject& record : ours) {
        const QString path = PathOf(record);
        const auto theirsAt = inTheirs.constFind(path);
        const auto baseAt = inBase.constFind(path);
        if (theirsAt != inTheirs.constEnd()) {
            const bool unchangedByUs = baseAt != inBase.constEnd() && base.at(baseAt.value()) == record;
            merged.append(unchangedByUs ? theirs.at(theirsAt.value()) : record);
        } else if (baseAt == inBase.constEnd()) {
            merged.append(record);
        }
    }
    // Then what the other player added.
    for (const QJsonObject& record : theirs) {
        const QString path = PathOf(record);
        if (!inOurs.contains(path) && !inBase.contains(path))
            merged.append(record);
    }
    return merged;
}

void AVListWriter::WriteShared(const QVector<QJsonObject>& records)
{
    const QFileInfo file(m_path);
    QDir().mkpath(file.absolutePath());
    const QByteArray lockPath = QFile::encodeName(file.absolutePath() + QStringLiteral("/.") + file.fileName()
                                                  + QStringLiteral(".lock"));
    const int lockFd = TakeStoreLock(lockPath, &m_lockTroubleTold);
    QVector<QJsonObject> theirs;
    const QByteArray identity = FileIdentity(m_path);
    if (!m_knownStat.isEmpty() && identity == m_knownStat)
        theirs = m_known;
    else if (!ReadList(m_path, &theirs))
        theirs = m_base; // missing or unreadable: nothing of another player to keep
    const QVector<QJsonObject> merged = Merge(m_base, records, theirs);
    if (WriteAtomically(m_path, Serialize(merged))) {
        m_known = merged;
        m_knownStat = FileIdentity(m_path);
        m_base = records;
    } else {
        // The file kept what it held: the next write applies every change since the last
        // one that was written.
        m_knownStat.clear();
    }
    if (lockFd >= 0)
        ::close(lockFd); // gives the lock up
}

AVListWriter::AVListWriter(const QString& filePath, int intervalMs, const QVector<QJsonObject>& loaded)
    : m_path(filePath), m_intervalMs(intervalMs), m_base(loaded)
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
        WriteShared(records);
        nextAllowed = Clock::now() + std::chrono::milliseconds(m_intervalMs);
        lock.lock();
        ++m_writeCount;
        m_written = generation;
        if (m_written >= m_submitted)
            m_flush = false;
        m_doneCv.notify_all();
    }
}
