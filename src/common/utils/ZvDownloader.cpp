/*
 * Fetches one URL with Qt's network manager and streams the body into a QSaveFile. m_reply and
 * m_file describe the current download, and starting another one silently replaces it. Data is
 * written as it arrives, and downloadFinished then commits the file or drops it. Redirects are not
 * followed: they are logged and reported as a failed download.
 */
#include "ZvDownloader.h"

#include "ZvDownloadText.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace ZvUtils {

ZvDownloader::ZvDownloader(QObject* parent)
    : QObject(parent)
{
}

ZvDownloader::~ZvDownloader()
{
    if (m_reply) {
        // Must come before abort(), which emits finished() at once and would otherwise run
        // downloadFinished during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
        m_reply = nullptr;
    }
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();  // an uncommitted temporary file is removed here
}

QString ZvDownloader::saveFileName(const QUrl& url, const QString& folder) const
{
    return DownloadSaveFileName(url, folder);
}

bool ZvDownloader::isHttpRedirect(QNetworkReply* reply) const
{
    if (!reply)
        return false;
    // A reply without an HTTP status gives 0 and so is no redirect; neither is 304, which names no
    // new location.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307
        || status == 308;
}

bool ZvDownloader::StartDownload(const QUrl& url, const QString& folder)
{
    // The old download ends without any signal. Both directions are disconnected: its signals must
    // not reach the new download's slots, and a later SignalStopDownload must not reach the old
    // reply, which lives on until the event loop deletes it.
    if (m_reply) {
        QNetworkReply* old = m_reply;
        m_reply = nullptr;
        old->disconnect(this);
        disconnect(this, &ZvDownloader::SignalStopDownload, old, nullptr);
        old->abort();
        old->deleteLater();
    }
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }

    const QString path = saveFileName(url, folder);
    // Opened before the request is made, so a target that cannot be written fails without network
    // traffic.
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        qWarning("ZvDownloader: cannot open '%s' for '%s': %s", qPrintable(path),
                 qPrintable(DownloadPrintableUrl(url)), qPrintable(m_file->errorString()));
        m_file.reset();
        return false;
    }

    QNetworkRequest request(url);
    // With manual handling a redirect finishes as an ordinary reply without error, which is why
    // downloadFinished has to test the status itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ZvDownloader::downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &ZvDownloader::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &ZvDownloader::downloadReadyRead);
    // Stopping aborts the reply, which then finishes with an error, so a stopped download is
    // reported through downloadFinished as a failure.
    connect(this, &ZvDownloader::SignalStopDownload, m_reply, &QNetworkReply::abort);
    qDebug("ZvDownloader: downloading %s", qPrintable(DownloadPrintableUrl(url)));
    m_elapsed.start();
    return true;
}

void ZvDownloader::StopDownload()
{
    if (m_reply)
        emit SignalStopDownload();
}

void ZvDownloader::downloadReadyRead()
{
    // Reading takes the bytes out of the reply, so the final read in downloadFinished gets only
    // what is left.
    if (m_reply && m_file)
        m_file->write(m_reply->readAll());
}

void ZvDownloader::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    qint64 ms = m_elapsed.elapsed();
    // Avoids dividing by zero in the first moments. For example, 3000000 bytes in 1500 ms is
    // 2000000 bytes per second, shown as "1.9 MB/s".
    if (ms < 2)
        ms = 1;
    const double rate = double(bytesReceived) * 1000.0 / double(ms);
    emit signalDownloadProgress(bytesReceived, bytesTotal, DownloadSpeedText(rate));
}

void ZvDownloader::downloadFinished()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Both members are emptied before any signal goes out, so a slot may call StartDownload again
    // without this reply being aborted or this file discarded.
    m_reply = nullptr;
    std::unique_ptr<QSaveFile> file = std::move(m_file);

    bool success = false;
    QString path;
    // The order matters: a redirect carries no error, so it must be caught before the branch that
    // would save its body as the download.
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("ZvDownloader: failed: %s", qPrintable(reply->errorString()));
    } else if (isHttpRedirect(reply)) {
        reportRedirect(reply);
    } else if (file) {
        // Adds the bytes that arrived after the last readyRead was handled.
        file->write(reply->readAll());
        if (file->commit()) {
            success = true;
            path = file->fileName();
            qDebug("ZvDownloader: succeeded %s", qPrintable(path));
        } else {
            qWarning("ZvDownloader: cannot save '%s': %s", qPrintable(file->fileName()),
                     qPrintable(file->errorString()));
        }
    }
    if (file && !success)
        file->cancelWriting();
    file.reset();  // removes the temporary file unless it was committed

    // Deferred because this slot runs inside the reply's own finished signal.
    reply->deleteLater();
    emit finished();
    emit signalDownloadFinished(success, path);
}

void ZvDownloader::reportRedirect(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl requestUrl = reply->request().url();
    qWarning("ZvDownloader: redirect %d for %s", status, qPrintable(DownloadPrintableUrl(requestUrl)));
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // The target may be relative, such as /b/c, so it is resolved against the request's URL before
    // it is logged.
    if (target.isValid())
        qWarning("ZvDownloader: redirected to %s",
                 qPrintable(DownloadPrintableUrl(requestUrl.resolved(target))));
}

} // namespace ZvUtils
