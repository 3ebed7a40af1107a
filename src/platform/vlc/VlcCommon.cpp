#include "VlcCommon.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>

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
        // Local files are read 100 ms ahead instead of libVLC's 300 ms: libVLC decodes pictures
        // ahead by its read-ahead, and the 200 ms more held about 40 MB more of a 1080p film's
        // pictures while it plays. (Resumes after a seek while paused start in step at 100 ms
        // too since they get a new sound output, see VlcMediaPlayer::playOn().)
        QStringLiteral("--file-caching=100"),
        // At most four decoder threads instead of libVLC's six: each frame thread holds a
        // decoder context and pictures of its own, all made (and first written, page by page)
        // before the first picture comes out; four still decode 1080p at many times real time.
        QStringLiteral("--avcodec-threads=%1").arg(qBound(1, QThread::idealThreadCount(), 4)),
    };
    QString aout = qEnvironmentVariable("ZV_VLC_AOUT");
    // Without a sound server or device the silent output keeps the audio clock running.
    if (aout.isEmpty() && !SoundAvailable())
        aout = QStringLiteral("adummy");
    if (!aout.isEmpty())
        list << QStringLiteral("--aout=%1").arg(aout);
    return list;
}
