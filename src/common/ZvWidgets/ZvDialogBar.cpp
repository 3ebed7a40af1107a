#include "ZvDialogBar.h"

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
    layout->addWidget(title);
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
