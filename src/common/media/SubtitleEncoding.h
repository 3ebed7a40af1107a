#pragma once

#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// The encoding of a subtitle file, found from its bytes, in this order:
//   1. a byte-order mark: UTF-8, UTF-16 LE/BE, UTF-32 LE/BE;
//   2. valid UTF-8 (plain ASCII included);
//   3. UTF-16 without a mark, told by the zero bytes of its ASCII characters;
//   4. UTF-8 with a few stray bytes (at least twice as many well-formed multi-byte characters
//      as stray bytes, or at least two, and one for each two stray bytes, of the two-byte
//      characters a Western code page shows as "Ã"/"Â" and a sign): the stray bytes are read
//      as U+FFFD;
//   5. uchardet's answer, when it is sure: a multi-byte encoding (GB18030, Big5, Shift_JIS,
//      EUC-JP, EUC-KR, ...) the text decodes in, or a single-byte one (Windows-1251, ...) on
//      enough non-ASCII text that decodes in it;
//   6. where it is unsure, the encoding of the interface language (GB18030 for Chinese, Big5
//      for Traditional Chinese, Shift_JIS for Japanese, EUC-KR for Korean, Windows-1250 for
//      Polish, Windows-1252 for the others) when the text decodes in it, unless that reading
//      shows signs of a wrong code page and a Chinese reading of mostly common characters, or
//      the detector's reading, does not; then uchardet's answer; then Windows-1252.
// ISO-8859-1 and ISO-8859-9 are read as Windows-1252 and Windows-1254, their supersets;
// ISO-8859-2 as Windows-1250 unless ISO-8859-2 reads more of the bytes as letters. Big5 text
// nearly always decodes as GB18030 too (and short GBK text as Big5): where both read it
// cleanly, the one with more of its script's common characters is taken, whatever the
// detector or the language said.
//
// The interface language is the application object's "language" property (the language's
// name: "Chinese", "ChineseTW", "Japanese", "Korean", "English", "Polish", ...).
namespace SubtitleEncoding {

// The encoding preferred where the detector is unsure, for an interface language name.
ZVMEDIA_EXPORT QByteArray PreferredEncoding(const QString& language);
// The interface language the player runs in (the application's "language" property).
ZVMEDIA_EXPORT QString InterfaceLanguage();

// The encoding of a subtitle file's bytes, as a name QTextCodec knows.
ZVMEDIA_EXPORT QByteArray DetectEncoding(const QByteArray& raw, const QString& language);
// The bytes decoded to UTF-8 (no byte-order mark); the encoding used in *encoding.
ZVMEDIA_EXPORT QByteArray DecodeToUtf8(const QByteArray& raw, const QString& language,
                                       QByteArray* encoding = nullptr);

} // namespace SubtitleEncoding
