#pragma once

#include <Qt>

class QWidget;

namespace ZvWidgets {
namespace Internal {

// Makes a widget a frameless floating tool window that is shown without taking focus and
// stays above other windows: what toasts, bubbles and tool-tip popups are on an X11 desktop
// (a bypassed window manager would leave them unmanaged). Call before the native window
// exists, together with the translucency attribute.
void MakeFloatingWindow(QWidget* widget, Qt::WindowFlags extra = Qt::WindowFlags());

// Keeps a top-level window that the program places itself where it was put: the first move the
// window system reports after each show is answered by moving it back once. (MakeFloatingWindow
// does this too.)
void KeepPlacement(QWidget* widget);

} // namespace Internal
} // namespace ZvWidgets
