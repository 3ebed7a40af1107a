#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

namespace QtAV {

// Shows the picture of a video file at a given time, for hover previews. The widget demuxes and
// decodes on a worker thread of its own (it needs no player): a request seeks back to the key
// frame before the time and decodes forward to the frame shown at that time. Only the newest
// request counts: a request still waiting is replaced by a newer one, a decode in progress
// stops when a newer request arrives, and results of older requests are dropped. The file
// stays open between requests and is opened again only when another file is set. The picture
// is painted centred on black with its display aspect kept.
//
// Local paths are opened through the file protocol only; URLs through network protocols only,
// with certificate checks, I/O time-outs and an interrupt that lets the widget's destruction or
// a change of file stop a blocked read.
//
// Use on the GUI thread only.
class VideoPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPreviewWidget(QWidget* parent = nullptr);
    ~VideoPreviewWidget() override;

    // Sets the file to preview (a local path or a URL). Setting the file already set does
    // nothing; another file drops the picture shown, and an empty file releases the media.
    void setFile(const QString& file);
    QString file() const;

    // The time of the frame to show, in milliseconds from the start of the media.
    void setTimestamp(qint64 ms);
    qint64 timestamp() const;

    // Asks for the frame of file() at timestamp(); the picture changes when it is decoded
    // (frameShown), or is cleared when the file cannot be opened or decoded (previewFailed).
    void preview();

    // The picture shown (null when none), scaled for the widget's size at request time.
    QImage image() const;

signals:
    void fileChanged();
    void timestampChanged();
    // The picture for the request at timestampMs is shown.
    void frameShown(qint64 timestampMs);
    // The request at timestampMs gave no picture.
    void previewFailed(qint64 timestampMs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Decoder;
    void deliver(quint64 serial, qint64 timestampMs, const QImage& image);

    std::unique_ptr<Decoder> m_decoder;
    QString m_file;
    qint64 m_timestamp = 0;
    quint64 m_serial = 0;
    QImage m_image;
};

} // namespace QtAV
