#pragma once

// Measuring helpers shared by the benchmark programs.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace Bench {

// User plus system CPU seconds of this process (RUSAGE_SELF) or of its reaped children
// (RUSAGE_CHILDREN).
inline double CpuSeconds(int who)
{
    rusage ru{};
    getrusage(who, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

// Peak resident memory in kB.
inline long PeakKb(int who)
{
    rusage ru{};
    getrusage(who, &ru);
    return ru.ru_maxrss;
}

// CPU seconds of one child run, -1 when it failed; *peakKb gets the children's peak memory.
inline double RunChild(const QString& program, const QStringList& args, long* peakKb = nullptr)
{
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    if (peakKb)
        *peakKb = PeakKb(RUSAGE_CHILDREN);
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace Bench
