#pragma once

// What the tests of the engines' sound through a real sound server (a PulseAudio of the test's
// own, see ZvTest::SoundServer) share: a recording of the server's null sink.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QVector>

#include <algorithm>

namespace SoundTest {

const int kRate = 48000; // samples a second, recorded

// What the sound server plays, recorded from its sink's monitor by the parec program as it
// comes, with the test's clock time of each sample (told by when the reads came, within a few
// tens of milliseconds).
class Recorder
{
public:
    Recorder(const QString& server, const QElapsedTimer& clock) : m_clock(clock)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("parec"),
                        {"--server=" + server, "-d", "zvnull.monitor", "--raw", "--format=s16le", "--rate=48000",
                         "--channels=1", "--latency-msec=20"});
    }
    ~Recorder()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool started() { return m_process.waitForStarted(); }
    // Recorded up to the test's clock time.
    bool recordedTo(double clockMs) const { return m_samples.size() >= recordingMs(clockMs) * kRate / 1000; }
    const QVector<qint16>& samples() const { return m_samples; }
    // The test's clock time of a sample: a read can come late, never before its samples were
    // played, so the earliest read tells best.
    double clockMs(double sample) const { return sample * 1000.0 / kRate + m_lagMs; }
    double recordingMs(double clockMs) const { return clockMs - m_lagMs; }

private:
    void read()
    {
        m_pending += m_process.readAllStandardOutput();
        const int count = m_pending.size() / 2;
        for (int i = 0; i < count; ++i)
            m_samples << qint16(quint8(m_pending[2 * i]) | (quint8(m_pending[2 * i + 1]) << 8));
        m_pending.remove(0, 2 * count);
        m_lagMs = std::min(m_lagMs, double(m_clock.elapsed()) - m_samples.size() * 1000.0 / kRate);
    }

    const QElapsedTimer& m_clock;
    QProcess m_process;
    QByteArray m_pending;
    QVector<qint16> m_samples;
    double m_lagMs = 1e12;
};

} // namespace SoundTest
