// The real player on a sound server that remembers each program's stream volume and mute and
// gives them to its next streams, as a desktop's does (PulseAudio's stream-restore): whatever an
// earlier run left there (a volume of 100 or 0, the other engine, a mute left by a crash during a
// paused seek), a start at the default volume is heard at the default's level, from its first
// sound, on both engines; and the two engines sound alike at one volume.

#include "PlayerXTestUtil.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cmath>

using namespace PlayerXTest;

namespace {

const int kRate = 48000;
const int kWait = 30000;
const int kDefaultVolume = 50;
const int kHeardFrom = 30;   // a sample at least this far from zero is heard (the sink is silent)
const int kMeasureMs = 1000; // the level: over this long from the first sound of a start
const double kSameDb = 1.5;

// 20 s, 64x48, a 440 Hz tone throughout.
QString ToneClip()
{
    return ZvTest::MakeFixture(QStringLiteral("soundlevel_tone.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=20", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=48000:duration=20", "-c:v", "libx264", "-preset",
                                "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-b:a", "64k",
                                "-shortest"});
}

// The sound server's sink as it plays, recorded from its monitor by parec.
class Recorder
{
public:
    explicit Recorder(const QString& server)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_pending += m_process.readAllStandardOutput();
            const int count = m_pending.size() / 2;
            for (int i = 0; i < count; ++i)
                m_samples << qint16(quint8(m_pending[2 * i]) | (quint8(m_pending[2 * i + 1]) << 8));
            m_pending.remove(0, 2 * count);
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("parec"), {"--server=" + server, "-d", "zvnull.monitor", "--raw",
                                                  "--format=s16le", "--rate=48000", "--channels=1",
                                                  "--latency-msec=20"});
    }
    ~Recorder()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool started() { return m_process.waitForStarted(); }
    int size() const { return m_samples.size(); }
    // The first sample heard at or after from; -1 when none yet.
    int firstHeard(int from) const
    {
        for (int i = qMax(0, from); i < m_samples.size(); ++i) {
            if (std::abs(int(m_samples[i])) >= kHeardFrom)
                return i;
        }
        return -1;
    }
    // Whether the last 200 ms recorded were silent.
    bool endsQuiet() const
    {
        const int n = kRate / 5;
        return m_samples.size() >= n && firstHeard(m_samples.size() - n) < 0;
    }
    // Whether kMeasureMs were recorded from the first sound at or after from.
    bool measured(int from) const
    {
        const int first = firstHeard(from);
        return first >= 0 && m_samples.size() >= first + kRate * kMeasureMs / 1000;
    }
    // The level (RMS, dB below full scale) of each 20 ms over kMeasureMs from the first sound at
    // or after from, in order.
    QVector<double> blocksDb(int from) const
    {
        const int first = firstHeard(from);
        const int n = kRate / 50;
        QVector<double> levels;
        for (int b = first; b + n <= first + kRate * kMeasureMs / 1000; b += n) {
            double sum = 0;
            for (int i = b; i < b + n; ++i)
                sum += double(m_samples[i]) * double(m_samples[i]);
            levels << 10.0 * std::log10(qMax(1e-12, sum / n) / (32768.0 * 32768.0));
        }
        return levels;
    }
    // The level heard: the median of the blocks (a moment lost on a busy machine aside).
    double levelDb(int from) const
    {
        QVector<double> levels = blocksDb(from);
        std::sort(levels.begin(), levels.end());
        return levels.value(levels.size() / 2, -200);
    }
    // The loudest block: a start louder than its level for a moment, until a volume came.
    double loudestDb(int from) const
    {
        const QVector<double> levels = blocksDb(from);
        return levels.isEmpty() ? -200 : *std::max_element(levels.begin(), levels.end());
    }

private:
    QProcess m_process;
    QByteArray m_pending;
    QVector<qint16> m_samples;
};

// Runs pactl on the server; its output.
QString Pactl(const QString& server, const QStringList& args)
{
    QByteArray out;
    ZvTest::Run(QStringLiteral("pactl"), QStringList{"--server=" + server} + args, &out, 10000);
    return QString::fromUtf8(out);
}

// Kills a process with SIGKILL the moment the sound server mutes a stream (of the process's, the
// only player): a client of the server's that is told of every change of its streams.
class KillWhenMuted
{
public:
    KillWhenMuted(const QString& server, qint64 pid) : m_pid(pid_t(pid))
    {
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "zv-test-watch");
        pa_context_set_state_callback(m_context, &KillWhenMuted::StateChanged, this);
        pa_context_set_subscribe_callback(m_context, &KillWhenMuted::StreamChanged, this);
        pa_context_connect(m_context, server.toUtf8().constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_start(m_loop);
    }
    ~KillWhenMuted()
    {
        pa_threaded_mainloop_lock(m_loop);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }
    bool watching() const { return m_watching; }
    bool killed() const { return m_killed; }

private:
    static void StateChanged(pa_context* context, void* data)
    {
        auto* self = static_cast<KillWhenMuted*>(data);
        if (pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        if (pa_operation* op = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr))
            pa_operation_unref(op);
        if (pa_operation* op = pa_context_get_sink_input_info_list(context, &KillWhenMuted::Told, self))
            pa_operation_unref(op);
        self->m_watching = true;
    }
    static void StreamChanged(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* data)
    {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE)
            return;
        if (pa_operation* op = pa_context_get_sink_input_info(context, index, &KillWhenMuted::Told, data))
            pa_operation_unref(op);
    }
    static void Told(pa_context*, const pa_sink_input_info* info, int, void* data)
    {
        auto* self = static_cast<KillWhenMuted*>(data);
        if (info && info->mute && !self->m_killed.exchange(true))
            ::kill(self->m_pid, SIGKILL);
    }

    pid_t m_pid;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::atomic<bool> m_watching{false};
    std::atomic<bool> m_killed{false};
};

class Home : public PlayerProcessHome
{
public:
    // The engines play through the test's sound server.
    explicit Home(const QString& server)
    {
        m_env.remove(QStringLiteral("ZV_AUDIO_OUTPUT"));
        m_env.remove(QStringLiteral("ZV_VLC_AOUT"));
        m_env.insert(QStringLiteral("PULSE_SERVER"), server);
    }

    void SetVolume(int percent)
    {
        QSettings records(SettingFolder() + QStringLiteral("/record.ini"), QSettings::IniFormat);
        records.setValue(QStringLiteral("play_volume"), percent);
    }

    int Volume() const
    {
        const QString path = Find(QStringLiteral("record.ini"));
        return path.isEmpty() ? -1 : QSettings(path, QSettings::IniFormat).value(QStringLiteral("play_volume")).toInt();
    }
};

// How the first run of a row ends.
enum Ending { UpTo100, KilledInPausedSeek, DownTo0AndKilledInPausedSeek };

} // namespace

class TestPlayerSoundLevel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            QSKIP("parec or pactl is not installed");
        QVERIFY(!ToneClip().isEmpty());
    }

    // A run on one engine at the default volume ends one way; then a start at the default on an
    // engine is heard at the level of the first start of that engine on a fresh server (the
    // row's first start, or an earlier row's).
    void heardAtDefaultAfterEarlierRun_data()
    {
        QTest::addColumn<int>("firstDll");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("nextDll");
        QTest::newRow("libVLC at 100, then libVLC") << 0 << int(UpTo100) << 0;
        QTest::newRow("FFmpeg-based at 100, then FFmpeg-based") << 1 << int(UpTo100) << 1;
        QTest::newRow("libVLC killed in a paused seek, then libVLC") << 0 << int(KilledInPausedSeek) << 0;
        // a volume of 0 and the server's mute
        QTest::newRow("libVLC at 0 and killed in a paused seek, then FFmpeg-based")
            << 0 << int(DownTo0AndKilledInPausedSeek) << 1;
    }

    void heardAtDefaultAfterEarlierRun()
    {
        QFETCH(int, firstDll);
        QFETCH(int, ending);
        QFETCH(int, nextDll);
        ZvTest::SoundServer server({QStringLiteral("module-stream-restore")});
        if (!server.started())
            QSKIP("pulseaudio is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(server.isUp(), 10000);
        Recorder recorder(server.address());
        QVERIFY(recorder.started());
        Home home(server.address());

        // the first run: a first start on the fresh server, at the default
        home.SetVolume(kDefaultVolume);
        int from = recorder.size();
        QRect window;
        std::unique_ptr<QProcess> player = home.StartPaintedOn(ToneClip(), firstDll, false, &window);
        QVERIFY2(player, qPrintable(home.Missing()));
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.measured(from), "nothing heard at the first start", kWait);
        const double fresh = recorder.levelDb(from);
        m_fresh[firstDll] << fresh;
        qInfo("first start on a fresh server, engine %d: %.1f dB", firstDll, fresh);
        if (ending != KilledInPausedSeek) {
            const int volume = ending == UpTo100 ? 100 : 0;
            for (int i = 0; i < 10; ++i)
                QVERIFY(PressKey(volume > kDefaultVolume ? "Up" : "Down"));
            QTRY_COMPARE_WITH_TIMEOUT(home.Volume(), volume, kWait);
        }
        if (ending == UpTo100) {
            QCOMPARE(PlayerProcessHome::Terminate(player.get()), 0);
        } else {
            // paused (the stream corked), then Right: killed as the seek's mute comes on
            QVERIFY(PressKey("space"));
            QTRY_VERIFY_WITH_TIMEOUT(Pactl(server.address(), {"list", "sink-inputs"}).contains("Corked: yes"), kWait);
            KillWhenMuted watch(server.address(), player->processId());
            QTRY_VERIFY_WITH_TIMEOUT(watch.watching(), kWait);
            QVERIFY(PressKey("Right"));
            QTRY_VERIFY_WITH_TIMEOUT(watch.killed(), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(player->state(), QProcess::NotRunning, kWait);
        }
        player.reset();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);

        // the next start, at the default
        QVERIFY2(!m_fresh.value(nextDll).isEmpty(), "the engine's first start on a fresh server was not measured");
        home.SetVolume(kDefaultVolume);
        from = recorder.size();
        player = home.StartPaintedOn(ToneClip(), nextDll, false, &window);
        QVERIFY2(player, qPrintable(home.Missing()));
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.measured(from), "nothing heard at the next start", kWait);
        const double next = recorder.levelDb(from);
        const double loudest = recorder.loudestDb(from);
        const double reference = m_fresh.value(nextDll).first();
        QCOMPARE(PlayerProcessHome::Terminate(player.get()), 0);
        qInfo("next start, engine %d: %.1f dB, loudest 20 ms %.1f dB (a first start on a fresh server: %.1f dB)",
              nextDll, next, loudest, reference);
        QVERIFY2(std::fabs(next - reference) <= kSameDb,
                 qPrintable(QStringLiteral("heard at %1 dB, a first start on a fresh server at %2 dB")
                                .arg(next, 0, 'f', 1)
                                .arg(reference, 0, 'f', 1)));
        QVERIFY2(loudest - reference <= kSameDb,
                 qPrintable(QStringLiteral("heard at %1 dB for a moment, a first start on a fresh server at %2 dB")
                                .arg(loudest, 0, 'f', 1)
                                .arg(reference, 0, 'f', 1)));
    }

    // Every first start on a fresh server at the default volume (above), on either engine, is
    // heard at one level.
    void enginesAlikeAtOneVolume()
    {
        if (!m_fresh.contains(0) || !m_fresh.contains(1))
            QSKIP("the engines were not measured");
        double lowest = 0;
        double highest = -200;
        QStringList told;
        for (int dll : {0, 1}) {
            for (double level : m_fresh.value(dll)) {
                lowest = qMin(lowest, level);
                highest = qMax(highest, level);
            }
            QStringList levels;
            for (double level : m_fresh.value(dll))
                levels << QString::number(level, 'f', 1);
            told << QStringLiteral("%1: %2 dB").arg(dll ? "the FFmpeg-based engine" : "libVLC", levels.join(", "));
        }
        QVERIFY2(highest - lowest <= kSameDb, qPrintable(told.join("; ")));
    }

private:
    QMap<int, QVector<double>> m_fresh; // engine: levels of its first starts on a fresh server at the default
};

ZV_TEST_MAIN(TestPlayerSoundLevel)
#include "tst_player_soundlevel_xvfb.moc"
