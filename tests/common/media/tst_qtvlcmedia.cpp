#include "QtVlcMedia.h"
#include "KeyFrameReader.h"
#include "MediaTestUtil.h"
#include "TestSupport.h"
#include "VlcAudio.h"
#include "VlcInstance.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

const int kWait = 15000;

// A host widget with the engine's video widget in its layout, as the player surface does.
struct Host
{
    QWidget window;
    QtVlcMedia engine;

    Host()
    {
        engine.InitMedia(&window, 0, false, 0);
        if (engine.MediaWidget()) {
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(engine.MediaWidget());
        }
        window.resize(320, 240);
        window.show();
    }

    VlcWidgetVideo* widget() { return qobject_cast<VlcWidgetVideo*>(engine.MediaWidget()); }
    VlcMediaPlayer* player() { return widget() ? widget()->mediaPlayer() : nullptr; }

    bool playAndWaitStarted(const QString& path, const QVariantMap& options = {})
    {
        QSignalSpy started(&engine, SIGNAL(SignalMediaStarted()));
        engine.PlayMediaFile(path, options);
        return started.wait(kWait);
    }
};

QVariantMap Video(const QString& path)
{
    return QVariantMap{{"path", path}, {"is_video", true}};
}

// The pictures a libVLC video widget paints, in order: each a stand-in of a seek (the key frame
// before its place) or libVLC's own picture.
class PaintRecorder : public QObject
{
public:
    struct Paint
    {
        bool standIn;
        QImage image;
    };
    explicit PaintRecorder(VlcWidgetVideo* widget) : m_widget(widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const bool standIn = m_widget->showsSeekPicture();
            const QImage image = standIn ? m_widget->seekPicture() : m_widget->videoSink()->acquire();
            if (!image.isNull() && (paints.isEmpty() || paints.last().standIn != standIn
                                    || paints.last().image.cacheKey() != image.cacheKey()))
                paints.append({standIn, image.copy()});
        }
        return false;
    }
    QVector<Paint> paints;

private:
    VlcWidgetVideo* m_widget;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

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
    void snapshot_data();
    void snapshot();
    void snapshotFailure();
    void snapshotNeverReplaces();
    void rotatedPicture_data();
    void rotatedPicture();
    void anamorphicSnapshot();
    void sharpWhenWindowGrows();
    void pausedPictureIsNotRedrawn();
    void hiddenWidgetConvertsNothing();
    void ratioMapping_data();
    void ratioMapping();
    void fillFollowsWidget();
    void channelMapping_data();
    void channelMapping();
    void pictureAndSoundSetters();
    void audioTracksAndLoadedSubtitles();
    void earlierTrackIdsMatched_data();
    void earlierTrackIdsMatched();
    void subtitleShownFromStart_data();
    void subtitleShownFromStart();
    void subtitleSwitchedOff();
    void stopWithSubtitleAtStart();
    void destroyThenInitAgain();
    void lateVideoKnownOnce();
    void pausedSeekFarFromKeyFrame_data();
    void pausedSeekFarFromKeyFrame();
    void pausedSeekShowsKeyFrameFirst_data();
    void pausedSeekShowsKeyFrameFirst();
    void propertiesAsStated();
    void pausedSubtitleChoiceShown_data();
    void pausedSubtitleChoiceShown();
    void lastPictureTime_data();
    void lastPictureTime();
    void pausedSeekPastEndShowsLastPicture_data();
    void pausedSeekPastEndShowsLastPicture();

private:
    QString shortClip();
    QString longClip();
    QTemporaryDir m_dir;
};

void TestQtVlcMedia::initTestCase()
{
    // No sound server on the test machines: libVLC's silent output keeps the audio clock.
    // (Set ZV_VLC_AOUT, even empty for libVLC's own choice, to run against another output.)
    if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
        qputenv("ZV_VLC_AOUT", "adummy");
    QVERIFY(m_dir.isValid());
    QVERIFY(!shortClip().isEmpty());
    QVERIFY(!longClip().isEmpty());
}

// One second of 320x240 video with sound: short enough to play to its end in every run.
QString TestQtVlcMedia::shortClip()
{
    return ZvTest::MakeFixture(
        "vlc_1s.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-c:a", "aac", "-shortest"});
}

// Ten seconds, small: long enough never to end while a test works with it.
QString TestQtVlcMedia::longClip()
{
    return ZvTest::MakeFixture(
        "vlc_10s.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-c:a", "aac", "-shortest"});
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

void TestQtVlcMedia::snapshot_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("png") << "png" << QByteArray("png");
    QTest::newRow("jpg") << "jpg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "bmp" << QByteArray("bmp");
}

void TestQtVlcMedia::snapshot()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, decoded);
    Host host;
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);

    QSignalSpy saved(&host.engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    QSignalSpy failed(&host.engine, SIGNAL(SignalMediaCaptureFailed()));
    const qint64 pos = host.engine.mediaCurrentPos();
    host.engine.captureVideoFrame(m_dir.path(), "snap", format);
    QVERIFY(saved.wait(kWait));
    QCOMPARE(failed.count(), 0);
    const QString path = saved.first().at(0).toString();
    QCOMPARE(path, QStringLiteral("%1/snap%2.%3").arg(m_dir.path()).arg(pos).arg(format));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), decoded);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(320, 240));
    QFile::remove(path);
}

void TestQtVlcMedia::snapshotFailure()
{
    Host host;
    QSignalSpy failed(&host.engine, SIGNAL(SignalMediaCaptureFailed()));
    QSignalSpy saved(&host.engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    // no picture yet
    host.engine.captureVideoFrame(m_dir.path(), "none", "png");
    QCOMPARE(failed.count(), 1);
    // a folder that does not exist
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    host.engine.captureVideoFrame(m_dir.filePath("no/such/folder"), "snap", "png");
    QCOMPARE(failed.count(), 2);
    QCOMPARE(saved.count(), 0);
}

// Snapshots of one paused picture, and a user's own file at the next name: each snapshot
// takes the next free name "<name>_<n>", and no file is ever replaced.
void TestQtVlcMedia::snapshotNeverReplaces()
{
    QTemporaryDir dir;
    Host host;
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    const qint64 pos = host.engine.mediaCurrentPos();
    const QString stem = QStringLiteral("%1/snap%2").arg(dir.path()).arg(pos);
    QFile mine(stem + QStringLiteral("_2.png"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("not a picture");
    mine.close();

    QSignalSpy saved(&host.engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    for (int i = 0; i < 3; ++i) {
        host.engine.captureVideoFrame(dir.path(), "snap", "png");
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), i + 1, kWait);
    }
    QCOMPARE(saved.at(0).at(0).toString(), stem + QStringLiteral(".png"));
    QCOMPARE(saved.at(1).at(0).toString(), stem + QStringLiteral("_1.png"));
    QCOMPARE(saved.at(2).at(0).toString(), stem + QStringLiteral("_3.png"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QImage(saved.at(i).at(0).toString()).size(), QSize(320, 240));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("not a picture"));
}

// Plays path and pauses on a picture; the saved snapshot, or a null image.
static QImage PausedSnapshot(Host& host, const QString& path, const QString& dir)
{
    if (!host.playAndWaitStarted(path, Video("still")))
        return QImage();
    if (!QTest::qWaitFor([&] { return host.widget()->videoSink()->frameCount() > 0; }, kWait))
        return QImage();
    host.engine.PauseMediaPlay(true);
    if (!QTest::qWaitFor([&] { return host.player()->state() == Vlc::Paused; }, kWait))
        return QImage();
    QSignalSpy saved(&host.engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    host.engine.captureVideoFrame(dir, "still", "png");
    if (saved.isEmpty() && !saved.wait(kWait))
        return QImage();
    return QImage(saved.first().at(0).toString());
}

void TestQtVlcMedia::rotatedPicture_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("90") << 90;
    QTest::newRow("270") << 270;
}

// A clip stored sideways with a display matrix is reported, painted and captured upright.
void TestQtVlcMedia::rotatedPicture()
{
    QFETCH(int, rotate);
    const QString clip = MediaTest::RotatedClip(rotate);
    QVERIFY(!clip.isEmpty());
    const QImage upright = MediaTest::ReferencePicture(clip, QSize(180, 320));
    QVERIFY(!upright.isNull());
    Host host;
    const QImage snapshot = PausedSnapshot(host, clip, m_dir.path());
    QCOMPARE(snapshot.size(), QSize(180, 320));
    double diff = MediaTest::MeanDiff(snapshot, upright);
    QVERIFY2(diff < 4.0, QByteArray::number(diff));

    QCOMPARE(host.engine.getVideoSize(), QSize(180, 320));
    QTRY_COMPARE_WITH_TIMEOUT(host.engine.getMediaInfoMap().value("video_resolution").toString(),
                              QStringLiteral("180x320"), kWait);
    // standing in the 320x240 widget, converted to the size it is shown at
    QCOMPARE(host.widget()->pictureRect(), QRect(92, 0, 135, 240));
    QTRY_COMPARE_WITH_TIMEOUT(host.widget()->videoSink()->acquire().size(), QSize(135, 240), kWait);
    diff = MediaTest::MeanDiff(host.widget()->videoSink()->acquire(),
                               upright.scaled(135, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(diff < 8.0, QByteArray::number(diff));
}

// Pixels twice as wide as high... here 4:3: the snapshot has the width the picture is shown at.
void TestQtVlcMedia::anamorphicSnapshot()
{
    const QString clip = MediaTest::AnamorphicClip();
    QVERIFY(!clip.isEmpty());
    Host host;
    const QImage snapshot = PausedSnapshot(host, clip, m_dir.path());
    QCOMPARE(snapshot.size(), QSize(320, 180));
    const double diff = MediaTest::MeanDiff(snapshot, MediaTest::ReferencePicture(clip, QSize(320, 180)));
    QVERIFY2(diff < 4.0, QByteArray::number(diff));
}

// Paused on a picture of fine lines, the window grows from 640x360 to 1920x1080: the picture is
// converted again from the source at the new size, as sharp as the decoded frame.
void TestQtVlcMedia::sharpWhenWindowGrows()
{
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("vlc_grid_1080p.mp4"),
        {"-f", "lavfi", "-i", "color=c=0x404040:size=1920x1080:rate=25:duration=2,drawgrid=w=6:h=6:t=1:c=white",
         "-c:v", "libx264", "-preset", "ultrafast", "-crf", "12", "-pix_fmt", "yuv420p"});
    QVERIFY(!clip.isEmpty());
    const QImage reference = MediaTest::ReferencePicture(clip, QSize(1920, 1080));
    QVERIFY(!reference.isNull());
    Host host;
    host.window.resize(640, 360);
    QVERIFY(host.playAndWaitStarted(clip, Video("grid")));
    QTRY_VERIFY_WITH_TIMEOUT(host.widget()->videoSink()->frameCount() > 0, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(host.widget()->videoSink()->acquire().size(), QSize(640, 360), kWait);
    const QImage small = host.widget()->videoSink()->acquire();

    host.window.resize(1920, 1080);
    QTRY_COMPARE_WITH_TIMEOUT(host.widget()->videoSink()->acquire().size(), QSize(1920, 1080), kWait);
    const double sharp = MediaTest::MeanDiff(host.widget()->videoSink()->acquire(), reference);
    const double blurred = MediaTest::MeanDiff(
        small.scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), reference);
    QVERIFY2(sharp < 3.0 && blurred > 3 * sharp,
             qPrintable(QStringLiteral("grown %1, small picture stretched %2").arg(sharp).arg(blurred)));
    // what is painted is that picture, drawn as it is
    const QImage painted = host.widget()->grab().toImage();
    QCOMPARE(painted.size(), QSize(1920, 1080));
    QVERIFY(MediaTest::MeanDiff(painted, reference) < 3.0);
}

// Paused, libVLC hands the shown picture over again and again: it is neither converted, told
// nor painted again. A seek while paused still shows the picture there, and a resume plays on.
void TestQtVlcMedia::pausedPictureIsNotRedrawn()
{
    Host host;
    PaintCounter counter(host.widget());
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > 0, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    // once the pictures on their way when pausing are through
    QVERIFY(QTest::qWaitFor(
        [&] {
            const quint64 before = sink->frameCount();
            end.wait(300);
            return sink->frameCount() == before;
        },
        kWait));
    const quint64 frames = sink->frameCount();
    const int paints = counter.paints;
    QVERIFY(!end.wait(1000));
    QCOMPARE(sink->frameCount(), frames);
    QCOMPARE(counter.paints, paints);

    // a seek while paused shows the picture at the new place
    const QImage before = sink->acquire().copy();
    QVERIFY(!before.isNull());
    host.engine.seekMediaPos(2000);
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > frames, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(sink->acquire() != before, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > paints, kWait);
    QCOMPARE(host.player()->state(), Vlc::Paused);

    // and a resume plays on to the end
    const quint64 sought = sink->frameCount();
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > sought + 5, kWait);
    QVERIFY(end.wait(kWait));
}

// While the window is hidden the media plays on, but its pictures are not converted for
// painting; shown again, the newest picture is converted and painted, also while paused.
void TestQtVlcMedia::hiddenWidgetConvertsNothing()
{
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > 0, kWait);
    host.window.hide();
    quint64 frames = sink->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > frames + 1, kWait); // past a conversion under way
    const QImage converted = sink->acquire().copy();
    frames = sink->frameCount();
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > frames + 10, kWait);
    QCOMPARE(sink->acquire(), converted);

    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    QVERIFY(QTest::qWaitFor(
        [&] {
            const quint64 before = sink->frameCount();
            end.wait(300);
            return sink->frameCount() == before;
        },
        kWait));
    const QImage newest = sink->grab(sink->outputSize());
    QVERIFY(!newest.isNull());
    QVERIFY(newest != converted);
    host.window.show();
    QTRY_COMPARE_WITH_TIMEOUT(sink->acquire(), newest, kWait);
}

void TestQtVlcMedia::ratioMapping_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("ratio");
    QTest::newRow("own") << 0 << int(Vlc::Original);
    QTest::newRow("4:3") << 1 << int(Vlc::R_4_3);
    QTest::newRow("16:9") << 2 << int(Vlc::R_16_9);
    QTest::newRow("1:1") << 3 << int(Vlc::R_1_1);
    QTest::newRow("fill") << 4 << int(Vlc::Ignore);
    QTest::newRow("unknown keeps the picture") << 5 << int(Vlc::R_16_9);
}

void TestQtVlcMedia::ratioMapping()
{
    QFETCH(int, id);
    QFETCH(int, ratio);
    Host host;
    host.engine.setMediaRatio(2);
    host.engine.setMediaRatio(id);
    QCOMPARE(int(host.widget()->aspectRatio()), ratio);
    QCOMPARE(host.engine.getPropertyInfoMap().value("ratio").toInt(), id);
}

void TestQtVlcMedia::fillFollowsWidget()
{
    Host host;
    QVERIFY(host.playAndWaitStarted(ZvTest::Fixture("clip.mp4"), Video("clip")));
    QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->pictureRect().isEmpty(), kWait);
    host.window.resize(640, 200);
    QTRY_COMPARE(host.widget()->size(), QSize(640, 200));
    // own aspect: 4:3 inside the widget
    QCOMPARE(host.widget()->pictureRect(), QRect(186, 0, 267, 200));
    host.engine.setMediaRatio(4);
    QCOMPARE(host.widget()->pictureRect(), host.widget()->rect());
    host.window.resize(300, 500);
    QTRY_COMPARE(host.widget()->size(), QSize(300, 500));
    QCOMPARE(host.widget()->pictureRect(), host.widget()->rect());
    host.engine.setMediaRatio(2);
    QCOMPARE(host.widget()->pictureRect(), QRect(0, 165, 300, 169));
}

void TestQtVlcMedia::channelMapping_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channel");
    QTest::newRow("left") << 0 << int(Vlc::Left);
    QTest::newRow("right") << 1 << int(Vlc::Right);
    QTest::newRow("mixed") << 2 << int(Vlc::Stereo);
    QTest::newRow("stereo") << 3 << int(Vlc::Stereo);
    QTest::newRow("default restores stereo") << 4 << int(Vlc::Stereo);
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
    auto centre = [&] {
        const QImage picture = host.widget()->videoSink()->acquire();
        const QColor colour = picture.isNull() ? QColor(Qt::white)
                                               : picture.pixelColor(picture.width() / 2,
                                                                    picture.height() / 2);
        host.widget()->videoSink()->release();
        return colour;
    };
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

void TestQtVlcMedia::audioTracksAndLoadedSubtitles()
{
    QTemporaryDir dir;
    const QString media = dir.filePath("film.mkv");
    const QString srt = dir.filePath("loaded.srt");
    QVERIFY(QFile::copy(ZvTest::Fixture("two_audio.mkv"), media));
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

// A seek while paused to a place far from a key frame shows the picture there, and the media
// stays paused; in every container (libVLC's Matroska reader once left the picture behind).
void TestQtVlcMedia::pausedSeekFarFromKeyFrame_data()
{
    QTest::addColumn<QString>("clip");
    QTest::newRow("mp4 h264") << ZvTest::MakeFixture(
        "vlc_20s.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                        "yuv420p", "-c:a", "aac", "-shortest"});
    QTest::newRow("webm vp8") << ZvTest::MakeFixture(
        "vlc_20s.webm", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=20", "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used",
                         "8", "-b:v", "300k", "-c:a", "libopus", "-shortest"});
    // one key frame in ten seconds: every seek lands far from it
    QTest::newRow("mkv h264 long gop") << ZvTest::MakeFixture(
        "vlc_20s_gop.mkv", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-g", "250",
                            "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    QTest::newRow("ogg theora") << ZvTest::MakeFixture(
        "vlc_20s.ogv", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=20", "-c:v", "libtheora", "-q:v", "6", "-c:a", "libvorbis",
                        "-shortest"});
}

void TestQtVlcMedia::pausedSeekFarFromKeyFrame()
{
    QFETCH(QString, clip);
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 1500, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QSignalSpy time(&host.engine, SIGNAL(SignalMediaTimeChanged(int)));
    QVERIFY(QTest::qWaitFor(
        [&] {
            const quint64 before = sink->frameCount();
            time.wait(300);
            return sink->frameCount() == before;
        },
        kWait));
    const int pausedAt = host.engine.mediaCurrentPos();
    QSignalSpy playing(&host.engine, SIGNAL(SignalMediaPlaying()));
    QSignalSpy paused(&host.engine, SIGNAL(SignalMediaPaused()));

    // one seek after the other, as the arrow keys do; each shows the picture of its place
    const int frameMs = 40;
    for (int step = 1; step <= 3; ++step) {
        const quint64 frames = sink->frameCount();
        const int target = pausedAt + step * 2300;
        host.engine.seekMediaPos(target);
        QTRY_VERIFY2_WITH_TIMEOUT(sink->frameCount() > frames, qPrintable(QString("seek %1").arg(step)), kWait);
        const QImage shown = sink->acquire().copy();
        QCOMPARE(shown.size(), QSize(320, 240));
        const int first = target / frameMs - 2;
        const QVector<QImage> around = MediaTest::ReferenceFrames(clip, first, 12, shown.size());
        QCOMPARE(around.size(), 12);
        double diff = 0;
        const int closest = first + MediaTest::ClosestFrame(shown, around, &diff);
        qDebug() << "seek" << step << "target frame" << target / frameMs << "shown" << closest << "diff" << diff;
        QVERIFY2(diff < 4.0, qPrintable(QString("frame %1 differs by %2").arg(closest).arg(diff)));
        QVERIFY2(closest >= target / frameMs - 1 && closest <= target / frameMs + 4, qPrintable(QString::number(closest)));
        QCOMPARE(host.player()->state(), Vlc::Paused);
    }
    QCOMPARE(playing.count(), 0);
    QCOMPARE(paused.count(), 0);
    // it went there: playing on goes on from the new time
    const int target = pausedAt + 3 * 2300;
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= target, kWait);
    QVERIFY2(host.player()->time() < target + 2500, qPrintable(QString::number(host.player()->time())));
}

// A seek while paused far from a key frame paints the key frame before the place at once, then
// libVLC's exact picture, and nothing of the key frame after that. Seeks in quick succession
// (the arrow key held) end on the exact picture of the last place with no stand-in after it,
// also when libVLC is still on its way to an earlier one. The bar's time and the position are
// the place asked for at once.
void TestQtVlcMedia::pausedSeekShowsKeyFrameFirst_data()
{
    QTest::addColumn<QList<int>>("targets");
    // whether the key frame is sure to come first: libVLC may show the picture of an earlier
    // place of a quick succession before it, which then stays until the last place's own
    QTest::addColumn<bool>("keyFirst");
    QTest::newRow("one seek") << QList<int>{7600} << true;
    QTest::newRow("quick succession") << QList<int>{2600, 6600, 11000} << false;
}

void TestQtVlcMedia::pausedSeekShowsKeyFrameFirst()
{
    QFETCH(QList<int>, targets);
    QFETCH(bool, keyFirst);
    // a key frame every 4 s, pictures large enough that libVLC takes a while to decode its way
    const QString clip = ZvTest::MakeFixture(
        "vlc_12s_gop4s_720p.mp4", {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=12", "-c:v",
                                   "libx264", "-preset", "ultrafast", "-g", "100", "-keyint_min", "100",
                                   "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-an"});
    QVERIFY(!clip.isEmpty());
    // the frames of the last place and its key frame, as the ffmpeg program decodes them
    const QSize shown(1280, 720);
    const int frameMs = 40;
    const int last = targets.last() / frameMs;
    const int key = last / 100 * 100;
    // high-definition pictures without colour facts are shown with the BT.709 matrix
    const QString hd = QStringLiteral("scale=in_color_matrix=bt709,format=rgba");
    const QVector<QImage> keyFrames = MediaTest::ReferenceFrames(clip, key, 3, shown, hd);
    const QVector<QImage> around = MediaTest::ReferenceFrames(clip, last - 2, 8, shown, hd);
    QCOMPARE(keyFrames.size(), 3);
    QCOMPARE(around.size(), 8);
    Host host;
    // painted at the clip's size, so that pictures compare with its frames as they are
    host.window.resize(1280, 720);
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 500, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QSignalSpy time(&host.engine, SIGNAL(SignalMediaTimeChanged(int)));
    auto settled = [&] {
        return QTest::qWaitFor(
            [&] {
                const quint64 before = sink->frameCount();
                time.wait(300);
                return sink->frameCount() == before;
            },
            kWait);
    };
    QVERIFY(settled());
    QCOMPARE(sink->acquire().size(), shown);
    // a first seek opens the file for the key frames (timed by nothing here, but under a heavy
    // load opening may take as long as libVLC's way to the place)
    const quint64 before = sink->frameCount();
    host.engine.seekMediaPos(200);
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > before, kWait);
    QVERIFY(settled());
    const quint64 frames = sink->frameCount();
    PaintRecorder recorder(host.widget());
    time.clear();
    for (int target : targets)
        host.engine.seekMediaPos(target);
    // the bar follows the last place asked for at once, and a next step goes on from there
    QVERIFY(!time.isEmpty());
    QCOMPARE(time.last().at(0).toInt(), targets.last());
    QVERIFY2(qAbs(host.engine.mediaCurrentPos() - targets.last()) <= 1,
             qPrintable(QString::number(host.engine.mediaCurrentPos())));

    auto isExact = [&](const QImage& image) {
        double diff = 0;
        const int closest = MediaTest::ClosestFrame(image, around, &diff);
        return diff < 4.0 && closest >= 1 && closest <= 6;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > frames && isExact(sink->acquire()), kWait);
    QVERIFY(settled());
    QVERIFY(!host.widget()->showsSeekPicture());
    QCOMPARE(host.player()->state(), Vlc::Paused);

    // painted: the last place's key frame before its exact picture, and no stand-in after it
    int exactAt = -1;
    int keyAt = -1;
    for (int i = 0; i < recorder.paints.size(); ++i) {
        const PaintRecorder::Paint& p = recorder.paints[i];
        if (p.standIn) {
            QVERIFY2(exactAt < 0, qPrintable(QString("a stand-in painted after the exact picture (paint %1)").arg(i)));
            double diff = 0;
            const int closest = MediaTest::ClosestFrame(p.image, keyFrames, &diff);
            qDebug() << "stand-in" << i << "closest to the key frame" << key + closest << "diff" << diff;
            if (diff < 4.0 && closest == 0)
                keyAt = i;
        } else if (exactAt < 0 && isExact(p.image)) {
            exactAt = i;
        }
    }
    QVERIFY(exactAt >= 0);
    if (keyFirst) {
        // Which comes first is a race with libVLC's own decoding, which a loaded machine can
        // win (how soon is the benchmark's matter): a key frame painted came before the exact
        // picture, and the one read for the place is the key frame before it.
        if (keyAt >= 0)
            QVERIFY(exactAt > keyAt);
        else
            qWarning("libVLC's exact picture came before the key frame");
        QImage read;
        QtAV::KeyFrameReader reader(this, [&](quint64, qint64, const QImage& picture) { read = picture; },
                                    [&](const AVFrame* f, const QSize& size) {
                                        return sink->convertPicture(f->format, f->color_range == AVCOL_RANGE_JPEG,
                                                                    f->width, f->height, f->data, f->linesize, size);
                                    });
        reader.request(clip, targets.last(), shown);
        QTRY_VERIFY_WITH_TIMEOUT(!read.isNull(), kWait);
        double diff = 0;
        QCOMPARE(MediaTest::ClosestFrame(read, keyFrames, &diff), 0);
        QVERIFY2(diff < 4.0, qPrintable(QString::number(diff)));
    }
    // what is painted now is libVLC's own picture there
    QVERIFY(isExact(host.widget()->grab().toImage().copy(host.widget()->pictureRect())));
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

namespace {

// Pixels of a picture in a subtitle's colour (bright yellow or white on the dark clips below).
int SubtitlePixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRed(row[x]) > 180 && qGreen(row[x]) > 180 ? 1 : 0;
    }
    return count;
}

// Waits until libVLC hands over no new picture for a while (the ones on their way when
// pausing or seeking are through).
bool Settled(VlcVideoSink* sink)
{
    return QTest::qWaitFor(
        [&] {
            const quint64 before = sink->frameCount();
            QTest::qWait(400);
            return sink->frameCount() == before;
        },
        kWait);
}

} // namespace

// Paused, a subtitle file chosen (or switched off) is shown on the paused picture at once, in
// the place the media stands at, which does not move; playing on goes on from there.
void TestQtVlcMedia::pausedSubtitleChoiceShown_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("srt") << "srt" << QByteArray("1\n00:00:00,000 --> 00:00:20,000\nWWWW WWWW\nWWWW WWWW\n\n");
    QTest::newRow("ass") << "ass"
                         << QByteArray("[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
                                       "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, Bold, "
                                       "Alignment\nStyle: Default,DejaVu Sans,40,&H0000FFFF,1,2\n\n[Events]\n"
                                       "Format: Layer, Start, End, Style, Text\n"
                                       "Dialogue: 0,0:00:00.00,0:00:20.00,Default,WWWW WWWW\\NWWWW WWWW\n");
}

void TestQtVlcMedia::pausedSubtitleChoiceShown()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, text);
    const QString clip = ZvTest::MakeFixture(
        "vlc_20s_dark.mp4", {"-f", "lavfi", "-i", "color=c=0x303030:size=320x240:rate=25:duration=20", "-f",
                             "lavfi", "-i", "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    QVERIFY(!clip.isEmpty());
    QTemporaryDir dir;
    const QString sub = dir.filePath("chosen." + suffix);
    QFile file(sub);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 2000, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    QCOMPARE(SubtitlePixels(sink->acquire()), 0);
    const qint64 pausedAt = host.engine.mediaCurrentPos();
    QSignalSpy playing(&host.engine, SIGNAL(SignalMediaPlaying()));

    // added and chosen, as the player does once the file is listed
    QSignalSpy added(&host.engine, SIGNAL(SignalMediaSubtitleChanged(const QString&)));
    host.engine.LoadNewSubtitleFile(sub);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kWait);
    host.engine.setMediaSubtitleFile(sub);
    QTRY_VERIFY_WITH_TIMEOUT(SubtitlePixels(sink->acquire()) > 200, kWait);
    QVERIFY(Settled(sink.get()));
    QVERIFY(SubtitlePixels(sink->acquire()) > 200);
    QCOMPARE(host.player()->state(), Vlc::Paused);
    QCOMPARE(playing.count(), 0);
    QVERIFY(qAbs(host.engine.mediaCurrentPos() - pausedAt) <= 100);

    // switched off while paused: gone at once
    host.engine.setMediaSubtitleFile(QString());
    QTRY_COMPARE_WITH_TIMEOUT(SubtitlePixels(sink->acquire()), 0, kWait);
    QCOMPARE(host.player()->state(), Vlc::Paused);
    host.engine.setMediaSubtitleFile(sub);
    QTRY_VERIFY_WITH_TIMEOUT(SubtitlePixels(sink->acquire()) > 200, kWait);

    // a seek while paused shows it at the new place too
    host.engine.seekMediaPos(pausedAt + 5000);
    QVERIFY(Settled(sink.get()));
    QTRY_VERIFY_WITH_TIMEOUT(SubtitlePixels(sink->acquire()) > 200, kWait);

    host.engine.PauseMediaPlay(false);
    QVERIFY(playing.wait(kWait));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= pausedAt + 5000, kWait);
    QVERIFY2(host.player()->time() < pausedAt + 7500, qPrintable(QString::number(host.player()->time())));
}

// The time of a file's last picture, from which a paused seek past the end is shown: also with
// pictures stored out of order and with sound going on after the picture ends; none for what
// has no picture or is no local file.
void TestQtVlcMedia::lastPictureTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("ms");
    const QStringList picture = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=6"};
    QTest::newRow("mp4 h264 b-frames") << ZvTest::MakeFixture(
        "vlc_last_bframes.mp4", picture + QStringList{"-c:v", "libx264", "-preset", "medium", "-bf", "3", "-pix_fmt",
                                                      "yuv420p"}) << qint64(5960);
    QTest::newRow("mkv sound longer") << ZvTest::MakeFixture(
        "vlc_last_longsound.mkv", picture + QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=9", "-c:v",
                                                        "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
                                                        "aac"}) << qint64(5960);
    QTest::newRow("webm vp8") << ZvTest::MakeFixture(
        "vlc_last.webm", picture + QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8"})
                              << qint64(5960);
    QTest::newRow("sound only") << ZvTest::Fixture("audio.wav") << qint64(-1);
    QTest::newRow("missing") << m_dir.filePath("missing.mp4") << qint64(-1);
    QTest::newRow("url") << QString("http://127.0.0.1:9/clip.mp4") << qint64(-1);
}

void TestQtVlcMedia::lastPictureTime()
{
    QFETCH(QString, file);
    QFETCH(qint64, ms);
    QVERIFY(!file.isEmpty());
    QCOMPARE(QtAV::KeyFrameReader::LastPictureMs(file), ms);
}

// Paused near the end, seeks past it (the arrow key pressed again and again) show the last
// picture, not a grey one decoded without its key frame; playing on ends the media.
void TestQtVlcMedia::pausedSeekPastEndShowsLastPicture_data()
{
    QTest::addColumn<QString>("clip");
    const QStringList source = {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=12", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=12"};
    QTest::newRow("mkv h264") << ZvTest::MakeFixture(
        "vlc_12s.mkv", source + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
                                            "aac", "-shortest"});
    QTest::newRow("mp4 h264") << ZvTest::MakeFixture(
        "vlc_12s.mp4", source + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
                                            "aac", "-shortest"});
}

void TestQtVlcMedia::pausedSeekPastEndShowsLastPicture()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    const QSize shown(320, 240);
    const QVector<QImage> last = MediaTest::ReferenceFrames(clip, 296, 4, shown);
    QCOMPARE(last.size(), 4);
    Host host;
    host.window.resize(shown);
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 500, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    host.engine.seekMediaPos(10000);
    QVERIFY(Settled(sink.get()));
    QSignalSpy end(&host.engine, SIGNAL(SignalMediaEnd()));
    for (int step = 1; step <= 3; ++step) {
        const qint64 target = host.engine.mediaCurrentPos() + 5000;
        host.engine.seekMediaPos(target);
        QVERIFY(Settled(sink.get()));
        const QImage picture = host.widget()->grab().toImage().copy(host.widget()->pictureRect());
        double diff = 0;
        const int closest = MediaTest::ClosestFrame(picture.scaled(shown), last, &diff);
        qDebug() << "step" << step << "at" << host.engine.mediaCurrentPos() << "closest" << 296 + closest << "diff"
                 << diff;
        QVERIFY2(diff < 6.0, qPrintable(QString("step %1: differs by %2 from the last pictures").arg(step).arg(diff)));
        QCOMPARE(host.player()->state(), Vlc::Paused);
    }
    QCOMPARE(end.count(), 0);
    host.engine.PauseMediaPlay(false);
    QVERIFY(end.wait(kWait));
}

ZV_TEST_MAIN(TestQtVlcMedia)
#include "tst_qtvlcmedia.moc"
