#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace ZvUtils {
namespace Internal {

// Keeps count of the library's detached network threads (asynchronous HTTP requests, usage
// events). When the application object goes away, every running worker is asked to end and
// the exit waits for them, bounded, so none runs on into static teardown.
class NetWorkers
{
public:
    static NetWorkers& instance();

    // Call on the starting thread before a worker is launched; false once the process is
    // shutting down (the worker must then not be started).
    bool enter();
    // Called by the worker as its very last step.
    void leave();

    // Registers a way to end one running worker early; the id is passed to removeAbort.
    uint64_t addAbort(std::function<void()> abort);
    void removeAbort(uint64_t id);

    const std::atomic<bool>& stopping() const { return m_stopping; }
    int running() const;

    // Waits until no worker runs, at most timeoutMs; true when none is left.
    bool waitIdle(int timeoutMs);
    // Stops accepting workers, asks the running ones to end and waits for them, bounded.
    void shutdown(int timeoutMs);

    static constexpr int kExitWaitMs = 3000;

private:
    NetWorkers() = default;

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::map<uint64_t, std::function<void()>> m_aborts;
    uint64_t m_nextId = 1;
    int m_running = 0;
    bool m_routineInstalled = false;
    std::atomic<bool> m_stopping{false};
};

} // namespace Internal
} // namespace ZvUtils
