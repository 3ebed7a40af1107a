/*
 * Runs the thumbnail thread and the queue that feeds it. Callers push requests under queueMutex;
 * RenderThread takes them from the back, and renderThumbnail probes the file, puts a video's
 * picture in place and emits the result from the worker thread. Thread and object share nothing
 * but a Work, so a thread that outlives stop() still has valid memory. The queue, the current
 * request and the owner pointer each have their own mutex, but m_thread and m_work have none, so
 * the public methods belong on one thread.
 */
#include "AVThumbRender.h"

#include "FFmpegTool.h"
#include "LongReads.h"
#include "ZvFilePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace {

bool defaultProbe(const QString& path, bool isVideo, const QString& outImage, qint64& durationUs,
                  const std::atomic_bool* cancel)
{
    if (isVideo)
        return FFmpegTool::getVideoThumbnail(path, outImage, durationUs, cancel);
    return FFmpegTool::getAudioDuration(path, durationUs, cancel);
}

} // namespace

AVThumbRender::AVThumbRender(QObject* parent, Probe probe)
    : QObject(parent), m_work(std::make_shared<Work>())
{
    // An empty std::function counts as false, which selects the FFmpeg probes. Probe and owner are
    // set before start(), so the new thread sees both without a lock.
    m_work->probe = probe ? std::move(probe) : Probe(defaultProbe);
    m_work->owner = this;
    start();
}

AVThumbRender::~AVThumbRender()
{
    // Whichever way stop() ends, m_thread is no longer joinable; destroying a joinable std::thread
    // would terminate the program.
    stop();
}

// Put in front of file names as it stands, so dir needs its trailing separator: "/t/" gives
// "/t/.render-...", "/t" would give "/t.render-...". While dir is empty, video requests end
// without a result.
void AVThumbRender::setThumbPath(const QString& dir)
{
    std::lock_guard<std::mutex> lock(m_work->queueMutex);
    m_work->thumbPath = dir;
}

QString AVThumbRender::thumbPath() const
{
    std::lock_guard<std::mutex> lock(m_work->queueMutex);
    return m_work->thumbPath;
}

void AVThumbRender::start()
{
    if (m_thread.joinable())
        return;
    m_work->cancel = false;
    {
        std::lock_guard<std::mutex> lock(m_work->queueMutex);
        // Left over from an earlier run, true would satisfy the next stop() at once and make it
        // join with no time limit.
        m_work->ended = false;
    }
    m_thread = std::thread(&AVThumbRender::RenderThread, m_work);
}

bool AVThumbRender::stop()
{
    if (!m_thread.joinable())
        return true;
    m_work->cancel = true; // a running probe gives up, so stopping never waits for a slow file
    exitRequest();
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(m_work->queueMutex);
        ended = m_work->endCv.wait_for(lock, std::chrono::milliseconds(LongReads::WaitBound()),
                                       [this] { return m_work->ended; });
    }
    if (!ended) {
        // A probe that does not give up (a read on a hung mount): it is let go with what it
        // works on and reports nothing; this object goes on with a queue of its own.
        {
            // renderThumbnail emits with this mutex held, so taking it waits out an emit under
            // way; after that the old thread finds no owner.
            std::lock_guard<std::mutex> lock(m_work->ownerMutex);
            m_work->owner = nullptr;
        }
        m_work->leftRunning = LongReads::HoldLeftRunning();
        m_thread.detach();
        auto fresh = std::make_shared<Work>();
        fresh->probe = m_work->probe;
        fresh->owner = this;
        {
            // This lock must be released before m_work is replaced below: if the old thread has
            // just returned, that assignment frees the old Work and its mutex.
            std::lock_guard<std::mutex> lock(m_work->queueMutex);
            fresh->thumbPath = m_work->thumbPath;
            // The thread let go keeps its exit request only: it ends once its read returns.
            std::vector<RenderRequest>& left = m_work->requests;
            for (const RenderRequest& r : left) {
                if (!r.exit)
                    fresh->requests.push_back(r);
            }
            left.erase(std::remove_if(left.begin(), left.end(), [](const RenderRequest& r) { return !r.exit; }),
                       left.end());
        }
        m_work = fresh;
        return false;
    }
    m_thread.join();
    m_work->cancel = false;
    // The exit request may still stand when the thread ended another way.
    std::lock_guard<std::mutex> lock(m_work->queueMutex);
    m_work->requests.erase(std::remove_if(m_work->requests.begin(), m_work->requests.end(),
                                          [](const RenderRequest& r) { return r.exit; }),
                           m_work->requests.end());
    return true;
}

void AVThumbRender::exitRequest()
{
    {
        std::lock_guard<std::mutex> lock(m_work->queueMutex);
        RenderRequest r;
        r.exit = true;
        // Pushed last and taken from the back, it overtakes the requests already waiting; those
        // stay queued for the next start().
        m_work->requests.push_back(r);
    }
    m_work->queueCv.notify_one();
}

void AVThumbRender::requestRenderingThumbnail(const QString& path, bool isVideo)
{
    if (path.isEmpty())
        return;
    if (isCurrentRequestMatch(path))
        return;
    QString dropped;
    {
        std::lock_guard<std::mutex> lock(m_work->queueMutex);
        std::vector<RenderRequest>& requests = m_work->requests;
        for (const RenderRequest& r : requests) {
            if (!r.exit && ZvUtils::ZvFilePath::IsTheSameFile(r.path, path))
                return;
        }
        int ordinary = 0;
        for (const RenderRequest& r : requests)
            ordinary += r.exit ? 0 : 1;
        // With 128 waiting, the first ordinary entry (the oldest) goes and the new one joins the
        // back, so the count stays 128; an exit request is neither counted nor dropped.
        if (ordinary >= kMaxRequests) {
            for (auto it = requests.begin(); it != requests.end(); ++it) {
                if (!it->exit) {
                    dropped = it->path;
                    requests.erase(it);
                    break;
                }
            }
        }
        RenderRequest r;
        r.path = path;
        r.isVideo = isVideo;
        requests.push_back(r);
    }
    m_work->queueCv.notify_one();
    // Emitted after the lock is released, since a slot that asks again at once locks the same
    // non-recursive mutex.
    if (!dropped.isEmpty())
        emit SignalRequestDropped(dropped);
}

void AVThumbRender::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_work->queueMutex);
    m_work->requests.erase(std::remove_if(m_work->requests.begin(), m_work->requests.end(),
                                          [](const RenderRequest& r) { return !r.exit; }),
                           m_work->requests.end());
}

int AVThumbRender::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_work->queueMutex);
    int n = 0;
    for (const RenderRequest& r : m_work->requests)
        n += r.exit ? 0 : 1;
    return n;
}

bool AVThumbRender::isCurrentRequestMatch(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_work->currentMutex);
    return !m_work->current.path.isEmpty() && ZvUtils::ZvFilePath::IsTheSameFile(path, m_work->current.path);
}

bool AVThumbRender::isRequestsFull()
{
    return queuedCount() >= kMaxRequests;
}

void AVThumbRender::setCurrentRequest(const RenderRequest& request)
{
    std::lock_guard<std::mutex> lock(m_work->currentMutex);
    m_work->current = request;
}

void AVThumbRender::clearCurrentRequest()
{
    std::lock_guard<std::mutex> lock(m_work->currentMutex);
    m_work->current = RenderRequest();
}

void AVThumbRender::stopRendering()
{
}

void AVThumbRender::abortCurrentRequest()
{
    std::lock_guard<std::mutex> lock(m_work->currentMutex);
}

int AVThumbRender::DurationUsToMs(qint64 us)
{
    if (us < 1000)
        return -1;
    // Rounded down: 1999 us gives 1. The limit is checked in 64 bits, before the cast to int;
    // 2147483647 ms, about 24.8 days, still passes.
    const qint64 ms = us / 1000;
    if (ms > std::numeric_limits<int>::max())
        return -1;
    return int(ms);
}

bool AVThumbRender::IsProbeable(const QString& path)
{
    QString local = path;
    if (ZvUtils::ZvFilePath::IsUrl(path)) {
        const QUrl url(path.trimmed());
        if (!url.isLocalFile())
            return true;
        local = url.toLocalFile();
    }
    struct stat st;
    const QByteArray native = QFile::encodeName(local);
    // stat follows links and opens nothing, so a FIFO cannot block here; an empty or missing path
    // gives false.
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AVThumbRender::IsWholeImage(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() <= 0)
        return false;
    QImageReader reader(file);
    return !reader.read().isNull();
}

bool AVThumbRender::PlaceThumbnail(const QString& rendered, const QString& thumbnail)
{
    // A disk that filled up while the picture was written can leave an empty or cut file
    // behind without anyone noticing: only a picture that reads back whole takes the place.
    if (IsWholeImage(rendered)) {
        ZvUtils::ZvFilePath::KeepPrivate(rendered); // its name tells what was played: the owner's only
        // rename replaces an existing file in one step within a file system, and renderThumbnail
        // keeps both names in the same folder. When it fails, the new picture is removed below and
        // a good older thumbnail stays.
        if (std::rename(QFile::encodeName(rendered).constData(), QFile::encodeName(thumbnail).constData()) == 0)
            return true;
    }
    QFile::remove(rendered);
    // Nor is a broken picture of an earlier attempt left there to be read again and again.
    if (QFileInfo::exists(thumbnail) && !IsWholeImage(thumbnail))
        QFile::remove(thumbnail);
    return false;
}

void AVThumbRender::RenderThread(std::shared_ptr<Work> work)
{
    auto setCurrent = [&work](const RenderRequest& request) {
        std::lock_guard<std::mutex> lock(work->currentMutex);
        work->current = request;
    };
    for (;;) {
        // Clears the finished request at the top of each round, so renderThumbnail's early returns
        // need no clean-up.
        setCurrent(RenderRequest());
        RenderRequest request;
        {
            std::unique_lock<std::mutex> lock(work->queueMutex);
            work->queueCv.wait(lock, [&work] { return !work->requests.empty(); });
            request = work->requests.back();
            work->requests.pop_back();
            if (request.exit) {
                work->ended = true;
                work->endCv.notify_all();
                return;
            }
        }
        // While stop() is under way, an ordinary request taken before the exit request is
        // discarded.
        if (work->cancel)
            continue;
        setCurrent(request);
        renderThumbnail(*work, request.path, request.isVideo);
    }
}

void AVThumbRender::renderThumbnail(Work& work, const QString& path, bool isVideo)
{
    if (!IsProbeable(path))
        return;
    QString dir;
    {
        std::lock_guard<std::mutex> lock(work.queueMutex);
        // Copied so that the mutex is not held during a slow probe, which would block callers that
        // add requests.
        dir = work.thumbPath;
    }
    const QString name = ZvUtils::ZvFilePath::FormatFilePath(path);
    qint64 durationUs = 0;
    if (isVideo) {
        if (dir.isEmpty())
            return;
        // The picture goes to a temporary name and takes its place only when complete, so a
        // reader never sees half a file and a cancelled probe leaves nothing behind.
        const QString temp = dir + QStringLiteral(".render-%1-%2.png")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(quintptr(&work), 0, 16);
        // The process id in the temporary name keeps players apart, and the Work address keeps a
        // thread let go apart from its successor, as both Works are alive at once.
        const bool ok = work.probe(path, true, temp, durationUs, &work.cancel);
        // cancel is looked at again because a probe may succeed just as stop() is called; such a
        // result is dropped too.
        if (!ok || work.cancel) {
            QFile::remove(temp);
            return;
        }
        PlaceThumbnail(temp, dir + name);
    } else {
        if (!work.probe(path, false, QString(), durationUs, &work.cancel) || work.cancel)
            return;
    }
    std::lock_guard<std::mutex> lock(work.ownerMutex);
    if (work.owner)
        emit work.owner->SignalThumbRenderedFinished(path, DurationUsToMs(durationUs));
}
