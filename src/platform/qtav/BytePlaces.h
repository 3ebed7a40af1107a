#pragma once

#include <cstdint>
#include <vector>

namespace QtAV {

// Times and byte positions of a stream whose packets carry no timestamps (an elementary H.264
// or HEVC stream without a container). libavformat cannot seek such a stream by time (its
// generic seek reads to the end looking for a time), so the player seeks it by bytes: the
// time of each packet is counted from the durations of the packets read before it, the key
// frames read are listed with their byte positions, and the bytes per second read are
// measured, which places a time not read yet. Used by the demux thread alone.
class BytePlaces
{
public:
    struct Place {
        int64_t pos = -1;
        double time = 0;
    };

    // A packet of the stream read at byte pos (-1 unknown) lasting seconds. Returns its time.
    double note(int64_t pos, double seconds, bool key);
    // The time of the next packet read.
    double nextTime() const { return m_next; }
    // After a byte seek: the next packet read is at seconds (the bytes before it do not count
    // for the rate).
    void restartAt(double seconds);
    // The key frame read last at or before seconds, when the stream was read from it up to
    // seconds without a jump, at most maxAhead seconds before it.
    bool keyBefore(double seconds, double maxAhead, Place* place) const;
    // The key frame read last at or before seconds (the first one read when none is).
    bool anyKeyBefore(double seconds, Place* place) const;
    // Where seconds should lie, reckoned from the key frame read last before it (or the first
    // one) at the bytes per second read; false until enough has been read to tell the rate.
    bool estimate(double seconds, Place* place) const;
    // Seconds of packets read in runs without a jump, over which the rate is measured.
    double measuredSeconds() const { return m_seconds; }
    double bytesPerSecond() const { return m_seconds > 0 ? m_bytes / m_seconds : 0; }

    static constexpr double kMinMeasuredSeconds = 1.0;

private:
    struct Key {
        int64_t pos;
        double time;
        double readTo; // the stream was read on from this key up to here without a jump
    };
    std::vector<Key> m_keys; // by time
    double m_next = 0;
    int64_t m_lastPos = -1;
    double m_lastSeconds = 0;
    double m_bytes = 0;
    double m_seconds = 0;
    bool m_inRun = false; // the last key was read, and everything since without a jump
};

} // namespace QtAV
