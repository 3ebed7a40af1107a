// The single-instance hand-off between real player processes. Each case runs the player with
// its own home, runtime folder and temporary folder, so the lock and socket are its own.
#include "SingleAppControl.h"
#include "TestSupport.h"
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
    void absolutePathAsFirstArgument();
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

    // A name that is no valid text: the sender names it as the file system has it.
    const QByteArray badName = QFile::encodeName(media) + "/bad\xff.mp4";
    QVERIFY(::close(::open(badName.constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    QProcess shell;
    shell.setProcessEnvironment(home.Env());
    shell.setWorkingDirectory(media);
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --opt list \"$(printf 'bad\\377.mp4')\" c.mp4"),
                 QStringLiteral(ZV_PLAYER_EXE)});
    QByteArray err;
    QCOMPARE(Finish(&shell, &err), 1);
    QVERIFY2(err.contains("not delivered: bad\xff.mp4"), err.constData());
    QTRY_VERIFY_WITH_TIMEOUT(home.Playlist().contains(media + QStringLiteral("/c.mp4")), 10000);

    QTRY_VERIFY_WITH_TIMEOUT(home.Log().count(QLatin1String("from a second start")) == 6, 10000);
    const QStringList playlist = home.Playlist();
    for (const QString& path : playlist) {
        QVERIFY2(path.startsWith(media + QLatin1Char('/')), qPrintable(path));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(playlist.count(path), 1);
    }
    QCOMPARE(playlist.size(), 7);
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

void TestHandOff::squattedRuntimeFolder()
{
    if (::getuid() != 0)
        QSKIP("making a folder of another user needs root");
    // No runtime folder from the session, and ours in the temporary folder made first by
    // another user, open to all: the player starts on its own, says so once, and leaves
    // nothing there.
    Home home;
    home.Env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString squatted = home.Path() + QStringLiteral("/tmp/ZvPlayer-%1").arg(uint(::getuid()));
    QVERIFY(QDir().mkpath(squatted));
    QCOMPARE(::chmod(QFile::encodeName(squatted).constData(), 0777), 0);
    QCOMPARE(::chown(QFile::encodeName(squatted).constData(), 65534, 65534), 0);

    QProcess* first = home.StartFirst();
    QVERIFY(first);
    QTRY_COMPARE_WITH_TIMEOUT(home.Log().count(QLatin1String("single instance off")), 1, 10000);
    QProcess* second = home.StartFirst({QStringLiteral("/data/second.mp4")});
    QVERIFY(second);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(second->state(), QProcess::Running);
    QTRY_COMPARE_WITH_TIMEOUT(home.Log().count(QLatin1String("single instance off")), 2, 10000);
    QVERIFY(QDir(squatted).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
}

void TestHandOff::absolutePathAsFirstArgument()
{
    Home home;
    const QString file = home.Touch(QStringLiteral("song.mp3"));
    QProcess* first = home.StartFirst({file});
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("open media files: %1").arg(file)), 10000);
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
