#include "SessionGate.h"

#include "AVClock.h"

#include <chrono>

namespace QtAV {

void SessionGate::wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cond.notify_all();
}

bool SessionGate::waitWhileStill(int s)
{
    // Every change of what is checked here is followed by wake(), which takes m_mutex: checked
    // under it, no change is missed.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [&] { return stale(s) || m_clock->isRunning(); });
    return !stale(s);
}

bool SessionGate::sleep(int s, int64_t us)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (stale(s))
        return false;
    m_cond.wait_for(lock, std::chrono::microseconds(us));
    return true;
}

} // namespace QtAV
