/*
 * Checks window activation and shortcut typing against a running X server, where events arrive
 * later and through a window manager. initTestCase opens the connection that the typing test sends
 * its keys through; when it skips, QTest skips the remaining tests as well. As the server answers
 * in its own time, most results are polled with the QTRY macros instead of being compared at once.
 */
#include "TestSupport.h"
#include "XServerSupport.h"

#include "ZvLineEdits.h"
#include "ZvTipWidget.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace ZvWidgets;

namespace {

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
        if (!m_keyboard.open() || !m_keyboard.canFakeKeys())
            QSKIP("no X server with the XTest extension");
        // Activation needs a window manager, which may still be starting when the test begins.
        QTRY_VERIFY_WITH_TIMEOUT(m_keyboard.windowManagerRunning(), 15000);
    }

    void toastDoesNotTakeActivation()
    {
        QWidget window;
        window.setGeometry(200, 200, 400, 300);
        window.show();
        window.activateWindow();
        // The window must be active before the toast appears, or the later checks would say
        // nothing about the toast taking activation.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const QPoint point(700, 150);
        // Long enough to outlive a slow machine; the test closes it itself.
        ZvToastWidget::ShowToastText(point, "Pinned on top", 60000);
        ZvToastWidget* toast = nullptr;
        // The call above hands back no pointer, so the toast is picked out of the application's
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<ZvToastWidget*>(w))
                toast = t;
        QVERIFY(toast);
        // Turns null when the toast is deleted, which makes the deletion after close() observable
        // without touching a dangling pointer.
        QPointer<ZvToastWidget> guard = toast;
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        QTRY_COMPARE(toast->geometry().topLeft(), point);
        // The widget's own geometry and the native window's position are checked apart, as a
        // window manager may move the latter.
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
        XServer& keyboard = m_keyboard;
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
        // Wait for the text before releasing anything, so the shortcut is seen while all three
        // keys are down.
        QTRY_COMPARE(edit->text(), expected);
        keyboard.key(kLetterA, false);
        keyboard.key(kShiftL, false);
        keyboard.key(kControlL, false);
        QTRY_COMPARE(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        QCOMPARE(edit->text(), expected);

        // A modifier pressed and released alone goes back to the kept combination.
        keyboard.key(kControlL, true);
        // Without this wait the last comparison could pass before the Ctrl press had even arrived,
        // as the text is the expected one already.
        QTRY_VERIFY(edit->text() != expected);
        keyboard.key(kControlL, false);
        QTRY_COMPARE(edit->text(), expected);
        QCOMPARE(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    }

private:
    XServer m_keyboard; // real key input through the X server
};

ZV_TEST_MAIN(TestFloatingXvfb)
#include "tst_floating_xvfb.moc"
