/*
 * Checks the GIF tool on three levels: the ffmpeg arguments it builds, the GIFs those arguments
 * make, and the fields and windows a user works with. The helpers at the top make source clips
 * with ffmpeg and read results back with ffprobe or ffmpeg, so a GIF is judged by its pictures and
 * shape as well as by the tool's own report. Tests open media with SetMediaProperty, then set
 * span, crop and options, then ask for arguments or export. The opening resets the crop a little
 * later, on the event loop, so tests that depend on the crop wait for that reset first or stay off
 * the loop.
 */
#include "BaseMedia.h"
#include "CropSettingBlock.h"
#include "GifMediaTool.h"
#include "ToolBox.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "VideoMask.h"
#include "ZvLineEdits.h"
#include "ZvRangeSlider.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

// Turns whole seconds into the QTime the span boxes hold, so T(5) is 00:00:05. QTime wraps at 24
// hours, far above the spans used here.
QTime T(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

// Asks ffprobe for the first video stream, which prints a line such as "360,480". A failed run or
// any other number of fields gives an invalid QSize, which equals no real size, so the caller's
// comparison fails.
QSize ProbeSize(const QString& path)
{
    QByteArray out;
    if (ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                 "stream=width,height", "-of", "csv=p=0", path},
                    &out) != 0)
        return QSize();
    const QList<QByteArray> parts = out.trimmed().split(',');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// Decodes the whole file into the null output, which writes nothing. With -xerror ffmpeg stops
// with a non-zero exit code on an error, where it would otherwise carry on past damaged pictures
// and could still return 0.
bool DecodesCleanly(const QString& path)
{
    return ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"}) == 0;
}

// Sources of the GIF table, made by ffmpeg on first use; an empty path for an unknown name.
// "numbered" pictures carry their number n as the brightness of a 32 x 32 block at the top
// left, 16 * (n mod 16) (read back by FirstPictureNumber).
QString GifSource(const QString& name)
{
    // The product of the two lt() terms is 1 only inside the block, so the other pixels keep the
    // test picture's brightness. Picture 375 gets 16 * (375 mod 16) = 16 * 7 = 112. The single
    // quotes keep the commas of the expressions from being read as filter separators.
    const QString numbered = QStringLiteral("testsrc=size=160x120:rate=25:duration=20,"
                                            "geq=lum='if(lt(X,32)*lt(Y,32),16*mod(N,16),lum(X,Y))'"
                                            ":cb='cb(X,Y)':cr='cr(X,Y)'");
    // The test source makes RGB pictures; without yuv420p libx264 would choose a 4:4:4 format,
    // unlike ordinary clips.
    const QStringList x264{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    // At 25 pictures a second, -g 50 puts key frames at most 2 s apart, and -bf 2 allows two
    // B-frames in a row, so pictures are stored in another order than they are shown.
    const QStringList mpeg2{"-c:v", "mpeg2video", "-g", "50", "-bf", "2", "-b:v", "1M"};
    auto source = [](const char* graph) { return QStringList{"-f", "lavfi", "-i", QLatin1String(graph)}; };
    if (name == QLatin1String("square 16:9"))
        return ZvTest::MakeFixture("gif_square_192x108.mp4", source("testsrc=size=192x108:rate=25:duration=2") + x264);
    if (name == QLatin1String("4K shape")) // the shape of 4096 x 2160
        return ZvTest::MakeFixture("gif_4k_512x270.mp4", source("testsrc=size=512x270:rate=25:duration=2") + x264);
    // The elements are wider than high: 144 * 4/3 = 192, so the picture is shown as 192:108, which
    // is 16:9, although it is stored as 4:3.
    if (name == QLatin1String("camcorder"))
        return ZvTest::MakeFixture("gif_camcorder_144x108.mp4",
                                   source("testsrc=size=144x108:rate=25:duration=2,setsar=4/3") + x264);
    // Here 720 * 32/27 = 853.3 against a height of 480 gives 16:9. The vob format writes an MPEG
    // program stream, as on a disc.
    if (name == QLatin1String("DVD")) // 16:9
        return ZvTest::MakeFixture("gif_dvd_720x480.mpg",
                                   source("testsrc=size=720x480:rate=25:duration=1,setsar=32/27") + mpeg2
                                       + QStringList{"-f", "vob"});
    if (name == QLatin1String("anamorphic"))
        return ZvTest::MakeFixture("gif_sar32_27_320x240.mp4",
                                   source("testsrc=size=320x240:rate=25:duration=2,setsar=32/27") + x264);
    if (name == QLatin1String("WebM"))
        return ZvTest::MakeFixture("gif_webm_192x108.webm", source("testsrc=size=192x108:rate=25:duration=2")
                                                                + QStringList{"-c:v", "libvpx-vp9", "-deadline",
                                                                              "realtime", "-b:v", "200k"});
    // The graph has no duration and would run without end; -frames:v stops it after three
    // pictures, which is 3 / 25 = 0.12 s.
    if (name == QLatin1String("3 pictures"))
        return ZvTest::MakeFixture("gif_3frames_192x108.mp4",
                                   source("testsrc=size=192x108:rate=25") + x264 + QStringList{"-frames:v", "3"});
    // The colour options tag the stream as BT.2020 with the PQ curve, and the pixel format gives
    // it 10 bits. The tags make a reader treat the plain test picture as high dynamic range.
    if (name == QLatin1String("HDR10"))
        return ZvTest::MakeFixture("gif_hdr10_320x180.mp4",
                                   source("testsrc=size=320x180:rate=25:duration=2")
                                       + QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                                                     "log-level=error", "-pix_fmt", "yuv420p10le", "-color_primaries",
                                                     "bt2020", "-color_trc", "smpte2084", "-colorspace", "bt2020nc"});
    // The four numbered sources share these input arguments and differ in codec and container, so
    // a deep cut can be compared between containers with the same picture numbers.
    QStringList numberedArgs = QStringList{"-f", "lavfi", "-i", numbered};
    if (name == QLatin1String("numbered MP4"))
        return ZvTest::MakeFixture("gif_numbered20s.mp4", numberedArgs + x264 + QStringList{"-g", "50", "-bf", "2"});
    if (name == QLatin1String("numbered MKV"))
        return ZvTest::MakeFixture("gif_numbered20s.mkv", numberedArgs + x264 + QStringList{"-g", "50", "-bf", "2"});
    if (name == QLatin1String("numbered TS"))
        return ZvTest::MakeFixture("gif_numbered20s.ts", numberedArgs + mpeg2);
    if (name == QLatin1String("numbered PS"))
        return ZvTest::MakeFixture("gif_numbered20s.mpg", numberedArgs + mpeg2 + QStringList{"-f", "vob"});
    // An unknown name ends here, and exports() stops at its check for an empty path.
    return QString();
}

// The first picture of a file as ffprobe reads it: "WxH SAR" of its stream.
QString ShapeOf(const QString& path)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "stream=width,height,sample_aspect_ratio", "-of", "csv=p=0", path},
                &out);
    const QList<QByteArray> parts = out.trimmed().split(',');
    // A line such as "854,480,1:1" becomes "854x480 1:1". If the fields are not three, the raw
    // text is returned, so the failed comparison shows what ffprobe printed.
    return parts.size() == 3 ? QStringLiteral("%1x%2 %3").arg(QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1]),
                                                              QString::fromLatin1(parts[2]))
                             : QString::fromLatin1(out);
}

// The number of a "numbered" GIF's first picture (modulo 16), -1 when unreadable.
int FirstPictureNumber(const QString& path)
{
    // The crop takes a tenth of the picture, starting a fortieth in from the top left. On a
    // 640x480 GIF that is 64x48 at 16,12, well inside the block, which has grown from 32 to 128
    // pixels, so blurred edges from the scaling stay out of the average.
    const double average = FirstPictureBrightness(path, QStringLiteral("format=gray,crop=iw/10:ih/10:iw/40:ih/40"));
    // An average near 112 gives 112 / 16 = 7. Rounding absorbs the small shifts that the codec and
    // the palette cause.
    return average >= 0 ? qRound(average / 16) % 16 : -1;
}

// How close a GIF's first picture is to the first picture of the source drawn through `filters`
// at the GIF's size, in dB (PSNR of the RGB pictures); -1 when unreadable.
double PsnrOfFirstPicture(const QString& gif, const QString& source, const QString& filters, const QSize& size)
{
    QByteArray out;
    // Both inputs are cut to one picture, and the source is scaled to the GIF's size because psnr
    // needs equal sizes. The comma after the filters is added only when there are some; an empty
    // filter between two commas would make the graph invalid.
    const QString graph =
        QStringLiteral("[0:v]trim=end_frame=1,format=rgb24[a];[1:v]trim=end_frame=1,%1%2scale=%3:%4:flags=lanczos,"
                       "format=rgb24[b];[a][b]psnr")
            .arg(filters, filters.isEmpty() ? QString() : QStringLiteral(","))
            .arg(size.width())
            .arg(size.height());
    QProcess p;
    // The psnr filter logs its result at info level on the error output, so a quieter -v would
    // leave nothing to read.
    p.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "info", "-i", gif, "-i", source, "-lavfi", graph, "-f",
                                       "null", "-"});
    // This is false on a timeout and also when ffmpeg could not start; both count as unreadable.
    if (!p.waitForFinished(60000))
        return -1;
    const QString text = QString::fromUtf8(p.readAllStandardError());
    // The exit code is not looked at: a run that failed before the summary has no "average:" in
    // its text and ends in -1.
    const int at = text.lastIndexOf(QStringLiteral("average:"));
    if (at < 0)
        return -1;
    // Skips the eight characters of "average:" and reads up to the next space, so "average:35.20
    // min:..." gives 35.20. Identical pictures are reported as "inf"; 100 stands for that, so the
    // value stays finite in differences and messages.
    const QString value = text.mid(at + 8).section(QLatin1Char(' '), 0, 0);
    return value == QLatin1String("inf") ? 100.0 : value.toDouble();
}

// Starts an export and runs the event loop for up to 60 s until it ends. No export box means the
// tool refused before starting. True says that the export finished, not that it succeeded, so the
// caller still has to check the box's page.
bool ExportWithTool(GifMediaTool* tool)
{
    tool->SlotClickedExport();
    if (!tool->exportBox())
        return false;
    return QTest::qWaitFor([tool] { return tool->IsHandleFinished(); }, 60000);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot X is run once for each row that X_data adds.
// The test functions build their own tool or window, so no tool state passes from one row to the
// next.
class TestGifTool : public QObject
{
    Q_OBJECT
private slots:
    // Rows give list indexes, not values: resolution 0, 1, 2 stands for heights 270, 480, 720 and
    // frame rate 0, 1, 2 for 10, 15, 24. The graph is compared as exact text, so a change in the
    // order of filters shows up here too.
    void arguments_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("order");
        QTest::addColumn<QRect>("crop");
        QTest::addColumn<QString>("graph");
        // The pictures are split in two because palettegen has to see the whole span before it
        // gives its one palette, while paletteuse needs the same pictures again to draw them with
        // it.
        const QString palette = QStringLiteral(",split[s0][s1];[s0]palettegen[p];[s1][p]paletteuse");
        // The width comes from the shown shape and is forced even: 2 * round(480 * 16/9 / 2) = 2 *
        // 427 = 854. As dar already includes the shape of the picture elements, setsar=1 follows
        // to mark the result as square.
        QTest::newRow("defaults, whole frame")
            << 1 << 1 << 0 << QRect(0, 0, 1920, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1920:1080:0:0,fps=15,scale=2*round(oh*dar/2):480:flags=lanczos,setsar=1" + palette;
        // Reverse comes after the trim, so it holds the pictures of the span in memory and not
        // those of the whole file.
        QTest::newRow("reverse")
            << 1 << 1 << 1 << QRect(0, 0, 1920, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1920:1080:0:0,fps=15,scale=2*round(oh*dar/2):480:flags=lanczos,setsar=1,reverse" + palette;
        QTest::newRow("small square, space-saving")
            << 0 << 0 << 0 << QRect(420, 0, 1080, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1080:1080:420:0,fps=10,scale=2*round(oh*dar/2):270:flags=lanczos,setsar=1" + palette;
        QTest::newRow("large, ultra-smooth, odd part")
            << 2 << 2 << 0 << QRect(1, 3, 333, 201)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=333:201:1:3,fps=24,scale=2*round(oh*dar/2):720:flags=lanczos,setsar=1" + palette;
    }
    void arguments()
    {
        QFETCH(int, resolution);
        QFETCH(int, frameRate);
        QFETCH(int, order);
        QFETCH(QRect, crop);
        QFETCH(QString, graph);
        GifMediaTool tool;
        // The defaults are read before media is opened and before the row's indexes are set: 480
        // lines, 15 pictures a second, forward.
        QCOMPARE(tool.resolutionList()->currentData().toInt(), 480);
        QCOMPARE(tool.frameRateList()->currentData().toInt(), 15);
        QCOMPARE(tool.orderList()->currentData().toBool(), false);
        tool.SetMediaProperty({{"file_path", "/m/a.mkv"},
                               {"duration", 60},
                               {"video_size", QSize(1920, 1080)},
                               {"trim_start_ms", 10000},
                               {"trim_end_ms", 15000}});
        tool.resolutionList()->setCurrentIndex(resolution);
        tool.frameRateList()->setCurrentIndex(frameRate);
        tool.orderList()->setCurrentIndex(order);
        // No event loop runs between here and the request for arguments, so the reset that follows
        // an opening cannot put the whole frame back over this crop.
        tool.SetCropSpinRect(crop);
        const QStringList args = tool.GetHandleArguments(QStringLiteral("/m/a.mkv"), QStringLiteral("/o/a.gif"),
                                                         QStringLiteral("mkv"));
        // The list has no -ss: for this path the span is cut by trim on the decoded pictures. The
        // value 0 after -loop makes the GIF repeat without end.
        QCOMPARE(args, QStringList({"-i", "/m/a.mkv", "-an", "-filter_complex", graph, "-loop", "0", "/o/a.gif"}));
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("mkv")), QStringLiteral("gif"));
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("MP4")), QStringLiteral("gif"));
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("GIF"));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(5000));
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Gif));
        // Only the start of the name is compared: the input's base name "a" followed by the tool's
        // "GIF" between underscores.
        QCOMPARE(tool.fileNameEdit()->text().left(6), QStringLiteral("a_GIF_"));
    }

    // A span far into a file seeks before the input, and makes the same GIF as decoding the
    // whole file up to it; a transport stream from a margin before the span found on the file.
    void seekBeforeTheInput_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("seeks");
        QTest::newRow("MP4 with B-frames") << "mp4" << true;
        QTest::newRow("MKV") << "mkv" << true;
        QTest::newRow("MPEG-TS") << "ts" << true;
    }
    void seekBeforeTheInput()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, seeks);
        const bool ts = suffix == QLatin1String("ts");
        // With key frames 2 s apart, the start at 7 s falls between the ones at 6 s and 8 s. A
        // seek that merely lands on a key frame would therefore begin with the wrong picture.
        QStringList make{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=12", "-g", "50", "-bf", "2"};
        make << "-c:v" << (ts ? "mpeg2video" : "libx264");
        if (!ts)
            make << "-preset" << "fast" << "-pix_fmt" << "yuv420p";
        const QString path = ZvTest::MakeFixture(QStringLiteral("gif_seek_12s.") + suffix, make);
        QVERIFY(!path.isEmpty());
        GifMediaTool tool;
        tool.SetMediaProperty({{"file_path", path},
                               {"is_video", true},
                               {"duration", 12},
                               {"video_size", QSize(160, 120)},
                               {"trim_start_ms", 7000},
                               {"trim_end_ms", 10000}});
        QTemporaryDir out;
        const QString made = out.filePath(QStringLiteral("made.gif"));
        const QStringList args = tool.GetHandleArguments(path, made, suffix);
        // Position 0 matters: ffmpeg applies -ss to the input only when it stands before that
        // input's -i.
        QCOMPARE(args.indexOf(QStringLiteral("-ss")) == 0, seeks);
        QCOMPARE(args.contains(QStringLiteral("-ss")), seeks);
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args), 0);
        // The same span cut from the decoded stream of the whole file.
        QStringList whole = args.mid(args.indexOf(QStringLiteral("-i")));
        const int graph = whole.indexOf(QStringLiteral("-filter_complex")) + 1;
        // Dropping what stood before -i removes the seek, so times count from the file's start
        // again. The first filter, up to its comma, is replaced by trim=7:10 and the rest of the
        // graph is kept, so the two runs differ only in how they reach the span.
        whole[graph] = QStringLiteral("trim=7:10") + whole.at(graph).mid(whole.at(graph).indexOf(QLatin1Char(',')));
        whole.last() = out.filePath(QStringLiteral("whole.gif"));
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + whole), 0);
        QFile a(made), b(whole.last());
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        // Two empty or broken files would also be equal, so the size is checked before the bytes
        // are compared.
        QVERIFY(bytes.size() > 1000);
        QVERIFY2(bytes == b.readAll(), qPrintable(args.join(' ')));
    }

    // GIFs from the sources that trip them, exported through the tool with the real ffmpeg and
    // read back with ffprobe: square picture elements at the shape the picture is shown in
    // (within 1 %), a picture of high dynamic range mapped to the ordinary range as the
    // converter maps it, and a span deep in a file seeked to before the input in every
    // container, starting at its first picture.
    void exports_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("shape");  // "WxH SAR" of the GIF
        QTest::addColumn<double>("shown");   // the source's shown width : height
        QTest::addColumn<int>("first");      // number of the first picture of a "numbered" source, -1: none
        QTest::addColumn<bool>("toneMapped");
        // The expected width is 2 * round(480 * shown / 2): 854 for 16:9, 910 for 4096:2160 and
        // 640 for 4:3.
        QTest::newRow("square 16:9") << "square 16:9" << 0 << 1 << "854x480 1:1" << 16.0 / 9 << -1 << false;
        QTest::newRow("4K shape") << "4K shape" << 0 << 1 << "910x480 1:1" << 4096.0 / 2160 << -1 << false;
        QTest::newRow("camcorder 4:3 elements") << "camcorder" << 0 << 1 << "854x480 1:1" << 16.0 / 9 << -1 << false;
        QTest::newRow("16:9 DVD") << "DVD" << 0 << 1 << "854x480 1:1" << 16.0 / 9 << -1 << false;
        // The shown shape is 10240 / 6480 = 1.580, and 480 * 1.580 = 758.5 gives the even width
        // 758.
        QTest::newRow("320x240, 32:27 elements") << "anamorphic" << 0 << 1 << "758x480 1:1"
                                                 << 320.0 * 32 / (240 * 27) << -1 << false;
        QTest::newRow("WebM") << "WebM" << 0 << 1 << "854x480 1:1" << 16.0 / 9 << -1 << false;
        // The clip lasts 0.12 s, so its span is 0 to 0 in whole seconds, and still a GIF is
        // expected. In zeroSpanFails the equal times lie inside a longer clip, and that export is
        // refused.
        QTest::newRow("3 pictures") << "3 pictures" << 0 << 0 << "854x480 1:1" << 16.0 / 9 << -1 << false;
        QTest::newRow("HDR10") << "HDR10" << 0 << 1 << "854x480 1:1" << 16.0 / 9 << -1 << true;
        // 15 s lies between key frames (every 2 s); picture 375 is number 7.
        QTest::newRow("deep cut MP4") << "numbered MP4" << 15 << 17 << "640x480 1:1" << 4.0 / 3 << 7 << false;
        QTest::newRow("deep cut MKV") << "numbered MKV" << 15 << 17 << "640x480 1:1" << 4.0 / 3 << 7 << false;
        QTest::newRow("deep cut TS") << "numbered TS" << 15 << 17 << "640x480 1:1" << 4.0 / 3 << 7 << false;
        QTest::newRow("deep cut PS") << "numbered PS" << 15 << 17 << "640x480 1:1" << 4.0 / 3 << 7 << false;
    }
    void exports()
    {
        QFETCH(QString, source);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, shape);
        QFETCH(double, shown);
        QFETCH(int, first);
        QFETCH(bool, toneMapped);
        const QString path = GifSource(source);
        QVERIFY2(!path.isEmpty(), qPrintable(source));
        const ZvTool::MediaFacts facts = ZvTool::ProbeMedia(path);
        QVERIFY(facts.probed);
        GifMediaTool tool;
        tool.show();
        const qint64 seconds = OpenProbed(&tool, path, facts, true);
        // The export must wait for this: a reset arriving later would change the crop during the
        // test.
        QTRY_COMPARE(tool.cropBlock()->CropRect(), QRect(QPoint(0, 0), facts.videoSize)); // the opening's Reset
        tool.UpdateTrimPos(start * 1000, end * 1000, int(seconds * 1000));
        QTemporaryDir out;
        tool.savePathEdit()->setText(out.path());
        tool.fileNameEdit()->setText(QStringLiteral("result"));
        // These arguments are for inspection and for failure messages; x.gif is not written by
        // this call. The export below goes through the tool itself and names its file from the
        // fields.
        const QStringList args = tool.GetHandleArguments(path, out.filePath("x.gif"), QFileInfo(path).suffix());
        QVERIFY2(ExportThrough(&tool), qPrintable(args.join(' ')));
        const QString gif = tool.outputPath();
        QCOMPARE(DecodeErrors(gif), QString());
        QCOMPARE(ShapeOf(gif), shape);
        // From "854x480 1:1" the part before the x gives 854; the part after it, cut at the space,
        // gives 480.
        const QSize size(shape.section('x', 0, 0).toInt(), shape.section('x', 1).section(' ', 0, 0).toInt());
        // The even width cannot match the shape exactly: 854 / 480 = 1.7792 against 1.7778 is 0.08
        // % off, well inside the 1 % allowed.
        QVERIFY2(qAbs(double(size.width()) / size.height() / shown - 1.0) < 0.01, qPrintable(shape));
        if (start > 0) {
            // Decoding starts near the span, never at the file's start.
            const int input = args.indexOf(QStringLiteral("-i"));
            // Only the arguments before -i are searched. An -ss after it would be an output
            // option, with which ffmpeg decodes from the start and throws the early pictures away.
            QVERIFY2(args.mid(0, input).contains(QStringLiteral("-ss")), qPrintable(args.join(' ')));
        }
        if (first >= 0)
            QCOMPARE(FirstPictureNumber(gif), first);
        if (toneMapped) {
            // The GIF is compared with the source drawn both ways. It has to be above 30 dB from
            // the mapped picture and more than 10 dB worse from the raw one: 35 and 22 pass, 35
            // and 27 fail. The second condition shows that the mapping really changed the picture.
            const double mapped = PsnrOfFirstPicture(gif, path, ZvTool::ToneMapFilters(facts, "yuv444p"), size);
            const double raw = PsnrOfFirstPicture(gif, path, QString(), size);
            QVERIFY2(mapped > 30 && raw < mapped - 10,
                     qPrintable(QStringLiteral("%1 dB from the tone-mapped picture, %2 dB from the raw one")
                                    .arg(mapped).arg(raw)));
        }
    }

    void spanFromTheMap_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("duration");
        // Without a range the span is the first 5 s, or the whole clip when it is shorter. Given
        // times are cut down to whole seconds, so 58500 ms becomes 58 s, and an end of -1 with no
        // known length becomes 0.
        QTest::newRow("3 s without range") << QVariantMap{{"duration", 3}} << 0 << 3 << 3;
        QTest::newRow("60 s without range") << QVariantMap{{"duration", 60}} << 0 << 5 << 5;
        QTest::newRow("range from the player")
            << QVariantMap{{"duration", 60}, {"trim_start_ms", 12000}, {"trim_end_ms", 17000}} << 12 << 17 << 5;
        QTest::newRow("range truncated")
            << QVariantMap{{"duration", 60}, {"trim_start_ms", 58500}, {"trim_end_ms", 60000}} << 58 << 60 << 2;
        QTest::newRow("no length") << QVariantMap{{"trim_start_ms", 0}, {"trim_end_ms", -1}} << 0 << 0 << 0;
    }
    void spanFromTheMap()
    {
        QFETCH(QVariantMap, map);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, duration);
        GifMediaTool tool;
        map.insert("file_path", "/m/a.mp4");
        map.insert("video_size", QSize(320, 240));
        // The spies are set up before the media is opened, so signals sent during the opening are
        // counted too.
        QSignalSpy starts(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)));
        QSignalSpy frames(&tool, SIGNAL(SignalAddCropFrame()));
        tool.SetMediaProperty(map);
        QCOMPARE(tool.startBox()->getTime(), T(start));
        QCOMPARE(tool.endBox()->getTime(), T(end));
        QCOMPARE(tool.durationBox()->getTime(), T(duration));
        // The boxes limit each other: the start cannot pass the end, the end cannot go below the
        // start, and the end stops at the clip's length, which is 0 for the row without one.
        QCOMPARE(tool.startBox()->getMaximumTime(), T(end));
        QCOMPARE(tool.endBox()->getMinimumTime(), T(start));
        QCOMPARE(tool.endBox()->getMaximumTime(), T(map.value("duration").toInt()));
        // Opening fills the start box without announcing a changed start time, but asks once for a
        // crop frame.
        QCOMPARE(starts.count(), 0);
        QCOMPARE(frames.count(), 1);
        QVERIFY(!tool.HasUnsavedChanges());
        // The crop starts at "Custom" with the whole frame once the opening's Reset has run.
        QSignalSpy rects(&tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        // This spy was made after SetMediaProperty returned, so the signal it waits for can only
        // come from the event loop that wait() runs.
        QVERIFY(rects.wait(2000));
        QCOMPARE(rects.last().at(0).toRect(), QRect(0, 0, 320, 240));
        QCOMPARE(tool.cropBlock()->ratioList()->currentIndex(), int(CropSettingBlock::kRatio_Custom));
    }

    void spanFromTheSlider()
    {
        GifMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"duration", 60}, {"video_size", QSize(320, 240)}});
        QSignalSpy starts(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)));
        // The ends are cut to 1 s and 5 s, while the duration box shows the cut difference: 5001 -
        // 1999 = 3002 ms gives 3 s. The expected length of the GIF follows the two boxes instead,
        // 5 - 1 = 4 s.
        tool.UpdateTrimPos(1999, 5001, 60000);
        QCOMPARE(tool.startBox()->getTime(), T(1));
        QCOMPARE(tool.endBox()->getTime(), T(5));
        QCOMPARE(tool.durationBox()->getTime(), T(3));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(4000));
        QCOMPARE(starts.count(), 0);
        QVERIFY(!tool.HasUnsavedChanges());
        // Both ends fall in the same second, 2, so the GIF's span is empty although the slider's
        // ends are 800 ms apart.
        tool.UpdateTrimPos(2100, 2900, 60000);
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(0));
        // The step buttons move the preview and the duration; no unsaved changes on this page.
        tool.endBox()->SlotClickedUp();
        QCOMPARE(starts.count(), 0);
        // The end went from 2 s to 3 s with the start at 2 s, which leaves 1 s. From here the
        // duration follows the boxes.
        QCOMPARE(tool.durationBox()->getTime(), T(1));
        QVERIFY(!tool.HasUnsavedChanges());
        tool.startBox()->SlotClickedDown();
        // Stepping the start from 2 s to 1 s is announced once, unlike the same box being filled
        // by UpdateTrimPos.
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0).at(0).toTime(), T(1));
        QCOMPARE(tool.durationBox()->getTime(), T(2));
    }

    // Spans from 21 s up ask first; only "Continue Anyway" goes on.
    void longSpanAsks_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("goesOn");
        // The answer -1 is a filler: no box is expected in this row, so none is prepared.
        QTest::newRow("20 s") << 20 << -1 << false << true;
        QTest::newRow("21 s, continue") << 21 << int(ZvWidgets::ZvMessageBox::Right_Button) << true << true;
        QTest::newRow("21 s, adjust") << 21 << int(ZvWidgets::ZvMessageBox::Left_Button) << true << false;
        QTest::newRow("40 s, closed") << 40 << int(ZvWidgets::ZvMessageBox::Rejected) << true << false;
    }
    void longSpanAsks()
    {
        QFETCH(int, seconds);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, goesOn);
        GifMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"duration", 60}, {"video_size", QSize(320, 240)}});
        tool.UpdateTrimPos(0, seconds * 1000, 60000);
        QString text;
        // The answer has to be prepared first, because BeforeExport does not return until its box
        // is closed. Where no box is expected the text stays empty, which the check for the title
        // below reads as not asked.
        if (asked)
            AnswerNextBox(answer, &text);
        QCOMPARE(tool.BeforeExport(), goesOn);
        QCOMPARE(text.contains(QStringLiteral("Large GIF File Size")), asked);
        // Whatever the answer, the span stays as it was; "adjust" leaves the change to the user.
        QCOMPARE(tool.endBox()->getTime(), T(seconds));
    }

    // An empty span makes no GIF: refused before the export with a clear message, and nothing
    // written to the folder.
    void zeroSpanFails()
    {
        QTemporaryDir tmp;
        GifMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", ZvTest::Fixture(QStringLiteral("clip.mp4"))},
                               {"duration", 3},
                               {"video_size", QSize(320, 240)},
                               {"trim_start_ms", 1000},
                               {"trim_end_ms", 1000}});
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("empty"));
        QString text;
        // Prepared before the export starts, since the refusal's box would otherwise hold up the
        // test.
        AnswerNextBox(QMessageBox::Ok, &text);
        tool.SlotClickedExport();
        QVERIFY2(text.contains(QStringLiteral("The start and the end of the span are the same.")), qPrintable(text));
        // Finished is also the state of a tool that started nothing, so the missing export box,
        // the empty output path and the empty folder are checked as well.
        QVERIFY(tool.IsHandleFinished());
        QVERIFY(!tool.exportBox());
        QVERIFY(tool.outputPath().isEmpty());
        QCOMPARE(Entries(tmp.path()), QStringList());
    }

    // The GIF window on a clip with a 90 degree display matrix: the span and the whole upright
    // frame become a GIF of the upright shape that decodes cleanly.
    void rotatedClipThroughTheWindow()
    {
        const QString clip = RotatedClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        // QPointer turns null when the window is deleted, which lets the last line of this test
        // check that closing the window also destroys it.
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Gif, clip, 0);
        QVERIFY(box);
        box->setWindowTitle(QStringLiteral("GIF Maker"));
        box->show();
        auto* tool = qobject_cast<GifMediaTool*>(box->currentTool());
        QVERIFY(tool);
        QCOMPARE(box->videoBox()->sliderType(), int(VideoBox::Slider_Range));
        QCOMPARE(box->videoBox()->defaultTrimSpan(), qint64(5000));
        // The window opens the clip on the event loop, so the sizes and times below are valid only
        // after the tool has its input path.
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), clip, 10000);
        // The size is the upright one, with width and height swapped by the matrix; the crop is
        // measured in these coordinates too.
        QCOMPARE(tool->cropBlock()->videoSize(), QSize(240, 320));
        QCOMPARE(tool->endBox()->getTime(), T(3));
        QTRY_VERIFY(box->videoBox()->cropMask());
        QTRY_COMPARE(box->videoBox()->cropMask()->GetCropFrameRect(), QRect(0, 0, 240, 320));
        QTRY_COMPARE(tool->cropBlock()->CropRect(), QRect(0, 0, 240, 320));
        // The end box moves the preview's range.
        tool->endBox()->SlotClickedDown();
        // One step down takes the end from 3 s to 2 s, and the slider holds the same position in
        // milliseconds.
        QCOMPARE(box->videoBox()->ui().rangeSlider->GetSliderMaxPos(), qint64(2000));

        tool->savePathEdit()->setText(tmp.path());
        tool->fileNameEdit()->setText(QStringLiteral("upright"));
        QVERIFY(ExportWithTool(tool));
        // ExportWithTool also returns true for an export that failed, so the page decides.
        QCOMPARE(tool->exportBox()->currentPage(), int(ExportBox::Page_Success));
        const QString out = tmp.path() + QStringLiteral("/upright.gif");
        QCOMPARE(tool->outputPath(), out);
        // The default height is 480 and the upright shape 240:320, so the width is 2 * round(480 *
        // 0.75 / 2) = 360.
        QCOMPARE(ProbeSize(out), QSize(360, 480));
        QVERIFY(DecodesCleanly(out));
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    // The options scroll only up and down: at the panel's narrowest, with the vertical scroll
    // bar shown, no horizontal bar and every field inside the visible part.
    void optionsFitTheirPanel()
    {
        GifMediaTool tool;
        // A height of 300 is too little for the options, which brings up the vertical bar; the bar
        // takes width from the viewport, so this is the tightest case.
        tool.resize(tool.minimumSizeHint().width(), 300);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        auto* scroll = tool.findChild<QScrollArea*>(QStringLiteral("scroll_area"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // The list's type is spelled out so that both edits convert to QWidget pointers.
        for (QWidget* field : std::initializer_list<QWidget*>{tool.fileNameEdit(), tool.savePathEdit()}) {
            // The point just past the field's right edge is mapped into the viewport's
            // coordinates; a value above the viewport's width means that part of the field is cut
            // off.
            const int right = field->mapTo(scroll->viewport(), QPoint(field->width(), 0)).x();
            QVERIFY2(right <= scroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(right).arg(scroll->viewport()->width())));
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it, or the meta-object would be missing at link time.
ZV_TEST_MAIN(TestGifTool)
#include "tst_giftool.moc"
