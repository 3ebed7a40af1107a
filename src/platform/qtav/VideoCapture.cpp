/*
 * Takes the player's displayed frame on the calling thread and hands it, with copies of the
 * settings, to a single worker thread that scales, turns and writes it. The worker's result, a
 * path or an empty string, returns through a future watcher, which emits the matching signal.
 * Setters called later therefore leave a queued capture as it was.
 */
#include "VideoCapture.h"

#include "AVPlayer.h"
#include "DisplayMatrix.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageWriter>
#include <QThreadPool>
#include <QtConcurrent>
#include <cmath>

namespace QtAV {

namespace {

QThreadPool* CapturePool()
{
    // One thread runs the jobs in turn, so two captures of the same picture time can't both find
    // the same file name free.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

} // namespace

VideoCapture::VideoCapture(AVPlayer* player)
    : QObject(player)
    , m_player(player)
{
}

// The pool is shared by all captures, so this also waits for other objects' jobs, and gives up
// after 5000 ms.
VideoCapture::~VideoCapture()
{
    // a file being written finishes first; its result is no longer reported
    if (m_running > 0)
        CapturePool()->waitForDone(5000);
}

void VideoCapture::setCaptureDir(const QString& dir)
{
    m_dir = dir;
}

void VideoCapture::setCaptureName(const QString& name)
{
    m_name = name;
}

void VideoCapture::setSaveFormat(const QString& format)
{
    m_format = format.trimmed().toLower();
    if (m_format.startsWith(QLatin1Char('.')))
        m_format.remove(0, 1);
}

void VideoCapture::setQuality(int quality)
{
    m_quality = qBound(-1, quality, 100);
}

void VideoCapture::capture()
{
    const VideoFrame frame = m_player ? m_player->displayedFrame() : VideoFrame();
    const QString dir = m_dir.isEmpty() ? QDir::currentPath() : m_dir;
    const QString name = m_name;
    const QString format = m_format.isEmpty() ? QStringLiteral("png") : m_format;
    const int quality = m_quality;
    // An unusable format or frame still goes through the worker, so failed() is not emitted from
    // inside capture().
    const bool writable = QImageWriter::supportedImageFormats().contains(format.toLatin1());

    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        --m_running;
        const QString path = watcher->result();
        watcher->deleteLater();
        if (path.isEmpty())
            emit failed();
        else
            emit saved(path);
    });
    ++m_running;
    watcher->setFuture(QtConcurrent::run(CapturePool(), [frame, dir, name, format, quality, writable]() -> QString {
        if (!frame.isValid() || !writable)
            return QString();
        // the picture as shown: square pixels at the frame's height, turned upright
        QSize size = frame.size();
        // 720x480 with 32:27 pixels gives 853 wide, made even as 852; the height stays 480.
        const double dar = frame.displayAspectRatio();
        if (dar > 0) {
            const int w = int(std::lround(size.height() * dar));
            if (w > 0)
                size.setWidth(w & ~1);
        }
        const QImage image = TurnImage(frame.toImage(QImage::Format_RGB32, size), frame.rotation());
        if (image.isNull())
            return QString();
        if (!QDir().mkpath(dir))
            return QString();
        // A picture at 12.3456 s becomes "capture12346.png", then "capture12346_1.png" if that
        // exists.
        const QString stem = name + QString::number(qint64(std::llround(frame.timestamp() * 1000.0)));
        QString path = QDir(dir).filePath(stem + QLatin1Char('.') + format);
        for (int n = 1; QFileInfo::exists(path); ++n)
            path = QDir(dir).filePath(stem + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + format);
        if (!image.save(path, format.toLatin1().constData(), quality)) {
            // Removes a partly written file; the name was free before this save.
            QFile::remove(path);
            return QString();
        }
        return QFileInfo(path).absoluteFilePath();
    }));
}

} // namespace QtAV
