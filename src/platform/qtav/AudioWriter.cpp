#include "AudioWriter.h"

#include "AVClock.h"
#include "AudioOutput.h"
#include "FilterChain.h"
#include "SessionGate.h"

#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

// How far (seconds) the sound following the clock may be heard before or after its time
// before it is put right.
constexpr double kFollowTolerance = 0.01;

} // namespace

AudioWriter::AudioWriter(AudioOutput* output, AVClock* clock, std::shared_ptr<AudioFilterChain> filters,
                         SessionGate* gate)
    : m_out(output)
    , m_clock(clock)
    , m_filters(std::move(filters))
    , m_gate(gate)
{
}

void AudioWriter::reset()
{
    if (m_filters) {
        std::lock_guard<std::mutex> lock(m_filters->mutex);
        for (AudioFilter* f : m_filters->filters)
            f->reset();
    }
    m_resampler.reset();
    m_anchor = -1;
}

QList<AudioFilter::FramePtr> AudioWriter::filter(const AVFrame* decoded, double* tempo, double* lead)
{
    QList<AudioFilter::FramePtr> frames;
    *tempo = 1.0;
    *lead = 0.0;
    std::unique_lock<std::mutex> lock;
    if (m_filters)
        lock = std::unique_lock<std::mutex>(m_filters->mutex);
    frames << AudioFilter::FramePtr(av_frame_clone(decoded), [](AVFrame* f) { av_frame_free(&f); });
    if (m_filters) {
        for (AudioFilter* f : m_filters->filters) {
            if (!f->isEnabled())
                continue;
            QList<AudioFilter::FramePtr> next;
            for (const auto& fr : qAsConst(frames))
                next += f->process(fr.get());
            frames = next;
            // options changed meanwhile apply from the next frame
            *lead += f->madeLead() * *tempo;
            *tempo *= f->madeTempo();
        }
    }
    return frames;
}

void AudioWriter::anchor(double pts, double tempo)
{
    if (m_anchor < 0 || std::fabs(tempo - m_anchorTempo) > 1e-6) {
        m_anchor = pts;
        m_anchorTempo = tempo;
        m_samplesOut = 0;
    }
}

double AudioWriter::advance(int samples, int rate, double tempo)
{
    if (rate != m_samplesRate) {
        if (m_samplesRate > 0)
            m_anchor += double(m_samplesOut) / m_samplesRate * tempo;
        m_samplesOut = 0;
        m_samplesRate = rate;
    }
    const double at = m_anchor + double(m_samplesOut) / m_samplesRate * tempo;
    m_samplesOut += samples;
    return at;
}

bool AudioWriter::followClock(double at, double mediaPerSecond, int serial, qint64* dropFrames)
{
    *dropFrames = 0;
    const AudioFormat format = m_out->audioFormat();
    const int rate = format.sampleRate();
    for (;;) {
        if (m_gate->stale(serial))
            return false;
        if (!m_clock->isRunning()) {
            if (!m_gate->waitWhileStill(serial))
                return false;
            continue;
        }
        // a sample written now is heard once what is queued has played, whatever speed that
        // was written at: by then the clock has run on by that long at its own speed
        const double speed = qMax(0.01, m_clock->speed());
        const double heardAt = m_clock->value() + double(m_out->latencyUs()) / 1e6 * speed;
        const double aheadSeconds = (at - heardAt) / speed; // of real time
        if (aheadSeconds > kFollowTolerance) {
            // early: silence in front of it (waiting would not help while sound is queued, it
            // would only play out and leave the gap where it was), standing for the media the
            // clock passes meanwhile, so that the heard time runs on with the clock
            const double gap = qMin(aheadSeconds, 0.1);
            const QByteArray silence(int(format.bytesForDuration(qint64(gap * 1e6))), '\0');
            if (silence.isEmpty() || !m_out->write(silence, at - aheadSeconds * speed, speed)) {
                if (m_gate->stale(serial))
                    return false;
                return true; // flushed or reopened: the samples go as they are
            }
            continue;
        }
        // late: the part of the samples the clock has passed by the time they are heard is
        // dropped, once the output plays (while it fills its buffer to start, the time it takes
        // is not yet lateness)
        if (aheadSeconds < -kFollowTolerance && rate > 0 && m_out->isStarted())
            *dropFrames = qint64(std::ceil(-aheadSeconds * speed / mediaPerSecond * rate));
        return true;
    }
}

bool AudioWriter::write(const AVFrame* decoded, double pts, int serial)
{
    if (!m_gate->waitWhileStill(serial))
        return false;
    double tempo = 1.0;
    double lead = 0.0;
    const QList<AudioFilter::FramePtr> frames = filter(decoded, &tempo, &lead);
    anchor(pts, tempo);
    const bool withFilter = m_filters && m_filters->speedWithFilter.load();
    const double rateSpeed = withFilter ? 1.0 : m_clock->speed();
    m_resampler.setSpeed(rateSpeed);
    m_resampler.setOutputFormat(m_out->audioFormat());
    for (const auto& fr : frames) {
        if (!fr || fr->nb_samples <= 0 || fr->sample_rate <= 0)
            continue;
        // timed by what is heard of it: a time stretch carries the sound before its place
        const double at = advance(fr->nb_samples, fr->sample_rate, tempo) + lead;
        const QByteArray bytes = m_resampler.convert(fr.get());
        if (bytes.isEmpty())
            continue;
        const double mediaPerSecond = tempo * rateSpeed;
        // the sound drives the clock only while it runs at the clock's speed (a speed without a
        // matching tempo chain leaves the pictures on the clock)
        const bool driveClock = m_clock->clockType() == AVClock::AudioClock
            && std::fabs(mediaPerSecond - m_clock->speed()) < 0.01;
        QByteArray play = bytes;
        double playAt = at;
        if (!driveClock) {
            // follow the clock: silence in front when early, the late part dropped
            qint64 drop = 0;
            if (!followClock(at, mediaPerSecond, serial, &drop))
                return false;
            if (drop > 0) {
                const AudioFormat format = m_out->audioFormat();
                const qint64 dropBytes = drop * format.bytesPerFrame();
                if (dropBytes >= play.size())
                    continue;
                play = play.mid(int(dropBytes));
                playAt += double(drop) / format.sampleRate() * mediaPerSecond;
            }
        }
        if (!m_out->write(play, playAt, mediaPerSecond)) {
            if (m_gate->stale(serial))
                return false;
            continue; // flushed or reopened: go on with the next samples
        }
        if (driveClock && m_clock->isRunning()) {
            const double heard = m_out->timestamp();
            // ignored by the clock once a seek has moved it on, or while it is paused or held
            if (heard >= 0 && std::fabs(m_clock->value() - heard) > 0.01)
                m_clock->syncTo(heard, serial);
        }
    }
    return true;
}

bool AudioWriter::drain(int serial)
{
    const qint64 drainUs = m_out->latencyUs() + 300000;
    qint64 waitedUs = 0;
    while (!m_gate->stale(serial) && waitedUs < drainUs) {
        if (!m_clock->isRunning()) {
            if (!m_gate->waitWhileStill(serial))
                break;
            continue;
        }
        const qint64 latency = m_out->latencyUs();
        if (latency <= 0 || m_out->timestamp() < 0)
            break;
        const qint64 step = qBound<qint64>(1000, latency, 20000);
        m_gate->sleep(serial, step);
        waitedUs += step;
    }
    return !m_gate->stale(serial);
}

FramePtr AudioWriter::TrimToTarget(const AVFrame* frame, double pts, double target, double* at)
{
    if (!(target > pts) || frame->sample_rate <= 0)
        return nullptr;
    const int skip = int((target - pts) * frame->sample_rate);
    if (skip <= 0 || skip >= frame->nb_samples)
        return nullptr;
    FramePtr trimmed = MakeFrame();
    trimmed->format = frame->format;
    trimmed->sample_rate = frame->sample_rate;
    trimmed->nb_samples = frame->nb_samples - skip;
    if (av_channel_layout_copy(&trimmed->ch_layout, &frame->ch_layout) < 0
        || av_frame_get_buffer(trimmed.get(), 0) < 0
        || av_samples_copy(trimmed->extended_data, frame->extended_data, 0, skip, trimmed->nb_samples,
                           frame->ch_layout.nb_channels, AVSampleFormat(frame->format))
            < 0)
        return nullptr;
    *at = pts + double(skip) / frame->sample_rate;
    return trimmed;
}

} // namespace QtAV
