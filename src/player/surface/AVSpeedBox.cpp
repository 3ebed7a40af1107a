/*
 * Builds a column of exclusive, checkable buttons from one speed table and uses each entry's
 * percent as the button's id in the group. That id is the link in both directions: SetPlaySpeed
 * finds a button by it, and a click turns the button back into it for the signal.
 */
#include "AVSpeedBox.h"

#include "AVPopupPlacement.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct SpeedEntry
{
    const char* text;
    int percent;
};

// Top to bottom.
constexpr SpeedEntry kSpeeds[] = {{"4.0x", 400}, {"3.0x", 300},  {"2.0x", 200},  {"1.5x", 150},
                                  {"1.25x", 125}, {"1.0x", 100}, {"0.75x", 75}, {"0.5x", 50}};

} // namespace

AVSpeedBox::AVSpeedBox(QWidget* parent)
    : QWidget(parent)
{
    InitView(AVPopupPlacement::MakePopupFrame(this));
}

void AVSpeedBox::InitView(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 6, 6);
    m_group.setExclusive(true);
    for (const SpeedEntry& entry : kSpeeds) {
        auto* button = new QPushButton(QLatin1String(entry.text), box);
        button->setObjectName(QStringLiteral("button_chk"));
        button->setCheckable(true);
        button->setFixedHeight(32);
        button->setMinimumWidth(80);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->setAutoDefault(false);
        m_group.addButton(button, entry.percent);
        m_buttons.append(button);
        layout->addWidget(button);
    }
    SetPlaySpeed(100);
    connect(&m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(SlotSpeedClicked(QAbstractButton*)));
}

void AVSpeedBox::SetPlaySpeed(int speed)
{
    // An unlisted speed such as 110 finds no button and falls back to id 100, so the table must
    // keep that entry. setChecked does not raise buttonClicked, so nothing is reported here.
    QAbstractButton* button = m_group.button(speed);
    if (!button)
        button = m_group.button(100);
    button->setChecked(true);
}

void AVSpeedBox::SlotSpeedClicked(QAbstractButton* button)
{
    close();
    emit SignalSpeedChanged(m_group.id(button));
}
