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

// What the FFmpeg-based engine's renderer spends on drawing, whatever a file holds. Ordinary
// scripts (karaoke with hundreds of syllables, typeset signs built from many lines) stay far
// below every one of these.
//
// Events drawn at the same time; those beyond it are left out of the drawing.
constexpr int kMaxEventsDrawnAtOnce = 4096;
// Lines, and characters per line, of the plain text drawn at once.
constexpr int kMaxTextLinesDrawn = 16;
constexpr int kMaxTextLineCharsDrawn = 500;
// libass's caches: glyphs, and megabytes of bitmaps.
constexpr int kAssGlyphCache = 2048;
constexpr int kAssBitmapCacheMB = 64;
// libass draws at most this many pixels; a larger picture gets the drawing scaled up.
constexpr qint64 kMaxDrawnPixels = 1920 * 1080;
// How long painting a picture waits for its subtitle before showing the picture without it.
constexpr int kDrawingWaitMs = 20;
// A libass drawing slower than this hands the file to the plain text drawing for good.
constexpr qint64 kSlowAssFrameMs = 2000;

} // namespace SubtitleLimits
