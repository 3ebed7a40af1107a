/*
 * Takes a widget's native frame away and gives moving and resizing back through event filters.
 * setup() filters the host widget, whose Show and WinIdChange events lead attachWindow() to filter
 * the native window as well. eventFilter() sorts that window's mouse events: a left press in the
 * edge band starts a resize, while one on the title bar is remembered until the pointer has gone
 * far enough to start a move. m_titlePressed and m_pressPos carry that press from one event to the
 * next. setup() must come first, since the hit tests find nothing without a host.
 */
#include "WidgetWindowAgent.h"
#include "WindowMove.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace QWK {

static const char kNoSystemButtons[] = "no-system-buttons";

WidgetWindowAgent::WidgetWindowAgent(QObject* parent) : WindowAgentBase(parent) {}

WidgetWindowAgent::~WidgetWindowAgent() = default;

bool WidgetWindowAgent::setup(QWidget* w)
{
    if (!w || m_host)
        return false;
    m_host = w;
    // A flag change hides a shown widget; show it again when it was visible.
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::FramelessWindowHint, true);
    if (wasVisible)
        w->show();
    // A show() above has already sent its Show event before this filter exists, so attachWindow()
    // is also called directly below.
    w->installEventFilter(this);
    // The native window is not created here: translucency and other attributes set before
    // the first show must still reach it.
    attachWindow();
    return true;
}

QWidget* WidgetWindowAgent::hostWidget() const
{
    return m_host;
}

QWidget* WidgetWindowAgent::titleBar() const
{
    return m_titleBar;
}

void WidgetWindowAgent::setTitleBar(QWidget* w)
{
    m_titleBar = w;
    // A press made on the former title bar must not start a drag under the new one.
    m_titlePressed = false;
}

QWidget* WidgetWindowAgent::systemButton(SystemButton button) const
{
    // Unknown passes here but is refused by setSystemButton(), so its slot stays null and the
    // answer is null as well.
    if (button < Unknown || button > Close)
        return nullptr;
    return m_buttons[button];
}

void WidgetWindowAgent::setSystemButton(SystemButton button, QWidget* w)
{
    if (button <= Unknown || button > Close)
        return;
    m_buttons[button] = w;
    // A button registered after "no-system-buttons" was set is hidden at once; WindowIcon and Help
    // are left alone.
    if (w && m_buttonsHidden && button >= Minimize)
        w->setVisible(false);
    if (button == Maximize)
        syncMaximizeButton();
}

bool WidgetWindowAgent::isHitTestVisible(const QWidget* w) const
{
    if (!w)
        return false;
    for (const QPointer<QWidget>& p : m_hitTestVisible) {
        if (p == w)
            return true;
    }
    return false;
}

void WidgetWindowAgent::setHitTestVisible(QWidget* w, bool visible)
{
    if (!w)
        return;
    // Destroyed widgets leave null pointers in the list; they are swept out here, on each change.
    m_hitTestVisible.removeAll(QPointer<QWidget>());
    const bool known = isHitTestVisible(w);
    if (visible && !known)
        m_hitTestVisible.append(w);
    else if (!visible && known)
        m_hitTestVisible.removeAll(QPointer<QWidget>(w));
}

int WidgetWindowAgent::resizeEdgesAt(const QPoint& pos) const
{
    if (!m_host)
        return 0;
    if (m_host->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return 0;
    const QSize minSize = m_host->minimumSize();
    const QSize maxSize = m_host->maximumSize();
    const bool fixedWidth = minSize.width() == maxSize.width();
    const bool fixedHeight = minSize.height() == maxSize.height();
    const int w = m_host->width();
    const int h = m_host->height();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= w || pos.y() >= h)
        return 0;
    int edges = 0;
    // In a window 400 wide, x from 0 to 7 is the left band and 392 to 399 the right. The vertical
    // test adds its own flag, so (3, 2) gives left and top together, a corner. An axis of fixed
    // size gives no edge, while the other one still can.
    if (!fixedWidth) {
        if (pos.x() < ResizeBorder)
            edges |= Qt::LeftEdge;
        else if (pos.x() >= w - ResizeBorder)
            edges |= Qt::RightEdge;
    }
    if (!fixedHeight) {
        if (pos.y() < ResizeBorder)
            edges |= Qt::TopEdge;
        else if (pos.y() >= h - ResizeBorder)
            edges |= Qt::BottomEdge;
    }
    return edges;
}

bool WidgetWindowAgent::applyWindowAttribute(const QString& key, const QVariant& attribute)
{
    if (key == QLatin1String(kNoSystemButtons)) {
        m_buttonsHidden = attribute.toBool();
        applySystemButtonsHidden();
        return true;
    }
    return false;
}

void WidgetWindowAgent::applySystemButtonsHidden()
{
    for (int b = Minimize; b <= Close; ++b) {
        if (QWidget* w = m_buttons[b])
            w->setVisible(!m_buttonsHidden);
    }
}

void WidgetWindowAgent::attachWindow()
{
    if (!m_host)
        return;
    QWindow* handle = m_host->windowHandle();
    // Repeated calls for the same native window stop here. When the window was replaced, the
    // filter moves over to the new one.
    if (handle == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = handle;
    if (m_window)
        m_window->installEventFilter(this);
}

bool WidgetWindowAgent::takesOwnClicks(QWidget* w) const
{
    // Climbing the parents lets a label or icon inside a registered widget count as that widget.
    // The host itself is not tested, and a null widget gives false.
    for (; w && w != m_host; w = w->parentWidget()) {
        if (isHitTestVisible(w))
            return true;
        for (int b = WindowIcon; b <= Close; ++b) {
            if (m_buttons[b] == w)
                return true;
        }
    }
    return false;
}

bool WidgetWindowAgent::isOnTitleBar(const QPoint& pos) const
{
    if (!m_host || !m_titleBar || !m_titleBar->isVisible() || m_titleBar->window() != m_host)
        return false;
    QWidget* hit = m_host->childAt(pos);
    if (takesOwnClicks(hit))
        return false;
    // childAt() gives the deepest child, so the title bar is looked for among its parents; bare
    // host area gives null and is not title bar.
    for (QWidget* w = hit; w && w != m_host; w = w->parentWidget()) {
        if (w == m_titleBar)
            return true;
    }
    return false;
}

void WidgetWindowAgent::updateCursor(int edges)
{
    if (!m_window)
        return;
    if (edges) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
        const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
        if ((left && top) || (right && bottom))
            shape = Qt::SizeFDiagCursor;
        else if ((right && top) || (left && bottom))
            shape = Qt::SizeBDiagCursor;
        else if (left || right)
            shape = Qt::SizeHorCursor;
        else
            shape = Qt::SizeVerCursor;
        m_window->setCursor(shape);
        m_cursorSet = true;
        return;
    }
    // Without a resize cursor set from here there is nothing to undo, and the cursors of the
    // widgets are left as they are.
    if (!m_cursorSet)
        return;
    m_cursorSet = false;
    // Hand the pointer back to the widget below it.
    QWidget* w = m_host ? m_host->childAt(m_host->mapFromGlobal(QCursor::pos())) : nullptr;
    if (!w)
        w = m_host;
    // The nearest widget with a cursor of its own decides, as child widgets without one inherit
    // their parent's.
    while (w && !w->testAttribute(Qt::WA_SetCursor))
        w = w->parentWidget();
    m_window->setCursor(w ? w->cursor() : QCursor(Qt::ArrowCursor));
}

void WidgetWindowAgent::syncMaximizeButton()
{
    auto* button = qobject_cast<QAbstractButton*>(m_buttons[Maximize].data());
    if (button && button->isCheckable() && m_host)
        button->setChecked(m_host->isMaximized());
}

bool WidgetWindowAgent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            attachWindow();
            break;
        case QEvent::WindowStateChange:
            syncMaximizeButton();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched != m_window || !m_host)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            break;
        const QPoint pos = me->pos();
        const int edges = resizeEdgesAt(pos);
        // The edge band is tested before the title bar and wins where they overlap. The press is
        // consumed, so the widget below does not see a click that became a resize.
        if (edges && !takesOwnClicks(m_host->childAt(pos))) {
            m_titlePressed = false;
            startSystemResize(m_host, edges, me->globalPos());
            return true;
        }
        // The press is only noted and still goes on to the widgets, so a plain click on the title
        // bar works as usual.
        m_titlePressed = isOnTitleBar(pos);
        m_pressPos = pos;
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->buttons() & Qt::LeftButton) {
            if (!m_titlePressed)
                break;
            // With a drag distance of 10, a move by (6, 4) is still a click, and one by (6, 5)
            // starts the drag.
            const int distance = (me->pos() - m_pressPos).manhattanLength();
            if (distance > QApplication::startDragDistance()
                && !(m_host->windowState() & Qt::WindowFullScreen)) {
                // Cleared first, so that further moves of the same press do not ask for another
                // move.
                m_titlePressed = false;
                // Anchored where the pointer is now, as the window system does.
                startSystemMove(m_host, me->globalPos());
            }
        } else if (me->buttons() == Qt::NoButton) {
            const QPoint pos = me->pos();
            // Widgets that keep their clicks also keep their cursor inside the band, matching what
            // a press there would do.
            updateCursor(takesOwnClicks(m_host->childAt(pos)) ? 0 : resizeEdgesAt(pos));
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_titlePressed = false;
        break;
    case QEvent::Leave:
        updateCursor(0);
        break;
    default:
        break;
    }
    return false;
}

} // namespace QWK
