// The single-instance hand-off between two real player processes. Each case runs the player
// with its own home and temporary folder, so the segment and semaphore are its own.
#include "SingleAppControl.h"
#include "TestSupport.h"
#include "ZvSystem.h"

#include <QDirIterator>
#include <QProcess>
#include <QSystemSemaphore>
#include <QTemporaryDir>

#include <cstring>
#include <signal.h>

namespace {

class PlayerHome
{
public:
    PlayerHome()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("home"));
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere"));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), Home());
        m_env.insert(QStringLiteral("TMPDIR"), Tmp());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), Home() + QStringLiteral("/.local/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/.config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), Home() + QStringLiteral("/.cache"));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_oldTmp = qgetenv("TMPDIR");
        // This process's own look at the segment uses the same temporary folder.
        qputenv("TMPDIR", Tmp().toLocal8Bit());
    }
    ~PlayerHome()
    {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                // Ended the normal way, so the segment and semaphore go with it.
                ::kill(pid_t(p->processId()), SIGCONT);
                p->terminate();
                if (!p->waitForFinished(10000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
            delete p;
        }
        qputenv("TMPDIR", m_oldTmp);
    }

    QString Home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString Tmp() const { return m_dir.path() + QStringLiteral("/tmp"); }
    QString Elsewhere() const { return m_dir.path() + QStringLiteral("/elsewhere"); }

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
        QDirIterator it(Home(), {QStringLiteral("player.log")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (!it.hasNext())
            return QString();
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // A player that becomes the first one, started and past its start-up log lines.
    QProcess* StartFirst(const QStringList& args = {})
    {
        const int before = Log().count(QLatin1String("app arch:"));
        QProcess* first = Start(args);
        if (!first->waitForStarted(10000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return Log().count(QLatin1String("app arch:")) > before; }, 30000)) {
            qWarning("the player did not start: state %d, stderr: %s", int(first->state()),
                     first->readAllStandardError().constData());
            return nullptr;
        }
        return first;
    }

    static QString Key() { return SingleAppControl::KeyForUser(ZvUtils::ZvSystem::GetBundleIdentifier()); }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QByteArray m_oldTmp;
    QList<QProcess*> m_processes;
};

int Finish(QProcess* p, QByteArray* err = nullptr)
{
    if (!p->waitForFinished(30000))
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
    void twoSendersAtOnce();
    void killedFirstLeavesNoOwner();
    void stoppedFirstMakesSenderFail();
    void malformedSegmentDropped();
    void absolutePathAsFirstArgument();
    void terminateQuitsCleanly_data();
    void terminateQuitsCleanly();
};

void TestHandOff::relativePathFromAnotherFolder()
{
    PlayerHome home;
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
    PlayerHome home;
    QProcess* first = home.Start({});
    QVERIFY(first->waitForStarted(10000));
    // As soon as the segment exists (its key file is there), before the window does.
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(home.Tmp()).entryList({QStringLiteral("qipc_sharedmemory_*")}, QDir::Files | QDir::System).isEmpty(), 20000);
    QProcess* sender = home.Start({QStringLiteral("/data/early.mp4")});
    QCOMPARE(Finish(sender), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/early.mp4")), 20000);
}

void TestHandOff::twoSendersAtOnce()
{
    PlayerHome home;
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

void TestHandOff::killedFirstLeavesNoOwner()
{
    PlayerHome home;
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
    PlayerHome home;
    QProcess* first = home.StartFirst();
    QVERIFY(first);
    ::kill(pid_t(first->processId()), SIGSTOP);
    QProcess* sender = home.Start({QStringLiteral("/data/lost.mp4")});
    QByteArray err;
    QCOMPARE(Finish(sender, &err), 1);
    QVERIFY2(err.contains("does not answer"), err.constData());
    ::kill(pid_t(first->processId()), SIGCONT);
    // The stopped player did not get it later either, and the next sender goes through.
    QProcess* next = home.Start({QStringLiteral("/data/next.mp4")});
    QCOMPARE(Finish(next), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/next.mp4")), 10000);
    QVERIFY(!home.Log().contains(QLatin1String("/data/lost.mp4")));
}

void TestHandOff::malformedSegmentDropped()
{
    PlayerHome home;
    QVERIFY(home.StartFirst());
    QSharedMemory shared(PlayerHome::Key());
    QVERIFY2(shared.attach(), qPrintable(shared.errorString()));
    QVERIFY(shared.lock());
    // A count of 3 and a first string longer than the segment.
    const QByteArray garbage("\x00\x00\x00\x03\x7f\xff\xff\xf0junk", 12);
    memcpy(shared.data(), garbage.constData(), size_t(garbage.size()));
    QVERIFY(shared.unlock());
    QSystemSemaphore semaphore(PlayerHome::Key() + QStringLiteral("_Semaphore"), 0, QSystemSemaphore::Open);
    QVERIFY(semaphore.release());
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("dropped a malformed hand-off segment")), 10000);
    shared.detach();
    QProcess* sender = home.Start({QStringLiteral("/data/fine.mp4")});
    QCOMPARE(Finish(sender), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QLatin1String("open media files: /data/fine.mp4")), 10000);
}

void TestHandOff::absolutePathAsFirstArgument()
{
    PlayerHome home;
    const QString file = home.Elsewhere() + QStringLiteral("/song.mp3");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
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
    PlayerHome home;
    const QString data = home.Home() + QStringLiteral("/.local/share/ZvPlayer");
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

    // The segment went with it: the next start is first at once.
    QProcess* next = home.StartFirst();
    QVERIFY(next);
    QCOMPARE(next->state(), QProcess::Running);
}

ZV_TEST_MAIN(TestHandOff)
#include "tst_handoff.moc"
