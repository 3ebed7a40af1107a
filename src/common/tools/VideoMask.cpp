#include "VideoMask.h"

#include "ZvSelectFrame.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace {

// ceil(value * factor) with the product in single precision, truncated to an integer.
int UpTimes(int value, float factor)
{
    return int(std::ceil(float(value) * factor));
}

int UpDivided(int value, float factor)
{
    return int(std::ceil(float(value) / factor));
}

} // namespace

VideoMask::VideoMask(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void VideoMask::SetVideoSize(const QSize& size)
{
    m_videoSize = size;
}

void VideoMask::SetPixelAspect(const QSize& aspect)
{
    const QSize shape = aspect.isValid() && !aspect.isEmpty() && aspect.width() != aspect.height() ? aspect : QSize();
    if (shape == m_pixelAspect)
        return;
    m_pixelAspect = shape;
    // A ratio the frame keeps is one of picture pixels: its shape in mask pixels changes too.
    SetCropFrameScale(m_frameRatio, m_keepRatio);
    PlaceFrame();
    update();
}

QSize VideoMask::ShownSize() const
{
    if (!m_pixelAspect.isValid() || m_videoSize.isEmpty())
        return m_videoSize;
    const qint64 w = (qint64(m_videoSize.width()) * m_pixelAspect.width() + m_pixelAspect.height() / 2)
                     / m_pixelAspect.height();
    return QSize(int(qBound<qint64>(1, w, 1 << 20)), m_videoSize.height());
}

float VideoMask::Scale() const
{
    if (m_videoSize.width() <= 0 || width() <= 0)
        return 0.0f;
    return float(double(m_videoSize.width()) / double(width()));
}

float VideoMask::ScaleY() const
{
    // Square elements: the one factor of both directions. Otherwise the mask's height is the
    // picture's, whatever the width.
    if (!m_pixelAspect.isValid() || m_videoSize.height() <= 0 || height() <= 0)
        return Scale();
    return float(double(m_videoSize.height()) / double(height()));
}

void VideoMask::AddCropFrame()
{
    if (!m_frame) {
        m_frame = new ZvWidgets::ZvSelectFrame(ZvWidgets::ZvSelectFrame::kFrame_Crop, this);
        m_frame->setObjectName(QStringLiteral("frame_rect"));
        m_frame->frameColor = QColor(QStringLiteral("#0070E5"));
        connect(m_frame, SIGNAL(SignalWindowMoved(const QRect&, bool)), this,
                SLOT(SlotCropFrameMoved(const QRect&, bool)));
    }
    m_frame->setGeometry(0, 0, width(), height());
    m_frame->show();
    UpdateCropFrameRect();
    update();
}

QRect VideoMask::GetCropFrameRect() const
{
    return m_frame ? m_cropRect : QRect();
}

void VideoMask::UpdateCropFrameRect()
{
    if (!m_frame || m_videoSize.width() <= 0)
        return;
    const float s = Scale();
    const float sy = ScaleY();
    if (s <= 0.0f)
        return;
    const QRect g = m_frame->geometry();
    const int x = UpTimes(g.x(), s);
    const int y = UpTimes(g.y(), sy);
    const int w = UpTimes(g.width(), s);
    const int h = UpTimes(g.height(), sy);
    QRect rect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    rect.setLeft(qMax(rect.left(), 0));
    rect.setTop(qMax(rect.top(), 0));
    rect.setRight(qMin(rect.right(), m_videoSize.width() - 1));
    if (m_videoSize.height() > 0)
        rect.setBottom(qMin(rect.bottom(), m_videoSize.height() - 1));
    m_cropRect = rect;
}

void VideoMask::SetCropFrameRect(const QRect& rect)
{
    if (!m_frame || m_videoSize.width() <= 0 || width() <= 0)
        return;
    const float s = Scale();
    const float sy = ScaleY();
    const int x = qBound(0, UpDivided(rect.x(), s), width() - 1);
    const int y = qBound(0, UpDivided(rect.y(), sy), qMax(0, height() - 1));
    const int w = qBound(1, UpDivided(rect.width(), s), qMax(1, width() - x));
    const int h = qBound(1, UpDivided(rect.height(), sy), qMax(1, height() - y));
    m_frame->setGeometry(x, y, w, h);
    UpdateCropFrameRect();
    update();
}

void VideoMask::SetCropFrameScale(const QSize& ratio, bool keep)
{
    m_frameRatio = ratio;
    m_keepRatio = keep;
    if (!m_frame)
        return;
    // The ratio is one of picture pixels; the frame keeps it in mask pixels, where a picture
    // element is as wide as it is shown.
    QSize shown = ratio;
    if (m_pixelAspect.isValid() && ratio.width() > 0 && ratio.height() > 0)
        shown = QSize(ratio.width() * m_pixelAspect.width(), ratio.height() * m_pixelAspect.height());
    m_frame->SetFrameScale(shown, keep);
}

void VideoMask::SlotCropFrameMoved(const QRect&, bool)
{
    UpdateCropFrameRect();
    update();
    emit SignalCropFrameChanged();
}

void VideoMask::PlaceFrame()
{
    const float s = Scale();
    const float sy = ScaleY();
    if (m_frame && s > 0.0f && !m_cropRect.isNull()) {
        // The selection keeps its place on the picture; only its size in mask pixels changes.
        m_frame->setGeometry(UpDivided(m_cropRect.x(), s), UpDivided(m_cropRect.y(), sy),
                             UpDivided(m_cropRect.width(), s), UpDivided(m_cropRect.height(), sy));
    } else if (m_frame && s > 0.0f) {
        // The frame was added before the mask had a size: it covers the whole picture now.
        m_frame->setGeometry(0, 0, width(), height());
        UpdateCropFrameRect();
    }
}

void VideoMask::resizeEvent(QResizeEvent* event)
{
    PlaceFrame();
    QWidget::resizeEvent(event);
    update();
}

void VideoMask::paintEvent(QPaintEvent*)
{
    if (!m_frame)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(rect());
    path.addRect(m_frame->geometry());
    painter.fillPath(path, QColor(0, 0, 0, 100));
}
