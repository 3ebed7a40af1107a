#include "BaseMedia.h"
#include "ToolBox.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "VideoMask.h"
#include "ZvSelectFrame.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace ToolTest;

namespace {

// A shown mask of a size over a picture of a size, its frame made.
struct MaskFixture {
    QWidget host;
    VideoMask* mask = nullptr;
    MaskFixture(const QSize& maskSize, const QSize& picture)
    {
        host.resize(2000, 1200);
        mask = new VideoMask(&host);
        mask->setGeometry(QRect(QPoint(0, 0), maskSize));
        mask->SetVideoSize(picture);
        host.show();
        mask->AddCropFrame();
    }
};

QRect Rect(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

// A drag of the left button over a widget, from a point of the screen through the steps, let go
// at the last; each event in the widget's coordinates of the moment.
void Drag(QWidget* widget, const QPoint& from, const QList<QPoint>& steps)
{
    auto send = [widget](QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& step : steps)
        send(QEvent::MouseMove, step, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, steps.isEmpty() ? from : steps.last(), Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TestVideoMask : public QObject
{
    Q_OBJECT
private slots:
    // Frame in mask pixels to crop rectangle in picture pixels: each value rounded up with one
    // factor, the result held inside the picture.
    void frameToPicture_data()
    {
        QTest::addColumn<QSize>("maskSize");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("whole frame at half size") << QSize(960, 540) << QSize(1920, 1080) << Rect(0, 0, 960, 540)
                                                  << Rect(0, 0, 1920, 1080);
        QTest::newRow("moved to x 100") << QSize(960, 540) << QSize(1920, 1080) << Rect(100, 0, 860, 540)
                                        << Rect(200, 0, 1720, 1080);
        QTest::newRow("inner part") << QSize(960, 540) << QSize(1920, 1080) << Rect(100, 50, 400, 300)
                                    << Rect(200, 100, 800, 600);
        QTest::newRow("rounded up") << QSize(500, 281) << QSize(1280, 720) << Rect(33, 17, 101, 59)
                                    << Rect(85, 44, 259, 152);
        // 394 x 2.742857 = 1080.7: the last row lies beyond the picture and is held to 1079.
        QTest::newRow("held to the last row") << QSize(700, 394) << QSize(1920, 1080) << Rect(0, 0, 700, 394)
                                              << Rect(0, 0, 1920, 1080);
        QTest::newRow("portrait picture") << QSize(300, 400) << QSize(240, 320) << Rect(0, 0, 300, 400)
                                          << Rect(0, 0, 240, 320);
    }
    void frameToPicture()
    {
        QFETCH(QSize, maskSize);
        QFETCH(QSize, picture);
        QFETCH(QRect, frame);
        QFETCH(QRect, crop);
        MaskFixture f(maskSize, picture);
        QSignalSpy changed(f.mask, SIGNAL(SignalCropFrameChanged()));
        QCOMPARE(f.mask->frame()->geometry(), QRect(QPoint(0, 0), maskSize));
        QCOMPARE(f.mask->frame()->objectName(), QStringLiteral("frame_rect"));
        QCOMPARE(f.mask->frame()->GetFrameType(), ZvWidgets::ZvSelectFrame::kFrame_Crop);
        f.mask->frame()->setGeometry(frame);
        f.mask->SlotCropFrameMoved(frame, false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.mask->GetCropFrameRect(), crop);
    }

    // Crop rectangle to frame: rounded up, held inside the mask; the crop rectangle is then
    // read back from the frame, and nothing is signalled.
    void pictureToFrame_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("crop");
        QTest::newRow("exact") << Rect(420, 0, 1080, 1080) << Rect(210, 0, 540, 540) << Rect(420, 0, 1080, 1080);
        QTest::newRow("beyond the right edge") << Rect(1000, 500, 1920, 1080) << Rect(500, 250, 460, 290)
                                               << Rect(1000, 500, 920, 580);
        QTest::newRow("comes back changed") << Rect(101, 51, 201, 99) << Rect(51, 26, 101, 50)
                                            << Rect(102, 52, 202, 100);
        QTest::newRow("before the origin") << Rect(-50, -10, 200, 100) << Rect(0, 0, 100, 50) << Rect(0, 0, 200, 100);
    }
    void pictureToFrame()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, frame);
        QFETCH(QRect, crop);
        MaskFixture f(QSize(960, 540), QSize(1920, 1080));
        QSignalSpy changed(f.mask, SIGNAL(SignalCropFrameChanged()));
        f.mask->SetCropFrameRect(rect);
        QCOMPARE(f.mask->frame()->geometry(), frame);
        QCOMPARE(f.mask->GetCropFrameRect(), crop);
        QCOMPARE(f.mask->GetCropFrameRect().right() <= 1919, true);
        QCOMPARE(changed.count(), 0);
    }

    void nothingDecodedYet()
    {
        VideoMask bare;
        QCOMPARE(bare.GetCropFrameRect(), QRect());
        bare.SetCropFrameRect(Rect(0, 0, 10, 10)); // no frame: nothing happens

        MaskFixture f(QSize(960, 540), QSize(1920, 1080));
        f.mask->SetCropFrameRect(Rect(200, 100, 800, 600));
        f.mask->SetVideoSize(QSize(0, 0));
        f.mask->frame()->setGeometry(0, 0, 10, 10);
        f.mask->SlotCropFrameMoved(QRect(), false);
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(200, 100, 800, 600));
        f.mask->SetCropFrameRect(Rect(0, 0, 100, 100));
        QCOMPARE(f.mask->frame()->geometry(), Rect(0, 0, 10, 10));

        // A frame added before the mask had a size covers the picture once it has one.
        MaskFixture early(QSize(0, 0), QSize(1920, 1080));
        QCOMPARE(early.mask->GetCropFrameRect(), QRect());
        early.mask->resize(960, 540);
        QCOMPARE(early.mask->frame()->geometry(), Rect(0, 0, 960, 540));
        QCOMPARE(early.mask->GetCropFrameRect(), Rect(0, 0, 1920, 1080));
    }

    // The selection keeps its place on the picture when the mask changes size.
    void resizeKeepsThePlace()
    {
        MaskFixture f(QSize(960, 540), QSize(1920, 1080));
        f.mask->SetCropFrameRect(Rect(400, 200, 800, 600));
        QCOMPARE(f.mask->frame()->geometry(), Rect(200, 100, 400, 300));
        f.mask->resize(480, 270);
        QCOMPARE(f.mask->frame()->geometry(), Rect(100, 50, 200, 150));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(400, 200, 800, 600));
        f.mask->resize(1000, 563); // factor 1.92: every value rounded up
        QCOMPARE(f.mask->frame()->geometry(), Rect(209, 105, 417, 313));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(400, 200, 800, 600));
        // A new frame covers the whole picture again.
        f.mask->AddCropFrame();
        QCOMPARE(f.mask->frame()->geometry(), Rect(0, 0, 1000, 563));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(0, 0, 1920, 1080));
    }

    // Picture elements wider than tall (a 16:9 DVD stored at 720 x 480): the mask has the shown
    // shape, and the frame maps across and up and down by their own factors.
    void wideElements()
    {
        MaskFixture f(QSize(640, 360), QSize(720, 480));
        f.mask->SetPixelAspect(QSize(32, 27));
        f.mask->AddCropFrame();
        QCOMPARE(f.mask->ShownSize(), QSize(853, 480));
        QCOMPARE(f.mask->frame()->geometry(), Rect(0, 0, 640, 360));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(0, 0, 720, 480));
        f.mask->SetCropFrameRect(Rect(360, 240, 360, 240));
        QCOMPARE(f.mask->frame()->geometry(), Rect(320, 180, 320, 180));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(360, 240, 360, 240));
        f.mask->frame()->setGeometry(0, 90, 320, 180);
        f.mask->SlotCropFrameMoved(QRect(), false);
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(0, 120, 360, 240));
        // Square elements again: one factor, and the frame keeps its place on the picture.
        f.mask->SetPixelAspect(QSize(1, 1));
        QCOMPARE(f.mask->ShownSize(), QSize(720, 480));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(0, 120, 360, 240));
    }

    // A ratio the tool locks is one of stored pixels: a drag of the frame's corner keeps it on
    // a picture of wide elements too (the frame's own shape is wider).
    void wideElementsKeepTheLockedRatio()
    {
        MaskFixture f(QSize(640, 360), QSize(720, 480));
        f.mask->SetPixelAspect(QSize(32, 27));
        f.mask->AddCropFrame();
        f.mask->SetCropFrameScale(QSize(16, 9), true);
        f.mask->SetCropFrameRect(Rect(0, 0, 432, 243));
        ZvWidgets::ZvSelectFrame* frame = f.mask->frame();
        const QPoint corner = frame->mapToGlobal(QPoint(frame->width() - 2, frame->height() - 2));
        Drag(frame, corner, {corner + QPoint(0, 50), corner + QPoint(0, 100)});
        const QRect crop = f.mask->GetCropFrameRect();
        QVERIFY2(crop.width() > 500, qPrintable(QStringLiteral("%1x%2").arg(crop.width()).arg(crop.height())));
        QVERIFY2(qAbs(double(crop.width()) / crop.height() - 16.0 / 9) < 0.02,
                 qPrintable(QStringLiteral("%1x%2").arg(crop.width()).arg(crop.height())));
    }

    // The crop and GIF windows on a 16:9 DVD picture stored at 720 x 480: the frame, its
    // handles and the dimmed rest lie over the picture as the preview shows it (16:9, between
    // bars), not over its stored 3:2 shape; the tool's numbers stay in stored pixels.
    void frameOnTheShownPicture_data()
    {
        QTest::addColumn<int>("toolId");
        QTest::newRow("crop") << int(BaseMediaTool::kTool_Crop);
        QTest::newRow("GIF") << int(BaseMediaTool::kTool_Gif);
    }
    void frameOnTheShownPicture()
    {
        QFETCH(int, toolId);
        const QString clip = ZvTest::MakeFixture(
            QStringLiteral("mask_dvd_720x480_sar32_27.mp4"),
            {"-f", "lavfi", "-i", "color=c=white:size=720x480:rate=25:duration=2,setsar=32/27", "-c:v", "libx264",
             "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
        QVERIFY(!clip.isEmpty());
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, toolId, clip, 0);
        QVERIFY(box);
        box->show();
        BaseMediaTool* tool = box->currentTool();
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), clip, 10000);
        QTRY_VERIFY(box->videoBox()->cropMask());
        VideoMask* mask = box->videoBox()->cropMask();
        QStackedWidget* page = box->videoBox()->ui().pageStack;
        // The picture as shown: 16:9 within the page, centred.
        const QSize shown = QSize(16, 9).scaled(page->size(), Qt::KeepAspectRatio);
        const QRect picture(QPoint((page->width() - shown.width()) / 2, (page->height() - shown.height()) / 2), shown);
        auto near = [](const QRect& a, const QRect& b) {
            return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 && qAbs(a.right() - b.right()) <= 1
                   && qAbs(a.bottom() - b.bottom()) <= 1;
        };
        auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QTRY_VERIFY2(near(mask->geometry(), picture), qPrintable(text(mask->geometry()) + " over " + text(picture)));
        const QRect frame(mask->mapTo(page, mask->frame()->geometry().topLeft()), mask->frame()->size());
        QTRY_VERIFY2(near(QRect(mask->mapTo(page, mask->frame()->pos()), mask->frame()->size()), picture),
                     qPrintable(text(frame) + " over " + text(picture)));
        QTRY_COMPARE(mask->GetCropFrameRect(), QRect(0, 0, 720, 480));
        // The tool's left half (in stored pixels) is the left half of the shown picture.
        box->videoBox()->SlotSetCropRect(QRect(0, 0, 360, 480));
        const QRect half(picture.topLeft(), QSize(picture.width() / 2, picture.height()));
        const QRect placed(mask->mapTo(page, mask->frame()->pos()), mask->frame()->size());
        QVERIFY2(near(placed, half), qPrintable(text(placed) + " over " + text(half)));
        const QRect back = mask->GetCropFrameRect(); // each value rounded up on the way
        QVERIFY2(near(back, QRect(0, 0, 360, 480)), qPrintable(text(back)));
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    // A drag with the mouse follows through to the crop rectangle at every step.
    void dragReportsEachStep()
    {
        MaskFixture f(QSize(960, 540), QSize(1920, 1080));
        f.mask->SetCropFrameRect(Rect(400, 200, 800, 600));
        QSignalSpy changed(f.mask, SIGNAL(SignalCropFrameChanged()));
        ZvWidgets::ZvSelectFrame* frame = f.mask->frame();
        const QPoint inside(200, 150);
        // The pointer moves on the screen; each event is in the frame's coordinates of the moment.
        const QPoint start = frame->mapToGlobal(inside);
        Drag(frame, start, {start + QPoint(30, 0), start + QPoint(50, 0)});
        QCOMPARE(changed.count(), 2);
        QCOMPARE(frame->geometry(), Rect(250, 100, 400, 300));
        QCOMPARE(f.mask->GetCropFrameRect(), Rect(500, 200, 800, 600));
    }

    // Outside the frame is dimmed with black at alpha 100; the inside stays clear.
    void dimsOutsideTheFrame()
    {
        MaskFixture f(QSize(400, 300), QSize(800, 600));
        f.mask->SetCropFrameRect(Rect(200, 200, 400, 200));
        QImage image(f.mask->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        f.mask->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(qAlpha(image.pixel(5, 5)), 100);
        QCOMPARE(qRed(image.pixel(5, 5)), 0);
        QCOMPARE(qAlpha(image.pixel(395, 295)), 100);
        QCOMPARE(qAlpha(image.pixel(200, 150)), 0);
    }

    // The preview lays the mask over the picture's area and relays the rectangle both ways.
    void previewPlacesTheMask_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("landscape") << ZvTest::Fixture(QStringLiteral("hd.mp4")) << QSize(1920, 1080);
        QTest::newRow("turned by its display matrix") << RotatedClip() << QSize(240, 320);
    }
    void previewPlacesTheMask()
    {
        QFETCH(QString, clip);
        QFETCH(QSize, picture);
        QVERIFY(!clip.isEmpty());
        VideoBox box;
        box.resize(640, 560);
        box.show();
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(clip, 0);
        QVERIFY(facts.wait(10000));
        QCOMPARE(facts.at(0).at(0).toMap().value("video_size").toSize(), picture);
        QVERIFY(!box.cropMask());
        box.SlotSetCropRect(Rect(0, 0, 10, 10)); // no mask yet: nothing happens

        box.SlotAddCropFrame();
        VideoMask* mask = box.cropMask();
        QVERIFY(mask);
        QStackedWidget* page = box.ui().pageStack;
        QCOMPARE(mask->parentWidget(), page);
        auto expected = [&] {
            const QSize shown = picture.scaled(page->size(), Qt::KeepAspectRatio);
            return QRect(QPoint((page->width() - shown.width()) / 2, (page->height() - shown.height()) / 2), shown);
        };
        QCOMPARE(mask->geometry(), expected());
        QCOMPARE(mask->GetCropFrameRect(), QRect(QPoint(0, 0), picture));
        // Above the video page, also after the stack shows a page again.
        page->setCurrentIndex(VideoBox::Page_Empty);
        page->setCurrentIndex(VideoBox::Page_Video);
        QWidget* top = page->childAt(mask->geometry().center());
        QVERIFY(top == mask || mask->isAncestorOf(top));

        // Tool to frame, and frame moves back out in picture pixels.
        const QRect quarter(picture.width() / 4, picture.height() / 4, picture.width() / 2, picture.height() / 2);
        box.SlotSetCropRect(quarter);
        QSignalSpy out(&box, SIGNAL(SignalCropRectChanged(const QRect&)));
        mask->SlotCropFrameMoved(QRect(), false);
        QCOMPARE(out.count(), 1);
        const QRect reported = out.at(0).at(0).toRect();
        QVERIFY2(qAbs(reported.x() - quarter.x()) <= 2 && qAbs(reported.width() - quarter.width()) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(reported.x()).arg(reported.width())));

        // A resize re-places the mask and keeps the selection on the same part of the picture.
        const QRect before = mask->GetCropFrameRect();
        box.resize(900, 500);
        QTRY_COMPARE(mask->geometry(), expected());
        QCOMPARE(mask->GetCropFrameRect(), before);
        const double s = double(picture.width()) / mask->width();
        QVERIFY(qAbs(mask->frame()->x() * s - before.x()) <= s + 1);

        // Each further request resets the frame to the whole picture.
        box.SlotAddCropFrame();
        QCOMPARE(box.cropMask(), mask);
        QCOMPARE(mask->GetCropFrameRect(), QRect(QPoint(0, 0), picture));
    }
};

ZV_TEST_MAIN(TestVideoMask)
#include "tst_videomask.moc"
