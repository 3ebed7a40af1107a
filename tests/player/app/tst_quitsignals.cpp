// SIGTERM ends the player: through the normal quit path when the GUI thread answers (also when
// it comes while the program still starts), and all the same when the GUI thread is stuck (a
// drawing that never ends). The player is played by a
// child run of this program.
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// How long the child may take to say it is ready. It loads the whole player library (some two
// hundred shared libraries, half a second of work on an idle machine) before its first line,
// which takes many seconds when other programs keep both cores busy: a ceiling for a child that
// never gets there, not a speed check.
constexpr int kChildReadyMs = 60000;

// The child: installs the quit signals and either runs its event loop or blocks its GUI
// thread for good (reading a pipe nobody writes to).
int RunChild(int argc, char** argv, bool stuck)
{
    QCoreApplication app(argc, argv);
    QuitSignals signals_;
    QObject::connect(&signals_, &QuitSignals::SignalQuitRequested, &app, [&app] { app.exit(0); });
    QTimer::singleShot(0, &app, [stuck] {
        std::printf(stuck ? "stuck\n" : "answering\n");
        std::fflush(stdout);
        if (stuck) {
            int fds[2];
            if (pipe(fds) == 0) {
                char byte;
                while (read(fds[0], &byte, 1) != 0) {
                }
            }
        }
    });
    return app.exec();
}

// The child: its event loop ends at once, then teardown takes longer than the two seconds a
// stuck GUI thread is given (as writing hand-offs and the playlist to a slow disk may).
int RunTeardownChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuitSignals signals_;
    QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    app.exec();
    signals_.LoopEnded();
    std::printf("teardown\n");
    std::fflush(stdout);
    ::sleep(3); // the signal arrives during this
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void quit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("normalExit");
        QTest::newRow("answering") << "answering" << true;
        QTest::newRow("stuck GUI thread") << "stuck" << false;
    }

    void quit()
    {
        QFETCH(QString, mode);
        QFETCH(bool, normalExit);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-") + mode});
        QVERIFY(child.waitForStarted(kChildReadyMs));
        while (!child.readAllStandardOutput().contains(mode.toLatin1()))
            QVERIFY(child.waitForReadyRead(kChildReadyMs));
        ::kill(pid_t(child.processId()), SIGTERM);
        // A ceiling, not a speed check: without the watchdog a stuck child never ends.
        const bool ended = child.waitForFinished(15000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        if (normalExit) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit); // ended by the signal itself
        }
    }

    // A quit signal that comes while the program still starts (before its event loop runs,
    // as when building the window takes seconds on a loaded machine) does not end the process
    // as a stuck one: it waits for the loop and quits the normal way. Once the loop runs, a
    // signal it does not take is bounded again.
    void signalWhileStarting()
    {
        QuitSignals signals_;
        QVERIFY(signals_.IsInstalled());
        QSignalSpy quit(&signals_, &QuitSignals::SignalQuitRequested);
        ::raise(SIGTERM);
        // No deadline is running (alarm(0) tells the seconds left of one, and cancels it).
        QCOMPARE(::alarm(0), 0u);
        QVERIFY(quit.wait(10000));
        QCOMPARE(quit.count(), 1);
        QCOMPARE(quit.first().first().toInt(), int(SIGTERM));

        ::raise(SIGTERM);
        QVERIFY(::alarm(0) > 0u);
        QVERIFY(quit.wait(10000));
        QCOMPARE(quit.count(), 2);
    }

    // A quit signal during teardown lets it finish: the process ends normally, with
    // everything teardown writes written.
    void signalDuringTeardown()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-teardown")});
        QVERIFY(child.waitForStarted(kChildReadyMs));
        QByteArray out;
        while (!out.contains("teardown")) {
            QVERIFY(child.waitForReadyRead(kChildReadyMs));
            out += child.readAllStandardOutput();
        }
        ::kill(pid_t(child.processId()), SIGTERM);
        const bool ended = child.waitForFinished(15000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        out += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("done"), out.constData());
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-answering") == 0)
        return RunChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--child-stuck") == 0)
        return RunChild(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--child-teardown") == 0)
        return RunTeardownChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestQuitSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quitsignals.moc"
