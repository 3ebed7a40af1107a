// Benchmark of the FFmpeg-based engine with sound: a 30 s 1920x1080 H.264 + AAC clip played at
// 1x through QtAVMedia (sound through the null audio backend) into a 1280x720 video widget on
// the offscreen platform, against decode-only runs of the ffmpeg program (and mpv where
// installed) on the same clip. Prints CPU seconds per media second and the ratios, the A/V
// drift (the audio output's heard time minus the time of the picture shown) sampled every
// second as max and median, and how fast the media time runs against wall time at 2x. Under an
// X server (run it under Xvfb with QT_QPA_PLATFORM=xcb) the same clip also plays through mpv's
// X11 output in a 1280x720 window, with its default and its fastest scaler, as the anchors.

#include "QtAV.h"
#include "QtAVMedia.h"
#include "BenchUtil.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using Bench::CpuSeconds;
using Bench::Median;
using Bench::RunChild;

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    qputenv("ZV_AUDIO_OUTPUT", "null");
    QApplication app(argc, argv);

    std::printf("making the 30 s 1920x1080 H.264 + AAC clip (once)...\n");
    std::fflush(stdout);
    const QString clip = Bench::HdClipWithSound();
    if (clip.isEmpty()) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    const double mediaSeconds = 30.0;

    QtAVMedia media;
    media.InitMedia(nullptr, 0, false, 0);
    QWidget* widget = media.MediaWidget();
    widget->resize(1280, 720);
    widget->show();
    auto* player = media.findChild<QtAV::AVPlayer*>();

    // --- 1x with sound: CPU and drift
    QSignalSpy ended(&media, &BaseMedia::SignalMediaEnd);
    QSignalSpy started(&media, &BaseMedia::SignalMediaStarted);
    std::vector<double> drift;
    QTimer sampler;
    sampler.setInterval(1000);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const double heard = player->audio()->timestamp();
        const QtAV::VideoFrame shown = player->displayedFrame();
        if (heard >= 0 && shown.isValid())
            drift.push_back((heard - shown.timestamp()) * 1000.0);
    });
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    media.PlayMediaFile(clip, {{"path", clip}, {"is_video", true}});
    if (!started.wait(10000)) {
        std::fprintf(stderr, "playback did not start\n");
        return 1;
    }
    sampler.start();
    if (!ended.wait(int(mediaSeconds * 1000) + 30000)) {
        std::fprintf(stderr, "playback did not reach the end\n");
        return 1;
    }
    sampler.stop();
    const double wallSeconds = wall.elapsed() / 1000.0;
    const double ourCpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    std::vector<double> absDrift;
    for (double d : drift)
        absDrift.push_back(std::fabs(d));
    const double maxDrift = absDrift.empty() ? 0 : *std::max_element(absDrift.begin(), absDrift.end());

    // --- 2x: the media time against wall time over 8 s of wall time from 2 s into the clip
    started.clear();
    media.PlayMediaFile(clip, {{"path", clip}, {"is_video", true}});
    if (!started.wait(10000))
        return 1;
    media.setMediaSpeed(200);
    QTest::qWait(500);
    const qint64 media0 = media.mediaCurrentPos();
    const double heard0 = player->audio()->timestamp();
    QElapsedTimer w2;
    w2.start();
    QTest::qWait(8000);
    const double w2s = w2.elapsed() / 1000.0;
    const double mediaAdvance = (media.mediaCurrentPos() - media0) / 1000.0;
    const double heardAdvance = player->audio()->timestamp() - heard0;
    media.StopMediaPlay();

    // --- decode-only references
    const double ffCpu = RunChild("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-f", "null", "-"});
    double mpvCpu = -1;
    const QString mpv = QStandardPaths::findExecutable("mpv");
    if (!mpv.isEmpty())
        mpvCpu = RunChild(mpv, {"--no-config", "--vo=null", "--ao=null", "--untimed", "--really-quiet", clip});

    const Bench::ChildRun mpvX11 = Bench::MpvX11(clip, false);
    const Bench::ChildRun mpvX11Fast = Bench::MpvX11(clip, true);

    std::printf("\nQtAVMedia, 30 s 1920x1080 H.264 + AAC at 1x, sound through the null backend:\n");
    std::printf("  wall %.2f s for %.0f s of media\n", wallSeconds, mediaSeconds);
    std::printf("  CPU per media second: %.3f s\n", ourCpu / mediaSeconds);
    if (ffCpu > 0)
        std::printf("  ffmpeg decode-only:   %.3f s  (ratio %.2fx, target <= 1.2x)\n", ffCpu / mediaSeconds, ourCpu / ffCpu);
    if (mpvCpu > 0)
        std::printf("  mpv decode-only:      %.3f s  (ratio %.2fx)\n", mpvCpu / mediaSeconds, ourCpu / mpvCpu);
    else
        std::printf("  mpv: not installed, skipped\n");
    if (mpvX11.cpuSeconds > 0)
        std::printf("  mpv --vo=x11 1280x720:            %.3f s  (ratio %.2fx)\n", mpvX11.cpuSeconds / mediaSeconds,
                    ourCpu / mpvX11.cpuSeconds);
    if (mpvX11Fast.cpuSeconds > 0)
        std::printf("  mpv --vo=x11 fast-bilinear scaler: %.3f s  (ratio %.2fx, target <= 1.0x)\n",
                    mpvX11Fast.cpuSeconds / mediaSeconds, ourCpu / mpvX11Fast.cpuSeconds);
    if (mpvX11.cpuSeconds <= 0 || mpvX11Fast.cpuSeconds <= 0)
        std::printf("  mpv X11 anchors: skipped (needs mpv and an X server)\n");

    std::printf("  A/V drift over %zu samples: max %.1f ms, median %.1f ms (target within 40 ms)\n", drift.size(),
                maxDrift, Median(absDrift));
    std::printf("At 2x for %.1f s of wall time: media advanced %.2f s (%.2fx), heard audio advanced %.2f s (%.2fx)\n",
                w2s, mediaAdvance, mediaAdvance / w2s, heardAdvance, heardAdvance / w2s);
    return 0;
}
