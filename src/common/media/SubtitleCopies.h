#pragma once

#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// The process's private folder of subtitle copies given to libVLC.
namespace SubtitleCopies {

// Writes the text as a UTF-8 file (with a byte-order mark, so libVLC reads it as UTF-8
// whatever its own guess) in the process's private folder, under the source file's name; the
// same source path always gives the same copy path. Returns the copy's path, or an empty
// string when it could not be written.
ZVMEDIA_EXPORT QString WriteCopy(const QString& sourcePath, const QByteArray& text);

} // namespace SubtitleCopies
