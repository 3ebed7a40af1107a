// The libVLC engine's pictures: snapshots, upright and anamorphic pictures, the picture
// converted at the size it is shown at (and not again while paused or hidden), and the aspect.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

using namespace VlcTest;

// Paused, the pictures on their way when pausing are through: no new one for 300 ms (the end,
// should it come meanwhile, is kept by the spy).
static bool PicturesThrough(VlcVideoSink& sink, QSignalSpy& end)
{
    return QTest::qWaitFor(
        [&] {
            const quint64 before = sink.frameCount();
            end.wait(300);
            return sink.frameCount() == before;
        },
        kWait);
}

class TestQtVlcMediaPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void snapshot_data();
    void snapshot();
    void snapshotFailure();
    void snapshotNeverReplaces();
    void snapshotAtSourceSize_data();
    void snapshotAtSourceSize();
    void rotatedPicture_data();
    void rotatedPicture();
    void anamorphicSnapshot();
    void sharpWhenWindowGrows();
    void pausedPictureIsNotRedrawn();
    void hiddenWidgetConvertsNothing();
    void ratioMapping_data();
    void ratioMapping();
    void fillFollowsWidget();

private:
    QTemporaryDir m_dir;
};

void TestQtVlcMediaPicture::initTestCase()
{
    UseSilentOutput();
    QVERIFY(m_dir.isValid());
}

void TestQtVlcMediaPicture::snapshot_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("png") << "png" << QByteArray("png");
    QTest::newRow("jpg") << "jpg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "bmp" << QByteArray("bmp");
}

void TestQtVlcMediaPicture::snapshot()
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

void TestQtVlcMediaPicture::snapshotFailure()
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
void TestQtVlcMediaPicture::snapshotNeverReplaces()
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

void TestQtVlcMediaPicture::snapshotAtSourceSize_data()
{
    QTest::addColumn<QString>("clip");
    const QStringList picture = {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=10", "-c:v",
                                 "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    QTest::newRow("mp4") << ZvTest::MakeFixture(QStringLiteral("vlc_640x360.mp4"), picture);
    // states no picture size: libVLC hands its pictures over at its decoder's padded size
    QTest::newRow("mpeg-ts") << ZvTest::MakeFixture(QStringLiteral("vlc_640x360.ts"), picture);
}

// A 640x360 picture shown at 686x386: every snapshot, playing or paused, is 640x360.
void TestQtVlcMediaPicture::snapshotAtSourceSize()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    QTemporaryDir dir;
    Host host;
    host.window.resize(686, 386);
    auto sink = host.widget()->videoSink();
    QSignalSpy saved(&host.engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    QTRY_COMPARE_WITH_TIMEOUT(sink->acquire().size(), QSize(686, 386), kWait);
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            host.engine.PauseMediaPlay(true);
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
        } else if (i < 3) {
            const quint64 frames = sink->frameCount();
            QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > frames, kWait);
        }
        host.engine.captureVideoFrame(dir.path(), QStringLiteral("shot%1_").arg(i), QStringLiteral("png"));
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), i + 1, kWait);
        const QImage shot(saved.last().at(0).toString());
        QVERIFY2(shot.size() == QSize(640, 360),
                 qPrintable(QStringLiteral("snapshot %1: %2x%3").arg(i).arg(shot.width()).arg(shot.height())));
    }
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

void TestQtVlcMediaPicture::rotatedPicture_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("90") << 90;
    QTest::newRow("270") << 270;
}

// A clip stored sideways with a display matrix is reported, painted and captured upright.
void TestQtVlcMediaPicture::rotatedPicture()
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
void TestQtVlcMediaPicture::anamorphicSnapshot()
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
void TestQtVlcMediaPicture::sharpWhenWindowGrows()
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
void TestQtVlcMediaPicture::pausedPictureIsNotRedrawn()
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
    QVERIFY(PicturesThrough(*sink, end));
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
void TestQtVlcMediaPicture::hiddenWidgetConvertsNothing()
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
    QVERIFY(PicturesThrough(*sink, end));
    const QImage newest = sink->grab(sink->outputSize());
    QVERIFY(!newest.isNull());
    QVERIFY(newest != converted);
    host.window.show();
    QTRY_COMPARE_WITH_TIMEOUT(sink->acquire(), newest, kWait);
}

void TestQtVlcMediaPicture::ratioMapping_data()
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

void TestQtVlcMediaPicture::ratioMapping()
{
    QFETCH(int, id);
    QFETCH(int, ratio);
    Host host;
    host.engine.setMediaRatio(2);
    host.engine.setMediaRatio(id);
    QCOMPARE(int(host.widget()->aspectRatio()), ratio);
    QCOMPARE(host.engine.getPropertyInfoMap().value("ratio").toInt(), id);
}

void TestQtVlcMediaPicture::fillFollowsWidget()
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

ZV_TEST_MAIN(TestQtVlcMediaPicture)
#include "tst_qtvlcmedia_picture.moc"
