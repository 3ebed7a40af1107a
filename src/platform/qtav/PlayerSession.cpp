// The session's life: its threads started, stopped, let go, and the GUI thread's requests.

#include "PlayerSession.h"

#include "AudioOutput.h"
#include "AudioWriter.h"
#include "DisplayMatrix.h"
#include "Filter.h"
#include "LongReads.h"
#include "PictureMemory.h"
#include "SessionTrace.h"
#include "StreamFacts.h"
#include "VideoRenderer.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <pthread.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

// glibc's allocator gives blocks above its mapping threshold (128 KiB at the start) mappings
// of their own, returned to the system when freed, so the next such block is faulted in page by
// page again. Once a block above the threshold has been freed the threshold rises to its size,
// which otherwise first happens when the pictures of the first media are freed. Doing it before
// the first open keeps what the stream facts' decoder frees in the heap for the decoders that
// follow on the same thread; on machines where a page fault is slow (virtual machines) that
// was most of the first picture's time.
void RaiseAllocatorThreshold()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr size_t kPictureBlock = 4 * 1024 * 1024; // a 1080p picture and its padding
        void* volatile block = std::malloc(kPictureBlock);
        std::free(block);
    });
#endif
}

} // namespace

void PlayerSession::NameThread(std::thread& thread, const char* name)
{
    pthread_setname_np(thread.native_handle(), name);
}

PlayerSession::PlayerSession(const SessionConfig& config, AVClock* clock,
                             std::shared_ptr<FilterChain> filters, SessionCallbacks callbacks)
    : m_config(config)
    , m_clock(clock)
    , m_filters(std::move(filters))
    , m_cb(std::move(callbacks))
    , m_preparer(config.preparer)
{
}

PlayerSession::~PlayerSession()
{
    abort();
    if (m_demuxThread.joinable())
        m_demuxThread.join();
    if (m_warmUpThread.joinable())
        m_warmUpThread.join();
    if (m_videoThread.joinable())
        m_videoThread.join();
    if (m_presentThread.joinable())
        m_presentThread.join();
    if (m_audioThread.joinable())
        m_audioThread.join();
    m_packets.clear();
    m_audioPackets.clear();
    m_frames.clear();
    // the decoders, the device and the input are freed by their owners
}

void PlayerSession::setPreparer(std::shared_ptr<FramePreparer> preparer)
{
    std::lock_guard<std::mutex> lock(m_preparerMutex);
    m_preparer = std::move(preparer);
}

void PlayerSession::prepare(VideoFrame& frame)
{
    std::shared_ptr<FramePreparer> preparer;
    {
        std::lock_guard<std::mutex> lock(m_preparerMutex);
        preparer = m_preparer;
    }
    if (preparer)
        preparer->prepare(frame);
}

void PlayerSession::start()
{
    auto room = [this] {
        if (!m_demuxWaitsForRoom.load())
            return;
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_demuxCond.notify_all();
    };
    m_packets.setOnPop(room);
    m_audioPackets.setOnPop(room);
    TraceStart();
    RaiseAllocatorThreshold();
    m_demuxThread = std::thread([this] {
        demuxLoop();
        std::lock_guard<std::mutex> lock(m_demuxEndMutex);
        m_demuxEnded = true;
        m_demuxEndCond.notify_all();
    });
    NameThread(m_demuxThread, "zv-demux");
}

void PlayerSession::abort()
{
    m_gate.abort = true;
    if (m_config.audioOutput)
        m_config.audioOutput->interrupt(); // a write waiting for room gives up
    m_packets.wakeAll();
    m_audioPackets.wakeAll();
    m_frames.wakeAll();
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_demuxCond.notify_all();
    }
    m_gate.wake();
}

bool PlayerSession::detachWhileOpening()
{
    {
        std::lock_guard<std::mutex> lock(m_openMutex);
        if (!m_opening)
            return false;
        m_detached = true;
        m_config.audioOutput = nullptr;
    }
    abort();
    return true;
}

bool PlayerSession::finish(int waitMs)
{
    abort();
    {
        std::unique_lock<std::mutex> lock(m_demuxEndMutex);
        if (!m_demuxThread.joinable()
            || m_demuxEndCond.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_demuxEnded; }))
            return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_openMutex);
        m_detached = true;
    }
    // The threads the demux thread started (none from here on) use the player's things: they
    // stop at the abort and end here.
    for (std::thread* thread : {&m_videoThread, &m_presentThread, &m_audioThread}) {
        if (thread->joinable())
            thread->join();
    }
    std::lock_guard<std::mutex> lock(m_openMutex);
    m_config.audioOutput = nullptr;
    return false;
}

bool PlayerSession::leaveOpening()
{
    std::lock_guard<std::mutex> lock(m_openMutex);
    m_opening = false;
    return !m_detached;
}

void PlayerSession::seek(double seconds)
{
    TraceStart();
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        const int serial = m_gate.serial.load() + 1;
        m_gate.serial = serial;
        if (!m_seekRequested)
            m_seekFrom = m_clock->value();
        // the clock holds at the target and ignores what the threads still at the old
        // position write
        m_clock->seekTo(seconds, serial);
        m_seekRequested = true;
        m_seekTarget = seconds;
        m_seekSerial = serial;
        m_demuxCond.notify_all();
    }
    m_frames.wakeAll();
    m_packets.wakeAll();
    m_audioPackets.wakeAll();
    if (m_config.audioOutput)
        m_config.audioOutput->interrupt();
    wake();
}

void PlayerSession::wake()
{
    m_gate.wake();
}

FrameItem PlayerSession::takeFrame()
{
    std::lock_guard<std::mutex> lock(m_handMutex);
    FrameItem item = std::move(m_pending);
    m_pending = FrameItem();
    m_posted = false;
    return item;
}

} // namespace QtAV
