/*
 * Writes messages to a monthly log file through Log4Qt's root logger. The static functions forward
 * to one private object, which keeps the root logger in an atomic pointer: InitLogger sets it as
 * its last step and ReleaseLogger clears it, so a non-null pointer means the appender was
 * attached. Each message is read as UTF-8 and passed through OneLine before it is logged.
 */
#include "LoggerObject.h"

#include "log4qt/dailyrollingfileappender.h"
#include "log4qt/logger.h"
#include "log4qt/ttcclayout.h"

#include <atomic>

namespace ZvUtils {
namespace {

// A message as one line of the log: line breaks and other control characters (a file name
// may hold any of them) are written as escapes, so that no message can start a line of its
// own. Tabs and every printable character stay as they are.
QString OneLine(const QString& text)
{
    // Stays empty until the first control character is met; a text without one is returned as it
    // came, with no second string built.
    QString out;
    bool escaped = false;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // Covers the control codes below 0x20 except tab, the range 0x7f to 0x9f, and the Unicode
        // line and paragraph separators, which some viewers also show as line breaks.
        const bool control = (c < 0x20 && c != '\t') || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
        if (!control) {
            if (escaped)
                out += text.at(i);
            continue;
        }
        if (!escaped) {
            // Takes over everything before the first control character at once; later characters
            // are added one by one. With a, b, line feed, c, this copies "ab", then a backslash
            // and n are added, then "c".
            out = text.left(i);
            escaped = true;
        }
        if (c == '\n')
            out += QLatin1String("\\n");
        else if (c == '\r')
            out += QLatin1String("\\r");
        else if (c <= 0xff)
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    }
    return escaped ? out : text;
}

class LoggerObjectPrivate
{
public:
    static LoggerObjectPrivate* getInstance()
    {
        // Created once and never deleted, so logging calls made while other static objects are
        // destroyed still find it.
        static LoggerObjectPrivate* const instance = new LoggerObjectPrivate;
        return instance;
    }

    void init(const QString& fileName, const QString& dir)
    {
        // Removes the appender of an earlier call; otherwise each message would be written once
        // per InitLogger call.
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
        // With dir "/a" and fileName "b.txt" the file is /a/log/b.txt.
        appender->setFile(dir + QStringLiteral("/log/") + fileName);
        appender->setAppendFile(true);
        appender->setThreshold(Log4Qt::Level::INFO_INT);
        appender->setBufferedIo(true);
        appender->setDatePattern(Log4Qt::DailyRollingFileAppender::MONTHLY_ROLLOVER);
        // Makes the settings above take effect, so they must all come before it, and the layout is
        // activated before the appender that uses it.
        appender->activateOptions();

        root->addAppender(appender);
        // The logger lets DEBUG through, but the appender's INFO threshold drops it, so debug()
        // leaves nothing in the file.
        root->setLevel(Log4Qt::Level::DEBUG_INT);
        // Set last, so that another thread cannot log through the root before the appender is
        // attached.
        m_root.store(root);
    }

    void release()
    {
        // The exchange hands the pointer to one caller only, so a repeated or concurrent release
        // does the teardown once.
        if (Log4Qt::Logger* root = m_root.exchange(nullptr)) {
            root->removeAllAppenders();
            Log4Qt::LogManager::shutdown();
        }
    }

    void log(Log4Qt::Level level, const char* text)
    {
        // A null text is logged as an empty message.
        if (Log4Qt::Logger* root = m_root.load())
            root->log(level, text ? OneLine(QString::fromUtf8(text)) : QString());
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
