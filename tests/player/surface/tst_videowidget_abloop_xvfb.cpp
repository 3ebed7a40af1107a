// The A-B loop of the player surface at half speed on libVLC, in a window under a window
// manager: each pass goes back to A and shows its picture as soon as at normal speed, instead
// of holding the picture at B while libVLC decodes its way from the key frame before A.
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

ZV_TEST_MAIN(TestVideoWidgetAbLoop)
#include "tst_videowidget_abloop_xvfb.moc"
