/*
 * Asks a preview window for the picture of a file at a given time and checks what its inner widget
 * then paints. A request is setFile(), setTimestamp() and preview(); the answer comes later
 * through the event loop as frameShown or previewFailed, so the tests create their signal spies
 * before asking and wait on them afterwards. initTestCase() prepares the clips and decoded
 * reference frames that later tests compare grabbed pictures with. Other tests look at the painted
 * area, the process's open descriptors, or a local server that never answers. The descriptor check
 * reads /proc, so it needs Linux.
 */
#include "MediaTestUtil.h"
#include "QtAVPreview.h"
#include "TestSupport.h"
#include "VideoPreviewWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using namespace MediaTest;

// The bounding box of the pixels that are not black.
QRect PictureRect(const QImage& image)
{
    // Starts null and grows by one pixel at a time, so a wholly black image gives QRect(), which
    // noPicture() compares with. The threshold on the summed channels lets nearly black pixels,
    // such as (20, 20, 20) with a sum of 60, count as black.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) > 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Open descriptors of this process that lead to path.
int OpenDescriptors(const QString& path)
{
    // canonicalFilePath() is empty once the file is gone from disk, so the plain path is used
    // then.
    const QString target = QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed to list links whose target is no ordinary existing file; without it
    // the descriptor of a deleted file would be left out. The kernel marks such a target with "
    // (deleted)", which is cut off below so that the path still matches.
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        QString link = QFile::symLinkTarget(fds.filePath(fd));
        link.remove(QStringLiteral(" (deleted)"));
        if (link == target || link == path)
            ++count;
    }
    return count;
}

// The cast gives null if the preview holds a widget of another class.
QtAV::VideoPreviewWidget* PreviewWidget(const QtAVPreview& preview)
{
    return qobject_cast<QtAV::VideoPreviewWidget*>(preview.widget());
}

// A server on a loopback port that takes connections and never answers.
const char* kDeadServer = R"PY(
import socket
s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True:
    c, _ = s.accept(); held.append(c); print('CONNECT', flush=True)
)PY";

} // namespace

class TestQtAVPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsFrameAtTimestamp_data();
    void showsFrameAtTimestamp();
    void forwardSweepShowsEachFrame();
    void burstEndsOnLastRequest();
    void sameFileIsNotReopened();
    void clearWithoutFileOnlyHides();
    void noPicture_data();
    void noPicture();
    void aspectIsKept_data();
    void aspectIsKept();
    void rotatedIsUpright_data();
    void rotatedIsUpright();
    void deadServerDoesNotBlock();

private:
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_ramp;
    QVector<QImage> m_frames; // every frame of the ramp clip
};

void TestQtAVPreview::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_clip = ZvTest::Fixture("clip.mp4");
    m_ramp = RampClip(QStringLiteral("ramp150f.mp4"), 150); // 3 s
    QVERIFY(!m_ramp.isEmpty());
    // The references have the size the preview is given in the frame tests, so grabbed pictures
    // compare pixel by pixel. With 150 frames in 3 s, index n in m_frames is the frame shown from
    // n * 20 ms.
    m_frames = ReferenceFrames(m_ramp, 0, 150, QSize(320, 240));
    QCOMPARE(m_frames.size(), 150);
}

void TestQtAVPreview::showsFrameAtTimestamp_data()
{
    // clip.mp4: 50 frames per second, frame n shown from n * 20 ms to (n + 1) * 20 ms.
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("frame");
    QTest::newRow("start") << qint64(0) << 0;
    // 1230 / 20 = 61.5, so frame 61 is on show, from 1220 to 1240 ms.
    QTest::newRow("inside a group") << qint64(1230) << 61;
    QTest::newRow("on a key frame") << qint64(1000) << 50;
    QTest::newRow("last frame") << qint64(2990) << 149;
    // A time past the 3 s of the clip is answered with its last frame.
    QTest::newRow("after the end") << qint64(60000) << 149;
    QTest::newRow("back to early") << qint64(310) << 15;
}

void TestQtAVPreview::showsFrameAtTimestamp()
{
    QFETCH(qint64, ms);
    QFETCH(int, frame);
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    QVERIFY(widget);
    preview.resize(320, 240);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
    preview.setFile(m_ramp);
    // A first request elsewhere, so the asked one has to seek from there.
    preview.setTimestamp(2500);
    preview.preview();
    QVERIFY(shown.wait(10000));
    preview.setTimestamp(ms);
    preview.preview();
    QVERIFY(shown.wait(10000));
    // The signal carries the time that was asked for, not the start of the frame: 1230 comes back
    // as 1230 though frame 61 begins at 1220, and 60000 comes back unchanged.
    QCOMPARE(shown.last().at(0).toLongLong(), ms);

    const QImage grabbed = widget->grab().toImage();
    QCOMPARE(grabbed.size(), QSize(320, 240));
    double diff = 0;
    // Some reference is always the nearest, even to a wrong picture, so the difference is limited
    // as well as the index. The search covers four frames either side, enough to tell a neighbour
    // shown by mistake.
    const int got = ClosestFrame(grabbed, m_frames, &diff, frame - 4, frame + 4);
    QVERIFY2(got == frame, qPrintable(QStringLiteral("frame %1 shown for %2").arg(got).arg(frame)));
    QVERIFY2(diff < 2.0, QByteArray::number(diff));
}

void TestQtAVPreview::forwardSweepShowsEachFrame()
{
    // The pointer moving right: each request goes on decoding from the one before, also
    // across key frames (every 25 frames in clip.mp4) and into the end of the input.
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    preview.resize(320, 240);
    preview.setFile(m_ramp);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
    // 990 and 1010 ms are frames 49 and 50, on either side of the one-second mark. 2990 and 3500
    // ms both give frame 149, so a request that leads to the same picture must still be answered
    // with its own signal.
    for (qint64 ms : {880, 910, 930, 970, 990, 1010, 1050, 1250, 2700, 2950, 2990, 3500}) {
        preview.setTimestamp(ms);
        preview.preview();
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.last().at(0).toLongLong(), ms);
        const int frame = qMin(149, int(ms / 20));
        double diff = 0;
        const int got = ClosestFrame(widget->grab().toImage(), m_frames, &diff, frame - 4, frame + 4);
        QVERIFY2(got == frame && diff < 2.0,
                 qPrintable(QStringLiteral("%1 ms: frame %2 (%3) shown for %4").arg(ms).arg(got).arg(diff).arg(frame)));
    }
}

void TestQtAVPreview::burstEndsOnLastRequest()
{
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    preview.resize(320, 240);
    preview.setFile(m_ramp);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
    QSignalSpy failed(widget, &QtAV::VideoPreviewWidget::previewFailed);
    // The mouse running along the slider: 50 positions back and forth, no event in between.
    qint64 last = 0;
    for (int i = 0; i < 50; ++i) {
        // Even steps climb from 100 and odd ones fall from 2900, so neighbouring requests lie far
        // apart. The last, i = 49, is 2900 - 49 * 37 = 1087 ms, which is frame 54.
        last = (i % 2 ? 2900 - i * 37 : 100 + i * 53);
        preview.setTimestamp(last);
        preview.preview();
    }
    // The loop above never returns to the event loop, so answers can only be delivered from here
    // on.
    QVERIFY(shown.wait(10000));
    QCOMPARE(shown.count(), 1); // older results were dropped, none shown
    QCOMPARE(shown.last().at(0).toLongLong(), last);
    QCOMPARE(failed.count(), 0);
    const int frame = int(last / 20);
    double diff = 0;
    QCOMPARE(ClosestFrame(widget->grab().toImage(), m_frames, &diff, frame - 4, frame + 4), frame);
    QVERIFY2(diff < 2.0, QByteArray::number(diff));

    // Nothing older turns up later: the next request is answered, and alone.
    preview.setTimestamp(40);
    preview.preview();
    QVERIFY(shown.wait(10000));
    // The spy counts from the start of the test: one answer for the burst and one for this
    // request.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.last().at(0).toLongLong(), qint64(40));
}

void TestQtAVPreview::sameFileIsNotReopened()
{
    // A copy of its own, because the test deletes the file and counts the descriptors that lead to
    // it.
    const QString path = m_dir.filePath(QStringLiteral("hover.mp4"));
    QVERIFY(QFile::copy(m_clip, path));
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    preview.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    preview.resize(200, 108);
    QSignalSpy fileChanged(widget, &QtAV::VideoPreviewWidget::fileChanged);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);

    preview.setFile(path);
    preview.setTimestamp(500);
    preview.preview();
    preview.move(QPoint(40, 30));
    preview.show();
    QVERIFY(preview.isVisible());
    QVERIFY(shown.wait(10000));
    QCOMPARE(OpenDescriptors(path), 1);

    // The file goes away on disk; the preview still has it open, so the same path works on.
    QVERIFY(QFile::remove(path));
    preview.setFile(path);
    preview.setTimestamp(1500);
    preview.preview();
    QVERIFY(shown.wait(10000));
    QCOMPARE(shown.last().at(0).toLongLong(), qint64(1500));
    QCOMPARE(fileChanged.count(), 1);
    QCOMPARE(widget->file(), path);

    // clear() hides the window and releases the media.
    preview.clear();
    QVERIFY(!preview.isVisible());
    QCOMPARE(widget->file(), QString());
    // The second change is the one to the empty path; setting the same path again added none.
    QCOMPARE(fileChanged.count(), 2);
    // Polled, because the descriptor may be closed a little after clear() has returned.
    QTRY_COMPARE(OpenDescriptors(path), 0);
    QVERIFY(widget->image().isNull());
}

void TestQtAVPreview::clearWithoutFileOnlyHides()
{
    QtAVPreview preview(nullptr);
    QSignalSpy fileChanged(PreviewWidget(preview), &QtAV::VideoPreviewWidget::fileChanged);
    preview.show();
    QVERIFY(preview.isVisible());
    preview.clear();
    QVERIFY(!preview.isVisible());
    // With no file set there is nothing to change, so clear() must not announce a change.
    QCOMPARE(fileChanged.count(), 0);
    preview.show();
    QVERIFY(preview.close());
    QVERIFY(!preview.isVisible());
}

void TestQtAVPreview::noPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.mp4"));
    QTest::newRow("audio only") << ZvTest::Fixture("audio.mp3");
    QTest::newRow("garbage") << ZvTest::Fixture("corrupt.mp4");
    // The clip itself can be decoded, as the first request of noPicture() shows, so the failure
    // expected here comes from the concat: form of the address. m_clip is already set, since Qt
    // Test runs initTestCase() before the data functions.
    QTest::newRow("not a network protocol") << QStringLiteral("concat:%1|%1").arg(m_clip);
}

void TestQtAVPreview::noPicture()
{
    QFETCH(QString, file);
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
    QSignalSpy failed(widget, &QtAV::VideoPreviewWidget::previewFailed);
    // A picture of another file first: a failing file must not leave it on show.
    preview.setFile(m_clip);
    preview.setTimestamp(100);
    preview.preview();
    QVERIFY(shown.wait(10000));
    preview.setFile(file);
    preview.setTimestamp(1000);
    preview.preview();
    QVERIFY(failed.wait(10000));
    QVERIFY(widget->image().isNull());
    // Checks the painted widget as well as the stored image: nothing of the first file's picture
    // may remain on the black ground.
    QCOMPARE(PictureRect(widget->grab().toImage()), QRect());
    // Asked again, the failed file is not tried again and answers the same.
    preview.setTimestamp(1200);
    preview.preview();
    QVERIFY(failed.wait(10000));
    // The single frame is that of the first file; both requests for the failing one ended in
    // previewFailed.
    QCOMPARE(shown.count(), 1);
}

void TestQtAVPreview::aspectIsKept_data()
{
    QTest::addColumn<QString>("source"); // lavfi source of a solid red clip
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRect>("picture");
    // Full width 200 gives a height of 200 * 180 / 320 = 112.5, taken as 112, and the bars are
    // (200 - 112) / 2 = 44 high.
    QTest::newRow("16:9 in a square") << QStringLiteral("color=c=red:size=320x180:rate=25:duration=1")
                                      << QSize(200, 200) << QRect(0, 44, 200, 112);
    // Here the height is the limit: 108 * 4 / 3 = 144 wide, with (200 - 144) / 2 = 28 at each
    // side.
    QTest::newRow("4:3 in the hover size") << QStringLiteral("color=c=red:size=320x240:rate=25:duration=1")
                                           << QSize(200, 108) << QRect(28, 0, 144, 108);
    // Pixels twice as wide as high make the stored 160x240 a 320x240 picture, which fills the
    // widget without bars.
    QTest::newRow("wide pixels") << QStringLiteral("color=c=red:size=160x240:rate=25:duration=1,setsar=2")
                                 << QSize(320, 240) << QRect(0, 0, 320, 240);
}

void TestQtAVPreview::aspectIsKept()
{
    QFETCH(QString, source);
    QFETCH(QSize, widget);
    QFETCH(QRect, picture);
    // The hash of the source in the name gives each row a fixture file of its own.
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("aspect_%1.mp4").arg(QString::number(qHash(source), 16)),
        {"-f", "lavfi", "-i", source, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    QVERIFY(!clip.isEmpty());
    QtAVPreview preview(nullptr);
    QSignalSpy shown(PreviewWidget(preview), &QtAV::VideoPreviewWidget::frameShown);
    preview.resize(widget.width(), widget.height());
    preview.setFile(clip);
    preview.setTimestamp(400);
    preview.preview();
    QVERIFY(shown.wait(10000));
    // Solid red stands out from the black bars right up to its edges, so the bounding box is the
    // picture's place. One pixel of play on each side allows for rounding such as 112.5.
    const QRect got = PictureRect(preview.widget()->grab().toImage());
    QVERIFY2(qAbs(got.left() - picture.left()) <= 1 && qAbs(got.top() - picture.top()) <= 1
                 && qAbs(got.right() - picture.right()) <= 1 && qAbs(got.bottom() - picture.bottom()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
}

void TestQtAVPreview::rotatedIsUpright_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("90") << 90;
    QTest::newRow("270") << 270;
}

// A clip stored sideways with a display matrix previews upright: standing in the hover box,
// the same picture as the ffmpeg program shows.
void TestQtAVPreview::rotatedIsUpright()
{
    QFETCH(int, rotate);
    const QString clip = RotatedClip(rotate);
    QVERIFY(!clip.isEmpty());
    QtAVPreview preview(nullptr);
    QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
    QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
    preview.resize(200, 200);
    preview.setFile(clip);
    preview.setTimestamp(400);
    preview.preview();
    QVERIFY(shown.wait(10000));
    const QImage image = widget->image();
    // An upright 9:16 picture in a 200x200 box is 200 * 9 / 16 = 112.5 wide, taken as 112; left
    // sideways it would be 200x112.
    QCOMPARE(image.size(), QSize(112, 200));
    // The size alone can't tell a picture turned the wrong way round, since upside down it is also
    // 112x200, so the pixels are compared too.
    const double diff = MeanDiff(image, ReferencePicture(clip, image.size()));
    QVERIFY2(diff < 6.0, QByteArray::number(diff));
    const QRect got = PictureRect(preview.widget()->grab().toImage());
    QVERIFY2(qAbs(got.width() - 112) <= 2 && qAbs(got.height() - 200) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
}

void TestQtAVPreview::deadServerDoesNotBlock()
{
    QProcess server;
    // The script binds port 0, so the system picks a free port, which it prints as its first line.
    // It keeps every accepted connection in a list, as Python would otherwise close the socket and
    // the client would see an end instead of silence.
    server.start(QStringLiteral("/usr/bin/python3"), {"-u", "-c", kDeadServer});
    QVERIFY(server.waitForStarted(10000));
    QVERIFY(server.waitForReadyRead(10000));
    const int port = server.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/clip.ts").arg(port);
    int connections = 0;
    // Connected only after the port line has been read, so what arrives here are the CONNECT
    // lines, one for each connection taken.
    QObject::connect(&server, &QProcess::readyReadStandardOutput, [&] {
        connections += server.readAllStandardOutput().count("CONNECT");
    });
    {
        // Hovering over a file whose server hangs, then over a local one: the hung open gives
        // way at once (far sooner than the network time-out of 10 s).
        QtAVPreview preview(nullptr);
        QtAV::VideoPreviewWidget* widget = PreviewWidget(preview);
        QSignalSpy shown(widget, &QtAV::VideoPreviewWidget::frameShown);
        preview.setFile(url);
        preview.setTimestamp(1000);
        preview.preview();
        // Waits until the server has taken the connection, so the next setFile() really interrupts
        // an open in progress.
        QTRY_COMPARE(connections, 1);
        preview.setFile(m_clip);
        preview.preview();
        // The limit stays below the 10 s network time-out, so an open that merely ran into that
        // time-out would fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() == 1, 8000);

        // Left hanging on the dead server, the preview can still be destroyed.
        preview.setFile(url);
        preview.preview();
        // The second connection shows that the preview hangs again when the scope ends and
        // destroys it. The server is still running then, so its end can't be what frees the
        // preview.
        QTRY_COMPARE(connections, 2);
    }
    // The script loops for ever and has to be killed.
    server.kill();
    server.waitForFinished(5000);
}

ZV_TEST_MAIN(TestQtAVPreview)
#include "tst_qtavpreview.moc"
