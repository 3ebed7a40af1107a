#pragma once

#include "VlcVideoSink.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct libvlc_media_player_t;

// Stops and releases libVLC players on a thread of its own, one after the other, in the order
// they were handed over. The destructor waits until every player handed over is released.
class VlcPlayerReaper
{
public:
    VlcPlayerReaper() = default;
    ~VlcPlayerReaper();
    VlcPlayerReaper(const VlcPlayerReaper&) = delete;
    VlcPlayerReaper& operator=(const VlcPlayerReaper&) = delete;

    // Takes over the player (no event handler of the caller may be attached any more) and the
    // feed its video output writes through, kept until the player is released.
    void retire(libvlc_media_player_t* core, std::shared_ptr<VlcVideoSink::Feed> feed);

private:
    struct Job
    {
        libvlc_media_player_t* core;
        std::shared_ptr<VlcVideoSink::Feed> feed;
    };

    void run();
    static void tearDown(libvlc_media_player_t* core);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
};
