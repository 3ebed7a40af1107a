// The real player under a virtual X server: a file given on the command line plays, SIGTERM
// quits cleanly and records the position, and the next start resumes there; two files in Play
// List order play one after the other and the surface returns home; a missing file and a
// refused URL give their toasts and invalid entries while the player stays responsive; a sound
// track chosen is played again at the next start; a stream that breaks off is told and stays a
// good entry with its place. Both engines. (The pictures and subtitle tracks on the screen:
// tst_player_tracks_xvfb.)

#include "PlayerXTestUtil.h"
#include "ZvNameCodec.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using namespace PlayerXTest;

namespace {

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

using Home = PlayerProcessHome;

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
    void filesAfterDoubleDash_data();
    void filesAfterDoubleDash();
    void resumesAudioTrack_data();
    void resumesAudioTrack();
    void droppedStreamTellsAndKeepsPlace_data();
    void droppedStreamTellsAndKeepsPlace();
};

void TestPlayerEndToEnd::playQuitResume_data()
{
    EngineRows();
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
    auto player = home.StartPlaying({clip}, dll);
    QVERIFY(player);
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
    const ZvTest::RefusedPort refusedPort;
    const quint16 port = refusedPort.port();
    QVERIFY(port != 0);
    Home home;
    home.SetEngine(dll);

    // Two clips in the default Play List order: the first plays to its end, the second follows,
    // and at its end the surface goes home.
    auto player = home.Start({first, second});
    QVERIFY(player);
    const QString started = Home::Started(dll);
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

    auto player = home.StartPlaying({url}, dll);
    QVERIFY(player);
    QVERIFY(home.Log().contains(QStringLiteral("path=http://127.0.0.1:%1/a.mp4 suffix=mp4 isVideo=1").arg(port)));
    // A refused address makes the engines report it (libVLC names the MRL it could not open).
    const ZvTest::RefusedPort refusedPort;
    QVERIFY(refusedPort.port() != 0);
    const QString refused = QStringLiteral("http://viewer:%1@127.0.0.1:%2/b.mp4?token=%3")
                                .arg(QString::fromLatin1(password))
                                .arg(refusedPort.port())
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
    QDirIterator it(home.Path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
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
    // The toolbar docked under the picture, where the Stop button is found.
    home.Prepare(dll, false);

    auto player = home.StartPlaying({clip}, dll);
    QVERIFY(player);
    const QString started = Home::Started(dll);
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

    // A first play puts the clip in the playlist.
    auto first = home.StartPlaying({clip}, dll);
    QVERIFY(first);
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
    const QByteArray latin = QFile::encodeName(home.Path()) + "/caf\xe9 d\xe9j\xe0 vu.mp4";
    const QString latinText = QFile::decodeName(latin);
    QVERIFY(QFile::copy(clip, latinText));
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(latin)));
    for (const char* name : {"-platform", "offscreen"})
        QVERIFY(QFile::copy(clip, home.Path() + QLatin1Char('/') + QLatin1String(name)));

    auto player = home.Start({QStringLiteral("--"), latinText, QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(!MainWindowOf(player->processId()).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(Home::Started(dll)) >= 1, 30000);
    QCOMPARE(Home::Terminate(player.get()), 0);
    // The first file played (its length is known); the other two are in the playlist.
    const QJsonObject played = home.Entry(latinText);
    QVERIFY2(played.value(QStringLiteral("duration")).toInt() > 0, qPrintable(QJsonDocument(played).toJson()));
    QCOMPARE(played.value(QStringLiteral("valid")).toBool(), true);
    for (const QString& path : {home.Path() + QStringLiteral("/-platform"), home.Path() + QStringLiteral("/offscreen")})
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
    home.Prepare(dll, false);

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
    // whether the end of the file can be read (byte ranges): only then is the length known
    QTest::addColumn<bool>("ranges");
    for (const int dll : {0, 1}) {
        const char* engine = dll ? "qtav" : "vlc";
        QTest::addRow("%s mp4", engine) << dll << "mp4" << true;
        QTest::addRow("%s ts", engine) << dll << "ts" << true;
        QTest::addRow("%s ts without ranges", engine) << dll << "ts" << false;
    }
}

// A network film whose server goes away part way: the toast says the stream ended early, the
// home page returns, and the place reached is kept for the next time (never reset to the start
// as at an end), for an MP4 stream and for an MPEG-TS one, which states no length of its own.
// The entry stays a good one (it played), with the film's length as it was known, never the
// part received: none where no length was ever known.
void TestPlayerEndToEnd::droppedStreamTellsAndKeepsPlace()
{
    QFETCH(int, dll);
    QFETCH(QString, container);
    QFETCH(bool, ranges);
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
        serverArgs << (ranges ? "--tail" : "--no-ranges") << "--pace=8";
    const int port = ZvTest::StartPortServer(server, serverArgs);
    QVERIFY(port > 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/stream_cut.%2").arg(port).arg(container);
    // the cut lies at 45 %: 3.6 s into the MP4 clip, 13.5 s into the transport stream
    const int cutMs = ts ? 13500 : 3600;
    Home home;
    home.SetEngine(dll);
    auto player = home.StartPlaying({url}, dll);
    QVERIFY(player);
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
    QVERIFY2(entry.value(QStringLiteral("valid")).toBool(), qPrintable(QJsonDocument(entry).toJson()));
    const int duration = entry.value(QStringLiteral("duration")).toInt();
    QVERIFY2(ranges ? qAbs(duration - seconds * 1000) < 1500 : duration <= 0, qPrintable(QJsonDocument(entry).toJson()));
    server.kill();
    server.waitForFinished();
}

ZV_TEST_MAIN(TestPlayerEndToEnd)
#include "tst_player_e2e_xvfb.moc"
