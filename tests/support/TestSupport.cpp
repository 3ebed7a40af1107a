/*
 * Gives a test program a throwaway home, media files made once and shared, and local servers with
 * a recorder for what they play. PrepareEnvironment() has to run first: the programs and temporary
 * folders made later inherit the variables it sets. Generated media is written to a partial file
 * under a lock and renamed when whole, so test programs running side by side share one finished
 * copy. Servers live in QProcess members that their destructors kill. Sound goes from a server's
 * null sink through parec into SinkRecorder's samples, which its measuring methods read.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <arpa/inet.h>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZvTest {
namespace {

// Never freed, so the exit handler can still read the path however late it runs.
QByteArray* g_home = nullptr; // the home's path, as the file system has it
// A forked child inherits the exit handler; comparing this with its own pid keeps it from deleting
// the home under its parent.
pid_t g_homeOwner = 0;        // the process that made it

// Removes a folder and everything below it, whatever the names' encoding (QDir cannot remove a
// name that is not valid in the locale's) and whatever the folders' permissions.
void RemoveTree(int parent, const char* name)
{
    // A symbolic link is looked at itself, not followed, so it is unlinked as a plain file and its
    // target stays.
    struct stat st;
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    // A folder its owner may not read or search could not be emptied, so it gets mode 0700 before
    // it is opened.
    if (S_ISDIR(st.st_mode)) {
        ::fchmodat(parent, name, 0700, 0);
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // fdopendir takes over the descriptor and closedir closes it; the else branch closes it
        // only when no stream came of it.
        if (DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr) {
            // Names are collected before anything is removed, because readdir gives no firm
            // promise about entries of a folder that changes while it is read.
            QList<QByteArray> entries;
            while (const dirent* entry = ::readdir(dir)) {
                if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                    entries << QByteArray(entry->d_name);
            }
            // Children are named relative to the open folder, so a deep tree does not run into the
            // path length limit. Each level keeps one descriptor open meanwhile.
            for (const QByteArray& entry : entries)
                RemoveTree(::dirfd(dir), entry.constData());
            ::closedir(dir);
        } else if (fd >= 0) {
            ::close(fd);
        }
        ::unlinkat(parent, name, AT_REMOVEDIR);
    } else {
        ::unlinkat(parent, name, 0);
    }
}

// Removes the home once nothing that could still write into it runs: a process of its own
// holds the reading end of a pipe whose writing end this process and every program it starts
// inherit, and removes the home when the last of them has gone, however it ended (a crash, an
// abort, a kill by the test runner's time-out). It is made a child of no one here (a time-out
// kills the test's whole tree) and keeps none of the test's output open (the runner waits for
// that to close).
void GuardHome(const QByteArray& home)
{
    int fds[2];
    // Without a pipe, or when the first fork below fails, there is no guard and the home is
    // removed only by the exit handler.
    if (::pipe(fds) != 0)
        return;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // Everything the guard needs is made before the fork: only system calls follow it.
    const QByteArray shell("/bin/sh");
    // chmod comes first because rm cannot empty a folder its owner may not write to. The path
    // arrives as $1, not as script text, so spaces or quotes in it need no escaping.
    const QByteArray script("chmod -R u+rwX -- \"$1\" 2>/dev/null; rm -rf -- \"$1\"");
    // After sh -c and the script, the next argument becomes $0 and the one after it $1, hence the
    // second "sh" before the home.
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script.constData()),
                          const_cast<char*>("sh"), const_cast<char*>(home.constData()), nullptr};
    // The middle process starts a new session, forks the guard and exits at once. The guard
    // thereby loses its parent, and the waitpid below returns quickly and leaves no zombie.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        const int null = ::open("/dev/null", O_RDWR);
        // The standard streams go to /dev/null, the reading end moves to 3 and everything from 4
        // up is closed. That includes the guard's own copy of the writing end: with it open, the
        // read below would never see the end of the pipe.
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(null, fd);
        ::dup2(fds[0], 3);
        ::close_range(4, ~0U, 0);
        if (::chdir("/") != 0)
            ::_exit(1);
        char byte;
        for (;;) {
            // Nothing is ever written to the pipe: read blocks until the last writing end is
            // closed, then returns 0. An interrupted read (EINTR) must not count as that, or the
            // home would go while programs still use it.
            const ssize_t n = ::read(3, &byte, 1);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        ::close(3);
        ::execv(shell.constData(), argv);
        ::_exit(1);
    }
    ::close(fds[0]);
    if (middle > 0)
        ::waitpid(middle, nullptr, 0);
    else
        ::close(fds[1]);
    // fds[1] stays open, without close-on-exec, for as long as this process lives.
}

void SetEnv(const char* name, const QString& value)
{
    // The variable gets the same bytes the file system uses for the path.
    qputenv(name, QFile::encodeName(value));
}

QString FixtureDir()
{
    // The variable, unless empty, takes the place of the folder compiled in.
    const QByteArray env = qgetenv("ZV_FIXTURE_DIR");
    return env.isEmpty() ? QStringLiteral(ZV_FIXTURE_DIR_DEFAULT) : QFile::decodeName(env);
}

} // namespace

void PrepareEnvironment()
{
    // A second call changes nothing, so a process has one home, one guard and one exit handler.
    if (g_home)
        return;
    // tempPath() follows TMPDIR, so it is read before TMPDIR is changed below. mkdtemp replaces
    // the X's in place, which is why the array is not const.
    QByteArray made = QFile::encodeName(QDir::tempPath()) + "/zvtest-XXXXXX";
    if (!::mkdtemp(made.data()))
        qFatal("cannot make a temporary home in %s", qPrintable(QDir::tempPath()));
    g_home = new QByteArray(made);
    g_homeOwner = ::getpid();
    GuardHome(*g_home);
    // Removed here too, at a normal end, so that it is gone when the test is seen to end.
    std::atexit([] {
        if (::getpid() == g_homeOwner)
            RemoveTree(AT_FDCWD, g_home->constData());
    });
    const QString home = QFile::decodeName(*g_home);
    for (const char* sub : {"config", "data", "cache", "runtime", "tmp"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    // XDG_RUNTIME_DIR is meant to be open to its owner alone, and Qt checks its permissions.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetEnv("HOME", home);
    SetEnv("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
    SetEnv("XDG_DATA_HOME", home + QStringLiteral("/data"));
    SetEnv("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
    SetEnv("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
    // Whatever the test and the programs it starts put in the temporary folder goes with the home.
    SetEnv("TMPDIR", home + QStringLiteral("/tmp"));
    // A platform already chosen is kept, so a test can be watched on a real display; otherwise it
    // needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

QString TempHome()
{
    return g_home ? QFile::decodeName(*g_home) : QString();
}

QString Fixture(const QString& name)
{
    const QString path = FixtureDir() + QLatin1Char('/') + name;
    // A missing file only causes a warning: the path is returned all the same, and the caller
    // meets the failure on opening it.
    if (!QFileInfo::exists(path))
        qWarning("fixture missing: %s", qPrintable(path));
    return path;
}

// The name alone identifies the result: an existing file is returned whatever ffmpegArgs say, so
// changed arguments need a new name.
QString MakeFixture(const QString& name, const QStringList& ffmpegArgs)
{
    const QString dir = FixtureDir() + QStringLiteral("/generated");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    QLockFile lock(path + QStringLiteral(".lock"));
    // Zero turns off expiry by age (30 s by default): an encode may take minutes, and another
    // program must not take the lock over meanwhile.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return QString();
    // Checked only under the lock, so a program that waited for it finds the file the holder has
    // just made.
    if (QFileInfo::exists(path))
        return path;
    // The prefix leaves the suffix alone, from which ffmpeg chooses the container. The final name
    // appears only by the rename, so a file that exists under it is complete; a partial one left
    // by a killed run is overwritten (-y).
    const QString partial = dir + QStringLiteral("/partial-") + name;
    QStringList args{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    args << ffmpegArgs << partial;
    if (Run(QStringLiteral("ffmpeg"), args, nullptr, 600000) != 0) {
        QFile::remove(partial);
        return QString();
    }
    if (!QFile::rename(partial, path))
        return QString();
    return path;
}

// Works like MakeFixture(), with the track maker in ffmpeg's place. The lock ends on return,
// before PictureSubtitleClip() takes the clip's own.
QString PictureSubtitleTrack(const QString& kind)
{
    const QString dir = FixtureDir() + QStringLiteral("/generated");
    QDir().mkpath(dir);
    const QString track = dir + QStringLiteral("/picture_track5_") + kind + QStringLiteral(".mkv");
    QLockFile lock(track + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return QString();
    if (!QFileInfo::exists(track)) {
        const QString partial = track + QStringLiteral(".partial.mkv");
        if (Run(QStringLiteral(ZV_PICTURE_SUBS_MAKER), {partial, kind}) != 0 || !QFile::rename(partial, track)) {
            QFile::remove(partial);
            return QString();
        }
    }
    return track;
}

QString PictureSubtitleClip(const QString& kind, const QString& container)
{
    const QString track = PictureSubtitleTrack(kind);
    if (track.isEmpty())
        return QString();
    // At 5 pictures a second the long clip has 5 x 60 = 300 pictures, against 25 x 8 = 200 in the
    // others.
    const bool minute = kind == QLatin1String("minute");
    // Kind and container are both in the name, so each pair has its own file. Inputs 0, 1 and 2
    // are the picture, the tone and the track; the subtitles are copied, not encoded again.
    return MakeFixture(QStringLiteral("picture_subs11_") + kind + QLatin1Char('.') + container,
                       {"-f", "lavfi", "-i",
                        minute ? "color=c=0x202020:size=320x240:rate=5:duration=60"
                               : "color=c=0x202020:size=320x240:rate=25:duration=8",
                        "-f", "lavfi", "-i", minute ? "sine=frequency=440:duration=60" : "sine=frequency=440:duration=8",
                        "-i", track, "-map", "0", "-map", "1", "-map", "2", "-c:v",
                        "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-c:s", "copy"});
}

SoundServer::SoundServer(const QStringList& modules)
{
    // Without the program or a folder nothing is started, and started() and isUp() both return
    // false.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || !m_dir.isValid())
        return;
    m_socket = m_dir.path() + QStringLiteral("/native");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // With -n the default script is skipped, so the modules loaded are those named here and by the
    // caller. The server does not quit when idle, and without a pid file several can run side by
    // side.
    QStringList args{"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                     "--disable-shm=yes", "--log-level=error", "-L", "module-null-sink sink_name=zvnull",
                     "-L", "module-native-protocol-unix socket=" + m_socket + " auth-anonymous=1"};
    for (const QString& module : modules)
        args << QStringLiteral("-L") << module;
    m_process.start(program, args);
}

SoundServer::~SoundServer()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool SoundServer::isUp() const
{
    // A running process is not enough: clients can connect only once the protocol module has made
    // its socket.
    return m_process.state() == QProcess::Running && QFileInfo::exists(m_socket);
}

// Starts only the bus; isUp() brings up the rest. An early return leaves m_missing set, which
// keeps isUp() from starting anything.
PipeWireServer::PipeWireServer()
{
    QStringList absent;
    for (const char* program : {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            absent << QLatin1String(program);
    }
    if (!absent.isEmpty()) {
        m_missing = QStringLiteral("a PipeWire server needs what is not installed: ") + absent.join(QStringLiteral(", "));
        return;
    }
    if (!m_dir.isValid()) {
        m_missing = QStringLiteral("no temporary folder for a PipeWire server");
        return;
    }
    const QString root = m_dir.path();
    for (const char* dir : {"run", "config/wireplumber/main.lua.d", "config/wireplumber/bluetooth.lua.d", "state", "data"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));
    QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // WirePlumber reads these beside its own and before it enables the monitors: the machine's
    // devices are left to the machine's own server.
    const auto write = [&root](const char* path, const QByteArray& text) {
        QFile file(root + QLatin1Char('/') + QLatin1String(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    };
    write("config/wireplumber/main.lua.d/80-zv-test-no-devices.lua",
          "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n");
    write("config/wireplumber/bluetooth.lua.d/80-zv-test-no-devices.lua", "bluez_monitor.enabled = false\n");
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("HOME"), root);
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + root + QStringLiteral("/bus"));
    // Inherited, these could lead the programs to the desktop's own server or display.
    m_env.remove(QStringLiteral("PULSE_SERVER"));
    m_env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    m_env.remove(QStringLiteral("DISPLAY"));
    start(m_bus, QStringLiteral("dbus-daemon"),
          {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + root + "/bus"});
}

PipeWireServer::~PipeWireServer()
{
    // The reverse of the starting order, so each part goes before those it relies on. Parts not
    // running are skipped.
    for (QProcess* process : {&m_pulse, &m_wireplumber, &m_pipewire, &m_bus}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

// Output is discarded, so nothing gathers in pipes that no one reads. After the wait the state
// tells isUp() whether the program runs; one that failed to start is NotRunning again and is tried
// at the next poll.
void PipeWireServer::start(QProcess& process, const QString& program, const QStringList& args)
{
    process.setProcessEnvironment(m_env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, args);
    process.waitForStarted();
}

bool PipeWireServer::isUp()
{
    // Each call goes as far as the parts allow and returns false at the first that is not ready. A
    // part's socket file is the sign that the next may start: bus, then pipewire-0, then
    // pulse/native.
    if (!m_missing.isEmpty())
        return false;
    const QString root = m_dir.path();
    if (!QFileInfo::exists(root + QStringLiteral("/bus")))
        return false;
    if (m_pipewire.state() == QProcess::NotRunning)
        start(m_pipewire, QStringLiteral("pipewire"));
    if (!QFileInfo::exists(root + QStringLiteral("/run/pipewire-0")))
        return false;
    if (m_wireplumber.state() == QProcess::NotRunning)
        start(m_wireplumber, QStringLiteral("wireplumber"));
    if (m_pulse.state() == QProcess::NotRunning)
        start(m_pulse, QStringLiteral("pipewire-pulse"));
    if (!QFileInfo::exists(root + QStringLiteral("/run/pulse/native")))
        return false;
    // Run() gives pactl the test's environment, not m_env, so the server has to be named.
    const QStringList server{QStringLiteral("--server=") + address()};
    // Remembered across polls, since each further load-module would add another null sink.
    if (!m_sinkLoaded) {
        m_sinkLoaded = Run(QStringLiteral("pactl"), server + QStringList{"load-module", "module-null-sink", "sink_name=zvnull"},
                           nullptr, 10000) == 0;
        if (!m_sinkLoaded)
            return false;
    }
    // WirePlumber picks the default sink: it is running once it has picked the one asked for.
    QByteArray info;
    if (Run(QStringLiteral("pactl"), server + QStringList{"info"}, &info, 10000) != 0)
        return false;
    // The line end is part of the match, so a longer name beginning with zvnull does not count.
    if (info.contains("Default Sink: zvnull\n"))
        return true;
    // Returns false even after asking: only the server's own report, read at the next poll, counts
    // as ready.
    Run(QStringLiteral("pactl"), server + QStringList{"set-default-sink", "zvnull"}, nullptr, 10000);
    return false;
}

SinkRecorder::SinkRecorder(const QString& serverAddress, int heardFrom) : m_heardFrom(heardFrom)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
        m_pending += m_process.readAllStandardOutput();
        // A read can end inside a sample: of 5 pending bytes, 4 make 2 samples and the last waits
        // for the next read.
        const int count = m_pending.size() / 2;
        m_samples.reserve(m_samples.size() + count);
        // The low byte comes first: 0x34 0x12 becomes 0x1234, which is 4660.
        for (int i = 0; i < count; ++i)
            m_samples << qint16(quint8(m_pending[2 * i]) | (quint8(m_pending[2 * i + 1]) << 8));
        m_pending.remove(0, 2 * count);
        // The clock time less the length recorded is where sample 0 lies on the test's clock:
        // 48000 samples (1000 ms) read at 1500 ms give 500. A late read only makes this larger, so
        // the smallest value is kept.
        if (m_clock)
            m_lagMs = std::min(m_lagMs, double(m_clock->elapsed()) - m_samples.size() * 1000.0 / kRate);
    });
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("parec"), {"--server=" + serverAddress, "-d", "zvnull.monitor", "--raw",
                                              "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=20"});
}

SinkRecorder::SinkRecorder(const QString& serverAddress, const QElapsedTimer& clock) : SinkRecorder(serverAddress)
{
    // Set after parec was started, yet before any output is handled, since that takes an event
    // loop or a waiting call.
    m_clock = &clock;
}

SinkRecorder::~SinkRecorder()
{
    // Ended here, while the buffers that the output handler fills still exist; m_process itself is
    // destroyed after them.
    m_process.kill();
    m_process.waitForFinished(5000);
}

int SinkRecorder::firstHeard(int from) const
{
    // A negative start counts as 0, and one past the end finds nothing.
    for (int i = qMax(0, from); i < m_samples.size(); ++i) {
        if (std::abs(int(m_samples[i])) >= m_heardFrom)
            return i;
    }
    return -1;
}

bool SinkRecorder::endsQuiet() const
{
    // 9600 samples are 200 ms. A shorter recording gives false, however silent it is.
    const int n = kRate / 5;
    return m_samples.size() >= n && firstHeard(m_samples.size() - n) < 0;
}

bool SinkRecorder::measured(int from, int ms) const
{
    const int first = firstHeard(from);
    // There are 48 samples to a millisecond: with sound first at sample 1000, 500 ms need 1000 +
    // 24000 = 25000 samples.
    return first >= 0 && m_samples.size() >= first + kRate / 1000 * ms;
}

QVector<double> SinkRecorder::blocksDb(int from, int ms) const
{
    const int first = firstHeard(from);
    QVector<double> levels;
    if (first < 0)
        return levels;
    // A block is 960 samples, 20 ms. Only whole blocks count: 50 ms are 2400 samples, which give
    // two blocks and leave 480 out.
    const int n = kRate / 50;
    const int end = qMin(m_samples.size(), first + kRate / 1000 * ms);
    for (int b = first; b + n <= end; b += n) {
        double sum = 0;
        for (int i = b; i < b + n; ++i)
            sum += double(m_samples[i]) * double(m_samples[i]);
        // The mean square is set against full scale squared, hence 10 and not 20 times the
        // logarithm: samples of magnitude 16384 give about -6 dB. The floor of 1e-12 keeps the
        // logarithm of an all-zero block finite, at about -210 dB.
        levels << 10.0 * std::log10(qMax(1e-12, sum / n) / (32768.0 * 32768.0));
    }
    return levels;
}

double SinkRecorder::levelDb(int from, int ms) const
{
    QVector<double> levels = blocksDb(from, ms);
    std::sort(levels.begin(), levels.end());
    // With an even count this is the upper of the two middle blocks: index 2 of 4. Without blocks,
    // value() falls back to -200.
    return levels.value(levels.size() / 2, -200);
}

double SinkRecorder::loudestDb(int from, int ms) const
{
    const QVector<double> levels = blocksDb(from, ms);
    return levels.isEmpty() ? -200 : *std::max_element(levels.begin(), levels.end());
}

QMap<int, int> SinkInputChannels(const QString& serverAddress)
{
    QByteArray out;
    Run(QStringLiteral("pactl"), {"--server=" + serverAddress, "list", "sink-inputs"}, &out, 10000);
    QMap<int, int> streams;
    // Carries the stream's number from its heading to the format line further down: "Sink Input
    // #7", then "Sample Specification: s16le 2ch 48000Hz", gives 7 -> 2. At -1 no heading has come
    // yet, and format lines are passed over.
    int index = -1;
    static const QRegularExpression input(QStringLiteral("^Sink Input #(\\d+)"));
    static const QRegularExpression format(QStringLiteral("Sample Specification: \\S+ (\\d+)ch"));
    for (const QString& line : QString::fromUtf8(out).split('\n')) {
        const QRegularExpressionMatch in = input.match(line);
        if (in.hasMatch())
            index = in.captured(1).toInt();
        const QRegularExpressionMatch sf = format.match(line);
        if (sf.hasMatch() && index >= 0)
            streams.insert(index, sf.captured(1).toInt());
    }
    return streams;
}

int Run(const QString& program, const QStringList& args, QByteArray* out, int timeoutMs)
{
    QProcess process;
    // Without out, the program's errors appear in the test's own error output; with it, they stay
    // in the process object and are dropped.
    process.setProcessChannelMode(out ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return -1;
    }
    // Stored whatever the exit code; after a failed start or a time-out *out keeps its old
    // content.
    if (out)
        *out = process.readAllStandardOutput();
    // A program ended by a signal has no exit code of its own and gives -1 too.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int StartPortServer(QProcess& process, const QStringList& scriptAndArgs)
{
    // Debian's interpreter directly: a version-manager shim in PATH can take seconds to start
    // on a loaded machine.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    // The process stays the caller's to end, also when 0 is returned: a script that is merely slow
    // may still be running.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(python, QStringList{QStringLiteral("-u")} + scriptAndArgs);
    if (!process.waitForStarted(30000))
        return 0;
    // The line can come in pieces, and the 30 s count anew for each. A script that ends without a
    // full line makes the wait fail.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(30000))
            return 0;
    }
    const QByteArray line = process.readLine().trimmed();
    if (!line.startsWith("PORT "))
        return 0;
    // "PORT 45123" gives 45123. Text that is no number becomes 0, and a negative number is raised
    // to 0.
    return qMax(0, line.mid(5).toInt());
}

RefusedPort::RefusedPort()
{
    // No SO_REUSEADDR: a server that sets it (most do) still cannot bind the port beside this
    // socket, and the kernel gives the port to no other socket or outgoing connection.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address asks for port 0, which lets the kernel choose a free one; getsockname
    // then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // On failure m_port stays 0, and a socket already made is closed by the destructor.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderServer::FolderServer(const QString& folder)
{
    const QString script = m_tmp.filePath(QStringLiteral("serve.py"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Port 0 again leaves the choice to the kernel. The server object already listens when the
    // line is printed, so a client may connect as soon as the port is known. Requests are not
    // logged, as the log would go into a pipe the test may not be reading.
    f.write("import functools, http.server, sys\n"
            "class Handler(http.server.SimpleHTTPRequestHandler):\n"
            "    def log_message(self, *args):\n"
            "        pass\n"
            "handler = functools.partial(Handler, directory=sys.argv[1])\n"
            "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)\n"
            "print('PORT %d' % server.server_address[1], flush=True)\n"
            "server.serve_forever()\n");
    // Closing writes out what QFile still buffers; python must find the whole script.
    f.close();
    m_port = StartPortServer(m_process, {script, folder});
}

FolderServer::~FolderServer()
{
    // serve_forever does not return by itself, so the server has to be killed.
    m_process.kill();
    m_process.waitForFinished(5000);
}

} // namespace ZvTest
