// The libVLC engine: its life (instance, player, widget), the open queue, the player's
// notifications, the audio tracks, the properties and the picture and sound setters. The
// opening watch, the subtitles and the paused seeks are in QtVlcMedia*.cpp beside it.
#include "QtVlcMedia.h"

#include "GrowingLength.h"
#include "KeyFrameReader.h"
#include "MediaInfoText.h"
#include "QtVlcMediaParts.h"
#include "SubtitleSource.h"
#include "VlcAudio.h"
#include "VlcCommon.h"
#include "VlcInstance.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcWidgetVideo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

#include <vlc/vlc.h>

using QtVlcMediaParts::IsRefusedLocalName;
using QtVlcMediaParts::kLocalOpenDeadlineMs;
using QtVlcMediaParts::kNetworkOpenDeadlineMs;
using QtVlcMediaParts::LocalName;

namespace {

const QString kIsVideo = QStringLiteral("is_video");

Vlc::Ratio RatioOf(int id, bool* known)
{
    *known = true;
    switch (id) {
    case 0: return Vlc::Original;
    case 1: return Vlc::R_4_3;
    case 2: return Vlc::R_16_9;
    case 3: return Vlc::R_1_1;
    case 4: return Vlc::Ignore;
    default: *known = false; return Vlc::Original;
    }
}

Vlc::AudioChannel ChannelOf(int id)
{
    switch (id) {
    case 0: return Vlc::Left;
    case 1: return Vlc::Right;
    case 2: return Vlc::Mono;
    case 3: return Vlc::Stereo;
    // the default mode (and anything unknown) hands the sound server the media's own channels
    default: return Vlc::Unset;
    }
}

} // namespace

QtVlcMedia::QtVlcMedia(QObject* parent)
    : BaseMedia(parent)
    , growing(new GrowingLength(this))
    , openDeadline(new QTimer(this))
{
    // A file still being written plays on past the length libVLC stated at the open: the seeks
    // are no longer held to it, and its new length is told as it is read.
    connect(this, &BaseMedia::SignalMediaTimeChanged, growing, [this](int ms) { growing->Passed(ms); });
    connect(growing, &GrowingLength::Grown, this, [this] {
        emit SignalMediaStopPosChanged(int(qMin<qint64>(mediaStopPos(), INT_MAX)));
        WatchWritten();
    });
    openDeadline->setSingleShot(true);
    connect(openDeadline, &QTimer::timeout, this, &QtVlcMedia::SlotOpenDeadline);
    connect(&stillCheck, &QFutureWatcher<int>::finished, this, &QtVlcMedia::StillPlaceChecked);
    connect(&psLanding, &QFutureWatcher<QPair<double, qint64>>::finished, this, &QtVlcMedia::ProgramStreamLandingRead);
    StartVlcWatcher();
}

QtVlcMedia::~QtVlcMedia()
{
    DestroyMedia();
}

void QtVlcMedia::StartVlcWatcher()
{
    if (watcherStarted)
        return;
    watcherStarted = true;
    vlcWatcher.setFuture(QtConcurrent::run([this] { InitVlcInstance(); }));
}

// Runs once on a pool thread from construction, or on the calling thread in InitMedia after
// DestroyMedia. The instance is handed to the engine's thread, where it is used and deleted.
void QtVlcMedia::InitVlcInstance()
{
    QStringList args = VlcCommon::args();
    args << QStringLiteral("--no-lua") << QStringLiteral("--no-mouse-events")
         << QStringLiteral("--verbose=0");
    auto* instance = new VlcInstance(args, nullptr);
    instance->setLogLevel(Vlc::ErrorLevel);
    if (instance->thread() != thread())
        instance->moveToThread(thread());
    VlcInstance* old = vlcInstance;
    vlcInstance = instance;
    if (old)
        old->deleteLater();
}

bool QtVlcMedia::isReady()
{
    return m_ready;
}

BaseMedia::ENMeideType QtVlcMedia::type() const
{
    return kMediaType_QtVlc;
}

QString QtVlcMedia::GetMediaFilePath()
{
    if (!vlcPlayer || !vlcPlayer->currentMedia())
        return QString();
    return vlcPlayer->currentMedia()->currentLocation();
}

void QtVlcMedia::InitMedia(QWidget* parent, int, bool, int)
{
    if (m_ready)
        return;
    if (watcherStarted)
        vlcWatcher.waitForFinished();
    if (!vlcInstance)
        InitVlcInstance();
    if (!vlcInstance || !vlcInstance->core())
        return;

    delete videoWidget;
    videoWidget = new VlcWidgetVideo(parent);
    delete vlcPlayer;
    vlcPlayer = new VlcMediaPlayer(vlcInstance);
    vlcPlayer->setVideoWidget(videoWidget);
    vlcPlayer->video()->setAdjustEnable(1);
    delete m_embedded;
    m_embedded = new EmbeddedSubtitles::Extractor(this);
    connect(m_embedded, &EmbeddedSubtitles::Extractor::Probed, this, &QtVlcMedia::EmbeddedTracksRead);
    connect(m_embedded, &EmbeddedSubtitles::Extractor::Prepared, this, &QtVlcMedia::EmbeddedTrackPrepared);

    const auto q = Qt::QueuedConnection;
    // libVLC paused while play is held at what is written is no pause of the user's
    connect(vlcPlayer, &VlcMediaPlayer::paused, this, [this] {
        if (!heldAtWritten)
            emit SignalMediaPaused();
    }, q);
    connect(vlcPlayer, &VlcMediaPlayer::paused, this, &QtVlcMedia::ReadLastPicture, q);
    connect(vlcPlayer, &VlcMediaPlayer::playing, this, &QtVlcMedia::SlotMediaPlayPlaying, q);
    connect(vlcPlayer, &VlcMediaPlayer::timeChanged, this, &QtVlcMedia::VlcTimeReported, q);
    connect(vlcPlayer, &VlcMediaPlayer::opening, this, &QtVlcMedia::SlotMediaPlayOpening, q);
    connect(vlcPlayer, &VlcMediaPlayer::stopped, this, &QtVlcMedia::SlotMediaPlayStopped, q);
    connect(vlcPlayer, &VlcMediaPlayer::end, this, &QtVlcMedia::SlotMediaPlayEnd, q);
    connect(vlcPlayer, &VlcMediaPlayer::error, this, &QtVlcMedia::SlotMediaPlayError, q);
    connect(vlcPlayer, &VlcMediaPlayer::stateChanged, this, &QtVlcMedia::SlotMediaStateChanged, q);
    // on this thread, from the player's seek watch
    connect(vlcPlayer, &VlcMediaPlayer::pausedSeekStepWanted, this, &QtVlcMedia::CheckStillPlace);
    connect(vlcPlayer, &VlcMediaPlayer::snapshotTaken, this, &BaseMedia::SignalMediaCaptureSaved, q);
    connect(vlcPlayer, &VlcMediaPlayer::streamsChanged, this, &QtVlcMedia::StreamsChanged, q);
    // The picture may come after the start: a video output, its format, or the first times
    // played tell that it may be known now.
    connect(vlcPlayer, &VlcMediaPlayer::vout, this, &QtVlcMedia::ReportVideoIfKnown, q);
    connect(vlcPlayer, &VlcMediaPlayer::videoFormatReady, this, &QtVlcMedia::ReportVideoIfKnown, q);
    connect(vlcPlayer, &VlcMediaPlayer::timeChanged, this, [this](int ms) {
        if (m_requests.started() && !m_requests.hasLateStops())
            reachedMs = qMax<qint64>(reachedMs, ms);
        // without a stated length libVLC tells the place by the share of the data read
        if (m_requests.started() && !m_requests.hasLateStops())
            reachedShare = qMax(reachedShare, double(vlcPlayer->position()));
        NoteTimeKnown(ms);
        if (!videoKnown)
            ReportVideoIfKnown();
    }, q);
    connect(vlcPlayer, &VlcMediaPlayer::lengthChanged, this, [this](int ms) {
        // a length told of a media being replaced is not the opening one's
        if (m_requests.hasLateStops())
            return;
        if (ms > 0)
            lengthMs = ms;
        growing->Stated(ms);
        emit SignalMediaStopPosChanged(growing->Grows() ? int(qMin<qint64>(mediaStopPos(), INT_MAX)) : ms);
    }, q);

    m_ready = true;
}

void QtVlcMedia::DestroyMedia()
{
    vlcWatcher.waitForFinished();
    openDeadline->stop();
    StopStreamWatch();
    m_requests.Drop();
    m_ready = false;
    if (m_embedded)
        m_embedded->Cancel();
    if (vlcPlayer) {
        disconnect(vlcPlayer, nullptr, this, nullptr);
        VlcMedia* media = vlcPlayer->currentMedia();
        vlcPlayer->stop();
        delete vlcPlayer;
        vlcPlayer = nullptr;
        delete media;
        // Notifications of the player still on their way would describe a player that is gone.
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    }
    seekKeyFrames.reset();
    DropLastPictureRead();
    DropStillCheck();
    DropProgramStreamLanding();
    delete videoWidget;
    videoWidget = nullptr;
    delete vlcInstance;
    vlcInstance = nullptr;
}

QWidget* QtVlcMedia::MediaWidget()
{
    return videoWidget.data();
}

void QtVlcMedia::PlayMediaFile(const QString& path, const QVariantMap& options)
{
    if (!m_ready || !vlcPlayer)
        return;
    // a subtitle still being prepared belongs to the media before
    ++m_subtitleSerial;
    ++m_mediaSerial;
    // The replaced media counts as playing or paused only once the host was told it started;
    // libVLC's own state runs ahead of the notifications still on their way.
    const bool wasStarted = m_requests.started();
    if (!m_requests.Ask(path, options))
        return; // waits for the open under way
    m_requests.StartOpening();
    lastState = -1;
    videoKnown = false;
    timeUnknown = false;
    reachedMs = 0;
    reachedShare = 0;
    lengthMs = 0;
    StopStreamWatch();
    ResetPlace();
    growing->Close();
    heldAtWritten = false; // a stop ends a wait without a word
    playOnFromMs = -1;
    endAwaitsWrites = false;
    DropLastPictureRead();
    DropStillCheck();
    DropProgramStreamLanding();
    // the key frames of another file: the reader's name for the file held may come again
    if (seekKeyFrames)
        seekKeyFrames->release();

    VlcMedia* old = vlcPlayer->currentMedia();
    bool wasActive = false;
    QString oldLocation;
    if (old) {
        const Vlc::State state = vlcPlayer->state();
        wasActive = wasStarted && (state == Vlc::Playing || state == Vlc::Paused);
        oldLocation = old->currentLocation();
    }
    // Only a stop that the player reports is counted, so that no later stop is swallowed.
    if (vlcPlayer->stop())
        m_requests.AddLateStop();

    m_lists.properties = options;
    m_lists.ForgetEmbeddedChoices();
    storedTrackWanted = false;
    pictureTrackWanted = -1;
    subtitleBeforeTrack.clear();
    const bool local = BaseMedia::IsLocalFile(path);
    if (local && IsRefusedLocalName(path)) {
        // fails as a media libVLC cannot open (its error comes from the open below)
        qWarning("QtVlcMedia: not a plain file, refused");
        openDeadline->stop();
        vlcPlayer->open(nullptr);
        if (old) {
            if (wasActive)
                emit SignalMediaInterrupt(oldLocation);
            old->deleteLater();
        }
        return;
    }
    auto* media = new VlcMedia(path, local, vlcInstance);
    StartProbe(path, local);
    m_embedded->Cancel();
    m_embedded->StartProbe(path);
    embeddedShown.clear();
    bool attached = false;
    if (local) {
        // The subtitle this media will show is attached before it starts, so that it is on the
        // first picture already.
        MediaTrackLists::SubtitleChoice choice;
        MediaTrackLists::BuildSubtitleList(FindSubtitleFile(path), options, &choice);
        const int number = EmbeddedSubtitles::NumberOf(choice.show);
        if (number >= 0) { // a track of the media chosen before is read out while it starts
            m_embedded->Request(path, number);
        } else if (!choice.off && !choice.show.isEmpty()) {
            // libVLC is given the file's UTF-8 copy; a refused file is reported when it is
            // selected after the start; a large file not prepared yet is prepared meanwhile and
            // attached then
            auto atOpen = std::make_shared<bool>(true);
            auto added = std::make_shared<bool>(false);
            SubtitleSource::PrepareThen(
                choice.show, this,
                [media, atOpen, added](const SubtitleSource::Prepared&, const QString& copy) {
                    if (*atOpen && !copy.isEmpty())
                        *added = media->addSlave(Vlc::SubtitleSlave, copy);
                },
                true);
            *atOpen = false;
            attached = *added;
        }
    }
    // libVLC never shows a subtitle track of the media on its own (a default track would be
    // drawn unchecked): the player chooses, and gives it a text track's checked text as a file.
    // A file attached before the start is libVLC's own choice, over any track of the media.
    if (!attached && media->core())
        libvlc_media_add_option(media->core(), ":sub-language=none");
    if (!local && media->core() && QtVlcMediaParts::IsNetworkIsoMedia(path))
        libvlc_media_add_option(media->core(), ":demux=avformat,any");
    // A file begins at the place kept, asked by the host: on a seek made once it plays, libVLC kept
    // the file's first pictures up until its clock reached the place (over a second in a transport
    // stream, where it waits out the mux delay besides).
    startAtMs = local ? options.value(QStringLiteral("start_at")).toLongLong() : 0;
    if (startAtMs > 0 && media->core()) {
        const QByteArray start =
            QByteArray(":start-time=") + QByteArray::number(double(startAtMs) / 1000.0, 'f', 3);
        libvlc_media_add_option(media->core(), start.constData());
    } else {
        startAtMs = -1;
    }
    beganAtMs = startAtMs;
    vlcPlayer->open(media);
    if (local)
        growing->Open(media->readName(), 0, media->heldFile());
    openFile = local ? LocalName(path) : QString();
    openProgress = 0;
    openDeadline->start(local ? kLocalOpenDeadlineMs : kNetworkOpenDeadlineMs);

    if (old) {
        if (wasActive)
            emit SignalMediaInterrupt(oldLocation);
        old->deleteLater();
    }
}

// The open under way has its answer: the request that waited for it is opened now.
void QtVlcMedia::tryPlayPending()
{
    const MediaRequests::Request next = m_requests.Settle();
    if (!next.path.isEmpty())
        PlayMediaFile(next.path, next.options);
}

void QtVlcMedia::StopMediaPlay()
{
    if (!vlcPlayer)
        return;
    m_requests.Drop();
    openDeadline->stop();
    StopStreamWatch();
    ResetPlace();
    growing->Close();
    heldAtWritten = false; // a stop ends a wait without a word
    playOnFromMs = -1;
    startAtMs = -1;
    beganAtMs = -1;
    endAwaitsWrites = false;
    vlcPlayer->stop();
}

void QtVlcMedia::ToggleMediaPlay()
{
    if (heldAtWritten)
        PauseMediaPlay(true);
    else if (vlcPlayer)
        vlcPlayer->togglePause();
}

void QtVlcMedia::PauseMediaPlay(bool pause)
{
    if (!vlcPlayer)
        return;
    if (heldAtWritten) {
        // held at what is written, libVLC is paused already: a pause ends the wait, a play
        // waits on
        if (pause) {
            EndWrittenHold(false);
            emit SignalMediaPaused();
        }
        return;
    }
    if (pause)
        vlcPlayer->pause();
    else
        vlcPlayer->play();
}

// What the started media is by its streams: a video when it has a video track or a picture,
// sound otherwise (whatever its name says). Before the start the name decides.
bool QtVlcMedia::isVideo()
{
    if (vlcPlayer && m_requests.started()) {
        if (vlcPlayer->video()->trackCount() > 0 || hasVideoFrame())
            return true;
        // sound, or no track listed yet (a busy machine): sound until a picture shows, whose
        // arrival reports the media as a video (ReportVideoIfKnown)
        return false;
    }
    return m_lists.properties.value(kIsVideo).toBool();
}

bool QtVlcMedia::hasVideoFrame()
{
    if (!vlcPlayer || !vlcPlayer->video())
        return false;
    const QSize size = vlcPlayer->video()->size();
    return size.width() > 0 && size.height() > 0;
}

bool QtVlcMedia::isMediaPlaying()
{
    return vlcPlayer && vlcPlayer->state() == Vlc::Playing;
}

QVariantMap QtVlcMedia::getMediaInfoMap()
{
    QVariantMap map;
    if (!vlcPlayer)
        return map;
    const QVariantMap stats = vlcPlayer->getStatistics();
    MediaInfoText::AddFileFacts(map, GetMediaFilePath());
    map.insert(QStringLiteral("duration"), mediaStopPos() / 1000);

    // The rates and the channel count the stream headers of a local file state, as the other
    // engine and the media tools show them: libVLC seldom knows the rates (it only estimates the
    // picture's) and takes the channel count of an MP4 sound entry, which is 2 for mono too.
    // They were read on a pool thread when the file was opened; until then libVLC's figures show.
    MediaInfoText::StreamFacts stated;
    if (probe.isFinished() && !probedPath.isEmpty() && probedPath == GetMediaFilePath())
        stated = probe.result();
    const qint64 statedVideoRate = stated.videoBitRate;
    const qint64 statedAudioRate = stated.audioBitRate;

    map.insert(QStringLiteral("video_codec"), stats.value(QStringLiteral("video_codec")));
    const qint64 videoBitRate =
        statedVideoRate > 0 ? statedVideoRate : stats.value(QStringLiteral("video_bit_rate")).toLongLong();
    if (videoBitRate > 0)
        map.insert(QStringLiteral("video_bit_rate"), MediaInfoText::BitRate(videoBitRate));
    const int num = stats.value(QStringLiteral("video_frame_rate_num")).toInt();
    const int den = stats.value(QStringLiteral("video_frame_rate_den")).toInt();
    if (num > 0 && den != 0)
        map.insert(QStringLiteral("video_frame_rate"), MediaInfoText::FrameRate(num / den));
    if (!stats.value(QStringLiteral("video_codec")).toString().isEmpty()) {
        const QSize size = vlcPlayer->video()->size();
        if (size.width() > 0 && size.height() > 0) {
            map.insert(QStringLiteral("video_ratio"), MediaInfoText::Ratio(size.width(), size.height()));
            map.insert(QStringLiteral("video_resolution"),
                       MediaInfoText::Resolution(size.width(), size.height()));
        }
    }

    map.insert(QStringLiteral("audio_codec"), stats.value(QStringLiteral("audio_codec")));
    const qint64 audioBitRate =
        statedAudioRate > 0 ? statedAudioRate : stats.value(QStringLiteral("audio_bit_rate")).toLongLong();
    if (audioBitRate > 0)
        map.insert(QStringLiteral("audio_bit_rate"), MediaInfoText::BitRate(audioBitRate));
    map.insert(QStringLiteral("audio_channels"), stated.audioChannels > 0
                                                     ? QVariant(QString::number(stated.audioChannels))
                                                     : stats.value(QStringLiteral("audio_channels")));
    map.insert(QStringLiteral("audio_sample_rate"),
               MediaInfoText::SampleRate(stats.value(QStringLiteral("audio_sample_rate")).toInt()));
    return map;
}

QVariantMap QtVlcMedia::getPropertyInfoMap()
{
    return m_lists.properties;
}

QSize QtVlcMedia::getVideoSize()
{
    if (!vlcPlayer)
        return QSize(-1, -1);
    const QSize size = vlcPlayer->video()->size();
    return size.isValid() ? size : QSize(-1, -1);
}

void QtVlcMedia::setMediaVolume(double volume)
{
    if (vlcPlayer)
        vlcPlayer->audio()->setVolume(static_cast<int>(volume * 100));
}

void QtVlcMedia::setMediaRatio(int id)
{
    if (!vlcPlayer)
        return;
    bool known = false;
    const Vlc::Ratio ratio = RatioOf(id, &known);
    if (known)
        vlcPlayer->video()->setAspectRatio(ratio);
    m_lists.properties.insert(QStringLiteral("ratio"), id);
}

void QtVlcMedia::setMediaOrientation(int)
{
}

void QtVlcMedia::setMediaBrightness(int value)
{
    if (!vlcPlayer)
        return;
    vlcPlayer->video()->setAdjustBrightness(static_cast<float>((value + 100) / 100.0));
    m_lists.properties.insert(QStringLiteral("brightness"), value);
}

void QtVlcMedia::setMediayContrast(int value)
{
    if (!vlcPlayer)
        return;
    vlcPlayer->video()->setAdjustContrast(static_cast<float>((value + 100) / 100.0));
    m_lists.properties.insert(QStringLiteral("contrast"), value);
}

void QtVlcMedia::setMediaHue(int value)
{
    if (!vlcPlayer)
        return;
    vlcPlayer->video()->setAdjustHue(static_cast<float>(value * 1.8));
    m_lists.properties.insert(QStringLiteral("hue"), value);
}

void QtVlcMedia::setMediaSaturation(int value)
{
    if (!vlcPlayer)
        return;
    vlcPlayer->video()->setAdjustSaturation(static_cast<float>((value + 100) / 100.0));
    m_lists.properties.insert(QStringLiteral("saturation"), value);
}

void QtVlcMedia::setMediaAudioChannel(int id)
{
    if (!vlcPlayer)
        return;
    vlcPlayer->audio()->setChannel(ChannelOf(id));
    m_lists.properties.insert(QStringLiteral("channel"), id);
}

// id is the track's place in the audio-track list (-1: no sound); libVLC is given its own id.
void QtVlcMedia::setMediaAudioTrack(int id)
{
    // a choice made here replaces one an earlier version stored as a libVLC track id, and the
    // stored one still awaited
    m_lists.properties.remove(QStringLiteral("track_vlc_id"));
    storedTrackWanted = false;
    if (!vlcPlayer || (id != -1 && (id < 0 || id >= audioIds.size())))
        return;
    const int vlcId = id == -1 ? -1 : audioIds.at(id);
    if (vlcId == vlcPlayer->audio()->track())
        return; // the track playing: nothing to choose
    vlcPlayer->audio()->setTrack(vlcId);
    m_lists.properties.insert(QStringLiteral("track"), id);
}

void QtVlcMedia::setMediaSpeed(int percent)
{
    if (vlcPlayer)
        vlcPlayer->setPlaybackRate(static_cast<float>(percent / 100.0));
}

qint64 QtVlcMedia::mediaStartPos()
{
    return 0;
}

qint64 QtVlcMedia::mediaStopPos()
{
    const qint64 stated = vlcPlayer ? vlcPlayer->length() : 0;
    // a file that grows is as long as read last (libVLC keeps the length it stated at the open)
    return growing->Grows() ? qMax(stated, growing->Length()) : stated;
}

qint64 QtVlcMedia::mediaCurrentPos()
{
    if (!vlcPlayer)
        return 0;
    // a local media is where its picture is (see PlaceReported())
    const qint64 shown = ShownPlace();
    const Vlc::State state = vlcPlayer->state();
    // begun at the place kept: there until libVLC tells a time (its first picture waits for its clock)
    if (beganAtMs > 0 && shown < 0 && vlcPlayer->time() <= 0 && (state == Vlc::Playing || state == Vlc::Paused))
        return beganAtMs;
    if (shown >= 0 && (state == Vlc::Playing || state == Vlc::Paused))
        return shown;
    const int length = vlcPlayer->length();
    // a stream that states no length (MPEG-TS) is placed by its time, and so is a file that grows
    // (its share is of a length it had)
    const qint64 pos = length > 0 && !growing->Grows()
        ? static_cast<qint64>(static_cast<float>(length) * vlcPlayer->position())
        : qint64(vlcPlayer->time());
    // a watched stream is where its picture is (see VlcTimeReported())
    return !streamUrl.isEmpty() && toldMs > pos ? toldMs : pos;
}

void QtVlcMedia::captureVideoFrame(const QString& dir, const QString& name, const QString& format)
{
    if (!vlcPlayer)
        return;
    const QString target = QStringLiteral("%1/%2%3.%4").arg(dir, name).arg(mediaCurrentPos()).arg(format);
    if (!vlcPlayer->video()->takeSnapshot(target))
        emit SignalMediaCaptureFailed();
}

void QtVlcMedia::mediaRotateLeft()
{
}

void QtVlcMedia::mediaRotateRight()
{
}

void QtVlcMedia::mediaRotateReset()
{
}

int QtVlcMedia::getAudioCurrentTrack()
{
    if (!vlcPlayer)
        return 0;
    const int vlcId = vlcPlayer->audio()->track();
    return vlcId == -1 ? -1 : audioIds.indexOf(vlcId);
}

QVariantList QtVlcMedia::getAudioTracks()
{
    return m_lists.audioTracks;
}

void QtVlcMedia::SlotMediaPlayOpening()
{
    if (playOnFromMs >= 0)
        return; // the media playing, started again at the place reached (PlayOnAsWritten)
    m_requests.setStarted(false);
    tryPlayPending();
}

void QtVlcMedia::SlotMediaPlayPlaying()
{
    if (!vlcPlayer || m_requests.hasLateStops())
        return;
    if (playOnFromMs >= 0 && m_requests.started()) {
        playOnFromMs = -1; // plays on, as it did
        return;
    }
    if (m_requests.started()) {
        emit SignalMediaPlaying();
        return;
    }
    // A notification of a media that was replaced or stopped since is not a start: the lists
    // would be built from a media that is not playing.
    const Vlc::State state = vlcPlayer->state();
    if (state != Vlc::Playing && state != Vlc::Paused && state != Vlc::Ended)
        return;
    currentSubtitle.clear();
    m_requests.setStarted(true);
    videoKnown = false;
    m_lists.properties.insert(kIsVideo, isVideo());
    emit SignalMediaStarted();
    if (beganAtMs > 0)
        emit SignalMediaTimeChanged(int(beganAtMs));
    StartStreamWatch();
    InitAudioTrack();
    ApplyStoredAudioTrack();
    ReportVideoIfKnown();
}

void QtVlcMedia::SlotMediaPlayStarted()
{
    if (!vlcPlayer)
        return;
    videoKnown = false;
    m_lists.properties.insert(kIsVideo, isVideo());
    emit SignalMediaStarted();
    InitAudioTrack();
    ApplyStoredAudioTrack();
    ReportVideoIfKnown();
}

void QtVlcMedia::NoteTimeKnown(int ms)
{
    if (!vlcPlayer || !m_requests.started() || m_requests.hasLateStops())
        return;
    // libVLC reports a time of 0 as the data of such a media is played (its position moves on)
    const bool unknown = ms <= 0 && vlcPlayer->isUntimed() && vlcPlayer->position() > 0.0f;
    if (unknown == timeUnknown || (!unknown && ms <= 0))
        return;
    timeUnknown = unknown;
    emit SignalMediaTimeUnknown(unknown);
}

void QtVlcMedia::ReportVideoIfKnown()
{
    // Only for the media that started, not for one still being replaced or stopped.
    if (!vlcPlayer || videoKnown || !m_requests.started() || m_requests.hasLateStops() || !hasVideoFrame())
        return;
    videoKnown = true;
    m_lists.properties.insert(kIsVideo, true);
    InitVideoSubtitle();
    emit SignalMediaVideoKnown();
}

// A replaced media's last notification is the stop that replacing it caused (a late stop);
// whatever arrives while that stop is still on its way is about that media, not about the one
// opened since.
void QtVlcMedia::SlotMediaPlayStopped()
{
    if (m_requests.TakeLateStop())
        return;
    if (m_requests.started())
        emit SignalMediaStopped();
}

void QtVlcMedia::SlotMediaPlayEnd()
{
    if (m_requests.hasLateStops())
        return;
    if (PlayOnAsWritten())
        return;
    openDeadline->stop();
    StopStreamWatch();
    // The player reports no stop of its own after the end (only stops asked for through
    // stop()), so no late stop is added: a user's stop after the end is reported.
    const qint64 length = qMax<qint64>(lengthMs, vlcPlayer ? vlcPlayer->length() : 0);
    // A stream that states no length (MPEG-TS) is measured by the share of its data read: one
    // whose server went away ends with much of it unread. A live stream, of no known size,
    // reads no share and ends as any media does.
    const bool shortOfData = length <= 0 && !IsLocalFile(GetMediaFilePath()) && reachedShare > 0
        && reachedShare < kWholeShare;
    if (m_requests.started() && (IsBrokenStreamEnd(GetMediaFilePath(), reachedMs, length) || shortOfData)) {
        // libVLC ends a stream whose server went away as it ends any media: it is a failure
        // while playing, and the host's stop keeps the place reached
        qWarning("QtVlcMedia: the stream ended at %lld ms of %lld ms (%.0f %% of its data)", reachedMs, length,
                 reachedShare * 100);
        m_requests.TakeFirstFailure(); // told here: the Ended state that follows tells nothing more
        emit SignalMediaError(1);
        return;
    }
    emit SignalMediaEnd();
}

void QtVlcMedia::SlotMediaPlayError()
{
    if (m_requests.hasLateStops())
        return;
    const bool waiting = m_requests.hasWaiting();
    if (!waiting)
        openDeadline->stop();
    StopStreamWatch();
    tryPlayPending();
    if (!waiting && m_requests.TakeFirstFailure())
        emit SignalMediaError();
}

void QtVlcMedia::SlotMediaStateChanged()
{
    if (!vlcPlayer || m_requests.hasLateStops())
        return;
    const int state = vlcPlayer->state();
    if (state == lastState)
        return;
    lastState = state;
    PlaceStateChanged();
    if (state == Vlc::Ended) {
        const qint64 stop = mediaStopPos();
        const qint64 pos = mediaCurrentPos();
        // One error per media (a failed open also ends without a length), and none for a
        // media that a waiting request is about to replace. A media that played for a while
        // (a stream that states no length) ended; its end tells how.
        const bool played = m_requests.started() && reachedMs > 0;
        if ((stop < 1 || stop > 2147483647 || pos < 1 || pos > 2147483647) && !played && !m_requests.hasWaiting()
            && m_requests.TakeFirstFailure())
            emit SignalMediaError();
    }
}

void QtVlcMedia::InitAudioTrack()
{
    if (!vlcPlayer)
        return;
    m_lists.audioTracks.clear();
    audioIds.clear();
    VlcAudio* audio = vlcPlayer->audio();
    if (audio->trackCount() < 1)
        return;
    const QMap<int, QString> names = audio->tracks();
    for (int id : audio->trackIds()) {
        if (id < 0)
            continue; // "Disable": the list's own "none" entry stands for it
        m_lists.audioTracks.append(MediaTrackLists::TrackEntry(names.value(id), int(audioIds.size())));
        audioIds.append(id);
    }
}

// The track chosen for this media before (its place in the list) plays from its start; a
// place the media does not have leaves libVLC's own choice.
void QtVlcMedia::ApplyStoredAudioTrack()
{
    // A choice stored by an earlier version as libVLC's own track id: matched against the
    // media's ids once they are listed, and kept from then on as its place (an id the media
    // does not have gives the first track).
    const QString earlierId = QStringLiteral("track_vlc_id");
    if (m_lists.properties.contains(earlierId)) {
        if (audioIds.isEmpty()) {
            storedTrackWanted = true; // matched once a track is listed
            return;
        }
        const int place = qMax(0, audioIds.indexOf(m_lists.properties.value(earlierId).toInt()));
        m_lists.properties.remove(earlierId);
        m_lists.properties.insert(QStringLiteral("track"), place);
    }
    bool ok = false;
    const int stored = m_lists.properties.value(QStringLiteral("track")).toInt(&ok);
    if (!ok || stored == 0 || stored < -1)
        return;
    // The media may list its tracks after its start (a transport stream): the stored one is
    // chosen once listed; "no sound" once there is a track libVLC could choose by itself.
    if (stored >= audioIds.size() || audioIds.isEmpty()) {
        storedTrackWanted = true;
        return;
    }
    setMediaAudioTrack(stored);
}
