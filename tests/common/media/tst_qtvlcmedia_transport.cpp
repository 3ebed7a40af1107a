// The libVLC engine on MPEG transport streams (.ts, .m2ts): a seek while paused shows the picture
// of its place (libVLC lands on the key frame after it), a restart shows the kept place at once,
// and a clock that disagrees with the pictures never moves the time off the file.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"
#include "VlcTransportStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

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

// A copy of a transport stream (188-byte packets) whose clock references are changed from a
// packet on, as a broken or badly spliced recording's are; its pictures' and sound's time stamps
// are left as they are. change(index, clock in ticks of 90 kHz from the first one) gives the new
// clock reference; from: the share of the file where changes may begin.
QString ChangeClock(const QString& clip, const QString& name,
                    const std::function<qint64(qint64 index, qint64 fromFirst, qint64 clock)>& change)
{
    QFile in(clip);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray data = in.readAll();
    auto* d = reinterpret_cast<uchar*>(data.data());
    qint64 first = -1;
    for (qint64 at = 0, index = 0; at + 188 <= data.size(); at += 188, ++index) {
        uchar* p = d + at;
        if (p[0] != 0x47 || !(p[3] & 0x20) || p[4] < 7 || !(p[5] & 0x10))
            continue;
        uchar* c = p + 6;
        const qint64 clock = (qint64(c[0]) << 25) | (qint64(c[1]) << 17) | (qint64(c[2]) << 9) | (qint64(c[3]) << 1)
            | qint64(c[4] >> 7);
        if (first < 0)
            first = clock;
        const qint64 changed = change(index, clock - first, clock) & ((qint64(1) << 33) - 1);
        c[0] = uchar(changed >> 25);
        c[1] = uchar(changed >> 17);
        c[2] = uchar(changed >> 9);
        c[3] = uchar(changed >> 1);
        c[4] = uchar((c[4] & 0x7f) | ((changed & 1) << 7));
    }
    const QString path = QFileInfo(clip).dir().filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return QString();
    return path;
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
    void lengthIsPicturesSpan();
    void lyingClockKeepsTimeInFile_data();
    void lyingClockKeepsTimeInFile();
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

// The length told is the span of the pictures and sound, as the FFmpeg-based engine tells it:
// libVLC's length, less the mux delay it counts before the first picture, ran to the last
// picture's time stamp (29.96 s for 750 pictures at 25 a second; a 2-hour recording read
// 01:59:59).
void TestQtVlcMediaTransport::lengthIsPicturesSpan()
{
    const QString clip = TransportStream("vlc_ts_avc_g25.ts", {"-g", "25", "-keyint_min", "25"});
    QVERIFY(!clip.isEmpty());
    Host host;
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    // 750 pictures from 23 ms after the first sound
    QTRY_VERIFY2_WITH_TIMEOUT(host.engine.mediaStopPos() >= 30000,
                              qPrintable(QString::number(host.engine.mediaStopPos())), kWait);
    QVERIFY2(host.engine.mediaStopPos() <= 30100, qPrintable(QString::number(host.engine.mediaStopPos())));
}

// A transport stream whose clock references leave its pictures' time stamps (hours on, back, or
// at zero): the time told while playing, after paused seeks and at the end stays within the
// file's length and follows the picture, and play after paused seeks goes on to the end.
void TestQtVlcMediaTransport::lyingClockKeepsTimeInFile_data()
{
    const QString clip = TransportStream("vlc_ts_avc_20s_small.ts", {"-g", "25", "-keyint_min", "25", "-t", "20"},
                                         "320x180");
    const qint64 hour = qint64(3600) * 90000;
    QTest::addColumn<QString>("clip");
    // whether play goes on after a paused seek: libVLC itself ends a file whose clock stands at
    // zero at any seek by time, while playing too (measured with a bare libVLC program)
    QTest::addColumn<bool>("playsOn");
    QTest::newRow("5 h on from packet 1000") << ChangeClock(clip, "vlc_ts_clock_5h.ts", [=](qint64 index, qint64, qint64 clock) {
        return index >= 1000 ? clock + 5 * hour : clock;
    }) << true;
    QTest::newRow("all zero") << ChangeClock(clip, "vlc_ts_clock_zero.ts", [](qint64, qint64, qint64) { return qint64(0); }) << false;
    QTest::newRow("10 s back at 8 s") << ChangeClock(clip, "vlc_ts_clock_back.ts", [](qint64, qint64 from, qint64 clock) {
        return from >= 8 * 90000 ? clock - 10 * 90000 : clock;
    }) << true;
    QTest::newRow("3 h on at 10 s") << ChangeClock(clip, "vlc_ts_clock_3h.ts", [=](qint64, qint64 from, qint64 clock) {
        return from >= 10 * 90000 ? clock + 3 * hour : clock;
    }) << true;
}

void TestQtVlcMediaTransport::lyingClockKeepsTimeInFile()
{
    QFETCH(QString, clip);
    QFETCH(bool, playsOn);
    QVERIFY(!clip.isEmpty());
    Host host;
    QList<int> told;
    connect(&host.engine, &BaseMedia::SignalMediaTimeChanged, this, [&](int ms) { told << ms; });
    QSignalSpy ends(&host.engine, SIGNAL(SignalMediaEnd()));
    const int length = 20000;
    auto within = [&] {
        for (int ms : qAsConst(told))
            if (ms < 0 || ms > length + 100)
                return QString("time %1 told of a %2 ms file").arg(ms).arg(length);
        return QString();
    };
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    // played past the clock's change (libVLC may hold its picture there: its clock waits hours)
    QTest::qWait(12000);
    QVERIFY2(within().isEmpty(), qPrintable(within()));
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(host.widget()->videoSink().get()));
    const qint64 kept = host.engine.mediaCurrentPos();
    QVERIFY2(kept >= 0 && kept <= length, qPrintable(QString("place %1 kept").arg(kept)));
    // back, and a click on the bar: each shows its place, the time told is the place
    for (qint64 place : {qint64(5000), qint64(15000)}) {
        host.engine.seekMediaPos(place);
        QCOMPARE(host.engine.mediaCurrentPos(), place);
        QTRY_VERIFY2_WITH_TIMEOUT(ShowsPlace(FrameNumber(Painted(host)), place),
                                  qPrintable(QString("picture %1 for the place at %2").arg(FrameNumber(Painted(host))).arg(place)),
                                  kWait);
    }
    // played on: no end before the file's (libVLC, resumed after a frame step, went to its clock's
    // time, hours on, and ended the media at once)
    host.engine.PauseMediaPlay(false);
    QTest::qWait(2500);
    QVERIFY2(within().isEmpty(), qPrintable(within()));
    if (!playsOn)
        return;
    QVERIFY2(ends.isEmpty(), qPrintable(QString("ended 2.5 s after a resume at 15 s of %1 s").arg(length / 1000)));
    const qint64 later = host.engine.mediaCurrentPos();
    QVERIFY2(later >= 15000 && later <= length, qPrintable(QString("place %1 told after the resume at 15 s").arg(later)));
    QVERIFY2(within().isEmpty(), qPrintable(within()));
}

ZV_TEST_MAIN(TestQtVlcMediaTransport)
#include "tst_qtvlcmedia_transport.moc"
