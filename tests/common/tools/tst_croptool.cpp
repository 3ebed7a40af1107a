/*
 * Checks the crop tool from its ratio list and spin boxes to the exported picture. Rectangles are
 * in pixels of the upright video. A change made in the crop block goes out once through
 * SignalCropRectChanged, while a drag of the frame comes in through UpdateCropRect and sends
 * nothing back. Opening a file starts a delayed Reset to the whole frame, so a test has to wait
 * for it, or be done with its rectangle before events run again. The later tests run ffmpeg and
 * read the size of the result.
 */
#include "BaseMedia.h"
#include "CropMediaTool.h"
#include "CropSettingBlock.h"
#include "ToolBox.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "VideoMask.h"
#include "ZvLineEdits.h"
#include "ZvSelectFrame.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

QRect Rect(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

// A crop tool with a 1920 x 1080 video opened (the Reset of the opening already done).
struct HdTool {
    // The tool is a member, so it lives as long as the helper does. The crop pointer beside it is
    // only a shortcut into the tool and is not deleted here.
    CropMediaTool tool;
    CropSettingBlock* crop = nullptr;
    explicit HdTool(const QSize& size = QSize(1920, 1080))
    {
        crop = tool.cropBlock();
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"video_size", size}});
        // The opening's 100 ms Reset click ends the setup.
        QSignalSpy reset(crop->resetButton(), SIGNAL(clicked()));
        // The spy is set up after the opening, but no events have run in between, so the delayed
        // click can't have been missed. The wait ends as soon as the click comes, or after two
        // seconds. Without it the Reset could arrive in the middle of a test and overwrite its
        // rectangle.
        if (reset.isEmpty())
            reset.wait(2000);
    }
};

// Output width x height of a media file's video as ffprobe reads it, and whether the file
// decodes without an error.
QSize ProbeSize(const QString& path)
{
    // A failed run or an unexpected answer gives an invalid QSize, which equals no expected size,
    // so the caller's comparison fails. ffprobe prints the stored width and height and does not
    // apply a display matrix: a picture that is merely marked as turned would show its sides
    // swapped.
    QByteArray out;
    if (ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                 "stream=width,height", "-of", "csv=p=0", path},
                    &out) != 0)
        return QSize();
    const QList<QByteArray> parts = out.trimmed().split(',');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// With -xerror ffmpeg ends with a failure code on an error; otherwise it may report damaged data
// and still return 0.
bool DecodesCleanly(const QString& path)
{
    return ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"}) == 0;
}

} // namespace

class TestCropTool : public QObject
{
    Q_OBJECT
private slots:
    // Each ratio gives the largest centred rectangle of its shape and locks later drags.
    void ratios_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("ratio");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Original") << 0 << QSize(1920, 1080) << Rect(0, 0, 1920, 1080);
        // The height limits this shape: 1080 * 1080 / 1920 = 607.5, cut to 607, and x = (1920 -
        // 607) / 2 = 656.5, cut to 656.
        QTest::newRow("Original (Rotated)") << 1 << QSize(1080, 1920) << Rect(656, 0, 607, 1080);
        QTest::newRow("1:1") << 2 << QSize(1, 1) << Rect(420, 0, 1080, 1080);
        QTest::newRow("16:9") << 3 << QSize(16, 9) << Rect(0, 0, 1920, 1080);
        QTest::newRow("9:16") << 4 << QSize(9, 16) << Rect(656, 0, 607, 1080);
        QTest::newRow("4:5") << 5 << QSize(4, 5) << Rect(528, 0, 864, 1080);
        QTest::newRow("4:3") << 7 << QSize(4, 3) << Rect(240, 0, 1440, 1080);
        // Here the width is the limit: 1920 * 9 / 21 = 822.86, cut to 822, and y = (1080 - 822) /
        // 2 = 129.
        QTest::newRow("21:9") << 9 << QSize(21, 9) << Rect(0, 129, 1920, 822);
    }
    void ratios()
    {
        QFETCH(int, index);
        QFETCH(QSize, ratio);
        QFETCH(QRect, rect);
        HdTool t;
        // The spies are made after the opening's Reset, so they count only what the list causes.
        QSignalSpy ratios(&t.tool, SIGNAL(SignalCropRatioChanged(const QSize&, bool)));
        QSignalSpy rects(&t.tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        t.crop->ratioList()->setCurrentIndex(index);
        QCOMPARE(ratios.count(), 1);
        QCOMPARE(ratios.at(0).at(0).toSize(), ratio);
        QCOMPARE(ratios.at(0).at(1).toBool(), true);
        // One signal is due even where the rectangle stays the same, as with "Original" and
        // "16:9", which keep the whole 1920 x 1080 frame.
        QCOMPARE(rects.count(), 1);
        QCOMPARE(rects.at(0).at(0).toRect(), rect);
        QCOMPARE(t.crop->CropRect(), rect);
        QCOMPARE(t.tool.GetSelectedRatio(), ratio);

        // "Custom" unlocks and leaves the rectangle.
        t.crop->ratioList()->setCurrentIndex(CropSettingBlock::kRatio_Custom);
        QCOMPARE(ratios.count(), 2);
        // A size of -1 by -1 together with false means that no ratio is locked.
        QCOMPARE(ratios.at(1).at(0).toSize(), QSize(-1, -1));
        QCOMPARE(ratios.at(1).at(1).toBool(), false);
        QCOMPARE(rects.count(), 1);
        QCOMPARE(t.crop->CropRect(), rect);
    }

    // Typing into a spin box under a ratio lock makes the other side follow.
    void lockTyping_data()
    {
        QTest::addColumn<int>("ratioIndex");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("widthMax");
        // The typed side is kept and the other one is cut to whole pixels: 1000 * 9 / 16 = 562.5
        // gives 562. The top left corner stays where it is; the rectangle is not centred again.
        QTest::newRow("16:9 width 1000") << 3 << "width" << 1000 << Rect(0, 0, 1000, 562) << 1920;
        QTest::newRow("16:9 height 300") << 3 << "height" << 300 << Rect(0, 0, 533, 300) << 1920;
        // From x = 420 there are 1500 pixels to the right edge, but only 1080 rows. Under 1:1 the
        // width can therefore go no further than 1080.
        QTest::newRow("1:1 width 500") << 2 << "width" << 500 << Rect(420, 0, 500, 500) << 1080;
        QTest::newRow("custom width 1000") << 11 << "width" << 1000 << Rect(0, 0, 1000, 1080) << 1920;
        // Moving x to 1900 leaves 1920 - 1900 = 20 columns, so the width shrinks to 20. Without a
        // lock the height keeps its 1080.
        QTest::newRow("custom x 1900") << 11 << "x" << 1900 << Rect(1900, 0, 20, 1080) << 20;
        // The same move under 16:9 takes the height along: 20 * 9 / 16 = 11.25, cut to 11.
        QTest::newRow("16:9 x 1900") << 3 << "x" << 1900 << Rect(1900, 0, 20, 11) << 20;
    }
    void lockTyping()
    {
        QFETCH(int, ratioIndex);
        QFETCH(QString, spin);
        QFETCH(int, value);
        QFETCH(QRect, rect);
        QFETCH(int, widthMax);
        HdTool t;
        t.crop->ratioList()->setCurrentIndex(ratioIndex);
        QSignalSpy rects(&t.tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        QSpinBox* box = spin == "width" ? t.crop->widthSpin() : spin == "height" ? t.crop->heightSpin() : t.crop->xSpin();
        box->setValue(value);
        QCOMPARE(t.crop->CropRect(), rect);
        // Typing in one box can change others as well, but the outside must hear of it once, with
        // the finished rectangle.
        QCOMPARE(rects.count(), 1);
        QCOMPARE(rects.at(0).at(0).toRect(), rect);
        QCOMPARE(t.crop->widthSpin()->maximum(), widthMax);
        // The position may go up to the last pixel whatever the current size is. A large x is not
        // refused; the size gives way instead.
        QCOMPARE(t.crop->xSpin()->maximum(), 1919);
        QCOMPARE(t.crop->ySpin()->maximum(), 1079);
    }

    // Under a ratio lock near the corner the room shrinks with it.
    void lockNearTheCorner()
    {
        HdTool t;
        t.crop->ratioList()->setCurrentIndex(3);
        // From (1900, 1075) there is room for 20 x 5 pixels. Five rows allow 5 * 16 / 9 = 8.9
        // columns, cut to 8. The height stays 5 and is not worked out again from the 8, which
        // would give 4.
        QCOMPARE(t.tool.SetCropSpinRect(Rect(1900, 1075, 500, 500)), Rect(1900, 1075, 8, 5));
        QCOMPARE(t.crop->widthSpin()->maximum(), 8);
        QCOMPARE(t.crop->heightSpin()->maximum(), 5);
        // A ratio with no whole pixel of room keeps one pixel.
        QCOMPARE(t.tool.SetCropSpinRect(Rect(1919, 1079, 500, 500)), Rect(1919, 1079, 1, 1));
        // One column under 16:9 would give a height of 0.56, cut to 0. Holding the size at one
        // pixel or more keeps the rectangle from becoming empty.
        QCOMPARE(t.crop->widthSpin()->minimum(), 1);
    }

    // A null "start" means that the test turns the centred rectangle the ratio itself has set.
    void rotate_data()
    {
        QTest::addColumn<int>("ratioIndex");
        QTest::addColumn<QRect>("start");
        QTest::addColumn<int>("newIndex");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("16:9 to 9:16") << 3 << QRect() << 4 << Rect(656, 0, 607, 1080);
        QTest::newRow("9:16 to 16:9") << 4 << QRect() << 3 << Rect(0, 0, 1920, 1080);
        // The list moves on to the swapped ratio. 1080 * 5 / 4 = 1350 columns, with x = (1920 -
        // 1350) / 2 = 285.
        QTest::newRow("4:5 to 5:4") << 5 << QRect() << 6 << Rect(285, 0, 1350, 1080);
        // Turning a square changes neither shape nor list entry, but the largest centred rectangle
        // is still set anew.
        QTest::newRow("1:1 re-centres") << 2 << Rect(0, 0, 300, 300) << 2 << Rect(420, 0, 1080, 1080);
        QTest::newRow("Original to Rotated") << 0 << QRect() << 1 << Rect(656, 0, 607, 1080);
        QTest::newRow("Rotated to Original") << 1 << QRect() << 0 << Rect(0, 0, 1920, 1080);
        // Turned, this would be 400 x 1600, too tall for 1080 rows. It is scaled to 400 * 1080 /
        // 1600 = 270 columns and keeps its centre at x = 960, so it starts at 960 - 135 = 825.
        QTest::newRow("custom too wide to turn") << 11 << Rect(160, 340, 1600, 400) << 11 << Rect(825, 0, 270, 1080);
        // The centre (300, 200) stays put: 200 x 400 around it starts at (200, 0).
        QTest::newRow("custom turns in place") << 11 << Rect(100, 100, 400, 200) << 11 << Rect(200, 0, 200, 400);
        // Around the centre (1750, 950) the turned 100 x 300 would start at y = 800 and end at
        // 1100. It is pushed up by 20 to y = 780 to stay inside the frame.
        QTest::newRow("custom held at the edge") << 11 << Rect(1600, 900, 300, 100) << 11 << Rect(1700, 780, 100, 300);
    }
    void rotate()
    {
        QFETCH(int, ratioIndex);
        QFETCH(QRect, start);
        QFETCH(int, newIndex);
        QFETCH(QRect, rect);
        HdTool t;
        t.crop->ratioList()->setCurrentIndex(ratioIndex);
        if (!start.isNull())
            t.tool.SetCropSpinRect(start);
        QSignalSpy rects(&t.tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        t.crop->rotateButton()->click();
        QCOMPARE(t.crop->ratioList()->currentIndex(), newIndex);
        QCOMPARE(t.crop->CropRect(), rect);
        // Rotating can also move the list to another entry, and that must not send a second
        // rectangle.
        QCOMPARE(rects.count(), 1);
        QCOMPARE(rects.last().at(0).toRect(), rect);
    }

    // Opening a file starts at "Custom", unlocked, with the whole frame; Reset goes back there.
    void openingAndReset()
    {
        // Built without HdTool, because the state before a file is opened is tested first.
        CropMediaTool tool;
        CropSettingBlock* crop = tool.cropBlock();
        QCOMPARE(crop->ratioList()->count(), 12);
        QCOMPARE(crop->ratioList()->currentIndex(), int(CropSettingBlock::kRatio_Custom));
        QCOMPARE(crop->ratioList()->itemData(3).toSize(), QSize(16, 9));
        // "Original" has no ratio of its own until a video gives it one; the first two entries are
        // filled in by the opening further down.
        QVERIFY(!crop->ratioList()->itemData(0).isValid());

        // Nothing open: the list, Reset and Rotate change nothing.
        QSignalSpy rects(&tool, SIGNAL(SignalCropRectChanged(const QRect&)));
        QSignalSpy ratios(&tool, SIGNAL(SignalCropRatioChanged(const QSize&, bool)));
        crop->ratioList()->setCurrentIndex(2);
        crop->resetButton()->click();
        crop->rotateButton()->click();
        crop->widthSpin()->setValue(50);
        QCOMPARE(rects.count(), 0);
        QCOMPARE(ratios.count(), 0);
        QCOMPARE(crop->xSpin()->value(), 0);
        // With no video there is nothing to fit the rectangle into, so the answer is a null one.
        QCOMPARE(tool.SetCropSpinRect(Rect(0, 0, 10, 10)), QRect());

        QSignalSpy frames(&tool, SIGNAL(SignalAddCropFrame()));
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"video_size", QSize(1280, 720)}});
        // The request for the frame comes during the opening itself, while the rectangle follows
        // only with the delayed Reset. That is why the next check on the rectangles waits.
        QCOMPARE(frames.count(), 1);
        QCOMPARE(crop->ratioList()->itemData(0).toSize(), QSize(1280, 720));
        QCOMPARE(crop->ratioList()->itemData(1).toSize(), QSize(720, 1280));
        QTRY_COMPARE(rects.count(), 1);
        QCOMPARE(crop->CropRect(), Rect(0, 0, 1280, 720));
        QCOMPARE(rects.last().at(0).toRect(), Rect(0, 0, 1280, 720));
        QCOMPARE(ratios.last().at(0).toSize(), QSize(-1, -1));
        QCOMPARE(ratios.last().at(1).toBool(), false);
        // The list was moved to 1:1 while no file was open, and that choice must not carry over
        // into the opened file.
        QCOMPARE(crop->ratioList()->currentIndex(), int(CropSettingBlock::kRatio_Custom));
        QCOMPARE(tool.fileNameEdit()->text().left(7), QStringLiteral("a_Crop_"));

        // A frame drag reaches the spin boxes and goes nowhere else.
        rects.clear();
        tool.UpdateCropRect(Rect(100, 50, 5000, 300));
        // The width of 5000 is cut to what is left from x = 100, which is 1280 - 100 = 1180. The
        // height of 300 fits and stays.
        QCOMPARE(crop->CropRect(), Rect(100, 50, 1180, 300));
        // A signal here would go back to the frame that is being dragged and set the two moving
        // each other.
        QCOMPARE(rects.count(), 0);

        crop->ratioList()->setCurrentIndex(2);
        rects.clear();
        ratios.clear();
        crop->resetButton()->click();
        QCOMPARE(crop->ratioList()->currentIndex(), int(CropSettingBlock::kRatio_Custom));
        QCOMPARE(ratios.count(), 1);
        QCOMPARE(ratios.at(0).at(1).toBool(), false);
        QCOMPARE(rects.count(), 1);
        QCOMPARE(rects.at(0).at(0).toRect(), Rect(0, 0, 1280, 720));
        // "Custom" with the whole frame counts as nothing changed.
        QVERIFY(!tool.HasUnsavedChanges());
    }

    void arguments_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("inputSuffix");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        // The filter takes width:height:x:y, while Rect is written x, y, width, height. In the
        // odd-sized row below only the size is made even; the corner 3:5 stays as chosen.
        QTest::newRow("square of an mp4") << Rect(420, 0, 1080, 1080) << "mp4" << "/o/a.mp4"
                                          << QStringList{"-i", "/m/a.mp4", "-vf", "crop=1080:1080:420:0", "-c:a", "copy",
                                                         "/o/a.mp4"};
        // The encoders take even sizes: an odd last column and row are left out.
        QTest::newRow("odd size made even") << Rect(3, 5, 1081, 607) << "mkv" << "/o/a.mkv"
                                            << QStringList{"-i", "/m/a.mp4", "-vf", "crop=1080:606:3:5", "-c:a", "copy",
                                                           "/o/a.mkv"};
        // These take the place of "-c:a copy": for the 3GPP family the sound is encoded again as
        // well.
        const QStringList forced{"-vcodec", "libx264", "-acodec", "aac"};
        QTest::newRow("3gp") << Rect(0, 0, 100, 100) << "3gp" << "/o/a.3gp"
                             << QStringList{"-i", "/m/a.mp4", "-vf", "crop=100:100:0:0"} + forced + QStringList{"/o/a.3gp"};
        QTest::newRow("3G2 in capitals") << Rect(0, 0, 100, 100) << "3G2" << "/o/a.3G2"
                                         << QStringList{"-i", "/m/a.mp4", "-vf", "crop=100:100:0:0"} + forced +
                                                QStringList{"/o/a.3G2"};
        // Input and output suffix differ here, and the forced encoders must still be chosen.
        QTest::newRow("3gpp written as 3gp") << Rect(0, 0, 100, 100) << "3gpp" << "/o/a.3gp"
                                             << QStringList{"-i", "/m/a.mp4", "-vf", "crop=100:100:0:0"} + forced +
                                                    QStringList{"/o/a.3gp"};
    }
    void arguments()
    {
        QFETCH(QRect, rect);
        QFETCH(QString, inputSuffix);
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        HdTool t;
        // HdTool has already waited for the opening's Reset, so this rectangle stays until the
        // arguments are built.
        t.tool.SetCropSpinRect(rect);
        QCOMPARE(t.tool.GetHandleArguments(QStringLiteral("/m/a.mp4"), output, inputSuffix), expected);
        QCOMPARE(t.tool.GetOutputSuffix(QStringLiteral("mp4")), QStringLiteral("mp4"));
        QCOMPARE(t.tool.GetOutputBaseName(), QStringLiteral("Crop"));
        QVERIFY(t.tool.BeforeExport());
        QCOMPARE(t.tool.type(), int(BaseMediaTool::kTool_Crop));
    }

    // The whole tools window on a clip with a 90 degree display matrix: the rectangle is in
    // upright pixels, and the whole-frame crop exports an upright file that decodes cleanly.
    void rotatedClipThroughTheWindow()
    {
        const QString clip = RotatedClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        // The pointer is a QPointer because the window is expected to delete itself after closing;
        // the last check waits for it to become null.
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Crop, clip, 0);
        QVERIFY(box);
        box->setWindowTitle(QStringLiteral("Video Cropper"));
        box->show();
        auto* tool = qobject_cast<CropMediaTool*>(box->currentTool());
        QVERIFY(tool);
        QVERIFY(box->videoBox()->videoOnly());
        // The window opens the clip in its own time, so the test waits for the path to reach the
        // tool before it looks at sizes.
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), clip, 10000);
        QCOMPARE(tool->cropBlock()->videoSize(), QSize(240, 320));
        QTRY_VERIFY(box->videoBox()->cropMask());
        VideoMask* mask = box->videoBox()->cropMask();
        QTRY_COMPARE(mask->GetCropFrameRect(), Rect(0, 0, 240, 320));
        QVERIFY(mask->height() > mask->width());

        // The tool's ratio reaches the frame, a frame move reaches the tool.
        tool->cropBlock()->ratioList()->setCurrentIndex(2);
        // The largest square in 240 x 320 is 240 x 240, with y = (320 - 240) / 2 = 40.
        QCOMPARE(tool->cropBlock()->CropRect(), Rect(0, 40, 240, 240));
        // The frame is a widget placed in whole widget pixels, so converting its position back to
        // video pixels can be off by a little.
        QVERIFY(qAbs(mask->GetCropFrameRect().y() - 40) <= 2);
        mask->frame()->move(0, 0);
        // Moving the widget from code is not a mouse drag, so the slot that reports a moved frame
        // is called by hand.
        mask->SlotCropFrameMoved(QRect(), false);
        QCOMPARE(tool->cropBlock()->CropRect().topLeft(), QPoint(0, 0));

        // Back to the whole frame, so the export below has to come out in the full upright size.
        tool->cropBlock()->resetButton()->click();
        QCOMPARE(tool->cropBlock()->CropRect(), Rect(0, 0, 240, 320));
        tool->savePathEdit()->setText(tmp.path());
        tool->fileNameEdit()->setText(QStringLiteral("upright"));
        tool->SlotClickedExport();
        QVERIFY(tool->exportBox());
        // qWaitFor keeps events running, which the export needs in order to report its end.
        QVERIFY(QTest::qWaitFor([tool] { return tool->IsHandleFinished(); }, 60000));
        QCOMPARE(tool->exportBox()->currentPage(), int(ExportBox::Page_Success));
        const QString out = tmp.path() + QStringLiteral("/upright.mp4");
        QCOMPARE(tool->outputPath(), out);
        // The stored size itself is upright, so the pixels were really turned.
        QCOMPARE(ProbeSize(out), QSize(240, 320));
        QVERIFY(DecodesCleanly(out));
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    // A 3GPP container's own encoder takes only a few picture sizes: whatever the suffix's case,
    // the crop is written with H.264 and AAC and decodes.
    void threeGppAnyCase_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("3GP") << "3GP";
        QTest::newRow("3g2") << "3g2";
    }
    void threeGppAnyCase()
    {
        QFETCH(QString, suffix);
        QTemporaryDir tmp;
        const QString input = tmp.path() + QStringLiteral("/in.") + suffix;
        // The copy changes only the name, not the content. ffmpeg recognises the input by its
        // content, so the MP4 data can be read under this suffix.
        QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), input));
        CropMediaTool tool;
        tool.SetMediaProperty({{"file_path", input}, {"video_size", QSize(320, 240)}});
        // The test runs no events between opening the file and building the arguments, so the
        // delayed Reset can't replace this rectangle. Both sides are even, so the output must
        // match 202 x 150 exactly.
        tool.SetCropSpinRect(Rect(10, 10, 202, 150));
        const QString out = tmp.path() + QStringLiteral("/out.") + tool.GetOutputSuffix(suffix);
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"),
                             QStringList{"-nostdin", "-v", "error"} + tool.GetHandleArguments(input, out, suffix)),
                 0);
        QCOMPARE(ProbeSize(out), QSize(202, 150));
        QVERIFY(DecodesCleanly(out));
    }

    // A part of the turned picture comes out as that part, upright.
    void rotatedClipPart()
    {
        const QString clip = RotatedClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        CropMediaTool tool;
        tool.SetMediaProperty({{"file_path", clip}, {"video_size", QSize(240, 320)}});
        // The part reaches down to row 200 + 120 = 320, the bottom of the upright picture. The
        // stored picture has only 240 rows, so this fits only if ffmpeg turns the picture before
        // it crops.
        tool.SetCropSpinRect(Rect(20, 200, 101, 120));
        const QString out = tmp.path() + QStringLiteral("/part.mp4");
        QCOMPARE(ZvTest::Run(QStringLiteral("ffmpeg"),
                             QStringList{"-nostdin", "-v", "error"} + tool.GetHandleArguments(clip, out, "mp4")),
                 0);
        const QSize size = ProbeSize(out);
        // The width of 101 is odd and is made even for the encoder, so one pixel of difference is
        // allowed. The height of 120 is even already and must be exact.
        QVERIFY2(qAbs(size.width() - 101) <= 1 && size.height() == 120, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QVERIFY(DecodesCleanly(out));
    }
};

ZV_TEST_MAIN(TestCropTool)
#include "tst_croptool.moc"
