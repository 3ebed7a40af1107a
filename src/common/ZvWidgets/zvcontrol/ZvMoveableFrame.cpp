/*
 * Lets the user drag a dashed guide line inside its parent. A left press stores the grab point,
 * moves shift the frame until release, and the direction picks the cursor and the line drawn.
 */
#include "ZvMoveableFrame.h"

#include "ZvWidgetUtils.h"

#include <QMouseEvent>
#include <QPainter>

namespace ZvWidgets {

ZvMoveableFrame::ZvMoveableFrame(FrameDirection direction, QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_direction(direction)
{
    setMouseTracking(true);
    setCursor(direction == kDirection_H ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void ZvMoveableFrame::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button during a drag ends it.
    m_pressed = false;
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = ZvWidgetUtils::MouseEventPos(event);
        emit SignalFrameClickeded();
    }
    QFrame::mousePressEvent(event);
}

void ZvMoveableFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QFrame::mouseReleaseEvent(event);
}

void ZvMoveableFrame::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* parent = parentWidget();
    if (m_pressed && parent && !isWindow()) {
        // The grab point stays fixed while the frame follows: at x 100, grabbed at 5 and now at
        // 12, it moves to 107.
        const QPoint p = ZvWidgetUtils::MouseEventPos(event);
        int x = this->x() + (p.x() - m_pressPos.x());
        int y = this->y() + (p.y() - m_pressPos.y());
        if (x < 0)
            x = 0;
        // A frame as wide as its parent is held at x 0, so it only moves vertically.
        if (x + width() > parent->width())
            x = parent->width() - width();
        if (y < 0)
            y = 0;
        if (y + height() > parent->height())
            y = parent->height() - height();
        move(x, y);
    }
    QFrame::mouseMoveEvent(event);
}

void ZvMoveableFrame::paintEvent(QPaintEvent* event)
{
    {
        // The inner block closes this painter before the base class paints.
        QPainter painter(this);
        painter.setPen(QPen(m_colors[m_colorIndex], 2, Qt::DashLine, Qt::SquareCap,
                            Qt::BevelJoin));
        const int w = width();
        const int h = height();
        if (m_direction == kDirection_V) {
            // A width of 6 gives 3, the middle for a pen 2 wide.
            const int x = (w - 1) / 2 + 1;
            painter.drawLine(x, 0, x, h - 1);
        } else {
            const int y = (h - 1) / 2 + 1;
            painter.drawLine(0, y, w - 1, y);
        }
    }
    QFrame::paintEvent(event);
}

} // namespace ZvWidgets
