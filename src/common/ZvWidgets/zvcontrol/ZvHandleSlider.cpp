/*
 * Draws a seek bar and turns mouse input into positions. MoveToPos goes from a pixel to a ratio
 * and reports the value, while UpdateControlPos goes from the stored ratios back to pixels, so a
 * resize moves the handle and markers without changing any value. The setters compute ratios from
 * the current maximum, so SetMaxValue has to come before them. The hovered flag, cleared by a
 * delayed timer, decides both the handle's visibility and the track's thickness.
 */
#include "ZvHandleSlider.h"

#include "ZvSliderRatio.h"
#include "ZvWidgetUtils.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ZvWidgets {

static const int kHandle = 16;

ZvHandleSlider::ZvHandleSlider(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setAttribute(Qt::WA_TranslucentBackground, true);

    m_posLabel = new QLabel(this);
    m_posLabel->setObjectName(QStringLiteral("label_pos"));
    m_posLabel->setFixedSize(kHandle, kHandle);
    m_posLabel->setCursor(Qt::PointingHandCursor);
    m_posLabel->installEventFilter(this);
    m_posLabel->hide();

    m_aLabel = new QLabel(QStringLiteral("A"), this);
    m_bLabel = new QLabel(QStringLiteral("B"), this);
    for (QLabel* marker : {m_aLabel, m_bLabel}) {
        marker->setObjectName(QStringLiteral("label_ab"));
        marker->setFixedSize(kHandle, kHandle);
        marker->setAlignment(Qt::AlignCenter);
        marker->hide();
    }
    UpdateControlPos();
}

// The range of the handle's left edge: 200 for a width of 216. It is negative when the widget is
// narrower than the handle, so callers that divide by it check it first.
int ZvHandleSlider::Travel() const
{
    return width() - kHandle;
}

void ZvHandleSlider::SetMaxValue(qlonglong max)
{
    m_max = max;
    if (m_max <= 0) {
        m_posRatio = 0;
        m_hoverRatio = 0;
        // A ratio of -1 means the marker is not set, and that has to survive the reset; only set
        // markers drop to 0.
        if (m_aRatio >= 0)
            m_aRatio = 0;
        if (m_bRatio >= 0)
            m_bRatio = 0;
    }
    m_posLabel->setVisible(m_hovered && m_max > 0);
    UpdateControlPos();
    update();
}

void ZvHandleSlider::SetSliderPos(qlonglong value)
{
    // Emits nothing, unlike MoveToPos, so a position set from code is not reported back as a move
    // by the user.
    m_posRatio = SliderRatioOf(value, m_max);
    UpdateControlPos();
    update();
}

qlonglong ZvHandleSlider::GetSliderPos() const
{
    return SliderValueOf(m_posRatio, m_max);
}

void ZvHandleSlider::SetMarker(double& ratio, QLabel* marker, qlonglong value)
{
    if (value < 0) {
        ratio = -1;
        marker->hide();
        return;
    }
    ratio = SliderRatioOf(value, m_max);
    marker->show();
    UpdateControlPos();
}

void ZvHandleSlider::SetSliderAPos(qlonglong value)
{
    SetMarker(m_aRatio, m_aLabel, value);
}

qlonglong ZvHandleSlider::GetSliderAPos() const
{
    return SliderValueOf(m_aRatio, m_max);
}

void ZvHandleSlider::SetSliderBPos(qlonglong value)
{
    SetMarker(m_bRatio, m_bLabel, value);
}

qlonglong ZvHandleSlider::GetSliderBPos() const
{
    return SliderValueOf(m_bRatio, m_max);
}

void ZvHandleSlider::MoveToPos(qlonglong x)
{
    const int travel = Travel();
    // The qMax keeps the upper bound from falling below the lower one in a very narrow widget.
    // With a travel of 200, x 50 gives ratio 0.25 and x 230 is held at 200, ratio 1.
    x = qBound<qlonglong>(0, x, qMax(travel, 0));
    m_posLabel->move(int(x), (height() - kHandle) / 2);
    if (m_max > 0 && travel > 0) {
        qlonglong value = 0;
        if (SliderStoreRatio(m_posRatio, double(x) / double(travel), m_max, &value))
            emit SignalPosChanged(value);
    } else {
        m_posRatio = 0;
    }
    update();
}

void ZvHandleSlider::UpdateControlPos()
{
    const int travel = Travel();
    const int y = (height() - kHandle) / 2;
    m_posLabel->move(int(travel * m_posRatio), y);
    if (m_aRatio >= 0)
        m_aLabel->move(int(travel * m_aRatio), y);
    if (m_bRatio >= 0)
        m_bLabel->move(int(travel * m_bRatio), y);
}

void ZvHandleSlider::StartTimer(int ms)
{
    if (!m_hideTimer) {
        m_hideTimer = new QTimer(this);
        m_hideTimer->setSingleShot(true);
        connect(m_hideTimer, &QTimer::timeout, this, &ZvHandleSlider::OnHideTimeout);
    }
    // A timer already running keeps its first deadline.
    if (!m_hideTimer->isActive())
        m_hideTimer->start(ms);
}

void ZvHandleSlider::StopTimer()
{
    if (m_hideTimer && m_hideTimer->isActive())
        m_hideTimer->stop();
}

void ZvHandleSlider::OnHideTimeout()
{
    m_hovered = false;
    m_posLabel->hide();
    update();
}

bool ZvHandleSlider::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the label does. The label ignores it, so it goes on to
    // mousePressEvent, which finds m_pressed set and skips MoveToPos: grabbing the handle does not
    // make it jump.
    if (watched == m_posLabel && event->type() == QEvent::MouseButtonPress && m_max > 0) {
        m_pressed = true;
        emit SignalHanderPressed();
    }
    return QWidget::eventFilter(watched, event);
}

void ZvHandleSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_max <= 0) {
        // No length (a stream that states none): a click or a drag places nothing, and the
        // place played is left as it is.
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && !m_pressed) {
        m_pressed = true;
        MoveToPos(ZvWidgetUtils::MouseEventPos(event).x());
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZvHandleSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends both a handle drag and a press on the bar, though only the handle announces its press.
    if (event->button() == Qt::LeftButton && m_pressed)
        emit SignalHanderReleased();
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void ZvHandleSlider::mouseMoveEvent(QMouseEvent* event)
{
    const int x = ZvWidgetUtils::MouseEventPos(event).x();
    if ((event->buttons() & Qt::LeftButton) && m_pressed)
        MoveToPos(x);

    const int travel = Travel();
    if (m_max > 0 && travel > 0) {
        const int clamped = qBound(0, x, travel);
        const double ratio = double(clamped) / double(travel);
        const qlonglong value = SliderValueOf(ratio, m_max);
        // Neighbouring pixels can share a value, so the signal goes out only when the value
        // changes. It carries the raw x, which may lie outside the track.
        if (value != SliderValueOf(m_hoverRatio, m_max)) {
            m_hoverRatio = ratio;
            emit SignalHanderHover(x, int(value));
        }
    }
    QWidget::mouseMoveEvent(event);
}

void ZvHandleSlider::enterEvent(QEvent* event)
{
    // Coming back before the delay ends cancels the pending hide, so the handle does not vanish
    // under the pointer.
    StopTimer();
    m_hovered = true;
    // The handle stands for a place on the bar; without a length there is none to show.
    m_posLabel->setVisible(m_max > 0);
    update();
    QWidget::enterEvent(event);
}

void ZvHandleSlider::leaveEvent(QEvent* event)
{
    emit SignalHanderLeave();
    StartTimer(1000);
    QWidget::leaveEvent(event);
}

void ZvHandleSlider::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(QColor(1, 1, 1, 0));

    const int w = width();
    const int h = height();
    const int travel = Travel();
    QRect track;
    qreal radius = 0;
    if (m_hovered) {
        // Starting at 8, half the handle, puts the end of the progress under the handle's centre:
        // at travel 200 and ratio 0.25 both are at 58. The thin and thick tracks share their
        // bottom edge.
        track = QRect(8, (h - 4) / 2, travel, 4);
        radius = 2;
    } else {
        track = QRect(8, (h - 4) / 2 + 2, travel, 2);
        radius = 1;
    }
    painter.setBrush(QColor(255, 255, 255, 77));
    painter.drawRoundedRect(track, radius, radius);

    // The gradient spans the whole widget, so a pixel keeps its colour as the progress grows.
    QLinearGradient gradient(QPointF(0, h / 2), QPointF(w, h / 2));
    gradient.setColorAt(0, QColor(43, 163, 211, 194));
    gradient.setColorAt(1, QColor(80, 199, 98, 194));
    painter.setBrush(gradient);
    QRect progress = track;
    progress.setWidth(int(travel * m_posRatio));
    painter.drawRoundedRect(progress, radius, radius);
    painter.end();

    QWidget::paintEvent(event);
}

void ZvHandleSlider::resizeEvent(QResizeEvent* event)
{
    UpdateControlPos();
    QWidget::resizeEvent(event);
}

} // namespace ZvWidgets
