// The playback commands of the player surface on both real engines: volume keys and mute,
// fast forward and backward (also on a live stream), snapshots, per-file choices.

#include "SurfaceTestUtil.h"

#include "AVPlayer.h"
#include "QtAVPreview.h"
#include "VideoRenderer.h"
#include "VlcVideo.h"
#include "ZvHandleSlider.h"
#include "ZvFilePath.h"
#include "ZvMultiSkin.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTime>
#include <QApplication>
#include <QToolTip>

#include <climits>
#include <cmath>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using namespace SurfaceTest;

namespace {

// Twenty seconds of small video with sound, a key frame each second.
QString TwentyClip()
{
    // The key frame spacing comes from -g 10 together with rate=10: ten pictures at ten a second
    // make one second. Changing one without the other moves the key frames, and with them the
    // places a seek can land on quickly.
    return ZvTest::MakeFixture(QStringLiteral("cmd20.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=20", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                "yuv420p", "-g", "10", "-c:a", "aac", "-shortest"});
}

// Reads the stored volume back as a number. A value that is no number turns into 0, so it looks
// the same as a stored mute.
int RecordVolume()
{
    return SettingManager::GetRecordValue(QStringLiteral("play_volume")).toInt();
}

// Counts the writes of one file from now on: the settings store writes a new file beside it and
// moves that over it, and the kernel reports each move. (A close after writing is no measure:
// the store opens the file for writing to read it too.)
class FileWrites
{
public:
    // Watches the folder and not the file: a move over the file replaces it, and a watch on the
    // old file would not follow to the new one. The name is kept as encoded bytes because that is
    // the form in which the kernel reports it. The descriptor is non-blocking so that count() can
    // empty the queue without hanging.
    explicit FileWrites(const QString& path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              IN_MOVED_TO);
    }
    ~FileWrites()
    {
        // Closing the descriptor drops its watch too, so there is nothing to remove separately.
        if (m_fd >= 0)
            close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    // Takes all waiting events off the queue and adds the matching ones to a running total. A
    // later call therefore returns the sum since construction, not the number since the last call.
    int count()
    {
        // The bytes are read through inotify_event pointers, so the buffer needs that type's
        // alignment. One read can deliver several events.
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        // With the queue empty, the non-blocking read returns -1 and ends the loop.
        while ((n = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // An event without a name has len 0 and must not be compared. The name is padded
                // with null bytes, so the comparison ends at the first of them.
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                // Records differ in length: a fixed header, then len bytes of padded name.
                // Stepping by the header size alone would land inside the name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

// The path has to be the file in which SettingManager keeps the records, since FileWrites matches
// on its folder and name; with another path the count would stay at 0.
QString RecordFile()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting/record.ini");
}

// The aspect ratio the engine applies: an AspectRatioId, or -1 when it cannot be read.
int AppliedRatio(BaseMedia* engine)
{
    // The two engines keep the ratio in different places. libVLC's is asked of the media player
    // behind the video widget, QtAV's of the renderer of its player.
    if (engine->type() == BaseMedia::kMediaType_QtVlc) {
        auto* widget = qobject_cast<VlcWidgetVideo*>(engine->MediaWidget());
        if (!widget || !widget->mediaPlayer())
            return -1;
        // This table fixes the ids the tests use for both engines: 0 the picture's own ratio, 1
        // for 4:3, 2 for 16:9, 3 for 1:1 and 4 for filling the area whatever the ratio. The QtAV
        // branch below must return the same ids.
        switch (widget->mediaPlayer()->video()->aspectRatio()) {
        case Vlc::Original: return 0;
        case Vlc::R_4_3: return 1;
        case Vlc::R_16_9: return 2;
        case Vlc::R_1_1: return 3;
        case Vlc::Ignore: return 4;
        default: return -1;
        }
    }
    // A missing player or renderer gives -1, which no test expects, so a comparison fails instead
    // of a null pointer being followed.
    auto* player = engine->findChild<QtAV::AVPlayer*>();
    QtAV::VideoRenderer* r = player ? player->renderer() : nullptr;
    if (!r)
        return -1;
    // The two modes are tested before the number. A picture or a window that just happens to be
    // 4:3 or 16:9 would otherwise be taken for a fixed ratio.
    if (r->outAspectRatioMode() == QtAV::VideoRenderer::VideoAspectRatio)
        return 0;
    if (r->outAspectRatioMode() == QtAV::VideoRenderer::RendererAspectRatio)
        return 4;
    const qreal ratio = r->outAspectRatio();
    // The ratio is a computed fraction, so it is compared with a margin. 1.0, 1.333 and 1.778 lie
    // more than 0.3 apart, so a margin of 0.01 cannot match two of them.
    if (std::abs(ratio - 4.0 / 3.0) < 0.01)
        return 1;
    if (std::abs(ratio - 16.0 / 9.0) < 0.01)
        return 2;
    if (std::abs(ratio - 1.0) < 0.01)
        return 3;
    return -1;
}

} // namespace

// Qt Test runs initTestCase() first and then each test slot, once per row of the _data slot of the
// same name where there is one. In the rows, dll picks the engine: 0 is libVLC, 1 is QtAV. Tests
// that need a player build their own Surface, so one row's widget does not carry over to the next.
class TestVideoWidgetCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void volumeKeys_data();
    void volumeKeys();
    void muteThenUnmute_data();
    void muteThenUnmute();
    void volumeDownToMute();
    void volumeChangeStoredAndShownOnce_data();
    void volumeChangeStoredAndShownOnce();

    void forwardAndBackward_data();
    void forwardAndBackward();
    void seekTarget_data();
    void seekTarget();
    void forwardOnLiveStream_data();
    void forwardOnLiveStream();
    void forwardOnElementaryStream();
    void barOnElementaryStream_data();
    void barOnElementaryStream();

    void snapshotName_data();
    void snapshotName();
    void snapshot_data();
    void snapshot();
    void snapshotFailure_data();
    void snapshotFailure();
    void snapshotOfAudioRefused();

    void aspectRestoredAtNextStart_data();
    void aspectRestoredAtNextStart();
    void choicesStoredWithToast();
    void abPointsNeedMedia();
    void hoverPreviewStaysOnScreen();
    void toolbarPicturesFillTheirButtons();
};

// Makes the two shared clips before anything else. If either cannot be made, Qt Test skips all the
// tests, and the time spent encoding does not eat into the timeouts of the tests themselves.
void TestVideoWidgetCommands::initTestCase()
{
    QVERIFY(!HourClip().isEmpty());
    QVERIFY(!TwentyClip().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Volume

void TestVideoWidgetCommands::volumeKeys_data()
{
    EngineRows();
}

// Checks that the stored volume, and not the slider, is what the keys count from. The slider ends
// at 100 while the volume goes on to 200, so above 100 the two differ and the record alone holds
// the real value.
void TestVideoWidgetCommands::volumeKeys()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(HourClip()));
    s->Ui().sliderVol->setValue(100);
    QCOMPARE(RecordVolume(), 100);
    // libVLC's silent output keeps no volume to read back; the other engine's output does.
    const bool readable = dll == 1;

    // From 100 the steps of 5 give 105, 110 and 115. The slider is already at its end and has to
    // stay there without pulling the record back to 100.
    for (int expected : {105, 110, 115}) {
        s->SlotVolumeUp();
        QCOMPARE(RecordVolume(), expected);
        QCOMPARE(s->Ui().sliderVol->value(), 100);
        QVERIFY(!s->Ui().buttonVol->isChecked());
        QCOMPARE(VisibleToast(), QStringLiteral("Volume %1%").arg(expected));
        // The engine tells its volume as a fraction. It is rounded because a product such as 1.15
        // times 100 comes out just below 115 in floating point and would be cut to 114.
        if (readable)
            QTRY_COMPARE(qRound(EngineVolume(s.engine()) * 100), expected);
    }
    // Down from 115 to 110, 105 and 100. The slider must not move, since the volume does not drop
    // below its end.
    for (int expected : {110, 105, 100}) {
        s->SlotVolumeDown();
        QCOMPARE(RecordVolume(), expected);
        QCOMPARE(s->Ui().sliderVol->value(), 100);
        if (readable)
            QTRY_COMPARE(qRound(EngineVolume(s.engine()) * 100), expected);
    }
    // Without a record the keys start from the middle.
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), QVariant());
    s->SlotVolumeUp();
    // 50 plus one step of 5. This is within the slider's range, so here the slider does follow the
    // key.
    QCOMPARE(RecordVolume(), 55);
    QCOMPARE(s->Ui().sliderVol->value(), 55);
    // The top is 200.
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), 198);
    // 198 + 5 would be 203, so the step is cut to reach 200.
    s->SlotVolumeUp();
    QCOMPARE(RecordVolume(), 200);
}

void TestVideoWidgetCommands::muteThenUnmute_data()
{
    EngineRows();
}

// Muting overwrites the stored volume with 0, so the 40 that the second click brings back cannot
// come from that record; it has to be remembered apart from it.
void TestVideoWidgetCommands::muteThenUnmute()
{
    QFETCH(int, dll);
    Surface s(dll);
    QVERIFY(s.open(HourClip()));
    s->Ui().sliderVol->setValue(40);
    s->Ui().buttonVol->click();
    QVERIFY(s->Ui().buttonVol->isChecked());
    QCOMPARE(RecordVolume(), 0);
    if (dll == 1)
        QTRY_COMPARE(qRound(EngineVolume(s.engine()) * 100), 0);
    s->Ui().buttonVol->click();
    QVERIFY(!s->Ui().buttonVol->isChecked());
    QCOMPARE(RecordVolume(), 40);
    QCOMPARE(VisibleToast(), QStringLiteral("Volume 40%"));
    if (dll == 1)
        QTRY_COMPARE(qRound(EngineVolume(s.engine()) * 100), 40);
}

// The step down is cut at 0: 3 - 5 would be -2. Reaching 0 by a key has to leave the same state as
// the mute button does: record 0, slider 0, button checked.
void TestVideoWidgetCommands::volumeDownToMute()
{
    Surface s(1);
    QVERIFY(s.open(HourClip()));
    s->Ui().sliderVol->setValue(3);
    // Makes sure the button is not checked beforehand, so that the check after the key proves the
    // key did it.
    QVERIFY(!s->Ui().buttonVol->isChecked());
    s->SlotVolumeDown();
    QCOMPARE(RecordVolume(), 0);
    QCOMPARE(s->Ui().sliderVol->value(), 0);
    QVERIFY(s->Ui().buttonVol->isChecked());
    QTRY_COMPARE(qRound(EngineVolume(s.engine()) * 100), 0);
}

// One volume change, by a key, the slider or the mute button, writes the record once and shows
// at most one toast, whether or not the slider follows a key.
void TestVideoWidgetCommands::volumeChangeStoredAndShownOnce_data()
{
    // start is the stored volume before the action, volume the one expected after it, and toasts
    // the number of messages the action may add.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("toasts");
    QTest::newRow("key up, slider follows") << 50 << "up" << 55 << 1;
    QTest::newRow("key up above the slider") << 100 << "up" << 105 << 1;
    QTest::newRow("key down to mute") << 3 << "down" << 0 << 1;
    // 200 and 195 both lie beyond the slider's end, so the slider stays at 100 and the key has to
    // store the volume by itself.
    QTest::newRow("key down at the top") << 200 << "down" << 195 << 1;
    QTest::newRow("slider") << 40 << "slider" << 70 << 1;
    // The mute button is the one action here that shows no toast.
    QTest::newRow("mute button") << 40 << "mute" << 0 << 0;
}

// A key can change the volume in two ways at once: directly, and through the slider it moves
// along. Counting the writes and toasts shows whether both of them stored or announced the same
// change.
void TestVideoWidgetCommands::volumeChangeStoredAndShownOnce()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, volume);
    QFETCH(int, toasts);
    Surface s(1);
    // The record is set first because the keys count from it. No media is opened: a volume change
    // works without one.
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), start);
    {
        // The slider is lined up with the record silently. Its change signal would otherwise store
        // and announce a volume before the action under test. A start of 200 puts it at 100, its
        // end.
        const QSignalBlocker quiet(s->Ui().sliderVol);
        s->Ui().sliderVol->setValue(qMin(start, 100));
    }
    // The watch starts after the preparation, so the write of the start volume is not counted.
    FileWrites writes(RecordFile());
    QVERIFY(writes.ok());
    // ToastsShown() is compared before and after because its count may already include earlier
    // toasts.
    const int shownBefore = s->ToastsShown();

    if (action == QLatin1String("up"))
        s->SlotVolumeUp();
    else if (action == QLatin1String("down"))
        s->SlotVolumeDown();
    else if (action == QLatin1String("slider"))
        s->Ui().sliderVol->setValue(volume);
    else
        s->Ui().buttonVol->click();

    QCOMPARE(RecordVolume(), volume);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(s->ToastsShown() - shownBefore, toasts);
    if (toasts > 0)
        QCOMPARE(VisibleToast(), QStringLiteral("Volume %1%").arg(volume));
    // This holds for all rows: the button shows mute exactly when the volume is 0, whichever
    // control took it there.
    QCOMPARE(s->Ui().buttonVol->isChecked(), volume == 0);
}

// ---------------------------------------------------------------------------------------------
// Fast forward and backward

void TestVideoWidgetCommands::forwardAndBackward_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<bool>("forward");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        QTest::addRow("%s: forward 5 s two seconds before the end", e) << dll << true;
        QTest::addRow("%s: backward 5 s at 3 s", e) << dll << false;
    }
}

// Checks the jump keys at both ends of a file, where a step of 5 s is longer than what is left.
// Forward must stop at the end and backward at the start.
void TestVideoWidgetCommands::forwardAndBackward()
{
    QFETCH(int, dll);
    QFETCH(bool, forward);
    Surface s(dll);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_backward"), 5);
    QVERIFY(s.open(TwentyClip()));
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    // The length becomes known some time after opening. The engine's own figure is used from here
    // on, since an encoded clip need not be exactly 20000 ms long.
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaStopPos() > 19000, kWait);
    const qint64 stop = s.engine()->mediaStopPos();

    // With a length of 20000 the clip is paused at 18000, and a jump of 5000 would aim at 23000.
    // Either the end is signalled or the position comes to rest between 19400 and 20000.
    if (forward) {
        s.engine()->seekMediaPos(stop - 2000);
        QVERIFY(s.pauseAt(stop - 2000));
        s->SlotPlayForward();
        QCOMPARE(VisibleToast(), QStringLiteral("Fast Forward 5s"));
        // Paused, so only the jump can take it there.
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() || s.pos() >= stop - 600, kWait);
        QVERIFY2(ended.count() > 0 || s.pos() <= stop, qPrintable(QString::number(s.pos())));
    } else {
        QVERIFY(s.pauseAt(3000));
        // The start has to be less than 5 s in, or the jump would not reach below 0. From 3000 it
        // aims at -2000 and has to be cut to 0.
        QVERIFY(s.pos() < 4500);
        s->SlotPlayBackward();
        QCOMPARE(VisibleToast(), QStringLiteral("Fast Backward 5s"));
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() < 1000, kWait);
        // A jump that would pass the start must not be taken for the end of the media.
        QVERIFY(ended.isEmpty());
    }
}

void TestVideoWidgetCommands::seekTarget_data()
{
    // The rules as numbers. A forward target is cut to stop if stop is above 0, but not to less
    // than current; a backward target is cut to 0. A stop of 0 or -1 means the length is unknown
    // and sets no limit.
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<qint64>("target");
    QTest::newRow("forward 5 s, 2 s before the end") << qint64(18000) << qint64(5000) << qint64(20000) << qint64(20000);
    QTest::newRow("forward within the length") << qint64(1000) << qint64(5000) << qint64(20000) << qint64(6000);
    // 11000 + 5000 = 16000, cut to the known length, would be 5500: a forward key that jumps back.
    // The target stays at current instead.
    QTest::newRow("forward past a length known short (a file being written)")
        << qint64(11000) << qint64(5000) << qint64(5500) << qint64(11000);
    QTest::newRow("forward, length 0 (live)") << qint64(61000) << qint64(5000) << qint64(0) << qint64(66000);
    QTest::newRow("forward, length -1 (live)") << qint64(61000) << qint64(5000) << qint64(-1) << qint64(66000);
    QTest::newRow("backward 5 s at 3 s") << qint64(3000) << qint64(-5000) << qint64(20000) << qint64(0);
    QTest::newRow("backward to 0.5 s") << qint64(5500) << qint64(-5000) << qint64(20000) << qint64(500);
    QTest::newRow("backward to exactly 0") << qint64(5000) << qint64(-5000) << qint64(20000) << qint64(0);
    QTest::newRow("backward on a live stream") << qint64(61000) << qint64(-5000) << qint64(0) << qint64(56000);
}

void TestVideoWidgetCommands::seekTarget()
{
    QFETCH(qint64, current);
    QFETCH(qint64, delta);
    QFETCH(qint64, stop);
    QFETCH(qint64, target);
    // SeekTarget() is called without a widget, so these limits are tested without an engine or its
    // timing.
    QCOMPARE(VideoWidget::SeekTarget(current, delta, stop), target);
}

void TestVideoWidgetCommands::forwardOnLiveStream_data()
{
    EngineRows();
}

void TestVideoWidgetCommands::forwardOnLiveStream()
{
    QFETCH(int, dll);
    QProcess server;
    // Ends the server however the test is left. A failed QVERIFY returns from the function at
    // once, so a kill at the end of the body would be skipped.
    struct Stop
    {
        QProcess& p;
        ~Stop()
        {
            p.kill();
            p.waitForFinished(5000);
        }
    } stopServer{server};
    const int port = ZvTest::StartPortServer(server, {QFINDTESTDATA("live_server.py")});
    QVERIFY(port > 0);
    Surface s(dll);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);

    // The positions the engine reports; after the jump, the lowest of them.
    qint64 last = -1;
    // Both start at -1, meaning no position yet. lowest gets its real start value just before the
    // jump.
    qint64 lowest = -1;
    bool jumped = false;
    // The context object of both connections. It is declared after the surface and the variables,
    // so it is destroyed before them and takes the connections with it. Positions reported while
    // the surface closes can then no longer reach variables that are gone.
    QObject probe;
    auto watch = [&](qint64 ms) {
        last = ms;
        if (jumped)
            lowest = qMin(lowest, ms);
    };
    // Both signals feed the same function, so a position counts whichever of them carries it. They
    // are connected before the stream is opened so that no early report is missed.
    connect(s.engine(), &BaseMedia::SignalMediaTimeChanged, &probe, watch);
    connect(s.engine(), &BaseMedia::SignalMediaPositionChanged, &probe, watch);

    QVERIFY(s.open(QStringLiteral("http://127.0.0.1:%1/live.ts").arg(port)));
    // Playing for 1.5 s first makes a restart visible: a fall to 0 is then more than the 1000 ms
    // allowed below.
    QTRY_VERIFY_WITH_TIMEOUT(last >= 1500, kWait);
    // A live stream has no length the engine knows.
    QVERIFY(s.engine()->mediaStopPos() <= 0);

    const qint64 before = last;
    // lowest has to be set before jumped. With -1 still in it, qMin() would keep -1 whatever the
    // engine reports, and the check below would fail.
    lowest = before;
    jumped = true;
    s->SlotPlayForward();
    QCOMPARE(VisibleToast(), QStringLiteral("Fast Forward 5s"));
    // The stream has to go on after the jump. How far the jump itself goes is not checked, since a
    // live stream may have nothing ready 5 s ahead.
    QTRY_VERIFY_WITH_TIMEOUT(last >= before + 1500, kWait);
    QVERIFY2(lowest >= before - 1000, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(lowest)));
    // Page 0 is the one shown after a stop, so any other page means the player is still open.
    QVERIFY(s.page() != 0);
    s->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
}

// A video stream without a container (an .h264 file) states no length and its pictures carry
// no times: on the FFmpeg-based engine Right moves it on, it plays on without ending, and the
// place reached is kept.
QString ElementaryClip()
{
    // The output format h264 writes the bare video stream. 12 s at 25 pictures a second give 300
    // pictures, with a key frame each second.
    return ZvTest::MakeFixture(
        QStringLiteral("testsrc_12s.h264"), {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=12", "-c:v",
                                             "libx264", "-preset", "ultrafast", "-g", "25", "-f", "h264"});
}

void TestVideoWidgetCommands::forwardOnElementaryStream()
{
    const QString clip = ElementaryClip();
    QVERIFY(!clip.isEmpty());
    qint64 reached = 0;
    {
        // The inner block ends the surface before the store is read, so what is checked is the
        // place kept when the player quits during playback.
        Surface s(1);
        SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
        QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
        QVERIFY(s.open(clip));
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 2000, kWait);
        const qint64 before = s.pos();
        // The timer separates the jump from plain playing. From 2000, half a second after the key,
        // playing alone gives about 2500, while the check asks for more than 2000 + 500 + 3000 =
        // 5500, which the 5 s jump reaches.
        QElapsedTimer played;
        played.start();
        s->SlotPlayForward();
        // further than playing alone would have taken it
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() > before + played.elapsed() + 3000, kWait);
        const qint64 after = s.pos();
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() > after + 300, kWait);
        QVERIFY(ended.isEmpty());
        QVERIFY(s.page() != 0);
        reached = s.pos();
    }
    // A new list manager reads the place back, so the check does not rest on what the closed
    // surface held in memory. One second of slack covers the gap between the last reading and the
    // quit.
    AVListManager store;
    QVERIFY2(store.GetAVInfoByPath(clip).value(QStringLiteral("pos")).toLongLong() >= reached - 1000,
             qPrintable(store.GetAVInfoByPath(clip).value(QStringLiteral("pos")).toString()));
}

void TestVideoWidgetCommands::barOnElementaryStream_data()
{
    EngineRows();
}

// The seek bar of a stream that states no length: the total says the length is unknown, and a
// click or a drag on the bar leaves the media playing on from where it was (it used to start
// again from 0:00 on the FFmpeg-based engine); A and B cannot be set on it. The elapsed time is
// the place shown where the engine counts it (FFmpeg-based), and unknown where it cannot (libVLC
// tells no time of such a stream: it read 00:00:00 as it played on); a quit while it plays then
// keeps the place stored before instead of storing 0.
void TestVideoWidgetCommands::barOnElementaryStream()
{
    QFETCH(int, dll);
    const QString clip = ElementaryClip();
    QVERIFY(!clip.isEmpty());
    // Not 0, so that a kept place can be told from one overwritten with 0.
    constexpr qint64 kStoredBefore = 3000;
    qint64 reached = 0;
    {
        Surface s(dll);
        // The clip is put into the list first, so that there is an entry for the place to be
        // stored in.
        s.store()->AddListItems(QStringList{clip});
        s.store()->UpdateListItemPos(clip, int(kStoredBefore));
        QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
        QVERIFY(s.open(clip));
        ZvWidgets::ZvHandleSlider* bar = s->Ui().sliderPos;
        // Where the media is, in seconds of the 12 s clip: libVLC tells no time of such a stream,
        // only the share of it read.
        auto* vlcWidget = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
        // Both engines are brought to seconds. libVLC's position is a share from 0 to 1, so 0.25
        // of the 12 s clip is 3 s. Without a player the result is -1, which makes the wait run out
        // instead of following a null pointer.
        auto place = [&]() -> double {
            if (dll == 0)
                return vlcWidget && vlcWidget->mediaPlayer() ? vlcWidget->mediaPlayer()->position() * 12.0 : -1;
            return s.pos() / 1000.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(place() >= 2.0, kWait);

        const double before = place();
        double lowest = before;
        // Also notes the lowest place seen at each poll. The end position alone would not show a
        // restart that had since played past the old place.
        auto movedOn = [&](double by) {
            const double now = place();
            lowest = qMin(lowest, now);
            return now >= before + by;
        };
        // A click in the middle, then a drag from a fifth to a third of the bar. With a known
        // length these would be seeks; here neither may move the media.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 5, bar->height() / 2));
        QTest::mouseMove(bar, QPoint(bar->width() / 3, bar->height() / 2));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, bar->height() / 2));
        // Plays on from the place, never from the start again.
        QTRY_VERIFY_WITH_TIMEOUT(movedOn(1.0), kWait);
        QVERIFY2(lowest >= before - 0.5, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(lowest)));
        // The length is told as unknown, not as 0.
        QCOMPARE(s->Ui().labelTotal->text(), QStringLiteral("--:--:--"));
        QVERIFY(!bar->toolTip().isEmpty());
        QVERIFY(!s->Ui().actionPointA->isEnabled());
        // A and B are places on the bar: none is set.
        s->SlotSetPointA();
        // The slots are called directly, past the disabled action, so they have to refuse by
        // themselves.
        s->SlotSetPointB();
        for (QLabel* marker : bar->findChildren<QLabel*>(QStringLiteral("label_ab")))
            QVERIFY(marker->isHidden());
        QVERIFY(ended.isEmpty());
        QVERIFY(s.page() != 0);

        const QString elapsed = s->Ui().labelElapsed->text();
        if (dll == 0) {
            QCOMPARE(elapsed, QStringLiteral("--:--:--"));
        } else {
            const QTime shown = QTime::fromString(elapsed, QStringLiteral("HH:mm:ss"));
            QVERIFY2(shown.isValid(), qPrintable(elapsed));
            // The label shows whole seconds, and the position can move on between the two
            // readings. Hence the margin of 1.5 s.
            QVERIFY2(std::abs(QTime(0, 0).secsTo(shown) - s.pos() / 1000.0) <= 1.5,
                     qPrintable(QStringLiteral("%1 at %2 ms").arg(elapsed).arg(s.pos())));
            // Taken just before the surface closes. It stays 0 for libVLC, where the check below
            // compares with the place stored earlier.
            reached = s.pos();
        }
    } // quits while it plays
    AVListManager store;
    const qint64 stored = store.GetAVInfoByPath(clip).value(QStringLiteral("pos")).toLongLong();
    if (dll == 0)
        QCOMPARE(stored, kStoredBefore);
    else
        QVERIFY2(stored >= reached - 1000, qPrintable(QString::number(stored)));
}

// ---------------------------------------------------------------------------------------------
// Snapshots

void TestVideoWidgetCommands::snapshotName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("local file") << "/media/My Clip.mp4" << "My Clip_Snapshot_";
    // Just the last suffix is cut off, so a dot inside the name stays.
    QTest::newRow("two dots") << "/media/show.s01.mkv" << "show.s01_Snapshot_";
    // The query holds both a slash and dots. It has to be removed before the file name and suffix
    // are looked for, or the name would come out of the token. %20 is decoded to a space.
    QTest::newRow("URL with query") << "https://127.0.0.1:9/v/My%20Clip.mp4?token=a.b/c&x=1" << "My Clip_Snapshot_";
    QTest::newRow("URL with fragment") << "http://127.0.0.1/clip.mp4#t=10" << "clip_Snapshot_";
    QTest::newRow("file URL") << "file:///media/My%20Clip.mp4" << "My Clip_Snapshot_";
}

void TestVideoWidgetCommands::snapshotName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(VideoWidget::SnapshotName(path), name);
}

void TestVideoWidgetCommands::snapshot_data()
{
    EngineRows();
}

void TestVideoWidgetCommands::snapshot()
{
    QFETCH(int, dll);
    // Both folders are declared before the surface, so they are deleted after it has closed and
    // still exist while it runs.
    QTemporaryDir media;
    QTemporaryDir shots;
    const QString clip = media.filePath(QStringLiteral("My Clip.mp4"));
    QVERIFY(QFile::copy(TwentyClip(), clip));
    Surface s(dll);
    SettingManager::SetRecordValue(QStringLiteral("capture_path"), shots.path());
    // Format 1 is the one that gives a .jpg file, as checked below.
    SetGroupValue(QStringLiteral("Capture"), QStringLiteral("image_format"), 1);
    // Called after both settings are written, so that the surface works with the new folder and
    // format.
    s->UpdateSetOption();

    QVERIFY(s.open(clip));
    QCOMPARE(s.page(), 2);
    // Waits until the media is really playing, so that there is a picture to take.
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 500, kWait);
    QSignalSpy saved(s.engine(), SIGNAL(SignalMediaCaptureSaved(const QString&)));
    s->Ui().buttonCapture->click();
    QVERIFY(saved.wait(kWait));
    const QString file = saved.first().first().toString();
    const QFileInfo info(file);
    QCOMPARE(info.absolutePath(), QFileInfo(shots.path()).absoluteFilePath());
    QVERIFY2(info.fileName().startsWith(QLatin1String("My Clip_Snapshot_")), qPrintable(file));
    QCOMPARE(info.suffix(), QStringLiteral("jpg"));
    QVERIFY(info.size() > 0);
    // The suffix alone proves little; the data itself has to be readable as JPEG.
    QCOMPARE(QImageReader(file).format(), QByteArray("jpeg"));

    // The tip names the folder, at the bottom left above the toolbar.
    auto* tip = s.widget->findChild<ZvWidgets::ZvTipWidget*>();
    QVERIFY(tip);
    QVERIFY(tip->leftLink()->isVisible());
    // The link shortens the path in the middle to 250 pixels. The expected text is built the same
    // way with the tip's own font, since the length of the temporary path differs from run to run.
    QCOMPARE(tip->leftLink()->text(), QFontMetrics(tip->font()).elidedText(QDir::toNativeSeparators(info.absolutePath()),
                                                                          Qt::ElideMiddle, 250));
    QVERIFY(!tip->rightLink()->isVisible());
    QCOMPARE(tip->pos(), QPoint(0, s->height() - 118));
}

void TestVideoWidgetCommands::snapshotFailure_data()
{
    EngineRows();
}

void TestVideoWidgetCommands::snapshotFailure()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    // A folder below a plain file can be neither made nor written, whoever runs the test.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    Surface s(dll);
    // The target lies below the plain file made above, so creating the folder has to fail.
    SettingManager::SetRecordValue(QStringLiteral("capture_path"), plain.fileName() + QStringLiteral("/shots"));
    s->UpdateSetOption();

    QVERIFY(s.open(TwentyClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= 500, kWait);
    QSignalSpy failed(s.engine(), SIGNAL(SignalMediaCaptureFailed()));
    s->SlotClickedCapture();
    // wait() notices new signals and not those that have already come. The count is looked at
    // first in case the failure was reported during the call itself.
    QVERIFY(failed.count() > 0 || failed.wait(kWait));
    QCOMPARE(VisibleToast(), QStringLiteral("Snapshot failed"));
    // The tip with the folder link belongs to a saved picture and must not show after a failure.
    QVERIFY(!s.widget->findChild<ZvWidgets::ZvTipWidget*>());
}

// Two refusals with different messages: nothing is open at first, then an audio file is. Both are
// decided before the engine is asked, so neither the saved nor the failed signal may come.
void TestVideoWidgetCommands::snapshotOfAudioRefused()
{
    Surface s(1);
    s->SlotClickedCapture();
    QCOMPARE(VisibleToast(), QStringLiteral("No file currently playing"));
    QVERIFY(s.open(ZvTest::Fixture(QStringLiteral("audio.mp3"))));
    QCOMPARE(s.page(), 1);
    QSignalSpy saved(s.engine(), SIGNAL(SignalMediaCaptureSaved(const QString&)));
    QSignalSpy failed(s.engine(), SIGNAL(SignalMediaCaptureFailed()));
    s->SlotClickedCapture();
    QCOMPARE(VisibleToast(),
             QStringLiteral("Snapshot capture not supported! The currently playing file is an audio file"));
    QVERIFY(saved.isEmpty() && failed.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Per-file choices

void TestVideoWidgetCommands::aspectRestoredAtNextStart_data()
{
    EngineRows();
}

void TestVideoWidgetCommands::aspectRestoredAtNextStart()
{
    QFETCH(int, dll);
    Surface s(dll);
    const QString clip = HourClip();
    QVERIFY(s.open(clip));
    QCOMPARE(AppliedRatio(s.engine()), 0);
    // Id 2 is 16:9, in the numbering of AppliedRatio().
    s->SlotMediaRatioChanged(2);
    QCOMPARE(AppliedRatio(s.engine()), 2);
    QCOMPARE(s.store()->GetAVInfoByPath(clip).value(QStringLiteral("ratio")).toInt(), 2);

    s->Ui().buttonStop->click();
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
    // Another file in between shows its own aspect.
    QVERIFY(s.open(ZvTest::Fixture(QStringLiteral("video_only.mp4"))));
    QTRY_COMPARE_WITH_TIMEOUT(AppliedRatio(s.engine()), 0, kWait);
    QVERIFY(s.open(clip));
    // Waits for both the path and the page. Until the clip is really open again, a reading could
    // still belong to the file shown in between.
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->GetMediaFilePath() == clip && s.page() == 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(AppliedRatio(s.engine()), 2, kWait);
}

void TestVideoWidgetCommands::choicesStoredWithToast()
{
    Surface s(1);
    const QString clip = HourClip();
    QVERIFY(s.open(clip));
    s->SlotMediaBrightnessChanged(30);
    s->SlotMediaContrastChanged(-20);
    s->SlotMediaHueChanged(10);
    s->SlotMediaSaturationChanged(-5);
    // The channel ids seen here are 0 for left, 3 for stereo and 4 for the default. Each call
    // replaces the stored one, so 4 is what is left to read below.
    s->SlotMediaAudioChannelChanged(0);
    QCOMPARE(VisibleToast(), QStringLiteral("Switched to left channel"));
    s->SlotMediaAudioChannelChanged(3);
    QCOMPARE(VisibleToast(), QStringLiteral("Switched to stereo"));
    s->SlotMediaAudioChannelChanged(4);
    QCOMPARE(VisibleToast(), QStringLiteral("Switched to default channel"));
    s->SlotMediaSubtitleDelayChanged(0.5);
    QCOMPARE(s->SubtitleDelay(), 0.5);

    const AVInfo info = s.store()->GetAVInfoByPath(clip);
    QCOMPARE(info.value(QStringLiteral("brightness")).toInt(), 30);
    QCOMPARE(info.value(QStringLiteral("contrast")).toInt(), -20);
    QCOMPARE(info.value(QStringLiteral("hue")).toInt(), 10);
    QCOMPARE(info.value(QStringLiteral("saturation")).toInt(), -5);
    QCOMPARE(info.value(QStringLiteral("channel")).toInt(), 4);

    // The next start applies the colours again; the delay begins at none.
    s->Ui().buttonStop->click();
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
    QVERIFY(s.open(clip));
    QTRY_COMPARE_WITH_TIMEOUT(s.engine()->getPropertyInfoMap().value(QStringLiteral("brightness")).toInt(), 30, kWait);
    // Unlike the colours, the subtitle delay is not taken over into the next start: 0.5 is back at
    // 0.
    QCOMPARE(s->SubtitleDelay(), 0.0);
}

void TestVideoWidgetCommands::abPointsNeedMedia()
{
    Surface s(1);
    ZvWidgets::ZvHandleSlider* bar = s->Ui().sliderPos;
    s->SlotSetPointA();
    // A negative place means that the point is not set.
    QVERIFY(bar->GetSliderAPos() < 0);
    QVERIFY(s.open(HourClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() >= 1000, kWait);
    s->SlotSetPointA();
    QVERIFY(bar->GetSliderAPos() >= 1000);
    // Leaves at least a second between A and B, so that the loop has a stretch to play.
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() >= bar->GetSliderAPos() + 1000, kWait);
    s->SlotSetPointB();
    QVERIFY(bar->GetSliderBPos() > bar->GetSliderAPos());
    // The loop brings playback back to A once it reaches B.
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() < bar->GetSliderBPos() && s.sliderPos() >= bar->GetSliderAPos(), kWait);
    s->SlotClearABLoop();
    QVERIFY(bar->GetSliderAPos() < 0);
    QVERIFY(bar->GetSliderBPos() < 0);
}

void TestVideoWidgetCommands::hoverPreviewStaysOnScreen()
{
    Surface s(1);
    QVERIFY(s.open(HourClip()));
    const QRect avail = s->screen()->availableGeometry();
    // In the corner of the screen, a preview centred on the left end of the slider would reach
    // past the edge. The move is polled for because a window manager may carry it out later.
    s->window()->move(avail.topLeft());
    QTRY_COMPARE(s->window()->pos(), avail.topLeft());
    // Over the slider's very first pixel the centred preview would stick out on the left.
    s->SlotPosHanderHover(0, 3725000);
    // 3725000 ms are 3725 s: 3600 for the hour, 120 for two minutes and 5 s over.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("01:02:05"));
    QtAVPreview* preview = s->HoverPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    const QRect shown = preview->widget()->frameGeometry();
    QVERIFY2(avail.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                                   .arg(shown.width()).arg(shown.height())));
    // The time sits above the slider and its preview, clear of the toolbar's buttons.
    QWidget* tip = nullptr;
    // Qt gives no access to its tooltip window, so it is looked up among the top-level widgets by
    // the object name Qt gives it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            tip = w;
    }
    QVERIFY(tip);
    const QWidget* slider = s->Ui().sliderPos;
    // Turned into screen coordinates, since the tooltip is a window of its own and its geometry is
    // relative to the screen.
    const int sliderTop = slider->mapToGlobal(QPoint(0, 0)).y();
    QVERIFY2(tip->frameGeometry().bottom() < sliderTop, qPrintable(QString::number(tip->frameGeometry().bottom())));
    QVERIFY(!tip->frameGeometry().intersects(shown));
    s->SlotPosHanderLeave();
    QVERIFY(!preview->isVisible());
}

// The dark theme's toolbar pictures are drawn at their own size, not squeezed into the room a
// text button keeps beside its text.
void TestVideoWidgetCommands::toolbarPicturesFillTheirButtons()
{
    // The style sheet applies to the whole application, so it is set before the surface is built
    // and cleared at the end, after the inner block has destroyed the surface.
    qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(QStringLiteral("dark")));
    {
        Surface s(1);
        const UIVideoWidget& ui = s->Ui();
        // Each button with the least width in pixels that its drawn picture must cover.
        const struct
        {
            QPushButton* button;
            int minWidth;
        } cases[] = {{ui.buttonStop, 11}, {ui.buttonPlay, 11}, {ui.buttonSet, 15}, {ui.buttonList, 15},
                     {ui.buttonFull, 15}, {ui.buttonCapture, 15}};
        for (const auto& c : cases) {
            const QImage image = c.button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // Starting values for an empty result. If no pixel matches in a button 30 wide, right
            // - left + 1 is -1 - 30 + 1 = -30, which fails the check.
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Counts pixels that are mostly opaque and light, which picks the light
                    // picture out of the dark button behind it.
                    if (qAlpha(pixel) > 128 && qGray(pixel) > 170) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
                }
            }
            // Both edge columns belong to the picture, hence the + 1: from column 4 to column 18
            // it is 15 wide.
            QVERIFY2(right - left + 1 >= c.minWidth,
                     qPrintable(QStringLiteral("%1: %2 px").arg(c.button->objectName()).arg(right - left + 1)));
        }
    }
    qApp->setStyleSheet(QString());
}

// The test class is declared in this .cpp, so its moc output has to be included here, below the
// class.
ZV_TEST_MAIN(TestVideoWidgetCommands)
#include "tst_videowidget_commands.moc"
