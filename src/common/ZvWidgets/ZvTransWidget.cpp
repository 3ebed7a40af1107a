#include "ZvTransWidget.h"

#include "WindowMove.h"

#include <QWindow>

namespace ZvWidgets {

namespace {

// Sets or clears one window flag on the top-level window of `widget`. QWidget::setWindowFlags
// on a shown window would hide it; the flag is recorded on the widget without telling the
// window system and then applied to the native window, which updates in place.
void ApplyWindowFlags(QWidget* widget, Qt::WindowFlags add, Qt::WindowFlags remove)
{
    if (!widget)
        return;
    QWidget* win = widget->window();
    Qt::WindowFlags flags = win->windowFlags();
    flags |= add;
    flags &= ~remove;
    win->overrideWindowFlags(flags);
    win->winId();
    if (QWindow* handle = win->windowHandle())
        handle->setFlags(flags);
}

} // namespace

ZvTransWidget::ZvTransWidget(QWidget* parent) : QWidget(parent) {}

void ZvTransWidget::SetWidgetIgnoresMouseEvents(QWidget* widget, bool ignore)
{
    if (ignore)
        ApplyWindowFlags(widget, Qt::WindowTransparentForInput, {});
    else
        ApplyWindowFlags(widget, {}, Qt::WindowTransparentForInput);
}

void ZvTransWidget::SetWidgetIgnoresMouseEvents(bool ignore)
{
    SetWidgetIgnoresMouseEvents(this, ignore);
}

void ZvTransWidget::SetWidgetStaysOnTop(QWidget* widget, bool onTop, bool popup)
{
    Q_UNUSED(popup)
    if (onTop)
        ApplyWindowFlags(widget, Qt::WindowStaysOnTopHint, Qt::WindowStaysOnBottomHint);
    else
        ApplyWindowFlags(widget, {}, Qt::WindowStaysOnTopHint);
}

void ZvTransWidget::SetWidgetStaysOnTop(bool popup)
{
    SetWidgetStaysOnTop(this, true, popup);
}

void ZvTransWidget::SetHasShadow(QWidget* widget, bool hasShadow)
{
    Q_UNUSED(widget)
    Q_UNUSED(hasShadow)
}

void ZvTransWidget::SetHasShadow(bool hasShadow)
{
    SetHasShadow(this, hasShadow);
}

void ZvTransWidget::StartNativeSystemMove(QWidget* widget)
{
    if (widget)
        QWK::startSystemMove(widget->window());
}

void ZvTransWidget::SetMiniaturizable(bool miniaturizable)
{
    Q_UNUSED(miniaturizable)
    QWidget* win = window();
    // Before winId(): the alpha channel is chosen when the native window is made.
    win->setAttribute(Qt::WA_TranslucentBackground, true);
    win->setAttribute(Qt::WA_NoSystemBackground, true);
    ApplyWindowFlags(win, Qt::WindowMinimizeButtonHint, {});
}

} // namespace ZvWidgets
