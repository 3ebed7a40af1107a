#pragma once

#include "zvutils_global.h"

#include <QObject>
#include <QString>

namespace ZvUtils {

// Sends GA4 events through CGoogleAnalytics with the stored client id, measurement id and
// API secret.
class ZVUTILS_EXPORT CGaReport : public QObject
{
    Q_OBJECT
public:
    explicit CGaReport(QObject* parent = nullptr);
    ~CGaReport() override;

    void InitData(const QString& clientId, const QString& measurementId, const QString& apiSecret);
    void ReportGaData(const QString& name, const QString& category, const QString& label, bool sync);

private:
    QString m_clientId;
    QString m_measurementId;
    QString m_apiSecret;
};

} // namespace ZvUtils
