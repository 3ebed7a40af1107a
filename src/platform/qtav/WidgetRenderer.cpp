#include "WidgetRenderer.h"

#include "AVPlayer.h"
#include "ColorMatrix.h"
#include "DisplayMatrix.h"
#include "FFmpegHandles.h"
#include "PictureMemory.h"
#include "SwsColorspace.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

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

// Converts a picture to RGB32 at a size, with the colour adjustments, reusing its scaling
// contexts, their colour tables and its buffers from picture to picture.
class WidgetRenderer::Converter
{
public:
    bool convert(const AVFrame* f, const QSize& size, const qreal adjust[4], QImage& image)
    {
        if (!f || size.isEmpty())
            return false;
        if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
            image = VideoFrame::allocateImage(size, QImage::Format_RGB32);
        if (image.isNull())
            return false;
        uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
        int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        const AVPixelFormat format = AVPixelFormat(f->format);
        const QSize source(f->width, f->height);
        // Scaling planar YUV in its own format and converting the result to RGB at the shown
        // size is cheaper than both at once (the conversion then takes the fast unscaled path).
        const bool twoSteps = source != size
            && (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_NV12
                || format == AV_PIX_FMT_YUV422P || format == AV_PIX_FMT_YUV444P);
        bool ok = false;
        if (twoSteps) {
            if (!m_scaled || m_scaled->width != size.width() || m_scaled->height != size.height()
                || m_scaled->format != format) {
                m_scaled = MakeFrame();
                if (m_scaled) {
                    m_scaled->width = size.width();
                    m_scaled->height = size.height();
                    m_scaled->format = format;
                    if (AllocateFrameBuffer(m_scaled.get()) < 0)
                        m_scaled.reset();
                }
            }
            // averaging when the picture shrinks: cheaper than the bilinear filter and without
            // its aliasing
            const int scaleFlags = size.width() <= f->width && size.height() <= f->height ? SWS_AREA : SWS_BILINEAR;
            ok = m_scaled
                && m_scale.update(f->width, f->height, format, size.width(), size.height(), format, scaleFlags)
                && m_convert.update(size.width(), size.height(), format, size.width(), size.height(),
                                    AV_PIX_FMT_BGRA, SWS_POINT)
                && (ApplyFrameColorspace(m_convert.sws.get(), f, &m_convert.colors), true)
                && sws_scale(m_scale.sws.get(), f->data, f->linesize, 0, f->height, m_scaled->data,
                             m_scaled->linesize) > 0
                && sws_scale(m_convert.sws.get(), m_scaled->data, m_scaled->linesize, 0, size.height(), dst,
                             dstStride) > 0;
        } else {
            ok = m_direct.update(f->width, f->height, format, size.width(), size.height(), AV_PIX_FMT_BGRA,
                                 SWS_BILINEAR)
                && (ApplyFrameColorspace(m_direct.sws.get(), f, &m_direct.colors), true)
                && sws_scale(m_direct.sws.get(), f->data, f->linesize, 0, f->height, dst, dstStride) > 0;
        }
        if (!ok)
            return false;
        if (adjust[0] != 0 || adjust[1] != 0 || adjust[2] != 0 || adjust[3] != 0)
            ApplyColorAdjust(image, adjust[0], adjust[1], adjust[2], adjust[3]);
        return true;
    }

private:
    // A scaling context with the colour details it was given; a context made for other sizes
    // or formats starts with none (it may reuse the old one's address).
    struct Scaler {
        SwsContextPtr sws;
        SwsColorState colors;
        int key[7] = {0, 0, 0, 0, 0, 0, 0};

        bool update(int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH, AVPixelFormat dstFormat,
                    int flags)
        {
            const int next[7] = {srcW, srcH, int(srcFormat), dstW, dstH, int(dstFormat), flags};
            if (!sws || !std::equal(next, next + 7, key)) {
                colors = SwsColorState();
                std::copy(next, next + 7, key);
            }
            return UpdateSws(sws, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags);
        }
    };
    Scaler m_direct;  // to the shown size and RGB in one step
    Scaler m_scale;   // or first to the shown size in the decoder's format
    Scaler m_convert; // and then to RGB
    FramePtr m_scaled;
};

// The size of the image a picture is drawn from: the rectangle it fills, turned back when the
// picture is shown sideways.
static QSize ImageSizeFor(const QRect& target, int turn)
{
    return IsSideways(turn) ? target.size().transposed() : target.size();
}

// Converts and scales on the player's presenter thread for the widget's size, aspect,
// orientation and adjustments as the window's thread set them last; the widget only draws what
// arrives made for them.
class WidgetRenderer::Preparer : public FramePreparer
{
public:
    struct Layout {
        QSize area;
        OutAspectRatioMode mode = VideoAspectRatio;
        qreal ratio = 0;
        int orientation = 0;
        qreal adjust[4] = {0, 0, 0, 0};

        bool operator==(const Layout& o) const
        {
            return area == o.area && mode == o.mode && ratio == o.ratio && orientation == o.orientation
                && std::equal(adjust, adjust + 4, o.adjust);
        }
    };

    // GUI thread: what pictures are wanted for; returns the key pictures made for it carry.
    quint64 setLayout(const Layout& layout)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!(layout == m_layout)) {
            m_layout = layout;
            ++m_key;
        }
        return m_key;
    }

    void prepare(VideoFrame& frame) override
    {
        if (!shown.load())
            return; // nobody sees it: made at paint time should the widget show it
        Layout layout;
        quint64 key;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            layout = m_layout;
            key = m_key;
        }
        const QRect target = pictureRect(layout.area, frame, layout.mode, layout.ratio, layout.orientation);
        const QSize size = ImageSizeFor(target, NormalizeTurn(layout.orientation + frame.rotation()));
        const qreal* adjust = layout.adjust;
        if (size.isEmpty() || !frame.isValid())
            return;
        std::lock_guard<std::mutex> work(m_workMutex);
        // an image no picture on its way or on screen still holds
        QImage* slot = nullptr;
        for (QImage& image : m_images) {
            if (image.isNull() || (image.isDetached() && image.size() == size)) {
                slot = &image;
                break;
            }
        }
        if (!slot) {
            slot = &m_images[m_next];
            m_next = (m_next + 1) % kSlots;
            *slot = QImage();
        }
        if (m_converter.convert(frame.avFrame(), size, adjust, *slot))
            frame.setPrepared(*slot, key);
    }

    // Whether the widget is seen (GUI thread writes, presenter reads).
    std::atomic<bool> shown{true};

private:
    static constexpr int kSlots = 8; // queued, waiting, on screen and kept as the last shown
    std::mutex m_mutex;
    Layout m_layout;
    quint64 m_key = 1;
    std::mutex m_workMutex;
    Converter m_converter;
    QImage m_images[kSlots];
    int m_next = 0;
};

WidgetRenderer::WidgetRenderer(QWidget* parent, VideoRendererId id)
    : QWidget(parent)
    , m_id(id)
    , m_converter(new Converter)
    , m_preparer(std::make_shared<Preparer>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

WidgetRenderer::~WidgetRenderer() = default;

std::shared_ptr<FramePreparer> WidgetRenderer::preparer()
{
    return m_preparer;
}

bool WidgetRenderer::receive(const VideoFrame& frame)
{
    m_cacheFrame = nullptr; // a new picture may reuse the address of an old one
    return VideoRenderer::receive(frame);
}

void WidgetRenderer::updateUi()
{
    updateLayout();
    update();
}

void WidgetRenderer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_preparer->shown = true;
}

void WidgetRenderer::hideEvent(QHideEvent* event)
{
    // also when the window is minimised or closed to the background
    QWidget::hideEvent(event);
    m_preparer->shown = false;
}

void WidgetRenderer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

quint64 WidgetRenderer::updateLayout()
{
    Preparer::Layout layout;
    layout.area = size();
    layout.mode = outAspectRatioMode();
    layout.ratio = outAspectRatio();
    layout.orientation = orientation();
    totalAdjust(layout.adjust);
    return m_preparer->setLayout(layout);
}

void WidgetRenderer::totalAdjust(qreal total[4]) const
{
    pictureAdjustments(total);
}

QImage WidgetRenderer::scaledImage(const QSize& size, const qreal total[4])
{
    const AVFrame* f = currentFrame().avFrame();
    if (f == m_cacheFrame && size == m_cacheSize && !m_cache.isNull()
        && std::equal(total, total + 4, m_cacheAdjust))
        return m_cache;
    if (!m_converter->convert(f, size, total, m_cache)) {
        m_cacheFrame = nullptr;
        return QImage();
    }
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
    const QSize imageSize = ImageSizeFor(target, turn);
    qreal total[4];
    totalAdjust(total);
    // the picture as the presenter made it for this layout; made here only when the layout
    // changed since it was made (a resize, a new adjustment, a picture shown while paused)
    const quint64 key = updateLayout();
    const VideoFrame::Prepared& prepared = currentFrame().prepared();
    const QImage image = !prepared.image.isNull() && prepared.key == key && prepared.image.size() == imageSize
        ? prepared.image
        : scaledImage(imageSize, total);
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
    paintFilters(painter, target);
    emit framePainted(qint64(std::llround(currentFrame().timestamp() * 1000.0)));
}

} // namespace QtAV
