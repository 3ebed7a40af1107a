/*
 * Hands decoded pictures from a producer thread to a consumer thread, with one mutex guarding the
 * items and the last shown picture. Producer and consumer wait on the same condition variable, so
 * changes to the items notify all waiters.
 */
#include "FrameQueue.h"

namespace QtAV {

bool FrameQueue::push(FrameItem item, const std::function<bool()>& stale)
{
    // stale() runs with the mutex held, so it must not call back into the queue.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [&] { return m_items.size() < m_capacity || stale(); });
    if (stale())
        return false;
    m_items.push_back(std::move(item));
    m_cond.notify_all();
    return true;
}

bool FrameQueue::pop(FrameItem* item, const std::atomic<bool>& abort)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [&] { return !m_items.empty() || abort.load(); });
    // Pictures still queued come out even after abort.
    if (m_items.empty())
        return false;
    *item = std::move(m_items.front());
    m_items.pop_front();
    m_cond.notify_all();
    return true;
}

bool FrameQueue::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.empty();
}

void FrameQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    m_cond.notify_all();
}

void FrameQueue::wakeAll()
{
    // Taking the lock keeps the wake-up from falling between a waiter's check and its sleep.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cond.notify_all();
}

void FrameQueue::setLastShown(const VideoFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastShown = frame;
}

VideoFrame FrameQueue::lastShown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastShown;
}

} // namespace QtAV
