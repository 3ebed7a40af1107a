#include "AVPlayer.h"

#include "AudioOutput.h"
#include "Filter.h"
#include "LongReads.h"
#include "PlayerSession.h"
#include "SessionTrace.h"
#include "VideoCapture.h"
#include "VideoRenderer.h"

#include <QTimer>
#include <cmath>
#include <thread>

namespace QtAV {

namespace {

constexpr int kDataCheckMs = 40;

} // namespace

AVPlayer::AVPlayer(QObject* parent)
    : QObject(parent)
    , m_clock(new AVClock(this))
    , m_capture(new VideoCapture(this))
    , m_notifyTimer(new QTimer(this))
    , m_dataTimer(new QTimer(this))
    , m_filters(std::make_shared<FilterChain>())
    , m_audio(new AudioOutput(this))
    , m_audioFilters(std::make_shared<AudioFilterChain>())
{
    registerMetaTypes();
    m_clock->setClockType(AVClock::ExternalClock);
    m_notifyTimer->setInterval(m_notifyInterval);
    connect(m_notifyTimer, &QTimer::timeout, this, &AVPlayer::onNotifyTimer);
    // often enough that the clock stops within a picture or two of where the data ran out
    m_dataTimer->setInterval(kDataCheckMs);
    m_dataTimer->setTimerType(Qt::PreciseTimer);
    connect(m_dataTimer, &QTimer::timeout, this, &AVPlayer::onDataTimer);
}

AVPlayer::~AVPlayer()
{
    m_audio->close();  // a write waiting for room gives up
    releaseSession();  // nothing is emitted from here on
    m_audio->close();
    if (m_renderer)
        m_renderer->m_player = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_audioFilters->mutex);
        for (AudioFilter* f : m_audioFilters->filters)
            f->m_player = nullptr;
        m_audioFilters->filters.clear();
    }
    std::lock_guard<std::mutex> lock(m_filters->mutex);
    for (VideoFilter* f : m_filters->filters)
        f->m_player = nullptr;
    m_filters->filters.clear();
}

void AVPlayer::dropSession()
{
    m_audio->close(); // a write waiting for room gives up
    releaseSession();
    m_audio->close(); // also when the session opened it meanwhile
}

void AVPlayer::releaseSession()
{
    if (!m_session)
        return;
    // A session still opening its input may wait there for long (a server that holds on, a
    // name that blocks in the system): it is let go and ends on a thread of its own, so the
    // window never waits for it. Any other session is joined here, unless a read of it does not
    // give up on the abort (a hung mount): it is let go in the same way after a bounded wait.
    if (m_session->detachWhileOpening() || !m_session->finish(LongReads::WaitBound())) {
        std::thread([session = std::move(m_session), running = LongReads::HoldLeftRunning()]() mutable {
            session.reset();
            running.reset();
        }).detach();
        return;
    }
    m_session.reset();
}

void AVPlayer::setStatus(MediaStatus status, bool notify)
{
    if (m_status == status)
        return;
    m_status = status;
    if (notify)
        emit mediaStatusChanged(status);
}

void AVPlayer::setFile(const QString& path)
{
    m_file = path;
}

bool AVPlayer::isSeekable() const
{
    return m_playing && m_session && m_session->isSeekable();
}

qint64 AVPlayer::duration() const
{
    return m_statistics.duration;
}

qint64 AVPlayer::position() const
{
    if (!m_playing)
        return 0;
    qint64 ms = qint64(std::llround(m_clock->value() * 1000.0));
    if (ms < 0)
        ms = 0;
    const qint64 d = duration();
    if (d > 0 && ms > d && !m_durationGrows)
        ms = d;
    return ms;
}

void AVPlayer::setGrowingDuration(qint64 ms)
{
    if (!m_playing)
        return;
    m_durationGrows = true;
    if (ms <= m_statistics.duration)
        return;
    m_statistics.duration = ms;
    emit durationChanged(ms);
}

void AVPlayer::setNotifyInterval(int ms)
{
    m_notifyInterval = ms > 0 ? ms : 1000;
    m_notifyTimer->setInterval(m_notifyInterval);
}

void AVPlayer::setRenderer(VideoRenderer* renderer)
{
    if (m_renderer == renderer)
        return;
    if (m_renderer) {
        m_renderer->m_player = nullptr;
        m_renderer->receive(VideoFrame());
    }
    if (renderer && renderer->m_player && renderer->m_player != this)
        renderer->m_player->setRenderer(nullptr);
    m_renderer = renderer;
    if (m_renderer) {
        m_renderer->m_player = this;
        m_renderer->receive(m_lastFrame);
    }
    if (m_session)
        m_session->setPreparer(m_renderer ? m_renderer->preparer() : nullptr);
}

void AVPlayer::rendererDestroyed(VideoRenderer* renderer)
{
    if (m_renderer == renderer) {
        m_renderer = nullptr;
        if (m_session)
            m_session->setPreparer(nullptr);
    }
}

VideoFrame AVPlayer::displayedFrame() const
{
    if (m_playing && m_session) {
        const VideoFrame shown = m_session->lastShownFrame();
        if (shown.isValid())
            return shown;
    }
    return m_lastFrame;
}

bool AVPlayer::installFilter(VideoFilter* filter, int index)
{
    if (!filter)
        return false;
    if (filter->m_player && filter->m_player != this)
        filter->uninstall();
    if (filter->m_output)
        filter->uninstall();
    std::lock_guard<std::mutex> lock(m_filters->mutex);
    m_filters->filters.removeAll(filter);
    const int at = index < 0 ? 0 : qMin(index, int(m_filters->filters.size()));
    m_filters->filters.insert(at, filter);
    filter->m_player = this;
    return true;
}

bool AVPlayer::uninstallFilter(VideoFilter* filter)
{
    std::lock_guard<std::mutex> lock(m_filters->mutex);
    const bool removed = m_filters->filters.removeAll(filter) > 0;
    if (removed)
        filter->m_player = nullptr;
    return removed;
}

bool AVPlayer::installFilter(AudioFilter* filter, int index)
{
    if (!filter)
        return false;
    if ((filter->m_player && filter->m_player != this) || filter->m_output)
        filter->uninstall();
    std::lock_guard<std::mutex> lock(m_audioFilters->mutex);
    m_audioFilters->filters.removeAll(filter);
    const int at = index < 0 ? 0 : qMin(index, int(m_audioFilters->filters.size()));
    m_audioFilters->filters.insert(at, filter);
    filter->m_player = this;
    return true;
}

bool AVPlayer::uninstallFilter(AudioFilter* filter)
{
    std::lock_guard<std::mutex> lock(m_audioFilters->mutex);
    const bool removed = m_audioFilters->filters.removeAll(filter) > 0;
    if (removed)
        filter->m_player = nullptr;
    return removed;
}

void AVPlayer::setSpeedWithFilter(bool withFilter)
{
    m_audioFilters->speedWithFilter = withFilter;
}

bool AVPlayer::isSpeedWithFilter() const
{
    return m_audioFilters->speedWithFilter.load();
}

QStringList AVPlayer::supportedVideoDecoders()
{
    return {QStringLiteral("VAAPI"), QStringLiteral("FFmpeg")};
}

void AVPlayer::setVideoDecoderPriority(const QStringList& names)
{
    QStringList accepted;
    for (const QString& n : names) {
        for (const QString& known : supportedVideoDecoders()) {
            if (n.compare(known, Qt::CaseInsensitive) == 0 && !accepted.contains(known))
                accepted << known;
        }
    }
    m_decoderPriority = accepted;
}

void AVPlayer::setBrightness(int value)
{
    m_brightness = qBound(-100, value, 100);
    if (m_renderer)
        m_renderer->updateUi();
}

void AVPlayer::setContrast(int value)
{
    m_contrast = qBound(-100, value, 100);
    if (m_renderer)
        m_renderer->updateUi();
}

void AVPlayer::setHue(int value)
{
    m_hue = qBound(-100, value, 100);
    if (m_renderer)
        m_renderer->updateUi();
}

void AVPlayer::setSaturation(int value)
{
    m_saturation = qBound(-100, value, 100);
    if (m_renderer)
        m_renderer->updateUi();
}

void AVPlayer::setSpeed(qreal speed)
{
    if (!(speed > 0) || qFuzzyCompare(speed, m_clock->speed()))
        return;
    m_clock->setSpeed(speed);
    if (m_session)
        m_session->wake();
    emit speedChanged(speed);
}

qreal AVPlayer::speed() const
{
    return m_clock->speed();
}

bool AVPlayer::setAudioStream(int number)
{
    if (number < 0 || (m_playing && number >= m_audioTracks.size()))
        return false;
    if (m_playing && m_session && number != m_currentAudio) {
        Statistics stats = m_statistics;
        if (!m_session->setAudioStream(number, &stats))
            return false;
        m_statistics.audio = stats.audio;
        m_statistics.audio_only = stats.audio_only;
        m_currentAudio = number;
        // read again from here, now with the new stream
        const qint64 at = position();
        const qint64 target = m_seekTarget;
        m_session->seek(double(at) / 1000.0);
        m_seekTarget = target;
        return true;
    }
    m_currentAudio = number;
    return true;
}

void AVPlayer::setExternalAudio(const QString& path)
{
    m_externalAudio = path;
}

void AVPlayer::setNetworkTimeouts(int openMs, int readMs)
{
    if (openMs > 0)
        m_openTimeout = openMs;
    if (readMs > 0)
        m_readTimeout = readMs;
}

// ------------------------------------------------------------------ transport

void AVPlayer::play(const QString& path)
{
    m_file = path;
    play();
}

void AVPlayer::play(const QString& path, int audioStream)
{
    m_file = path;
    m_startAudio = audioStream < 0 ? 0 : audioStream;
    play();
}

void AVPlayer::play()
{
    const quint64 generation = m_generation;
    if (m_playing)
        endSession(StalledMedia);
    else
        dropSession(); // a load still under way is dropped without notice
    if (generation != m_generation || m_file.isEmpty())
        return; // a receiver of stopped() has started something already
    startSession();
}

void AVPlayer::startSession()
{
    ++m_generation;
    m_statistics.reset();
    m_audioTracks.clear();
    m_lastFrame = VideoFrame();
    m_firstFrameShown = false;
    m_waiting = false;
    m_playingOut = false;
    m_seekTarget = -1;
    m_lastNotified = -1;
    m_clock->reset();
    m_clock->setHeld(true);
    m_clock->setInitialValue(0);

    if (m_startAudio >= 0) {
        m_currentAudio = m_startAudio;
        m_startAudio = -1;
    }
    SessionConfig config;
    config.url = m_file;
    config.decoderPriority = m_decoderPriority;
    config.audioStream = m_currentAudio < 0 ? 0 : m_currentAudio;
    config.openTimeoutMs = m_openTimeout;
    config.readTimeoutMs = m_readTimeout;
    config.audioOutput = m_audio;
    config.audioFilters = m_audioFilters;
    config.preparer = m_renderer ? m_renderer->preparer() : nullptr;
    m_audio->pause(false);

    const quint64 gen = m_generation;
    SessionCallbacks cb;
    cb.opened = [this, gen](const Statistics& s, const QVariantList& tracks) {
        QMetaObject::invokeMethod(this, [this, gen, s, tracks] { onOpened(gen, s, tracks); }, Qt::QueuedConnection);
    };
    cb.openFailed = [this, gen](const AVError& e) {
        QMetaObject::invokeMethod(this, [this, gen, e] { onOpenFailed(gen, e); }, Qt::QueuedConnection);
    };
    cb.playError = [this, gen](const AVError& e) {
        QMetaObject::invokeMethod(this, [this, gen, e] { onPlayError(gen, e); }, Qt::QueuedConnection);
    };
    cb.frameReady = [this, gen] {
        QMetaObject::invokeMethod(this, [this, gen] { onFrameReady(gen); }, Qt::QueuedConnection);
    };
    cb.ended = [this, gen](int serial) {
        QMetaObject::invokeMethod(this, [this, gen, serial] { onEnd(gen, serial); }, Qt::QueuedConnection);
    };
    m_session = std::make_unique<PlayerSession>(config, m_clock, m_filters, std::move(cb));
    setStatus(LoadingMedia);
    m_session->start();
}

void AVPlayer::endSession(MediaStatus finalStatus)
{
    m_playing = false;
    m_paused = false;
    m_waiting = false;
    m_playingOut = false;
    m_seekTarget = -1;
    m_notifyTimer->stop();
    m_dataTimer->stop();
    dropSession();
    m_audio->pause(false);
    m_lastFrame = VideoFrame();
    if (m_renderer)
        m_renderer->receive(VideoFrame());
    m_clock->reset();
    setStatus(finalStatus);
    emit stopped();
}

void AVPlayer::stop()
{
    if (!m_playing) {
        if (m_session) {
            // cancel an open under way; nothing had started, so nothing stops
            dropSession();
            setStatus(NoMedia);
        }
        return;
    }
    endSession(StalledMedia);
}

void AVPlayer::pause(bool p)
{
    if (!m_playing || m_paused == p)
        return;
    m_paused = p;
    m_clock->pause(p);
    m_audio->pause(p || (m_waiting && !m_playingOut));
    if (m_session)
        m_session->wake();
    if (p) {
        m_notifyTimer->stop();
        // Paused, nothing runs short: the data is looked at again on the play (a wait under
        // way is still watched to its end, which the status tells).
        if (!m_waiting)
            m_dataTimer->stop();
        // The place told last is up to a notify interval behind the picture paused on: the
        // place paused at is told before the pause, so that what is shown and kept of it is
        // that picture's.
        const qint64 at = position();
        if (at != m_lastNotified) {
            const quint64 generation = m_generation;
            m_lastNotified = at;
            emit positionChanged(at);
            if (generation != m_generation || !m_playing)
                return;
        }
    } else {
        m_notifyTimer->start();
        m_dataTimer->start();
    }
    emit paused(p);
}

void AVPlayer::togglePause()
{
    pause(!m_paused);
}

void AVPlayer::seek(qint64 ms)
{
    if (!m_playing || !m_session || !m_session->isSeekable())
        return;
    if (ms < 0)
        ms = 0;
    const qint64 d = duration();
    if (d > 0 && ms > d && !m_durationGrows)
        ms = d;
    m_seekTarget = ms;
    m_session->seek(double(ms) / 1000.0);
}

// ------------------------------------------------------------------ worker notices

void AVPlayer::onOpened(quint64 generation, const Statistics& stats, const QVariantList& audioTracks)
{
    if (generation != m_generation || !m_session)
        return;
    TraceStep("open received");
    m_statistics = stats;
    m_durationGrows = false;
    m_audioTracks = audioTracks;
    if (m_audioTracks.isEmpty())
        m_currentAudio = -1;
    else
        m_currentAudio = m_currentAudio >= 0 && m_currentAudio < m_audioTracks.size() ? m_currentAudio : 0;
    m_playing = true;
    m_paused = false;
    m_notifyTimer->start();
    m_dataTimer->start();
    // a receiver may stop or replace the media from any of these signals
    setStatus(LoadedMedia);
    if (generation != m_generation || !m_session)
        return;
    emit durationChanged(duration());
    if (generation != m_generation || !m_session)
        return;
    emit started();
}

void AVPlayer::onOpenFailed(quint64 generation, const AVError& e)
{
    if (generation != m_generation || !m_session)
        return;
    dropSession();
    m_statistics.reset();
    m_statistics.url = m_file;
    // One notice only: the error. The status reads InvalidMedia without a change signal, so
    // that a listener of both does not report the same failure twice.
    setStatus(InvalidMedia, false);
    emit error(e);
}

void AVPlayer::onPlayError(quint64 generation, const AVError& e)
{
    if (generation != m_generation || !m_playing)
        return;
    emit error(e);
    if (generation == m_generation && m_playing && m_session)
        endSession(StalledMedia);
}

void AVPlayer::onFrameReady(quint64 generation)
{
    if (generation != m_generation || !m_session || !m_playing)
        return;
    FrameItem item = m_session->takeFrame();
    if (!item.frame.isValid() || item.serial != m_session->serial())
        return;
    m_lastFrame = item.frame;
    if (item.seekFrame)
        TraceStep("first picture of a position received");
    if (m_renderer)
        m_renderer->receive(item.frame);
    if (item.seekFrame && m_seekTarget >= 0) {
        // the place asked for, unless the seek landed elsewhere (the last picture of a recording
        // still being written, for a place past what is written): then the picture's
        qint64 p = m_seekTarget;
        const qint64 shown = qint64(std::llround(item.frame.timestamp() * 1000.0));
        if (item.frame.timestamp() >= 0 && qAbs(shown - p) > 500)
            p = qMax<qint64>(0, shown);
        m_seekTarget = -1;
        m_lastNotified = p;
        emit seekFinished(p);
        if (generation != m_generation || !m_session)
            return;
        emit positionChanged(p);
        if (generation != m_generation || !m_session)
            return;
    }
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        if (!m_waiting)
            setStatus(BufferedMedia);
    }
}

void AVPlayer::onEnd(quint64 generation, int serial)
{
    if (generation != m_generation || !m_playing || !m_session || serial != m_session->serial())
        return;
    endSession(EndOfMedia);
}

void AVPlayer::onNotifyTimer()
{
    if (!m_playing)
        return;
    const qint64 p = position();
    if (p != m_lastNotified) {
        m_lastNotified = p;
        emit positionChanged(p);
    }
}

void AVPlayer::onDataTimer()
{
    if (!m_playing || !m_session)
        return;
    if (!m_waiting) {
        double holdAt = -1;
        if (!m_session->runsShort(&holdAt))
            return;
        // the clock stops where the pictures and sound stopped, and the sound written waits
        // with it
        m_waiting = true;
        m_clock->startWaiting(holdAt);
        m_audio->pause(true);
        const quint64 generation = m_generation;
        setStatus(BufferingMedia);
        if (generation == m_generation && m_playing)
            onNotifyTimer(); // the place held, at once
        return;
    }
    if (m_playingOut && m_session->inputFailed())
        return; // the failure ends the wait
    if (!m_playingOut && !m_session->hasEnoughAgain())
        return;
    m_clock->endWaiting();
    m_audio->pause(m_paused);
    m_session->wake();
    if (!m_playingOut && m_session->inputFailed()) {
        // nothing more comes: what was read plays out, then the failure is reported
        m_playingOut = true;
        return;
    }
    // enough to go on (or, after a failure, a seek that reads again)
    m_waiting = false;
    m_playingOut = false;
    if (m_paused)
        m_dataTimer->stop();
    setStatus(m_firstFrameShown ? BufferedMedia : LoadedMedia);
}

} // namespace QtAV
