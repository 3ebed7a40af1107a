/*
 * Checks toasts and the resizable panel against a running X server, comparing what Qt reports with
 * what the server and the window manager report. One XServer connection, opened in initTestCase(),
 * is shared by the tests for reading window properties and positions and for faking pointer input.
 * Expected coordinates are literals for a 1920 x 1080 screen, so that size is a precondition.
 * Mapping, placing and stacking happen in other processes, which is why most checks poll.
 */
#include "TestSupport.h"
#include "XServerSupport.h"

#include "ZvRatioWidget.h"
#include "ZvSimpleToast.h"
#include "ZvToast.h"
#include "ZvTransWidget.h"

#include <QCursor>
#include <QPointer>
#include <QScreen>

using namespace ZvWidgets;

// Floating windows of the widget library on a real X server with a window manager: where they
// appear, that they leave the active window alone and stay on top when asked, and a panel
// resized with the real pointer.
class TestToastsXvfb : public QObject
{
    Q_OBJECT
private slots:
    // If a check in here fails, Qt Test skips all the tests that follow.
    void initTestCase();
    void cleanup();
    void toastPositions();
    void toastsLeaveActiveWindowActive();
    void ratioWidgetOnTop();
    void ratioWidgetCornerDrag();

private:
    // A window manager sets this property on the windows it manages, so a non-empty value shows
    // that it has taken the window over.
    bool managed(QWidget* w) { return !m_x.property(w->winId(), "_NET_FRAME_EXTENTS").isEmpty(); }

    XServer m_x;
};

void TestToastsXvfb::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.open());
    // The window manager may still be starting, so it gets up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.windowManagerRunning(),
                             15000);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
}

void TestToastsXvfb::cleanup()
{
    // A check that fails in mid-drag returns early with the button still pressed, which would
    // spoil the next test.
    m_x.button(false);
    ZvToast::reset();
    // Iterates over a copy, so the loop stays valid even if a deletion changes vectorToastr.
    for (ZvSimpleToast* t : std::vector<ZvSimpleToast*>(ZvSimpleToast::vectorToastr))
        delete t;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestToastsXvfb::toastPositions()
{
    // Bottom right at the defaults, notifications of 300 x 60.
    QPointer<ZvToast> first = new ZvToast;
    QPointer<ZvToast> second = new ZvToast;
    for (ZvToast* t : {first.data(), second.data()}) {
        t->setTitle(QStringLiteral("Title"));
        t->setText(QStringLiteral("Text"));
        t->setDuration(0);
        t->setFixedSize(300, 60);
        t->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // 1920 - 300 - 20 - 5 = 1595 and 1080 - 60 - 45 - 5 = 970; the second sits 60 + 10 higher.
    QTRY_COMPARE(first->pos(), QPoint(1595, 970));
    QTRY_COMPARE(second->pos(), QPoint(1595, 900));
    // Qt can know the new position before the server has moved the window, so the server is asked
    // as well.
    QTRY_COMPARE(m_x.position(first->winId()), QPoint(1595, 970));
    QTRY_COMPARE(m_x.position(second->winId()), QPoint(1595, 900));

    // The stacked corner toast without a parent, top right.
    ZvSimpleToast::TIMEOUT = 60000;
    auto* one = new ZvSimpleToast;
    auto* two = new ZvSimpleToast;
    one->show();
    two->show();
    QVERIFY(QTest::qWaitForWindowExposed(two));
    QTRY_COMPARE(one->geometry(), QRect(1704, 66, 180, 56));
    // One height plus a gap of 10 below the first: 66 + 56 + 10 = 132.
    QTRY_COMPARE(two->geometry(), QRect(1704, 132, 180, 56));
    QTRY_COMPARE(m_x.position(one->winId()), QPoint(1704, 66));
    QTRY_COMPARE(m_x.position(two->winId()), QPoint(1704, 132));
}

void TestToastsXvfb::toastsLeaveActiveWindowActive()
{
    QWidget main;
    main.setGeometry(300, 300, 400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();
    // The main window must be active first; without that, the later checks could not show that the
    // toasts left it alone.
    QTRY_COMPARE(m_x.activeWindow(), XWindow(main.winId()));
    QTRY_VERIFY(main.isActiveWindow());

    QPointer<ZvToast> parentless = new ZvToast;
    parentless->setTitle(QStringLiteral("Parentless"));
    parentless->setDuration(0);
    parentless->show();
    QPointer<ZvToast> child = new ZvToast(&main);
    child->setTitle(QStringLiteral("Child"));
    child->setDuration(0);
    child->show();
    ZvSimpleToast::TIMEOUT = 60000;
    auto* corner = new ZvSimpleToast;
    corner->setText(QStringLiteral("Corner"));
    corner->show();
    QVERIFY(QTest::qWaitForWindowExposed(parentless));
    QVERIFY(QTest::qWaitForWindowExposed(child));
    QVERIFY(QTest::qWaitForWindowExposed(corner));
    // The window manager has mapped all three and still has the main window active.
    QTRY_VERIFY(managed(parentless) && managed(child) && managed(corner));
    QCOMPARE(m_x.activeWindow(), XWindow(main.winId()));
    QVERIFY(main.isActiveWindow());
    // The child is not asked: depending on the style, Qt reports a tool window as active together
    // with its parent. The server's answer above covers it.
    QVERIFY(!parentless->isActiveWindow());
    QVERIFY(!corner->isActiveWindow());

    const XAtom above = m_x.atom("_NET_WM_STATE_ABOVE");
    QTRY_VERIFY(m_x.property(parentless->winId(), "_NET_WM_STATE").contains(above));
    // The child belongs to main, a local; the two without a parent are left to cleanup().
    delete child.data();
}

void TestToastsXvfb::ratioWidgetOnTop()
{
    ZvRatioWidget panel;
    panel.setGeometry(500, 400, 300, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Managed by the window manager (not an unmanaged bypass window).
    QTRY_VERIFY(managed(&panel));

    const XAtom above = m_x.atom("_NET_WM_STATE_ABOVE");
    ZvTransWidget::SetWidgetStaysOnTop(&panel, true, false);
    QTRY_VERIFY(m_x.property(panel.winId(), "_NET_WM_STATE").contains(above));
    // Changing window flags through Qt hides a widget, so the panel has to be visible again, or
    // still.
    QVERIFY(panel.isVisible());

    QWidget other;
    // Overlaps the panel, and is raised and activated below, so an ordinary panel would end up
    // underneath.
    other.setGeometry(550, 450, 300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.raise();
    other.activateWindow();
    auto stackIndex = [&](QWidget* w) {
        // The list runs from bottom to top, so a larger index means nearer the front; -1 means not
        // listed.
        return m_x.property(m_x.root(), "_NET_CLIENT_LIST_STACKING").indexOf(w->winId());
    };
    // Needed before the comparison: against -1, any listed panel would pass.
    QTRY_VERIFY(stackIndex(&other) >= 0);
    QTRY_VERIFY(stackIndex(&panel) > stackIndex(&other));
}

void TestToastsXvfb::ratioWidgetCornerDrag()
{
    if (!m_x.canFakeInput())
        QSKIP("libXtst.so.6 (package libxtst6) is missing: no pointer input");
    ZvRatioWidget panel;
    panel.setGeometry(500, 400, 300, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_VERIFY(managed(&panel));
    // The grab point is computed from this geometry, so the window has to be in place first.
    QTRY_COMPARE(panel.geometry(), QRect(500, 400, 300, 200));

    // Bottom-right corner outwards: the top-left stays.
    QPoint at = panel.mapToGlobal(QPoint(296, 196));
    m_x.motion(at);
    // The press must not overtake the motion: first the pointer arrives, then the cursor shape
    // shows that the panel has recognised the corner.
    QTRY_COMPARE(QCursor::pos(), at);
    QTRY_COMPARE(panel.cursor().shape(), Qt::SizeFDiagCursor);
    m_x.button(true);
    // Offsets count from the grab point, not from the previous step, so the last one is (60, 40)
    // and the size becomes 360 x 240.
    for (int i = 1; i <= 4; ++i)
        m_x.motion(at + QPoint(15 * i, 10 * i));
    QTRY_COMPARE(panel.geometry(), QRect(500, 400, 360, 240));
    m_x.button(false);
    QTRY_COMPARE(m_x.position(panel.winId()), QPoint(500, 400));

    // Top-left corner inwards past the floor: the bottom-right stays, 80 x 80 at least.
    at = panel.mapToGlobal(QPoint(3, 3));
    m_x.motion(at);
    // Both corners use the same cursor shape, so this position check is what shows that the
    // pointer has moved.
    QTRY_COMPARE(QCursor::pos(), at);
    QTRY_COMPARE(panel.cursor().shape(), Qt::SizeFDiagCursor);
    m_x.button(true);
    m_x.motion(at + QPoint(150, 100));
    // The first move leaves 210 x 140; this one would leave 360 - 400 = -40 by 240 - 300 = -60, so
    // the floor applies. The bottom-right stays at (860, 640), which puts the top-left at (860 -
    // 80, 640 - 80) = (780, 560).
    m_x.motion(at + QPoint(400, 300));
    QTRY_COMPARE(panel.geometry(), QRect(780, 560, 80, 80));
    m_x.button(false);
    QTRY_COMPARE(m_x.position(panel.winId()), QPoint(780, 560));
}

ZV_TEST_MAIN(TestToastsXvfb)
#include "tst_toasts_xvfb.moc"
