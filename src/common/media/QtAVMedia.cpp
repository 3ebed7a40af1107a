#include "QtAVMedia.h"

#include "GrowingLength.h"
#include "MediaInfoText.h"
#include "QtAV.h"
#include "SubtitleSource.h"

#include <QOpenGLContext>
#include <QWidget>
#include <climits>
#include <cmath>

namespace {

const QString kIsVideo = QStringLiteral("is_video");

// A tempo value as the filter options carry it: "2.0", "1.25", "0.5".
QString TempoText(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0')) && !t.endsWith(QLatin1String(".0")))
        t.chop(1);
    return t;
}

} // namespace

QtAVMedia::QtAVMedia(QObject* parent)
    : BaseMedia(parent)
{
}

QtAVMedia::~QtAVMedia()
{
    DestroyMedia();
    delete m_subtitleFilter;
    m_subtitleFilter = nullptr;
    delete m_audioFilter;
    m_audioFilter = nullptr;
    delete m_videoFilter;
    m_videoFilter = nullptr;
    delete m_avPlayer;
    m_avPlayer = nullptr;
}

BaseMedia::ENMeideType QtAVMedia::type() const
{
    return kMediaType_QtAV;
}

bool QtAVMedia::isReady()
{
    return m_ready;
}

QString QtAVMedia::GetMediaFilePath()
{
    return m_requests.current().path;
}

// The current request's options become the media's properties.
void QtAVMedia::TakeCurrentOptions()
{
    m_lists.properties = m_requests.current().options;
    m_lists.ForgetEmbeddedChoices();
}

void QtAVMedia::StartCurrent()
{
    // a new media starts without the subtitle file of the one before; its own is chosen when
    // it has started
    if (m_subtitleFilter && !m_subtitleFilter->file().isEmpty()) {
        m_subtitleFilter->setEnabled(false);
        m_subtitleFilter->setFile(QString());
    }
    // nor with its fonts: this one's are read with its tracks
    if (m_subtitleFilter)
        m_subtitleFilter->setFonts({});
    if (m_growing)
        m_growing->Close();
    const QString path = m_requests.current().path;
    if (m_embedded) {
        m_embedded->Cancel();
        m_embedded->StartProbe(path);
        // a track chosen before is read out of the media while it starts
        const int number =
            EmbeddedSubtitles::NumberOf(m_lists.properties.value(QStringLiteral("subtitle_select")).toString());
        if (number >= 0)
            m_embedded->RequestTrack(path, number);
    }
    // the audio track chosen for this media before (its place in the list): it is read from
    // the start; a media without that track plays its first
    bool ok = false;
    const int track = m_requests.current().options.value(QStringLiteral("track")).toInt(&ok);
    m_avPlayer->play(path, ok && track > 0 ? track : 0);
}

void QtAVMedia::PlayMediaFile(const QString& path, const QVariantMap& options)
{
    if (!m_avPlayer)
        return;
    // a subtitle still being prepared belongs to the media before
    ++m_subtitleSerial;
    ++m_mediaSerial;
    // The playing media stays current, with its own options (a choice made meanwhile is its
    // own), until its stop is reported.
    const bool playing = m_avPlayer->isPlaying() || m_avPlayer->isPaused();
    if (playing && !m_requests.isBusy())
        m_requests.StartReplacing(m_lists.properties);
    if (!m_requests.Ask(path, options)) {
        // only the newest request waits for the stop, and is played after it
        if (playing)
            m_avPlayer->stop();
        return;
    }
    TakeCurrentOptions();
    StartCurrent();
}

void QtAVMedia::StopMediaPlay()
{
    if (!m_avPlayer)
        return;
    DropWaitingRequest();
    m_waiting = false; // a stop ends a wait for data without a word
    if (m_growing)
        m_growing->Close();
    m_avPlayer->stop();
}

// The request waiting for the replaced media's stop is dropped: the replaced media and its
// options (never given up for the waiting request's) stay the current ones.
void QtAVMedia::DropWaitingRequest()
{
    m_requests.Drop();
}

void QtAVMedia::ToggleMediaPlay()
{
    if (m_avPlayer && m_avPlayer->isPlaying())
        m_avPlayer->togglePause();
}

void QtAVMedia::PauseMediaPlay(bool pause)
{
    if (m_avPlayer && m_avPlayer->isPlaying())
        m_avPlayer->pause(pause);
}

void QtAVMedia::InitMedia(QWidget*, int subtitleEngine, bool hardwareDecode, int renderer)
{
    if (m_ready)
        return;
    if (!m_avPlayer) {
        QtAV::setFFmpegLogLevel("error");

        m_subtitleFilter = new QtAV::SubtitleFilter(this);
        m_subtitleFilter->setEngines({subtitleEngine == 0 ? QStringLiteral("LibASS") : QStringLiteral("FFmpeg")});
        m_subtitleFilter->setCodec("AutoDetect");
        m_subtitleFilter->setEnabled(false);
        m_subtitleFilter->setAutoLoad(false);
        m_subtitleFilter->setColor(QColor(128, 128, 128, 255));

        m_avPlayer = new QtAV::AVPlayer(this);
        m_avPlayer->setNotifyInterval(250);
        // a network stream that stalls is given up after the same wait on both engines
        m_avPlayer->setNetworkTimeouts(0, kStreamStallMs);
        if (hardwareDecode)
            m_avPlayer->setVideoDecoderPriority({QStringLiteral("VAAPI"), QStringLiteral("FFmpeg")});

        connect(m_avPlayer, SIGNAL(paused(bool)), this, SIGNAL(SignalMediaPaused(bool)));
        connect(m_avPlayer, SIGNAL(positionChanged(qint64)), this, SIGNAL(SignalMediaPositionChanged(qint64)));
        connect(m_avPlayer, &QtAV::AVPlayer::positionChanged, this,
                [this](qint64 ms) { m_reachedMs = qMax(m_reachedMs, ms); });
        connect(m_avPlayer, &QtAV::AVPlayer::durationChanged, this, [this](qint64 ms) {
            if (ms > 0)
                m_lengthMs = ms;
        });
        // A file still being written plays on past the length it stated at the open: the place
        // and the seeks are no longer held to it, and its new length is told as it is read.
        m_growing = new GrowingLength(this);
        connect(m_avPlayer, &QtAV::AVPlayer::positionChanged, m_growing, &GrowingLength::Passed);
        connect(m_growing, &GrowingLength::Grown, this, [this](qint64 ms) {
            if (!m_avPlayer)
                return;
            m_avPlayer->setGrowingDuration(ms);
            emit SignalMediaStopPosChanged(int(qMin<qint64>(mediaStopPos(), INT_MAX)));
        });
        connect(m_avPlayer, SIGNAL(started()), this, SLOT(SlotMediaPlayStarted()));
        // The stop is handled from the event loop, as a stop reported by decoding threads
        // would be; the media status is taken when the stop happens.
        connect(m_avPlayer, &QtAV::AVPlayer::stopped, this, [this] {
            m_stopStatuses.enqueue(int(m_avPlayer->mediaStatus()));
            QMetaObject::invokeMethod(this, "SlotMediaPlayStopped", Qt::QueuedConnection);
        });
        connect(m_avPlayer, SIGNAL(error(QtAV::AVError)), this, SLOT(SlotMediaPlayError(QtAV::AVError)));
        connect(m_avPlayer, SIGNAL(mediaStatusChanged(QtAV::MediaStatus)), this,
                SLOT(SlotMediaStateChanged(QtAV::MediaStatus)));
        connect(m_avPlayer->videoCapture(), SIGNAL(saved(QString)), this, SIGNAL(SignalMediaCaptureSaved(QString)));
        connect(m_avPlayer->videoCapture(), SIGNAL(failed()), this, SIGNAL(SignalMediaCaptureFailed()));
        connect(m_subtitleFilter, SIGNAL(loaded(QString)), this, SIGNAL(SignalMediaSubtitleLoaded(QString)));
        m_embedded = new EmbeddedSubtitles::Extractor(this);
        m_embedded->setReadFonts(subtitleEngine == 0); // for libass, which draws styled subtitles
        connect(m_embedded, &EmbeddedSubtitles::Extractor::Probed, this, &QtAVMedia::EmbeddedTracksRead);
        connect(m_embedded, &EmbeddedSubtitles::Extractor::Prepared, this, &QtAVMedia::EmbeddedTrackPrepared);
        connect(m_embedded, &EmbeddedSubtitles::Extractor::PicturesPrepared, this,
                &QtAVMedia::EmbeddedPicturesPrepared);

        m_subtitleFilter->setPlayer(m_avPlayer);

        m_videoFilter = new QtAV::LibAVFilterVideo(this);
        m_videoFilter->setEnabled(true);
        m_avPlayer->installFilter(m_videoFilter, INT_MAX);
        m_videoFilter->setOptions(QString());

        m_audioFilter = new QtAV::LibAVFilterAudio(this);
        m_audioFilter->setEnabled(true);
        m_audioFilter->installTo(m_avPlayer);
        m_audioFilter->setOptions(QString());
    }
    QtAV::VideoRenderer* r =
        QtAV::VideoRenderer::create(renderer == 1 ? QtAV::VideoRendererId_GLWidget2 : QtAV::VideoRendererId_OpenGLWidget);
    if (!setMediaRenderer(r)) {
        // without a widget there is nothing to show: the engine is not ready
        if (r && r->widget())
            delete r->widget();
        else
            delete r;
        return;
    }
    m_ready = true;
}

bool QtAVMedia::setMediaRenderer(QtAV::VideoRenderer* r)
{
    if (!r || !r->widget() || !m_avPlayer)
        return false;
    m_subtitleFilter->uninstall();
    r->widget()->setMouseTracking(true);
    m_avPlayer->setRenderer(r);
    m_videoRenderer = r;
    m_rendererWidget = r->widget();
    m_subtitleFilter->installTo(r);
    r->opengl()->setUserShader(nullptr);
    return true;
}

void QtAVMedia::DestroyMedia()
{
    if (!m_videoRenderer)
        return;
    if (!m_rendererWidget) {
        // the host deleted the widget (and with it the renderer, which the player and the
        // subtitle filter have let go of): only the playback is left to stop
        m_videoRenderer = nullptr;
        if (m_avPlayer) {
            DropWaitingRequest();
            m_avPlayer->stop();
        }
        return;
    }
    // nothing may draw into the renderer while it goes
    if (m_avPlayer) {
        // a request waiting for a stop is dropped like any other: the old media stays current
        DropWaitingRequest();
        m_avPlayer->stop();
        m_avPlayer->setRenderer(nullptr);
    }
    if (m_subtitleFilter)
        m_subtitleFilter->uninstall();
    QtAV::VideoRenderer* r = m_videoRenderer;
    m_videoRenderer = nullptr;
    m_rendererWidget = nullptr;
    if (QOpenGLContext* gl = r->opengl()->openGLContext())
        gl->doneCurrent();
    if (QWidget* w = r->widget())
        delete w; // the widget is the renderer
    else
        delete r;
}

QWidget* QtAVMedia::MediaWidget()
{
    return m_rendererWidget ? m_videoRenderer->widget() : nullptr;
}

// What the started media is by its streams: a video when it has a picture stream (a cover
// picture does not count), sound otherwise, whatever its name says. Before the start the name
// decides.
bool QtAVMedia::isVideo()
{
    if (m_avPlayer && m_avPlayer->isPlaying())
        return hasVideoFrame();
    return m_lists.properties.value(kIsVideo).toBool();
}

bool QtAVMedia::hasVideoFrame()
{
    if (!m_avPlayer || !m_avPlayer->isPlaying())
        return false;
    const QtAV::Statistics& s = m_avPlayer->statistics();
    return s.video_only.width > 0 && s.video_only.height > 0;
}

bool QtAVMedia::isMediaPlaying()
{
    return m_avPlayer && m_avPlayer->isPlaying();
}

QVariantMap QtAVMedia::getMediaInfoMap()
{
    QVariantMap map;
    if (!m_avPlayer)
        return map;
    const QtAV::Statistics s = m_avPlayer->statistics();
    MediaInfoText::AddFileFacts(map, s.url);
    map.insert(QStringLiteral("duration"), qint64(mediaStopPos() / 1000));
    map.insert(QStringLiteral("video_decoder"), s.video.decoder);
    map.insert(QStringLiteral("video_codec"), s.video.codec);
    if (s.video.bit_rate > 0)
        map.insert(QStringLiteral("video_bit_rate"), MediaInfoText::BitRate(s.video.bit_rate));
    if (s.video.frame_rate > 0)
        map.insert(QStringLiteral("video_frame_rate"), MediaInfoText::FrameRate(s.video.frame_rate));
    const int w = s.video_only.width;
    const int h = s.video_only.height;
    if (w > 0 && h > 0) {
        map.insert(QStringLiteral("video_ratio"), MediaInfoText::Ratio(w, h));
        map.insert(QStringLiteral("video_resolution"), MediaInfoText::Resolution(w, h));
    }
    map.insert(QStringLiteral("audio_codec"), s.audio.codec);
    map.insert(QStringLiteral("audio_bit_rate"), MediaInfoText::BitRate(s.audio.bit_rate));
    map.insert(QStringLiteral("audio_channels"), QString::number(s.audio_only.channels));
    map.insert(QStringLiteral("audio_sample_rate"), MediaInfoText::SampleRate(s.audio_only.sample_rate));
    return map;
}

QVariantMap QtAVMedia::getPropertyInfoMap()
{
    return m_lists.properties;
}

QSize QtAVMedia::getVideoSize()
{
    if (!m_avPlayer)
        return QSize(-1, -1);
    const QtAV::Statistics& s = m_avPlayer->statistics();
    return QSize(s.video_only.width, s.video_only.height);
}

void QtAVMedia::setMediaVolume(double volume)
{
    if (!m_avPlayer)
        return;
    QtAV::AudioOutput* out = m_avPlayer->audio();
    if (out && std::fabs(out->volume() - volume) >= 0.00001)
        out->setVolume(volume);
}

void QtAVMedia::setMediaRatio(int id)
{
    if (!m_avPlayer)
        return;
    if (QtAV::VideoRenderer* r = m_avPlayer->renderer()) {
        switch (id) {
        case 0:
            r->setOutAspectRatioMode(QtAV::VideoRenderer::VideoAspectRatio);
            break;
        case 1:
            r->setOutAspectRatioMode(QtAV::VideoRenderer::CustomAspectRation);
            r->setOutAspectRatio(4.0 / 3.0);
            break;
        case 2:
            r->setOutAspectRatioMode(QtAV::VideoRenderer::CustomAspectRation);
            r->setOutAspectRatio(16.0 / 9.0);
            break;
        case 3:
            r->setOutAspectRatioMode(QtAV::VideoRenderer::CustomAspectRation);
            r->setOutAspectRatio(1.0);
            break;
        case 4:
            r->setOutAspectRatioMode(QtAV::VideoRenderer::RendererAspectRatio);
            break;
        default:
            break;
        }
    }
    m_lists.properties.insert(QStringLiteral("ratio"), id);
}

void QtAVMedia::setMediaOrientation(int degrees)
{
    if (!m_avPlayer || !m_avPlayer->renderer())
        return;
    m_avPlayer->renderer()->setOrientation(degrees > 360 ? degrees - 360 : degrees);
}

// The renderer takes the value (-100..100 as -1..1); the player-wide one goes back to neutral.
void QtAVMedia::setPictureValue(void (QtAV::VideoRenderer::*rendererSet)(qreal), void (QtAV::AVPlayer::*playerSet)(int),
                                const QString& key, int value)
{
    if (!m_avPlayer || !m_avPlayer->renderer())
        return;
    (m_avPlayer->renderer()->*rendererSet)(value / 100.0);
    (m_avPlayer->*playerSet)(0);
    m_lists.properties.insert(key, value);
}

void QtAVMedia::setMediaBrightness(int value)
{
    setPictureValue(&QtAV::VideoRenderer::setBrightness, &QtAV::AVPlayer::setBrightness, QStringLiteral("brightness"),
                    value);
}

void QtAVMedia::setMediayContrast(int value)
{
    setPictureValue(&QtAV::VideoRenderer::setContrast, &QtAV::AVPlayer::setContrast, QStringLiteral("contrast"), value);
}

void QtAVMedia::setMediaHue(int value)
{
    setPictureValue(&QtAV::VideoRenderer::setHue, &QtAV::AVPlayer::setHue, QStringLiteral("hue"), value);
}

void QtAVMedia::setMediaSaturation(int value)
{
    setPictureValue(&QtAV::VideoRenderer::setSaturation, &QtAV::AVPlayer::setSaturation, QStringLiteral("saturation"),
                    value);
}

void QtAVMedia::setMediaAudioChannel(int id)
{
    if (!m_avPlayer)
        return;
    QtAV::AudioOutput* out = m_avPlayer->audio();
    if (!out || !out->isAvailable() || id < 0 || id > 4)
        return;
    // 4 is the source's own layout: it restores what 0 - 3 changed
    const auto layout = QtAV::AudioFormat::ChannelLayout(id);
    if (out->audioFormat().channelLayout() == layout)
        return;
    // the source's own channels in its layout, two in the others
    const QtAV::AudioFormat format = out->formatForLayout(layout);
    if (out->isSupported(format) || !format.isValid())
        out->setAudioFormat(format);
    m_lists.properties.insert(QStringLiteral("channel"), id);
}

// id is the track's place in the audio-track list (-1: no sound, which this engine cannot
// do: the choice is only kept).
void QtAVMedia::setMediaAudioTrack(int id)
{
    // a choice made here replaces one an earlier version stored as a libVLC track id
    m_lists.properties.remove(QStringLiteral("track_vlc_id"));
    if (!m_avPlayer || id == m_avPlayer->currentAudioStream())
        return;
    if (id != -1 && m_avPlayer->isPlaying() && (id < 0 || id >= m_avPlayer->audioStreamCount()))
        return; // no such place in the list
    m_avPlayer->setExternalAudio(QString());
    m_avPlayer->setAudioStream(id);
    m_lists.properties.insert(QStringLiteral("track"), id);
}

void QtAVMedia::PrepareGraphics()
{
    if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") || QtAV::GLWidgetRenderer::hasGraphicsDevice())
        return;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
}

QString QtAVMedia::TempoChain(int percent)
{
    switch (percent) {
    case 50:
        return QStringLiteral("atempo=tempo=0.5");
    case 75:
        return QStringLiteral("atempo=tempo=0.75");
    case 100:
        return QString();
    case 125:
        return QStringLiteral("atempo=tempo=1.25");
    case 150:
        return QStringLiteral("atempo=tempo=1.5");
    case 200:
        return QStringLiteral("atempo=tempo=2.0");
    case 300:
        return QStringLiteral("atempo=tempo=2.0,atempo=tempo=1.5");
    case 400:
        return QStringLiteral("atempo=tempo=2.0,atempo=tempo=2.0");
    default:
        break;
    }
    if (percent <= 0)
        return QString();
    // any other speed: stages of at most 2.0 (or at least 0.5) and the rest, so that the sound
    // keeps pace with the pictures
    double rest = percent / 100.0;
    QStringList stages;
    while (rest > 2.0 + 1e-9) {
        stages << QStringLiteral("atempo=tempo=2.0");
        rest /= 2.0;
    }
    while (rest < 0.5 - 1e-9) {
        stages << QStringLiteral("atempo=tempo=0.5");
        rest /= 0.5;
    }
    if (std::fabs(rest - 1.0) > 1e-9 || stages.isEmpty())
        stages << QStringLiteral("atempo=tempo=%1").arg(TempoText(rest));
    return stages.join(QLatin1Char(','));
}

void QtAVMedia::setMediaSpeed(int percent)
{
    if (!m_avPlayer || percent <= 0)
        return;
    m_avPlayer->setSpeedWithFilter(true);
    m_avPlayer->setSpeed(percent / 100.0);
    if (QtAV::AVClock* clock = m_avPlayer->masterClock()) {
        QtAV::AudioOutput* out = m_avPlayer->audio();
        const bool audioClock = percent == 100 && m_avPlayer->audioStreamCount() > 0 && out && out->isOpen();
        clock->setClockAuto(percent == 100);
        clock->setClockType(audioClock ? QtAV::AVClock::AudioClock : QtAV::AVClock::ExternalClock);
        const double v = clock->videoTime();
        if (!audioClock && v > 0)
            clock->updateExternalClock(qint64((v - clock->initialValue()) * 1000.0));
    }
    if (m_audioFilter)
        m_audioFilter->setOptions(TempoChain(percent));
}

void QtAVMedia::setMediaSubtitleFile(const QString& path)
{
    if (!m_subtitleFilter)
        return;
    const quint64 serial = ++m_subtitleSerial;
    const int number = EmbeddedSubtitles::NumberOf(path);
    if (number >= 0) {
        // A track of the media: its text is read out of the media off this thread, checked as
        // a file's is, and shown when ready (EmbeddedTrackPrepared); a picture track's packets
        // are read out the same way and drawn by the filter (EmbeddedPicturesPrepared). As with
        // a file, the subtitle shown stays until then, and stays chosen if the track is not shown.
        const bool reading = m_embedded && !m_embedded->pending().isEmpty();
        if (m_subtitleFilter->file() == path) {
            if (m_embedded)
                m_embedded->Cancel(); // shown already: a track read for a choice since is dropped
        } else if (m_embedded && m_embedded->pending() != path) {
            m_embedded->RequestTrack(GetMediaFilePath(), number);
        }
        m_lists.ChooseEmbedded(path, reading);
        return;
    }
    if (m_embedded)
        m_embedded->Cancel();
    if (!path.isEmpty()) {
        // the file is read, decoded and checked once, a large one away from the window thread;
        // the filter is given its UTF-8 text unless another choice or media came meanwhile
        SubtitleSource::PrepareThen(path, this, [this, path, serial](const SubtitleSource::Prepared& prepared,
                                                                     const QString&) {
            if (serial != m_subtitleSerial || !m_subtitleFilter)
                return;
            if (prepared.refused) {
                emit SignalMediaSubtitleRefused(path, prepared.reason);
                return;
            }
            m_subtitleFilter->setEnabled(true);
            m_subtitleFilter->setFile(path, prepared.text);
            m_lists.properties.insert(QStringLiteral("subtitle_select"), path);
        });
        return;
    }
    m_subtitleFilter->setEnabled(false);
    m_subtitleFilter->setFile(QString());
    m_lists.properties.insert(QStringLiteral("subtitle_select"), path);
}

void QtAVMedia::setMediaSubtitleDelay(double delay)
{
    if (m_subtitleFilter)
        m_subtitleFilter->setDelay(delay);
}

qint64 QtAVMedia::mediaStartPos()
{
    return m_avPlayer ? m_avPlayer->mediaStartPosition() : 0;
}

qint64 QtAVMedia::mediaStopPos()
{
    return m_avPlayer ? m_avPlayer->mediaStopPosition() : 0;
}

qint64 QtAVMedia::mediaCurrentPos()
{
    return m_avPlayer ? m_avPlayer->position() : 0;
}

void QtAVMedia::seekMediaPos(qint64 ms)
{
    if (m_avPlayer)
        m_avPlayer->seek(ms);
}

void QtAVMedia::captureVideoFrame(const QString& dir, const QString& name, const QString& format)
{
    if (!m_avPlayer)
        return;
    QtAV::VideoCapture* c = m_avPlayer->videoCapture();
    c->setCaptureDir(dir);
    c->setQuality(100);
    c->setOriginalFormat(false);
    c->setSaveFormat(format);
    c->setCaptureName(name);
    c->capture();
}

// Turns the picture further by degrees (counter-clockwise), kept within 1..360.
void QtAVMedia::RotateBy(int degrees)
{
    if (!m_avPlayer || !m_avPlayer->renderer())
        return;
    QtAV::VideoRenderer* r = m_avPlayer->renderer();
    const int o = r->orientation() + degrees;
    r->setOrientation(o > 360 ? o - 360 : o);
}

void QtAVMedia::mediaRotateLeft()
{
    RotateBy(90);
}

void QtAVMedia::mediaRotateRight()
{
    RotateBy(270);
}

void QtAVMedia::mediaRotateReset()
{
    if (m_avPlayer && m_avPlayer->renderer())
        m_avPlayer->renderer()->setOrientation(0);
}

int QtAVMedia::getAudioCurrentTrack()
{
    return m_avPlayer ? m_avPlayer->currentAudioStream() : 0;
}

QVariantList QtAVMedia::getAudioTracks()
{
    return m_lists.audioTracks;
}

QString QtAVMedia::getVideoCurrentSubtitle()
{
    if (!m_subtitleFilter)
        return QString();
    // a track of the media being read out counts as chosen
    if (m_embedded && !m_embedded->pending().isEmpty())
        return m_embedded->pending();
    return m_subtitleFilter->file();
}

QVariantList QtAVMedia::getVideoSubtitles()
{
    return m_lists.subtitles;
}

void QtAVMedia::LoadNewSubtitleFile(const QString& path)
{
    if (path.isEmpty() || !m_subtitleFilter)
        return;
    AddCheckedSubtitle(path, &m_lists, &m_mediaSerial);
}

QStringList QtAVMedia::getSupportedSubtitleSuffixes()
{
    return m_subtitleFilter ? m_subtitleFilter->supportedSuffixes() : QStringList();
}

// ------------------------------------------------------------------ player notices

void QtAVMedia::SlotMediaPlayStarted()
{
    if (!m_avPlayer)
        return;
    // a new media: an error of the one before says nothing about how this one ends
    m_errorWhilePlaying = false;
    m_videoKnown = false;
    m_waiting = false;
    m_reachedMs = 0;
    m_lengthMs = qMax<qint64>(0, mediaStopPos());
    if (m_growing)
        m_growing->Open(GrowingLength::FileOf(m_avPlayer->file()), m_lengthMs);
    m_lists.properties.insert(kIsVideo, isVideo());
    emit SignalMediaStarted();
    InitAudioTrack();
    ReportVideoIfKnown();
}

void QtAVMedia::ReportVideoIfKnown()
{
    if (m_videoKnown || !hasVideoFrame())
        return;
    m_videoKnown = true;
    InitVideoSubtitle();
    emit SignalMediaVideoKnown();
}

void QtAVMedia::SlotMediaPlayStopped()
{
    const int status = m_stopStatuses.isEmpty() ? int(QtAV::UnknownMediaStatus) : m_stopStatuses.dequeue();
    if (!m_avPlayer)
        return;
    m_waiting = false;
    if (m_requests.state() == MediaRequests::State::Replacing) {
        // the replaced media has stopped: the request that waited for it becomes current
        const QString old = m_requests.current().path;
        const MediaRequests::Request next = m_requests.Settle();
        m_requests.Ask(next.path, next.options);
        TakeCurrentOptions();
        emit SignalMediaInterrupt(old);
        StartCurrent();
        return;
    }
    if (m_errorWhilePlaying) {
        emit SignalMediaStopped();
    } else if (status == QtAV::EndOfMedia && IsBrokenStreamEnd(GetMediaFilePath(), m_reachedMs, m_lengthMs)) {
        // the server went away and the data read ran out: a failure while playing, and the
        // stop that follows keeps the place reached
        qWarning("QtAVMedia: the stream ended at %lld ms of %lld ms", m_reachedMs, m_lengthMs);
        emit SignalMediaError(1);
        emit SignalMediaStopped();
    } else if (status == QtAV::EndOfMedia) {
        emit SignalMediaEnd();
    }
    else if (status == QtAV::StalledMedia)
        emit SignalMediaStopped();
}

void QtAVMedia::SlotMediaPlayError(const QtAV::AVError&)
{
    m_waiting = false; // an error ends a wait for data without a word
    if (m_requests.current().path.isEmpty())
        return;
    // the request waiting for this stop is dropped; the media that failed stays current
    DropWaitingRequest();
    if (isMediaPlaying()) {
        m_errorWhilePlaying = true;
        emit SignalMediaError(1);
    } else {
        m_errorWhilePlaying = false;
        m_requests.ForgetCurrent();
        emit SignalMediaError(0);
    }
}

void QtAVMedia::SlotMediaStateChanged(QtAV::MediaStatus status)
{
    // A wait for data of the playing media, and its end when the player goes on; a stop or an
    // error ends it without a word.
    if (status == QtAV::BufferingMedia) {
        if (!m_waiting && m_avPlayer && m_avPlayer->isPlaying()) {
            m_waiting = true;
            emit SignalMediaWaiting(true);
        }
        return;
    }
    if (m_waiting) {
        m_waiting = false;
        if ((status == QtAV::BufferedMedia || status == QtAV::LoadedMedia) && m_avPlayer && m_avPlayer->isPlaying())
            emit SignalMediaWaiting(false);
    }
    // The first picture of a media whose picture size was not known at its start.
    if (status == QtAV::BufferedMedia) {
        ReportVideoIfKnown();
        return;
    }
    if (status != QtAV::InvalidMedia || m_requests.current().path.isEmpty())
        return;
    DropWaitingRequest();
    emit SignalMediaError(0);
}

// ------------------------------------------------------------------ lists

void QtAVMedia::InitAudioTrack()
{
    if (!m_avPlayer)
        return;
    m_lists.audioTracks.clear();
    const QVariantList tracks = m_avPlayer->internalAudioTracks();
    for (const QVariant& t : tracks) {
        const QVariantMap m = t.toMap();
        const QString title = m.contains(QStringLiteral("title")) ? m.value(QStringLiteral("title")).toString() : QString();
        const QVariant id = m.contains(QStringLiteral("id")) ? m.value(QStringLiteral("id")) : QVariant();
        m_lists.audioTracks.append(MediaTrackLists::TrackEntry(title, id));
        if (id.isValid() && id.toInt() == -1)
            setMediaAudioTrack(-1);
    }
}

void QtAVMedia::InitVideoSubtitle()
{
    if (!m_subtitleFilter)
        return;
    ListEmbeddedTracks();
    const MediaTrackLists::SubtitleChoice choice = m_lists.RebuildSubtitles(FindSubtitleFile(GetMediaFilePath()));
    if (choice.off)
        setMediaSubtitleFile(QString());
    else if (!choice.show.isEmpty())
        setMediaSubtitleFile(choice.show);
}

void QtAVMedia::ListEmbeddedTracks()
{
    m_lists.ListEmbedded(m_embedded, GetMediaFilePath(), true);
}

void QtAVMedia::EmbeddedTracksRead(const QString& mediaPath)
{
    // the fonts the media carries, for whichever subtitle it shows
    if (mediaPath == GetMediaFilePath())
        m_subtitleFilter->setFonts(m_embedded->fonts());
    // the list is built when the picture is known; tracks read after that are added to it
    if (!m_videoKnown || mediaPath != GetMediaFilePath() || m_embedded->tracks().isEmpty())
        return;
    // the list was built before they were read: built again, and the track flagged as default
    // shown when nothing else was chosen
    const QString shown = getVideoCurrentSubtitle();
    ListEmbeddedTracks();
    const MediaTrackLists::SubtitleChoice choice = m_lists.RebuildSubtitles(FindSubtitleFile(mediaPath));
    if (EmbeddedSubtitles::NumberOf(choice.show) >= 0 && choice.show != shown)
        setMediaSubtitleFile(choice.show);
}

void QtAVMedia::EmbeddedTrackPrepared(const QString& mediaPath, const QString& token,
                                      const SubtitleSource::Prepared& prepared)
{
    if (!m_subtitleFilter || mediaPath != GetMediaFilePath()
        || !m_lists.IsChosen(token))
        return; // another media or another choice since
    if (prepared.refused) {
        // not shown: the choice before it stays the media's, and the user is told, as of a file
        m_lists.DropEmbeddedChoice(token);
        emit SignalMediaSubtitleRefused(prepared.path, prepared.reason);
        return;
    }
    if (!prepared.ok())
        return;
    m_subtitleFilter->setEnabled(true);
    m_subtitleFilter->setFile(token, prepared.text);
}

void QtAVMedia::EmbeddedPicturesPrepared(const QString& mediaPath, const QString& token,
                                         std::shared_ptr<const QtAV::PictureTrack> track,
                                         const SubtitleSource::Prepared& status)
{
    if (!m_subtitleFilter || mediaPath != GetMediaFilePath() || !m_lists.IsChosen(token))
        return; // another media or another choice since
    if (status.refused) {
        m_lists.DropEmbeddedChoice(token);
        emit SignalMediaSubtitleRefused(status.path, status.reason);
        return;
    }
    if (!track)
        return;
    m_subtitleFilter->setEnabled(true);
    m_subtitleFilter->setPictures(token, std::move(track));
}

QString QtAVMedia::FindSubtitleFile(const QString& mediaPath)
{
    if (!m_subtitleFilter)
        return QString();
    return MediaTrackLists::FindSubtitleFile(mediaPath, getSupportedSubtitleSuffixes());
}
