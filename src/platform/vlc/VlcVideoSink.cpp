#include "VlcVideoSink.h"

#include <QMetaObject>

#include <cstring>

namespace {

// The picture handle of a quiet feed's own buffer.
const quintptr kQuietPicture = 3;

} // namespace

struct VlcVideoSink::Feed
{
    std::shared_ptr<VlcVideoSink> sink; // kept alive while the player may call back
    size_t size = 0;                    // bytes of one picture of this feed's format
    std::shared_ptr<std::vector<uchar>> writing; // the buffer libVLC writes into now
};

VlcVideoSink::VlcVideoSink() = default;
VlcVideoSink::~VlcVideoSink() = default;

std::shared_ptr<VlcVideoSink::Feed> VlcVideoSink::openFeed()
{
    auto feed = std::make_shared<Feed>();
    feed->sink = shared_from_this();
    QMutexLocker lock(&m_mutex);
    m_feed = feed.get();
    dropPicture();
    return feed;
}

void VlcVideoSink::dropPicture()
{
    m_writing = -1;
    m_front = -1;
    if (m_target && !m_notifyPending.exchange(true))
        QMetaObject::invokeMethod(m_target.data(), "frameReady", Qt::QueuedConnection);
}

void VlcVideoSink::setTarget(QObject* target)
{
    QMutexLocker lock(&m_mutex);
    m_target = target;
    m_notifyPending = false;
}

void VlcVideoSink::setFormatListener(QObject* listener)
{
    QMutexLocker lock(&m_mutex);
    m_formatListener = listener;
}

QImage VlcVideoSink::acquire()
{
    QMutexLocker lock(&m_mutex);
    m_notifyPending = false;
    if (m_front < 0 || m_width <= 0 || m_height <= 0)
        return QImage();
    m_reading = m_front;
    auto* keep = new std::shared_ptr<std::vector<uchar>>(m_buffers[m_reading]);
    return QImage((*keep)->data(), m_width, m_height, m_pitch, QImage::Format_RGB32,
                  [](void* info) { delete static_cast<std::shared_ptr<std::vector<uchar>>*>(info); },
                  keep);
}

void VlcVideoSink::release()
{
    QMutexLocker lock(&m_mutex);
    m_reading = -1;
}

QSize VlcVideoSink::frameSize() const
{
    QMutexLocker lock(&m_mutex);
    return QSize(m_width, m_height);
}

unsigned VlcVideoSink::formatCallback(void** opaque, char* chroma, unsigned* width,
                                      unsigned* height, unsigned* pitches, unsigned* lines)
{
    auto* feed = static_cast<Feed*>(*opaque);
    VlcVideoSink* self = feed->sink.get();
    std::memcpy(chroma, "RV32", 4);
    const unsigned pitch = ((*width * 4) + 31) & ~31u;
    pitches[0] = pitch;
    lines[0] = *height;
    QMutexLocker lock(&self->m_mutex);
    feed->size = static_cast<size_t>(pitch) * (*height + 1);
    feed->writing.reset();
    if (feed != self->m_feed)
        return 1;
    self->m_width = static_cast<int>(*width);
    self->m_height = static_cast<int>(*height);
    self->m_pitch = static_cast<int>(pitch);
    for (auto& b : self->m_buffers)
        b = std::make_shared<std::vector<uchar>>(feed->size, 0);
    self->m_front = self->m_reading = self->m_writing = -1;
    self->m_frames = 0;
    if (self->m_formatListener)
        QMetaObject::invokeMethod(self->m_formatListener.data(), "videoFormatChanged",
                                  Qt::QueuedConnection);
    return 1;
}

void VlcVideoSink::cleanupCallback(void* opaque)
{
    // The video output is gone (the media stopped): the surface shows no picture any more.
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    QMutexLocker lock(&self->m_mutex);
    feed->writing.reset();
    if (feed == self->m_feed)
        self->dropPicture();
}

void* VlcVideoSink::lockCallback(void* opaque, void** planes)
{
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    QMutexLocker lock(&self->m_mutex);
    if (feed != self->m_feed || !self->m_buffers[0]
        || self->m_buffers[0]->size() != feed->size) {
        // A quiet feed: a buffer of its own, shown nowhere.
        if (!feed->writing || feed->writing.use_count() > 1 || feed->writing->size() != feed->size)
            feed->writing = std::make_shared<std::vector<uchar>>(feed->size, 0);
        planes[0] = feed->writing->data();
        return reinterpret_cast<void*>(kQuietPicture);
    }
    int index = 0;
    while (index == self->m_front || index == self->m_reading)
        ++index;
    self->m_writing = index;
    // The feed keeps the buffer alive while libVLC writes, should a newer feed replace it.
    feed->writing = self->m_buffers[index];
    planes[0] = feed->writing->data();
    return reinterpret_cast<void*>(static_cast<quintptr>(index));
}

void VlcVideoSink::unlockCallback(void*, void*, void* const*)
{
}

void VlcVideoSink::displayCallback(void* opaque, void* picture)
{
    auto* feed = static_cast<Feed*>(opaque);
    VlcVideoSink* self = feed->sink.get();
    const auto index = reinterpret_cast<quintptr>(picture);
    QMutexLocker lock(&self->m_mutex);
    if (index != kQuietPicture)
        feed->writing.reset();
    if (feed != self->m_feed || index == kQuietPicture)
        return;
    self->m_front = static_cast<int>(index);
    self->m_writing = -1;
    ++self->m_frames;
    if (self->m_target && !self->m_notifyPending.exchange(true))
        QMetaObject::invokeMethod(self->m_target.data(), "frameReady", Qt::QueuedConnection);
}
