/*
 * Keeps a decoded picture as a counted reference, so copies of a VideoFrame share the same pixels,
 * and turns it into a QImage on request. Conversion picks a libswscale format, allocates a padded
 * image and scales straight into it; without a frame, sizes are 0 and the image is null.
 */
#include "VideoFrame.h"

#include "DisplayMatrix.h"
#include "FFmpegHandles.h"
#include "PictureMemory.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

VideoFrame::VideoFrame() = default;

VideoFrame::VideoFrame(const AVFrame* frame, double timestamp, double duration)
    : m_timestamp(timestamp)
    , m_duration(duration)
{
    if (!frame)
        return;
    // The clone is a new AVFrame on the same buffers, so no pixels are copied. If it fails, the
    // object stays invalid.
    AVFrame* copy = av_frame_clone(frame);
    if (copy)
        m_frame.reset(copy, AVFrameDeleter());
}

int VideoFrame::width() const
{
    return m_frame ? m_frame->width : 0;
}

int VideoFrame::height() const
{
    return m_frame ? m_frame->height : 0;
}

void VideoFrame::setRotation(int degrees)
{
    m_rotation = NormalizeTurn(degrees);
}

double VideoFrame::displayAspectRatio() const
{
    if (!m_frame || m_frame->height <= 0)
        return 0;
    // An unset pixel aspect counts as square. 720x576 with 16:15 pixels gives 768 / 576, about
    // 1.33.
    double sar = 1.0;
    if (m_frame->sample_aspect_ratio.num > 0 && m_frame->sample_aspect_ratio.den > 0)
        sar = double(m_frame->sample_aspect_ratio.num) / m_frame->sample_aspect_ratio.den;
    return double(m_frame->width) * sar / double(m_frame->height);
}

int VideoFrame::pixelFormat() const
{
    return m_frame ? m_frame->format : AV_PIX_FMT_NONE;
}

QImage VideoFrame::allocateImage(const QSize& size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel() / 8;
    // Rounds each row up to a multiple of 64 bytes: 100 RGB888 pixels take 300 bytes and get 320.
    // One spare row and 64 bytes follow the picture.
    const qsizetype stride = ((qsizetype(size.width()) * depth + 63) / 64) * 64;
    const size_t bytes = size_t(stride) * size_t(size.height() + 1) + 64;
    uchar* data = AllocatePicture(bytes);
    if (!data)
        return QImage();
    // The image takes over the buffer; Qt calls the cleanup function once the last QImage sharing
    // it is gone.
    return QImage(
        data, size.width(), size.height(), stride, format, [](void* p) { FreePicture(static_cast<uint8_t*>(p)); },
        data);
}

QImage VideoFrame::toImage(QImage::Format format, const QSize& size) const
{
    if (!m_frame || m_frame->width <= 0 || m_frame->height <= 0)
        return QImage();
    AVPixelFormat dstFormat;
    switch (format) {
    // Qt's 32-bit pixels are 0xAARRGGBB integers, which lie in memory as B, G, R, A on
    // little-endian machines.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        dstFormat = AV_PIX_FMT_BGRA;
        break;
    case QImage::Format_RGB888:
        dstFormat = AV_PIX_FMT_RGB24;
        break;
    case QImage::Format_RGBA8888:
        dstFormat = AV_PIX_FMT_RGBA;
        break;
    default:
        // Other formats go through RGB32, which is handled above, so this recursion is one level
        // deep.
        return toImage(QImage::Format_RGB32, size).convertToFormat(format);
    }
    const QSize out = size.isValid() && !size.isEmpty() ? size : QSize(m_frame->width, m_frame->height);
    QImage image = allocateImage(out, format);
    if (image.isNull())
        return QImage();
    const SwsContextPtr sws(sws_getContext(m_frame->width, m_frame->height, AVPixelFormat(m_frame->format),
                                           out.width(), out.height(), dstFormat, SWS_BICUBIC, nullptr,
                                           nullptr, nullptr));
    if (!sws)
        return QImage();
    // Packed RGB has a single plane. Nothing else shares the image yet, so bits() returns the
    // padded buffer itself rather than a detached copy.
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(sws.get(), m_frame->data, m_frame->linesize, 0, m_frame->height, dst, dstStride);
    if (rows <= 0)
        return QImage();
    return image;
}

} // namespace QtAV
