#include "TestSupport.h"
#include "XServerSupport.h"

#include "WidgetWindowAgent.h"
#include "WindowMove.h"
#include "ZvDialog.h"
#include "ZvDialogBar.h"
#include "ZvMainWindow.h"
#include "ZvTransWidget.h"
#include "ZvWindowBar.h"

#include <QCursor>
#include <QVBoxLayout>

using namespace ZvWidgets;

namespace {

bool Near(const QPoint& a, const QPoint& b)
{
    return (a - b).manhattanLength() <= 4;
}

} // namespace

class TestWindowFrameXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleBarDragMovesWindow();
    void edgeDragResizesWindow();
    void staysOnTop();
    void cleanup();

private:
    bool managed(QWidget* w);
    // Drags with the real pointer from `from` by `delta`, starting the drag with a first step
    // of `first`; the window manager is expected to take over once the window asks it to.
    void drag(QWidget* w, const QPoint& from, const QPoint& first, const QPoint& delta,
              const std::function<bool()>& arrived);

    XServer m_x;
};

void TestWindowFrameXvfb::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_x.open());
    // run-xvfb.sh starts the window manager beside the test: wait for it to announce itself.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.windowManagerRunning(),
                             15000);
}

bool TestWindowFrameXvfb::managed(QWidget* w)
{
    return !m_x.property(w->winId(), "_NET_FRAME_EXTENTS").isEmpty();
}

void TestWindowFrameXvfb::drag(QWidget* w, const QPoint& from, const QPoint& first,
                               const QPoint& delta, const std::function<bool()>& arrived)
{
    m_x.motion(from);
    QTRY_COMPARE(QCursor::pos(), from);
    m_x.button(true);
    if (!first.isNull())
        m_x.motion(from + first);
    // The window asked the window manager to take over.
    QTRY_VERIFY(QWK::isMoveOrResizeActive(w));
    // Keep nudging the pointer until the window manager has followed it to the end point.
    bool toggle = false;
    const QPoint end = from + first + delta;
    QTRY_VERIFY_WITH_TIMEOUT((m_x.motion(end + ((toggle = !toggle) ? QPoint(1, 1) : QPoint())),
                              arrived()),
                             10000);
    m_x.button(false);
}

void TestWindowFrameXvfb::cleanup()
{
    m_x.button(false);
}

void TestWindowFrameXvfb::titleBarDragMovesWindow()
{
    if (!m_x.canFakeInput())
        QSKIP("libXtst.so.6 (package libxtst6) is missing: no pointer input");
    ZvDialog dialog(true, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog.GetTitleBar());
    layout->addStretch();
    dialog.resize(320, 200);
    dialog.move(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(managed(&dialog));
    QVERIFY(dialog.windowHandle()->flags() & Qt::FramelessWindowHint);
    const QPoint start = dialog.pos();

    const QPoint press = dialog.mapToGlobal(QPoint(160, 16));
    const QPoint first(QApplication::startDragDistance() + 2, 0);
    const QPoint delta(90, 60);
    const QPoint serverStart = m_x.position(dialog.winId());
    drag(&dialog, press, first, delta,
         [&] { return Near(m_x.position(dialog.winId()), serverStart + delta); });
    QTRY_VERIFY(Near(dialog.pos(), start + delta));
    QVERIFY(dialog.isVisible());
}

void TestWindowFrameXvfb::edgeDragResizesWindow()
{
    if (!m_x.canFakeInput())
        QSKIP("libXtst.so.6 (package libxtst6) is missing: no pointer input");
    ZvMainWindow window;
    auto* bar = new ZvWindowBar(&window);
    bar->setFixedHeight(40);
    window.setMenuWidget(bar);
    window.setCentralWidget(new QWidget(&window));
    window.resize(400, 300);
    window.move(300, 250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(managed(&window));
    const QRect before = window.geometry();

    const QPoint edge = window.mapToGlobal(QPoint(window.width() - 3, 150));
    QCOMPARE(window.windowAgent()->resizeEdgesAt(QPoint(window.width() - 3, 150)),
             int(Qt::RightEdge));
    // The resize starts at the press.
    const QPoint first(0, 0);
    const QPoint delta(60, 0);
    drag(&window, edge, first, delta, [&] {
        return qAbs(window.width() - (before.width() + 60)) <= 4;
    });
    QTRY_VERIFY(qAbs(window.width() - (before.width() + 60)) <= 4);
    QCOMPARE(window.height(), before.height());
    QCOMPARE(window.x(), before.x());
}

void TestWindowFrameXvfb::staysOnTop()
{
    ZvMainWindow pinned;
    pinned.resize(300, 200);
    pinned.move(100, 100);
    pinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pinned));
    QTRY_VERIFY(managed(&pinned));

    const XAtom above = m_x.atom("_NET_WM_STATE_ABOVE");
    auto isAbove = [&](QWidget* w) {
        return m_x.property(w->winId(), "_NET_WM_STATE").contains(above);
    };
    auto stackIndex = [&](QWidget* w) {
        return m_x.property(m_x.root(), "_NET_CLIENT_LIST_STACKING").indexOf(w->winId());
    };

    ZvTransWidget::SetWidgetStaysOnTop(&pinned, true, false);
    QVERIFY(pinned.isVisible());
    QTRY_VERIFY(isAbove(&pinned));

    // A normal window opened and activated later stays below the pinned one.
    QWidget other;
    other.resize(300, 200);
    other.move(150, 150);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.raise();
    other.activateWindow();
    QTRY_VERIFY(stackIndex(&other) >= 0);
    QTRY_VERIFY(stackIndex(&pinned) > stackIndex(&other));

    // Unpinned (the pop-up flag counts only when on top): it is a normal window again.
    ZvTransWidget::SetWidgetStaysOnTop(&pinned, false, true);
    QVERIFY(pinned.isVisible());
    QTRY_VERIFY(!isAbove(&pinned));
    other.raise();
    QTRY_VERIFY(stackIndex(&pinned) < stackIndex(&other));

    // Pinned again while shown: back on top without being hidden and shown.
    ZvTransWidget::SetWidgetStaysOnTop(&pinned, true, true);
    QVERIFY(pinned.isVisible());
    QTRY_VERIFY(isAbove(&pinned));
    QTRY_VERIFY(stackIndex(&pinned) > stackIndex(&other));
}

ZV_TEST_MAIN(TestWindowFrameXvfb)
#include "tst_windowframe_xvfb.moc"
