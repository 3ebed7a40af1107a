/*
 * Writes a crash report from inside a fatal-signal handler and then lets the process die of the
 * signal. InstallHandler() runs beforehand in normal context: it copies folder and version into
 * static buffers, loads the unwinder and registers the stack. OnFatalSignal() later works from
 * those buffers, building its text with Append() and AppendNumber() instead of Qt or stdio; the
 * length each of them returns is where the next one continues.
 */
#include "CrashHandler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

namespace ZvCrash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler needs is prepared here, outside the signal context.
char g_dir[1024];
char g_version[128];
char g_altStack[64 * 1024];
// Set by the first fatal signal. A different one raised while the report is being written skips
// the report and goes straight to its default action.
volatile sig_atomic_t g_inHandler = 0;

// Appends text to buf (bounded), returns the new length.
size_t Append(char* buf, size_t len, size_t cap, const char* text)
{
    // Stops one short of cap to keep room for the terminating zero; text that does not fit is cut.
    while (*text && len + 1 < cap)
        buf[len++] = *text++;
    buf[len] = '\0';
    return len;
}

size_t AppendNumber(char* buf, size_t len, size_t cap, unsigned long long value)
{
    char digits[24];
    int n = 0;
    // Digits come out last first: 907 is stored as 7, 0, 9 and copied back in reverse. The do loop
    // makes 0 print as one digit, and 24 places hold the 20 digits of the largest 64-bit value.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value && n < int(sizeof(digits)));
    while (n > 0 && len + 1 < cap)
        buf[len++] = digits[--n];
    buf[len] = '\0';
    return len;
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void WriteAll(int fd, const char* text, size_t len)
{
    // write() may take only part of the text, so the rest is offered again.
    while (len > 0) {
        const ssize_t n = write(fd, text, len);
        if (n <= 0)
            return;
        text += n;
        len -= size_t(n);
    }
}

void OnFatalSignal(int sig, siginfo_t* info, void*)
{
    if (!g_inHandler) {
        g_inHandler = 1;
        char path[1200];
        size_t len = 0;
        len = Append(path, len, sizeof(path), g_dir);
        len = Append(path, len, sizeof(path), "/");
        len = Append(path, len, sizeof(path), ReportPrefix());
        // Seconds and process id make up the name, for example crash-1000-42.txt.
        len = AppendNumber(path, len, sizeof(path), (unsigned long long)time(nullptr));
        len = Append(path, len, sizeof(path), "-");
        len = AppendNumber(path, len, sizeof(path), (unsigned long long)getpid());
        Append(path, len, sizeof(path), ReportSuffix());
        // Written under a temporary name and renamed, so a reader never sees half a report.
        char tmp[1300];
        size_t tl = Append(tmp, 0, sizeof(tmp), path);
        Append(tmp, tl, sizeof(tmp), ".part");
        const int fd = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char head[512];
            size_t h = 0;
            h = Append(head, h, sizeof(head), "signal: ");
            h = AppendNumber(head, h, sizeof(head), (unsigned long long)sig);
            h = Append(head, h, sizeof(head), " (");
            h = Append(head, h, sizeof(head), SignalName(sig));
            h = Append(head, h, sizeof(head), ")\naddress: ");
            h = AppendNumber(head, h, sizeof(head),
                             (unsigned long long)(uintptr_t)(info ? info->si_addr : nullptr));
            h = Append(head, h, sizeof(head), "\npid: ");
            h = AppendNumber(head, h, sizeof(head), (unsigned long long)getpid());
            h = Append(head, h, sizeof(head), "\nversion: ");
            h = Append(head, h, sizeof(head), g_version);
            h = Append(head, h, sizeof(head), "\nbacktrace:\n");
            WriteAll(fd, head, h);
            void* frames[64];
            const int count = backtrace(frames, 64);
            backtrace_symbols_fd(frames, count, fd);
            // Flushed before the rename, so the final name is given only to content already sent
            // to disk.
            fsync(fd);
            close(fd);
            rename(tmp, path);
        }
    }
    // The handler was installed with SA_RESETHAND: the signal now has its default action.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // process on return.
    raise(sig);
}

} // namespace

bool InstallHandler(const QString& dir, const QString& version)
{
    if (!QDir().mkpath(dir))
        return false;
    // reports carry the log, and so the paths played: the owner's alone
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray d = QFile::encodeName(QDir(dir).absolutePath());
    const QByteArray v = version.toUtf8();
    // 1024 - 64 = 960: a path of that length or more is refused, since a cut one would name
    // another folder.
    if (size_t(d.size()) >= sizeof(g_dir) - 64)
        return false;
    memset(g_dir, 0, sizeof(g_dir));
    memcpy(g_dir, d.constData(), size_t(d.size()));
    memset(g_version, 0, sizeof(g_version));
    // A long version is cut to 127 bytes, which leaves the last byte zero.
    memcpy(g_version, v.constData(), qMin(size_t(v.size()), sizeof(g_version) - 1));

    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warm[2];
    backtrace(warm, 2);

    stack_t ss {};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof(g_altStack);
    ss.ss_flags = 0;
    // After a stack overflow the normal stack has no room for the handler; SA_ONSTACK below
    // selects this one.
    if (sigaltstack(&ss, nullptr) != 0)
        return false;

    struct sigaction sa {};
    sa.sa_sigaction = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (int sig : kSignals) {
        if (sigaction(sig, &sa, nullptr) != 0)
            return false;
    }
    return true;
}

} // namespace ZvCrash
