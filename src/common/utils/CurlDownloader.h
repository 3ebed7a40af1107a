#pragma once

#include "zvutils_global.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class CurlEasy;
class QSaveFile;

namespace ZvUtils {

// Downloads one URL into a folder with libcurl on the event loop. Redirects are followed,
// never from https to plain http; the data goes to a temporary file that replaces the target
// only when the transfer succeeded.
class ZVUTILS_EXPORT CurlDownloader : public QObject
{
    Q_OBJECT
public:
    explicit CurlDownloader(QObject* parent = nullptr);
    ~CurlDownloader() override;

    bool StartDownload(const QUrl& url, const QString& folder);
    void StopDownload();
    QString saveFileName(const QUrl& url, const QString& folder) const;

signals:
    void signalDownloadProgress(qint64 bytesReceived, qint64 bytesTotal, QString strSpeed);
    void signalDownloadFinished(bool bSuccess, QString strFilePath);
    void signalDownloadAborted();

public slots:
    void slotStopDownload();

private slots:
    void onTransferProgress(qint64 downloadTotal, qint64 downloadNow, qint64 uploadTotal,
                            qint64 uploadNow);
    void onTransferDone();
    void onTransferAborted();

private:
    CurlEasy* m_transfer = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    QElapsedTimer m_elapsed;
};

} // namespace ZvUtils
