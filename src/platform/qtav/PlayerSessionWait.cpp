// The wait for data: how far each stream played reaches, and whether the media ran short of
// data or has enough again. The player polls these and holds its clock while it waits.

#include "PlayerSession.h"

namespace QtAV {

void PlayerSession::noteReach(Reach* reach, int serial, double end)
{
    std::lock_guard<std::mutex> lock(m_reachMutex);
    if (serial < reach->serial)
        return; // an older position
    if (serial > reach->serial) {
        reach->serial = serial;
        reach->end = end;
    } else if (end > reach->end) {
        reach->end = end;
    }
}

double PlayerSession::reachFor(const Reach& reach, int serial) const
{
    return reach.serial == serial ? reach.end : -1;
}

double PlayerSession::furthestQueued(int serial) const
{
    std::lock_guard<std::mutex> lock(m_reachMutex);
    double furthest = -1;
    if (m_hasVideo)
        furthest = qMax(furthest, reachFor(m_queued[VideoReach], serial));
    if (m_hasAudio)
        furthest = qMax(furthest, reachFor(m_queued[AudioReach], serial));
    return furthest;
}

bool PlayerSession::reachesFor(ReachKind kind, int serial, double furthest, double* queued, double* decoded) const
{
    if (!(kind == VideoReach ? m_hasVideo : m_hasAudio))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_reachMutex);
        *queued = reachFor(m_queued[kind], serial);
        *decoded = reachFor(m_decoded[kind], serial);
    }
    // a stream whose data pause while the other goes on counts for no wait
    return !(*queued >= 0 && furthest - *queued > kPauseInDataSeconds);
}

bool PlayerSession::runsShort(double* holdAt) const
{
    *holdAt = -1;
    const int serial = m_gate.serial.load();
    // paused, held for a seek or the first picture, or waiting already
    if (m_gate.abort || !m_clock->isRunning() || m_clock->serial() != serial)
        return false;
    // the reader is not waiting for the input: what is there plays (to its end, if need be)
    if (!m_reading.load() || m_inputEndSerial.load() == serial)
        return false;
    const double now = m_clock->value();
    const double furthest = furthestQueued(serial);
    bool shortOfData = false;
    for (const ReachKind kind : {VideoReach, AudioReach}) {
        double queued = -1;
        double decoded = -1;
        if (!reachesFor(kind, serial, furthest, &queued, &decoded)
            || (kind == VideoReach ? m_packets : m_audioPackets).hasData())
            continue;
        if (decoded >= 0 && now < decoded)
            continue; // still something of it to show or hear
        shortOfData = true;
        if (decoded >= 0 && (*holdAt < 0 || decoded < *holdAt))
            *holdAt = decoded;
    }
    return shortOfData;
}

bool PlayerSession::hasEnoughAgain() const
{
    const int serial = m_gate.serial.load();
    if (m_gate.abort || m_inputEndSerial.load() == serial || m_demuxWaitsForRoom.load())
        return true;
    const double now = m_clock->value();
    const double furthest = furthestQueued(serial);
    for (const ReachKind kind : {VideoReach, AudioReach}) {
        double queued = -1;
        double decoded = -1;
        if (!reachesFor(kind, serial, furthest, &queued, &decoded)
            || (kind == VideoReach ? m_packets : m_audioPackets).isFull())
            continue;
        if (queued < now + kResumeSeconds)
            return false;
    }
    return true;
}

bool PlayerSession::inputFailed() const
{
    std::lock_guard<std::mutex> lock(m_endMutex);
    return m_readErrorSerial >= 0 && m_readErrorSerial == m_gate.serial.load();
}

} // namespace QtAV
