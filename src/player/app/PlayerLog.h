#pragma once

// The player's log lines (<CacheDir>/log/player.log): each is its text, " ##", the function
// that logs, ":", the source line and "##".
//
//   ZV_PLAYER_LOG(format, ...)        start-up, single instance, main window (info level)
//   SURFACE_LOG(format, ...)          the player surface, also echoed to Qt's message handler
//   SURFACE_LOG_ERROR(format, ...)    the same at error level

#include "LoggerObject.h"

#include <QByteArray>
#include <QString>

#include <string>

// printf-style formatting into UTF-8 text (QString::vasprintf); a null format gives "".
std::string logMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes one line of the player's log: the text, then " ##<function>:<line>##".
void WritePlayerLog(const std::string& text, const char* function, int line);

#define ZV_PLAYER_LOG(...) WritePlayerLog(logMessage(__VA_ARGS__), __FUNCTION__, __LINE__)

namespace VideoWidgetLog {

void Line(bool error, const QString& text, const char* function, int line);

// A path as it may appear in the log: URLs lose their user name, password, query and
// fragment, which may carry credentials or tokens.
QByteArray Path(const QString& path);

} // namespace VideoWidgetLog

#define SURFACE_LOG(...) VideoWidgetLog::Line(false, QString::asprintf(__VA_ARGS__), __func__, __LINE__)
#define SURFACE_LOG_ERROR(...) VideoWidgetLog::Line(true, QString::asprintf(__VA_ARGS__), __func__, __LINE__)
