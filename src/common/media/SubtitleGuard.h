#pragma once

#include "SubtitleLimits.h"
#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// What a subtitle file may hold before either engine draws it. A file that holds nothing beyond
// the bounds of SubtitleLimits reaches the engines byte for byte. The file is read the way the
// renderer (libass) reads it: its sections, the exact keys of [Script Info], styles and events
// in any field order, numbers with exponents and blanks before them, start times that cannot be
// read (taken as 0), override tags inside \t, drawings. Only a value beyond its bound is
// changed (to the bound), an event beyond its extent is cut where it passes it, an event that
// would pass the bounds of one moment is left out, and a file beyond the size or cue bounds is
// refused. The work is linear in the size of the text.
namespace SubtitleGuard {

constexpr qint64 kMaxSubtitleFileBytes = SubtitleLimits::kMaxFileBytes;
constexpr qint64 kMaxSubtitleTextBytes = SubtitleLimits::kMaxTextBytes;
constexpr int kMaxCues = SubtitleLimits::kMaxCues;

// Takes the decoded UTF-8 text of a subtitle file and its suffix ("srt", "ass", "ssa", "vtt", ...).
// Returns the text to give the engines; on refusal returns an empty array and sets *reason.
ZVMEDIA_EXPORT QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason);

// Whether decoded text is text at all: control characters (other than tab, line breaks, form
// feed and escape), C1 controls and replacement characters are a tiny share of it.
ZVMEDIA_EXPORT bool LooksLikeText(const QString& text);

} // namespace SubtitleGuard
