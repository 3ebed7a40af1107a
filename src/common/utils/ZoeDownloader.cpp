/*
 * Drives a segmented download engine and turns its callbacks into signals emitted in this object's
 * thread. StartDownload gives each transfer a new id, and each callback is queued with that id and
 * dropped on arrival if a newer transfer has begun. Byte counts and speed come in separate
 * callbacks, so the last value of each is kept to fill in the other's signal. The engine's result
 * code then decides between the aborted and the finished signal.
 */
#include "ZoeDownloader.h"

#include "ZvDownloadText.h"

#include "Zoe.h"

#include <QDebug>
#include <QPointer>

#include <functional>

namespace ZvUtils {

ZoeDownloader::ZoeDownloader(QObject* parent)
    : QObject(parent)
    , m_engine(new zoe::Zoe)
    , m_speedText(QStringLiteral("0 kB/s"))
{
    m_engine->setThreadNum(4);
    m_engine->setSlicePolicy(zoe::AUTO, 0);
    m_engine->setUncompletedSliceSavePolicy(1);
}

ZoeDownloader::~ZoeDownloader()
{
    // Stops a running transfer and joins its threads before this object goes away, so no
    // callback can run against a destroyed downloader.
    delete m_engine;
    m_engine = nullptr;
}

void ZoeDownloader::GlobalInit()
{
    zoe::Zoe::GlobalInit();
}

void ZoeDownloader::GlobalUnInit()
{
    zoe::Zoe::GlobalUnInit();
}

QString ZoeDownloader::saveFileName(const QUrl& url, const QString& folder) const
{
    return DownloadSaveFileName(url, folder);
}

void ZoeDownloader::SetSegmentOptions(int threadNum, int sliceSize)
{
    // Replaces the constructor's four threads and automatic slicing with the caller's count and a
    // fixed slice size.
    m_engine->setThreadNum(threadNum);
    m_engine->setSlicePolicy(zoe::FIXED_SIZE, sliceSize);
}

void ZoeDownloader::EnableDebugVerbose()
{
    // The lambda captures nothing, so it does not depend on this object's lifetime.
    m_engine->setVerboseOutput(
        [](const std::string& line) { qDebug() << "[ZoeVerbose]" << line.c_str(); });
}

bool ZoeDownloader::StartDownload(const QUrl& url, const QString& folder)
{
    // Checked before any member changes, so a refused call does not disturb the running transfer's
    // path, counts or id.
    if (m_engine->state() != zoe::IDLE)
        return false;

    m_targetPath = saveFileName(url, folder);
    // Cleared before the start, or a first speed callback would report the previous transfer's
    // byte counts.
    m_total = 0;
    m_received = 0;
    m_speedText = QStringLiteral("0 kB/s");

    // Raised before the engine starts: a call still queued from transfer 1 then finds m_transferId
    // at 2 and does nothing.
    const quint64 id = ++m_transferId;
    QPointer<ZoeDownloader> self(this);
    // Each callback may come on one of the engine's threads: it only queues a call into this
    // object's thread, which runs when the object still exists and the transfer is current.
    auto post = [self, id](std::function<void(ZoeDownloader*)> step) {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, id, step] {
                // Tested when the queued call runs and not when it is posted, since a new transfer
                // may start in between. This also keeps the id comparison in the object's own
                // thread.
                if (self && self->m_transferId == id)
                    step(self.data());
            },
            Qt::QueuedConnection);
    };
    // The wrappers capture their arguments by value, because the queued step runs after the
    // engine's callback may have returned.
    auto onResult = [post](int result) {
        post([result](ZoeDownloader* d) { d->onTransferDone(result); });
    };
    auto onProgress = [post](int64_t total, int64_t downloaded) {
        post([total, downloaded](ZoeDownloader* d) {
            d->onTransferProgress(qint64(total), qint64(downloaded));
        });
    };
    auto onSpeed = [post](int64_t bytesPerSecond) {
        post([bytesPerSecond](ZoeDownloader* d) { d->onTransferSpeed(qint64(bytesPerSecond)); });
    };
    const int rc = m_engine->start(url.toEncoded().toStdString(),
                                   m_targetPath.toUtf8().toStdString(), onResult, onProgress,
                                   onSpeed);
    return rc == zoe::SUCCESS;
}

void ZoeDownloader::StopDownload()
{
    // Emits nothing itself; signalDownloadAborted follows when the engine's result arrives as
    // CANCELED.
    if (m_engine->state() != zoe::IDLE)
        m_engine->stop();
}

void ZoeDownloader::slotStopDownload()
{
    StopDownload();
}

void ZoeDownloader::onTransferProgress(qint64 downloadTotal, qint64 downloadNow)
{
    m_total = downloadTotal;
    m_received = downloadNow;
    // The signal never shows more than a known total: 1050 of 1000 is emitted as 1000. Without a
    // positive total the count passes unchanged.
    const qint64 received = downloadTotal > 0 ? qMin(downloadNow, downloadTotal) : downloadNow;
    emit signalDownloadProgress(received, downloadTotal, m_speedText);
}

void ZoeDownloader::onTransferSpeed(qint64 bytePerSec)
{
    m_speedText = DownloadSpeedText(double(bytePerSec));
    // Repeats the last byte counts, so listeners see a new speed even when no progress came with
    // it.
    emit signalDownloadProgress(m_received, m_total, m_speedText);
}

void ZoeDownloader::onTransferDone(int nResult)
{
    // A cancelled transfer gives the aborted signal only, never the finished one as well.
    if (nResult == zoe::CANCELED) {
        emit signalDownloadAborted();
        return;
    }
    // The path is filled in on success only; a failure carries an empty string.
    emit signalDownloadFinished(nResult == zoe::SUCCESS,
                                nResult == zoe::SUCCESS ? m_targetPath : QString());
}

} // namespace ZvUtils
