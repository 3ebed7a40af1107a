// The place of the picture shown of a local media, between libVLC's reports of its time.
#include "QtVlcMedia.h"

#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcVideoSink.h"

#include <QTimer>

namespace {

// How often the place is told while playing: about a picture of a film.
constexpr int kTickMs = 40;
// How far the place goes on past libVLC's last time at most (it tells it every half second at
// the longest).
constexpr qint64 kMaxAheadMs = 1000;
// A time libVLC tells this much behind the place told is the same place (the picture came a
// little later than reckoned); the place told does not go back for it.
constexpr qint64 kJitterMs = 300;

} // namespace

void QtVlcMedia::ResetPlace()
{
    placeMs = -1;
    placeAt = -1;
    placeRuns = false;
    placeTold = -1;
    placePictureAt = -1;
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
    const qint64 ahead = qBound<qint64>(0, qint64(double(until - placeAt) * double(rate > 0 ? rate : 1.0f)), kMaxAheadMs);
    return placeMs + ahead;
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
    SetPlace(ms);
    placeTold = told;
    placeRuns = playing;
    if (playing && !placeTicker) {
        placeTicker = new QTimer(this);
        placeTicker->setInterval(kTickMs);
        connect(placeTicker, &QTimer::timeout, this, &QtVlcMedia::TickPlace);
    }
    if (playing && !placeTicker->isActive())
        placeTicker->start();
    // the picture is at least where it was told to be
    if (playing && told >= 0 && ms <= told && ms > told - kJitterMs)
        return true;
    placeTold = ms;
    emit SignalMediaTimeChanged(ms);
    return true;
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
