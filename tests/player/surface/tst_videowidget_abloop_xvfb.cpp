// The A-B loop of the player surface at half speed on libVLC, in a window under a window
// manager: each pass goes back to A and shows its picture as soon as at normal speed, instead
// of holding the picture at B while libVLC decodes its way from the key frame before A.
// B set from the bar, and the place kept at a pause, are the picture's in every container.
#include "SurfaceTestUtil.h"

#include "../../common/media/MediaTestUtil.h"

#include <QSignalSpy>

using namespace SurfaceTest;

class TestVideoWidgetAbLoop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passAtHalfSpeedShowsA();
    void passTurnsBackAtB_data();
    void passTurnsBackAtB();
    void pauseKeepsPicturePlace_data();
    void pauseKeepsPicturePlace();
};

namespace {

const QSize kSize(320, 240);
const int kFrameMs = 40;

// 20 s of the moving test picture (every picture tells its time) with sound, a key frame every
// 10 s as x264 spaces them at 25 pictures a second.
QString FarKeyClip()
{
    return ZvTest::MakeFixture(
        "vlc_rates_20s_gop10s.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-g", "250", "-keyint_min",
         "250", "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// 20 s at 25 pictures a second (10 s for the MPEG program and transport streams), every picture
// showing its number in twelve bars across it: MP4 (libVLC tells its time every half second), an
// MPEG program stream as a video CD or a DVD has it, noise over the bars giving the bit rate of a
// film so that each picture spans several packs of the file, or an MPEG transport stream as
// camcorders write it, a key frame every half second: H.264 and AAC with a second between the
// first clock reference and the first picture's time stamp (.ts), or H.264 and AC-3 in 192-byte
// packets (.m2ts).
QString BarredClip(const QString& format)
{
    const bool mp4 = format == QLatin1String("mp4");
    const QString bars = QStringLiteral("nullsrc=size=%1:rate=25:duration=%2,format=yuv420p,"
                                        "geq=lum='if(mod(floor(N/pow(2\\,floor(X*12/W)))\\,2)\\,235\\,16)':cb=128:cr=128")
                             .arg(format == QLatin1String("vob") ? "720x576" : format == QLatin1String("mpg") ? "352x288" : "320x240")
                             .arg(mp4 ? 20 : 10);
    QStringList args{"-f", "lavfi", "-i", mp4 ? bars : bars + ",noise=alls=24:allf=t",
                     "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(mp4 ? 20 : 10)};
    if (format == QLatin1String("vob"))
        args << "-target" << "pal-dvd";
    else if (format == QLatin1String("mpg"))
        args << "-target" << "pal-vcd";
    else
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-c:a" << (format == QLatin1String("m2ts") ? "ac3" : "aac");
    if (format == QLatin1String("ts") || format == QLatin1String("m2ts")) // a key frame every half second
        args << "-g" << "12";
    if (format == QLatin1String("ts"))
        args << "-muxdelay" << "1";
    else if (format == QLatin1String("m2ts"))
        args << "-f" << "mpegts" << "-mpegts_m2ts_mode" << "1";
    args << "-shortest";
    const QString name = mp4 ? QStringLiteral("vlc_barred_20s.mp4")
        : format.endsWith(QLatin1String("ts")) ? QStringLiteral("vlc_barred_10s_gop12.") + format
                                              : QStringLiteral("vlc_barred_10s.") + format;
    return ZvTest::MakeFixture(name, args);
}

// The number of the picture a barred picture shows (bar k bright: bit k set).
int FrameNumber(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int k = 0; k < 12; ++k) {
        if (qGray(image.pixel(int((k + 0.5) * image.width() / 12), image.height() / 2)) > 128)
            n |= 1 << k;
    }
    return n;
}

} // namespace

void TestVideoWidgetAbLoop::initTestCase()
{
    if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
        qputenv("ZV_VLC_AOUT", "adummy");
}

void TestVideoWidgetAbLoop::passAtHalfSpeedShowsA()
{
    const QString clip = FarKeyClip();
    QVERIFY(!clip.isEmpty());
    // A 8 s past the key frame before it, B a second later
    const int a = 8000;
    const int b = 9000;
    const int first = a / kFrameMs - 5;
    const QVector<QImage> refs = MediaTest::ReferenceFrames(clip, first, 50, kSize);
    QCOMPARE(refs.size(), 50);
    Surface s(0);
    QVERIFY(s.open(clip));
    auto* video = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaStopPos() > 0 && s.pos() >= 500, kWait);
    // near A at normal speed, then half speed from the speed button and the points set
    s.engine()->seekMediaPos(a + 400);
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= a + 500, kWait);
    s->SlotMediaSpeedChanged(50);
    ZvWidgets::ZvHandleSlider* bar = s->Ui().sliderPos;
    bar->SetSliderAPos(a);
    bar->SetSliderBPos(b);

    // the frame the video widget paints, as the test picture's frame number
    auto painted = [&](double* diff) {
        const QImage shown = video->grab().toImage().copy(video->pictureRect()).scaled(kSize);
        return first + MediaTest::ClosestFrame(shown, refs, diff);
    };
    QSignalSpy time(s.engine(), SIGNAL(SignalMediaTimeChanged(int)));
    auto reachedB = [&] {
        for (const QList<QVariant>& t : qAsConst(time))
            if (t.at(0).toInt() >= b)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reachedB(), kWait);
    // the loop went back to A: its picture soon (0.2-0.6 s here; libVLC's way from the key
    // frame, reckoned at half speed, held the picture at B for over 4 s)
    double diff = 0;
    int frame = -1;

    QTRY_VERIFY2_WITH_TIMEOUT((frame = painted(&diff)) >= a / kFrameMs - 1 && frame <= a / kFrameMs + 15 && diff < 8.0,
                              qPrintable(QString("painted frame %1 (diff %2)").arg(frame).arg(diff)), 2500);
    // and it plays on at half speed from there
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= a + 300 && s.pos() < b, kWait);
    QCOMPARE(s.engine()->isMediaPlaying(), true);
    auto* player = video->mediaPlayer();
    QVERIFY(player);
    QCOMPARE(player->playbackRate(), 0.5f);
}

// B set from the bar while a picture shows is that picture's place, and a pass turns back there:
// not before it (libVLC tells its time every half second, so the bar stood up to half a second
// behind the picture, and B with it), nor much after it. In an MPEG program stream libVLC's time
// is that of the data it read, which ran a third to three quarters of a second ahead of the
// picture: the bar, and B, with it. In an MPEG transport stream it is libVLC's clock, which ran
// ahead of the picture by the mux delay (0.7 s, a second here).
void TestVideoWidgetAbLoop::passTurnsBackAtB_data()
{
    QTest::addColumn<QString>("format");
    // pictures the pass may show past B: libVLC's seek back to A takes a moment to show, in a
    // transport stream longer (on two busy cores, 28 pictures past B were seen)
    QTest::addColumn<int>("past");
    QTest::newRow("mp4") << "mp4" << 15;
    QTest::newRow("mpeg-1 video cd") << "mpg" << 15;
    QTest::newRow("mpeg-2 dvd") << "vob" << 15;
    QTest::newRow("mpeg-ts, 1 s mux delay") << "ts" << 35;
    QTest::newRow("m2ts") << "m2ts" << 35;
}

void TestVideoWidgetAbLoop::passTurnsBackAtB()
{
    QFETCH(QString, format);
    QFETCH(int, past);
    const QString clip = BarredClip(format);
    QVERIFY(!clip.isEmpty());
    Surface s(0);
    QVERIFY(s.open(clip));
    auto* video = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
    QVERIFY(video);
    // libVLC's newest picture, the one painted (no seek here puts another in its place)
    auto painted = [&] { return FrameNumber(video->videoSink()->acquire()); };
    ZvWidgets::ZvHandleSlider* bar = s->Ui().sliderPos;
    QTRY_VERIFY_WITH_TIMEOUT(painted() >= 50, kWait);
    s->SlotSetPointA();
    const qint64 a = bar->GetSliderAPos();
    // B where the picture is as the user looks, at a few moments between libVLC's reports
    int atB = -1;
    const QList<int> frames{100, 106, 113, 119};
    for (int frame : frames) {
        QTRY_VERIFY_WITH_TIMEOUT((atB = painted()) >= frame, kWait);
        s->SlotSetPointB();
        const qint64 b = bar->GetSliderBPos();
        QVERIFY2(qAbs(b - atB * kFrameMs) <= 120,
                 qPrintable(QString("B set at %1 ms while picture %2 (%3 ms) shows").arg(b).arg(atB).arg(atB * kFrameMs)));
        if (frame != frames.last())
            bar->SetSliderBPos(-1); // set again a little later
    }
    QVERIFY(a >= 0 && a < bar->GetSliderBPos());
    // the pass: the last picture before the picture of A comes again
    int last = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const int now = painted();
            if (now < atB - 20)
                return true;
            last = qMax(last, now);
            return false;
        }(),
        kWait);
    QVERIFY2(last >= atB - 3 && last <= atB + past,
             qPrintable(QString("turned back after picture %1, B is at picture %2").arg(last).arg(atB)));
}

void TestVideoWidgetAbLoop::pauseKeepsPicturePlace_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("mpeg-ts, 1 s mux delay") << "ts";
    QTest::newRow("m2ts") << "m2ts";
}

// Paused, the bar and the place kept for the file are those of the picture paused on (in an MPEG
// transport stream they stood the mux delay ahead of it: a resume there skipped that much).
void TestVideoWidgetAbLoop::pauseKeepsPicturePlace()
{
    QFETCH(QString, format);
    const QString clip = BarredClip(format);
    QVERIFY(!clip.isEmpty());
    Surface s(0);
    QVERIFY(s.open(clip));
    auto* video = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
    QVERIFY(video);
    auto painted = [&] { return FrameNumber(video->videoSink()->acquire()); };
    auto kept = [&] { return s.store()->GetAVInfoByPath(clip).value(QStringLiteral("pos")).toLongLong(); };
    for (int frame : {80, 160}) {
        QTRY_VERIFY_WITH_TIMEOUT(painted() >= frame, kWait);
        s.engine()->PauseMediaPlay(true);
        QTRY_VERIFY_WITH_TIMEOUT(!s->Ui().buttonPlay->isChecked(), kWait);
        // the picture paused on: the newest one once no other comes
        int picture = painted();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const int now = painted();
                const bool still = now == picture;
                picture = now;
                return still;
            }(),
            kWait);
        QTRY_VERIFY2(qAbs(s.sliderPos() - picture * kFrameMs) <= 120,
                     qPrintable(QString("bar at %1 ms, paused on picture %2 (%3 ms)").arg(s.sliderPos()).arg(picture).arg(picture * kFrameMs)));
        QTRY_VERIFY2(qAbs(kept() - picture * kFrameMs) <= 120,
                     qPrintable(QString("kept %1 ms, paused on picture %2 (%3 ms)").arg(kept()).arg(picture).arg(picture * kFrameMs)));
        s.engine()->PauseMediaPlay(false);
        QTRY_VERIFY_WITH_TIMEOUT(s->Ui().buttonPlay->isChecked(), kWait);
    }
}

ZV_TEST_MAIN(TestVideoWidgetAbLoop)
#include "tst_videowidget_abloop_xvfb.moc"
