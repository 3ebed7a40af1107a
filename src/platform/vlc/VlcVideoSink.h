#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <atomic>
#include <memory>
#include <vector>

// Receives the pictures of a player from libVLC's video thread (RV32, through the memory
// output callbacks) and hands the newest one to the GUI thread. Three buffers: libVLC writes
// into one that is neither the newest picture nor the one being painted, so the painter never
// waits on the decoder and the decoder never waits on the painter.
//
// Each libVLC player writes through a feed of its own (the opaque pointer of its callbacks).
// Only the newest feed reaches the pictures shown; an older one, whose player is still being
// torn down in the background, writes into a buffer of its own that nobody shows.
class VlcVideoSink : public std::enable_shared_from_this<VlcVideoSink>
{
public:
    struct Feed;

    VlcVideoSink();
    ~VlcVideoSink();

    // A new feed for a libVLC player; it becomes the one shown and every earlier feed goes
    // quiet. The picture of the earlier feed is dropped (the surface shows none until the new
    // one delivers). Keep the feed alive as long as its player may call back.
    std::shared_ptr<Feed> openFeed();

    // The object told (queued call of its slot "frameReady()") when a new picture is there;
    // null to stop telling. Thread-safe.
    void setTarget(QObject* target);
    // The object told (queued call of its slot "videoFormatChanged()") each time libVLC sets up
    // a video output; null to stop telling. Thread-safe.
    void setFormatListener(QObject* listener);

    // The newest picture, sharing its buffer (kept alive by the image even when the format
    // changes); a null image when there is none. Call from one thread (the painter), and call
    // release() when done so that libVLC may write into that buffer again.
    QImage acquire();
    void release();

    // Size of the pictures libVLC delivers (0x0 before the first format).
    QSize frameSize() const;
    // Number of pictures delivered since the format was set.
    quint64 frameCount() const { return m_frames.load(); }

    // The memory-output callbacks, with a Feed of this sink as libVLC's opaque pointer.
    static unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                   unsigned* pitches, unsigned* lines);
    static void cleanupCallback(void* opaque);
    static void* lockCallback(void* opaque, void** planes);
    static void unlockCallback(void* opaque, void* picture, void* const* planes);
    static void displayCallback(void* opaque, void* picture);

private:
    void dropPicture(); // with m_mutex held

    mutable QMutex m_mutex;
    const Feed* m_feed = nullptr; // the feed shown
    std::shared_ptr<std::vector<uchar>> m_buffers[3];
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
    int m_front = -1;   // newest complete picture
    int m_reading = -1; // being painted
    int m_writing = -1; // being written by libVLC
    QPointer<QObject> m_target;
    QPointer<QObject> m_formatListener;
    std::atomic<bool> m_notifyPending{false};
    std::atomic<quint64> m_frames{0};
};
