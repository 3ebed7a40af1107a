#pragma once

#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// The check every subtitle text passes before an engine is given it.
namespace SubtitleGuard {
// Takes the decoded UTF-8 text of a subtitle file and its suffix ("srt", "ass", "ssa", "vtt", ...).
// Returns the text to give the engines; on refusal returns an empty array and sets *reason.
ZVMEDIA_EXPORT QByteArray Sanitise(const QByteArray& utf8, const QString& suffix, QString* reason);
}
