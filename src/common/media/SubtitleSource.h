#pragma once

#include "SubtitleCopies.h"
#include "SubtitleEncoding.h"
#include "SubtitleGuard.h"
#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// A subtitle file as the engines are given it. The file is read once, its encoding found, its
// text decoded to UTF-8 and passed through SubtitleGuard; the FFmpeg-based engine takes that
// text, libVLC a UTF-8 copy of it in a private folder. Nothing else reads a subtitle file.
//
// The encoding is found as SubtitleEncoding describes; the copies are SubtitleCopies'.
namespace SubtitleSource {

struct Prepared
{
    QString path;          // the file as given
    QString suffix;        // its suffix in lower case ("srt", "ass", ...)
    QByteArray encoding;   // what the file was read as ("UTF-8", "GB18030", ...); empty when unread
    QByteArray text;       // the UTF-8 text for the engines, without a byte-order mark
    QString reason;        // why the engines are not given it; empty when they are
    bool refused = false;  // refused for what it holds or its size (the user is told which file)

    bool ok() const { return reason.isEmpty(); }
};

// Largest subtitle file read.
constexpr qint64 kMaxFileBytes = SubtitleGuard::kMaxSubtitleFileBytes;

using SubtitleEncoding::DecodeToUtf8;
using SubtitleEncoding::DetectEncoding;
using SubtitleEncoding::InterfaceLanguage;
using SubtitleEncoding::PreferredEncoding;

// Reads, decodes and checks a subtitle file (a local path or a file: URL). The last file
// prepared is kept while it is unchanged, so asking again costs nothing.
ZVMEDIA_EXPORT Prepared Prepare(const QString& path);

// Writes the prepared text as a copy for libVLC (SubtitleCopies::WriteCopy). Returns the
// copy's path, or an empty string when it is not ok or could not be written.
inline QString WriteCopy(const Prepared& prepared)
{
    return prepared.ok() ? SubtitleCopies::WriteCopy(prepared.path, prepared.text) : QString();
}

} // namespace SubtitleSource
