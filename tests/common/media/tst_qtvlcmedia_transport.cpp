// The libVLC engine on MPEG transport streams (.ts, .m2ts): a seek while paused shows the picture
// of its place (libVLC lands on the key frame after it), a restart shows the kept place at once,
// and a clock that disagrees with the pictures never moves the time off the file.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"
#include "VlcTransportStream.h"

#include <QFile>
#include <QTemporaryDir>

using namespace VlcTest;
using MediaTest::FrameNumber;

namespace {

// 30 s at 25 pictures a second whose every picture shows its number in twelve bars across it
// (see FrameNumber()), over light noise that gives it the bit rate of a recording, with sound, as
// an MPEG transport stream; encoder and muxer arguments come after the defaults.
QString TransportStream(const QString& name, const QStringList& args, const QString& size = "1280x720")
{
    return ZvTest::MakeFixture(
        name, QStringList{"-f", "lavfi", "-i",
                          QStringLiteral("nullsrc=size=96x54:rate=25:duration=30,format=yuv420p,"
                                         "geq=lum='if(mod(floor(N/pow(2\\,floor(X*12/W)))\\,2)\\,235\\,16)':"
                                         "cb=128:cr=128,scale=%1:flags=neighbor,noise=alls=10:allf=t")
                              .arg(size),
                          "-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset",
                          "ultrafast", "-b:v", "4M", "-maxrate", "4M", "-bufsize", "4M", "-sc_threshold", "0",
                          "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "mpegts"}
            + args);
}

QImage Painted(Host& host)
{
    return host.widget()->grab().toImage().copy(host.widget()->pictureRect());
}

// The place's picture, or the one beside it (a place within a picture's time of the next).
bool ShowsPlace(int frame, qint64 place)
{
    return qAbs(frame - int(place / 40)) <= 1;
}

} // namespace

class TestQtVlcMediaTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pausedSeekShowsPlace_data();
    void pausedSeekShowsPlace();
};

void TestQtVlcMediaTransport::initTestCase()
{
    UseSilentOutput();
}

// Paused, the arrow keys and a click on the bar: each shows the picture of its place within a
// picture and keeps it until the play, which goes on from there (libVLC seeks a transport stream
// to the clock reference of the place and shows the first key frame it reads after it: up to a
// group of pictures past the place, and past it by the mux delay besides).
void TestQtVlcMediaTransport::pausedSeekShowsPlace_data()
{
    QTest::addColumn<QString>("clip");
    QTest::newRow("ts h264 key 1 s, delay 0.7 s")
        << TransportStream("vlc_ts_avc_g25.ts", {"-g", "25", "-keyint_min", "25"});
    QTest::newRow("ts h264 key 2 s, delay 1 s")
        << TransportStream("vlc_ts_avc_g50_d1.ts", {"-g", "50", "-keyint_min", "50", "-muxdelay", "1.0"});
    QTest::newRow("m2ts h264 key 2 s, 192-byte packets")
        << TransportStream("vlc_ts_avc_g50.m2ts", {"-g", "50", "-keyint_min", "50", "-mpegts_m2ts_mode", "1"});
    QTest::newRow("ts mpeg-2 12 pictures a group")
        << TransportStream("vlc_ts_mpeg2_g12.ts", {"-c:v", "mpeg2video", "-g", "12", "-c:a", "mp2", "-b:a", "192k"},
                           "720x576");
}

void TestQtVlcMediaTransport::pausedSeekShowsPlace()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    Host host;
    host.window.resize(640, 360);
    auto sink = host.widget()->videoSink();
    QVERIFY(PlayThenPauseAt(host, clip, 2500));
    const qint64 pausedAt = host.engine.mediaCurrentPos();
    // Right, Right, Left, and a click on the bar
    const QList<qint64> places{pausedAt + 5000, pausedAt + 10000, pausedAt + 5000, 17320};
    qint64 place = 0;
    for (int i = 0; i < places.size(); ++i) {
        place = places[i];
        host.engine.seekMediaPos(place);
        QCOMPARE(host.engine.mediaCurrentPos(), place);
        QTRY_VERIFY2_WITH_TIMEOUT(ShowsPlace(FrameNumber(Painted(host)), place),
                                  qPrintable(QString("seek %1: picture %2 shown for the place at %3 ms (stand-in %4)")
                                                 .arg(i)
                                                 .arg(FrameNumber(Painted(host)))
                                                 .arg(place)
                                                 .arg(host.widget()->showsSeekPicture())),
                                  kWait);
        // and it stays once libVLC has done with the seek
        QVERIFY(Settled(sink.get()));
        QTest::qWait(1000);
        QVERIFY(Settled(sink.get()));
        const int frame = FrameNumber(Painted(host));
        qDebug() << "seek" << i << "place" << place << "picture" << frame << "stand-in"
                 << host.widget()->showsSeekPicture();
        QVERIFY2(ShowsPlace(frame, place), qPrintable(QString("seek %1: picture %2 shown at rest for the place at %3 ms")
                                                          .arg(i)
                                                          .arg(frame)
                                                          .arg(place)));
        QCOMPARE(host.engine.mediaCurrentPos(), place);
        QCOMPARE(host.player()->state(), Vlc::Paused);
    }

    // played on: from the place, never back to the key frame before it nor on from the one after
    const int placeFrame = int(place / 40);
    PaintRecorder recorder(host.widget());
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(FrameNumber(Painted(host)) >= placeFrame + 25, kWait);
    QStringList seen;
    for (const PaintRecorder::Paint& paint : qAsConst(recorder.paints))
        seen << QString("%1%2@%3").arg(FrameNumber(paint.image)).arg(paint.standIn ? "s" : "").arg(paint.ms);
    qDebug() << "place" << placeFrame << "painted" << seen.join(' ');
    for (const PaintRecorder::Paint& paint : qAsConst(recorder.paints)) {
        const int frame = FrameNumber(paint.image);
        QVERIFY2(frame >= placeFrame - 1 && frame <= placeFrame + 25 + 50,
                 qPrintable(QString("picture %1 painted %2 ms into the play, the place is picture %3 (stand-in %4)")
                                .arg(frame)
                                .arg(paint.ms)
                                .arg(placeFrame)
                                .arg(paint.standIn)));
    }
}

ZV_TEST_MAIN(TestQtVlcMediaTransport)
#include "tst_qtvlcmedia_transport.moc"
