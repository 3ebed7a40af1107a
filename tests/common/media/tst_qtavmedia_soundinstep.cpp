// The FFmpeg-based engine keeps its sound in step with its pictures through a real sound server
// (a PulseAudio of the test's own with a null sink), at every speed of the speed menu: from the
// start, after a seek, a pause, a switch of audio track and a change of speed while playing, the
// media time of the sound being heard (the samples written less those the server still holds,
// each counted at the speed it was written with) is that of the clock the pictures are shown by.
#include "AVPlayer.h"
#include "AudioOutput.h"
#include "QtAVMedia.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// 40 s of a small moving picture with two audio tracks (a 1 kHz and a 500 Hz tone).
QString Clip(const QString& container)
{
    const bool mkv = container == QLatin1String("mkv");
    return ZvTest::MakeFixture(QStringLiteral("soundinstep_40s.%1").arg(container),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=40", "-f", "lavfi",
                                "-i", "sine=frequency=1000:sample_rate=48000:duration=40", "-f", "lavfi", "-i",
                                "sine=frequency=500:sample_rate=48000:duration=40", "-map", "0", "-map", "1", "-map",
                                "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                                "-c:a", mkv ? "libopus" : "aac", "-b:a", "64k", "-shortest"});
}

// How far the sound may be heard off the picture, in milliseconds of real time: as close as a
// reference player on the median, and never beyond what a viewer notices (45 ms early, 125 ms late).
constexpr double kMedianMs = 20;
constexpr double kEarlyMs = 45;
constexpr double kLateMs = 125;

} // namespace

class TestSoundInStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<ZvTest::SoundServer>();
        if (!m_server->started())
            QSKIP("pulseaudio is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(m_server->isUp(), 10000);
        qunsetenv("ZV_AUDIO_OUTPUT");
        qputenv("PULSE_SERVER", m_server->address().toUtf8());
    }

    void cleanupTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        qunsetenv("PULSE_SERVER");
        m_server.reset();
    }

    void inStep_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("percent");
        // the speed menu's values, over MP4 with AAC and Matroska with Opus
        QTest::newRow("0.5x mkv") << "mkv" << 50;
        QTest::newRow("0.75x mp4") << "mp4" << 75;
        QTest::newRow("1x mkv") << "mkv" << 100;
        QTest::newRow("1.25x mp4") << "mp4" << 125;
        QTest::newRow("1.5x mkv") << "mkv" << 150;
        QTest::newRow("2x mp4") << "mp4" << 200;
        QTest::newRow("3x mkv") << "mkv" << 300;
        QTest::newRow("4x mp4") << "mp4" << 400;
    }

    void inStep()
    {
        QFETCH(QString, container);
        QFETCH(int, percent);
        const QString clip = Clip(container);
        QVERIFY(!clip.isEmpty());

        QWidget window;
        QtAVMedia engine;
        engine.InitMedia(&window, 0, false, 0);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(engine.MediaWidget());
        window.resize(320, 240);
        window.show();
        m_player = engine.findChild<QtAV::AVPlayer*>();
        QVERIFY(m_player);
        m_player->setNotifyInterval(20); // a look at the sound and the clock every 20 ms

        // from the start, at the speed chosen before
        engine.setMediaSpeed(percent);
        QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
        engine.PlayMediaFile(clip, QVariantMap{{"path", clip}, {"is_video", true}});
        QVERIFY(started.wait(15000));
        QTRY_COMPARE_WITH_TIMEOUT(m_player->audio()->backend(), QStringLiteral("PulseAudio"), 5000);
        expectInStep("from the start");
        if (QTest::currentTestFailed())
            return;

        QSignalSpy sought(m_player, &QtAV::AVPlayer::seekFinished);
        engine.seekMediaPos(2000);
        QVERIFY(sought.wait(10000));
        expectInStep("after a seek");
        if (QTest::currentTestFailed())
            return;

        engine.PauseMediaPlay(true);
        QTRY_VERIFY(m_player->isPaused());
        engine.PauseMediaPlay(false);
        QTRY_VERIFY(!m_player->isPaused());
        expectInStep("after a pause");
        if (QTest::currentTestFailed())
            return;

        engine.setMediaAudioTrack(1);
        QCOMPARE(m_player->currentAudioStream(), 1);
        expectInStep("after a track switch");
        if (QTest::currentTestFailed())
            return;

        // a change of speed while playing, from normal speed and back to it
        engine.setMediaSpeed(100);
        expectInStep("back at normal speed");
        if (QTest::currentTestFailed())
            return;
        engine.setMediaSpeed(percent);
        expectInStep("after a change of speed");
        if (QTest::currentTestFailed())
            return;
        engine.StopMediaPlay();
    }

private:
    // Once the output plays and the sound queued before has played (the output holds a fifth of
    // a second; after a change of speed, what the tempo filter held is dropped, and the sound and
    // then the pictures skip it once, within a few hundredths of a second), the heard time
    // against the clock at each position notice: median and extremes in ms of real time.
    void expectInStep(const char* when)
    {
        QtAV::AVClock* clock = m_player->masterClock();
        QtAV::AudioOutput* out = m_player->audio();
        const double speed = clock->speed();
        // seen once: the check is made several times over, and a crowded machine may let the
        // output run dry for a moment just after it started (the runs below allow for that)
        bool playing = false;
        QTRY_VERIFY_WITH_TIMEOUT(playing = playing || (clock->isRunning() && out->isStarted()), 10000);
        const double from = clock->value();
        QTRY_VERIFY_WITH_TIMEOUT(clock->value() > from + 0.3 * speed, 10000);
        // the clock may have been moved on by the sound meanwhile: half a second of notices too
        QSignalSpy ticks(m_player, &QtAV::AVPlayer::positionChanged);
        while (ticks.count() < 25)
            QVERIFY2(ticks.wait(5000), when);
        // On a crowded machine the output may run dry now and then (the sound then stops while
        // the pictures go on, until it fills again): the sound is to be in step over a run of
        // notices within the next few runs.
        QString text;
        for (int run = 0; run < 8; ++run) {
            ticks.clear();
            QVector<double> offsets;
            while (offsets.size() < 15) {
                QVERIFY2(ticks.wait(5000), when);
                const double heard = out->timestamp();
                const double shown = clock->value();
                if (heard >= 0 && clock->isRunning())
                    offsets << (heard - shown) / speed * 1000.0; // above 0: the sound comes early
            }
            std::sort(offsets.begin(), offsets.end());
            const double median = offsets.at(offsets.size() / 2);
            text = QStringLiteral("%1 at %2x: sound %3 ms early (median), %4 .. %5")
                       .arg(QLatin1String(when))
                       .arg(speed)
                       .arg(median, 0, 'f', 1)
                       .arg(offsets.first(), 0, 'f', 1)
                       .arg(offsets.last(), 0, 'f', 1);
            qInfo().noquote() << text;
            if (std::abs(median) <= kMedianMs && offsets.last() <= kEarlyMs && offsets.first() >= -kLateMs)
                return;
        }
        QFAIL(qPrintable(text));
    }

    std::unique_ptr<ZvTest::SoundServer> m_server;
    QtAV::AVPlayer* m_player = nullptr;
};

ZV_TEST_MAIN(TestSoundInStep)
#include "tst_qtavmedia_soundinstep.moc"
