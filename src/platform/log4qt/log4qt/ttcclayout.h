#pragma once

#include "log4qt/layout.h"

namespace Log4Qt {

// Time, thread, category layout. A line reads
//   <date> [<thread>] <LEVEL padded to 5> <category> - <message>\n
// where the thread and the category parts appear only when switched on. The date format
// "ISO8601" means "yyyy-MM-dd hh:mm:ss.zzz" in local time; any other text is used as a
// QDateTime format.
class TTCCLayout : public Layout
{
    Q_OBJECT
public:
    explicit TTCCLayout(QObject* parent = nullptr);

    bool categoryPrefixing() const { return m_categoryPrefixing; }
    void setCategoryPrefixing(bool on) { m_categoryPrefixing = on; }
    bool threadPrinting() const { return m_threadPrinting; }
    void setThreadPrinting(bool on) { m_threadPrinting = on; }
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }

    void activateOptions() override;
    QString format(const LoggingEvent& event) const override;

private:
    bool m_categoryPrefixing = true;
    bool m_threadPrinting = true;
    QString m_dateFormat = QStringLiteral("ISO8601");
    QString m_qtDateFormat;
};

} // namespace Log4Qt
