// The libVLC engine: its life, the open queue and its failures, the audio tracks, the subtitle
// files shown from the start, and the stream facts it states.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"
#include "VlcAudio.h"
#include "VlcInstance.h"
#include "VlcMedia.h"
#include "VlcVideo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QThread>

#include <atomic>

using namespace VlcTest;

namespace {

// The colour at the centre of the newest picture; white while there is none.
QColor CentreOf(Host& host)
{
    const QImage picture = host.widget()->videoSink()->acquire();
    const QColor colour = picture.isNull() ? QColor(Qt::white)
                                           : picture.pixelColor(picture.width() / 2, picture.height() / 2);
    host.widget()->videoSink()->release();
    return colour;
}

// Each video output libVLC sets up takes a while to come up, as on a crowded processor.
std::atomic<int> outputsSetUp{0};
void SlowOutputSetUp()
{
    ++outputsSetUp;
    QThread::msleep(300);
}

} // namespace

class TestQtVlcMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beforeInitEverythingIsDefault();
    void lifeCycle();
    void failuresGiveOneError_data();
    void failuresGiveOneError();
    void openQueue();
    void replacedFailureGivesNoError_data();
    void replacedFailureGivesNoError();
    void stopDropsWaitingRequest();
    void channelMapping_data();
    void channelMapping();
    void pictureAndSoundSetters();
    void brightnessChosenWhileOutputStarts();
    void audioTracksAndLoadedSubtitles();
    void earlierTrackIdsMatched_data();
    void earlierTrackIdsMatched();
    void subtitleShownFromStart_data();
    void subtitleShownFromStart();
    void subtitleSwitchedOff();
    void stopWithSubtitleAtStart();
    void destroyThenInitAgain();
    void lateVideoKnownOnce();
    void propertiesAsStated();

private:
    QTemporaryDir m_dir;
};

void TestQtVlcMedia::initTestCase()
{
    UseSilentOutput();
    QVERIFY(m_dir.isValid());
    QVERIFY(!shortClip().isEmpty());
    QVERIFY(!longClip().isEmpty());
}

void TestQtVlcMedia::beforeInitEverythingIsDefault()
{
    QtVlcMedia engine;
    QCOMPARE(engine.type(), BaseMedia::kMediaType_QtVlc);
    QVERIFY(!engine.isReady());
    QSignalSpy any(&engine, SIGNAL(SignalMediaStarted()));
    engine.PlayMediaFile(ZvTest::Fixture("clip.mp4"), Video("clip"));
    engine.setMediaRatio(2);
    engine.setMediaBrightness(10);
    engine.setMediaAudioTrack(1);
    engine.setMediaSubtitleFile("x.ass");
    engine.LoadNewSubtitleFile("x.ass");
    QVERIFY(engine.getPropertyInfoMap().isEmpty());
    QVERIFY(engine.getVideoSubtitles().isEmpty());
    QCOMPARE(engine.getVideoSize(), QSize(-1, -1));
    QVERIFY(engine.MediaWidget() == nullptr);
    QVERIFY(engine.getMediaInfoMap().isEmpty());
    QCOMPARE(engine.mediaStopPos(), 0);
    QCOMPARE(engine.mediaCurrentPos(), 0);
    QCOMPARE(engine.getAudioCurrentTrack(), 0);
    QVERIFY(!engine.isVideo());
    QVERIFY(!engine.hasVideoFrame());

    // the request made before InitMedia is not opened later
    QWidget window;
    engine.InitMedia(&window, 0, false, 0);
    QVERIFY(engine.isReady());
    QVERIFY(engine.MediaWidget() != nullptr);
    QVERIFY(engine.GetMediaFilePath().isEmpty());
    engine.PlayMediaFile(shortClip(), Video(shortClip()));
    QVERIFY(any.wait(kWait));
    QCOMPARE(any.count(), 1);
    QCOMPARE(engine.GetMediaFilePath(), shortClip());
}

void TestQtVlcMedia::lifeCycle()
{
    Host host;
    QSignalSpy started(&host.engine, SIGNAL(SignalMediaStarted()));
    QSignalSpy paused(&host.engine, SIGNAL(SignalMediaPaused()));
    QSignalSpy playing(&host.engine, SIGNAL(SignalMediaPlaying()));
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    QSignalSpy stopped(&host.engine, SIGNAL(SignalMediaStopped()));
    QSignalSpy error(&host.engine, SIGNAL(SignalMediaError()));
    QSignalSpy length(&host.engine, SIGNAL(SignalMediaStopPosChanged(int)));
    QSignalSpy time(&host.engine, SIGNAL(SignalMediaTimeChanged(int)));

    const QString clip = shortClip();
    QVariantMap options = Video(clip);
    options.insert("pos", 0);
    host.engine.PlayMediaFile(clip, options);
    QVERIFY(started.wait(kWait));
    QCOMPARE(host.engine.GetMediaFilePath(), clip);
    QCOMPARE(host.engine.getPropertyInfoMap(), options);
    QVERIFY(host.engine.isVideo());
    QVERIFY(host.engine.hasVideoFrame());
    QCOMPARE(host.engine.getVideoSize(), QSize(320, 240));

    // pause and resume: a resume is "playing", never a second start
    host.engine.PauseMediaPlay(true);
    QVERIFY(paused.wait(kWait));
    QVERIFY(!host.engine.isMediaPlaying());
    host.engine.PauseMediaPlay(false);
    QVERIFY(playing.wait(kWait));
    QTRY_VERIFY_WITH_TIMEOUT(host.engine.isMediaPlaying(), kWait);

    // the video was painted by the widget
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    const QImage shot = host.widget()->grab().toImage();
    const QRect r = host.widget()->pictureRect();
    QVERIFY(!r.isEmpty());
    QVERIFY(shot.pixelColor(r.center()) != QColor(Qt::black));

    const QVariantMap info = host.engine.getMediaInfoMap();
    QCOMPARE(info.value("file_name").toString(), QFileInfo(clip).fileName());
    QCOMPARE(info.value("format").toString(), QString("mp4"));
    QCOMPARE(info.value("file_size").toLongLong(), QFileInfo(clip).size());
    QCOMPARE(info.value("duration").toLongLong(), 1);
    QCOMPARE(info.value("video_resolution").toString(), QString("320x240"));
    QCOMPARE(info.value("video_ratio").toString(), QString("4:3"));
    QCOMPARE(info.value("video_frame_rate").toString(), QString("25 fps"));
    QVERIFY(info.value("video_codec").toString().contains("264"));
    QVERIFY(info.value("video_bit_rate").toString().endsWith(" kbps"));
    QVERIFY(!info.value("audio_codec").toString().isEmpty());
    QVERIFY(info.value("audio_channels").toInt() > 0);
    QCOMPARE(info.value("audio_sample_rate").toString(), QString("44100 Hz"));
    QVERIFY(!info.contains("video_decoder"));

    // natural end: end, no error; the length and positions came along
    QVERIFY(end.wait(kWait));
    QVERIFY(length.count() >= 1);
    QVERIFY(time.count() >= 1);
    QCOMPARE(length.last().at(0).toInt() / 100, 10);

    // a user's stop after the end is still reported
    host.engine.StopMediaPlay();
    QVERIFY(stopped.wait(kWait));
    QCOMPARE(started.count(), 1);
    QCOMPARE(end.count(), 1);
    QCOMPARE(error.count(), 0);
    QCOMPARE(stopped.count(), 1);
    // the stopped media leaves no picture behind
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->acquire().isNull(), kWait);
}

void TestQtVlcMedia::failuresGiveOneError_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.filePath("missing.mp4");
    QTest::newRow("corrupt") << ZvTest::Fixture("corrupt.mp4");
}

void TestQtVlcMedia::failuresGiveOneError()
{
    QFETCH(QString, path);
    Host host;
    QSignalSpy error(&host.engine, SIGNAL(SignalMediaError()));
    QSignalSpy stopped(&host.engine, SIGNAL(SignalMediaStopped()));
    host.engine.PlayMediaFile(path, Video(path));
    QVERIFY(error.wait(kWait));
    // Everything the failed media reports comes before the next media's start.
    QVERIFY(host.playAndWaitStarted(shortClip(), Video(shortClip())));
    QCOMPARE(error.count(), 1);
    QCOMPARE(stopped.count(), 0);
}

void TestQtVlcMedia::openQueue()
{
    Host host;
    QSignalSpy started(&host.engine, SIGNAL(SignalMediaStarted()));
    QSignalSpy interrupt(&host.engine, SIGNAL(SignalMediaInterrupt(const QString&)));
    QSignalSpy stopped(&host.engine, SIGNAL(SignalMediaStopped()));
    const QString a = ZvTest::Fixture("clip.mp4");
    const QString b = ZvTest::Fixture("video_only.mp4");
    const QString c = longClip();
    QStringList startedWith;
    connect(&host.engine, &BaseMedia::SignalMediaStarted, this,
            [&] { startedWith << host.engine.GetMediaFilePath(); });

    // three requests before the first opens: the first and the last are played
    host.engine.PlayMediaFile(a, Video(a));
    host.engine.PlayMediaFile(b, Video(b));
    host.engine.PlayMediaFile(c, Video(c));
    QTRY_COMPARE_WITH_TIMEOUT(startedWith.size(), 1, kWait);
    QCOMPARE(startedWith, QStringList{c});
    QCOMPARE(host.engine.getPropertyInfoMap().value("path").toString(), c);
    QCOMPARE(interrupt.count(), 0); // the first was not playing yet when it was replaced
    // the lists are those of the media that started
    QTRY_COMPARE_WITH_TIMEOUT(host.engine.getAudioTracks().size(), 1, kWait);

    // replacing a playing media: one interrupt with its path, and no stop reported
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    started.clear();
    host.engine.PlayMediaFile(a, Video(a));
    QCOMPARE(interrupt.count(), 1);
    QCOMPARE(interrupt.first().at(0).toString(), c);
    QVERIFY(started.wait(kWait));
    QCOMPARE(host.engine.GetMediaFilePath(), a);
    QCOMPARE(stopped.count(), 0);

    // a user stop of the started media is reported once
    host.engine.StopMediaPlay();
    QVERIFY(stopped.wait(kWait));
    // replacing a stopped media: no interrupt
    host.engine.PlayMediaFile(b, Video(b));
    QVERIFY(started.wait(kWait));
    QCOMPARE(interrupt.count(), 1);
    QCOMPARE(stopped.count(), 1);

    // the instance made on the pool thread lives on this one, and replaced media are released
    auto* instance = qobject_cast<VlcInstance*>(host.player()->parent());
    QVERIFY(instance);
    QCOMPARE(instance->thread(), QThread::currentThread());
    QTRY_COMPARE(instance->findChildren<VlcMedia*>().size(), 1);
}

void TestQtVlcMedia::replacedFailureGivesNoError_data()
{
    QTest::addColumn<bool>("letEventsRun");
    QTest::newRow("request waits for the open") << false;
    QTest::newRow("request after the open began") << true;
}

void TestQtVlcMedia::replacedFailureGivesNoError()
{
    // A file that fails while a newer request replaces it: its error and its end without a
    // length are the old file's, never reported once the newer request is made.
    QFETCH(bool, letEventsRun);
    Host host;
    QSignalSpy error(&host.engine, SIGNAL(SignalMediaError()));
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    const QString missing = m_dir.filePath("missing.mp4");
    host.engine.PlayMediaFile(missing, Video(missing));
    int reportedBefore = 0;
    if (letEventsRun) {
        QCoreApplication::processEvents();
        // libVLC may have finished failing before these events ran; the engine then rightly
        // reported the error of the file that was still current, once.
        reportedBefore = error.count();
        QVERIFY(reportedBefore <= 1);
    }
    QVERIFY(host.playAndWaitStarted(shortClip(), Video(shortClip())));
    QCOMPARE(error.count(), reportedBefore);
    QCOMPARE(end.count(), 0);
}

void TestQtVlcMedia::stopDropsWaitingRequest()
{
    Host host;
    QStringList opened;
    connect(&host.engine, &BaseMedia::SignalMediaStarted, this,
            [&] { opened << host.engine.GetMediaFilePath(); });
    const QString a = ZvTest::Fixture("clip.mp4");
    const QString b = ZvTest::Fixture("video_only.mp4");
    host.engine.PlayMediaFile(a, Video(a));
    host.engine.PlayMediaFile(b, Video(b)); // waits for a's opening
    host.engine.StopMediaPlay();            // and is dropped with it
    // a's notifications all arrive before those of the next media
    QVERIFY(host.playAndWaitStarted(shortClip(), Video(shortClip())));
    QCOMPARE(host.engine.GetMediaFilePath(), shortClip());
    QVERIFY(!opened.contains(b));
    QCOMPARE(opened.last(), shortClip());
}

void TestQtVlcMedia::channelMapping_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channel");
    QTest::newRow("left") << 0 << int(Vlc::Left);
    QTest::newRow("right") << 1 << int(Vlc::Right);
    QTest::newRow("mixed") << 2 << int(Vlc::Mono);
    QTest::newRow("stereo") << 3 << int(Vlc::Stereo);
    // the clip's own two channels: libVLC tells them as its stereo mode
    QTest::newRow("default restores the clip's channels") << 4 << int(Vlc::Stereo);
}

void TestQtVlcMedia::channelMapping()
{
    QFETCH(int, id);
    QFETCH(int, channel);
    Host host;
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    host.engine.setMediaAudioChannel(id == 0 ? 1 : 0);
    host.engine.setMediaAudioChannel(id);
    QTRY_COMPARE_WITH_TIMEOUT(int(host.player()->audio()->channel()), channel, kWait);
    QCOMPARE(host.engine.getPropertyInfoMap().value("channel").toInt(), id);
}

void TestQtVlcMedia::pictureAndSoundSetters()
{
    Host host;
    // A picture value set while libVLC is still setting up its video output (it tries the
    // hardware picture formats first) reaches the pictures all the same.
    QSignalSpy started(&host.engine, SIGNAL(SignalMediaStarted()));
    host.engine.PlayMediaFile(ZvTest::Fixture("clip.mp4"), Video("clip"));
    host.engine.setMediaBrightness(-100);
    QVERIFY(started.wait(kWait));
    auto centre = [&] { return CentreOf(host); };
    QTRY_VERIFY_WITH_TIMEOUT(centre().lightness() < 20, kWait);
    host.engine.setMediaBrightness(0);
    QTRY_VERIFY_WITH_TIMEOUT(centre().lightness() > 60, kWait);

    VlcVideo* video = host.player()->video();
    host.engine.setMediaBrightness(-50);
    host.engine.setMediayContrast(100);
    host.engine.setMediaHue(-100);
    host.engine.setMediaSaturation(20);
    QCOMPARE(video->adjustBrightness(), 0.5f);
    QCOMPARE(video->adjustContrast(), 2.0f);
    QCOMPARE(video->adjustHue(), -180.0f);
    QCOMPARE(video->adjustSaturation(), 1.2f);
    const QVariantMap props = host.engine.getPropertyInfoMap();
    QCOMPARE(props.value("brightness").toInt(), -50);
    QCOMPARE(props.value("contrast").toInt(), 100);
    QCOMPARE(props.value("hue").toInt(), -100);
    QCOMPARE(props.value("saturation").toInt(), 20);

    host.engine.setMediaSpeed(150);
    QCOMPARE(host.player()->playbackRate(), 1.5f);
    host.engine.setMediaSubtitleDelay(-0.3);
    QCOMPARE(video->subtitleDelay(), qint64(-300000));
    host.engine.setMediaVolume(1.5);
    QVERIFY(!host.engine.getPropertyInfoMap().contains("volume"));

    // choosing the track already playing stores nothing
    // (the first track: tracks count by their place in the list, as on the other engine)
    const int current = host.engine.getAudioCurrentTrack();
    QCOMPARE(current, 0);
    host.engine.setMediaAudioTrack(current);
    QVERIFY(!host.engine.getPropertyInfoMap().contains("track"));
}

// A brightness chosen while libVLC sets up the media's video output (the next media starting on a
// crowded processor) darkens the media's pictures as soon as they show.
void TestQtVlcMedia::brightnessChosenWhileOutputStarts()
{
    Host host;
    outputsSetUp = 0;
    VlcVideoSink::setFormatHookForTests(&SlowOutputSetUp);
    const auto unhook = qScopeGuard([] { VlcVideoSink::setFormatHookForTests(nullptr); });
    host.engine.PlayMediaFile(ZvTest::Fixture("clip.mp4"), Video("clip"));
    QTRY_VERIFY_WITH_TIMEOUT(outputsSetUp > 0, kWait);
    host.engine.setMediaBrightness(-100);
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(CentreOf(host).lightness() < 20, 1500);
}

void TestQtVlcMedia::audioTracksAndLoadedSubtitles()
{
    // two titled sound tracks, long enough never to end while the test works with it: once a
    // media has ended, libVLC has no subtitle to select (a loaded machine once took the three
    // seconds of the shared fixture to get here)
    const QString twoAudio = ZvTest::MakeFixture(
        "vlc_two_audio_20s.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=20", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=20", "-f", "lavfi", "-i", "sine=frequency=880:duration=20", "-map", "0:v",
         "-map", "1:a", "-map", "2:a", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
         "aac", "-b:a", "64k", "-metadata:s:a:0", "title=First", "-metadata:s:a:1", "title=Second", "-shortest"});
    QVERIFY(!twoAudio.isEmpty());
    QTemporaryDir dir;
    const QString media = dir.filePath("film.mkv");
    const QString srt = dir.filePath("loaded.srt");
    QVERIFY(QFile::copy(twoAudio, media));
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.srt"), srt));

    Host host;
    QSignalSpy changed(&host.engine, SIGNAL(SignalMediaSubtitleChanged(const QString&)));
    QVERIFY(host.playAndWaitStarted(media, Video(media)));
    const QVariantList tracks = host.engine.getAudioTracks();
    QCOMPARE(tracks.size(), 2);
    QVERIFY(tracks.at(0).toMap().value("title").toString().startsWith("First"));
    QVERIFY(tracks.at(1).toMap().value("title").toString().startsWith("Second"));
    const int second = tracks.at(1).toMap().value("id").toInt();
    QVERIFY(second > 0);
    QCOMPARE(tracks.at(1).toMap().value("id").type(), QVariant::Int);
    host.engine.setMediaAudioTrack(second);
    QCOMPARE(host.engine.getAudioCurrentTrack(), second);
    QCOMPARE(host.engine.getPropertyInfoMap().value("track").toInt(), second);

    // a subtitle of another name is not taken for the media's own
    QVERIFY(host.engine.getVideoSubtitles().isEmpty());
    host.engine.LoadNewSubtitleFile(srt);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toString(), srt);
    host.engine.LoadNewSubtitleFile(dir.path() + "/./loaded.srt"); // the same file again
    QCOMPARE(changed.count(), 2);
    QCOMPARE(host.engine.getVideoSubtitles().size(), 1);
    QCOMPARE(host.engine.getVideoSubtitles().first().toMap().value("title").toString(),
             QString("loaded.srt"));
    QCOMPARE(host.engine.getPropertyInfoMap().value("subtitle_list").toString(), srt);
    host.engine.setMediaSubtitleFile(srt);
    QCOMPARE(host.engine.getVideoCurrentSubtitle(), srt);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->video()->subtitle() >= 0, kWait);
    host.engine.setMediaSubtitleFile(QString());
    QCOMPARE(host.player()->video()->subtitle(), -1);
    host.engine.setMediaSubtitleFile(srt); // selected again, not attached twice
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->video()->subtitle() >= 0, kWait);
    QCOMPARE(host.player()->video()->subtitles().size(), 2); // "Disable" and the file

    // played again with the kept properties: the remembered file is listed and shown
    const QVariantMap kept = host.engine.getPropertyInfoMap();
    QVERIFY(host.playAndWaitStarted(media, kept));
    QCOMPARE(host.engine.getVideoSubtitles().size(), 1);
    QCOMPARE(host.engine.getVideoCurrentSubtitle(), srt);
    QVERIFY(host.player()->video()->subtitle() >= 0);
}

void TestQtVlcMedia::earlierTrackIdsMatched_data()
{
    // libVLC's own ids of a media's tracks, as earlier versions stored the chosen one: they
    // count over all the media's tracks, the picture's included.
    QTest::addColumn<QString>("media");
    QTest::addColumn<QList<int>>("ids"); // libVLC's audio-track list
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("place");
    const QString mkv = ZvTest::Fixture("two_audio.mkv");
    const QString mp4 = ZvTest::MakeFixture(
        "two_audio_ids.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi", "-i",
                              "sine=frequency=440:duration=2", "-f", "lavfi", "-i", "sine=frequency=880:duration=2",
                              "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast",
                              "-pix_fmt", "yuv420p", "-c:a", "aac"});
    QTest::newRow("mkv second") << mkv << QList<int>{-1, 1, 2} << 2 << 1;
    QTest::newRow("mkv first") << mkv << QList<int>{-1, 1, 2} << 1 << 0;
    QTest::newRow("mkv id it lacks") << mkv << QList<int>{-1, 1, 2} << 7 << 0;
    QTest::newRow("mp4 second") << mp4 << QList<int>{-1, 1, 2} << 2 << 1;
    QTest::newRow("mp4 picture id") << mp4 << QList<int>{-1, 1, 2} << 0 << 0;
}

// A choice stored as libVLC's id is matched against the media's ids when it starts, played, and
// kept as the place from then on.
void TestQtVlcMedia::earlierTrackIdsMatched()
{
    QFETCH(QString, media);
    QFETCH(QList<int>, ids);
    QFETCH(int, stored);
    QFETCH(int, place);
    QVERIFY(!media.isEmpty());
    Host host;
    QVariantMap options = Video(media);
    options.insert("track", 0);
    options.insert("track_vlc_id", stored);
    QVERIFY(host.playAndWaitStarted(media, options));
    QCOMPARE(host.player()->audio()->trackIds(), ids);
    const QVariantMap props = host.engine.getPropertyInfoMap();
    QVERIFY(!props.contains("track_vlc_id"));
    QCOMPARE(props.value("track").toInt(), place);
    QCOMPARE(host.engine.getAudioCurrentTrack(), place);
    QCOMPARE(host.player()->audio()->track(), ids.at(place + 1));
}

void TestQtVlcMedia::subtitleShownFromStart_data()
{
    // The text formats libVLC draws are found beside the media and shown.
    QTest::addColumn<QString>("suffix");
    QTest::newRow("ass") << "ass";
    QTest::newRow("srt") << "srt";
}

void TestQtVlcMedia::subtitleShownFromStart()
{
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString media = dir.filePath("clip.mp4");
    const QString ass = dir.filePath("clip." + suffix);
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip." + suffix), ass));
    Host host;
    int spuAtStart = -2;
    int listedAtStart = -1;
    connect(&host.engine, &BaseMedia::SignalMediaStarted, this, [&] {
        spuAtStart = host.player()->video()->subtitle();
        listedAtStart = host.engine.getVideoSubtitles().size();
    });
    QVERIFY(host.playAndWaitStarted(media, Video(media)));
    QVERIFY(spuAtStart >= 0);      // on before the engine rebuilt its lists
    QCOMPARE(listedAtStart, 0);    // which happens after the start was announced
    QCOMPARE(host.engine.getVideoCurrentSubtitle(), ass);
    QCOMPARE(host.engine.getPropertyInfoMap().value("subtitle_select").toString(), ass);
    const QVariantList list = host.engine.getVideoSubtitles();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().toMap().value("path").toString(), ass);
    QCOMPARE(host.player()->video()->subtitles().size(), 2); // attached once

    // a media without a picture keeps the list of the video before
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("audio.wav"), QVariantMap()));
    QCOMPARE(host.engine.getVideoSubtitles(), list);
}

void TestQtVlcMedia::subtitleSwitchedOff()
{
    QTemporaryDir dir;
    const QString media = dir.filePath("clip.mp4");
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.ass"), dir.filePath("clip.ass")));
    Host host;
    QVariantMap options = Video(media);
    options.insert("subtitle_select", QString());
    QVERIFY(host.playAndWaitStarted(media, options));
    QCOMPARE(host.engine.getVideoSubtitles().size(), 1);
    QCOMPARE(host.player()->video()->subtitle(), -1);
    QVERIFY(host.engine.getVideoCurrentSubtitle().isEmpty());
    QVERIFY(host.engine.getPropertyInfoMap().contains("subtitle_select"));
}

// Stopped or replaced in the first moments, while libVLC's subtitle decoder still waits for a
// video output: each stop is reported as usual and the window goes on at once (the libVLC
// teardown of such a media took seconds on the window's thread before).
void TestQtVlcMedia::stopWithSubtitleAtStart()
{
    QTemporaryDir dir;
    const QString media = dir.filePath("clip.mp4");
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.mp4"), media));
    QVERIFY(QFile::copy(ZvTest::Fixture("sub/clip.ass"), dir.filePath("clip.ass")));
    Host host;
    QSignalSpy stopped(&host.engine, SIGNAL(SignalMediaStopped()));
    QSignalSpy interrupted(&host.engine, SIGNAL(SignalMediaInterrupt(const QString&)));
    QSignalSpy error(&host.engine, SIGNAL(SignalMediaError()));
    for (int round = 0; round < 3; ++round) {
        QVERIFY(host.playAndWaitStarted(media, Video(media)));
        QVERIFY(host.player()->video()->subtitle() >= 0);
        if (round == 1)
            continue; // replaced by the next round
        host.engine.StopMediaPlay();
        QVERIFY(stopped.wait(kWait));
        QVERIFY(host.widget()->videoSink()->acquire().isNull());
    }
    QCOMPARE(stopped.count(), 2);
    QCOMPARE(interrupted.count(), 1);
    QCOMPARE(interrupted.first().at(0).toString(), media);
    QCOMPARE(error.count(), 0);
    // played again after the stop, it shows its pictures
    auto shown = [&] {
        const bool picture = !host.widget()->videoSink()->acquire().isNull();
        host.widget()->videoSink()->release();
        return picture;
    };
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(shown(), kWait);
}

void TestQtVlcMedia::destroyThenInitAgain()
{
    Host host;
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    host.engine.DestroyMedia();
    QVERIFY(!host.engine.isReady());
    QVERIFY(host.engine.MediaWidget() == nullptr);
    QVERIFY(host.engine.GetMediaFilePath().isEmpty());
    QCOMPARE(host.engine.getVideoSize(), QSize(-1, -1));
    host.engine.PlayMediaFile(ZvTest::Fixture("clip.mp4"), Video("clip")); // dropped

    host.engine.InitMedia(&host.window, 0, false, 0);
    QVERIFY(host.engine.isReady());
    QVERIFY(host.engine.MediaWidget() != nullptr);
    host.window.layout()->addWidget(host.engine.MediaWidget());
    QVERIFY(host.playAndWaitStarted(shortClip(), Video(shortClip())));
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
}

// libVLC reports the start of some media before their picture (Ogg with Theora, here with the
// video a second after the sound): the picture is reported once, when it is known, with the
// subtitle list built and the subtitle beside the media shown; a media without a picture never.
void TestQtVlcMedia::lateVideoKnownOnce()
{
    QTemporaryDir dir;
    const QString media = dir.filePath("late.ogv");
    const QString ass = dir.filePath("late.ass");
    QVERIFY(QFile::copy(
        ZvTest::MakeFixture("vlc_late_video.ogv",
                            {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-itsoffset", "1", "-f", "lavfi",
                             "-i", "testsrc=size=320x240:rate=25:duration=2", "-map", "1:v", "-map", "0:a", "-c:v",
                             "libtheora", "-c:a", "libvorbis"}),
        media));
    QFile sub(ass);
    QVERIFY(sub.open(QIODevice::WriteOnly));
    sub.write("[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
              "Format: Name, Fontname, Fontsize, PrimaryColour, Bold, Alignment\n"
              "Style: Default,Sans,20,&H00FFFFFF,0,2\n\n[Events]\n"
              "Format: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00,0:00:03.00,Default,Late\n");
    sub.close();

    Host host;
    QSignalSpy started(&host.engine, SIGNAL(SignalMediaStarted()));
    QSignalSpy known(&host.engine, SIGNAL(SignalMediaVideoKnown()));
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    host.engine.PlayMediaFile(media, Video(media));
    QVERIFY(started.wait(kWait));
    QTRY_COMPARE_WITH_TIMEOUT(known.count(), 1, kWait);
    QVERIFY(host.engine.hasVideoFrame());
    QCOMPARE(host.engine.getVideoSize(), QSize(320, 240));
    QCOMPARE(host.engine.getVideoSubtitles().size(), 1);
    QCOMPARE(host.engine.getVideoSubtitles().first().toMap().value("path").toString(), ass);
    QCOMPARE(host.engine.getVideoCurrentSubtitle(), ass);
    QVERIFY(end.wait(kWait));
    QCOMPARE(started.count(), 1);
    QCOMPARE(known.count(), 1);

    // a sound file starts without a picture, and none is reported
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("audio.mp3"), {{"is_video", false}}));
    QVERIFY(end.wait(kWait));
    QCOMPARE(known.count(), 1);
}

// The properties show what the stream headers state, as the other engine does: a mono sound
// has 1 channel (libVLC takes 2 from the MP4 sound entry), and the stated bit rates.
void TestQtVlcMedia::propertiesAsStated()
{
    const QString clip = ZvTest::MakeFixture(
        "vlc_mono.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=3", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                         "yuv420p", "-c:a", "aac", "-ac", "1", "-b:a", "64k", "-shortest"});
    Host host;
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_COMPARE_WITH_TIMEOUT(host.engine.getMediaInfoMap().value("audio_channels").toString(), QString("1"), kWait);
    const QVariantMap info = host.engine.getMediaInfoMap();
    QVERIFY(info.value("audio_bit_rate").toString().endsWith(" kbps"));
    QVERIFY(info.value("video_bit_rate").toString().endsWith(" kbps"));
    QCOMPARE(info.value("file_path").toString(), QFileInfo(clip).absoluteFilePath());
}

ZV_TEST_MAIN(TestQtVlcMedia)
#include "tst_qtvlcmedia.moc"
