/*
 * Provides two process-wide thread pools, a record of work its owners left running, and a shared
 * time limit for waits at quit. An owner waits for a worker no longer than WaitBound() allows and,
 * if that is not enough, records it so that AnyLeftRunning() tells of it. BeginQuit() starts the
 * one clock that later WaitBound() calls are measured against. StallPoint() lets a test or the
 * environment block a reader on purpose.
 */
#include "LongReads.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace LongReads {

QThreadPool* Pool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool; // never destroyed, see LongReads.h
        p->setObjectName(QStringLiteral("LongReads"));
        // Two cores give max(4, 2) = 4 threads, sixteen give 16.
        p->setMaxThreadCount(std::max(kMinThreads, QThread::idealThreadCount()));
        return p;
    }();
    return pool;
}

QThreadPool* WaitedPool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool; // never destroyed, as Pool()
        p->setObjectName(QStringLiteral("WaitedReads"));
        p->setMaxThreadCount(kMinThreads);
        return p;
    }();
    return pool;
}

namespace {
std::atomic<int> g_leftRunning{0};
std::atomic<int> g_heldRunning{0};

std::mutex g_quitMutex;
QElapsedTimer g_quitClock; // started by BeginQuit
std::atomic<bool> g_quitting{false};

std::mutex g_stallMutex;
Stall g_stall;
std::atomic<bool> g_stallSet{false};

// The stalls named in the environment: (where, text) pairs.
QList<QPair<QString, QString>> EnvironmentStalls()
{
    QList<QPair<QString, QString>> stalls;
    const QString spec = QString::fromLocal8Bit(qgetenv("ZV_TEST_STUCK_READS"));
    for (const QString& item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq > 0 && eq + 1 < item.size())
            stalls.append(qMakePair(item.left(eq), item.mid(eq + 1)));
    }
    return stalls;
}

} // namespace

void NoteLeftRunning()
{
    // Nothing lowers this count, so one call keeps AnyLeftRunning() true until the process ends.
    ++g_leftRunning;
}

std::shared_ptr<void> HoldLeftRunning()
{
    ++g_heldRunning;
    // The pointer is null, but its deleter still runs when the last copy goes, so the count drops
    // once however many copies were made.
    return std::shared_ptr<void>(nullptr, [](void*) { --g_heldRunning; });
}

bool AnyLeftRunning()
{
    return g_leftRunning.load() > 0 || g_heldRunning.load() > 0;
}

void BeginQuit()
{
    std::lock_guard<std::mutex> lock(g_quitMutex);
    // A repeated call must not restart the clock, or the deadline would move away.
    if (g_quitting.load())
        return;
    g_quitClock.start();
    g_quitting = true;
}

bool Quitting()
{
    return g_quitting.load();
}

int WaitBound(int ms)
{
    if (!g_quitting.load())
        return ms;
    std::lock_guard<std::mutex> lock(g_quitMutex);
    // 900 ms after BeginQuit(), a wait of 1000 is cut to 1500 - 900 = 600; after 1500 ms it is 0.
    const qint64 left = kQuitWaitMs - g_quitClock.elapsed();
    return int(std::max<qint64>(0, std::min<qint64>(ms, left)));
}

void SetStallForTests(Stall stall)
{
    std::lock_guard<std::mutex> lock(g_stallMutex);
    g_stallSet = bool(stall);
    g_stall = std::move(stall);
}

void StallPoint(const char* where, const QString& input)
{
    if (g_stallSet.load()) {
        Stall stall;
        {
            std::lock_guard<std::mutex> lock(g_stallMutex);
            // Copied so that the call runs without the lock: a stall that blocks would otherwise
            // block SetStallForTests() and other readers too.
            stall = g_stall;
        }
        if (stall)
            stall(where, input);
    }
    static const QList<QPair<QString, QString>> stalls = EnvironmentStalls();
    for (const auto& s : stalls) {
        if (s.first == QLatin1String(where) && input.contains(s.second)) {
            // never released: the reader stays here until the process ends
            std::fprintf(stderr, "stuck read held: %s %s\n", where, qUtf8Printable(input));
            std::fflush(stderr);
            static std::mutex never;
            static std::condition_variable cv;
            std::unique_lock<std::mutex> lock(never);
            cv.wait(lock, [] { return false; });
        }
    }
}

} // namespace LongReads
