#pragma once

// Log lines of the player surface: the text, " ##", the function and the source line, "##".

#include "LoggerObject.h"

#include <QByteArray>
#include <QString>

namespace VideoWidgetLog {

void Line(bool error, const QString& text, const char* function, int line);

// A path as it may appear in the log: URLs lose their user name, password, query and
// fragment, which may carry credentials or tokens.
QByteArray Path(const QString& path);

} // namespace VideoWidgetLog

#define SURFACE_LOG(...) VideoWidgetLog::Line(false, QString::asprintf(__VA_ARGS__), __func__, __LINE__)
#define SURFACE_LOG_ERROR(...) VideoWidgetLog::Line(true, QString::asprintf(__VA_ARGS__), __func__, __LINE__)
