// Benchmark of the FFmpeg-based playback framework: a 30 s 1920x1080 H.264 clip played at 1x
// into a 1280x720 renderer on the offscreen platform, against decode-only runs of the ffmpeg
// program (and mpv where installed) on the same clip. Prints CPU seconds per media second and
// the ratios, time to the first painted picture, the window thread's busiest 100 ms, the
// median accurate-seek-to-picture time over 20 random seeks, and peak memory. Where an OpenGL
// context can be made (run it under Xvfb with QT_QPA_PLATFORM=xcb), the clip also plays through
// the OpenGL renderer (made directly, so also on a software rasteriser, where the player itself
// would take the raster one) and its CPU per media second is printed next to the raster
// renderer's.
//
// Parts alone, each taking seconds: `bench_qtav first [rounds]` starts the program again per
// round (the first play in a process pays for what is set up once) and prints the median time
// from play() to the first painted picture, with the median of four more plays in the same
// process; `bench_qtav seek` prints only the accurate seeks.

#include "QtAV.h"
#include "BenchUtil.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

using namespace QtAV;

using Bench::CpuSeconds;
using Bench::PeakKb;
using Bench::RunChild;

namespace {

// 20 accurate seeks to random times while paused, each timed from the request to the painted
// picture at the target; sorted, empty on failure.
std::vector<double> MeasureSeeks(AVPlayer& player, WidgetRenderer& renderer, const QString& clip, double mediaSeconds)
{
    std::vector<double> times;
    QSignalSpy started(&player, &AVPlayer::started);
    player.play(clip);
    if (!started.wait(10000))
        return times;
    player.pause(true);
    if (!QTest::qWaitFor([&] { return player.displayedFrame().isValid(); }, 10000))
        return times;
    QRandomGenerator rng(20261214);
    for (int i = 0; i < 20; ++i) {
        const qint64 target = rng.bounded(int(mediaSeconds * 1000) - 500);
        // An event loop that ends at the painted picture (QTest::qWaitFor would add up to 10 ms
        // of its own sleeping to each figure).
        QEventLoop loop;
        double elapsedMs = -1;
        QElapsedTimer t;
        QMetaObject::Connection c = QObject::connect(&renderer, &WidgetRenderer::framePainted, &loop, [&](qint64 ts) {
            if (elapsedMs < 0 && qAbs(ts - target) <= 40) {
                elapsedMs = t.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        t.start();
        player.seek(target);
        if (elapsedMs < 0)
            loop.exec();
        QObject::disconnect(c);
        if (elapsedMs < 0)
            return {};
        times.push_back(elapsedMs);
    }
    player.stop();
    std::sort(times.begin(), times.end());
    return times;
}

// Samples the CPU time of one thread every 100 ms from another thread and keeps the largest
// step: the busiest 100 ms of work that thread did.
class ThreadLoadSampler
{
public:
    explicit ThreadLoadSampler(pthread_t thread)
    {
        if (pthread_getcpuclockid(thread, &m_clock) != 0)
            return;
        m_worker = std::thread([this] {
            double last = now();
            while (!m_stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const double t = now();
                m_busiestMs = std::max(m_busiestMs.load(), (t - last) * 1000.0);
                last = t;
            }
        });
    }
    ~ThreadLoadSampler() { stop(); }
    double stop()
    {
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
        return m_busiestMs.load();
    }

private:
    double now() const
    {
        timespec ts{};
        clock_gettime(m_clock, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
    }
    clockid_t m_clock{};
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_busiestMs{0};
    std::thread m_worker;
};

// One play of the clip to its end at 1x into a shown 1280x720 renderer.
struct PlayRun
{
    bool ok = false;
    double cpu = 0;
    double wall = 0;
    qint64 firstPaintMs = -1;
    int painted = 0;
    double busiestWindowMs = 0;
};

template <class Renderer>
PlayRun PlayThrough(AVPlayer& player, Renderer& renderer, const QString& clip, double mediaSeconds)
{
    PlayRun run;
    renderer.resize(1280, 720);
    renderer.show();
    // the window is up before the play, as in the player: making and first filling its
    // backing store is the window's cost, not the playback's
    if (!QTest::qWaitForWindowExposed(&renderer, 5000))
        std::fprintf(stderr, "the renderer's window was not shown within 5 s\n");
    QCoreApplication::processEvents();
    player.setRenderer(&renderer);
    QSignalSpy stopped(&player, &AVPlayer::stopped);
    QElapsedTimer clock;
    QMetaObject::Connection c = QObject::connect(&renderer, &Renderer::framePainted, &renderer, [&](qint64) {
        if (run.firstPaintMs < 0)
            run.firstPaintMs = clock.elapsed();
        ++run.painted;
    });
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    ThreadLoadSampler windowThread(pthread_self());
    clock.start();
    player.play(clip);
    run.ok = stopped.wait(int(mediaSeconds * 1000) + 30000) && player.mediaStatus() == EndOfMedia;
    run.busiestWindowMs = windowThread.stop();
    run.wall = clock.elapsed() / 1000.0;
    run.cpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    QObject::disconnect(c);
    return run;
}

// Time from play() to the first painted picture of the clip in a shown 1280x720 renderer;
// -1 when none came.
double FirstPaintMs(AVPlayer& player, WidgetRenderer& renderer, const QString& clip)
{
    QEventLoop loop;
    double elapsedMs = -1;
    QElapsedTimer t;
    QMetaObject::Connection c = QObject::connect(&renderer, &WidgetRenderer::framePainted, &loop, [&](qint64) {
        if (elapsedMs < 0) {
            elapsedMs = t.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    t.start();
    player.play(clip);
    if (elapsedMs < 0)
        loop.exec();
    QObject::disconnect(c);
    return elapsedMs;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One round of `first`, in a process of its own: the first play, then four more in the same
// process. Prints "first <ms>" and "again <ms> ..." for the parent.
int FirstPaintChild(const QString& clip)
{
    AVPlayer player;
    WidgetRenderer renderer;
    renderer.resize(1280, 720);
    renderer.show();
    player.setRenderer(&renderer);
    const double first = FirstPaintMs(player, renderer, clip);
    if (first < 0)
        return 1;
    std::printf("first %.1f\nagain", first);
    for (int i = 0; i < 4; ++i) {
        player.stop();
        const double again = FirstPaintMs(player, renderer, clip);
        if (again < 0)
            return 1;
        std::printf(" %.1f", again);
    }
    std::printf("\n");
    player.stop();
    return 0;
}

// `first [rounds]`: each round a fresh process; the medians of the first play and of the
// plays after it.
int FirstPaintRounds(int rounds)
{
    std::vector<double> firsts;
    std::vector<double> agains;
    for (int i = 0; i < rounds; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-child")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 2)
                continue;
            for (int w = 1; w < words.size(); ++w)
                (words[0] == "first" ? firsts : agains).push_back(words[w].toDouble());
        }
        std::printf("round %d: first painted picture %.1f ms\n", i + 1, firsts.empty() ? -1.0 : firsts.back());
        std::fflush(stdout);
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(agains.begin(), agains.end());
    if (firsts.empty() || agains.empty())
        return 1;
    std::printf("time to first painted picture, first play in a process, median of %d: %.1f ms (min %.1f, max "
                "%.1f; goal under 80)\n",
                int(firsts.size()), Median(firsts), firsts.front(), firsts.back());
    std::printf("  later plays in the same process, median of %d: %.1f ms (min %.1f, max %.1f)\n",
                int(agains.size()), Median(agains), agains.front(), agains.back());
    return 0;
}

QString MakeClip()
{
    return ZvTest::MakeFixture(QStringLiteral("bench_hd30_h264_silent.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=30", "-c:v",
                                "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p", "-an"});
}

QString MakeShortGopClip()
{
    return ZvTest::MakeFixture(QStringLiteral("bench_hd30_gop2s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=30", "-c:v",
                                "libx264", "-preset", "veryfast", "-crf", "23", "-g", "60", "-pix_fmt", "yuv420p",
                                "-an"});
}

void PrintSeeks(const std::vector<double>& seekMs, const std::vector<double>& seekShortGopMs)
{
    std::printf("accurate seek to painted picture, median of 20: %.1f ms (min %.1f, max %.1f; goal under 100)\n"
                "  with a key frame every 8.3 s (x264's default); with one every 2 s: median %.1f ms (min %.1f, max "
                "%.1f; goal under 40)\n",
                Median(seekMs), seekMs.front(), seekMs.back(), Median(seekShortGopMs), seekShortGopMs.front(),
                seekShortGopMs.back());
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    setFFmpegLogLevel("error");
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);

    if (mode != QLatin1String("--first-child")) {
        std::printf("making the 30 s 1920x1080 H.264 clip (once)...\n");
        std::fflush(stdout);
    }
    const QString clip = MakeClip();
    if (clip.isEmpty()) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    const double mediaSeconds = 30.0;
    if (mode == QLatin1String("--first-child"))
        return FirstPaintChild(clip);
    if (mode == QLatin1String("first"))
        return FirstPaintRounds(qMax(1, args.value(1, QStringLiteral("9")).toInt()));
    if (mode == QLatin1String("seek")) {
        AVPlayer player;
        WidgetRenderer renderer;
        renderer.resize(1280, 720);
        renderer.show();
        player.setRenderer(&renderer);
        const std::vector<double> seekMs = MeasureSeeks(player, renderer, clip, mediaSeconds);
        const std::vector<double> seekShortGopMs = MeasureSeeks(player, renderer, MakeShortGopClip(), mediaSeconds);
        if (seekMs.empty() || seekShortGopMs.empty()) {
            std::fprintf(stderr, "seeking failed\n");
            return 1;
        }
        PrintSeeks(seekMs, seekShortGopMs);
        return 0;
    }
    if (!mode.isEmpty()) {
        std::fprintf(stderr, "usage: bench_qtav [first [rounds] | seek]\n");
        return 2;
    }

    // --- our player at 1x into a 1280x720 renderer
    AVPlayer player;
    WidgetRenderer renderer;
    const PlayRun raster = PlayThrough(player, renderer, clip, mediaSeconds);
    if (!raster.ok) {
        std::fprintf(stderr, "playback did not reach the end\n");
        return 1;
    }
    const double wall = raster.wall;
    const double ourCpu = raster.cpu;
    const double busiestWindowMs = raster.busiestWindowMs;
    const long ourPeak = PeakKb(RUSAGE_SELF);
    const int paintedWhilePlaying = raster.painted;
    const qint64 firstPaintMs = raster.firstPaintMs;

    // --- accurate seeks while paused: request to picture painted
    const std::vector<double> seekMs = MeasureSeeks(player, renderer, clip, mediaSeconds);
    const std::vector<double> seekShortGopMs = MeasureSeeks(player, renderer, MakeShortGopClip(), mediaSeconds);
    if (seekMs.empty() || seekShortGopMs.empty()) {
        std::fprintf(stderr, "seeking failed\n");
        return 1;
    }

    // --- decode-only runs of other programs on the same clip
    long ffPeak = 0;
    const double ffCpu = RunChild("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-f", "null", "-"},
                                  &ffPeak);
    const QString mpv = QStandardPaths::findExecutable("mpv");
    double mpvCpu = -1;
    if (!mpv.isEmpty())
        mpvCpu = RunChild(mpv, {"--no-config", "--vo=null", "--ao=null", "--really-quiet", clip}, nullptr);

    std::printf("\nclip: %s (%.0f s, 1920x1080 H.264, 30 fps)\n", qPrintable(clip), mediaSeconds);
    std::printf("our player, 1x into 1280x720: %.2f CPU s / media s (%.2f CPU s over %.1f s wall, %d pictures painted)\n",
                ourCpu / mediaSeconds, ourCpu, wall, paintedWhilePlaying);
    if (ffCpu > 0) {
        std::printf("ffmpeg -i clip -f null -:     %.2f CPU s / media s (%.2f CPU s)\n", ffCpu / mediaSeconds, ffCpu);
        std::printf("ratio ours / ffmpeg:          %.2f (goal within 1.3)\n", ourCpu / ffCpu);
    } else {
        std::printf("ffmpeg: failed to run\n");
    }
    if (mpvCpu > 0)
        std::printf("mpv --vo=null --ao=null:      %.2f CPU s / media s, ratio ours / mpv %.2f\n", mpvCpu / mediaSeconds,
                    ourCpu / mpvCpu);
    else
        std::printf("mpv: not installed, not compared\n");
    // --- the same through the OpenGL renderer, where a context can be made
    if (GLWidgetRenderer::isAvailable()) {
        renderer.hide();
        AVPlayer glPlayer;
        GLWidgetRenderer glRenderer;
        const PlayRun gl = PlayThrough(glPlayer, glRenderer, clip, mediaSeconds);
        glRenderer.hide();
        if (gl.ok)
            std::printf("OpenGL renderer, 1x into 1280x720: %.2f CPU s / media s (%.2f CPU s over %.1f s wall, %d "
                        "pictures painted, first after %lld ms); raster above %.2f, ratio OpenGL / raster %.2f\n",
                        gl.cpu / mediaSeconds, gl.cpu, gl.wall, gl.painted, gl.firstPaintMs, ourCpu / mediaSeconds,
                        gl.cpu / ourCpu);
        else
            std::printf("OpenGL renderer: playback did not reach the end\n");
        std::printf("  OpenGL renderer \"%s\"%s\n", qPrintable(GLWidgetRenderer::glRenderer()),
                    GLWidgetRenderer::isSoftwareRasterizer()
                        ? ": a software rasteriser, so the player itself uses the raster renderer here"
                        : "");
    } else {
        std::printf("OpenGL renderer: no OpenGL context here (run under Xvfb with QT_QPA_PLATFORM=xcb)\n");
    }
    std::printf("time to first painted picture: %lld ms (goal under 80)\n", firstPaintMs);
    std::printf("window thread's busiest 100 ms while playing: %.1f ms of CPU (goal under 20)\n", busiestWindowMs);
    PrintSeeks(seekMs, seekShortGopMs);
    std::printf("peak memory: ours %.1f MiB (whole process), ffmpeg %.1f MiB\n", ourPeak / 1024.0, ffPeak / 1024.0);
    return 0;
}
