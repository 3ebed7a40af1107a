// The runner that starts an export's program: exit codes and crashes, the error output complete
// when the end is announced (also far beyond a pipe's buffer), the input, the working folder,
// asking the program to stop, and programs that cannot be started.

#include "ChildRunner.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>

using ZvTool::ChildRunner;

namespace {

// True when no process of that id is left (not even one waiting to be collected).
bool Gone(qint64 pid)
{
    return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace

class TestChildRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QProcess::ExitStatus>(); }

    void runs_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("errorOutput"); // "<n bytes>" for a length only

        QTest::newRow("exit code") << "echo one >&2; printf two >&2; exit 3" << QByteArray() << ""
                                   << int(QProcess::NormalExit) << 3 << QByteArray("one\ntwo");
        // Far more than a pipe holds, all of it written just before the end.
        QTest::newRow("flood") << "head -c 300000 /dev/zero | tr '\\0' x >&2" << QByteArray() << ""
                               << int(QProcess::NormalExit) << 0 << QByteArray("<300000 bytes>");
        QTest::newRow("crash") << "kill -SEGV $$" << QByteArray() << "" << int(QProcess::CrashExit) << int(SIGSEGV)
                               << QByteArray();
        QTest::newRow("input") << "read a; echo \"got $a\" >&2" << QByteArray("y\n") << ""
                               << int(QProcess::NormalExit) << 0 << QByteArray("got y\n");
        QTest::newRow("working folder") << "pwd >&2" << QByteArray() << "" << int(QProcess::NormalExit) << 0
                                        << QByteArray("<folder>");
        // The program starts with default handlers and no signal held back.
        QTest::newRow("terminate") << "echo up >&2; exec sleep 30" << QByteArray() << "terminate"
                                   << int(QProcess::CrashExit) << int(SIGTERM) << QByteArray("up\n");
        QTest::newRow("kill") << "echo up >&2; exec sleep 30" << QByteArray() << "kill"
                              << int(QProcess::CrashExit) << int(SIGKILL) << QByteArray("up\n");
    }
    void runs()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, input);
        QFETCH(QString, action);
        QFETCH(int, exitStatus);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, errorOutput);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());

        ChildRunner runner;
        QByteArray collected;
        connect(&runner, &ChildRunner::readyReadStandardError, this,
                [&] { collected += runner.readAllStandardError(); });
        QSignalSpy ended(&runner, &ChildRunner::finished);
        QVERIFY(runner.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, folder.path()));
        QVERIFY(runner.isRunning());
        const qint64 pid = runner.processId();
        QVERIFY(pid > 0);
        if (!input.isEmpty())
            QVERIFY(runner.write(input));
        if (!action.isEmpty()) {
            QTRY_COMPARE(collected, QByteArray("up\n"));
            if (action == QLatin1String("terminate"))
                runner.terminate();
            else
                runner.kill();
        }
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.count(), 1);
        QVERIFY(!runner.isRunning());
        QCOMPARE(ended.first().at(0).toInt(), exitCode);
        QCOMPARE(int(ended.first().at(1).value<QProcess::ExitStatus>()), exitStatus);
        QCOMPARE(runner.exitCode(), exitCode);
        // Everything the program wrote was announced before its end.
        if (errorOutput == "<300000 bytes>") {
            QCOMPARE(collected.size(), 300000);
            QCOMPARE(collected.count('x'), 300000);
        } else if (errorOutput == "<folder>") {
            QCOMPARE(collected.trimmed(), QFile::encodeName(QDir(folder.path()).canonicalPath()));
        } else {
            QCOMPARE(collected, errorOutput);
        }
        QVERIFY(Gone(pid));
        // After its end the program takes nothing more.
        QVERIFY(!runner.write("q\n"));
    }

    void notStarted_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing program") << "missing" << "";
        QTest::newRow("folder as program") << "." << "";
        QTest::newRow("not executable") << "plain.txt" << "";
        QTest::newRow("missing working folder") << "/bin/true" << "missing";
    }
    void notStarted()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QTemporaryDir tmp;
        QFile plain(tmp.path() + QStringLiteral("/plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\nexit 0\n");
        plain.close();
        const QString path = program.startsWith(QLatin1Char('/')) ? program : tmp.path() + QLatin1Char('/') + program;
        const QString dir = folder.isEmpty() ? QString() : tmp.path() + QLatin1Char('/') + folder;

        ChildRunner runner;
        QSignalSpy ended(&runner, &ChildRunner::finished);
        QVERIFY(!runner.start(path, {}, dir));
        QVERIFY(!runner.isRunning());
        QCOMPARE(runner.processId(), qint64(0));
        QVERIFY(!runner.write("q\n"));
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 0);
        // No child is left to collect.
        int status = 0;
        QCOMPARE(::waitpid(-1, &status, WNOHANG), pid_t(-1));
    }

    // A runner that goes away with its program still running kills the program and collects it.
    void deletedWhileRunning()
    {
        auto* runner = new ChildRunner();
        QSignalSpy ended(runner, &ChildRunner::finished);
        QVERIFY(runner->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}));
        const qint64 pid = runner->processId();
        delete runner;
        QVERIFY(Gone(pid));
        QCOMPARE(ended.count(), 0);
    }
};

ZV_TEST_MAIN(TestChildRunner)
#include "tst_childrunner.moc"
