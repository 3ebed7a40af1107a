/*
 * Runs a frameless dialog whose look follows window activation. event() turns activation changes
 * into SignalWindowActive, which restyles the title bar and recolours the shadow of the panel from
 * createContent(). The agent must be installed before the first GetTitleBar() call, because the
 * bar is handed to it only when the bar is created. The mask label lives inside another widget, so
 * closing or destroying the dialog has to remove it through SlotHideMask().
 */
#include "ZvDialog.h"

#include "ZvDialogBar.h"
#include "WidgetWindowAgent.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ZvWidgets {

ZvDialog::ZvDialog(QWidget* parent) : ZvDialog(true, parent) {}

ZvDialog::ZvDialog(bool installAgent, QWidget* parent) : QDialog(parent)
{
    installWindowAgent(installAgent);
}

ZvDialog::~ZvDialog()
{
    SlotHideMask();
}

void ZvDialog::installWindowAgent(bool install)
{
    if (!install || m_agent)
        return;
    m_agent = new QWK::WidgetWindowAgent(this);
    m_agent->setup(this);
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

QWK::WidgetWindowAgent* ZvDialog::windowAgent() const
{
    return m_agent;
}

ZvDialogBar* ZvDialog::GetTitleBar()
{
    if (m_titleBar)
        return m_titleBar;
    m_titleBar = new ZvDialogBar(this);
    connect(this, SIGNAL(SignalWindowActive(bool)), m_titleBar, SLOT(SlotWindowActive(bool)));
    m_titleBar->setFixedHeight(32);
    if (m_agent) {
        m_agent->setTitleBar(m_titleBar);
        RegisterCloseButton();
    }
    return m_titleBar;
}

// Marks the buttons as hit-test visible, so that a press on them reaches the button instead of
// counting as a grab of the title bar.
void ZvDialog::RegisterCloseButton()
{
    if (!m_agent || !m_titleBar)
        return;
    // The bar's own close button, and any a dialog adds under the same name later.
    for (QPushButton* button : m_titleBar->findChildren<QPushButton*>(QStringLiteral("dialog_close")))
        m_agent->setHitTestVisible(button, true);
}

QWidget* ZvDialog::GetContentWidget()
{
    // The dialog itself, not the panel that createContent() returns.
    return this;
}

QWidget* ZvDialog::createContent()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("dialog_content"));
    content->setProperty("active", true);
    layout->addWidget(content);

    // The 12-pixel margin around the panel must be see-through, or the shadow would fall on an
    // opaque window background.
    setAttribute(Qt::WA_TranslucentBackground, true);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(24.0);
    content->setGraphicsEffect(shadow);

    // The lambda lives as long as the dialog, but the panel and its effect can be deleted earlier;
    // the guarded pointers then read as null.
    QPointer<QGraphicsDropShadowEffect> shadowRef(shadow);
    QPointer<QWidget> contentRef(content);
    connect(this, &ZvDialog::SignalWindowActive, this, [this, shadowRef, contentRef](bool active) {
        if (shadowRef)
            shadowRef->setColor(active ? m_shadowActiveColor : m_shadowDeactiveColor);
        if (contentRef) {
            // Changing a property does not restyle a widget by itself; polishing makes style sheet
            // rules on "active" apply again.
            contentRef->setProperty("active", active);
            style()->polish(contentRef);
        }
    });
    return content;
}

void ZvDialog::ShowMask(QWidget* target, bool withMargin)
{
    if (!target)
        return;
    if (!m_maskLabel) {
        m_maskLabel = new QLabel(target);
        m_maskLabel->setObjectName(withMargin ? QStringLiteral("label_mask_with_margin")
                                              : QStringLiteral("label_mask_no_margin"));
    }
    // As a child of the target, the label covers it from (0, 0) at the size the target has now.
    m_maskLabel->resize(target->size());
    m_maskLabel->move(0, 0);
    m_maskLabel->show();
}

void ZvDialog::SlotHideMask()
{
    // If the target went first it took the label along, the pointer is null and the delete does
    // nothing.
    delete m_maskLabel.data();
    m_maskLabel = nullptr;
}

QColor ZvDialog::shadowActiveColor() const
{
    return m_shadowActiveColor;
}

void ZvDialog::setShadowActiveColor(const QColor& color)
{
    // Only stored here; the shadow takes the colour at the next SignalWindowActive(true).
    m_shadowActiveColor = color;
}

QColor ZvDialog::shadowDeactiveColor() const
{
    return m_shadowDeactiveColor;
}

void ZvDialog::setShadowDeactiveColor(const QColor& color)
{
    m_shadowDeactiveColor = color;
}

bool ZvDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        emit SignalWindowActive(true);
        break;
    case QEvent::WindowDeactivate:
        emit SignalWindowActive(false);
        break;
    case QEvent::Show:
        // A close button added to the title bar after it was made still keeps its clicks.
        RegisterCloseButton();
        break;
    // A spontaneous hide comes from the window system, for example on minimising, and leaves the
    // mask in place.
    case QEvent::Hide:
        // The mask dims its target while the dialog is up, not after it closes.
        if (!event->spontaneous())
            SlotHideMask();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

bool ZvDialog::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    return QDialog::nativeEvent(eventType, message, result);
}

} // namespace ZvWidgets
