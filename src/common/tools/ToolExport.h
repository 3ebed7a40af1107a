#pragma once

#include "zvtool_global.h"

#include <QString>
#include <QtGlobal>

// Pure helpers of the export engine: reading ffmpeg's progress, output suffixes and names.
namespace ZvTool {

// A time as ffmpeg prints it ("hh:mm:ss" with an optional fraction; the hours may exceed 23)
// in milliseconds; -1 when the text is not such a time (N/A, negative, garbled).
ZVTOOL_EXPORT qint64 ParseFFmpegTime(const QString& text);

// One step of progress reading over the collected error output. When expectedMs is 0 or less
// it is taken from the last "Duration: " line when that parses. Returns the percentage of the
// last "time=" against expectedMs, held to 0..99, or -1 when there is nothing to report.
ZVTOOL_EXPORT int ParseFFmpegProgress(const QString& errorText, qint64& expectedMs);

// What a run has done so far, for a run whose length is not known: the last "time=" in
// milliseconds and the last "size=" in bytes, each -1 when it is not there (or N/A). False when
// neither is known.
ZVTOOL_EXPORT bool ParseFFmpegProcessed(const QString& errorText, qint64* ms, qint64* bytes);

// The suffix an export writes for a given suffix: suffixes that ffmpeg cannot write map,
// without regard to case, to a container of the same kind; all others stay as they are.
ZVTOOL_EXPORT QString MapOutputSuffix(const QString& suffix);

// Room kept in a file name for the "(n)" that makes it unique.
constexpr int kUniqueMarkBytes = 6;
// Longest file name the file systems take, in bytes of UTF-8.
constexpr int kMaxNameBytes = 255;
// Longest name the file-name edit accepts, in characters.
constexpr int kMaxNameChars = 150;

// True when "<name>(n).<suffix>" fits into a file name (255 bytes of UTF-8).
ZVTOOL_EXPORT bool NameFitsFileSystem(const QString& name, const QString& suffix);

// The default output name: "<base>_<tool>_<stamp>", the base shortened (whole characters)
// so that the name passes the length checks with the suffix.
ZVTOOL_EXPORT QString MakeDefaultOutputName(const QString& inputBase, const QString& toolName,
                                            const QString& stamp, const QString& suffix);

} // namespace ZvTool
