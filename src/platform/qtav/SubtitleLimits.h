#pragma once

#include <QtGlobal>

// The one set of bounds on what a subtitle may cost to read and to draw, shared by the player's
// subtitle reader (SubtitleGuard, SubtitleSource) and the FFmpeg-based engine's renderer.
namespace SubtitleLimits {

// A subtitle file larger than this is not read at all.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// Its decoded text may be larger (a two-byte encoding grows in UTF-8), up to this.
constexpr qint64 kMaxTextBytes = 2 * kMaxFileBytes;
// More cues (dialogue lines, timed blocks) than this refuse the file. Large typeset and
// karaoke scripts hold tens of thousands; the file size bound comes first in practice.
constexpr int kMaxCues = 500000;

// Bounds on the values of one event, far beyond what real scripts use; only a value beyond
// them is changed. Sizes are in the script's own grid (PlayResX x PlayResY), which the
// renderer scales to the picture, so they are shares of the picture. What a value costs the
// renderer (the area it rasterizes and blurs) is bounded by the extent of the event below;
// these only keep single values within what the renderer can hold.
// A glyph (font size times scale) at most this many picture heights tall.
constexpr double kMaxGlyphPictures = 2.0;
// Border (outline) at most this share of the picture height; shadow offset at most one height.
constexpr double kMaxBorderShare = 0.25;
constexpr double kMaxShadowShare = 1.0;
// Blur at most this share of the picture height (a glow of \blur50 in a 640x360 script is
// 0.14); edge blur passes at most this many.
constexpr double kMaxBlurShare = 0.5;
constexpr double kMaxEdgeBlur = 32;
// Letter spacing at most one picture width; shear at most this factor.
constexpr double kMaxSpacingShare = 1.0;
constexpr double kMaxShear = 4.0;
// A drawing whose outline would pass the event's extent has its points brought within this
// many pictures of its origin (a drawing within the extent is left as it is, however far its
// points reach: a logo sweeping past the picture's edge).
constexpr double kMaxDrawingPictures = 2.0;
// One event covers at most this many pictures: the area the renderer rasterizes and blurs for
// it, each line (as wrapped) with its borders and blur, each drawing's whole outline. It holds
// at most this many glyphs (laid out at every picture it shows in; a credit roll of 160 lines
// holds 6,400) and this many bytes of text, at most this many override blocks left open and
// \t animations inside one another this deep.
constexpr double kMaxEventPictures = 20.0;
constexpr int kMaxEventGlyphs = 32768;
// One drawn line of an event (after the renderer wraps it at its spaces; a line that does not
// wrap, \q2 or without spaces, as it is) at most this many picture widths long.
constexpr double kMaxLinePictures = 32.0;
constexpr int kMaxEventBytes = 1024 * 1024;
constexpr int kMaxOpenBlocks = 1024;
constexpr int kMaxNestedAnimations = 8;
// Events shown at one moment: at most this many, covering at most this many pictures together
// (events drawn alike, such as the strips of a gradient, count once).
constexpr int kMaxEventsAtOnce = 2000;
constexpr double kMaxPicturesAtOnce = 32.0;
// Styles of one file.
constexpr int kMaxStyles = 5000;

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
// Fonts a media carries for its subtitles (Matroska attachments) that libass is given: at most
// this many, of at most this many bytes together (a typeset release carries a few dozen of a
// few megabytes at most), with names of at most this many characters.
constexpr int kMaxAttachedFonts = 64;
constexpr qint64 kMaxAttachedFontBytes = 64 * 1024 * 1024;
constexpr int kMaxAttachedFontName = 255;
// A font collection (.ttc) of more fonts than this is passed over: libass opens each to list it.
constexpr int kMaxAttachedFontFaces = 256;

// Picture subtitle tracks (DVD, Blu-ray, DVB) of a media: the compressed pictures of one track
// kept in memory at most this many bytes (a feature film's Blu-ray track is tens of megabytes),
// and its packets at most kMaxCues.
constexpr qint64 kMaxPictureTrackBytes = 256 * 1024 * 1024;
// One picture cue draws at most this many rectangles (DVD: 1, Blu-ray: 2, DVB: a few regions)
// and this many of their pixels on its canvas; rectangles beyond are left out, parts off the
// canvas cut away. The decoder allocates no picture larger than that either.
constexpr int kMaxPictureRects = 64;
constexpr qint64 kMaxPicturePixels = 4096 * 2304;
// Decoding a cue that builds on those before it (Blu-ray epochs, DVB pages) starts at most this
// many packets back.
constexpr int kMaxPictureDecodeRun = 64;
// A picture cue whose end nothing states (no end time, no duration, no cue after it) is shown
// this long at most.
constexpr qint64 kMaxPictureCueMs = 10 * 60 * 1000;

} // namespace SubtitleLimits
