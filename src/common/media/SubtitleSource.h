#pragma once

#include "SubtitleCopies.h"
#include "SubtitleEncoding.h"
#include "SubtitleGuard.h"
#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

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
    bool refused = false;  // not to be used: unreadable, gone, or refused for what it holds or its
                           // size (the user is told which file); only an empty path is not

    bool ok() const { return reason.isEmpty(); }
};

// Largest subtitle file read.
constexpr qint64 kMaxFileBytes = SubtitleGuard::kMaxSubtitleFileBytes;

using SubtitleEncoding::DecodeToUtf8;
using SubtitleEncoding::DetectEncoding;
using SubtitleEncoding::InterfaceLanguage;
using SubtitleEncoding::PreferredEncoding;

// Reads, decodes and checks a subtitle file (a local path or a file: URL). The last file
// prepared is kept while it is unchanged, so asking again costs nothing. A file that is not
// text (a binary named .srt) is refused.
ZVMEDIA_EXPORT Prepared Prepare(const QString& path);

// Writes the prepared text as a copy for libVLC (SubtitleCopies::WriteCopy). Returns the
// copy's path, or an empty string when it is not ok or could not be written.
inline QString WriteCopy(const Prepared& prepared)
{
    return prepared.ok() ? SubtitleCopies::WriteCopy(prepared.path, prepared.text) : QString();
}

// Files up to this size are prepared where they are asked for (a few milliseconds); larger
// ones on a pool thread.
constexpr qint64 kPrepareAtOnceBytes = 256 * 1024;

// What is done with a prepared file: the file, and its copy for libVLC when one was asked for.
using PreparedDone = std::function<void(const Prepared& prepared, const QString& copy)>;

// Prepares a file (and, with withCopy, writes its copy: WriteCopy) away from the window thread
// and calls done on context's thread with the result; a small or unchanged file, or one too
// large to be read, is prepared at once and done is called before this returns. done is not
// called once context is gone. The caller tells a stale result from a current one (a newer
// choice, another media) itself.
ZVMEDIA_EXPORT void PrepareThen(const QString& path, QObject* context, const PreparedDone& done,
                                bool withCopy = false);

} // namespace SubtitleSource
