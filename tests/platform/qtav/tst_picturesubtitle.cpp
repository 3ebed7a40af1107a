// Placing a decoded picture subtitle onto the picture: an ordinary cue lands where its canvas
// puts it, in its colour; hostile cues (rectangles without end, larger than any picture, far
// off the canvas, a huge canvas) are drawn within the bounds.
#include "PictureSubtitle.h"
#include "SubtitleLimits.h"
#include "TestSupport.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// A subtitle of count rectangles, all at rect, sharing one red picture.
struct Cue
{
    std::vector<uint8_t> pixels;
    uint32_t palette[4] = {0x00000000, 0xffff0000, 0xff000000, 0xffffffff};
    std::vector<AVSubtitleRect> rects;
    std::vector<AVSubtitleRect*> list;
    AVSubtitle sub{};

    Cue(int count, const QRect& rect)
        : pixels(size_t(rect.width()) * size_t(rect.height()), 1)
        , rects(size_t(count))
    {
        for (AVSubtitleRect& r : rects) {
            r = AVSubtitleRect{};
            r.type = SUBTITLE_BITMAP;
            r.x = rect.x();
            r.y = rect.y();
            r.w = rect.width();
            r.h = rect.height();
            r.nb_colors = 4;
            r.data[0] = pixels.data();
            r.data[1] = reinterpret_cast<uint8_t*>(palette);
            r.linesize[0] = rect.width();
            list.push_back(&r);
        }
        sub.num_rects = unsigned(count);
        sub.rects = list.data();
    }
};

} // namespace

class TestPictureSubtitle : public QObject
{
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QRect>("expected"); // where the image goes on a 320x240 picture (about)

        // a DVD cue at the bottom centre of its 720x480 canvas
        QTest::newRow("ordinary") << QSize(720, 480) << 1 << QRect(260, 380, 200, 60) << 1 << QRect(115, 190, 90, 30);
        QTest::newRow("partly off the canvas")
            << QSize(720, 480) << 1 << QRect(620, 440, 200, 60) << 1 << QRect(275, 220, 45, 20);
        QTest::newRow("far off the canvas") << QSize(720, 480) << 3 << QRect(2000000000, 2000000000, 100, 100) << 0
                                            << QRect();
        QTest::newRow("rectangles without end")
            << QSize(720, 480) << 200000 << QRect(10, 10, 8, 8) << SubtitleLimits::kMaxPictureRects
            << QRect(4, 5, 5, 4);
        QTest::newRow("pictures larger than a cue may draw")
            << QSize(4000, 3000) << 8 << QRect(0, 0, 3000, 3000) << 1 << QRect(0, 0, 240, 240);
        QTest::newRow("a huge canvas") << QSize(1000000, 1000000) << 1 << QRect(0, 0, 1000, 1000) << 1
                                       << QRect(0, 0, 1, 1);
    }

    void place()
    {
        QFETCH(QSize, canvas);
        QFETCH(int, count);
        QFETCH(QRect, rect);
        QFETCH(int, drawn);
        QFETCH(QRect, expected);
        Cue cue(count, rect);
        int rects = -1;
        const QtAV::PictureSubtitle::Placed placed = QtAV::PictureSubtitle::Place(cue.sub, canvas, QSize(320, 240), &rects);
        QCOMPARE(rects, drawn);
        if (expected.isNull()) {
            QVERIFY(placed.image.isNull());
            return;
        }
        const QRect at(placed.at, placed.image.size());
        QVERIFY2(QRect(0, 0, 320, 240).contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        QVERIFY2(qAbs(at.x() - expected.x()) <= 1 && qAbs(at.y() - expected.y()) <= 1
                     && qAbs(at.width() - expected.width()) <= 2 && qAbs(at.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        if (expected.width() < 8)
            return; // too small to hold a solid middle
        const QColor centre = placed.image.pixelColor(placed.image.width() / 2, placed.image.height() / 2);
        QCOMPARE(centre.alpha(), 255);
        QVERIFY(centre.red() > 200 && centre.green() < 50 && centre.blue() < 50);
    }
};

ZV_TEST_MAIN(TestPictureSubtitle)
#include "tst_picturesubtitle.moc"
