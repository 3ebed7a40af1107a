// The watch of a network media while it plays: libVLC tells nothing when its input waits for
// data (its time stands still, the pictures it holds play on and then stop, and it waits for
// good on a link that stays open and sends nothing). The engine tells the wait, places the media
// where its picture is, and gives a media up that waits too long for data that does not come.
#include "QtVlcMedia.h"

#include "QtVlcMediaParts.h"
#include "VlcMediaPlayer.h"
#include "VlcVideoSink.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int kWatchMs = 100;
// No new picture and no later time this long while playing: the media waits for data. Before
// its first picture libVLC first fills its network cache (a second), which is no wait.
constexpr int kWaitMs = 1000;
constexpr int kFirstPictureWaitMs = 2500;
// libVLC tells its time four times a second while its input reads; a time older than this while
// new pictures come is the place of a picture shown before.
constexpr int kTimeStaleMs = 400;
// How often the media's connections are read while it waits.
constexpr int kBytesEveryMs = 500;

// What this process's TCP connections to the media's server received so far: it grows while
// data arrives, however long libVLC's input holds it before reading on. -1 when the address
// names no server port (a scheme without a known one).
qint64 BytesReceivedFrom(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
    if (port <= 0)
        return -1;
    const QByteArray host = url.host().toLatin1();
    in_addr v4{};
    in6_addr v6{};
    const bool isV4 = inet_pton(AF_INET, host.constData(), &v4) == 1;
    const bool isV6 = !isV4 && inet_pton(AF_INET6, host.constData(), &v6) == 1;
    qint64 total = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray link = QFile::encodeName(fds.filePath(name));
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n <= 0 || qstrncmp(target, "socket:[", 8) != 0)
            continue;
        bool ok = false;
        const int fd = name.toInt(&ok);
        if (!ok)
            continue;
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        if (peer.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&peer);
            if (ntohs(in->sin_port) != port || isV6 || (isV4 && in->sin_addr.s_addr != v4.s_addr))
                continue;
        } else if (peer.ss_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(&peer);
            if (ntohs(in->sin6_port) != port || isV4 || (isV6 && memcmp(&in->sin6_addr, &v6, sizeof v6) != 0))
                continue;
        } else {
            continue;
        }
        tcp_info info{};
        socklen_t infoSize = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoSize) != 0
            || infoSize < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
            continue;
        total += qint64(info.tcpi_bytes_received);
    }
    return total;
}

} // namespace

bool QtVlcMediaParts::IsNetworkIsoMedia(const QString& path)
{
    const QUrl url(path, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QString name = url.path().toLower();
    for (const char* suffix : {".mp4", ".m4v", ".m4a", ".mov", ".3gp", ".3g2"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

void QtVlcMedia::StartStreamWatch()
{
    StopStreamWatch();
    const QString path = GetMediaFilePath();
    if (!vlcPlayer || path.isEmpty() || IsLocalFile(path))
        return;
    if (!streamWatch) {
        streamWatch = new QTimer(this);
        streamWatch->setInterval(kWatchMs);
        connect(streamWatch, &QTimer::timeout, this, &QtVlcMedia::CheckStream);
    }
    streamUrl = QUrl(path, QUrl::TolerantMode);
    streamClock.start();
    progressAt = 0;
    pictureAt = -1;
    const std::shared_ptr<VlcVideoSink> sink = vlcPlayer->videoSink();
    watchedFrames = sink ? sink->frameCount() : 0;
    vlcTimeMs = -1;
    vlcTimeAt = -1;
    toldMs = -1;
    bytesRead = -1;
    bytesReadAt = -1;
    streamWatch->start();
}

void QtVlcMedia::StopStreamWatch()
{
    if (streamWatch)
        streamWatch->stop();
    streamUrl.clear();
    streamWaits = false;
}

void QtVlcMedia::SetWaiting(bool wait)
{
    if (wait == streamWaits)
        return;
    streamWaits = wait;
    emit SignalMediaWaiting(wait);
}

void QtVlcMedia::ForgetShownPlace()
{
    toldMs = -1;
    pictureAt = -1;
    ResetPlace();
}

void QtVlcMedia::TellShownPlace(qint64 ms)
{
    toldMs = ms;
    reachedMs = qMax(reachedMs, ms);
    emit SignalMediaTimeChanged(static_cast<int>(ms));
}

void QtVlcMedia::VlcTimeReported(int ms)
{
    if (!streamUrl.isEmpty() && !m_requests.hasLateStops()) {
        const qint64 now = streamClock.elapsed();
        if (ms != vlcTimeMs) {
            if (ms > vlcTimeMs)
                progressAt = now;
            vlcTimeMs = ms;
            vlcTimeAt = now;
        }
        if (ms < toldMs)
            return; // the picture shown is further on than libVLC's time
        toldMs = ms;
    } else if (!m_requests.hasLateStops() && PlaceReported(ms)) {
        return;
    }
    emit SignalMediaTimeChanged(ms);
}

void QtVlcMedia::CheckStream()
{
    if (!vlcPlayer || streamUrl.isEmpty() || !m_requests.started() || m_requests.hasLateStops()) {
        StopStreamWatch();
        return;
    }
    const qint64 now = streamClock.elapsed();
    const Vlc::State state = vlcPlayer->state();
    if (state != Vlc::Playing) {
        // Paused (or on its way to an end or a stop): nothing is awaited now. A wait is judged
        // anew once it plays.
        if (state == Vlc::Paused)
            SetWaiting(false);
        progressAt = now;
        bytesReadAt = -1;
        return;
    }
    const std::shared_ptr<VlcVideoSink> sink = vlcPlayer->videoSink();
    const quint64 frames = sink ? sink->frameCount() : 0;
    const bool hadPicture = pictureAt >= 0 || frames != watchedFrames;
    if (frames != watchedFrames) {
        watchedFrames = frames;
        pictureAt = now;
        progressAt = now;
    }
    // While libVLC's input waits for data its time stands still, and the pictures it holds play
    // on: the place told is that of the newest picture, counted on from libVLC's last time.
    if (pictureAt >= 0 && vlcTimeAt >= 0 && pictureAt > vlcTimeAt && now - vlcTimeAt >= kTimeStaleMs) {
        const float rate = vlcPlayer->playbackRate();
        qint64 ms = vlcTimeMs + qint64(double(pictureAt - vlcTimeAt) * double(rate > 0.0f ? rate : 1.0f));
        const qint64 length = vlcPlayer->length();
        if (length > 0)
            ms = qMin(ms, length);
        if (ms > toldMs)
            TellShownPlace(ms);
    }

    const qint64 still = now - progressAt;
    if (still < (hadPicture ? kWaitMs : kFirstPictureWaitMs)) {
        SetWaiting(false);
        bytesReadAt = -1;
        return;
    }
    SetWaiting(true);
    // Data that arrives while the picture holds still (libVLC reads on before it shows more)
    // keeps the media going; only a wait in which nothing arrives is bounded.
    if (bytesReadAt < 0 || now - bytesReadAt >= kBytesEveryMs) {
        const qint64 bytes = BytesReceivedFrom(streamUrl);
        // a wait's first reading tells nothing yet: data counts from its first change
        dataAt = bytesReadAt < 0 ? progressAt : bytes != bytesRead ? now : dataAt;
        bytesRead = bytes;
        bytesReadAt = now;
    }
    const qint64 idle = now - qMax(progressAt, bytesRead >= 0 ? dataAt : progressAt);
    if (idle < kStreamStallMs)
        return;
    qWarning("QtVlcMedia: no data came for the stream for %lld ms", idle);
    // Given up as broken while playing; the place of the picture shown was told last. The
    // player is let go of off this thread (its input may be stuck in a read), and its stop is
    // not reported: the failure is.
    StopStreamWatch();
    m_requests.Drop();
    m_requests.setStarted(false);
    openDeadline->stop();
    vlcPlayer->stop();
    if (m_requests.TakeFirstFailure())
        emit SignalMediaError();
}
