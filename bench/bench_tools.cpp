// The tools' exports through the tools window against the same ffmpeg arguments run bare:
// wall time (median of 5); for the trim tool also the window thread's CPU while it runs.

#include "BenchUtil.h"
#include "CompressMediaTool.h"
#include "CropMediaTool.h"
#include "CropSettingBlock.h"
#include "DecodeMediaTool.h"
#include "DenoiseMediaTool.h"
#include "GifMediaTool.h"
#include "EditMediaTool.h"
#include "ExportBox.h"
#include "ToolBox.h"
#include "VideoBox.h"
#include "ZvLineEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include <functional>

#include <ctime>

namespace {

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// CPU of this process, all its threads (the preview's decoding included), without ffmpeg.
double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Waits until the preview has settled on its first picture, paused, as a user sees it before
// choosing anything: exports are timed from there, not while the preview is still opening.
void Settle(ToolBox* box)
{
    const bool paused = QTest::qWaitFor([box] { return !box->videoBox()->ui().playButton->isChecked(); }, 5000);
    QTest::qWait(paused ? 1000 : 0);
}

// Waits for the tool's export to end the way the window's own event loop does, woken by the
// events that end it; polling (qWaitFor sleeps 10 ms between looks) would add up to 30 ms to
// every export.
bool WaitForExport(BaseMediaTool* tool, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick; // wakes the loop for the time-out
    tick.start(100);
    while (!tool->IsHandleFinished()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Wall seconds of the arguments run bare, -1 when ffmpeg failed.
double TimeBare(const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    if (Bench::RunMeasured(QStringLiteral("ffmpeg"), args).cpuSeconds < 0)
        return -1;
    return t.elapsed() / 1000.0;
}

// The bare run goes first in even runs and second in odd ones, so that a machine getting
// busier or quieter during a run favours neither side.
bool BareFirst(int run)
{
    return run % 2 == 0;
}

// The tools named on the command line ("trim", "convert", "compress", "denoise", "crop",
// "gif", "trimend", "trimvob", "gifdeep", "gifdeep2h"); all but "gifdeep2h" when none is named.
QStringList g_only;
bool Wanted(const char* name)
{
    return g_only.isEmpty() || g_only.contains(QLatin1String(name));
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The median of the runs' own ratios: each export against the bare run next to it in time, so
// that a machine whose load changes between runs moves both sides of a ratio alike.
double PairedRatio(const std::vector<double>& window, const std::vector<double>& bare)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < window.size() && i < bare.size(); ++i)
        ratios.push_back(bare[i] > 0 ? window[i] / bare[i] : -1);
    return Median(ratios);
}

// Times a side against a bare run `runs` times, taking turns at which goes first (BareFirst);
// `clean` runs before each pair. False as soon as either failed (took < 0 s).
bool TimeInTurns(int runs, const std::function<void()>& clean, const std::function<double()>& side,
                 const std::function<double()>& bare, std::vector<double>* sideSeconds,
                 std::vector<double>* bareSeconds)
{
    for (int i = 0; i < runs; ++i) {
        clean();
        double s = 0, b = 0;
        if (BareFirst(i)) {
            b = bare();
            s = side();
        } else {
            s = side();
            b = bare();
        }
        if (s < 0 || b < 0)
            return false;
        sideSeconds->push_back(s);
        bareSeconds->push_back(b);
    }
    return true;
}

// One tool's export through the tools window against the arguments it builds run bare, on the
// same clip; `prepare` sets the tool's options once the clip is open. Returns false on failure.
bool BenchToolExport(const char* title, int toolId, const QString& clip, const QString& folder,
                     const std::function<void(BaseMediaTool*)>& prepare)
{
    const int runs = 5;
    std::vector<double> bare, window, processCpu;
    for (int i = 0; i < runs; ++i) {
        ToolBox* box = ToolBox::CreateToolBox(nullptr, toolId, clip, 0);
        box->setWindowTitle(QString::fromLatin1(title));
        box->show();
        BaseMediaTool* tool = box->currentTool();
        if (!QTest::qWaitFor([tool] { return !tool->inputPath().isEmpty(); }, 20000)) {
            fprintf(stderr, "%s: the preview did not open the clip\n", title);
            return false;
        }
        Settle(box);
        prepare(tool);
        tool->savePathEdit()->setText(folder);
        tool->fileNameEdit()->setText(QStringLiteral("%1_window%2").arg(toolId).arg(i));

        // The same arguments, run bare.
        const QString suffix = tool->GetOutputSuffix(QFileInfo(clip).suffix());
        const QString bareOut = folder + QStringLiteral("/%1_bare%2.").arg(toolId).arg(i) + suffix;
        const QStringList args = tool->GetHandleArguments(clip, bareOut, QFileInfo(clip).suffix());
        const double bareFirst = BareFirst(i) ? TimeBare(args) : 0;
        if (bareFirst < 0) {
            fprintf(stderr, "%s: bare ffmpeg failed\n", title);
            return false;
        }

        QElapsedTimer t;
        const double cpu0 = ProcessCpuSeconds();
        t.start();
        tool->SlotClickedExport();
        const bool ended = WaitForExport(tool, 600000);
        window.push_back(t.elapsed() / 1000.0);
        processCpu.push_back(ProcessCpuSeconds() - cpu0);
        if (!ended || !tool->exportBox() || tool->exportBox()->currentPage() != ExportBox::Page_Success) {
            fprintf(stderr, "%s: export through the window failed\n", title);
            return false;
        }
        const double bareSeconds = BareFirst(i) ? bareFirst : TimeBare(args);
        if (bareSeconds < 0) {
            fprintf(stderr, "%s: bare ffmpeg failed\n", title);
            return false;
        }
        bare.push_back(bareSeconds);
        box->close();
        delete box;
    }
    const double b = Median(bare), w = Median(window);
    printf("%s, median of %d\n", title, runs);
    printf("  bare ffmpeg:          %.3f s\n", b);
    printf("  through the window:   %.3f s\n", w);
    printf("  ratio:                %.3fx (goal <= 1.05x)\n", w / b);
    printf("  paired ratio:         %.3fx (median of each run's window / bare)\n", PairedRatio(window, bare));
    printf("  tools process CPU:    %.3f s during the export, all threads\n", Median(processCpu));
    return true;
}

QString BenchClip720()
{
    return ZvTest::MakeFixture(
        QStringLiteral("bench_tools_720p10s.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=10", "-f", "lavfi", "-i",
         "anoisesrc=duration=10:amplitude=0.2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
         "-c:a", "aac", "-shortest"});
}

// A 10 s 720p clip to MKV at the tool's defaults (H.264 512k, 30 fps, AAC).
bool BenchConvert(const QString& folder)
{
    return BenchToolExport("convert 10 s of 720p to MKV", BaseMediaTool::kTool_Decode, BenchClip720(), folder,
                           [](BaseMediaTool* tool) {
                               QCoreApplication::processEvents();
                               static_cast<DecodeMediaTool*>(tool)->videoFormatList()->setCurrentIndex(3);
                           });
}

// The same clip at the medium level.
bool BenchCompress(const QString& folder)
{
    return BenchToolExport("compress 10 s of 720p at CRF 26", BaseMediaTool::kTool_Compress, BenchClip720(), folder,
                           [](BaseMediaTool* tool) {
                               static_cast<CompressMediaTool*>(tool)->levelButton(CompressMediaTool::Level_Medium)->click();
                           });
}

// The same clip with the vocals chain, the picture copied.
bool BenchDenoise(const QString& folder)
{
    return BenchToolExport("denoise 10 s of 720p, vocals", BaseMediaTool::kTool_Denoise, BenchClip720(), folder,
                           [](BaseMediaTool* tool) {
                               static_cast<DenoiseMediaTool*>(tool)->presetButton(DenoiseMediaTool::Preset_Vocals)->click();
                           });
}

} // namespace

// The crop and GIF tools: each export through the tools window against the tool's own argument
// list run bare, median of 5 each.
namespace CropGifBench {

const int kRuns = 5;

QString Clip()
{
    return ZvTest::MakeFixture(QStringLiteral("bench_crop_720p10s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=10", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// Opens the clip in a tools window of the id, lets setup choose the settings, and exports; the
// wall time of the export, or -1. *bare gets the wall time of the tool's arguments run bare to
// bareOut (before or after the export, see BareFirst), -1 when that failed.
double ExportOnce(int toolId, const QString& clip, const QString& dir, int run,
                  const std::function<void(BaseMediaTool*)>& setup, const QString& bareOut, double* bare,
                  double* cpu)
{
    QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, toolId, clip, 0);
    if (!box)
        return -1;
    box->setWindowTitle(QStringLiteral("Media Tools"));
    box->show();
    BaseMediaTool* tool = box->currentTool();
    if (!QTest::qWaitFor([tool] { return !tool->inputPath().isEmpty(); }, 20000))
        return -1;
    Settle(box); // also past the opening's Reset of the crop settings
    setup(tool);
    tool->savePathEdit()->setText(dir);
    tool->fileNameEdit()->setText(QStringLiteral("window%1_%2").arg(toolId).arg(run));
    const QStringList bareArgs = tool->GetHandleArguments(clip, bareOut, QStringLiteral("mp4"));
    if (BareFirst(run))
        *bare = TimeBare(bareArgs);
    QElapsedTimer t;
    const double cpu0 = ProcessCpuSeconds();
    t.start();
    tool->SlotClickedExport();
    const bool ended = WaitForExport(tool, 600000);
    const double wall = t.elapsed() / 1000.0;
    *cpu = ProcessCpuSeconds() - cpu0;
    const bool ok = ended && tool->exportBox() && tool->exportBox()->currentPage() == ExportBox::Page_Success;
    if (ok && !BareFirst(run))
        *bare = TimeBare(bareArgs);
    box->close();
    delete box;
    return ok ? wall : -1;
}

int Run(const char* title, int toolId, const QString& suffix, const std::function<void(BaseMediaTool*)>& setup,
        const QString& dir)
{
    const QString clip = Clip();
    if (clip.isEmpty()) {
        fprintf(stderr, "could not make the crop clip\n");
        return 1;
    }
    std::vector<double> bare, window, windowCpu;
    for (int i = 0; i < kRuns; ++i) {
        double cpu = 0;
        double bareSeconds = -1;
        const QString bareOut = dir + QStringLiteral("/bare%1_%2.%3").arg(toolId).arg(i).arg(suffix);
        const double wall = ExportOnce(toolId, clip, dir, i, setup, bareOut, &bareSeconds, &cpu);
        if (wall < 0) {
            fprintf(stderr, "%s: export through the window failed\n", title);
            return 1;
        }
        if (bareSeconds < 0) {
            fprintf(stderr, "%s: bare ffmpeg failed\n", title);
            return 1;
        }
        window.push_back(wall);
        windowCpu.push_back(cpu);
        bare.push_back(bareSeconds);
    }
    const double b = Median(bare), w = Median(window);
    printf("%s, median of %d\n", title, kRuns);
    printf("  bare ffmpeg:          %.3f s\n", b);
    printf("  through the window:   %.3f s\n", w);
    printf("  ratio:                %.3fx (goal <= 1.05x)\n", w / b);
    printf("  paired ratio:         %.3fx (median of each run's window / bare)\n", PairedRatio(window, bare));
    printf("  tools process CPU:    %.3f s during the export, all threads (%.1f%% of its wall time)\n",
           Median(windowCpu), 100.0 * Median(windowCpu) / w);
    return 0;
}

int RunCrop(const QString& dir)
{
    // The centred 1:1 square of the 720p clip.
    return Run("crop 720x720 out of a 10 s 720p clip", BaseMediaTool::kTool_Crop, QStringLiteral("mp4"),
               [](BaseMediaTool* tool) {
                   static_cast<CropMediaTool*>(tool)->cropBlock()->ratioList()->setCurrentIndex(2);
               },
               dir);
}

int RunGif(const QString& dir)
{
    // A 5 s span (00:00:02 to 00:00:07) of the whole frame at the default 480P and 15 FPS.
    return Run("GIF of a 5 s span at 480p from a 720p clip", BaseMediaTool::kTool_Gif, QStringLiteral("gif"),
               [](BaseMediaTool* tool) { tool->UpdateTrimPos(2000, 7000, 10000); }, dir);
}

} // namespace CropGifBench

// The trim tool's cost against the place of its span: a 10 s cut at the end of a 10-minute
// 720p clip (x264's default key frames, one every 10 s) against a 10 s cut at its start, each
// with the arguments the tool builds, run bare; median of 5, the two sides alternating.
namespace TrimEndBench {

int Run()
{
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("bench_trim_720p10min.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=600", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=600", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
         "-c:a", "aac", "-shortest"});
    if (clip.isEmpty()) {
        fprintf(stderr, "could not make the 10-minute clip\n");
        return 1;
    }
    QTemporaryDir out;
    EditMediaTool tool;
    tool.SetMediaProperty({{"file_path", clip}, {"duration", 600}, {"is_video", true}});
    auto argsFor = [&](int startMs, int endMs, const QString& name) {
        tool.UpdateTrimPos(startMs, endMs, 600000);
        return tool.GetHandleArguments(clip, out.path() + QLatin1Char('/') + name, QStringLiteral("mp4"));
    };
    const QStringList head = argsFor(0, 10000, QStringLiteral("head.mp4"));
    const QStringList tail = argsFor(590000, 600000, QStringLiteral("tail.mp4"));
    const int runs = 5;
    std::vector<double> headSeconds, tailSeconds;
    const auto clean = [&] {
        QFile::remove(head.last());
        QFile::remove(tail.last());
    };
    if (!TimeInTurns(runs, clean, [&] { return TimeBare(tail); }, [&] { return TimeBare(head); }, &tailSeconds,
                     &headSeconds)) {
        fprintf(stderr, "trim at the end: ffmpeg failed\n");
        return 1;
    }
    const double h = Median(headSeconds), t = Median(tailSeconds);
    printf("trim 10 s at the end of a 10-minute 720p clip against 10 s at its start, median of %d\n", runs);
    printf("  00:00:00-00:00:10:    %.3f s\n", h);
    printf("  00:09:50-00:10:00:    %.3f s\n", t);
    printf("  ratio:                %.3fx (goal <= 1.3x)\n", t / h);
    printf("  paired ratio:         %.3fx (median of each run's end / start)\n", PairedRatio(tailSeconds, headSeconds));
    return 0;
}

} // namespace TrimEndBench

// The trim tool's cost on a disc's program stream (.VOB) against the place of its span: a 10 s
// cut of a 10-minute DVD-style file (MPEG-2 of 720x576 at 25 fps, GOPs of 15 pictures with two
// B-frames, AC-3) at 00:00:30 and at 00:09:00, each with the arguments the tool builds against
// a bare "ffmpeg -ss <start> -i clip" with the tool's other options (codecs, rates, length);
// median of 5, the two sides alternating.
namespace TrimVobBench {

int Run()
{
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("bench_trim_dvd10min.vob"),
        {"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25:duration=600", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=600", "-c:v", "mpeg2video", "-b:v", "4M", "-g", "15", "-bf", "2", "-c:a",
         "ac3", "-b:a", "192k", "-f", "vob"});
    if (clip.isEmpty()) {
        fprintf(stderr, "could not make the 10-minute VOB\n");
        return 1;
    }
    QTemporaryDir out;
    EditMediaTool tool;
    tool.SetMediaProperty({{"file_path", clip}, {"duration", 600}, {"is_video", true}});
    const int runs = 5;
    for (int startS : {30, 540}) {
        tool.UpdateTrimPos(startS * 1000, (startS + 10) * 1000, 600000);
        const QString name = QStringLiteral("tool_%1.vob").arg(startS);
        const QStringList args = tool.GetHandleArguments(clip, out.path() + QLatin1Char('/') + name, QStringLiteral("vob"));
        // Bare: a plain seek before the input, then the same options (codecs, rates, length).
        QStringList rest = args.mid(args.indexOf(QStringLiteral("-i")) + 2);
        if (rest.value(0) == QLatin1String("-ss"))
            rest = rest.mid(2);
        rest.last() = out.path() + QStringLiteral("/bare_%1.vob").arg(startS);
        const QStringList bareArgs = QStringList{"-ss", QString::number(startS), "-i", clip} + rest;
        std::vector<double> toolSeconds, bareSeconds;
        const auto clean = [&] {
            QFile::remove(args.last());
            QFile::remove(bareArgs.last());
        };
        if (!TimeInTurns(runs, clean, [&] { return TimeBare(args); }, [&] { return TimeBare(bareArgs); },
                         &toolSeconds, &bareSeconds)) {
            fprintf(stderr, "trim of the VOB: ffmpeg failed\n");
            return 1;
        }
        printf("trim 10 s at %s of a 10-minute VOB, median of %d\n",
               qPrintable(QTime(0, 0).addSecs(startS).toString(QStringLiteral("hh:mm:ss"))), runs);
        printf("  tool's arguments:     %.3f s\n", Median(toolSeconds));
        printf("  bare ffmpeg -ss %-4d  %.3f s\n", startS, Median(bareSeconds));
        printf("  ratio:                %.3fx (goal <= 1.3x)\n", Median(toolSeconds) / Median(bareSeconds));
        printf("  paired ratio:         %.3fx (median of each run's tool / bare)\n",
               PairedRatio(toolSeconds, bareSeconds));
    }
    return 0;
}

} // namespace TrimVobBench

// The GIF tool's cost against the place of its span: 5 s of an MPEG transport stream at its
// start and deep in it, the tool's arguments (built from the span, which finds the seek's
// margin on the file, and run) against bare "ffmpeg -ss <start> -i clip" with the same graph
// cut from 0; median of 5, the two sides alternating. "gifdeep": a 10-minute 720p H.264 TS at
// 00:00:30 and 00:09:00; "gifdeep2h": a 2-hour 320x180 one at 00:30:00 and 01:50:00.
namespace GifDeepBench {

int Run(bool twoHours)
{
    const int length = twoHours ? 7200 : 600;
    const QSize size = twoHours ? QSize(320, 180) : QSize(1280, 720);
    const QString sizeText = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // Two hours are made within the fixture's 10 minutes at a small size with MP2 sound.
    const QString clip = ZvTest::MakeFixture(
        twoHours ? QStringLiteral("bench_gif_180p2h.ts") : QStringLiteral("bench_gif_720p10min.ts"),
        {"-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(sizeText).arg(length), "-f",
         "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(length), "-c:v", "libx264", "-preset",
         "ultrafast", "-pix_fmt", "yuv420p", "-c:a", twoHours ? "mp2" : "aac", "-shortest"});
    if (clip.isEmpty()) {
        fprintf(stderr, "could not make the transport stream\n");
        return 1;
    }
    QTemporaryDir out;
    GifMediaTool tool;
    tool.SetMediaProperty({{"file_path", clip}, {"duration", length}, {"is_video", true}, {"video_size", size}});
    tool.SetCropSpinRect(QRect(QPoint(0, 0), size));
    const int runs = 5;
    const QList<int> starts = twoHours ? QList<int>{1800, 6600} : QList<int>{30, 540};
    for (int startS : starts) {
        tool.UpdateTrimPos(startS * 1000, (startS + 5) * 1000, length * 1000);
        const QString toolOut = out.path() + QStringLiteral("/tool_%1.gif").arg(startS);
        // Bare: a plain seek before the input and the tool's graph cut from 0.
        const QStringList probe = tool.GetHandleArguments(clip, toolOut, QStringLiteral("ts"));
        const int graphAt = probe.indexOf(QStringLiteral("-filter_complex")) + 1;
        QString graph = probe.value(graphAt);
        graph = QStringLiteral("trim=0:5") + graph.mid(graph.indexOf(QLatin1Char(',')));
        const QStringList bareArgs{"-ss", QString::number(startS), "-i", clip, "-an", "-filter_complex", graph,
                                   "-loop", "0", out.path() + QStringLiteral("/bare_%1.gif").arg(startS)};
        auto timeTool = [&] {
            QElapsedTimer t;
            t.start();
            const QStringList args = tool.GetHandleArguments(clip, toolOut, QStringLiteral("ts"));
            if (TimeBare(args) < 0)
                return -1.0;
            return t.elapsed() / 1000.0;
        };
        std::vector<double> toolSeconds, bareSeconds;
        const auto clean = [&] {
            QFile::remove(toolOut);
            QFile::remove(bareArgs.last());
        };
        if (!TimeInTurns(runs, clean, timeTool, [&] { return TimeBare(bareArgs); }, &toolSeconds, &bareSeconds)) {
            fprintf(stderr, "GIF of the transport stream: ffmpeg failed\n");
            return 1;
        }
        printf("GIF of 5 s at %s of a %s %s TS, median of %d\n",
               qPrintable(QTime(0, 0).addSecs(startS).toString(QStringLiteral("hh:mm:ss"))),
               twoHours ? "2-hour" : "10-minute", qPrintable(sizeText), runs);
        printf("  tool's arguments:     %.3f s (building them included)\n", Median(toolSeconds));
        printf("  bare ffmpeg -ss %-5d %.3f s\n", startS, Median(bareSeconds));
        printf("  ratio:                %.3fx (goal <= 1.5x)\n", Median(toolSeconds) / Median(bareSeconds));
        printf("  paired ratio:         %.3fx (median of each run's tool / bare)\n",
               PairedRatio(toolSeconds, bareSeconds));
    }
    return 0;
}

} // namespace GifDeepBench

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    g_only = app.arguments().mid(1);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("bench_trim_1080p30s.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=25:duration=30", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
         "aac", "-shortest"});
    if (clip.isEmpty()) {
        fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    QTemporaryDir out;
    const int runs = Wanted("trim") ? 5 : 0;
    std::vector<double> bare, window, windowCpu, processCpu;

    // The span 00:00:05 to 00:00:25 of the clip, with the arguments the trim tool builds.
    for (int i = 0; i < runs; ++i) {
        ToolBox* box = ToolBox::CreateToolBox(nullptr, 0, clip, 0);
        box->setWindowTitle(QStringLiteral("Media Trimmer"));
        box->show();
        auto* tool = qobject_cast<EditMediaTool*>(box->currentTool());
        if (!QTest::qWaitFor([tool] { return !tool->inputPath().isEmpty(); }, 20000)) {
            fprintf(stderr, "the preview did not open the clip\n");
            return 1;
        }
        Settle(box);
        tool->UpdateTrimPos(5000, 25000, 30000);
        tool->savePathEdit()->setText(out.path());
        tool->fileNameEdit()->setText(QStringLiteral("window%1").arg(i));
        const QStringList args =
            tool->GetHandleArguments(clip, out.path() + QStringLiteral("/bare%1.mp4").arg(i), QStringLiteral("mp4"));
        const double bareFirst = BareFirst(i) ? TimeBare(args) : 0;
        if (bareFirst < 0) {
            fprintf(stderr, "bare ffmpeg failed\n");
            return 1;
        }
        QElapsedTimer t;
        const double cpu0 = ThreadCpuSeconds();
        const double process0 = ProcessCpuSeconds();
        t.start();
        tool->SlotClickedExport();
        const bool ended = WaitForExport(tool, 600000);
        const double wall = t.elapsed() / 1000.0;
        const double cpu = ThreadCpuSeconds() - cpu0;
        processCpu.push_back(ProcessCpuSeconds() - process0);
        if (!ended || !tool->exportBox() || tool->exportBox()->currentPage() != ExportBox::Page_Success) {
            fprintf(stderr, "export through the window failed\n");
            return 1;
        }
        const double bareSeconds = BareFirst(i) ? bareFirst : TimeBare(args);
        if (bareSeconds < 0) {
            fprintf(stderr, "bare ffmpeg failed\n");
            return 1;
        }
        bare.push_back(bareSeconds);
        window.push_back(wall);
        windowCpu.push_back(cpu);
        box->close();
        delete box;
    }
    const double b = Median(bare), w = Median(window);
    if (runs > 0) {
    printf("trim 20 s of a 30 s 1080p clip, median of %d\n", runs);
    printf("  bare ffmpeg:          %.3f s\n", b);
    printf("  through the window:   %.3f s\n", w);
    printf("  ratio:                %.3fx (goal <= 1.05x)\n", w / b);
    printf("  paired ratio:         %.3fx (median of each run's window / bare)\n", PairedRatio(window, bare));
    printf("  window thread CPU:    %.3f s during the export (%.1f%% of its wall time)\n", Median(windowCpu),
           100.0 * Median(windowCpu) / w);
    printf("  tools process CPU:    %.3f s during the export, all threads\n", Median(processCpu));
    }

    if ((Wanted("convert") && !BenchConvert(out.path())) || (Wanted("compress") && !BenchCompress(out.path()))
        || (Wanted("denoise") && !BenchDenoise(out.path())))
        return 1;
    if (Wanted("crop") && CropGifBench::RunCrop(out.path()) != 0)
        return 1;
    if (Wanted("gif") && CropGifBench::RunGif(out.path()) != 0)
        return 1;
    if (Wanted("trimend") && TrimEndBench::Run() != 0)
        return 1;
    if (Wanted("trimvob") && TrimVobBench::Run() != 0)
        return 1;
    if (Wanted("gifdeep") && GifDeepBench::Run(false) != 0)
        return 1;
    // Two hours of pictures take a while to make: only when named.
    if (g_only.contains(QStringLiteral("gifdeep2h")) && GifDeepBench::Run(true) != 0)
        return 1;
    return 0;
}
