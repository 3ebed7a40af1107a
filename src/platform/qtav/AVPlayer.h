#pragma once

#include "AVClock.h"
#include "AVError.h"
#include "QtAV_Global.h"
#include "Statistics.h"
#include "VideoFrame.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <climits>
#include <memory>

class QTimer;

namespace QtAV {

class AudioFilter;
class AudioOutput;
class Filter;
class PlayerSession;
class VideoCapture;
class VideoFilter;
class VideoRenderer;
struct AudioFilterChain;
struct FilterChain;

// Plays one media at a time: a demux thread reads the input into bounded packet queues, a video
// decoding thread decodes (and filters) into a bounded frame queue, and a presentation thread
// hands each picture to the renderer on the GUI thread when the master clock reaches it.
//
// Life of a media: play() opens it on the demux thread (status LoadingMedia); once the streams
// and decoders are ready and statistics() holds them, the status becomes LoadedMedia and
// started() follows; from then until stopped() isPlaying() is true, also while paused. Every
// media that started ends with exactly one stopped(): the status is then EndOfMedia after a
// natural end and StalledMedia after stop() or a replacement. An open that fails is reported
// once, by error(), and never starts (isPlaying() stays false, the status reads InvalidMedia).
// An error after the start is reported by error() while isPlaying() is still true, and the
// stopped() that follows comes with StalledMedia.
//
// A media that runs short of data while it plays (a network stream slower than the media, or
// one that stalled) waits for it: the clock, and with it position(), holds where its pictures
// and sound stopped, the sound output pauses, and the status is BufferingMedia until there is
// enough again (the status then goes back to what it was: BufferedMedia once a picture was
// shown, else LoadedMedia). isWaiting() tells. A wait for data that never comes ends with the
// read time-out (setNetworkTimeouts): what was read plays to its end (the clock runs again, the
// status stays BufferingMedia) and error() follows.
//
// Positions are milliseconds from the container start (the first position is 0); an unknown
// duration is 0. All calls are made on the GUI thread; the signals are emitted there too.
class AVPlayer : public QObject
{
    Q_OBJECT
public:
    explicit AVPlayer(QObject* parent = nullptr);
    ~AVPlayer() override;

    // --- media and state
    void setFile(const QString& path);
    QString file() const { return m_file; }
    MediaStatus mediaStatus() const { return m_status; }
    bool isLoaded() const { return m_playing; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_playing && m_paused; }
    // The media playing waits for data.
    bool isWaiting() const { return m_playing && m_waiting; }
    bool isSeekable() const;

    // --- positions (ms)
    qint64 position() const;
    qint64 duration() const;
    qint64 mediaStartPosition() const { return 0; }
    qint64 mediaStopPosition() const { return duration(); }
    // The media's file grew while it plays (one still being written): its length is at least ms,
    // and neither the place told nor a seek is held to it, until the next media.
    void setGrowingDuration(qint64 ms);
    void setNotifyInterval(int ms);
    int notifyInterval() const { return m_notifyInterval; }

    // Facts of the media that is playing (kept after a stop until the next play()).
    const Statistics& statistics() const { return m_statistics; }

    // --- video
    void setRenderer(VideoRenderer* renderer);
    VideoRenderer* renderer() const { return m_renderer; }
    // Frame filters run on the decoding thread in list order; index INT_MAX appends.
    bool installFilter(VideoFilter* filter, int index = INT_MAX);
    bool uninstallFilter(VideoFilter* filter);
    // Audio filters run on the audio decoding thread in list order; index INT_MAX appends.
    bool installFilter(AudioFilter* filter, int index = INT_MAX);
    bool uninstallFilter(AudioFilter* filter);
    VideoCapture* videoCapture() const { return m_capture; }
    // The last picture shown (kept by the player's frame queue); invalid when none (or after a
    // stop).
    VideoFrame displayedFrame() const;
    AVClock* masterClock() const { return m_clock; }

    // Video decoders in order of preference, used from the next play(): "VAAPI" (hardware
    // decoding through FFmpeg when a render device is present) and "FFmpeg" (software). Unknown
    // names are ignored; hardware that cannot be used falls back to software silently.
    void setVideoDecoderPriority(const QStringList& names);
    QStringList videoDecoderPriority() const { return m_decoderPriority; }
    static QStringList supportedVideoDecoders();

    // Player-wide picture adjustments, -100 to 100 (added to the renderer's own).
    void setBrightness(int value);
    int brightness() const { return m_brightness; }
    void setContrast(int value);
    int contrast() const { return m_contrast; }
    void setHue(int value);
    int hue() const { return m_hue; }
    void setSaturation(int value);
    int saturation() const { return m_saturation; }

    // Playback speed; 1.0 is normal. The clock and the pictures follow it; the sound is
    // resampled to it (rate and pitch change), unless speed with filter is on.
    void setSpeed(qreal speed);
    qreal speed() const;
    // With true, a speed leaves the rate and pitch of the sound alone: pictures and the clock
    // follow the speed, the sound's tempo comes from the audio filters alone (an atempo chain).
    void setSpeedWithFilter(bool withFilter);
    bool isSpeedWithFilter() const;

    // --- audio. The output exists for the player's whole life; it is open while a media with
    // sound plays (on the null backend where no sound server answers).
    AudioOutput* audio() const { return m_audio; }
    int audioStreamCount() const { return m_audioTracks.size(); }
    // Number (0-based among the audio streams) of the selected audio stream; -1 without audio.
    int currentAudioStream() const { return m_currentAudio; }
    // While playing, the sound switches at once and goes on from the current position.
    bool setAudioStream(int number);
    // Audio streams of the container: maps with "id" (number), "index" (container index),
    // "codec", "title" and "language".
    QVariantList internalAudioTracks() const { return m_audioTracks; }
    void setExternalAudio(const QString& path);
    QString externalAudio() const { return m_externalAudio; }

    // --- network media: time-outs (ms) for opening and for each read; TLS certificates are
    // always checked against the system's certificate authorities.
    void setNetworkTimeouts(int openMs, int readMs);
    int openTimeout() const { return m_openTimeout; }
    int readTimeout() const { return m_readTimeout; }

public Q_SLOTS:
    void play(const QString& path);
    // Plays path from its audio stream number audioStream (its first when it has no such one).
    void play(const QString& path, int audioStream);
    void play();
    void stop();
    void pause(bool pause = true);
    void togglePause();
    // Accurate seek: decodes forward from the key frame before ms to ms; the picture at ms is
    // shown also while paused.
    void seek(qint64 ms);

Q_SIGNALS:
    void started();
    void stopped();
    void paused(bool paused);
    void positionChanged(qint64 position);
    void error(const QtAV::AVError& e);
    void mediaStatusChanged(QtAV::MediaStatus status);
    void seekFinished(qint64 position);
    void durationChanged(qint64 duration);
    void speedChanged(qreal speed);

private:
    friend class VideoRenderer;
    friend class Filter;
    friend class VideoCapture;
    void rendererDestroyed(VideoRenderer* renderer);

    void setStatus(MediaStatus status, bool notify = true);
    void dropSession();
    void releaseSession();
    void startSession();
    void endSession(MediaStatus finalStatus);
    void onOpened(quint64 generation, const Statistics& stats, const QVariantList& audioTracks);
    void onOpenFailed(quint64 generation, const AVError& e);
    void onPlayError(quint64 generation, const AVError& e);
    void onFrameReady(quint64 generation);
    void onEnd(quint64 generation, int serial);
    void onNotifyTimer();
    // Starts or ends a wait for data.
    void onDataTimer();

    QString m_file;
    MediaStatus m_status = NoMedia;
    bool m_playing = false;
    bool m_paused = false;
    bool m_waiting = false;
    // The read failed during the wait: the clock runs again for what was read to play out, and
    // the wait ends with the failure.
    bool m_playingOut = false;
    bool m_firstFrameShown = false;
    int m_notifyInterval = 1000;
    qint64 m_lastNotified = -1;
    qint64 m_seekTarget = -1;
    Statistics m_statistics;
    bool m_durationGrows = false; // see setGrowingDuration()
    QVariantList m_audioTracks;
    int m_currentAudio = -1;
    int m_startAudio = -1; // the stream the next media plays from, set by play(path, stream)
    QString m_externalAudio;
    QStringList m_decoderPriority;
    int m_openTimeout = 15000;
    int m_readTimeout = 15000;
    int m_brightness = 0;
    int m_contrast = 0;
    int m_hue = 0;
    int m_saturation = 0;

    AVClock* m_clock = nullptr;
    VideoCapture* m_capture = nullptr;
    QTimer* m_notifyTimer = nullptr;
    QTimer* m_dataTimer = nullptr; // checks for a wait for data while playing
    VideoRenderer* m_renderer = nullptr;
    VideoFrame m_lastFrame;
    std::shared_ptr<FilterChain> m_filters;
    AudioOutput* m_audio = nullptr;
    std::shared_ptr<AudioFilterChain> m_audioFilters;
    std::unique_ptr<PlayerSession> m_session; // the media playing or opening; this player's alone
    quint64 m_generation = 0;
};

} // namespace QtAV
