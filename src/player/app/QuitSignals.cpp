#include "QuitSignals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_fds[2] = {-1, -1};
// The GUI thread has this long to take a quit signal before the process ends without it.
constexpr unsigned kAnswerSeconds = 2;
volatile sig_atomic_t g_waiting = 0;
// Set once the event loop runs: before, the GUI thread is still starting (building the window
// on a loaded machine may take seconds), not stuck, and a quit signal waits for the loop.
volatile sig_atomic_t g_answering = 0;
// Set once the event loop has ended: teardown (hand-offs kept, the playlist written) runs to
// its end, and a quit signal during it changes nothing.
volatile sig_atomic_t g_tearingDown = 0;

void OnQuitSignal(int sig)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    ssize_t n = write(g_fds[0], &byte, 1);
    (void)n;
    if (!g_waiting && !g_tearingDown) {
        g_waiting = sig;
        if (g_answering)
            alarm(kAnswerSeconds);
    }
    errno = saved;
}

// The GUI thread did not take the quit signal in time (it is stuck): end with that signal.
void OnNoAnswer(int)
{
    const int sig = g_waiting ? int(g_waiting) : SIGTERM;
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
}

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    if (g_fds[0] >= 0)
        return; // one watcher per process
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::OnReadable);
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &sa, nullptr);
    struct sigaction timeout {};
    timeout.sa_handler = OnNoAnswer;
    sigemptyset(&timeout.sa_mask);
    sigaction(SIGALRM, &timeout, nullptr);
    // Runs with the first turn of the event loop: from then on the GUI thread answers.
    QTimer::singleShot(0, this, &QuitSignals::OnLoopRunning);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGALRM})
        sigaction(sig, &sa, nullptr);
    alarm(0);
    g_waiting = 0;
    g_tearingDown = 0;
    g_answering = 0;
    delete m_notifier;
    m_notifier = nullptr;
    close(g_fds[0]);
    close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void QuitSignals::LoopEnded()
{
    if (!m_notifier)
        return;
    g_tearingDown = 1;
    alarm(0);
    g_waiting = 0;
}

void QuitSignals::OnLoopRunning()
{
    if (!m_notifier || g_tearingDown)
        return;
    g_answering = 1;
    // A signal taken while the program started has the answer time from now on.
    if (g_waiting)
        alarm(kAnswerSeconds);
}

void QuitSignals::OnReadable()
{
    // Taken: the normal quit path runs, however long it needs.
    alarm(0);
    g_waiting = 0;
    unsigned char byte = 0;
    while (read(g_fds[1], &byte, 1) == 1)
        emit SignalQuitRequested(int(byte));
}
