// A film with 5.1 sound on the FFmpeg-based engine, through a sound server of the test's own
// (PulseAudio, and PipeWire with WirePlumber as a desktop runs it): in the source's own channel
// mode the engine hands the server the film's six channels on every start, and the server mixes
// them for its speakers, so the film is heard at the level a reference player gives it on the
// same server; the stereo mode hands it two, and the source's mode six again.
#include "AVPlayer.h"
#include "AudioOutput.h"
#include "QtAVMedia.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

const int kWait = 30000;
const int kStarts = 10;
const int kMeasureMs = 500;
const double kSameDb = 1.5;
const int kVolume = 50;

// 20 s of a small picture with 5.1 sound: a 440 Hz tone in the front left, front right and
// centre channels, nothing in the others.
QString SurroundFilm()
{
    return ZvTest::MakeFixture(QStringLiteral("surround51_tone.mkv"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=20", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=48000:duration=20", "-filter:a",
                                "pan=5.1|FL=c0|FR=c0|FC=c0", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                "yuv420p", "-c:a", "flac", "-shortest"});
}

// A sound server of the test's own of one kind: "PulseAudio" or "PipeWire".
using Server = ZvTest::KindOfSoundServer;

} // namespace

class TestSurround : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* program : {"parec", "pactl", "mpv"}) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
        }
        QVERIFY(!SurroundFilm().isEmpty());
    }

    void cleanup()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        qunsetenv("PULSE_SERVER");
    }

    void sixChannelsAtTheReferenceLevel_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("PulseAudio") << "PulseAudio";
        QTest::newRow("PipeWire") << "PipeWire";
    }

    void sixChannelsAtTheReferenceLevel()
    {
        QFETCH(QString, server);
        Server sound(server);
        const QString missing = sound.missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QTRY_VERIFY_WITH_TIMEOUT(sound.isUp(), kWait);
        ZvTest::SinkRecorder recorder(sound.address());
        QVERIFY(recorder.started());
        const QString film = SurroundFilm();

        // the reference player, at the same volume
        int from = recorder.size();
        {
            QProcess mpv;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PULSE_SERVER"), sound.address());
            mpv.setProcessEnvironment(env);
            mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            mpv.setStandardOutputFile(QProcess::nullDevice());
            mpv.start(QStringLiteral("mpv"), {"--no-config", "--really-quiet", "--no-video", "--ao=pulse",
                                              "--volume=" + QString::number(kVolume), "--length=1.5", film});
            QVERIFY(mpv.waitForStarted(10000));
            QTRY_VERIFY_WITH_TIMEOUT(recorder.measured(from, kMeasureMs), kWait);
            QVERIFY(mpv.waitForFinished(kWait));
        }
        const double reference = recorder.levelDb(from, kMeasureMs);
        qInfo("the reference player at %d on %s: %.1f dB", kVolume, qPrintable(server), reference);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);

        qunsetenv("ZV_AUDIO_OUTPUT");
        qputenv("PULSE_SERVER", sound.address().toUtf8());
        QWidget window;
        QtAVMedia engine;
        engine.InitMedia(&window, 0, false, 0);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(engine.MediaWidget());
        window.resize(160, 120);
        window.show();
        auto* player = engine.findChild<QtAV::AVPlayer*>();
        QVERIFY(player);
        engine.setMediaVolume(kVolume / 100.0);

        QList<int> channels;
        QStringList levels;
        for (int start = 0; start < kStarts; ++start) {
            QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
            from = recorder.size();
            engine.PlayMediaFile(film, QVariantMap{{"path", film}, {"is_video", true}});
            QVERIFY(started.wait(15000));
            QTRY_COMPARE_WITH_TIMEOUT(player->audio()->backend(), QStringLiteral("PulseAudio"), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.measured(from, kMeasureMs), kWait);
            const QList<int> counts = ZvTest::SinkInputChannels(sound.address()).values();
            const double level = recorder.levelDb(from, kMeasureMs);
            channels << (counts.size() == 1 ? counts.first() : -counts.size());
            levels << QString::number(level, 'f', 1);
            qInfo("start %d: a stream of %s channels, heard at %.1f dB", start + 1,
                  qPrintable(QString::number(channels.last())), level);
            if (start + 1 < kStarts) {
                engine.StopMediaPlay();
                QTRY_VERIFY_WITH_TIMEOUT(ZvTest::SinkInputChannels(sound.address()).isEmpty(), kWait);
                QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);
            }
            QStringList counted;
            for (int n : channels)
                counted << QString::number(n);
            QVERIFY2(channels.last() == 6 && std::fabs(level - reference) <= kSameDb,
                     qPrintable(QStringLiteral("start %1: streams of %2 channels, heard at %3 dB (the reference "
                                               "player: %4 dB)")
                                    .arg(start + 1)
                                    .arg(counted.join(QStringLiteral(", ")))
                                    .arg(levels.join(QStringLiteral(", ")))
                                    .arg(reference, 0, 'f', 1)));
        }

        // the stereo mode: two channels; the source's mode: six again
        engine.setMediaAudioChannel(3);
        QTRY_COMPARE_WITH_TIMEOUT(ZvTest::SinkInputChannels(sound.address()).values(), QList<int>{2}, kWait);
        engine.setMediaAudioChannel(4);
        QTRY_COMPARE_WITH_TIMEOUT(ZvTest::SinkInputChannels(sound.address()).values(), QList<int>{6}, kWait);
        engine.StopMediaPlay();
    }
};

ZV_TEST_MAIN(TestSurround)
#include "tst_qtavmedia_surround.moc"
