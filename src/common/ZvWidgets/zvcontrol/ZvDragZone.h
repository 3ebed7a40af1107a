#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace ZvWidgets {
namespace Detail {

// The drag zone of a widget under a global point, shared by the selection frame and the ratio
// widget: 12-pixel corners first, then 6-pixel edges, else the inside (a move). Bounds are
// inclusive. The zone's cursor is set on the widget.
//   0 move, 1 top, 2 bottom, 3 left, 4 right, 5 top-left, 6 bottom-left, 7 bottom-right,
//   8 top-right
inline int DragZoneAt(QWidget* widget, const QPoint& global)
{
    const QPoint tl = widget->mapToGlobal(QPoint(0, 0));
    const int l = tl.x();
    const int t = tl.y();
    const int r = l + widget->width() - 1;
    const int b = t + widget->height() - 1;
    const int x = global.x();
    const int y = global.y();
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };

    int zone = 0;
    Qt::CursorShape shape = Qt::SizeAllCursor;
    if (in(x, l, l + 12) && in(y, t, t + 12)) {
        zone = 5;
        shape = Qt::SizeFDiagCursor;
    } else if (in(x, r - 12, r) && in(y, b - 12, b)) {
        zone = 7;
        shape = Qt::SizeFDiagCursor;
    } else if (in(x, l, l + 12) && in(y, b - 12, b)) {
        zone = 6;
        shape = Qt::SizeBDiagCursor;
    } else if (in(x, r - 12, r) && in(y, t, t + 12)) {
        zone = 8;
        shape = Qt::SizeBDiagCursor;
    } else if (in(x, l, l + 6)) {
        zone = 3;
        shape = Qt::SizeHorCursor;
    } else if (in(x, r - 6, r)) {
        zone = 4;
        shape = Qt::SizeHorCursor;
    } else if (in(y, t, t + 6)) {
        zone = 1;
        shape = Qt::SizeVerCursor;
    } else if (in(y, b - 6, b)) {
        zone = 2;
        shape = Qt::SizeVerCursor;
    }
    widget->setCursor(shape);
    return zone;
}

} // namespace Detail
} // namespace ZvWidgets
