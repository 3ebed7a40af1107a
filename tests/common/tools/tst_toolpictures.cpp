// The picture's shape, fields, depth, chroma, transparency and rate, and a sound file's cover,
// through the tools with the real ffmpeg: inputs made as camcorders (interlaced), DVDs
// (anamorphic), phones (10-bit HEVC, HLG), editors (H.264 High 10 and 4:2:2, ProRes, VP9 with
// transparency) and sound files with a cover make them; each row exports through the tool's engine
// and reads the new file back (ffprobe, a full decode), not the argument list.

#include "BaseMedia.h"
#include "CompressMediaTool.h"
#include "CropSettingBlock.h"
#include "DenoiseMediaTool.h"
#include "CropMediaTool.h"
#include "DecodeMediaTool.h"
#include "EditMediaTool.h"
#include "GifMediaTool.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "ZvLineEdits.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

QString Fixture(const QString& name)
{
    const QString tone = QStringLiteral("sine=frequency=440:duration=2");
    if (name == QLatin1String("interlaced")) // H.264 of fields, top field first (a camcorder's 1080i, smaller)
        return ZvTest::MakeFixture(QStringLiteral("pic_interlaced.mts"),
                                   {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=2", "-f", "lavfi",
                                    "-i", tone, "-vf", "setfield=tff", "-flags", "+ilme+ildct", "-top", "1", "-c:v",
                                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-f",
                                    "mpegts"});
    if (name == QLatin1String("dvd")) // 16:9 DVD: 720x576 of 64:45 pixels, fields, AC-3
        return ZvTest::MakeFixture(QStringLiteral("pic_anamorphic.vob"),
                                   {"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25:duration=2", "-f", "lavfi",
                                    "-i", tone, "-vf", "setsar=64/45,setfield=tff", "-flags", "+ilme+ildct", "-top",
                                    "1", "-c:v", "mpeg2video", "-b:v", "4M", "-c:a", "ac3", "-f", "vob"});
    if (name == QLatin1String("hevc10") || name == QLatin1String("hlg")) { // a phone's 10-bit HEVC (HLG)
        // Grain, as a phone's sensor gives: the encoder has to spend its rate on it.
        QStringList args{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=2,noise=alls=30:allf=t", "-f",
                         "lavfi", "-i", tone,
                         "-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error", "-b:v", "2M",
                         "-pix_fmt", "yuv420p10le", "-tag:v", "hvc1", "-c:a", "aac", "-shortest"};
        if (name == QLatin1String("hlg"))
            args << "-color_primaries" << "bt2020" << "-color_trc" << "arib-std-b67" << "-colorspace" << "bt2020nc";
        return ZvTest::MakeFixture(QStringLiteral("pic_%1_grain.mp4").arg(name), args);
    }
    if (name == QLatin1String("25fps"))
        return ZvTest::MakeFixture(QStringLiteral("pic_25fps.mp4"),
                                   {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi",
                                    "-i", tone, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                    "-c:a", "aac", "-shortest"});
    // A second of an editor's or a camera's deeper pictures: H.264 at High 10 and High 4:2:2,
    // ProRes at a profile, and VP9 whose left half is see-through.
    const QString picture = QStringLiteral("testsrc2=size=320x240:rate=25:duration=1");
    const QString second = QStringLiteral("sine=frequency=440:duration=1");
    const QMap<QString, QString> h264{{"h264_10", "yuv420p10le"}, {"h264_422_10", "yuv422p10le"},
                                      {"h264_422", "yuv422p"}};
    if (h264.contains(name))
        return ZvTest::MakeFixture(QStringLiteral("pic_%1.mp4").arg(name),
                                   {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", second, "-c:v", "libx264",
                                    "-preset", "ultrafast", "-pix_fmt", h264.value(name), "-c:a", "aac", "-shortest"});
    const QMap<QString, QString> prores{{"prores_standard", "2"}, {"prores_hq", "3"}, {"prores_4444", "4"}};
    if (prores.contains(name))
        return ZvTest::MakeFixture(QStringLiteral("pic_%1.mov").arg(name),
                                   {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", second, "-c:v", "prores_ks",
                                    "-profile:v", prores.value(name), "-pix_fmt",
                                    name == QLatin1String("prores_4444") ? "yuva444p10le" : "yuv422p10le", "-c:a",
                                    "pcm_s16le", "-shortest"});
    if (name == QLatin1String("alpha"))
        return ZvTest::MakeFixture(QStringLiteral("pic_alpha.webm"),
                                   {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", second, "-vf",
                                    "format=yuva420p,geq=lum='lum(X,Y)':cb='cb(X,Y)':cr='cr(X,Y)':a='if(lt(X,160),64,255)'",
                                    "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-pix_fmt",
                                    "yuva420p", "-c:a", "libopus", "-shortest"});
    if (name == QLatin1String("cover")) // AAC in .m4a with a JPEG cover
        return ZvTest::MakeFixture(QStringLiteral("pic_cover.m4a"),
                                   {"-f", "lavfi", "-i", tone, "-f", "lavfi", "-i", "testsrc=size=64x64:duration=1",
                                    "-map", "0:a", "-map", "1:v", "-frames:v", "1", "-c:v", "mjpeg", "-disposition:v",
                                    "attached_pic", "-c:a", "aac"});
    return QString();
}

// One ffprobe entry of a file's first picture stream ("codec_name", "field_order", ...);
// covers count too.
QString VideoEntry(const QString& path, const char* entry)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            QStringLiteral("stream=%1").arg(QLatin1String(entry)), "-of",
                                            "default=nw=1:nk=1", path},
                &out);
    // A transport stream's programs list the stream again, on later lines.
    return QString::fromLatin1(out.split('\n').value(0).trimmed());
}

// The value of a tag of the file's first picture stream, whatever the case of its name.
QString VideoTag(const QString& path, const QString& tag)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream_tags",
                                            "-of", "default=nw=1", path},
                &out);
    for (const QByteArray& line : out.split('\n')) {
        const QString text = QString::fromUtf8(line.trimmed());
        if (text.section(QLatin1Char('='), 0, 0).compare(QStringLiteral("TAG:") + tag, Qt::CaseInsensitive) == 0)
            return text.section(QLatin1Char('='), 1);
    }
    return QString();
}

// The least opacity (0 to 255) in the first picture as libvpx decodes it (the decoder that reads
// VP8/VP9 transparency); -1 when the picture has no transparency plane.
int LeastOpacity(const QString& path)
{
    QByteArray out;
    if (ZvTest::Run(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-c:v", "libvpx-vp9", "-i", path, "-frames:v",
                                               "1", "-vf", "alphaextract,format=gray", "-f", "rawvideo", "-"},
                    &out)
            != 0
        || out.isEmpty())
        return -1;
    int least = 255;
    for (const char c : out)
        least = qMin(least, int(uchar(c)));
    return least;
}

// The streams in short: "v:WxH", "cover", "a" per stream, in stream order.
QStringList Streams(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries",
                                            "stream=codec_type,width,height:stream_disposition=attached_pic", "-of",
                                            "compact=p=0:nk=1", path},
                &out);
    QStringList streams;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('|');
        if (f.value(0) == "video")
            streams << (f.value(3) == "1" ? QStringLiteral("cover") : QStringLiteral("v:%1x%2").arg(f.value(1), f.value(2)));
        else if (f.value(0) == "audio")
            streams << QStringLiteral("a");
    }
    return streams;
}

// The shortest and longest step between the first 30 pictures' times, in milliseconds.
void PictureSteps(const QString& path, double* shortest, double* longest)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#30",
                                            "-show_entries", "frame=best_effort_timestamp_time", "-of", "csv=p=0",
                                            path},
                &out);
    QList<double> times;
    for (const QByteArray& line : out.split('\n')) {
        bool ok = false;
        const double t = line.trimmed().replace(",", "").toDouble(&ok);
        if (ok)
            times << t * 1000;
    }
    *shortest = 1e9;
    *longest = -1;
    for (int i = 1; i < times.size(); ++i) {
        *shortest = qMin(*shortest, times.at(i) - times.at(i - 1));
        *longest = qMax(*longest, times.at(i) - times.at(i - 1));
    }
}

} // namespace

class TestToolPictures : public QObject
{
    Q_OBJECT
private slots:
    void exports_data()
    {
        QTest::addColumn<int>("toolId");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("setup");   // as ExportRun::Apply takes it: "MKV", "MP4:360P", "audio:MP3",
                                              // "crop:x,y,w,h", "span:s:e", "grain"
        QTest::addColumn<QStringList>("streams"); // what the new file holds, as Streams() gives it
        QTest::addColumn<QStringList>("checks");  // "entry=value" of the first picture stream, or a named check

        const int trim = BaseMediaTool::kTool_Edit, convert = BaseMediaTool::kTool_Decode,
                  crop = BaseMediaTool::kTool_Crop, gif = BaseMediaTool::kTool_Gif,
                  compress = BaseMediaTool::kTool_Compress, denoise = BaseMediaTool::kTool_Denoise;
        // Fields: a smaller picture is made from the deinterlaced whole pictures and flagged
        // progressive; a crop keeps the fields, their order and the lines of each.
        QTest::newRow("convert interlaced to 360P") << convert << "interlaced" << "MP4:360P"
            << QStringList{"v:480x360", "a"}
            << QStringList{"field_order=progressive", "page=the picture was deinterlaced"};
        // Anamorphic pictures come out in the shape they are shown in, in square pixels.
        QTest::newRow("GIF of a 16:9 DVD") << gif << "dvd" << "span:0:1" << QStringList{"v:854x480"}
            << QStringList{"sample_aspect_ratio=1:1"};
        QTest::newRow("crop of a 16:9 DVD to VOB") << crop << "dvd" << "crop:0,0,640,360"
            << QStringList{"v:910x360", "a"}
            << QStringList{"sample_aspect_ratio=1:1", "display_aspect_ratio=91:36", "field_order=tt",
                           "label=Output size: 910 x 360"};
        // A phone's 10-bit HEVC stays HEVC at its depth, at the source's rate where nothing asks
        // for less; HLG stays tagged only on a 10-bit picture.
        QTest::newRow("trim 10-bit HEVC") << trim << "hevc10" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=hevc", "pix_fmt=yuv420p10le", "rate"};
        QTest::newRow("crop 10-bit HEVC") << crop << "hevc10" << "crop:0,0,160,120" << QStringList{"v:160x120", "a"}
            << QStringList{"codec_name=hevc", "pix_fmt=yuv420p10le"};
        QTest::newRow("compress 10-bit HEVC") << compress << "hevc10" << "" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=hevc", "pix_fmt=yuv420p10le"};
        QTest::newRow("trim HLG") << trim << "hlg" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=hevc", "pix_fmt=yuv420p10le", "color_transfer=arib-std-b67"};
        QTest::newRow("convert HLG to 8-bit H.264") << convert << "hlg" << "MP4" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv420p", "color_transfer=bt709"};
        // Depth and chroma stay: H.264 at High 10 and High 4:2:2 in its own family, ProRes at its
        // profile in MOV; compress writes its own encoder at the source's depth and chroma.
        QTest::newRow("trim H.264 High 10") << trim << "h264_10" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv420p10le", "profile=High 10"};
        QTest::newRow("denoise H.264 High 10") << denoise << "h264_10" << "grain" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv420p10le", "profile=High 10"};
        QTest::newRow("trim H.264 4:2:2 10-bit") << trim << "h264_422_10" << "span:0:1"
            << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv422p10le", "profile=High 4:2:2"};
        QTest::newRow("compress H.264 4:2:2 10-bit") << compress << "h264_422_10" << ""
            << QStringList{"v:320x240", "a"} << QStringList{"codec_name=h264", "pix_fmt=yuv422p10le"};
        QTest::newRow("trim H.264 4:2:2 8-bit") << trim << "h264_422" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv422p", "profile=High 4:2:2"};
        QTest::newRow("trim ProRes 422") << trim << "prores_standard" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=prores", "profile=Standard", "pix_fmt=yuv422p10le"};
        QTest::newRow("crop ProRes 422 HQ") << crop << "prores_hq" << "crop:0,0,160,120"
            << QStringList{"v:160x120", "a"} << QStringList{"codec_name=prores", "profile=HQ", "pix_fmt=yuv422p10le"};
        QTest::newRow("denoise ProRes 422") << denoise << "prores_standard" << "grain" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=prores", "profile=Standard", "pix_fmt=yuv422p10le"};
        QTest::newRow("compress ProRes 422") << compress << "prores_standard" << "" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "pix_fmt=yuv422p10le", "profile=High 4:2:2"};
        QTest::newRow("trim ProRes 4444 with alpha") << trim << "prores_4444" << "span:0:1"
            << QStringList{"v:320x240", "a"} << QStringList{"codec_name=prores", "profile=4444", "pix_fmt=yuva444p12le"};
        QTest::newRow("denoise 10-bit HEVC") << denoise << "hevc10" << "grain" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=hevc", "pix_fmt=yuv420p10le"};
        // Transparency stays where the container and the codec hold it; elsewhere none is claimed.
        QTest::newRow("trim VP9 with alpha") << trim << "alpha" << "span:0:1" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=vp9", "tag:alpha_mode=1", "alpha=see-through"};
        QTest::newRow("compress VP9 with alpha") << compress << "alpha" << "" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=vp9", "tag:alpha_mode=1", "alpha=see-through"};
        QTest::newRow("convert VP9 with alpha to MKV") << convert << "alpha" << "MKV" << QStringList{"v:320x240", "a"}
            << QStringList{"codec_name=h264", "tag:alpha_mode="};
        // The chosen rate is constant whatever the container stores times in.
        QTest::newRow("convert 25 fps to MKV at 30") << convert << "25fps" << "MKV" << QStringList{"v:160x120", "a"}
            << QStringList{"steps"};
        QTest::newRow("convert 25 fps to FLV at 30") << convert << "25fps" << "FLV" << QStringList{"v:160x120", "a"}
            << QStringList{"steps"};
        QTest::newRow("convert 25 fps to MP4 at 30") << convert << "25fps" << "MP4" << QStringList{"v:160x120", "a"}
            << QStringList{"steps"};
        // A sound file's cover goes along into the formats that hold one.
        QTest::newRow("convert M4A with cover to MP3") << convert << "cover" << "audio:MP3" << QStringList{"a", "cover"}
                                                       << QStringList{};
        QTest::newRow("convert M4A with cover to M4A") << convert << "cover" << "audio:M4A" << QStringList{"a", "cover"}
                                                       << QStringList{};
        QTest::newRow("convert M4A with cover to FLAC") << convert << "cover" << "audio:FLAC"
                                                        << QStringList{"a", "cover"} << QStringList{};
        QTest::newRow("convert M4A with cover to WAV") << convert << "cover" << "audio:WAV" << QStringList{"a"}
                                                       << QStringList{};
    }
    void exports()
    {
        QFETCH(int, toolId);
        QFETCH(QString, input);
        QFETCH(QString, setup);
        QFETCH(QStringList, streams);
        QFETCH(QStringList, checks);
        const QString path = Fixture(input);
        ExportRun run;
        QVERIFY2(run.Open(toolId, path), qPrintable(input + ": " + run.error));
        run.Apply(setup);
        BaseMediaTool* tool = run.tool.data();

        // The crop tool shows the size it writes.
        for (const QString& check : checks) {
            if (!check.startsWith(QLatin1String("label=")))
                continue;
            QStringList texts;
            for (QLabel* label : tool->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY2(texts.contains(check.mid(6)), qPrintable(texts.join('|')));
        }

        QVERIFY2(run.Export(), qPrintable(run.error));
        const QString written = run.written;
        QCOMPARE(Streams(written), streams);

        QStringList page;
        for (QLabel* label : tool->exportBox()->findChildren<QLabel*>())
            page << label->text();
        for (const QString& check : checks) {
            const QString key = check.section(QLatin1Char('='), 0, 0);
            const QString value = check.section(QLatin1Char('='), 1);
            if (key == QLatin1String("page")) {
                QVERIFY2(page.join('|').contains(value), qPrintable(page.join('|')));
            } else if (key == QLatin1String("label")) {
                continue; // read before the export
            } else if (key == QLatin1String("steps")) {
                // 30 fps: every step 33.3 ms, in containers of whole milliseconds 33 or 34.
                double shortest = 0, longest = 0;
                PictureSteps(written, &shortest, &longest);
                QVERIFY2(shortest > 32.5 && longest < 34.5,
                         qPrintable(QStringLiteral("steps of %1 to %2 ms").arg(shortest).arg(longest)));
            } else if (key == QLatin1String("rate")) {
                // The span's picture at about the source's rate (the same codec keeps its quality;
                // an encoder's rate control starts low on a span this short).
                const qint64 before = VideoEntry(path, "bit_rate").toLongLong();
                const qint64 after = VideoEntry(written, "bit_rate").toLongLong();
                QVERIFY2(before > 0 && after >= before * 6 / 10,
                         qPrintable(QStringLiteral("%1 -> %2 b/s").arg(before).arg(after)));
            } else if (key.startsWith(QLatin1String("tag:"))) {
                QCOMPARE(VideoTag(written, key.mid(4)), value);
            } else if (key == QLatin1String("alpha")) {
                const int least = LeastOpacity(written);
                QVERIFY2(least >= 0 && least < 128, qPrintable(QStringLiteral("least opacity %1").arg(least)));
            } else {
                QCOMPARE(VideoEntry(written, key.toLatin1().constData()), value);
            }
        }
    }

    // A sound format opened in the tools that need a picture gets the same answer as a sound
    // file under a video name.
    void soundFormatInPictureTool()
    {
        VideoBox box;
        box.SetVideoOnly(true);
        box.show();
        QString shown;
        AnswerNextBox(QMessageBox::Ok, &shown);
        box.OpenMediaFile(Fixture(QStringLiteral("cover")), 0);
        QVERIFY2(shown.contains(QLatin1String("holds sound only")), qPrintable(shown));
        QVERIFY(!box.engine()->isReady());
    }
};

ZV_TEST_MAIN(TestToolPictures)
#include "tst_toolpictures.moc"
