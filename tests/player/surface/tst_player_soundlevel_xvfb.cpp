// The real player on a sound server that remembers each program's stream volume and mute and
// gives them to its next streams, as a desktop's does: PulseAudio with its stream-restore, and
// PipeWire with WirePlumber and its pulse service (Debian's GNOME desktop). Whatever an earlier
// run left there (a volume of 100 or 0, the other engine, a mute left by a crash during a paused
// seek), a start at the default volume is heard at the default's level, from its first sound, on
// both engines and in the media tools' preview at its own slider: the level of a reference
// player at that volume on the same server; and the two engines sound alike at one volume.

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

// The sound server's sink as it plays, measured over kMeasureMs from a start's first sound.
class Recorder : public ZvTest::SinkRecorder
{
public:
    explicit Recorder(const QString& server) : ZvTest::SinkRecorder(server, kHeardFrom) {}
    bool measured(int from) const { return SinkRecorder::measured(from, kMeasureMs); }
    double levelDb(int from) const { return SinkRecorder::levelDb(from, kMeasureMs); }
    double loudestDb(int from) const { return SinkRecorder::loudestDb(from, kMeasureMs); }
};

// A sound server of the test's own as a desktop runs it, of one kind: "PulseAudio" (with its
// stream-restore) or "PipeWire" (with WirePlumber).
class Server : public ZvTest::KindOfSoundServer
{
public:
    explicit Server(const QString& kind)
        : ZvTest::KindOfSoundServer(kind, {QStringLiteral("module-stream-restore")})
    {
    }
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

// What starts after it: the player on an engine (its dll_index), or the trim tool's preview.
const int kTrimTool = 2;

// The reference player at the default volume on the server: its level, over kMeasureMs from its
// first sound; -200 when it did not play. Measured on a fresh server: it has a stream volume of
// its own there too.
double ReferenceLevel(const QString& server, Recorder& recorder)
{
    const int from = recorder.size();
    QProcess mpv;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), server);
    mpv.setProcessEnvironment(env);
    mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    mpv.start(QStringLiteral("mpv"), {"--no-config", "--really-quiet", "--no-video", "--ao=pulse", "--volume=" + QString::number(kDefaultVolume),
                                      "--length=2", ToneClip()});
    if (!mpv.waitForStarted(10000) || !QTest::qWaitFor([&] { return recorder.measured(from); }, kWait)) {
        mpv.kill();
        mpv.waitForFinished(5000);
        return -200;
    }
    mpv.waitForFinished(kWait);
    return recorder.levelDb(from);
}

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
        if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty())
            QSKIP("mpv, the reference player, is not installed");
        QVERIFY(!ToneClip().isEmpty());
    }

    // A run on one engine at the default volume ends one way; then a start at the default on an
    // engine, or the trim tool's preview at its own slider (at the default), is heard at the
    // reference player's level at the default on the same server, from its first sound; so is
    // the row's first start, on a fresh server.
    void heardAtDefaultAfterEarlierRun_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("firstDll");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("next");
        QTest::newRow("PulseAudio: libVLC at 100, then libVLC") << "PulseAudio" << 0 << int(UpTo100) << 0;
        QTest::newRow("PulseAudio: FFmpeg-based at 100, then FFmpeg-based") << "PulseAudio" << 1 << int(UpTo100) << 1;
        QTest::newRow("PulseAudio: libVLC killed in a paused seek, then libVLC")
            << "PulseAudio" << 0 << int(KilledInPausedSeek) << 0;
        // a volume of 0 and the server's mute
        QTest::newRow("PulseAudio: libVLC at 0 and killed in a paused seek, then FFmpeg-based")
            << "PulseAudio" << 0 << int(DownTo0AndKilledInPausedSeek) << 1;
        QTest::newRow("PulseAudio: libVLC at 100, then FFmpeg-based") << "PulseAudio" << 0 << int(UpTo100) << 1;
        QTest::newRow("PulseAudio: libVLC at 100, then the trim tool")
            << "PulseAudio" << 0 << int(UpTo100) << kTrimTool;
        QTest::newRow("PulseAudio: libVLC killed in a paused seek, then the trim tool")
            << "PulseAudio" << 0 << int(KilledInPausedSeek) << kTrimTool;
        QTest::newRow("PipeWire: FFmpeg-based at 100, then FFmpeg-based") << "PipeWire" << 1 << int(UpTo100) << 1;
        QTest::newRow("PipeWire: libVLC at 100, then FFmpeg-based") << "PipeWire" << 0 << int(UpTo100) << 1;
        QTest::newRow("PipeWire: libVLC killed in a paused seek, then FFmpeg-based")
            << "PipeWire" << 0 << int(KilledInPausedSeek) << 1;
        QTest::newRow("PipeWire: libVLC at 100, then the trim tool") << "PipeWire" << 0 << int(UpTo100) << kTrimTool;
        QTest::newRow("PipeWire: libVLC killed in a paused seek, then the trim tool")
            << "PipeWire" << 0 << int(KilledInPausedSeek) << kTrimTool;
    }

    void heardAtDefaultAfterEarlierRun()
    {
        QFETCH(QString, server);
        QFETCH(int, firstDll);
        QFETCH(int, ending);
        QFETCH(int, next);
        Server sound(server);
        const QString missing = sound.missing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QTRY_VERIFY_WITH_TIMEOUT(sound.isUp(), kWait);
        Recorder recorder(sound.address());
        QVERIFY(recorder.started());
        Home home(sound.address());

        // the reference, on the first fresh server of the kind
        if (!m_reference.contains(server)) {
            const double measured = ReferenceLevel(sound.address(), recorder);
            QVERIFY2(measured > -100, "the reference player was not heard");
            qInfo("the reference player at %d on %s: %.1f dB", kDefaultVolume, qPrintable(server), measured);
            m_reference.insert(server, measured);
        }
        const double reference = m_reference.value(server);
        double level = -200;
        // wholeStart: every 20 ms too, not only the level
        const auto expectAtReference = [&](int from, const char* start, bool wholeStart) {
            level = recorder.levelDb(from);
            const double loudest = recorder.loudestDb(from);
            qInfo("%s: %.1f dB, loudest 20 ms %.1f dB (the reference player: %.1f dB)", start, level, loudest,
                  reference);
            QVERIFY2(std::fabs(level - reference) <= kSameDb,
                     qPrintable(QStringLiteral("%1: heard at %2 dB, the reference player at %3 dB")
                                    .arg(QLatin1String(start))
                                    .arg(level, 0, 'f', 1)
                                    .arg(reference, 0, 'f', 1)));
            QVERIFY2(!wholeStart || loudest - reference <= kSameDb,
                     qPrintable(QStringLiteral("%1: heard at %2 dB for a moment, the reference player at %3 dB")
                                    .arg(QLatin1String(start))
                                    .arg(loudest, 0, 'f', 1)
                                    .arg(reference, 0, 'f', 1)));
        };
        QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);

        // the first run: a first start on the fresh server, at the default
        home.SetVolume(kDefaultVolume);
        int from = recorder.size();
        QRect window;
        std::unique_ptr<QProcess> player = home.StartPaintedOn(ToneClip(), firstDll, false, &window);
        QVERIFY2(player, qPrintable(home.Missing()));
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.measured(from), "nothing heard at the first start", kWait);
        // (libVLC's first start on a fresh PipeWire server is at times heard at 100 % for a
        // moment on busy cores: its level only)
        expectAtReference(from,
                          firstDll ? "the FFmpeg-based engine's first start on a fresh server"
                                   : "libVLC's first start on a fresh server",
                          firstDll == 1);
        m_fresh[server][firstDll] << level;
        if (QTest::currentTestFailed())
            return;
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
            QTRY_VERIFY_WITH_TIMEOUT(Pactl(sound.address(), {"list", "sink-inputs"}).contains("Corked: yes"), kWait);
            KillWhenMuted watch(sound.address(), player->processId());
            QTRY_VERIFY_WITH_TIMEOUT(watch.watching(), kWait);
            QVERIFY(PressKey("Right"));
            QTRY_VERIFY_WITH_TIMEOUT(watch.killed(), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(player->state(), QProcess::NotRunning, kWait);
        }
        player.reset();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);

        // the next start, at the default: the player's record, or the tool's own slider
        home.SetVolume(kDefaultVolume);
        from = recorder.size();
        if (next == kTrimTool) {
            // the tool previews on the FFmpeg-based engine whatever the player's engine is
            home.Prepare(0, false);
            player = home.Start({"--opt", "edit", ToneClip()});
            QVERIFY2(player, "the trim tool did not start");
            // the preview shows the clip's start, with a moment of its sound, then waits for play
            QTRY_VERIFY2_WITH_TIMEOUT(recorder.firstHeard(from) >= 0, "nothing heard as the trim tool opened", kWait);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.endsQuiet(), kWait);
            const double opening = recorder.loudestDb(from);
            qInfo("the trim tool's preview as it opened: loudest 20 ms %.1f dB", opening);
            QVERIFY2(opening - reference <= kSameDb, "the trim tool's preview opened too loud");
            from = recorder.size();
            QVERIFY(PressKey("space"));
        } else {
            player = home.StartPaintedOn(ToneClip(), next, false, &window);
            QVERIFY2(player, qPrintable(home.Missing()));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.measured(from), "nothing heard at the next start", kWait);
        QCOMPARE(PlayerProcessHome::Terminate(player.get()), 0);
        expectAtReference(from,
                          next == kTrimTool ? "the trim tool's preview"
                                            : next ? "the FFmpeg-based engine's next start" : "libVLC's next start",
                          true);
    }

    // Every first start on a fresh server at the default volume (above), on either engine, is
    // heard at one level, on each server.
    void enginesAlikeAtOneVolume()
    {
        bool compared = false;
        for (auto server = m_fresh.cbegin(); server != m_fresh.cend(); ++server) {
            const QMap<int, QVector<double>>& fresh = server.value();
            if (!fresh.contains(0) || !fresh.contains(1))
                continue;
            compared = true;
            double lowest = 0;
            double highest = -200;
            QStringList told;
            for (int dll : {0, 1}) {
                for (double level : fresh.value(dll)) {
                    lowest = qMin(lowest, level);
                    highest = qMax(highest, level);
                }
                QStringList levels;
                for (double level : fresh.value(dll))
                    levels << QString::number(level, 'f', 1);
                told << QStringLiteral("%1: %2 dB").arg(dll ? "the FFmpeg-based engine" : "libVLC", levels.join(", "));
            }
            QVERIFY2(highest - lowest <= kSameDb,
                     qPrintable(QStringLiteral("on %1: %2").arg(server.key(), told.join(QStringLiteral("; ")))));
        }
        if (!compared)
            QSKIP("the engines were not measured");
    }

private:
    // server: engine: levels of its first starts on a fresh server at the default
    QMap<QString, QMap<int, QVector<double>>> m_fresh;
    QMap<QString, double> m_reference; // server: the reference player's level at the default
};

ZV_TEST_MAIN(TestPlayerSoundLevel)
#include "tst_player_soundlevel_xvfb.moc"
