#pragma once

#include "zvtool_global.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What the tools need to know about an input before they build an ffmpeg argument list, and
// the rules that fit a list to the encoders ffmpeg will use. Every tool goes through the same
// rules, so an odd picture size or a sound the encoder cannot take is handled the same way
// everywhere.
namespace ZvTool {

struct ZVTOOL_EXPORT MediaFacts {
    bool valid = false;       // something is known of the file
    bool probed = false;      // ... and it comes from reading the file itself
    bool hasVideo = false;    // a moving picture (covers do not count)
    QSize videoSize;          // that picture upright (display matrix applied), as ffmpeg writes it
    int pixelFormat = -1;     // its decoded pixel format (AVPixelFormat), -1 when unknown
    bool hasAudio = false;
    int audioChannels = 0;    // of the sound ffmpeg picks (the one with most channels)
    int audioSampleRate = 0;
    bool hasCover = false;    // an attached picture (a cover of a sound file)
    qint64 durationMs = -1;
};

// Reads the streams of a local file in this process (bounded to a few seconds). Facts of a file
// that cannot be opened are not valid.
ZVTOOL_EXPORT MediaFacts ProbeMedia(const QString& path);

// True when a written file opens as media with at least one stream, the check of an output
// before its export counts as successful.
ZVTOOL_EXPORT bool OutputOpens(const QString& path);

// The encoder ffmpeg uses for the video ('v') or sound ('a') of an argument list: the one the
// list names, else the default of the output container; "copy" for a stream copy, empty when
// the list writes no such stream or there is no encoder.
ZVTOOL_EXPORT QString StreamEncoder(const QStringList& args, char kind);

// The even size a picture of `size` must be padded to for the encoder, or an invalid size when
// the encoder takes it as it is (the pixel format it will get decides).
ZVTOOL_EXPORT QSize EvenSizeFor(const QString& encoder, int pixelFormat, const QSize& size);

// A picture size made even, each side rounded down (at least 2).
ZVTOOL_EXPORT QSize EvenSizeDown(const QSize& size);

// Fits a complete argument list ("-i", input, ..., output) to the encoders it will run:
//  - a re-encoded picture of `pictureSize` (the size the tool's own options produce; invalid:
//    the input's) that the encoder cannot take at an odd size is padded to the next even size;
//  - sound the encoder cannot take with the input's channels (or at the chosen bit rate) is
//    down-mixed to two channels, or its bit rate raised to the lowest the encoder accepts;
//  - the cover of a sound file is copied as it is.
ZVTOOL_EXPORT QStringList FitToEncoders(QStringList args, const MediaFacts& facts,
                                        const QSize& pictureSize = QSize());

// Adds a filter to the list's video filter chain ("-vf"), making one when there is none.
ZVTOOL_EXPORT void AppendVideoFilter(QStringList& args, const QString& filter);

// The hidden name pattern of an export's partial output.
ZVTOOL_EXPORT QString PartialFileTemplate(const QString& folder, const QString& suffix);
// True when a file name is one of our partial outputs.
ZVTOOL_EXPORT bool IsPartialFileName(const QString& name);
// Marks a partial output as in use for as long as the descriptor stays open (a lock other
// processes see); false when the lock cannot be taken.
ZVTOOL_EXPORT bool HoldPartialFile(int fd);
// Removes partial outputs of ours in a folder that no export holds any more (their program was
// killed) and that are older than a few seconds; the number removed.
ZVTOOL_EXPORT int RemoveStalePartialFiles(const QString& folder);

} // namespace ZvTool
