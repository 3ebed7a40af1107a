#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace ZvWidgets {

// The drag handling both title bars share: a left press arms it, a move with the left button
// held further than the drag distance (Manhattan) moves the bar's window, a release disarms
// it. Starting a move does not disarm it; only a release does.
class ZvTitleBarDrag
{
public:
    void Press(const QMouseEvent* event);
    void Release();
    void Move(QWidget* bar, const QMouseEvent* event);

private:
    bool m_pressed = false;
    QPoint m_pressPos;
};

} // namespace ZvWidgets
