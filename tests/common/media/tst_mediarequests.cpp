// The request sequencer both engines share: only the newest request waits for the one under
// way, a stop forgets it, and the notices of a replaced media are told from the current one's.
#include "MediaRequests.h"
#include "TestSupport.h"

class TestMediaRequests : public QObject
{
    Q_OBJECT

    using State = MediaRequests::State;

    static QVariantMap Options(const QString& path) { return QVariantMap{{"path", path}}; }

private slots:
    // Requests made while an open is under way: the last one is handed out when the answer
    // comes, the others are never opened; the current request is the one under way until then.
    void replaceWhileOpening()
    {
        MediaRequests r;
        QVERIFY(r.Ask("a", Options("a")));
        r.StartOpening();
        r.setStarted(true);
        QVERIFY(r.TakeFirstFailure());
        QVERIFY(!r.Ask("b", Options("b")));
        QVERIFY(!r.Ask("c", Options("c")));
        QCOMPARE(r.state(), State::Opening);
        QCOMPARE(r.current().path, QString("a"));
        QVERIFY(r.hasWaiting());

        const MediaRequests::Request next = r.Settle();
        QCOMPARE(next.path, QString("c"));
        QCOMPARE(next.options, Options("c"));
        QCOMPARE(r.state(), State::Idle);
        QVERIFY(!r.hasWaiting());
        QVERIFY(r.Ask(next.path, next.options));
        QCOMPARE(r.current().path, QString("c"));
        // the marks are the new request's
        QVERIFY(!r.started());
        QVERIFY(r.TakeFirstFailure());
        QVERIFY(!r.TakeFirstFailure());
    }

    void drop_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("while opening") << false;
        QTest::newRow("while replacing") << true;
    }

    // A stop while something is under way forgets the waiting request and the stops still to
    // come; a late answer then hands out nothing. After a replacement the replaced media stays
    // current, with the options it had when the replacement began.
    void drop()
    {
        QFETCH(bool, replacing);
        MediaRequests r;
        QVERIFY(r.Ask("a", Options("a")));
        QVariantMap changed = Options("a");
        changed.insert("hue", 7);
        if (replacing)
            r.StartReplacing(changed);
        else
            r.StartOpening();
        r.AddLateStop();
        QVERIFY(!r.Ask("b", Options("b")));
        QCOMPARE(r.Drop(), replacing ? State::Replacing : State::Opening);
        QCOMPARE(r.state(), State::Idle);
        QVERIFY(!r.hasWaiting());
        QVERIFY(!r.hasLateStops());
        QCOMPARE(r.current().path, QString("a"));
        QCOMPARE(r.current().options, replacing ? changed : Options("a"));
        QCOMPARE(r.Settle().path, QString());
        QCOMPARE(r.Drop(), State::Idle);
    }

    // The stops of replaced media are counted: each is taken once, and until the last has come
    // every notice is a replaced media's; the current request's stop is not taken.
    void lateStops()
    {
        MediaRequests r;
        QVERIFY(r.Ask("a", Options("a")));
        r.StartOpening();
        r.Settle();
        r.setStarted(true);
        QVERIFY(r.Ask("b", Options("b")));
        r.AddLateStop();
        r.StartOpening();
        r.Settle();
        QVERIFY(r.Ask("c", Options("c")));
        r.AddLateStop();
        QVERIFY(r.hasLateStops());
        QVERIFY(r.TakeLateStop());
        QVERIFY(r.hasLateStops());
        QVERIFY(r.TakeLateStop());
        QVERIFY(!r.hasLateStops());
        QVERIFY(!r.TakeLateStop());
        QVERIFY(!r.started());
        QCOMPARE(r.current().path, QString("c"));
    }
};

ZV_TEST_MAIN(TestMediaRequests)
#include "tst_mediarequests.moc"
