#include "LoggerObject.h"

#include "log4qt/dailyrollingfileappender.h"
#include "log4qt/logger.h"
#include "log4qt/ttcclayout.h"

#include <atomic>

namespace ZvUtils {
namespace {

class LoggerObjectPrivate
{
public:
    static LoggerObjectPrivate* getInstance()
    {
        static LoggerObjectPrivate* const instance = new LoggerObjectPrivate;
        return instance;
    }

    void init(const QString& fileName, const QString& dir)
    {
        release();
        Log4Qt::Logger* root = Log4Qt::Logger::rootLogger();

        auto layout = QSharedPointer<Log4Qt::TTCCLayout>::create();
        layout->setObjectName(QStringLiteral("My Layout"));
        layout->setCategoryPrefixing(false);
        layout->setThreadPrinting(false);
        layout->setDateFormat(QStringLiteral("ISO8601"));
        layout->activateOptions();

        auto appender = QSharedPointer<Log4Qt::DailyRollingFileAppender>::create();
        appender->setName(QStringLiteral("My Appender"));
        appender->setLayout(layout);
        appender->setFile(dir + QStringLiteral("/log/") + fileName);
        appender->setAppendFile(true);
        appender->setThreshold(Log4Qt::Level::INFO_INT);
        appender->setBufferedIo(true);
        appender->setDatePattern(Log4Qt::DailyRollingFileAppender::MONTHLY_ROLLOVER);
        appender->activateOptions();

        root->addAppender(appender);
        root->setLevel(Log4Qt::Level::DEBUG_INT);
        m_root.store(root);
    }

    void release()
    {
        if (Log4Qt::Logger* root = m_root.exchange(nullptr)) {
            root->removeAllAppenders();
            Log4Qt::LogManager::shutdown();
        }
    }

    void log(Log4Qt::Level level, const char* text)
    {
        if (Log4Qt::Logger* root = m_root.load())
            root->log(level, text ? QString::fromUtf8(text) : QString());
    }

private:
    std::atomic<Log4Qt::Logger*> m_root{nullptr};
};

} // namespace

void LoggerObject::InitLogger(const char* fileName, const char* dir)
{
    LoggerObjectPrivate::getInstance()->init(QString::fromUtf8(fileName ? fileName : ""),
                                             QString::fromUtf8(dir ? dir : ""));
}

void LoggerObject::ReleaseLogger()
{
    LoggerObjectPrivate::getInstance()->release();
}

void LoggerObject::error(const char* text)
{
    LoggerObjectPrivate::getInstance()->log(Log4Qt::Level::ERROR_INT, text);
}

void LoggerObject::warn(const char* text)
{
    LoggerObjectPrivate::getInstance()->log(Log4Qt::Level::WARN_INT, text);
}

void LoggerObject::info(const char* text)
{
    LoggerObjectPrivate::getInstance()->log(Log4Qt::Level::INFO_INT, text);
}

void LoggerObject::debug(const char* text)
{
    LoggerObjectPrivate::getInstance()->log(Log4Qt::Level::DEBUG_INT, text);
}

} // namespace ZvUtils
