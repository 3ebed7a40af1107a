#pragma once

#include "AudioFormat.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace QtAV {

class AudioBackend;

// Plays interleaved samples. Backends, tried in order at open():
//   "PulseAudio" - the sound server through libpulse (PipeWire serves it too); the time being
//                  heard is corrected by the latency the server reports.
//   "Null"       - plays nothing but consumes the samples in real time, so that playback keeps
//                  its pace where no sound server is reachable.
// When no server answers, or the server goes away while playing, the output goes on through
// the null backend: playback never fails for lack of sound. The environment variable
// ZV_AUDIO_OUTPUT set to "null" makes the null backend the only one (tests, headless use).
//
// The decoding thread calls write(), which blocks while the buffer is full; every other call
// may come from any thread.
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    static QStringList backendsAvailable();
    // Names of backends in order of preference; unknown names are dropped. The null backend is
    // always tried last unless the list is exactly the one name "Null".
    void setBackends(const QStringList& names);
    QStringList backends() const;
    // The backend in use; empty while closed.
    QString backend() const;

    // Whether the last open() (or the one to come) can play through some backend; false only
    // when every backend of the list failed.
    bool isAvailable() const;

    AudioFormat audioFormat() const;
    // While open, a new rate, channel count or sample format reopens the backend; a new channel
    // layout applies to the samples converted from then on.
    void setAudioFormat(const AudioFormat& format);
    bool isSupported(const AudioFormat& format) const;
    // Rate, channels and sample format this output plays for a source of the given rate,
    // channel count and channel mask (FFmpeg's; 0 when not known), in the channel layout of the
    // current format: the source's rate, float samples; in the source's own layout its channels
    // (its speakers) up to 8, and above that 7.1, left to the sound server to mix for the
    // speakers it has; in the others two channels (one for a mono source). The source is
    // remembered for formatForLayout().
    AudioFormat preferredFormat(int sampleRate, int channels, quint64 channelMask = 0) const;
    // The format to play the last source given to preferredFormat() in another channel layout.
    AudioFormat formatForLayout(AudioFormat::ChannelLayout layout) const;

    bool open();
    void close();
    bool isOpen() const;

    // 1.0 is unchanged, values above 1 amplify (clipped). Through PulseAudio it is the stream's
    // volume on the server, on PulseAudio's scale as libVLC sets it (0.5 is 1/8 of the
    // amplitude, -18 dB), with the mute: both handed to the server with every stream, so that
    // what the server remembers of the program's earlier streams does not change what is heard.
    // Elsewhere the samples are scaled by it.
    qreal volume() const;
    void setVolume(qreal volume);
    bool isMute() const;
    void setMute(bool mute);

    // Writes samples starting at media time pts (seconds); speed is how many media seconds one
    // second of these samples covers (1.0 normally, the tempo of a tempo filter). Blocks until
    // all is queued; false when the output was closed, flushed or interrupted meanwhile.
    bool write(const QByteArray& data, double pts, double speed = 1.0);
    // Media time (seconds) of the sample being heard now; -1 when nothing was written since
    // the open or the last flush. The sound still queued counts at the speed it was written
    // with, so after a change of speed the time is right while the older samples play out.
    double timestamp() const;
    // Microseconds of sound written but not heard yet.
    qint64 latencyUs() const;
    // Whether the samples written are being played now (false while the output fills its buffer
    // before it starts, and while paused).
    bool isStarted() const;
    // Microseconds of sound the output keeps queued before write() blocks.
    qint64 bufferDurationUs() const { return m_bufferUs; }
    void setBufferDurationUs(qint64 us);

    void pause(bool paused);
    bool isPaused() const;
    // Drops everything queued (for a seek) and wakes a blocked write().
    void flush();
    // Wakes a blocked write(), which then returns false.
    void interrupt();

Q_SIGNALS:
    void volumeChanged(qreal volume);
    void muteChanged(bool mute);
    void formatChanged();
    // The backend in use changed: after open() and close(), and when the sound server went
    // away during play (then from the writing thread).
    void backendChanged(const QString& name);

private:
    bool openLocked();
    void closeLocked();
    void fallBackLocked();
    bool writeLocked(const QByteArray& data, double pts, double speed, bool* fellBack);
    void applyVolume(QByteArray& data) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::unique_ptr<AudioBackend> m_backend;
    QStringList m_backends;
    AudioFormat m_format;
    // the source of the last preferredFormat()
    mutable int m_sourceRate = 0;
    mutable int m_sourceChannels = 0;
    mutable quint64 m_sourceMask = 0;
    bool m_available = true;
    bool m_open = false;
    bool m_paused = false;
    std::atomic<double> m_volume{1.0};
    std::atomic<bool> m_mute{false};
    qint64 m_bufferUs = 200000;
    // What was written since the open or the last flush, as runs of samples of one speed that
    // follow on in media time: the media time of the sample being heard is found in the run it
    // belongs to. Runs heard in full are let go.
    struct Run {
        qint64 endFrame = 0; // frames written up to the end of the run
        double endPts = 0;   // media time at its end
        double speed = 1.0;  // media seconds per second of its samples
    };
    void addRunLocked(qint64 frames, double pts, double speed);
    double heardLocked() const;
    // The frame being heard, counted from the first written since the output opened or flushed.
    double heardFrameLocked() const;
    std::deque<Run> m_runs;
    qint64 m_startFrame = 0;   // frames written before the first run kept
    qint64 m_frames = 0;       // frames written since the open or the last flush
    quint64 m_epoch = 0;       // bumped by flush(), close() and interrupt()
};

} // namespace QtAV
