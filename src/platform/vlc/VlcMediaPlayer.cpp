#include "VlcMediaPlayer.h"

#include "LongReads.h"
#include "VlcHandles.h"

#include "VlcAudio.h"
#include "VlcInstance.h"
#include "VlcMedia.h"
#include "VlcPlayerReaper.h"
#include "VlcVideo.h"
#include "VlcVideoDelegate.h"
#include "VlcVideoSink.h"

#include <QFileInfo>
#include <cmath>
#include <QTimer>

#include <vlc/vlc.h>

namespace {

// How long the sound stays muted after the first seek of a pause has buffered (see
// VlcMediaPlayer::quietSeekWhilePaused()): libVLC's audio decoder thread flushes the output on
// its own, woken by the seek; this leaves it ample time to run on a crowded processor.
const int kQuietAfterBufferedMs = 250;

const libvlc_event_type_t kEvents[] = {
    libvlc_MediaPlayerOpening,   libvlc_MediaPlayerBuffering,       libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,    libvlc_MediaPlayerStopped,         libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerPositionChanged,  libvlc_MediaPlayerLengthChanged,
    libvlc_MediaPlayerVout,      libvlc_MediaPlayerESAdded,         libvlc_MediaPlayerAudioDevice,
    libvlc_MediaPlayerESDeleted,
};

QString CodecName(libvlc_track_type_t type, uint32_t fourcc)
{
    const char* description = libvlc_media_get_codec_description(type, fourcc);
    if (description && *description)
        return QString::fromUtf8(description);
    const char text[5] = {char(fourcc & 0xff), char((fourcc >> 8) & 0xff),
                          char((fourcc >> 16) & 0xff), char((fourcc >> 24) & 0xff), 0};
    return QString::fromLatin1(text).trimmed();
}

} // namespace

VlcMediaPlayer::VlcMediaPlayer(VlcInstance* instance)
    : QObject(instance)
    , m_reaper(std::make_unique<VlcPlayerReaper>())
{
    if (instance && instance->core()) {
        m_instance = instance->core();
        m_core.reset(libvlc_media_player_new(m_instance));
    }
    m_audio = std::make_unique<VlcAudio>(this);
    m_video = std::make_unique<VlcVideo>(this);
    // Settings that wait for the audio output are tried again as the media plays.
    connect(this, &VlcMediaPlayer::timeChanged, this, [this] { m_audio->applyPending(); },
            Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::soundOutputStarted, this, [this] { m_audio->outputStarted(); },
            Qt::QueuedConnection);
    // The lead of a transport stream may be read after libVLC told its length: told again then.
    connect(this, &VlcMediaPlayer::timeChanged, this, [this] { tellLength(length()); }, Qt::QueuedConnection);
    m_seekWatch = new QTimer(this);
    m_seekWatch->setInterval(100);
    connect(m_seekWatch, &QTimer::timeout, this, &VlcMediaPlayer::checkPausedSeek);
    m_rateWatch = new QTimer(this);
    m_rateWatch->setInterval(50);
    connect(m_rateWatch, &QTimer::timeout, this, &VlcMediaPlayer::checkRateBack);
    connect(this, &VlcMediaPlayer::positionChanged, this, &VlcMediaPlayer::noteSharePlayed, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::positionChanged, this, &VlcMediaPlayer::readLeadAt, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::paused, this, [this] { m_shareFrom = -1; }, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::stateChanged, this, &VlcMediaPlayer::notePicturePlays, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::stateChanged, this, [this] {
        if (m_sink)
            m_sink->setPaused(state() == Vlc::Paused);
    }, Qt::QueuedConnection);
    // libVLC at work while paused (a seek buffering and reading on, a new video output) may
    // bring a picture: its video thread is not held meanwhile
    connect(this, &VlcMediaPlayer::positionChanged, this, &VlcMediaPlayer::wakeVideo, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::timeChanged, this, &VlcMediaPlayer::wakeVideo, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::buffering, this, &VlcMediaPlayer::wakeVideo, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::vout, this, &VlcMediaPlayer::wakeVideo, Qt::QueuedConnection);
    connect(this, &VlcMediaPlayer::buffering, this, [this](float percent) {
        if (percent >= 100.0f && m_seekWatch->isActive())
            m_seekBufferedAt = m_seekClock.elapsed();
        if (percent >= 100.0f && m_quietUntilBuffered) {
            m_quietUntilBuffered = false;
            const int hold = m_quietHolds;
            QTimer::singleShot(kQuietAfterBufferedMs, this, [this, hold] {
                if (hold == m_quietHolds)
                    endQuiet();
            });
        }
    }, Qt::QueuedConnection);
    attachEvents(true);
}

VlcMediaPlayer::~VlcMediaPlayer()
{
    wakeVideo();
    if (m_sink)
        m_sink->setFormatListener(nullptr);
    attachEvents(false);
    endQuiet();
    if (m_core) {
        if (m_ran) {
            m_reaper->retire(std::move(m_core), std::move(m_feeds));
        } else {
            libvlc_media_player_stop(m_core.get());
            m_core.reset();
        }
    }
    m_reaper.reset(); // waits until every libVLC player of this object is released
    m_feeds.clear();
    if (VlcVideoDelegate* widget = videoWidget())
        widget->setMediaPlayer(nullptr);
}

void VlcMediaPlayer::attachSink()
{
    if (!m_core || !m_sink)
        return;
    m_feeds.push_back(m_sink->openFeed(m_core.get()));
    libvlc_video_set_callbacks(m_core.get(), &VlcVideoSink::lockCallback, &VlcVideoSink::unlockCallback,
                               &VlcVideoSink::displayCallback, m_feeds.back().get());
    libvlc_video_set_format_callbacks(m_core.get(), &VlcVideoSink::formatCallback,
                                      &VlcVideoSink::cleanupCallback);
}

void VlcMediaPlayer::retireCore()
{
    wakeVideo();
    // not muted on its way out: the sound server may keep a stream's mute for the next ones
    endQuiet();
    if (!m_core || !m_ran)
        return;
    VlcPlayerRef fresh(libvlc_media_player_new(m_instance));
    if (!fresh) {
        // Nothing to carry on with: stop it here, as libVLC would.
        libvlc_media_player_stop(m_core.get());
        m_ran = false;
        return;
    }
    attachEvents(false);
    // What the old player was set to beyond its media goes on with the new one; the rate is the
    // one asked for (the old player may be playing a seek at normal speed).
    dropRateHold();
    const float rate = m_rate;
    std::vector<std::shared_ptr<VlcVideoSink::Feed>> oldFeeds;
    oldFeeds.swap(m_feeds);

    VlcPlayerRef old = std::move(m_core);
    m_core = std::move(fresh);
    m_ran = false;
    attachSink(); // the old player's pictures are no longer shown
    if (const VlcMediaRef media{libvlc_media_player_get_media(old.get())})
        libvlc_media_player_set_media(m_core.get(), media.get());
    // Not stopped: libVLC's stop lets go of the player's sound output, and the volume and mute
    // set on the next one would only come with its first stream, too late (see VlcAudio.h).
    if (rate > 0.0f)
        libvlc_media_player_set_rate(m_core.get(), rate);
    attachEvents(true);
    m_audio->playerReplaced();
    m_video->playerReplaced();

    m_reaper->retire(std::move(old), std::move(oldFeeds));
}

void VlcMediaPlayer::attachEvents(bool attach)
{
    if (!m_core)
        return;
    libvlc_event_manager_t* manager = libvlc_media_player_event_manager(m_core.get());
    for (libvlc_event_type_t type : kEvents) {
        if (attach)
            libvlc_event_attach(manager, type, &VlcMediaPlayer::EventCallback, this);
        else
            libvlc_event_detach(manager, type, &VlcMediaPlayer::EventCallback, this);
    }
}

// Runs on libVLC's threads (or inside a libVLC call made by this player): it only emits
// signals and records subtitle tracks; it never calls libVLC.
void VlcMediaPlayer::EventCallback(const libvlc_event_t* event, void* data)
{
    auto* self = static_cast<VlcMediaPlayer*>(data);
    switch (event->type) {
    case libvlc_MediaPlayerOpening:
        emit self->opening();
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerBuffering:
        emit self->buffering(event->u.media_player_buffering.new_cache);
        break;
    case libvlc_MediaPlayerPlaying:
        emit self->playing();
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerPaused:
        emit self->paused();
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerStopped:
        // stopped() is emitted by stop() itself, once per stop of a running media; libVLC
        // reports stops of its own as well (after the end), which end() already covers.
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerEndReached:
        emit self->end();
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerEncounteredError:
        emit self->error();
        emit self->stateChanged();
        break;
    case libvlc_MediaPlayerTimeChanged:
        // libVLC tells its position and then its time, both as its reading stood
        emit self->timeChanged(self->shownTime(event->u.media_player_time_changed.new_time, self->m_readShare));
        break;
    case libvlc_MediaPlayerPositionChanged:
        self->m_readShare = event->u.media_player_position_changed.new_position;
        emit self->positionChanged(event->u.media_player_position_changed.new_position);
        break;
    case libvlc_MediaPlayerLengthChanged:
        self->tellLength(self->shownLength(event->u.media_player_length_changed.new_length));
        break;
    case libvlc_MediaPlayerVout:
        emit self->vout(event->u.media_player_vout.new_count);
        break;
    case libvlc_MediaPlayerAudioDevice:
        // told by libVLC's sound output as it makes each stream
        emit self->soundOutputStarted();
        break;
    case libvlc_MediaPlayerESAdded:
        if (event->u.media_player_es_changed.i_type == libvlc_track_text)
            self->m_video->subtitleTrackAdded(event->u.media_player_es_changed.i_id);
        emit self->streamsChanged();
        break;
    case libvlc_MediaPlayerESDeleted:
        emit self->streamsChanged();
        break;
    default:
        break;
    }
}

VlcVideoDelegate* VlcMediaPlayer::videoWidget() const
{
    return m_widgetObject ? m_widget : nullptr;
}

void VlcMediaPlayer::setVideoWidget(VlcVideoDelegate* widget)
{
    if (VlcVideoDelegate* old = videoWidget())
        old->setMediaPlayer(nullptr);
    m_widget = widget;
    m_widgetObject = dynamic_cast<QObject*>(widget);
    if (!widget || !m_core)
        return;
    // The sink stays with the player until it is released, whatever happens to the widget.
    if (m_sink)
        m_sink->setFormatListener(nullptr);
    m_sink = widget->videoSink();
    m_sink->setFormatListener(this);
    attachSink();
    widget->setMediaPlayer(this);
    widget->setAspectRatio(m_video->aspectRatio());
}

void VlcMediaPlayer::open(VlcMedia* media)
{
    wakeVideo();
    m_pausedSeekMs = -1;
    m_soundFlushedPaused = false;
    m_steppedPaused = false;
    m_lastPausedSeek = PausedSeek();
    m_shareFrom = -1;
    m_sharePerSecond = 0;
    m_pictureFrom = 0;
    m_picturePlayedMs = 0;
    m_picturePlays.invalidate();
    m_pictureMark = m_sink ? m_sink->picturesBegun() : 0;
    retireCore();
    if (m_rateHeldAt >= 0 && m_core) // a player that never ran, held at normal speed for a seek
        libvlc_media_player_set_rate(m_core.get(), m_rate);
    dropRateHold();
    m_media = media;
    m_stopped = false;
    m_readShare = 0.0f;
    m_lengthTold = 0;
    {
        std::lock_guard<std::mutex> hold(m_leadLock);
        // read in the file libVLC opened (see VlcHeldFile), kept open while it is read
        m_leadHeld = media ? media->heldFile() : nullptr;
        m_lead = media && media->isLocalFile() ? std::make_shared<VlcProgramStreamLead::Table>(media->readName())
                                               : nullptr;
    }
    readLeadAt(0.0f);
    m_video->mediaOpened();
    m_audio->mediaOpened();
    if (!m_core)
        return;
    if (!media || !media->core()) {
        libvlc_media_player_set_media(m_core.get(), nullptr);
        emit error();
        emit stateChanged();
        return;
    }
    libvlc_media_player_set_media(m_core.get(), media->core());
    m_ran = true;
    m_audio->putOnPlayer();
    if (libvlc_media_player_play(m_core.get()) != 0) {
        emit error();
        emit stateChanged();
    }
}

void VlcMediaPlayer::videoFormatChanged()
{
    m_video->putAdjustAgain();
    emit videoFormatReady();
}

void VlcMediaPlayer::videoPicturesBegan()
{
    m_video->putAdjustAgain();
    notePicturePlays();
}

void VlcMediaPlayer::wakeVideo()
{
    if (m_sink)
        m_sink->wake();
}

Vlc::State VlcMediaPlayer::state() const
{
    if (!m_core)
        return Vlc::Idle;
    return static_cast<Vlc::State>(libvlc_media_player_get_state(m_core.get()));
}

void VlcMediaPlayer::play()
{
    wakeVideo();
    if (!m_core)
        return;
    m_stopped = false;
    m_ran = true;
    m_pausedSeekMs = -1;
    const bool wasPaused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    playOn();
    m_audio->putOnPlayer();
    libvlc_media_player_play(m_core.get());
    seekAgainAfterSteps(wasPaused);
}

void VlcMediaPlayer::pause()
{
    wakeVideo();
    if (m_core)
        libvlc_media_player_set_pause(m_core.get(), 1);
}

void VlcMediaPlayer::resume()
{
    wakeVideo();
    m_pausedSeekMs = -1;
    if (!m_core)
        return;
    const bool wasPaused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    playOn();
    libvlc_media_player_set_pause(m_core.get(), 0);
    seekAgainAfterSteps(wasPaused);
}

void VlcMediaPlayer::togglePause()
{
    wakeVideo();
    m_pausedSeekMs = -1;
    if (!m_core)
        return;
    const bool wasPaused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    playOn();
    libvlc_media_player_pause(m_core.get());
    seekAgainAfterSteps(wasPaused);
}

// Before a paused player plays on. A seek while paused flushes libVLC's PulseAudio stream while
// it is corked, and on the resume that stream is flushed again and written at once: the sound
// server's timing for it is then stale or wild for a moment (libVLC logs drifts of seconds to
// centuries), and libVLC starts the sound by it, often hundreds of milliseconds early, then
// inserts silence or slowly resamples to catch up. Asking for a new output before the resume
// (setting the stereo mode to the one in use restarts libVLC's output at its next sound) gives
// the resumed sound a stream of its own, which starts in step, as at the start of a media.
void VlcMediaPlayer::playOn()
{
    endQuiet();
    const bool flushed = m_soundFlushedPaused;
    m_soundFlushedPaused = false;
    if (!flushed || libvlc_media_player_get_state(m_core.get()) != libvlc_Paused)
        return;
    // -1: no sound output, or none yet, nothing to restart; 0: a sound of one channel, whose
    // stereo mode is unset, and setting it unset again restarts the output all the same
    const int channel = libvlc_audio_get_channel(m_core.get());
    if (channel >= 0) {
        m_audio->settleOutput();
        libvlc_audio_set_channel(m_core.get(), channel);
    }
}

// A seek flushes libVLC's PulseAudio stream, and libVLC uncorks a stream corked by a pause before
// it flushes it: the sound server plays what the pause left in the stream (the sound that came
// next) until the flush reaches it, a few milliseconds heard at the seek, while paused. The first
// seek of a pause is therefore made with the sound muted (the stream of the sound server, asked
// before the seek, so ahead of libVLC's flush) until the seek has buffered; the flush leaves the
// stream empty, so later seeks of the same pause find nothing to play.
void VlcMediaPlayer::quietSeekWhilePaused(bool paused)
{
    if (!paused || m_soundFlushedPaused)
        return;
    ++m_quietHolds;
    m_quietUntilBuffered = true;
    m_audio->holdMuted();
}

void VlcMediaPlayer::endQuiet()
{
    ++m_quietHolds;
    m_quietUntilBuffered = false;
    m_audio->releaseMuted();
}

bool VlcMediaPlayer::stop()
{
    wakeVideo();
    m_pausedSeekMs = -1;
    m_soundFlushedPaused = false;
    m_steppedPaused = false;
    m_lastPausedSeek = PausedSeek();
    if (!m_core)
        return false;
    const bool running = m_media && !m_stopped;
    if (m_ran) {
        // libVLC reports a stop of a player that is not stopped yet; this one is no longer
        // heard from, so the change is reported here.
        const bool changes = libvlc_media_player_get_state(m_core.get()) != libvlc_Stopped;
        retireCore();
        if (changes)
            emit stateChanged();
    } else {
        // never started: nothing of libVLC's to stop (its stop would let go of the sound output
        // that holds the volume and mute for the first stream)
        if (m_rateHeldAt >= 0)
            libvlc_media_player_set_rate(m_core.get(), m_rate);
        dropRateHold();
    }
    m_stopped = true;
    if (!running)
        return false;
    emit stopped();
    return true;
}

int VlcMediaPlayer::length() const
{
    if (!m_core)
        return 0;
    return shownLength(libvlc_media_player_get_length(m_core.get()));
}

int VlcMediaPlayer::shownLength(qint64 raw) const
{
    if (raw <= 0)
        return 0;
    // libVLC's length of a transport stream runs from its first clock reference, the lead before
    // the first picture's time
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    const int lead = table ? table->wholeGap() : 0;
    qint64 length = raw > lead ? raw - lead : raw;
    // and to the last picture's time stamp, not to its end (a 2-hour recording read 01:59:59): the
    // span of its pictures and sound where the two agree
    const qint64 span = table ? table->span() : -1;
    if (span > length && span - length <= 2000)
        length = span;
    return static_cast<int>(qMin<qint64>(length, INT_MAX));
}

void VlcMediaPlayer::tellLength(int ms)
{
    if (ms > 0 && m_lengthTold.exchange(ms) != ms)
        emit lengthChanged(ms);
}

int VlcMediaPlayer::time() const
{
    if (!m_core)
        return 0;
    if (m_pausedSeekMs >= 0 && libvlc_media_player_get_state(m_core.get()) == libvlc_Paused)
        return m_pausedSeekMs;
    return shownTime(libvlc_media_player_get_time(m_core.get()), libvlc_media_player_get_position(m_core.get()));
}

int VlcMediaPlayer::shownTime(qint64 raw, float share) const
{
    if (raw <= 0)
        return 0;
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    if (table && table->recognised()) {
        const qint64 size = table->size();
        raw = qMax<qint64>(0, raw - table->gapAt(qint64(double(share) * double(size))));
    }
    return static_cast<int>(qMin<qint64>(raw, INT_MAX));
}

std::shared_ptr<VlcProgramStreamLead::Table> VlcMediaPlayer::leadTable() const
{
    std::lock_guard<std::mutex> hold(m_leadLock);
    return m_lead;
}

void VlcMediaPlayer::readLeadAt(float share)
{
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    if (!table)
        return;
    const qint64 size = table->size();
    const qint64 offset = size > 0 ? qint64(double(share) * double(size)) : 0;
    if (!table->wantsRead(offset) || !table->beginRead())
        return;
    LongReads::Pool()->start([table, offset, held = m_leadHeld] {
        table->take(VlcProgramStreamLead::Read(table->file(), offset - VlcProgramStreamLead::kReadBefore,
                                               VlcProgramStreamLead::kReadBytes));
    });
}

float VlcMediaPlayer::position() const
{
    if (!m_core)
        return 0.0f;
    if (m_pausedSeekMs >= 0 && libvlc_media_player_get_state(m_core.get()) == libvlc_Paused) {
        const libvlc_time_t length = libvlc_media_player_get_length(m_core.get());
        if (length > 0)
            return qBound(0.0f, float(double(m_pausedSeekMs) / double(length)), 1.0f);
    }
    // libVLC's position of a transport stream is its clock's share of the length, hours on where
    // the clock lies
    const float p = libvlc_media_player_get_position(m_core.get());
    return p > 0.0f ? qMin(p, 1.0f) : 0.0f;
}

void VlcMediaPlayer::setTime(int ms)
{
    wakeVideo();
    if (!m_core)
        return;
    const bool paused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    holdRateForSeek(ms);
    quietSeekWhilePaused(paused);
    // libVLC's time of a transport stream runs ahead of the picture's by a lead of the whole file
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    const int lead = table ? table->wholeGap() : 0;
    libvlc_media_player_set_time(m_core.get(), libvlc_time_t(ms) + lead);
    if (paused)
        noteLastPausedSeek(false, 0.0f, libvlc_time_t(ms) + lead);
    m_pausedSeekMs = paused ? qMax(0, ms) : -1;
    m_soundFlushedPaused = m_soundFlushedPaused || paused;
    if (paused)
        watchPausedSeek();
}

void VlcMediaPlayer::setPosition(float position)
{
    wakeVideo();
    if (!m_core)
        return;
    const bool paused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    const libvlc_time_t length = libvlc_media_player_get_length(m_core.get());
    if (length > 0)
        holdRateForSeek(int(qBound(0.0, double(position) * double(length), double(INT_MAX))));
    quietSeekWhilePaused(paused);
    libvlc_media_player_set_position(m_core.get(), position);
    if (paused)
        noteLastPausedSeek(true, position, 0);
    m_pausedSeekMs = paused && length > 0 ? int(qBound(0.0, double(position) * double(length), double(INT_MAX))) : -1;
    m_soundFlushedPaused = m_soundFlushedPaused || paused;
    if (paused)
        watchPausedSeek();
}

void VlcMediaPlayer::landPausedSeekAt(double share)
{
    wakeVideo();
    if (!m_core || m_pausedSeekMs < 0 || libvlc_media_player_get_state(m_core.get()) != libvlc_Paused)
        return;
    // libVLC takes the share as a float: one that reaches past the pack would skip the key frame
    float f = float(share);
    while (f > 0.0f && double(f) > share)
        f = std::nextafter(f, 0.0f);
    const int place = m_pausedSeekMs;
    libvlc_media_player_set_position(m_core.get(), f);
    noteLastPausedSeek(true, f, 0);
    m_pausedSeekMs = place;
    settlePausedSeek();
}

bool VlcMediaPlayer::isTransportStream() const
{
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    return table && table->transportStream();
}

bool VlcMediaPlayer::isUntimed() const
{
    return m_core && libvlc_media_player_get_length(m_core.get()) <= 0
        && libvlc_media_player_get_time(m_core.get()) <= 0 && libvlc_media_player_is_seekable(m_core.get());
}

void VlcMediaPlayer::noteSharePlayed(float position)
{
    if (!m_core || libvlc_media_player_get_state(m_core.get()) != libvlc_Playing || !isUntimed()) {
        m_shareFrom = -1;
        return;
    }
    // libVLC reads ahead in a burst when it starts or after a seek: the measure starts a second
    // into the play and runs 2 s at least
    if (m_shareFrom == -1 || position < m_shareFrom) {
        m_shareFrom = -2;
        m_shareClock.start();
        return;
    }
    if (m_shareFrom == -2) {
        if (m_shareClock.elapsed() >= 1000) {
            m_shareFrom = position;
            m_shareClock.start();
        }
        return;
    }
    const qint64 ms = m_shareClock.elapsed();
    const float rate = libvlc_media_player_get_rate(m_core.get());
    if (ms >= 2000 && rate > 0)
        m_sharePerSecond = double(position - m_shareFrom) / (double(ms) / 1000.0 * double(rate));
}

bool VlcMediaPlayer::seekUntimedBy(qint64 ms)
{
    // known for one only once it played on for seconds without a time (not at the start of any)
    if (m_sharePerSecond <= 0 || !isUntimed())
        return false;
    if (ms <= 0)
        return true;
    // from the picture shown: libVLC's position is the share it has read, which runs ahead of
    // the picture by all it holds (seconds of a small picture, libVLC reading 300 ms ahead)
    foldPicturePlayed();
    const double to = m_pictureFrom + (double(m_picturePlayedMs) + double(ms)) / 1000.0 * m_sharePerSecond;
    notePicturePlays();
    if (to >= 1.0)
        return true;
    m_pausedSeekMs = -1;
    const bool paused = libvlc_media_player_get_state(m_core.get()) == libvlc_Paused;
    quietSeekWhilePaused(paused);
    m_soundFlushedPaused = m_soundFlushedPaused || paused;
    m_shareFrom = -1;
    m_pictureFrom = to;
    m_picturePlayedMs = 0;
    m_picturePlays.invalidate();
    wakeVideo();
    libvlc_media_player_set_position(m_core.get(), float(to));
    if (paused)
        noteLastPausedSeek(true, float(to), 0);
    notePicturePlays();
    return true;
}

void VlcMediaPlayer::foldPicturePlayed()
{
    if (!m_picturePlays.isValid())
        return;
    m_picturePlayedMs += qint64(double(m_picturePlays.elapsed()) * double(m_picturePlaysRate));
    m_picturePlays.invalidate();
}

void VlcMediaPlayer::notePicturePlays()
{
    // the picture moves on while libVLC plays, once the media's first picture came
    const bool plays = m_core && libvlc_media_player_get_state(m_core.get()) == libvlc_Playing
        && (!m_sink || m_sink->newestFrameBegun() > m_pictureMark);
    if (plays && !m_picturePlays.isValid()) {
        m_picturePlays.start();
        m_picturePlaysRate = libvlc_media_player_get_rate(m_core.get());
    } else if (!plays && m_picturePlays.isValid()) {
        foldPicturePlayed();
    }
}

void VlcMediaPlayer::watchPausedSeek()
{
    if (!m_sink || libvlc_media_player_has_vout(m_core.get()) == 0)
        return;
    m_seekBegun = m_sink->picturesBegun();
    m_seekClock.start();
    m_seekBufferedAt = -1;
    m_seekSteppedAt = -1;
    m_seekSteps = 0;
    m_seekAsk = false;
    m_seekHeld = false;
    m_seekStepless = false;
    m_seekWatch->start();
}

void VlcMediaPlayer::askBeforePausedSeekSteps()
{
    m_seekAsk = m_seekWatch->isActive();
}

void VlcMediaPlayer::forgoPausedSeekSteps()
{
    m_seekStepless = m_seekWatch->isActive();
}

void VlcMediaPlayer::allowPausedSeekSteps()
{
    m_seekAsk = false;
    m_seekHeld = false;
}

void VlcMediaPlayer::settlePausedSeek()
{
    m_seekAsk = false;
    m_seekHeld = false;
    m_seekWatch->stop();
}

bool VlcMediaPlayer::watchesPausedSeek() const
{
    return m_seekWatch->isActive();
}

void VlcMediaPlayer::checkPausedSeek()
{
    // libVLC's video thread stays awake while the seek's pictures are awaited
    wakeVideo();
    // Done once a picture of the place came, or when the player plays, stops or was replaced
    // meanwhile. A picture libVLC began before the seek, handed over late, is of the place left,
    // and one of another place (on a busy processor libVLC may show the key frame before the
    // place and leave the place's picture queued) is not the place's: the watch goes on past
    // them, to the steps.
    const VlcVideoDelegate* widget = videoWidget();
    const int judged = widget ? widget->seekPlaceShown() : (m_sink && m_sink->newestFrameBegun() > m_seekBegun ? 1 : 0);
    if (!m_core || !m_sink || judged == 1 || libvlc_media_player_get_state(m_core.get()) != libvlc_Paused) {
        m_seekWatch->stop();
        return;
    }
    const int kSteps = 3;
    const qint64 now = m_seekClock.elapsed();
    if (now > 5000 || (m_seekSteps >= kSteps && now - m_seekSteppedAt >= 500)) {
        m_seekWatch->stop();
        return;
    }
    // The surface cannot tell yet what the place looks like: no step meanwhile.
    if (judged < 0 || m_seekStepless)
        return;
    // Buffered and given a moment to decode; without word of the buffering, later. A step
    // taken before the decoders got there shows nothing: it is tried again.
    const bool settled = m_seekBufferedAt >= 0 ? now - m_seekBufferedAt >= 200 : now >= 1500;
    if (settled && !m_seekHeld && m_seekSteps < kSteps && (m_seekSteppedAt < 0 || now - m_seekSteppedAt >= 500)) {
        if (m_seekAsk) {
            m_seekAsk = false;
            m_seekHeld = true;
            emit pausedSeekStepWanted();
            return;
        }
        libvlc_media_player_next_frame(m_core.get());
        m_steppedPaused = true;
        ++m_seekSteps;
        m_seekSteppedAt = now;
    }
}

void VlcMediaPlayer::noteLastPausedSeek(bool byShare, float share, qint64 time)
{
    m_lastPausedSeek.made = true;
    m_lastPausedSeek.byShare = byShare;
    m_lastPausedSeek.share = share;
    m_lastPausedSeek.time = time;
}

void VlcMediaPlayer::seekAgainAfterSteps(bool wasPaused)
{
    if (!wasPaused)
        return;
    const bool stepped = m_steppedPaused;
    const PausedSeek seek = m_lastPausedSeek;
    m_steppedPaused = false;
    m_lastPausedSeek = PausedSeek();
    const std::shared_ptr<VlcProgramStreamLead::Table> table = leadTable();
    if (!stepped || !seek.made || !m_core || !table || (!table->programStream() && !table->transportStream()))
        return;
    // queued after the resume: libVLC's input makes its own seek and this one before it reads on
    if (seek.byShare)
        libvlc_media_player_set_position(m_core.get(), seek.share);
    else
        libvlc_media_player_set_time(m_core.get(), seek.time);
}

float VlcMediaPlayer::playbackRate() const
{
    return m_rate;
}

float VlcMediaPlayer::currentRate() const
{
    return m_core ? libvlc_media_player_get_rate(m_core.get()) : 1.0f;
}

void VlcMediaPlayer::setPlaybackRate(float rate)
{
    wakeVideo();
    if (!(rate > 0.0f))
        return;
    m_rate = rate;
    // a seek under way at normal speed gets the new rate once it plays on from its place
    if (m_core && m_rateHeldAt < 0)
        libvlc_media_player_set_rate(m_core.get(), rate);
    foldPicturePlayed();
    notePicturePlays();
}

namespace {

// How far past a seek's place libVLC plays at normal speed before the rate asked for is set
// again: beyond what its input buffers ahead (300 ms for local files, 1000 ms for network
// streams) with a margin, as libVLC reports its time in steps of about 250 ms.
int RateBackPastMs(const VlcMedia* media)
{
    return media && !media->isLocalFile() ? 1500 : 400;
}

} // namespace

void VlcMediaPlayer::holdRateForSeek(int ms)
{
    // a media that cannot seek does not go to the place: it plays on at the rate asked for
    if (qFuzzyCompare(m_rate, 1.0f) || !libvlc_media_player_is_seekable(m_core.get())) {
        if (m_rateHeldAt >= 0)
            libvlc_media_player_set_rate(m_core.get(), m_rate);
        dropRateHold();
        return;
    }
    if (m_rateHeldAt < 0)
        libvlc_media_player_set_rate(m_core.get(), 1.0f);
    m_rateHeldAt = qMax(0, ms);
    m_rateHeldPlaying = 0;
    m_rateWatch->start();
}

void VlcMediaPlayer::checkRateBack()
{
    if (m_rateHeldAt < 0 || !m_core) {
        dropRateHold();
        return;
    }
    const libvlc_state_t state = libvlc_media_player_get_state(m_core.get());
    if (state == libvlc_Paused || state == libvlc_Opening || state == libvlc_Buffering)
        return; // the play after a pause goes on from the place, as the seek left it
    if (state == libvlc_Playing) {
        // libVLC's own time: the place it plays (time() reports a paused seek's place); a media
        // that never gets there (a stream that went elsewhere) gets its rate after 10 s of play
        const libvlc_time_t now = libvlc_media_player_get_time(m_core.get());
        if (now < libvlc_time_t(m_rateHeldAt) + RateBackPastMs(m_media.data())
            && ++m_rateHeldPlaying * m_rateWatch->interval() < 10000)
            return;
    }
    // played on far enough, or stopped, ended or failed meanwhile
    libvlc_media_player_set_rate(m_core.get(), m_rate);
    dropRateHold();
}

void VlcMediaPlayer::dropRateHold()
{
    m_rateHeldAt = -1;
    if (m_rateWatch)
        m_rateWatch->stop();
}

bool VlcMediaPlayer::seekable() const
{
    return m_core && libvlc_media_player_is_seekable(m_core.get());
}

QVariantMap VlcMediaPlayer::getStatistics() const
{
    QVariantMap stats;
    if (!m_core)
        return stats;
    const VlcMediaRef mediaRef(libvlc_media_player_get_media(m_core.get()));
    libvlc_media_t* media = mediaRef.get();
    if (!media)
        return stats;

    const int videoId = libvlc_video_get_track(m_core.get());
    const int audioId = libvlc_audio_get_track(m_core.get());
    const VlcMediaTracks tracks(media);
    const unsigned count = tracks.count();
    const libvlc_media_track_t* video = nullptr;
    const libvlc_media_track_t* audio = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* t = tracks[i];
        if (t->i_type == libvlc_track_video && (!video || t->i_id == videoId))
            video = t;
        else if (t->i_type == libvlc_track_audio && (!audio || t->i_id == audioId))
            audio = t;
    }

    qint64 audioBitRate = 0;
    if (audio) {
        stats.insert(QStringLiteral("audio_codec"), CodecName(libvlc_track_audio, audio->i_codec));
        audioBitRate = audio->i_bitrate;
        if (audioBitRate > 0)
            stats.insert(QStringLiteral("audio_bit_rate"), audioBitRate);
        stats.insert(QStringLiteral("audio_channels"), QString::number(audio->audio->i_channels));
        stats.insert(QStringLiteral("audio_sample_rate"), audio->audio->i_rate);
    }
    if (video) {
        stats.insert(QStringLiteral("video_codec"), CodecName(libvlc_track_video, video->i_codec));
        qint64 bitRate = video->i_bitrate;
        if (bitRate <= 0) {
            // Containers seldom state it: take the average rate of a local file, less the
            // sound, else the rate the demuxer measures.
            const QFileInfo file(m_media ? m_media->readName() : QString());
            const qint64 lengthMs = libvlc_media_player_get_length(m_core.get());
            if (m_media && m_media->isLocalFile() && file.isFile() && lengthMs > 0)
                bitRate = file.size() * 8000 / lengthMs - audioBitRate;
            else {
                libvlc_media_stats_t s;
                if (libvlc_media_get_stats(media, &s))
                    bitRate = static_cast<qint64>(s.f_demux_bitrate * 8000000.0) - audioBitRate;
            }
        }
        if (bitRate > 0)
            stats.insert(QStringLiteral("video_bit_rate"), bitRate);
        stats.insert(QStringLiteral("video_frame_rate_num"), video->video->i_frame_rate_num);
        stats.insert(QStringLiteral("video_frame_rate_den"), video->video->i_frame_rate_den);
    }
    return stats;
}
