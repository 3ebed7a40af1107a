// The FFmpeg-based engine on a busy processor (held to two cores, each carrying busy loops): a
// seek made while paused in an MPEG program stream shows the picture of its place, the bar says
// the place, and play goes on from there. Such a stream (and a transport stream) is sought by the
// times of its packets, which lands on whatever picture comes before the place rather than on a
// key frame: the decoder then skipped on to the next key frame, past the place.
#include "QtAVMedia.h"
#include "MediaTestUtil.h"
#include "TestSupport.h"

#include "QtAV.h"

#include <QSignalSpy>
#include <QVBoxLayout>

class TestQtAVMediaBusy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pausedSeekShowsPlace_data();
    void pausedSeekShowsPlace();
};

namespace {

const int kWait = 15000;
const int kFrameMs = 40;
// Places a few pictures after a key frame (one every 15 pictures), the first well after the
// picture paused on, as two presses of the arrow key take it; each inside the time of picture
// place / 40 (the pictures start a little after the sound).
const qint64 kPlaces[] = {8500, 13020};

} // namespace

void TestQtAVMediaBusy::initTestCase()
{
    qputenv("ZV_AUDIO_OUTPUT", "null");
    QVERIFY(MediaTest::HoldToTwoCores());
}

void TestQtAVMediaBusy::pausedSeekShowsPlace_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QSize>("shown"); // the window, of the picture's shape
    QTest::newRow("DVD-style vob, MPEG-2 and MP2")
        << MediaTest::ProgramStream("qtav_busy_dvd.vob", {"-g", "15", "-c:a", "mp2", "-b:a", "192k", "-f", "vob"})
        << QSize(360, 288);
    QTest::newRow("video CD mpg, MPEG-1 and MP2")
        << MediaTest::ProgramStream("qtav_busy_vcd.mpg",
                                    {"-c:v", "mpeg1video", "-b:v", "1150k", "-g", "15", "-c:a", "mp2", "-b:a", "224k",
                                     "-f", "mpeg"},
                                    "352x288")
        << QSize(352, 288);
    // a transport stream is sought the same way
    QTest::newRow("transport stream, MPEG-2 and MP2")
        << MediaTest::ProgramStream("qtav_busy_mpeg2.ts", {"-g", "15", "-c:a", "mp2", "-b:a", "192k", "-f", "mpegts"})
        << QSize(360, 288);
}

void TestQtAVMediaBusy::pausedSeekShowsPlace()
{
    QFETCH(QString, clip);
    QFETCH(QSize, shown);
    QVERIFY(!clip.isEmpty());
    QWidget window;
    QtAVMedia engine;
    engine.InitMedia(&window, 0, false, 0);
    QVERIFY(engine.MediaWidget());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(engine.MediaWidget());
    window.resize(shown);
    window.show();
    auto painted = [&] { return MediaTest::FrameNumber(engine.MediaWidget()->grab().toImage()); };

    QSignalSpy started(&engine, &BaseMedia::SignalMediaStarted);
    engine.PlayMediaFile(clip, QVariantMap{{"path", clip}, {"is_video", true}});
    QVERIFY(started.wait(kWait));
    auto* player = engine.findChild<QtAV::AVPlayer*>();
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(engine.mediaCurrentPos() >= 3000, kWait);
    engine.PauseMediaPlay(true);

    MediaTest::BusyLoops loops;
    for (const qint64 place : kPlaces) {
        const int placeFrame = int(place / kFrameMs);
        QSignalSpy sought(player, &QtAV::AVPlayer::seekFinished);
        engine.seekMediaPos(place);
        QVERIFY(sought.wait(kWait));
        QTRY_VERIFY2_WITH_TIMEOUT(painted() == placeFrame,
                                  qPrintable(QString("picture %1 shown for the place at %2 ms (picture %3)")
                                                 .arg(painted())
                                                 .arg(place)
                                                 .arg(placeFrame)),
                                  kWait);
        QCOMPARE(engine.mediaCurrentPos(), place);
        QVERIFY(player->isPaused());
    }

    // Played on from the place: no picture before it, none going back.
    const int placeFrame = int(kPlaces[1] / kFrameMs);
    QList<int> seen;
    engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT((seen << painted(), seen.last() >= placeFrame + 12), kWait);
    qDebug() << "pictures seen from the place" << placeFrame << "on:" << seen;
    for (int i = 0; i < seen.size(); ++i)
        QVERIFY2(seen[i] >= placeFrame && (i == 0 || seen[i] >= seen[i - 1]),
                 qPrintable(QString("picture %1 seen after %2").arg(seen[i]).arg(i ? seen[i - 1] : placeFrame)));
}

ZV_TEST_MAIN(TestQtAVMediaBusy)
#include "tst_qtavmedia_busy.moc"
