#pragma once

#include "BaseMedia.h"
#include "MediaInfoText.h"
#include "MediaRequests.h"
#include "MediaTrackLists.h"
#include "zvmedia_global.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <memory>

class GrowingLength;
class QTimer;
class VlcInstance;
namespace QtAV {
class KeyFrameReader;
}
class VlcMediaPlayer;
class VlcWidgetVideo;

// The playback engine on libVLC. The libVLC instance is made on a pool thread from
// construction on; InitMedia builds the player and its video widget. Notifications of the
// player reach the engine queued, on its own thread.
class ZVMEDIA_EXPORT QtVlcMedia : public BaseMedia
{
    Q_OBJECT
public:
    explicit QtVlcMedia(QObject* parent = nullptr);
    ~QtVlcMedia() override;

    ENMeideType type() const override;
    bool isReady() override;
    QString GetMediaFilePath() override;
    void PlayMediaFile(const QString& path, const QVariantMap& options) override;
    void StopMediaPlay() override;
    void ToggleMediaPlay() override;
    void PauseMediaPlay(bool pause) override;
    void InitMedia(QWidget* parent, int subtitleEngine, bool hardwareDecode, int renderer) override;
    void DestroyMedia() override;
    QWidget* MediaWidget() override;

    bool isVideo() override;
    bool hasVideoFrame() override;
    bool isMediaPlaying() override;
    QVariantMap getMediaInfoMap() override;
    QVariantMap getPropertyInfoMap() override;
    QSize getVideoSize() override;

    void setMediaVolume(double volume) override;
    void setMediaRatio(int id) override;
    void setMediaOrientation(int degrees) override;
    void setMediaBrightness(int value) override;
    void setMediayContrast(int value) override;
    void setMediaHue(int value) override;
    void setMediaSaturation(int value) override;
    void setMediaAudioChannel(int id) override;
    void setMediaAudioTrack(int id) override;
    void setMediaSpeed(int percent) override;
    void setMediaSubtitleFile(const QString& path) override;
    void setMediaSubtitleDelay(double delay) override;

    qint64 mediaStartPos() override;
    qint64 mediaStopPos() override;
    qint64 mediaCurrentPos() override;
    void seekMediaPos(qint64 ms) override;

    void captureVideoFrame(const QString& dir, const QString& name, const QString& format) override;
    void mediaRotateLeft() override;
    void mediaRotateRight() override;
    void mediaRotateReset() override;

    int getAudioCurrentTrack() override;
    QVariantList getAudioTracks() override;
    QString getVideoCurrentSubtitle() override;
    QVariantList getVideoSubtitles() override;
    void LoadNewSubtitleFile(const QString& path) override;
    QStringList getSupportedSubtitleSuffixes() override;

public slots:
    void SlotMediaPlayOpening();
    void SlotMediaPlayPlaying();
    void SlotMediaPlayStarted();
    void SlotMediaPlayStopped();
    void SlotMediaPlayEnd();
    void SlotMediaPlayError();
    void SlotMediaStateChanged();

private:
    void StartVlcWatcher();
    void InitVlcInstance();
    void tryPlayPending();
    void InitAudioTrack();
    void ApplyStoredAudioTrack();
    // libVLC made or dropped a stream of the started media (QtVlcMediaTracks.cpp): the audio-track
    // list follows, and a stored track or a picture track chosen before its stream came is
    // applied now.
    void StreamsChanged();
    void InitVideoSubtitle();
    // The media's own subtitle tracks: listed (and the chosen one shown) once they are read
    // and the picture is known; a text track is shown as the file it is prepared as, a picture
    // track is selected in libVLC.
    void ListEmbeddedTracks();
    void EmbeddedTracksRead(const QString& mediaPath);
    // Shows the media's own choice of one of its tracks as it starts (see setMediaSubtitleFile).
    void ShowOwnTrackChoice(const QString& track);
    void EmbeddedTrackPrepared(const QString& mediaPath, const QString& token,
                               const SubtitleSource::Prepared& prepared);
    // Selects the media's picture track in libVLC, or as soon as libVLC makes its stream (a
    // transport stream's come after the start); false when the media cannot show it.
    bool SelectPictureTrack(int number);
    // Once per media, as soon as its picture is known (libVLC may report the start before its
    // video output exists): the subtitle list, then SignalMediaVideoKnown().
    void ReportVideoIfKnown();
    QString FindSubtitleFile(const QString& mediaPath);
    void SlotOpenDeadline();
    // Starts reading the stream facts of a local file on a pool thread.
    void StartProbe(const QString& path, bool local);
    // A paused seek of a local video (the widget's seek number): the picture of the place (the
    // key frame before it where that is far) is read and shown until libVLC shows the place.
    bool SeekPictureWanted() const;
    void ShowSeekKeyFrame(quint64 seek, qint64 ms);
    // A subtitle chosen while paused: libVLC reads no subtitle cue until the media moves, so the
    // paused place is shown again with the new choice.
    void ShowChoiceWhilePaused();
    // Paused: the time of the last picture of the local video playing is read on a pool thread
    // (once per media), so that a paused seek past it stops at it.
    void ReadLastPicture();
    // The time of the current media's last picture once it was read; -1 otherwise.
    qint64 LastPictureMs();
    // Another media, or none: a read under way stops and its result is not used.
    void DropLastPictureRead();
    // A paused seek of a local video that got no new picture from libVLC, which would now step
    // a frame to get it: libVLC's picture of the new place may be exactly the one shown (a still
    // scene, under the same cue), which it does not tell as new, and a step would move past the
    // place and leave later paused seeks without subtitles. Whether the place of the picture
    // shown and the new one decode alike is read on a pool thread; when they do, libVLC's
    // picture (with its subtitle) stands for the place instead of the key frame and no frame is
    // stepped, else the steps go on.
    void CheckStillPlace();
    void StillPlaceChecked();
    void DropStillCheck();
    // A paused seek of a local MPEG program stream: libVLC seeks it by time to a share of its
    // bytes reckoned from its bit rate, up to a second before or after the place (a resume then
    // plays from there). The pack of the key frame at or after the place is read on a pool
    // thread, and libVLC goes there by its share of the file.
    void LandProgramStreamSeek(quint64 seek, qint64 ms);
    void ProgramStreamLandingRead();
    void DropProgramStreamLanding();
    // The watch of a network media that started (QtVlcMediaStreams.cpp): whether it waits for
    // data, the place of the picture it shows, and a wait for data that does not come.
    void StartStreamWatch();
    // Ends the watch and forgets a wait without telling it (a stop, an error, another media).
    void StopStreamWatch();
    void CheckStream();
    // libVLC's time of the media playing: told as it comes, except that a watched stream's
    // place never goes back from the picture shown (libVLC's own time stands still while its
    // input waits for data, the pictures it holds still play on).
    void VlcTimeReported(int ms);
    // The place of the picture shown of a local media (QtVlcMediaClock.cpp). libVLC tells its time
    // a few times a second (every half second for MP4), so between two reports the picture plays
    // on up to half a second past the place last told: the bar, an A-B point set from it and a
    // step from the paused place would be that far behind the picture. The place told goes on
    // from libVLC's last time at the speed played, while pictures come, and stands still paused.
    // False for a media whose time is not followed so (a stream).
    bool PlaceReported(int ms);
    void NotePictures();
    void StartPlaceTicker();
    void TickPlace();
    void PlaceStateChanged();
    // The place of the picture shown; -1 when not known (a stream, before libVLC's first time).
    qint64 ShownPlace() const;
    // The place the pictures reached since libVLC's last time that kept up with them; -1 when none.
    qint64 TrustedPlace() const;
    // The length the place is held within: libVLC's, or 0 (none) where unknown or still growing.
    qint64 BoundingLength() const;
    // ms within the media's length, where it is known.
    qint64 WithinLength(qint64 ms) const;
    void SetPlace(qint64 ms);
    void ResetPlace();
    // libVLC's time report of the started media: a media whose data plays on while libVLC
    // states neither its time nor its length (a video stream without a container) has no time
    // to tell, and the host is told so (SignalMediaTimeUnknown()); a time told later undoes that.
    void NoteTimeKnown(int ms);
    // A seek: the place told follows libVLC's time again.
    void ForgetShownPlace();
    void TellShownPlace(qint64 ms);
    void SetWaiting(bool waiting);

    MediaTrackLists m_lists; // audio-track list, subtitle list and the PropertyInfoMap
    // libVLC's ids of the listed audio tracks: the list (and the stored "track") counts tracks
    // by their place in it, as the other engine does.
    QVector<int> audioIds;
    // The track stored for the media is not listed yet: it is chosen once it is.
    bool storedTrackWanted = false;
    // The picture track chosen whose stream libVLC has not made yet; -1 when none.
    int pictureTrackWanted = -1;
    // The picture track selected or awaited is one of a transport stream (libVLC numbers its
    // streams by packet id), or came after the start.
    bool pictureTrackInStream = false;
    // How far the started media played and the length libVLC stated for it: an end of a
    // network media far short of it is a broken stream.
    qint64 reachedMs = 0;
    qint64 lengthMs = 0;
    // The furthest share (0 to 1) of the media's data played; a media whose end comes before
    // this share of a stream of no stated length was cut off.
    double reachedShare = 0;
    // The length of a local file that grows while it plays (see GrowingLength.h).
    GrowingLength* growing = nullptr;
    // Play held short of the last picture written while the writer writes (QtVlcMediaGrowing.cpp).
    QTimer* writtenWatch = nullptr;
    bool heldAtWritten = false;
    void WatchWritten();
    // Ends the hold (and plays on when resume).
    void EndWrittenHold(bool resume);
    // libVLC ended where the data it read ended while the writer writes: it is played again from
    // the place reached; true when it is. The place it plays on from, while it starts again.
    bool PlayOnAsWritten();
    qint64 playOnFromMs = -1;
    // The place kept that libVLC was asked to begin the media at, until the first seek (-1: none).
    qint64 startAtMs = -1;
    // The place the media began at, told until libVLC tells a time of its own (-1: none).
    qint64 beganAtMs = -1;
    // libVLC ended at the last picture written while the writer writes: the end waits for more
    // (the wait told), or for the writer to be done.
    bool endAwaitsWrites = false;
    static constexpr double kWholeShare = 0.9;
    VlcInstance* vlcInstance = nullptr;
    VlcMediaPlayer* vlcPlayer = nullptr;
    QPointer<VlcWidgetVideo> videoWidget;
    QString currentSubtitle;
    EmbeddedSubtitles::Extractor* m_embedded = nullptr;
    QString embeddedShown; // the track of the media libVLC shows
    QString subtitleBeforeTrack; // shown before the text track being read was chosen
    int lastState = -1;
    bool videoKnown = false; // the started media's picture was reported
    bool timeUnknown = false; // libVLC tells no time of the started media (see NoteTimeKnown())
    // The open under way, the request that waits for it, the stops of replaced media still to
    // come, and whether the current media started and its failure was reported.
    MediaRequests m_requests;
    // A media that has not started this long after it was opened (a stalled server, a file
    // libVLC keeps reading without finding media in it) fails as one that cannot be opened.
    QTimer* openDeadline = nullptr;
    QString openFile;         // the local file being opened; empty for a stream
    qint64 openProgress = 0; // how far it was read at the last deadline (ReadProgress)
    bool watcherStarted = false;
    QFutureWatcher<void> vlcWatcher;
    // What the stream headers of the local file opened last state (bit rates, channels), read
    // on a pool thread from its open on; the properties use it once it is there.
    QString probedPath;
    QFuture<MediaInfoText::StreamFacts> probe;
    // The first counts subtitle choices and media, the second media: a subtitle file prepared
    // for an older choice or media is dropped when it is ready.
    quint64 m_subtitleSerial = 0;
    quint64 m_mediaSerial = 0;
    std::unique_ptr<QtAV::KeyFrameReader> seekKeyFrames;
    quint64 seekKeyFrameOf = 0; // the widget's seek the newest key frame asked for is for
    // libVLC seeking past the last picture while paused shows a grey picture decoded without
    // its key frame, or none: such a seek goes to the last picture, read here.
    QString lastPicturePath;
    QFuture<qint64> lastPicture;
    // Set when the media read for is replaced or the engine goes: the read stops at once.
    std::shared_ptr<std::atomic<bool>> lastPictureDropped;
    QFutureWatcher<int> stillCheck; // see CheckStillPlace()
    quint64 stillCheckSeek = 0;     // the widget's paused seek, 0 when none is to be checked
    qint64 stillFromMs = -1;        // the place of the picture shown before it
    qint64 stillToMs = -1;          // its place
    std::shared_ptr<std::atomic<bool>> stillCheckDropped;
    // the share of the file to land at (-1 when none, -2 for another container) and the time of
    // the key frame there
    QFutureWatcher<QPair<double, qint64>> psLanding;
    quint64 psLandingSeek = 0;        // the widget's paused seek it is for
    qint64 psLandingMs = -1;          // its place
    QString notProgramStream;         // the media read last, when it is none
    std::shared_ptr<std::atomic<bool>> psLandingDropped;
    // The place of the picture shown (see PlaceReported()); times are placeClock's.
    QTimer* placeTicker = nullptr;
    QElapsedTimer placeClock;
    qint64 placeMs = -1;        // libVLC's time last told, the place of a seek or the place paused at
    qint64 placeAt = -1;        // when
    bool placeRuns = false;     // playing: the place goes on from placeMs
    qint64 placePictureAt = -1; // when the newest picture came
    quint64 placeFrames = 0;    // the sink's count of pictures then
    qint64 placeTold = -1;      // the place last told while playing
    // libVLC's clock (a transport stream's clock references) may leave the pictures: the place
    // then runs on with the pictures alone (see PlaceReported())
    qint64 trustMs = -1;        // the last time told that kept up with the pictures, and when
    qint64 trustAt = -1;
    bool clockLies = false;
    qint64 placeRunsSince = -1; // when the place last began to run (a start, a seek, a resume)
    qint64 placeSoughtMs = 0;   // the place of the last seek since the open (0: none)

    // The watch of a network media (see StartStreamWatch()); times are streamClock's.
    QTimer* streamWatch = nullptr;
    QElapsedTimer streamClock;
    QUrl streamUrl;              // the media watched; empty when none
    qint64 progressAt = 0;       // the last sign of progress: a new picture, a later time, data read
    qint64 pictureAt = -1;       // when the last new picture came
    quint64 watchedFrames = 0;   // the sink's count of new pictures then
    qint64 vlcTimeMs = -1;       // libVLC's last time of the media, and when it came
    qint64 vlcTimeAt = -1;
    qint64 toldMs = -1;          // the place last told (SignalMediaTimeChanged), -1 after a seek
    qint64 bytesRead = -1;       // what the media's connections received, read during a wait
    qint64 bytesReadAt = -1;
    qint64 dataAt = 0;           // when they last changed
    bool streamWaits = false;     // SignalMediaWaiting(true) was told last
};
