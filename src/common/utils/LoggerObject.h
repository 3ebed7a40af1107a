#pragma once

#include "zvutils_global.h"

namespace ZvUtils {

// The player's log file: <dir>/log/<fileName>, one line per message as
//   yyyy-MM-dd hh:mm:ss.zzz LEVEL - text
// (level padded to five characters), UTF-8, flushed per line, threshold INFO, a new file each
// calendar month. A message is always one line: its line breaks and other control characters
// (a file name may hold any of them) are written as \n, \r, \xNN or \uNNNN. Messages before InitLogger or after ReleaseLogger are dropped.
class ZVUTILS_EXPORT LoggerObject
{
public:
    // Both arguments are NUL-terminated UTF-8. May be called again; ends with one appender.
    static void InitLogger(const char* fileName, const char* dir);
    static void ReleaseLogger();

    static void error(const char* text);
    static void warn(const char* text);
    static void info(const char* text);
    static void debug(const char* text);

    LoggerObject() = delete;
};

} // namespace ZvUtils
