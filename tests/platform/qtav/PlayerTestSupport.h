#pragma once

// Helpers shared by the framework's tests: a signal log of a player and small media files.

#include "AVPlayer.h"
#include "TestSupport.h"

#include <QObject>
#include <QStringList>

namespace QtAVTest {

// Records every notice of a player in order, as short words ("started", "stopped",
// "status:LoadedMedia", "error", "paused:true", "seek:1234").
class PlayerLog : public QObject
{
public:
    explicit PlayerLog(QtAV::AVPlayer* player)
    {
        using namespace QtAV;
        connect(player, &AVPlayer::started, this, [this] { events << QStringLiteral("started"); });
        connect(player, &AVPlayer::stopped, this, [this] { events << QStringLiteral("stopped"); });
        connect(player, &AVPlayer::paused, this,
                [this](bool p) { events << (p ? QStringLiteral("paused:true") : QStringLiteral("paused:false")); });
        connect(player, &AVPlayer::error, this, [this](const AVError&) { events << QStringLiteral("error"); });
        connect(player, &AVPlayer::seekFinished, this,
                [this](qint64 p) { events << QStringLiteral("seek:%1").arg(p); });
        connect(player, &AVPlayer::mediaStatusChanged, this,
                [this](MediaStatus s) { events << QStringLiteral("status:") + StatusName(s); });
    }

    static QString StatusName(QtAV::MediaStatus s)
    {
        switch (s) {
        case QtAV::NoMedia: return QStringLiteral("NoMedia");
        case QtAV::LoadingMedia: return QStringLiteral("LoadingMedia");
        case QtAV::LoadedMedia: return QStringLiteral("LoadedMedia");
        case QtAV::StalledMedia: return QStringLiteral("StalledMedia");
        case QtAV::BufferingMedia: return QStringLiteral("BufferingMedia");
        case QtAV::BufferedMedia: return QStringLiteral("BufferedMedia");
        case QtAV::EndOfMedia: return QStringLiteral("EndOfMedia");
        case QtAV::InvalidMedia: return QStringLiteral("InvalidMedia");
        default: return QStringLiteral("Unknown");
        }
    }

    int count(const QString& word) const { return events.count(word); }
    // Events without the position-dependent ones, for comparing orders.
    QStringList flow() const
    {
        QStringList out;
        for (const QString& e : events) {
            if (!e.startsWith(QLatin1String("seek:")))
                out << e;
        }
        return out;
    }

    QStringList events;
};

// 1 s, 320x240, 25 fps, H.264 + AAC, index at the front (also playable from a plain HTTP
// stream that cannot seek).
inline QString ShortClip()
{
    return ZvTest::MakeFixture(QStringLiteral("qtav_short1s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-b:a", "64k", "-shortest",
                                "-movflags", "+faststart"});
}

} // namespace QtAVTest
