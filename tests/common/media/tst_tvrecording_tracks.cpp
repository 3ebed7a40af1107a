// A TV recording on both engines: a transport stream with two sound tracks (AC-3 5.1 "eng" at
// 440 Hz, MP2 stereo "deu" at 1 kHz) and a DVB subtitle track, started again and again by a
// player held to two busy cores. Every start lists both sound tracks, the second one stored for
// the media is the one chosen and heard (a sound server of the test's own, its sink's monitor
// recorded), and the DVB subtitle chosen is drawn at its time and gone after it, chosen before
// the start or while playing.
//
// libVLC makes a transport stream's streams as it reads the program's table, which may be after
// it reports the start: its engine listed the sound tracks once, at the start, and in some starts
// listed one or none for the whole play, playing the first track whatever was stored. And libVLC
// numbers a transport stream's streams by their packet ids, where its engine selected the
// subtitle track by the media's own number for it: nothing was drawn.
#include "EmbeddedTestUtil.h"
#include "MediaTestUtil.h"
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "TestSupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

const int kWait = 15000;
const int kStarts = 8;
const int kRate = 48000;

// 6 s of a dark 640x360 picture with the two tones and the DVB track of the picture-track
// clips: a red block at the bottom centre from 0.5 to 2.0 s, a green one at the top centre from
// 2.5 to 4.0 s, each page followed by an empty one at its end as a broadcast sends them.
QString Recording()
{
    const QString track = ZvTest::PictureSubtitleTrack(QStringLiteral("dvb"));
    if (track.isEmpty())
        return QString();
    return ZvTest::MakeFixture(
        QStringLiteral("tv_recording2_two_sounds_dvb.ts"),
        {"-f", "lavfi", "-i", "color=c=0x202020:size=640x360:rate=25:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=1000:sample_rate=48000:duration=6", "-i", track, "-map", "0:v", "-map", "1:a", "-map", "2:a",
         "-map", "3:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a:0", "ac3", "-ac:a:0",
         "6", "-c:a:1", "mp2", "-ac:a:1", "2", "-c:s", "copy", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1",
         "language=deu", "-metadata:s:s:0", "language=eng"});
}

// A host window with the engine's widget in its layout, as the player surface has it.
struct Host
{
    QWidget window;
    std::unique_ptr<BaseMedia> engine;

    explicit Host(const QString& kind)
    {
        if (kind == QLatin1String("FFmpeg"))
            engine = std::make_unique<QtAVMedia>();
        else
            engine = std::make_unique<QtVlcMedia>();
        engine->InitMedia(&window, 0, false, 0);
        if (engine->MediaWidget()) {
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(engine->MediaWidget());
        }
        window.resize(320, 180);
        window.show();
    }
    ~Host() { engine.reset(); }

    bool play(const QString& path, const QVariantMap& more)
    {
        QVariantMap options{{"path", path}, {"is_video", true}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            options.insert(it.key(), it.value());
        QSignalSpy started(engine.get(), SIGNAL(SignalMediaStarted()));
        engine->PlayMediaFile(path, options);
        return started.wait(kWait);
    }

    // Whether the widget shows the red block at the bottom centre / the green one at the top
    // centre of the 720x576 canvas (on the picture, which fills the 16:9 widget).
    bool red()
    {
        const QImage image = engine->MediaWidget()->grab().toImage();
        return EmbeddedTest::BlockAt(image, QPoint(image.width() / 2, image.height() * 506 / 576), Qt::red);
    }
    bool green()
    {
        const QImage image = engine->MediaWidget()->grab().toImage();
        return EmbeddedTest::BlockAt(image, QPoint(image.width() / 2, image.height() * 70 / 576), Qt::green);
    }
};

// The pitch of what the sound server plays now: a fifth of a second of its sink's monitor,
// counted in zero crossings (Hz); 0 when nothing is heard.
double PitchHeard(const QString& server)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"), {"--server=" + server, "-d", "zvnull.monitor", "--raw", "--format=s16le",
                                          "--rate=48000", "--channels=1", "--latency-msec=20"});
    if (!parec.waitForStarted())
        return -1;
    QByteArray data;
    // a tenth of a second to settle, then a fifth measured
    const int wanted = 2 * kRate * 3 / 10;
    const bool recorded = QTest::qWaitFor(
        [&] {
            data += parec.readAllStandardOutput();
            return data.size() >= wanted;
        },
        5000);
    parec.kill();
    parec.waitForFinished(5000);
    if (!recorded)
        return -1;
    const auto* samples = reinterpret_cast<const qint16*>(data.constData());
    const int first = kRate / 10;
    const int count = kRate / 5;
    double power = 0;
    int crossings = 0;
    for (int i = first; i < first + count; ++i) {
        power += double(samples[i]) * samples[i];
        if (i > first && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    if (std::sqrt(power / count) < 300)
        return 0;
    return crossings / 2.0 * 5;
}

} // namespace

class TestTvRecordingTracks : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZvTest::SoundServer> m_server;
    QString m_clip;

    static void engines()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("FFmpeg") << "FFmpeg";
        QTest::newRow("libVLC") << "libVLC";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(MediaTest::HoldToTwoCores());
        m_clip = Recording();
        QVERIFY(!m_clip.isEmpty());
        m_server = std::make_unique<ZvTest::SoundServer>();
        if (!m_server->started()) {
            // nothing is heard: the choices and pictures are still judged
            qInfo("pulseaudio is not installed: the tracks' sound is not listened to");
            m_server.reset();
            qputenv("ZV_AUDIO_OUTPUT", "null");
            qputenv("ZV_VLC_AOUT", "adummy");
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_server->isUp(), 10000);
        qunsetenv("ZV_AUDIO_OUTPUT");
        qputenv("ZV_VLC_AOUT", "pulse");
        qputenv("PULSE_SERVER", m_server->address().toUtf8());
    }

    void cleanupTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        qputenv("ZV_VLC_AOUT", "adummy");
        qunsetenv("PULSE_SERVER");
        m_server.reset();
    }

    void everyStartPlaysStoredTrack_data() { engines(); }

    // Each start on the busy cores lists both sound tracks (at once, or as the engine learns of
    // them), and the second one, stored for the media, is chosen and heard.
    void everyStartPlaysStoredTrack()
    {
        QFETCH(QString, engine);
        Host host(engine);
        BaseMedia* m = host.engine.get();
        MediaTest::BusyLoops busy;
        for (int start = 1; start <= kStarts; ++start) {
            const QByteArray at = QStringLiteral("start %1").arg(start).toUtf8();
            QVERIFY2(host.play(m_clip, {{"track", 1}}), at.constData());
            QTRY_VERIFY2_WITH_TIMEOUT(m->getAudioTracks().size() == 2,
                                      qPrintable(QStringLiteral("start %1: %2 tracks listed")
                                                     .arg(start)
                                                     .arg(m->getAudioTracks().size())),
                                      kWait);
            QTRY_VERIFY2_WITH_TIMEOUT(m->getAudioCurrentTrack() == 1,
                                      qPrintable(QStringLiteral("start %1: track %2 chosen")
                                                     .arg(start)
                                                     .arg(m->getAudioCurrentTrack())),
                                      kWait);
            QCOMPARE(m->getPropertyInfoMap().value("track").toInt(), 1);
            if (!m_server)
                continue;
            // the German tone is heard, from the track switch on
            double pitch = 0;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             pitch = PitchHeard(m_server->address());
                             return pitch > 800 && pitch < 1200;
                         },
                         kWait),
                     qPrintable(QStringLiteral("start %1: %2 Hz heard").arg(start).arg(pitch)));
        }
        m->StopMediaPlay();
    }

    void dvbSubtitleDrawnInItsTime_data()
    {
        engines();
    }

    // The DVB track, stored for the media or chosen as it plays, is drawn at its time and gone
    // after it: the red block from 0.5 to 2.0 s (an engine may take it up after its start, and
    // libVLC reads ahead), the green one from 2.5 to 4.0 s, nothing after. What the widget shows is looked at every few tens of milliseconds, with the place
    // the engine tells; the place told may be behind or ahead of the picture by a little on the
    // busy cores.
    void dvbSubtitleDrawnInItsTime()
    {
        QFETCH(QString, engine);
        Host host(engine);
        BaseMedia* m = host.engine.get();
        MediaTest::BusyLoops busy;
        const qint64 slack = 400;
        for (const bool stored : {true, false}) {
            const QByteArray at = stored ? "stored" : "chosen while playing";
            QVERIFY2(host.play(m_clip, stored ? QVariantMap{{"subtitle_select", "embedded:0"}} : QVariantMap{}),
                     at.constData());
            if (!stored) {
                QTRY_COMPARE_WITH_TIMEOUT(m->getVideoSubtitles().size(), 1, kWait);
                m->setMediaSubtitleFile(QStringLiteral("embedded:0"));
            }
            struct Seen
            {
                qint64 ms;
                bool red;
                bool green;
            };
            QVector<Seen> seen;
            QTimer look;
            // the place told only goes on in a play without seeks (the FFmpeg-based engine's on busy
            // cores once told 53 ms between 1817 and 1987 ms): the furthest one told stands
            qint64 furthest = 0;
            connect(&look, &QTimer::timeout, this, [&] {
                furthest = qMax(furthest, m->mediaCurrentPos());
                seen.append({furthest, host.red(), host.green()});
            });
            look.start(40);
            QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() >= 5200, kWait * 2);
            look.stop();
            // what showed from which place on, for the messages
            QByteArray shown;
            for (int i = 0; i < seen.size(); ++i) {
                const Seen& s = seen.at(i);
                if (i == 0 || s.red != seen.at(i - 1).red || s.green != seen.at(i - 1).green)
                    shown += " " + QByteArray::number(s.ms) + (s.red ? "R" : s.green ? "G" : "-");
            }
            bool greenSeen = false;
            for (const Seen& s : qAsConst(seen)) {
                const QByteArray where = at + " at " + QByteArray::number(s.ms) + " ms:" + shown;
                if (s.red)
                    QVERIFY2(s.ms >= 500 - slack && s.ms <= 2000 + slack, where.constData());
                if (s.green) {
                    greenSeen = true;
                    QVERIFY2(s.ms >= 2500 - slack && s.ms <= 4000 + slack, where.constData());
                }
            }
            // the green cue's time comes after the choice in any case (the red one's may not)
            QVERIFY2(greenSeen, (at + ":" + shown).constData());
            QCOMPARE(m->getVideoCurrentSubtitle(), QStringLiteral("embedded:0"));
        }
        m->StopMediaPlay();
    }
};

ZV_TEST_MAIN(TestTvRecordingTracks)
#include "tst_tvrecording_tracks.moc"
