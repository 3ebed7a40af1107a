#pragma once

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

// Shared by every test and benchmark program: media fixtures and an isolated per-user folder.
namespace ZvTest {

// Points HOME, the XDG folders and TMPDIR at a fresh temporary folder and turns on Qt's test
// mode for standard paths, so no test reads or writes the real home, and whatever the test and
// the programs it starts put in the temporary folder stays in its home. The home is removed at
// exit, and also when the test ends otherwise (a crash, an abort, a kill): then once the last
// program it started has gone. Called by ZV_TEST_MAIN before the application object exists.
void PrepareEnvironment();

// The temporary home made by PrepareEnvironment().
QString TempHome();

// Path of a fixture made at build time (clip.mp4, audio.mp3, audio.wav, video_only.mp4,
// hd.mp4, short60.mp4, two_audio.mkv, cover.mp3, truncated.mp4, corrupt.mp4, sub/clip.mp4
// with sub/clip.srt and sub/clip.ass).
QString Fixture(const QString& name);

// A fixture made on first use by running ffmpeg with the given arguments (output last, added
// here); later calls, also from other test programs, reuse the file. Empty on failure.
QString MakeFixture(const QString& name, const QStringList& ffmpegArgs);

// 8 s of a dark grey 320x240 picture with a sine tone and one picture subtitle track, made on
// first use (zv_make_picture_subs writes the track, ffmpeg muxes it):
//   "dvd"     DVD subtitles "Pictures" (ger) on a 720x480 canvas: a red block 200x60 at the
//             bottom centre from 0.5 to 2.0 s, a green block 200x60 at the top centre
//             (40 from the top) from 2.5 to 4.0 s;
//   "dvb"     the same blocks as DVB subtitles "Broadcast" (ita) on a 720x576 canvas;
//   "pgs"     the same blocks as PGS (Blu-ray) subtitles "Disc" (spa) on a 720x480 canvas;
//   "minute"  60 s (5 pictures a second) of the DVD track's red block, in cues of 1.95 s
//             every 2 s;
//   "hostile" DVB subtitles: one cue from 0.5 s lasting for hours, of 250 rectangles of
//             400x300, every fifth far off the canvas.
// In a Matroska file, or another container the ffmpeg program writes them into by its suffix
// ("ts", "m2ts": a transport stream, which keeps the track's language but not its title).
// Empty on failure.
QString PictureSubtitleClip(const QString& kind, const QString& container = QStringLiteral("mkv"));
// The subtitle track of such a clip alone, in a Matroska file of its own (for tests that mux it
// with more). Empty on failure.
QString PictureSubtitleTrack(const QString& kind);

// Runs a program to completion; returns its exit code, or -1 when it could not start or
// timed out. Standard output is stored in *out when given.
int Run(const QString& program, const QStringList& args, QByteArray* out = nullptr,
        int timeoutMs = 120000);

// Starts a python script (Debian's interpreter, unbuffered) that prints "PORT <n>" as its
// first line once it listens; returns that port, or 0 when it did not come up in time.
int StartPortServer(QProcess& process, const QStringList& scriptAndArgs);

// A plain HTTP server (python) for one folder on 127.0.0.1; port() is 0 when it did not start.
class FolderServer
{
public:
    explicit FolderServer(const QString& folder);
    ~FolderServer();
    int port() const { return m_port; }

private:
    QTemporaryDir m_tmp;
    QProcess m_process;
    int m_port = 0;
};

// A port on 127.0.0.1 where every connection is refused for as long as this lives: a TCP
// socket bound to it that never listens holds it, so that no server started meanwhile (tests
// run side by side) can take it, as one could a port found free and let go. port() is 0 when
// none could be bound.
class RefusedPort
{
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A PulseAudio server with a null sink named zvnull (its monitor: zvnull.monitor) on a socket in
// a temporary folder, for the object's life. started() is false when pulseaudio is not installed.
class SoundServer
{
public:
    // A server with a null sink "zvnull" and, if asked, more modules (each one's name and
    // arguments, as after pulseaudio's -L).
    explicit SoundServer(const QStringList& modules = {});
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    bool started() { return m_process.waitForStarted(); }
    bool isUp() const;
    // for PULSE_SERVER, or a client's --server
    QString address() const { return QStringLiteral("unix:") + m_socket; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_socket;
};

// A PipeWire server as a desktop runs it: pipewire, WirePlumber (whose restore-stream remembers
// each program's stream volume and mute and gives them to its next streams, as PulseAudio's
// stream-restore does) and pipewire-pulse (PulseAudio's protocol, at address()), on a session
// bus, runtime folder and home of their own, with a null sink named zvnull (its monitor:
// zvnull.monitor) as the default sink, for the object's life. No sound card, camera or
// Bluetooth device of the machine is opened. Use:
//     ZvTest::PipeWireServer server;
//     if (!server.missing().isEmpty())
//         QSKIP(qPrintable(server.missing()));
//     QTRY_VERIFY_WITH_TIMEOUT(server.isUp(), 20000);
//     ... PULSE_SERVER=server.address() for the programs that play, parec/pactl --server=...
class PipeWireServer
{
public:
    PipeWireServer();
    ~PipeWireServer();
    PipeWireServer(const PipeWireServer&) = delete;
    PipeWireServer& operator=(const PipeWireServer&) = delete;
    // What this machine lacks to run it (the programs not installed), or an empty string.
    QString missing() const { return m_missing; }
    // Whether every part runs, the pulse service answers and zvnull is its default sink; brings
    // the parts up one after another as each is ready (poll it, e.g. with QTRY_VERIFY).
    bool isUp();
    // for PULSE_SERVER, or a client's --server
    QString address() const { return QStringLiteral("unix:") + m_dir.path() + QStringLiteral("/run/pulse/native"); }

private:
    void start(QProcess& process, const QString& program, const QStringList& args = {});

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QString m_missing;
    QProcess m_bus;
    QProcess m_pipewire;
    QProcess m_wireplumber;
    QProcess m_pulse;
    bool m_sinkLoaded = false;
};

// A sound server of the test's own of one kind, "PulseAudio" (with the modules given) or
// "PipeWire", each with the null sink zvnull.
class KindOfSoundServer
{
public:
    KindOfSoundServer(const QString& kind, const QStringList& pulseModules = {})
    {
        if (kind == QLatin1String("PipeWire"))
            m_pipewire = std::make_unique<PipeWireServer>();
        else
            m_pulse = std::make_unique<SoundServer>(pulseModules);
    }
    // What the machine lacks to run it, or empty.
    QString missing()
    {
        if (m_pipewire)
            return m_pipewire->missing();
        return m_pulse->started() ? QString() : QStringLiteral("pulseaudio is not installed");
    }
    bool isUp() { return m_pipewire ? m_pipewire->isUp() : m_pulse->isUp(); }
    QString address() const { return m_pipewire ? m_pipewire->address() : m_pulse->address(); }

private:
    std::unique_ptr<SoundServer> m_pulse;
    std::unique_ptr<PipeWireServer> m_pipewire;
};

// What a test sound server's null sink plays, recorded from its monitor (zvnull.monitor) by
// parec as 48 kHz mono 16-bit samples, from the moment it starts; sample numbers count from
// there. A sample at least heardFrom away from zero is heard (the sink is silent otherwise).
class SinkRecorder
{
public:
    explicit SinkRecorder(const QString& serverAddress, int heardFrom = 30);
    // Also tells the test's clock time of each sample, by the clock given (kept by the caller).
    SinkRecorder(const QString& serverAddress, const QElapsedTimer& clock);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;
    static constexpr int kRate = 48000;
    bool started() { return m_process.waitForStarted(); }
    int size() const { return m_samples.size(); }
    const QVector<qint16>& samples() const { return m_samples; }
    // The first sample heard at or after from; -1 when none yet.
    int firstHeard(int from) const;
    // Whether the last 200 ms recorded were silent.
    bool endsQuiet() const;
    // Whether ms were recorded from the first sound at or after from.
    bool measured(int from, int ms) const;
    // The level (RMS, dB below full scale) of each 20 ms over ms from the first sound at or
    // after from, in order.
    QVector<double> blocksDb(int from, int ms) const;
    // The level heard over ms from the first sound: the median of the blocks (a moment lost on
    // a busy machine aside); -200 for none.
    double levelDb(int from, int ms) const;
    // The loudest block over ms from the first sound: a start louder than its level for a
    // moment, until a volume came; -200 for none.
    double loudestDb(int from, int ms) const;
    // With a clock: the test's clock time of a sample. A read can come late, never before its
    // samples were played, so the earliest read tells best (within a few tens of milliseconds).
    double clockMs(double sample) const { return sample * 1000.0 / kRate + m_lagMs; }
    double recordingMs(double clockMs) const { return clockMs - m_lagMs; }
    // Recorded up to the test's clock time.
    bool recordedTo(double clockMs) const { return m_samples.size() >= recordingMs(clockMs) * kRate / 1000; }

private:
    QProcess m_process;
    QByteArray m_pending;
    QVector<qint16> m_samples;
    int m_heardFrom = 30;
    const QElapsedTimer* m_clock = nullptr;
    double m_lagMs = 1e12;
};

// The playback streams a sound server plays now (pactl): each one's index and channel count.
QMap<int, int> SinkInputChannels(const QString& serverAddress);

// A fresh home, XDG folders and TMPDIR for a player started as a program of its own, with the
// engines' sound going nowhere.
class PlayerHome
{
public:
    PlayerHome()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char* dir : {"tmp", "run", ".local/share", ".config", ".cache"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(dir));
        // The player's lock and hand-off socket live here: one player per home.
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env.insert(QStringLiteral("HOME"), m_dir.path());
        m_env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/.local/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/.config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.path() + QStringLiteral("/.cache"));
        m_env.insert(QStringLiteral("ZV_AUDIO_OUTPUT"), QStringLiteral("null"));
        m_env.insert(QStringLiteral("ZV_VLC_AOUT"), QStringLiteral("adummy"));
    }

    QString Path() const { return m_dir.path(); }
    QProcessEnvironment Environment() const { return m_env; }
    QString Runtime() const { return m_dir.path() + QStringLiteral("/run"); }

    // The first file of that name anywhere below the home, or an empty string.
    QString Find(const QString& name) const
    {
        QDirIterator it(m_dir.path(), {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

protected:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

// The permission bits of a file or folder (links followed); -1 when there is none.
inline int ModeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Writes beyond the given size fail (EFBIG) while this lives, as on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

} // namespace ZvTest

// main() for a test class: isolated environment, QApplication, QTest::qExec.
#define ZV_TEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv)                              \
    {                                                            \
        ZvTest::PrepareEnvironment();                            \
        QApplication app(argc, argv);                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                 \
        TestClass tc;                                            \
        QTEST_SET_MAIN_SOURCE_PATH                               \
        return QTest::qExec(&tc, argc, argv);                    \
    }
