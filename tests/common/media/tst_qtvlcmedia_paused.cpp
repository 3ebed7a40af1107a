// The libVLC engine while paused: seeks show the picture of their place (at once, read beside
// libVLC; the last picture past the end), and subtitles chosen while paused show at once, also
// once the paused player is at rest (libVLC's video thread held, see VlcVideoSink::setPaused()).
#include "VlcTestUtil.h"
#include "KeyFrameReader.h"
#include "VlcVideo.h"
#include "EmbeddedTestUtil.h"
#include "MediaTestUtil.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <cstring>

using namespace VlcTest;

class TestQtVlcMediaPaused : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pausedSeekFarFromKeyFrame_data();
    void pausedSeekFarFromKeyFrame();
    void pausedSeekShowsPlaceFirst_data();
    void pausedSeekShowsPlaceFirst();
    void seekPictureIsPlace_data();
    void seekPictureIsPlace();
    void pausedSubtitleChoiceShown_data();
    void pausedSubtitleChoiceShown();
    void subtitleChosenBeforeCueShownAfterPausedSeek();
    void lastPictureTime_data();
    void lastPictureTime();
    void pausedSeekPastEndShowsLastPicture_data();
    void pausedSeekPastEndShowsLastPicture();
    void pausedSeekShowsCue_data();
    void pausedSeekShowsCue();
    void samePictureAt_data();
    void samePictureAt();
    void trackChosenWhilePausedKeepsPlace_data();
    void trackChosenWhilePausedKeepsPlace();
    void longCueChosenWhilePaused();
    void resumeAfterPausedSeeksPlaysFromPlace_data();
    void resumeAfterPausedSeeksPlaysFromPlace();

private:
    QTemporaryDir m_dir;
};

namespace {

// 20 s of a moving test picture with sound.
QString Moving20s()
{
    return ZvTest::MakeFixture("vlc_20s.mp4",
                               {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=20", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// 20 s of a dark picture with sound, so that whatever is bright in it is a subtitle.
QString Dark20s()
{
    return ZvTest::MakeFixture(
        "vlc_20s_dark.mp4", {"-f", "lavfi", "-i", "color=c=0x303030:size=320x240:rate=25:duration=20", "-f",
                             "lavfi", "-i", "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

} // namespace

void TestQtVlcMediaPaused::initTestCase()
{
    UseSilentOutput();
    QVERIFY(m_dir.isValid());
}

// A seek while paused to a place far from a key frame shows the picture there, and the media
// stays paused; in every container (libVLC's Matroska reader once left the picture behind).
void TestQtVlcMediaPaused::pausedSeekFarFromKeyFrame_data()
{
    QTest::addColumn<QString>("clip");
    QTest::newRow("mp4 h264") << Moving20s();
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

void TestQtVlcMediaPaused::pausedSeekFarFromKeyFrame()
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
    // at rest: libVLC no longer hands the paused picture over again
    QTRY_VERIFY_WITH_TIMEOUT(sink->idleHolds() > 0, kWait);
    const int pausedAt = host.engine.mediaCurrentPos();
    QSignalSpy playing(&host.engine, SIGNAL(SignalMediaPlaying()));
    QSignalSpy paused(&host.engine, SIGNAL(SignalMediaPaused()));

    // one seek after the other, as the arrow keys do; each shows the picture of its place
    const int frameMs = 40;
    const QSize size(320, 240);
    for (int step = 1; step <= 3; ++step) {
        const quint64 frames = sink->frameCount();
        const int target = pausedAt + step * 2300;
        host.engine.seekMediaPos(target);
        const int first = target / frameMs - 2;
        const QVector<QImage> around = MediaTest::ReferenceFrames(clip, first, 12, size);
        QCOMPARE(around.size(), 12);
        // the frame of the clip nearest to libVLC's picture, of those around the place
        double diff = 0;
        int closest = -1;
        auto look = [&] {
            const QImage shown = sink->acquire();
            closest = shown.size() == size ? first + MediaTest::ClosestFrame(shown, around, &diff) : -1;
            return closest >= target / frameMs - 1 && closest <= target / frameMs + 4 && diff < 4.0;
        };
        // A picture of the place paused at may still come after the seek (libVLC's video
        // thread, held up on a loaded machine, hands it over late), before the new place's
        // own: what counts is the picture shown once the seek has settled.
        QTRY_VERIFY2_WITH_TIMEOUT(sink->frameCount() > frames && look(),
                                  qPrintable(QString("seek %1: frame %2 shown, differs by %3")
                                                 .arg(step)
                                                 .arg(closest)
                                                 .arg(diff)),
                                  kWait);
        QVERIFY(Settled(sink.get()));
        const bool there = look();
        qDebug() << "seek" << step << "target frame" << target / frameMs << "shown" << closest << "diff" << diff;
        QVERIFY2(there, qPrintable(QString("frame %1 shown, differs by %2").arg(closest).arg(diff)));
        QVERIFY(!host.widget()->showsSeekPicture());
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

// A seek while paused far from a key frame paints nothing but the picture paused at until the
// picture of the place shows (the place's own, decoded from the key frame before it, or libVLC's),
// and nothing else after it. Seeks in quick succession (the arrow key held) end on libVLC's exact
// picture of the last place with no stand-in after it, also when libVLC is still on its way to an
// earlier one. The bar's time and the position are the place asked for at once.
void TestQtVlcMediaPaused::pausedSeekShowsPlaceFirst_data()
{
    QTest::addColumn<QList<int>>("targets");
    // whether only the last place is painted after the picture paused at: in a quick succession
    // libVLC may show the picture of an earlier place, which then stays until the last one's own
    QTest::addColumn<bool>("placeOnly");
    QTest::newRow("one seek") << QList<int>{7600} << true;
    QTest::newRow("quick succession") << QList<int>{2600, 6600, 11000} << false;
}

void TestQtVlcMediaPaused::pausedSeekShowsPlaceFirst()
{
    QFETCH(QList<int>, targets);
    QFETCH(bool, placeOnly);
    // a key frame every 4 s, pictures large enough that libVLC takes a while to decode its way
    const QString clip = ZvTest::MakeFixture(
        "vlc_12s_gop4s_720p.mp4", {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=12", "-c:v",
                                   "libx264", "-preset", "ultrafast", "-g", "100", "-keyint_min", "100",
                                   "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-an"});
    QVERIFY(!clip.isEmpty());
    // the frames around the last place, as the ffmpeg program decodes them
    const QSize shown(1280, 720);
    const int frameMs = 40;
    const int last = targets.last() / frameMs;
    // high-definition pictures without colour facts are shown with the BT.709 matrix
    const QString hd = QStringLiteral("scale=in_color_matrix=bt709,format=rgba");
    const QVector<QImage> around = MediaTest::ReferenceFrames(clip, last - 2, 8, shown, hd);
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
    // a first seek opens the file for the seeks' pictures (timed by nothing here, but under a
    // heavy load opening may take as long as libVLC's way to the place)
    const quint64 before = sink->frameCount();
    host.engine.seekMediaPos(200);
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > before, kWait);
    QVERIFY(settled());
    QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->showsSeekPicture(), kWait);
    const quint64 frames = sink->frameCount();
    const QImage pausedAt = host.widget()->grab().toImage().copy(host.widget()->pictureRect());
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
    // a picture libVLC stops on a little short of the place is stepped on to the place's own,
    // which then replaces the stand-in
    QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->showsSeekPicture(), kWait);
    QVERIFY(settled());
    QCOMPARE(host.player()->state(), Vlc::Paused);

    // painted: the picture paused at, then the place, and no stand-in after libVLC's own picture
    int exactAt = -1;
    int ownAt = -1;
    for (int i = 0; i < recorder.paints.size(); ++i) {
        const PaintRecorder::Paint& p = recorder.paints[i];
        const bool exact = isExact(p.image);
        if (exact && exactAt < 0)
            exactAt = i;
        if (exact && !p.standIn && ownAt < 0)
            ownAt = i;
        QVERIFY2(!p.standIn || ownAt < 0,
                 qPrintable(QString("a stand-in painted after libVLC's picture of the place (paint %1)").arg(i)));
        if (placeOnly)
            QVERIFY2(exactAt >= 0 ? exact : MediaTest::MeanDiff(p.image, pausedAt) < 4.0,
                     qPrintable(QString("paint %1 of %2 is neither the picture paused at nor the place")
                                    .arg(i)
                                    .arg(recorder.paints.size())));
    }
    QVERIFY(exactAt >= 0);
    // what is painted now is libVLC's own picture there
    QVERIFY(isExact(host.widget()->grab().toImage().copy(host.widget()->pictureRect())));
}

// The picture read for a paused seek is the place's own, decoded from the key frame before it;
// one too far past its key frame gets the key frame. Its looks tell the picture of the place (also
// with a cue over it, and the pictures a player may stop on beside it) from the ones on the way,
// and the place's own picture from those beside it.
void TestQtVlcMediaPaused::seekPictureIsPlace_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("shownFrame");
    QTest::newRow("near its key frame") << 1000 << true << 25;
    QTest::newRow("far from it") << 9000 << true << 225;
    QTest::newRow("too far") << 15000 << false << 0;
}

void TestQtVlcMediaPaused::seekPictureIsPlace()
{
    QFETCH(int, target);
    QFETCH(bool, exact);
    QFETCH(int, shownFrame);
    // 16 s at 25 pictures a second with one key frame, every picture different
    const QString clip = ZvTest::MakeFixture(
        "vlc_16s_onekey.mp4", {"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=16", "-c:v", "libx264",
                               "-preset", "ultrafast", "-g", "400", "-keyint_min", "400", "-sc_threshold", "0",
                               "-pix_fmt", "yuv420p", "-an"});
    QVERIFY(!clip.isEmpty());
    QtAV::KeyFrameReader::Picture read;
    bool done = false;
    QtAV::KeyFrameReader reader(this, [&](quint64, const QtAV::KeyFrameReader::Picture& picture) {
        read = picture;
        done = true;
    });
    reader.request(clip, target, QSize(320, 180));
    QTRY_VERIFY_WITH_TIMEOUT(done, kWait);
    QCOMPARE(read.exact, exact);
    QCOMPARE(read.ms, qint64(shownFrame) * 40);
    const QVector<QImage> refs = MediaTest::ReferenceFrames(clip, shownFrame, 1, QSize(320, 180));
    QCOMPARE(refs.size(), 1);
    double diff = 0;
    QCOMPARE(MediaTest::ClosestFrame(read.image, refs, &diff), 0);
    QVERIFY2(diff < 4.0, qPrintable(QString::number(diff)));
    if (!exact)
        return;

    // how the frames look as the ffmpeg program decodes them (their brightness alone)
    auto looksOf = [&](int frame, bool cue) {
        QByteArray gray;
        if (ZvTest::Run("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-vf",
                                   QString("select=eq(n\\,%1),format=gray").arg(frame), "-vsync", "0", "-f",
                                   "rawvideo", "-"},
                        &gray) != 0 || gray.size() < 320 * 180)
            return QtAV::KeyFrameReader::Looks();
        if (cue) // a white line of text across the lower fifth
            for (int y = 150; y < 170; ++y)
                memset(gray.data() + y * 320 + 60, 235, 200);
        const uint8_t* planes[4] = {reinterpret_cast<const uint8_t*>(gray.constData()), nullptr, nullptr, nullptr};
        const int pitches[4] = {320, 0, 0, 0};
        return QtAV::KeyFrameReader::LooksOf(AV_PIX_FMT_GRAY8, 320, 180, planes, pitches);
    };
    QVERIFY(QtAV::KeyFrameReader::IsPlace(read, looksOf(shownFrame, false)));
    QVERIFY(QtAV::KeyFrameReader::IsPlace(read, looksOf(shownFrame, true)));
    QVERIFY(QtAV::KeyFrameReader::IsPlaceItself(read, looksOf(shownFrame, false)));
    QVERIFY(QtAV::KeyFrameReader::IsPlaceItself(read, looksOf(shownFrame, true)));
    for (int beside : {-2, -1, 1, 2}) {
        QVERIFY2(QtAV::KeyFrameReader::IsPlace(read, looksOf(shownFrame + beside, false)), qPrintable(QString::number(beside)));
        // short of the place: near it, but not its own picture
        if (beside < 0)
            QVERIFY2(!QtAV::KeyFrameReader::IsPlaceItself(read, looksOf(shownFrame + beside, false)),
                     qPrintable(QString::number(beside)));
    }
    // the key frame, and a picture half way there
    QVERIFY(!QtAV::KeyFrameReader::IsPlace(read, looksOf(0, false)));
    QVERIFY(!QtAV::KeyFrameReader::IsPlace(read, looksOf(shownFrame / 2, false)));
    QVERIFY(!QtAV::KeyFrameReader::IsPlace(read, looksOf(0, true)));
    QVERIFY(!QtAV::KeyFrameReader::IsPlaceItself(read, looksOf(0, false)));
}

// Paused, a subtitle file chosen (or switched off) is shown on the paused picture at once, in
// the place the media stands at, which does not move; playing on goes on from there.
void TestQtVlcMediaPaused::pausedSubtitleChoiceShown_data()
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

void TestQtVlcMediaPaused::pausedSubtitleChoiceShown()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, text);
    const QString clip = Dark20s();
    QVERIFY(!clip.isEmpty());
    QTemporaryDir dir;
    const QString sub = dir.filePath("chosen." + suffix);
    QVERIFY(SubtitleTest::WriteFile(sub, text));
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(PlayThenPauseAt(host, clip, 2000));
    QCOMPARE(SubtitlePixels(sink->acquire()), 0);
    // at rest: libVLC no longer hands the paused picture over again
    QTRY_VERIFY_WITH_TIMEOUT(sink->idleHolds() > 0, kWait);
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

// A subtitle chosen while paused where it has no cue yet shows its cue once a paused seek goes
// there: the picture of the place chosen at stays the same, which must not be taken for one
// libVLC left behind (a frame step then left libVLC drawing no subtitles until play resumed).
void TestQtVlcMediaPaused::subtitleChosenBeforeCueShownAfterPausedSeek()
{
    const QString clip = Dark20s();
    QVERIFY(!clip.isEmpty());
    QTemporaryDir dir;
    const QString sub = dir.filePath("later.srt");
    QVERIFY(SubtitleTest::WriteFile(sub, "1\n00:00:06,000 --> 00:00:20,000\nWWWW WWWW\nWWWW WWWW\n\n"));
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(PlayThenPauseAt(host, clip, 2000));
    const qint64 pausedAt = host.engine.mediaCurrentPos();
    QVERIFY(pausedAt < 5000);

    QSignalSpy added(&host.engine, SIGNAL(SignalMediaSubtitleChanged(const QString&)));
    host.engine.LoadNewSubtitleFile(sub);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kWait);
    host.engine.setMediaSubtitleFile(sub);
    // libVLC's input has gone to the place again and shows its picture, still without a cue
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->video()->subtitle() >= 0, kWait);
    QVERIFY(Settled(sink.get()));
    QCOMPARE(SubtitlePixels(sink->acquire()), 0);

    host.engine.seekMediaPos(8000);
    QVERIFY(Settled(sink.get()));
    QTRY_VERIFY_WITH_TIMEOUT(SubtitlePixels(sink->acquire()) > 200, kWait);
    QCOMPARE(host.player()->state(), Vlc::Paused);
}

// The time of a file's last picture, from which a paused seek past the end is shown: also with
// pictures stored out of order and with sound going on after the picture ends; none for what
// has no picture or is no local file.
void TestQtVlcMediaPaused::lastPictureTime_data()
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

void TestQtVlcMediaPaused::lastPictureTime()
{
    QFETCH(QString, file);
    QFETCH(qint64, ms);
    QVERIFY(!file.isEmpty());
    QCOMPARE(QtAV::KeyFrameReader::LastPictureMs(file), ms);
}

// Paused near the end, seeks past it (the arrow key pressed again and again) show the last
// picture, not a grey one decoded without its key frame; playing on ends the media.
void TestQtVlcMediaPaused::pausedSeekPastEndShowsLastPicture_data()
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

void TestQtVlcMediaPaused::pausedSeekPastEndShowsLastPicture()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    const QSize shown(320, 240);
    const QVector<QImage> last = MediaTest::ReferenceFrames(clip, 296, 4, shown);
    QCOMPARE(last.size(), 4);
    Host host;
    host.window.resize(shown);
    auto sink = host.widget()->videoSink();
    QVERIFY(PlayThenPauseAt(host, clip, 500));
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

namespace {

// 30 s of a dark picture, every frame alike, so that whatever is bright in it is a subtitle.
QString DarkClip()
{
    return ZvTest::MakeFixture(
        "vlc_30s_dark.mp4", {"-f", "lavfi", "-i", "color=c=0x303030:size=320x240:rate=25:duration=30", "-f",
                             "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset",
                             "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// A credit roll: one event of 40 lines rolling up the picture from 0 to 30 s.
QByteArray CreditRoll()
{
    QByteArray roll;
    for (int k = 0; k < 40; ++k)
        roll += (k ? "\\N" : "") + QByteArray("WWWW WWWW ") + QByteArray::number(k);
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\nFormat: Name, "
           "Fontname, Fontsize, PrimaryColour, Bold, Alignment\nStyle: Default,DejaVu Sans,20,&H0000FFFF,1,8\n\n"
           "[Events]\nFormat: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00,0:00:30.00,Default,"
           "{\\move(160,240,160,-900)}"
        + roll + "\n";
}

// The painted picture of the engine's widget: libVLC's own, or a seek's stand-in.
QImage Painted(Host& host)
{
    return host.widget()->grab().toImage().copy(host.widget()->pictureRect());
}

} // namespace

// Paused, a seek (an arrow key, a click on the bar) shows the subtitle of the new place on the
// picture painted, also when libVLC's picture there is exactly the one shown before the seek (a
// still scene under the same cue).
void TestQtVlcMediaPaused::pausedSeekShowsCue_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const QByteArray cue("1\n00:00:01,000 --> 00:00:29,000\nWWWW WWWW\n\n");
    QTest::newRow("back, one cue") << "srt" << cue << 10100 << 5100;
    QTest::newRow("forward, one cue") << "srt" << cue << 10100 << 15100;
    QTest::newRow("credit roll, bar click") << "ass" << CreditRoll() << 4000 << 12000;
}

void TestQtVlcMediaPaused::pausedSeekShowsCue()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QTemporaryDir dir;
    const QString media = dir.filePath("dark.mp4");
    QVERIFY(QFile::copy(DarkClip(), media));
    QFile sub(dir.filePath("dark." + suffix)); // beside the media: shown from the start
    QVERIFY(sub.open(QIODevice::WriteOnly));
    sub.write(text);
    sub.close();
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(host.playAndWaitStarted(media, Video(media)));
    QTRY_VERIFY_WITH_TIMEOUT(sink->frameCount() > 0, kWait);
    const int plain = SubtitlePixels(sink->acquire()); // the first picture, before any cue
    host.engine.seekMediaPos(from);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= from && SubtitlePixels(sink->acquire()) > plain + 100, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    QVERIFY2(SubtitlePixels(Painted(host)) > plain + 100, qPrintable(QString::number(SubtitlePixels(Painted(host)))));

    host.engine.seekMediaPos(to);
    QVERIFY(Settled(sink.get()));
    QTRY_VERIFY2_WITH_TIMEOUT(SubtitlePixels(Painted(host)) > plain + 100,
                              qPrintable(QString("%1 subtitle pixels painted, stand-in %2")
                                             .arg(SubtitlePixels(Painted(host)))
                                             .arg(host.widget()->showsSeekPicture())),
                              kWait);
    QCOMPARE(host.player()->state(), Vlc::Paused);
    QCOMPARE(host.engine.mediaCurrentPos(), qint64(to));
}

// Whether two places of a file show the same picture, as decoded.
void TestQtVlcMediaPaused::samePictureAt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("same");
    QTest::newRow("still, another key frame") << DarkClip() << 10100 << 5100 << 1;
    QTest::newRow("still, one group") << DarkClip() << 10100 << 15100 << 1;
    QTest::newRow("moving, two pictures on") << Moving20s() << 3800 << 3880 << 0;
    QTest::newRow("moving, one place") << Moving20s() << 3800 << 3810 << 1;
    QTest::newRow("missing") << m_dir.filePath("missing.mp4") << 0 << 1000 << -1;
    QTest::newRow("url") << QString("http://127.0.0.1:9/clip.mp4") << 0 << 1000 << -1;
}

void TestQtVlcMediaPaused::samePictureAt()
{
    QFETCH(QString, file);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, same);
    QVERIFY(!file.isEmpty());
    QCOMPARE(QtAV::KeyFrameReader::SamePictureAt(file, first, second), same);
}

// Paused, a track of the media chosen is shown on the paused picture, and the place stays: libVLC
// is sought to where it stands, and neither the time told nor the position moves on.
void TestQtVlcMediaPaused::trackChosenWhilePausedKeepsPlace_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("ass track") << "embedded:0";
    QTest::newRow("srt track") << "embedded:1";
}

void TestQtVlcMediaPaused::trackChosenWhilePausedKeepsPlace()
{
    QFETCH(QString, choice);
    const QString clip = EmbeddedTest::TwoTracks();
    QVERIFY(!clip.isEmpty());
    Host host;
    auto sink = host.widget()->videoSink();
    QSignalSpy known(&host.engine, SIGNAL(SignalMediaVideoKnown()));
    QVERIFY(host.playAndWaitStarted(clip, EmbeddedTest::PlayOptions(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(!known.isEmpty(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 1600, kWait);
    host.engine.PauseMediaPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
    QVERIFY(Settled(sink.get()));
    const int plain = SubtitlePixels(Painted(host));
    const qint64 pausedAt = host.engine.mediaCurrentPos();
    QSignalSpy time(&host.engine, SIGNAL(SignalMediaTimeChanged(int)));
    QTRY_VERIFY_WITH_TIMEOUT(host.engine.getVideoSubtitles().size() >= 2, kWait);
    host.engine.setMediaSubtitleFile(choice);
    QTRY_VERIFY_WITH_TIMEOUT(SubtitlePixels(Painted(host)) > plain + 100, kWait);
    QVERIFY(Settled(sink.get()));
    QCOMPARE(host.player()->state(), Vlc::Paused);
    QVERIFY2(qAbs(host.engine.mediaCurrentPos() - pausedAt) <= 40,
             qPrintable(QString("%1 ms before, %2 after").arg(pausedAt).arg(host.engine.mediaCurrentPos())));
    for (const QList<QVariant>& told : qAsConst(time))
        QVERIFY2(qAbs(told.at(0).toInt() - pausedAt) <= 40, qPrintable(QString::number(told.at(0).toInt())));
}

// Paused, a SubRip file of one cue of 1,511 characters chosen: the cue is shown on the paused
// picture at once, in the place the media stands at.
void TestQtVlcMediaPaused::longCueChosenWhilePaused()
{
    QByteArray prose;
    while (prose.size() < 1511)
        prose += "and the long letter went on, line after line, ";
    QTemporaryDir dir;
    const QString sub = dir.filePath("long.srt");
    QFile file(sub);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:29,000\n" + prose.left(1511) + "\n\n");
    file.close();
    Host host;
    host.window.resize(640, 480);
    auto sink = host.widget()->videoSink();
    const QString clip = DarkClip();
    QVERIFY(PlayThenPauseAt(host, clip, 2000));
    const int plain = SubtitlePixels(Painted(host));
    const qint64 pausedAt = host.engine.mediaCurrentPos();

    QSignalSpy added(&host.engine, SIGNAL(SignalMediaSubtitleChanged(const QString&)));
    host.engine.LoadNewSubtitleFile(sub);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kWait);
    host.engine.setMediaSubtitleFile(sub);
    QVERIFY(Settled(sink.get()));
    QTRY_VERIFY2_WITH_TIMEOUT(SubtitlePixels(Painted(host)) > plain + 1000,
                              qPrintable(QString::number(SubtitlePixels(Painted(host)))), kWait);
    QCOMPARE(host.player()->state(), Vlc::Paused);
    QVERIFY(qAbs(host.engine.mediaCurrentPos() - pausedAt) <= 100);
}

using MediaTest::FrameNumber;
using MediaTest::ProgramStream;

// Paused, two seeks forward (the arrow key twice), then played on: the picture paused at shows
// its place exactly, and from the play on every picture painted is of that place or after it
// (libVLC seeks an MPEG program stream by a share of its bytes, landing before the place, and
// showed nothing new while paused: the play painted the picture paused at before the seeks, then
// the place libVLC landed at).
void TestQtVlcMediaPaused::resumeAfterPausedSeeksPlaysFromPlace_data()
{
    QTest::addColumn<QString>("clip");
    QTest::newRow("mpg interlaced") << ProgramStream(
        "vlc_ps_interlaced.mpg", {"-flags", "+ilme+ildct", "-top", "1", "-c:a", "mp2", "-f", "mpeg"});
    QTest::newRow("vob progressive") << ProgramStream("vlc_ps_progressive.vob", {"-c:a", "ac3", "-f", "vob"});
}

void TestQtVlcMediaPaused::resumeAfterPausedSeeksPlaysFromPlace()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    Host host;
    auto sink = host.widget()->videoSink();
    QVERIFY(PlayThenPauseAt(host, clip, 3000));
    qint64 place = 0;
    for (int step = 0; step < 2; ++step) {
        // a picture's own time: the place paused at lies anywhere within a picture's time
        place = host.engine.mediaCurrentPos() / 40 * 40 + 5000;
        host.engine.seekMediaPos(place);
        QCOMPARE(host.engine.mediaCurrentPos(), place);
        QTRY_VERIFY2_WITH_TIMEOUT(FrameNumber(Painted(host)) == place / 40,
                                  qPrintable(QString("picture %1 shown for the place at %2 ms (stand-in %3 of %4 ms)")
                                                 .arg(FrameNumber(Painted(host)))
                                                 .arg(place)
                                                 .arg(host.widget()->showsSeekPicture())
                                                 .arg(host.widget()->seekPictureMs())),
                                  kWait);
    }
    QVERIFY(Settled(sink.get()));
    const int placeFrame = int(place / 40);
    QCOMPARE(FrameNumber(Painted(host)), placeFrame);
    QCOMPARE(host.player()->state(), Vlc::Paused);

    PaintRecorder recorder(host.widget());
    host.engine.PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(FrameNumber(Painted(host)) >= placeFrame + 25, kWait);
    QVERIFY(!recorder.paints.isEmpty());
    QStringList seen;
    for (const PaintRecorder::Paint& paint : qAsConst(recorder.paints))
        seen << QString("%1%2@%3").arg(FrameNumber(paint.image)).arg(paint.standIn ? "s" : "").arg(paint.ms);
    qDebug() << "place" << placeFrame << "painted" << seen.join(' ');
    for (const PaintRecorder::Paint& paint : qAsConst(recorder.paints)) {
        const int frame = FrameNumber(paint.image);
        QVERIFY2(frame >= placeFrame && frame <= placeFrame + 25 + 50,
                 qPrintable(QString("picture %1 painted %2 ms into the play, the place is picture %3 (stand-in %4)")
                                .arg(frame)
                                .arg(paint.ms)
                                .arg(placeFrame)
                                .arg(paint.standIn)));
    }
}

ZV_TEST_MAIN(TestQtVlcMediaPaused)
#include "tst_qtvlcmedia_paused.moc"
