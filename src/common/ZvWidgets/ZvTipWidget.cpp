#include "ZvTipWidget.h"

#include "ZvFloatingWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QVector>

namespace ZvWidgets {

namespace Internal {

namespace {

// While the window manager takes a newly mapped window into its frame, Qt can be left with a
// wrong idea of where the window is: Qt's xcb plugin does not trust the position in a real
// ConfigureNotify and asks the X server instead, at the time it handles the event. The one from
// Qt's own raise before the map, handled after the window is reparented but before the window
// manager has moved the frame into place, reads the frame's first position (0,0), and as the
// window stays where it asked to be, the window manager sends no word that would correct it.
// The window is then seen in its place, but pos() and geometry() are wrong and so is any
// placement that starts from them. A floating window is meant to be where it was put (a toast
// at its point, a bubble at what it points to), so the first move the window system reports
// right after the window is shown is answered by moving it back once; the window manager's
// answer to that move leaves Qt with the real position.
class FloatingPlacement : public QObject
{
public:
    explicit FloatingPlacement(QWidget* widget)
        : QObject(widget)
    {
        setObjectName("zv_floating_placement");
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            m_intended = widget->pos();
            m_guard = true;
        } else if (event->type() == QEvent::Hide) {
            m_guard = false;
        } else if (event->type() == QEvent::Move && m_guard && event->spontaneous()) {
            m_guard = false;
            if (widget->pos() != m_intended)
                widget->move(m_intended);
        } else if (event->type() == QEvent::Move && !event->spontaneous()) {
            m_intended = widget->pos(); // the program moved it: that is the place now
        }
        return false;
    }

private:
    QPoint m_intended;
    bool m_guard = false;
};

} // namespace

void MakeFloatingWindow(QWidget* widget, Qt::WindowFlags extra)
{
    widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | extra);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    KeepPlacement(widget);
}

void KeepPlacement(QWidget* widget)
{
    if (!widget->findChild<QObject*>("zv_floating_placement", Qt::FindDirectChildrenOnly))
        new FloatingPlacement(widget);
}

} // namespace Internal

ZvTipWidget::ZvTipWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.1);
    setGraphicsEffect(effect);

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName("main_layout");
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName("label_text");
    m_textLabel->setWordWrap(false);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_leftLink = new QPushButton(this);
    m_leftLink->setObjectName("button_link_underline");
    m_rightLink = new QPushButton(this);
    m_rightLink->setObjectName("button_link_underline");
    layout->addWidget(m_textLabel);
    layout->addWidget(m_leftLink);
    layout->addWidget(m_rightLink);

    connect(m_leftLink, &QPushButton::clicked, this, &ZvTipWidget::SignalClickedLeftLink);
    connect(m_leftLink, &QPushButton::clicked, this, &QObject::deleteLater);
    connect(m_rightLink, &QPushButton::clicked, this, &ZvTipWidget::SignalClickedRightLink);
    connect(m_rightLink, &QPushButton::clicked, this, &QObject::deleteLater);
}

void ZvTipWidget::SetText(const QString& text)
{
    m_textLabel->setText(text);
}

void ZvTipWidget::SetLinkText(const QString& left, const QString& right)
{
    if (left.isEmpty())
        m_leftLink->hide();
    else
        m_leftLink->setText(left);
    if (right.isEmpty())
        m_rightLink->hide();
    else
        m_rightLink->setText(right);
}

void ZvTipWidget::StartShowAnimation()
{
    auto* parallel = new QParallelAnimationGroup(this);
    connect(parallel, &QAbstractAnimation::finished, parallel, &QObject::deleteLater);
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect); // deletes the effect installed before
    auto* fade = new QPropertyAnimation(effect, "opacity");
    fade->setDuration(500);
    fade->setStartValue(0.1);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutQuad);
    auto* sequence = new QSequentialAnimationGroup(this);
    sequence->addAnimation(fade);
    parallel->addAnimation(sequence);
    parallel->setDirection(QAbstractAnimation::Forward);
    parallel->setLoopCount(1);
    parallel->start();
    StartTimer(3500);
}

void ZvTipWidget::StartTimer(int msec)
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &QObject::deleteLater);
    }
    if (!m_timer->isActive())
        m_timer->start(msec);
}

void ZvTipWidget::StopTimer()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
}

void ZvTipWidget::enterEvent(QEvent* event)
{
    StopTimer();
    QWidget::enterEvent(event);
}

void ZvTipWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    StartTimer(2000);
}

// ---------------------------------------------------------------------------------------------
ZvErrorWidget::ZvErrorWidget(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName("main_layout");
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName("label_icon");
    m_iconLabel->setFixedSize(16, 16);
    m_iconLabel->hide();
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName("err_widget_label");
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
    InitAnimation();
}

void ZvErrorWidget::InitAnimation()
{
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity");
    fade->setDuration(400);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::Linear);
    auto* sequence = new QSequentialAnimationGroup(this);
    sequence->addAnimation(fade);
    m_fadeGroup = new QParallelAnimationGroup(this);
    m_fadeGroup->addAnimation(sequence);
}

void ZvErrorWidget::SetErrText(const QString& text)
{
    m_textLabel->setText(text);
    AdjustLabel();
}

void ZvErrorWidget::SetErrLabelWrap(bool wrap)
{
    m_textLabel->setWordWrap(wrap);
}

void ZvErrorWidget::SetWidgetFixedWidth(int width)
{
    m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_textLabel->setFixedWidth(width);
}

void ZvErrorWidget::SetWidgetMaxWidth(int width)
{
    m_maxWidth = width;
    m_textLabel->setMaximumWidth(width);
}

void ZvErrorWidget::ShowAnimation(bool animate)
{
    show();
    if (m_hideTimer && m_hideTimer->isActive())
        m_hideTimer->stop();
    if (!animate)
        return;
    if (m_fadeGroup->state() != QAbstractAnimation::Running) {
        m_fadeGroup->setDirection(QAbstractAnimation::Forward);
        m_fadeGroup->setLoopCount(1);
        m_fadeGroup->start();
    }
    if (!m_hideTimer) {
        m_hideTimer = new QTimer(this);
        m_hideTimer->setSingleShot(true);
        connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    }
    m_hideTimer->start(5000);
}

void ZvErrorWidget::PlaceAt(QWidget* field)
{
    QWidget* host = parentWidget();
    if (!field || !host)
        return;
    // The sheet's font decides the text's size: measure with it, then fit the frame around.
    ensurePolished();
    AdjustLabel();
    if (layout())
        layout()->activate();
    adjustSize();
    const QRect at(field->mapTo(host, QPoint(0, 0)), field->size());
    const int gap = 4;
    int y = at.bottom() + 1 + gap;
    if (y + height() > host->height())
        y = at.top() - gap - height();
    const int x = qMax(0, qMin(at.left(), host->width() - width()));
    move(x, qMax(0, y));
    raise();
}

void ZvErrorWidget::AdjustLabel()
{
    if (m_maxWidth <= 0)
        return;
    m_textLabel->ensurePolished();
    const QFontMetrics metrics(m_textLabel->font());
    const int h = metrics.height();
    const QRect bound =
        metrics.boundingRect(QRect(0, 0, m_maxWidth, h), Qt::TextWordWrap, m_textLabel->text());
    const int lines = h > 0 ? bound.height() / h : 0;
    if (lines < 2) {
        m_textLabel->setWordWrap(false);
        m_textLabel->setMaximumWidth(m_maxWidth);
        m_textLabel->setMinimumWidth(0);
    } else {
        m_textLabel->setWordWrap(true);
        m_textLabel->setFixedWidth(m_maxWidth);
    }
}

// ---------------------------------------------------------------------------------------------
ZvToastWidget::ZvToastWidget(QWidget* parent)
    : QWidget(parent)
{
    Internal::MakeFloatingWindow(this, Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    InitView();
}

void ZvToastWidget::InitView()
{
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName("main_layout");
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* icon = new QLabel(this);
    icon->setObjectName("label_icon");
    icon->setFixedSize(16, 16);
    icon->hide();
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName("label_toast");
    m_textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(icon);
    layout->addWidget(m_textLabel);
}

void ZvToastWidget::SetText(const QString& text)
{
    m_textLabel->setText(text);
}

QString ZvToastWidget::text() const
{
    return m_textLabel->text();
}

namespace {

// The toasts placed by ShowAt that are shown, oldest first.
QList<ZvToastWidget*>& ShownToasts()
{
    static QList<ZvToastWidget*> shown;
    return shown;
}

constexpr int kToastGap = 4;

} // namespace

ZvToastWidget::~ZvToastWidget()
{
    Unlist();
}

void ZvToastWidget::ShowAt(const QPoint& globalPos)
{
    Follow(nullptr);
    m_anchor = globalPos;
    adjustSize();
    if (!ShownToasts().contains(this))
        ShownToasts().append(this);
    move(globalPos);
    show();
    Restack();
}

void ZvToastWidget::ShowOver(QWidget* over, const QPoint& windowPos)
{
    QWidget* window = over ? over->window() : nullptr;
    if (!window) {
        ShowAt(windowPos);
        return;
    }
    // The window's own floating window: the window manager stacks it above the window (a
    // window full screen too), where a toast of no window goes below a full-screen one.
    if (parentWidget() != window)
        setParent(window, windowFlags());
    Follow(window);
    m_anchor = windowPos;
    adjustSize();
    if (!ShownToasts().contains(this))
        ShownToasts().append(this);
    move(Anchor());
    show();
    Restack();
}

void ZvToastWidget::Follow(QWidget* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

QPoint ZvToastWidget::Anchor() const
{
    return m_window ? m_window->mapToGlobal(m_anchor) : m_anchor;
}

bool ZvToastWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The window moved, changed size or state (left full screen, say): the toasts keep their
    // place on it.
    if (watched == m_window && isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Show:
            Restack();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZvToastWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Unlist();
}

void ZvToastWidget::Unlist()
{
    if (ShownToasts().removeAll(this) > 0)
        Restack();
}

// Each toast goes to its own place unless a toast shown before it is there: then just below
// that one (toasts of different places stay apart from each other).
void ZvToastWidget::Restack()
{
    QVector<QRect> taken;
    for (ZvToastWidget* toast : qAsConst(ShownToasts())) {
        QRect r(toast->Anchor(), toast->size());
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRect& other : qAsConst(taken)) {
                if (other.intersects(r)) {
                    r.moveTop(other.bottom() + 1 + kToastGap);
                    moved = true;
                }
            }
        }
        taken.append(r);
        if (toast->pos() != r.topLeft())
            toast->move(r.topLeft());
    }
}

namespace {

// A toast that closes and deletes itself after msecs milliseconds, or when the program quits.
ZvToastWidget* TimedToast(QWidget* parent, const QString& text, int msecs)
{
    auto* toast = new ZvToastWidget(parent);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->SetText(text);
    QTimer::singleShot(qMax(0, msecs), toast, &QWidget::close);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, toast, &QObject::deleteLater);
    return toast;
}

} // namespace

void ZvToastWidget::ShowToastText(const QPoint& globalPos, const QString& text, int msecs)
{
    TimedToast(nullptr, text, msecs)->ShowAt(globalPos);
}

void ZvToastWidget::ShowToastText(QWidget* over, const QPoint& windowPos, const QString& text, int msecs)
{
    QWidget* window = over ? over->window() : nullptr;
    TimedToast(window, text, msecs)->ShowOver(window, windowPos);
}

} // namespace ZvWidgets
