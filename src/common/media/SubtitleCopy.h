#pragma once

#include "zvmedia_global.h"

#include <QString>

// The engines draw a subtitle file from a copy made harmless by SubtitleGuard, kept in a
// temporary folder of this process under the file's own name (the readers go by the suffix).
namespace SubtitleCopy {

// The copy of the subtitle file at path, made again only when the file changed; empty when the
// file cannot be read or is refused (*reason says why).
ZVMEDIA_EXPORT QString Prepare(const QString& path, QString* reason = nullptr);
// The file a copy was made from; any other path unchanged.
ZVMEDIA_EXPORT QString Original(const QString& path);

} // namespace SubtitleCopy
