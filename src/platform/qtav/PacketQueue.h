#pragma once

// Internal to the player: the queue of demuxed packets between the demux thread and a decoder.

#include "FFmpegHandles.h"

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace QtAV {

// A queue counts as full at this many packets or bytes, or with this many seconds of media in
// it (when its packets tell their durations) and at least the smallest count.
constexpr size_t kMaxPackets = 400;
constexpr qint64 kMaxPacketBytes = 24 * 1024 * 1024;
constexpr double kMaxPacketSeconds = 4.0;
constexpr size_t kMinPackets = 30;

// A bounded queue of demuxed packets with flush and end markers. A flush marker starts a new
// serial: what comes after it belongs to the position sought last.
class PacketQueue
{
public:
    enum Kind { Data, Flush, End };
    struct Item {
        PacketPtr packet;
        Kind kind = Data;
        int serial = 0;
        double target = -1; // Flush: seek target in seconds, -1 for none
        double start = -1;  // Flush: time of the first picture after it, for packets that carry none
        int stream = -1;    // Flush of the audio queue: the audio stream read from now on
        double seconds = 0; // Data: the packet's duration, 0 when unknown
    };
    ~PacketQueue();
    void push(Item item);
    // Waits for an item as long as it takes; false only once abort turns true (wakeAll() after
    // setting it wakes the wait).
    bool pop(Item* item, const std::atomic<bool>& abort);
    // Waits for the first item as long as it takes and gives a new reference to its packet
    // when it is data of the serial, leaving it in the queue; false for a marker, another
    // serial, or once abort turns true.
    bool peekData(PacketPtr* packet, int serial, const std::atomic<bool>& abort);
    void clear();
    bool isFull() const;
    // Holds a packet of media (not only markers).
    bool hasData() const;
    qint64 bytes() const;
    void wakeAll();
    // Called after each pop (outside the queue's lock), e.g. to tell a reader waiting for room.
    void setOnPop(std::function<void()> onPop) { m_onPop = std::move(onPop); }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<Item> m_items;
    qint64 m_bytes = 0;
    double m_seconds = 0;
    std::function<void()> m_onPop; // set before the threads start
};

} // namespace QtAV
