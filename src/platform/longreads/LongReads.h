#pragma once

#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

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

// The threads of the reads a user waits for right now (a paused seek's picture, a picture
// rescaled for a new size): a pool of their own, kMinThreads threads, so that such a read never
// waits for a thread behind long reads already under way (every thread of Pool() reading a
// film's subtitle tracks held a paused seek's picture back for seconds on a busy machine).
QThreadPool* WaitedPool();

// Work left running when its owner ended, because it did not stop within a moment (a read stuck
// on a hung mount, libVLC stopping a player on a loaded machine). Noted, so that the program's
// end does not wait for it: it ends the process without running the static destructors, which
// such work could still be using.
void NoteLeftRunning();
// The same for work that tells when it has ended: held by it while it runs on.
std::shared_ptr<void> HoldLeftRunning();
bool AnyLeftRunning();

// How long an owner waits for its worker to stop before it lets the worker go (noted as left
// running): a worker that honours its stop ends within a moment; one in a read that does not
// (a hung network mount) is not waited for.
constexpr int kOwnerWaitMs = 1000;
// What all waits for workers together may take once the program quits, so that it ends within
// a few seconds of being asked whatever its workers are doing.
constexpr int kQuitWaitMs = 1500;

// The program quits: from now on the waits for workers share one deadline, kQuitWaitMs from now.
void BeginQuit();
bool Quitting();
// How long to wait for a worker now: ms, but no longer than what is left of the quit deadline
// (0 once it has passed).
int WaitBound(int ms = kOwnerWaitMs);

// Tests: every reader of media passes here before it opens an input (where "open") and before
// each packet the player's demux thread reads (where "read"), and every subtitle drawing thread
// before each drawing (where "draw", no input named). A stall set for tests may block
// there without regard to the reader's interrupt, as a read on a hung network mount does.
// ZV_TEST_STUCK_READS="open=<text>,read=<text>" blocks, until the process ends, the readers of
// the inputs whose names hold the text.
using Stall = std::function<void(const char* where, const QString& input)>;
void SetStallForTests(Stall stall);
void StallPoint(const char* where, const QString& input);

} // namespace LongReads
