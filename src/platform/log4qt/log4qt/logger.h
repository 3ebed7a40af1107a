#pragma once

#include "log4qt/appender.h"
#include "log4qt/level.h"

#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

namespace Log4Qt {

// A named logger with a level and a list of appenders. Only the root logger exists here; it
// lives until the process ends.
class Logger : public QObject
{
    Q_OBJECT
public:
    static Logger* rootLogger();

    QString name() const { return objectName(); }

    Level level() const;
    void setLevel(Level level);

    void addAppender(const QSharedPointer<Appender>& appender);
    QList<QSharedPointer<Appender>> appenders() const;
    // Removes every appender and closes it.
    void removeAllAppenders();

    bool isEnabledFor(Level level) const;
    void log(Level level, const QString& message);
    void debug(const QString& message) { log(Level::DEBUG_INT, message); }
    void info(const QString& message) { log(Level::INFO_INT, message); }
    void warn(const QString& message) { log(Level::WARN_INT, message); }
    void error(const QString& message) { log(Level::ERROR_INT, message); }
    void fatal(const QString& message) { log(Level::FATAL_INT, message); }

private:
    explicit Logger(const QString& name);

    mutable QReadWriteLock m_lock;
    QList<QSharedPointer<Appender>> m_appenders;
    Level m_level = Level::DEBUG_INT;
};

// Entry to the logger repository.
class LogManager
{
public:
    static Logger* rootLogger() { return Logger::rootLogger(); }
    // Closes and removes every appender of the repository.
    static void shutdown();
};

} // namespace Log4Qt
