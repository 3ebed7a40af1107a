#pragma once

#include "log4qt/level.h"

#include <QDateTime>
#include <QString>

namespace Log4Qt {

// One message on its way from a logger to its appenders.
struct LoggingEvent
{
    Level level;
    QString message;
    QString loggerName;
    QString threadName;
    QDateTime timeStamp;
};

} // namespace Log4Qt
