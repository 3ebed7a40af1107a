#include "TestSupport.h"

#include "WidgetWindowAgent.h"
#include "WindowMove.h"
#include "ZvDialog.h"
#include "ZvDialogBar.h"
#include "ZvMainWindow.h"
#include "ZvTransWidget.h"
#include "ZvWindowBar.h"

#include <QCursor>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <unistd.h>

using namespace ZvWidgets;

namespace {

// Real pointer input and window-manager state through the X server (XTest and Xlib, loaded
// at run time), so that the window manager itself moves, resizes and stacks the windows.
struct XDisplay;
using XWindow = unsigned long;
using XAtom = unsigned long;

class XServer
{
public:
    bool open()
    {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11)
            return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(x11, "XInternAtom"));
        getProperty = reinterpret_cast<decltype(getProperty)>(dlsym(x11, "XGetWindowProperty"));
        xfree = reinterpret_cast<decltype(xfree)>(dlsym(x11, "XFree"));
        defaultRoot = reinterpret_cast<decltype(defaultRoot)>(dlsym(x11, "XDefaultRootWindow"));
        xsync = reinterpret_cast<decltype(xsync)>(dlsym(x11, "XSync"));
        translate = reinterpret_cast<decltype(translate)>(dlsym(x11, "XTranslateCoordinates"));
        if (xtst) {
            fakeButton = reinterpret_cast<decltype(fakeButton)>(dlsym(xtst, "XTestFakeButtonEvent"));
            fakeMotion = reinterpret_cast<decltype(fakeMotion)>(dlsym(xtst, "XTestFakeMotionEvent"));
        }
        if (!openDisplay || !internAtom || !getProperty || !translate)
            return false;
        display = openDisplay(nullptr);
        return display != nullptr;
    }

    ~XServer()
    {
        if (display)
            closeDisplay(display);
    }

    XAtom atom(const char* name) { return internAtom(display, name, 0); }

    // The atoms or windows (32-bit items) of a property; empty when it is not set.
    QList<unsigned long> property(XWindow window, const char* name)
    {
        QList<unsigned long> items;
        XAtom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (getProperty(display, window, atom(name), 0, 1024, 0, 0 /* AnyPropertyType */, &type,
                        &format, &count, &after, &data) == 0 && data) {
            if (format == 32) {
                const auto* values = reinterpret_cast<const unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i)
                    items << values[i];
            }
            xfree(data);
        }
        return items;
    }

    XWindow root() { return defaultRoot(display); }

    // Pointer input needs the XTest client library (libxtst6).
    bool canFakeInput() const { return fakeButton && fakeMotion; }

    // Where the X server has the window now; the window manager tells the application about
    // an interactive move only when it ends.
    QPoint position(XWindow window)
    {
        int x = 0, y = 0;
        XWindow child = 0;
        translate(display, window, root(), 0, 0, &x, &y, &child);
        return QPoint(x, y);
    }

    void motion(const QPoint& global)
    {
        if (!fakeMotion)
            return;
        fakeMotion(display, -1, global.x(), global.y(), 0);
        xsync(display, 0);
    }

    void button(bool press)
    {
        if (!fakeButton)
            return;
        fakeButton(display, 1, press ? 1 : 0, 0);
        xsync(display, 0);
    }

private:
    void* x11 = nullptr;
    void* xtst = nullptr;
    XDisplay* display = nullptr;
    XDisplay* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(XDisplay*) = nullptr;
    XAtom (*internAtom)(XDisplay*, const char*, int) = nullptr;
    int (*getProperty)(XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*,
                       unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*xfree)(void*) = nullptr;
    XWindow (*defaultRoot)(XDisplay*) = nullptr;
    int (*xsync)(XDisplay*, int) = nullptr;
    int (*translate)(XDisplay*, XWindow, XWindow, int, int, int*, int*, XWindow*) = nullptr;
    int (*fakeButton)(XDisplay*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion)(XDisplay*, int, int, int, unsigned long) = nullptr;
};

// The window system's support for window-manager moves is read when the application connects
// to the display; run-xvfb.sh starts the window manager beside the test, so wait for it before
// main() builds the application.
struct WaitForWindowManager
{
    WaitForWindowManager()
    {
        XServer x;
        if (!x.open())
            return;
        for (int i = 0; i < 300 && x.property(x.root(), "_NET_SUPPORTED").isEmpty(); ++i)
            usleep(50000);
    }
} waitForWindowManager;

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
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.property(m_x.root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(),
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
