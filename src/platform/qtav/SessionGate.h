#pragma once

// Internal to the player: what every worker thread of a session checks before and while it
// waits.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace QtAV {

class AVClock;

// The session's abort flag, the serial of the position it plays (each seek bumps it) and the
// wake-up of its timed waits. Any thread reads; the GUI thread aborts and seeks.
class SessionGate
{
public:
    explicit SessionGate(AVClock* clock)
        : m_clock(clock)
    {
    }

    std::atomic<bool> abort{false};
    std::atomic<int> serial{0};

    // The session is going away or has moved past serial s.
    bool stale(int s) const { return abort.load() || s != serial.load(); }
    // Wakes every wait; called after each change of what the waits check: pause, speed, seek,
    // abort, the clock's release.
    void wake();
    // Waits while the clock is held or paused (without waking until a pause, seek, speed change
    // or abort says so); false when the serial went stale meanwhile.
    bool waitWhileStill(int s);
    // Waits up to us microseconds or until woken; false at once (without waiting) when the
    // serial is stale.
    bool sleep(int s, int64_t us);

private:
    AVClock* m_clock;
    std::mutex m_mutex;
    std::condition_variable m_cond;
};

} // namespace QtAV
