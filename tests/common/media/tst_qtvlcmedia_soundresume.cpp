// The libVLC engine through a real sound server (a PulseAudio of the test's own with a null sink,
// whose monitor is recorded): after a pause, a seek while paused and a resume, the sound heard
// is in step with itself from the first beep on. libVLC's PulseAudio output, its stream flushed
// while corked and flushed again and written at once on the resume, read a wild latency and
// started the first sound at once, up to half a second before its time, then inserted silence
// or resampled to catch up: the first beeps came early, then the sound jumped back. And nothing
// is heard while paused, seeks made then included. The server keeps a stream's volume and mute
// for the program's next streams, as a desktop's does: a media stopped while muted for a moment
// leaves the next ones silent. A sound of one channel whose track starts silent is heard from
// its first moment: the player's stereo mode, set at the start, restarted libVLC's output and
// dropped up to a second of it.
#include "VlcTestUtil.h"
#include "VlcVideo.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace VlcTest;
using Recorder = ZvTest::SinkRecorder;
const int kRate = Recorder::kRate;

namespace {

const int kSlotMs = 250;  // a beep every quarter second of the clip
const int kKinds = 8;     // beep k sounds at 400 + 200 * (k mod 8) Hz
const int kClipMs = 30000;
const int kResumes = 12;
const int kPlayMs = 1500;   // played between a resume and the next pause
const int kStepMs = 5000;   // a seek while paused: the right arrow key
const int kSteadyMs = 600;  // the sound has settled this long after a resume
// How far a beep may be heard off the stretch's steady timing: a viewer notices sound 45 ms
// early or 125 ms late.
const double kEarlyMs = 45;
const double kLateMs = 125;
const int kFewestBeeps = 4; // fewer heard in a stretch: no sound, nothing measured
// Beyond a stretch's resume and pause by the test's clock, the sound heard is still its own
// (the clock of the recording is good to a few tens of milliseconds; what was written before
// a pause still plays for a moment).
const double kMarginMs = 150;

// 10 s of a small moving picture with a steady 1 kHz tone, in two channels.
QString ToneClip()
{
    return ZvTest::MakeFixture(
        QStringLiteral("vlc_tone_10s.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10", "-f", "lavfi", "-i",
         "sine=frequency=1000:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset", "ultrafast",
         "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-ac", "2", "-b:a", "96k", "-shortest"});
}

// 3 s of a small moving picture with a sound of one channel: silent, then a 440 Hz tone from
// 0.5 s to 2.5 s.
QString LateToneClip(const QString& container, const QString& video, const QString& codec)
{
    return ZvTest::MakeFixture(
        QStringLiteral("vlc_late_tone_mono.%1").arg(container),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-f", "lavfi", "-i",
         "aevalsrc='if(gte(t,0.5)*lt(t,2.5),0.5*sin(2*PI*440*t),0)':s=48000:d=3", "-c:v", video, "-deadline",
         "realtime", "-pix_fmt", "yuv420p", "-c:a", codec, "-ac", "1", "-shortest"});
}

// 30 s of a small moving picture with a 30 ms beep every quarter second; beep k, at k * 0.25 s,
// at 400 + 200 * (k mod 8) Hz, tells which of eight it is. In one channel or the same in two.
QString BeepClip(const QString& container, int channels)
{
    const bool mkv = container == QLatin1String("mkv");
    const QString beeps = QStringLiteral("0.5*sin(2*PI*(400+200*mod(floor(t*4),8))*t)*lt(mod(t,0.25),0.03)");
    QStringList exprs;
    for (int c = 0; c < channels; ++c)
        exprs << beeps;
    return ZvTest::MakeFixture(
        QStringLiteral("vlc_beeps_30s_%1ch.%2").arg(channels).arg(container),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=30", "-f", "lavfi", "-i",
         QStringLiteral("aevalsrc=exprs='%1':s=48000:d=30").arg(exprs.join('|')), "-c:v", "libx264", "-preset",
         "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", mkv ? "libopus" : "aac", "-b:a", "96k",
         "-shortest"});
}

struct Beep
{
    double ms; // its onset in the recording
    int kind;  // k mod 8, -1 when its pitch is none of the beeps'
};

// The beeps of a recording: each one's onset (its first sample above a quarter of its peak)
// and pitch (zero crossings over 20 ms from the onset).
QVector<Beep> FindBeeps(const QVector<qint16>& s)
{
    QVector<Beep> beeps;
    const int peakSpan = kRate * 35 / 1000;
    const int pitchSpan = kRate * 20 / 1000;
    int i = 1;
    while (i + peakSpan + pitchSpan < s.size()) {
        if (std::abs(int(s[i])) < 1000) {
            ++i;
            continue;
        }
        int peak = 0;
        for (int j = i; j < i + peakSpan; ++j)
            peak = std::max(peak, std::abs(int(s[j])));
        int onset = i;
        while (std::abs(int(s[onset])) * 4 < peak)
            ++onset;
        int crossings = 0;
        int first = -1;
        int last = -1;
        for (int j = onset + 1; j < onset + pitchSpan; ++j) {
            if ((s[j - 1] < 0) != (s[j] < 0)) {
                ++crossings;
                last = j;
                if (first < 0)
                    first = j;
            }
        }
        const double hz = last > first ? (crossings - 1) * kRate / (2.0 * (last - first)) : 0;
        const int kind = int(std::lround((hz - 400) / 200));
        const bool known = kind >= 0 && kind < kKinds && std::abs(hz - (400 + 200 * kind)) < 60;
        beeps.append({onset * 1000.0 / kRate, known ? kind : -1});
        i = onset + kRate * 150 / 1000; // past the beep and its echo
    }
    return beeps;
}

// One stretch of playing: from a start or a resume to the next pause.
struct Stretch
{
    double resumedMs; // by the test's clock
    double pausedMs;
    int placeMs;      // of the media, played from
    QString how;
};

} // namespace

class TestQtVlcMediaSoundResume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            QSKIP("parec is not installed");
        m_server = std::make_unique<ZvTest::SoundServer>(QStringList{QStringLiteral("module-stream-restore")});
        if (!m_server->started())
            QSKIP("pulseaudio is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(m_server->isUp(), 10000);
        m_aout = qgetenv("ZV_VLC_AOUT");
        m_hadAout = qEnvironmentVariableIsSet("ZV_VLC_AOUT");
        qunsetenv("ZV_VLC_AOUT");
        qputenv("PULSE_SERVER", m_server->address().toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_hadAout)
            qputenv("ZV_VLC_AOUT", m_aout);
        qunsetenv("PULSE_SERVER");
        m_server.reset();
    }

    // Played, then again and again: paused, sought on while paused (as far as the arrow key
    // goes), shown there, and played on, by the calls the player's Space key and its play
    // button make.
    void resumeAfterPausedSeekInStep_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("channels");
        // libVLC plays Opus of one channel as it is, its stereo mode unset (AAC of one channel
        // it plays in two)
        QTest::newRow("mp4 aac stereo") << "mp4" << 2;
        QTest::newRow("mkv opus mono") << "mkv" << 1;
    }

    void resumeAfterPausedSeekInStep()
    {
        QFETCH(QString, container);
        QFETCH(int, channels);
        const QString clip = BeepClip(container, channels);
        QVERIFY(!clip.isEmpty());
        QElapsedTimer clock;
        clock.start();
        Recorder recorder(m_server->address(), clock);
        QVERIFY(recorder.started());
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.samples().isEmpty(), kWait);

        Host host;
        auto sink = host.widget()->videoSink();
        QVector<Stretch> stretches{{double(clock.elapsed()), 0, 0, QStringLiteral("start")}};
        QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
        for (int resume = 0;; ++resume) {
            Stretch& playing = stretches.last();
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= playing.placeMs + kPlayMs, kWait);
            const bool toggle = resume % 2 == 0;
            if (toggle)
                host.engine.ToggleMediaPlay();
            else
                host.engine.PauseMediaPlay(true);
            playing.pausedMs = clock.elapsed();
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
            if (resume == kResumes)
                break;
            QVERIFY(Settled(sink.get()));
            // on by the arrow key's step, to the middle between two beeps; round to the start
            // well before the end (libVLC drains its sound at the end of the file, also into a
            // pause)
            int place = int(host.engine.mediaCurrentPos()) + kStepMs;
            if (place > kClipMs - 6000)
                place -= kClipMs - 8000;
            place = place / kSlotMs * kSlotMs + kSlotMs / 2;
            host.engine.seekMediaPos(place);
            QTRY_VERIFY_WITH_TIMEOUT(!host.player()->watchesPausedSeek(), kWait);
            QVERIFY(Settled(sink.get()));
            QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->showsSeekPicture(), kWait);
            QCOMPARE(host.engine.mediaCurrentPos(), qint64(place));
            stretches.append({double(clock.elapsed()), 0, place, toggle ? "toggled" : "played"});
            if (toggle)
                host.engine.ToggleMediaPlay();
            else
                host.engine.PauseMediaPlay(false);
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Playing, kWait);
        }
        // the sound of the last stretch is through
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedTo(stretches.last().pausedMs + 500), kWait);
        host.engine.StopMediaPlay();

        // Each beep heard goes with the stretch it is heard in (stretches are apart by pauses
        // of more than half a second); its time in the media is known from the place played
        // from and its pitch, so how far it is heard off the stretch's steady timing.
        const QVector<Beep> beeps = FindBeeps(recorder.samples());
        QStringList failures;
        for (int n = 0; n < stretches.size(); ++n) {
            const Stretch& stretch = stretches[n];
            QVector<double> offsets; // heard less media time, ms
            QVector<double> steady;
            for (int b = 0; b < beeps.size(); ++b) {
                const Beep& beep = beeps[b];
                const double at = recorder.clockMs(beep.ms * kRate / 1000);
                if (at < stretch.resumedMs - kMarginMs || at >= stretch.pausedMs + kMarginMs || beep.kind < 0)
                    continue;
                // the slot of its pitch nearest to where the media would be by then
                const double about = (stretch.placeMs + at - stretch.resumedMs) / kSlotMs;
                const double k = beep.kind + kKinds * std::round((about - beep.kind) / kKinds);
                offsets << beep.ms - k * kSlotMs;
                if (at > stretch.resumedMs + kSteadyMs)
                    steady << offsets.last();
            }
            const QString which = n == 0 ? QStringLiteral("the start")
                                         : QStringLiteral("resume %1 (%2, from %3 ms)")
                                               .arg(n)
                                               .arg(stretch.how)
                                               .arg(stretch.placeMs);
            if (offsets.size() < kFewestBeeps || steady.isEmpty()) {
                failures << QStringLiteral("%1: %2 beeps heard").arg(which).arg(offsets.size());
                continue;
            }
            std::sort(steady.begin(), steady.end());
            const double settled = steady[steady.size() / 2];
            QStringList told;
            for (int i = 0; i < offsets.size(); ++i) {
                const double off = offsets[i] - settled; // below 0: early
                if (i < 5)
                    told << QString::number(off, 'f', 0);
                // the start is not what is judged here
                if (n > 0 && (off < -kEarlyMs || off > kLateMs))
                    failures << QStringLiteral("%1: beep %2 heard %3 ms %4")
                                    .arg(which)
                                    .arg(i + 1)
                                    .arg(std::abs(off), 0, 'f', 0)
                                    .arg(off < 0 ? "early" : "late");
            }
            qInfo().noquote() << QStringLiteral("%1: first beeps %2 ms off the steady timing (%3 ms), %4 heard")
                                     .arg(which, told.join(' '))
                                     .arg(settled, 0, 'f', 0)
                                     .arg(offsets.size());
        }
        // Nothing is heard while paused (a sound of no beep's pitch within a stretch is not
        // judged).
        for (int b = 0; b < beeps.size(); ++b) {
            const double at = recorder.clockMs(beeps[b].ms * kRate / 1000);
            const bool playing = std::any_of(stretches.begin(), stretches.end(), [at](const Stretch& stretch) {
                return at >= stretch.resumedMs - kMarginMs && at < stretch.pausedMs + kMarginMs;
            });
            if (!playing)
                failures << QStringLiteral("heard while paused: %1 at %2 ms")
                                .arg(beeps[b].kind < 0 ? QStringLiteral("a sound")
                                                       : QStringLiteral("a beep of kind %1").arg(beeps[b].kind))
                                .arg(at, 0, 'f', 0);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    // Paused during a sound, sought on and back while paused (Right, Left) and played on, three
    // times: nothing is heard from the pause to the resume. libVLC's PulseAudio output uncorks
    // its stream to flush it at a seek, and played what the pause had left in it for a few
    // milliseconds at the first seek of every pause.
    void pausedSeekSilent()
    {
        const QString clip = ToneClip();
        QVERIFY(!clip.isEmpty());
        QElapsedTimer clock;
        clock.start();
        Recorder recorder(m_server->address(), clock);
        QVERIFY(recorder.started());
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.samples().isEmpty(), kWait);

        Host host;
        auto sink = host.widget()->videoSink();
        QVERIFY(host.playAndWaitStarted(clip, Video(clip)));
        struct Quiet
        {
            double fromMs; // by the test's clock: the sound of the pause is through
            double toMs;   // the resume
        };
        QVector<Quiet> pauses;
        for (int n = 0; n < 3; ++n) {
            const int played = int(host.engine.mediaCurrentPos());
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= played + 1000, kWait);
            host.engine.PauseMediaPlay(true);
            const double quietFrom = clock.elapsed() + kMarginMs;
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Paused, kWait);
            QVERIFY(Settled(sink.get()));
            QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedTo(quietFrom), kWait);
            for (const int step : {kStepMs, -kStepMs}) {
                const int place = int(host.engine.mediaCurrentPos()) + step;
                host.engine.seekMediaPos(place);
                QTRY_VERIFY_WITH_TIMEOUT(!host.player()->watchesPausedSeek(), kWait);
                QVERIFY(Settled(sink.get()));
                QTRY_VERIFY_WITH_TIMEOUT(!host.widget()->showsSeekPicture(), kWait);
                QCOMPARE(host.engine.mediaCurrentPos(), qint64(place));
            }
            pauses.append({quietFrom, double(clock.elapsed())});
            host.engine.PauseMediaPlay(false);
            QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Playing, kWait);
        }
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedTo(pauses.last().toMs), kWait);
        host.engine.StopMediaPlay();

        QStringList failures;
        const QVector<qint16>& samples = recorder.samples();
        for (int n = 0; n < pauses.size(); ++n) {
            const int from = int(recorder.recordingMs(pauses[n].fromMs) * kRate / 1000);
            const int to = std::min(int(samples.size()), int(recorder.recordingMs(pauses[n].toMs) * kRate / 1000));
            int heard = 0;
            int first = -1;
            for (int i = std::max(0, from); i < to; ++i) {
                if (std::abs(int(samples[i])) >= 1000) {
                    ++heard;
                    if (first < 0)
                        first = i;
                }
            }
            if (heard > 0)
                failures << QStringLiteral("pause %1: %2 ms heard, from %3 ms after the pause")
                                .arg(n + 1)
                                .arg(heard * 1000.0 / kRate, 0, 'f', 1)
                                .arg((first - from) * 1000.0 / kRate + kMarginMs, 0, 'f', 0);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    // A media showing a picture subtitle track is stopped with its sound muted for the moment
    // the track is dropped (a stop would wait seconds for libVLC's subtitle decoder otherwise);
    // the media played next is heard all the same.
    void nextHeardAfterStopWithPictureSubtitle()
    {
        const QString subtitled = ZvTest::PictureSubtitleClip(QStringLiteral("dvd"));
        const QString tone = ToneClip();
        QVERIFY(!subtitled.isEmpty() && !tone.isEmpty());
        Host host;
        QVERIFY(host.playAndWaitStarted(subtitled, Video(subtitled)));
        QTRY_VERIFY_WITH_TIMEOUT(!host.engine.getVideoSubtitles().isEmpty(), kWait);
        host.engine.setMediaSubtitleFile(QStringLiteral("embedded:0"));
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->video()->subtitle() >= 0, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 500, kWait);
        host.engine.StopMediaPlay();
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->state() == Vlc::Stopped || host.player()->state() == Vlc::Idle,
                                 kWait);

        QElapsedTimer clock;
        clock.start();
        Recorder recorder(m_server->address(), clock);
        QVERIFY(recorder.started());
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.samples().isEmpty(), kWait);
        QVERIFY(host.playAndWaitStarted(tone, Video(tone)));
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 1500, kWait);
        const double now = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedTo(now), kWait);
        // the last second recorded: the tone, throughout
        const QVector<qint16>& samples = recorder.samples();
        const int to = std::min(int(samples.size()), int(recorder.recordingMs(now) * kRate / 1000));
        int loud = 0;
        for (int i = std::max(0, to - kRate); i < to; ++i)
            loud += std::abs(int(samples[i])) >= 1000 ? 1 : 0;
        host.engine.StopMediaPlay();
        QVERIFY2(loud > kRate / 4, qPrintable(QStringLiteral("%1 of the last second's samples heard").arg(loud)));
    }

    // Played from the start as the player starts a media (its stereo mode set, the default's
    // "channels as they are"): the tone that follows the silent opening is heard whole, from its
    // first moment. libVLC plays such a sound of Matroska, WebM and AVI in one channel, whose
    // stereo mode is unset; setting it restarted the output just after the start, and the tone
    // was first heard some 0.85 s late.
    void silentOpeningThenSoundHeard_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("codec");
        QTest::newRow("matroska vorbis") << "mkv" << "libx264" << "libvorbis";
        QTest::newRow("webm opus") << "webm" << "libvpx" << "libopus";
        QTest::newRow("avi mp3") << "avi" << "mpeg4" << "libmp3lame";
    }

    void silentOpeningThenSoundHeard()
    {
        QFETCH(QString, container);
        QFETCH(QString, video);
        QFETCH(QString, codec);
        const QString clip = LateToneClip(container, video, codec);
        QVERIFY(!clip.isEmpty());
        QElapsedTimer clock;
        clock.start();
        Recorder recorder(m_server->address(), clock);
        QVERIFY(recorder.started());
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.samples().isEmpty(), kWait);

        Host host;
        host.engine.PlayMediaFile(clip, Video(clip));
        host.engine.setMediaAudioChannel(4); // the player's default: stereo
        QTRY_VERIFY_WITH_TIMEOUT(host.player()->time() >= 2700, kWait);
        const double now = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedTo(now), kWait);
        host.engine.StopMediaPlay();

        // the tone heard: from its first sample to its last
        const QVector<qint16>& samples = recorder.samples();
        int first = -1;
        int last = -1;
        for (int i = 0; i < samples.size(); ++i) {
            if (std::abs(int(samples[i])) >= 1000) {
                last = i;
                if (first < 0)
                    first = i;
            }
        }
        QVERIFY2(first >= 0, "nothing heard");
        const double heardMs = (last - first) * 1000.0 / kRate;
        // 2 s of tone: heard by 0.6 s of the media, its first tenth of a second at most lost
        QVERIFY2(heardMs >= 1900, qPrintable(QStringLiteral("%1 ms of the tone's 2000 heard").arg(heardMs, 0, 'f', 0)));
    }

private:
    std::unique_ptr<ZvTest::SoundServer> m_server;
    QByteArray m_aout;
    bool m_hadAout = false;
};

ZV_TEST_MAIN(TestQtVlcMediaSoundResume)
#include "tst_qtvlcmedia_soundresume.moc"
