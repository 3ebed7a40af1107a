#include "ChildRunner.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ZvTool {

namespace {

// Stack of the child between clone and exec (it only resets signals and file descriptors).
constexpr size_t kChildStackBytes = 128 * 1024;
// How long a runner that goes away waits for its killed child to be collected.
constexpr int kKillWaitMs = 3000;

// What the child needs between clone and exec; it shares this memory with the parent, which
// is suspended until the exec (or the child's end), and reports a failure in `error`.
struct SpawnData {
    const char* path = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const char* dir = nullptr;
    int inFd = -1;
    int outFd = -1;
    int errFd = -1;
    pid_t parent = 0;
    sigset_t mask;
    int error = 0;
};

// The child: runs on its own stack in the parent's memory, so it only makes system calls and
// touches nothing but `data`.
int ChildMain(void* arg)
{
    auto* data = static_cast<SpawnData*>(arg);
    // No handler of the parent may run here (all signals are blocked until the exec); the
    // program starts with default handlers, except for signals the parent ignores.
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP)
            continue;
        struct sigaction sa;
        if (::sigaction(sig, nullptr, &sa) != 0 || sa.sa_handler == SIG_DFL)
            continue;
        if (sa.sa_handler == SIG_IGN && sig != SIGPIPE)
            continue;
        sa.sa_handler = SIG_DFL;
        sa.sa_flags = 0;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
    // The child dies with the thread that started it; when the parent is already gone, the
    // request came too late and the child ends here.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != data->parent)
        ::_exit(127);
    if (::dup2(data->inFd, STDIN_FILENO) < 0 || ::dup2(data->outFd, STDOUT_FILENO) < 0
        || ::dup2(data->errFd, STDERR_FILENO) < 0) {
        data->error = errno;
        ::_exit(127);
    }
    if (data->dir && ::chdir(data->dir) != 0) {
        data->error = errno;
        ::_exit(127);
    }
    ::sigprocmask(SIG_SETMASK, &data->mask, nullptr);
    ::execve(data->path, data->argv, data->envp);
    data->error = errno ? errno : ENOEXEC;
    ::_exit(127);
}

// A descriptor moved above standard input, output and error, keeping close-on-exec.
int AboveStd(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

// Shared between the runner and its waiting thread, which may outlive the runner.
struct ChildRunner::Waiter {
    int eventFd = -1; // counts once the child has ended
    std::mutex mutex;
    bool ended = false;     // the child has ended (not yet collected, unless abandoned)
    bool abandoned = false; // the runner is gone: the thread collects the child itself
    ~Waiter()
    {
        if (eventFd >= 0)
            ::close(eventFd);
    }
};

ChildRunner::ChildRunner(QObject* parent)
    : QObject(parent)
{
}

ChildRunner::~ChildRunner()
{
    if (m_running) {
        ::kill(pid_t(m_pid), SIGKILL);
        pollfd p{m_waiter->eventFd, POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&p, 1, kKillWaitMs);
        } while (ready < 0 && errno == EINTR);
        std::unique_lock<std::mutex> lock(m_waiter->mutex);
        if (m_waiter->ended) {
            lock.unlock();
            int status = 0;
            ::waitpid(pid_t(m_pid), &status, 0);
            m_thread.join();
        } else {
            // Stuck in the kernel: whoever ends later, the thread collects the child.
            m_waiter->abandoned = true;
            lock.unlock();
            m_thread.detach();
        }
    } else if (m_thread.joinable()) {
        m_thread.join();
    }
    delete m_endNotifier;
    CloseChannels();
}

bool ChildRunner::start(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (m_pid != 0 || program.isEmpty())
        return false;

    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()) + 1);
    storage.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        storage.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (QByteArray& b : storage)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(workingDirectory);

    int in[2] = {-1, -1};
    int err[2] = {-1, -1};
    int outFd = -1;
    auto closeAll = [&] {
        for (int* fd : {&in[0], &in[1], &err[0], &err[1], &outFd})
            CloseFd(*fd);
    };
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        closeAll();
        return false;
    }
    outFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (int* fd : {&in[0], &in[1], &err[0], &err[1], &outFd})
        *fd = AboveStd(*fd);
    auto waiter = std::make_shared<Waiter>();
    waiter->eventFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    void* stack = ::mmap(nullptr, kChildStackBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (in[0] < 0 || in[1] < 0 || err[0] < 0 || err[1] < 0 || outFd < 0 || waiter->eventFd < 0
        || stack == MAP_FAILED) {
        if (stack != MAP_FAILED)
            ::munmap(stack, kChildStackBytes);
        closeAll();
        return false;
    }

    SpawnData data;
    data.path = argv[0];
    data.argv = argv.data();
    data.envp = environ;
    data.dir = dir.isEmpty() ? nullptr : dir.constData();
    data.inFd = in[0];
    data.outFd = outFd;
    data.errFd = err[1];
    data.parent = ::getpid();

    // All signals stay blocked from here until the child has its own handlers (and, for the
    // waiting thread, for good: it never handles any).
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &data.mask);
    char* top = static_cast<char*>(stack) + kChildStackBytes;
    const pid_t pid = ::clone(&ChildMain, top, CLONE_VM | CLONE_VFORK | SIGCHLD, &data);
    // Here the child has either run the program or ended.
    bool started = pid > 0 && data.error == 0;
    if (pid > 0 && !started) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (started) {
        try {
            m_thread = std::thread([waiter, pid] {
                siginfo_t info;
                while (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
                }
                {
                    std::lock_guard<std::mutex> lock(waiter->mutex);
                    waiter->ended = true;
                    if (waiter->abandoned) {
                        int status = 0;
                        ::waitpid(pid, &status, WNOHANG);
                    }
                }
                const uint64_t one = 1;
                ssize_t n;
                do {
                    n = ::write(waiter->eventFd, &one, sizeof one);
                } while (n < 0 && errno == EINTR);
            });
        } catch (...) {
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            started = false;
        }
    }
    pthread_sigmask(SIG_SETMASK, &data.mask, nullptr);
    ::munmap(stack, kChildStackBytes);
    CloseFd(in[0]);
    CloseFd(err[1]);
    CloseFd(outFd);
    if (!started) {
        closeAll();
        return false;
    }

    m_pid = pid;
    m_running = true;
    m_inFd = in[1];
    m_errFd = err[0];
    SetNonBlocking(m_inFd);
    SetNonBlocking(m_errFd);
    m_waiter = waiter;
    m_errNotifier = new QSocketNotifier(m_errFd, QSocketNotifier::Read, this);
    connect(m_errNotifier, &QSocketNotifier::activated, this, [this] {
        if (DrainError())
            emit readyReadStandardError();
    });
    m_endNotifier = new QSocketNotifier(m_waiter->eventFd, QSocketNotifier::Read, this);
    connect(m_endNotifier, &QSocketNotifier::activated, this, &ChildRunner::OnEnded);
    return true;
}

bool ChildRunner::isRunning() const
{
    return m_running;
}

QByteArray ChildRunner::readAllStandardError()
{
    QByteArray out;
    out.swap(m_errBuffer);
    return out;
}

bool ChildRunner::write(const QByteArray& data)
{
    if (!m_running || m_inFd < 0)
        return false;
    // A child that closed its input must not end this program with SIGPIPE: the signal is
    // held back for this thread and taken away again.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    const bool wasPending = [&] {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }();
    qint64 done = 0;
    bool broken = false;
    while (done < data.size()) {
        const ssize_t n = ::write(m_inFd, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            broken = n < 0 && errno == EPIPE;
            break;
        }
    }
    if (broken && !wasPending) {
        const timespec zero{0, 0};
        ::sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return done == data.size();
}

void ChildRunner::terminate()
{
    // The child stays a zombie until OnEnded collects it, so its id cannot be someone else's.
    if (m_running)
        ::kill(pid_t(m_pid), SIGTERM);
}

void ChildRunner::kill()
{
    if (m_running)
        ::kill(pid_t(m_pid), SIGKILL);
}

bool ChildRunner::DrainError()
{
    if (m_errFd < 0)
        return false;
    bool got = false;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_errFd, buffer, sizeof buffer);
        if (n > 0) {
            m_errBuffer.append(buffer, int(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {
            // Every writer has closed it.
            delete m_errNotifier;
            m_errNotifier = nullptr;
            CloseFd(m_errFd);
        }
        break;
    }
    return got;
}

void ChildRunner::OnEnded()
{
    if (!m_running)
        return;
    uint64_t count = 0;
    if (::read(m_waiter->eventFd, &count, sizeof count) < 0) {
        // Nothing to take: the end was already read.
    }
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid_t(m_pid), &status, 0);
    } while (got < 0 && errno == EINTR);
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    if (got == pid_t(m_pid) && WIFEXITED(status)) {
        m_exitCode = WEXITSTATUS(status);
        m_exitStatus = QProcess::NormalExit;
    } else {
        // Killed by a signal, or collected by someone else (its status unknown).
        m_exitCode = got == pid_t(m_pid) && WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        m_exitStatus = QProcess::CrashExit;
    }
    delete m_endNotifier;
    m_endNotifier = nullptr;
    QPointer<ChildRunner> self(this);
    const bool more = DrainError();
    delete m_errNotifier;
    m_errNotifier = nullptr;
    CloseChannels();
    if (more)
        emit readyReadStandardError();
    if (self)
        emit finished(m_exitCode, m_exitStatus);
}

void ChildRunner::CloseChannels()
{
    delete m_errNotifier;
    m_errNotifier = nullptr;
    CloseFd(m_inFd);
    CloseFd(m_errFd);
}

} // namespace ZvTool
