#pragma once

#include "zvutils_global.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QSaveFile;

namespace ZvUtils {

// Downloads one URL into a folder with Qt's network stack. The data goes to a temporary file
// that replaces the target only when the transfer succeeded. Redirects are reported, not
// followed.
class ZVUTILS_EXPORT ZvDownloader : public QObject
{
    Q_OBJECT
public:
    explicit ZvDownloader(QObject* parent = nullptr);
    ~ZvDownloader() override;

    bool StartDownload(const QUrl& url, const QString& folder);
    void StopDownload();
    QString saveFileName(const QUrl& url, const QString& folder) const;
    bool isHttpRedirect(QNetworkReply* reply) const;

signals:
    void finished();
    void signalDownloadProgress(qint64 bytesReceived, qint64 bytesTotal, QString strSpeed);
    void signalDownloadFinished(bool bSuccess, QString strFilePath);
    void SignalStopDownload();

private slots:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished();
    void downloadReadyRead();

private:
    void reportRedirect(QNetworkReply* reply);

    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    QElapsedTimer m_elapsed;
};

} // namespace ZvUtils
