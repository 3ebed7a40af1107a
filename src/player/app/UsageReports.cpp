#include "UsageReports.h"

#include "CReportManager.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"

#include <QDate>

namespace {

const char kDateFormat[] = "yyyy-MM-dd";

QString Property(const char* name)
{
    return qApp->property(name).toString();
}

} // namespace

QJsonObject ReportCommonData()
{
    QJsonObject data;
    data.insert(QStringLiteral("did"), Property("pc_id"));
    data.insert(QStringLiteral("dnd"), Property("pc_name"));
    data.insert(QStringLiteral("version"), Property("app_version"));
    data.insert(QStringLiteral("arch"), Property("arch"));
    data.insert(QStringLiteral("channel"), Property("channel"));
    data.insert(QStringLiteral("os"), Property("sys_version"));
    const bool dev = ZvApplication::s_instance && ZvApplication::s_instance->isDev();
    data.insert(QStringLiteral("env"), dev ? QStringLiteral("dev") : QStringLiteral("prod"));
    return data;
}

void ReportLaunch(const QDate& today)
{
    ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("program_launch"), false);
    ReportDailyUse(today);
}

bool DailyUseDue(const QString& storedText, const QDate& today)
{
    // Only a stored date of today holds the event back; whatever else the file holds (spaces
    // or a line end around the date, another text, a date in the future after a clock
    // change) is rewritten, so the event is never stopped for good.
    const QDate stored = QDate::fromString(storedText.trimmed(), QLatin1String(kDateFormat));
    return !stored.isValid() || stored != today;
}

bool ReportDailyUse(const QDate& today)
{
    const QString dauFile = ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/dau");
    if (!DailyUseDue(ZvUtils::ZvFilePath::ReadFileData(dauFile), today))
        return false;
    ZvUtils::ZvFilePath::WriteFileData(dauFile, today.toString(QLatin1String(kDateFormat)));
    ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("program_dau"), false);
    return true;
}
