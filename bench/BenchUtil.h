#pragma once

// Measuring helpers shared by the benchmark programs.

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"

extern char** environ;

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

// CPU seconds and peak resident memory of one child process, measured on that child alone
// (earlier children, such as the encoder that made a clip, do not count).
struct ChildRun
{
    double cpuSeconds = -1; // -1 when the program could not run or failed
    long peakKb = 0;
};

// Runs a program to completion, its standard output thrown away (errors still shown).
inline ChildRun RunMeasured(const QString& program, const QStringList& args)
{
    ChildRun result;
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return result;
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(path));
    for (const QString& a : args)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : storage)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return result;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result;
    result.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
    result.peakKb = ru.ru_maxrss;
    return result;
}

// CPU seconds of one child run, -1 when it failed; *peakKb gets that child's peak memory.
inline double RunChild(const QString& program, const QStringList& args, long* peakKb = nullptr)
{
    const ChildRun run = RunMeasured(program, args);
    if (peakKb)
        *peakKb = run.peakKb;
    return run.cpuSeconds;
}

// The clip both engines' playback benchmarks play: 30 s of 1920x1080 H.264 at 30 fps with AAC
// sound. One name for one content: a generated clip is reused by every program that asks.
inline QString HdClipWithSound()
{
    return ZvTest::MakeFixture(
        QStringLiteral("bench_hd30_h264_aac.mp4"),
        {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=30", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=30:sample_rate=48000", "-c:v", "libx264", "-preset", "veryfast", "-crf", "23",
         "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-shortest"});
}

// True when an X server is there for the X11 anchors (run the benchmarks under Xvfb).
inline bool HaveX11()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// mpv playing the clip at 1x with its X11 output in a 1280x720 window, sound to its null
// output; with fastScaler its fastest software scaler. -1 without mpv or an X server.
inline ChildRun MpvX11(const QString& clip, bool fastScaler)
{
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty() || !HaveX11())
        return ChildRun();
    QStringList args{"--no-config", "--vo=x11", "--ao=null", "--geometry=1280x720", "--keepaspect-window=no",
                     "--really-quiet", "--no-terminal", "--hwdec=no"};
    if (fastScaler)
        args << "--sws-scaler=fast-bilinear";
    args << clip;
    return RunMeasured(mpv, args);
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
