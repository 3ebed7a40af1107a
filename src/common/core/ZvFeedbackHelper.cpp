/*
 * Sends feedback as a signed JSON POST and reduces each outcome to one integer in
 * SignalPostDataFinished. FeedbackPostData takes the address from FeedbackUrl and the body from
 * BuildRequest, then starts a request object that lives until its outcome is known. The code is 0
 * for success, -1 for a failure without a code of its own, and otherwise the server's code or the
 * HTTP status.
 */
#include "ZvFeedbackHelper.h"

#include "ZvApplication.h"

#include "ZvHttpRequest.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMetaObject>
#include <QUrl>

namespace {

QString AppText(const char* name)
{
    return qApp ? qApp->property(name).toString() : QString();
}

} // namespace

// Gives -1 for broken JSON, a non-object or an empty object, and otherwise the number under code:
// {"code":7} gives 7. An object without a numeric code gives 0.
int ParsePostData(const QByteArray& reply)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || doc.object().isEmpty())
        return -1;
    return doc.object().value(QStringLiteral("code")).toInt(0);
}

ZvFeedbackHelper::ZvFeedbackHelper(QObject* parent) : QObject(parent) {}

QString ZvFeedbackHelper::FeedbackUrl()
{
    const bool dev = ZvApplication::s_instance && ZvApplication::s_instance->isDev();
    QString server = AppText(dev ? "test_server" : "formal_server").trimmed();
    if (server.isEmpty())
        return QString();
    // Drops every trailing slash, so a server configured as "host//" gives "host/feedbacks".
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QStringLiteral("/feedbacks");
}

QJsonObject ZvFeedbackHelper::BuildRequest(const QString& contact, const QString& message)
{
    ZvApplication* app = ZvApplication::s_instance;
    QJsonObject body;
    body.insert(QStringLiteral("pid"), app ? app->GetPID() : QString());
    body.insert(QStringLiteral("did"), AppText("pc_id"));
    body.insert(QStringLiteral("dnd"), AppText("pc_name"));
    body.insert(QStringLiteral("channel"), AppText("channel"));
    body.insert(QStringLiteral("version"), AppText("app_version"));
    body.insert(QStringLiteral("time"), double(QDateTime::currentSecsSinceEpoch()));
    body.insert(QStringLiteral("key"), AppText("key"));
    body.insert(QStringLiteral("message"), message.trimmed());
    body.insert(QStringLiteral("contact"), contact.trimmed());
    // ext travels as a string that holds compact JSON, not as a nested object.
    const QJsonObject ext{{QStringLiteral("lang"), app ? app->GetCurrentLanguage() : QString()},
                          {QStringLiteral("os"), AppText("sys_version")}};
    body.insert(QStringLiteral("ext"),
                QString::fromUtf8(QJsonDocument(ext).toJson(QJsonDocument::Compact)));
    body.insert(QStringLiteral("category"), 0);
    // Must be inserted last: the signature is computed from the body as it stands, so a field
    // added later would not be covered.
    body.insert(QStringLiteral("sign"), ZvUtils::ZvHttpRequest::SignObject(body, AppText("sign_key")));
    return body;
}

void ZvFeedbackHelper::FeedbackPostData(const QString& contact, const QString& message)
{
    // Without a configured server nothing is sent.
    const QString url = FeedbackUrl();
    if (url.isEmpty()) {
        // Queued, so the caller gets the answer after this call has returned, as with a real
        // request.
        QMetaObject::invokeMethod(this, [this] { emit SignalPostDataFinished(-1); }, Qt::QueuedConnection);
        return;
    }
    const QJsonObject body = BuildRequest(contact, message);
    auto* request = new ZvUtils::ZvHttpRequest(this);
    // The request is still emitting when this runs, so it is released with deleteLater.
    auto fail = [this, request] {
        emit SignalPostDataFinished(-1);
        request->deleteLater();
    };
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestTimeout, this, fail);
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestCancel, this, fail);
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestResult, this,
            [this, request](QByteArray data, int status) {
                // Only status 200 has its body parsed; another status, such as 500, becomes the
                // code itself.
                emit SignalPostDataFinished(status == 200 ? ParsePostData(data) : status);
                request->deleteLater();
            });
    request->StartPostRequestAsync(QUrl(url), body, QString(), QString());
}

void ZvFeedbackHelper::FeedbackSendEmail(const QString&, const QString&, bool) {}

void ZvFeedbackHelper::InitInfo() {}

void ZvFeedbackHelper::InitConnect() {}
