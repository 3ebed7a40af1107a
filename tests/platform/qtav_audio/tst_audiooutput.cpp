// Audio output (null backend, fall-back when no sound server answers), formats and the
// channel mixing done with libswresample.
#include "TestSupport.h"

#include "AudioFormat.h"
#include "AudioOutput.h"
#include "AudioFilterGraph.h"
#include "AudioResampler.h"

#include <QDir>
#include <QSignalSpy>
#include <QtConcurrent>
#include <cmath>
#include <cstring>
#include <memory>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

using namespace QtAV;

namespace {

AudioFormat StereoFloat(int rate = 48000)
{
    AudioFormat f;
    f.setSampleRate(rate);
    f.setChannels(2);
    f.setSampleFormat(AudioFormat::SampleFormat_Float);
    return f;
}

// Planar float frame whose channels hold constant values.
AVFrame* ConstantFrame(const QVector<float>& values, int samples, int rate = 48000)
{
    AVFrame* f = av_frame_alloc();
    f->format = AV_SAMPLE_FMT_FLTP;
    f->sample_rate = rate;
    f->nb_samples = samples;
    av_channel_layout_default(&f->ch_layout, values.size());
    av_frame_get_buffer(f, 0);
    for (int c = 0; c < values.size(); ++c) {
        auto* p = reinterpret_cast<float*>(f->extended_data[c]);
        for (int i = 0; i < samples; ++i)
            p[i] = values[c];
    }
    return f;
}

QByteArray Silence(const AudioFormat& f, qint64 us)
{
    return QByteArray(int(f.bytesForDuration(us)), '\0');
}

} // namespace

class TestAudioOutput : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
    }

    void formatArithmetic()
    {
        const AudioFormat f = StereoFloat(48000);
        QVERIFY(f.isValid());
        QCOMPARE(f.bytesPerFrame(), 8);
        QCOMPARE(f.bytesForDuration(1000000), qint64(384000));
        QCOMPARE(f.durationForBytes(384000), qint64(1000000));
        AudioFormat g = f;
        g.setChannelLayout(AudioFormat::ChannelLayout(42));
        QCOMPARE(g.channelLayout(), AudioFormat::ChannelLayout_Unsupported);
        QVERIFY(!g.isValid());
    }

    void supported_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("supported");
        QTest::newRow("float stereo") << 48000 << 2 << int(AudioFormat::SampleFormat_Float) << 3 << true;
        QTest::newRow("s16 mono left") << 44100 << 1 << int(AudioFormat::SampleFormat_Signed16) << 0 << true;
        QTest::newRow("no channels") << 48000 << 0 << int(AudioFormat::SampleFormat_Float) << 3 << false;
        QTest::newRow("nine channels") << 48000 << 9 << int(AudioFormat::SampleFormat_Float) << 3 << false;
        QTest::newRow("no sample format") << 48000 << 2 << int(AudioFormat::SampleFormat_Unknown) << 3 << false;
        QTest::newRow("unsupported layout") << 48000 << 2 << int(AudioFormat::SampleFormat_Float) << 5 << false;
    }

    void supported()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, sampleFormat);
        QFETCH(int, layout);
        QFETCH(bool, supported);
        AudioFormat f;
        f.setSampleRate(rate);
        f.setChannels(channels);
        f.setSampleFormat(AudioFormat::SampleFormat(sampleFormat));
        f.setChannelLayout(AudioFormat::ChannelLayout(layout));
        AudioOutput out;
        QCOMPARE(out.isSupported(f), supported);
    }

    // The format played for a source: in the source's own channel mode its channels and their
    // speakers, up to 7.1 (the sound server mixes them for the speakers it has); in the other
    // modes two channels, one for a mono source. A change of mode goes by the same source.
    void formatForSource_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("played");
        QTest::addColumn<quint64>("speakers");
        const quint64 stereo = AV_CH_LAYOUT_STEREO;
        const quint64 side51 = AV_CH_LAYOUT_5POINT1;
        const quint64 back51 = AV_CH_LAYOUT_5POINT1_BACK;
        const quint64 surround71 = AV_CH_LAYOUT_7POINT1;
        QTest::newRow("mono, source") << 1 << quint64(AV_CH_LAYOUT_MONO) << 4 << 1 << quint64(AV_CH_LAYOUT_MONO);
        QTest::newRow("stereo, source") << 2 << stereo << 4 << 2 << stereo;
        QTest::newRow("5.1 (side), source") << 6 << side51 << 4 << 6 << side51;
        QTest::newRow("5.1 (back), source") << 6 << back51 << 4 << 6 << back51;
        QTest::newRow("6 channels of no known speakers, source") << 6 << quint64(0) << 4 << 6 << back51;
        QTest::newRow("7.1, source") << 8 << surround71 << 4 << 8 << surround71;
        QTest::newRow("10 channels, source: 7.1") << 10 << quint64(0) << 4 << 8 << surround71;
        QTest::newRow("5.1, stereo") << 6 << side51 << 3 << 2 << stereo;
        QTest::newRow("5.1, mixed") << 6 << side51 << 2 << 2 << stereo;
        QTest::newRow("5.1, left") << 6 << side51 << 0 << 2 << stereo;
        QTest::newRow("5.1, right") << 6 << side51 << 1 << 2 << stereo;
        QTest::newRow("mono, left") << 1 << quint64(AV_CH_LAYOUT_MONO) << 0 << 1 << quint64(AV_CH_LAYOUT_MONO);
    }

    void formatForSource()
    {
        QFETCH(int, channels);
        QFETCH(quint64, mask);
        QFETCH(int, layout);
        QFETCH(int, played);
        QFETCH(quint64, speakers);
        AudioOutput out;
        AudioFormat mode;
        mode.setChannelLayout(AudioFormat::ChannelLayout(layout));
        out.setAudioFormat(mode);
        const AudioFormat f = out.preferredFormat(48000, channels, mask);
        QCOMPARE(f.channelLayout(), AudioFormat::ChannelLayout(layout));
        QCOMPARE(f.channels(), played);
        QCOMPARE(f.speakers(), speakers);
        QVERIFY(out.isSupported(f));
        // from another mode to this one, for the same source
        AudioFormat other;
        other.setChannelLayout(layout == 4 ? AudioFormat::ChannelLayout_Stereo : AudioFormat::ChannelLayout_Source);
        out.setAudioFormat(other);
        out.preferredFormat(48000, channels, mask);
        QCOMPARE(out.formatForLayout(AudioFormat::ChannelLayout(layout)), f);
    }

    // The null backend is forced by the environment; written sound is consumed in real time and
    // the heard time stays behind what was written by the queued amount.
    void nullBackendKeepsTime()
    {
        AudioOutput out;
        QVERIFY(!out.isOpen());
        out.setAudioFormat(StereoFloat());
        QVERIFY(out.open());
        QCOMPARE(out.backend(), QStringLiteral("Null"));
        QVERIFY(out.isAvailable());
        QCOMPARE(out.timestamp(), -1.0);

        QVERIFY(out.write(Silence(out.audioFormat(), 100000), 10.0));
        const double t0 = out.timestamp();
        QVERIFY2(t0 >= 10.0 && t0 <= 10.1, qPrintable(QString::number(t0)));
        QVERIFY(out.latencyUs() <= out.bufferDurationUs());
        QTRY_VERIFY(out.timestamp() > t0);
        // the tempo of the samples: 0.1 s of sound at speed 2 covers 0.2 s of media
        QVERIFY(out.write(Silence(out.audioFormat(), 100000), 10.1, 2.0));
        const double t1 = out.timestamp();
        QVERIFY2(t1 <= 10.3 && t1 >= 10.3 - out.bufferDurationUs() / 1e6 * 2.0, qPrintable(QString::number(t1)));

        out.flush();
        QCOMPARE(out.timestamp(), -1.0);
        out.close();
        QVERIFY(!out.isOpen());
        QVERIFY(!out.write(Silence(StereoFloat(), 1000), 0));
    }

    // A paused output does not consume: a write larger than the buffer blocks until the
    // output is flushed from another thread, and then reports that it was cut short.
    void pausedWriteBlocksUntilFlushed()
    {
        AudioOutput out;
        out.setAudioFormat(StereoFloat());
        QVERIFY(out.open());
        out.pause(true);
        QVERIFY(out.isPaused());
        const QByteArray big = Silence(out.audioFormat(), out.bufferDurationUs() * 3);
        QFuture<bool> f = QtConcurrent::run([&out, big] { return out.write(big, 0.0); });
        QTRY_VERIFY(out.latencyUs() >= out.bufferDurationUs() - 1000);
        QVERIFY(!f.isFinished());
        out.flush();
        f.waitForFinished();
        QCOMPARE(f.result(), false);

        out.pause(false);
        QVERIFY(out.write(Silence(out.audioFormat(), 10000), 1.0));
    }

    // Without the environment switch the sound server is tried first; where none answers the
    // output still opens, on the null backend.
    void fallsBackWithoutServer()
    {
        qunsetenv("ZV_AUDIO_OUTPUT");
        const QByteArray oldServer = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", QFile::encodeName(ZvTest::TempHome() + "/no-such-server-socket"));
        AudioOutput out;
        QCOMPARE(out.backends(), (QStringList{"PulseAudio", "Null"}));
        out.setAudioFormat(StereoFloat(44100));
        QSignalSpy backendSpy(&out, &AudioOutput::backendChanged);
        QVERIFY(out.open());
        QCOMPARE(out.backend(), QStringLiteral("Null"));
        QCOMPARE(backendSpy.count(), 1);
        QVERIFY(out.isAvailable());
        QVERIFY(out.write(Silence(out.audioFormat(), 20000), 0.0));
        if (oldServer.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", oldServer);

        out.setBackends({});
        QVERIFY(!out.isAvailable());
        QVERIFY(!out.open());
    }

    // A new channel layout applies without reopening; a new rate reopens.
    void formatChangesWhileOpen()
    {
        AudioOutput out;
        out.setAudioFormat(StereoFloat());
        QVERIFY(out.open());
        QSignalSpy backendSpy(&out, &AudioOutput::backendChanged);
        QSignalSpy formatSpy(&out, &AudioOutput::formatChanged);
        AudioFormat f = out.audioFormat();
        f.setChannelLayout(AudioFormat::ChannelLayout_Left);
        out.setAudioFormat(f);
        QCOMPARE(out.audioFormat().channelLayout(), AudioFormat::ChannelLayout_Left);
        QCOMPARE(formatSpy.count(), 1);
        QVERIFY(out.isOpen());
        QVERIFY(out.write(Silence(f, 10000), 0.0));
        QVERIFY(out.timestamp() >= 0); // not reopened: what was written still counts

        f.setSampleRate(22050);
        out.setAudioFormat(f);
        QVERIFY(out.isOpen());
        QCOMPARE(out.timestamp(), -1.0); // reopened
        QCOMPARE(out.audioFormat().sampleRate(), 22050);
    }

    // A private sound server with a null sink on a socket of its own: the stream opens there,
    // the heard time follows the server's latency, and when the server goes away the output
    // goes on through the null backend.
    void pulseServer()
    {
        auto server = std::make_unique<ZvTest::SoundServer>();
        if (!server->started())
            QSKIP("pulseaudio is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(server->isUp(), 10000);

        qunsetenv("ZV_AUDIO_OUTPUT");
        qputenv("PULSE_SERVER", server->address().toUtf8());
        AudioOutput out;
        out.setAudioFormat(StereoFloat());
        QVERIFY(out.open());
        QCOMPARE(out.backend(), QStringLiteral("PulseAudio"));
        QVERIFY(out.write(Silence(out.audioFormat(), 300000), 5.0));
        const double t0 = out.timestamp();
        QVERIFY2(t0 >= 5.0 && t0 <= 5.3, qPrintable(QString::number(t0)));
        QTRY_VERIFY_WITH_TIMEOUT(out.timestamp() > t0, 5000);
        out.pause(true);
        out.pause(false);
        QVERIFY(out.write(Silence(out.audioFormat(), 100000), 5.3));

        QSignalSpy backend(&out, &AudioOutput::backendChanged);
        server.reset(); // killed
        // writes go on; the dead stream is replaced by the null backend
        for (int i = 0; i < 40 && out.backend() != QLatin1String("Null"); ++i)
            QVERIFY(out.write(Silence(out.audioFormat(), 50000), 5.4 + i * 0.05));
        QCOMPARE(out.backend(), QStringLiteral("Null"));
        QCOMPARE(backend.count(), 1);
        QCOMPARE(backend.at(0).at(0).toString(), QStringLiteral("Null"));
        qunsetenv("PULSE_SERVER");
    }

    void volume()
    {
        AudioOutput out;
        QSignalSpy spy(&out, &AudioOutput::volumeChanged);
        out.setVolume(1.5);
        QCOMPARE(out.volume(), 1.5);
        out.setVolume(1.5);
        out.setVolume(-1);
        QCOMPARE(out.volume(), 0.0);
        QCOMPARE(spy.count(), 2);
    }

    void channelMix_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QVector<float>>("input");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        const QVector<float> stereo{0.5f, -0.25f};
        QTest::newRow("left") << 0 << stereo << 0.5f << 0.5f;
        QTest::newRow("right") << 1 << stereo << -0.25f << -0.25f;
        QTest::newRow("center") << 2 << stereo << 0.125f << 0.125f;
        QTest::newRow("stereo") << 3 << stereo << 0.5f << -0.25f;
        QTest::newRow("source") << 4 << stereo << 0.5f << -0.25f;
        QTest::newRow("mono source, right") << 1 << QVector<float>{0.3f} << 0.3f << 0.3f;
        QTest::newRow("mono source, center") << 2 << QVector<float>{0.3f} << 0.3f << 0.3f;
    }

    void channelMix()
    {
        QFETCH(int, layout);
        QFETCH(QVector<float>, input);
        QFETCH(float, left);
        QFETCH(float, right);
        AudioFormat f = StereoFloat();
        f.setChannelLayout(AudioFormat::ChannelLayout(layout));
        AudioResampler r;
        r.setOutputFormat(f);
        AVFrame* frame = ConstantFrame(input, 1024);
        const QByteArray out = r.convert(frame);
        av_frame_free(&frame);
        QVERIFY(out.size() >= 8 * 512);
        const int frames = int(out.size() / 8);
        const auto* s = reinterpret_cast<const float*>(out.constData());
        // the middle of the output, away from filter edges
        const int at = frames / 2;
        QVERIFY2(qAbs(s[2 * at] - left) < 0.01f, qPrintable(QString::number(s[2 * at])));
        QVERIFY2(qAbs(s[2 * at + 1] - right) < 0.01f, qPrintable(QString::number(s[2 * at + 1])));
    }

    // Resampling for speed: twice as fast gives about half the samples.
    void resampleSpeed()
    {
        AudioResampler r;
        r.setOutputFormat(StereoFloat());
        r.setSpeed(2.0);
        qint64 total = 0;
        for (int i = 0; i < 48; ++i) {
            AVFrame* frame = ConstantFrame({0.1f, 0.1f}, 1000);
            total += r.convert(frame).size() / 8;
            av_frame_free(&frame);
        }
        QVERIFY2(total > 23000 && total <= 24000, qPrintable(QString::number(total)));
    }

    void tempoOfOptions_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<double>("tempo");
        QTest::newRow("none") << "" << 1.0;
        QTest::newRow("one stage") << "atempo=tempo=1.5" << 1.5;
        QTest::newRow("short form") << "atempo=0.5" << 0.5;
        QTest::newRow("chain") << "atempo=tempo=2.0,atempo=tempo=1.5" << 3.0;
        QTest::newRow("other filters") << "volume=0.5,atempo=tempo=2.0" << 2.0;
    }

    void tempoOfOptions()
    {
        QFETCH(QString, options);
        QFETCH(double, tempo);
        QCOMPARE(AudioFilterGraph::tempoOf(options), tempo);
    }

    // The tempo chain shortens the sound without changing its rate; options that do not parse
    // pass the sound through; new options apply from the next frame.
    void filterGraph()
    {
        AudioFilterGraph g;
        auto run = [&g](int frames) {
            qint64 samples = 0;
            for (int i = 0; i < frames; ++i) {
                AVFrame* frame = ConstantFrame({0.1f, 0.1f}, 1024);
                for (const auto& out : g.process(frame)) {
                    samples += out->nb_samples;
                    if (out->sample_rate != 48000)
                        return qint64(-1);
                }
                av_frame_free(&frame);
            }
            return samples;
        };
        QCOMPARE(run(10), qint64(10240)); // empty options: unchanged
        g.setOptions("atempo=tempo=2.0");
        const qint64 fast = run(100);
        QVERIFY2(fast > 100 * 1024 / 2 - 4096 && fast <= 100 * 1024 / 2, qPrintable(QString::number(fast)));
        QVERIFY(g.isValid());
        g.setOptions("nosuchfilter=1");
        QCOMPARE(run(4), qint64(4096));
        QVERIFY(!g.isValid());
        g.setOptions(QString());
        QCOMPARE(run(2), qint64(2048));
        QVERIFY(g.isValid());
    }

    // A beep at 1 s through the tempo chains of the speed menu starts sounding before its place
    // by the count of output samples; counted with the chain's lead it comes at its place (within
    // a few ms of media), closer than without.
    void tempoLead_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("0.5x") << "atempo=tempo=0.5";
        QTest::newRow("0.75x") << "atempo=tempo=0.75";
        QTest::newRow("1.5x") << "atempo=tempo=1.5";
        QTest::newRow("2x") << "atempo=tempo=2.0";
        QTest::newRow("3x") << "atempo=tempo=2.0,atempo=tempo=1.5";
        QTest::newRow("4x") << "atempo=tempo=2.0,atempo=tempo=2.0";
    }

    void tempoLead()
    {
        QFETCH(QString, options);
        const int rate = 48000;
        AudioFilterGraph g;
        g.setOptions(options);
        qint64 in = 0;
        qint64 out = 0;
        qint64 onset = -1;
        double lead = -1;
        while (in < 3 * rate && onset < 0) {
            AVFrame* frame = ConstantFrame({0.0f}, 1024, rate);
            auto* p = reinterpret_cast<float*>(frame->extended_data[0]);
            for (int i = 0; i < 1024; ++i) {
                const double t = double(in + i) / rate;
                if (t >= 1.0 && t < 1.04)
                    p[i] = float(0.8 * std::sin(2 * M_PI * 1000 * t));
            }
            in += 1024;
            for (const auto& f : g.process(frame)) {
                const auto* q = reinterpret_cast<const float*>(f->extended_data[0]);
                for (int i = 0; i < f->nb_samples && onset < 0; ++i) {
                    if (std::fabs(q[i]) > 0.12f)
                        onset = out + i;
                }
                out += f->nb_samples;
            }
            lead = g.lead();
            av_frame_free(&frame);
        }
        QVERIFY(onset >= 0);
        const double counted = double(onset) / rate * g.tempo();
        const double timed = counted + lead;
        const QString text = QStringLiteral("counted %1, timed %2").arg(counted).arg(timed);
        QVERIFY2(lead > 0 && std::fabs(timed - 1.0) < std::fabs(counted - 1.0), qPrintable(text));
        QVERIFY2(std::fabs(timed - 1.0) <= 0.015 * g.tempo(), qPrintable(text));
    }
};

ZV_TEST_MAIN(TestAudioOutput)
#include "tst_audiooutput.moc"
