/*
 * Composes a push button from three child labels in a grid, with the picture on the left and the
 * title above the description on the right. The button's own text and icon stay unset here, so its
 * size hints are taken from the layout.
 */
#include "CToolButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>

CToolButton::CToolButton(const QString& iconName, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("button_tool"));
    setAutoDefault(false);
    InitView(iconName);
    InitConnect();
}

void CToolButton::InitView(const QString& iconName)
{
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setAlignment(Qt::AlignVCenter);
    // Every card's picture and texts start at the same x.
    layout->setColumnStretch(1, 1);

    m_icon = new QLabel(this);
    m_icon->setObjectName(iconName);
    m_icon->setFixedSize(32, 32);
    m_icon->setAlignment(Qt::AlignCenter);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_bold"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("label_gray"));
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_description->setTextInteractionFlags(Qt::NoTextInteraction);

    // Without this the labels, which cover much of the card, would be the widgets under the mouse
    // instead of the button.
    for (QLabel* label : {m_icon, m_title, m_description})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The picture spans both text rows and is centred against them.
    layout->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_description, 1, 1);
}

QSize CToolButton::sizeHint() const
{
    // The fallback serves a call made before InitView has installed the layout.
    return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint();
}

QSize CToolButton::minimumSizeHint() const
{
    return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint();
}

void CToolButton::InitConnect()
{
}

void CToolButton::SetButtonText(const QString& title, const QString& description)
{
    m_title->setText(title);
    // Plain format is set before the text, so characters such as "<" appear as typed.
    m_description->setTextFormat(Qt::PlainText);
    m_description->setText(description);
}
