/*
 * Two request slots and a state decide whether a request is current or waiting: Ask fills one slot
 * or the other, and Settle and Drop both empty the waiting one and return to Idle.
 */
#include "MediaRequests.h"

bool MediaRequests::Ask(const QString& path, const QVariantMap& options)
{
    if (isBusy()) {
        m_waiting = Request{path, options};
        return false;
    }
    m_current = Request{path, options};
    m_waiting = Request();
    m_started = false;
    m_failureReported = false;
    return true;
}

void MediaRequests::StartOpening()
{
    m_state = State::Opening;
}

void MediaRequests::StartReplacing(const QVariantMap& currentOptions)
{
    // Only the options are refreshed; the path and the marks stay those of the media being
    // stopped.
    m_current.options = currentOptions;
    m_state = State::Replacing;
}

MediaRequests::Request MediaRequests::Settle()
{
    m_state = State::Idle;
    // Copied out before the slot is cleared. The state is already Idle, so an Ask with this
    // request is taken at once.
    Request next = m_waiting;
    m_waiting = Request();
    return next;
}

MediaRequests::State MediaRequests::Drop()
{
    const State left = m_state;
    m_state = State::Idle;
    m_waiting = Request();
    m_lateStops = 0;
    return left;
}

void MediaRequests::ForgetCurrent()
{
    m_current = Request();
}

bool MediaRequests::TakeFirstFailure()
{
    if (m_failureReported)
        return false;
    m_failureReported = true;
    return true;
}

bool MediaRequests::TakeLateStop()
{
    if (m_lateStops <= 0)
        return false;
    --m_lateStops;
    return true;
}
