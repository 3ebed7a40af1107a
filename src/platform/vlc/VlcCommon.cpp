#include "VlcCommon.h"

#include <QtGlobal>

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
    };
    const QString aout = qEnvironmentVariable("ZV_VLC_AOUT");
    if (!aout.isEmpty())
        list << QStringLiteral("--aout=%1").arg(aout);
    return list;
}
