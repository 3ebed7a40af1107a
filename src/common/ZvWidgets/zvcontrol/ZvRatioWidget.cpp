/*
 * Moves or resizes a floating window by left-button drags. The press records the zone, the global
 * pointer position and the geometry, and a move works out the new geometry from those records
 * rather than from the current one, so a size limit met on the way leaves no lasting offset.
 * Without a drag, moves only refresh the cursor.
 */
#include "ZvRatioWidget.h"

#include "ZvDragZone.h"
#include "ZvWidgetUtils.h"

#include <QMouseEvent>

namespace ZvWidgets {

// A frameless tool window. It stays managed by the window manager (no bypass hint), so that it
// can be kept on top, and is shown without taking the focus.
ZvRatioWidget::ZvRatioWidget(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Moves without a button down must arrive too, as they choose the resize cursor.
    setMouseTracking(true);
    m_panelMaximum = maximumSize();
}

void ZvRatioWidget::SetPanelMinimumSize(const QSize& size)
{
    // For example, 160 x 90 becomes 80 x 45, and a smaller 40 x 20 grows to 80 x 40.
    m_panelMinimum = size.scaled(QSize(80, 80), Qt::KeepAspectRatio);
    setMinimumSize(m_panelMinimum);
}

void ZvRatioWidget::SetPanelMaximumSize(const QSize& size)
{
    m_panelMaximum = size;
}

void ZvRatioWidget::SetFixed(bool fixed)
{
    m_fixed = fixed;
    unsetCursor();
}

int ZvRatioWidget::GetCursorDirect(const QPoint& globalPos)
{
    return Detail::DragZoneAt(this, globalPos);
}

void ZvRatioWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton && !m_fixed) {
        // Global coordinates, because the window shifts under the pointer during the drag.
        const QPoint global = ZvWidgetUtils::MouseEventGlobalPos(event);
        m_direction = GetCursorDirect(global);
        m_pressed = true;
        m_pressX = global.x();
        m_pressY = global.y();
        m_pressGeometry = geometry();
    }
    QFrame::mousePressEvent(event);
}

void ZvRatioWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QFrame::mouseReleaseEvent(event);
}

void ZvRatioWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_fixed) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    const QPoint global = ZvWidgetUtils::MouseEventGlobalPos(event);
    if (!m_pressed) {
        GetCursorDirect(global);
        QFrame::mouseMoveEvent(event);
        return;
    }

    const QRect g = m_pressGeometry;
    // Positive when the pointer has gone left or up, the direction in which the left and top edges
    // enlarge the panel.
    const int dx = int(m_pressX - global.x());
    const int dy = int(m_pressY - global.y());
    const int minW = qMin(m_panelMinimum.width(), m_panelMaximum.width());
    const int minH = qMin(m_panelMinimum.height(), m_panelMaximum.height());

    int w = g.width();
    int h = g.height();
    switch (m_direction) {
    case 1: h = g.height() + dy; break;
    case 2: h = g.height() - dy; break;
    case 3: w = g.width() + dx; break;
    case 4: w = g.width() - dx; break;
    case 5: w = g.width() + dx; h = g.height() + dy; break;
    case 6: w = g.width() + dx; h = g.height() - dy; break;
    case 7: w = g.width() - dx; h = g.height() - dy; break;
    case 8: w = g.width() - dx; h = g.height() + dy; break;
    default: break;
    }
    w = qMax(w, minW);
    h = qMax(h, minH);

    // The edges that are not dragged stay where they were at the press.
    int x = g.x();
    int y = g.y();
    switch (m_direction) {
    case 0:
        x = g.x() - dx;
        y = g.y() - dy;
        break;
    case 1:
    case 8:
        // The origin follows from the size already limited. With y 100, height 200 and the top
        // edge dragged down by 150, the height stops at 80 and y becomes 220, so the bottom stays
        // at 299.
        y = g.bottom() + 1 - h;
        break;
    case 3:
    case 6:
        x = g.right() + 1 - w;
        break;
    case 5:
        x = g.right() + 1 - w;
        y = g.bottom() + 1 - h;
        break;
    default:
        break;
    }
    setGeometry(x, y, w, h);
    QFrame::mouseMoveEvent(event);
}

} // namespace ZvWidgets
