#pragma once

#include "zvutils_global.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

namespace ZvUtils {

class CZvReport;
class CGaReport;

// The single entry point for usage events: the cloud log reporter (SendZvReport) and the
// GA4 reporter (SendGaReport). A process-wide instance made on first use.
class ZVUTILS_EXPORT CReportManager : public QObject
{
    Q_OBJECT
public:
    static CReportManager* getInstance(QObject* parent = nullptr);

    void InitZvData(const QString& source, const QString& host, const QString& accessKeyId,
                    const QString& accessKeySecret, const QString& project,
                    const QString& logstore, const QJsonObject& common);
    void SendZvReport(const QString& event, bool sync = false);

    void InitGaData(const QString& path, const QString& clientId, const QString& measurementId,
                    const QString& apiSecret);
    void SendGaReport(const QString& eventKey, const QString& label, bool sync = false);
    QJsonObject GetGaData(const QString& eventKey) const;

private:
    explicit CReportManager(QObject* parent = nullptr);
    ~CReportManager() override;

    CZvReport* m_zvReport = nullptr;
    CGaReport* m_gaReport = nullptr;
    QMap<QString, QJsonObject> m_gaEvents;
};

} // namespace ZvUtils
