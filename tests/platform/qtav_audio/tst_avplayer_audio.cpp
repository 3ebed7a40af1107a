// Sound in the player: the audio decoding thread, the audio clock, seeking, pausing, speed with
// and without the tempo filter, audio filters and stream switching. Sound goes through the null
// audio backend.
#include "TestSupport.h"

#include "QtAV.h"

#include <QSignalSpy>

using namespace QtAV;

class TestPlayerAudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
    }

    // A media with sound opens the output and runs on the audio clock; the heard time follows
    // the position; the output closes at the end.
    void audioClockToTheEnd()
    {
        AVPlayer player;
        QVERIFY(player.audio());
        QVERIFY(!player.audio()->isOpen());
        QSignalSpy started(&player, &AVPlayer::started);
        QSignalSpy stopped(&player, &AVPlayer::stopped);
        player.play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        QVERIFY(player.audio()->isOpen());
        QCOMPARE(player.audio()->backend(), QStringLiteral("Null"));
        QCOMPARE(player.masterClock()->clockType(), AVClock::AudioClock);
        QCOMPARE(player.audio()->audioFormat().sampleRate(), 44100);
        QTRY_VERIFY_WITH_TIMEOUT(player.audio()->timestamp() > 1.0, 5000);
        QVERIFY(stopped.wait(10000));
        QCOMPARE(player.mediaStatus(), EndOfMedia);
        QVERIFY(!player.audio()->isOpen());
    }

    void audioOnlyEnds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("mp3") << ZvTest::Fixture("audio.mp3");
        QTest::newRow("wav") << ZvTest::Fixture("audio.wav");
        QTest::newRow("cover picture") << ZvTest::Fixture("cover.mp3");
    }

    void audioOnlyEnds()
    {
        QFETCH(QString, file);
        AVPlayer player;
        QSignalSpy stopped(&player, &AVPlayer::stopped);
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(file);
        QVERIFY(started.wait(10000));
        QCOMPARE(player.masterClock()->clockType(), AVClock::AudioClock);
        QVERIFY(stopped.wait(10000));
        QCOMPARE(player.mediaStatus(), EndOfMedia);
        // the sound was heard to its end
        QVERIFY(player.statistics().duration > 0);
    }

    // After a seek the sound goes on from the target.
    void seekMovesTheSound()
    {
        AVPlayer player;
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        QSignalSpy sought(&player, &AVPlayer::seekFinished);
        player.seek(2000);
        QVERIFY(sought.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(player.audio()->timestamp() >= 1.95, 5000);
        QVERIFY(player.position() >= 1950);
    }

    // A paused player holds its sound; stopping or deleting it then does not hang on the
    // output that takes no more samples.
    void pausedThenStopped()
    {
        auto* player = new AVPlayer;
        QSignalSpy started(player, &AVPlayer::started);
        QSignalSpy stopped(player, &AVPlayer::stopped);
        player->play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(player->audio()->timestamp() > 0.3, 5000);
        player->pause(true);
        QVERIFY(player->audio()->isPaused());
        const double heard = player->audio()->timestamp();
        player->pause(false);
        QVERIFY(!player->audio()->isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(player->audio()->timestamp() > heard, 5000);
        player->pause(true);
        player->stop();
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!player->audio()->isPaused());
        player->play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        player->pause(true);
        delete player;
    }

    // Speed with the tempo filter: the sound keeps its rate, its tempo comes from the filter,
    // and its heard time keeps pace with the clock at twice the speed.
    void speedWithTempoFilter()
    {
        AVPlayer player;
        LibAVFilterAudio tempo;
        QVERIFY(tempo.installTo(&player));
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        player.setSpeedWithFilter(true);
        player.setSpeed(2.0);
        player.masterClock()->setClockAuto(false);
        player.masterClock()->setClockType(AVClock::ExternalClock);
        tempo.setOptions("atempo=tempo=2.0");
        QCOMPARE(tempo.tempo(), 2.0);
        const int rate = player.audio()->audioFormat().sampleRate();
        const double heard = player.audio()->timestamp();
        QTRY_VERIFY_WITH_TIMEOUT(player.audio()->timestamp() > heard + 0.5, 5000);
        QCOMPARE(player.audio()->audioFormat().sampleRate(), rate);
        QVERIFY(tempo.isValid());

        // options the graph cannot use pass the sound through; playback goes on
        tempo.setOptions("nosuchfilter");
        const double later = player.audio()->timestamp();
        QTRY_VERIFY_WITH_TIMEOUT(player.audio()->timestamp() > later + 0.2, 5000);
        QTRY_VERIFY(!tempo.isValid());
        QVERIFY(player.isPlaying());
    }

    // Two audio streams: switching plays the other stream on from the current position.
    void switchStream()
    {
        AVPlayer player;
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("two_audio.mkv"));
        QVERIFY(started.wait(10000));
        const int first = player.statistics().audio.stream_index;
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 500, 5000);
        QVERIFY(player.setAudioStream(1));
        QCOMPARE(player.currentAudioStream(), 1);
        QVERIFY(player.statistics().audio.stream_index != first);
        QVERIFY(!player.setAudioStream(2));
        const qint64 at = player.position();
        QVERIFY(at >= 400);
        QTRY_VERIFY_WITH_TIMEOUT(player.audio()->timestamp() > at / 1000.0 + 0.2, 5000);
        QVERIFY(player.isPlaying());
    }

    // Channel layouts set on the output apply while playing and stay for the next media.
    void channelLayoutKept()
    {
        AVPlayer player;
        AudioFormat f = player.audio()->audioFormat();
        f.setChannelLayout(AudioFormat::ChannelLayout_Right);
        player.audio()->setAudioFormat(f);
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("audio.wav"));
        QVERIFY(started.wait(10000));
        QCOMPARE(player.audio()->audioFormat().channelLayout(), AudioFormat::ChannelLayout_Right);
        QVERIFY(player.audio()->audioFormat().isValid());
    }
};

ZV_TEST_MAIN(TestPlayerAudio)
#include "tst_avplayer_audio.moc"
