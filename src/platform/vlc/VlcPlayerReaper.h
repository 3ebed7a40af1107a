#pragma once

#include "VlcHandles.h"
#include "VlcVideoSink.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Stops and releases libVLC players on a thread of its own, one after the other, in the order
// they were handed over. The destructor waits until every player handed over is released.
class VlcPlayerReaper
{
public:
    VlcPlayerReaper() = default;
    ~VlcPlayerReaper();
    VlcPlayerReaper(const VlcPlayerReaper&) = delete;
    VlcPlayerReaper& operator=(const VlcPlayerReaper&) = delete;

    using Feeds = std::vector<std::shared_ptr<VlcVideoSink::Feed>>;

    // Takes over the player (no event handler of the caller may be attached any more) and the
    // feeds its video output may write through, kept until the player is released.
    void retire(VlcPlayerRef core, Feeds feeds);

private:
    struct Job
    {
        VlcPlayerRef core;
        Feeds feeds;
    };

    void run();
    static void tearDown(libvlc_media_player_t* core);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
};
