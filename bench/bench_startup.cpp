// Start-up of the player: cold start to the mapped main window (median of 10 runs; the goal is
// under 400 ms) and the CPU it uses over 10 s idle on the home page (the goal is about 0).
// Then, per engine: a second start with a file, handed over to the running player, to the
// first painted frame of that file (median of 5 runs; the goal is under 150 ms), and the CPU
// the player uses while the file is hidden (window closed to the background, which pauses)
// and while it is paused with the window shown again (the goal for both is about 0), with the
// CPU while it plays for comparison.
//
// Run under an X server with a window manager, e.g.
//   QT_QPA_PLATFORM=xcb tests/support/run-xvfb.sh build/bench/bench_startup
// or, for the hand-over alone (no cold starts, no CPU figures; 9 runs by default):
//   ... build/bench/bench_startup handover [vlc|ffmpeg] [runs]
// or, for the CPU of a paused player alone (20 s paused per round, goal at most 0.1 s, with the
// threads that woke meanwhile; 3 rounds by default):
//   ... build/bench/bench_startup paused [vlc|ffmpeg] [rounds]
// Each run starts the real ZvPlayer with a fresh home folder and ends it with SIGTERM; sound
// goes to the engines' null outputs.

#include "BenchUtil.h"
#include "TrayOwner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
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

// The viewable top-level window of the player's process that the window manager manages, or
// XCB_WINDOW_NONE.
xcb_window_t PlayerWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList, xcb_atom_t wmPid, qint64 pid)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!r)
        return XCB_WINDOW_NONE;
    const int n = xcb_get_property_value_length(r) / 4;
    const auto* wins = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int i = 0; i < n && found == XCB_WINDOW_NONE; ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, wins[i], wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = p && xcb_get_property_value_length(p) == 4
            && *static_cast<const uint32_t*>(xcb_get_property_value(p)) == uint32_t(pid);
        free(p);
        if (!ours || !WindowClass(c, wins[i]).contains("ZvPlayer"))
            continue;
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, wins[i]), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            found = wins[i];
        free(a);
    }
    free(r);
    return found;
}

bool PlayerMapped(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList, xcb_atom_t wmPid, qint64 pid)
{
    return PlayerWindow(c, root, clientList, wmPid, pid) != XCB_WINDOW_NONE;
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

// Per thread of the process (by id): its name, CPU ticks and wakes (context switches).
struct ThreadUse
{
    QByteArray name;
    qint64 ticks = 0;
    qint64 wakes = 0;
};

QMap<QString, ThreadUse> ThreadsOf(qint64 pid)
{
    QMap<QString, ThreadUse> threads;
    const QString dir = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadUse use;
        QFile stat(dir + '/' + tid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        use.name = text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        use.ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
        QFile status(dir + '/' + tid + QStringLiteral("/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                    use.wakes += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        threads.insert(tid, use);
    }
    return threads;
}

struct X11
{
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t wmPid = XCB_ATOM_NONE;

    xcb_window_t Window(qint64 pid) const { return PlayerWindow(c, root, clientList, wmPid, pid); }

    // Waits up to timeoutMs for the player's window to be shown (or gone, when shown is false).
    bool WaitShown(qint64 pid, bool shown, int timeoutMs) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if ((Window(pid) != XCB_WINDOW_NONE) == shown)
                return true;
            QThread::usleep(2000);
        }
        return false;
    }

    // Asks the window to close, as its title bar's close button does through the window manager.
    void Close(xcb_window_t w) const
    {
        xcb_client_message_event_t ev;
        memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = Atom(c, "WM_PROTOCOLS");
        ev.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
    }
};

// A fresh home for the player, drawn on the X server.
class PlayerHome : public ZvTest::PlayerHome
{
public:
    explicit PlayerHome(const QString& exe)
        : m_exe(exe)
    {
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    QStringList LogLines(const QString& containing)
    {
        if (m_log.isEmpty())
            m_log = Find(QStringLiteral("player.log"));
        QFile f(m_log);
        QStringList lines;
        if (m_log.isEmpty() || !f.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.contains(containing.toUtf8()))
                lines << QString::fromUtf8(line);
        }
        return lines;
    }

    std::unique_ptr<QProcess> Start(const QStringList& args) const
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(m_dir.path());
        p->setStandardErrorFile(QProcess::nullDevice());
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(m_exe, args);
        if (!p->waitForStarted(10000))
            return nullptr;
        return p;
    }

    // The engine the player uses from its next start (0 the VLC engine, 1 the FFmpeg one), with
    // the default-player question answered; the preferences sit beside the records a first
    // start wrote.
    bool SetEngine(int dll) const
    {
        const QString records = Find(QStringLiteral("record.ini"));
        if (records.isEmpty())
            return false;
        const QString folder = QFileInfo(records).absolutePath();
        QSettings ini(folder + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Advanced/dll_index"), dll);
        ini.sync();
        // The question whether to become the default player, asked a few seconds after a start,
        // would stand in front of the window (and keep it from closing): not asked again.
        QSettings marks(folder + QStringLiteral("/check.ini"), QSettings::IniFormat);
        marks.setValue(QStringLiteral("not_ask_default_again"), true);
        marks.sync();
        return ini.status() == QSettings::NoError && marks.status() == QSettings::NoError;
    }

private:
    QString m_exe;
    QString m_log;
};

int Terminate(QProcess* p)
{
    ::kill(pid_t(p->processId()), SIGTERM);
    if (!p->waitForFinished(20000)) {
        p->kill();
        p->waitForFinished();
        return -1;
    }
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
}

// CPU seconds the process uses over the given time.
double CpuOver(qint64 pid, int seconds)
{
    const double before = ProcessCpuSeconds(pid);
    QThread::sleep(seconds);
    return ProcessCpuSeconds(pid) - before;
}

// The time of a log line ("yyyy-MM-dd hh:mm:ss.zzz LEVEL - text").
QDateTime LineTime(const QString& line)
{
    return QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

struct EngineFigures
{
    std::vector<double> firstFrameMs;
    double playingCpu = -1;
    double hiddenCpu = -1;
    double pausedCpu = -1;
};

constexpr int kCpuSeconds = 5;
// How long the paused player is watched in `paused` mode.
constexpr int kPausedSeconds = 20;

// Runs of one engine: the player waits on its home page, a second start hands it the clip, and
// the first painted frame of the clip is timed from the second start's launch.
bool MeasureEngine(const X11& x, const QString& exe, const QString& clip, int dll, EngineFigures* out, int runs = 5,
                   bool withCpu = true, bool pausedOnly = false)
{
    PlayerHome home(exe);
    {
        auto first = home.Start({});
        if (!first || !x.WaitShown(first->processId(), true, 20000)) {
            fprintf(stderr, "engine %d: the first start showed no window\n", dll);
            return false;
        }
        Terminate(first.get());
    }
    if (!home.SetEngine(dll)) {
        fprintf(stderr, "engine %d: no preferences folder after the first start\n", dll);
        return false;
    }
    const QString marker = QStringLiteral("first frame painted");
    for (int run = 0; run < runs; ++run) {
        auto player = home.Start({});
        if (!player || !x.WaitShown(player->processId(), true, 20000)) {
            fprintf(stderr, "engine %d run %d: no window\n", dll, run + 1);
            return false;
        }
        // Past the window's first second (its start-up report timer).
        QThread::msleep(1500);
        const int before = home.LogLines(marker).size();
        const QDateTime launched = QDateTime::currentDateTime();
        auto second = home.Start({clip});
        QStringList lines;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            lines = home.LogLines(marker);
            if (lines.size() > before)
                break;
            QThread::usleep(2000);
        }
        const bool handed = second && second->waitForFinished(10000) && second->exitStatus() == QProcess::NormalExit
            && second->exitCode() == 0;
        if (lines.size() <= before || !handed) {
            fprintf(stderr, "engine %d run %d: %s\n", dll, run + 1,
                    handed ? "no frame painted within 20 s" : "the second start did not hand over");
            Terminate(player.get());
            return false;
        }
        out->firstFrameMs.push_back(double(launched.msecsTo(LineTime(lines.at(before)))));
        if (!withCpu)
            printf("engine %d run %d: %.0f ms\n", dll, run + 1, out->firstFrameMs.back());

        if (run == 0 && withCpu) {
            const qint64 pid = player->processId();
            QThread::sleep(1);
            if (!pausedOnly)
                out->playingCpu = CpuOver(pid, kCpuSeconds);
            // Closing the window sends the player to the background, paused, where the desktop
            // has a system tray (without one it quits): a tray for as long as this lasts.
            ZvTest::TrayOwner tray;
            QThread::msleep(200);
            x.Close(x.Window(pid));
            if (!x.WaitShown(pid, false, 5000)) {
                fprintf(stderr, "engine %d: the window did not close\n", dll);
                Terminate(player.get());
                return false;
            }
            QThread::sleep(1);
            if (!pausedOnly)
                out->hiddenCpu = CpuOver(pid, kCpuSeconds);
            // A second start without a file shows the window again; the file stays paused.
            auto show = home.Start({});
            if (!show || !show->waitForFinished(10000) || !x.WaitShown(pid, true, 5000)) {
                fprintf(stderr, "engine %d: the window did not come back\n", dll);
                Terminate(player.get());
                return false;
            }
            QThread::sleep(1);
            if (!pausedOnly) {
                out->pausedCpu = CpuOver(pid, kCpuSeconds);
            } else {
                // past the window's showing, then the paused player alone
                QThread::sleep(2);
                const QMap<QString, ThreadUse> before = ThreadsOf(pid);
                out->pausedCpu = CpuOver(pid, kPausedSeconds);
                const QMap<QString, ThreadUse> after = ThreadsOf(pid);
                const double tick = double(sysconf(_SC_CLK_TCK));
                for (auto it = after.begin(); it != after.end(); ++it) {
                    const ThreadUse was = before.value(it.key());
                    const qint64 wakes = it->wakes - was.wakes;
                    const qint64 ticks = it->ticks - was.ticks;
                    if (wakes > 0 || ticks > 0)
                        printf("  thread %s (%s): %lld wakes, %.2f CPU s\n", qPrintable(it.key()), it->name.constData(),
                               static_cast<long long>(wakes), double(ticks) / tick);
                }
            }
        }
        if (Terminate(player.get()) != 0)
            fprintf(stderr, "engine %d run %d: the player did not quit cleanly\n", dll, run + 1);
    }
    return true;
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

    // The clip a second start hands over (made once and cached before anything is timed).
    const QString clip = Bench::HdClipWithSound();
    if (clip.isEmpty()) {
        fprintf(stderr, "cannot make the benchmark clip (ffmpeg)\n");
        return 1;
    }
    X11 x;
    x.c = c;
    x.root = root;
    x.clientList = clientList;
    x.wmPid = wmPid;

    const bool handoverOnly = argc > 1 && strcmp(argv[1], "handover") == 0;
    if (handoverOnly) {
        const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        const int runs = argc > 3 ? qMax(1, atoi(argv[3])) : 9;
        for (int dll = 0; dll < 2; ++dll) {
            const char* name = dll == 0 ? "vlc" : "ffmpeg";
            if (!which.isEmpty() && which != QLatin1String(name))
                continue;
            EngineFigures f;
            if (!MeasureEngine(x, exe, clip, dll, &f, runs, false))
                return 1;
            const auto range = std::minmax_element(f.firstFrameMs.begin(), f.firstFrameMs.end());
            double load[3] = {0, 0, 0};
            getloadavg(load, 3);
            printf("%s engine: second start with a 1080p file to its first painted frame: median %.0f ms (min %.0f, "
                   "max %.0f) over %zu runs; goal < 150 ms; load average %.1f %.1f %.1f\n",
                   dll == 0 ? "VLC" : "FFmpeg", Bench::Median(f.firstFrameMs), *range.first, *range.second,
                   f.firstFrameMs.size(), load[0], load[1], load[2]);
        }
        xcb_disconnect(c);
        return 0;
    }

    if (argc > 1 && strcmp(argv[1], "paused") == 0) {
        const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        const int rounds = argc > 3 ? qMax(1, atoi(argv[3])) : 3;
        for (int dll = 0; dll < 2; ++dll) {
            const char* name = dll == 0 ? "vlc" : "ffmpeg";
            if (!which.isEmpty() && which != QLatin1String(name))
                continue;
            for (int round = 0; round < rounds; ++round) {
                EngineFigures f;
                if (!MeasureEngine(x, exe, clip, dll, &f, 1, true, true))
                    return 1;
                double load[3] = {0, 0, 0};
                getloadavg(load, 3);
                printf("%s engine, paused on a 1080p file: %.3f CPU s over %d s (goal at most 0.1 s); load average "
                       "%.1f\n",
                       dll == 0 ? "VLC" : "FFmpeg", f.pausedCpu, kPausedSeconds, load[0]);
                fflush(stdout);
            }
        }
        xcb_disconnect(c);
        return 0;
    }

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

    // The second start with a file, per engine, and the CPU while hidden and paused.
    const struct
    {
        int dll;
        const char* name;
    } engines[] = {{0, "VLC engine"}, {1, "FFmpeg engine"}};
    EngineFigures figures[2];
    for (int i = 0; i < 2; ++i) {
        if (!MeasureEngine(x, exe, clip, engines[i].dll, &figures[i]))
            return 1;
    }
    xcb_disconnect(c);

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[4] + sorted[5]) / 2;
    printf("cold start to mapped window: median %.0f ms (min %.0f, max %.0f) over %zu runs; goal < 400 ms\n",
           median, sorted.front(), sorted.back(), sorted.size());
    printf("idle on the home page: %.3f CPU s over 10 s (%.2f %%); goal about 0\n", idleCpu, idleCpu * 10.0);
    for (int i = 0; i < 2; ++i) {
        const EngineFigures& f = figures[i];
        const auto range = std::minmax_element(f.firstFrameMs.begin(), f.firstFrameMs.end());
        printf("%s: second start with a 1080p file to its first painted frame: median %.0f ms (min %.0f, max %.0f) "
               "over %zu runs; goal < 150 ms\n",
               engines[i].name, Bench::Median(f.firstFrameMs), *range.first, *range.second, f.firstFrameMs.size());
        printf("%s: CPU over %d s: playing %.3f s (%.1f %%), hidden %.3f s (%.2f %%), paused %.3f s (%.2f %%); "
               "goal hidden and paused about 0\n",
               engines[i].name, kCpuSeconds, f.playingCpu, f.playingCpu * 100.0 / kCpuSeconds, f.hiddenCpu,
               f.hiddenCpu * 100.0 / kCpuSeconds, f.pausedCpu, f.pausedCpu * 100.0 / kCpuSeconds);
    }
    return 0;
}
