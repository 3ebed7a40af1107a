#include "VlcPlayerReaper.h"

#include "LongReads.h"

#include <chrono>

#include <vlc/vlc.h>

namespace {

// Longest wait for libVLC to drop the subtitle track before the player is stopped anyway.
const auto kSubtitleDropWait = std::chrono::seconds(1);

// Told by libVLC (on its thread) when the subtitle track of a player is unselected.
struct SubtitleDropped
{
    std::mutex mutex;
    std::condition_variable done;
    bool dropped = false;

    static void Callback(const libvlc_event_t* event, void* data)
    {
        if (event->u.media_player_es_changed.i_type != libvlc_track_text
            || event->u.media_player_es_changed.i_id >= 0)
            return;
        auto* self = static_cast<SubtitleDropped*>(data);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->dropped = true;
        self->done.notify_all();
    }
};

} // namespace

VlcPlayerReaper::~VlcPlayerReaper()
{
    if (!m_thread.joinable())
        return;
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->wake.notify_all();
    const bool ended = m_shared->done.wait_for(lock, kEndWait, [this] { return m_shared->ended; });
    lock.unlock();
    if (ended) {
        m_thread.join();
    } else {
        LongReads::NoteLeftRunning();
        m_thread.detach();
    }
}

void VlcPlayerReaper::retire(VlcPlayerRef core, Feeds feeds)
{
    if (!core)
        return;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->jobs.push_back(Job{std::move(core), std::move(feeds)});
        if (!m_thread.joinable())
            m_thread = std::thread([shared = m_shared] { run(shared); });
    }
    m_shared->wake.notify_all();
}

void VlcPlayerReaper::run(const std::shared_ptr<Shared>& shared)
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->quit || !shared->jobs.empty(); });
        if (shared->jobs.empty()) {
            shared->ended = true; // asked to quit and nothing left
            shared->done.notify_all();
            return;
        }
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        lock.unlock();
        tearDown(job.core.get());
        job.core.reset();
        job.feeds.clear();
        lock.lock();
    }
}

// libVLC's subtitle decoder asks for a video output before it builds each subtitle picture and,
// finding none, sleeps and asks again (30 times 200 ms) without heeding a stop. Stopping
// removes the video decoder, and with it any chance of an output, before the subtitle decoder
// is joined: a stop in the first moments of a media (the subtitle decoder is already asking,
// the video output is not up yet) thus takes seconds. The subtitle track is dropped first
// while the media still runs (muted): the video output comes up, the subtitle decoder finds
// it on its next try and ends; the stop that follows is quick. The sound is heard again just
// before the stop.
void VlcPlayerReaper::tearDown(libvlc_media_player_t* core)
{
    const libvlc_state_t state = libvlc_media_player_get_state(core);
    const bool running = state == libvlc_Opening || state == libvlc_Buffering
                         || state == libvlc_Playing;
    if (running && libvlc_video_get_spu(core) >= 0) {
        const int muted = libvlc_audio_get_mute(core);
        libvlc_audio_set_mute(core, 1);
        SubtitleDropped waiter;
        libvlc_event_manager_t* events = libvlc_media_player_event_manager(core);
        libvlc_event_attach(events, libvlc_MediaPlayerESSelected, &SubtitleDropped::Callback,
                            &waiter);
        libvlc_video_set_spu(core, -1);
        {
            std::unique_lock<std::mutex> lock(waiter.mutex);
            waiter.done.wait_for(lock, kSubtitleDropWait, [&] { return waiter.dropped; });
        }
        libvlc_event_detach(events, libvlc_MediaPlayerESSelected, &SubtitleDropped::Callback,
                            &waiter);
        // The sound server keeps the mute of a stream that goes away muted for the program's
        // next streams (PulseAudio's stream-restore): every later media would start silent.
        if (muted == 0)
            libvlc_audio_set_mute(core, 0);
    }
    libvlc_media_player_stop(core);
}
