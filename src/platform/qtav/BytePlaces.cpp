/*
 * Builds a time-ordered list of key frames and a measured byte rate as packets are read, then uses
 * them to turn a time into a byte position. note() feeds both and advances the clock; restartAt()
 * has to follow each byte seek, or the jump would count as data read. keyBefore() answers only
 * inside a stretch read without a jump, while estimate() reckons onward from what anyKeyBefore()
 * finds.
 */
#include "BytePlaces.h"

#include <algorithm>

namespace QtAV {

namespace {

// key frames kept (one per group of pictures: hours of a stream)
constexpr size_t kMaxKeys = 65536;

} // namespace

double BytePlaces::note(int64_t pos, double seconds, bool key)
{
    const double at = m_next;
    // A packet's size is known only once the next position arrives, so the previous packet's
    // duration is added with it: positions 1000 then 5000 after a 0.04 s packet add 4000 bytes and
    // 0.04 s. After restartAt() the first packet adds nothing.
    if (pos >= 0 && m_lastPos >= 0 && pos > m_lastPos) {
        m_bytes += double(pos - m_lastPos);
        m_seconds += m_lastSeconds;
    }
    m_lastPos = pos;
    m_lastSeconds = seconds > 0 ? seconds : 0;
    m_next = at + m_lastSeconds;
    if (key && pos >= 0) {
        // read again after a seek back: the later keys are replaced by what is read now
        const auto later = std::lower_bound(m_keys.begin(), m_keys.end(), at - 1e-6,
                                            [](const Key& k, double t) { return k.time < t; });
        // Keeps the list sorted by time, which the binary searches rely on.
        m_keys.erase(later, m_keys.end());
        // Drops the oldest 16384 keys at once, so the costly shift is rare.
        if (m_keys.size() >= kMaxKeys)
            m_keys.erase(m_keys.begin(), m_keys.begin() + kMaxKeys / 4);
        m_keys.push_back({pos, at, at});
        m_inRun = true;
    }
    if (m_inRun)
        m_keys.back().readTo = m_next;
    return at;
}

void BytePlaces::restartAt(double seconds)
{
    m_next = seconds;
    m_lastPos = -1;
    m_lastSeconds = 0;
    m_inRun = false;
}

bool BytePlaces::keyBefore(double seconds, double maxAhead, Place* place) const
{
    const auto after = std::upper_bound(m_keys.begin(), m_keys.end(), seconds,
                                        [](double t, const Key& k) { return t < k.time; });
    if (after == m_keys.begin())
        return false;
    const Key& k = *(after - 1);
    // A key at 10 s read on to 12 s serves 11.5 s but not 12.5 s.
    if (seconds > k.readTo || seconds - k.time > maxAhead)
        return false;
    place->pos = k.pos;
    place->time = k.time;
    return true;
}

bool BytePlaces::anyKeyBefore(double seconds, Place* place) const
{
    if (m_keys.empty())
        return false;
    auto after = std::upper_bound(m_keys.begin(), m_keys.end(), seconds,
                                  [](double t, const Key& k) { return t < k.time; });
    const Key& k = after == m_keys.begin() ? *after : *(after - 1);
    place->pos = k.pos;
    place->time = k.time;
    return true;
}

bool BytePlaces::estimate(double seconds, Place* place) const
{
    Place from;
    if (m_seconds < kMinMeasuredSeconds || !anyKeyBefore(seconds, &from))
        return false;
    place->time = seconds;
    // With a key at 20 s and byte 1000000, and 500000 bytes per second, 23 s gives 2500000. A time
    // before the first key counts backwards and may fall below 0.
    place->pos = from.pos + int64_t((seconds - from.time) * bytesPerSecond());
    if (place->pos < 0)
        place->pos = 0;
    return true;
}

} // namespace QtAV
