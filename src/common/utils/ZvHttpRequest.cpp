/*
 * Sends JSON requests over HTTP, either blocking the caller or on one detached thread per request.
 * Both ways build the request the same way and spin a local event loop until the reply finishes or
 * a single-shot timer aborts it. An asynchronous worker never touches the request object directly:
 * it goes through the shared Guard, whose lock it holds while connecting or emitting, so the
 * object may be destroyed while a request runs. NetWorkers counts the workers and can abort them
 * at exit. SignObject stands apart and computes an MD5 signature over a sorted key=value list.
 */
#include "ZvHttpRequest.h"

#include "ZvFilePath.h"
#include "ZvNetWorkers.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRecursiveMutex>
#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <thread>

namespace ZvUtils {

// Shared between the request object and its workers: the object clears the pointer in its
// destructor under the lock, and a worker holds the lock while it checks and emits.
struct ZvHttpRequest::Guard
{
    // Recursive because a slot called directly by a worker's emit runs with this lock held; if
    // that slot destroys the object, the destructor locks again on the same thread without
    // deadlock.
    QRecursiveMutex mutex;
    ZvHttpRequest* object = nullptr;
};

namespace {

// Only GET requests carry this; BuildRequest leaves the header to Qt for POST.
const char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/60.0.3100.0 Safari/537.36";

QNetworkRequest BuildRequest(const QUrl& url, bool post)
{
    QNetworkRequest request(url);
    QSslConfiguration ssl = request.sslConfiguration();
    // Selects exactly TLS 1.2, so a server that offers only another version fails the handshake.
    ssl.setProtocol(QSsl::TlsV1_2);
    request.setSslConfiguration(ssl);
    // Redirects are not followed: a 302 answer comes back to the caller as status 302 with its own
    // body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (post)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    else
        request.setRawHeader("User-Agent", kUserAgent);
    return request;
}

// An HTTP error such as 404 keeps its own code even though Qt also sets an error on the reply.
// Only a failure without any HTTP status, such as a refused connection, becomes -1.
int StatusOf(QNetworkReply* reply)
{
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 && reply->error() != QNetworkReply::NoError)
        status = -1;
    return status;
}

// Runs one exchange to its end on the calling thread. The nested loop keeps delivering that
// thread's other events, so slots of the caller may run before this returns. On a time-out
// replyData stays as it was passed in.
int RunBlocking(const QNetworkRequest& request, bool post, const QByteArray& body,
                QByteArray& replyData, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkAccessManager manager;
    QNetworkReply* reply = post ? manager.post(request, body) : manager.get(request);
    bool timedOut = false;
    // abort() makes the reply emit finished, which ends the loop; the flag is what later tells a
    // time-out from other failures.
    QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished would not emit finished again, and the loop would have
    // nothing left to quit it.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    if (timedOut) {
        delete reply;
        return -1;
    }
    replyData = reply->readAll();
    const int status = StatusOf(reply);
    delete reply;
    return status;
}

} // namespace

ZvHttpRequest::ZvHttpRequest(QObject* parent)
    : QObject(parent)
    , m_guard(std::make_shared<Guard>())
{
    m_guard->object = this;
}

ZvHttpRequest::~ZvHttpRequest()
{
    // Waits for a worker that is emitting at this moment; later workers find a null pointer and
    // stay silent. The lock is released at the end of this body, before the m_guard member lets go
    // of the mutex.
    QMutexLocker lock(&m_guard->mutex);
    m_guard->object = nullptr;
}

void ZvHttpRequest::SetRequestTimeout(int timeoutMs)
{
    // Zero or a negative value restores the default of 10000 ms, so the timers always get a
    // positive interval.
    m_timeoutMs = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs;
}

int ZvHttpRequest::StartPostRequestSync(const QUrl& url, const QJsonObject& body, QByteArray& reply)
{
    const QByteArray data = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return RunBlocking(BuildRequest(url, true), true, data, reply, m_timeoutMs);
}

int ZvHttpRequest::StartGetRequestSync(const QUrl& url, QByteArray& reply)
{
    return RunBlocking(BuildRequest(url, false), false, QByteArray(), reply, m_timeoutMs);
}

void ZvHttpRequest::StartPostRequestAsync(const QUrl& url, const QJsonObject& body,
                                          const QString& headerName, const QString& headerValue)
{
    startAsync(true, url, body, headerName, headerValue);
}

void ZvHttpRequest::StartGetRequestAsync(const QUrl& url, const QString& headerName,
                                         const QString& headerValue)
{
    startAsync(false, url, QJsonObject(), headerName, headerValue);
}

// Launches the worker and returns at once. The lambda copies all it needs, so neither the caller's
// arguments nor this object have to outlive the call, and a later SetRequestTimeout does not
// change a request already started.
void ZvHttpRequest::startAsync(bool post, const QUrl& url, const QJsonObject& body,
                               const QString& headerName, const QString& headerValue)
{
    Internal::NetWorkers& workers = Internal::NetWorkers::instance();
    // Counted on the starting thread, so that a shutdown also waits for a worker that has been
    // created but not yet scheduled. Each successful enter is paired with one leave: in the
    // worker, or in the catch block when no thread was made.
    if (!workers.enter())
        return;  // the process is shutting down

    std::shared_ptr<Guard> guard = m_guard;
    const int timeoutMs = m_timeoutMs;
    std::thread worker;
    try {
        worker = std::thread([guard, post, url, body, headerName, headerValue, timeoutMs] {
        Internal::NetWorkers& workers = Internal::NetWorkers::instance();
        {
            // If the object died before the thread got going, no request is sent.
            QMutexLocker lock(&guard->mutex);
            if (!guard->object) {
                workers.leave();
                return;
            }
        }
        QNetworkRequest request = BuildRequest(url, post);
        if (!headerName.isEmpty() && !headerValue.isEmpty())
            request.setRawHeader(headerName.toUtf8(), headerValue.toUtf8());

        // The outcome is only recorded here and emitted after the network objects are gone, so a
        // slow slot does not keep the connection open.
        enum class End { Result, Timeout, Cancel } end = End::Result;
        QByteArray data;
        int status = -1;
        {
            // Loop, timer, manager and reply are all created, used and destroyed on this thread,
            // because Qt ties them to the thread they live in.
            QEventLoop loop;
            QTimer timer;
            timer.setSingleShot(true);
            QNetworkAccessManager manager;
            QNetworkReply* reply =
                post ? manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact))
                     : manager.get(request);
            bool timedOut = false;
            QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
                timedOut = true;
                reply->abort();
            });
            {
                // The lock keeps the object alive while connecting. The reply lives in this
                // thread, so a stop signal emitted on another thread is queued and the abort runs
                // inside the loop below.
                QMutexLocker lock(&guard->mutex);
                if (guard->object)
                    QObject::connect(guard->object, &ZvHttpRequest::SignalStopRequest, reply,
                                     &QNetworkReply::abort);
            }
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // Called under the registry's lock, which removeAbort below also takes, so the
            // reply is still alive; only an abort is posted into this thread's loop.
            const uint64_t abortId = workers.addAbort([reply] {
                QMetaObject::invokeMethod(reply, "abort", Qt::QueuedConnection);
            });
            timer.start(timeoutMs);
            loop.exec();
            timer.stop();
            workers.removeAbort(abortId);

            // The time-out is tested first, because its abort() leaves the same
            // OperationCanceledError as a stop request or a shutdown.
            if (timedOut) {
                end = End::Timeout;
            } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                end = End::Cancel;
            } else {
                data = reply->readAll();
                status = StatusOf(reply);
            }
            delete reply;
        }
        {
            // The signals are emitted on the worker thread; a receiver living in another thread
            // gets them queued through an automatic connection.
            QMutexLocker lock(&guard->mutex);
            if (ZvHttpRequest* object = guard->object) {
                switch (end) {
                case End::Timeout: emit object->SignalRequestTimeout(); break;
                case End::Cancel: emit object->SignalRequestCancel(); break;
                case End::Result: emit object->SignalRequestResult(data, status); break;
                }
            }
        }
        workers.leave();
    });
    } catch (const std::exception&) {
        workers.leave();  // no thread could be made: nothing runs and nothing is signalled
        return;
    }
    worker.detach();
}

// Joins the sorted pairs with '&', appends the key without a separator and hashes the result:
// {"b": true, "a": 3} with key "k" hashes "a=3&b=truek". Null, array and object values contribute
// an empty text, as in "c=", and an empty object hashes the key alone.
QString ZvHttpRequest::SignObject(const QJsonObject& object, const QString& signKey)
{
    QStringList keys = object.keys();
    std::sort(keys.begin(), keys.end());
    QStringList items;
    items.reserve(keys.size());
    for (const QString& key : qAsConst(keys)) {
        const QJsonValue value = object.value(key);
        QString text;
        switch (value.type()) {
        case QJsonValue::String:
            text = value.toString();
            break;
        case QJsonValue::Bool:
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case QJsonValue::Double: {
            const double d = value.toDouble();
            // Whole numbers below 2^63 in magnitude are written as integers; the rest in the
            // general form with 15 significant digits.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9223372036854775808.0)
                text = QString::number(static_cast<qint64>(d));
            else
                text = QString::number(d, 'g', 15);
            break;
        }
        default:
            break;
        }
        items.append(key + QLatin1Char('=') + text);
    }
    return GetStringMd5(items.join(QLatin1Char('&')) + signKey);
}

QString ZvHttpRequest::GetStringMd5(const QString& text)
{
    return ZvFilePath::GetStringMd5(text);
}

void ZvHttpRequest::disableProxy()
{
    // Both settings are process-wide: they also affect network managers elsewhere in the program
    // that have no proxy of their own.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

} // namespace ZvUtils
