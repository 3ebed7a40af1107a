// The master clock's serial: a write a thread makes for an older position (the sound heard, the
// first picture, the end of the hold) never moves the clock of a newer seek. Its wait for data.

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

    // A wait for data stops the clock where the media's data stopped (never forward of where it
    // is), ignores the sound's writes meanwhile, and is independent of the user's pause and of
    // the hold for a seek: the clock runs only when none of them holds it.
    void waitingHoldsWhereTheDataStopped()
    {
        AVClock clock;
        clock.reset();
        QVERIFY(clock.syncTo(10.0, 0));
        clock.startWaiting(9.5);
        QVERIFY(clock.isWaiting());
        QVERIFY(!clock.isRunning());
        QCOMPARE(clock.value(), 9.5);
        QVERIFY(!clock.syncTo(12.0, 0));
        QCOMPARE(clock.value(), 9.5);

        // a pause during the wait outlasts it, and the wait outlasts a pause
        clock.pause(true);
        clock.endWaiting();
        QVERIFY(!clock.isRunning());
        QCOMPARE(clock.value(), 9.5);
        clock.startWaiting(-1);
        clock.pause(false);
        QVERIFY(!clock.isRunning());
        QCOMPARE(clock.value(), 9.5);

        // a seek during the wait: the wait holds it after the seek's hold ends
        clock.seekTo(3.0, 1);
        QVERIFY(clock.release(1));
        QVERIFY(!clock.isRunning());
        QCOMPARE(clock.value(), 3.0);
        clock.endWaiting();
        QVERIFY(clock.isRunning());
        QVERIFY(clock.value() >= 3.0);

        // a point ahead of the clock does not move it forward; a reset ends the wait
        clock.pause(true);
        const double at = clock.value();
        clock.pause(false);
        clock.startWaiting(at + 50.0);
        QVERIFY(clock.value() < at + 1.0);
        clock.reset();
        QVERIFY(!clock.isWaiting());
        QVERIFY(clock.isRunning());
    }
};

ZV_TEST_MAIN(TestAVClock)
#include "tst_avclock.moc"
