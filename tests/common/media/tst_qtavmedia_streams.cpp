// Network streams on slow and stalled links through the FFmpeg-based engine, served by a local
// server: the time told follows the pictures really shown, a wait for data is told as one and
// ends, a link slower than the media ends as a media (never as a broken one), a stalled link is
// given up within the engine's bound with one failure at the place the picture stopped, and the
// next address plays, also when asked for during the stall.
#include "AVPlayer.h"
#include "QtAVMedia.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <memory>

namespace {

// Eight seconds of a busy picture at about 1.5 Mbit/s, its index first, so that it plays as it
// arrives; with sound when asked.
QString Clip(const QString& container, bool sound)
{
    QStringList args{"-f", "lavfi", "-i", "testsrc2=size=480x270:rate=25:duration=8"};
    if (sound)
        args << "-f" << "lavfi" << "-i" << "sine=frequency=440:duration=8" << "-c:a" << "aac" << "-shortest";
    args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-b:v" << "1500k" << "-maxrate" << "1500k"
         << "-bufsize" << "750k" << "-g" << "25" << "-pix_fmt" << "yuv420p";
    if (container == QLatin1String("mp4"))
        args << "-movflags" << "+faststart";
    return ZvTest::MakeFixture(QStringLiteral("link_%1_8s.%2").arg(sound ? "av" : "video", container), args);
}

// dropping_server.py serving clip with these options, for the object's lifetime.
struct Server
{
    QProcess process;
    int port = 0;
    QString name;
    Server(const QString& clip, const QStringList& options)
        : name(QFileInfo(clip).fileName())
    {
        port = ZvTest::StartPortServer(process, QStringList{QFINDTESTDATA("../../support/dropping_server.py"), clip}
                                                    + options);
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name); }
};

// The engine in a shown host window, and the time it tells against the picture it shows: how
// far a position told ran ahead of the picture on screen at that moment.
struct Host
{
    QWidget window;
    QtAVMedia engine;
    QtAV::AVPlayer* player = nullptr;
    qint64 maxAheadMs = 0;
    qint64 lastPosMs = 0;

    Host()
    {
        engine.InitMedia(&window, 0, false, 0);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(engine.MediaWidget());
        window.resize(320, 240);
        window.show();
        player = engine.findChild<QtAV::AVPlayer*>();
        QObject::connect(&engine, &BaseMedia::SignalMediaPositionChanged, &window, [this](qint64 ms) {
            lastPosMs = ms;
            const qint64 shown = ShownMs();
            if (shown >= 0)
                maxAheadMs = qMax(maxAheadMs, ms - shown);
        });
    }

    // The time of the picture on screen, -1 before the first.
    qint64 ShownMs() const
    {
        const QtAV::VideoFrame frame = player ? player->displayedFrame() : QtAV::VideoFrame();
        return frame.isValid() ? qint64(frame.timestamp() * 1000.0) : -1;
    }

    bool play(const QString& url)
    {
        QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
        engine.PlayMediaFile(url, QVariantMap{{"path", url}, {"is_video", true}});
        return started.wait(15000);
    }
};

// Told waits alternate, starting with a wait, and the last one ended.
bool WaitsEnded(const QSignalSpy& waits)
{
    for (int i = 0; i < waits.count(); ++i) {
        if (waits.at(i).at(0).toBool() != (i % 2 == 0))
            return false;
    }
    return waits.count() % 2 == 0;
}

// A told position may run ahead of the picture on screen by the time between two pictures and
// the moments the window's thread takes to hear of them; a clock that runs on without pictures
// runs seconds ahead.
constexpr qint64 kAheadMs = 600;

} // namespace

class TestQtAVMediaStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("ZV_AUDIO_OUTPUT", "null"); }

    // A link that brings the media at 0.8 of its own rate: the engine waits for data now and
    // then, says so, and goes on; the time told stays with the picture, and the media ends as a
    // media.
    void slowLinkKeepsTime_data()
    {
        QTest::addColumn<QString>("container");
        QTest::newRow("mp4") << "mp4";
        QTest::newRow("ts") << "ts";
    }
    void slowLinkKeepsTime()
    {
        QFETCH(QString, container);
        const QString clip = Clip(container, false);
        QVERIFY(!clip.isEmpty());
        Server server(clip, {"1", "--pace=10"});
        QVERIFY(server.port > 0);
        Host h;
        QVERIFY(h.player);
        QSignalSpy waits(&h.engine, SIGNAL(SignalMediaWaiting(bool)));
        QSignalSpy errors(&h.engine, SIGNAL(SignalMediaError(int)));
        QSignalSpy ends(&h.engine, SIGNAL(SignalMediaEnd()));
        QVERIFY(h.play(server.url()));
        QVERIFY2(ends.wait(40000), qPrintable(QStringLiteral("errors %1").arg(errors.count())));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(ends.count(), 1);
        QVERIFY2(h.maxAheadMs < kAheadMs, qPrintable(QString::number(h.maxAheadMs)));
        QVERIFY2(h.lastPosMs > 7000, qPrintable(QString::number(h.lastPosMs)));
        QVERIFY(!waits.isEmpty());
        QVERIFY(WaitsEnded(waits));
    }

    // A link that stalls open half way: the engine says it waits, the time told stops with the
    // picture, and within the engine's bound for a stall it gives the stream up with one failure
    // while playing (never an end) at the place the picture stopped. Another address then plays;
    // asked for during the stall it plays at once, and the stalled one is never told as failed.
    void stalledLink_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("replace");
        QTest::newRow("picture, given up") << false << false;
        QTest::newRow("picture and sound, given up") << true << false;
        QTest::newRow("picture, another asked for") << false << true;
    }
    void stalledLink()
    {
        QFETCH(bool, sound);
        QFETCH(bool, replace);
        const QString clip = Clip(QStringLiteral("mp4"), sound);
        const QString other = Clip(QStringLiteral("ts"), false);
        QVERIFY(!clip.isEmpty() && !other.isEmpty());
        Server stalled(clip, {"0.5", "--hold"});
        Server whole(other, {"1.1"});
        QVERIFY(stalled.port > 0 && whole.port > 0);
        Host h;
        QVERIFY(h.player);
        QSignalSpy waits(&h.engine, SIGNAL(SignalMediaWaiting(bool)));
        QSignalSpy errors(&h.engine, SIGNAL(SignalMediaError(int)));
        QSignalSpy ends(&h.engine, SIGNAL(SignalMediaEnd()));
        qint64 posAtError = -1;
        qint64 shownAtError = -1;
        connect(&h.engine, qOverload<int>(&BaseMedia::SignalMediaError), this, [&] {
            posAtError = h.engine.mediaCurrentPos();
            shownAtError = h.ShownMs();
        });
        QVERIFY(h.play(stalled.url()));
        QVERIFY(waits.wait(20000));
        QCOMPARE(waits.at(0).at(0).toBool(), true);
        QElapsedTimer waited;
        waited.start();
        const qint64 shownAtWait = h.ShownMs();
        QVERIFY(shownAtWait > 2000);

        if (replace) {
            // the stalled read ends at once, not at the time-out
            QVERIFY(h.play(whole.url()));
            QVERIFY2(waited.elapsed() < BaseMedia::kStreamStallMs / 2, qPrintable(QString::number(waited.elapsed())));
            QTRY_VERIFY_WITH_TIMEOUT(h.engine.mediaCurrentPos() > 1000, 15000);
            QCOMPARE(errors.count(), 0);
            QCOMPARE(waits.count(), 1); // a new media ends the wait without a word
        } else {
            QVERIFY(errors.wait(BaseMedia::kStreamStallMs + 10000));
            QVERIFY2(waited.elapsed() <= BaseMedia::kStreamStallMs + 2000, qPrintable(QString::number(waited.elapsed())));
            QCOMPARE(errors.at(0).at(0).toInt(), 1);
            QCOMPARE(waits.count(), 1); // the failure ends the wait
            // the place told is where the picture stopped (what the decoder held back shows too)
            QVERIFY2(qAbs(posAtError - shownAtError) < kAheadMs,
                     qPrintable(QStringLiteral("%1 %2").arg(posAtError).arg(shownAtError)));
            QVERIFY2(posAtError < shownAtWait + 1000, qPrintable(QStringLiteral("%1 %2").arg(posAtError).arg(shownAtWait)));
            h.engine.StopMediaPlay();
            QTest::qWait(300);
            QCOMPARE(errors.count(), 1);
            QCOMPARE(ends.count(), 0);
            QVERIFY(h.play(whole.url()));
            QTRY_VERIFY_WITH_TIMEOUT(h.engine.mediaCurrentPos() > 1000, 15000);
        }
        QVERIFY2(h.maxAheadMs < kAheadMs, qPrintable(QString::number(h.maxAheadMs)));
    }
};

ZV_TEST_MAIN(TestQtAVMediaStreams)
#include "tst_qtavmedia_streams.moc"
