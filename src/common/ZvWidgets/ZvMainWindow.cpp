/*
 * Provides the frameless main window and its placement on screen. The constructor installs the
 * agent, and the regist calls pass it the title bar, the maximise button and the widgets that keep
 * their own clicks; a null widget is ignored. The placement methods work on the window's current
 * geometry and state, so call them once its size is settled.
 */
#include "ZvMainWindow.h"

#include "WidgetWindowAgent.h"

#include <QGuiApplication>
#include <QScreen>

namespace ZvWidgets {

ZvMainWindow::ZvMainWindow(QWidget* parent) : QMainWindow(parent)
{
    installWindowAgent();
}

void ZvMainWindow::installWindowAgent()
{
    if (m_agent)
        return;
    m_agent = new QWK::WidgetWindowAgent(this);
    m_agent->setup(this);
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

QWK::WidgetWindowAgent* ZvMainWindow::windowAgent() const
{
    return m_agent;
}

void ZvMainWindow::registMaxButton(QWidget* button)
{
    if (button && m_agent)
        m_agent->setSystemButton(QWK::WindowAgentBase::Maximize, button);
}

void ZvMainWindow::registTitleBar(QWidget* bar)
{
    if (bar && m_agent)
        m_agent->setTitleBar(bar);
}

void ZvMainWindow::registHitTestVisible(QWidget* widget, bool visible)
{
    if (widget && m_agent)
        m_agent->setHitTestVisible(widget, visible);
}

void ZvMainWindow::setSystemButtonsVisible(bool visible)
{
    // The attribute is a negative one, hence the inverted flag.
    if (m_agent)
        m_agent->setWindowAttribute(QStringLiteral("no-system-buttons"), QVariant(!visible));
}

void ZvMainWindow::moveToCenter()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QRect w = geometry();
    // A 800x600 window on a 1920x1080 screen at (0, 0) goes to (560, 240); adding left and top
    // keeps this right for a screen with another origin.
    move(s.left() + (s.width() - w.width()) / 2, s.top() + (s.height() - w.height()) / 2);
}

void ZvMainWindow::keepOnWorkArea()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect client = geometry();
    QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window manager's frame, where there is one, must fit as well.
    const QRect frame = frameGeometry();
    const int extraW = qMax(0, frame.width() - client.width());
    const int extraH = qMax(0, frame.height() - client.height());
    // The minimum size is applied last, so it wins over the work area.
    const QSize size = client.size()
                           .boundedTo(QSize(area.width() - extraW, area.height() - extraH))
                           .expandedTo(minimumSize());
    if (size != client.size())
        resize(size);
    const int w = size.width() + extraW;
    const int h = size.height() + extraH;
    // right() + 1 is the first column past the area. For an area 1920 wide at 0, a window 800 wide
    // at 1500 moves to 1120. One 2000 wide gets -80 from the inner step, and the outer qMax puts
    // it at 0, so the top-left corner stays in view.
    const int x = qMax(area.left(), qMin(frame.left(), area.right() + 1 - w));
    const int y = qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - h));
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

void ZvMainWindow::bringToFront()
{
    Qt::WindowStates state = windowState();
    // Only the minimised and active bits are cleared, so a maximised window comes back maximised.
    if (state & Qt::WindowMinimized)
        state &= ~(Qt::WindowMinimized | Qt::WindowActive);
    setWindowState(state | Qt::WindowActive);
    raise();
    activateWindow();
    setVisible(true);
}

} // namespace ZvWidgets
