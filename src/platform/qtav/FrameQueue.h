#pragma once

// Internal to the player: the queue of decoded pictures between the decoder and the presenter.

#include "VideoFrame.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace QtAV {

// A bounded queue of decoded pictures.
struct FrameItem {
    VideoFrame frame;
    int serial = 0;
    bool seekFrame = false; // shown at once, also while paused; releases the held clock
    bool end = false;       // no more pictures for this serial
    // the key frame a seek starts decoding from, well before the target: shown at once, also
    // while paused, as a first answer to the seek; the clock and the position stay as they are
    bool preview = false;
};

// A bounded queue of decoded pictures that also keeps the picture shown last (for captures and
// a renderer set while paused).
class FrameQueue
{
public:
    explicit FrameQueue(size_t capacity) : m_capacity(capacity) {}
    // Waits while full; gives up (false) when stale() turns true (whoever turns it true calls
    // wakeAll() afterwards).
    bool push(FrameItem item, const std::function<bool()>& stale);
    // Waits for a picture as long as it takes; false only once abort turns true.
    bool pop(FrameItem* item, const std::atomic<bool>& abort);
    bool isEmpty() const;
    void clear();
    void wakeAll();
    void setLastShown(const VideoFrame& frame);
    VideoFrame lastShown() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<FrameItem> m_items;
    size_t m_capacity;
    VideoFrame m_lastShown;
};

} // namespace QtAV
