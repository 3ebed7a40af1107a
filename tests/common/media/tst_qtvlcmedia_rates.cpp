// The libVLC engine at speeds other than normal: a seek, playing or paused, shows the picture of
// its place (and, paused, its cue) as it does at normal speed, in a film whose key frames are
// far apart.
#include "VlcTestUtil.h"
#include "MediaTestUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <vlc/vlc.h>

using namespace VlcTest;

class TestQtVlcMediaRates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void seekAtSpeedShowsPlace_data();
    void seekAtSpeedShowsPlace();
    void speedComesBackAfterSeek();

private:
    QTemporaryDir m_dir;
};

namespace {

const QSize kSize(320, 240);
const int kFrameMs = 40;
// The place sought: 8 s past the key frame before it (one every 10 s), so that libVLC decodes
// 200 pictures on its way there.
const int kTarget = 8000;
const int kFirstRef = kTarget / kFrameMs - 5;
const int kRefs = 150;
// libVLC reads and decodes its way from the key frame to the place in well under a second here;
// at half speed without the fix the place came 8 s after the seek.
const int kPlaceWait = 4000;

// 20 s of the moving test picture (every picture tells its time) with sound, a key frame every
// 10 s as x264 spaces them at 25 pictures a second, and a cue over all of it beside it.
QString FarKeyClip(const QString& dir)
{
    const QString made = ZvTest::MakeFixture(
        "vlc_rates_20s_gop10s.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-g", "250", "-keyint_min",
         "250", "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    if (made.isEmpty())
        return QString();
    const QString media = dir + "/film.mkv";
    if (!QFile::exists(media) && !QFile::copy(made, media))
        return QString();
    QFile sub(dir + "/film.srt");
    if (!sub.open(QIODevice::WriteOnly))
        return QString();
    sub.write("1\n00:00:00,500 --> 00:00:19,500\nWWWW WWWW\n\n");
    return media;
}

// The upper part of a picture, above where the cue is drawn.
QImage Upper(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGBA8888).copy(0, 0, image.width(), image.height() * 3 / 5);
}

QVector<QImage> Uppers(const QVector<QImage>& frames)
{
    QVector<QImage> upper;
    for (const QImage& f : frames)
        upper << Upper(f);
    return upper;
}

// The reference frame closest to a picture (compared above the cue, refs as Uppers() gives
// them), its difference in *diff.
int Closest(const QImage& picture, const QVector<QImage>& refs, double* diff)
{
    return kFirstRef + MediaTest::ClosestFrame(Upper(picture.scaled(kSize)), refs, diff);
}

// Pixels of a picture far from the frame it shows: the cue drawn on it.
int CuePixels(const QImage& picture, const QImage& frame)
{
    const QImage a = picture.scaled(kSize).convertToFormat(QImage::Format_RGBA8888);
    const QImage b = frame.convertToFormat(QImage::Format_RGBA8888);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = qMax(most, qAbs(int(p[x * 4 + c]) - int(q[x * 4 + c])));
            count += most > 100 ? 1 : 0;
        }
    }
    return count;
}

QImage Painted(Host& host)
{
    return host.widget()->grab().toImage().copy(host.widget()->pictureRect());
}

} // namespace

void TestQtVlcMediaRates::initTestCase()
{
    UseSilentOutput();
    QVERIFY(m_dir.isValid());
}

void TestQtVlcMediaRates::seekAtSpeedShowsPlace_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("paused");
    for (int speed : {50, 125, 200}) {
        QTest::newRow(qPrintable(QString("%1 %, playing").arg(speed))) << speed << false;
        QTest::newRow(qPrintable(QString("%1 %, paused").arg(speed))) << speed << true;
    }
}

void TestQtVlcMediaRates::seekAtSpeedShowsPlace()
{
    QFETCH(int, speed);
    QFETCH(bool, paused);
    const QString clip = FarKeyClip(m_dir.path());
    QVERIFY(!clip.isEmpty());
    const QVector<QImage> refs = MediaTest::ReferenceFrames(clip, kFirstRef, kRefs, kSize);
    QCOMPARE(refs.size(), kRefs);
    const QVector<QImage> uppers = Uppers(refs);
    const int place = kTarget / kFrameMs;
    Host host;
    host.window.resize(kSize);
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    host.engine.setMediaSpeed(speed); // the speed button, as the media plays
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 1500, kWait);
    if (paused) {
        host.engine.PauseMediaPlay(true);
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
        QVERIFY(Settled(sink.get()));
    }
    PaintRecorder recorder(host.widget());
    host.engine.seekMediaPos(kTarget);

    if (paused) {
        // libVLC's own picture of the place, with its cue, soon after the seek
        auto shown = [&](double* diff, int* frame) {
            const QImage picture = Painted(host);
            *frame = Closest(picture, uppers, diff);
            return !host.widget()->showsSeekPicture() && *diff < 4.0 && *frame == place
                && CuePixels(picture, refs[place - kFirstRef]) > 150;
        };
        double diff = 0;
        int frame = -1;
        QTRY_VERIFY2_WITH_TIMEOUT(shown(&diff, &frame),
                                  qPrintable(QString("painted frame %1 (diff %2, stand-in %3, cue pixels %4)")
                                                 .arg(frame)
                                                 .arg(diff)
                                                 .arg(host.widget()->showsSeekPicture())
                                                 .arg(CuePixels(Painted(host), refs[frame - kFirstRef]))),
                                  kPlaceWait);
        QVERIFY(Settled(sink.get()));
        QVERIFY(shown(&diff, &frame));
        QCOMPARE(host.player()->state(), Vlc::Paused);
        return;
    }

    // playing: the place's picture soon after the seek, and every picture from there on whole
    // (a picture decoded without the ones it refers to matches no frame). Nothing is matched
    // while the film plays: matching is slow, and on a busy processor it held back the very
    // paints it judges. Once 1.5 s of the film has played on from the place, the state is
    // taken, the recording ends and each painted picture is matched once.
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= kTarget + 1500, kWait);
    const Vlc::State state = host.player()->state();
    host.widget()->removeEventFilter(&recorder);
    auto isPlace = [&](int frame, double diff) { return diff < 4.0 && frame >= place - 1 && frame <= place + 25; };
    bool reached = false;
    int whole = 0;
    for (const PaintRecorder::Paint& p : qAsConst(recorder.paints)) {
        double diff = 255;
        const int frame = p.standIn ? -1 : Closest(p.image, uppers, &diff);
        if (!reached && isPlace(frame, diff)) {
            reached = true;
            QVERIFY2(p.ms <= kPlaceWait, qPrintable(QString("the place painted %1 ms after the seek").arg(p.ms)));
        }
        if (!reached)
            continue; // the old place, before the seek got there
        QVERIFY2(diff < 4.0,
                 qPrintable(QString("a broken picture after the place: closest frame %1 differs by %2").arg(frame).arg(diff)));
        QVERIFY2(frame >= place - 1, qPrintable(QString::number(frame)));
        ++whole;
    }
    QVERIFY2(reached, "the place was never painted");
    QVERIFY2(whole >= 10, qPrintable(QString::number(whole)));
    QCOMPARE(state, Vlc::Playing);
}

// The speed asked for stays asked for through a seek, and libVLC plays at it again once it plays
// on from the place.
void TestQtVlcMediaRates::speedComesBackAfterSeek()
{
    const QString clip = FarKeyClip(m_dir.path());
    QVERIFY(!clip.isEmpty());
    Host host;
    QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
    host.engine.setMediaSpeed(200);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 1500, kWait);
    host.engine.seekMediaPos(kTarget);
    QCOMPARE(host.player()->playbackRate(), 2.0f);
    QTRY_COMPARE_WITH_TIMEOUT(libvlc_media_player_get_rate(host.player()->core()), 2.0f, kWait);
    // and through a seek made while paused, once playing goes on
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    host.engine.seekMediaPos(4000);
    host.engine.setMediaSpeed(50); // chosen while the seek is under way
    QCOMPARE(host.player()->playbackRate(), 0.5f);
    host.engine.PauseMediaPlay(false);
    QTRY_COMPARE_WITH_TIMEOUT(libvlc_media_player_get_rate(host.player()->core()), 0.5f, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 5000, kWait);
}

ZV_TEST_MAIN(TestQtVlcMediaRates)
#include "tst_qtvlcmedia_rates.moc"
