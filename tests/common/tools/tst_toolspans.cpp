// The length and the times of what the tools write: a cut says the cut's length in its
// container and in every track, subtitle lines that run past the end of what is written are
// clipped there, a camera's start timecode moves with the cut, and a cut out of an MPEG program
// stream (a disc's .VOB, an .mpg) starts at the picture of its start wherever it lies. Each row
// exports through the tool's engine with the real ffmpeg and reads the new file back with
// ffprobe and a full decode.

#include "CompressMediaTool.h"
#include "CropMediaTool.h"
#include "DenoiseMediaTool.h"
#include "EditMediaTool.h"
#include "ToolMedia.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

// Frame-numbered pictures: a 32 x 32 block at the top left holds the picture's number n as its
// brightness, 4 * (n mod 64) (read back by PictureNumber); key frames every 2 s, two B-frames
// between references.
const char* const kNumbered = "testsrc=size=160x120:rate=25:duration=%1,"
                              "geq=lum='if(lt(X,32)*lt(Y,32),4*mod(N,64),lum(X,Y))':cb='cb(X,Y)':cr='cr(X,Y)'";

QString WriteText(const char* name, const QByteArray& text)
{
    const QString path = QDir::temp().filePath(QLatin1String(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

QString Fixture(const QString& name)
{
    if (name == QLatin1String("ass_long")) {
        // 10 s of H.264 and AAC in Matroska with styled (ASS) subtitles: one line from 1 to 9.5 s,
        // one from 8 s to 10.6 s, past the end of the picture and the sound.
        const QString srt = WriteText("zv_span_long_lines.srt", "1\n00:00:01,000 --> 00:00:09,500\nLong\n\n"
                                                                "2\n00:00:08,000 --> 00:00:10,600\nPast the end\n\n");
        return ZvTest::MakeFixture(QStringLiteral("span_long_lines.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10", "-f", "lavfi",
                                    "-i", "sine=frequency=440:duration=10", "-i", srt, "-map", "0:v", "-map", "1:a",
                                    "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-pix_fmt",
                                    "yuv420p", "-c:a", "aac", "-c:s", "ass"});
    }
    if (name == QLatin1String("camera")) // a camera's QuickTime file starting at 10:00:00:00, 25 fps
        return ZvTest::MakeFixture(QStringLiteral("span_camera_tc.mov"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10", "-f", "lavfi",
                                    "-i", "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast",
                                    "-pix_fmt", "yuv420p", "-c:a", "aac", "-timecode", "10:00:00:00"});
    if (name == QLatin1String("camera_ntsc")) // the same at 29.97 fps with a drop-frame timecode
        return ZvTest::MakeFixture(QStringLiteral("span_camera_tc_ntsc.mov"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30000/1001:duration=10", "-f",
                                    "lavfi", "-i", "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset",
                                    "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-timecode", "01:00:00;00"});
    if (name == QLatin1String("ps")) // 12 s of MPEG-2 and MP2 in a program stream (disc style)
        return ZvTest::MakeFixture(QStringLiteral("span_numbered_12s.mpg"),
                                   {"-f", "lavfi", "-i", QString::fromLatin1(kNumbered).arg(12), "-f", "lavfi", "-i",
                                    "sine=frequency=440:duration=12", "-c:v", "mpeg2video", "-g", "50", "-bf", "2",
                                    "-b:v", "1M", "-c:a", "mp2", "-f", "vob"});
    return QString();
}

// Seconds of an "hh:mm:ss.fraction" text, -1 when there is none.
double ClockSeconds(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    return parts.at(0).toDouble() * 3600 + parts.at(1).toDouble() * 60 + parts.at(2).toDouble();
}

// The lengths a file states: its container's, then each track's own ("DURATION" tag of
// Matroska, else the stream's duration) where it states one; "kind=seconds" each.
QStringList StatedLengths(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                            "format=duration:stream=codec_type,duration:stream_tags=DURATION", "-of",
                                            "json", path},
                &out);
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    QStringList lengths;
    auto add = [&lengths](const QString& kind, double seconds) {
        if (seconds >= 0)
            lengths << QStringLiteral("%1=%2").arg(kind).arg(seconds, 0, 'f', 2);
    };
    const QString total = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString();
    add(QStringLiteral("file"), total.isEmpty() ? -1 : total.toDouble());
    for (const QJsonValue& v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString kind = o.value(QStringLiteral("codec_type")).toString();
        const QString tag = o.value(QStringLiteral("tags")).toObject().value(QStringLiteral("DURATION")).toString();
        const QString own = o.value(QStringLiteral("duration")).toString();
        add(kind, !tag.isEmpty() ? ClockSeconds(tag) : own.isEmpty() ? -1 : own.toDouble());
    }
    return lengths;
}

// Where the last subtitle line ends, in seconds (-1 when there is none).
double SubtitleEnd(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "s", "-show_entries",
                                            "packet=pts_time,duration_time", "-of", "csv=p=0", path},
                &out);
    double end = -1;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() >= 2)
            end = qMax(end, f.at(0).toDouble() + f.at(1).toDouble());
    }
    return end;
}

// The start timecode a file states (its own, else its picture's or its timecode track's).
QString Timecode(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags=timecode:stream_tags=timecode",
                                            "-of", "default=nw=1:nk=1", path},
                &out);
    QStringList codes;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            codes << QString::fromLatin1(line.trimmed());
    }
    codes.removeDuplicates();
    return codes.join(QLatin1Char(','));
}

} // namespace

class TestToolSpans : public QObject
{
    Q_OBJECT
private slots:
    // checks: "length=S" every length the file states is S (within 0.1 s), "subs<=S" no subtitle
    // line ends after S, "subs=N" lines written, "timecode=T" the start timecode, "first=N" the
    // number of the first picture, "n:N" the number of pictures.
    void spans_data()
    {
        QTest::addColumn<int>("toolId");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("setup"); // "span:start:end" in seconds, or empty
        QTest::addColumn<QStringList>("checks");

        const int trim = BaseMediaTool::kTool_Edit, crop = BaseMediaTool::kTool_Crop,
                  compress = BaseMediaTool::kTool_Compress, denoise = BaseMediaTool::kTool_Denoise;
        // A styled subtitle line across the end of the cut ends with it.
        QTest::newRow("trim MKV, a line across the cut's end") << trim << "ass_long" << "span:0:5"
                                                               << QStringList{"length=5", "subs<=5"};
        QTest::newRow("trim MKV, a line across the media's end") << trim << "ass_long" << "span:5:10"
                                                                 << QStringList{"length=5", "subs<=5"};
        // The whole file: a line past the end of the picture and the sound ends with them.
        QTest::newRow("crop MKV, a line past the end") << crop << "ass_long" << ""
                                                       << QStringList{"length=10", "subs<=10"};
        QTest::newRow("compress MKV, a line past the end") << compress << "ass_long" << ""
                                                           << QStringList{"length=10", "subs<=10"};
        QTest::newRow("denoise MKV, a line past the end") << denoise << "ass_long" << ""
                                                          << QStringList{"length=10", "subs<=10"};
        // The start timecode is the one of the cut's first picture.
        QTest::newRow("trim camera MOV from 7 s") << trim << "camera" << "span:7:9"
                                                  << QStringList{"timecode=10:00:07:00", "length=2"};
        QTest::newRow("trim camera MOV from the start") << trim << "camera" << "span:0:2"
                                                        << QStringList{"timecode=10:00:00:00"};
        QTest::newRow("trim drop-frame camera MOV from 7 s") << trim << "camera_ntsc" << "span:7:9"
                                                             << QStringList{"timecode=01:00:07;00"};
        QTest::newRow("compress camera MOV keeps its timecode") << compress << "camera" << ""
                                                                << QStringList{"timecode=10:00:00:00"};
        // A program stream's cut is exact wherever it starts.
        QTest::newRow("trim PS from 1 s") << trim << "ps" << "span:1:3" << QStringList{"first=25", "n:50", "length=2"};
        QTest::newRow("trim PS from 5 s") << trim << "ps" << "span:5:8" << QStringList{"first=125", "n:75", "length=3"};
        QTest::newRow("trim PS from 9 s") << trim << "ps" << "span:9:11" << QStringList{"first=225", "n:50", "length=2"};
        QTest::newRow("trim PS to its end") << trim << "ps" << "span:8:12" << QStringList{"first=200", "n:100", "length=4"};
    }
    void spans()
    {
        QFETCH(int, toolId);
        QFETCH(QString, input);
        QFETCH(QString, setup);
        QFETCH(QStringList, checks);
        ExportRun run;
        QVERIFY2(run.Open(toolId, Fixture(input)), qPrintable(input + ": " + run.error));
        run.Apply(setup);
        QVERIFY2(run.Export(), qPrintable(run.error));
        const QString written = run.written;
        const QString context = run.args.join(' ');

        for (const QString& check : checks) {
            const QString value = check.section(QLatin1Char('='), 1);
            if (check.startsWith(QLatin1String("length="))) {
                const QStringList lengths = StatedLengths(written);
                QVERIFY2(!lengths.isEmpty(), qPrintable(context));
                for (const QString& length : lengths)
                    QVERIFY2(qAbs(length.section(QLatin1Char('='), 1).toDouble() - value.toDouble()) < 0.1,
                             qPrintable(lengths.join(' ') + " | " + context));
            } else if (check.startsWith(QLatin1String("subs<="))) {
                const double end = SubtitleEnd(written);
                QVERIFY2(end > 0 && end <= check.mid(6).toDouble() + 0.05,
                         qPrintable(QStringLiteral("last line ends at %1 s | %2").arg(end).arg(context)));
            } else if (check.startsWith(QLatin1String("timecode="))) {
                QCOMPARE(Timecode(written), value);
            } else if (check.startsWith(QLatin1String("first="))) {
                QCOMPARE(PictureNumber(written), value.toInt() % 64);
            } else if (check.startsWith(QLatin1String("n:"))) {
                QCOMPARE(PictureCount(written), check.mid(2).toInt());
            } else {
                QFAIL(qPrintable("unknown check " + check));
            }
        }
    }
};

ZV_TEST_MAIN(TestToolSpans)
#include "tst_toolspans.moc"
