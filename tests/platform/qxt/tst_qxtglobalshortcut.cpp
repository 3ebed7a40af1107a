#include "TestSupport.h"

#include "QxtGlobalShortcut.h"

#include <QSignalSpy>

// Without an X11 display (here the offscreen platform) no hot key can be registered.
class TestQxtGlobalShortcutOffscreen : public QObject
{
    Q_OBJECT
private slots:
    void registrationFailsCleanly()
    {
        QxtGlobalShortcut shortcut;
        QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(!shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        QVERIFY(shortcut.shortcut().isEmpty());
        // Tried again, it fails again and holds nothing.
        QVERIFY(!shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Q"))));
        QVERIFY(shortcut.shortcut().isEmpty());
        // Turning it off needs no display.
        QVERIFY(shortcut.setShortcut(QKeySequence()));
        QVERIFY(shortcut.shortcut().isEmpty());
        QCOMPARE(spy.count(), 0);
    }
};

ZV_TEST_MAIN(TestQxtGlobalShortcutOffscreen)
#include "tst_qxtglobalshortcut.moc"
