/*
 * Posts one analytics event as JSON to a process-wide endpoint and reports how the post ended.
 * Both start methods copy the endpoint, build the request and body with the same helpers and limit
 * the whole exchange with a single-shot timer that aborts the reply. The blocking one waits in a
 * local event loop and returns a bool; the other returns at once and ends with one of three
 * signals. SetCollectEndpoint has to run before a start, or nothing is posted.
 */
#include "CGoogleAnalytics.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace ZvUtils {

namespace {

// Guards g_endpoint, which all instances share; the getter returns a copy, so no caller holds the
// lock during a request.
QMutex g_endpointMutex;
QString g_endpoint;

QNetworkRequest BuildRequest(const QString& endpoint, const QString& measurementId,
                             const QString& apiSecret)
{
    QUrl url(endpoint);
    // Starting from the URL's own query keeps parameters the endpoint already has: one ending in
    // ?a=1 gets the two new ones after a=1.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("measurement_id"), measurementId);
    query.addQueryItem(QStringLiteral("api_secret"), apiSecret);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // A redirect is not followed; the 3xx answer itself ends the request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace

CGoogleAnalytics::CGoogleAnalytics(QObject* parent)
    : QObject(parent)
{
}

CGoogleAnalytics::~CGoogleAnalytics() = default;

void CGoogleAnalytics::SetCollectEndpoint(const QString& endpoint)
{
    QMutexLocker lock(&g_endpointMutex);
    g_endpoint = endpoint;
}

QString CGoogleAnalytics::CollectEndpoint()
{
    QMutexLocker lock(&g_endpointMutex);
    return g_endpoint;
}

void CGoogleAnalytics::SetRequestTimeout(int timeoutMs)
{
    // Zero or a negative value brings back 10000 ms. A running request keeps the time it was
    // started with.
    m_timeoutMs = timeoutMs > 0 ? timeoutMs : 10000;
}

QByteArray CGoogleAnalytics::BuildGa4JsonBody(const QString& clientId, const QString& name,
                                              const QString& category, const QString& label)
{
    QJsonObject params;
    params.insert(QStringLiteral("event_category"), category);
    params.insert(QStringLiteral("event_label"), label);
    QJsonObject event;
    event.insert(QStringLiteral("name"), name);
    event.insert(QStringLiteral("params"), params);
    QJsonObject body;
    body.insert(QStringLiteral("client_id"), clientId);
    body.insert(QStringLiteral("events"), QJsonArray{event});
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

bool CGoogleAnalytics::StartRequestSync(const QString& clientId, const QString& measurementId,
                                        const QString& apiSecret, const QString& name,
                                        const QString& category, const QString& label)
{
    const QString endpoint = CollectEndpoint();
    // An unset endpoint gives the same false as a failed post.
    if (endpoint.isEmpty())
        return false;

    QNetworkReply* reply = m_manager.post(BuildRequest(endpoint, measurementId, apiSecret),
                                          BuildGa4JsonBody(clientId, name, category, label));
    // Other events of this thread are still handled in this loop, so slots can run while the
    // caller waits.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    // The abort makes the reply emit finished, which also ends the loop.
    connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    // A reply that has already finished would not emit again, and the loop would never quit.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    const bool ok = !timedOut && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return ok;
}

void CGoogleAnalytics::StartRequestAsync(const QString& clientId, const QString& measurementId,
                                         const QString& apiSecret, const QString& name,
                                         const QString& category, const QString& label)
{
    const QString endpoint = CollectEndpoint();
    if (endpoint.isEmpty()) {
        // Nothing is sent; the caller still gets its one ending signal.
        QTimer::singleShot(0, this, [this] { emit SignalRequestResult(QByteArray(), -1); });
        return;
    }

    QNetworkReply* reply = m_manager.post(BuildRequest(endpoint, measurementId, apiSecret),
                                          BuildGa4JsonBody(clientId, name, category, label));
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // Shared by both lambdas, since they run after this function has returned.
    auto timedOut = std::make_shared<bool>(false);
    connect(timer, &QTimer::timeout, reply, [timedOut, reply] {
        *timedOut = true;
        reply->abort();
    });
    // Emitting SignalStopRequest cancels the post; with the reply as receiver, the connection goes
    // away with it.
    connect(this, &CGoogleAnalytics::SignalStopRequest, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, timer, timedOut] {
        timer->stop();
        timer->deleteLater();
        // A time-out and a stop both leave OperationCanceledError, so the flag is tested first.
        // Other network errors arrive as a result, with status 0 if no HTTP answer came.
        if (*timedOut)
            emit SignalRequestTimeout();
        else if (reply->error() == QNetworkReply::OperationCanceledError)
            emit SignalRequestCancel();
        else
            emit SignalRequestResult(reply->readAll(),
                                     reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        // The reply is still used after the signal, so a receiver must free this object with
        // deleteLater, not delete.
        reply->deleteLater();
    });
    timer->start(m_timeoutMs);
}

} // namespace ZvUtils
