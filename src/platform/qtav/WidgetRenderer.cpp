#include "WidgetRenderer.h"

#include "AVPlayer.h"
#include "ColorMatrix.h"
#include "SwsColorspace.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

namespace {

// The picture adjustments applied to an RGB image in 16.16 fixed point.
void ApplyColorAdjust(QImage& image, qreal b, qreal c, qreal h, qreal s)
{
    const ColorTransform t = PictureAdjustment(b, c, h, s);
    int fm[3][3];
    int off[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            fm[i][j] = int(std::lround(t.m[i][j] * 65536.0));
        off[i] = int(std::lround(t.offset[i] * 255.0 * 65536.0));
    }
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int bl = qBlue(line[x]);
            int out[3];
            for (int i = 0; i < 3; ++i) {
                const int v = (fm[i][0] * r + fm[i][1] * g + fm[i][2] * bl + off[i] + 32768) >> 16;
                out[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
            }
            line[x] = qRgb(out[0], out[1], out[2]);
        }
    }
}

} // namespace

WidgetRenderer::WidgetRenderer(QWidget* parent, VideoRendererId id)
    : QWidget(parent)
    , m_id(id)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

WidgetRenderer::~WidgetRenderer()
{
    sws_freeContext(m_sws);
    sws_freeContext(m_swsScale);
    sws_freeContext(m_swsConvert);
    av_frame_free(&m_scaled);
}

bool WidgetRenderer::receive(const VideoFrame& frame)
{
    m_cacheFrame = nullptr; // a new picture may reuse the address of an old one
    return VideoRenderer::receive(frame);
}

void WidgetRenderer::updateUi()
{
    update();
}

QImage WidgetRenderer::scaledImage(const QSize& size)
{
    const VideoFrame& frame = currentFrame();
    const AVFrame* f = frame.avFrame();
    qreal total[4];
    pictureAdjustments(total);
    if (f == m_cacheFrame && size == m_cacheSize && !m_cache.isNull()
        && std::equal(total, total + 4, m_cacheAdjust))
        return m_cache;

    if (m_cache.size() != size || m_cache.format() != QImage::Format_RGB32 || !m_cache.isDetached())
        m_cache = VideoFrame::allocateImage(size, QImage::Format_RGB32);
    if (m_cache.isNull())
        return QImage();
    uint8_t* dst[4] = {m_cache.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(m_cache.bytesPerLine()), 0, 0, 0};
    const AVPixelFormat format = AVPixelFormat(f->format);
    const QSize source(f->width, f->height);
    // Scaling planar YUV in its own format and converting the result to RGB at the shown size
    // is cheaper than both at once (the conversion then takes the fast unscaled path).
    const bool twoSteps = source != size && (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P
                                             || format == AV_PIX_FMT_NV12 || format == AV_PIX_FMT_YUV422P
                                             || format == AV_PIX_FMT_YUV444P);
    bool ok = false;
    if (twoSteps) {
        if (!m_scaled || m_scaled->width != size.width() || m_scaled->height != size.height()
            || m_scaled->format != format) {
            av_frame_free(&m_scaled);
            m_scaled = av_frame_alloc();
            m_scaled->width = size.width();
            m_scaled->height = size.height();
            m_scaled->format = format;
            if (av_frame_get_buffer(m_scaled, 64) < 0)
                av_frame_free(&m_scaled);
        }
        m_swsScale = sws_getCachedContext(m_swsScale, f->width, f->height, format, size.width(), size.height(),
                                          format, SWS_BILINEAR, nullptr, nullptr, nullptr);
        m_swsConvert = sws_getCachedContext(m_swsConvert, size.width(), size.height(), format, size.width(),
                                            size.height(), AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
        if (m_swsConvert)
            ApplyFrameColorspace(m_swsConvert, f);
        ok = m_scaled && m_swsScale && m_swsConvert
            && sws_scale(m_swsScale, f->data, f->linesize, 0, f->height, m_scaled->data, m_scaled->linesize) > 0
            && sws_scale(m_swsConvert, m_scaled->data, m_scaled->linesize, 0, size.height(), dst, dstStride) > 0;
    } else {
        m_sws = sws_getCachedContext(m_sws, f->width, f->height, format, size.width(), size.height(),
                                     AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (m_sws)
            ApplyFrameColorspace(m_sws, f);
        ok = m_sws && sws_scale(m_sws, f->data, f->linesize, 0, f->height, dst, dstStride) > 0;
    }
    if (!ok) {
        m_cacheFrame = nullptr;
        return QImage();
    }
    if (total[0] != 0 || total[1] != 0 || total[2] != 0 || total[3] != 0)
        ApplyColorAdjust(m_cache, total[0], total[1], total[2], total[3]);
    m_cacheFrame = f;
    m_cacheSize = size;
    std::copy(total, total + 4, m_cacheAdjust);
    return m_cache;
}

void WidgetRenderer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect target = videoRect();
    if (target.isEmpty() || !currentFrame().isValid()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // black around the picture
    const QRegion around = QRegion(rect()).subtracted(QRegion(target));
    for (const QRect& r : around)
        painter.fillRect(r, Qt::black);

    const int turn = displayTurn();
    const bool sideways = turn == 90 || turn == 270;
    const QSize imageSize = sideways ? target.size().transposed() : target.size();
    const QImage image = scaledImage(imageSize);
    if (image.isNull()) {
        painter.fillRect(target, Qt::black);
        return;
    }
    if (turn == 0) {
        painter.drawImage(target.topLeft(), image);
    } else {
        painter.save();
        painter.translate(QRectF(target).center());
        painter.rotate(-turn); // counter-clockwise on screen
        painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
        painter.restore();
    }
    for (Filter* f : filters()) {
        auto* vf = qobject_cast<VideoFilter*>(f);
        if (vf && vf->isEnabled())
            vf->paint(painter, target, currentFrame());
    }
    emit framePainted(qint64(std::llround(currentFrame().timestamp() * 1000.0)));
}

} // namespace QtAV
