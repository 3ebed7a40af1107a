// The real player under a virtual X server with a window manager, driven as the user drives it
// (the X server's test extension moves the pointer and presses keys): window keys act while the
// settings pop-up is open, the floating bars stay under a resting pointer and hide after a rest
// also when the pointer has not moved since full screen, the window comes back wholly on the
// work area after full screen and the miniplayer and at the next start, fitting a small clip
// keeps the window at a size where every control is readable, the subtitle cover opens over
// the lower part of the picture, subtitles stand above the floating toolbar and top lines below
// the floating title bar, toasts show above the full-screen window and on the window restored
// from full screen. Both engines.


#include "FifoWatch.h"
#include "PlayerXTestUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSettings>

using namespace PlayerXTest;

namespace {

QString SmallClip()
{
    return ZvTest::MakeFixture(QStringLiteral("small_320x240.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=30", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// A picture as large as the screen: fitting the window to it fills the work area.
QString ScreenSizedClip()
{
    return ZvTest::MakeFixture(QStringLiteral("screen_1920x1080.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=1:duration=60", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "60"});
}

// A black picture with a side-car subtitle beside it, shown for the whole clip.
QString SubtitledClip()
{
    const QString clip = ZvTest::MakeFixture(QStringLiteral("black_subtitled.mp4"),
                                             {"-f", "lavfi", "-i", "color=c=black:size=640x360:rate=5:duration=60",
                                              "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    if (clip.isEmpty())
        return clip;
    QFile srt(QFileInfo(clip).absolutePath() + QStringLiteral("/black_subtitled.srt"));
    if (!srt.exists() && srt.open(QIODevice::WriteOnly))
        srt.write("1\n00:00:00,000 --> 00:01:00,000\nWWWW MMMM WWWW\n\n");
    return clip;
}

// A black 16:9 picture (it fills a 1920x1080 screen) with a side-car script: a translator's
// note at the top centre in a top-aligned style, and a sign placed at a point on the left.
QString TopNoteClip()
{
    const QString clip = ZvTest::MakeFixture(QStringLiteral("black_topnote.mp4"),
                                             {"-f", "lavfi", "-i", "color=c=black:size=640x360:rate=5:duration=60",
                                              "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    if (clip.isEmpty())
        return clip;
    QFile ass(QFileInfo(clip).absolutePath() + QStringLiteral("/black_topnote.ass"));
    if (!ass.exists() && ass.open(QIODevice::WriteOnly))
        ass.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n"
                  "[V4+ Styles]\n"
                  "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                  "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                  "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                  "Style: Note,sans-serif,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
                  "100,100,0,0,1,1,0,8,10,10,4,1\n\n"
                  "[Events]\n"
                  "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                  "Dialogue: 0,0:00:00.00,0:01:00.00,Note,,0,0,0,,WWWW MMMM WWWW\n"
                  "Dialogue: 0,0:00:00.00,0:01:00.00,Note,,0,0,0,,{\\an7\\pos(20,150)}SIGN\n");
    return clip;
}

// The highest row of a rectangle of the screen with subtitle text over a black picture in it;
// -1 when none.
int HighestText(const QRect& rect)
{
    const QImage image = GrabScreen(rect);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 90 && qGreen(p) > 90 && qBlue(p) > 90)
                return rect.top() + y;
        }
    return -1;
}

// Pixels of the screen in a rectangle lighter than a dark grey: subtitle text over a black
// picture.
int TextPixels(const QRect& rect)
{
    const QImage image = GrabScreen(rect);
    if (image.isNull())
        return -1;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 90 && qGreen(p) > 90 && qBlue(p) > 90)
                ++count;
        }
    return count;
}

// The area the window manager leaves to windows (the screen less its panels).
QRect WorkArea()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Window root = DefaultRootWindow(display);
    const QList<unsigned long> area = Cardinals(display, root, "_NET_WORKAREA");
    QRect rect = area.size() >= 4 ? QRect(int(area.at(0)), int(area.at(1)), int(area.at(2)), int(area.at(3)))
                                  : QRect(0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0));
    XCloseDisplay(display);
    return rect;
}

// With ZV_UI_SHOTS naming a folder, the screen is kept there as <name>.png, for a look.
void Shot(const QString& name)
{
    const QString folder = qEnvironmentVariable("ZV_UI_SHOTS");
    if (folder.isEmpty())
        return;
    const QImage screen = GrabScreen(ScreenRect());
    if (!screen.isNull())
        screen.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A few small moves ending at the point: the window sees the pointer move over it.
bool WiggleTo(const QPoint& point)
{
    for (const QPoint& step : {QPoint(-6, 0), QPoint(-3, 0), QPoint(0, 0)}) {
        if (!MoveTo(point + step))
            return false;
        QTest::qWait(60);
    }
    return true;
}

// Full screen by its key, the pointer moved over the window first.
bool FullScreenByKey(const QRect& window)
{
    return WiggleTo(window.center()) && PressKey("F11");
}

// The toolbar's button row lies 26 pixels above the window's bottom; its buttons are 32 wide
// and 10 apart, 16 from the window's edges.
QPoint ToolbarButton(const QRect& window, int fromRight)
{
    return QPoint(window.right() - 16 - 16 - fromRight * 42, window.bottom() - 26);
}

// The window's place once it is shown and has settled: the same twice, a second apart; empty
// when it did not settle.
QRect SettledWindowOf(qint64 pid)
{
    QRect rect;
    return QTest::qWaitFor(
               [&] {
                   rect = MainWindowOf(pid);
                   if (rect.isEmpty())
                       return false;
                   QTest::qWait(1000);
                   return rect == MainWindowOf(pid);
               },
               20000)
        ? rect
        : QRect();
}

// Whether the window manager shows the process's main window full screen.
bool IsFullScreen(qint64 pid)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    bool found = false;
    for (Window w : NormalWindowsOf(display, pid))
        found = found || Cardinals(display, w, "_NET_WM_STATE").contains(full);
    XCloseDisplay(display);
    return found;
}

using Home = PlayerProcessHome;

bool Inside(const QRect& outer, const QRect& inner)
{
    return !inner.isEmpty() && outer.contains(inner);
}

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every control of the toolbar row fits side by side at this width; the home page's buttons
// fit between the title bar and the toolbar at this height.
constexpr int kReadableWidth = 640;
constexpr int kReadableHeight = 386;

} // namespace

class TestPlayerUi : public QObject
{
    Q_OBJECT

private slots:
    void keysWithSettingsOpen_data() { EngineRows(); }
    void keysWithSettingsOpen();
    void barsUnderRestingPointer_data() { EngineRows(); }
    void barsUnderRestingPointer();
    void windowOnWorkArea_data() { EngineRows(); }
    void windowOnWorkArea();
    void readableAfterFit_data() { EngineRows(); }
    void readableAfterFit();
    void coverOverPicture();
    void subtitlesAboveBars_data() { EngineRows(); }
    void subtitlesAboveBars();
    void topLinesBelowTitleBar_data();
    void topLinesBelowTitleBar();
    void startsWithFifoStores();
    void toastAboveFullScreen_data() { EngineRows(); }
    void toastAboveFullScreen();
    void failureToastOnRestoredWindow_data() { EngineRows(); }
    void failureToastOnRestoredWindow();
};

// The settings pop-up open: Space and Right act on the playback at once, without a click
// elsewhere first.
void TestPlayerUi::keysWithSettingsOpen()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, false, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    // "Playback Settings" is the sixth button from the right.
    QVERIFY(ClickAt(ToolbarButton(window, 5)));
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(QStringLiteral("settings pop-up shown")), 1, 10000);

    QVERIFY(PressKey("space"));
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(QStringLiteral("pop-up key: start_pause")), 1, 5000);
    QVERIFY(PressKey("Right"));
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(QStringLiteral("pop-up key: play_forward")), 1, 5000);
    QVERIFY(PressKey("space"));
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(QStringLiteral("pop-up key: start_pause")), 2, 5000);
    Shot(QStringLiteral("keys_with_settings_open_%1").arg(dll));
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// Floating bars: they stay while the pointer rests on the toolbar, hide after a rest over the
// picture, and hide after a rest in full screen when the pointer has not moved since F11.
void TestPlayerUi::barsUnderRestingPointer()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, true, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QString hidden = QStringLiteral("floating bars hidden");

    // Resting on the toolbar (beside the volume slider): the bars stay.
    QVERIFY(WiggleTo(QPoint(window.center().x(), window.bottom() - 26)));
    const int before = home.LogCount(hidden);
    QTest::qWait(3500);
    QCOMPARE(home.LogCount(hidden), before);
    Shot(QStringLiteral("bars_under_pointer_%1").arg(dll));

    // Resting over the picture: they hide within two seconds.
    const QPoint middle = window.center();
    QVERIFY(WiggleTo(middle));
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(hidden), before + 1, 5000);

    // Full screen by its key; the pointer stays where it is, and the bars hide again.
    QVERIFY(WiggleTo(middle + QPoint(0, 20)));
    QVERIFY(PressKey("F11"));
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowOf(player->processId()).width() > window.width(), 10000);
    const int inFull = home.LogCount(hidden);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(hidden) > inFull, 6000);
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// A window fitted to a screen-sized picture fills the work area; after F11 and Esc, after the
// miniplayer and at the next start it lies wholly on the work area again.
void TestPlayerUi::windowOnWorkArea()
{
    QFETCH(int, dll);
    const QString clip = ScreenSizedClip();
    QVERIFY(!clip.isEmpty());
    Home home;
    home.Prepare(dll, false, {{QStringLiteral("Play/suit_type"), 1}});
    const QRect area = WorkArea();
    QVERIFY(!area.isEmpty());
    auto player = home.Start({clip});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotFitVideoPage. video=1920x1080")), 30000);
    QRect window = SettledWindowOf(player->processId());
    QVERIFY(!window.isEmpty());
    QVERIFY2(Inside(area, window), qPrintable(Text(window)));

    QVERIFY(FullScreenByKey(window));
    QTRY_VERIFY_WITH_TIMEOUT(IsFullScreen(player->processId()), 10000);
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!IsFullScreen(player->processId()), 10000);
    // Settled: the same place twice, a second apart, on the work area.
    QRect back = SettledWindowOf(player->processId());
    QVERIFY(!back.isEmpty());
    QVERIFY2(Inside(area, back), qPrintable(Text(back)));
    Shot(QStringLiteral("after_full_screen_%1").arg(dll));

    // The miniplayer ("Miniplayer" is the second button from the right) and back (then the
    // rightmost button of its smaller row).
    QVERIFY(ClickAt(ToolbarButton(back, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowOf(player->processId()).width() < 600, 10000);
    const QRect mini = SettledWindowOf(player->processId());
    QVERIFY(!mini.isEmpty());
    QVERIFY(ClickAt(ToolbarButton(mini, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowOf(player->processId()).width() > 600, 10000);
    back = SettledWindowOf(player->processId());
    QVERIFY(!back.isEmpty());
    QVERIFY2(Inside(area, back), qPrintable(Text(back)));
    QCOMPARE(Home::Terminate(player.get()), 0);

    // The next start shows it there again.
    auto again = home.Start({});
    QVERIFY(again);
    window = SettledWindowOf(again->processId());
    QVERIFY(!window.isEmpty());
    QVERIFY2(Inside(area, window), qPrintable(Text(window)));
    QCOMPARE(Home::Terminate(again.get()), 0);
}

// Fit-to-video on a 320x240 clip leaves the window at a readable size, also at the next start.
void TestPlayerUi::readableAfterFit()
{
    QFETCH(int, dll);
    const QString clip = SmallClip();
    QVERIFY(!clip.isEmpty());
    Home home;
    home.Prepare(dll, true, {{QStringLiteral("Play/suit_type"), 1}});
    auto player = home.Start({clip});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotFitVideoPage. video=320x240")), 30000);
    QRect window = SettledWindowOf(player->processId());
    QVERIFY(!window.isEmpty());
    QVERIFY2(window.width() >= kReadableWidth && window.height() >= kReadableHeight, qPrintable(Text(window)));
    QVERIFY2(Inside(WorkArea(), window), qPrintable(Text(window)));
    QCOMPARE(Home::Terminate(player.get()), 0);

    auto again = home.Start({});
    QVERIFY(again);
    window = SettledWindowOf(again->processId());
    QVERIFY(!window.isEmpty());
    QVERIFY2(window.width() >= kReadableWidth && window.height() >= kReadableHeight, qPrintable(Text(window)));
    Shot(QStringLiteral("readable_after_fit_%1").arg(dll));
    QCOMPARE(Home::Terminate(again.get()), 0);
}

// Alt+Z lays the subtitle cover over the lower part of the picture: below the title bar's
// buttons, above the toolbar, within the window's width.
void TestPlayerUi::coverOverPicture()
{
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    Home home;
    home.Prepare(0, false);
    auto player = home.Start({clip});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("first frame painted.")), 30000);
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(player->processId())).isEmpty(), 10000);
    // The hot keys are registered a second after the start.
    QList<QRect> covers;
    QVERIFY(QTest::qWaitFor(
        [&] {
            PressKeys({"Alt_L", "z"});
            QTest::qWait(500);
            covers.clear();
            for (const QRect& r : WindowsOf(player->processId(), "_NET_WM_WINDOW_TYPE_UTILITY") +
                                      WindowsOf(player->processId(), "_NET_WM_WINDOW_TYPE_NORMAL")) {
                if (r.height() == 120)
                    covers << r;
            }
            return !covers.isEmpty();
        },
        15000));
    const QRect cover = covers.first();
    Shot(QStringLiteral("cover_over_picture"));
    const QString shown = Text(cover) + QStringLiteral(" in ") + Text(window);
    QVERIFY2(cover.top() >= window.top() + window.height() / 3, qPrintable(shown));
    QVERIFY2(cover.bottom() <= window.bottom() - 70, qPrintable(shown));
    QVERIFY2(cover.left() >= window.left() && cover.right() <= window.right(), qPrintable(shown));
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// With the floating bars shown, the subtitle stands above them, clear of the toolbar's top.
void TestPlayerUi::subtitlesAboveBars()
{
    QFETCH(int, dll);
    const QString clip = SubtitledClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, true, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    // The toolbar's top edge is 70 pixels above the window's bottom. The text stands clear
    // above it: none in the rows right above the edge, the glyphs higher up.
    const int barTop = window.bottom() + 1 - 70;
    const QRect clear(window.center().x() - 200, barTop - 6, 400, 6);
    const QRect above(window.center().x() - 200, barTop - 160, 400, 154);
    int lifted = 0, touching = 0;
    const bool seen = QTest::qWaitFor(
        [&] {
            WiggleTo(QPoint(window.center().x(), window.top() + 150)); // the bars show
            QTest::qWait(400);
            lifted = TextPixels(above);
            touching = TextPixels(clear);
            return lifted >= 300 && touching == 0;
        },
        15000);
    Shot(QStringLiteral("subtitles_above_bars_%1").arg(dll));
    QVERIFY2(seen, qPrintable(QStringLiteral("above %1, at the bar %2").arg(lifted).arg(touching)));
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// libVLC draws subtitles into the picture itself and has no room at the top to give: the
// FFmpeg-based engine only.
void TestPlayerUi::topLinesBelowTitleBar_data()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("qtav") << 1;
}

// In full screen with the floating bars shown, the top-aligned note stands below the title bar
// (44 pixels at the screen's top), clear of its bottom edge; without the bars it goes back up.
// The sign placed with \pos stays where it is throughout.
void TestPlayerUi::topLinesBelowTitleBar()
{
    QFETCH(int, dll);
    const QString clip = TopNoteClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, true, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const QRect screen = ScreenRect();
    QVERIFY(FullScreenByKey(window));
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowOf(player->processId()).width() >= screen.width(), 10000);

    const int barBottom = screen.top() + 44;
    const QRect note(screen.center().x() - 300, screen.top(), 600, 300);
    const QRect belowBar(note.left(), barBottom, note.width(), note.height() - 44);
    const QRect sign(screen.left() + 20, screen.top() + 300, 500, 400);
    const QPoint rest = screen.center() + QPoint(200, 200); // over the black picture
    int noteTop = -1, signTop = -1, textBelow = 0;
    const bool below = QTest::qWaitFor(
        [&] {
            WiggleTo(rest); // the bars show
            QTest::qWait(400);
            noteTop = HighestText(belowBar);
            signTop = HighestText(sign);
            textBelow = TextPixels(belowBar);
            return noteTop >= barBottom + 4 && textBelow >= 300 && signTop > 0;
        },
        15000);
    Shot(QStringLiteral("top_lines_below_title_bar_%1").arg(dll));
    QVERIFY2(below, qPrintable(QStringLiteral("note from %1 (%2 pixels), bar to %3, sign from %4")
                                   .arg(noteTop)
                                   .arg(textBelow)
                                   .arg(barBottom)
                                   .arg(signTop)));

    // The bars hide after a rest: the note goes back up under where the bar was, the sign stays.
    QTRY_VERIFY_WITH_TIMEOUT(HighestText(note) >= 0 && HighestText(note) < barBottom, 10000);
    QCOMPARE(HighestText(sign), signTop);
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// FIFOs named as the records and the playlist: the player never opens them (it would wait
// there for good, before any window), sets them aside, tells the user, and shows its window
// playing.
void TestPlayerUi::startsWithFifoStores()
{
    Home home;
    home.Prepare(1, false);
    const QString folder = home.SettingFolder();
    const QString records = folder + QStringLiteral("/record.ini");
    QFile::remove(records);
    const QString listFolder = QFileInfo(folder).absolutePath() + QStringLiteral("/av");
    QVERIFY(QDir().mkpath(listFolder));
    ZvTest::FifoWatch recordFifo(records);
    ZvTest::FifoWatch listFifo(listFolder + QStringLiteral("/avfiles.json"));
    QVERIFY(recordFifo.made() && listFifo.made());
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    QRect window;
    QString missing;
    auto player = home.StartPainted(clip, 1, &window, &missing);
    QVERIFY2(player, qPrintable(missing));
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("a damaged settings file was set aside: the user is told")),
                             10000);
    QVERIFY(home.Log().contains(QStringLiteral("a damaged playlist file was set aside: the user is told")));
    QVERIFY2(home.Log().contains(QStringLiteral("%1 is a FIFO, set aside as %1.notfile-").arg(records)),
             qPrintable(home.Log().right(2000)));
    Shot(QStringLiteral("starts_with_fifo_stores"));
    QCOMPARE(recordFifo.readers(), 0);
    QCOMPARE(listFifo.readers(), 0);
    QVERIFY(QFileInfo(records).isFile());
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// In full screen, Up and Down tell the volume in a toast at the top left of the screen: the
// toast is stacked above the full-screen window, so the screen shows it over the picture.
void TestPlayerUi::toastAboveFullScreen()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, true, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const qint64 pid = player->processId();
    const QRect screen = ScreenRect();
    QVERIFY(FullScreenByKey(window));
    QTRY_VERIFY_WITH_TIMEOUT(IsFullScreen(pid) && MainWindowOf(pid) == screen, 10000);

    const QPoint place = screen.topLeft() + QPoint(16, 60);
    for (const char* key : {"Down", "Up"}) {
        QVERIFY(PressKey(key));
        QTRY_VERIFY2_WITH_TIMEOUT(FloatingAboveMain(pid, place), key, 5000);
    }
    Shot(QStringLiteral("toast_above_full_screen_%1").arg(dll));
    QCOMPARE(Home::Terminate(player.get()), 0);
}

// A missing file handed over in full screen: the player leaves full screen, and its toast
// stands on the window as it is once restored (at the window's top left), above it.
void TestPlayerUi::failureToastOnRestoredWindow()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    Home home;
    QRect window;
    auto player = home.StartPaintedOn(clip, dll, true, &window);
    QVERIFY2(player, qPrintable(home.Missing()));
    const qint64 pid = player->processId();
    // The window stands away from the screen's top left corner, where a toast of the full-screen
    // window would stay.
    QVERIFY2(window.topLeft() != ScreenRect().topLeft(), qPrintable(Text(window)));
    QVERIFY(FullScreenByKey(window));
    QTRY_VERIFY_WITH_TIMEOUT(IsFullScreen(pid), 10000);

    const QString gone = QFileInfo(clip).absolutePath() + QStringLiteral("/no_such_clip.mp4");
    QCOMPARE(home.HandOver({gone}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("failure toast: file")) == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!IsFullScreen(pid), 10000);
    // The toast is shown for 5 s from before the window leaves full screen, and a busy machine
    // may take most of that to restore and settle the window: it is looked for from now on, at
    // each look on the window where the window is then, until it has been seen on a place the
    // window keeps for a second (the restored window, settled) away from the screen's corner.
    const QPoint corner = ScreenRect().topLeft();
    QRect place;
    QElapsedTimer since;
    since.start();
    bool seen = false;
    const bool onSettled = QTest::qWaitFor(
        [&] {
            const QRect now = MainWindowOf(pid);
            if (now != place) {
                place = now;
                since.start();
                seen = false;
            }
            seen = seen
                   || (!place.isEmpty() && place.topLeft() != corner
                       && FloatingAboveMain(pid, place.topLeft() + QPoint(16, 60)));
            return seen && since.elapsed() >= 1000;
        },
        10000);
    QStringList floating;
    for (const QRect& r : FloatingWindowsOf(pid))
        floating << Text(r);
    QVERIFY2(onSettled, qPrintable(QStringLiteral("window %1 for %2 ms, the toast %3 on it; floating: %4")
                                       .arg(Text(place))
                                       .arg(since.elapsed())
                                       .arg(seen ? QStringLiteral("seen") : QStringLiteral("not seen"))
                                       .arg(floating.join(QStringLiteral(", ")))));
    Shot(QStringLiteral("failure_toast_on_restored_window_%1").arg(dll));
    QCOMPARE(Home::Terminate(player.get()), 0);
}

ZV_TEST_MAIN(TestPlayerUi)
#include "tst_player_ui_xvfb.moc"
