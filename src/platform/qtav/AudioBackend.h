#pragma once

// Internal to AudioOutput: the sound sinks it plays through. Every call is made with the
// output's lock held, from one thread at a time.

#include "AudioFormat.h"

#include <QElapsedTimer>
#include <QString>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace QtAV {

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual QString name() const = 0;
    virtual bool open(const AudioFormat& format, qint64 bufferUs) = 0;
    virtual void close() = 0;
    // Bytes that can be written now without blocking (whole frames).
    virtual qint64 writableBytes() = 0;
    // false when the sink failed (the output then falls back to the null backend).
    virtual bool write(const char* data, qint64 bytes) = 0;
    // Microseconds of sound written but not heard yet.
    virtual qint64 latencyUs() = 0;
    virtual void pause(bool paused) = 0;
    virtual void flush() = 0;
    // Whether the sink still works.
    virtual bool isGood() = 0;
    // Whether what was written is being played now: false while the sink waits to fill its
    // buffer before it starts (after an open, a flush or running dry) and while paused.
    virtual bool isStarted() = 0;
    // Whether the sink plays at a volume of its own (then the samples are written unscaled), and
    // that volume and mute: set before open() they hold from the first sample.
    virtual bool hasVolume() const { return false; }
    virtual void setVolume(double, bool) {}
};

// Consumes samples at the pace of the system clock.
class NullAudioBackend : public AudioBackend
{
public:
    QString name() const override { return QStringLiteral("Null"); }
    bool open(const AudioFormat& format, qint64 bufferUs) override;
    void close() override;
    qint64 writableBytes() override;
    bool write(const char* data, qint64 bytes) override;
    qint64 latencyUs() override;
    void pause(bool paused) override;
    void flush() override;
    bool isGood() override { return true; }
    bool isStarted() override { return !m_paused; }

private:
    void drain();

    AudioFormat m_format;
    qint64 m_bufferUs = 0;
    double m_queuedUs = 0;
    bool m_paused = false;
    QElapsedTimer m_timer;
};

// A playback stream on the PulseAudio server (or PipeWire's PulseAudio service).
class PulseAudioBackend : public AudioBackend
{
public:
    ~PulseAudioBackend() override;
    QString name() const override { return QStringLiteral("PulseAudio"); }
    bool open(const AudioFormat& format, qint64 bufferUs) override;
    void close() override;
    qint64 writableBytes() override;
    bool write(const char* data, qint64 bytes) override;
    qint64 latencyUs() override;
    void pause(bool paused) override;
    void flush() override;
    bool isGood() override;
    bool isStarted() override;
    // The stream's volume on the sound server, on PulseAudio's scale (1.0 unchanged, 0.5 is 1/8
    // of the amplitude, as libVLC sets it), and its mute. Handed to the server with the stream
    // and set on it again before it plays: a desktop's server (PulseAudio's stream-restore,
    // PipeWire's WirePlumber) gives a new stream what the program's last stream had, of an
    // earlier run or of the other engine, and PipeWire's does so whatever the stream was made
    // with.
    bool hasVolume() const override { return true; }
    void setVolume(double volume, bool mute) override;

    // Whether the formats of this backend include f's sample format and channel count.
    static bool supports(const AudioFormat& f);

private:
    bool waitContextReady(int timeoutMs);
    bool waitStreamReady(int timeoutMs);
    // Waits (the loop's lock held) for an operation to end and lets go of it; whether it was
    // carried out. False for none.
    bool waitOperation(pa_operation* op, int timeoutMs);
    // Sets the stream's volume and mute on the server until the server tells them back as set;
    // whether it did in time.
    bool holdVolumeLocked(int timeoutMs);
    // Asks the server for its timing now: what libpulse holds was current before a cork or a
    // flush, and says the stream plays while the server still fills it again before it starts.
    void askTimingLocked();
    // Whether the timing held was sent by the server after the last cork or flush.
    bool timingCurrentLocked() const { return m_timingAnswered == m_timingAsked; }
    static void TimingAnswered(pa_stream* stream, int success, void* backend);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    AudioFormat m_format;
    double m_volume = 1.0;
    bool m_mute = false;
    qint64 m_writtenUs = 0;
    // timing requests sent after a cork or a flush, and those answered (under the loop's lock)
    quint64 m_timingAsked = 0;
    quint64 m_timingAnswered = 0;
};

} // namespace QtAV
