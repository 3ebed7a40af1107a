// The master clock's serial: a write a thread makes for an older position (the sound heard, the
// first picture, the end of the hold) never moves the clock of a newer seek.

#include "AVClock.h"
#include "TestSupport.h"

#include <QTest>

using namespace QtAV;

class TestAVClock : public QObject
{
    Q_OBJECT
private slots:
    void writesOfAnOlderPositionAreIgnored()
    {
        AVClock clock;
        clock.reset();
        QCOMPARE(clock.serial(), 0);
        clock.seekTo(5.0, 1);
        QCOMPARE(clock.serial(), 1);
        QVERIFY(clock.isHeld());
        QCOMPARE(clock.value(), 5.0);

        // the threads still at serial 0
        QVERIFY(!clock.advanceTo(7.0, 0));
        QVERIFY(!clock.release(0));
        QVERIFY(!clock.syncTo(9.0, 0));
        QVERIFY(clock.isHeld());
        QCOMPARE(clock.value(), 5.0);

        // the sound does not move a held clock; the first picture moves it forward only
        QVERIFY(!clock.syncTo(9.0, 1));
        QVERIFY(clock.advanceTo(6.0, 1));
        QCOMPARE(clock.value(), 6.0);
        QVERIFY(clock.advanceTo(4.0, 1));
        QCOMPARE(clock.value(), 6.0);
        QVERIFY(clock.release(1));
        QVERIFY(clock.isRunning());

        // running: the sound of the position sets it, not while paused, not of an older one
        QVERIFY(clock.syncTo(20.0, 1));
        QVERIFY(!clock.syncTo(100.0, 0));
        clock.pause(true);
        QVERIFY(!clock.syncTo(100.0, 1));
        QVERIFY(clock.value() >= 20.0 && clock.value() < 100.0);

        // a hold released for any serial; a reset starts again at 0
        clock.pause(false);
        clock.seekTo(1.0, 2);
        QVERIFY(clock.release(-1));
        QVERIFY(!clock.isHeld());
        clock.reset();
        QCOMPARE(clock.serial(), 0);
    }
};

ZV_TEST_MAIN(TestAVClock)
#include "tst_avclock.moc"
