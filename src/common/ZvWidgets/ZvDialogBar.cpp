#include "ZvDialogBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace ZvWidgets {

ZvDialogBar::ZvDialogBar(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("active", true);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("main_layout"));
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(10);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("dialog_title"));
    title->setProperty("active", true);
    title->setAlignment(Qt::AlignCenter);
    // Titles often carry file names: never read them as markup.
    title->setTextFormat(Qt::PlainText);

    // The close button sits at the right; a space of its width at the left keeps the title
    // centred over the dialog.
    layout->addSpacing(24);
    layout->addWidget(title, 1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("dialog_close"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(24, 24);
    close->setToolTip(QCoreApplication::translate("WidgetsTranslate", "Close"));
    layout->addWidget(close, 0, Qt::AlignVCenter);
    // The dialog's one close path: its close event, as for the window manager's close; a
    // dialog turns it into reject(), the same as Escape.
    connect(close, &QPushButton::clicked, this, [this] {
        if (window() != this)
            window()->close();
    });
}

void ZvDialogBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (QWidget* close = GetCloseButton())
            close->setToolTip(QCoreApplication::translate("WidgetsTranslate", "Close"));
    }
    QFrame::changeEvent(event);
}

void ZvDialogBar::SetTitle(const QString& title, bool unused)
{
    Q_UNUSED(unused)
    if (auto* label = findChild<QLabel*>(QStringLiteral("dialog_title")))
        label->setText(title);
}

QWidget* ZvDialogBar::GetCloseButton()
{
    return findChild<QPushButton*>(QStringLiteral("dialog_close"));
}

void ZvDialogBar::SlotWindowActive(bool active)
{
    setProperty("active", active);
    style()->polish(this);
    if (auto* label = findChild<QLabel*>(QStringLiteral("dialog_title"))) {
        label->setProperty("active", active);
        label->style()->polish(label);
    }
}

void ZvDialogBar::mousePressEvent(QMouseEvent* event)
{
    m_drag.Press(event);
    QFrame::mousePressEvent(event);
}

void ZvDialogBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.Release();
    QFrame::mouseReleaseEvent(event);
}

void ZvDialogBar::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(this, event);
    QFrame::mouseMoveEvent(event);
}

} // namespace ZvWidgets
