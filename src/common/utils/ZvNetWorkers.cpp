/*
 * Tracks detached network threads so that the end of the application can abort them and wait a
 * limited time. One mutex guards the running count and the abort callbacks; a worker is counted by
 * enter, may register an abort while it waits, and signs off with leave. Once shutdown has begun,
 * enter refuses new workers for good.
 */
#include "ZvNetWorkers.h"

#include <QCoreApplication>

#include <chrono>

namespace ZvUtils {
namespace Internal {

namespace {
void ShutdownAtExit()
{
    NetWorkers::instance().shutdown(NetWorkers::kExitWaitMs);
}
} // namespace

NetWorkers& NetWorkers::instance()
{
    // Never destroyed: workers that outlive the bounded wait must still find it.
    static NetWorkers* workers = new NetWorkers;
    return *workers;
}

bool NetWorkers::enter()
{
    bool install = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping.load())
            return false;
        ++m_running;
        // Without an application object the routine is left for a later enter. The flag is set
        // under the lock, so only one thread installs it.
        if (!m_routineInstalled && QCoreApplication::instance()) {
            m_routineInstalled = true;
            install = true;
        }
    }
    if (install)
        qAddPostRoutine(&ShutdownAtExit);
    return true;
}

void NetWorkers::leave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running > 0)
        --m_running;
    if (m_running == 0)
        m_idle.notify_all();
}

uint64_t NetWorkers::addAbort(std::function<void()> abort)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t id = m_nextId++;
    // A worker that registers after shutdown went through the list would be missed, so it is
    // aborted here. Callbacks run with the mutex held and must not call back into this class.
    if (m_stopping.load())
        abort();
    m_aborts.emplace(id, std::move(abort));
    return id;
}

void NetWorkers::removeAbort(uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_aborts.erase(id);
}

int NetWorkers::running() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool NetWorkers::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_running == 0; });
}

void NetWorkers::shutdown(int timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Setting the flag and running the aborts under one lock leaves no gap: a callback is
        // either already in the map or sees the flag in addAbort.
        m_stopping.store(true);
        for (auto& a : m_aborts)
            a.second();
    }
    // Outside the block above, since waitIdle locks the same non-recursive mutex.
    waitIdle(timeoutMs);
}

} // namespace Internal
} // namespace ZvUtils
