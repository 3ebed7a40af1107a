// The real player under a virtual X server, its pictures and subtitle tracks as the screen
// shows them: a paused clip shows the picture of each new place and the last picture past its
// end; a subtitle track of the media chosen in the pop-up is drawn (at once while paused) and
// restored at the next start, a picture track too; a track refused for its size is told and
// not recorded. Both engines.

#include "PlayerXTestUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>

using namespace PlayerXTest;

namespace {

// A minute of a dark picture with two subtitle tracks over all of it: an ASS "Signs" (eng)
// drawn at the top, a SubRip "Dialogue" (fre) drawn at the bottom.
QString TwoTrackMinute()
{
    const QString dir = QFileInfo(ShortClip(QStringLiteral("list_a.mp4"))).absolutePath();
    const QString ass = dir + QStringLiteral("/minute_signs.ass");
    const QString srt = dir + QStringLiteral("/minute_dialogue.srt");
    QFile a(ass);
    if (!QFileInfo::exists(ass) && a.open(QIODevice::WriteOnly))
        a.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[Events]\n"
                "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                "Dialogue: 0,0:00:00.00,0:01:00.00,Default,,0,0,0,,{\\an8\\fs30}FIRST FIRST\n");
    a.close();
    QFile b(srt);
    if (!QFileInfo::exists(srt) && b.open(QIODevice::WriteOnly))
        b.write("1\n00:00:00,000 --> 00:01:00,000\nSECOND SECOND SECOND\n\n");
    b.close();
    return ZvTest::MakeFixture(
        QStringLiteral("minute_two_tracks.mkv"),
        {"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=5:duration=60", "-i", ass, "-i", srt, "-map", "0:v",
         "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:s:0", "copy",
         "-c:s:1", "srt", "-metadata:s:s:0", "title=Signs", "-metadata:s:s:0", "language=eng", "-metadata:s:s:1",
         "title=Dialogue", "-metadata:s:s:1", "language=fre", "-disposition:s:0", "0", "-disposition:s:1", "0"});
}

// A minute of the dark picture with two subtitle tracks: the ASS "Signs" drawn at the top, and
// an ASS track larger than any subtitle file read (17 events of 1 MB of text), refused.
QString RefusedTrackMinute()
{
    const QString dir = QFileInfo(TwoTrackMinute()).absolutePath();
    const QString ass = dir + QStringLiteral("/minute_signs.ass");
    const QString big = dir + QStringLiteral("/minute_large_events.ass");
    if (!QFileInfo::exists(big)) {
        QByteArray text = "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[Events]\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
        for (int i = 0; i < 17; ++i)
            text += "Dialogue: 0,0:00:00.00,0:01:00.00,Default,,0,0,0,,{\\fs30}" + QByteArray(1024 * 1024, 'x') + "\n";
        QFile f(big + QStringLiteral(".part"));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QString();
        f.close();
        QFile::rename(big + QStringLiteral(".part"), big);
    }
    return ZvTest::MakeFixture(
        QStringLiteral("minute_refused.mkv"),
        {"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=5:duration=60", "-i", ass, "-i", big, "-map", "0:v",
         "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:s", "copy",
         "-metadata:s:s:0", "title=Signs", "-metadata:s:s:1", "title=Big", "-disposition:s:0", "0",
         "-disposition:s:1", "0"});
}

// The bright pixels of a rectangle of the screen.
int BrightPixels(const QRect& rect)
{
    const QImage image = GrabScreen(rect);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
    return n;
}

// The pure red pixels of a rectangle of the screen.
int RedPixels(const QRect& rect)
{
    const QImage image = GrabScreen(rect);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
        }
    }
    return n;
}

// Where subtitles stand in the picture, away from the toolbar and the pop-up: the middle third
// of the window's width, in its lower part (bottom lines) or in its top fifth (top lines).
QRect LowerLines(const QRect& window)
{
    return QRect(window.left() + window.width() / 3, window.top() + window.height() * 5 / 8, window.width() / 3,
                 window.height() / 4);
}
QRect UpperLines(const QRect& window)
{
    return QRect(window.left() + window.width() / 3, window.top() + 40, window.width() / 3, window.height() / 5);
}

using Home = PlayerProcessHome;

// The subtitle choice the stored playlist entry of a clip records.
QString SubtitleChoice(const Home& home, const QString& clip)
{
    return home.Entry(clip).value(QStringLiteral("subtitle_select")).toString();
}

// With ZV_E2E_SHOTS naming a folder, what the screen shows in the window is kept there as
// <name>.png, for a look.
void Shot(const QRect& window, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("ZV_E2E_SHOTS"))
        GrabScreen(window).save(qEnvironmentVariable("ZV_E2E_SHOTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestPlayerTracks : public QObject
{
    Q_OBJECT

private slots:
    void pausedSeekShowsThePicture_data() { EngineRows(); }
    void pausedSeekShowsThePicture();
    void embeddedTrackChosenAndRestored_data() { EngineRows(); }
    void embeddedTrackChosenAndRestored();
    void refusedTrackNotRecorded_data() { EngineRows(); }
    void refusedTrackNotRecorded();
    void pictureTrackChosenAndRestored_data() { EngineRows(); }
    void pictureTrackChosenAndRestored();
    void pausedChoiceShownAtOnce_data() { EngineRows(); }
    void pausedChoiceShownAtOnce();
    void pausedSeekPastEndShowsLastPicture_data() { EngineRows(); }
    void pausedSeekPastEndShowsLastPicture();
};

// Space pauses a WebM clip (VP8 and Opus, a key frame every 10 s); each Right then shows the
// picture of the new place, and the clip stays paused.
void TestPlayerTracks::pausedSeekShowsThePicture()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("paused_seek.webm"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=40", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=40", "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
         "600k", "-g", "250", "-c:a", "libopus", "-shortest"});
    QVERIFY(!clip.isEmpty());
    Home home;
    home.SetEngine(dll);
    home.NoDefaultQuestion();
    QRect window;
    QString missing;
    auto player = home.StartPainted(clip, dll, &window, &missing);
    QVERIFY2(player, qPrintable(missing));
    // A band across the lower middle of the picture (testsrc's moving colour ramp): clear of the
    // toasts at the top left and of the toolbar under the picture.
    const QRect band(window.left() + window.width() / 5, window.top() + window.height() * 3 / 5,
                     window.width() * 3 / 5, window.height() / 5);
    // The picture stands still: the same twice, 600 ms apart.
    auto still = [&](QImage* shown) {
        return QTest::qWaitFor(
            [&] {
                const QImage first = GrabScreen(band);
                QTest::qWait(600);
                *shown = GrabScreen(band);
                return !first.isNull() && first == *shown;
            },
            10000);
    };
    QElapsedTimer played;
    played.start();
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 2000; }, 10000));
    QVERIFY(PressKey("space"));
    QImage shown;
    QVERIFY2(still(&shown), "the picture still moves after Space");

    for (int step = 1; step <= 3; ++step) {
        const QImage before = shown;
        QVERIFY(PressKey("Right"));
        QTRY_VERIFY2_WITH_TIMEOUT(GrabScreen(band) != before, qPrintable(QStringLiteral("seek %1").arg(step)), 10000);
        QVERIFY2(still(&shown), qPrintable(QStringLiteral("not paused after seek %1").arg(step)));
        QVERIFY(shown != before);
    }
    QCOMPARE(Home::Terminate(player.get()), 0);
}


// The media's second subtitle track is chosen in the playback settings pop-up and drawn; after
// a quit, the next start of the same file shows it again.
void TestPlayerTracks::embeddedTrackChosenAndRestored()
{
    QFETCH(int, dll);
    const QString clip = TwoTrackMinute();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QRect lower = LowerLines(window);
    const QRect upper = UpperLines(window);
    QTest::qWait(1500);
    QCOMPARE(BrightPixels(lower), 0); // no track is shown by itself

    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(SubtitleChoice(home, clip), QStringLiteral("embedded:1"), 10000);
    // the pop-up goes; the second track is drawn at the bottom, the first nowhere
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(lower) > 50, 10000);
    QCOMPARE(BrightPixels(upper), 0);
    QCOMPARE(Home::Terminate(player.get()), 0);

    auto again = home.StartPlaying({clip}, dll);
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(again->processId())).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(lower) > 50, 15000);
    QCOMPARE(BrightPixels(upper), 0);
    QCOMPARE(SubtitleChoice(home, clip), QStringLiteral("embedded:1"));
    QCOMPARE(Home::Terminate(again.get()), 0);
}


// A track of the media refused for its size, chosen in the pop-up over a track shown, is told
// with the toast and not recorded as the media's choice: the track shown before stays shown
// and recorded.
void TestPlayerTracks::refusedTrackNotRecorded()
{
    QFETCH(int, dll);
    const QString clip = RefusedTrackMinute();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QRect upper = UpperLines(window);
    QTest::qWait(1500);

    QPoint list;
    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle, &list));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(SubtitleChoice(home, clip), QStringLiteral("embedded:0"), 10000);
    QTest::qWait(500);
    QVERIFY(ClickAt(list));
    QTest::qWait(500);
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    const QString told = QStringLiteral("VideoWidget subtitle file not loaded");
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(told) == 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(SubtitleChoice(home, clip), QStringLiteral("embedded:0"), 10000);
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(upper) > 50, 10000); // the first track is still drawn
    QCOMPARE(Home::Terminate(player.get()), 0);
    QCOMPARE(SubtitleChoice(home, clip), QStringLiteral("embedded:0"));
}


// The media's picture subtitle track (a red block at the bottom centre) is chosen in the
// playback settings pop-up and drawn by either engine; after a quit it is shown again.
void TestPlayerTracks::pictureTrackChosenAndRestored()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::PictureSubtitleClip(QStringLiteral("minute"));
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QRect lower = LowerLines(window);
    QTest::qWait(1500);
    QCOMPARE(RedPixels(lower), 0); // the track is not shown by itself

    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(SubtitleChoice(home, clip), QStringLiteral("embedded:0"), 10000);
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(RedPixels(lower) > 500, 10000);
    QCOMPARE(Home::Terminate(player.get()), 0);

    auto again = home.StartPlaying({clip}, dll);
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(again->processId())).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(RedPixels(lower) > 500, 15000);
    QCOMPARE(SubtitleChoice(home, clip), QStringLiteral("embedded:0"));
    Shot(window, QStringLiteral("picture_%1").arg(dll));
    QCOMPARE(Home::Terminate(again.get()), 0);
}


// Paused, a subtitle track chosen in the playback settings pop-up is drawn on the paused
// picture at once, and the one chosen before goes with it; the media stays paused.
void TestPlayerTracks::pausedChoiceShownAtOnce()
{
    QFETCH(int, dll);
    const QString clip = TwoTrackMinute();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QRect lower = LowerLines(window);
    const QRect upper = UpperLines(window);
    QTest::qWait(1500);
    QVERIFY(PressKey("space"));
    QElapsedTimer sincePause;
    sincePause.start();
    QTest::qWait(1000);
    QCOMPARE(BrightPixels(lower), 0);
    QCOMPARE(BrightPixels(upper), 0);

    // the second track (at the bottom), then the first (at the top) in its place
    for (int track = 1; track >= 0; --track) {
        QPoint list;
        QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle, &list));
        // the list opens on the entry chosen ("none", then the second track)
        for (const char* key : track == 1 ? QList<const char*>{"Down", "Down"} : QList<const char*>{"Up"})
            QVERIFY(PressKey(key));
        QVERIFY(PressKey("Return"));
        QTest::qWait(500);
        QVERIFY(PressKey("Escape"));
        Shot(window, QStringLiteral("paused_choice_%1_%2").arg(dll).arg(track));
        const QRect shown = track == 1 ? lower : upper;
        const QRect gone = track == 1 ? upper : lower;
        QTRY_VERIFY2_WITH_TIMEOUT(BrightPixels(shown) > 50, qPrintable(QStringLiteral("track %1").arg(track)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(BrightPixels(gone), 0, 10000);
    }
    Shot(window, QStringLiteral("paused_choice_%1").arg(dll));
    // still paused where it was: the place recorded on the way out is the paused one
    QVERIFY(QTest::qWaitFor([&] { return sincePause.elapsed() > 6000; }, 10000));
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject entry = home.Entry(clip);
    QCOMPARE(entry.value(QStringLiteral("subtitle_select")).toString(), QStringLiteral("embedded:0"));
    const int pos = entry.value(QStringLiteral("pos")).toInt();
    QVERIFY2(pos > 0 && pos < 4000, qPrintable(QString::number(pos)));
}


// Paused near the end of a clip, Right pressed again and again shows the last picture (the
// colour bars of the test picture), never a flat grey one; the clip stays paused.
void TestPlayerTracks::pausedSeekPastEndShowsLastPicture()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("paused_end.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=12", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=12", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
         "aac", "-shortest"});
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    // the middle of the picture: the colour bars, clear of the toasts and the toolbar
    const QRect band(window.left() + window.width() / 5, window.top() + window.height() / 3, window.width() * 3 / 5,
                     window.height() / 5);
    // the share of the band in strong colours (a flat grey picture has next to none)
    auto coloured = [&] {
        const QImage image = GrabScreen(band);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qMax(qRed(p), qMax(qGreen(p), qBlue(p))) - qMin(qRed(p), qMin(qGreen(p), qBlue(p))) > 120 ? 1 : 0;
            }
        }
        return image.isNull() ? 0.0 : double(n) / (image.width() * image.height());
    };
    QTest::qWait(1000);
    QVERIFY(PressKey("space"));
    QTest::qWait(1000);
    for (int step = 1; step <= 4; ++step) {
        QVERIFY(PressKey("Right"));
        QTest::qWait(1500);
        const double share = coloured();
        Shot(window, QStringLiteral("paused_end_%1_%2").arg(dll).arg(step));
        QVERIFY2(share > 0.5, qPrintable(QStringLiteral("step %1: %2 of the picture coloured").arg(step).arg(share)));
    }
    QCOMPARE(home.LogCount(QStringLiteral("SlotMediaEnd")), 0); // paused at the end, not ended
    QCOMPARE(Home::Terminate(player.get()), 0);
}


ZV_TEST_MAIN(TestPlayerTracks)
#include "tst_player_tracks_xvfb.moc"
