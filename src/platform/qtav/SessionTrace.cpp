/*
 * Prints steps to standard error, timed from a shared origin that each TraceStart moves.
 */
#include "SessionTrace.h"

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>

namespace QtAV {

namespace {

bool Enabled()
{
    // Read once: setting the variable after the first call has no effect.
    static const bool enabled = qEnvironmentVariableIsSet("ZV_QTAV_TRACE");
    return enabled;
}

// Atomic, so one thread can restart the timeline while others log.
std::atomic<std::chrono::steady_clock::rep> g_origin{0};

} // namespace

void TraceStart()
{
    if (Enabled())
        g_origin = std::chrono::steady_clock::now().time_since_epoch().count();
}

void TraceStep(const char* what)
{
    if (!Enabled())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Ticks times the clock's period in seconds, times 1000: 2,500,000 nanosecond ticks give 2.50
    // ms.
    const double ms = double(now - g_origin.load()) * std::chrono::steady_clock::period::num * 1000.0
        / std::chrono::steady_clock::period::den;
    char name[16] = {0};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    std::fprintf(stderr, "[qtav %8.2f ms] %-10s %-26s (thread's page faults %ld)\n", ms, name, what, ru.ru_minflt);
}

} // namespace QtAV
