#include "GrowingLength.h"

#include "KeyFrameReader.h"
#include "LongReads.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent>

namespace {

// How near the length known the place comes before the file is measured again: a little more
// than the place is told apart (a quarter of a second) and a read takes.
constexpr qint64 kNearEndMs = 1000;

} // namespace

QString GrowingLength::FileOf(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QUrl url(path, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

GrowingLength::GrowingLength(QObject* parent)
    : QObject(parent)
{
    connect(&m_read, &QFutureWatcher<QPair<qint64, qint64>>::finished, this, [this] {
        if (!m_dropped || *m_dropped)
            return;
        m_dropped.reset();
        Take(m_read.result().first, m_read.result().second);
    });
}

GrowingLength::~GrowingLength()
{
    Close();
}

void GrowingLength::Open(const QString& file, qint64 lengthMs, std::shared_ptr<const void> keep)
{
    Close();
    m_file = file;
    m_keep = std::move(keep);
    m_length = qMax<qint64>(0, lengthMs);
    m_size = file.isEmpty() ? -1 : QFileInfo(file).size();
    m_openSize = m_size;
}

void GrowingLength::Stated(qint64 ms)
{
    m_length = qMax(m_length, ms);
}

void GrowingLength::Close()
{
    if (m_dropped)
        *m_dropped = true;
    m_dropped.reset();
    m_file.clear();
    m_keep.reset();
    m_length = 0;
    m_size = -1;
    m_openSize = -1;
    m_readSize = -1;
    m_lastPicture = -1;
    m_grows = false;
}

void GrowingLength::Passed(qint64 ms)
{
    // a media of no stated length has nothing to pass
    if (m_file.isEmpty() || m_length <= 0 || m_dropped || ms < m_length - kNearEndMs)
        return;
    const qint64 size = QFileInfo(m_file).size();
    if (size <= m_size)
        return;
    m_size = size;
    if (!m_grows) {
        m_grows = true;
        emit Grown(m_length);
    }
    Read();
}

bool GrowingLength::Check()
{
    if (m_file.isEmpty() || m_length <= 0)
        return m_grows;
    const qint64 size = QFileInfo(m_file).size();
    // a file cut short counts too: its length known is no longer what is there
    if (size == m_size)
        return m_grows;
    m_size = size;
    if (!m_grows) {
        m_grows = true;
        emit Grown(m_length);
    }
    if (!m_dropped)
        Read();
    return m_grows;
}

bool GrowingLength::ChangedSinceOpen() const
{
    return !m_file.isEmpty() && m_openSize >= 0 && QFileInfo(m_file).size() != m_openSize;
}

bool GrowingLength::StillWritten() const
{
    if (m_file.isEmpty())
        return false;
    const QFileInfo info(m_file);
    return info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) < kWriterDoneMs;
}

qint64 GrowingLength::LastPictureNow()
{
    if (m_file.isEmpty())
        return -1;
    const qint64 size = QFileInfo(m_file).size();
    if (size == m_readSize)
        return m_lastPicture;
    Take(QtAV::KeyFrameReader::LastPictureMs(m_file), size);
    return m_lastPicture;
}

void GrowingLength::Take(qint64 ms, qint64 size)
{
    m_lastPicture = ms;
    m_readSize = size;
    if (ms > m_length) {
        m_length = ms;
        emit Grown(ms);
    }
}

void GrowingLength::Read()
{
    auto dropped = m_dropped = std::make_shared<std::atomic<bool>>(false);
    m_read.setFuture(QtConcurrent::run(LongReads::Pool(), [file = m_file, keep = m_keep, dropped] {
        // the size first: what is read of the file is at least that much of it
        const qint64 size = QFileInfo(file).size();
        return qMakePair(QtAV::KeyFrameReader::LastPictureMs(file, [dropped] { return dropped->load(); }), size);
    }));
}
