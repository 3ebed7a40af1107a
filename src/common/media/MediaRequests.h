#pragma once

#include "zvmedia_global.h"

#include <QString>
#include <QVariantMap>

// The open requests of one engine, in the order the host made them: the current request, at
// most one waiting request, and what is under way between them.
//
// An engine hands one request at a time to its player. While an open (the libVLC engine) or
// a replacement (the FFmpeg-based engine: the playing media is being stopped) is under way,
// requests do not reach the player: only the newest waits, in place of any that waited
// before, and it is handed out once the player has answered.
//
//   Ask         a host's request: taken at once when nothing is under way (it becomes the
//               current request and the engine gives it to its player), else it waits
//   StartOpening / StartReplacing
//               the engine says what it now awaits the player's answer for
//   Settle      the answer came: nothing is under way, the waiting request is handed out and
//               the engine asks with it again
//   Drop        the host stopped, the player failed, or the engine goes: the waiting request
//               is forgotten and nothing is under way; the current request stays
//
// Late notices: a player still reports on a media it was told to stop for another (its
// stop notice, and whatever it sends before that). The engine counts each such stop
// (AddLateStop); while one is still to come, every notice is the superseded media's
// (hasLateStops), and the stop notice itself is taken off the count (TakeLateStop). Drop
// clears the count.
//
// Marks of the current request: started (the host was told it started) and whether its
// failure was reported. Both are clear when a request becomes current.
//
// A plain value, used on the engine's thread only; it calls nothing and emits nothing.
class ZVMEDIA_EXPORT MediaRequests
{
public:
    struct Request
    {
        QString path;        // empty: no request
        QVariantMap options; // the options it was made with
    };

    enum class State {
        Idle,      // nothing under way: a request is taken at once
        Opening,   // the current request went to the player; its first answer is awaited
        Replacing, // the current media is being stopped to make way for the waiting request
    };

    State state() const { return m_state; }
    bool isBusy() const { return m_state != State::Idle; }
    const Request& current() const { return m_current; }
    bool hasWaiting() const { return !m_waiting.path.isEmpty(); }

    // True when nothing is under way: the request becomes the current one (its marks clear,
    // a request that waited is forgotten) and the engine hands it to its player now. False
    // while something is under way: it waits, in place of any request that waited before.
    bool Ask(const QString& path, const QVariantMap& options);
    // The current request went to the player; requests wait until Settle.
    void StartOpening();
    // The current media is being stopped to make way for the request that is to wait;
    // currentOptions are its options as the engine holds them now, kept for Drop.
    void StartReplacing(const QVariantMap& currentOptions);
    // The player answered: nothing is under way. Returns the waiting request (empty path when
    // none), which is forgotten here.
    Request Settle();
    // Forgets the waiting request and the late stops; nothing is under way. The current
    // request stays (after a replacement, with the options given to StartReplacing). Returns
    // the state it left.
    State Drop();
    // The current request is forgotten: no path, no options.
    void ForgetCurrent();

    bool started() const { return m_started; }
    void setStarted(bool started) { m_started = started; }
    // True the first time it is called for the current request: its failure is to be reported.
    bool TakeFirstFailure();

    void AddLateStop() { ++m_lateStops; }
    bool hasLateStops() const { return m_lateStops > 0; }
    // True (and one fewer to come) when a stop notice is a superseded media's.
    bool TakeLateStop();

private:
    State m_state = State::Idle;
    Request m_current;
    Request m_waiting;
    int m_lateStops = 0;
    bool m_started = false;
    bool m_failureReported = false;
};
