// The temporary home every test program gets: whatever the program and the programs it starts
// put in the temporary folder goes with it (names in no encoding, folders without write
// permission, a folder made to be kept), however the program ends: normally, with a failed
// check, by an abort, or killed together with what it started, as a runner's time-out does.
// What the program started may still write there while it runs: the home waits for it.

#include "TestSupport.h"

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kChildVariable = "ZV_TEST_TEMPHOME_END";

// The names in a folder, read as the file system has them (QDir skips a name that is not valid
// in the locale's encoding).
QStringList Entries(const QString& folder)
{
    QStringList names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QString::fromLatin1(entry->d_name);
        }
        ::closedir(dir);
    }
    names.sort();
    return names;
}

// The child's failing test.
class Failing : public QObject
{
    Q_OBJECT
private slots:
    void check() { QVERIFY(false); }
};

// The child: a test program that fills its temporary folder, starts a program that writes
// there and keeps running, says that program's pid, and ends the way it is told.
int RunChild(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    const QByteArray tmp = QFile::encodeName(QDir::tempPath());
    ::mkdir((tmp + "/caf\xe9").constData(), 0700);
    ::close(::open((tmp + "/caf\xe9/d\xe9j\xe0").constData(), O_WRONLY | O_CREAT, 0600));
    ::mkdir((tmp + "/locked").constData(), 0700);
    ::close(::open((tmp + "/locked/file").constData(), O_WRONLY | O_CREAT, 0600));
    ::chmod((tmp + "/locked").constData(), 0500);
    QTemporaryDir kept;
    kept.setAutoRemove(false);
    QFile(kept.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);

    QProcess writer;
    writer.start(QStringLiteral("/bin/sh"), {"-c", "touch \"$TMPDIR/from-writer\"; echo ready; exec sleep 600"});
    if (!writer.waitForReadyRead(30000))
        return 3;
    printf("WRITER %lld\n", writer.processId());
    fflush(stdout);

    const QByteArray end = qgetenv(kChildVariable);
    if (end == "abort") {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    if (end == "killed") {
        for (;;)
            ::pause();
    }
    if (end == "failed check") {
        Failing failing;
        return QTest::qExec(&failing, 1, argv);
    }
    return 0;
}

} // namespace

class TestTempHome : public QObject
{
    Q_OBJECT
private slots:
    void leavesNothing_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("normal end") << QByteArray("normal end");
        QTest::newRow("failed check") << QByteArray("failed check");
        QTest::newRow("abort") << QByteArray("abort");
        QTest::newRow("killed") << QByteArray("killed");
    }
    void leavesNothing()
    {
        QFETCH(QByteArray, end);
        QTemporaryDir outer; // the child's temporary folder
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), outer.path());
        env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(end));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
        QByteArray line;
        while (!line.startsWith("WRITER ") && child.waitForReadyRead(30000))
            line = child.readLine().trimmed();
        const pid_t writer = pid_t(line.mid(7).toLongLong());
        QVERIFY2(writer > 0, line.constData());
        struct Stop {
            pid_t pid;
            ~Stop() { ::kill(pid, SIGKILL); }
        } stopWriter{writer};

        // One home; what the child and its program wrote is in it.
        const QStringList homes = Entries(outer.path());
        QCOMPARE(homes.size(), 1);
        const QString home = outer.filePath(homes.first());
        QVERIFY(QFile::exists(home + QStringLiteral("/tmp/from-writer")));
        QCOMPARE(Entries(home + QStringLiteral("/tmp")).size(), 4);

        if (end == "killed") {
            ::kill(pid_t(child.processId()), SIGKILL);
            ::kill(writer, SIGKILL);
        }
        QVERIFY(child.waitForFinished(30000));
        if (end == "normal end" || end == "failed check") {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), end == "normal end" ? 0 : 1);
            // Gone by the time the program has ended.
            QCOMPARE(Entries(outer.path()), QStringList());
            return;
        }
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        if (end == "abort") {
            // Its program still runs and may write: the home stays until it has gone.
            QVERIFY(QFile::exists(home + QStringLiteral("/tmp/from-writer")));
            ::kill(writer, SIGKILL);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Entries(outer.path()), QStringList(), 30000);
    }
};

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        return RunChild(argc, argv);
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    TestTempHome tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_temphome.moc"
