#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

namespace ZvUtils {

// One GA4 Measurement Protocol event post. The collect endpoint is a deployment setting;
// while it is empty nothing is sent.
class ZVUTILS_EXPORT CGoogleAnalytics : public QObject
{
    Q_OBJECT
public:
    explicit CGoogleAnalytics(QObject* parent = nullptr);
    ~CGoogleAnalytics() override;

    static void SetCollectEndpoint(const QString& endpoint);
    static QString CollectEndpoint();

    // Time-out of the post (whole exchange), default 10000 ms.
    void SetRequestTimeout(int timeoutMs);

    bool StartRequestSync(const QString& clientId, const QString& measurementId,
                          const QString& apiSecret, const QString& name, const QString& category,
                          const QString& label);
    void StartRequestAsync(const QString& clientId, const QString& measurementId,
                           const QString& apiSecret, const QString& name, const QString& category,
                           const QString& label);

    static QByteArray BuildGa4JsonBody(const QString& clientId, const QString& name,
                                       const QString& category, const QString& label);

signals:
    void SignalRequestTimeout();
    void SignalRequestCancel();
    void SignalStopRequest();
    void SignalRequestResult(QByteArray data, int nStatusCode);

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs = 10000;
};

} // namespace ZvUtils
