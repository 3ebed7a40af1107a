#include "TestSupport.h"

#include "ZvLineEdits.h"
#include "ZvTipWidget.h"

#include <QPointer>
#include <QVBoxLayout>

#include <dlfcn.h>

using namespace ZvWidgets;

namespace {

// Real key input through the X server (XTest and Xlib, loaded at run time), so that the
// keyboard layout and Qt's key mapper see what a user's keyboard sends.
struct XDisplay;

class XKeyboard
{
public:
    bool open()
    {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst)
            return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        toKeycode = reinterpret_cast<decltype(toKeycode)>(dlsym(x11, "XKeysymToKeycode"));
        xsync = reinterpret_cast<decltype(xsync)>(dlsym(x11, "XSync"));
        fakeKey = reinterpret_cast<decltype(fakeKey)>(dlsym(xtst, "XTestFakeKeyEvent"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(x11, "XInternAtom"));
        getProperty = reinterpret_cast<decltype(getProperty)>(dlsym(x11, "XGetWindowProperty"));
        defaultRoot = reinterpret_cast<decltype(defaultRoot)>(dlsym(x11, "XDefaultRootWindow"));
        xfree = reinterpret_cast<decltype(xfree)>(dlsym(x11, "XFree"));
        if (!openDisplay || !toKeycode || !xsync || !fakeKey || !internAtom || !getProperty
            || !defaultRoot || !xfree)
            return false;
        display = openDisplay(nullptr);
        return display != nullptr;
    }

    ~XKeyboard()
    {
        if (display)
            closeDisplay(display);
    }

    void key(unsigned long keysym, bool press)
    {
        fakeKey(display, toKeycode(display, keysym), press ? 1 : 0, 0);
        xsync(display, 0);
    }

    // The window manager announces itself on the root window once it manages windows; one
    // that starts late places already mapped windows again.
    bool windowManagerRunning()
    {
        unsigned long type = 0, count = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        const unsigned long atom = internAtom(display, "_NET_SUPPORTING_WM_CHECK", 0);
        const bool found = getProperty(display, defaultRoot(display), atom, 0, 1, 0, 0, &type,
                                       &format, &count, &after, &data) == 0
            && data && count > 0;
        if (data)
            xfree(data);
        return found;
    }

private:
    void* x11 = nullptr;
    void* xtst = nullptr;
    XDisplay* display = nullptr;
    XDisplay* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(XDisplay*) = nullptr;
    unsigned char (*toKeycode)(XDisplay*, unsigned long) = nullptr;
    int (*xsync)(XDisplay*, int) = nullptr;
    int (*fakeKey)(XDisplay*, unsigned int, int, unsigned long) = nullptr;
    unsigned long (*internAtom)(XDisplay*, const char*, int) = nullptr;
    int (*getProperty)(XDisplay*, unsigned long, unsigned long, long, long, int, unsigned long,
                       unsigned long*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
    unsigned long (*defaultRoot)(XDisplay*) = nullptr;
    int (*xfree)(void*) = nullptr;
};

const unsigned long kControlL = 0xffe3;
const unsigned long kShiftL = 0xffe1;
const unsigned long kLetterA = 0x61;

} // namespace

class TestFloatingXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!m_keyboard.open())
            QSKIP("no X server with the XTest extension");
        QTRY_VERIFY_WITH_TIMEOUT(m_keyboard.windowManagerRunning(), 15000);
    }

    void toastDoesNotTakeActivation()
    {
        QWidget window;
        window.setGeometry(200, 200, 400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const QPoint point(700, 150);
        // Long enough to outlive a slow machine; the test closes it itself.
        ZvToastWidget::ShowToastText(point, "Pinned on top", 60000);
        ZvToastWidget* toast = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<ZvToastWidget*>(w))
                toast = t;
        QVERIFY(toast);
        QPointer<ZvToastWidget> guard = toast;
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        QTRY_COMPARE(toast->geometry().topLeft(), point);
        QTRY_COMPARE(toast->windowHandle()->position(), point);
        // The window that was active stays active while the toast is up.
        QCOMPARE(QApplication::activeWindow(), &window);
        QVERIFY(!toast->isActiveWindow());
        toast->close(); // as its timer does: closing deletes it
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(QApplication::activeWindow(), &window);
    }

    void typedShortcutIsShownAndKept()
    {
        XKeyboard& keyboard = m_keyboard;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new ZvShortcutEdit(&window);
        edit->setReadOnly(true);
        layout->addWidget(edit);
        window.resize(300, 80);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        const QString expected =
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A).toString(QKeySequence::NativeText);
        keyboard.key(kControlL, true);
        keyboard.key(kShiftL, true);
        keyboard.key(kLetterA, true);
        QTRY_COMPARE(edit->text(), expected);
        keyboard.key(kLetterA, false);
        keyboard.key(kShiftL, false);
        keyboard.key(kControlL, false);
        QTRY_COMPARE(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        QCOMPARE(edit->text(), expected);

        // A modifier pressed and released alone goes back to the kept combination.
        keyboard.key(kControlL, true);
        QTRY_VERIFY(edit->text() != expected);
        keyboard.key(kControlL, false);
        QTRY_COMPARE(edit->text(), expected);
        QCOMPARE(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    }

private:
    XKeyboard m_keyboard;
};

ZV_TEST_MAIN(TestFloatingXvfb)
#include "tst_floating_xvfb.moc"
