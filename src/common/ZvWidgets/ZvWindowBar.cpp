/*
 * Lays out a title bar and ties its buttons to whichever top-level window the bar sits in. The
 * constructor names the left and right layouts, and the methods that add widgets find them again
 * by those names. InitSysButton creates the window buttons, registers them with the window's
 * agent, watches the window and refreshes the buttons. Because the bar can change windows, event()
 * repeats the last three steps on re-parenting and on show, so they must tolerate being run again.
 * Window state changes come in through eventFilter, language changes through changeEvent.
 */
#include "ZvWindowBar.h"

#include "WidgetWindowAgent.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace ZvWidgets {

ZvWindowBar::ZvWindowBar(QWidget* parent) : QFrame(parent)
{
    // Lets a background from a style sheet be painted for this widget subclass.
    setAttribute(Qt::WA_StyledBackground, true);

    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("main_layout"));
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(80, 0, 10, 0);

    auto* left = new QHBoxLayout();
    left->setObjectName(QStringLiteral("left_layout"));
    left->setContentsMargins(0, 0, 0, 0);
    // Only the left area has a stretch factor, so spare width goes to it.
    mainLayout->addLayout(left, 1);

    mainLayout->addStretch();

    auto* right = new QHBoxLayout();
    right->setObjectName(QStringLiteral("right_layout"));
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(10);
    // The leading stretch packs what is added later against the right end, in the order of the
    // calls.
    right->addStretch();
    mainLayout->addLayout(right);
}

void ZvWindowBar::AddWidgetToLeft(QWidget* widget, int stretch, Qt::Alignment alignment)
{
    auto* left = findChild<QHBoxLayout*>(QStringLiteral("left_layout"));
    if (!widget || !left)
        return;
    // Adding to the layout makes the bar the widget's parent, so the bar deletes it in the end.
    // The same holds for tool buttons.
    left->addWidget(widget, stretch, alignment);
}

void ZvWindowBar::AddToolButton(QPushButton* button)
{
    auto* right = findChild<QHBoxLayout*>(QStringLiteral("right_layout"));
    if (!button || !right)
        return;
    right->addWidget(button, 0);
}

void ZvWindowBar::AddSeparator()
{
    auto* right = findChild<QHBoxLayout*>(QStringLiteral("right_layout"));
    if (!right)
        return;
    auto* separator = new QLabel(this);
    separator->setObjectName(QStringLiteral("label_separator"));
    separator->setFixedSize(1, 20);
    right->addWidget(separator);
}

void ZvWindowBar::SetChildVisible(const QString& objectName, bool visible)
{
    // The search covers all depths and takes the first match, so names should be unique within the
    // bar. An unknown name is ignored.
    if (auto* child = findChild<QWidget*>(objectName))
        child->setVisible(visible);
}

bool ZvWindowBar::IsChildVisible(const QString& objectName)
{
    auto* child = findChild<QWidget*>(objectName);
    // isVisible() is also false while the bar or its window is hidden, so a child made visible
    // before the first show still reports false.
    return child && child->isVisible();
}

// Call this once per bar: another call would add three more buttons under the same names, and the
// lookups by name expect one of each.
void ZvWindowBar::InitSysButton()
{
    auto* mainLayout = qobject_cast<QHBoxLayout*>(layout());
    if (!mainLayout)
        return;
    auto makeButton = [this, mainLayout](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        // A click on the bar's buttons must not take the keyboard focus from the field in use.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(32, 32);
        // Added to the main layout, so the three buttons stand to the right of the tool buttons,
        // in the order they are made here.
        mainLayout->addWidget(button);
        return button;
    };
    QPushButton* minButton = makeButton("min_button");
    connect(minButton, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    QPushButton* maxButton = makeButton("max_button");
    maxButton->setCheckable(true);
    connect(maxButton, &QPushButton::clicked, this, &ZvWindowBar::toggleMaxState);
    QPushButton* closeButton = makeButton("close_button");
    // The window's one close path: the same close event as the window manager's close and
    // the window's own Escape, so a window that asks before closing still asks.
    connect(closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
    RegisterSysButtons();
    WatchWindow();
    UpdateSysButtons();
}

void ZvWindowBar::WatchWindow()
{
    QWidget* win = window();
    // A bar without a parent is its own window and has nothing to watch yet.
    if (win == m_watched || win == this)
        return;
    // After a move to another window the old one must no longer report here. If it was destroyed,
    // the QPointer is already null.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = win;
    if (m_watched)
        m_watched->installEventFilter(this);
}

void ZvWindowBar::UpdateSysButtons()
{
    // Only direct children count, so a button with the same name inside an added widget is not
    // mistaken for a window button.
    auto* minButton = findChild<QPushButton*>(QStringLiteral("min_button"), Qt::FindDirectChildrenOnly);
    auto* maxButton = findChild<QPushButton*>(QStringLiteral("max_button"), Qt::FindDirectChildrenOnly);
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("close_button"), Qt::FindDirectChildrenOnly);
    if (minButton)
        minButton->setToolTip(QCoreApplication::translate("WidgetsTranslate", "Minimize"));
    if (maxButton) {
        const bool maximized = window() != this && window()->isMaximized();
        // A click flips a checkable button by itself, so the mark is set again from the window's
        // real state. This also covers changes made without the button, such as by the window
        // manager.
        maxButton->setChecked(maximized);
        maxButton->setToolTip(maximized ? QCoreApplication::translate("WidgetsTranslate", "Restore")
                                        : QCoreApplication::translate("WidgetsTranslate", "Maximize"));
    }
    if (closeButton)
        closeButton->setToolTip(QCoreApplication::translate("WidgetsTranslate", "Close"));
}

bool ZvWindowBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::WindowStateChange)
        UpdateSysButtons();
    // The base class does not consume the event, so the window still handles its own state change.
    return QFrame::eventFilter(watched, event);
}

void ZvWindowBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateSysButtons();
    QFrame::changeEvent(event);
}

void ZvWindowBar::RegisterSysButtons()
{
    QWidget* win = window();
    if (!win || win == this)
        return;
    // The agent is looked for directly under the window. If it is not there yet, nothing is
    // registered, and the next show or parent change tries again.
    auto* agent = win->findChild<QWK::WidgetWindowAgent*>(QString(), Qt::FindDirectChildrenOnly);
    if (!agent)
        return;
    static const struct
    {
        const char* name;
        QWK::WindowAgentBase::SystemButton role;
    } kButtons[] = {
        {"min_button", QWK::WindowAgentBase::Minimize},
        {"max_button", QWK::WindowAgentBase::Maximize},
        {"close_button", QWK::WindowAgentBase::Close},
    };
    for (const auto& b : kButtons) {
        auto* button = findChild<QPushButton*>(QLatin1String(b.name), Qt::FindDirectChildrenOnly);
        // Buttons already registered are skipped, since this runs on every show.
        if (button && agent->systemButton(b.role) != button)
            agent->setSystemButton(b.role, button);
    }
}

bool ZvWindowBar::event(QEvent* event)
{
    // The bar may reach its window after InitSysButton (set as menu widget, re-parented).
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        RegisterSysButtons();
        // A bar that never had InitSysButton called has no such button and needs neither the watch
        // nor the refresh.
        if (findChild<QPushButton*>(QStringLiteral("max_button"), Qt::FindDirectChildrenOnly)) {
            WatchWindow();
            UpdateSysButtons();
        }
    }
    return QFrame::event(event);
}

void ZvWindowBar::toggleMaxState()
{
    QWidget* win = window();
    if (win->isMaximized())
        win->showNormal();
    else
        win->showMaximized();
}

void ZvWindowBar::mousePressEvent(QMouseEvent* event)
{
    m_drag.Press(event);
    QFrame::mousePressEvent(event);
}

void ZvWindowBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.Release();
    QFrame::mouseReleaseEvent(event);
}

void ZvWindowBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Both showNormal() and showMaximized() would end full screen, so a double click is not
    // allowed to toggle there.
    if (!window()->isFullScreen())
        toggleMaxState();
    QFrame::mouseDoubleClickEvent(event);
}

void ZvWindowBar::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(this, event);
    QFrame::mouseMoveEvent(event);
}

} // namespace ZvWidgets

