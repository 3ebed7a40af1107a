// Plays a 30 s 1920x1080 H.264 + AAC clip at normal speed through the VLC engine into a 1280x720
// widget, the same clip through bare libVLC with its dummy video output and, under an X server,
// through libVLC's own X11 output into a 1280x720 window and through mpv's X11 output (default
// and fastest scaler), each in a process of its own. Prints CPU seconds per media second, the
// time from PlayMediaFile to the first painted picture, the peak memory of each and the ratio
// of the engine to libVLC's X11 output.
//
// Usage: bench_vlc                 (every run, then the comparison; under Xvfb with
//                                   QT_QPA_PLATFORM=xcb for the X11 anchors)
//        bench_vlc engine|bare|x11 (one run; prints one line of figures)
//        bench_vlc memory [rounds] (peak resident memory of the engine and of bare libVLC playing
//                                   a 10 s 1080p H.264 + AAC MP4 to its end at 1x, each in a
//                                   process of its own, 3 rounds by default; goal at most 1.2x)
// The audio output is libVLC's silent one unless ZV_VLC_AOUT names another.

#include "QtVlcMedia.h"
#include "BareVlc.h"
#include "BenchUtil.h"
#include "TestSupport.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <sys/resource.h>

#include <atomic>
#include <vector>
#include <cstdio>
#include <thread>

#include <vlc/vlc.h>

namespace {

struct Usage
{
    double cpuSeconds = 0.0;
    long peakKiB = 0;
};

Usage Now()
{
    Usage u;
    u.cpuSeconds = Bench::CpuSeconds(RUSAGE_SELF);
    u.peakKiB = Bench::PeakKb(RUSAGE_SELF);
    return u;
}

QString Clip()
{
    return Bench::HdClipWithSound();
}

// 10 s of the same picture and sound, for the memory rounds.
QString ShortClip()
{
    return ZvTest::MakeFixture(
        QStringLiteral("bench_hd10_h264_aac.mp4"),
        {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=10", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=10:sample_rate=48000", "-c:v", "libx264", "-preset", "veryfast", "-crf", "23",
         "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-shortest"});
}

// Watches the video widget for the first paint that has a picture to show.
class FirstPaint : public QObject
{
public:
    FirstPaint(VlcWidgetVideo* widget, QElapsedTimer* clock)
        : m_widget(widget), m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    qint64 ms = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (ms < 0 && watched == m_widget && event->type() == QEvent::Paint
            && m_widget->videoSink()->frameCount() > 0)
            ms = m_clock->elapsed();
        return false;
    }

private:
    VlcWidgetVideo* m_widget;
    QElapsedTimer* m_clock;
};

int RunEngine(const QString& clip)
{
    QWidget window;
    window.resize(1280, 720);
    QtVlcMedia engine;
    engine.InitMedia(&window, 0, false, 0);
    auto* widget = qobject_cast<VlcWidgetVideo*>(engine.MediaWidget());
    if (!widget) {
        std::printf("engine: not ready\n");
        return 1;
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    FirstPaint firstPaint(widget, &clock);
    QSignalSpy end(&engine, SIGNAL(SignalMediaEnd()));
    QSignalSpy error(&engine, SIGNAL(SignalMediaError()));
    const Usage before = Now();
    clock.start();
    engine.PlayMediaFile(clip, {{"path", clip}, {"is_video", true}});
    while (end.isEmpty() && error.isEmpty() && clock.elapsed() < 120000)
        end.wait(1000);
    const Usage after = Now();
    const double mediaSeconds = engine.mediaStopPos() / 1000.0;
    const quint64 frames = widget->videoSink()->frameCount();
    if (!error.isEmpty() || mediaSeconds <= 0) {
        std::printf("engine: playback failed\n");
        return 1;
    }
    std::printf("engine %.4f %lld %ld %llu %.1f\n", (after.cpuSeconds - before.cpuSeconds) / mediaSeconds,
                static_cast<long long>(firstPaint.ms), after.peakKiB,
                static_cast<unsigned long long>(frames), mediaSeconds);
    return 0;
}

// libVLC loaded by hand, so that nothing of ours stands between the clock and the decoder.
int RunBare(const QString& clip, bool x11)
{
    Bench::BareVlc vlc;
    if (!vlc.Load()) {
        std::printf("bare: libvlc.so.5 not found\n");
        return 1;
    }
    const QByteArray aout = "--aout=" + qgetenv("ZV_VLC_AOUT");
    const char* args[] = {"--intf=dummy", x11 ? "--vout=xcb_x11" : "--vout=vdummy", "--no-lua",
                          "--verbose=0", aout.constData()};
    // libVLC's X11 output draws into a 1280x720 window of ours, scaling as it does for any window.
    QWidget window;
    if (x11) {
        window.setAttribute(Qt::WA_NativeWindow);
        window.resize(1280, 720);
        window.show();
        QApplication::processEvents();
    }
    libvlc_instance_t* instance = vlc.libvlc_new(5, args);
    if (!instance) {
        std::printf("bare: libVLC did not start\n");
        return 1;
    }
    libvlc_media_t* media = vlc.libvlc_media_new_path(instance, QFile::encodeName(clip).constData());
    libvlc_media_player_t* player = vlc.libvlc_media_player_new_from_media(media);
    if (x11)
        vlc.libvlc_media_player_set_xwindow(player, static_cast<uint32_t>(window.winId()));
    static std::atomic<bool> done{false};
    auto onEnd = [](const libvlc_event_t*, void*) { done = true; };
    libvlc_event_manager_t* events = vlc.libvlc_media_player_event_manager(player);
    vlc.libvlc_event_attach(events, libvlc_MediaPlayerEndReached, onEnd, nullptr);
    vlc.libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, onEnd, nullptr);

    const Usage before = Now();
    QElapsedTimer clock;
    clock.start();
    vlc.libvlc_media_player_play(player);
    while (!done && clock.elapsed() < 120000) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const Usage after = Now();
    const double mediaSeconds = vlc.libvlc_media_player_get_length(player) / 1000.0;
    vlc.libvlc_media_player_stop(player);
    vlc.libvlc_media_player_release(player);
    vlc.libvlc_media_release(media);
    vlc.libvlc_release(instance);
    if (mediaSeconds <= 0) {
        std::printf("bare: playback failed\n");
        return 1;
    }
    std::printf("%s %.4f -1 %ld 0 %.1f\n", x11 ? "x11" : "bare",
                (after.cpuSeconds - before.cpuSeconds) / mediaSeconds, after.peakKiB, mediaSeconds);
    return 0;
}

QStringList RunChild(const QString& mode, const QString& clip = QString())
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{mode};
    if (!clip.isEmpty())
        args << clip;
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString& line : out.split('\n')) {
        if (line.startsWith(mode + ' '))
            return line.split(' ');
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    if (qEnvironmentVariableIsEmpty("ZV_VLC_AOUT"))
        qputenv("ZV_VLC_AOUT", "adummy");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "memory") {
        const QString shortClip = ShortClip();
        if (shortClip.isEmpty()) {
            std::printf("could not make the 10 s 1080p clip\n");
            return 1;
        }
        const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
        std::printf("clip: %s (1920x1080 H.264 + AAC, 10 s), widget 1280x720, %s\n", qPrintable(shortClip),
                    qPrintable("--aout=" + qEnvironmentVariable("ZV_VLC_AOUT")));
        std::vector<double> engineMiB, bareMiB;
        for (int round = 0; round < rounds; ++round) {
            const QStringList engine = RunChild("engine", shortClip);
            const QStringList bare = RunChild("bare", shortClip);
            if (engine.size() < 6 || bare.size() < 6) {
                std::printf("a run failed\n");
                return 1;
            }
            engineMiB.push_back(engine[3].toDouble() / 1024.0);
            bareMiB.push_back(bare[3].toDouble() / 1024.0);
            std::printf("round %d: engine %.1f MiB (%.2f CPU s per media s), bare libVLC (vdummy) %.1f MiB "
                        "(%.2f), ratio %.2fx\n",
                        round + 1, engineMiB.back(), engine[1].toDouble(), bareMiB.back(), bare[1].toDouble(),
                        engineMiB.back() / bareMiB.back());
            std::fflush(stdout);
        }
        const double ratio = Bench::Median(engineMiB) / Bench::Median(bareMiB);
        std::printf("peak memory, median of %d: engine %.1f MiB, bare libVLC %.1f MiB, ratio %.2fx (goal at most "
                    "1.2x: %s)\n",
                    rounds, Bench::Median(engineMiB), Bench::Median(bareMiB), ratio, ratio <= 1.2 ? "met" : "missed");
        return 0;
    }
    const QString clip = argc > 2 ? QString::fromLocal8Bit(argv[2]) : Clip();
    if (clip.isEmpty()) {
        std::printf("could not make the 30 s 1080p clip\n");
        return 1;
    }
    if (mode == "engine")
        return RunEngine(clip);
    if (mode == "bare" || mode == "x11")
        return RunBare(clip, mode == "x11");

    std::printf("clip: %s (1920x1080 H.264 + AAC, 30 s), widget 1280x720, %s\n", qPrintable(clip),
                qPrintable("--aout=" + qEnvironmentVariable("ZV_VLC_AOUT")));
    const QStringList engine = RunChild("engine");
    const QStringList bare = RunChild("bare");
    if (engine.size() < 6 || bare.size() < 6) {
        std::printf("a run failed\n");
        return 1;
    }
    const bool x11 = Bench::HaveX11() && QGuiApplication::platformName() == QLatin1String("xcb");
    const QStringList native = x11 ? RunChild("x11") : QStringList();
    const double mediaSeconds = engine[5].toDouble();
    const Bench::ChildRun mpv = Bench::MpvX11(clip, false);
    const Bench::ChildRun mpvFast = Bench::MpvX11(clip, true);

    const double engineCpu = engine[1].toDouble();
    const double bareCpu = bare[1].toDouble();
    const qint64 firstFrame = engine[2].toLongLong();
    std::printf("QtVlcMedia + widget      : %.3f CPU s per media s, first painted frame %lld ms, "
                "peak memory %.1f MiB, %s pictures delivered\n",
                engineCpu, static_cast<long long>(firstFrame), engine[3].toDouble() / 1024.0,
                qPrintable(engine[4]));
    std::printf("bare libVLC (vdummy)     : %.3f CPU s per media s, peak memory %.1f MiB (ratio %.2fx)\n",
                bareCpu, bare[3].toDouble() / 1024.0, bareCpu > 0 ? engineCpu / bareCpu : 0.0);
    if (native.size() >= 6) {
        const double nativeCpu = native[1].toDouble();
        const double ratio = nativeCpu > 0 ? engineCpu / nativeCpu : 0.0;
        std::printf("libVLC X11 output 1280x720: %.3f CPU s per media s, peak memory %.1f MiB\n", nativeCpu,
                    native[3].toDouble() / 1024.0);
        std::printf("CPU ratio to libVLC's X11 output %.2fx (target <= 1.25x: %s)\n", ratio,
                    ratio > 0 && ratio <= 1.25 ? "met" : "missed");
    } else {
        std::printf("libVLC X11 output: skipped (run under Xvfb with QT_QPA_PLATFORM=xcb)\n");
    }
    if (mpv.cpuSeconds > 0 && mediaSeconds > 0)
        std::printf("mpv --vo=x11 1280x720    : %.3f CPU s per media s, peak memory %.1f MiB (ratio %.2fx)\n",
                    mpv.cpuSeconds / mediaSeconds, mpv.peakKb / 1024.0, engineCpu * mediaSeconds / mpv.cpuSeconds);
    if (mpvFast.cpuSeconds > 0 && mediaSeconds > 0)
        std::printf("mpv, fast-bilinear scaler: %.3f CPU s per media s (ratio %.2fx)\n",
                    mpvFast.cpuSeconds / mediaSeconds, engineCpu * mediaSeconds / mpvFast.cpuSeconds);
    if (mpv.cpuSeconds <= 0)
        std::printf("mpv X11 anchors: skipped (needs mpv and an X server)\n");
    std::printf("first frame target < 200 ms: %s\n", firstFrame >= 0 && firstFrame < 200 ? "met" : "missed");
    return 0;
}
