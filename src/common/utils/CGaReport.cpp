/*
 * Turns each event report into one CGoogleAnalytics request, which carries the three strings that
 * InitData stored, so InitData has to come first.
 */
#include "CGaReport.h"

#include "CGoogleAnalytics.h"

namespace ZvUtils {

CGaReport::CGaReport(QObject* parent)
    : QObject(parent)
{
}

CGaReport::~CGaReport() = default;

void CGaReport::InitData(const QString& clientId, const QString& measurementId,
                         const QString& apiSecret)
{
    m_clientId = clientId;
    m_measurementId = measurementId;
    m_apiSecret = apiSecret;
}

void CGaReport::ReportGaData(const QString& name, const QString& category, const QString& label,
                             bool sync)
{
    if (sync) {
        // The call returns only when the request is over, so a local object is enough; its result
        // is dropped.
        CGoogleAnalytics ga(this);
        ga.StartRequestSync(m_clientId, m_measurementId, m_apiSecret, name, category, label);
        return;
    }
    auto* ga = new CGoogleAnalytics(this);
    // Whichever ending signal comes frees the object. The connections are made before the start,
    // and deleteLater waits until the emitting code has returned.
    connect(ga, &CGoogleAnalytics::SignalRequestTimeout, ga, &QObject::deleteLater);
    connect(ga, &CGoogleAnalytics::SignalRequestCancel, ga, &QObject::deleteLater);
    connect(ga, &CGoogleAnalytics::SignalRequestResult, ga, &QObject::deleteLater);
    ga->StartRequestAsync(m_clientId, m_measurementId, m_apiSecret, name, category, label);
}

} // namespace ZvUtils
