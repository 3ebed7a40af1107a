#pragma once

// Internal to the player: a timeline of a session's start and of each seek, written to standard
// error when ZV_QTAV_TRACE is set: milliseconds since the start or the seek, the thread's name
// and the page faults the thread has taken so far (first touches of memory are a large part of
// a first play's time on some machines).

namespace QtAV {

// Starts the timeline (a session's start, a seek).
void TraceStart();
// Logs a step of the timeline; does nothing unless ZV_QTAV_TRACE is set.
void TraceStep(const char* what);

} // namespace QtAV
