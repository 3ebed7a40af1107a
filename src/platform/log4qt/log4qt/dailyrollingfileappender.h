#pragma once

#include "log4qt/fileappender.h"

#include <QDateTime>

namespace Log4Qt {

// A file appender that starts a new file each period. The closed period's file is renamed to
// the file name plus "." and the period ("player.log.2026-11" for a monthly period). The
// check runs when the file is opened (a file last written in an earlier period is rolled
// before the first line) and before every write. At most maxBackupIndex() rolled files are
// kept; the oldest go first.
class DailyRollingFileAppender : public FileAppender
{
    Q_OBJECT
public:
    enum DatePattern {
        DAILY_ROLLOVER,
        MONTHLY_ROLLOVER
    };
    Q_ENUM(DatePattern)

    explicit DailyRollingFileAppender(QObject* parent = nullptr);

    DatePattern datePattern() const { return m_pattern; }
    void setDatePattern(DatePattern pattern) { m_pattern = pattern; }
    int maxBackupIndex() const { return m_maxBackups; }
    void setMaxBackupIndex(int count) { m_maxBackups = count; }

    void activateOptions() override;

protected:
    void append(const LoggingEvent& event) override;

private:
    QString periodKey(const QDateTime& time) const;
    void rollOver(const QString& closedPeriod);
    void pruneBackups();

    DatePattern m_pattern = DAILY_ROLLOVER;
    int m_maxBackups = 12;
    QString m_period;
};

} // namespace Log4Qt
