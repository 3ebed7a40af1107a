// Every tool against the inputs that trip encoders: odd picture sizes, 5.1 sound, portrait and
// rotated pictures, a sound file with a cover, a video without sound, attached fonts and an
// empty span. Each
// row exports through the tool's engine with the real ffmpeg and states what the new file holds
// (checked with ffprobe and a full decode), or the refusal shown instead of writing a file.

#include "CompressMediaTool.h"
#include "CropMediaTool.h"
#include "CropSettingBlock.h"
#include "DecodeMediaTool.h"
#include "DenoiseMediaTool.h"
#include "EditMediaTool.h"
#include "GifMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QComboBox>
#include <QRadioButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/codec_id.h>
}

using namespace ToolTest;

namespace {

QString Fixture(const char* name)
{
    const QString n = QLatin1String(name);
    const QString tone = QStringLiteral("sine=frequency=440:duration=1");
    if (n == QLatin1String("odd420")) // MPEG-4 pictures of 321 x 241, 4:2:0
        return ZvTest::MakeFixture(QStringLiteral("awk_odd420_321x241.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=321x241:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
    if (n == QLatin1String("odd444")) // H.264 of 321 x 241, 4:4:4
        return ZvTest::MakeFixture(QStringLiteral("awk_odd444_321x241.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=321x241:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv444p",
                                    "-c:a", "aac", "-shortest"});
    if (n == QLatin1String("ac3_51"))
        return Surround51Clip();
    if (n == QLatin1String("wmv_51")) // WMV pictures, 5.1 AC-3 sound in ASF
        return ZvTest::MakeFixture(QStringLiteral("awk_51.wmv"),
                                   {"-i", Surround51Clip(), "-c:v", "wmv2", "-c:a", "ac3"});
    if (n == QLatin1String("portrait"))
        return ZvTest::MakeFixture(QStringLiteral("awk_portrait_240x320.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=240x320:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                    "-c:a", "aac", "-shortest"});
    if (n == QLatin1String("rotated")) // 320 x 240 stored, shown upright as 240 x 320
        return RotatedClip();
    if (n == QLatin1String("cover")) // 3 s of MP3 with a JPEG cover
        return ZvTest::MakeFixture(QStringLiteral("awk_cover.mp3"),
                                   {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-f", "lavfi", "-i",
                                    "testsrc=size=64x64:duration=1", "-map", "0:a", "-map", "1:v", "-frames:v", "1",
                                    "-c:v", "mjpeg", "-disposition:v", "attached_pic", "-c:a", "libmp3lame"});
    if (n == QLatin1String("silent"))
        return ZvTest::MakeFixture(QStringLiteral("awk_silent.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v", "libx264",
                                    "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    if (n == QLatin1String("multitrack")) { // H.264, English AAC stereo, French AC-3 5.1, English SRT
        const QString srt = QDir::temp().filePath(QStringLiteral("zv_awk_subs.srt"));
        QFile subs(srt);
        if (subs.open(QIODevice::WriteOnly))
            subs.write("1\n00:00:00,100 --> 00:00:00,900\nHello\n\n");
        subs.close();
        return ZvTest::MakeFixture(
            QStringLiteral("awk_multitrack.mkv"),
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i", tone, "-f", "lavfi",
             "-i", "sine=frequency=660:duration=1", "-i", srt, "-filter_complex",
             "[2:a]pan=5.1|FL=c0|FR=c0|FC=c0|LFE=c0|BL=c0|BR=c0[six]", "-map", "0:v", "-map", "1:a", "-map", "[six]",
             "-map", "3:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a:0", "aac",
             "-ac:a:0", "2", "-c:a:1", "ac3", "-b:a:1", "384k", "-c:s", "srt", "-metadata:s:a:0", "language=eng",
             "-metadata:s:a:0", "title=Main", "-metadata:s:a:1", "language=fre", "-metadata:s:s:0", "language=eng"});
    }
    if (n == QLatin1String("dvd_two_sounds")) // a DVD's VOB: MPEG-2 pictures, two AC-3 tracks
        return ZvTest::MakeFixture(QStringLiteral("awk_two_sounds.vob"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-f", "lavfi", "-i", "sine=frequency=660:duration=1", "-map", "0:v",
                                    "-map", "1:a", "-map", "2:a", "-c:v", "mpeg2video", "-c:a", "ac3", "-f", "vob"});
    if (n == QLatin1String("hevc10")) // 10-bit HEVC with AAC
        return ZvTest::MakeFixture(QStringLiteral("awk_hevc10.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le",
                                    "-tag:v", "hvc1", "-c:a", "aac", "-shortest"});
    if (n == QLatin1String("lean")) // H.264 already stored at a low rate
        return ZvTest::MakeFixture(QStringLiteral("awk_lean_h264.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-c:v", "libx264", "-preset", "medium", "-crf", "38", "-pix_fmt",
                                    "yuv420p", "-c:a", "aac", "-b:a", "32k", "-shortest"});
    if (n == QLatin1String("vfr")) // 30 pictures in 2 s at uneven intervals (five of every ten at 30 fps)
        return ZvTest::MakeFixture(QStringLiteral("awk_vfr.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30:duration=2", "-vf",
                                    "select='lt(mod(n\\,10)\\,5)'", "-fps_mode", "vfr", "-c:v", "libx264",
                                    "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    // Frame-numbered pictures: a 32 x 32 block at the top left holds the picture's number n as
    // its brightness, 4 * (n mod 64) (read back by PictureNumber); key frames every 2 s, two
    // B-frames between references.
    const QString numbered = QStringLiteral("testsrc=size=160x120:rate=25:duration=10,"
                                            "geq=lum='if(lt(X,32)*lt(Y,32),4*mod(N,64),lum(X,Y))'"
                                            ":cb='cb(X,Y)':cr='cr(X,Y)'");
    const QString tenSeconds = QStringLiteral("sine=frequency=440:duration=10");
    if (n == QLatin1String("ts")) // MPEG-2 and MP2 in a transport stream
        return ZvTest::MakeFixture(QStringLiteral("awk_numbered.ts"),
                                   {"-f", "lavfi", "-i", numbered, "-f", "lavfi", "-i", tenSeconds, "-c:v",
                                    "mpeg2video", "-g", "50", "-bf", "2", "-b:v", "1M", "-c:a", "mp2"});
    if (n == QLatin1String("ps")) // the same in a program stream (disc style)
        return ZvTest::MakeFixture(QStringLiteral("awk_numbered.mpg"),
                                   {"-f", "lavfi", "-i", numbered, "-f", "lavfi", "-i", tenSeconds, "-c:v",
                                    "mpeg2video", "-g", "50", "-bf", "2", "-b:v", "1M", "-c:a", "mp2", "-f", "vob"});
    if (n == QLatin1String("late_cue")) { // H.264 and AAC in MKV, a cue at 2-4.5 s and one at 5-6 s
        const QString srt = QDir::temp().filePath(QStringLiteral("zv_awk_late_cue.srt"));
        QFile subs(srt);
        if (subs.open(QIODevice::WriteOnly))
            subs.write("1\n00:00:02,000 --> 00:00:04,500\nEarly\n\n2\n00:00:05,000 --> 00:00:06,000\nLater\n\n");
        subs.close();
        return ZvTest::MakeFixture(QStringLiteral("awk_late_cue.mkv"),
                                   {"-f", "lavfi", "-i", numbered, "-f", "lavfi", "-i", tenSeconds, "-i", srt, "-map",
                                    "0:v", "-map", "1:a", "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast",
                                    "-g", "50", "-pix_fmt", "yuv420p", "-c:a", "aac", "-c:s", "ass"});
    }
    if (n == QLatin1String("chapters")) { // 17 s with chapters at 0-3.5, 3.5-8, 8-12.5 and 12.5-17 s
        const QString meta = QDir::temp().filePath(QStringLiteral("zv_awk_chapters.txt"));
        QFile file(meta);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(";FFMETADATA1\n");
            const int bounds[] = {0, 3500, 8000, 12500, 17000};
            for (int i = 0; i < 4; ++i)
                file.write(QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=Part %3\n")
                               .arg(bounds[i]).arg(bounds[i + 1]).arg(i + 1).toUtf8());
        }
        file.close();
        return ZvTest::MakeFixture(QStringLiteral("awk_chapters.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=17", "-f", "lavfi",
                                    "-i", "sine=frequency=440:duration=17", "-i", meta, "-map", "0:v", "-map", "1:a",
                                    "-map_chapters", "2", "-c:v", "libx264", "-preset", "ultrafast", "-g", "20",
                                    "-pix_fmt", "yuv420p", "-c:a", "aac"});
    }
    if (n == QLatin1String("side51")) { // AC-3 5.1(side) titled "Surround 5.1", French sound and subtitles
        const QString srt = QDir::temp().filePath(QStringLiteral("zv_awk_side51.srt"));
        QFile subs(srt);
        if (subs.open(QIODevice::WriteOnly))
            subs.write("1\n00:00:00,100 --> 00:00:00,900\nBonjour\n\n");
        subs.close();
        return ZvTest::MakeFixture(
            QStringLiteral("awk_side51.mkv"),
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=1,aformat=channel_layouts=5.1(side)", "-i", srt, "-map", "0:v", "-map", "1:a",
             "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "ac3", "-c:s",
             "srt", "-metadata:s:a:0", "title=Surround 5.1", "-metadata:s:a:0", "language=fre", "-metadata:s:s:0",
             "language=fre"});
    }
    if (n == QLatin1String("attachment")) { // H.264, AAC and styled (ASS) subtitles with their font attached, in MKV
        const QString srt = QDir::temp().filePath(QStringLiteral("zv_awk_attachment.srt"));
        QFile subs(srt);
        if (subs.open(QIODevice::WriteOnly))
            subs.write("1\n00:00:00,100 --> 00:00:00,900\nHello\n\n");
        subs.close();
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFileInfo::exists(font))
            return QString();
        return ZvTest::MakeFixture(QStringLiteral("awk_attachment.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi",
                                    "-i", tone, "-i", srt, "-map", "0:v", "-map", "1:a", "-map", "2:s", "-c:v",
                                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-c:s",
                                    "ass", "-attach", font, "-metadata:s:t", "mimetype=application/x-truetype-font"});
    }
    if (n == QLatin1String("interlaced")) // MPEG-2 of fields, top field first, with MP2 in a transport stream
        return ZvTest::MakeFixture(QStringLiteral("awk_interlaced.ts"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi",
                                    "-i", "sine=frequency=440:duration=2", "-vf", "setfield=tff", "-flags",
                                    "+ilme+ildct", "-top", "1", "-c:v", "mpeg2video", "-b:v", "1M", "-c:a", "mp2"});
    if (n == QLatin1String("mp3_192"))
        return ZvTest::MakeFixture(QStringLiteral("awk_192k.mp3"),
                                   {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "libmp3lame",
                                    "-b:a", "192k"});
    if (n == QLatin1String("audio_mp4")) // AAC at 192 kb/s alone in an .mp4
        return ZvTest::MakeFixture(QStringLiteral("awk_audio_only.mp4"),
                                   {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "aac", "-b:a",
                                    "192k"});
    if (n == QLatin1String("short")) // 0.6 s of picture and sound
        return ZvTest::MakeFixture(QStringLiteral("awk_short_0_6s.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=0.6", "-f", "lavfi",
                                    "-i", "sine=frequency=440:duration=0.6", "-c:v", "libx264", "-preset",
                                    "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    return QString();
}

// Each stream of a file as one ffprobe run reads it: its fields by name ("codec_type", "width",
// "tag:language", "disposition:attached_pic", ...), in stream order; false when ffprobe did
// not finish.
using StreamFields = QList<QMap<QString, QString>>;
bool ProbeFields(const QString& path, StreamFields* streams)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-show_entries",
             "stream=index,codec_type,codec_name,pix_fmt,profile,bit_rate,width,height,channels:stream_tags=language:"
             "stream_disposition=attached_pic",
             "-of", "compact=p=1:nk=0", path});
    if (!p.waitForFinished(30000))
        return false;
    QSet<QString> seen;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QMap<QString, QString> f;
        for (const QString& kv : line.split('|')) {
            const int eq = kv.indexOf('=');
            if (eq > 0)
                f.insert(kv.left(eq), kv.mid(eq + 1));
        }
        // A transport stream's programs list their streams again.
        if (!f.contains(QStringLiteral("index")) || seen.contains(f.value(QStringLiteral("index"))))
            continue;
        seen.insert(f.value(QStringLiteral("index")));
        *streams << f;
    }
    return true;
}

// Each stream's codec and what else counts for playing it: "v:codec:pix_fmt:profile" for a
// picture (covers left out), "a:codec:language:kb/s" for sound, "s:codec:language" for
// subtitles; a missing value is "-".
QStringList Codecs(const StreamFields& streams)
{
    QStringList out;
    for (const QMap<QString, QString>& f : streams) {
        auto value = [&f](const char* key) {
            const QString v = f.value(QLatin1String(key));
            return v.isEmpty() || v == QLatin1String("N/A") || v == QLatin1String("unknown") ? QStringLiteral("-") : v;
        };
        const QString type = f.value("codec_type");
        if (type == QLatin1String("video") && f.value("disposition:attached_pic") != QLatin1String("1"))
            out << QStringLiteral("v:%1:%2:%3").arg(value("codec_name"), value("pix_fmt"), value("profile"));
        else if (type == QLatin1String("audio"))
            out << QStringLiteral("a:%1:%2:%3")
                       .arg(value("codec_name"), value("tag:language"),
                            f.value("bit_rate").toLongLong() > 0 ? QString::number((f.value("bit_rate").toLongLong() + 500) / 1000)
                                                                 : QStringLiteral("-"));
        else if (type == QLatin1String("subtitle"))
            out << QStringLiteral("s:%1:%2").arg(value("codec_name"), value("tag:language"));
    }
    return out;
}

// A file's chapters as "start-end" in seconds with one decimal, joined by ",".
QString Chapters(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "chapter=start_time,end_time", "-of",
                                            "csv=p=0", path},
                &out);
    QStringList chapters;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> times = line.trimmed().split(',');
        if (times.size() == 2)
            chapters << QStringLiteral("%1-%2").arg(times.at(0).toDouble(), 0, 'f', 1).arg(times.at(1).toDouble(), 0, 'f', 1);
    }
    return chapters.join(QLatin1Char(','));
}

// Of the sound and subtitle streams: "layout/title/language" each, joined by ",".
QString SoundAndSubtitleTags(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                            "stream=index,codec_type,channel_layout:stream_tags=title,language", "-of",
                                            "json", path},
                &out);
    QStringList tags;
    const QJsonArray streams = QJsonDocument::fromJson(out).object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue& v : streams) {
        const QJsonObject o = v.toObject();
        const QString type = o.value(QStringLiteral("codec_type")).toString();
        if (type != QLatin1String("audio") && type != QLatin1String("subtitle"))
            continue;
        const QJsonObject t = o.value(QStringLiteral("tags")).toObject();
        tags << QStringLiteral("%1/%2/%3")
                    .arg(o.value(QStringLiteral("channel_layout")).toString(), t.value(QStringLiteral("title")).toString(),
                         t.value(QStringLiteral("language")).toString());
    }
    return tags.join(QLatin1Char(','));
}

// The field order ffprobe reads for a file's first picture stream ("tt", "progressive", ...).
QString FieldOrder(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=field_order", "-of", "csv=p=0", path},
                &out);
    // A transport stream's programs list the stream again, on later lines.
    return QString::fromLatin1(out.split('\n').value(0).trimmed()).section(QLatin1Char(','), 0, 0);
}

// The time of a file's first decoded picture against the start of its picture stream's
// packets, in seconds (0 when the picture times are right).
double FirstPictureDelay(const QString& path)
{
    QByteArray frames, packets;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#1",
                                            "-show_entries", "frame=best_effort_timestamp_time", "-of", "csv=p=0", path},
                &frames);
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#1",
                                            "-show_entries", "packet=dts_time", "-of", "csv=p=0", path},
                &packets);
    return frames.split('\n').value(0).trimmed().replace(",", "").toDouble()
           - packets.split('\n').value(0).trimmed().replace(",", "").toDouble();
}

// How far apart the first times of a file's streams lie, and its length, in seconds.
void Timeline(const QString& path, double* spread, double* length)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=start_time:format=duration",
                                            "-of", "default=nw=1", path},
                &out);
    double first = 1e9, last = -1e9;
    *length = -1;
    for (const QByteArray& line : out.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("start_time=")) {
            const double t = l.mid(11).toDouble();
            first = qMin(first, t);
            last = qMax(last, t);
        } else if (l.startsWith("duration=")) {
            *length = l.mid(9).toDouble();
        }
    }
    *spread = last - first;
}

// The streams in short: "v:WxH", "cover", "a:N" per stream, in stream order.
QStringList Streams(const StreamFields& streams)
{
    QStringList out;
    for (const QMap<QString, QString>& f : streams) {
        if (f.value("codec_type") == QLatin1String("video"))
            out << (f.value("disposition:attached_pic") == QLatin1String("1")
                        ? QStringLiteral("cover")
                        : QStringLiteral("v:%1x%2").arg(f.value("width"), f.value("height")));
        else if (f.value("codec_type") == QLatin1String("audio"))
            out << QStringLiteral("a:") + f.value("channels");
    }
    return out;
}

void SelectVideoFormat(DecodeMediaTool* tool, const QString& format, const QString& resolution)
{
    tool->videoRadio()->click();
    tool->videoFormatList()->setCurrentText(format);
    if (!resolution.isEmpty())
        tool->resolutionList()->setCurrentText(resolution);
}

void SelectAudioFormat(DecodeMediaTool* tool, const QString& format)
{
    tool->audioRadio()->click();
    tool->audioFormatList()->setCurrentText(format);
}

} // namespace

class TestAwkwardInputs : public QObject
{
    Q_OBJECT
private slots:
    void exports_data()
    {
        QTest::addColumn<int>("toolId");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("setup");    // tool-specific choice, see exports()
        QTest::addColumn<QStringList>("streams"); // what the new file holds
        QTest::addColumn<QString>("refusal");  // or the refusal shown, with no file written
        QTest::addColumn<QStringList>("codecs"); // each the start of the matching Codecs() entry; empty: not checked
        QTest::addColumn<QString>("asks");     // the question about left-out tracks, answered "Continue Anyway"

        const int trim = BaseMediaTool::kTool_Edit, convert = BaseMediaTool::kTool_Decode,
                  crop = BaseMediaTool::kTool_Crop, gif = BaseMediaTool::kTool_Gif,
                  compress = BaseMediaTool::kTool_Compress, denoise = BaseMediaTool::kTool_Denoise;
        const QString none;
        // Odd sizes: padded to the next even size where the encoder needs it, kept otherwise.
        QTest::newRow("trim odd 4:2:0") << trim << "odd420" << "" << QStringList{"v:322x242", "a:1"} << none << QStringList{} << none;
        QTest::newRow("convert odd Original") << convert << "odd420" << "MP4" << QStringList{"v:322x242", "a:1"} << none << QStringList{} << none;
        QTest::newRow("compress odd") << compress << "odd420" << "" << QStringList{"v:322x242", "a:1"} << none << QStringList{} << none;
        QTest::newRow("denoise odd with grain") << denoise << "odd420" << "grain" << QStringList{"v:322x242", "a:1"}
                                                << none << QStringList{} << none;
        QTest::newRow("crop odd whole frame") << crop << "odd420" << "" << QStringList{"v:320x240", "a:1"} << none << QStringList{} << none;
        // A cut keeps 4:4:4, which takes any size; the conversion writes 4:2:0, which every
        // player decodes, padded to an even size.
        QTest::newRow("trim odd 4:4:4 H.264 keeps 4:4:4") << trim << "odd444" << "" << QStringList{"v:321x241", "a:1"}
            << none << QStringList{"v:h264:yuv444p:High 4:4:4 Predictive", "a:aac"} << none;
        QTest::newRow("convert odd 4:4:4 to MP4 as 4:2:0") << convert << "odd444" << "MP4"
            << QStringList{"v:322x242", "a:1"} << none << QStringList{"v:h264:yuv420p:High", "a:aac"} << none;
        QTest::newRow("convert odd 4:4:4 to WMV") << convert << "odd444" << "WMV" << QStringList{"v:322x242", "a:1"}
                                                  << none << QStringList{} << none;
        // 5.1 sound into encoders that take two channels (or need a higher rate for six).
        QTest::newRow("convert 5.1 to OGG") << convert << "ac3_51" << "audio:OGG" << QStringList{"a:2"} << none << QStringList{} << none;
        QTest::newRow("convert 5.1 to WMA") << convert << "ac3_51" << "audio:WMA" << QStringList{"a:2"} << none << QStringList{} << none;
        // AC-3 5.1 in ASF stays as it is.
        QTest::newRow("compress 5.1 WMV") << compress << "wmv_51" << "" << QStringList{"v:160x120", "a:6"} << none
                                          << QStringList{"v:h264:yuv420p:High", "a:ac3"} << none;
        QTest::newRow("trim 5.1 WMV") << trim << "wmv_51" << "" << QStringList{"v:160x120", "a:6"} << none
                                      << QStringList{"v:", "a:ac3"} << none;
        // Fixed sizes name the short side; the long side follows the picture's shape.
        QTest::newRow("convert portrait at 480P") << convert << "portrait" << "MP4:480P"
                                                  << QStringList{"v:480x640", "a:1"} << none << QStringList{} << none;
        QTest::newRow("convert rotated at 360P") << convert << "rotated" << "MP4:360P"
                                                 << QStringList{"v:360x480", "a:1"} << none << QStringList{} << none;
        QTest::newRow("convert 4:3 at 360P") << convert << "ac3_51" << "MP4:360P" << QStringList{"v:480x360", "a:6"}
                                             << none << QStringList{} << none;
        // A sound file's cover stays.
        QTest::newRow("trim mp3 with cover") << trim << "cover" << "span:1:2" << QStringList{"a:1", "cover"} << none << QStringList{} << none;
        QTest::newRow("compress mp3 with cover") << compress << "cover" << "" << QStringList{"a:1", "cover"} << none << QStringList{} << none;
        QTest::newRow("denoise mp3 with cover") << denoise << "cover" << "" << QStringList{"a:1", "cover"} << none << QStringList{} << none;
        // Nothing to do: refused before the export.
        QTest::newRow("denoise without sound") << denoise << "silent" << "" << QStringList{}
                                               << "This file has no sound to clean." << QStringList{} << none;
        QTest::newRow("denoise without sound, grain") << denoise << "silent" << "grain"
                                                      << QStringList{"v:160x120"} << none << QStringList{} << none;
        const QString empty = QStringLiteral("The start and the end of the span are the same.");
        QTest::newRow("trim empty span") << trim << "portrait" << "span:1:1" << QStringList{} << empty << QStringList{} << none;
        QTest::newRow("GIF empty span") << gif << "portrait" << "span:1:1" << QStringList{} << empty << QStringList{} << none;
        // Every track the output holds is kept, each in its own codec where the container takes
        // it, with its language; what cannot be held is asked about before the export.
        const QStringList multi{"v:160x120", "a:2", "a:6"};
        QTest::newRow("trim multitrack MKV") << trim << "multitrack" << "" << multi << none
            << QStringList{"v:h264:yuv420p:High", "a:aac:eng", "a:ac3:fre", "s:subrip:eng"} << none;
        QTest::newRow("compress multitrack MKV") << compress << "multitrack" << "" << multi << none
            << QStringList{"v:h264:yuv420p:High", "a:aac:eng", "a:ac3:fre", "s:subrip:eng"} << none;
        QTest::newRow("denoise multitrack MKV") << denoise << "multitrack" << "" << multi << none
            << QStringList{"v:h264", "a:aac:eng", "a:aac:fre", "s:subrip:eng"} << none;
        QTest::newRow("crop multitrack MKV") << crop << "multitrack" << "" << multi << none
            << QStringList{"v:h264:yuv420p:High", "a:aac:eng", "a:ac3:fre", "s:subrip:eng"} << none;
        QTest::newRow("convert multitrack to MP4") << convert << "multitrack" << "MP4" << multi << none
            << QStringList{"v:h264:yuv420p:High", "a:aac:eng", "a:aac:fre", "s:mov_text:eng"} << none;
        // FLV holds one sound track: the first is written, the others are named in the question.
        QTest::newRow("convert multitrack to FLV asks") << convert << "multitrack" << "FLV"
            << QStringList{"v:160x120", "a:2"} << none << QStringList{"v:h264", "a:aac"} << "audio track 2";
        QTest::newRow("convert DVD VOB to FLV asks") << convert << "dvd_two_sounds" << "FLV"
            << QStringList{"v:160x120", "a:1"} << none << QStringList{"v:h264", "a:aac"} << "audio track 2";
        QTest::newRow("convert multitrack to MKV") << convert << "multitrack" << "MKV" << multi << none
            << QStringList{"v:h264:yuv420p:High", "a:aac:eng", "a:aac:fre", "s:subrip:eng"} << none;
        QTest::newRow("convert multitrack to AVI asks") << convert << "multitrack" << "AVI" << multi << none
            << QStringList{"v:h264", "a:aac", "a:aac"} << "subtitle track 1";
        QTest::newRow("convert multitrack to MP3 asks") << convert << "multitrack" << "audio:MP3" << QStringList{"a:2"}
            << none << QStringList{"a:mp3"} << "audio track 2";
        // 10-bit HEVC: trim, crop, compress and denoise keep it HEVC at its depth; the conversion
        // writes 8-bit 4:2:0 H.264; a copied picture stays.
        const QStringList hevc{"v:160x120", "a:1"};
        const QStringList playable{"v:h264:yuv420p:High", "a:aac"};
        const QStringList deep{"v:hevc:yuv420p10le", "a:aac"};
        QTest::newRow("trim 10-bit HEVC") << trim << "hevc10" << "" << hevc << none << deep << none;
        QTest::newRow("compress 10-bit HEVC") << compress << "hevc10" << "" << hevc << none << deep << none;
        QTest::newRow("denoise 10-bit HEVC") << denoise << "hevc10" << "" << hevc << none
                                             << QStringList{"v:hevc:yuv420p10le", "a:aac"} << none;
        QTest::newRow("denoise 10-bit HEVC with grain") << denoise << "hevc10" << "grain" << hevc << none << deep
                                                        << none;
        QTest::newRow("convert 10-bit HEVC to MP4") << convert << "hevc10" << "MP4" << hevc << none << playable << none;
        QTest::newRow("crop 10-bit HEVC") << crop << "hevc10" << "" << hevc << none << deep << none;
        // 5.1 AC-3 stays AC-3 with six channels where nothing asks otherwise.
        const QStringList six{"v:160x120", "a:6"};
        QTest::newRow("trim 5.1") << trim << "ac3_51" << "" << six << none << QStringList{"v:h264", "a:ac3"} << none;
        QTest::newRow("compress 5.1") << compress << "ac3_51" << "" << six << none << QStringList{"v:h264", "a:ac3"}
                                      << none;
        QTest::newRow("denoise 5.1") << denoise << "ac3_51" << "" << six << none << QStringList{"v:h264", "a:aac"}
                                     << none;
        QTest::newRow("crop 5.1") << crop << "ac3_51" << "" << six << none << QStringList{"v:h264", "a:ac3"} << none;
        // Already compressed H.264: every tool still writes a file that plays.
        const QStringList lean{"v:160x120", "a:1"};
        QTest::newRow("trim lean H.264") << trim << "lean" << "" << lean << none << playable << none;
        QTest::newRow("compress lean H.264") << compress << "lean" << "" << lean << none << playable << none;
        QTest::newRow("denoise lean H.264") << denoise << "lean" << "" << lean << none << playable << none;
        QTest::newRow("crop lean H.264") << crop << "lean" << "" << lean << none << playable << none;
        // Pictures at uneven intervals keep their number; an MP3 keeps its bit rate.
        QTest::newRow("trim variable frame rate") << trim << "vfr" << "" << QStringList{"v:160x120"} << none
                                                  << QStringList{"v:h264", "n:30"} << none;
        // A cut is exactly its span on every container: from the picture at its start, as many
        // pictures as it lasts, every stream starting together, only the chapters it touches.
        QTest::newRow("trim TS with B-frames") << trim << "ts" << "span:3:8" << QStringList{"v:160x120", "a:1"} << none
                                               << QStringList{"v:mpeg2video", "a:mp2", "first=75", "length=5", "n:125"} << none;
        QTest::newRow("trim TS from 2 s") << trim << "ts" << "span:2:5" << QStringList{"v:160x120", "a:1"} << none
                                          << QStringList{"v:mpeg2video", "a:mp2", "first=50", "n:75"} << none;
        QTest::newRow("trim PS with B-frames") << trim << "ps" << "span:3:8" << QStringList{"v:160x120", "a:1"} << none
                                               << QStringList{"v:mpeg2video", "a:mp2", "first=75", "length=5", "n:125"}
                                               << none;
        QTest::newRow("trim MKV past a cue") << trim << "late_cue" << "span:3:8" << QStringList{"v:160x120", "a:1"}
                                             << none << QStringList{"first=75", "length=5"} << none;
        QTest::newRow("trim chaptered MKV") << trim << "chapters" << "span:4:9" << QStringList{"v:64x48", "a:1"} << none
                                            << QStringList{"chapters=0.0-4.0,4.0-5.0"} << none;
        // 5.1(side) sound re-encoded gets the standard 5.1 layout; down-mixed, it loses its
        // "Surround 5.1" title; a QuickTime file keeps the languages.
        QTest::newRow("convert 5.1(side) to MP4") << convert << "side51" << "MP4" << QStringList{"v:160x120", "a:6"}
            << none << QStringList{"v:h264", "a:aac:fre", "s:mov_text:fre", "tags=5.1//fre,//fre"} << none;
        QTest::newRow("convert 5.1(side) to WMV") << convert << "side51" << "WMV" << QStringList{"v:160x120", "a:2"}
            << none << QStringList{"tags=//fre"} << "subtitle track 1";
        QTest::newRow("convert 5.1(side) to MOV") << convert << "side51" << "MOV" << QStringList{"v:160x120", "a:6"}
            << none << QStringList{"tags=5.1//fra,//fra"} << none;
        // Sound alone under a video name: the tools that need a picture refuse it, the others
        // treat it as sound.
        const QString soundOnly = QStringLiteral("holds sound only");
        QTest::newRow("crop audio-only MP4") << crop << "audio_mp4" << "" << QStringList{} << soundOnly << QStringList{} << none;
        QTest::newRow("GIF audio-only MP4") << gif << "audio_mp4" << "" << QStringList{} << soundOnly << QStringList{} << none;
        QTest::newRow("compress audio-only MP4") << compress << "audio_mp4" << "" << QStringList{"a:1"} << none
                                                 << QStringList{"smaller", "a:aac"} << none;
        QTest::newRow("convert audio-only MP4") << convert << "audio_mp4" << "" << QStringList{"a:1"} << none
                                                << QStringList{"suffix=mp3", "a:mp3"} << none;
        // A clip under a second: its span in whole seconds is empty, the GIF is the whole clip.
        QTest::newRow("GIF of a clip under 1 s") << gif << "short" << "span:0:0" << QStringList{"v:640x480"} << none
                                                 << QStringList{"v:gif", "n:9"} << none;
        QTest::newRow("trim MP3 keeps 192 kb/s") << trim << "mp3_192" << "span:0:2" << QStringList{"a:1"} << none
                                                 << QStringList{"a:mp3:-:192"} << none;
        // Interlaced pictures keep their fields where the encoder writes them, else they are
        // deinterlaced, which the success page says; ASF keeps the picture times.
        const QStringList interlaced{"v:160x120", "a:1"};
        const QString deinterlaced = QStringLiteral("the picture was deinterlaced");
        QTest::newRow("trim interlaced TS") << trim << "interlaced" << "span:0:1" << interlaced << none
            << QStringList{"v:mpeg2video", "a:mp2", "fields=tt"} << none;
        QTest::newRow("convert interlaced to MP4") << convert << "interlaced" << "MP4" << interlaced << none
            << QStringList{"v:h264", "a:aac", "fields=tt"} << none;
        QTest::newRow("compress interlaced") << compress << "interlaced" << "" << interlaced << none
            << QStringList{"v:h264", "a:mp2", "fields=tt"} << none;
        QTest::newRow("convert interlaced to WMV") << convert << "interlaced" << "WMV" << interlaced << none
            << QStringList{"v:", "a:", "page=" + deinterlaced, "timely"} << none;
        QTest::newRow("compress WMV keeps picture times") << compress << "wmv_51" << "" << QStringList{"v:160x120", "a:6"}
            << none << QStringList{"v:h264", "a:ac3", "timely"} << none;
        // A font attached to styled subtitles goes along into Matroska; other containers cannot
        // hold it, which is asked about.
        const QStringList attached{"v:160x120", "a:1"};
        QTest::newRow("trim MKV with attachment") << trim << "attachment" << "" << attached << none
            << QStringList{"v:h264", "a:aac", "s:ass", "attachments=1"} << none;
        QTest::newRow("crop MKV with attachment") << crop << "attachment" << "" << attached << none
            << QStringList{"v:h264", "a:aac", "s:ass", "attachments=1"} << none;
        QTest::newRow("convert attachment to MKV") << convert << "attachment" << "MKV" << attached << none
            << QStringList{"v:h264", "a:aac", "s:ass", "attachments=1"} << none;
        QTest::newRow("convert attachment to MP4 asks") << convert << "attachment" << "MP4" << attached << none
            << QStringList{"v:h264", "a:aac", "s:mov_text", "attachments=0"} << "attachment 1";
    }
    void exports()
    {
        QFETCH(int, toolId);
        QFETCH(QString, input);
        QFETCH(QString, setup);
        QFETCH(QStringList, streams);
        QFETCH(QString, refusal);
        QFETCH(QStringList, codecs);
        QFETCH(QString, asks);
        const QString path = Fixture(input.toLatin1().constData());
        QVERIFY2(!path.isEmpty(), qPrintable(input));
        const ZvTool::MediaFacts facts = ZvTool::ProbeMedia(path);
        QVERIFY(facts.probed);

        QScopedPointer<BaseMediaTool> tool(MakeTool(toolId));
        tool->show();
        // The preview takes an .mp4 for a video by its name.
        const qint64 seconds =
            OpenProbed(tool.data(), path, facts, facts.hasVideo || QFileInfo(path).suffix() == QLatin1String("mp4"));
        QCoreApplication::processEvents(); // the conversion tool's lists follow one pass later
        if (toolId == BaseMediaTool::kTool_Crop)
            static_cast<CropMediaTool*>(tool.data())->SlotClickedReset();

        const QStringList choice = setup.split(QLatin1Char(':'));
        if (choice.value(0) == QLatin1String("span")) {
            tool->UpdateTrimPos(choice.value(1).toInt() * 1000, choice.value(2).toInt() * 1000, int(seconds * 1000));
        } else if (choice.value(0) == QLatin1String("grain")) {
            static_cast<DenoiseMediaTool*>(tool.data())->videoSwitch()->setChecked(true);
        } else if (choice.value(0) == QLatin1String("audio")) {
            SelectAudioFormat(static_cast<DecodeMediaTool*>(tool.data()), choice.value(1));
        } else if (toolId == BaseMediaTool::kTool_Decode) {
            SelectVideoFormat(static_cast<DecodeMediaTool*>(tool.data()), choice.value(0), choice.value(1));
        }

        if (toolId == BaseMediaTool::kTool_Crop && refusal.isEmpty()) {
            // The crop tool shows the size it writes.
            QStringList texts;
            for (QLabel* label : tool->findChildren<QLabel*>())
                texts << label->text();
            const QString shown = QStringLiteral("Output size: %1 x %2")
                                      .arg(streams.value(0).mid(2).section('x', 0, 0), streams.value(0).section('x', 1));
            QVERIFY2(texts.contains(shown), qPrintable(texts.join('|')));
        }

        QTemporaryDir out;
        tool->savePathEdit()->setText(out.path());
        tool->fileNameEdit()->setText(QStringLiteral("result"));
        if (!refusal.isEmpty()) {
            QString text;
            AnswerNextBox(QMessageBox::Ok, &text);
            tool->SlotClickedExport();
            QVERIFY2(text.contains(refusal), qPrintable(text));
            QVERIFY(tool->IsHandleFinished());
            QVERIFY(!tool->exportBox() || !tool->exportBox()->isVisible());
            QCOMPARE(Entries(out.path()), QStringList());
            return;
        }
        const QStringList args = tool->GetHandleArguments(path, out.path() + "/x." + tool->GetOutputSuffix(QFileInfo(path).suffix()),
                                                          QFileInfo(path).suffix());
        // A file of the chosen name is there already: the new one gets a free name, which the
        // success page shows.
        const QString taken = out.path() + "/result." + tool->GetOutputSuffix(QFileInfo(path).suffix());
        QVERIFY(QFile(taken).open(QIODevice::WriteOnly));
        QString question;
        if (!asks.isEmpty())
            AnswerNextBox(ZvWidgets::ZvMessageBox::Right_Button, &question);
        QVERIFY2(ExportThrough(tool.data()), qPrintable(args.join(' ')));
        QVERIFY2(question.contains(asks), qPrintable(question));
        QCOMPARE(Entries(out.path()).size(), 2);
        QCOMPARE(QFileInfo(tool->outputPath()).fileName(), "result(1)." + QFileInfo(taken).suffix());
        QStringList page;
        for (QLabel* label : tool->exportBox()->findChildren<QLabel*>())
            page << label->text();
        QVERIFY2(page.join('|').contains("Saved as " + QFileInfo(tool->outputPath()).fileName()), qPrintable(page.join('|')));
        QCOMPARE(DecodeErrors(tool->outputPath()), QString());
        StreamFields written;
        QVERIFY2(ProbeFields(tool->outputPath(), &written), "ffprobe did not finish");
        QCOMPARE(Streams(written), streams);
        if (toolId == BaseMediaTool::kTool_Compress) {
            // A result that is not smaller says so in place of success.
            const qint64 before = QFileInfo(path).size(), after = QFileInfo(tool->outputPath()).size();
            QVERIFY2(tool->GetSuccessNote().isEmpty() == (after < before),
                     qPrintable(QStringLiteral("%1 -> %2: %3").arg(before).arg(after).arg(tool->GetSuccessNote())));
        }
        // Checks of the picture's and file's times: "first=N" the number of the first picture,
        // "length=S" the file's length in seconds with every stream starting together,
        // "chapters=..." as Chapters() gives them.
        for (int i = codecs.size() - 1; i >= 0; --i) {
            const QString check = codecs.at(i);
            const QString value = check.section(QLatin1Char('='), 1);
            if (check.startsWith(QLatin1String("first="))) {
                QCOMPARE(PictureNumber(tool->outputPath()), value.toInt() % 64);
            } else if (check.startsWith(QLatin1String("length="))) {
                double spread = 0, length = 0;
                Timeline(tool->outputPath(), &spread, &length);
                QVERIFY2(spread < 0.1 && qAbs(length - value.toDouble()) < 0.15,
                         qPrintable(QStringLiteral("streams %1 s apart, %2 s long").arg(spread).arg(length)));
            } else if (check.startsWith(QLatin1String("tags="))) {
                QCOMPARE(SoundAndSubtitleTags(tool->outputPath()), value);
            } else if (check.startsWith(QLatin1String("fields="))) {
                QCOMPARE(FieldOrder(tool->outputPath()), value);
            } else if (check.startsWith(QLatin1String("page="))) {
                QVERIFY2(page.join('|').contains(value), qPrintable(page.join('|')));
            } else if (check.startsWith(QLatin1String("timely"))) {
                const double delay = FirstPictureDelay(tool->outputPath());
                QVERIFY2(qAbs(delay) < 0.001, qPrintable(QStringLiteral("first picture %1 s late").arg(delay)));
            } else if (check.startsWith(QLatin1String("attachments="))) {
                int attached = 0;
                for (const QMap<QString, QString>& f : written)
                    attached += f.value(QStringLiteral("codec_type")) == QLatin1String("attachment");
                QCOMPARE(attached, value.toInt());
            } else if (check.startsWith(QLatin1String("chapters="))) {
                QCOMPARE(Chapters(tool->outputPath()), value);
            } else if (check.startsWith(QLatin1String("suffix="))) {
                QCOMPARE(QFileInfo(tool->outputPath()).suffix(), value);
            } else if (check == QLatin1String("smaller")) {
                QVERIFY2(QFileInfo(tool->outputPath()).size() < QFileInfo(path).size(),
                         qPrintable(QStringLiteral("%1 -> %2").arg(QFileInfo(path).size())
                                        .arg(QFileInfo(tool->outputPath()).size())));
            } else {
                continue;
            }
            codecs.removeAt(i);
        }
        if (codecs.isEmpty())
            return;
        if (codecs.last().startsWith(QLatin1String("n:")))
            QCOMPARE(PictureCount(tool->outputPath()), codecs.takeLast().mid(2).toInt());
        const QStringList actual = Codecs(written);
        QCOMPARE(actual.size(), codecs.size());
        for (int i = 0; i < codecs.size(); ++i)
            QVERIFY2(actual.at(i).startsWith(codecs.at(i)), qPrintable(actual.join(' ')));
    }

    // Subtitles drawn as pictures (DVD, Blu-ray) fit the whole picture only: a crop leaves them
    // out and asks, while text subtitles and other tools keep them.
    void pictureSubtitlesOfCrop_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("textSubtitle");
        QTest::addColumn<bool>("kept");
        QTest::newRow("cropped DVD subtitles") << "crop=160:96:0:12" << false << false;
        QTest::newRow("cropped text subtitles") << "crop=160:96:0:12" << true << true;
        QTest::newRow("whole DVD subtitles") << "" << false << true;
        QTest::newRow("scaled DVD subtitles") << "scale=320:240" << false << true;
    }
    void pictureSubtitlesOfCrop()
    {
        QFETCH(QString, filter);
        QFETCH(bool, textSubtitle);
        QFETCH(bool, kept);
        ZvTool::MediaFacts facts;
        facts.valid = facts.probed = facts.hasVideo = true;
        facts.videoStream = 0;
        facts.videoSize = QSize(160, 120);
        facts.videoCodecId = AV_CODEC_ID_H264;
        ZvTool::StreamFacts video;
        video.index = 0;
        video.kind = 'v';
        video.codecId = AV_CODEC_ID_H264;
        ZvTool::StreamFacts subs;
        subs.index = 1;
        subs.kind = 's';
        subs.codecId = textSubtitle ? AV_CODEC_ID_SUBRIP : AV_CODEC_ID_DVD_SUBTITLE;
        subs.textSubtitle = textSubtitle;
        facts.streams << video << subs;
        QStringList args{"-i", "in.mkv"};
        if (!filter.isEmpty())
            args << "-vf" << filter;
        args << "out.mkv";
        const QStringList fitted = ZvTool::FitToEncoders(args, facts);
        QCOMPARE(fitted.contains(QStringLiteral("0:1")), kept);
        const QList<ZvTool::LeftOutStream> left = ZvTool::LeftOutStreams(fitted, facts);
        QCOMPARE(left.size(), kept ? 0 : 1);
        if (!kept)
            QCOMPARE(left.first().kind, 's');
    }
};

ZV_TEST_MAIN(TestAwkwardInputs)
#include "tst_awkwardinputs.moc"
