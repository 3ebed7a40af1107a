// The player's life as its callers rely on it: signal order, stop versus end, pause, accurate
// seek, failures, capture, filters, decoder choice and audio stream facts.

#include "LibAVFilter.h"
#include "PlayerTestSupport.h"
#include "QtAV.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

using namespace QtAV;
using QtAVTest::PlayerLog;

namespace {

// Times the player's own threads ("zv-" names) were woken or switched out, summed over them.
qint64 SessionWakeups()
{
    // Sums the kernel's context switch counters, one folder under /proc/self/task for each living
    // thread. Two equal readings mean that none of the same threads ran and slept again in
    // between.
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        // The name prefix leaves out the test's own thread and those of libraries, whose activity
        // says nothing about the player. A thread may end between the listing and the reading, so
        // a file that does not open is skipped.
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("zv-"))
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            // Both prefixes are needed, since "nonvoluntary" does not begin with "voluntary". A
            // line such as "voluntary_ctxt_switches: 12" adds 12, as the text after the colon is
            // trimmed before it is converted.
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// Counts the pictures a player hands to it.
class CountingRenderer : public WidgetRenderer
{
public:
    // An empty frame is no picture and is not counted, but it is passed on like the rest so that
    // the widget behaves as usual.
    bool receive(const VideoFrame& frame) override
    {
        if (frame.isValid())
            ++pictures;
        return WidgetRenderer::receive(frame);
    }
    int pictures = 0;
};

// 30 s, 160x120, 25 fps, one key frame at the start, with sound: more packets than the
// player queues, and a seek far from a key frame.
QString LongGopClip()
{
    // 30 s at 25 fps are 750 pictures, fewer than the 1000 that -g allows between key frames, and
    // -sc_threshold 0 keeps the encoder from adding one at a scene change. That leaves the first
    // picture as the only key frame.
    return ZvTest::MakeFixture(QStringLiteral("qtav_longgop30s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=30", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-g", "1000", "-sc_threshold", "0", "-c:a", "aac", "-b:a",
                                "32k", "-shortest"});
}

} // namespace

// Most tests follow one pattern: a spy or log is attached before play(), and the event loop then
// runs until the awaited signal or a time limit. The order matters, because opening goes on after
// play() returns and a spy made later could miss a notice.
class TestAVPlayer : public QObject
{
    Q_OBJECT

private:
    // Plays path paused on its first picture (renderer attached when given).
    static bool StartPaused(AVPlayer& player, const QString& path)
    {
        // Returns false on a timeout. The pause has to wait for started(), since a player that is
        // still opening is not playing and a pause says nothing then. The picture may come only
        // after the pause, so it is awaited separately.
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(path);
        if (!started.wait(10000))
            return false;
        player.pause(true);
        return QTest::qWaitFor([&] { return player.displayedFrame().isValid(); }, 10000);
    }

private slots:
    void metaTypesAreRegistered()
    {
        AVPlayer player;
        QVERIFY(QMetaType::type("QtAV::AVError") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("QtAV::MediaStatus") != QMetaType::UnknownType);
        // a queued connection by signature carries both types
        QObject receiver;
        // The string form is checked at run time: with a queued connection, Qt refuses to connect
        // when an argument type is not registered by exactly this name, so the result is the test.
        QVERIFY(connect(&player, SIGNAL(error(QtAV::AVError)), &receiver, SLOT(deleteLater()), Qt::QueuedConnection));
        QVERIFY(connect(&player, SIGNAL(mediaStatusChanged(QtAV::MediaStatus)), &receiver, SLOT(deleteLater()),
                        Qt::QueuedConnection));
    }

    void openPlayEnd()
    {
        AVPlayer player;
        WidgetRenderer renderer;
        renderer.resize(320, 240);
        player.setRenderer(&renderer);
        // A notice every 100 ms leaves room for about ten in the one-second clip; the check below
        // asks for three, which allows for a slow machine.
        player.setNotifyInterval(100);
        PlayerLog log(&player);
        QSignalSpy positions(&player, &AVPlayer::positionChanged);

        bool factsAtStart = false;
        bool playingAtStart = false;
        // The facts are gathered inside the handler because callers read them there: they must be
        // complete when started() arrives, not some time later.
        connect(&player, &AVPlayer::started, this, [&] {
            const Statistics& s = player.statistics();
            factsAtStart = s.video.codec == QLatin1String("h264") && s.video_only.width == 320
                && s.video_only.height == 240 && s.audio.codec == QLatin1String("aac")
                && s.audio_only.sample_rate == 44100 && s.video.frame_rate == 25.0 && !s.video.decoder.isEmpty();
            playingAtStart = player.isPlaying() && !player.isPaused();
        });

        QCOMPARE(player.mediaStatus(), NoMedia);
        player.play(QtAVTest::ShortClip());
        QCOMPARE(player.isPlaying(), false); // opening, not started
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 15000);

        QVERIFY(factsAtStart);
        QVERIFY(playingAtStart);
        // The whole life of a clip played to its end. The status changes before stopped() is sent,
        // so a handler of stopped() can tell an end (EndOfMedia) from a stop by the user
        // (StalledMedia).
        QCOMPARE(log.flow(), QStringList({"status:LoadingMedia", "status:LoadedMedia", "started", "status:BufferedMedia",
                                          "status:EndOfMedia", "stopped"}));
        QCOMPARE(player.mediaStatus(), EndOfMedia);
        QCOMPARE(player.isPlaying(), false);
        // After the end the position is back at 0, though the status still says EndOfMedia.
        QCOMPARE(player.position(), 0);
        QVERIFY(positions.count() >= 3);
        QCOMPARE(player.duration(), 1000);
        QCOMPARE(player.mediaStartPosition(), 0);
        QCOMPARE(player.mediaStopPosition(), 1000);
        // the facts stay readable after the end
        QCOMPARE(player.statistics().video_only.width, 320);

        // nothing plays: stop, pause and seek say nothing
        log.events.clear();
        player.stop();
        player.pause(true);
        player.togglePause();
        player.seek(100);
        // With nothing playing, the four calls must leave no notice at all in the log, not even
        // one that changes nothing.
        QCOMPARE(log.events, QStringList());
        QCOMPARE(player.mediaStatus(), EndOfMedia);
    }

    void userStopPauseResume()
    {
        AVPlayer player;
        PlayerLog log(&player);
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));

        player.pause(true);
        QVERIFY(player.isPlaying()); // still playing while paused
        QVERIFY(player.isPaused());
        player.pause(true); // no change, no notice
        QVERIFY(QTest::qWaitFor([&] { return player.displayedFrame().isValid(); }, 10000));
        // Taken once the first picture is up, so that the start of playback cannot shift the
        // position that is compared below.
        const qint64 held = player.position();
        QSignalSpy positions(&player, &AVPlayer::positionChanged);
        // No signal is the good outcome here, so the wait runs for its full 300 ms.
        QVERIFY(!positions.wait(300)); // the clock stands while paused
        QCOMPARE(player.position(), held);
        player.togglePause();
        QVERIFY(!player.isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > held, 5000);

        player.stop();
        QCOMPARE(player.mediaStatus(), StalledMedia);
        QCOMPARE(player.isPlaying(), false);
        QCOMPARE(log.count("stopped"), 1);
        // Two calls of pause(true) give one notice; togglePause() gives the single "paused:false".
        QCOMPARE(log.count("paused:true"), 1);
        QCOMPARE(log.count("paused:false"), 1);
        // Only the last two words are compared, since the statuses before them depend on how far
        // loading had come.
        QCOMPARE(log.flow().mid(log.flow().size() - 2), QStringList({"status:StalledMedia", "stopped"}));
        // A second stop() finds nothing playing and adds no notice.
        player.stop();
        QCOMPARE(log.count("stopped"), 1);
        QVERIFY(!player.displayedFrame().isValid());
    }

    void replaceAndCancel()
    {
        AVPlayer player;
        PlayerLog log(&player);
        QSignalSpy started(&player, &AVPlayer::started);
        // a second play() while the first is still opening replaces it without a stop
        player.play(ZvTest::Fixture("clip.mp4"));
        // Called before the event loop runs again, so the first open cannot have reported anything
        // yet.
        player.play(ZvTest::Fixture("video_only.mp4"));
        QVERIFY(started.wait(10000));
        QCOMPARE(log.count("stopped"), 0);
        QCOMPARE(player.statistics().url, ZvTest::Fixture("video_only.mp4"));
        QCOMPARE(player.statistics().audio.available, false);

        // play() while playing stops the old media (one stop) and starts the new one
        player.play(ZvTest::Fixture("clip.mp4"));
        // Checked with no wait in between: the stop of the old media is reported before play()
        // returns.
        QCOMPARE(log.count("stopped"), 1);
        QVERIFY(started.wait(10000));
        QCOMPARE(player.statistics().url, ZvTest::Fixture("clip.mp4"));
        // The spy covers the whole test so far: one start for video_only.mp4 and one for the
        // second clip.mp4, none for the open that was replaced.
        QCOMPARE(started.count(), 2);

        // stop() while opening cancels quietly: no stop, no start
        player.stop();
        // Cleared after the stop above, so the counts below belong to the cancelled open and the
        // one after it.
        log.events.clear();
        player.play(ZvTest::Fixture("hd.mp4"));
        player.stop();
        QCOMPARE(player.isPlaying(), false);
        player.play(ZvTest::Fixture("video_only.mp4")); // later notices of the cancelled open are dropped
        QVERIFY(started.wait(10000));
        // One start belongs to video_only.mp4; a second would be a late notice of the cancelled
        // hd.mp4.
        QCOMPARE(log.count("started"), 1);
        QCOMPARE(log.count("stopped"), 0);
        QCOMPARE(player.statistics().url, ZvTest::Fixture("video_only.mp4"));
    }

    void accurateSeek_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<bool>("paused");
        // clip.mp4: 50 fps, a key frame every 25 pictures (0.5 s)
        QTest::newRow("between key frames, paused") << qint64(1234) << true;
        // 10 ms before the key frame at 2.0 s. The right picture is the one from 1.98 s, so a seek
        // that jumps to the nearest key frame shows up as wrong.
        QTest::newRow("just before a key frame, paused") << qint64(1990) << true;
        QTest::newRow("on a key frame, paused") << qint64(1000) << true;
        QTest::newRow("backwards to the start, paused") << qint64(0) << true;
        QTest::newRow("while playing") << qint64(2222) << false;
        // A target past the end is cut to the duration, and the last picture is expected on
        // screen.
        QTest::newRow("past the last picture, paused") << qint64(5000) << true;
    }

    void accurateSeek()
    {
        QFETCH(qint64, target);
        QFETCH(bool, paused);
        AVPlayer player;
        WidgetRenderer renderer;
        renderer.resize(320, 240);
        player.setRenderer(&renderer);
        QVERIFY(StartPaused(player, ZvTest::Fixture("clip.mp4")));
        // Moves away from the start first, so that the targets 0 and 1000 are real steps backwards
        // and the others go forwards.
        player.seek(1500);
        QSignalSpy seeks(&player, &AVPlayer::seekFinished);
        QVERIFY(seeks.wait(5000));
        if (!paused)
            player.pause(false);
        seeks.clear();
        double shown = -1; // the picture on screen when the seek reports done
        // Noted at the moment of the signal, because a playing clip has moved on by the time the
        // test looks. It is connected after the first seek is done, so only the second one sets
        // it.
        connect(&player, &AVPlayer::seekFinished, this, [&] { shown = renderer.currentFrame().timestamp(); });
        player.seek(target);
        // wait() sees only signals sent after it is called; the count covers a seek that finishes
        // within seek() itself.
        QVERIFY(seeks.count() == 1 || seeks.wait(5000));
        const qint64 expected = qMin<qint64>(target, player.duration());
        QCOMPARE(seeks.first().first().toLongLong(), expected);

        const double frame = 0.02;
        const double last = (player.duration() / 1000.0) - frame;
        // At 50 fps a picture lasts 0.02 s, so the last one starts that much before the end. A
        // target past it, such as 5000, is held against this start, not against the duration.
        const double want = qMin(expected / 1000.0, last);
        // the picture shown is the one on screen at the target: it starts at most one
        // picture before it
        QVERIFY2(shown <= want + 0.0005 && want - shown < frame + 0.0005,
                 qPrintable(QStringLiteral("shown %1 for %2").arg(shown).arg(want)));
        if (paused) {
            // The position is the exact target, also when it falls between two pictures; only the
            // picture shown is bound to the frame grid.
            QCOMPARE(player.position(), expected);
            QVERIFY(player.isPaused());
        } else {
            // A playing clip must go on after the seek, so a later picture has to replace the one
            // noted.
            QTRY_VERIFY_WITH_TIMEOUT(renderer.currentFrame().timestamp() > shown, 5000);
        }
        player.stop();
    }

    void failuresGiveOneError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << ZvTest::TempHome() + "/no/such/file.mp4";
        QTest::newRow("corrupt") << ZvTest::Fixture("corrupt.mp4");
        QTest::newRow("truncated") << ZvTest::Fixture("truncated.mp4");
    }

    void failuresGiveOneError()
    {
        QFETCH(QString, path);
        AVPlayer player;
        PlayerLog log(&player);
        QSignalSpy errors(&player, &AVPlayer::error);
        // Starts as true so that the check below fails if the handler never ran.
        bool playingAtError = true;
        connect(&player, &AVPlayer::error, this, [&] { playingAtError = player.isPlaying(); });
        player.play(path);
        QVERIFY(errors.wait(10000));
        QVERIFY(!playingAtError);
        QCOMPARE(player.mediaStatus(), InvalidMedia);
        // The signal's argument must carry both a code and a text for the user; the queued type
        // registration lets it be read back from the spy.
        QVERIFY(qvariant_cast<AVError>(errors.first().first()).error() != AVError::NoError);
        QVERIFY(!qvariant_cast<AVError>(errors.first().first()).string().isEmpty());

        // a good file afterwards: by its start every notice of the failure has arrived
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("video_only.mp4"));
        QVERIFY(started.wait(10000));
        QCOMPARE(log.count("error"), 1);
        // A failed open is told by error() alone. mediaStatus() already says InvalidMedia, but no
        // status notice goes with it, so callers that wait for one would wait in vain.
        QCOMPARE(log.count("status:InvalidMedia"), 0);
        QCOMPARE(log.count("stopped"), 0);
        QCOMPARE(log.count("started"), 1);
    }

    void unusualFileNames_data()
    {
        QTest::addColumn<QString>("name");
        // Read as a URL, the name would end at "#" or "?", and "%20" would turn into a space.
        QTest::newRow("url characters") << "a b#c?d%20.mp4";
        QTest::newRow("looks like a protocol") << "http:clip.mp4";
    }

    void unusualFileNames()
    {
        QFETCH(QString, name);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(name);
        QVERIFY(QFile::copy(ZvTest::Fixture("video_only.mp4"), path));
        AVPlayer player;
        QSignalSpy started(&player, &AVPlayer::started);
        QSignalSpy errors(&player, &AVPlayer::error);
        player.play(path);
        // Here the path begins with the folder, so even "http:clip.mp4" cannot pass for a
        // protocol; the relative name below is the harder case.
        QVERIFY(started.wait(10000));
        QCOMPARE(errors.count(), 0);
        // a relative name from the folder it is in, too
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process. It is put back before the result is
        // checked, because a failing QVERIFY leaves the function at once and would skip that.
        QDir::setCurrent(tmp.path());
        player.play(name);
        const bool ok = started.wait(10000);
        QDir::setCurrent(before);
        QVERIFY(ok);
        QCOMPARE(errors.count(), 0);
    }

    void audioOnlyAndStreams()
    {
        AVPlayer player;
        PlayerLog log(&player);
        // Four times the speed shortens the wait for the end of the file. The setting outlasts the
        // media, so it is set back before the next one.
        player.setSpeed(4.0);
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("audio.mp3"));
        QVERIFY(started.wait(10000));
        QCOMPARE(player.statistics().video.available, false);
        QCOMPARE(player.statistics().audio.codec, QStringLiteral("mp3"));
        QCOMPARE(player.audioStreamCount(), 1);
        QCOMPARE(player.currentAudioStream(), 0);
        QVERIFY(player.audio() && player.audio()->isOpen()); // sound plays (on the null backend in tests)
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 10000);
        QCOMPARE(player.mediaStatus(), EndOfMedia);

        player.setSpeed(1.0);
        player.play(ZvTest::Fixture("two_audio.mkv"));
        QVERIFY(started.wait(10000));
        const QVariantList tracks = player.internalAudioTracks();
        QCOMPARE(tracks.size(), 2);
        QCOMPARE(tracks.at(0).toMap().value("title").toString(), QStringLiteral("First"));
        QCOMPARE(tracks.at(1).toMap().value("title").toString(), QStringLiteral("Second"));
        // The ids count from 0 and are the numbers that setAudioStream() takes: 1 selects
        // "Second", and 2 is refused with only two tracks.
        QCOMPARE(tracks.at(1).toMap().value("id").toInt(), 1);
        QVERIFY(player.setAudioStream(1));
        QCOMPARE(player.currentAudioStream(), 1);
        QVERIFY(!player.setAudioStream(2));
        player.stop();

        // a video without sound reports no audio stream
        player.play(ZvTest::Fixture("video_only.mp4"));
        QVERIFY(started.wait(10000));
        QCOMPARE(player.currentAudioStream(), -1);
        QCOMPARE(player.audioStreamCount(), 0);
        // The facts belong to the current media: the sample rate of the file played before must
        // not linger.
        QCOMPARE(player.statistics().audio_only.sample_rate, 0);
    }

    void captureWhilePaused_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "png";
        QTest::newRow("jpg") << "jpg";
    }

    void captureWhilePaused()
    {
        QFETCH(QString, format);
        AVPlayer player;
        QVERIFY(StartPaused(player, ZvTest::Fixture("clip.mp4")));
        QSignalSpy seeks(&player, &AVPlayer::seekFinished);
        player.seek(1000);
        QVERIFY(seeks.wait(5000));

        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/made/for/snapshots"; // created on demand
        VideoCapture* cap = player.videoCapture();
        QSignalSpy saved(cap, &VideoCapture::saved);
        QSignalSpy failed(cap, &VideoCapture::failed);
        cap->setCaptureDir(dir);
        cap->setQuality(100);
        cap->setOriginalFormat(false);
        cap->setSaveFormat(format);
        cap->setCaptureName("clip_Snapshot_");
        cap->capture();
        // The player is paused, so both calls take the same picture, at the same position. The
        // names must still differ, or the second file would replace the first.
        cap->capture(); // twice at the same picture: two files
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 10000);
        QCOMPARE(failed.count(), 0);
        const QString first = saved.at(0).first().toString();
        const QString second = saved.at(1).first().toString();
        QVERIFY(first != second);
        for (const QString& path : {first, second}) {
            const QFileInfo fi(path);
            QCOMPARE(fi.absolutePath(), QDir(dir).absolutePath());
            QVERIFY(fi.fileName().startsWith("clip_Snapshot_"));
            QCOMPARE(fi.suffix(), format);
            QImageReader reader(path);
            // Qt calls the format "jpeg" whatever the file's suffix is, so "jpg" is translated
            // before the comparison; png has the same name in both.
            QCOMPARE(QString::fromLatin1(reader.format()), format == "jpg" ? QStringLiteral("jpeg") : format);
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(320, 240));
        }
    }

    void captureFailures()
    {
        AVPlayer player;
        VideoCapture* cap = player.videoCapture();
        QSignalSpy saved(cap, &VideoCapture::saved);
        QSignalSpy failed(cap, &VideoCapture::failed);
        QTemporaryDir tmp;
        cap->setCaptureDir(tmp.path());
        cap->capture(); // nothing shown yet
        // Failures are reported by signal, as saves are, so the test waits for the count to reach
        // 1 instead of looking at a return value.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);

        QVERIFY(StartPaused(player, ZvTest::Fixture("clip.mp4")));
        QFile blocker(tmp.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // "file" is a plain file, so no folder can be made below it, whatever rights the user has.
        cap->setCaptureDir(tmp.path() + "/file/below"); // cannot be made: a file is in the way
        cap->capture();
        cap->setCaptureDir(tmp.path());
        cap->setSaveFormat("nosuchformat");
        cap->capture();
        // One failure from the player with no picture, one from the folder and one from the format
        // make 3.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 3, 5000);
        QCOMPARE(saved.count(), 0);
    }

    void videoFilterGraph_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty passes through") << "" << QSize(320, 240) << true;
        QTest::newRow("scale") << "scale=160:120" << QSize(160, 120) << true;
        // The crop sets the size, and hflip keeps it.
        QTest::newRow("chain") << "crop=200:100,hflip" << QSize(200, 100) << true;
        // A graph that cannot be built must not stop the video: pictures arrive at their full
        // size, and only isValid() tells of the mistake.
        QTest::newRow("unknown filter passes through") << "nosuchfilter=1" << QSize(320, 240) << false;
    }

    void videoFilterGraph()
    {
        QFETCH(QString, options);
        QFETCH(QSize, size);
        QFETCH(bool, valid);
        AVPlayer player;
        // Declared after the player, so that it is also destroyed first when a check fails and the
        // function returns early.
        auto filter = std::make_unique<LibAVFilterVideo>();
        filter->setEnabled(true);
        QVERIFY(player.installFilter(filter.get(), INT_MAX));
        filter->setOptions(options);
        QVERIFY(StartPaused(player, ZvTest::Fixture("clip.mp4")));
        QCOMPARE(player.displayedFrame().size(), size);
        QCOMPARE(filter->isValid(), valid);

        // the filter may go away while pictures are decoded
        player.pause(false);
        // Deletes the filter while it is installed and the player is running. The seek below
        // brings a fresh picture, and its full 320x240 shows that the filter no longer takes part.
        filter.reset();
        QSignalSpy seeks(&player, &AVPlayer::seekFinished);
        player.seek(500);
        QVERIFY(seeks.wait(5000));
        QCOMPARE(player.displayedFrame().size(), QSize(320, 240));
    }

    void decoderPriority()
    {
        AVPlayer player;
        player.setVideoDecoderPriority({"VideoToolbox", "VAAPI", "FFmpeg", "nonsense"});
        // Names that cannot be used here are dropped, and the others keep their order.
        QCOMPARE(player.videoDecoderPriority(), QStringList({"VAAPI", "FFmpeg"}));
        QSignalSpy started(&player, &AVPlayer::started);
        player.play(ZvTest::Fixture("clip.mp4"));
        QVERIFY(started.wait(10000));
        // Device nodes are neither plain files nor folders, and QDir lists them only with
        // QDir::System.
        const bool device = !QDir("/dev/dri").entryList({"renderD*"}, QDir::System).isEmpty();
        // A render node does not prove that its driver decodes this clip, so either decoder is
        // accepted when there is one.
        if (device)
            QVERIFY(QStringList({"VAAPI", "FFmpeg"}).contains(player.statistics().video.decoder));
        else
            QCOMPARE(player.statistics().video.decoder, QStringLiteral("FFmpeg")); // silently software
        QTRY_VERIFY_WITH_TIMEOUT(player.displayedFrame().isValid(), 5000);
    }

    void pausedPlayerSleeps_data()
    {
        // The number picks the way into the pause: 0 right after the start, 1 after some playing,
        // 2 followed by a seek.
        QTest::addColumn<int>("how");
        QTest::newRow("paused at the first picture") << 0;
        QTest::newRow("paused while playing, queues full") << 1;
        QTest::newRow("sought while paused, far from a key frame") << 2;
    }

    // A paused player's threads wait without waking and hand over no pictures, until a resume
    // or a seek says so; then it goes on as before.
    void pausedPlayerSleeps()
    {
        QFETCH(int, how);
        const QString clip = how == 0 ? ZvTest::Fixture("clip.mp4") : LongGopClip();
        QVERIFY(!clip.isEmpty());
        AVPlayer player;
        CountingRenderer renderer;
        renderer.resize(160, 120);
        player.setRenderer(&renderer);
        QSignalSpy positions(&player, &AVPlayer::positionChanged);
        if (how == 1) {
            QSignalSpy started(&player, &AVPlayer::started);
            player.play(clip);
            QVERIFY(started.wait(10000));
            // 300 ms of playing before the pause, so that it catches the threads in the middle of
            // their work and not at the start.
            QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 300, 10000);
            player.pause(true);
        } else {
            QVERIFY(StartPaused(player, clip));
        }
        if (how == 2) {
            QSignalSpy seeks(&player, &AVPlayer::seekFinished);
            const int before = renderer.pictures;
            // The only key frame is at 0, so reaching 20 s means decoding about 500 pictures (20 x
            // 25) while the player is paused.
            player.seek(20000);
            QVERIFY(seeks.wait(10000));
            QTRY_VERIFY_WITH_TIMEOUT(renderer.pictures > before, 5000); // the picture there, while paused
            // One picture lasts 0.04 s at 25 fps; the limit lies just above that.
            QVERIFY(qAbs(player.displayedFrame().timestamp() - 20.0) < 0.05);
        }
        // once the last picture and notices are through, nothing wakes
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The threads need a moment to settle, so windows of 300 ms are tried until one
                // passes without a switch. The spy on stopped() serves as a timer that keeps the
                // event loop running, as a paused player sends no such signal.
                const qint64 before = SessionWakeups();
                QSignalSpy none(&player, &AVPlayer::stopped);
                none.wait(300);
                return SessionWakeups() == before;
            },
            10000));
        // The baseline is taken only after a quiet window. The full second that follows must then
        // add no switch, no picture and no position notice.
        const qint64 wakeups = SessionWakeups();
        const int pictures = renderer.pictures;
        positions.clear();
        QVERIFY(!positions.wait(1000));
        QCOMPARE(SessionWakeups(), wakeups);
        QCOMPARE(renderer.pictures, pictures);

        // a resume plays on, with pictures and time
        const qint64 at = player.position();
        player.pause(false);
        // More than 200 ms past the held position, so a single late notice is not taken for
        // playback.
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > at + 200, 10000);
        QVERIFY(renderer.pictures > pictures);
        // Also proves that the counter sees the player's threads. If none matched the name prefix,
        // the total would stay 0 and the checks for silence above would pass without meaning
        // anything.
        QVERIFY(SessionWakeups() > wakeups);
    }

    void deletedWhilePlaying()
    {
        // the player goes away with its threads busy: no notice, no crash
        auto player = std::make_unique<AVPlayer>();
        WidgetRenderer renderer;
        player->setRenderer(&renderer);
        QSignalSpy started(player.get(), &AVPlayer::started);
        player->play(ZvTest::Fixture("hd.mp4"));
        QVERIFY(started.wait(10000));
        // Waits for a picture, so that decoding and drawing are under way when the player is
        // deleted.
        QTRY_VERIFY_WITH_TIMEOUT(player->displayedFrame().isValid(), 5000);
        player.reset();
        // The renderer outlives the player here, so the player must take itself out of it;
        // otherwise player() would return a pointer to freed memory.
        QCOMPARE(renderer.player(), nullptr);
        // and one deleted while still opening
        player = std::make_unique<AVPlayer>();
        player->play(ZvTest::Fixture("hd.mp4"));
        // Follows play() without a turn of the event loop, so nothing has been reported yet and
        // the deletion has to cope with an unfinished open.
        player.reset();
    }
};

ZV_TEST_MAIN(TestAVPlayer)
#include "tst_avplayer.moc"
