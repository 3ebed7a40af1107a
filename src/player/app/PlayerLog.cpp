/*
 * Builds the player's log lines, each message followed by the calling function and source line,
 * and passes them to LoggerObject; those of VideoWidgetLog go to Qt's message handler as well.
 */
#include "PlayerLog.h"

#include "LoggerObject.h"
#include "ZvFilePath.h"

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

void VideoWidgetLog::Line(bool error, const QString& text, const char* function, int line)
{
    const QByteArray msg = QStringLiteral("%1 ##%2:%3##").arg(text, QLatin1String(function)).arg(line).toUtf8();
    // Passed through "%s", since a percent sign in the message would otherwise be read as a format
    // directive.
    qInfo("%s", msg.constData());
    if (error)
        ZvUtils::LoggerObject::error(msg.constData());
    else
        ZvUtils::LoggerObject::info(msg.constData());
}

QByteArray VideoWidgetLog::Path(const QString& path)
{
    return ZvUtils::ZvFilePath::RedactUrl(path).toUtf8();
}
