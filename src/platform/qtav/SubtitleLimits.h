#pragma once

#include <QtGlobal>

// The one set of bounds on what a subtitle may cost to read and to draw, shared by the player's
// subtitle reader (SubtitleGuard, SubtitleSource) and the FFmpeg-based engine's renderer.
namespace SubtitleLimits {

// A subtitle file larger than this is not read at all.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// Its decoded text may be larger (a two-byte encoding grows in UTF-8), up to this.
constexpr qint64 kMaxTextBytes = 2 * kMaxFileBytes;
// More cues (dialogue lines, timed blocks) than this refuse the file.
constexpr int kMaxCues = 50000;

} // namespace SubtitleLimits
