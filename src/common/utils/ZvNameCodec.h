#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QString>

namespace ZvUtils {

// File names are bytes; the program holds them as text. Under a UTF-8 locale Qt reads a name
// that is not valid UTF-8 with replacement characters, and the text then names no file. The
// name codec reads every valid UTF-8 sequence as usual and each byte that is not part of one
// as the lone code unit U+DC80 + (byte - 0x80), which no valid UTF-8 text yields, and writes
// those code units back as their bytes: every name read from the file system, argv or a
// hand-off names the same file again (QFile::encodeName(QFile::decodeName(bytes)) == bytes).
class ZVUTILS_EXPORT ZvNameCodec
{
public:
    ZvNameCodec() = delete;

    // Makes the name codec the locale's codec when the locale's codec is UTF-8 (other
    // locales keep theirs). Call before the application object exists, so that its argument
    // list is read the same way. Idempotent; true when the name codec is in use.
    static bool Install();
    static bool IsInstalled();

    // The conversions themselves (as the installed codec does them).
    static QString Decode(const QByteArray& bytes);
    static QByteArray Encode(const QString& text);
};

} // namespace ZvUtils
