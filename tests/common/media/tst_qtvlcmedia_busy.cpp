// The libVLC engine on a busy processor: a seek made while paused shows the picture of its place
// as soon as a user looks, and nothing of another place on the way (libVLC, held back, may show
// the key frame before the place first and reach the place itself only seconds later; in a file
// with B-frames it stops a few pictures short of the place).
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"

#include <QScopeGuard>

#include <atomic>
#include <thread>
#include <vector>

#include <sched.h>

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

// Two busy loops on each processor the test may run on, while it lives: the machine of a user
// who compiles something beside the player.
class BusyLoops
{
public:
    BusyLoops()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        const int cpus = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 2;
        for (int i = 0; i < 2 * qMax(1, cpus); ++i)
            m_threads.emplace_back([this] {
                volatile unsigned n = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    n = n + 1;
            });
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace

void TestQtVlcMediaBusy::initTestCase()
{
    UseSilentOutput();
}

void TestQtVlcMediaBusy::pausedSeekShowsPlace_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("preset");
    QTest::newRow("idle") << false << "ultrafast";
    QTest::newRow("busy") << true << "ultrafast";
    QTest::newRow("busy, default encoding") << true << "medium";
}

void TestQtVlcMediaBusy::pausedSeekShowsPlace()
{
    QFETCH(bool, busy);
    QFETCH(QString, preset);
    const QString clip = FarKeyClip(preset);
    QVERIFY(!clip.isEmpty());
    // high-definition pictures without colour facts are shown with the BT.709 matrix
    const QString hd = QStringLiteral("scale=in_color_matrix=bt709,format=rgba");
    const int place = kTarget / kFrameMs;
    // the key frame, the pictures around where it was paused, and around the place
    QVector<QImage> refs = MediaTest::ReferenceFrames(clip, 0, 1, kSize, hd);
    refs += MediaTest::ReferenceFrames(clip, kPausedAtMs / kFrameMs - 5, 40, kSize, hd);
    refs += MediaTest::ReferenceFrames(clip, place - 3, 8, kSize, hd);
    QCOMPARE(refs.size(), 49);
    for (QImage& ref : refs)
        ref = ref.scaled(kCompared, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto frameOf = [&](int index) {
        return index == 0 ? 0 : index <= 40 ? kPausedAtMs / kFrameMs - 5 + index - 1 : place - 3 + index - 41;
    };
    // the frame a painted picture shows (-1 when none is close)
    auto shows = [&](const QImage& picture, double* diff) {
        const QImage scaled = picture.scaled(kCompared, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGBA8888);
        const int index = MediaTest::ClosestFrame(scaled, refs, diff);
        return *diff < 4.0 ? frameOf(index) : -1;
    };
    auto isPlace = [&](int frame) { return frame >= place - 2 && frame <= place + 4; };

    Host host;
    host.window.resize(kSize);
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= kPausedAtMs - 200, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    double diff = 0;
    const int pausedFrame = shows(host.widget()->grab().toImage().copy(host.widget()->pictureRect()), &diff);
    QVERIFY2(pausedFrame > 0 && !isPlace(pausedFrame), qPrintable(QString("%1 (%2)").arg(pausedFrame).arg(diff)));

    PaintRecorder recorder(host.widget());
    std::unique_ptr<BusyLoops> loops(busy ? new BusyLoops : nullptr);
    auto stopLoops = qScopeGuard([&] { loops.reset(); });
    host.engine.seekMediaPos(kTarget);

    // What is painted once a user looks is the place.
    auto painted = [&] {
        return shows(host.widget()->grab().toImage().copy(host.widget()->pictureRect()), &diff);
    };
    int frame = -1;
    QTRY_VERIFY2_WITH_TIMEOUT(isPlace(frame = painted()),
                              qPrintable(QString("painted frame %1 (diff %2, stand-in %3)")
                                             .arg(frame)
                                             .arg(diff)
                                             .arg(host.widget()->showsSeekPicture())),
                              kLookMs);
    // And so it stays until libVLC has settled there with its own picture.
    QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->showsSeekPicture(), kWait);
    loops.reset();
    QVERIFY(Settled(sink.get()));
    QVERIFY2(isPlace(frame = painted()), qPrintable(QString("painted frame %1 (diff %2)").arg(frame).arg(diff)));
    QCOMPARE(host.player()->state(), Vlc::Paused);

    // Every picture painted since the seek was the one paused at or the place's: never the key
    // frame, nor any other picture on the way.
    QStringList seen;
    for (const PaintRecorder::Paint& p : qAsConst(recorder.paints))
        seen << QString::number(shows(p.image, &diff)) + (p.standIn ? "s" : "");
    qDebug() << "painted frames (s: stand-in)" << seen.join(' ');
    bool reached = false;
    for (int i = 0; i < recorder.paints.size(); ++i) {
        const int f = shows(recorder.paints[i].image, &diff);
        reached = reached || isPlace(f);
        QVERIFY2(reached ? isPlace(f) : f == pausedFrame,
                 qPrintable(QString("paint %1 of %2%3: frame %4 (diff %5), paused at %6")
                                .arg(i)
                                .arg(recorder.paints.size())
                                .arg(recorder.paints[i].standIn ? " (stand-in)" : "")
                                .arg(f)
                                .arg(diff)
                                .arg(pausedFrame)));
    }
    QVERIFY(reached);
}

ZV_TEST_MAIN(TestQtVlcMediaBusy)
#include "tst_qtvlcmedia_busy.moc"
