#pragma once

#include <QThreadPool>

// The threads long reads of media run on: a whole subtitle track read out of a media, a key
// frame decoded for a seek, a picture rescaled for libVLC's output. They are kept apart from
// Qt's global pool, so a long read never holds up short work queued there, and a read of one
// kind never waits for a thread behind two of another even on a machine of two cores.
//
// The pool is never destroyed: a read stuck on a hung network mount keeps its thread, and the
// program's exit never waits for it (each reader stops at its next packet when its owner
// goes, and no owner waits without a bound).
namespace LongReads {

// At least kMinThreads threads, more on a machine with more cores.
constexpr int kMinThreads = 4;

QThreadPool* Pool();

// Priorities within the pool: a read the user waits for right now (a paused seek's picture)
// goes before reads queued for later.
enum Priority { Background = 0, Waited = 10 };

// Work left running when its owner ended, because it did not stop within a moment (a read stuck
// on a hung mount, libVLC stopping a player on a loaded machine). Noted, so that the program's
// end does not wait for it: it ends the process without running the static destructors, which
// such work could still be using.
void NoteLeftRunning();
bool AnyLeftRunning();

} // namespace LongReads
