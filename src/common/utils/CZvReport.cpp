/*
 * Turns an event name and the stored settings into a self-contained task that builds one log item
 * and posts it, either on the calling thread or on a detached one. The task holds its own copies,
 * so the reporter may be given new settings or be destroyed while a post is still running. Each
 * detached thread is bracketed by enter() and leave() on the process-wide NetWorkers, which is
 * also what WaitForPendingReports asks.
 */
#include "CZvReport.h"

#include "ZvNetWorkers.h"

#include "LogClient.h"

#include <QDateTime>
#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace ZvUtils {

namespace {

struct ReportTask
{
    QString source;
    QString host;
    QString accessKeyId;
    QString accessKeySecret;
    QString project;
    QString logstore;
    QJsonObject common;
    QString event;

    void run() const
    {
        // Nothing may escape from here: an exception leaving a thread's function ends the process,
        // and leave() is called only after run() has returned. Failures therefore go to the debug
        // output, and a synchronous caller does not learn of them either.
        try {
            const std::string topic = event.toStdString();
            cloudlog::LOGClient client(host.toStdString(), accessKeyId.toStdString(),
                                       accessKeySecret.toStdString(), 20, source.toStdString(),
                                       false);
            // The client gets the address of the shared stop flag, not a copy, so a change made
            // during a post is visible to it.
            client.SetAbortFlag(&Internal::NetWorkers::instance().stopping());

            cloudlog::LogItem item;
            item.timestamp = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
            item.source = source.toStdString();
            item.topic = topic;
            QStringList keys = common.keys();
            // Fields are added in ascending key order, whatever order they were set in.
            std::sort(keys.begin(), keys.end());
            for (const QString& key : qAsConst(keys)) {
                const QJsonValue value = common.value(key);
                // Only string values keep their content: {"a":"x","n":5} is sent as a=x and an
                // empty n, so numbers must be turned into strings before InitData.
                item.PushBack(key.toStdString(),
                              value.isString() ? value.toString().toStdString() : std::string());
            }
            std::vector<cloudlog::LogItem> items{item};
            client.PostLogStoreLogs(project.toStdString(), logstore.toStdString(), topic, items,
                                    std::string());
        } catch (const cloudlog::LOGClientException& e) {
            qDebug().noquote() << QString::fromStdString(e.GetErrorCode()) + QLatin1Char(':')
                    + QString::fromStdString(e.GetMessage());
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("ReportError:") + QString::fromUtf8(e.what());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("ReportError:unknown failure");
        }
    }
};

} // namespace

CZvReport::CZvReport(QObject* parent)
    : QObject(parent)
{
}

CZvReport::~CZvReport() = default;

void CZvReport::InitData(const QString& source, const QString& host, const QString& accessKeyId,
                         const QString& accessKeySecret, const QString& project,
                         const QString& logstore, const QJsonObject& common)
{
    m_source = source;
    m_host = host;
    m_accessKeyId = accessKeyId;
    m_accessKeySecret = accessKeySecret;
    m_project = project;
    m_logstore = logstore;
    m_common = common;
}

void CZvReport::ReportZvData(const QString& event, bool sync)
{
    ReportTask task{m_source, m_host, m_accessKeyId, m_accessKeySecret,
                    m_project, m_logstore, m_common, event};
    // Source, common fields and event name are not required; an empty one does not stop the post.
    if (task.host.isEmpty() || task.accessKeyId.isEmpty() || task.accessKeySecret.isEmpty()
        || task.project.isEmpty() || task.logstore.isEmpty())
        return;

    if (sync) {
        task.run();
        return;
    }
    Internal::NetWorkers& workers = Internal::NetWorkers::instance();
    // Entered before the thread exists, so that a wait begun right after this call already takes
    // the event into account. When entry is refused the event is dropped.
    if (!workers.enter())
        return;
    try {
        std::thread([task] {
            task.run();
            // Must stay the last step, since it marks the post as over.
            Internal::NetWorkers::instance().leave();
        }).detach();
    } catch (const std::exception&) {
        // Balances the enter() above, as there is no thread that would call leave().
        workers.leave();  // no thread could be made: the event is dropped
    }
}

bool CZvReport::WaitForPendingReports(int timeoutMs)
{
    // Synchronous posts never call enter(), so they are not covered by this wait.
    return Internal::NetWorkers::instance().waitIdle(timeoutMs);
}

} // namespace ZvUtils
