#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The thumbnail worker: one thread that probes media files for their length and writes the
// thumbnails of videos into the thumbnail folder. Requests are served newest first; when the
// queue is full the oldest request is dropped (and reported, so the row can ask again).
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
    void stop();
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
    static void RenderThread(AVThumbRender* self);
    void renderThumbnail(const QString& path, bool isVideo);

    QString m_thumbPath;
    std::thread m_thread;
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueCv;
    std::vector<RenderRequest> m_requests;
    std::mutex m_currentMutex;
    RenderRequest m_current;
    Probe m_probe;
    std::atomic_bool m_cancel{false};
};
