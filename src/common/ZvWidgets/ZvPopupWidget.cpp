/*
 * Turns every close of the popup into a hide plus a signal, so one object can be shown repeatedly.
 * Losing activation and the close timer both end in close(), and closeEvent() does the hiding. The
 * timer matters only after setPopup(false).
 */
#include "ZvPopupWidget.h"

#include "ZvFloatingWindow.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace ZvWidgets {

namespace {

QWidget* MakeContent(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(owner);
    content->setObjectName("widget_content");
    layout->addWidget(content);
    return content;
}

} // namespace

ZvPopupWidget::ZvPopupWidget(QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_content = CreateContent();
    m_popup = true;
    m_hideOnClose = true;
}

QWidget* ZvPopupWidget::CreateContent()
{
    return MakeContent(this);
}

// setWindowFlags() hides a visible widget, so it has to be shown again after the mode changes.
void ZvPopupWidget::setPopup(bool popup)
{
    m_popup = popup;
    if (popup) {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else {
        Internal::MakeFloatingWindow(this);
    }
}

void ZvPopupWidget::StartTimer(int msec)
{
    if (m_popup)
        return;
    if (!m_closeTimer) {
        m_closeTimer = new QTimer(this);
        m_closeTimer->setSingleShot(true);
        connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    }
    // A running countdown isn't restarted, so repeated calls don't postpone the close.
    if (!m_closeTimer->isActive())
        m_closeTimer->start(msec);
}

void ZvPopupWidget::StopTimer()
{
    if (m_closeTimer && m_closeTimer->isActive())
        m_closeTimer->stop();
}

bool ZvPopupWidget::event(QEvent* event)
{
    // The visibility test keeps a popup that is already hidden from emitting the signal again.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) {
        StopTimer();
        close();
    }
    return QWidget::event(event);
}

void ZvPopupWidget::enterEvent(QEvent* event)
{
    StopTimer();
    QWidget::enterEvent(event);
}

void ZvPopupWidget::leaveEvent(QEvent* event)
{
    StartTimer(200);
    QWidget::leaveEvent(event);
}

void ZvPopupWidget::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from finishing the close itself; hiding is done here.
    event->ignore();
    if (m_hideOnClose) {
        hide();
        emit SignalPopupClose();
    }
}

// ---------------------------------------------------------------------------------------------
ZvPopupBox::ZvPopupBox(QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_content = createContent();
}

QWidget* ZvPopupBox::createContent()
{
    return MakeContent(this);
}

} // namespace ZvWidgets
