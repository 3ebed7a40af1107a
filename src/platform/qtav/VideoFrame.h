#pragma once

#include <QImage>
#include <QSize>
#include <memory>

struct AVFrame;

namespace QtAV {

// A decoded picture, shared by reference (copies are cheap). Its pixels stay in the decoder's
// format (software frames only; hardware frames are downloaded before they get here).
class VideoFrame
{
public:
    VideoFrame();
    // Takes a new reference to frame (the caller keeps its own). timestamp and duration in
    // seconds from the container start.
    VideoFrame(const AVFrame* frame, double timestamp, double duration);

    bool isValid() const { return bool(m_frame); }
    int width() const;
    int height() const;
    QSize size() const { return QSize(width(), height()); }
    double timestamp() const { return m_timestamp; }
    void setTimestamp(double seconds) { m_timestamp = seconds; }
    double duration() const { return m_duration; }
    // Width : height of the stored picture with the pixel aspect ratio applied (before the
    // turn below).
    double displayAspectRatio() const;
    // Counter-clockwise turn in degrees (0, 90, 180 or 270) that shows the picture upright,
    // from the stream's display matrix.
    int rotation() const { return m_rotation; }
    void setRotation(int degrees);
    // FFmpeg's pixel format of the pixels (an AVPixelFormat value).
    int pixelFormat() const;
    const AVFrame* avFrame() const { return m_frame.get(); }
    // Converted to an image of the given size (the frame's size when invalid); a null image
    // when the conversion fails.
    QImage toImage(QImage::Format format = QImage::Format_RGB32, const QSize& size = QSize()) const;

    // The picture converted and scaled for a renderer before it was handed over (null when
    // none was made); key tells the renderer what it was made for.
    struct Prepared {
        QImage image;
        quint64 key = 0;
    };
    const Prepared& prepared() const { return m_prepared; }
    void setPrepared(const QImage& image, quint64 key)
    {
        m_prepared.image = image;
        m_prepared.key = key;
    }

    // An image whose rows and end are padded for libswscale, whose vector code may write a
    // little past the last pixel of a row.
    static QImage allocateImage(const QSize& size, QImage::Format format);

private:
    std::shared_ptr<AVFrame> m_frame;
    double m_timestamp = 0;
    double m_duration = 0;
    int m_rotation = 0;
    Prepared m_prepared;
};

} // namespace QtAV
