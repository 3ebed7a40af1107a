// Seeks, and the pictures of seeks made while paused: the key frame before the place shown until
// libVLC shows the place, and the last picture where a seek goes past it.
#include "QtVlcMedia.h"

#include "GrowingLength.h"
#include "KeyFrameReader.h"
#include "LongReads.h"
#include "QtVlcMediaParts.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QFileInfo>
#include <QtConcurrent>

#include <climits>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

void QtVlcMedia::seekMediaPos(qint64 ms)
{
    if (!vlcPlayer)
        return;
    // the resume of the start to the place kept: the media began there already
    const qint64 startAt = startAtMs;
    startAtMs = -1;
    if (startAt > 0 && ms == startAt && m_requests.started())
        return;
    beganAtMs = -1;
    // a media libVLC tells no time of (an elementary video stream) moves on by its position
    if (vlcPlayer->seekUntimedBy(ms - vlcPlayer->time()))
        return;
    // and never by a time (before its pace is measured, such as the start's resume): libVLC
    // does not move it, but takes the time as a new clock and shows smeared pictures up to the
    // next key frame
    VlcMedia* current = vlcPlayer->currentMedia();
    if (timeUnknown || (vlcPlayer->isUntimed() && current && current->isLocalFile()))
        return;
    // a file that grows holds more than the length known: only what is written holds a seek
    const qint64 length = growing->Grows() ? 0 : vlcPlayer->length();
    ms = qBound<qint64>(0, ms, length > 0 ? length : INT_MAX);
    const bool paused = vlcPlayer->state() == Vlc::Paused;
    ForgetShownPlace();
    placeSoughtMs = ms;
    // the place of libVLC's picture shown, when it shows the last place gone to
    const qint64 shownMs = paused && videoWidget && videoWidget->showsLastSeekPlace() ? vlcPlayer->time() : -1;
    qint64 last = paused ? LastPictureMs() : -1;
    // in a file that grows (or was cut short), its last picture as it is now
    if (growing->Grows())
        last = growing->LastPictureNow();
    if (last >= 0 && ms > last) {
        // past the last picture: the last picture is shown, as at the end of playing
        ms = last;
        if (vlcPlayer->time() == last) {
            emit SignalMediaTimeChanged(static_cast<int>(ms)); // there already
            return;
        }
    }
    // the picture of the place is asked for first: it is decoded alongside libVLC's decoders
    // on their way there, and stands in for libVLC's until that shows the place
    const quint64 seek = paused && videoWidget ? videoWidget->beginSeek(SeekPictureWanted()) : 0;
    ShowSeekKeyFrame(seek, ms);
    vlcPlayer->setTime(static_cast<int>(ms));
    DropStillCheck();
    DropProgramStreamLanding();
    // libVLC seeks a transport stream by its clock: near the clock reference of the place, on to
    // the first key frame it reads, and it shows no picture before the place (it lands up to a
    // second before it, and the pictures there are read about the mux delay before they show), so
    // the first key frame read at or after the place. No frame step moves it back to the place:
    // the place's own picture stays until the play, which goes on from that key frame.
    const bool transport = seek != 0 && vlcPlayer->isTransportStream();
    if (transport) {
        videoWidget->libVlcShowsElsewhere(seek);
        vlcPlayer->forgoPausedSeekSteps();
    } else if (seek != 0) {
        LandProgramStreamSeek(seek, ms);
    }
    VlcMedia* media = vlcPlayer->currentMedia();
    if (seek != 0 && !transport && shownMs >= 0 && media && media->isLocalFile()) {
        stillCheckSeek = seek;
        stillFromMs = shownMs;
        stillToMs = ms;
        vlcPlayer->askBeforePausedSeekSteps();
    }
    // libVLC reports no time while paused: the position shown follows the seek at once, as
    // it does while playing.
    if (vlcPlayer->state() == Vlc::Paused) {
        if (media && media->isLocalFile())
            SetPlace(ms); // the place played on from
        emit SignalMediaTimeChanged(static_cast<int>(ms));
    }
}

bool QtVlcMedia::SeekPictureWanted() const
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    return videoWidget && media && media->isLocalFile() && !videoWidget->pictureRect().isEmpty()
        && vlcPlayer->state() == Vlc::Paused;
}

void QtVlcMedia::ShowSeekKeyFrame(quint64 seek, qint64 ms)
{
    VlcMedia* media = vlcPlayer->currentMedia();
    if (seek == 0 || !SeekPictureWanted()) {
        // a seek while playing, or of a stream: libVLC's pictures only
        if (seekKeyFrames)
            seekKeyFrames->cancel();
        if (videoWidget)
            videoWidget->dropSeekPicture();
        return;
    }
    if (!seekKeyFrames) {
        std::weak_ptr<VlcVideoSink> weakSink = vlcPlayer->videoSink();
        auto show = [this, weakSink](quint64, const QtAV::KeyFrameReader::Picture& picture) {
            if (!videoWidget)
                return;
            VlcWidgetVideo::PlaceCheck isPlace;
            if (picture.exact) {
                // libVLC's picture is the place's once it looks more like it than like any
                // picture on the way there (the key frame it may show first on a busy processor)
                // or beside it (in a file with B-frames it stops a few pictures short)
                auto looks = std::make_shared<QtAV::KeyFrameReader::Picture>();
                looks->exact = true;
                looks->place = picture.place;
                looks->elsewhere = picture.elsewhere;
                looks->placeAt = picture.placeAt;
                isPlace = [weakSink, looks] {
                    const std::shared_ptr<VlcVideoSink> sink = weakSink.lock();
                    QtAV::KeyFrameReader::Looks shown;
                    if (sink)
                        sink->readNewest([&shown](int format, int width, int height, const uint8_t* const planes[4],
                                                  const int pitches[4]) {
                            shown = QtAV::KeyFrameReader::LooksOf(format, width, height, planes, pitches);
                        });
                    return QtAV::KeyFrameReader::IsPlaceItself(*looks, shown);
                };
            }
            videoWidget->showSeekPicture(seekKeyFrameOf, picture.image, picture.ms, std::move(isPlace));
        };
        // converted as libVLC's pictures are, so that the exact picture only changes the place
        auto convert = [weakSink](const AVFrame* f, const QSize& size) {
            const std::shared_ptr<VlcVideoSink> sink = weakSink.lock();
            return sink ? sink->convertPicture(f->format, f->color_range == AVCOL_RANGE_JPEG, f->width, f->height,
                                               f->data, f->linesize, size)
                        : QImage();
        };
        seekKeyFrames = std::make_unique<QtAV::KeyFrameReader>(this, show, convert);
    }
    seekKeyFrameOf = seek;
    const std::shared_ptr<VlcVideoSink> sink = vlcPlayer->videoSink();
    // the file libVLC reads, also when another was put in its name since (the media holds it open)
    seekKeyFrames->request(media->readName(), ms, sink ? sink->outputSize() : QSize());
}

void QtVlcMedia::CheckStillPlace()
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    if (!media || !videoWidget || stillCheckSeek == 0 || videoWidget->lastSeek() != stillCheckSeek) {
        if (vlcPlayer)
            vlcPlayer->allowPausedSeekSteps();
        return;
    }
    auto dropped = stillCheckDropped = std::make_shared<std::atomic<bool>>(false);
    stillCheck.setFuture(QtConcurrent::run(
        LongReads::Pool(), [held = media->heldFile(), file = media->readName(), from = stillFromMs, to = stillToMs, dropped] {
            return QtAV::KeyFrameReader::SamePictureAt(file, from, to, [dropped] { return dropped->load(); });
        }));
}

void QtVlcMedia::StillPlaceChecked()
{
    if (!stillCheckDropped || *stillCheckDropped || !vlcPlayer || !videoWidget
        || videoWidget->lastSeek() != stillCheckSeek)
        return;
    stillCheckDropped.reset();
    if (stillCheck.result() == 1 && vlcPlayer->state() == Vlc::Paused) {
        videoWidget->keepLibVlcPicture(stillCheckSeek);
        vlcPlayer->settlePausedSeek();
    } else {
        vlcPlayer->allowPausedSeekSteps();
    }
}

void QtVlcMedia::DropStillCheck()
{
    if (stillCheckDropped)
        *stillCheckDropped = true;
    stillCheckDropped.reset();
    stillCheckSeek = 0;
}

void QtVlcMedia::ReadLastPicture()
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    if (!media || !media->isLocalFile() || !hasVideoFrame())
        return;
    const QString path = media->currentLocation();
    if (path == lastPicturePath)
        return; // read or being read
    DropLastPictureRead();
    lastPicturePath = path;
    auto dropped = lastPictureDropped = std::make_shared<std::atomic<bool>>(false);
    lastPicture = QtConcurrent::run(LongReads::Pool(), [held = media->heldFile(), file = media->readName(), dropped] {
        return QtAV::KeyFrameReader::LastPictureMs(file, [dropped] { return dropped->load(); });
    });
}

void QtVlcMedia::DropLastPictureRead()
{
    if (lastPictureDropped)
        *lastPictureDropped = true;
    lastPictureDropped.reset();
    lastPicturePath.clear();
}

qint64 QtVlcMedia::LastPictureMs()
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    if (!media || lastPicturePath.isEmpty() || media->currentLocation() != lastPicturePath || !lastPicture.isFinished())
        return -1;
    return lastPicture.result();
}

void QtVlcMedia::LandProgramStreamSeek(quint64 seek, qint64 ms)
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    if (!media || !media->isLocalFile() || media->currentLocation() == notProgramStream)
        return;
    psLandingSeek = seek;
    psLandingMs = ms;
    auto dropped = psLandingDropped = std::make_shared<std::atomic<bool>>(false);
    psLanding.setFuture(
        QtConcurrent::run(LongReads::Pool(), [held = media->heldFile(), file = media->readName(), ms, dropped] {
            const qint64 size = QFileInfo(file).size();
            qint64 keyMs = -1;
            const qint64 pack = QtAV::KeyFrameReader::ProgramStreamKeyFrameFrom(file, ms, &keyMs,
                                                                               [dropped] { return dropped->load(); });
            const double share = pack == -2 ? -2.0 : pack >= 0 && size > 0 ? double(pack) / double(size) : -1.0;
            return qMakePair(share, keyMs);
        }));
}

void QtVlcMedia::ProgramStreamLandingRead()
{
    if (!psLandingDropped || *psLandingDropped || !vlcPlayer || !videoWidget)
        return;
    psLandingDropped.reset();
    const double share = psLanding.result().first;
    const qint64 keyMs = psLanding.result().second;
    if (share == -2.0 && vlcPlayer->currentMedia())
        notProgramStream = vlcPlayer->currentMedia()->currentLocation();
    // still paused at that seek's place
    if (share < 0 || videoWidget->lastSeek() != psLandingSeek || vlcPlayer->state() != Vlc::Paused
        || vlcPlayer->time() != psLandingMs)
        return;
    DropStillCheck();
    // the key frame after the place is not its picture: the seek's own stays until the play
    if (keyMs > psLandingMs)
        videoWidget->libVlcShowsElsewhere(psLandingSeek);
    vlcPlayer->landPausedSeekAt(share);
}

void QtVlcMedia::DropProgramStreamLanding()
{
    if (psLandingDropped)
        *psLandingDropped = true;
    psLandingDropped.reset();
    psLandingSeek = 0;
}
