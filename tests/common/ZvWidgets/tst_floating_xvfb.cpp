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
        if (!openDisplay || !toKeycode || !xsync || !fakeKey)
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

private:
    void* x11 = nullptr;
    void* xtst = nullptr;
    XDisplay* display = nullptr;
    XDisplay* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(XDisplay*) = nullptr;
    unsigned char (*toKeycode)(XDisplay*, unsigned long) = nullptr;
    int (*xsync)(XDisplay*, int) = nullptr;
    int (*fakeKey)(XDisplay*, unsigned int, int, unsigned long) = nullptr;
};

const unsigned long kControlL = 0xffe3;
const unsigned long kShiftL = 0xffe1;
const unsigned long kLetterA = 0x61;

} // namespace

class TestFloatingXvfb : public QObject
{
    Q_OBJECT

private slots:
    void typedShortcutIsShownAndKept()
    {
        XKeyboard keyboard;
        if (!keyboard.open())
            QSKIP("no X server with the XTest extension");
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

    void toastDoesNotTakeActivation()
    {
        QWidget window;
        window.setGeometry(200, 200, 400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const QPoint point(700, 150);
        ZvToastWidget::ShowToastText(point, "Pinned on top", 800);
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
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(QApplication::activeWindow(), &window);
    }
};

ZV_TEST_MAIN(TestFloatingXvfb)
#include "tst_floating_xvfb.moc"
