#include "VlcCommon.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>

#include <sched.h>
#include <unistd.h>

namespace {

// Whether any sound can be played here: a sound server's socket or an ALSA device.
bool SoundAvailable()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QStringList runtimes{runtime, QStringLiteral("/run/user/%1").arg(getuid())};
    for (const QString& dir : runtimes) {
        if (dir.isEmpty())
            continue;
        if (QFileInfo::exists(dir + QStringLiteral("/pulse/native"))
            || QFileInfo::exists(dir + QStringLiteral("/pipewire-0")))
            return true;
    }
    const QStringList devices = QDir(QStringLiteral("/dev/snd"))
                                    .entryList({QStringLiteral("pcmC*p")}, QDir::System);
    return !devices.isEmpty();
}

// The processors this process may run on (fewer than the machine's when it is held to some).
int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return QThread::idealThreadCount();
}

} // namespace

QStringList VlcCommon::args()
{
    QStringList list{
        QStringLiteral("--intf=dummy"),
        QStringLiteral("--no-video-title-show"),
        QStringLiteral("--no-snapshot-preview"),
        QStringLiteral("--no-osd"),
        // Subtitles beside a media are chosen by the player, never by libVLC on its own.
        QStringLiteral("--no-sub-autodetect-file"),
        QStringLiteral("--no-disable-screensaver"),
        // Local files keep libVLC's own 300 ms read-ahead (--file-caching). With 100 ms, about
        // one resume in four after a paused seek played the sound 60-130 ms early for seconds:
        // on such a resume libVLC's PulseAudio output sometimes reads a meaningless latency just
        // after it starts its flushed stream, flushes again and starts the sound early by what it
        // had written; a read-ahead of 100 ms leaves that at 40-120 ms, which libVLC only
        // resamples away (slowly), where 300 ms leaves more, which it pads with silence at once.
        // At most four decoder threads instead of libVLC's six: each frame thread holds a
        // decoder context and pictures of its own, all made (and first written, page by page)
        // before the first picture comes out; four still decode 1080p at many times real time.
        // No more than the processors the player may run on (as libVLC counts them itself).
        QStringLiteral("--avcodec-threads=%1").arg(qBound(1, UsableProcessors(), 4)),
    };
    QString aout = qEnvironmentVariable("ZV_VLC_AOUT");
    // Without a sound server or device the silent output keeps the audio clock running.
    if (aout.isEmpty() && !SoundAvailable())
        aout = QStringLiteral("adummy");
    if (!aout.isEmpty())
        list << QStringLiteral("--aout=%1").arg(aout);
    return list;
}
