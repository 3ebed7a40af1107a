// Thumbnail and hover-preview figures.
//
// 1. Thumbnails of 200 generated short clips of mixed codecs, sizes and lengths through
//    FFmpegTool::getVideoThumbnail, one after the other as the playlist's worker does, in files
//    per second and milliseconds per file; the same probe again with one process per file (this
//    program started with --one), as `ffmpegthumbnailer -s 384` runs, and that program on the
//    same files when it is installed.
// 2. Hover preview latency on the 1080p fixture: time from setTimestamp() + preview() to the
//    painted frame, for random jumps and for a pointer moving forward along the slider.
//
// Usage: bench_thumbs [clip count]   (the clips are generated once and cached with the fixtures)
//        bench_thumbs --one <input> <output image>   (one thumbnail, exit code 0 on success)

#include "FFmpegTool.h"
#include "QtAVPreview.h"
#include "TestSupport.h"
#include "VideoPreviewWidget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <numeric>
#include <cstdio>

namespace {

// One row of the clip table: the file name suffix and the encoder options that go with it, so a
// new format needs both set to match.
struct ClipKind
{
    const char* suffix;
    QStringList codecArgs;
};

// Makes the clips in parallel, blocks until the last is done and returns their paths in index
// order. The result can be shorter than count, so callers go by its size.
QStringList MakeClips(int count)
{
    const QVector<ClipKind> kinds = {
        {"mp4", {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"}},
        {"avi", {"-c:v", "mpeg4", "-q:v", "5"}},
        {"mpg", {"-c:v", "mpeg2video", "-q:v", "5"}},
        {"webm", {"-c:v", "libvpx", "-deadline", "realtime", "-b:v", "1M"}},
        {"mkv", {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=none"}},
        {"mov", {"-c:v", "mjpeg", "-q:v", "5"}},
    };
    const QVector<QSize> sizes = {{320, 240}, {640, 360}, {1280, 720}, {480, 270}};
    const QVector<int> seconds = {2, 3, 5, 6};
    // blockingMap works on a sequence, so this one just holds the indices 0 to count - 1.
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sized up front so that each task writes only its own slot, and the order stays that of the
    // indices whichever clip finishes first.
    QVector<QString> paths(count);
    // Limits how many clips are encoded at once. The setting belongs to the global pool and stays
    // in force after this function.
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    QtConcurrent::blockingMap(order, [&](int& i) {
        const ClipKind& kind = kinds[i % kinds.size()];
        // The codec changes with each clip, the size only after a full round of the six codecs, so
        // 24 clips cover every pairing. Clip 13, for example, is kind 1 (avi), size 13 / 6 = 2
        // (1280x720) and length (13 / 3) % 4 = 0 (2 s), named benchthumb_013.avi.
        const QSize size = sizes[(i / kinds.size()) % sizes.size()];
        const int duration = seconds[(i / 3) % seconds.size()];
        const QString name = QStringLiteral("benchthumb_%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(kind.suffix);
        QStringList args{"-f", "lavfi", "-i",
                         QStringLiteral("testsrc2=size=%1x%2:rate=25:duration=%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(duration)};
        args << kind.codecArgs;
        paths[i] = ZvTest::MakeFixture(name, args);
    });
    // A clip that could not be made leaves an empty path; dropping it keeps it out of the timings.
    paths.removeAll(QString());
    return QStringList(paths.toList());
}

// Takes the vector by value because sorting must not reorder the caller's samples. An even count
// gives the upper of the two middle values: 10, 20, 30, 40 gives 30.
double Median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(QVector<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    // The product is cut down to an index: 55 samples at 0.9 give 49.5, so index 49. The qMin
    // keeps p = 1 on the last element.
    return v[qMin(v.size() - 1, int(v.size() * p))];
}

// Runs the passes strictly one after the other over the same clips, each writing under its own
// file prefix. The rates divide by all clips, failed ones included, so read them together with the
// success count.
void BenchThumbnails(const QStringList& clips)
{
    // Deleted with all the thumbnails in it when the function returns, on the early return too.
    QTemporaryDir out;
    QElapsedTimer timer;
    int ok = 0;
    timer.start();
    for (int i = 0; i < clips.size(); ++i) {
        qint64 duration = 0;
        if (FFmpegTool::getVideoThumbnail(clips[i], out.filePath(QStringLiteral("ours_%1.png").arg(i)), duration))
            ++ok;
    }
    const double ours = timer.nsecsElapsed() / 1e9;
    std::printf("FFmpegTool::getVideoThumbnail: %d/%d thumbnails in %.2f s = %.1f files/s, %.1f ms per file\n", ok,
                int(clips.size()), ours, clips.size() / ours, ours * 1000.0 / clips.size());

    // One process per file, as a thumbnailer program runs: the same probe plus a start-up.
    ok = 0;
    timer.restart();
    for (int i = 0; i < clips.size(); ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Starts this same program in its --one mode, which main answers with exit code 0 or 1.
        // applicationFilePath() needs the application object main has already created.
        p.start(QCoreApplication::applicationFilePath(),
                {"--one", clips[i], out.filePath(QStringLiteral("ours1_%1.png").arg(i))});
        // False when the program did not start or ran past 60 s; a crash or a non-zero exit code
        // does not count as a thumbnail either.
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            ++ok;
    }
    const double oursPerProcess = timer.nsecsElapsed() / 1e9;
    std::printf("the same, one process per file: %d/%d thumbnails in %.2f s = %.1f files/s, %.1f ms per file\n", ok,
                int(clips.size()), oursPerProcess, clips.size() / oursPerProcess,
                oursPerProcess * 1000.0 / clips.size());

    const QString reference = QStandardPaths::findExecutable(QStringLiteral("ffmpegthumbnailer"));
    if (reference.isEmpty()) {
        std::printf("ffmpegthumbnailer -s 384: not installed, no reference figure\n");
        return;
    }
    ok = 0;
    timer.restart();
    for (int i = 0; i < clips.size(); ++i) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(reference, {"-i", clips[i], "-o", out.filePath(QStringLiteral("ref_%1.png").arg(i)), "-s", "384"});
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            ++ok;
    }
    const double ref = timer.nsecsElapsed() / 1e9;
    std::printf("ffmpegthumbnailer -s 384:      %d/%d thumbnails in %.2f s = %.1f files/s, %.1f ms per file\n", ok,
                int(clips.size()), ref, clips.size() / ref, ref * 1000.0 / clips.size());
    // Reference time over our time, so above 1 means ours is faster: 8 s against 4 s prints 2.00.
    std::printf("speed ratio (ours / reference): in process %.2f, one process per file %.2f\n", ref / ours,
                ref / oursPerProcess);
}

// Milliseconds from the request to the painted frame, for each time stamp.
QVector<double> PreviewLatencies(QtAVPreview& preview, const QVector<qint64>& stamps)
{
    auto* widget = qobject_cast<QtAV::VideoPreviewWidget*>(preview.widget());
    QVector<double> result;
    for (qint64 ms : stamps) {
        QEventLoop loop;
        bool done = false;
        // Only the frame of the requested stamp ends the wait; one still arriving from an earlier
        // request is ignored.
        const auto c1 = QObject::connect(widget, &QtAV::VideoPreviewWidget::frameShown, &loop, [&](qint64 at) {
            if (at == ms) {
                done = true;
                loop.quit();
            }
        });
        // A failure or the 10 s time-out below also ends the loop but leaves done false, so that
        // stamp yields no sample and the result can be shorter than the input.
        const auto c2 = QObject::connect(widget, &QtAV::VideoPreviewWidget::previewFailed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        preview.setTimestamp(ms);
        preview.preview();
        loop.exec();
        // Paints at once instead of queueing an update, so the painting falls inside the measured
        // time.
        widget->repaint();
        const double elapsed = timer.nsecsElapsed() / 1e6;
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        if (done)
            result << elapsed;
    }
    return result;
}

// Uses one preview window with one open file for both series, so neither includes start-up cost.
void BenchPreview()
{
    const QString hd = ZvTest::Fixture("hd.mp4");
    QtAVPreview preview(nullptr);
    // Set before show(), since changing the flags of a visible widget hides it.
    preview.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    preview.resize(200, 108);
    preview.move(QPoint(100, 100));
    preview.show();
    preview.setFile(hd);
    PreviewLatencies(preview, {1000}); // the open is not part of a hover

    QVector<qint64> jumps;
    // The fixed seed gives the same jumps in every run, which keeps figures comparable.
    // bounded(1990) yields 0 to 1989 ms.
    QRandomGenerator rng(1234);
    for (int i = 0; i < 60; ++i)
        jumps << rng.bounded(1990);
    const QVector<double> random = PreviewLatencies(preview, jumps);
    std::printf("hover preview, 1080p, random jumps: %d frames, median %.1f ms, 90th percentile %.1f ms\n",
                int(random.size()), Median(random), Percentile(random, 0.9));

    // Stamps 0, 40, ... 1960: 50 requests, in the same range as the jumps.
    QVector<qint64> sweep;
    for (qint64 ms = 0; ms < 1990; ms += 40)
        sweep << ms;
    const QVector<double> forward = PreviewLatencies(preview, sweep);
    std::printf("hover preview, 1080p, moving forward by 40 ms: %d frames, median %.1f ms, 90th percentile %.1f ms\n",
                int(forward.size()), Median(forward), Percentile(forward, 0.9));
}

} // namespace

int main(int argc, char** argv)
{
    // Handled before the environment and QApplication are set up, so the per-process figure holds
    // the bare start-up and the probe, not the cost of a GUI application.
    if (argc == 4 && qstrcmp(argv[1], "--one") == 0) {
        qint64 duration = 0;
        return FFmpegTool::getVideoThumbnail(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), duration)
            ? 0
            : 1;
    }
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    std::printf("generating %d clips (cached after the first run)...\n", count);
    // Shows the message before the long generation even when stdout is a pipe or file and
    // therefore buffered.
    std::fflush(stdout);
    const QStringList clips = MakeClips(count);
    BenchThumbnails(clips);
    BenchPreview();
    return 0;
}
