/*
 * Runs one transfer at a time and streams its data into a QSaveFile. StartDownload opens the file,
 * installs the callbacks and options, and starts the transfer; its end arrives either as done,
 * which commits or discards the file, or as aborted, which discards it. An open m_file marks a
 * download whose end is not yet reported, so both end handlers do nothing without one.
 */
#include "CurlDownloader.h"

#include "ZvDownloadText.h"

#include "CurlEasy.h"

#include <QSaveFile>

namespace ZvUtils {

CurlDownloader::CurlDownloader(QObject* parent)
    : QObject(parent)
    , m_transfer(new CurlEasy(this))
{
    connect(m_transfer, &CurlEasy::done, this, &CurlDownloader::onTransferDone);
    connect(m_transfer, &CurlEasy::aborted, this, &CurlDownloader::onTransferAborted);
    connect(m_transfer, &CurlEasy::progress, this, &CurlDownloader::onTransferProgress);
}

CurlDownloader::~CurlDownloader()
{
    // Disconnected first, so that ending the transfer cannot call slots of an object being
    // destroyed. The transfer then goes before the file, because its write function uses m_file.
    m_transfer->disconnect(this);
    delete m_transfer;  // ends a running transfer
    m_transfer = nullptr;
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

QString CurlDownloader::saveFileName(const QUrl& url, const QString& folder) const
{
    return DownloadSaveFileName(url, folder);
}

bool CurlDownloader::StartDownload(const QUrl& url, const QString& folder)
{
    if (m_transfer->isRunning())
        return false;

    const QString path = saveFileName(url, folder);
    auto file = std::make_unique<QSaveFile>(path);
    // Opened through a local pointer, so a failure leaves m_file untouched and no transfer is
    // started.
    if (!file->open(QIODevice::WriteOnly))
        return false;
    m_file = std::move(file);

    // Returning less than size makes libcurl end the transfer with a write error, so a short
    // write, as on a full disk, cannot pass for success.
    m_transfer->setWriteFunction([this](char* data, size_t size) -> size_t {
        if (!m_file)
            return 0;
        return m_file->write(data, qint64(size)) == qint64(size) ? size : 0;
    });
    // Headers are ignored, but the full size must be returned or libcurl would treat it as a
    // failure.
    m_transfer->setHeaderFunction([](char*, size_t size) -> size_t { return size; });
    m_transfer->set(CURLOPT_URL, url);
    curl_easy_setopt(m_transfer->handle(), CURLOPT_FOLLOWLOCATION, 1L);
    // Turns HTTP status 400 and above into an error, so that a server's error page is not saved as
    // the download.
    curl_easy_setopt(m_transfer->handle(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(m_transfer->handle(), CURLOPT_MAXREDIRS, 10L);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // A download begun over https may be redirected to https only; one begun over http may go to
    // either.
    curl_easy_setopt(m_transfer->handle(), CURLOPT_REDIR_PROTOCOLS_STR,
                     https ? "https" : "http,https");
    m_transfer->perform();
    m_elapsed.start();
    return true;
}

void CurlDownloader::StopDownload()
{
    if (m_transfer->isRunning())
        m_transfer->abort();
}

void CurlDownloader::slotStopDownload()
{
    StopDownload();
}

void CurlDownloader::onTransferProgress(qint64 downloadTotal, qint64 downloadNow, qint64, qint64)
{
    // No size is known, so zeros are reported instead of a ratio.
    if (downloadTotal < 1) {
        emit signalDownloadProgress(0, 0, QStringLiteral("0 kB/s"));
        return;
    }
    const qint64 received = qMin(downloadNow, downloadTotal);
    qint64 ms = m_elapsed.elapsed();
    // Keeps the divisor above zero. For example, 500000 bytes after 2000 ms is 250000 bytes per
    // second, shown as "244.1 kB/s".
    if (ms < 2)
        ms = 1;
    emit signalDownloadProgress(received, downloadTotal,
                                DownloadSpeedText(double(received) * 1000.0 / double(ms)));
}

void CurlDownloader::onTransferDone()
{
    if (!m_file)
        return;
    // Taken out of m_file before the signal, so a file opened by a connected slot is not touched
    // by the cleanup here.
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    bool success = m_transfer->result() == CURLE_OK;
    QString path;
    // Only a clean transfer is committed; a failed commit also counts as failure and leaves the
    // path empty.
    if (success && file->commit())
        path = file->fileName();
    else
        success = false;
    if (!success)
        file->cancelWriting();
    file.reset();  // removes the temporary file unless it was committed
    emit signalDownloadFinished(success, path);
}

void CurlDownloader::onTransferAborted()
{
    if (!m_file)
        return;
    m_file->cancelWriting();
    m_file.reset();
    emit signalDownloadAborted();
}

} // namespace ZvUtils
