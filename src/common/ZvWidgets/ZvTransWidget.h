#pragma once

#include "zvwidgets_global.h"

#include <QWidget>

namespace ZvWidgets {

// Calls on the native window behind a widget (its top-level window). On this platform the
// window-system state is set on the widget's QWindow, so a shown window stays shown.
class ZVWIDGETS_EXPORT ZvTransWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZvTransWidget(QWidget* parent = nullptr);

    // Clicks pass through the window while `ignore` is true.
    static void SetWidgetIgnoresMouseEvents(QWidget* widget, bool ignore);
    void SetWidgetIgnoresMouseEvents(bool ignore);

    // Keeps the window above normal windows while `onTop` is true. The window system offers
    // one level above normal windows, so `popup` (a higher level elsewhere) chooses the same.
    static void SetWidgetStaysOnTop(QWidget* widget, bool onTop, bool popup);
    // The member form always keeps the window on top.
    void SetWidgetStaysOnTop(bool popup);

    // Window shadows belong to the window manager here; the call is accepted and does nothing.
    static void SetHasShadow(QWidget* widget, bool hasShadow);
    void SetHasShadow(bool hasShadow);

    // Moves the widget's window with the mouse until the button is released.
    static void StartNativeSystemMove(QWidget* widget);

    // Adds the minimise hint and makes the window translucent. Translucency reaches the
    // native window only when it is set before that window exists, so call it before the
    // first show.
    void SetMiniaturizable(bool miniaturizable);
};

} // namespace ZvWidgets
