#pragma once

#include <QPoint>
#include <functional>

class QWidget;
class QWindow;

namespace QWK {

// Moves a top-level window with the mouse until the left button is released. The window
// system does the move where it can (QWindow::startSystemMove); where it cannot (no window
// manager support, offscreen), the window follows the pointer by hand. While one move of a
// window is under way, further calls for that window do nothing and return true.
// `globalAnchor` is the pointer position the move starts from; without it the first pointer
// movement after the call is taken as the anchor.
bool startSystemMove(QWidget* window);
bool startSystemMove(QWidget* window, const QPoint& globalAnchor);

// Resizes a top-level window from the given edges (Qt::Edges as int) until the left button
// is released: QWindow::startSystemResize, else by hand from `globalAnchor`.
bool startSystemResize(QWidget* window, int edges, const QPoint& globalAnchor);

// True while a move or resize started by the calls above is under way for `window`.
bool isMoveOrResizeActive(const QWidget* window);

// The call that asks the window system to move a window. Replaceable, so that callers that
// decide when a move begins can be exercised without a window system; returns the previous
// handler. A null handler restores the default (QWindow::startSystemMove).
using SystemMoveHandler = std::function<bool(QWindow*)>;
SystemMoveHandler setSystemMoveHandler(SystemMoveHandler handler);

} // namespace QWK
