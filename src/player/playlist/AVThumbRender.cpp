#include "AVThumbRender.h"

#include "FFmpegTool.h"
#include "ZvFilePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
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
    : QObject(parent), m_probe(probe ? std::move(probe) : Probe(defaultProbe))
{
    start();
}

AVThumbRender::~AVThumbRender()
{
    stop();
}

void AVThumbRender::setThumbPath(const QString& dir)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_thumbPath = dir;
}

QString AVThumbRender::thumbPath() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_thumbPath;
}

void AVThumbRender::start()
{
    if (m_thread.joinable())
        return;
    m_cancel = false;
    m_thread = std::thread(&AVThumbRender::RenderThread, this);
}

void AVThumbRender::stop()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true; // a running probe gives up, so stopping never waits for a slow file
    exitRequest();
    m_thread.join();
    m_cancel = false;
    // The exit request may still stand when the thread ended another way.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const RenderRequest& r) { return r.exit; }),
                     m_requests.end());
}

void AVThumbRender::exitRequest()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        RenderRequest r;
        r.exit = true;
        m_requests.push_back(r);
    }
    m_queueCv.notify_one();
}

void AVThumbRender::requestRenderingThumbnail(const QString& path, bool isVideo)
{
    if (path.isEmpty())
        return;
    if (isCurrentRequestMatch(path))
        return;
    QString dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        for (const RenderRequest& r : m_requests) {
            if (!r.exit && ZvUtils::ZvFilePath::IsTheSameFile(r.path, path))
                return;
        }
        int ordinary = 0;
        for (const RenderRequest& r : m_requests)
            ordinary += r.exit ? 0 : 1;
        if (ordinary >= kMaxRequests) {
            for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
                if (!it->exit) {
                    dropped = it->path;
                    m_requests.erase(it);
                    break;
                }
            }
        }
        RenderRequest r;
        r.path = path;
        r.isVideo = isVideo;
        m_requests.push_back(r);
    }
    m_queueCv.notify_one();
    if (!dropped.isEmpty())
        emit SignalRequestDropped(dropped);
}

void AVThumbRender::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const RenderRequest& r) { return !r.exit; }),
                     m_requests.end());
}

int AVThumbRender::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    int n = 0;
    for (const RenderRequest& r : m_requests)
        n += r.exit ? 0 : 1;
    return n;
}

bool AVThumbRender::isCurrentRequestMatch(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
    return !m_current.path.isEmpty() && ZvUtils::ZvFilePath::IsTheSameFile(path, m_current.path);
}

bool AVThumbRender::isRequestsFull()
{
    return queuedCount() >= kMaxRequests;
}

void AVThumbRender::setCurrentRequest(const RenderRequest& request)
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
    m_current = request;
}

void AVThumbRender::clearCurrentRequest()
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
    m_current = RenderRequest();
}

void AVThumbRender::stopRendering()
{
}

void AVThumbRender::abortCurrentRequest()
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
}

int AVThumbRender::DurationUsToMs(qint64 us)
{
    if (us < 1000)
        return -1;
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
        if (std::rename(QFile::encodeName(rendered).constData(), QFile::encodeName(thumbnail).constData()) == 0)
            return true;
    }
    QFile::remove(rendered);
    // Nor is a broken picture of an earlier attempt left there to be read again and again.
    if (QFileInfo::exists(thumbnail) && !IsWholeImage(thumbnail))
        QFile::remove(thumbnail);
    return false;
}

void AVThumbRender::RenderThread(AVThumbRender* self)
{
    for (;;) {
        self->clearCurrentRequest();
        RenderRequest request;
        {
            std::unique_lock<std::mutex> lock(self->m_queueMutex);
            self->m_queueCv.wait(lock, [self] { return !self->m_requests.empty(); });
            request = self->m_requests.back();
            self->m_requests.pop_back();
        }
        if (request.exit)
            return;
        if (self->m_cancel)
            continue;
        self->setCurrentRequest(request);
        self->renderThumbnail(request.path, request.isVideo);
    }
}

void AVThumbRender::renderThumbnail(const QString& path, bool isVideo)
{
    if (!IsProbeable(path))
        return;
    const QString dir = thumbPath();
    const QString name = ZvUtils::ZvFilePath::FormatFilePath(path);
    qint64 durationUs = 0;
    if (isVideo) {
        if (dir.isEmpty())
            return;
        // The picture goes to a temporary name and takes its place only when complete, so a
        // reader never sees half a file and a cancelled probe leaves nothing behind.
        const QString temp = dir + QStringLiteral(".render-%1-%2.png")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(quintptr(this), 0, 16);
        const bool ok = m_probe(path, true, temp, durationUs, &m_cancel);
        if (!ok || m_cancel) {
            QFile::remove(temp);
            return;
        }
        PlaceThumbnail(temp, dir + name);
    } else {
        if (!m_probe(path, false, QString(), durationUs, &m_cancel) || m_cancel)
            return;
    }
    emit SignalThumbRenderedFinished(path, DurationUsToMs(durationUs));
}
