/*
 * Plays samples through a sound backend and works out which media time is being heard. write()
 * blocks until its samples are handed over, waiting on m_cond with m_mutex released, so that other
 * threads can pause, flush or close meanwhile. Those that make its data obsolete raise m_epoch,
 * which the writer compares with the value it began with. Each chunk written is recorded as a run
 * of frames with its media time and speed; the frames written less the backend's latency pick the
 * run being heard. Methods ending in Locked expect m_mutex to be held, except writeLocked(), which
 * takes it itself.
 */
#include "AudioOutput.h"

#include "AudioBackend.h"

#include <QtEndian>
#include <chrono>
#include <cmath>
#include <cstring>

namespace QtAV {

namespace {

const QString kPulse = QStringLiteral("PulseAudio");
const QString kNull = QStringLiteral("Null");

bool NullForced()
{
    return qEnvironmentVariable("ZV_AUDIO_OUTPUT").compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// Gives null for an unknown name, which openLocked() skips.
std::unique_ptr<AudioBackend> MakeBackend(const QString& name)
{
    if (name == kPulse)
        return std::make_unique<PulseAudioBackend>();
    if (name == kNull)
        return std::make_unique<NullAudioBackend>();
    return nullptr;
}

// Multiplies samples in place. They are copied out and back with memcpy because the bytes need not
// be aligned for T, and limited to lo and hi before the conversion, since a double out of an
// integer's range has no defined result.
template <typename T>
void Scale(char* data, qint64 bytes, double gain, double lo, double hi)
{
    const qint64 n = bytes / qint64(sizeof(T));
    for (qint64 i = 0; i < n; ++i) {
        T v;
        std::memcpy(&v, data + i * sizeof(T), sizeof(T));
        double s = double(v) * gain;
        s = s < lo ? lo : (s > hi ? hi : s);
        v = T(std::is_floating_point<T>::value ? s : std::lround(s));
        std::memcpy(data + i * sizeof(T), &v, sizeof(T));
    }
}

} // namespace

AudioOutput::AudioOutput(QObject* parent)
    : QObject(parent)
    , m_backends({kPulse, kNull})
{
    qRegisterMetaType<QtAV::AudioFormat>("QtAV::AudioFormat");
}

AudioOutput::~AudioOutput()
{
    close();
}

QStringList AudioOutput::backendsAvailable()
{
    return {kPulse, kNull};
}

// Names are matched without regard to case; unknown and repeated ones are dropped. An open backend
// plays on, as the list is read only at the next opening. An empty list makes that opening fail.
void AudioOutput::setBackends(const QStringList& names)
{
    QStringList accepted;
    for (const QString& n : names) {
        for (const QString& known : backendsAvailable()) {
            if (n.compare(known, Qt::CaseInsensitive) == 0 && !accepted.contains(known))
                accepted << known;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backends = accepted;
    m_available = !accepted.isEmpty();
}

QStringList AudioOutput::backends() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backends;
}

QString AudioOutput::backend() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backend ? m_backend->name() : QString();
}

bool AudioOutput::isAvailable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_available;
}

AudioFormat AudioOutput::audioFormat() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_format;
}

bool AudioOutput::isSupported(const AudioFormat& f) const
{
    return f.isValid() && f.channels() <= 8 && f.sampleRate() >= 1000 && f.sampleRate() <= 384000
        && PulseAudioBackend::supports(f);
}

namespace {

AudioFormat FormatFor(int sampleRate, int channels, quint64 mask, AudioFormat::ChannelLayout layout)
{
    AudioFormat f;
    // Rates from 8000 to 192000 are kept, others become 48000.
    f.setSampleRate(sampleRate >= 8000 && sampleRate <= 192000 ? sampleRate : 48000);
    f.setSampleFormat(AudioFormat::SampleFormat_Float);
    f.setChannelLayout(layout);
    if (layout == AudioFormat::ChannelLayout_Source && channels > 2) {
        // The speakers of the source, not a mix made here: the server mixes for the speakers
        // it has, as for any other program.
        f.setChannels(qMin(channels, 8));
        // With more than 8 channels the mask would name more speakers than the format has, so the
        // default layout is used.
        f.setChannelMask(channels <= 8 ? mask : 0);
    } else {
        // Reached by the mixing layouts and by sources of one or two channels: six channels under
        // Stereo give 2, a mono source stays at 1.
        f.setChannels(channels == 1 ? 1 : 2);
    }
    return f;
}

} // namespace

AudioFormat AudioOutput::preferredFormat(int sampleRate, int channels, quint64 channelMask) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Remembered so that formatForLayout() can later work out the format for another layout of the
    // same source.
    m_sourceRate = sampleRate;
    m_sourceChannels = channels;
    m_sourceMask = channelMask;
    return FormatFor(sampleRate, channels, channelMask, m_format.channelLayout());
}

AudioFormat AudioOutput::formatForLayout(AudioFormat::ChannelLayout layout) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sourceChannels <= 0) {
        AudioFormat f = m_format;
        f.setChannelLayout(layout);
        return f;
    }
    return FormatFor(m_sourceRate, m_sourceChannels, m_sourceMask, layout);
}

void AudioOutput::setAudioFormat(const AudioFormat& format)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (format == m_format)
            return;
        AudioFormat old = m_format;
        m_format = format;
        AudioFormat oldSamples = old;
        // With the layouts made equal, the comparison tells whether the samples themselves differ.
        // Going from Stereo to Left at the same rate and channel count leaves the backend open and
        // its queued sound intact.
        oldSamples.setChannelLayout(format.channelLayout());
        if (m_open && oldSamples != format) {
            // new samples: the backend has to be opened again
            closeLocked();
            openLocked();
        }
        changed = true;
    }
    if (changed)
        emit formatChanged();
}

bool AudioOutput::openLocked()
{
    m_open = false;
    m_backend.reset();
    // Makes a write() still waiting on the former backend return false instead of going on into
    // the new one.
    ++m_epoch;
    m_runs.clear();
    m_frames = m_startFrame = 0;
    m_cond.notify_all();
    if (!m_format.isValid())
        return false;
    QStringList order = NullForced() ? QStringList{kNull} : m_backends;
    // Null goes last wherever it stood, or it would succeed before the sound server was tried:
    // {Null, PulseAudio} becomes {PulseAudio, Null}. Only a list of Null alone is left as it is.
    if (order.size() != 1 || order.first() != kNull) {
        order.removeAll(kNull);
        order << kNull; // keeps time where no sound server answers
    }
    // An empty list opens nothing, even when the environment asks for the null backend.
    if (m_backends.isEmpty())
        order.clear();
    for (const QString& name : order) {
        std::unique_ptr<AudioBackend> b = MakeBackend(name);
        if (b)
            b->setVolume(m_volume.load(), m_mute.load());
        if (b && b->open(m_format, m_bufferUs)) {
            m_backend = std::move(b);
            // The pause belongs to the output and outlasts its backends, so a new one has to be
            // told.
            if (m_paused)
                m_backend->pause(true);
            m_open = true;
            m_available = true;
            return true;
        }
    }
    m_available = false;
    return false;
}

// Forgets the backend and the played position but keeps format, volume and pause for the next
// opening. The new epoch and the wake-up end a blocked write().
void AudioOutput::closeLocked()
{
    if (m_backend)
        m_backend->close();
    m_backend.reset();
    m_open = false;
    m_runs.clear();
    m_frames = m_startFrame = 0;
    ++m_epoch;
    m_cond.notify_all();
}

// Unlike a reopening this keeps m_epoch and the runs, so the write in progress carries on with its
// remaining bytes and the media time goes on from the frames already counted.
void AudioOutput::fallBackLocked()
{
    // the sound server went away: go on through the null backend
    if (m_backend)
        m_backend->close();
    auto b = std::make_unique<NullAudioBackend>();
    b->open(m_format, m_bufferUs);
    if (m_paused)
        b->pause(true);
    m_backend = std::move(b);
}

bool AudioOutput::open()
{
    QString name;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ok = openLocked();
        if (ok)
            name = m_backend->name();
    }
    // Emitted after the lock is released: a directly connected slot may call back into this
    // object, and m_mutex is not recursive.
    emit backendChanged(name);
    return ok;
}

void AudioOutput::close()
{
    bool was;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        was = m_open;
        closeLocked();
    }
    if (was)
        emit backendChanged(QString());
}

bool AudioOutput::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

qreal AudioOutput::volume() const
{
    return m_volume.load();
}

void AudioOutput::setVolume(qreal volume)
{
    volume = qMax<qreal>(0.0, volume);
    // qFuzzyCompare is of no use when a value is 0, hence the 1.0 added to both sides.
    if (qFuzzyCompare(1.0 + m_volume.load(), 1.0 + volume))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_volume = volume;
        if (m_backend)
            m_backend->setVolume(volume, m_mute.load());
    }
    emit volumeChanged(volume);
}

bool AudioOutput::isMute() const
{
    return m_mute.load();
}

void AudioOutput::setMute(bool mute)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mute.exchange(mute) == mute)
            return;
        if (m_backend)
            m_backend->setVolume(m_volume.load(), mute);
    }
    emit muteChanged(mute);
}

// Scales by the volume, or to silence when muted. data() detaches the array, so the caller's copy
// keeps its samples; at a gain of 1.0 the early return spares that copy.
void AudioOutput::applyVolume(QByteArray& data) const
{
    const double gain = m_mute.load() ? 0.0 : m_volume.load();
    if (std::fabs(gain - 1.0) < 1e-9)
        return;
    char* p = data.data();
    const qint64 n = data.size();
    switch (m_format.sampleFormat()) {
    case AudioFormat::SampleFormat_Float:
        Scale<float>(p, n, gain, -1.0, 1.0);
        break;
    case AudioFormat::SampleFormat_Signed16:
        Scale<qint16>(p, n, gain, -32768.0, 32767.0);
        break;
    case AudioFormat::SampleFormat_Signed32:
        Scale<qint32>(p, n, gain, -2147483648.0, 2147483647.0);
        break;
    case AudioFormat::SampleFormat_Unsigned8:
        for (qint64 i = 0; i < n; ++i) {
            // Silence is 128 in unsigned samples, so the gain applies to the distance from it: 192
            // at half volume becomes 64 * 0.5 + 128 = 160.
            const double s = (double(quint8(p[i])) - 128.0) * gain + 128.0;
            p[i] = char(quint8(s < 0 ? 0 : (s > 255 ? 255 : std::lround(s))));
        }
        break;
    default:
        break;
    }
}

bool AudioOutput::write(const QByteArray& input, double pts, double speed)
{
    bool fellBack = false;
    const bool ok = writeLocked(input, pts, speed, &fellBack);
    if (fellBack)
        emit backendChanged(backend());
    return ok;
}

// pts is the media time of the first sample and speed the media seconds per second of sound.
// Returns false when the output is closed, reopened, flushed or interrupted meanwhile; the rest of
// the data is then dropped.
bool AudioOutput::writeLocked(const QByteArray& input, double pts, double speed, bool* fellBack)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_open || !m_backend)
        return false;
    QByteArray data = input;
    // Done once for the whole input, so with such a backend a change of volume is heard from the
    // next write on.
    if (!m_backend->hasVolume())
        applyVolume(data);
    const quint64 epoch = m_epoch;
    const int bpf = m_format.bytesPerFrame();
    qint64 done = 0;
    // Bytes of an incomplete last frame are left out: 1003 bytes at 8 per frame give 1000.
    const qint64 total = bpf > 0 ? data.size() / bpf * bpf : 0;
    if (speed <= 0)
        speed = 1.0;
    while (done < total) {
        // Checked on each round because the waits below release the lock, and the backend may be
        // gone or replaced afterwards.
        if (!m_open || epoch != m_epoch || !m_backend)
            return false;
        qint64 room = m_backend->writableBytes();
        if (room <= 0) {
            // No room can mean a full buffer or a dead sink; without this check a dead one would
            // be waited on for ever.
            if (!m_backend->isGood()) {
                fallBackLocked();
                *fellBack = true;
                continue;
            }
            if (m_paused) {
                // nothing drains while paused: wait for the resume (or a flush, close or
                // interrupt) instead of looking again and again
                m_cond.wait(lock, [&] { return !m_paused || !m_open || epoch != m_epoch || !m_backend; });
                continue;
            }
            // about a tenth of the buffer frees up meanwhile
            const qint64 waitUs = qBound<qint64>(1000, m_bufferUs / 10, 20000);
            m_cond.wait_for(lock, std::chrono::microseconds(waitUs));
            continue;
        }
        const qint64 n = qMin(room, total - done);
        if (!m_backend->write(data.constData() + done, n)) {
            fallBackLocked();
            *fellBack = true;
            continue;
        }
        // The chunk's media time is that of the input plus the sound already written times the
        // speed: half a second written at speed 2 puts it at pts + 1.0. It is recorded after the
        // write, so that the backend's latency already includes it.
        addRunLocked(n / bpf, pts + double(m_format.durationForBytes(done)) / 1e6 * speed, speed);
        done += n;
    }
    return true;
}

void AudioOutput::addRunLocked(qint64 frames, double pts, double speed)
{
    const int rate = m_format.sampleRate();
    if (frames <= 0 || rate <= 0)
        return;
    m_frames += frames;
    const double end = pts + double(frames) / rate * speed;
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        // Sound that continues the last run at the same speed lengthens it. The gap allowed is 0.1
        // ms or one and a half samples of media time, whichever is more; at 8000 Hz and speed 1
        // that is 0.19 ms. A larger jump starts a new run.
        if (std::fabs(last.speed - speed) < 1e-9 && std::fabs(last.endPts - pts) <= qMax(1e-4, 1.5 / rate * speed)) {
            last.endFrame = m_frames;
            last.endPts = end;
            return;
        }
    }
    Run run;
    run.endFrame = m_frames;
    run.endPts = end;
    run.speed = speed;
    m_runs.push_back(run);
    // the runs heard in full are let go
    const double heard = heardFrameLocked();
    // Beyond 64 runs the oldest go even if unheard, which bounds the list. The last run stays for
    // heardLocked(), and m_startFrame moves along to where the first remaining run begins.
    while (m_runs.size() > 1 && (double(m_runs.front().endFrame) <= heard || m_runs.size() > 64)) {
        m_startFrame = m_runs.front().endFrame;
        m_runs.pop_front();
    }
}

// Needs a backend. With 48000 frames written at 48000 Hz and 250000 us of latency, frame 36000 is
// being heard.
double AudioOutput::heardFrameLocked() const
{
    // those written less those still queued
    return double(m_frames) - double(m_backend->latencyUs()) * m_format.sampleRate() / 1e6;
}

double AudioOutput::heardLocked() const
{
    const int rate = m_format.sampleRate();
    if (!m_open || !m_backend || m_runs.empty() || rate <= 0)
        return -1;
    const double heard = heardFrameLocked();
    double begin = double(m_startFrame);
    for (const Run& run : m_runs) {
        if (heard <= double(run.endFrame)) {
            // Never earlier than the run's beginning, even if the latency reaches further back.
            const double t = run.endPts - (double(run.endFrame) - qMax(heard, begin)) / rate * run.speed;
            // Kept at 0 or above, so that a negative result means only that there is no time to
            // tell.
            return t < 0 ? 0 : t;
        }
        begin = double(run.endFrame);
    }
    return m_runs.back().endPts;
}

double AudioOutput::timestamp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return heardLocked();
}

bool AudioOutput::isStarted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open && m_backend && !m_paused && m_backend->isStarted();
}

qint64 AudioOutput::latencyUs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backend ? m_backend->latencyUs() : 0;
}

void AudioOutput::setBufferDurationUs(qint64 us)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // From 20 ms to 2 s. A backend already open keeps its buffer; the next one opened gets the new
    // length.
    m_bufferUs = qBound<qint64>(20000, us, 2000000);
}

void AudioOutput::pause(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (m_backend)
        m_backend->pause(paused);
    // Wakes a write() that waits out the pause. The epoch is unchanged, so it goes on with its
    // remaining samples.
    m_cond.notify_all();
}

bool AudioOutput::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

void AudioOutput::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_backend)
        m_backend->flush();
    m_runs.clear();
    m_frames = m_startFrame = 0;
    // Ends a write() under way; otherwise the rest of its old samples would follow into the
    // emptied buffer.
    ++m_epoch;
    m_cond.notify_all();
}

// Ends only a write() already under way. Queued sound plays on, the output stays open, and a later
// write() starts with the new epoch.
void AudioOutput::interrupt()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_epoch;
    m_cond.notify_all();
}

} // namespace QtAV
