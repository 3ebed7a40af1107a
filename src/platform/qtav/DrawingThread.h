#pragma once

#include "LongReads.h"

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace QtAV {

// A thread that draws what the window thread asks for: one request at a time, a newer request
// replacing the one still waiting, and the window thread waiting a bounded time at most. It is
// shared with the thread, so that its owner going away never waits for a slow drawing to end.
//
// Derived (which makes this class a friend) provides, all called on the thread:
//   Drawn draw(const Request&)          the drawing of a request
//   void keep(Request&&, Drawn&&)       keeps the drawing done; under m_mutex
//   quint64 doneId() const              the id of the request kept last; under m_mutex
//   void endOnThread()                  releases the thread's own objects, at its end
// Request is copyable and has a quint64 id.
template <typename Derived, typename Request>
class DrawingThread : public std::enable_shared_from_this<Derived>
{
public:
    // Told (its drawingReady()) of a drawing nobody waited for; set before the first request.
    QObject* notify = nullptr;

    // Stops the thread; waits a moment for a drawing in progress, else lets it end on its own.
    void finish()
    {
        bool idle = true;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_stop = true;
            notify = nullptr;
            m_hasPending = false;
            m_pending = Request();
            m_changed.notify_all();
            idle = m_changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return !m_busy; });
        }
        if (!m_thread.joinable())
            return;
        if (idle) {
            m_thread.join();
            return;
        }
        // It holds its own reference and ends after the drawing. Until then the program's end
        // runs no static destructors (the drawing may still use the libraries' own).
        std::lock_guard<std::mutex> lock(m_mutex);
        m_leftRunning = LongReads::HoldLeftRunning();
        m_thread.detach();
    }

protected:
    // With m_mutex held by lock: the request is queued (given the next id) unless the drawing
    // in progress serves it (servedBy(the request being drawn)); the thread starts at the first.
    // A drawing that starts now is waited for up to waitMs (-1: until done); one behind a slow
    // drawing would not be ready in time anyway. Returns the id of the drawing that serves the
    // request.
    template <typename ServedBy>
    quint64 queue(std::unique_lock<std::mutex>& lock, Request& request, int waitMs, ServedBy servedBy)
    {
        if (!m_thread.joinable())
            m_thread = std::thread(&DrawingThread::run, this->shared_from_this());
        const bool idle = !m_busy && !m_hasPending;
        quint64 id = 0;
        if (m_busy && servedBy(m_current)) {
            id = m_current.id; // already being drawn
        } else {
            id = request.id = m_nextId++;
            m_pending = request;
            m_hasPending = true;
            m_changed.notify_all();
        }
        if (waitMs < 0 || (waitMs > 0 && idle)) {
            m_waiting = true;
            const auto ready = [&] { return static_cast<const Derived*>(this)->doneId() >= id || m_stop; };
            if (waitMs < 0)
                m_changed.wait(lock, ready);
            else
                m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
            m_waiting = false;
        }
        return id;
    }

    std::mutex m_mutex;
    bool m_stop = false;

private:
    static void run(std::shared_ptr<Derived> self)
    {
        DrawingThread* base = self.get();
        for (;;) {
            Request request;
            {
                std::unique_lock<std::mutex> lock(base->m_mutex);
                base->m_changed.wait(lock, [&] { return base->m_stop || base->m_hasPending; });
                if (base->m_stop)
                    break;
                request = std::move(base->m_pending);
                base->m_pending = Request();
                base->m_hasPending = false;
                base->m_busy = true;
                base->m_current = request;
            }
            LongReads::StallPoint("draw", QString()); // tests may hold a drawing here
            auto drawn = self->draw(request);
            std::lock_guard<std::mutex> lock(base->m_mutex);
            base->m_busy = false;
            base->m_current = Request();
            self->keep(std::move(request), std::move(drawn));
            base->m_changed.notify_all();
            if (!base->m_waiting && base->notify)
                QMetaObject::invokeMethod(base->notify, "drawingReady", Qt::QueuedConnection);
        }
        self->endOnThread();
    }

    std::condition_variable m_changed;
    std::thread m_thread;
    bool m_busy = false;
    bool m_waiting = false; // a request waits for its drawing
    bool m_hasPending = false;
    Request m_pending;
    Request m_current; // being drawn
    quint64 m_nextId = 1;
    std::shared_ptr<void> m_leftRunning; // held while the thread runs on after finish()
};

} // namespace QtAV
