#pragma once

// Internal to the player: the sound side of a session after the decoder.

#include "AudioResampler.h"
#include "FFmpegHandles.h"
#include "Filter.h"

#include <QList>
#include <memory>

namespace QtAV {

class AVClock;
class AudioOutput;
class SessionGate;
struct AudioFilterChain;

// Runs decoded sound through the audio filters, converts it for the output and writes it,
// keeping the media time of what it writes. With the audio clock the time the output reports as
// heard drives the clock; with the external clock (or a speed the sound does not follow) the
// sound follows the clock: each piece is to be heard when the clock reaches its time, after the
// sound queued in the output has played (silence goes in front of what comes early, and the
// late part of what comes late is dropped).
//
// Used by the session's audio thread alone; the output, the clock, the filter chain and the
// gate are shared with the other threads and outlive the writer.
class AudioWriter
{
public:
    AudioWriter(AudioOutput* output, AVClock* clock, std::shared_ptr<AudioFilterChain> filters, SessionGate* gate);

    // A new position (a seek, the start): the filters and the resampler start again, and the
    // next frame written anchors the media time.
    void reset();
    // Writes a decoded frame whose first sample is at media time pts (seconds); false when the
    // serial went stale.
    bool write(const AVFrame* decoded, double pts, int serial);
    // The last samples are written: waits until they have been heard (bounded by the time they
    // take to play, should the output report a latency that never drains). False when the
    // serial went stale meanwhile.
    bool drain(int serial);

    // The part of frame from media time target on, when target falls inside it (*at is then
    // target's time, sample-exact); null when the frame is to be played whole.
    static FramePtr TrimToTarget(const AVFrame* frame, double pts, double target, double* at);

private:
    // The frames the enabled filters make of decoded; *tempo the media seconds one second of
    // their output covers, *lead the media seconds by which they carry the sound early.
    QList<AudioFilter::FramePtr> filter(const AVFrame* decoded, double* tempo, double* lead);
    // Moves the anchor to pts when there is none or the tempo changed.
    void anchor(double pts, double tempo);
    // The media time of the next n samples at rate (the anchor moves on a rate change).
    double advance(int samples, int rate, double tempo);
    // Puts the sound at media time at (mediaPerSecond media seconds per second of it) on the
    // clock: it is to be heard when the clock reaches at. Early, silence goes in front of it;
    // late, *dropFrames is the number of its first samples (of the output) to leave out. Waits
    // while the clock stands still; false when the serial went stale.
    bool followClock(double at, double mediaPerSecond, int serial, qint64* dropFrames);

    AudioOutput* m_out;
    AVClock* m_clock;
    std::shared_ptr<AudioFilterChain> m_filters;
    SessionGate* m_gate;
    AudioResampler m_resampler;
    // media time of the filters' output: anchor + samples out since then x tempo
    double m_anchor = -1;
    double m_anchorTempo = 1.0;
    qint64 m_samplesOut = 0;
    int m_samplesRate = 0;
};

} // namespace QtAV
