#pragma once

#include "VlcHandles.h"
#include "VlcVideoSink.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Stops and releases libVLC players on a thread of its own, one after the other, in the order
// they were handed over. The destructor waits a moment (kEndWait) for every player handed over
// to be released; a stop that takes longer (libVLC's threads on a loaded machine) goes on on its
// own, with what it needs, and is noted (LongReads::NoteLeftRunning) so that the program's exit
// does not wait for it either.
class VlcPlayerReaper
{
public:
    VlcPlayerReaper() = default;
    ~VlcPlayerReaper();
    VlcPlayerReaper(const VlcPlayerReaper&) = delete;
    VlcPlayerReaper& operator=(const VlcPlayerReaper&) = delete;

    using Feeds = std::vector<std::shared_ptr<VlcVideoSink::Feed>>;

    static constexpr auto kEndWait = std::chrono::milliseconds(500);

    // Takes over the player (no event handler of the caller may be attached any more) and the
    // feeds its video output may write through, kept until the player is released.
    void retire(VlcPlayerRef core, Feeds feeds);

private:
    struct Job
    {
        VlcPlayerRef core;
        Feeds feeds;
    };
    // Shared with the thread, which may outlive the reaper.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::deque<Job> jobs;
        bool quit = false;
        bool ended = false; // the thread has nothing left and returns
    };

    static void run(const std::shared_ptr<Shared>& shared);
    static void tearDown(libvlc_media_player_t* core);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::thread m_thread;
};
