/*
 * Keeps media time as a base plus the time elapsed since the timer's start, multiplied by the
 * speed. Pause, hold and wait are separate flags, and the clock runs only while none of them is
 * set. Anything that changes the speed or a flag calls rebase() first, so the value does not jump.
 * A seek goes through seekTo(), which holds the clock under a new serial, and release() ends that
 * hold; advanceTo() can move the clock up to a picture's time. One mutex guards all of it.
 */
#include "AVClock.h"

namespace QtAV {

AVClock::AVClock(QObject* parent)
    : QObject(parent)
{
    m_timer.start();
}

void AVClock::setClockType(ClockType type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_type = type;
}

AVClock::ClockType AVClock::clockType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_type;
}

void AVClock::setClockAuto(bool automatic)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_auto = automatic;
}

bool AVClock::isClockAuto() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_auto;
}

double AVClock::valueLocked() const
{
    // The timer keeps counting while the clock stands, so its reading is left out here. Running
    // from base 10 at speed 2, 1.5 s later the value is 13.
    if (m_paused || m_held || m_waiting)
        return m_base;
    return m_base + double(m_timer.nsecsElapsed()) / 1e9 * m_speed;
}

void AVClock::rebase()
{
    // The caller holds m_mutex and changes the flag or speed only afterwards. On a stopped clock
    // the base stays and the restart discards the time spent standing.
    m_base = valueLocked();
    m_timer.restart();
}

double AVClock::value() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return valueLocked();
}

void AVClock::updateValue(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_base = seconds;
    m_timer.restart();
}

void AVClock::updateExternalClock(qint64 ms)
{
    updateValue(double(ms) / 1000.0);
}

double AVClock::videoTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_videoTime;
}

void AVClock::updateVideoTime(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_videoTime = seconds;
}

double AVClock::initialValue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initial;
}

void AVClock::setInitialValue(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initial = seconds;
}

void AVClock::setSpeed(double speed)
{
    if (speed <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Time so far counts at the old speed; without this, 4 s played at speed 1 would turn into 8
    // on a change to 2.
    rebase();
    m_speed = speed;
}

double AVClock::speed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speed;
}

void AVClock::pause(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused == paused)
        return;
    rebase();
    m_paused = paused;
}

bool AVClock::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

void AVClock::setHeld(bool held)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_held == held)
        return;
    rebase();
    m_held = held;
}

bool AVClock::isHeld() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

void AVClock::startWaiting(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_waiting)
        return;
    rebase();
    // Only moves back: with the base at 12.3, 12.1 is taken and 12.5 is not. A negative value
    // leaves the place as it is.
    if (seconds >= 0 && seconds < m_base)
        m_base = seconds;
    m_waiting = true;
}

void AVClock::endWaiting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_waiting)
        return;
    rebase();
    m_waiting = false;
}

bool AVClock::isWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

bool AVClock::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_paused && !m_held && !m_waiting;
}

int AVClock::serial() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_serial;
}

void AVClock::seekTo(double seconds, int serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serial = serial;
    if (!m_held) {
        rebase();
        m_held = true;
    }
    m_base = seconds;
    m_timer.restart();
}

bool AVClock::syncTo(double seconds, int serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A late report of heard sound must not shift a clock that is standing.
    if (serial != m_serial || m_paused || m_held || m_waiting)
        return false;
    m_base = seconds;
    m_timer.restart();
    return true;
}

bool AVClock::advanceTo(double seconds, int serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (serial != m_serial)
        return false;
    // Works during a hold too: held at 20.0, a picture at 20.4 moves the clock to 20.4, one at
    // 19.9 leaves it.
    if (valueLocked() < seconds) {
        m_base = seconds;
        m_timer.restart();
    }
    return true;
}

bool AVClock::release(int serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (serial >= 0 && serial != m_serial)
        return false;
    // Pause and wait are untouched, so the clock may still stand after this.
    if (m_held) {
        rebase();
        m_held = false;
    }
    return true;
}

void AVClock::reset()
{
    // Clock type, auto mode, speed and initial value survive a reset.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serial = 0;
    m_base = 0;
    m_videoTime = 0;
    m_paused = false;
    m_held = false;
    m_waiting = false;
    m_timer.restart();
}

} // namespace QtAV
