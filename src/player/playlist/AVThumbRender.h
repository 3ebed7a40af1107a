#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The thumbnail worker: one thread that probes media files for their length and writes the
// thumbnails of videos into the thumbnail folder. Requests are served newest first; when the
// queue is full the oldest request is dropped (and reported, so the row can ask again).
// Stopping cancels the probe under way and waits for it a bounded time (LongReads::WaitBound):
// a probe that does not give up (a read on a hung mount) is let go and ends on its own later,
// reporting nothing.
class AVThumbRender : public QObject
{
    Q_OBJECT
public:
    struct RenderRequest
    {
        QString path;
        bool isVideo = false;
        bool exit = false;
    };

    // The probe: a video writes its thumbnail to outImage; both kinds set durationUs (the
    // container's length in microseconds). Gives up with false soon after *cancel is set.
    using Probe = std::function<bool(const QString& path, bool isVideo, const QString& outImage,
                                     qint64& durationUs, const std::atomic_bool* cancel)>;

    static constexpr int kMaxRequests = 128;

    // An empty probe means the FFmpeg probes.
    explicit AVThumbRender(QObject* parent = nullptr, Probe probe = Probe());
    ~AVThumbRender() override;

    void setThumbPath(const QString& dir);
    QString thumbPath() const;

    void start();
    // Cancels the probe under way and ends the thread; true when it ended, false when it was let
    // go still probing (it then touches nothing of this object's).
    bool stop();
    void exitRequest();
    void requestRenderingThumbnail(const QString& path, bool isVideo);
    // Forgets every queued request (the one being rendered goes on).
    void clearRequests();
    int queuedCount() const;

    bool isCurrentRequestMatch(const QString& path);
    bool isRequestsFull();
    void setCurrentRequest(const RenderRequest& request);
    void clearCurrentRequest();
    void stopRendering();
    void abortCurrentRequest();

    // The probe's microseconds as whole milliseconds; -1 when no usable length (negative, the
    // no-value marker, under one millisecond, or too long for an int).
    static int DurationUsToMs(qint64 us);
    // Only regular local files (links followed) and network or file URLs are probed; folders,
    // FIFOs, devices and sockets never are.
    static bool IsProbeable(const QString& path);
    // Whether the file holds a picture that reads back whole (an empty or cut file does not).
    static bool IsWholeImage(const QString& file);
    // Puts a freshly rendered picture in the thumbnail's place in one step, owner-only (0600),
    // when it reads back whole; else removes it, and a thumbnail there that does not read
    // either. Whether the picture took the place.
    static bool PlaceThumbnail(const QString& rendered, const QString& thumbnail);

signals:
    void SignalThumbRenderedFinished(const QString& path, int durationMs);
    // A queued request was dropped because the queue was full (emitted on the caller's thread).
    void SignalRequestDropped(const QString& path);

private:
    // What the thread works on, shared with it: a thread let go keeps it after this object goes.
    struct Work
    {
        QString thumbPath;
        mutable std::mutex queueMutex;
        std::condition_variable queueCv;
        std::vector<RenderRequest> requests;
        std::mutex currentMutex;
        RenderRequest current;
        Probe probe;
        std::atomic_bool cancel{false};
        // The thread has ended; guarded by queueMutex, told through endCv.
        bool ended = false;
        std::condition_variable endCv;
        // Where results go; cleared (under ownerMutex) when the thread is let go.
        std::mutex ownerMutex;
        AVThumbRender* owner = nullptr;
        std::shared_ptr<void> leftRunning; // held while a thread let go runs on
    };

    static void RenderThread(std::shared_ptr<Work> work);
    static void renderThumbnail(Work& work, const QString& path, bool isVideo);

    std::shared_ptr<Work> m_work;
    std::thread m_thread;
};
