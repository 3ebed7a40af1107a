#pragma once

#include "zvmedia_global.h"

#include <QString>
#include <QVariantMap>

// The texts of the media information map, shared by both engines so that the properties
// dialog and the tools read the same forms whichever engine filled the map.
namespace MediaInfoText {

// "file_name", "format", "file_size" and "file_path" of the media: a local path (also a missing
// one, size 0) by its file information; a network URL by the name in its path, size 0 and the
// URL itself as path.
ZVMEDIA_EXPORT void AddFileFacts(QVariantMap& map, const QString& path);
// bits per second -> "<kbit/s> kbps" (integer division by 1000)
ZVMEDIA_EXPORT QString BitRate(qint64 bitsPerSecond);
// "16:9" for 1920x1080; empty when either side is not positive
ZVMEDIA_EXPORT QString Ratio(int width, int height);
// "1920x1080"
ZVMEDIA_EXPORT QString Resolution(int width, int height);
ZVMEDIA_EXPORT QString FrameRate(double fps);
ZVMEDIA_EXPORT QString SampleRate(int hz);

// What the stream headers of a media file state: the bit rates of its main video and audio
// streams (bits per second, 0 when not stated) and the channel count of its main audio stream
// (0 without one). It reads the file: call it off the window thread.
struct StreamFacts
{
    bool read = false; // the file could be opened
    qint64 videoBitRate = 0;
    qint64 audioBitRate = 0;
    int audioChannels = 0;
};
ZVMEDIA_EXPORT StreamFacts ProbeStreamFacts(const QString& path);

} // namespace MediaInfoText
