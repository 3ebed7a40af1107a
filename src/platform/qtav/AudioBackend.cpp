/*
 * Two sound outputs with the same basic calls: one that only keeps time, and one that plays
 * through PulseAudio's threaded main loop. The first models a queue that empties in real time,
 * brought up to date by drain() before it is read or added to. The second owns a loop, a context
 * and a stream, made in that order by open() and released in reverse by close(). Once the loop's
 * thread runs, context and stream are used under the loop's lock; the wait functions and those
 * ending in Locked expect the caller to hold it.
 */
#include "AudioBackend.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <pulse/pulseaudio.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/common.h>
}

namespace QtAV {

// ---------------------------------------------------------------- null

bool NullAudioBackend::open(const AudioFormat& format, qint64 bufferUs)
{
    // A refused format leaves the state of an earlier open as it was.
    if (!format.isValid())
        return false;
    m_format = format;
    m_bufferUs = bufferUs;
    m_queuedUs = 0;
    m_paused = false;
    m_timer.start();
    return true;
}

void NullAudioBackend::close()
{
    m_queuedUs = 0;
}

void NullAudioBackend::drain()
{
    // Takes the time since the last call off the queue and stops at 0 when it has run dry: 150000
    // us queued and 30000 us elapsed leave 120000. The timer restarts while paused too, so paused
    // time is dropped and not charged after the pause.
    const double elapsedUs = double(m_timer.nsecsElapsed()) / 1000.0;
    m_timer.restart();
    if (!m_paused)
        m_queuedUs = qMax(0.0, m_queuedUs - elapsedUs);
}

qint64 NullAudioBackend::writableBytes()
{
    drain();
    // write() takes whatever it is given, so the queue may stand above the buffer size; the room
    // is then 0, not a negative amount.
    const double room = double(m_bufferUs) - m_queuedUs;
    return room > 0 ? m_format.bytesForDuration(qint64(room)) : 0;
}

bool NullAudioBackend::write(const char*, qint64 bytes)
{
    drain();
    const int bpf = m_format.bytesPerFrame();
    // Counts whole frames only; 4800 frames at 48000 Hz add 100000 us.
    if (bpf > 0)
        m_queuedUs += double(bytes / bpf) * 1e6 / m_format.sampleRate();
    return true;
}

qint64 NullAudioBackend::latencyUs()
{
    drain();
    return qint64(m_queuedUs);
}

void NullAudioBackend::pause(bool paused)
{
    // Settles the time up to now under the old state first: what ran before a pause counts as
    // played, what passed during it does not.
    drain();
    m_paused = paused;
}

void NullAudioBackend::flush()
{
    // Needed for its restart of the timer: without it, the time since the last call would be taken
    // off the sound written next.
    drain();
    m_queuedUs = 0;
}

// ---------------------------------------------------------------- PulseAudio

namespace {

pa_sample_format_t PulseFormat(AudioFormat::SampleFormat f)
{
    switch (f) {
    case AudioFormat::SampleFormat_Unsigned8:
        return PA_SAMPLE_U8;
    case AudioFormat::SampleFormat_Signed16:
        return PA_SAMPLE_S16LE;
    case AudioFormat::SampleFormat_Signed32:
        return PA_SAMPLE_S32LE;
    case AudioFormat::SampleFormat_Float:
        return PA_SAMPLE_FLOAT32LE;
    default:
        // supports() refuses a format by this value.
        return PA_SAMPLE_INVALID;
    }
}

void ContextStateCallback(pa_context*, void* loop)
{
    // With 0 the signal does not wait for a waiter to accept it, so the loop's thread runs on.
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void StreamCallback(pa_stream*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void StreamRequestCallback(pa_stream*, size_t, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void Forget(pa_operation* op)
{
    // Dropping the reference does not cancel the operation; it is still carried out, only its
    // result goes unread.
    if (op)
        pa_operation_unref(op);
}

// The volume of a stream of channels on PulseAudio's own scale (cubic: 0.5 is -18 dB).
pa_cvolume StreamVolume(double volume, int channels)
{
    // With PA_VOLUME_NORM at 65536, a volume of 0.5 gives 32768. The value is limited at both ends
    // before the cast, because converting a double outside the integer's range is undefined.
    const double raw = std::round(qMax(0.0, volume) * double(PA_VOLUME_NORM));
    pa_cvolume v;
    pa_cvolume_set(&v, unsigned(channels), pa_volume_t(qMin(raw, double(PA_VOLUME_MAX))));
    return v;
}

// The server's names of the speakers of a format's channels, in their order; false when one has
// none (then the server's default map for the count is used).
bool SpeakerMap(const AudioFormat& format, pa_channel_map* map)
{
    static const struct {
        quint64 speaker;
        pa_channel_position_t position;
    } kPositions[] = {
        {AV_CH_FRONT_LEFT, PA_CHANNEL_POSITION_FRONT_LEFT},
        {AV_CH_FRONT_RIGHT, PA_CHANNEL_POSITION_FRONT_RIGHT},
        {AV_CH_FRONT_CENTER, PA_CHANNEL_POSITION_FRONT_CENTER},
        {AV_CH_LOW_FREQUENCY, PA_CHANNEL_POSITION_LFE},
        {AV_CH_BACK_LEFT, PA_CHANNEL_POSITION_REAR_LEFT},
        {AV_CH_BACK_RIGHT, PA_CHANNEL_POSITION_REAR_RIGHT},
        {AV_CH_FRONT_LEFT_OF_CENTER, PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER},
        {AV_CH_FRONT_RIGHT_OF_CENTER, PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER},
        {AV_CH_BACK_CENTER, PA_CHANNEL_POSITION_REAR_CENTER},
        {AV_CH_SIDE_LEFT, PA_CHANNEL_POSITION_SIDE_LEFT},
        {AV_CH_SIDE_RIGHT, PA_CHANNEL_POSITION_SIDE_RIGHT},
        {AV_CH_TOP_CENTER, PA_CHANNEL_POSITION_TOP_CENTER},
        {AV_CH_TOP_FRONT_LEFT, PA_CHANNEL_POSITION_TOP_FRONT_LEFT},
        {AV_CH_TOP_FRONT_CENTER, PA_CHANNEL_POSITION_TOP_FRONT_CENTER},
        {AV_CH_TOP_FRONT_RIGHT, PA_CHANNEL_POSITION_TOP_FRONT_RIGHT},
        {AV_CH_TOP_BACK_LEFT, PA_CHANNEL_POSITION_TOP_REAR_LEFT},
        {AV_CH_TOP_BACK_CENTER, PA_CHANNEL_POSITION_TOP_REAR_CENTER},
        {AV_CH_TOP_BACK_RIGHT, PA_CHANNEL_POSITION_TOP_REAR_RIGHT},
    };
    const quint64 speakers = format.speakers();
    // A single channel is plain mono, whatever speaker it is assigned to.
    if (format.channels() == 1) {
        pa_channel_map_init_mono(map);
        return true;
    }
    // There must be one speaker bit for each channel; this also keeps the index in the loop below
    // map->channels.
    if (av_popcount64(speakers) != format.channels())
        return false;
    pa_channel_map_init(map);
    map->channels = uint8_t(format.channels());
    int channel = 0;
    // Channels lie in the order of their speaker bits, lowest first: front left (bit 0), front
    // right (bit 1) and low frequency (bit 3) fill entries 0, 1 and 2.
    for (int bit = 0; bit < 64; ++bit) {
        const quint64 speaker = quint64(1) << bit;
        if (!(speakers & speaker))
            continue;
        const auto* found = std::find_if(std::begin(kPositions), std::end(kPositions),
                                         [speaker](const auto& p) { return p.speaker == speaker; });
        // The map is only partly filled at this point; open() sets it up anew when it gets false.
        if (found == std::end(kPositions))
            return false;
        map->map[channel++] = found->position;
    }
    return pa_channel_map_valid(map) != 0;
}

// What the server tells of a stream's volume and mute.
struct HeardAs
{
    // Until this is true, volume holds no meaningful value.
    bool told = false;
    pa_cvolume volume;
    bool mute = false;
};

void SinkInputTold(pa_context*, const pa_sink_input_info* info, int, void* heard)
{
    auto* h = static_cast<HeardAs*>(heard);
    // The answer ends with a further call that carries no info, which must leave the stored values
    // alone. They are copied because info lasts only for the call.
    if (info && !h->told) {
        h->told = true;
        h->volume = info->volume;
        h->mute = info->mute != 0;
    }
}

} // namespace

PulseAudioBackend::~PulseAudioBackend()
{
    close();
}

bool PulseAudioBackend::supports(const AudioFormat& f)
{
    // The channel limit also lets open() and SpeakerMap() narrow the count to 8 bits without loss.
    return PulseFormat(f.sampleFormat()) != PA_SAMPLE_INVALID && f.channels() >= 1
        && f.channels() <= int(PA_CHANNELS_MAX) && f.sampleRate() > 0 && f.sampleRate() <= int(PA_RATE_MAX);
}

// Polls with the loop's lock held on entry and on return. The lock is let go for each sleep, as
// the loop's thread could not run and move the state on otherwise. A context that failed or ended
// stops the wait at once, without using up the time.
bool PulseAudioBackend::waitContextReady(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        const pa_context_state_t s = pa_context_get_state(m_context);
        if (s == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(s) || t.elapsed() > timeoutMs)
            return false;
        pa_threaded_mainloop_unlock(m_loop);
        QThread::msleep(2);
        pa_threaded_mainloop_lock(m_loop);
    }
}

bool PulseAudioBackend::waitStreamReady(int timeoutMs)
{
    // Polls as waitContextReady() does; a stream the server refuses turns bad and ends the wait
    // early.
    QElapsedTimer t;
    t.start();
    for (;;) {
        const pa_stream_state_t s = pa_stream_get_state(m_stream);
        if (s == PA_STREAM_READY)
            return true;
        if (!PA_STREAM_IS_GOOD(s) || t.elapsed() > timeoutMs)
            return false;
        pa_threaded_mainloop_unlock(m_loop);
        QThread::msleep(2);
        pa_threaded_mainloop_lock(m_loop);
    }
}

bool PulseAudioBackend::waitOperation(pa_operation* op, int timeoutMs)
{
    // libpulse gives no operation when the request could not be made.
    if (!op)
        return false;
    QElapsedTimer t;
    t.start();
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && t.elapsed() <= timeoutMs
           && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
        pa_threaded_mainloop_unlock(m_loop);
        QThread::msleep(1);
        pa_threaded_mainloop_lock(m_loop);
    }
    // The caller's reference is used up whatever the outcome. Done means that an answer came, not
    // that the server agreed, which is why holdVolumeLocked() asks for the values back.
    const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
    pa_operation_unref(op);
    return done;
}

bool PulseAudioBackend::holdVolumeLocked(int timeoutMs)
{
    const uint32_t index = pa_stream_get_index(m_stream);
    // The volume is set on the server's entry for this stream, which is found by its index;
    // without one there is nothing to address.
    if (index == PA_INVALID_INDEX)
        return false;
    const pa_cvolume wanted = StreamVolume(m_volume, m_format.channels());
    QElapsedTimer t;
    t.start();
    // Sets, asks back and repeats until both agree, with at least one round. The allowed
    // difference is PA_VOLUME_NORM / 1000, about 65 steps: for 32768 wanted, 32760 passes and
    // 32600 does not. The loudest and the quietest channel are both compared, so a single channel
    // left at another level is noticed.
    do {
        // set in the server's order: what it told afterwards is what it plays at
        waitOperation(pa_context_set_sink_input_volume(m_context, index, &wanted, nullptr, nullptr), timeoutMs);
        waitOperation(pa_context_set_sink_input_mute(m_context, index, m_mute ? 1 : 0, nullptr, nullptr), timeoutMs);
        HeardAs heard;
        if (!waitOperation(pa_context_get_sink_input_info(m_context, index, SinkInputTold, &heard), timeoutMs))
            return false;
        // PipeWire keeps the volume as a float: allow its rounding
        if (heard.told && heard.mute == m_mute && heard.volume.channels == wanted.channels
            && std::abs(double(pa_cvolume_max(&heard.volume)) - double(pa_cvolume_max(&wanted))) <= PA_VOLUME_NORM / 1000.0
            && std::abs(double(pa_cvolume_min(&heard.volume)) - double(pa_cvolume_min(&wanted))) <= PA_VOLUME_NORM / 1000.0)
            return true;
    } while (t.elapsed() <= timeoutMs);
    return false;
}

bool PulseAudioBackend::open(const AudioFormat& format, qint64 bufferUs)
{
    // Opening again drops the earlier stream. The volume and mute kept by setVolume() survive this
    // and are given to the new one.
    close();
    if (!format.isValid() || !supports(format))
        return false;
    m_format = format;
    m_writtenUs = 0;
    m_timingAsked = m_timingAnswered = 0;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    pa_proplist* props = pa_proplist_new();
    const QByteArray appName = QCoreApplication::applicationName().isEmpty()
        ? QByteArray("ZvPlayer")
        : QCoreApplication::applicationName().toUtf8();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, appName.constData());
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "video");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), appName.constData(), props);
    pa_proplist_free(props);
    if (!m_context) {
        close();
        return false;
    }
    // Set before the loop's thread starts, so the lock is not needed yet. On a failure from here
    // on, close() undoes whatever was made so far.
    pa_context_set_state_callback(m_context, ContextStateCallback, m_loop);
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        close();
        return false;
    }
    pa_threaded_mainloop_lock(m_loop);
    // With autospawn off, a missing server makes the connection fail instead of having libpulse
    // start one.
    bool ok = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0
        && waitContextReady(2000);
    if (ok) {
        pa_sample_spec spec;
        spec.format = PulseFormat(format.sampleFormat());
        spec.rate = uint32_t(format.sampleRate());
        spec.channels = uint8_t(format.channels());
        pa_channel_map map;
        if (!SpeakerMap(format, &map))
            pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
        m_stream = pa_stream_new(m_context, "playback", &spec, &map);
        ok = m_stream != nullptr;
    }
    if (ok) {
        pa_stream_set_state_callback(m_stream, StreamCallback, m_loop);
        pa_stream_set_write_callback(m_stream, StreamRequestCallback, m_loop);
        pa_buffer_attr attr;
        // The largest value leaves a field to the server. Only tlength, the amount of sound the
        // server aims to hold, is chosen here; with PA_STREAM_ADJUST_LATENCY it is the aim for the
        // whole latency, the sink's share included.
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(format.bytesForDuration(bufferUs));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        // Started corked: nothing is heard until the server holds the stream at its own volume
        // and mute (below).
        const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                             | PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED
                                             | (m_mute ? PA_STREAM_START_MUTED : PA_STREAM_START_UNMUTED));
        const pa_cvolume volume = StreamVolume(m_volume, format.channels());
        ok = pa_stream_connect_playback(m_stream, nullptr, &attr, flags, &volume, nullptr) >= 0
            && waitStreamReady(2000);
    }
    if (ok) {
        // PulseAudio plays a new stream at the volume and mute it was made with. PipeWire's
        // pulse service does not: it starts it at what WirePlumber remembers of the program's
        // earlier streams (of an earlier run, of the other engine, a mute left by a crash), or
        // at full volume. Both are set again on the stream and asked back before it plays.
        holdVolumeLocked(1000);
        // Neither this result nor the one above changes ok: a server that does not confirm the
        // volume in time still gets to play.
        waitOperation(pa_stream_cork(m_stream, 0, nullptr, nullptr), 1000);
    }
    // Must come before close(), which stops the loop: stopping waits for the loop's thread, and
    // that thread needs the lock to finish.
    pa_threaded_mainloop_unlock(m_loop);
    if (!ok)
        close();
    return ok;
}

void PulseAudioBackend::close()
{
    // Each part is checked for itself, so this works after an open() that failed halfway and does
    // nothing when called twice.
    if (m_loop) {
        pa_threaded_mainloop_lock(m_loop);
        if (m_stream) {
            // The callbacks are removed first, so that the state changes caused by disconnecting
            // no longer call into them.
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

void PulseAudioBackend::setVolume(double volume, bool mute)
{
    // Kept even without a stream, because open() starts the next one with these values.
    m_volume = volume;
    m_mute = mute;
    if (!m_stream)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // Requests go out only for a stream that is ready and so has its index on the server. They are
    // not waited for, which keeps the caller from being held up by a slow server.
    if (pa_stream_get_state(m_stream) == PA_STREAM_READY) {
        const uint32_t index = pa_stream_get_index(m_stream);
        const pa_cvolume v = StreamVolume(volume, m_format.channels());
        Forget(pa_context_set_sink_input_volume(m_context, index, &v, nullptr, nullptr));
        Forget(pa_context_set_sink_input_mute(m_context, index, mute ? 1 : 0, nullptr, nullptr));
    }
    pa_threaded_mainloop_unlock(m_loop);
}

bool PulseAudioBackend::isGood()
{
    if (!m_loop || !m_stream)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    // The connection and the stream must both be intact, as either can end without the other, for
    // example when only the stream is killed.
    const bool good = PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))
        && PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream));
    pa_threaded_mainloop_unlock(m_loop);
    return good;
}

qint64 PulseAudioBackend::writableBytes()
{
    if (!m_stream)
        return 0;
    pa_threaded_mainloop_lock(m_loop);
    const size_t n = pa_stream_writable_size(m_stream);
    pa_threaded_mainloop_unlock(m_loop);
    // libpulse reports an error as the largest size_t, which would otherwise pass for enormous
    // room.
    if (n == size_t(-1))
        return 0;
    const int bpf = m_format.bytesPerFrame();
    // Rounded down to whole frames: 4099 bytes at 4 bytes a frame give 4096.
    return bpf > 0 ? qint64(n) / bpf * bpf : 0;
}

bool PulseAudioBackend::write(const char* data, qint64 bytes)
{
    if (!m_stream)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    // Without a free callback libpulse copies the data, so the caller may reuse its buffer on
    // return. Offset 0 with PA_SEEK_RELATIVE appends to what was written before.
    const int r = pa_stream_write(m_stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE);
    pa_threaded_mainloop_unlock(m_loop);
    if (r < 0)
        return false;
    // Added only after a successful write: latencyUs() falls back on this sum while there is no
    // timing information.
    m_writtenUs += m_format.durationForBytes(bytes);
    return true;
}

qint64 PulseAudioBackend::latencyUs()
{
    if (!m_stream)
        return 0;
    pa_usec_t usec = 0;
    int negative = 0;
    pa_threaded_mainloop_lock(m_loop);
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    // Here -1 stands for not measured, since 0 is a real answer.
    qint64 held = -1;
    // The indexes count bytes: at 48000 Hz with two 16-bit channels, 19200 bytes between them are
    // 100000 us, and a sink holding 20000 us more makes 120000. A read index that has run ahead of
    // the write index counts as nothing queued.
    if (timing && timingCurrentLocked() && !timing->write_index_corrupt && !timing->read_index_corrupt
        && !(timing->playing && pa_stream_is_corked(m_stream) == 0)) {
        // Nothing is played (corked, filling before a start, or run dry): all that was written
        // after the sample the server reads next is still to come, with what the sink holds.
        // (libpulse's own estimate runs on from before the stop and never goes back, so it
        // tells too little, down to nothing, until the stream has played a while again.)
        held = qint64(pa_bytes_to_usec(uint64_t(qMax<int64_t>(0, timing->write_index - timing->read_index)),
                                       pa_stream_get_sample_spec(m_stream)))
            + qint64(timing->sink_usec);
    }
    const int r = held >= 0 ? 0 : pa_stream_get_latency(m_stream, &usec, &negative);
    pa_threaded_mainloop_unlock(m_loop);
    if (held >= 0)
        return held;
    if (r < 0) // no timing information yet: nothing has been heard
        return m_writtenUs;
    // libpulse gives the size in usec and the sign apart; a latency below zero is told as none
    // left.
    return negative ? 0 : qint64(usec);
}

void PulseAudioBackend::askTimingLocked()
{
    // Counted before the answer can arrive, as the loop's thread cannot run the callback while the
    // lock is held. The count is taken back if no request was made, or an answer would be awaited
    // that never comes.
    ++m_timingAsked;
    pa_operation* op = pa_stream_update_timing_info(m_stream, TimingAnswered, this);
    if (op)
        pa_operation_unref(op);
    else
        --m_timingAsked;
}

void PulseAudioBackend::TimingAnswered(pa_stream*, int, void* backend)
{
    // on the loop's thread, under its lock; answers come in the order asked
    auto* self = static_cast<PulseAudioBackend*>(backend);
    // While this count is behind m_timingAsked, a request is still open and the timing information
    // may date from before the last pause() or flush().
    ++self->m_timingAnswered;
}

bool PulseAudioBackend::isStarted()
{
    if (!m_stream)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
    // Timing from before the last cork or flush must not pass for a start. pa_stream_is_corked()
    // gives 1 when corked and a negative number on error, so only 0 is accepted.
    const bool started = timingCurrentLocked() && timing && timing->playing && pa_stream_is_corked(m_stream) == 0;
    pa_threaded_mainloop_unlock(m_loop);
    return started;
}

void PulseAudioBackend::pause(bool paused)
{
    if (!m_stream)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // Requests are handled in the order they are sent, so the timing asked for next already
    // reflects the cork.
    Forget(pa_stream_cork(m_stream, paused ? 1 : 0, nullptr, nullptr));
    askTimingLocked();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseAudioBackend::flush()
{
    if (!m_stream)
        return;
    pa_threaded_mainloop_lock(m_loop);
    Forget(pa_stream_flush(m_stream, nullptr, nullptr));
    // Asked after the flush for the same reason: the indexes known until now still count the sound
    // that was thrown away.
    askTimingLocked();
    pa_threaded_mainloop_unlock(m_loop);
    // The sound written so far is gone, so the fallback in latencyUs() must start from 0 again.
    m_writtenUs = 0;
}

} // namespace QtAV
