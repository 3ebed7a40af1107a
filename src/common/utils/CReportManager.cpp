/*
 * Forwards usage events to two reporters it owns as child objects, one that takes plain event
 * names and one that takes keys into a table of event descriptions. The table is filled from a
 * JSON file by InitGaData, so until that has run SendGaReport finds no entry and returns without
 * sending. Settings pass straight through to the reporters; only the table is kept here.
 */
#include "CReportManager.h"

#include "CGaReport.h"
#include "CZvReport.h"
#include "ZvJsonReader.h"
#include "ZvNetWorkers.h"

#include <QJsonArray>
#include <QJsonValue>

namespace ZvUtils {

CReportManager* CReportManager::getInstance(QObject* parent)
{
    // The instance lives until the process ends; it never takes a parent, which would try to
    // delete an object it does not own.
    Q_UNUSED(parent);
    // Built on the first call and destroyed at process exit, so callers must not delete the
    // pointer they get.
    static CReportManager manager;
    return &manager;
}

CReportManager::CReportManager(QObject* parent)
    : QObject(parent)
    , m_zvReport(new CZvReport(this))
    , m_gaReport(new CGaReport(this))
{
}

CReportManager::~CReportManager()
{
    // Normally done when the application object goes away; this covers a process without one.
    Internal::NetWorkers::instance().shutdown(Internal::NetWorkers::kExitWaitMs);
}

void CReportManager::InitZvData(const QString& source, const QString& host,
                                const QString& accessKeyId, const QString& accessKeySecret,
                                const QString& project, const QString& logstore,
                                const QJsonObject& common)
{
    m_zvReport->InitData(source, host, accessKeyId, accessKeySecret, project, logstore, common);
}

void CReportManager::SendZvReport(const QString& event, bool sync)
{
    m_zvReport->ReportZvData(event, sync);
}

void CReportManager::InitGaData(const QString& path, const QString& clientId,
                                const QString& measurementId, const QString& apiSecret)
{
    const QJsonArray entries = ZvJsonReader::ParseJsonFileToArray(path);
    for (const QJsonValue& v : entries) {
        const QJsonObject entry = v.toObject();
        // A repeated event_key replaces the earlier entry, and a second InitGaData call adds to
        // the table without clearing it.
        m_gaEvents.insert(entry.value(QStringLiteral("event_key")).toString(), entry);
    }
    m_gaReport->InitData(clientId, measurementId, apiSecret);
}

void CReportManager::SendGaReport(const QString& eventKey, const QString& label, bool sync)
{
    const QJsonObject entry = GetGaData(eventKey);
    // An unknown key yields an empty object, so the event is dropped without a message.
    if (entry.isEmpty())
        return;
    const QString name = entry.value(QStringLiteral("event_name")).toString();
    const QString category = entry.value(QStringLiteral("event_category")).toString();
    QString eventLabel = entry.value(QStringLiteral("event_label")).toString();
    // The caller's label wins over the one from the file; an empty label keeps the file's.
    if (!label.isEmpty())
        eventLabel = label;
    m_gaReport->ReportGaData(name, category, eventLabel, sync);
}

QJsonObject CReportManager::GetGaData(const QString& eventKey) const
{
    return m_gaEvents.value(eventKey);
}

} // namespace ZvUtils
