// Seek-to-picture latency of a paused film with long groups of pictures: 40 s of 1920x1080
// H.264 at 25 fps with a key frame every 10 s, in a 1280x720 window. For each seek (targets just
// before the next key frame, the worst case, and half way between two) the time from the seek
// to the first new picture on the screen, and to the exact picture at the target:
//   - ours, FFmpeg-based engine (QtAVMedia): the key frame first, then the exact picture
//   - ours, libVLC engine (QtVlcMedia): the exact picture read by our own decoder while libVLC
//     decodes its way to the place (first and exact at once), then libVLC's own picture of it
//   - mpv --vo=x11, paused, over its IPC socket: "seek <t> absolute+keyframes" (its fast seek)
//     and "seek <t> absolute+exact" (its exact one), each until its playback-restart event
// Prints the median and min-max of every column.
//
// Run under an X server, with mpv installed for the comparison (Debian: apt-get install mpv;
// only this benchmark uses it):
//   QT_QPA_PLATFORM=xcb tests/support/run-xvfb.sh build/bench/bench_seek [rounds]

#include "BenchUtil.h"
#include "OurEngine.h"
#include "QtAV.h"
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "TestSupport.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// just before a key frame (a whole group to decode) and half way to it
const qint64 kTargets[] = {9600, 19600, 29600, 5000, 15000, 25000, 35000, 4000};

QString LongGopClip()
{
    return ZvTest::MakeFixture(QStringLiteral("seek_1080p_gop10s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=40", "-c:v", "libx264",
                                "-preset", "superfast", "-g", "250", "-keyint_min", "250", "-sc_threshold", "0",
                                "-pix_fmt", "yuv420p", "-an"});
}

struct Figures
{
    std::vector<double> first; // ms to the first new picture
    std::vector<double> exact; // ms to the picture at the target
};

void Print(const char* name, const std::vector<double>& v)
{
    if (v.empty()) {
        std::printf("  %-34s  (not measured)\n", name);
        return;
    }
    const double lo = *std::min_element(v.begin(), v.end());
    const double hi = *std::max_element(v.begin(), v.end());
    std::printf("  %-34s  median %7.1f ms   min-max %7.1f - %7.1f ms   (%zu seeks)\n", name, Bench::Median(v), lo, hi,
                v.size());
}

// Our engine in a 1280x720 window: opens the clip, pauses it, and seeks to every target.
Figures SeekOurs(const QString& kind, const QString& clip, int rounds)
{
    Figures f;
    QWidget window;
    const std::unique_ptr<BaseMedia> engine = Bench::ShowOurEngine(&window, kind, kWidth, kHeight);
    if (!engine)
        return f;
    QWidget* widget = engine->MediaWidget();

    // every painted picture: its time in the media (-1 where the output does not say) and when
    struct Paint
    {
        qint64 pictureMs;
        qint64 at;
    };
    QElapsedTimer clock;
    clock.start();
    std::vector<Paint> paints;
    auto note = [&](qint64 ts) { paints.push_back({ts, clock.elapsed()}); };
    if (auto* raster = qobject_cast<QtAV::WidgetRenderer*>(widget))
        QObject::connect(raster, &QtAV::WidgetRenderer::framePainted, raster, note);
    else if (auto* gl = qobject_cast<QtAV::GLWidgetRenderer*>(widget))
        QObject::connect(gl, &QtAV::GLWidgetRenderer::framePainted, gl, note);
    // libVLC's pictures carry no time: a new one after the seek is the exact picture; the key
    // frame shown before it in its place carries its own time
    struct VlcPaints : QObject
    {
        VlcWidgetVideo* widget = nullptr;
        quint64 frames = 0;
        bool keyNoted = false;
        std::function<void(qint64)> note;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Paint)
                return false;
            if (widget->showsSeekPicture()) {
                if (!keyNoted)
                    note(qMax<qint64>(0, widget->seekPictureMs()));
                keyNoted = true;
            } else if (widget->videoSink()->frameCount() != frames) {
                frames = widget->videoSink()->frameCount();
                note(-1);
            }
            return false;
        }
    } vlcWatch;
    auto* vlc = qobject_cast<VlcWidgetVideo*>(widget);
    if (vlc) {
        vlcWatch.widget = vlc;
        vlcWatch.note = note;
        vlc->installEventFilter(&vlcWatch);
    }

    QSignalSpy started(engine.get(), SIGNAL(SignalMediaStarted()));
    engine->PlayMediaFile(clip, {{"path", clip}, {"is_video", true}});
    if (!started.wait(20000))
        return f;
    QTest::qWait(1000);
    engine->PauseMediaPlay(true);
    QTest::qWait(1000);

    for (int r = 0; r < rounds; ++r) {
        for (qint64 target : kTargets) {
            if (vlc) {
                vlcWatch.frames = vlc->videoSink()->frameCount();
                vlcWatch.keyNoted = false;
            }
            paints.clear();
            const qint64 t0 = clock.elapsed();
            engine->seekMediaPos(target);
            // until the exact picture (or, where the output gives no picture times, the first
            // new one) and 300 ms of quiet after it
            QElapsedTimer wait;
            wait.start();
            qint64 firstAt = -1, exactAt = -1;
            while (wait.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                for (const Paint& p : paints) {
                    if (firstAt < 0)
                        firstAt = p.at;
                    if (exactAt < 0 && (p.pictureMs < 0 || qAbs(p.pictureMs - target) <= 60))
                        exactAt = p.at;
                }
                if (exactAt >= 0 && clock.elapsed() - exactAt > 300)
                    break;
            }
            if (firstAt >= 0)
                f.first.push_back(double(firstAt - t0));
            if (exactAt >= 0)
                f.exact.push_back(double(exactAt - t0));
        }
    }
    engine->DestroyMedia();
    return f;
}

// mpv, paused, seeking over its IPC socket: the time until its playback-restart event (the
// picture at the new position is up).
Figures SeekMpv(const QString& clip, int rounds)
{
    Figures f;
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty() || !Bench::HaveX11())
        return f;
    QTemporaryDir dir;
    const QString socketPath = dir.filePath(QStringLiteral("mpv.sock"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(mpv, {"--no-config", "--really-quiet", "--pause", "--vo=x11", "--ao=null", "--hwdec=no",
                  QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight), "--keep-open=yes",
                  "--input-ipc-server=" + socketPath, clip});
    if (!p.waitForStarted(10000))
        return f;
    QLocalSocket s;
    QElapsedTimer up;
    up.start();
    while (up.elapsed() < 10000) {
        s.connectToServer(socketPath);
        if (s.waitForConnected(200))
            break;
        QTest::qWait(100);
    }
    if (s.state() != QLocalSocket::ConnectedState) {
        p.kill();
        p.waitForFinished();
        return f;
    }
    // waits for an event by name; false on a timeout
    QByteArray pending;
    auto waitEvent = [&](const QByteArray& name, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            int nl;
            while ((nl = pending.indexOf('\n')) >= 0) {
                const QJsonObject o = QJsonDocument::fromJson(pending.left(nl)).object();
                pending.remove(0, nl + 1);
                if (o.value(QStringLiteral("event")).toString().toUtf8() == name)
                    return true;
            }
            if (s.waitForReadyRead(50))
                pending += s.readAll();
        }
        return false;
    };
    auto command = [&](const QJsonArray& args) {
        s.write(QJsonDocument(QJsonObject{{"command", args}}).toJson(QJsonDocument::Compact) + '\n');
        s.flush();
    };
    waitEvent("playback-restart", 10000); // the first picture
    QTest::qWait(500);
    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < rounds; ++r) {
        for (qint64 target : kTargets) {
            for (const char* mode : {"absolute+keyframes", "absolute+exact"}) {
                // from elsewhere each time, so that nothing is decoded already
                command({"seek", 0.0, "absolute+keyframes"});
                waitEvent("playback-restart", 10000);
                pending.clear();
                const qint64 t0 = clock.elapsed();
                command({"seek", double(target) / 1000.0, mode});
                if (!waitEvent("playback-restart", 10000))
                    continue;
                (QByteArray(mode).endsWith("exact") ? f.exact : f.first).push_back(double(clock.elapsed() - t0));
            }
        }
    }
    command({"quit"});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    qputenv("ZV_AUDIO_OUTPUT", "null");
    if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
        qputenv("ZV_VLC_AOUT", "adummy");
    QtAVMedia::PrepareGraphics();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    const QString clip = LongGopClip();
    if (clip.isEmpty()) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    std::printf("Seek to picture, paused, 1920x1080 H.264, key frame every 10 s, %d round(s) of %zu seeks\n",
                rounds, std::size(kTargets));
    const Figures qtav = SeekOurs(QStringLiteral("qtav"), clip, rounds);
    Print("ours, FFmpeg engine: first picture", qtav.first);
    Print("ours, FFmpeg engine: exact picture", qtav.exact);
    const Figures vlc = SeekOurs(QStringLiteral("vlc"), clip, rounds);
    Print("ours, libVLC engine: first picture", vlc.first);
    Print("ours, libVLC engine: exact picture", vlc.exact);
    const Figures mpv = SeekMpv(clip, rounds);
    Print("mpv: key frame seek", mpv.first);
    Print("mpv: exact seek", mpv.exact);
    return 0;
}
