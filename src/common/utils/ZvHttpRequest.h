#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace ZvUtils {

// A small HTTP client for JSON exchanges: blocking calls, and asynchronous calls that run on a
// worker thread of their own and answer through exactly one of the three result signals.
class ZVUTILS_EXPORT ZvHttpRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 10000;

    explicit ZvHttpRequest(QObject* parent = nullptr);
    ~ZvHttpRequest() override;

    // Blocking; the status code, or -1 when there was no HTTP answer or the time-out struck.
    int StartPostRequestSync(const QUrl& url, const QJsonObject& body, QByteArray& reply);
    int StartGetRequestSync(const QUrl& url, QByteArray& reply);

    // On a worker thread; the extra header is sent only when name and value are both non-empty.
    void StartPostRequestAsync(const QUrl& url, const QJsonObject& body,
                               const QString& headerName = QString(),
                               const QString& headerValue = QString());
    void StartGetRequestAsync(const QUrl& url, const QString& headerName = QString(),
                              const QString& headerValue = QString());

    // Time-out of every later request of this object (whole exchange), in milliseconds.
    void SetRequestTimeout(int timeoutMs);
    int RequestTimeout() const { return m_timeoutMs; }

    static QString SignObject(const QJsonObject& object, const QString& signKey);
    static QString GetStringMd5(const QString& text);
    static void disableProxy();

signals:
    void SignalRequestTimeout();
    void SignalRequestCancel();
    void SignalStopRequest();
    void SignalRequestResult(QByteArray data, int nStatusCode);

private:
    struct Guard;
    void startAsync(bool post, const QUrl& url, const QJsonObject& body,
                    const QString& headerName, const QString& headerValue);

    std::shared_ptr<Guard> m_guard;
    int m_timeoutMs = DefaultTimeoutMs;
};

} // namespace ZvUtils
