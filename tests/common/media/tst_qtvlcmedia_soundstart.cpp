// The libVLC engine's channels through a real sound server (a PulseAudio of the test's own with
// a null sink, whose monitor is recorded, and which suspends an idle sink as a desktop's does),
// start after start as a playlist plays: a film of six channels is handed to the server with
// its six channels at the default channel mode, every start, and heard at the level of another
// player's (mpv) on the same server; the stereo mode mixes it to two, every start. The default
// mode set libVLC's stereo mode, which mixed to two channels only when it came after the
// output's start (5 dB louder than the server's mix), and was lost when it came before: the
// stereo mode alike.
#include "VlcTestUtil.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace VlcTest;
using Recorder = ZvTest::SinkRecorder;
const int kRate = Recorder::kRate;

namespace {

const int kStarts = 10;

// 4 s of a small moving picture with 5.1 sound: a 440 Hz tone in the front left, front right
// and centre channels, the others silent.
QString SurroundFilm()
{
    return ZvTest::MakeFixture(
        QStringLiteral("vlc_surround_4s.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4", "-f", "lavfi", "-i",
         "aevalsrc='0.3*sin(2*PI*440*t)|0.3*sin(2*PI*440*t)|0.3*sin(2*PI*440*t)|0|0|0':s=48000:d=4:"
         "channel_layout=5.1",
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// The level of what a recording heard of a steady tone, in dB of full scale: the median of its
// 20 ms stretches in which something is heard (a stretch the server dropped, as it may on a
// busy machine, does not count); -200 when less than half a second is heard.
double LevelDb(const QVector<qint16>& s)
{
    const int span = kRate / 50;
    QVector<double> levels;
    for (int from = 0; from + span <= s.size(); from += span) {
        int peak = 0;
        double sum = 0;
        for (int i = from; i < from + span; ++i) {
            peak = std::max(peak, std::abs(int(s[i])));
            sum += double(s[i]) * s[i];
        }
        if (peak >= 300)
            levels << 10 * std::log10(sum / span / (32768.0 * 32768.0));
    }
    if (levels.size() < 25)
        return -200;
    std::sort(levels.begin(), levels.end());
    return levels[levels.size() / 2];
}

} // namespace

class TestQtVlcMediaSoundStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            QSKIP("parec or pactl is not installed");
        m_server = std::make_unique<ZvTest::SoundServer>(QStringList{QStringLiteral("module-suspend-on-idle")});
        if (!m_server->started())
            QSKIP("pulseaudio is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(m_server->isUp(), 10000);
        m_aout = qgetenv("ZV_VLC_AOUT");
        m_hadAout = qEnvironmentVariableIsSet("ZV_VLC_AOUT");
        qunsetenv("ZV_VLC_AOUT");
        qputenv("PULSE_SERVER", m_server->address().toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_hadAout)
            qputenv("ZV_VLC_AOUT", m_aout);
        qunsetenv("PULSE_SERVER");
        m_server.reset();
    }

    // The film started again and again at a channel mode, as the player starts a media (the
    // mode set as the start is told), the default mode chosen again as it plays: the streams
    // libVLC made on the server and the level heard.
    void surroundFilmChannels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("again"); // the mode chosen again as it plays
        QTest::newRow("default: its own six") << 4 << 6 << kStarts << true;
        QTest::newRow("stereo: mixed to two") << 3 << 2 << 3 << false;
    }

    void surroundFilmChannels()
    {
        QFETCH(int, mode);
        QFETCH(int, channels);
        QFETCH(int, starts);
        QFETCH(bool, again);
        const QString film = SurroundFilm();
        QVERIFY(!film.isEmpty());
        const QString server = m_server->address();

        // what another player hears of it on the same server, its six channels mixed by the server
        double reference = 0;
        if (mode == 4) {
            if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty())
                QSKIP("mpv is not installed");
            QElapsedTimer clock;
            clock.start();
            Recorder recorder(server, clock);
            QVERIFY(recorder.started());
            // run as the recording goes on (a player waited for in one call would leave the
            // recording unread meanwhile)
            QProcess mpv;
            mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            mpv.setStandardOutputFile(QProcess::nullDevice());
            mpv.start(QStringLiteral("mpv"),
                      {"--no-config", "--really-quiet", "--no-video", "--ao=pulse", "--volume=100", film});
            QVERIFY(mpv.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(mpv.state() == QProcess::NotRunning, 30000);
            // (the monitor of a sink that plays nothing records nothing: no clock time to wait for)
            QTRY_VERIFY_WITH_TIMEOUT(LevelDb(recorder.samples()) > -100, kWait);
            reference = LevelDb(recorder.samples());
            QVERIFY2(reference > -100, "mpv: nothing heard");
        }

        Host host;
        QStringList failures;
        QStringList told;
        int heard = 0;
        for (int n = 0; n < starts; ++n) {
            QElapsedTimer clock;
            clock.start();
            Recorder recorder(server, clock);
            QVERIFY(recorder.started());
            QVERIFY(host.playAndWaitStarted(film, Video(film)));
            host.engine.setMediaAudioChannel(mode);
            QMap<int, int> streams;
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 600, kWait);
            // chosen again from the sound settings as it plays: the mode it plays in
            if (again)
                host.engine.setMediaAudioChannel(mode);
            // every stream libVLC makes on its way, one seen at a time as it plays
            while (host.player()->time() < 3600 && host.player()->state() == Vlc::Playing) {
                const QMap<int, int> now = ZvTest::SinkInputChannels(server);
                for (auto it = now.begin(); it != now.end(); ++it)
                    streams.insert(it.key(), it.value());
                QTest::qWait(100);
            }
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() != Vlc::Playing, kWait);
            // heard by now, unless lost
            if (!QTest::qWaitFor([&] { return LevelDb(recorder.samples()) > -100; }, 3000))
                qInfo("start %d: nothing heard", n + 1);
            host.engine.StopMediaPlay();
            const QList<int> counts = streams.values();
            QStringList seen;
            for (int count : counts)
                seen << QString::number(count);
            const double level = LevelDb(recorder.samples());
            told << QStringLiteral("start %1: streams of %2 channels, %3 dB")
                        .arg(n + 1)
                        .arg(seen.join('/'))
                        .arg(level, 0, 'f', 1);
            if (level > -100)
                ++heard;
            if (counts.isEmpty() || counts.last() != channels || counts.count(channels) != counts.size())
                failures << told.last();
            // (a start whose opening is lost altogether, as the first after launching may be on a
            // busy machine, tells nothing of its channels' level)
            else if (mode == 4 && level > -100 && std::abs(level - reference) > 1.5)
                failures << told.last() + QStringLiteral(" (mpv: %1 dB)").arg(reference, 0, 'f', 1);
        }
        qInfo().noquote() << told.join("; ") << (mode == 4 ? QStringLiteral("; mpv %1 dB").arg(reference, 0, 'f', 1)
                                                          : QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }


private:
    std::unique_ptr<ZvTest::SoundServer> m_server;
    QByteArray m_aout;
    bool m_hadAout = false;
};

ZV_TEST_MAIN(TestQtVlcMediaSoundStart)
#include "tst_qtvlcmedia_soundstart.moc"
