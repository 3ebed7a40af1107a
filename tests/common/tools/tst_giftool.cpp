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

QTime T(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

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

bool DecodesCleanly(const QString& path)
{
    return ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"}) == 0;
}

bool ExportWithTool(GifMediaTool* tool)
{
    tool->SlotClickedExport();
    if (!tool->exportBox())
        return false;
    return QTest::qWaitFor([tool] { return tool->IsHandleFinished(); }, 60000);
}

} // namespace

class TestGifTool : public QObject
{
    Q_OBJECT
private slots:
    void arguments_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<int>("order");
        QTest::addColumn<QRect>("crop");
        QTest::addColumn<QString>("graph");
        const QString palette = QStringLiteral(",split[s0][s1];[s0]palettegen[p];[s1][p]paletteuse");
        QTest::newRow("defaults, whole frame")
            << 1 << 1 << 0 << QRect(0, 0, 1920, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1920:1080:0:0,fps=15,scale=-2:480:flags=lanczos" + palette;
        QTest::newRow("reverse")
            << 1 << 1 << 1 << QRect(0, 0, 1920, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1920:1080:0:0,fps=15,scale=-2:480:flags=lanczos,reverse" + palette;
        QTest::newRow("small square, space-saving")
            << 0 << 0 << 0 << QRect(420, 0, 1080, 1080)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=1080:1080:420:0,fps=10,scale=-2:270:flags=lanczos" + palette;
        QTest::newRow("large, ultra-smooth, odd part")
            << 2 << 2 << 0 << QRect(1, 3, 333, 201)
            << "trim=10:15,setpts=PTS-STARTPTS,crop=333:201:1:3,fps=24,scale=-2:720:flags=lanczos" + palette;
    }
    void arguments()
    {
        QFETCH(int, resolution);
        QFETCH(int, frameRate);
        QFETCH(int, order);
        QFETCH(QRect, crop);
        QFETCH(QString, graph);
        GifMediaTool tool;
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
        tool.SetCropSpinRect(crop);
        const QStringList args = tool.GetHandleArguments(QStringLiteral("/m/a.mkv"), QStringLiteral("/o/a.gif"),
                                                         QStringLiteral("mkv"));
        QCOMPARE(args, QStringList({"-i", "/m/a.mkv", "-an", "-filter_complex", graph, "-loop", "0", "/o/a.gif"}));
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("mkv")), QStringLiteral("gif"));
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("MP4")), QStringLiteral("gif"));
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("GIF"));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(5000));
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Gif));
        QCOMPARE(tool.fileNameEdit()->text().left(6), QStringLiteral("a_GIF_"));
    }

    // A span far into a file seeks before the input where the file seeks exactly, and makes the
    // same GIF as decoding the whole file up to it; a transport stream is still decoded from its
    // start.
    void seekBeforeTheInput_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("seeks");
        QTest::newRow("MP4 with B-frames") << "mp4" << true;
        QTest::newRow("MKV") << "mkv" << true;
        QTest::newRow("MPEG-TS") << "ts" << false;
    }
    void seekBeforeTheInput()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, seeks);
        const bool ts = suffix == QLatin1String("ts");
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
        QCOMPARE(args.indexOf(QStringLiteral("-ss")) == 0, seeks);
        QCOMPARE(args.contains(QStringLiteral("-ss")), seeks);
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args), 0);
        // The same span cut from the decoded stream of the whole file.
        QStringList whole = args.mid(args.indexOf(QStringLiteral("-i")));
        const int graph = whole.indexOf(QStringLiteral("-filter_complex")) + 1;
        whole[graph] = QStringLiteral("trim=7:10") + whole.at(graph).mid(whole.at(graph).indexOf(QLatin1Char(',')));
        whole.last() = out.filePath(QStringLiteral("whole.gif"));
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + whole), 0);
        QFile a(made), b(whole.last());
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        QVERIFY(bytes.size() > 1000);
        QVERIFY2(bytes == b.readAll(), qPrintable(args.join(' ')));
    }

    void spanFromTheMap_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("duration");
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
        QSignalSpy starts(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)));
        QSignalSpy frames(&tool, SIGNAL(SignalAddCropFrame()));
        tool.SetMediaProperty(map);
        QCOMPARE(tool.startBox()->getTime(), T(start));
        QCOMPARE(tool.endBox()->getTime(), T(end));
        QCOMPARE(tool.durationBox()->getTime(), T(duration));
        QCOMPARE(tool.startBox()->getMaximumTime(), T(end));
        QCOMPARE(tool.endBox()->getMinimumTime(), T(start));
        QCOMPARE(tool.endBox()->getMaximumTime(), T(map.value("duration").toInt()));
        QCOMPARE(starts.count(), 0);
        QCOMPARE(frames.count(), 1);
        QVERIFY(!tool.HasUnsavedChanges());
        // The crop starts at "Custom" with the whole frame once the opening's Reset has run.
        QSignalSpy rects(&tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        QVERIFY(rects.wait(2000));
        QCOMPARE(rects.last().at(0).toRect(), QRect(0, 0, 320, 240));
        QCOMPARE(tool.cropBlock()->ratioList()->currentIndex(), int(CropSettingBlock::kRatio_Custom));
    }

    void spanFromTheSlider()
    {
        GifMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"duration", 60}, {"video_size", QSize(320, 240)}});
        QSignalSpy starts(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)));
        tool.UpdateTrimPos(1999, 5001, 60000);
        QCOMPARE(tool.startBox()->getTime(), T(1));
        QCOMPARE(tool.endBox()->getTime(), T(5));
        QCOMPARE(tool.durationBox()->getTime(), T(3));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(4000));
        QCOMPARE(starts.count(), 0);
        QVERIFY(!tool.HasUnsavedChanges());
        tool.UpdateTrimPos(2100, 2900, 60000);
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(0));
        // The step buttons move the preview and the duration; no unsaved changes on this page.
        tool.endBox()->SlotClickedUp();
        QCOMPARE(starts.count(), 0);
        QCOMPARE(tool.durationBox()->getTime(), T(1));
        QVERIFY(!tool.HasUnsavedChanges());
        tool.startBox()->SlotClickedDown();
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
        if (asked)
            AnswerNextBox(answer, &text);
        QCOMPARE(tool.BeforeExport(), goesOn);
        QCOMPARE(text.contains(QStringLiteral("Large GIF File Size")), asked);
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
        AnswerNextBox(QMessageBox::Ok, &text);
        tool.SlotClickedExport();
        QVERIFY2(text.contains(QStringLiteral("The start and the end of the span are the same.")), qPrintable(text));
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
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Gif, clip, 0);
        QVERIFY(box);
        box->setWindowTitle(QStringLiteral("GIF Maker"));
        box->show();
        auto* tool = qobject_cast<GifMediaTool*>(box->currentTool());
        QVERIFY(tool);
        QCOMPARE(box->videoBox()->sliderType(), int(VideoBox::Slider_Range));
        QCOMPARE(box->videoBox()->defaultTrimSpan(), qint64(5000));
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), clip, 10000);
        QCOMPARE(tool->cropBlock()->videoSize(), QSize(240, 320));
        QCOMPARE(tool->endBox()->getTime(), T(3));
        QTRY_VERIFY(box->videoBox()->cropMask());
        QTRY_COMPARE(box->videoBox()->cropMask()->GetCropFrameRect(), QRect(0, 0, 240, 320));
        QTRY_COMPARE(tool->cropBlock()->CropRect(), QRect(0, 0, 240, 320));
        // The end box moves the preview's range.
        tool->endBox()->SlotClickedDown();
        QCOMPARE(box->videoBox()->ui().rangeSlider->GetSliderMaxPos(), qint64(2000));

        tool->savePathEdit()->setText(tmp.path());
        tool->fileNameEdit()->setText(QStringLiteral("upright"));
        QVERIFY(ExportWithTool(tool));
        QCOMPARE(tool->exportBox()->currentPage(), int(ExportBox::Page_Success));
        const QString out = tmp.path() + QStringLiteral("/upright.gif");
        QCOMPARE(tool->outputPath(), out);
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
        tool.resize(tool.minimumSizeHint().width(), 300);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        auto* scroll = tool.findChild<QScrollArea*>(QStringLiteral("scroll_area"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        for (QWidget* field : std::initializer_list<QWidget*>{tool.fileNameEdit(), tool.savePathEdit()}) {
            const int right = field->mapTo(scroll->viewport(), QPoint(field->width(), 0)).x();
            QVERIFY2(right <= scroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(right).arg(scroll->viewport()->width())));
        }
    }
};

ZV_TEST_MAIN(TestGifTool)
#include "tst_giftool.moc"
