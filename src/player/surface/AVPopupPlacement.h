#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QKeyEvent;
class QWidget;

// Keeps the surface's pop-ups and its hover preview on the screen: a window that would cross
// an edge of the available screen area is moved back inside it (its top-left corner wins when
// the window is larger than the area).
namespace AVPopupPlacement {

// The top-left corner that puts a window of that size at wanted, moved inside available.
QPoint Clamp(const QPoint& wanted, const QSize& size, const QRect& available);

// The available geometry of the screen that holds the anchor widget (the primary screen when
// it has none), or of the screen under wanted when there is no anchor.
QRect AvailableArea(const QWidget* anchor, const QPoint& wanted);

// Clamp() on the anchor's screen.
QPoint OnScreen(const QPoint& wanted, const QSize& size, const QWidget* anchor);

// Moves the pop-up to wanted (global) kept on the anchor's screen. A pop-up never shown yet
// and never resized first takes its natural size.
void MoveOnScreen(QWidget* popup, const QPoint& wanted, const QWidget* anchor);

// Makes the widget a frameless, see-through pop-up window and gives it its styled panel, the
// "av_box" that fills it; returns the panel, for the pop-up's content.
QWidget* MakePopupFrame(QWidget* popup);

// Leaves the keyboard to the window under the pop-up: the pop-up's controls take no keyboard
// focus (they are worked with the pointer), and each key press the pop-up receives, Escape
// aside (it closes the pop-up), is offered to runKey, which returns true when the window ran
// one of its keys for it.
void PassKeysToWindow(QWidget* popup, std::function<bool(const QKeyEvent&)> runKey);

} // namespace AVPopupPlacement
