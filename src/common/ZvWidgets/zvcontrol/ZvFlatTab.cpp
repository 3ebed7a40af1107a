/*
 * Runs a horizontal and a vertical tab strip whose marker labels lie outside the layout and are
 * placed by hand from the checked button's geometry. A click goes from the button group to
 * SlotGroupButtonClicked, which glides the markers and then emits the index. Selecting from code
 * differs: the horizontal strip checks the tab directly and stays silent, while the vertical one
 * plays a click and so takes the user's path. Button ids double as tab indexes.
 */
#include "ZvFlatTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZvWidgets {

namespace {

// Starting from the marker's present geometry lets a click during a glide redirect it without a
// jump. KeepWhenStopped is needed because the animation is a member that later clicks start again.
void Glide(QPropertyAnimation* animation, const QRect& from, const QRect& to)
{
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

} // namespace

ZvFlatTab::ZvFlatTab(QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(20);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignCenter);
    InitTabLine();
    m_group.setExclusive(true);
    connect(&m_group, SIGNAL(buttonClicked(QAbstractButton*)), this,
            SLOT(SlotGroupButtonClicked(QAbstractButton*)));
}

void ZvFlatTab::InitTabLine()
{
    m_tabLine = new QLabel(this);
    m_tabLine->setObjectName("label_tab");
    m_tabLine->setFixedHeight(3);
    m_tabLine->setFixedWidth(20);
    m_tabLine->move(0, 0);
    m_lineAnimation = new QPropertyAnimation(m_tabLine, "geometry", this);
    m_lineAnimation->setDuration(300);
    m_lineAnimation->setEasingCurve(QEasingCurve::OutCirc);
}

void ZvFlatTab::AddTab(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(32);
    button->setMinimumWidth(40);
    button->setCheckable(true);
    // The underline follows its tab when the tab moves or changes width (a renamed tab, a
    // re-laid-out strip).
    button->installEventFilter(this);
    // The count before the insertion becomes the id: 0 for the first tab, 1 for the second. An
    // automatic id would be negative, out of SelectTab's reach.
    m_group.addButton(button, m_group.buttons().size());
    m_layout->addWidget(button);
}

int ZvFlatTab::TabCount() const
{
    return m_group.buttons().size();
}

void ZvFlatTab::SelectTab(int index)
{
    QAbstractButton* button = m_group.button(index);
    if (index < 0 || index >= TabCount() || !button)
        return;
    button->setChecked(true);
    // setChecked raises no buttonClicked, so the gliding slot does not run and the line has to be
    // placed here.
    SlotUpdateLayout();
}

int ZvFlatTab::CurrentSelect() const
{
    return m_group.checkedId();
}

void ZvFlatTab::UpdateTabText(int index, const QString& text)
{
    if (index < 0 || index >= TabCount())
        return;
    if (QAbstractButton* button = m_group.button(index))
        button->setText(text);
}

// A button at x 100, y 0, 40 wide and 32 high has right() 139, so its middle is 119. The 20 by 3
// line then starts at x 109, y 28, one pixel row above the bottom.
QRect ZvFlatTab::UnderlineRect(const QAbstractButton* button) const
{
    const QRect g = button->geometry();
    const int uw = m_tabLine->width();
    const int uh = m_tabLine->height();
    return QRect((g.x() + g.right()) / 2 - uw / 2, g.y() + g.height() - 4, uw, uh);
}

void ZvFlatTab::SlotUpdateLayout()
{
    QAbstractButton* checked = m_group.checkedButton();
    if (!m_tabLine || !checked)
        return;
    m_tabLine->setGeometry(UnderlineRect(checked));
}

void ZvFlatTab::SlotGroupButtonClicked(QAbstractButton* button)
{
    if (!button)
        return;
    Glide(m_lineAnimation, m_tabLine->geometry(), UnderlineRect(button));
    // The group has already checked the button, so this is the new index. Clicking the current tab
    // again emits too.
    emit SignalSelectChanged(m_group.checkedId());
}

void ZvFlatTab::resizeEvent(QResizeEvent* event)
{
    SlotUpdateLayout();
    QWidget::resizeEvent(event);
}

bool ZvFlatTab::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && watched == m_group.checkedButton()) {
        // A running glide would overwrite a geometry set directly on its next step, so only its
        // end is moved. At rest the line is placed at once.
        if (m_lineAnimation->state() == QAbstractAnimation::Running)
            m_lineAnimation->setEndValue(UnderlineRect(m_group.checkedButton()));
        else
            SlotUpdateLayout();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
ZvFlatVTab::ZvFlatVTab(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(4);
    m_layout->setAlignment(Qt::AlignTop);
    InitTabMorph();
    m_group.setExclusive(true);
    connect(&m_group, SIGNAL(buttonClicked(QAbstractButton*)), this,
            SLOT(SlotGroupButtonClicked(QAbstractButton*)));
    // The highlight was created later and would cover the bar where they overlap. Buttons added
    // afterwards stack above both.
    m_lineLabel->raise();
}

void ZvFlatVTab::InitTabMorph()
{
    m_lineLabel = new QLabel(this);
    m_lineLabel->setObjectName("label_line");
    m_lineLabel->setFixedSize(3, 20);
    m_lineLabel->move(15, 20);
    m_lineAnimation = new QPropertyAnimation(m_lineLabel, "geometry", this);
    m_lineAnimation->setDuration(300);
    m_lineAnimation->setEasingCurve(QEasingCurve::OutCirc);

    m_rectLabel = new QLabel(this);
    m_rectLabel->setObjectName("label_rect");
    m_rectLabel->setFixedSize(156, 30);
    m_rectLabel->move(16, 16);
    m_rectAnimation = new QPropertyAnimation(m_rectLabel, "geometry", this);
    m_rectAnimation->setDuration(300);
    m_rectAnimation->setEasingCurve(QEasingCurve::OutCirc);
}

void ZvFlatVTab::AddTab(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setCheckable(true);
    button->setFixedHeight(30);
    button->setMinimumWidth(156);
    m_group.addButton(button, m_group.buttons().size());
    m_layout->addWidget(button);
}

int ZvFlatVTab::TabCount() const
{
    return m_group.buttons().size();
}

void ZvFlatVTab::SelectTab(int index)
{
    QAbstractButton* button = m_group.button(index);
    if (index < 0 || index >= TabCount() || !button)
        return;
    // The tab is checked only when the click completes; until then CurrentSelect gives the old
    // index.
    button->animateClick(100);
}

int ZvFlatVTab::CurrentSelect() const
{
    return m_group.checkedId();
}

// A tab at 16, 16 and 30 high has bottom() 45, so cy is 30 and the bar covers x 15 to 17, y 20 to
// 39. That is its fixed size and the place InitTabMorph first gives it.
QRect ZvFlatVTab::BarRect(const QAbstractButton* button) const
{
    const QRect g = button->geometry();
    const int cy = (g.y() + g.bottom()) / 2;
    return QRect(QPoint(g.x() - 1, cy - 10), QPoint(g.x() + 1, cy + 9));
}

QRect ZvFlatVTab::HighlightRect(const QAbstractButton* button) const
{
    // The highlight's fixed size bounds what it takes of this rectangle.
    return QRect(button->geometry().topLeft(), QSize(160, 40));
}

void ZvFlatVTab::SlotGroupButtonClicked(QAbstractButton* button)
{
    if (!button)
        return;
    Glide(m_lineAnimation, m_lineLabel->geometry(), BarRect(button));
    Glide(m_rectAnimation, m_rectLabel->geometry(), HighlightRect(button));
    emit SignalSelectChanged(m_group.checkedId());
}

void ZvFlatVTab::resizeEvent(QResizeEvent* event)
{
    QAbstractButton* checked = m_group.checkedButton();
    if (m_lineLabel && m_rectLabel && checked) {
        // Resizing places both markers without a glide; with no tab checked they are left alone.
        m_lineLabel->setGeometry(BarRect(checked));
        m_rectLabel->setGeometry(HighlightRect(checked));
    }
    QFrame::resizeEvent(event);
}

} // namespace ZvWidgets
