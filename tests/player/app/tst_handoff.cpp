// The single-instance hand-off between real player processes. Each case runs the player with
// its own home, runtime folder and temporary folder, so the lock and socket are its own.
#include "SingleAppControl.h"
#include "TestSupport.h"
#include "ZvNameCodec.h"
#include "ZvSystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <QUrl>

#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Home : public ZvTest::PlayerHome
{
public:
    Home()
    {
        QDir().mkpath(Elsewhere());
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    ~Home()
    {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                // Ended the normal way, so the socket goes with it.
                ::kill(pid_t(p->processId()), SIGCONT);
                p->terminate();
                if (!p->waitForFinished(10000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
            delete p;
        }
    }

    QString Elsewhere() const { return m_dir.path() + QStringLiteral("/elsewhere"); }
    QProcessEnvironment& Env() { return m_env; }

    // An empty file (folders made) below Elsewhere(); its absolute path.
    QString Touch(const QString& relative) const
    {
        const QString path = Elsewhere() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }

    QProcess* Start(const QStringList& args, const QString& workingDir = QString())
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(workingDir.isEmpty() ? m_dir.path() : workingDir);
        p->setProgram(QStringLiteral(ZV_PLAYER_EXE));
        p->setArguments(args);
        p->start();
        m_processes << p;
        return p;
    }

    QString Log() const
    {
        QFile f(Find(QStringLiteral("player.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A player that becomes the first one, started and past its start-up log lines.
    QProcess* StartFirst(const QStringList& args = {}, const QString& workingDir = QString())
    {
        const int before = Log().count(QLatin1String("app arch:"));
        QProcess* first = Start(args, workingDir);
        if (!first->waitForStarted(10000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return Log().count(QLatin1String("app arch:")) > before; }, 30000)) {
            qWarning("the player did not start: state %d, stderr: %s", int(first->state()),
                     first->readAllStandardError().constData());
            return nullptr;
        }
        return first;
    }

    // The paths in the stored playlist.
    QStringList Playlist() const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        QStringList paths;
        if (!f.open(QIODevice::ReadOnly))
            return paths;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            paths << v.toObject().value(QStringLiteral("path")).toString();
        return paths;
    }

    QString SocketPath() const
    {
        return Runtime() + QLatin1Char('/')
            + SingleAppControl::KeyForUser(ZvUtils::ZvSystem::GetBundleIdentifier()) + QStringLiteral(".sock");
    }

private:
    QList<QProcess*> m_processes;
};

int Finish(QProcess* p, QByteArray* err = nullptr)
{
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(30000))
        return -1;
    if (err)
        *err = p->readAllStandardError();
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
}

} // namespace

class TestHandOff : public QObject
{
    Q_OBJECT
private slots:
    void relativePathFromAnotherFolder();
    void senderDuringStartUp();
    void twoStartsRaceAFirstStart();
    void twoSendersAtOnce();
    void burstOfSecondStarts();
    void killedFirstLeavesNoOwner();
    void stoppedFirstMakesSenderFail();
    void malformedHandOffDropped();
    void installerWhilePlayerRuns();
    void argumentTable();
    void deliveredWhileToolWindowOpen();
    void squattedRuntimeFolder();
    void noTrustedPlaceRunsAlone();
    void runtimeFolderMovedAside();
    void absolutePathAsFirstArgument();
    void optionWordsInPaths();
    void senderRacesQuittingPlayer();
    void terminateQuitsCleanly_data();
    void terminateQuitsCleanly();
};

void TestHandOff::relativePathFromAnotherFolder()
{
    Home home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    QProcess* sender = home.Start({QStringLiteral("clip one.mp4")}, home.Elsewhere());
    QCOMPARE(Finish(sender), 0);
    const QString expected = QStringLiteral("open media files: %1/clip one.mp4").arg(home.Elsewhere());
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(expected), 10000);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestHandOff::senderDuringStartUp()
{
    Home home;
    QProcess* first = home.Start({});
    QVERIFY(first->waitForStarted(10000));
    // As soon as the socket exists, before the window does.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.SocketPath()), 20000);
    QProcess* sender = home.Start({QStringLiteral("/data/early.mp4")});
    QCOMPARE(Finish(sender), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/early.mp4")), 20000);
}

void TestHandOff::twoStartsRaceAFirstStart()
{
    // No player yet: three starts at once make one player, and it gets all three files.
    Home home;
    QList<QProcess*> starts;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << home.Touch(QStringLiteral("race%1.mp4").arg(i));
        starts << home.Start({QStringLiteral("--opt"), QStringLiteral("list"), files.last()});
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::count_if(starts.begin(), starts.end(),
                                           [](QProcess* p) { return p->state() == QProcess::NotRunning; })
                                 == 2,
                             30000);
    for (QProcess* p : starts) {
        if (p->state() == QProcess::NotRunning)
            QCOMPARE(Finish(p), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().count(QLatin1String("app arch:")) == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().size() == 3, 20000);
    for (const QString& f : files)
        QCOMPARE(home.Playlist().count(f), 1);
    QCOMPARE(home.Log().count(QLatin1String("from a second start")), 2);
}

void TestHandOff::twoSendersAtOnce()
{
    Home home;
    QVERIFY(home.StartFirst());
    QProcess* a = home.Start({QStringLiteral("/data/a.mp4")});
    QProcess* b = home.Start({QStringLiteral("/data/b.mp4")});
    QCOMPARE(Finish(a), 0);
    QCOMPARE(Finish(b), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().count(QLatin1String("open media files: /data/a.mp4")) == 1
                                 && home.Log().count(QLatin1String("open media files: /data/b.mp4")) == 1,
                             10000);
    // Nothing arrives twice later on.
    QProcess* c = home.Start({QStringLiteral("/data/c.mp4")});
    QCOMPARE(Finish(c), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/c.mp4")), 10000);
    QCOMPARE(home.Log().count(QLatin1String("open media files: /data/a.mp4")), 1);
    QCOMPARE(home.Log().count(QLatin1String("open media files: /data/b.mp4")), 1);
}

void TestHandOff::burstOfSecondStarts()
{
    // A file manager opening many files at once: one player, every file handed over once.
    Home home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    constexpr int kStarts = 50;
    QStringList files;
    for (int i = 0; i < kStarts; ++i)
        files << home.Touch(QStringLiteral("burst%1.mp4").arg(i));
    // All at once from a shell, as a file manager does; each start reports its result.
    QProcess shell;
    shell.setProcessEnvironment(home.Env());
    shell.setWorkingDirectory(home.Elsewhere());
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("i=0; while [ $i -lt %1 ]; do (\"$0\" --opt list burst$i.mp4; echo \"rc=$?\") & "
                                "i=$((i+1)); done; wait")
                     .arg(kStarts),
                 QStringLiteral(ZV_PLAYER_EXE)});
    QVERIFY(shell.waitForFinished(120000));
    const QByteArray out = shell.readAll();
    QVERIFY2(out.count("rc=0\n") == kStarts && out.size() == kStarts * 5, out.constData());
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().count(QLatin1String("from a second start")) == kStarts, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().size() == kStarts, 20000);
    for (const QString& f : files)
        QCOMPARE(home.Playlist().count(f), 1);
    QCOMPARE(home.Log().count(QLatin1String("app arch:")), 1);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestHandOff::killedFirstLeavesNoOwner()
{
    Home home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(10000));
    QProcess* next = home.StartFirst();
    QVERIFY(next);
    QCOMPARE(next->state(), QProcess::Running);
    // And it reads what a later start hands over.
    QProcess* sender = home.Start({QStringLiteral("/data/after.mp4")});
    QCOMPARE(Finish(sender), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/after.mp4")), 10000);
}

void TestHandOff::stoppedFirstMakesSenderFail()
{
    Home home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    ::kill(pid_t(first->processId()), SIGSTOP);
    QProcess* sender = home.Start({QStringLiteral("/data/lost.mp4")});
    QByteArray err;
    QCOMPARE(Finish(sender, &err), 1);
    QVERIFY2(err.contains("does not answer"), err.constData());
    QVERIFY2(err.contains("not delivered: /data/lost.mp4"), err.constData());
    ::kill(pid_t(first->processId()), SIGCONT);
    // The stopped player did not act on it later either, and the next sender goes through.
    QProcess* next = home.Start({QStringLiteral("/data/next.mp4")});
    QCOMPARE(Finish(next), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/next.mp4")), 10000);
    QVERIFY(!home.Log().contains(QLatin1String("/data/lost.mp4")));
}

void TestHandOff::malformedHandOffDropped()
{
    Home home;
    QVERIFY(home.StartFirst());
    QLocalSocket socket;
    socket.connectToServer(home.SocketPath());
    QVERIFY2(socket.waitForConnected(5000), qPrintable(socket.errorString()));
    // A list of 12 bytes: a count of 3 and a first string longer than the list.
    socket.write(QByteArray("\x00\x00\x00\x0c\x00\x00\x00\x03\x7f\xff\xff\xf0junk", 16));
    QVERIFY(socket.waitForReadyRead(5000));
    QCOMPARE(socket.read(1), QByteArray("M"));
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("dropped a malformed hand-off")), 10000);
    QProcess* sender = home.Start({QStringLiteral("/data/fine.mp4")});
    QCOMPARE(Finish(sender), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/fine.mp4")), 10000);
}

void TestHandOff::installerWhilePlayerRuns()
{
    // The installer options run in their own process with their own result; nothing reaches
    // the running player.
    Home home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    QByteArray err;
    // No desktop entry is installed in this home: the claim cannot be confirmed.
    QCOMPARE(Finish(home.Start({QStringLiteral("--install"), QStringLiteral("1")}, home.Elsewhere()), &err), 1);
    QVERIFY2(err.contains("could not be made the default application"), err.constData());
    QCOMPARE(Finish(home.Start({QStringLiteral("--uninstall"), QStringLiteral("0")}, home.Elsewhere())), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("uninstall option :0")), 10000);
    QVERIFY(home.Log().contains(QLatin1String("install option :1")));
    QVERIFY(!home.Log().contains(QLatin1String("from a second start")));
    QVERIFY(home.Playlist().isEmpty());
    QCOMPARE(first->state(), QProcess::Running);
}

void TestHandOff::argumentTable()
{
    // Each handed-over argument arrives as the right absolute path, or the sender names it and
    // ends with 1. The first start's relative path is made absolute too.
    Home home;
    const QString media = home.Elsewhere();
    const QString firstFile = home.Touch(QStringLiteral("first.mp4"));
    QVERIFY(home.StartFirst({QStringLiteral("--opt"), QStringLiteral("list"), QStringLiteral("first.mp4")}, media));
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().contains(firstFile), 10000);

    struct Row
    {
        QStringList args;
        int exitCode;
        QStringList arrives;
        QByteArray named;
    };
    const QString dash = home.Touch(QStringLiteral("-dash.mp4"));
    const QString spaced = home.Touch(QStringLiteral("a b.mp4"));
    const QString inFolderA = home.Touch(QStringLiteral("folder/A.mkv"));
    const QString inFolderB = home.Touch(QStringLiteral("folder/b.mp3"));
    home.Touch(QStringLiteral("folder/notes.txt"));
    const QString viaUri = home.Touch(QStringLiteral("uri.mp4"));
    home.Touch(QStringLiteral("c.mp4"));
    const QList<Row> rows = {
        {{"--opt", "list", "-dash.mp4"}, 0, {dash}, {}},
        {{"--opt", "list", "file://localhost" + QString(QUrl::toPercentEncoding(viaUri, "/"))}, 0, {viaUri}, {}},
        {{"--opt", "list", "a b.mp4", "folder"}, 0, {spaced, inFolderA, inFolderB}, {}},
        {{"--opt", "garbage", "kept-out.mp4"}, 1, {}, "not delivered: kept-out.mp4"},
        {{"--opt", "list", "-nonsense"}, 1, {}, "not delivered: -nonsense"},
    };
    for (const Row& row : rows) {
        QByteArray err;
        QCOMPARE(Finish(home.Start(row.args, media), &err), row.exitCode);
        QVERIFY2(err.contains(row.named), err.constData());
        for (const QString& path : row.arrives)
            QTRY_VERIFY2_WITH_TIMEOUT(home.Playlist().contains(path), qPrintable(path), 10000);
    }

    // A name that is not valid UTF-8 (an old archive's Latin-1): handed over with its bytes,
    // it names the same file in the running player.
    const QByteArray badName = QFile::encodeName(media) + "/bad\xff.mp4";
    QVERIFY(::close(::open(badName.constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    QProcess shell;
    shell.setProcessEnvironment(home.Env());
    shell.setWorkingDirectory(media);
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --opt list \"$(printf 'bad\\377.mp4')\" c.mp4"),
                 QStringLiteral(ZV_PLAYER_EXE)});
    QByteArray err;
    QCOMPARE(Finish(&shell, &err), 0);
    QVERIFY2(!err.contains("not delivered"), err.constData());
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().contains(media + QStringLiteral("/c.mp4")), 10000);
    QVERIFY(ZvUtils::ZvNameCodec::Install());
    const QString badText = QFile::decodeName(badName);
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().contains(badText), 10000);
    QCOMPARE(QFile::encodeName(badText), badName);

    QTRY_VERIFY_WITH_TIMEOUT(home.Log().count(QLatin1String("from a second start")) == 6, 10000);
    const QStringList playlist = home.Playlist();
    for (const QString& path : playlist) {
        QVERIFY2(path.startsWith(media + QLatin1Char('/')), qPrintable(path));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(playlist.count(path), 1);
    }
    QCOMPARE(playlist.size(), 8);
}

void TestHandOff::deliveredWhileToolWindowOpen()
{
    Home home;
    QVERIFY(home.StartFirst());
    const QString clip = ZvTest::Fixture(QStringLiteral("clip.mp4"));
    QCOMPARE(Finish(home.Start({QStringLiteral("--opt"), QStringLiteral("edit"), clip})), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("tool 0 requested")), 10000);
    const QString opened = home.Touch(QStringLiteral("opened.mp4"));
    const QString forTool = home.Touch(QStringLiteral("for-tool.mp4"));
    QCOMPARE(Finish(home.Start({opened})), 0);
    QCOMPARE(Finish(home.Start({QStringLiteral("--opt"), QStringLiteral("decode"), forTool})), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().contains(opened) && home.Playlist().contains(forTool), 10000);
    // The open tools window kept its file.
    QCOMPARE(home.Log().count(QLatin1String("tool 0 requested")), 1);
    QVERIFY(!home.Log().contains(QLatin1String("tool 1 requested")));
}

namespace {

// Makes a folder look as if another user made it first: owned by another user and open to all
// (as root), else a link in its place (the same refusal).
bool Squat(const QString& folder, const QString& elsewhere)
{
    if (::getuid() == 0) {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0777) == 0
            && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
    }
    return QDir().mkpath(elsewhere) && QFile::link(elsewhere, folder);
}

} // namespace

void TestHandOff::squattedRuntimeFolder()
{
    // No runtime folder from the session, and ours in the temporary folder made first by
    // another user: the lock and socket go to a private folder in the user's cache folder, so
    // there is still one player, and nothing is left in the squatted folder.
    Home home;
    home.Env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString squatted = home.Path() + QStringLiteral("/tmp/ZvPlayer-%1").arg(uint(::getuid()));
    QVERIFY(Squat(squatted, home.Path() + QStringLiteral("/other")));

    QProcess* first = home.StartFirst();
    QVERIFY(first);
    QCOMPARE(Finish(home.Start({QStringLiteral("/data/second.mp4")})), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/second.mp4")), 10000);
    QCOMPARE(home.Log().count(QLatin1String("app arch:")), 1);
    QVERIFY(!home.Log().contains(QLatin1String("single instance off")));
    const QString fallback = home.Path() + QStringLiteral("/.cache/ZvPlayer-run");
    QVERIFY(QFileInfo::exists(fallback + QLatin1Char('/')
                              + SingleAppControl::KeyForUser(ZvUtils::ZvSystem::GetBundleIdentifier())
                              + QStringLiteral(".sock")));
    QVERIFY(QDir(squatted).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
}

void TestHandOff::noTrustedPlaceRunsAlone()
{
    // No place can be trusted: each start runs on its own and tells the user, and the players
    // started at once keep every one's files in the shared playlist.
    Home home;
    home.Env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QVERIFY(Squat(home.Path() + QStringLiteral("/tmp/ZvPlayer-%1").arg(uint(::getuid())), home.Path() + QStringLiteral("/other")));
    QVERIFY(Squat(home.Path() + QStringLiteral("/.cache/ZvPlayer-run"), home.Path() + QStringLiteral("/other2")));

    constexpr int kStarts = 6;
    QList<QProcess*> players;
    QStringList files;
    for (int i = 0; i < kStarts; ++i) {
        files << home.Touch(QStringLiteral("alone%1.mp4").arg(i));
        players << home.Start({QStringLiteral("--opt"), QStringLiteral("list"), files.last()});
    }
    QTRY_COMPARE_WITH_TIMEOUT(home.Log().count(QLatin1String("single instance off: the user is told")), kStarts, 60000);
    QCOMPARE(home.Log().count(QLatin1String("single instance off, starting on its own")), kStarts);
    for (QProcess* p : players) {
        QCOMPARE(p->state(), QProcess::Running);
        ::kill(pid_t(p->processId()), SIGTERM);
    }
    for (QProcess* p : players)
        QCOMPARE(Finish(p), 0);
    const QStringList playlist = home.Playlist();
    for (const QString& f : files)
        QVERIFY2(playlist.count(f) == 1, qPrintable(playlist.join(QLatin1Char(' '))));
}

void TestHandOff::runtimeFolderMovedAside()
{
    // No runtime folder from the session and the temporary folder one every user may write
    // into (no sticky bit): another user could move a folder of ours there aside while the
    // player runs. The player keeps its lock and socket where that cannot happen, so moving
    // everything in the temporary folder aside under a running player never makes the next
    // start a second player.
    Home home;
    home.Env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString tmp = home.Path() + QStringLiteral("/tmp");
    QCOMPARE(::chmod(QFile::encodeName(tmp).constData(), 0777), 0);
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    QDir folder(tmp);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY(folder.rename(name, name + QStringLiteral(".moved")));

    QCOMPARE(Finish(home.Start({QStringLiteral("/data/second.mp4")})), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/second.mp4")), 10000);
    QCOMPARE(home.Log().count(QLatin1String("app arch:")), 1);
    QVERIFY(!home.Log().contains(QLatin1String("single instance off")));
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!QFileInfo::exists(tmp + QStringLiteral("/ZvPlayer-%1").arg(uint(::getuid()))));
}

void TestHandOff::absolutePathAsFirstArgument()
{
    Home home;
    const QString file = home.Touch(QStringLiteral("song.mp3"));
    QProcess* first = home.StartFirst({file});
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("open media files: %1").arg(file)), 10000);
}

void TestHandOff::optionWordsInPaths()
{
    // Words of the command line's grammar inside folder and file names, existing and missing:
    // every one is a path, on a first start and handed to a running player alike.
    Home home;
    const QString media = home.Elsewhere();
    struct Row
    {
        QStringList args;   // as given, from the media folder
        QStringList opened; // absolute paths
    };
    QList<Row> rows;
    for (const QString& mode : {QStringLiteral("first"), QStringLiteral("handed")}) {
        const QString dir = media + QLatin1Char('/') + mode;
        const QString usb = dir + QStringLiteral("/usb/auto-run.mp4"); // missing
        const QString f199 = home.Touch(mode + QStringLiteral("/f199.mp4"));
        const QString inFolder = home.Touch(mode + QStringLiteral("/auto-run/a.mp4"));
        const QString list = home.Touch(mode + QStringLiteral("/list"));
        const QString listMissing = dir + QStringLiteral("/list/b.mp4");
        const QString opt = home.Touch(mode + QStringLiteral("/--opt/c.mp4"));
        const QString optMissing = dir + QStringLiteral("/--opt/list.mp4");
        const QString dashI = home.Touch(mode + QStringLiteral("/-i.mp4"));
        const QString dashIMissing = dir + QStringLiteral("/-i/d.mp4");
        const QString install = home.Touch(mode + QStringLiteral("/--install.mp4"));
        const QString installMissing = dir + QStringLiteral("/--install/1");
        rows = {
            {{usb, mode + QStringLiteral("/f199.mp4")}, {usb, f199}},
            {{inFolder, mode + QStringLiteral("/list"), listMissing}, {inFolder, list, listMissing}},
            {{mode + QStringLiteral("/--opt/c.mp4"), optMissing}, {opt, optMissing}},
            {{QStringLiteral("./%1/-i.mp4").arg(mode), dashIMissing}, {dashI, dashIMissing}},
            {{QStringLiteral("--"), mode + QStringLiteral("/--install.mp4"), installMissing}, {install, installMissing}},
        };
        QProcess* running = nullptr;
        if (mode == QLatin1String("handed")) {
            running = home.StartFirst();
            QVERIFY(running);
        }
        for (const Row& row : rows) {
            const QString opened = QStringLiteral("open media files: ") + row.opened.join(QStringLiteral(" | "));
            const int before = home.Log().count(opened);
            QProcess* p = home.Start(row.args, media);
            if (running) {
                QByteArray err;
                QCOMPARE(Finish(p, &err), 0);
                QVERIFY2(err.isEmpty(), err.constData());
            }
            QTRY_VERIFY2_WITH_TIMEOUT(home.Log().count(opened) == before + 1, qPrintable(opened), 30000);
            for (const QString& path : row.opened)
                QTRY_VERIFY2_WITH_TIMEOUT(home.Playlist().contains(path), qPrintable(path), 10000);
            if (!running) {
                ::kill(pid_t(p->processId()), SIGTERM);
                QCOMPARE(Finish(p), 0);
            }
        }
        if (running)
            QCOMPARE(running->state(), QProcess::Running);
    }
}

void TestHandOff::senderRacesQuittingPlayer()
{
    // A start hands its file over while the running player quits: the file ends in the next
    // player's playlist (taken by the quitting player, or this start became the player), or
    // the start names it and ends with 1. Never confirmed and then dropped.
    Home home;
    const int asked = qEnvironmentVariableIntValue("ZV_RACE_ROUNDS");
    const int rounds = asked > 0 ? asked : 16;
    QProcess* player = home.StartFirst();
    QVERIFY(player);
    QStringList kept;
    int named = 0;
    int became = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString file = QStringLiteral("/data/race%1.mp4").arg(round);
        const int started = home.Log().count(QLatin1String("app arch:"));
        QProcess* sender = home.Start({QStringLiteral("--opt"), QStringLiteral("list"), file});
        // The player is told to quit a little later each round, so that the list arrives
        // before, while and after it leaves.
        QProcess killer;
        killer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep %1.%2; kill -TERM %3")
                                                                            .arg(round % 12 / 10)
                                                                            .arg(round % 12 % 10)
                                                                            .arg(player->processId())});
        QVERIFY(killer.waitForFinished(10000));
        QCOMPARE(Finish(player), 0);
        // The sender ends, or it is the next player.
        QTRY_VERIFY_WITH_TIMEOUT(sender->state() == QProcess::NotRunning
                                     || home.Log().count(QLatin1String("app arch:")) > started,
                                 30000);
        if (sender->state() == QProcess::NotRunning) {
            QByteArray err;
            const int rc = Finish(sender, &err);
            if (rc == 1) {
                QVERIFY2(err.contains("not delivered: " + file.toUtf8()), err.constData());
                ++named;
            } else {
                QVERIFY2(rc == 0, err.constData());
                kept << file;
            }
            player = home.StartFirst();
            QVERIFY(player);
        } else {
            ++became;
            kept << file;
            player = sender;
        }
    }
    qInfo("%d rounds: %d handed over, %d senders became the player, %d named as not delivered", rounds,
          int(kept.size()) - became, became, named);
    ::kill(pid_t(player->processId()), SIGTERM);
    QCOMPARE(Finish(player), 0);
    const QStringList playlist = home.Playlist();
    for (const QString& file : kept)
        QVERIFY2(playlist.contains(file), qPrintable(file));
}

void TestHandOff::terminateQuitsCleanly_data()
{
    QTest::addColumn<bool>("clearRecord");
    QTest::newRow("playlist kept") << false;
    QTest::newRow("clear_record on") << true;
}

void TestHandOff::terminateQuitsCleanly()
{
    QFETCH(bool, clearRecord);
    Home home;
    const QString data = home.Path() + QStringLiteral("/.local/share/ZvPlayer");
    QVERIFY(QDir().mkpath(data + QStringLiteral("/setting")));
    QFile ini(data + QStringLiteral("/setting/setting.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(clearRecord ? "[General]\nclear_record=true\n" : "[General]\nclear_record=false\n");
    ini.close();

    QProcess* first = home.StartFirst({QStringLiteral("/data/kept.mp4")});
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/kept.mp4")), 10000);
    ::kill(pid_t(first->processId()), SIGTERM);
    QCOMPARE(Finish(first), 0);
    const QString log = home.Log();
    QVERIFY(log.contains(QLatin1String("signal 15: quitting")));
    QVERIFY(log.contains(QLatin1String("app exit")));
    QFile list(data + QStringLiteral("/av/avfiles.json"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll().contains("/data/kept.mp4"), !clearRecord);

    // The socket went with it: the next start is first at once.
    QVERIFY(!QFileInfo::exists(home.SocketPath()));
    QProcess* next = home.StartFirst();
    QVERIFY(next);
    QCOMPARE(next->state(), QProcess::Running);
}

ZV_TEST_MAIN(TestHandOff)
#include "tst_handoff.moc"
