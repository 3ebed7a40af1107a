#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct libvlc_media_player_t;

// Receives the pictures of a player from libVLC's video thread through the memory output
// callbacks, in the decoder's own chroma at the picture's visible size (libVLC has already
// turned it upright), and turns each one into an RGB picture at the size it is shown at with one
// libswscale pass on libVLC's video thread. The GUI thread only draws the result.
//
// Three source buffers: libVLC writes into one that is neither the newest picture nor one being
// converted again, so the decoder never waits on the painter. When the shown size changes while
// no pictures come (paused), the newest picture is converted again on a pool thread, so the
// picture stays sharp when the window grows.
//
// Each libVLC player writes through a feed of its own (the opaque pointer of its callbacks).
// Only the newest feed reaches the pictures shown; an older one, whose player is still being
// torn down in the background, writes into a buffer of its own that nobody shows.
class VlcVideoSink : public std::enable_shared_from_this<VlcVideoSink>
{
public:
    struct Feed;
    struct Source;
    struct Layout;

    VlcVideoSink();
    ~VlcVideoSink();

    // A new feed for a libVLC player; it becomes the one shown and every earlier feed goes
    // quiet. The picture of the earlier feed is dropped (the surface shows none until the new
    // one delivers). Keep the feed alive as long as its player may call back.
    std::shared_ptr<Feed> openFeed(libvlc_media_player_t* player = nullptr);

    // The object told (queued call of its slot "frameReady()") when a new picture is there, and
    // (slot "formatReady()") when libVLC sets up pictures of a new size, before the first of
    // them; null to stop telling. Thread-safe.
    void setTarget(QObject* target);
    // The object told (queued calls of its slots) each time libVLC sets up a video output
    // ("videoFormatChanged()") and when the first picture of that output has come
    // ("videoPicturesBegan()"); null to stop telling. Thread-safe.
    void setFormatListener(QObject* listener);
    // Called on libVLC's video thread at the end of every video output's set-up, while libVLC
    // waits for it (null: nothing). For tests that hold the set-up the way a crowded processor
    // does.
    static void setFormatHookForTests(void (*hook)());

    // The size in pixels the pictures are converted to (the picture's place on screen); an
    // empty size keeps the source size. A change converts the newest picture again off the
    // calling thread. Thread-safe.
    void setOutputSize(const QSize& size);
    QSize outputSize() const;
    // Whether anybody sees the pictures (true at first). While not, new pictures are kept as
    // they come and neither converted nor told; showing them again converts the newest one off
    // the calling thread and tells. Snapshots (grab) are not affected. Thread-safe.
    void setShown(bool shown);

    // The newest converted picture (shared; the sink never writes into an image handed out);
    // a null image when there is none. release() is kept for callers that pair the two.
    QImage acquire();
    void release() {}

    // The newest source picture converted to the given size (the source size when empty), on
    // the calling thread; a null image when there is none.
    QImage grab(const QSize& size = QSize());

    // Reads the newest picture libVLC handed over as it came (planes of a libavutil pixel format,
    // upright, at its visible size) on the calling thread; libVLC writes into other buffers
    // meanwhile. False when there is none. Thread-safe.
    using PlaneReader = std::function<void(int format, int width, int height, const uint8_t* const planes[4],
                                           const int pitches[4])>;
    bool readNewest(const PlaneReader& read);

    // A picture decoded elsewhere (planes of a libavutil pixel format, see AVPixelFormat) converted
    // as libVLC's pictures are, to the given size (its own when empty), on the calling thread; a
    // null image for a format libVLC's pictures never come in. Thread-safe.
    QImage convertPicture(int format, bool fullRange, int width, int height, const uint8_t* const planes[4],
                          const int pitches[4], const QSize& size);

    // Size of the pictures libVLC delivers (0x0 before the first format).
    QSize frameSize() const;
    // Number of new pictures delivered since the format was set; a picture libVLC hands over
    // again unchanged (it redraws the shown one while paused) is not counted, converted or told.
    quint64 frameCount() const { return m_frames.load(); }
    // Number of pictures libVLC handed over since the format was set, the unchanged ones too.
    quint64 pictureCount() const { return m_pictures.load(); }
    // The pictures are numbered as libVLC begins to write them (it readies each one just before
    // handing it over, on its video thread): the number of the last one begun, and that of the
    // newest new picture delivered (0 before any). A picture begun before a moment shows what
    // libVLC had before it, also when it is delivered after it (the video thread held up).
    quint64 picturesBegun() const { return m_begun.load(); }
    quint64 newestFrameBegun() const { return m_frameBegun.load(); }
    // Whether a picture handed over unchanged is told (frameReady) too: while a seek's own
    // picture is awaited, it may look exactly like the one shown before.
    void setTellRepeats(bool tell) { m_tellRepeats = tell; }

    // Paused, libVLC hands the picture shown over again about twelve times a second, each a
    // copy of the whole picture, with nothing new: once the player has been paused a while and
    // libVLC has handed the same picture over twice in a row, its video thread is held in the
    // next hand-over until wake() (or for three seconds at most), so that a paused player costs
    // nothing. setPaused() tells whether the player is paused (false wakes it too); wake() is
    // called before anything that may change what libVLC shows or that waits for its video
    // thread (a play, seek, step, stop, track or subtitle choice, picture setting). Thread-safe.
    void setPaused(bool paused);
    void wake();
    // How often libVLC's video thread was held so.
    quint64 idleHolds() const { return m_idleHolds.load(); }

    // The memory-output callbacks, with a Feed of this sink as libVLC's opaque pointer.
    static unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                   unsigned* pitches, unsigned* lines);
    static void cleanupCallback(void* opaque);
    static void* lockCallback(void* opaque, void** planes);
    static void unlockCallback(void* opaque, void* picture, void* const* planes);
    static void displayCallback(void* opaque, void* picture);

private:
    class Converter;

    // Lends the newest picture libVLC handed over to use, on the calling thread (libVLC writes
    // into other buffers meanwhile); false when there is none.
    bool withNewest(const std::function<void(const Layout&, const Source&)>& use);
    void dropPicture(); // with m_mutex held
    void notify();      // with m_mutex held
    void counted();     // a picture of the format was handed over; with m_mutex held
    void scheduleRescale();
    void rescale();
    void schedulePrepare();
    void prepare();

    mutable QMutex m_mutex;
    const Feed* m_feed = nullptr; // the feed shown
    std::shared_ptr<const Layout> m_layout; // format of the shown feed's pictures
    std::shared_ptr<Source> m_buffers[3];
    int m_front = -1;   // newest complete picture
    int m_busy = -1;    // being converted again off libVLC's thread
    int m_writing = -1; // being written by libVLC
    quint64 m_generation = 0; // counts formats and dropped pictures
    QImage m_image;     // the newest picture converted
    bool m_shown = true;
    bool m_stale = false; // m_image is of an older picture than m_front (kept while not shown)
    QSize m_preparedSize; // the size the format's first picture was last got ready for
    QSize m_outputSize;
    QPointer<QObject> m_target;
    QPointer<QObject> m_formatListener;
    std::atomic<bool> m_notifyPending{false};
    std::atomic<bool> m_rescalePending{false};
    std::atomic<quint64> m_frames{0};
    std::atomic<quint64> m_pictures{0};
    std::atomic<quint64> m_begun{0};      // never reset: see picturesBegun()
    std::atomic<quint64> m_frameBegun{0};
    std::atomic<bool> m_tellRepeats{false};
    // Holds libVLC's video thread in a hand-over of the shown feed while paused (see setPaused()).
    void holdWhileIdle(const Feed* feed);
    std::mutex m_holdLock;
    std::condition_variable m_holdWake;
    bool m_paused = false;          // under m_holdLock, as the rest of the hold
    quint64 m_wakes = 0;
    std::atomic<quint64> m_idleHolds{0};
    std::chrono::steady_clock::time_point m_wokenAt;
    // Pictures handed over again in a row, found the same as the newest (libVLC's thread only).
    std::atomic<unsigned> m_repeats{0};
    static constexpr unsigned kRepeatRowStep = 4;
    std::unique_ptr<Converter> m_converter; // serialised by its own lock
};
