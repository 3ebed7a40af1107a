#pragma once

#include "zvcore_global.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// The result code of a feedback reply: -1 for a body that is not a non-empty JSON object,
// otherwise its "code" (0 when missing or not a number).
ZVCORE_EXPORT int ParsePostData(const QByteArray& reply);

// Sends the feedback form as one signed POST to "<server>/feedbacks".
class ZVCORE_EXPORT ZvFeedbackHelper : public QObject
{
    Q_OBJECT
public:
    explicit ZvFeedbackHelper(QObject* parent = nullptr);

    // Answers with SignalPostDataFinished: 0 accepted, -1 no usable answer (time-out,
    // cancel, no server configured, unreadable reply), else the HTTP status or the reply's
    // "code".
    void FeedbackPostData(const QString& contact, const QString& message);
    void FeedbackSendEmail(const QString& contact, const QString& message, bool attachLog);
    void InitInfo();
    void InitConnect();

    // The request body: the fields in order, "sign" last over all of them.
    static QJsonObject BuildRequest(const QString& contact, const QString& message);
    // "<server>/feedbacks"; empty when no server is configured.
    static QString FeedbackUrl();

signals:
    void SignalSendEmailFinished(int nResultCode);
    void SignalPostDataFinished(int nResultCode);
};
