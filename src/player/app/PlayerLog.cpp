#include "PlayerLog.h"

#include "LoggerObject.h"

#include <QString>

#include <cstdarg>

std::string logMessage(const char* format, ...)
{
    if (!format)
        return std::string();
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    return text.toUtf8().toStdString();
}

void WritePlayerLog(const std::string& text, const char* function, int line)
{
    const std::string full = text + " ##" + (function ? function : "") + ":" + std::to_string(line) + "##";
    ZvUtils::LoggerObject::info(full.c_str());
}
