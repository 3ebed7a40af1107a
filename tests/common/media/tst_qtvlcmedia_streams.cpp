// The libVLC engine on network streams whose data comes slowly or stops coming: a link held open
// that sends nothing more is given up within the bound, with the place of the picture shown
// kept, after telling that it waits; a link that sends a little slower than the stream plays to
// its end.
#include "VlcTestUtil.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace VlcTest;

namespace {

// 20 s at 10 pictures a second whose top band tells the picture's number (two blocks of
// sixteen greys) over a noisy bottom that gives the clip a bit rate near 1 Mbit/s. The noise
// spans a quarter of the greys: noise over all of them took every bit of that rate, and the
// encoder left the band unchanged in many pictures after their number changed (picture 64
// showed 48: read 1.6 s early).
QString NumberedClip(const QString& container)
{
    const QString code = QStringLiteral("24+14*if(lt(X\\,W/2)\\,mod(N\\,16)\\,floor(N/16))");
    return ZvTest::MakeFixture(
        QStringLiteral("numbered_band_20s.%1").arg(container),
        QStringList{"-f", "lavfi", "-i",
                    QStringLiteral("nullsrc=size=320x240:rate=10:duration=20,format=yuv420p,"
                                   "geq=lum='if(lt(Y\\,80)\\,%1\\,96+random(1)*64)':cb=128:cr=128")
                        .arg(code),
                    "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "1M", "-maxrate", "1M", "-bufsize", "1M",
                    "-g", "20", "-pix_fmt", "yuv420p"}
            + (container == QLatin1String("mp4") ? QStringList{"-movflags", "+faststart"} : QStringList{}));
}

// The time of the numbered clip's picture, -1 when the picture is none of it.
qint64 PictureTime(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    auto digit = [&](double x) {
        const QRgb pixel = image.pixel(int(x * image.width()), image.height() / 8);
        const double luma = qGray(pixel) * 219.0 / 255.0 + 16.0; // shown in full range
        const int d = qRound((luma - 24.0) / 14.0);
        return d >= 0 && d < 16 ? d : -1;
    };
    const int low = digit(0.25);
    const int high = digit(0.75);
    return low < 0 || high < 0 ? -1 : qint64(high * 16 + low) * 100;
}

// Video alone at 1.5 Mbit/s, as a network stream of its rate would carry it.
QString RateClip(const QString& container, int seconds)
{
    return ZvTest::MakeFixture(
        QStringLiteral("rate_%1s.%2").arg(seconds).arg(container),
        QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1").arg(seconds),
                    "-c:v", "libx264", "-preset",
                    "veryfast", "-b:v", "1500k", "-maxrate", "1500k", "-bufsize", "1500k", "-g", "50", "-pix_fmt",
                    "yuv420p"}
            + (container == QLatin1String("mp4") ? QStringList{"-movflags", "+faststart"} : QStringList{}));
}

struct Server
{
    QProcess process;
    int port = 0;
    Server(const QString& clip, const QStringList& options)
    {
        port = ZvTest::StartPortServer(process, QStringList{QFINDTESTDATA("../../support/dropping_server.py"), clip}
                                                    + options);
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
    QString url(const QString& clip) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(QFileInfo(clip).fileName());
    }
};

} // namespace

class TestQtVlcMediaStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseSilentOutput();
        QVERIFY(!NumberedClip("mp4").isEmpty());
        QVERIFY(!NumberedClip("ts").isEmpty());
    }

    // A link that sends a third of the file at once and then nothing, held open: the media
    // plays what came, tells that it waits once its picture stops, and fails once within the
    // bound after that, its place the picture's. Another address plays after it.
    void stalledLinkGivenUp_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("placeSlackMs");
        QTest::newRow("mp4") << "mp4" << 500;
        // libVLC times a transport stream by its clock references, which run ahead of the
        // pictures by the delay the muxer gave them (0.7 s)
        QTest::newRow("ts") << "ts" << 1000;
    }
    void stalledLinkGivenUp()
    {
        QFETCH(QString, container);
        QFETCH(int, placeSlackMs);
        const QString clip = NumberedClip(container);
        // the end of the file is answered (a reader may look there at the open), the rest held
        Server server(clip, {"0.35", "--hold", "--tail"});
        QVERIFY(server.port > 0);
        Host h;
        QVERIFY(h.player());
        QSignalSpy waits(&h.engine, SIGNAL(SignalMediaWaiting(bool)));
        QSignalSpy errors(&h.engine, SIGNAL(SignalMediaError()));
        QSignalSpy brokenEnds(&h.engine, SIGNAL(SignalMediaError(int)));
        QSignalSpy ends(&h.engine, SIGNAL(SignalMediaEnd()));
        QSignalSpy stops(&h.engine, SIGNAL(SignalMediaStopped()));
        qint64 told = -1;
        connect(&h.engine, &BaseMedia::SignalMediaTimeChanged, this, [&](int ms) { told = ms; });
        // the newest picture shown and when it came
        qint64 pictureMs = -1;
        QElapsedTimer clock;
        clock.start();
        qint64 pictureAt = 0;
        quint64 frames = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            VlcVideoSink* sink = h.widget()->videoSink().get();
            if (sink->frameCount() == frames)
                return;
            frames = sink->frameCount();
            pictureAt = clock.elapsed();
            pictureMs = PictureTime(sink->acquire());
        });
        watch.start(20);

        const QString url = server.url(clip);
        QVERIFY(h.playAndWaitStarted(url, Video(url)));
        QVERIFY(errors.wait(60000));
        const qint64 failedAt = clock.elapsed();
        watch.stop();
        QVERIFY2(pictureMs > 2000, qPrintable(QString::number(pictureMs)));
        // told within the bound from the last picture (and a wait's first second)
        QVERIFY2(failedAt - pictureAt <= BaseMedia::kStreamStallMs + 3000,
                 qPrintable(QStringLiteral("%1 ms after the last picture").arg(failedAt - pictureAt)));
        QVERIFY2(qAbs(told - pictureMs) <= placeSlackMs, qPrintable(QStringLiteral("told %1, picture %2").arg(told).arg(pictureMs)));
        // the wait was told once, before the failure, and not ended by a signal
        QCOMPARE(waits.count(), 1);
        QCOMPARE(waits.at(0).at(0).toBool(), true);
        QTest::qWait(1000);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(brokenEnds.count(), 0);
        QCOMPARE(ends.count(), 0);
        QCOMPARE(stops.count(), 0);

        // another address plays (its pictures come and its time runs)
        Server whole(clip, {"1.1"});
        QVERIFY(whole.port > 0);
        const QString next = whole.url(clip);
        QVERIFY(h.playAndWaitStarted(next, Video(next)));
        const quint64 before = h.widget()->videoSink()->frameCount();
        QTRY_VERIFY_WITH_TIMEOUT(h.widget()->videoSink()->frameCount() > before + 10, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(h.engine.mediaCurrentPos() > 1000, kWait);
        QCOMPARE(errors.count(), 1);
        h.engine.StopMediaPlay();
    }

    // A link that sends at 0.8 of the stream's rate: the stream plays to its end, which is a
    // plain end, however it waited on the way (libVLC's own time of an MP4 stands still after
    // such a wait while its pictures play on to the end).
    void slowLinkPlaysToItsEnd_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("seconds");
        // libVLC's own MP4 reader waits for large blocks on such a link: long enough a clip
        // that a wait comes after its start
        QTest::newRow("mp4") << "mp4" << 24;
        QTest::newRow("ts") << "ts" << 12;
    }
    void slowLinkPlaysToItsEnd()
    {
        QFETCH(QString, container);
        QFETCH(int, seconds);
        const QString clip = RateClip(container, seconds);
        QVERIFY(!clip.isEmpty());
        // the whole file in 1.25 times its length: 0.8 of the stream's rate
        Server server(clip, {"1", QStringLiteral("--pace=%1").arg(seconds * 1.25)});
        QVERIFY(server.port > 0);
        Host h;
        QVERIFY(h.player());
        QSignalSpy errors(&h.engine, SIGNAL(SignalMediaError()));
        QSignalSpy brokenEnds(&h.engine, SIGNAL(SignalMediaError(int)));
        QSignalSpy ends(&h.engine, SIGNAL(SignalMediaEnd()));
        QSignalSpy waits(&h.engine, SIGNAL(SignalMediaWaiting(bool)));
        qint64 reached = 0;
        connect(&h.engine, &BaseMedia::SignalMediaTimeChanged, this, [&](int ms) { reached = qMax<qint64>(reached, ms); });
        const QString url = server.url(clip);
        QVERIFY(h.playAndWaitStarted(url, Video(url)));
        QVERIFY2(QTest::qWaitFor([&] { return ends.count() + errors.count() + brokenEnds.count() > 0; },
                                  seconds * 4000),
                 qPrintable(QString::number(reached)));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(brokenEnds.count(), 0);
        QCOMPARE(ends.count(), 1);
        QVERIFY2(reached >= seconds * 1000 - 1500, qPrintable(QString::number(reached)));
        // each wait told was ended
        QCOMPARE(waits.count() % 2, 0);
    }
};

ZV_TEST_MAIN(TestQtVlcMediaStreams)
#include "tst_qtvlcmedia_streams.moc"
