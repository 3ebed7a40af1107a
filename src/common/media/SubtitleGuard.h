#pragma once

#include "SubtitleLimits.h"
#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// What a subtitle file may hold before either engine draws it. A subtitle file lies beside a
// video unchecked and is loaded by itself, so its text is made harmless before an engine sees
// it: numbers that would make one event larger than the picture are clamped (font size, scale,
// spacing, border, shadow, blur, shear, drawing coordinates, and the same fields of the Style
// lines), an event whose text would still cover more than a few pictures is cut, lines and
// events shown at once are capped, and a file beyond the limits below is refused.
namespace SubtitleGuard {

constexpr qint64 kMaxSubtitleFileBytes = SubtitleLimits::kMaxFileBytes;
constexpr qint64 kMaxSubtitleTextBytes = SubtitleLimits::kMaxTextBytes;
constexpr int kMaxCues = SubtitleLimits::kMaxCues;
// At most this many events are shown at one moment; later ones that would be more are left out.
constexpr int kMaxEventsAtOnce = 32;
// At most this many lines of one cue are kept.
constexpr int kMaxLinesPerCue = 8;
// At most this many visible characters of one line are kept.
constexpr int kMaxLineChars = 500;
// A whole event line (its tags and drawings included) is cut at this many characters.
constexpr int kMaxEventChars = 16384;
// One event may cover at most this many pictures (its estimated extent in script pixels).
constexpr int kMaxEventPictures = 2;

// Takes the decoded UTF-8 text of a subtitle file and its suffix ("srt", "ass", "ssa", "vtt", ...).
// Returns the text to give the engines; on refusal returns an empty array and sets *reason.
ZVMEDIA_EXPORT QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason);

} // namespace SubtitleGuard
