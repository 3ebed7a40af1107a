// A read of the player that does not give up on the stop (as one on a hung network mount) never
// holds a stop, a change of media or the player's end: the session is waited for a bounded time,
// then let go with its read, and it touches nothing of the player's when the read returns.

#include "LongReads.h"
#include "PlayerTestSupport.h"
#include "QtAV.h"
#include "StuckReads.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace QtAV;
using QtAVTest::PlayerLog;

namespace {

// 20 s, 64x48 with sound: more than the packet queues hold, so the demux thread reads on while
// it plays.
QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("qtav_stuck20s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=20", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-b:a", "32k", "-shortest"});
}

} // namespace

class TestStuckReads : public QObject
{
    Q_OBJECT

private slots:
    void stuckReadLetGo_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("whilePlaying"); // stuck after the start, else from the open on
        QTest::addColumn<bool>("destroy");      // the player goes, else it stops and plays on
        QTest::newRow("opening, stop") << "open" << false << false;
        QTest::newRow("first packet, stop") << "read" << false << false;
        QTest::newRow("first packet, player destroyed") << "read" << false << true;
        QTest::newRow("while playing, stop") << "read" << true << false;
        QTest::newRow("while playing, player destroyed") << "read" << true << true;
    }

    void stuckReadLetGo()
    {
        QFETCH(QString, where);
        QFETCH(bool, whilePlaying);
        QFETCH(bool, destroy);
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("stuck clip.mp4"));
        QVERIFY(QFile::copy(LongClip(), clip));

        auto player = std::make_unique<AVPlayer>();
        WidgetRenderer renderer;
        player->setRenderer(&renderer);
        PlayerLog log(player.get());
        std::unique_ptr<ZvTest::StuckReads> stuck;
        if (!whilePlaying)
            stuck = std::make_unique<ZvTest::StuckReads>(qPrintable(where), QStringLiteral("stuck clip"));
        player->play(clip);
        if (whilePlaying) {
            QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 1, 10000);
            stuck = std::make_unique<ZvTest::StuckReads>(qPrintable(where), QStringLiteral("stuck clip"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(stuck->Held(), 1, 20000);

        if (destroy) {
            player.reset();
            QCOMPARE(renderer.player(), nullptr);
        } else {
            player->stop();
        }
        QVERIFY2(!stuck->ReleasedByBackstop(), "the player waited for the stuck read");
        QCOMPARE(stuck->Held(), 1);
        QVERIFY(LongReads::AnyLeftRunning());

        if (player) {
            // the player goes on with the next media while the read still hangs
            log.events.clear();
            player->play(QtAVTest::ShortClip());
            QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 15000);
            QCOMPARE(log.count("started"), 1);
            QCOMPARE(log.count("error"), 0);
        }
        // Once the read returns, the session let go ends on its own and tells nothing.
        const QStringList before = log.events;
        stuck->Release();
        QTRY_VERIFY_WITH_TIMEOUT(!LongReads::AnyLeftRunning(), 10000);
        QCoreApplication::processEvents();
        QCOMPARE(log.events, before);
    }
};

ZV_TEST_MAIN(TestStuckReads)
#include "tst_qtav_stuckreads.moc"
