// The place of the picture shown of a local media, between libVLC's reports of its time.
#include "QtVlcMedia.h"

#include "GrowingLength.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcVideoSink.h"

#include <QTimer>

#include <climits>

namespace {

// How often the place is told while playing: about a picture of a film.
constexpr int kTickMs = 40;
// How far the place goes on past libVLC's last time at most (it tells it every half second at
// the longest).
constexpr qint64 kMaxAheadMs = 1000;
// A time libVLC tells this much behind the place told is the same place (the picture came a
// little later than reckoned); the place told does not go back for it.
constexpr qint64 kJitterMs = 300;
// A time libVLC tells this far off the place its pictures reached is not theirs: its clock left
// them (a transport stream whose clock references jump hours on or back, or stand at zero, while
// its pictures' time stamps go on).
constexpr qint64 kClockLieMs = 1500;
// Until this long after it begins to play (a start, a seek, a resume), libVLC's time may be up to
// kLandingMs past the place: it lands past the place of a seek (a transport stream's key frame
// after it, a group of pictures and the mux delay on).
constexpr qint64 kClockSettleMs = 2500;
constexpr qint64 kLandingMs = 3500;

} // namespace

void QtVlcMedia::ResetPlace()
{
    placeMs = -1;
    placeAt = -1;
    placeRuns = false;
    placeTold = -1;
    placePictureAt = -1;
    placeRunsSince = -1;
    placeSoughtMs = 0;
    trustMs = -1;
    trustAt = -1;
    clockLies = false;
    if (placeTicker)
        placeTicker->stop();
}

void QtVlcMedia::SetPlace(qint64 ms)
{
    if (!placeClock.isValid())
        placeClock.start();
    placeMs = ms;
    placeAt = placeClock.elapsed();
    placeTold = -1;
    trustMs = ms;
    trustAt = placeAt;
}

qint64 QtVlcMedia::BoundingLength() const
{
    // a file still being written plays on past the length libVLC stated at the open
    return vlcPlayer && !growing->Grows() ? vlcPlayer->length() : 0;
}

qint64 QtVlcMedia::WithinLength(qint64 ms) const
{
    const qint64 length = BoundingLength();
    return qMax<qint64>(0, length > 0 ? qMin(ms, length) : ms);
}

qint64 QtVlcMedia::TrustedPlace() const
{
    if (trustMs < 0 || !placeRuns)
        return trustMs;
    const qint64 now = placeClock.elapsed();
    const bool pictures = vlcPlayer && vlcPlayer->videoSink() && !vlcPlayer->video()->size().isEmpty();
    const qint64 until = pictures ? qMin(now, qMax(trustAt, placePictureAt)) : now;
    const float rate = vlcPlayer ? vlcPlayer->currentRate() : 1.0f;
    return trustMs + qMax<qint64>(0, qint64(double(until - trustAt) * double(rate > 0 ? rate : 1.0f)));
}

qint64 QtVlcMedia::ShownPlace() const
{
    if (placeMs < 0 || !streamUrl.isEmpty())
        return -1;
    if (!placeRuns)
        return placeMs;
    // a video's place goes on with its pictures (none comes while libVLC waits for data); the
    // place of sound alone with the clock
    const qint64 now = placeClock.elapsed();
    const bool pictures = vlcPlayer && vlcPlayer->videoSink() && !vlcPlayer->video()->size().isEmpty();
    const qint64 until = pictures ? qMin(now, qMax(placeAt, placePictureAt)) : now;
    const float rate = vlcPlayer ? vlcPlayer->currentRate() : 1.0f;
    // while libVLC's clock has left the pictures, they alone tell the place
    const qint64 ahead = qBound<qint64>(0, qint64(double(until - placeAt) * double(rate > 0 ? rate : 1.0f)),
                                        clockLies ? LLONG_MAX : kMaxAheadMs);
    return WithinLength(placeMs + ahead);
}

bool QtVlcMedia::PlaceReported(int ms)
{
    VlcMedia* media = vlcPlayer ? vlcPlayer->currentMedia() : nullptr;
    // a media libVLC tells no time of (a video stream without a container) has no place to go on from
    if (!media || !media->isLocalFile() || !streamUrl.isEmpty() || vlcPlayer->isUntimed())
        return false;
    const bool playing = vlcPlayer->state() == Vlc::Playing;
    // paused, the place stands at the picture shown: a time libVLC tells late for the pictures
    // played before the pause (or a seek's own place) does not move it
    if (!playing && !placeRuns && placeMs >= 0 && qAbs(ms - placeMs) < kJitterMs)
        return true;
    const qint64 told = placeTold;
    NotePictures();
    // Playing on without a seek, a time far off the place the pictures reached since the last one
    // that kept up with them is libVLC's clock alone: the place runs on with the pictures until
    // libVLC tells their place again. So is a time past the media's end.
    const qint64 length = BoundingLength();
    const qint64 trusted = TrustedPlace();
    const bool settled = placeRuns && placeRunsSince >= 0 && placeClock.elapsed() - placeRunsSince >= kClockSettleMs;
    // (a program stream's clock that jumps is the one its length is told by: its time is kept)
    const bool off = vlcPlayer->isTransportStream()
        && (settled ? qAbs(ms - trusted) > kClockLieMs : ms < trusted - kClockLieMs || ms > trusted + kLandingMs);
    if ((playing && placeRuns && trusted >= 0 && off) || (length > 0 && ms > length + kClockLieMs)) {
        if (!clockLies && playing) {
            // on with the pictures from where they were, or from the place sought last
            const bool footing = placeRuns && trusted >= 0;
            clockLies = true;
            const qint64 at = footing ? trusted : placeSoughtMs;
            SetPlace(at);
            placeTold = told;
            if (!footing) {
                placeRuns = true;
                placeRunsSince = placeAt;
                StartPlaceTicker();
            }
        }
        return true;
    }
    const qint64 trustedFrom = trustMs;
    const qint64 trustedAt = trustAt;
    if (clockLies && qAbs(ms - ShownPlace()) > kJitterMs)
        return true; // not back with the pictures yet
    clockLies = false;
    SetPlace(ms);
    placeTold = told;
    // a time that falls behind the pictures (a clock standing still) is no new footing for the
    // next ones
    if (playing && trusted >= 0 && ms < trusted - kJitterMs) {
        trustMs = trustedFrom;
        trustAt = trustedAt;
    }
    if (playing && !placeRuns)
        placeRunsSince = placeAt;
    placeRuns = playing;
    if (playing)
        StartPlaceTicker();
    // the picture is at least where it was told to be
    if (playing && told >= 0 && ms <= told && ms > told - kJitterMs)
        return true;
    placeTold = ms;
    emit SignalMediaTimeChanged(static_cast<int>(WithinLength(ms)));
    return true;
}

void QtVlcMedia::StartPlaceTicker()
{
    if (!placeTicker) {
        placeTicker = new QTimer(this);
        placeTicker->setInterval(kTickMs);
        connect(placeTicker, &QTimer::timeout, this, &QtVlcMedia::TickPlace);
    }
    if (!placeTicker->isActive())
        placeTicker->start();
}

void QtVlcMedia::NotePictures()
{
    const std::shared_ptr<VlcVideoSink> sink = vlcPlayer ? vlcPlayer->videoSink() : nullptr;
    const quint64 frames = sink ? sink->frameCount() : 0;
    if (frames != placeFrames) {
        placeFrames = frames;
        placePictureAt = placeClock.isValid() ? placeClock.elapsed() : -1;
    }
}

void QtVlcMedia::TickPlace()
{
    if (!vlcPlayer || !placeRuns || placeMs < 0 || vlcPlayer->state() != Vlc::Playing) {
        if (placeTicker)
            placeTicker->stop();
        return;
    }
    NotePictures();
    const qint64 place = ShownPlace();
    if (place <= placeTold)
        return;
    placeTold = place;
    emit SignalMediaTimeChanged(static_cast<int>(place));
}

void QtVlcMedia::PlaceStateChanged()
{
    if (!vlcPlayer || placeMs < 0 || !streamUrl.isEmpty())
        return;
    const Vlc::State state = vlcPlayer->state();
    if (state == Vlc::Playing && !placeRuns) {
        // on from the place paused at
        SetPlace(placeMs);
        placeRuns = true;
        placeRunsSince = placeAt;
        if (placeTicker)
            placeTicker->start();
    } else if (state != Vlc::Playing && placeRuns) {
        // stands still at the place reached
        NotePictures();
        const qint64 at = ShownPlace();
        SetPlace(at);
        placeRuns = false;
        if (placeTicker)
            placeTicker->stop();
        if (state == Vlc::Paused)
            emit SignalMediaTimeChanged(static_cast<int>(at));
    }
}
