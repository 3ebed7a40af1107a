#pragma once

#include "BaseMediaTool.h"
#include "CompressMediaTool.h"
#include "CropMediaTool.h"
#include "CropSettingBlock.h"
#include "DecodeMediaTool.h"
#include "DenoiseMediaTool.h"
#include "EditMediaTool.h"
#include "ExportBox.h"
#include "GifMediaTool.h"
#include "TestSupport.h"
#include "ToolMedia.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace ToolTest {

// Runs `action` on the next modal box (ours or Qt's) once it is up; `seen` counts the boxes.
inline void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

// Closes every modal box that comes up while it lives, and counts them.
class ModalBoxCounter
{
public:
    ModalBoxCounter()
    {
        m_watch.setInterval(10);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++m_boxes;
                box->close();
            }
        });
        m_watch.start();
    }
    int Count() const { return m_boxes; }

private:
    QTimer m_watch;
    int m_boxes = 0;
};

// Closes the next modal box with a given result and records its text.
inline void AnswerNextBox(int code, QString* text = nullptr)
{
    WhenModal([code, text](QWidget* w) {
        if (auto* box = qobject_cast<ZvWidgets::ZvMessageBox*>(w)) {
            if (text) {
                QStringList parts;
                for (QLabel* l : box->findChildren<QLabel*>())
                    parts << l->text();
                *text = parts.join(QLatin1Char('|'));
            }
            box->done(code);
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (text)
                *text = box->text();
            box->done(code);
        } else {
            w->close();
        }
    });
}

// A stand-in for ffmpeg: a shell script named "ffmpeg" in its own folder, put first on PATH.
// ZV_FAKE_FFMPEG_MODE picks what it does; it leaves its pid and arguments in its folder.
class FakeFFmpeg
{
public:
    explicit FakeFFmpeg(const QString& dir)
        : m_dir(dir)
    {
        QDir().mkpath(dir);
        QFile script(dir + QStringLiteral("/ffmpeg"));
        script.open(QIODevice::WriteOnly);
        script.write(R"SH(#!/bin/bash
out="${@: -1}"
# A file the export's check opens as media: a short WAV whose four sound bytes are the text.
media() { printf '%b%s' 'RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x04\x00\x00\x00' "$1" > "$out"; }
printf '%s\n' "$@" > "$ZV_FAKE_FFMPEG_DIR/args"
echo $$ > "$ZV_FAKE_FFMPEG_DIR/pid.tmp" && mv "$ZV_FAKE_FFMPEG_DIR/pid.tmp" "$ZV_FAKE_FFMPEG_DIR/pid"
echo "  Duration: 00:00:10.00, start: 0.000000, bitrate: 100 kb/s" >&2
if [ -e "$out" ]; then
  printf "File '%s' already exists. Overwrite? [y/N] " "$out" >&2
  read -r answer || exit 1
  [ "$answer" = y ] || exit 1
fi
case "$ZV_FAKE_FFMPEG_MODE" in
  success) printf 'frame=1 time=00:00:05.00 bitrate=1\r' >&2; media data; exit 0;;
  notmedia) printf 'data' > "$out"; exit 0;;
  trailer)
    media data
    printf '[mp4 @ 0x1] Error writing trailer of %s: No space left on device\n' "$out" >&2; exit 0;;
  full) printf 'partial' > "$out"; printf 'av_interleaved_write_frame(): No space left on device\n' >&2; exit 1;;
  empty) exit 0;;
  fail) printf 'partial' > "$out"; echo "Conversion failed!" >&2; exit 1;;
  crash) printf 'partial' > "$out"; kill -SEGV $$;;
  wait)
    printf 'partial' > "$out"; printf 'frame=1 time=00:00:02.50 bitrate=1\r' >&2
    while true; do
      if read -r -t 0.05 line; then [ "$line" = q ] && exit 0; fi
      [ -e "$ZV_FAKE_FFMPEG_DIR/go" ] && { media done; exit 0; }
    done;;
  deaf)
    exec 0</dev/null; printf 'partial' > "$out"
    while true; do sleep 0.05; done;;
esac
exit 3
)SH");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldPath = qgetenv("PATH");
        qputenv("ZV_FAKE_FFMPEG_DIR", QFile::encodeName(dir));
        qputenv("PATH", QFile::encodeName(dir) + ":" + m_oldPath);
    }
    ~FakeFFmpeg()
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("ZV_FAKE_FFMPEG_MODE");
    }
    void SetMode(const QByteArray& mode) { qputenv("ZV_FAKE_FFMPEG_MODE", mode); }
    void Go() { QFile(m_dir + QStringLiteral("/go")).open(QIODevice::WriteOnly); }
    void Reset()
    {
        for (const char* name : {"go", "pid", "args"})
            QFile::remove(m_dir + QLatin1Char('/') + QLatin1String(name));
    }
    qint64 Pid() const
    {
        QFile f(m_dir + QStringLiteral("/pid"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }
    QStringList Args() const
    {
        QFile f(m_dir + QStringLiteral("/args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

private:
    QString m_dir;
    QByteArray m_oldPath;
};

// Media made on first use for the conversion, compress and denoise tools (1 s, small).
// A 160x120 clip whose sound is 5.1 AC-3.
inline QString Surround51Clip()
{
    return ZvTest::MakeFixture(
        QStringLiteral("tools_ac3_51.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=1", "-filter_complex", "[1:a]pan=5.1|FL=c0|FR=c0|FC=c0|LFE=c0|BL=c0|BR=c0[a]",
         "-map", "0:v", "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
         "ac3"});
}
// A noisy picture at 400 kb/s: re-encoding it at a low rate factor makes it larger.
inline QString Noise400kClip()
{
    return ZvTest::MakeFixture(
        QStringLiteral("tools_noise_400k.mp4"),
        {"-f", "lavfi", "-i", "nullsrc=s=160x120:r=25:d=1,geq=random(1)*255:128:128", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=1", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "400k", "-maxrate",
         "400k", "-bufsize", "400k", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "32k", "-shortest"});
}
// A 1 s clip, H.264 and AAC, 160x120.
inline QString ShortClip()
{
    return ZvTest::MakeFixture(
        QStringLiteral("tools_short1s.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=1", "-ac", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-c:a", "aac", "-shortest"});
}

// Runs one export of a tool through its engine with the real ffmpeg; true on success.
inline bool ExportThrough(BaseMediaTool* tool)
{
    tool->SlotClickedExport();
    if (!tool->exportBox())
        return false;
    if (!QTest::qWaitFor([tool] { return tool->IsHandleFinished(); }, 60000))
        return false;
    return tool->exportBox()->currentPage() == ExportBox::Page_Success;
}
// What ffmpeg says when it decodes a whole file at level "error": empty for a clean file.
inline QString DecodeErrors(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"});
    if (!p.waitForFinished(60000))
        return QStringLiteral("ffmpeg did not finish");
    const QString text = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return text.isEmpty() ? QStringLiteral("exit code %1").arg(p.exitCode()) : text;
    return text;
}

// A new tool of the given id (kTool_Edit, kTool_Decode, ...).
inline BaseMediaTool* MakeTool(int id)
{
    switch (id) {
    case BaseMediaTool::kTool_Edit: return new EditMediaTool;
    case BaseMediaTool::kTool_Decode: return new DecodeMediaTool;
    case BaseMediaTool::kTool_Crop: return new CropMediaTool;
    case BaseMediaTool::kTool_Gif: return new GifMediaTool;
    case BaseMediaTool::kTool_Compress: return new CompressMediaTool;
    default: return new DenoiseMediaTool;
    }
}

// Opens a probed file in a tool as the player hands it over: the whole file as the span.
// Returns the length in whole seconds (rounded up) the tool was given.
inline qint64 OpenProbed(BaseMediaTool* tool, const QString& path, const ZvTool::MediaFacts& facts, bool isVideo)
{
    const qint64 seconds = (facts.durationMs + 999) / 1000;
    tool->SetMediaProperty({{"file_path", path},
                            {"is_video", isVideo},
                            {"duration", seconds},
                            {"video_size", facts.videoSize},
                            {"audio_channels", QString::number(facts.audioChannels)},
                            {"trim_start_ms", 0},
                            {"trim_end_ms", seconds * 1000}});
    return seconds;
}

// The number of pictures in a file's first picture stream.
inline int PictureCount(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                            "stream=nb_read_frames", "-of", "csv=p=0", path},
                &out);
    return out.trimmed().split(',').value(0).toInt();
}

// The mean brightness (0 to 255) of a file's first picture drawn through `filters`; -1 when
// unreadable.
inline double FirstPictureBrightness(const QString& path, const QString& filters)
{
    QByteArray out;
    const QString graph = QStringLiteral("movie='%1',%2,signalstats").arg(path, filters);
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-f", "lavfi", graph, "-read_intervals", "%+#1",
                                            "-show_entries", "frame_tags=lavfi.signalstats.YAVG", "-of", "csv=p=0"},
                &out);
    bool ok = false;
    const double average = out.split('\n').value(0).trimmed().toDouble(&ok);
    return ok ? average : -1;
}

// The number of a frame-numbered fixture's first picture (modulo 64): the brightness of the
// 32 x 32 block at its top left is 4 * number. -1 when unreadable.
inline int PictureNumber(const QString& path)
{
    const double average = FirstPictureBrightness(path, QStringLiteral("crop=16:16:8:8"));
    return average >= 0 ? qRound(average / 4) : -1;
}

// Runs ffmpeg at log level "error" once per argument list, a few at a time; the error output
// of each run that failed or reported an error, keyed by its index.
inline QMap<int, QString> RunFFmpegAll(const QList<QStringList>& argLists, int parallel = 3)
{
    QMap<int, QString> failures;
    int next = 0;
    QList<QPair<int, QProcess*>> running;
    while (next < argLists.size() || !running.isEmpty()) {
        while (running.size() < parallel && next < argLists.size()) {
            auto* p = new QProcess();
            p->start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-v", "error", "-y"} + argLists.at(next));
            running << qMakePair(next++, p);
        }
        auto job = running.takeFirst();
        const bool ended = job.second->waitForFinished(120000);
        const QString errors = QString::fromUtf8(job.second->readAllStandardError()).trimmed();
        if (!ended || job.second->exitStatus() != QProcess::NormalExit || job.second->exitCode() != 0
            || !errors.isEmpty())
            failures.insert(job.first, errors.isEmpty() ? QStringLiteral("failed") : errors.left(400));
        delete job.second;
    }
    return failures;
}

// Every entry of a folder, hidden ones too.
inline QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

inline bool ProcessGone(qint64 pid)
{
    return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// One export of a table row, as a user makes it: a file opened in a new tool, the row's choices,
// then Export through the tool's engine with the real ffmpeg into a folder of its own. Each
// step returns false and says why in `error`.
class ExportRun
{
public:
    QScopedPointer<BaseMediaTool> tool;
    ZvTool::MediaFacts facts;
    qint64 seconds = 0;   // the length the tool was given, whole seconds
    QStringList args;     // the list the export runs
    QString written;      // the new file
    QString error;

    // Opens `path` in a new tool of `toolId` as the player hands it over (the whole file; the
    // crop tool with the whole frame, once its opening reset is done).
    bool Open(int toolId, const QString& path)
    {
        if (path.isEmpty())
            return Fail(QStringLiteral("no input"));
        facts = ZvTool::ProbeMedia(path);
        if (!facts.probed)
            return Fail(QStringLiteral("cannot read ") + path);
        m_input = path;
        tool.reset(MakeTool(toolId));
        tool->show();
        seconds = OpenProbed(tool.data(), path, facts, facts.hasVideo);
        QCoreApplication::processEvents(); // the conversion tool's lists follow one pass later
        if (auto* crop = qobject_cast<CropMediaTool*>(tool.data())) {
            if (!QTest::qWaitFor([crop] { return !crop->cropBlock()->resetButton()->isDown(); }, 5000))
                return Fail(QStringLiteral("the crop tool's reset did not end"));
        }
        return true;
    }

    // A row's choices: "span:s:e" (seconds), "crop:x,y,w,h", "grain" (the denoise tool's picture
    // switch), "audio:FORMAT" or "FORMAT[:RESOLUTION]" for the conversion tool; empty for none.
    void Apply(const QString& setup)
    {
        const QStringList choice = setup.split(QLatin1Char(':'));
        if (setup.isEmpty()) {
            return;
        } else if (choice.value(0) == QLatin1String("span")) {
            tool->UpdateTrimPos(choice.value(1).toInt() * 1000, choice.value(2).toInt() * 1000, int(seconds * 1000));
        } else if (choice.value(0) == QLatin1String("crop")) {
            const QStringList r = choice.value(1).split(QLatin1Char(','));
            tool->UpdateCropRect(QRect(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt()));
        } else if (choice.value(0) == QLatin1String("grain")) {
            if (auto* denoise = qobject_cast<DenoiseMediaTool*>(tool.data()))
                denoise->videoSwitch()->click();
        } else if (auto* decode = qobject_cast<DecodeMediaTool*>(tool.data())) {
            if (choice.value(0) == QLatin1String("audio")) {
                decode->audioRadio()->click();
                decode->audioFormatList()->setCurrentText(choice.value(1));
            } else {
                decode->videoRadio()->click();
                decode->videoFormatList()->setCurrentText(choice.value(0));
                if (choice.size() > 1)
                    decode->resolutionList()->setCurrentText(choice.value(1));
            }
        }
    }

    // Exports and checks that the new file decodes without an error.
    bool Export()
    {
        tool->savePathEdit()->setText(m_out.path());
        tool->fileNameEdit()->setText(QStringLiteral("result"));
        const QString suffix = QFileInfo(m_input).suffix();
        args = tool->GetHandleArguments(m_input, m_out.path() + "/x." + tool->GetOutputSuffix(suffix), suffix);
        if (!ExportThrough(tool.data()))
            return Fail(QStringLiteral("export failed: ") + args.join(QLatin1Char(' ')));
        written = tool->outputPath();
        const QString errors = DecodeErrors(written);
        if (!errors.isEmpty())
            return Fail(QStringLiteral("decoding the new file: ") + errors);
        return true;
    }

private:
    bool Fail(const QString& why)
    {
        error = why;
        return false;
    }
    QString m_input;
    QTemporaryDir m_out;
};

// Fixtures of the crop and GIF tools.
// A 320 x 240 clip stored with a 90 degree display matrix: shown upright as 240 x 320.
inline QString RotatedClip()
{
    return ZvTest::MakeFixture(QStringLiteral("rotated90.mp4"),
                               {"-i", ZvTest::Fixture(QStringLiteral("clip.mp4")), "-c", "copy", "-metadata:s:v:0",
                                "rotate=90"});
}

} // namespace ToolTest
