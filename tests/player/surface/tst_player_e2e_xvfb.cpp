// The real player under a virtual X server: a file given on the command line plays, SIGTERM
// quits cleanly and records the position, and the next start resumes there; two files in Play
// List order play one after the other and the surface returns home; a missing file and a
// refused URL give their toasts and invalid entries while the player stays responsive; a track
// of the media chosen in the pop-up is drawn and restored, a refused one told and not recorded.
// Both engines.

#include "PlayerXTestUtil.h"
#include "ZvNameCodec.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace PlayerXTest;

namespace {

// A short clip of its own name (the Play List plays them in turn).
QString ShortClip(const QString& name)
{
    return ZvTest::MakeFixture(name, {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-c:v", "libx264",
                                      "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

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

// A port on 127.0.0.1 where nothing listens: connections to it are refused.
quint16 RefusedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Asks the window manager to close the normal top-level windows of a process, as Alt+F4 or a click on
// a frame's close button does (_NET_CLOSE_WINDOW); the number of windows asked.
int CloseWindowsOf(qint64 pid)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const Window root = DefaultRootWindow(display);
    int asked = 0;
    for (Window w : NormalWindowsOf(display, pid)) {
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2; // from a pager or the user's own tools
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        ++asked;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return asked;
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

// Opens the playback settings pop-up from the toolbar's settings button, then its tab with a
// track list and that list, which then takes Down and Return; *list is where the list was
// clicked. The FFmpeg-based engine's pop-up has the "Rotate Video" row too and opens that much
// higher.
enum class TrackList { Sound, Subtitle };
bool OpenTrackList(const QRect& window, int dll, TrackList which, QPoint* list = nullptr)
{
    const int higher = dll ? 61 : 0;
    const bool sound = which == TrackList::Sound;
    const QPoint at(window.right() - 208, window.bottom() - (sound ? 206 : 262) - higher);
    if (list)
        *list = at;
    if (!ClickAt(QPoint(window.right() - 242, window.bottom() - 25)))
        return false;
    QTest::qWait(800);
    if (!ClickAt(QPoint(window.right() - (sound ? 160 : 90), window.bottom() - 334 - higher)))
        return false;
    QTest::qWait(500);
    if (!ClickAt(at))
        return false;
    QTest::qWait(500);
    return true;
}

class Home : public PlayerProcessHome
{
public:
    QString Root() const { return m_dir.path(); }

    // A later start that hands its arguments to the running player; its exit code.
    int HandOver(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(ZV_PLAYER_EXE), args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return -3;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    QJsonObject Entry(const QString& path) const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        QJsonArray items = doc.isArray() ? doc.array() : QJsonArray();
        for (const QString& key : doc.object().keys()) {
            if (doc.object().value(key).isArray())
                items = doc.object().value(key).toArray();
        }
        for (const QJsonValue& v : items) {
            if (v.toObject().value(QStringLiteral("path")).toString() == path)
                return v.toObject();
        }
        return {};
    }

    // Sets values in the stored playlist entries of a path, as the player left them on its way
    // out; false when the store could not be read or written.
    bool EditEntry(const QString& path, const QJsonObject& values) const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        f.close();
        auto edit = [&](QJsonArray items) {
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject entry = items.at(i).toObject();
                if (entry.value(QStringLiteral("path")).toString() != path)
                    continue;
                for (const QString& key : values.keys())
                    entry.insert(key, values.value(key));
                items.replace(i, entry);
            }
            return items;
        };
        if (doc.isArray()) {
            doc.setArray(edit(doc.array()));
        } else {
            QJsonObject root = doc.object();
            for (const QString& key : root.keys()) {
                if (root.value(key).isArray())
                    root.insert(key, edit(root.value(key).toArray()));
            }
            doc.setObject(root);
        }
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(doc.toJson()) >= 0;
    }

    void SetEngine(int dll)
    {
        QSettings ini(SettingFolder() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Advanced/dll_index"), dll);
        ini.sync();
    }

    // The toolbar docked under the picture, where its buttons are found.
    void DockBars()
    {
        QSettings ini(SettingFolder() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        // the file's [General] section is what QSettings keeps for keys without a group
        ini.setValue(QStringLiteral("window_float"), false);
    }

    // What the log says when a media has started on an engine.
    static QString Started(int dll) { return QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2); }

    // Starts the player on a clip with the engine, the bars docked and no default-player
    // question, and waits for the media's start and for the window; null when either did not
    // come.
    std::unique_ptr<QProcess> StartShown(const QString& clip, int dll, QRect* window)
    {
        SetEngine(dll);
        DockBars();
        NoDefaultQuestion();
        auto player = Start({clip});
        const QString started = Started(dll);
        if (!player || !QTest::qWaitFor([&] { return LogCount(started) == 1; }, 30000)) {
            return nullptr;
        }
        const qint64 pid = player->processId();
        if (!QTest::qWaitFor([&] { return !(*window = MainWindowOf(pid)).isEmpty(); }, 10000))
            return nullptr;
        return player;
    }

    // No "default media player" question 3 s after the start, which would take the keys and
    // clicks.
    void NoDefaultQuestion()
    {
        QSettings marks(SettingFolder() + QStringLiteral("/check.ini"), QSettings::IniFormat);
        marks.setValue(QStringLiteral("not_ask_default_again"), true);
    }
};

} // namespace

class TestPlayerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void playQuitResume_data();
    void playQuitResume();
    void playListThenFailures_data();
    void playListThenFailures();
    void credentialsStayInThePlaylist_data();
    void credentialsStayInThePlaylist();
    void closeWithoutTrayQuits();
    void stopDuringSlowOpen_data();
    void stopDuringSlowOpen();
    void lateVideoClip_data();
    void lateVideoClip();
    void pausedSeekShowsThePicture_data();
    void pausedSeekShowsThePicture();
    void filesAfterDoubleDash_data();
    void filesAfterDoubleDash();
    void resumesAudioTrack_data();
    void resumesAudioTrack();
    void droppedStreamTellsAndKeepsPlace_data();
    void droppedStreamTellsAndKeepsPlace();
    void embeddedTrackChosenAndRestored_data();
    void embeddedTrackChosenAndRestored();
    void refusedTrackNotRecorded_data();
    void refusedTrackNotRecorded();
    void pictureTrackChosenAndRestored_data();
    void pictureTrackChosenAndRestored();
    void pausedChoiceShownAtOnce_data();
    void pausedChoiceShownAtOnce();
    void pausedSeekPastEndShowsLastPicture_data();
    void pausedSeekPastEndShowsLastPicture();
};

void TestPlayerEndToEnd::playQuitResume_data()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("vlc") << 0;
    QTest::newRow("qtav") << 1;
}

void TestPlayerEndToEnd::playQuitResume()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    Home home;

    // A first start without a file shows the window; SIGTERM quits it cleanly.
    auto first = home.Start({});
    QVERIFY(first);
    QCOMPARE(Home::Terminate(first.get()), 0);
    QVERIFY(!home.Find(QStringLiteral("record.ini")).isEmpty());
    home.SetEngine(dll);

    // A file from the command line plays on the chosen engine.
    auto player = home.Start({clip});
    QVERIFY(player);
    const QString backend = QStringLiteral("backend=%1").arg(dll ? 1 : 2);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted. ") + backend), 30000);
    // About 3 s of playback, then SIGTERM: the position is recorded on the way out.
    QElapsedTimer played;
    played.start();
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 3200; }, 10000));
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject entry = home.Entry(clip);
    QVERIFY2(entry.value(QStringLiteral("pos")).toInt() >= 2500, qPrintable(QJsonDocument(entry).toJson()));
    QVERIFY(entry.value(QStringLiteral("duration")).toInt() > 0);
    QCOMPARE(entry.value(QStringLiteral("valid")).toBool(), true);

    // The next start with the same file resumes where it was left.
    auto again = home.Start({clip});
    QVERIFY(again);
    QRegularExpression seek(QStringLiteral("SlotSeekMediaPos. pos=(\\d+)"));
    QTRY_VERIFY_WITH_TIMEOUT(seek.match(home.Log()).hasMatch(), 30000);
    QVERIFY(seek.match(home.Log()).captured(1).toLongLong() >= 2500);
    QCOMPARE(Home::Terminate(again.get()), 0);
}

void TestPlayerEndToEnd::playListThenFailures_data()
{
    playQuitResume_data();
}

void TestPlayerEndToEnd::playListThenFailures()
{
    QFETCH(int, dll);
    const QString first = ShortClip(QStringLiteral("list_a.mp4"));
    const QString second = ShortClip(QStringLiteral("list_b.mp4"));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const quint16 port = RefusedPort();
    QVERIFY(port != 0);
    Home home;
    home.SetEngine(dll);

    // Two clips in the default Play List order: the first plays to its end, the second follows,
    // and at its end the surface goes home.
    auto player = home.Start({first, second});
    QVERIFY(player);
    const QString started = QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("SlotMediaEnd: home")) == 1, 30000);
    QCOMPARE(home.LogCount(QStringLiteral("SlotMediaEnd: next entry")), 1);
    QCOMPARE(home.LogCount(started), 2);
    const QString log = home.Log();
    const int firstAt = log.indexOf(QStringLiteral("dispatch. path=") + first);
    const int secondAt = log.indexOf(QStringLiteral("dispatch. path=") + second);
    QVERIFY2(firstAt >= 0 && secondAt > firstAt, qPrintable(log));
    for (const QString& clip : {first, second}) {
        const QJsonObject entry = home.Entry(clip);
        QVERIFY2(entry.value(QStringLiteral("duration")).toInt() > 0, qPrintable(QJsonDocument(entry).toJson()));
        QCOMPARE(entry.value(QStringLiteral("valid")).toBool(), true);
    }

    // A missing file and a refused URL, handed over by later starts: each gives its toast and
    // an invalid entry.
    const QString missing = QFileInfo(first).absolutePath() + QStringLiteral("/no_such_clip.mp4");
    QCOMPARE(home.HandOver({missing}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("failure toast: file")) == 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(missing).value(QStringLiteral("valid")).toBool(true), false, 10000);

    const QString refused = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(port);
    QCOMPARE(home.HandOver({refused}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("failure toast: network URL")) == 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(refused).value(QStringLiteral("valid")).toBool(true), false, 10000);

    // Nothing waits on the failures: the next hand-over is taken and its file plays.
    QCOMPARE(home.HandOver({first}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) == 3, 20000);
    QCOMPARE(Home::Terminate(player.get()), 0);
}

void TestPlayerEndToEnd::credentialsStayInThePlaylist_data()
{
    playQuitResume_data();
}

// An address with a user, a password and a token plays; afterwards only the playlist, readable
// by its owner alone, holds them: no log line, file name, other file or console output does.
void TestPlayerEndToEnd::credentialsStayInThePlaylist()
{
    QFETCH(int, dll);
    const QString clip = ShortClip(QStringLiteral("cred.mp4"));
    QVERIFY(!clip.isEmpty());
    QProcess server;
    const int port = ZvTest::StartPortServer(server, {QFINDTESTDATA("file_server.py"), clip});
    QVERIFY(port > 0);
    const QByteArray password = "pw4Secret";
    const QByteArray token = "tok9Value";
    const QString url = QStringLiteral("http://viewer:%1@127.0.0.1:%2/a.mp4?token=%3")
                            .arg(QString::fromLatin1(password))
                            .arg(port)
                            .arg(QString::fromLatin1(token));
    Home home;
    home.SetEngine(dll);

    auto player = home.Start({url});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2)),
                             30000);
    QVERIFY(home.Log().contains(QStringLiteral("path=http://127.0.0.1:%1/a.mp4 suffix=mp4 isVideo=1").arg(port)));
    // A refused address makes the engines report it (libVLC names the MRL it could not open).
    const quint16 refusedPort = RefusedPort();
    QVERIFY(refusedPort != 0);
    const QString refused = QStringLiteral("http://viewer:%1@127.0.0.1:%2/b.mp4?token=%3")
                                .arg(QString::fromLatin1(password))
                                .arg(refusedPort)
                                .arg(QString::fromLatin1(token));
    QCOMPARE(home.HandOver({refused}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("failure toast: network URL")) == 1, 20000);
    QCOMPARE(Home::Terminate(player.get()), 0);
    server.kill();
    server.waitForFinished();

    // The playlist keeps the address it plays again, for its owner only.
    const QString list = home.Find(QStringLiteral("avfiles.json"));
    QCOMPARE(home.Entry(url).value(QStringLiteral("path")).toString(), url);
    QCOMPARE(QFileInfo(list).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    const QByteArray console = player->readAllStandardOutput() + player->readAllStandardError();
    QVERIFY2(!console.contains(password) && !console.contains(token) && !console.contains("viewer"),
             console.constData());
    QDirIterator it(home.Root(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        QVERIFY2(!path.contains(QLatin1String(password)) && !path.contains(QLatin1String(token)) &&
                     !path.contains(QLatin1String("viewer")),
                 qPrintable(path));
        if (path == list)
            continue;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        QVERIFY2(!content.contains(password) && !content.contains(token), qPrintable(path));
    }
    QVERIFY(files > 2);
}

void TestPlayerEndToEnd::closeWithoutTrayQuits()
{
    // openbox has no system tray: closing the window through the window manager quits the
    // player cleanly with the position recorded, instead of leaving it running unseen.
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    Home home;
    auto player = home.Start({clip});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted.")), 30000);
    QElapsedTimer played;
    played.start();
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 3200; }, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(CloseWindowsOf(player->processId()) > 0, 10000);
    QVERIFY(player->waitForFinished(20000));
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 0);
    QVERIFY(home.Log().contains(QStringLiteral("no system tray: closing the window quits")));
    const QJsonObject entry = home.Entry(clip);
    QVERIFY2(entry.value(QStringLiteral("pos")).toInt() >= 2500, qPrintable(QJsonDocument(entry).toJson()));
}

void TestPlayerEndToEnd::stopDuringSlowOpen_data()
{
    playQuitResume_data();
}

// A clip plays; an address whose server never answers is handed over; the user clicks Stop
// while it opens: the player goes home at once, and the next hand-over plays as usual.
void TestPlayerEndToEnd::stopDuringSlowOpen()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    QProcess server;
    const int port = ZvTest::StartPortServer(server, {QFINDTESTDATA("hostile_server.py")});
    QVERIFY(port > 0);
    Home home;
    home.SetEngine(dll);
    // The toolbar docked under the picture, where the Stop button is found.
    home.DockBars();
    home.NoDefaultQuestion();

    auto player = home.Start({clip});
    QVERIFY(player);
    const QString started = QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) == 1, 30000);
    // let the clip play a moment, so that it has a place to keep
    QElapsedTimer played;
    played.start();
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 1500; }, 10000));
    const QString stalled = QStringLiteral("http://127.0.0.1:%1/stall.mp4").arg(port);
    QCOMPARE(home.HandOver({stalled}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("dispatch. path=") + stalled), 20000);

    // Stop sits first in the toolbar's button row, at the bottom left of the window.
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(player->processId())).isEmpty(), 10000);
    QVERIFY(ClickAt(QPoint(window.left() + 32, window.bottom() - 26)));
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("the replaced one closes: home")), 10000);
    // The clip's place was kept; nothing else started.
    QTRY_VERIFY_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("pos")).toInt() > 0, 10000);
    QCOMPARE(home.LogCount(started), 1);

    // The player takes the next file at once.
    const QString next = ShortClip(QStringLiteral("after_stop.mp4"));
    QCOMPARE(home.HandOver({next}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) == 2, 20000);
    QVERIFY(home.Log().contains(QStringLiteral("dispatch. path=") + next));
    QCOMPARE(Home::Terminate(player.get()), 0);
    server.kill();
    server.waitForFinished();
}

// A clip whose picture comes after its sound (Ogg with Theora, the video a second late): libVLC
// reports its start before the picture. The file's stored picture choices and the window fit
// are applied once the picture is known, once per start, on both engines.
void TestPlayerEndToEnd::lateVideoClip_data()
{
    playQuitResume_data();
}

void TestPlayerEndToEnd::lateVideoClip()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("late_video.ogv"),
        {"-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-itsoffset", "1", "-f", "lavfi", "-i",
         "testsrc=size=320x240:rate=25:duration=3", "-map", "1:v", "-map", "0:a", "-c:v", "libtheora", "-q:v", "5",
         "-c:a", "libvorbis"});
    QVERIFY(!clip.isEmpty());
    Home home;
    home.SetEngine(dll);
    const QString backend = QStringLiteral("backend=%1").arg(dll ? 1 : 2);

    // A first play puts the clip in the playlist.
    auto first = home.Start({clip});
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted. ") + backend), 30000);
    QCOMPARE(Home::Terminate(first.get()), 0);

    // Picture choices stored for the clip, and windows fitted to their video.
    const QString store = home.Find(QStringLiteral("avfiles.json"));
    QVERIFY(!store.isEmpty());
    QVERIFY(home.EditEntry(
        clip, {{"ratio", 2}, {"brightness", 30}, {"contrast", -20}, {"hue", 10}, {"saturation", 40}}));
    QCOMPARE(home.Entry(clip).value(QStringLiteral("brightness")).toInt(), 30);
    {
        QSettings ini(QFileInfo(home.Find(QStringLiteral("record.ini"))).absolutePath() + QStringLiteral("/setting.ini"),
                      QSettings::IniFormat);
        ini.setValue(QStringLiteral("Play/suit_type"), 1);
    }

    const int knownBefore = home.LogCount(QStringLiteral("SlotMediaVideoKnown."));
    auto player = home.Start({clip});
    QVERIFY(player);
    const QString applied = QStringLiteral(
        "SlotMediaVideoKnown. size=320x240 ratio=2 brightness=30 contrast=-20 hue=10 saturation=40");
    QTRY_COMPARE_WITH_TIMEOUT(home.LogCount(applied), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotFitVideoPage. video=320x240")), 10000);
    // The clip plays to its end and the surface goes home: the choices were applied once.
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("SlotMediaEnd: home")) == 1, 30000);
    QCOMPARE(home.LogCount(applied), 1);
    QCOMPARE(home.LogCount(QStringLiteral("SlotMediaVideoKnown.")), knownBefore + 1);
    QCOMPARE(home.Entry(clip).value(QStringLiteral("brightness")).toInt(), 30);
    QCOMPARE(Home::Terminate(player.get()), 0);
}

void TestPlayerEndToEnd::pausedSeekShowsThePicture_data()
{
    playQuitResume_data();
}

// Space pauses a WebM clip (VP8 and Opus, a key frame every 10 s); each Right then shows the
// picture of the new place, and the clip stays paused.
void TestPlayerEndToEnd::pausedSeekShowsThePicture()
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
    auto player = home.Start({clip});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("first frame painted. backend=%1").arg(dll ? 1 : 2)),
                             30000);
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(player->processId())).isEmpty(), 10000);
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

void TestPlayerEndToEnd::filesAfterDoubleDash_data()
{
    playQuitResume_data();
}

// A file whose name is not valid UTF-8 (an old archive's Latin-1) plays, and files named like
// Qt's options after "--" are files: the window is on the X display, Qt took none of them.
void TestPlayerEndToEnd::filesAfterDoubleDash()
{
    QFETCH(int, dll);
    const QString clip = ShortClip(QStringLiteral("dash_clip.mp4"));
    QVERIFY(!clip.isEmpty());
    Home home;
    home.SetEngine(dll);
    // This process hands the player the name's bytes as they are (QProcess writes the
    // arguments in the locale's codec).
    QVERIFY(ZvUtils::ZvNameCodec::Install());
    const QByteArray latin = QFile::encodeName(home.Root()) + "/caf\xe9 d\xe9j\xe0 vu.mp4";
    const QString latinText = QFile::decodeName(latin);
    QVERIFY(QFile::copy(clip, latinText));
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(latin)));
    for (const char* name : {"-platform", "offscreen"})
        QVERIFY(QFile::copy(clip, home.Root() + QLatin1Char('/') + QLatin1String(name)));

    auto player = home.Start({QStringLiteral("--"), latinText, QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(!MainWindowOf(player->processId()).isEmpty(), 20000);
    const QString started = QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) >= 1, 30000);
    QCOMPARE(Home::Terminate(player.get()), 0);
    // The first file played (its length is known); the other two are in the playlist.
    const QJsonObject played = home.Entry(latinText);
    QVERIFY2(played.value(QStringLiteral("duration")).toInt() > 0, qPrintable(QJsonDocument(played).toJson()));
    QCOMPARE(played.value(QStringLiteral("valid")).toBool(), true);
    for (const QString& path : {home.Root() + QStringLiteral("/-platform"), home.Root() + QStringLiteral("/offscreen")})
        QVERIFY2(!home.Entry(path).isEmpty(), qPrintable(path));
    QVERIFY(!home.Log().contains(QStringLiteral("left out an argument")));
    QVERIFY(QFile::remove(latinText)); // Qt's folder walk, which removes the home, passes it by
}

void TestPlayerEndToEnd::resumesAudioTrack_data()
{
    playQuitResume_data();
}

// A film with two sound tracks: the user chooses the second in the playback settings pop-up and
// quits part way; the next start plays that track from there, and the store keeps it.
void TestPlayerEndToEnd::resumesAudioTrack()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("two_tracks_long.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=90", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=90", "-f", "lavfi", "-i", "sine=frequency=880:duration=90", "-map", "0", "-map",
         "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "libopus",
         "-metadata:s:a:0", "title=First", "-metadata:s:a:1", "title=Second"});
    QVERIFY(!clip.isEmpty());
    Home home;
    home.SetEngine(dll);
    home.DockBars();
    home.NoDefaultQuestion();

    // A first start plays it from the start, on its first track.
    auto player = home.Start({clip});
    QVERIFY(player);
    const QString stats = QStringLiteral("VideoWidget tracks listed:");
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(stats), 30000);
    QVERIFY2(home.Log().contains(QStringLiteral("audioTrack=0 of 2")), qPrintable(home.Log()));
    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(player->processId())).isEmpty(), 10000);
    QElapsedTimer played;
    played.start();

    // the pop-up's "Sound" tab has the audio-track list under the channel list
    QVERIFY(OpenTrackList(window, dll, TrackList::Sound));
    // the list: no sound, "First" (playing), "Second"
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("track")).toInt(), 1, 10000);
    QVERIFY(PressKey("Escape"));

    // A few seconds on, the player is closed: the place and the track are kept.
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 3500; }, 10000));
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject left = home.Entry(clip);
    QCOMPARE(left.value(QStringLiteral("track")).toInt(), 1);
    const int pos = left.value(QStringLiteral("pos")).toInt();
    QVERIFY2(pos >= 1000, qPrintable(QJsonDocument(left).toJson()));

    // The next start: the second track, from that place.
    auto again = home.Start({clip});
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(stats) == 2, 30000);
    QVERIFY2(home.Log().contains(QStringLiteral("audioTrack=1 of 2")), qPrintable(home.Log()));
    QRegularExpression seek(QStringLiteral("SlotSeekMediaPos. pos=(\\d+)"));
    QTRY_VERIFY_WITH_TIMEOUT(seek.match(home.Log()).hasMatch(), 30000);
    QCOMPARE(seek.match(home.Log()).captured(1).toLongLong(), qint64(pos));
    QTest::qWait(1000);
    QCOMPARE(Home::Terminate(again.get()), 0);
    const QJsonObject entry = home.Entry(clip);
    QCOMPARE(entry.value(QStringLiteral("track")).toInt(), 1);
    QCOMPARE(entry.value(QStringLiteral("track_place")), QJsonValue(true));
    QVERIFY2(entry.value(QStringLiteral("pos")).toInt() >= pos, qPrintable(QJsonDocument(entry).toJson()));
}

void TestPlayerEndToEnd::droppedStreamTellsAndKeepsPlace_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("container");
    for (const int dll : {0, 1}) {
        const char* engine = dll ? "qtav" : "vlc";
        QTest::addRow("%s mp4", engine) << dll << "mp4";
        QTest::addRow("%s ts", engine) << dll << "ts";
    }
}

// A network film whose server goes away part way: the toast says the stream ended early, the
// home page returns, and the place reached is kept for the next time (never reset to the start
// as at an end), for an MP4 stream and for an MPEG-TS one, which states no length of its own.
void TestPlayerEndToEnd::droppedStreamTellsAndKeepsPlace()
{
    QFETCH(int, dll);
    QFETCH(QString, container);
    const bool ts = container == QLatin1String("ts");
    const int seconds = ts ? 30 : 8;
    QStringList args{"-f", "lavfi", "-i", QStringLiteral("testsrc=size=160x120:rate=25:duration=%1").arg(seconds),
                     "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v",
                     "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"};
    if (!ts)
        args << "-movflags" << "+faststart";
    const QString clip = ZvTest::MakeFixture(ts ? QStringLiteral("stream_cut_30s.ts") : QStringLiteral("stream_cut.mp4"), args);
    QVERIFY(!clip.isEmpty());
    QProcess server;
    QStringList serverArgs{QFINDTESTDATA("../../support/dropping_server.py"), clip, QStringLiteral("0.45")};
    if (ts) // the end of the file is read at the open; the data comes as a slow server sends it
        serverArgs << "--tail" << "--pace=8";
    const int port = ZvTest::StartPortServer(server, serverArgs);
    QVERIFY(port > 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/stream_cut.%2").arg(port).arg(container);
    // the cut lies at 45 %: 3.6 s into the MP4 clip, 13.5 s into the transport stream
    const int cutMs = ts ? 13500 : 3600;
    Home home;
    home.SetEngine(dll);
    auto player = home.Start({url});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2)),
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("failure toast: network stream ended early")) == 1, 40000);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStopped. file=")), 10000);
    QVERIFY2(!home.Log().contains(QStringLiteral("SlotMediaEnd")), qPrintable(home.Log()));
    QVERIFY2(!home.Log().contains(QStringLiteral("failure toast: network URL")), qPrintable(home.Log()));
    QTRY_VERIFY2_WITH_TIMEOUT(home.Entry(url).value(QStringLiteral("pos")).toInt() >= 1500,
                              qPrintable(home.Log() + QJsonDocument(home.Entry(url)).toJson()), 10000);
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject entry = home.Entry(url);
    QVERIFY2(entry.value(QStringLiteral("pos")).toInt() >= 1500 && entry.value(QStringLiteral("pos")).toInt() < cutMs + 2500,
             qPrintable(QJsonDocument(entry).toJson()));
    server.kill();
    server.waitForFinished();
}

void TestPlayerEndToEnd::embeddedTrackChosenAndRestored_data()
{
    playQuitResume_data();
}

// The media's second subtitle track is chosen in the playback settings pop-up and drawn; after
// a quit, the next start of the same file shows it again.
void TestPlayerEndToEnd::embeddedTrackChosenAndRestored()
{
    QFETCH(int, dll);
    const QString clip = TwoTrackMinute();
    QVERIFY(!clip.isEmpty());
    Home home;
    const QString started = Home::Started(dll);
    QRect window;
    auto player = home.StartShown(clip, dll, &window);
    QVERIFY(player);
    const QRect lower = LowerLines(window);
    const QRect upper = UpperLines(window);
    QTest::qWait(1500);
    QCOMPARE(BrightPixels(lower), 0); // no track is shown by itself

    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(),
                              QStringLiteral("embedded:1"), 10000);
    // the pop-up goes; the second track is drawn at the bottom, the first nowhere
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(lower) > 50, 10000);
    QCOMPARE(BrightPixels(upper), 0);
    QCOMPARE(Home::Terminate(player.get()), 0);

    auto again = home.Start({clip});
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) >= 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(again->processId())).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(lower) > 50, 15000);
    QCOMPARE(BrightPixels(upper), 0);
    QCOMPARE(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(), QStringLiteral("embedded:1"));
    QCOMPARE(Home::Terminate(again.get()), 0);
}

void TestPlayerEndToEnd::refusedTrackNotRecorded_data()
{
    playQuitResume_data();
}

// A track of the media refused for its size, chosen in the pop-up over a track shown, is told
// with the toast and not recorded as the media's choice: the track shown before stays shown
// and recorded.
void TestPlayerEndToEnd::refusedTrackNotRecorded()
{
    QFETCH(int, dll);
    const QString clip = RefusedTrackMinute();
    QVERIFY(!clip.isEmpty());
    Home home;
    QRect window;
    auto player = home.StartShown(clip, dll, &window);
    QVERIFY(player);
    const QRect upper = UpperLines(window);
    QTest::qWait(1500);

    QPoint list;
    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle, &list));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(),
                              QStringLiteral("embedded:0"), 10000);
    QTest::qWait(500);
    QVERIFY(ClickAt(list));
    QTest::qWait(500);
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    const QString told = QStringLiteral("VideoWidget subtitle file not loaded");
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(told) == 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(),
                              QStringLiteral("embedded:0"), 10000);
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(BrightPixels(upper) > 50, 10000); // the first track is still drawn
    QCOMPARE(Home::Terminate(player.get()), 0);
    QCOMPARE(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(), QStringLiteral("embedded:0"));
}

void TestPlayerEndToEnd::pictureTrackChosenAndRestored_data()
{
    playQuitResume_data();
}

// The media's picture subtitle track (a red block at the bottom centre) is chosen in the
// playback settings pop-up and drawn by either engine; after a quit it is shown again.
void TestPlayerEndToEnd::pictureTrackChosenAndRestored()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::PictureSubtitleClip(QStringLiteral("minute"));
    QVERIFY(!clip.isEmpty());
    Home home;
    const QString started = Home::Started(dll);
    QRect window;
    auto player = home.StartShown(clip, dll, &window);
    QVERIFY(player);
    const QRect lower = LowerLines(window);
    QTest::qWait(1500);
    QCOMPARE(RedPixels(lower), 0); // the track is not shown by itself

    QVERIFY(OpenTrackList(window, dll, TrackList::Subtitle));
    QVERIFY(PressKey("Down"));
    QVERIFY(PressKey("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(),
                              QStringLiteral("embedded:0"), 10000);
    QVERIFY(PressKey("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(RedPixels(lower) > 500, 10000);
    QCOMPARE(Home::Terminate(player.get()), 0);

    auto again = home.Start({clip});
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(started) >= 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!(window = MainWindowOf(again->processId())).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(RedPixels(lower) > 500, 15000);
    QCOMPARE(home.Entry(clip).value(QStringLiteral("subtitle_select")).toString(), QStringLiteral("embedded:0"));
    if (!qEnvironmentVariableIsEmpty("ZV_E2E_SHOTS"))
        GrabScreen(window).save(qEnvironmentVariable("ZV_E2E_SHOTS") + QStringLiteral("/picture_%1.png").arg(dll));
    QCOMPARE(Home::Terminate(again.get()), 0);
}

void TestPlayerEndToEnd::pausedChoiceShownAtOnce_data()
{
    playQuitResume_data();
}

// Paused, a subtitle track chosen in the playback settings pop-up is drawn on the paused
// picture at once, and the one chosen before goes with it; the media stays paused.
void TestPlayerEndToEnd::pausedChoiceShownAtOnce()
{
    QFETCH(int, dll);
    const QString clip = TwoTrackMinute();
    QVERIFY(!clip.isEmpty());
    Home home;
    QRect window;
    auto player = home.StartShown(clip, dll, &window);
    QVERIFY(player);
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
        if (!qEnvironmentVariableIsEmpty("ZV_E2E_SHOTS"))
            GrabScreen(window).save(qEnvironmentVariable("ZV_E2E_SHOTS")
                                    + QStringLiteral("/paused_choice_%1_%2.png").arg(dll).arg(track));
        const QRect shown = track == 1 ? lower : upper;
        const QRect gone = track == 1 ? upper : lower;
        QTRY_VERIFY2_WITH_TIMEOUT(BrightPixels(shown) > 50, qPrintable(QStringLiteral("track %1").arg(track)), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(BrightPixels(gone), 0, 10000);
    }
    if (!qEnvironmentVariableIsEmpty("ZV_E2E_SHOTS"))
        GrabScreen(window).save(qEnvironmentVariable("ZV_E2E_SHOTS") + QStringLiteral("/paused_choice_%1.png").arg(dll));
    // still paused where it was: the place recorded on the way out is the paused one
    QVERIFY(QTest::qWaitFor([&] { return sincePause.elapsed() > 6000; }, 10000));
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject entry = home.Entry(clip);
    QCOMPARE(entry.value(QStringLiteral("subtitle_select")).toString(), QStringLiteral("embedded:0"));
    const int pos = entry.value(QStringLiteral("pos")).toInt();
    QVERIFY2(pos > 0 && pos < 4000, qPrintable(QString::number(pos)));
}

void TestPlayerEndToEnd::pausedSeekPastEndShowsLastPicture_data()
{
    playQuitResume_data();
}

// Paused near the end of a clip, Right pressed again and again shows the last picture (the
// colour bars of the test picture), never a flat grey one; the clip stays paused.
void TestPlayerEndToEnd::pausedSeekPastEndShowsLastPicture()
{
    QFETCH(int, dll);
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("paused_end.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=12", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=12", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
         "aac", "-shortest"});
    QVERIFY(!clip.isEmpty());
    Home home;
    QRect window;
    auto player = home.StartShown(clip, dll, &window);
    QVERIFY(player);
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
        if (!qEnvironmentVariableIsEmpty("ZV_E2E_SHOTS"))
            GrabScreen(window).save(qEnvironmentVariable("ZV_E2E_SHOTS")
                                    + QStringLiteral("/paused_end_%1_%2.png").arg(dll).arg(step));
        QVERIFY2(share > 0.5, qPrintable(QStringLiteral("step %1: %2 of the picture coloured").arg(step).arg(share)));
    }
    QCOMPARE(home.LogCount(QStringLiteral("SlotMediaEnd")), 0); // paused at the end, not ended
    QCOMPARE(Home::Terminate(player.get()), 0);
}

ZV_TEST_MAIN(TestPlayerEndToEnd)
#include "tst_player_e2e_xvfb.moc"
