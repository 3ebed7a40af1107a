/*
 * Tells a click on a title bar from a drag, and starts the native window move for a drag.
 */
#include "ZvTitleBarDrag.h"

#include "ZvTransWidget.h"
#include "ZvWidgetUtils.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ZvWidgets {

void ZvTitleBarDrag::Press(const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = ZvWidgetUtils::MouseEventPos(event);
    }
}

void ZvTitleBarDrag::Release()
{
    m_pressed = false;
}

void ZvTitleBarDrag::Move(QWidget* bar, const QMouseEvent* event)
{
    // The live button state is tested too, because a release that never reaches Release() leaves
    // m_pressed set.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    const int distance = (ZvWidgetUtils::MouseEventPos(event) - m_pressPos).manhattanLength();
    if (distance > QApplication::startDragDistance() && !bar->window()->isFullScreen())
        ZvTransWidget::StartNativeSystemMove(bar->window());
}

} // namespace ZvWidgets
