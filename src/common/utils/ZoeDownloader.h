#pragma once

#include "zvutils_global.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace zoe {
class Zoe;
}

namespace ZvUtils {

// Downloads one URL into a folder with the segmented downloader (four threads by default).
// Its callbacks come on the downloader's own threads and are turned into queued calls here.
class ZVUTILS_EXPORT ZoeDownloader : public QObject
{
    Q_OBJECT
public:
    explicit ZoeDownloader(QObject* parent = nullptr);
    ~ZoeDownloader() override;

    static void GlobalInit();
    static void GlobalUnInit();

    bool StartDownload(const QUrl& url, const QString& folder);
    void StopDownload();
    QString saveFileName(const QUrl& url, const QString& folder) const;
    void SetSegmentOptions(int threadNum, int sliceSize);
    void EnableDebugVerbose();

signals:
    void signalDownloadProgress(qint64 bytesReceived, qint64 bytesTotal, QString strSpeed);
    void signalDownloadFinished(bool bSuccess, QString strFilePath);
    void signalDownloadAborted();

public slots:
    void slotStopDownload();

private slots:
    void onTransferProgress(qint64 downloadTotal, qint64 downloadNow);
    void onTransferSpeed(qint64 bytePerSec);
    void onTransferDone(int nResult);

private:
    zoe::Zoe* m_engine = nullptr;
    quint64 m_transferId = 0;  // callbacks of an earlier transfer are dropped
    QString m_targetPath;
    qint64 m_total = 0;
    qint64 m_received = 0;
    QString m_speedText;
};

} // namespace ZvUtils
