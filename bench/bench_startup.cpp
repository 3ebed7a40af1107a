// Start-up of the player: cold start to the mapped main window (median of 10 runs; the goal is
// under 400 ms) and the CPU it uses over 10 s idle on the home page (the goal is about 0).
//
// Run under an X server with a window manager, e.g.
//   QT_QPA_PLATFORM=xcb tests/support/run-xvfb.sh build/bench/bench_startup
// Each run starts the real ZvPlayer with a fresh home folder and ends it with SIGTERM.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <signal.h>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

QByteArray WindowClass(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    QByteArray out;
    if (r) {
        out = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        free(r);
    }
    return out;
}

// A viewable top-level window of the player's process, managed by the window manager.
bool PlayerMapped(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList, xcb_atom_t wmPid, qint64 pid)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!r)
        return false;
    const int n = xcb_get_property_value_length(r) / 4;
    const auto* wins = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, wins[i], wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = p && xcb_get_property_value_length(p) == 4
            && *static_cast<const uint32_t*>(xcb_get_property_value(p)) == uint32_t(pid);
        free(p);
        if (!ours || !WindowClass(c, wins[i]).contains("ZvPlayer"))
            continue;
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, wins[i]), nullptr);
        found = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
    }
    free(r);
    return found;
}

double ProcessCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = f.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString player = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/ZvPlayer");
    const QString exe = QFileInfo::exists(player) ? player : QStringLiteral(ZV_PLAYER_EXE);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        fprintf(stderr, "bench_startup needs an X server (DISPLAY)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");

    std::vector<double> times;
    double idleCpu = -1;
    for (int run = 0; run < 10; ++run) {
        QTemporaryDir home;
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(exe, QStringList());
        if (!p.waitForStarted(10000)) {
            fprintf(stderr, "cannot start %s\n", qPrintable(exe));
            return 1;
        }
        bool mapped = false;
        while (clock.elapsed() < 20000) {
            if (PlayerMapped(c, root, clientList, wmPid, p.processId())) {
                mapped = true;
                break;
            }
            QThread::usleep(1000);
        }
        if (!mapped) {
            fprintf(stderr, "run %d: no window within 20 s\n", run + 1);
            p.kill();
            p.waitForFinished();
            return 1;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (run == 0) {
            // Idle: past the start-up timers (1 s and 3 s), then 10 s on the home page.
            QThread::sleep(4);
            const double before = ProcessCpuSeconds(p.processId());
            QThread::sleep(10);
            idleCpu = ProcessCpuSeconds(p.processId()) - before;
        }
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(10000))
            p.kill();
    }
    xcb_disconnect(c);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[4] + sorted[5]) / 2;
    printf("cold start to mapped window: median %.0f ms (min %.0f, max %.0f) over %zu runs; goal < 400 ms\n",
           median, sorted.front(), sorted.back(), sorted.size());
    printf("idle on the home page: %.3f CPU s over 10 s (%.2f %%); goal about 0\n", idleCpu, idleCpu * 10.0);
    return 0;
}
