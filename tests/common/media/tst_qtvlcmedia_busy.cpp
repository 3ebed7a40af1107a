// The libVLC engine on a busy processor: a seek made while paused shows the picture of its place
// as soon as a user looks, and nothing of another place on the way (libVLC, held back, may show
// the key frame before the place first and reach the place itself only seconds later; in a file
// with B-frames it stops a few pictures short of the place, and its frame steps may not take it on
// to the place). What is judged is the picture painted, by the frame it shows, whoever decoded it.
// The player is held to two cores, as a user who gives it two; on a busy one the long reads'
// threads may all be at other work (subtitle tracks read out of a film) when the seek is made.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"

#include "LongReads.h"

#include <QScopeGuard>

#include <condition_variable>
#include <mutex>

using namespace VlcTest;

class TestQtVlcMediaBusy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pausedSeekShowsPlace_data();
    void pausedSeekShowsPlace();
};

namespace {

// Painted at the clip's size (so that pictures compare with its frames as they are), compared
// scaled down alike.
const QSize kSize(1280, 720);
const QSize kCompared(320, 180);
const int kFrameMs = 40;
// Paused near 1 s, sought to 6 s: 150 pictures past the key frame at 0 s.
const int kPausedAtMs = 1000;
const int kTarget = 6000;
// How soon a user looks (the FFmpeg-based engine shows the place well within it under this load).
const int kLookMs = 1500;

// 12 s of moving 720p test pictures, every one different, a key frame every 10 s; preset: the
// encoder's (ultrafast: no B-frames, the quickest to decode; medium, its default: B-frames and
// arithmetic coding, as most files come).
QString FarKeyClip(const QString& preset)
{
    return ZvTest::MakeFixture(QString("vlc_busy_12s_gop10s_720p_%1.mp4").arg(preset),
                               {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=12", "-c:v", "libx264",
                                "-preset", preset, "-g", "250", "-keyint_min", "250", "-sc_threshold", "0",
                                "-pix_fmt", "yuv420p", "-an"});
}

} // namespace

void TestQtVlcMediaBusy::initTestCase()
{
    UseSilentOutput();
    QVERIFY(MediaTest::HoldToTwoCores());
}

void TestQtVlcMediaBusy::pausedSeekShowsPlace_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("readsBusy"); // every thread of the long reads at other work
    QTest::newRow("idle") << false << "ultrafast" << false;
    QTest::newRow("busy") << true << "ultrafast" << false;
    QTest::newRow("busy, default encoding") << true << "medium" << false;
    QTest::newRow("busy, default encoding, long reads busy") << true << "medium" << true;
}

void TestQtVlcMediaBusy::pausedSeekShowsPlace()
{
    QFETCH(bool, busy);
    QFETCH(QString, preset);
    QFETCH(bool, readsBusy);
    const QString clip = FarKeyClip(preset);
    QVERIFY(!clip.isEmpty());
    // high-definition pictures without colour facts are shown with the BT.709 matrix
    const QString hd = QStringLiteral("scale=in_color_matrix=bt709,format=rgba");
    // The frames a picture is told by: the key frame, those around where it is paused, and from a
    // little before the first place to well past the second.
    QVector<int> numbers;
    QVector<QImage> refs;
    auto addRefs = [&](int first, int count) {
        int n = first;
        for (const QImage& ref : MediaTest::ReferenceFrames(clip, first, count, kSize, hd)) {
            numbers << n++;
            refs << ref.scaled(kCompared, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return numbers.size() == refs.size() && refs.size() > 0 && numbers.last() == first + count - 1;
    };
    QVERIFY(addRefs(0, 1));
    QVERIFY(addRefs(kPausedAtMs / kFrameMs - 5, 40));
    const int fromPlace = kTarget / kFrameMs - 8;
    for (int first = fromPlace; first < fromPlace + 80; first += 20)
        QVERIFY(addRefs(first, 20));
    // the frame a picture shows (-1 when none is close)
    auto shows = [&](const QImage& picture, double* diff) {
        if (picture.isNull())
            return -1;
        const QImage scaled = picture.scaled(kCompared, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGBA8888);
        const int index = MediaTest::ClosestFrame(scaled, refs, diff);
        return *diff < 4.0 ? numbers[index] : -1;
    };

    Host host;
    host.window.resize(kSize);
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= kPausedAtMs - 200, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    double diff = 0;
    auto painted = [&] {
        return shows(host.widget()->grab().toImage().copy(host.widget()->pictureRect()), &diff);
    };
    int shown = painted();
    QVERIFY2(shown > 0 && shown < fromPlace, qPrintable(QString("%1 (%2)").arg(shown).arg(diff)));
    auto listed = [&](const PaintRecorder& r) {
        QStringList seen;
        for (const PaintRecorder::Paint& p : r.paints)
            seen << QString::number(shows(p.image, &diff)) + (p.standIn ? "s" : "");
        return seen.join(' ');
    };

    // One paint of a recorder, told for a failure: which of how many, whose, and the frame it shows.
    auto paintTold = [&diff](const PaintRecorder& recorder, int i, int frame) {
        return QString("paint %1 of %2%3: frame %4 (diff %5)")
            .arg(i)
            .arg(recorder.paints.size())
            .arg(recorder.paints[i].standIn ? " (stand-in)" : "")
            .arg(frame)
            .arg(diff);
    };

    std::unique_ptr<MediaTest::BusyLoops> loops(busy ? new MediaTest::BusyLoops : nullptr);
    auto stopLoops = qScopeGuard([&] { loops.reset(); });
    // Long reads under way on every thread of theirs until the seeks are judged.
    std::mutex readsLock;
    std::condition_variable readsEnd;
    bool readsDone = false;
    auto endReads = [&] {
        std::lock_guard<std::mutex> hold(readsLock);
        readsDone = true;
        readsEnd.notify_all();
    };
    auto stopReads = qScopeGuard([&] {
        endReads();
        LongReads::Pool()->waitForDone();
    });
    for (int i = 0; readsBusy && i < LongReads::Pool()->maxThreadCount(); ++i)
        LongReads::Pool()->start([&] {
            std::unique_lock<std::mutex> hold(readsLock);
            readsEnd.wait(hold, [&] { return readsDone; });
        });
    // A seek to the place, and a second one on from there while libVLC may still be short of it
    // (its frame steps, on a busy processor, may stop a picture or two before the place).
    int place = -1;
    for (const int target : {kTarget, kTarget + 1000}) {
        place = target / kFrameMs;
        // the place's own picture (libVLC may land a picture or two past it), not one short of it
        auto isPlace = [&](int frame) { return frame >= place && frame <= place + 2; };
        PaintRecorder recorder(host.widget());
        host.engine.seekMediaPos(target);

        // What is painted once a user looks is the place.
        int frame = -1;
        auto told = [&] {
            double libVlcDiff = 0;
            const int own = shows(sink->acquire(), &libVlcDiff);
            return QString("painted frame %1 (diff %2, stand-in %3), libVLC's own frame %4, place %5")
                .arg(frame)
                .arg(diff)
                .arg(host.widget()->showsSeekPicture())
                .arg(own)
                .arg(place);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(isPlace(frame = painted()), qPrintable(told()), kLookMs);
        // And so it stays while paused, also once libVLC is done with its frame steps, with the
        // time shown the place's.
        QTRY_VERIFY_WITH_TIMEOUT(!host.player()->watchesPausedSeek(), kWait);
        QVERIFY(Settled(sink.get()));
        QVERIFY2(isPlace(frame = painted()), qPrintable(told()));
        QCOMPARE(host.player()->state(), Vlc::Paused);
        QCOMPARE(host.engine.mediaCurrentPos(), qint64(target));

        // Every picture painted since the seek was the one shown at it or the place's: never the
        // key frame, nor any other picture on the way.
        qDebug() << "painted frames (s: stand-in)" << listed(recorder);
        bool reached = false;
        for (int i = 0; i < recorder.paints.size(); ++i) {
            const int f = shows(recorder.paints[i].image, &diff);
            reached = reached || isPlace(f);
            QVERIFY2(reached ? isPlace(f) : f == shown,
                     qPrintable(paintTold(recorder, i, f) + QString(", shown at the seek %1").arg(shown)));
        }
        QVERIFY(reached);
        shown = frame;
    }

    endReads();
    // Played on, the pictures go on from the place: none before it, none going back.
    PaintRecorder played(host.widget());
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Playing, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= (place + 20) * kFrameMs, kWait);
    // libVLC drops pictures that come late on a crowded processor: its clock can be well on
    // before one past the place is painted
    QTRY_VERIFY_WITH_TIMEOUT(!played.paints.isEmpty() && shows(played.paints.last().image, &diff) > place, kWait);
    host.engine.PauseMediaPlay(true);
    loops.reset();
    qDebug() << "played frames (s: stand-in)" << listed(played);
    int last = place;
    for (int i = 0; i < played.paints.size(); ++i) {
        const int f = shows(played.paints[i].image, &diff);
        QVERIFY2(f >= last, qPrintable("played " + paintTold(played, i, f) + QString(" after frame %1").arg(last)));
        last = f;
    }
    QVERIFY(last > place);
}

ZV_TEST_MAIN(TestQtVlcMediaBusy)
#include "tst_qtvlcmedia_busy.moc"
