#pragma once

#include "VlcEnums.h"
#include "VlcHandles.h"
#include "VlcProgramStream.h"
#include "VlcVideoSink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct libvlc_event_t;
class QTimer;
class VlcPlayerReaper;
class VlcAudio;
class VlcInstance;
#include "VlcMedia.h"
class VlcVideo;
class VlcVideoDelegate;
class VlcVideoSink;

// A libVLC media player. Its notifications are emitted from libVLC's own threads (connect
// with queued connections to act on them); nothing in the notification path calls back into
// libVLC. Every other member is called from the thread that owns the player.
//
// Stopping a media in libVLC waits for all its threads; a subtitle decoder that is waiting
// for a video output can hold that up for seconds. So a media that ran is never stopped on
// the owner's thread: stop() and open() hand its libVLC player to a background thread that
// tears it down, and carry on with a fresh libVLC player (same media, settings carried over).
// The background thread is joined when this object is deleted.
class VlcMediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit VlcMediaPlayer(VlcInstance* instance);
    ~VlcMediaPlayer() override;

    // The libVLC player of the current media; it changes when a media that ran is stopped.
    libvlc_media_player_t* core() const { return m_core.get(); }
    VlcAudio* audio() const { return m_audio.get(); }
    VlcVideo* video() const { return m_video.get(); }

    // Pictures go to this surface (through libVLC's memory output); null shows none.
    void setVideoWidget(VlcVideoDelegate* widget);
    VlcVideoDelegate* videoWidget() const;
    // The sink the player's pictures go to (null without a video widget).
    std::shared_ptr<VlcVideoSink> videoSink() const { return m_sink; }
    // Before a change of what libVLC shows while paused (see VlcVideoSink::wake()).
    void wakeVideo();

    // Makes the media current and starts it. The player does not own the media; it keeps a
    // guarded pointer, so deleting a media that is no longer current is always safe.
    void open(VlcMedia* media);
    VlcMedia* currentMedia() const { return m_media.data(); }

    Vlc::State state() const;
    void play();
    void pause();
    void resume();
    void togglePause();
    // Stops the current media. Returns whether stopped() was emitted: once for each stop of a
    // media that was not already stopped by an earlier call.
    bool stop();

    int length() const;   // milliseconds, 0 when unknown
    // After a seek while paused, the place asked for until the player plays, stops or opens
    // another media (libVLC moves its own reading only once it has decoded its way there, so a
    // next step would go on from the old place). Of an MPEG program stream, the time of the
    // picture shown, as timeChanged() tells it (see VlcProgramStream.h).
    int time() const;     // milliseconds
    float position() const; // 0 to 1
    // A seek while paused shows the picture of the new place (see watchPausedSeek()).
    void setTime(int ms);
    // Call after a seek while paused: before the first frame is stepped to get libVLC's picture
    // of the place shown (see watchPausedSeek()), pausedSeekStepWanted() is emitted and the steps
    // wait. allowPausedSeekSteps() lets them go on; settlePausedSeek() ends the watch without
    // steps: the picture shown is the place's.
    void askBeforePausedSeekSteps();
    // Call after a seek while paused to the place shown (a subtitle chosen while paused): the
    // picture shown is the place's, so no frame is stepped; the watch goes on until libVLC shows
    // its picture again, with the cue. A step would leave libVLC drawing no subtitles on later
    // paused seeks until play resumes.
    void forgoPausedSeekSteps();
    void allowPausedSeekSteps();
    void settlePausedSeek();
    // Whether the last seek while paused is still watched: libVLC has not shown a picture of its
    // place yet, and frame steps may still come.
    bool watchesPausedSeek() const;
    void setPosition(float position);
    // After a seek while paused in a media libVLC seeks by the share of its bytes (an MPEG program
    // stream, where its own seek by time lands up to a second before or after the place): goes to
    // that share instead (the start of the key frame's pack at or after the place, which libVLC
    // shows at once), keeping the place asked for as time(), without frame steps.
    void landPausedSeekAt(double share);
    // Whether the current media is known to be an MPEG transport stream.
    bool isTransportStream() const;
    // A media that states neither time nor length but whose input seeks (an elementary video
    // stream: libVLC tells only its position, the share of its bytes read): moves it to ms of
    // media past the picture shown, at the share per second measured while it played (see
    // noteSharePlayed(); the position runs ahead of the picture by all libVLC holds). True when the seek was for such a media: made, or left undone when ms
    // is not forward or would pass the end. False for a media libVLC times, and before such a
    // media has played for about 3 s (nothing tells how far ms reaches until then).
    bool seekUntimedBy(qint64 ms);
    // Whether the current media is such a media: libVLC states neither its time nor its length,
    // and its input seeks.
    bool isUntimed() const;
    // The rate asked for (1 is normal speed). A seek made at another rate is carried out at
    // normal speed, and the rate asked for comes back once libVLC plays on from the new place
    // (see holdRateForSeek()).
    float playbackRate() const;
    // The rate libVLC plays at now (normal speed while a seek is held at it).
    float currentRate() const;
    void setPlaybackRate(float rate);
    bool seekable() const;

    // Facts of the current media: "video_codec", "video_bit_rate" (bit/s),
    // "video_frame_rate_num", "video_frame_rate_den", "audio_codec", "audio_bit_rate" (bit/s),
    // "audio_channels", "audio_sample_rate" (Hz), each only when known.
    QVariantMap getStatistics() const;

signals:
    void opening();
    void buffering(float percent);
    void playing();
    void paused();
    void stopped();
    void end();
    void error();
    void timeChanged(int ms);
    void lengthChanged(int ms);
    void positionChanged(float position);
    void stateChanged();
    void vout(int count);
    // libVLC set up pictures for a video output (emitted on the owner's thread, after the
    // format is recorded): the picture's size is known from now on.
    void videoFormatReady();
    void snapshotTaken(const QString& path);
    // No new picture came after a seek while paused, and a step would be taken now (after
    // askBeforePausedSeekSteps()).
    void pausedSeekStepWanted();
    // libVLC's sound output made a stream on the sound server (at a start, a new output, a
    // track switch); emitted from libVLC's threads.
    void soundOutputStarted();
    // libVLC made or dropped a stream of the media (a sound, picture or subtitle track): a
    // transport stream's may come after the start. Emitted from libVLC's threads.
    void streamsChanged();

private slots:
    // libVLC set up a video output / the first picture of that output came (from the sink,
    // queued).
    void videoFormatChanged();
    void videoPicturesBegan();

private:
    static void EventCallback(const libvlc_event_t* event, void* data);
    void attachEvents(bool attach);
    void attachSink();
    // Hands the current libVLC player to the background thread and puts a fresh one with the
    // same media and settings in its place (stopped, without notifications).
    void retireCore();
    // Before a paused player plays on: a new sound output after a seek while paused.
    void playOn();
    // Before a seek: the first seek of a pause is made with the sound muted, until the seek has
    // buffered (see the .cpp), or until the player plays on, stops or opens another media.
    void quietSeekWhilePaused(bool paused);
    void endQuiet();
    // libVLC 3 can leave the picture behind on a seek while paused: when its decoders reach
    // the new place only after its input has buffered there (a Matroska or WebM seek decodes
    // from the key frame before, seconds of pictures), the picture decoded there is queued and
    // shown only when playing resumes. After such a seek the player watches the sink for a new
    // picture; if none came once the seek has buffered, it steps one frame, which shows the
    // queued picture (a frame or two past the place asked for).
    void watchPausedSeek();
    void checkPausedSeek();
    // libVLC 3, resumed after a frame step, seeks its input to the time its demuxer tells: an
    // MPEG program stream's demuxer reads that time as the same share of the length in bytes,
    // which is far from the place where bit rates vary or the clock jumps (a clock 3 h later
    // from the middle on: play went on at the last second of the file and ended). The pause's
    // last seek is therefore made again just after such a resume, ahead of any reading. So it is
    // of a transport stream, whose demuxer tells its clock reference, which a broken recording's
    // may put hours off its pictures (the media ended at once).
    void noteLastPausedSeek(bool byShare, float share, qint64 time);
    void seekAgainAfterSteps(bool wasPaused);
    // libVLC 3 starts its clock after a seek as though the pictures decoded from the key frame
    // before the place (seconds of them in a film with far key frames) had played at normal
    // speed, and then counts them at the rate set: played faster, the place comes seconds late,
    // libVLC throws its buffers away and decodes on without the pictures the next ones refer
    // to (grey, smeared pictures up to the next key frame); played slower, the place comes
    // seconds after the seek (the picture of the old place stays, paused seeks show it only then
    // and without its subtitle). A rate change reckons from the last data read, so it is only
    // sound once libVLC has read past what it buffered at the seek. So a seek at another rate
    // is made at normal speed, and the rate asked for is set again once libVLC plays at least
    // kRateBackPastMs beyond the place (a seek while paused waits for the play).
    void holdRateForSeek(int ms);
    // Measures the share of the bytes per second of media of an untimed media (see
    // seekUntimedBy()) between places libVLC reported while it played on without a pause or seek.
    void noteSharePlayed(float position);
    // Counts the media time the picture of an untimed media played since the place it was last
    // set at (its start or seekUntimedBy()): the time libVLC plays, from the media's first
    // picture on, at the rate it plays at.
    void notePicturePlays();
    void foldPicturePlayed();
    void checkRateBack();
    void dropRateHold();
    // libVLC's time raw, read when it had read to share of the media, as the time of the picture
    // shown: of an MPEG program stream, less the lead its reading has on the picture there.
    int shownTime(qint64 raw, float share) const;
    // libVLC's length as the picture's times count it; 0 for none.
    int shownLength(qint64 raw) const;
    // Emits lengthChanged when ms is a length not told before (any thread).
    void tellLength(int ms);
    std::shared_ptr<VlcProgramStreamLead::Table> leadTable() const;
    // Reads the lead around share of the media on the long reads' pool when the stretch read
    // last does not cover it.
    void readLeadAt(float share);

    libvlc_instance_t* m_instance = nullptr; // the instance's (VlcInstance owns it)
    VlcPlayerRef m_core;
    bool m_ran = false; // m_core was started since it was made
    // m_core's ways into the sink: the last one is current, earlier ones (of an earlier
    // surface) live on as long as m_core, whose video output may still hold them.
    std::vector<std::shared_ptr<VlcVideoSink::Feed>> m_feeds;
    std::unique_ptr<VlcPlayerReaper> m_reaper;
    std::unique_ptr<VlcAudio> m_audio;
    std::unique_ptr<VlcVideo> m_video;
    VlcVideoDelegate* m_widget = nullptr;
    QPointer<QObject> m_widgetObject; // the same surface, to notice when it is deleted
    std::shared_ptr<VlcVideoSink> m_sink;
    QPointer<VlcMedia> m_media;
    bool m_stopped = true; // stopped by stop() and not started since

    int m_pausedSeekMs = -1; // the place of the last seek while paused, see time()
    bool m_soundFlushedPaused = false; // a seek while paused since the pause, see playOn()
    bool m_quietUntilBuffered = false; // muted by quietSeekWhilePaused(), its seek not buffered yet
    int m_quietHolds = 0;              // quietSeekWhilePaused() and endQuiet() calls, to tell a later one
    QTimer* m_seekWatch = nullptr;
    QElapsedTimer m_seekClock;   // since the last seek while paused
    quint64 m_seekBegun = 0;     // the sink's last picture begun at that seek
    qint64 m_seekBufferedAt = -1; // when libVLC reported the seek buffered
    qint64 m_seekSteppedAt = -1;
    int m_seekSteps = 0;
    bool m_seekAsk = false;  // pausedSeekStepWanted() is to be emitted before the first step
    bool m_seekHeld = false; // the steps wait for the answer
    bool m_seekStepless = false; // the seek went to the place shown: no frame is stepped
    bool m_steppedPaused = false; // a frame was stepped since the pause (see seekAgainAfterSteps())
    struct PausedSeek
    {
        bool made = false;
        bool byShare = false;
        float share = 0.0f;
        qint64 time = 0;
    } m_lastPausedSeek; // the libVLC seek made last since the pause

    float m_rate = 1.0f;       // the rate asked for
    int m_rateHeldAt = -1;     // the place of a seek made at normal speed for m_rate, -1 when none
    int m_rateHeldPlaying = 0; // checks made while it played since
    QTimer* m_rateWatch = nullptr;

    float m_shareFrom = -1;       // an untimed media's position when m_shareClock started (-1: not yet, -2: waiting for the burst)
    QElapsedTimer m_shareClock;   // played since, without a pause or seek
    double m_sharePerSecond = 0;  // measured share per second of media, 0 until known
    double m_pictureFrom = 0;     // the share the picture was at when it was last set (start or seek)
    qint64 m_picturePlayedMs = 0; // media time played from there, up to m_picturePlays' start
    QElapsedTimer m_picturePlays; // runs while the picture moves on
    float m_picturePlaysRate = 1.0f;
    quint64 m_pictureMark = 0;    // the sink's last picture begun at the open

    // The lead of the current local media's time over its picture, if it is a program stream;
    // read on libVLC's threads too
    std::shared_ptr<VlcProgramStreamLead::Table> m_lead;
    std::shared_ptr<const VlcHeldFile> m_leadHeld; // the file it reads, held open (the owner's thread)
    mutable std::mutex m_leadLock;       // guards m_lead itself
    std::atomic<int> m_lengthTold{0}; // the last length told with lengthChanged
    std::atomic<float> m_readShare{0.0f}; // libVLC's position last told, just before its time
};
