#pragma once

// A read that does not give up when its reader is told to stop, as one on a hung network mount
// does: the readers of media whose input names hold a text stop at the readers' stall point
// ("open" before an input is opened, "read" before each packet the player's demux thread reads;
// LongReads::StallPoint) and stay there, whatever their interrupt says, until released.
//
// A test that shows an owner does not wait for such a reader lets the owner go while the reader
// is held, then checks it is still held: an owner that waited would have been released only by
// the backstop (a failing test does not hang), which the test then sees.

#include "LongReads.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ZvTest {

class StuckReads
{
public:
    StuckReads(const char* where, const QString& text, std::chrono::milliseconds backstop = std::chrono::seconds(30))
        : m_state(std::make_shared<State>())
    {
        std::shared_ptr<State> state = m_state;
        const QString point = QString::fromLatin1(where);
        LongReads::SetStallForTests([state, point, text](const char* at, const QString& input) {
            if (point != QLatin1String(at) || !input.contains(text))
                return;
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->entered;
            ++state->held;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            --state->held;
            state->changed.notify_all();
        });
        m_backstop = std::thread([state, backstop] {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (!state->changed.wait_for(lock, backstop, [&] { return state->released; })) {
                state->releasedByBackstop = true;
                state->released = true;
                state->changed.notify_all();
            }
        });
    }

    ~StuckReads()
    {
        Release();
        m_backstop.join();
        LongReads::SetStallForTests({});
    }

    StuckReads(const StuckReads&) = delete;
    StuckReads& operator=(const StuckReads&) = delete;

    // Lets every held reader go on, and those that come later pass.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

    // Readers that came to the stall so far.
    int Entered() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->entered;
    }

    // Readers held there right now.
    int Held() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->held;
    }

    // The backstop released the readers: something waited for them until then.
    bool ReleasedByBackstop() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->releasedByBackstop;
    }

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        int entered = 0;
        int held = 0;
        bool released = false;
        bool releasedByBackstop = false;
    };
    std::shared_ptr<State> m_state;
    std::thread m_backstop;
};

} // namespace ZvTest
