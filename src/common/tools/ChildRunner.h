#pragma once

#include "zvtool_global.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

class QSocketNotifier;

namespace ZvTool {

// Runs one program the way an export needs it, without copying this (large) process first:
// the child is started with clone(CLONE_VM | CLONE_VFORK) and shares the player's memory until
// its exec, so that starting costs the same whatever the size of the player (a fork had to copy
// the player's page tables, 40-65 ms, and QProcess then waited for the start).
//  - The child is killed when the thread that started it ends, however this program ends.
//  - Its standard input is a pipe (write()), its standard output goes to /dev/null, its error
//    output comes through a pipe (readyReadStandardError(), readAllStandardError()).
//  - Its end is collected by a small waiting thread; finished() comes on the thread the runner
//    lives in, after the error output still buffered was announced.
// Deleting a runner whose child still runs kills the child and collects it.
class ZVTOOL_EXPORT ChildRunner : public QObject
{
    Q_OBJECT
public:
    explicit ChildRunner(QObject* parent = nullptr);
    ~ChildRunner() override;

    // Starts program (a path to the executable; the search path is not used) with the
    // arguments in workingDirectory (empty: this process's one). True once the program runs;
    // false when it could not be started (missing, not executable, folder missing), nothing
    // is left running then. A runner starts one program in its life.
    bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString());

    bool isRunning() const;
    // The child's process id while it runs (and after its end until the runner goes), else 0.
    qint64 processId() const { return m_pid; }
    // The error output received so far and not yet read.
    QByteArray readAllStandardError();
    // Writes to the child's standard input; false when the child no longer reads it.
    bool write(const QByteArray& data);
    // Asks the child to end (SIGTERM) / ends it (SIGKILL); nothing when it has ended.
    void terminate();
    void kill();

    int exitCode() const { return m_exitCode; }
    QProcess::ExitStatus exitStatus() const { return m_exitStatus; }

signals:
    void readyReadStandardError();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    struct Waiter;

    // The child was seen to end: collects it, announces the rest of its output, then the end.
    void OnEnded();
    // Reads what the error pipe holds; true when something new came.
    bool DrainError();
    void CloseChannels();

    qint64 m_pid = 0;
    int m_inFd = -1;   // write end of the child's standard input
    int m_errFd = -1;  // read end of the child's error output
    QSocketNotifier* m_errNotifier = nullptr;
    QSocketNotifier* m_endNotifier = nullptr;
    std::shared_ptr<Waiter> m_waiter;
    std::thread m_thread;
    QByteArray m_errBuffer;
    bool m_running = false;
    int m_exitCode = 0;
    QProcess::ExitStatus m_exitStatus = QProcess::NormalExit;
};

} // namespace ZvTool
