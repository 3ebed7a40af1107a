#pragma once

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
// Finding the encoding, in this order:
//   1. a byte-order mark: UTF-8, UTF-16 LE/BE, UTF-32 LE/BE;
//   2. valid UTF-8 (plain ASCII included);
//   3. UTF-16 without a mark, told by the zero bytes of its ASCII characters;
//   4. uchardet's answer, when it is sure: it names a multi-byte encoding (GB18030, Big5,
//      Shift_JIS, EUC-JP, EUC-KR, ...) or a single-byte one (Windows-1251, ISO-8859-x, ...)
//      on enough non-ASCII text, and the text decodes in it without a fault;
//   5. where it is unsure, the encoding of the interface language (GB18030 for Chinese, Big5
//      for Traditional Chinese, Shift_JIS for Japanese, EUC-KR for Korean, Windows-1252 for
//      the others) when the text decodes in it without a fault; then uchardet's answer; then
//      Windows-1252.
// ISO-8859-1 is read as Windows-1252, its superset.
//
// The interface language is the application object's "language" property (the language's
// name: "Chinese", "ChineseTW", "Japanese", "Korean", "English", ...), read when a file is
// prepared.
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

// The encoding preferred where the detector is unsure, for an interface language name.
ZVMEDIA_EXPORT QByteArray PreferredEncoding(const QString& language);
// The interface language the player runs in (the application's "language" property).
ZVMEDIA_EXPORT QString InterfaceLanguage();

// The encoding of a subtitle file's bytes, as a name QTextCodec knows.
ZVMEDIA_EXPORT QByteArray DetectEncoding(const QByteArray& raw, const QString& language);
// The bytes decoded to UTF-8 (no byte-order mark); the encoding used in *encoding.
ZVMEDIA_EXPORT QByteArray DecodeToUtf8(const QByteArray& raw, const QString& language,
                                       QByteArray* encoding = nullptr);

// Reads, decodes and checks a subtitle file (a local path or a file: URL). The last file
// prepared is kept while it is unchanged, so asking again costs nothing. A file that is not
// text (a binary named .srt) is refused.
ZVMEDIA_EXPORT Prepared Prepare(const QString& path);

// Files up to this size are prepared where they are asked for (a few milliseconds); larger
// ones on a pool thread.
constexpr qint64 kPrepareAtOnceBytes = 256 * 1024;

// What is done with a prepared file: the file, and its copy for libVLC when one was asked for.
using PreparedDone = std::function<void(const Prepared& prepared, const QString& copy)>;

// Prepares a file (and, with withCopy, writes its copy: WriteCopy) away from the window thread
// and calls done on context's thread with the result; a small or unchanged file, or one too
// large to be read, is prepared at once and done is called before this returns. done is not called once context is gone. The
// caller tells a stale result from a current one (a newer choice, another media) itself.
ZVMEDIA_EXPORT void PrepareThen(const QString& path, QObject* context, const PreparedDone& done,
                                bool withCopy = false);

// Writes the prepared text as a UTF-8 file (with a byte-order mark, so libVLC reads it as
// UTF-8 whatever its own guess) in the process's private folder, under the original file name;
// the same source path always gives the same copy path. Returns the copy's path, or an empty
// string when it is not ok or could not be written.
ZVMEDIA_EXPORT QString WriteCopy(const Prepared& prepared);

} // namespace SubtitleSource
