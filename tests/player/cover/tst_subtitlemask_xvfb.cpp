#include "CoverTestSupport.h"

#include "cover/SubtitleMask.h"

#include <QPushButton>
#include <QScreen>
#include <QX11Info>

namespace {

QColor ScreenPixel(const QPoint& global)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

} // namespace

// Under openbox, a window manager without compositing: see-through cuts the strip down to its
// outline, so the window beneath shows.
class TestSubtitleMaskX11 : public QObject
{
    Q_OBJECT
private slots:
    void seeThroughWithoutCompositing()
    {
        QVERIFY(QX11Info::isPlatformX11());
        QVERIFY(!QX11Info::isCompositingManagerRunning());

        QWidget beneath;
        beneath.setAutoFillBackground(true);
        QPalette palette = beneath.palette();
        palette.setColor(QPalette::Window, Qt::red);
        beneath.setPalette(palette);
        beneath.setWindowFlags(Qt::FramelessWindowHint);
        beneath.resize(1300, 300);
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        beneath.move(100, 400);
        QTRY_COMPARE(beneath.geometry().topLeft(), QPoint(100, 400));

        // The window manager places the new strip; then it goes where the test wants it,
        // away from the pointer.
        SubtitleMask mask(nullptr);
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        mask.move(200, 500);
        QTRY_COMPARE(mask.geometry().topLeft(), QPoint(200, 500));
        QCursor::setPos(10, 10);

        const QPoint inside = mask.mapToGlobal(QPoint(540, 90));
        const QPoint centre = mask.mapToGlobal(QPoint(540, 30));
        QTRY_COMPARE(ScreenPixel(inside), QColor(Qt::black));

        auto* eye = mask.findChild<QPushButton*>(QStringLiteral("button_eye"));
        mask.ToggleSubtitleEye();
        QTRY_VERIFY(eye->isChecked());
        QVERIFY(mask.IsSeeThroughMasked());
        QCOMPARE(mask.windowOpacity(), 1.0);
        QVERIFY(mask.mask().contains(QPoint(0, 0)));
        QVERIFY(mask.mask().contains(QPoint(1079, 119)));
        QVERIFY(!mask.mask().contains(QPoint(540, 90)));
        // What lies beneath shows through, also where the controls sit while hidden.
        QTRY_COMPARE(ScreenPixel(inside), QColor(Qt::red));
        QTRY_COMPARE(ScreenPixel(centre), QColor(Qt::red));
        // The outline stays, so the user still sees where the cover is.
        QTRY_COMPARE(ScreenPixel(mask.mapToGlobal(QPoint(1, 60))), QColor(Qt::black));

        // A resized strip keeps its outline only.
        mask.resize(800, 100);
        QVERIFY(mask.mask().contains(QPoint(799, 99)));
        QVERIFY(!mask.mask().contains(QPoint(400, 50)));

        mask.ToggleSubtitleEye();
        QTRY_VERIFY(!eye->isChecked());
        QVERIFY(!mask.IsSeeThroughMasked());
        QVERIFY(mask.mask().isEmpty());
        QTRY_COMPARE(ScreenPixel(mask.mapToGlobal(QPoint(400, 80))), QColor(Qt::black));
    }
};

COVER_TEST_MAIN(TestSubtitleMaskX11)
#include "tst_subtitlemask_xvfb.moc"
