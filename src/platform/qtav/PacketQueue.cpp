/*
 * Hands demuxed packets and markers from one thread to another in order, keeping running totals of
 * bytes and seconds. One mutex guards items and totals, and one condition variable wakes waiting
 * readers. push() neither blocks nor refuses, so the bound holds only if the producer asks
 * isFull() first.
 */
#include "PacketQueue.h"

namespace QtAV {

PacketQueue::~PacketQueue()
{
    clear();
}

void PacketQueue::push(Item item)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (item.kind == Data && item.packet) {
        m_bytes += item.packet->size;
        m_seconds += item.seconds;
    }
    m_items.push_back(std::move(item));
    m_cond.notify_all();
}

bool PacketQueue::pop(Item* item, const std::atomic<bool>& abort)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Items still queued are handed out even after abort is set.
        m_cond.wait(lock, [&] { return !m_items.empty() || abort.load(); });
        if (m_items.empty())
            return false;
        *item = std::move(m_items.front());
        m_items.pop_front();
        if (item->kind == Data && item->packet) {
            m_bytes -= item->packet->size;
            m_seconds -= item->seconds;
        }
    }
    // Called after unlocking, so the callback may query the queue without deadlocking.
    if (m_onPop)
        m_onPop();
    return true;
}

bool PacketQueue::peekData(PacketPtr* packet, int serial, const std::atomic<bool>& abort)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [&] { return !m_items.empty() || abort.load(); });
    if (m_items.empty())
        return false;
    const Item& front = m_items.front();
    if (front.kind != Data || front.serial != serial || !front.packet)
        return false;
    PacketPtr copy = MakePacket();
    if (!copy || av_packet_ref(copy.get(), front.packet.get()) < 0)
        return false;
    *packet = std::move(copy);
    return true;
}

void PacketQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    m_bytes = 0;
    m_seconds = 0;
}

qint64 PacketQueue::bytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

bool PacketQueue::isFull() const
{
    // Thirty-two packets of 0.125 s reach 4 s and count as full; ten of 1 s do not, being under
    // kMinPackets.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size() >= kMaxPackets || m_bytes >= kMaxPacketBytes
        || (m_seconds >= kMaxPacketSeconds && m_items.size() >= kMinPackets);
}

bool PacketQueue::hasData() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Item& item : m_items) {
        if (item.kind == Data)
            return true;
    }
    return false;
}

void PacketQueue::wakeAll()
{
    // Taking the lock keeps the wake-up from falling between a waiter's check of abort and its
    // sleep, where it would be lost.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cond.notify_all();
}

} // namespace QtAV
