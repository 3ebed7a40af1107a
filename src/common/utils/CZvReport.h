#pragma once

#include "zvutils_global.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace ZvUtils {

// Posts named usage events to the cloud log service, one log item per event, carrying the
// common fields. Nothing is sent while host, a key, project or log store is empty.
class ZVUTILS_EXPORT CZvReport : public QObject
{
    Q_OBJECT
public:
    explicit CZvReport(QObject* parent = nullptr);
    ~CZvReport() override;

    void InitData(const QString& source, const QString& host, const QString& accessKeyId,
                  const QString& accessKeySecret, const QString& project, const QString& logstore,
                  const QJsonObject& common);

    // sync: post on the calling thread and return when done; else on a detached worker thread.
    void ReportZvData(const QString& event, bool sync);

    // Waits, at most timeoutMs, until no asynchronous event is in flight; true when none is.
    static bool WaitForPendingReports(int timeoutMs);

private:
    QString m_source;
    QString m_host;
    QString m_accessKeyId;
    QString m_accessKeySecret;
    QString m_project;
    QString m_logstore;
    QJsonObject m_common;
};

} // namespace ZvUtils
