// Both engines against the players people use instead, in one run and one table: 30 s of
// 1920x1080 30 fps H.264 + AAC at 1x into a 1280x720 window, every contender a process of its
// own, measured whole (user + system CPU and peak resident memory of the process, as GNU time
// reports them), sound to each program's silent output:
//   - ffmpeg -i clip -f null -             decode only, flat out (the floor)
//   - mpv --vo=x11                          default scaler
//   - mpv --vo=x11, fastest scaler          (no zimg, fast-bilinear, fast flags)
//   - bare libVLC, xcb_x11 output           --gl=none --avcodec-hw=none into a 1280x720 X
//                                           window: the fair libVLC anchor (libVLC's OpenGL output
//                                           on a software rasteriser costs about three times as much)
//   - ours, FFmpeg-based engine (QtAVMedia, the renderer the surface asks for)
//   - ours, libVLC engine (QtVlcMedia)
// For our two engines also the time from PlayMediaFile to the first painted picture. Prints
// min-max and the median of the rounds, and the ratios of the medians against the anchors and
// the goals.
//
// Run under an X server (the anchors need one):
//   QT_QPA_PLATFORM=xcb tests/support/run-xvfb.sh build/bench/bench_engines [rounds] [rows]
// (rounds: 1 by default; 3 gives min-max figures worth quoting; rows: a comma-separated choice
// of ffmpeg, mpv, mpv-fast, bare-vlc, qtav, vlc, all of them by default).
//
//   bench_engines first-frame [runs] [qtav|vlc|bare-vlc,...]
// times only the first picture: each run a fresh process that opens the clip and quits once
// the picture is painted (our engines) or handed to libVLC's memory output (bare-vlc: libVLC
// alone, the floor under our libVLC engine); 9 runs of each by default, median and min-max.

#include "QtAV.h"
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "BareVlc.h"
#include "BenchUtil.h"
#include "OurEngine.h"
#include "TestSupport.h"
#include "VlcInstance.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

#include <vlc/vlc.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The clock a traced first-picture run stamps libVLC's messages with.
QElapsedTimer* g_traceClock = nullptr;

void TraceMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::fprintf(stderr, "%8.1f ms  %s\n", g_traceClock && g_traceClock->isValid() ? g_traceClock->nsecsElapsed() / 1e6 : -1.0,
                 qPrintable(text));
}

void WriteFirstPaint(const char* path, qint64 ms)
{
    QFile f(QString::fromLocal8Bit(path));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(ms));
}

// Our engine named by kind ("qtav" or "vlc") plays the clip to its end in a shown 1280x720
// window; the time from PlayMediaFile to the first painted picture goes into firstPaintFile.
// With untilFirstPaint the process quits as soon as that picture is painted.
int PlayOurs(int argc, char** argv, const QString& kind, const QString& clip, const char* firstPaintFile,
             bool untilFirstPaint = false)
{
    QtAVMedia::PrepareGraphics(); // as the player does
    QApplication app(argc, argv);
    QWidget window;
    const std::unique_ptr<BaseMedia> engine = Bench::ShowOurEngine(&window, kind, kWidth, kHeight);
    if (!engine)
        return 1;
    QWidget* widget = engine->MediaWidget();

    QElapsedTimer clock;
    qint64 firstPaint = -1;
    if (auto* raster = qobject_cast<QtAV::WidgetRenderer*>(widget)) {
        QObject::connect(raster, &QtAV::WidgetRenderer::framePainted, raster, [&](qint64) {
            if (firstPaint < 0)
                firstPaint = clock.elapsed();
        });
    } else if (auto* gl = qobject_cast<QtAV::GLWidgetRenderer*>(widget)) {
        QObject::connect(gl, &QtAV::GLWidgetRenderer::framePainted, gl, [&](qint64) {
            if (firstPaint < 0)
                firstPaint = clock.elapsed();
        });
    }
    struct VlcFirstPaint : QObject {
        VlcWidgetVideo* widget = nullptr;
        QElapsedTimer* clock = nullptr;
        qint64* ms = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (*ms < 0 && e->type() == QEvent::Paint && widget->videoSink()->frameCount() > 0)
                *ms = clock->elapsed();
            return false;
        }
    } vlcWatch;
    if (auto* vlc = qobject_cast<VlcWidgetVideo*>(widget)) {
        vlcWatch.widget = vlc;
        vlcWatch.clock = &clock;
        vlcWatch.ms = &firstPaint;
        vlc->installEventFilter(&vlcWatch);
        // ZV_BENCH_TRACE=1: libVLC's messages, stamped from PlayMediaFile, on the standard error.
        auto* instance = vlc->mediaPlayer() ? qobject_cast<VlcInstance*>(vlc->mediaPlayer()->parent()) : nullptr;
        if (instance && untilFirstPaint && qEnvironmentVariableIntValue("ZV_BENCH_TRACE") == 1) {
            g_traceClock = &clock;
            qInstallMessageHandler(TraceMessage);
            instance->setLogLevel(Vlc::DebugLevel);
        }
    }

    QSignalSpy end(engine.get(), SIGNAL(SignalMediaEnd()));
    QSignalSpy error(engine.get(), SIGNAL(SignalMediaError()));
    clock.start();
    engine->PlayMediaFile(clip, {{"path", clip}, {"is_video", true}});
    if (untilFirstPaint) {
        while (firstPaint < 0 && error.isEmpty() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } else {
        while (end.isEmpty() && error.isEmpty() && clock.elapsed() < 120000)
            end.wait(1000);
    }
    if (g_traceClock)
        std::fprintf(stderr, "%8.1f ms  first paint event with a picture\n", double(firstPaint));
    g_traceClock = nullptr;
    WriteFirstPaint(firstPaintFile, firstPaint);
    const bool ok = untilFirstPaint ? firstPaint >= 0 : !end.isEmpty() && error.isEmpty();
    engine->DestroyMedia();
    return ok ? 0 : 1;
}

// libVLC alone, loaded by hand, drawing with its xcb_x11 output into a plain X window of
// 1280x720 made here with xcb (no toolkit in the process). Handing a window over makes libVLC
// pick its output anew (its OpenGL one here), so the output is named on the player again.
int PlayBareVlc(const QString& clip)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, window);
    xcb_flush(c);

    void* core = dlopen("libvlccore.so.9", RTLD_NOW | RTLD_GLOBAL);
    union VlcValue {
        int64_t i;
        const char* psz;
        void* p;
        struct {
            int32_t x, y;
        } coords;
    };
    using VarSet = int (*)(void*, const char*, int, VlcValue);
    const auto varSet = core ? reinterpret_cast<VarSet>(dlsym(core, "var_SetChecked")) : nullptr;
    if (!varSet)
        return 1;
    Bench::BareVlc vlc;
    if (!vlc.Load())
        return 1;
    const char* args[] = {"--intf=dummy",  "--vout=xcb_x11",       "--gl=none",          "--avcodec-hw=none",
                          "--verbose=0",        "--aout=adummy",
                          "--no-video-title-show"};
    libvlc_instance_t* instance = vlc.libvlc_new(int(sizeof(args) / sizeof(args[0])), args);
    if (!instance)
        return 1;
    libvlc_media_t* media = vlc.libvlc_media_new_path(instance, QFile::encodeName(clip).constData());
    libvlc_media_player_t* player = vlc.libvlc_media_player_new_from_media(media);
    vlc.libvlc_media_player_set_xwindow(player, window);
    VlcValue vout{};
    vout.psz = "xcb_x11";
    varSet(player, "vout", 0x0040 /* VLC_VAR_STRING */, vout);
    static std::atomic<int> done{0}; // 1 end, 2 error
    libvlc_event_manager_t* events = vlc.libvlc_media_player_event_manager(player);
    vlc.libvlc_event_attach(events, libvlc_MediaPlayerEndReached, [](const libvlc_event_t*, void*) { done = 1; }, nullptr);
    vlc.libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, [](const libvlc_event_t*, void*) { done = 2; },
                         nullptr);
    vlc.libvlc_media_player_play(player);
    const auto start = std::chrono::steady_clock::now();
    while (done.load() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    vlc.libvlc_media_player_stop(player);
    vlc.libvlc_media_player_release(player);
    vlc.libvlc_media_release(media);
    vlc.libvlc_release(instance);
    xcb_disconnect(c);
    return done.load() == 1 ? 0 : 1;
}

// libVLC alone, with its own defaults, through its memory output into one I420 buffer: the time
// from play to libVLC's first display callback goes into firstPaintFile.
int FirstPictureBareVlc(const QString& clip, const char* firstPaintFile)
{
    Bench::BareVlc vlc;
    if (!vlc.Load() || !vlc.libvlc_video_set_callbacks || !vlc.libvlc_video_set_format_callbacks)
        return 1;
    const char* args[] = {"--intf=dummy", "--verbose=0", "--aout=adummy", "--no-video-title-show"};
    libvlc_instance_t* instance = vlc.libvlc_new(int(sizeof(args) / sizeof(args[0])), args);
    if (!instance)
        return 1;
    struct Picture {
        uint8_t* data = nullptr;
        size_t bytes = 0;
        size_t offset[3] = {0, 0, 0};
        std::atomic<qint64> shown{-1};
        QElapsedTimer clock;
    };
    static Picture picture;
    libvlc_media_t* media = vlc.libvlc_media_new_path(instance, QFile::encodeName(clip).constData());
    libvlc_media_player_t* player = vlc.libvlc_media_player_new_from_media(media);
    vlc.libvlc_video_set_format_callbacks(
        player,
        [](void**, char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines) -> unsigned {
            // I420 at libVLC's size (libVLC converts any other chroma), in one buffer kept
            // from format to format and not cleared
            std::memcpy(chroma, "I420", 4);
            pitches[0] = (*width + 63) & ~63u;
            pitches[1] = pitches[2] = ((*width + 1) / 2 + 63) & ~63u;
            lines[0] = *height;
            lines[1] = lines[2] = (*height + 1) / 2;
            const size_t bytes = size_t(pitches[0]) * lines[0] + 2 * size_t(pitches[1]) * lines[1] + 64;
            if (picture.bytes < bytes) {
                std::free(picture.data);
                picture.data = static_cast<uint8_t*>(std::malloc(bytes));
                picture.bytes = picture.data ? bytes : 0;
            }
            picture.offset[0] = 0;
            picture.offset[1] = size_t(pitches[0]) * lines[0];
            picture.offset[2] = picture.offset[1] + size_t(pitches[1]) * lines[1];
            return picture.data ? 1 : 0;
        },
        nullptr);
    vlc.libvlc_video_set_callbacks(
        player,
        [](void*, void** planes) -> void* {
            for (int i = 0; i < 3; ++i)
                planes[i] = picture.data + picture.offset[i];
            return nullptr;
        },
        nullptr,
        [](void*, void*) {
            qint64 none = -1;
            picture.shown.compare_exchange_strong(none, picture.clock.elapsed());
        },
        nullptr);
    picture.clock.start();
    vlc.libvlc_media_player_play(player);
    while (picture.shown.load() < 0 && picture.clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WriteFirstPaint(firstPaintFile, picture.shown.load());
    vlc.libvlc_media_player_stop(player);
    vlc.libvlc_media_player_release(player);
    vlc.libvlc_media_release(media);
    vlc.libvlc_release(instance);
    return picture.shown.load() >= 0 ? 0 : 1;
}

struct Contender
{
    Contender(const char* n, const QString& p, const QStringList& a, bool o = false)
        : name(QString::fromUtf8(n)), program(p), args(a), ours(o)
    {
    }
    QString name;
    QString program;
    QStringList args;
    bool ours = false;
    QString key; // the name of its row on the command line
    std::vector<double> cpu;
    std::vector<double> peakMb;
    std::vector<double> firstPaint;
};

// One measured run of a contender; those that report their first painted picture (written to
// firstPaintFile) add it to their figures when the run succeeded.
Bench::ChildRun RunContender(Contender& c, const QString& firstPaintFile)
{
    QFile::remove(firstPaintFile);
    const Bench::ChildRun run = Bench::RunMeasured(c.program, c.args);
    if (run.cpuSeconds >= 0 && c.ours) {
        QFile f(firstPaintFile);
        if (f.open(QIODevice::ReadOnly))
            c.firstPaint.push_back(f.readAll().toDouble());
    }
    return run;
}

QString Range(const std::vector<double>& v, int decimals)
{
    if (v.empty())
        return QStringLiteral("-");
    const auto mm = std::minmax_element(v.begin(), v.end());
    if (v.size() == 1)
        return QString::number(*mm.first, 'f', decimals);
    return QStringLiteral("%1-%2 (median %3)")
        .arg(*mm.first, 0, 'f', decimals)
        .arg(*mm.second, 0, 'f', decimals)
        .arg(Bench::Median(v), 0, 'f', decimals);
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    qputenv("ZV_AUDIO_OUTPUT", "null");
    qputenv("ZV_VLC_AOUT", "adummy");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("play") && argc > 4)
        return PlayOurs(1, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4]);
    if (mode == QLatin1String("play-first") && argc > 4)
        return PlayOurs(1, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4], true);
    if (mode == QLatin1String("bare-vlc") && argc > 2)
        return PlayBareVlc(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("bare-vlc-first") && argc > 3)
        return FirstPictureBareVlc(QString::fromLocal8Bit(argv[2]), argv[3]);

    QCoreApplication app(argc, argv);
    if (!Bench::HaveX11()) {
        std::printf("needs an X server: QT_QPA_PLATFORM=xcb tests/support/run-xvfb.sh %s\n", argv[0]);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    const bool firstFrameOnly = mode == QLatin1String("first-frame");
    const int rounds = qMax(1, firstFrameOnly ? (argc > 2 ? atoi(argv[2]) : 9) : mode.toInt());
    const QString rowArg = QString::fromLocal8Bit(argc > (firstFrameOnly ? 3 : 2) ? argv[firstFrameOnly ? 3 : 2] : "");
    const QStringList rows = rowArg.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::printf("making the 30 s 1920x1080 H.264 + AAC clip (once)...\n");
    std::fflush(stdout);
    const QString clip = Bench::HdClipWithSound();
    if (clip.isEmpty()) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    QTemporaryDir scratch;
    const QString firstPaintFile = scratch.filePath(QStringLiteral("first-paint"));
    const QString self = QCoreApplication::applicationFilePath();

    if (firstFrameOnly) {
        std::vector<Contender> all{
            {"bare libVLC, memory output (first picture handed over)", self, {"bare-vlc-first", clip, firstPaintFile}, true},
            {"ours, FFmpeg-based engine (QtAVMedia)", self, {"play-first", "qtav", clip, firstPaintFile}, true},
            {"ours, libVLC engine (QtVlcMedia)", self, {"play-first", "vlc", clip, firstPaintFile}, true},
        };
        all[0].key = QStringLiteral("bare-vlc");
        all[1].key = QStringLiteral("qtav");
        all[2].key = QStringLiteral("vlc");
        // Rounds interleave the contenders, so a change in the machine's load reaches each alike.
        for (int round = 0; round < rounds; ++round) {
            for (Contender& c : all) {
                if (!rows.isEmpty() && !rows.contains(c.key))
                    continue;
                const std::size_t painted = c.firstPaint.size();
                if (RunContender(c, firstPaintFile).cpuSeconds < 0 || c.firstPaint.size() == painted) {
                    std::printf("round %d: %s: failed\n", round + 1, qPrintable(c.name));
                    continue;
                }
                std::printf("round %d: %s: %.0f ms\n", round + 1, qPrintable(c.name), c.firstPaint.back());
                std::fflush(stdout);
            }
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        std::printf("\n%d run(s) each; load average at the end %.1f %.1f %.1f on %d cores\n\n", rounds, load[0],
                    load[1], load[2], QThread::idealThreadCount());
        std::printf("| contender | first painted picture ms |\n|---|---|\n");
        for (const Contender& c : all) {
            if (!c.firstPaint.empty())
                std::printf("| %s | %s |\n", qPrintable(c.name), qPrintable(Range(c.firstPaint, 0)));
        }
        if (!all[1].firstPaint.empty())
            std::printf("  FFmpeg-based engine first painted picture: goal < 80: %s\n",
                        Bench::Median(all[1].firstPaint) < 80 ? "met" : "missed");
        if (!all[2].firstPaint.empty())
            std::printf("  libVLC engine first painted picture: goal < 120: %s\n",
                        Bench::Median(all[2].firstPaint) < 120 ? "met" : "missed");
        return 0;
    }

    const QString geometry = QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight);
    const QStringList mpvBase{"--no-config", "--vo=x11", "--ao=null", geometry, "--keepaspect-window=no",
                              "--really-quiet", "--no-terminal", "--hwdec=no"};

    std::vector<Contender> all{
        {"ffmpeg -i clip -f null - (decode only, flat out)", "ffmpeg",
         {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-f", "null", "-"}},
        {"mpv --vo=x11, default scaler", "mpv", mpvBase + QStringList{clip}},
        {"mpv --vo=x11, fastest scaler (no zimg, fast-bilinear, fast)", "mpv",
         mpvBase + QStringList{"--sws-allow-zimg=no", "--sws-scaler=fast-bilinear", "--sws-fast=yes", clip}},
        {"bare libVLC, xcb_x11 output, --gl=none --avcodec-hw=none (fair libVLC anchor)", self, {"bare-vlc", clip}},
        {"ours, FFmpeg-based engine (QtAVMedia)", self, {"play", "qtav", clip, firstPaintFile}, true},
        {"ours, libVLC engine (QtVlcMedia)", self, {"play", "vlc", clip, firstPaintFile}, true},
    };
    const char* keys[] = {"ffmpeg", "mpv", "mpv-fast", "bare-vlc", "qtav", "vlc"};
    for (size_t i = 0; i < all.size(); ++i)
        all[i].key = QString::fromLatin1(keys[i]);
    for (int round = 0; round < rounds; ++round) {
        for (Contender& c : all) {
            if (!rows.isEmpty() && !rows.contains(c.key))
                continue;
            const Bench::ChildRun run = RunContender(c, firstPaintFile);
            if (run.cpuSeconds < 0)
                continue;
            c.cpu.push_back(run.cpuSeconds);
            c.peakMb.push_back(run.peakKb / 1024.0);
            std::printf("round %d: %s: %.2f CPU s, %.0f MiB\n", round + 1, qPrintable(c.name), run.cpuSeconds,
                        run.peakKb / 1024.0);
            std::fflush(stdout);
        }
    }

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("\n%d round(s); clip %s; window %dx%d; load average at the end %.1f %.1f %.1f on %d cores\n\n", rounds,
                qPrintable(clip), kWidth, kHeight, load[0], load[1], load[2], QThread::idealThreadCount());
    std::printf("| contender | CPU s | peak RSS MiB | first painted picture ms |\n|---|---|---|---|\n");
    for (const Contender& c : all) {
        if (c.cpu.empty())
            continue;
        std::printf("| %s | %s | %s | %s |\n", qPrintable(c.name), qPrintable(Range(c.cpu, 2)),
                    qPrintable(Range(c.peakMb, 0)), c.ours ? qPrintable(Range(c.firstPaint, 0)) : "");
    }

    auto median = [](const std::vector<double>& v) { return v.empty() ? -1.0 : Bench::Median(v); };
    const Contender& ff = all[0];
    const Contender& mpv = all[1];
    const Contender& mpvFast = all[2];
    const Contender& vlc = all[3];
    const Contender& qtav = all[4];
    const Contender& ourVlc = all[5];
    auto ratio = [&](const Contender& a, const Contender& b, bool memory, const char* what, double goal) {
        const double x = median(memory ? a.peakMb : a.cpu);
        const double y = median(memory ? b.peakMb : b.cpu);
        if (x <= 0 || y <= 0) {
            std::printf("  %s: not measured\n", what);
            return;
        }
        std::printf("  %s: %.2fx (goal <= %.2fx: %s)\n", what, x / y, goal, x / y <= goal ? "met" : "missed");
    };
    std::printf("\nratios of the medians\n");
    ratio(qtav, mpv, false, "FFmpeg-based engine CPU / mpv default", 0.65);
    ratio(qtav, mpvFast, false, "FFmpeg-based engine CPU / mpv fastest scaler", 1.0);
    ratio(qtav, ff, false, "FFmpeg-based engine CPU / decode only", 1.3);
    ratio(qtav, mpv, true, "FFmpeg-based engine peak memory / mpv default", 1.2);
    ratio(ourVlc, vlc, false, "libVLC engine CPU / bare libVLC xcb_x11", 1.0);
    ratio(ourVlc, vlc, true, "libVLC engine peak memory / bare libVLC xcb_x11", 1.2);
    auto first = [&](const Contender& c, const char* what, double goal) {
        const double ms = median(c.firstPaint);
        if (ms < 0)
            std::printf("  %s first painted picture: not measured\n", what);
        else
            std::printf("  %s first painted picture: %.0f ms (goal < %.0f: %s)\n", what, ms, goal,
                        ms < goal ? "met" : "missed");
    };
    first(qtav, "FFmpeg-based engine", 80);
    first(ourVlc, "libVLC engine", 120);
    return 0;
}
