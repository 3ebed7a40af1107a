/*
 * Draws a trim bar and turns drags of its three child labels into ratios of a maximum value. A
 * press on a label is caught in eventFilter, which picks the drag mode; the moves and the release
 * then pass up from the label to the slider's own handlers. Setters go from value to ratio to
 * label position, while a drag goes from pointer to label position to ratio. SetMaxValue has to
 * come before the position setters, because they divide by the maximum in force at that moment.
 */
#include "ZvRangeSlider.h"

#include "ZvSliderRatio.h"
#include "ZvWidgetUtils.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ZvWidgets {

ZvRangeSlider::ZvRangeSlider(QWidget* parent) : QWidget(parent)
{
    auto makeHandle = [this](const char* name, int w, int h) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(w, h);
        label->setCursor(Qt::SizeHorCursor);
        label->installEventFilter(this);
        return label;
    };
    // The current handle is created last, so it is stacked above the other two where they overlap.
    m_minLabel = makeHandle("label_min", 12, 24);
    m_maxLabel = makeHandle("label_max", 12, 24);
    m_posLabel = makeHandle("label_pos", 25, 36);
    UpdateControlPos();
}

// The pixels that ratios 0 to 1 span: the width less one 12-pixel handle at either end. A width of
// 224 gives a travel of 200.
int ZvRangeSlider::Travel() const
{
    return width() - 24;
}

int ZvRangeSlider::Top() const
{
    return (height() - 24) / 2;
}

void ZvRangeSlider::SetMaxValue(qlonglong max)
{
    // Ratios survive a change between positive maximums, so a minimum of 25 out of 100 reads as 50
    // once the maximum is 200. After a maximum of 0 or below, the positions have to be set again.
    m_max = max;
    if (m_max <= 0)
        m_minRatio = m_maxRatio = m_curRatio = 0;
    UpdateControlPos();
}

void ZvRangeSlider::SetSliderMinPos(qlonglong value)
{
    m_minRatio = SliderRatioOf(value, m_max);
    UpdateControlPos();
}

void ZvRangeSlider::SetSliderMaxPos(qlonglong value)
{
    m_maxRatio = SliderRatioOf(value, m_max);
    UpdateControlPos();
}

void ZvRangeSlider::SetSliderCurrentPos(qlonglong value)
{
    m_curRatio = SliderRatioOf(value, m_max);
    UpdateControlPos();
}

qlonglong ZvRangeSlider::GetSliderMinPos() const
{
    return SliderValueOf(m_minRatio, m_max);
}

qlonglong ZvRangeSlider::GetSliderMaxPos() const
{
    return SliderValueOf(m_maxRatio, m_max);
}

qlonglong ZvRangeSlider::GetSliderCurrentPos() const
{
    return SliderValueOf(m_curRatio, m_max);
}

void ZvRangeSlider::UpdateControlPos()
{
    const int travel = Travel();
    const int t = Top();
    // A ratio r stands for the line at travel * r + 12. The minimum handle ends there, the maximum
    // handle starts there and the 25-pixel current handle is centred on it, so equal ratios leave
    // the range handles side by side.
    m_minLabel->move(int(travel * m_minRatio), t);
    m_maxLabel->move(int(travel * m_maxRatio + 12), t);
    m_posLabel->move(int(travel * m_curRatio), t - 12);
    update();
}

bool ZvRangeSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The current handle is drawn over the range handles. Where its stem covers one of
        // them (a range of length 0, or the current position at an edge of the range) the
        // press takes the range handle, so the range can always be opened again; the current
        // handle is still taken by its head above the bar.
        QObject* handle = watched;
        if (handle == m_posLabel) {
            const QPoint at = m_posLabel->mapToParent(static_cast<QMouseEvent*>(event)->pos());
            if (at.y() >= Top() && m_maxLabel->geometry().contains(at))
                handle = m_maxLabel;
            else if (at.y() >= Top() && m_minLabel->geometry().contains(at))
                handle = m_minLabel;
        }
        if (handle == m_posLabel) {
            m_dragMode = DragCurrent;
            emit SignalHanderPressed(false);
        } else if (handle == m_minLabel) {
            m_dragMode = DragMin;
            emit SignalHanderPressed(true);
        } else if (handle == m_maxLabel) {
            m_dragMode = DragMax;
            emit SignalHanderPressed(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZvRangeSlider::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void ZvRangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        switch (m_dragMode) {
        case DragCurrent:
            emit SignalPosHanderReleased();
            break;
        case DragMax:
            emit SignalMaxHanderReleased();
            break;
        case DragMin:
            emit SignalMinHanderReleased();
            break;
        default:
            break;
        }
    }
    // Cleared after the signal was chosen from it, so later moves shift no handle until one is
    // pressed again.
    m_dragMode = DragNone;
    QWidget::mouseReleaseEvent(event);
}

void ZvRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const int X = ZvWidgetUtils::MouseEventPos(event).x();
        const int P = m_posLabel->x();
        const int Mn = m_minLabel->x();
        const int Mx = m_maxLabel->x();
        const int travel = Travel();
        const int t = Top();
        // Ratios only follow the handles while there is a range to map onto.
        const bool mapped = m_max > 0 && travel > 0;
        qlonglong value = 0;

        if (m_dragMode == DragCurrent) {
            int x = X - 12;
            if (x < Mn)
                x = Mn;
            if (x > Mx - 12)
                x = Mx - 12;
            m_posLabel->move(x, t - 12);
            if (mapped && SliderStoreRatio(m_curRatio, double(x) / double(travel), m_max, &value))
                emit SignalPosChanged(value);
        } else if (m_dragMode == DragMin) {
            const int e = X - 6;
            // Within 11 pixels of the current handle the minimum snaps to it: with P at 100, an e
            // from 89 to 111 gives 100. The check against the maximum handle comes last, so a snap
            // cannot push one range handle over the other.
            int x = (P - 12 < e && e < P + 12) ? P : e;
            x = qBound(0, x, width() - 12);
            if (x + 12 > Mx)
                x = Mx - 12;
            m_minLabel->move(x, t);
            if (mapped && SliderStoreRatio(m_minRatio, double(x) / double(travel), m_max, &value))
                emit SignalMinChanged(value);
        } else if (m_dragMode == DragMax) {
            const int e = X - 6;
            // With P at 100, an e from 101 to 124 snaps to 113. Less the handle offset of 12 that
            // is 101, one pixel of travel beyond the current position.
            int x = (P < e && e < P + 25) ? P + 13 : e;
            x = qBound(0, x, width() - 12);
            if (x - 12 < Mn)
                x = Mn + 12;
            m_maxLabel->move(x, t);
            if (mapped && SliderStoreRatio(m_maxRatio, double(x - 12) / double(travel), m_max, &value))
                emit SignalMaxChanged(value);
        }
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ZvRangeSlider::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int travel = Travel();
    const int t = Top();
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRect(QRect(QPoint(12, t), QPoint(w - 13, t + 23)));
    painter.setBrush(QColor(32, 184, 156, 80));
    // QRect corners are inclusive, hence 11 and not 12 on the right: equal ratios give a highlight
    // of width 0.
    painter.drawRect(QRect(QPoint(int(travel * m_minRatio) + 12, t),
                           QPoint(int(travel * m_maxRatio) + 11, t + 23)));
    painter.end();
    QWidget::paintEvent(event);
}

void ZvRangeSlider::resizeEvent(QResizeEvent* event)
{
    UpdateControlPos();
    QWidget::resizeEvent(event);
}

} // namespace ZvWidgets
