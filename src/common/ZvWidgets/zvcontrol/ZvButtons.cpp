/*
 * Provides push buttons with additions such as a spinner, timed texts, an icon, hover signals, a
 * dot badge or a shadow. Inner labels and layouts are built during construction with the button as
 * parent, so Qt deletes them along with it. The two animated buttons follow one pattern: starting
 * disables the button and swaps its text, and the end of the run brings back the normal text and
 * enables it. The shadowed button is a plain widget around a real button, whose click it passes on
 * as its own signal.
 */
#include "ZvButtons.h"

#include "ZvDotBadge.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace ZvWidgets {

namespace Internal {

// Installs a grid layout on `owner`, which must not have a layout yet, because Qt refuses a second
// one. The returned label belongs to `owner`.
QLabel* AddDotBadge(QWidget* owner, const QMargins& margins, const QSize& size)
{
    auto* layout = new QGridLayout(owner);
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    auto* dot = new QLabel(owner);
    dot->setObjectName("label_dot");
    dot->setFixedSize(size);
    layout->addWidget(dot, 0, 1, Qt::AlignRight | Qt::AlignTop);
    return dot;
}

} // namespace Internal

// ---------------------------------------------------------------------------------------------
ZvGifButton::ZvGifButton(QWidget* parent)
    : QPushButton(parent)
{
    InitView();
}

void ZvGifButton::InitView()
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ZvWaitingSpinnerWidget(this, false, true);
    m_spinner->setRoundness(70.0);
    m_spinner->setMinimumTrailOpacity(15.0);
    m_spinner->setTrailFadePercentage(70.0);
    m_spinner->setNumberOfLines(8);
    m_spinner->setLineLength(4);
    m_spinner->setLineWidth(2);
    m_spinner->setInnerRadius(4);
    m_spinner->setRevolutionsPerSecond(1);
    m_spinner->setColor(QColor(255, 255, 255));
    m_spinner->setFixedSize(16, 16);
    // The busy text needs its own label: the button paints its own text centred and could not
    // place it beside the spinner in a layout.
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName("label_text");
    // Equal stretches on both sides keep text and spinner together in the middle.
    layout->addStretch();
    layout->addWidget(m_textLabel);
    layout->addWidget(m_spinner);
    layout->addStretch();
    m_textLabel->hide();
    m_spinner->hide();
}

void ZvGifButton::SetButtonText(const QString& normal, const QString& busy)
{
    m_normalText = normal;
    m_busyText = busy;
    // The text shows on the button at once, so call this before a run or after it; during a run it
    // would appear together with the busy label.
    setText(m_normalText);
}

void ZvGifButton::StartAnimation()
{
    // The button's own text is emptied because it would otherwise be painted behind the label.
    setText(QString());
    // Further clicks are blocked until StopAnimation, which the caller has to call.
    setEnabled(false);
    m_textLabel->setText(m_busyText.isEmpty() ? m_normalText : m_busyText);
    m_textLabel->show();
    m_spinner->start();
}

void ZvGifButton::StopAnimation()
{
    setEnabled(true);
    m_textLabel->hide();
    m_spinner->stop();
    setText(m_normalText);
}

// ---------------------------------------------------------------------------------------------
ZvAnimationButton::ZvAnimationButton(QWidget* parent)
    : QPushButton(parent)
{
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ZvAnimationButton::SlotTimeOut);
    // One restore timer, so that a restore pending from an earlier run is cancelled when
    // the button is started again.
    m_restoreTimer = new QTimer(this);
    m_restoreTimer->setSingleShot(true);
    m_restoreTimer->setInterval(500);
    connect(m_restoreTimer, &QTimer::timeout, this, &ZvAnimationButton::Restore);
    InitView();
}

void ZvAnimationButton::InitView()
{
}

QString ZvAnimationButton::CountText(int seconds) const
{
    return QCoreApplication::translate("WidgetsTranslate", "%1 s").arg(seconds);
}

void ZvAnimationButton::SetAnimationText(const QString& normal, const QString& animation)
{
    m_normalText = normal;
    m_animationText = animation;
    setText(m_normalText);
}

void ZvAnimationButton::SetAnimationSecond(const QString& normal, int seconds)
{
    m_normalText = normal;
    // Negative values become 0, and 0 selects the animation with dots instead of the countdown.
    m_seconds = qMax(0, seconds);
    setText(m_normalText);
}

void ZvAnimationButton::StartAnimation()
{
    // A start during a run is ignored, so the countdown does not begin again.
    if (m_timer->isActive())
        return;
    m_restoreTimer->stop();
    m_counter = 0;
    setEnabled(false);
    // Without seconds the text gains dots every 500 ms until StopAnimation; with seconds it counts
    // down once per second and ends by itself.
    if (m_seconds == 0) {
        setText(m_animationText);
        m_timer->start(500);
    } else {
        setText(CountText(m_seconds));
        m_timer->start(1000);
    }
}

void ZvAnimationButton::SlotTimeOut()
{
    if (m_seconds > 0) {
        ++m_counter;
        setText(CountText(m_seconds - m_counter));
        // With 3 seconds the start shows "3 s" and the ticks show "2 s", "1 s" and "0 s". The
        // third tick stops the timer, and the normal text returns 500 ms later.
        if (m_counter >= m_seconds) {
            m_timer->stop();
            m_restoreTimer->start();
        }
        return;
    }
    // The counter runs 0, 1, 2 and back to 0, so the text is followed by one, two, three and again
    // one dot.
    setText(m_animationText + QString(m_counter + 1, QChar('.')));
    m_counter = (m_counter + 1) % 3;
}

void ZvAnimationButton::StopAnimation()
{
    if (m_timer->isActive())
        m_timer->stop();
    // The button stays disabled with its last text for another 500 ms. Restore then runs even if
    // no animation was active, and a further call begins the wait anew.
    m_restoreTimer->start();
}

void ZvAnimationButton::Restore()
{
    setText(m_normalText);
    setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
void updateStyle(QLabel* label, const QString& normal, const QString& disable)
{
    if (!label)
        return;
    // Both paths go in with one arg() call, so a "%2" inside the first path is not replaced by the
    // second. The label is disabled together with its button, which switches it to the second
    // image.
    label->setStyleSheet(QString("QLabel{border-image: url(%1);}QLabel:disabled{border-image: "
                                 "url(%2);}")
                             .arg(normal, disable));
}

ZvImageButton::ZvImageButton(QWidget* parent)
    : QPushButton(parent)
{
    InitView();
}

ZvImageButton::ZvImageButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    InitView();
}

void ZvImageButton::InitView()
{
    m_iconSize = QSize(24, 24);
    m_leftMargin = 4;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m_leftMargin, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName("label_icon");
    m_iconLabel->setFixedSize(m_iconSize);
    // The icon lies over the left end of the button, while the button still paints its own text.
    // Mouse presses on the label pass through to the button, as a QLabel without interactive text
    // ignores them.
    layout->addWidget(m_iconLabel);
}

void ZvImageButton::setIconNormal(const QString& path)
{
    // Each setter rebuilds both rules, so the two paths can be set in either order.
    m_iconNormal = path;
    if (m_iconLabel)
        UpdateStyle();
}

void ZvImageButton::setIconDisable(const QString& path)
{
    m_iconDisable = path;
    if (m_iconLabel)
        UpdateStyle();
}

void ZvImageButton::UpdateStyle()
{
    if (m_iconLabel)
        updateStyle(m_iconLabel, m_iconNormal, m_iconDisable);
}

// ---------------------------------------------------------------------------------------------
ZvHoverButton::ZvHoverButton(QWidget* parent)
    : QPushButton(parent)
{
}

void ZvHoverButton::enterEvent(QEvent* event)
{
    // The signal goes out before the base class handles the event, so directly connected slots run
    // first.
    emit SignalEnterEvent();
    QPushButton::enterEvent(event);
}

void ZvHoverButton::leaveEvent(QEvent* event)
{
    emit SignalLeaveEvent();
    QPushButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------
ZvDotButton::ZvDotButton(QWidget* parent)
    : QPushButton(parent)
{
    InitView();
}

void ZvDotButton::InitView()
{
    // The margins put the 4x4 dot 2 pixels from the top and right edges.
    m_dot = Internal::AddDotBadge(this, QMargins(0, 2, 2, 0), QSize(4, 4));
}

void ZvDotButton::SetDotVisible(bool visible)
{
    m_dot->setVisible(visible);
}

bool ZvDotButton::IsDotVisible() const
{
    // False as well while the button itself is not shown, even if the dot has been switched on.
    return m_dot->isVisible();
}

// ---------------------------------------------------------------------------------------------
ZvShadowWidget::ZvShadowWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void ZvShadowWidget::setShadowColor(QColor color)
{
    m_shadowColor = color;
    // The effect is made with the first colour, so a widget that never gets one has no shadow. It
    // is kept and recoloured because setGraphicsEffect() deletes the effect it replaces.
    if (!m_effect) {
        m_effect = new QGraphicsDropShadowEffect(this);
        // No offset, so the blur spreads evenly on all sides.
        m_effect->setOffset(0, 0);
        m_effect->setBlurRadius(24);
        setGraphicsEffect(m_effect);
    }
    m_effect->setColor(color);
}

ZvShadowButton::ZvShadowButton(QWidget* parent)
    : ZvShadowWidget(parent)
{
    InitView();
    // Must follow InitView, which creates the button to connect.
    InitConnect();
}

void ZvShadowButton::InitView()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout->addWidget(m_button);
    // Holds the wrapper at its size hint, so it follows the button when the text, minimum width or
    // height changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ZvShadowButton::InitConnect()
{
    // One connection: the click is re-emitted once.
    connect(m_button, SIGNAL(clicked()), this, SIGNAL(SignalButtonClicked()));
}

void ZvShadowButton::SetButtonObjectName(const QString& name)
{
    m_button->setObjectName(name);
}

void ZvShadowButton::SetButtonText(const QString& text)
{
    m_button->setText(text);
}

void ZvShadowButton::SetButtonMinimumWidth(int width)
{
    m_button->setMinimumWidth(width);
}

void ZvShadowButton::SetButtonFixedHeight(int height)
{
    m_button->setFixedHeight(height);
}

void ZvShadowButton::ButtonAnimateClick(int msec)
{
    // Shows the button pressed for `msec` milliseconds and then clicks it, so SignalButtonClicked
    // follows after the delay. A disabled button does nothing.
    m_button->animateClick(msec);
}

} // namespace ZvWidgets
