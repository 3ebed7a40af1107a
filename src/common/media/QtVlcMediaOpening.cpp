// The opening watch: a media that does not start in time fails, unless libVLC is still reading a
// local file that looks like media; the stream facts of a local file are read meanwhile.
#include "QtVlcMedia.h"

#include "MediaInfoText.h"
#include "QtVlcMediaParts.h"
#include "SafeInput.h"
#include "VlcAudio.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <vector>

#include <vlc/vlc.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <sys/stat.h>
#include <unistd.h>

using QtVlcMediaParts::kLocalOpenDeadlineMs;
using QtVlcMediaParts::LocalName;

namespace {

// How far libVLC has read a local media: the read positions of every descriptor this process has
// open on the file and libVLC's own count of what it read. It grows while libVLC reads the file
// before its start (a demuxer reading attachments or indexing a large track); it stands still
// when nothing is read.
qint64 ReadProgress(const QString& file, libvlc_media_t* media)
{
    qint64 progress = 0;
    if (media) {
        libvlc_media_stats_t stats{};
        if (libvlc_media_get_stats(media, &stats))
            progress += qint64(stats.i_read_bytes) + qint64(stats.i_demux_read_bytes);
    }
    const QByteArray target = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    if (target.isEmpty())
        return progress;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::encodeName(QFile::symLinkTarget(fds.filePath(fd))) != target)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = info.readLine(256);
        if (line.startsWith("pos:"))
            progress += line.mid(4).trimmed().toLongLong();
    }
    return progress;
}

// Whether the first bytes of a local file are those of a container format FFmpeg knows (its
// content alone, not its name). Only such a file is given more time while libVLC reads it: data
// nothing claims (a disk image of zeros) fails at the first deadline, however far libVLC reads.
bool LooksLikeMedia(const QString& file)
{
    constexpr int kProbeBytes = 64 * 1024;
    const int fd = QtAV::OpenPlainFile(QFile::encodeName(file));
    if (fd < 0)
        return false;
    std::vector<unsigned char> head(kProbeBytes + AVPROBE_PADDING_SIZE, 0);
    const ssize_t n = ::pread(fd, head.data(), size_t(kProbeBytes), 0);
    ::close(fd);
    if (n <= 0)
        return false;
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = head.data();
    probe.buf_size = int(n);
    int score = 0;
    return av_probe_input_format2(&probe, 1, &score) && score > AVPROBE_SCORE_EXTENSION;
}

} // namespace

QString QtVlcMediaParts::LocalName(const QString& path)
{
    const QUrl url(path, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile() && !QFileInfo::exists(path) ? url.toLocalFile() : path;
}

bool QtVlcMediaParts::IsRefusedLocalName(const QString& path)
{
    const QByteArray native = QFile::encodeName(LocalName(path));
    struct stat st;
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return false; // missing: libVLC reports it as it does any file it cannot open
    return !S_ISREG(st.st_mode);
}

void QtVlcMedia::StartProbe(const QString& path, bool local)
{
    const QString file = LocalName(path);
    if (!local || !QFileInfo(file).isFile()) {
        probedPath.clear();
        probe = QFuture<MediaInfoText::StreamFacts>();
        return;
    }
    // An earlier probe still running finishes on its own; only this one's answer is read.
    probedPath = path;
    probe = QtConcurrent::run(&MediaInfoText::ProbeStreamFacts, file);
}

void QtVlcMedia::SlotOpenDeadline()
{
    if (!vlcPlayer)
        return;
    // libVLC reports a start also for data it finds nothing to play in (and may go on reading
    // it for long): a media counts as started once it has a picture or a track to play, or, a
    // network stream, a length or a time. A local file libVLC plays without either (an MPEG
    // program stream of pack headers alone, of which it states a length and counts a time as it
    // reads them) has nothing in it to play: it fails as the other engine refuses it.
    const bool tracks = hasVideoFrame() || vlcPlayer->audio()->trackCount() > 0 || vlcPlayer->video()->trackCount() > 0;
    if (m_requests.started() && (tracks || (openFile.isEmpty() && (vlcPlayer->length() > 0 || vlcPlayer->time() > 0))))
        return;
    if (m_requests.hasWaiting()) {
        // another media waits for this one: it replaces it now
        tryPlayPending();
        return;
    }
    if (!openFile.isEmpty() && !m_requests.started() && (openProgress > 0 || LooksLikeMedia(openFile))) {
        // a local media libVLC is still reading before its start is given the time it reads for
        const qint64 progress = ReadProgress(openFile, vlcPlayer->currentMedia() ? vlcPlayer->currentMedia()->core() : nullptr);
        if (progress > openProgress) {
            openProgress = progress;
            openDeadline->start(kLocalOpenDeadlineMs);
            return;
        }
    }
    qWarning("QtVlcMedia: the media did not start in time");
    // The player is stopped (its threads are let go of, not waited for) and the media fails
    // as one that cannot be opened; its stop is not reported, as it never started.
    m_requests.Drop();
    m_requests.setStarted(false); // its stop is not reported: the failure is
    StopStreamWatch();
    vlcPlayer->stop();
    if (m_requests.TakeFirstFailure())
        emit SignalMediaError();
}
