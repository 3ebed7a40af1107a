#pragma once

#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// The encoding of a subtitle file, found from its bytes, in this order:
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
// name: "Chinese", "ChineseTW", "Japanese", "Korean", "English", ...).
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
