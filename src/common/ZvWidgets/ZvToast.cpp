/*
 * Shows small notification windows stacked at a chosen place on the screen, with a limit on how
 * many are up while the rest wait in a queue. show() queues a toast or passes it to showNow(),
 * which lists it, places it and starts its fade and timers. Closing runs through fadeOut() and
 * hide_(), which free the place, let the others close up and later bring on the next waiting
 * toast. Both lists and the placement settings are static, so all toasts share them. A toast
 * deletes itself after closing, so its pointer must not be kept beyond that.
 */
#include "ZvToast.h"

#include "ZvFloatingWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

#ifndef ZV_TOAST_RESOURCE_DIR
// Used only when the build defines no directory of its own; the stylesheet and the icons are both
// looked up below it.
#define ZV_TOAST_RESOURCE_DIR ":/zvwidgets/toast"
#endif

namespace ZvWidgets {

namespace {

bool Contains(const std::deque<ZvToast*>& list, const ZvToast* toast)
{
    return std::find(list.begin(), list.end(), toast) != list.end();
}

// Returns whether the toast was listed. The destructor and hide_() use that answer to free a place
// on the screen only once.
bool Remove(std::deque<ZvToast*>& list, const ZvToast* toast)
{
    auto it = std::find(list.begin(), list.end(), toast);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

const QColor ZvToast::sc_successAccentColor = QColor("#3E9141");
const QColor ZvToast::sc_warningAccentColor = QColor("#E8B849");
const QColor ZvToast::sc_errorAccentColor = QColor("#BA2626");
const QColor ZvToast::sc_informationAccentColor = QColor("#007FFF");
const QColor ZvToast::sc_defaultAccentColor = QColor("#5C5C5C");
const QColor ZvToast::sc_defaultBackgroundColor = QColor("#E7F4F9");
const QColor ZvToast::sc_defaultTitleColor = QColor("#000000");
const QColor ZvToast::sc_defaultTextColor = QColor("#5C5C5C");
const QColor ZvToast::sc_defaultIconSeparatorColor = QColor("#D9D9D9");
const QColor ZvToast::sc_defaultCloseButtonIconColor = QColor("#000000");
const QColor ZvToast::sc_defaultBackgroundColorDark = QColor("#292929");
const QColor ZvToast::sc_defaultTitleColorDark = QColor("#FFFFFF");
const QColor ZvToast::sc_defaultTextColorDark = QColor("#D0D0D0");
const QColor ZvToast::sc_defaultIconSeparatorColorDark = QColor("#585858");
const QColor ZvToast::sc_defaultCloseButtonIconColorDark = QColor("#C9C9C9");

int ZvToast::s_maximumOnScreen = 3;
int ZvToast::s_spacing = 10;
int ZvToast::s_offsetX = 20;
int ZvToast::s_offsetY = 45;
ToastPosition ZvToast::s_position = ToastPosition::BottomRight;
bool ZvToast::s_alwaysOnMainScreen = false;
// A QPointer, so a screen that goes away reads as null and calculatePosition() falls back to
// choosing a screen itself.
QPointer<QScreen> ZvToast::s_fixedScreen;
// The order is the stacking order: a toast's distance from the edge comes from the toasts before
// it. Both lists hold plain pointers, which stay valid because the destructor takes a toast out of
// them.
std::deque<ZvToast*> ZvToast::s_currentlyShown;
std::deque<ZvToast*> ZvToast::s_queue;

ZvToast::ZvToast(QWidget* parent) : QDialog(parent), m_parent(parent)
{
    m_iconColor = sc_defaultAccentColor;
    m_iconSeparatorColor = sc_defaultIconSeparatorColor;
    m_closeButtonIconColor = sc_defaultCloseButtonIconColor;
    m_backgroundColor = sc_defaultBackgroundColor;
    m_titleColor = sc_defaultTitleColor;
    m_textColor = sc_defaultTextColor;
    m_durationBarColor = sc_defaultAccentColor;
    m_titleFont = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    m_textFont = QFont(QStringLiteral("Arial"), 9, QFont::Normal);
    m_icon = getIconFromEnum(ToastIcon::Information);
    m_closeButtonIcon = getIconFromEnum(ToastIcon::Close);

    // Translucency is chosen when the native window is made, so it is set first.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    m_notification = new QLabel(this);
    for (int k = 0; k < 5; ++k) {
        m_dropShadowLayers[k] = new QWidget(this);
        m_dropShadowLayers[k]->setObjectName(QStringLiteral("toast-drop-shadow-layer-%1").arg(k + 1));
    }

    m_closeButton = new QPushButton(m_notification);
    m_closeButton->setObjectName(QStringLiteral("toast-close-button"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QPushButton::clicked, this, &ZvToast::hide);

    m_titleLabel = new QLabel(m_notification);
    // Plain text keeps Qt from detecting markup, so a title holding tags is shown as written.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_textLabel = new QLabel(m_notification);
    m_textLabel->setTextFormat(Qt::PlainText);

    m_iconWidget = new QPushButton(m_notification);
    m_iconWidget->setObjectName(QStringLiteral("toast-icon-widget"));
    m_iconWidget->setFocusPolicy(Qt::NoFocus);

    m_iconSeparator = new QWidget(m_notification);

    m_durationBarContainer = new QWidget(m_notification);
    m_durationBarContainer->setFixedHeight(4);
    m_durationBarContainer->setStyleSheet(QStringLiteral("background: transparent;"));
    m_durationBar = new QWidget(m_durationBarContainer);
    m_durationBar->setFixedHeight(20);
    // The bar is 20 high in a container 4 high and starts at -16, so only its lowest 4 rows show
    // (20 - 16 = 4). The chunk below is placed the same way to cover it exactly.
    m_durationBar->move(0, -16);
    m_durationBarChunk = new QWidget(m_durationBarContainer);
    m_durationBarChunk->setFixedHeight(20);
    m_durationBarChunk->move(0, -16);

    // The effect covers the whole toast, children included, so both fades animate this one opacity
    // value.
    m_opacityEffect = new QGraphicsOpacityEffect(this);
    m_opacityEffect->setOpacity(1.0);
    setGraphicsEffect(m_opacityEffect);

    m_iconWidget->setFixedSize(m_iconSize);
    m_iconWidget->setIconSize(m_iconSize);
    m_iconWidget->setIcon(QIcon(m_icon));
    recolorButton(m_iconWidget, m_iconColor);
    m_iconSeparator->setFixedWidth(m_iconSeparatorWidth);
    m_closeButton->setIconSize(m_closeButtonIconSize);
    m_closeButton->setIcon(QIcon(m_closeButtonIcon));
    recolorButton(m_closeButton, m_closeButtonIconColor);
    m_closeButton->setFixedSize(m_closeButtonSize);
    m_titleLabel->setFont(m_titleFont);
    m_textLabel->setFont(m_textFont);

    applyWindowFlags();
    // The slides start from pos() and keep x() or y(): a position the window system reports
    // wrongly is set right.
    Internal::KeepPlacement(this);

    m_durationTimer = new QTimer(this);
    m_durationTimer->setSingleShot(true);
    // The timer goes straight to fadeOut(), since hide() would only stop a timer that has already
    // run out.
    connect(m_durationTimer, &QTimer::timeout, this, &ZvToast::fadeOut);
    m_durationBarTimer = new QTimer(this);
    connect(m_durationBarTimer, &QTimer::timeout, this, &ZvToast::updateDurationBar);

    QFile css(getCurrentDirectory() + QStringLiteral("/css/toast.css"));
    if (css.open(QIODevice::ReadOnly)) {
        QByteArray sheet = css.readAll();
        // The sheet ends at the first zero byte, if there is one; the bytes after it are not
        // handed to the parser.
        const int zero = sheet.indexOf('\0');
        if (zero >= 0)
            sheet.truncate(zero);
        setStyleSheet(QString::fromUtf8(sheet));
    }
    UpdateText();
}

ZvToast::~ZvToast()
{
    // A toast deleted by its owner (with its parent, say) leaves both lists; a freed place
    // on the screen goes to the next waiting toast.
    Remove(s_queue, this);
    if (Remove(s_currentlyShown, this)) {
        updateCurrentlyShowingPositionY();
        // The next toast is started from the event loop and not from inside a destructor. The
        // application is the context object because this toast is about to be gone, and without an
        // application there is nothing to run the call.
        if (!s_queue.empty() && QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [] { showNextInQueue(); });
    }
}

void ZvToast::applyWindowFlags()
{
    // A frameless tool window, with or without a parent, that never takes the focus; managed
    // by the window manager so that it can stay on top.
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint;
    if (m_stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // In Qt, setWindowFlags() hides a widget that is visible, so calling this on a toast that is
    // up would need a new QDialog::show().
    setWindowFlags(flags);
}

void ZvToast::UpdateText()
{
    m_closeButton->setAccessibleName(
        QCoreApplication::translate("WidgetsTranslate", "Close notification"));
}

void ZvToast::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QDialog::changeEvent(event);
}

// ---- class-wide settings ----

int ZvToast::getMaximumOnScreen() { return s_maximumOnScreen; }
int ZvToast::getSpacing() { return s_spacing; }
QPoint ZvToast::getOffset() { return QPoint(s_offsetX, s_offsetY); }
int ZvToast::getOffsetX() { return s_offsetX; }
int ZvToast::getOffsetY() { return s_offsetY; }
bool ZvToast::isAlwaysOnMainScreen() { return s_alwaysOnMainScreen; }
QScreen* ZvToast::getFixedScreen() { return s_fixedScreen.data(); }
ToastPosition ZvToast::getPosition() { return s_position; }
int ZvToast::getCount() { return int(s_currentlyShown.size() + s_queue.size()); }
int ZvToast::getVisibleCount() { return int(s_currentlyShown.size()); }
int ZvToast::getQueuedCount() { return int(s_queue.size()); }

void ZvToast::setMaximumOnScreen(int maximum)
{
    // At least one toast is always allowed on the screen.
    maximum = qMax(1, maximum);
    // Raising the limit from 3 to 5 gives 2, so up to two waiting toasts come up at once. Lowering
    // it gives a negative number and the loop is skipped: toasts already up stay until they close
    // by themselves.
    const int freed = maximum - s_maximumOnScreen;
    s_maximumOnScreen = maximum;
    for (int i = 0; i < freed && !s_queue.empty(); ++i) {
        ZvToast* next = s_queue.front();
        s_queue.pop_front();
        next->showFromQueue();
    }
}

void ZvToast::setSpacing(int spacing)
{
    s_spacing = spacing;
    updateCurrentlyShowingPositionY();
}

void ZvToast::setOffset(int x, int y)
{
    s_offsetX = x;
    s_offsetY = y;
    updateCurrentlyShowingPositionXY();
}

void ZvToast::setOffsetX(int offsetX)
{
    s_offsetX = offsetX;
    // Only x is recalculated, so the toasts keep the y they have at this moment.
    updateCurrentlyShowingPositionX();
}

void ZvToast::setOffsetY(int offsetY)
{
    s_offsetY = offsetY;
    updateCurrentlyShowingPositionY();
}

void ZvToast::setAlwaysOnMainScreen(bool enabled)
{
    s_alwaysOnMainScreen = enabled;
    updateCurrentlyShowingPositionXY();
}

void ZvToast::setFixedScreen(QScreen* screen)
{
    s_fixedScreen = screen;
    updateCurrentlyShowingPositionXY();
}

void ZvToast::setPosition(ToastPosition position)
{
    s_position = position;
    updateCurrentlyShowingPositionXY();
}

void ZvToast::reset()
{
    s_maximumOnScreen = 3;
    s_spacing = 10;
    s_offsetX = 20;
    s_offsetY = 45;
    s_position = ToastPosition::BottomRight;
    s_alwaysOnMainScreen = false;
    s_fixedScreen = nullptr;

    // Shown toasts go at once, without fade or closed(); waiting ones are dropped and deleted.
    const std::deque<ZvToast*> shown = s_currentlyShown;
    const std::deque<ZvToast*> queued = s_queue;
    s_currentlyShown.clear();
    s_queue.clear();
    for (ZvToast* toast : shown) {
        toast->m_durationTimer->stop();
        toast->m_durationBarTimer->stop();
        // close() on a dialog ends in reject(), which would start a fade if this flag were not
        // set.
        toast->m_closingWindow = true;
        toast->close();
        toast->m_closingWindow = false;
        toast->deleteLater();
    }
    for (ZvToast* toast : queued)
        toast->deleteLater();
}

void ZvToast::showNextInQueue()
{
    if (s_queue.empty())
        return;
    ZvToast* next = s_queue.front();
    s_queue.pop_front();
    next->showFromQueue();
}

void ZvToast::updateCurrentlyShowingPositionX()
{
    for (ZvToast* toast : s_currentlyShown)
        toast->updatePositionX();
}

void ZvToast::updateCurrentlyShowingPositionY()
{
    for (ZvToast* toast : s_currentlyShown)
        toast->updatePositionY();
}

void ZvToast::updateCurrentlyShowingPositionXY()
{
    for (ZvToast* toast : s_currentlyShown)
        toast->updatePositionXY();
}

QPixmap ZvToast::getIconFromEnum(ToastIcon icon)
{
    const char* name = nullptr;
    switch (icon) {
    case ToastIcon::Success: name = "success"; break;
    case ToastIcon::Warning: name = "warning"; break;
    case ToastIcon::Error: name = "error"; break;
    case ToastIcon::Information: name = "information"; break;
    case ToastIcon::Close: name = "close"; break;
    // Any other value gives a null pixmap, which means no icon.
    default: return QPixmap();
    }
    return QPixmap(getCurrentDirectory() + QStringLiteral("/icons/%1.png").arg(QLatin1String(name)));
}

// Gives each pixel the new colour but keeps its own alpha, so soft edges stay soft. A half
// transparent black pixel (alpha 128) turned blue stays at alpha 128. The image is passed by
// value, so the caller's copy is untouched.
QImage ZvToast::recolorImage(QImage image, QColor color)
{
    // The loop reads each row as 32-bit QRgb values, which is only right after this conversion.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = color.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(line[x]));
    }
    return image;
}

QString ZvToast::getCurrentDirectory()
{
    return QStringLiteral(ZV_TOAST_RESOURCE_DIR);
}

// ---- showing, placing and closing ----

void ZvToast::show()
{
    // A second call for a toast that is up or waiting does nothing, so it cannot be listed twice.
    // m_shown is not cleared when the toast closes, so one object is shown once.
    if (m_shown || Contains(s_queue, this))
        return;
    // While others wait, a new toast waits behind them: first in, first out.
    if (int(s_currentlyShown.size()) >= s_maximumOnScreen || !s_queue.empty()) {
        s_queue.push_back(this);
        return;
    }
    showNow();
}

void ZvToast::showFromQueue()
{
    if (m_shown)
        return;
    if (int(s_currentlyShown.size()) >= s_maximumOnScreen) {
        // The caller has already taken this toast off the queue. It goes back to the front, not
        // the end, so that it keeps its turn.
        s_queue.push_front(this);
        return;
    }
    showNow();
}

void ZvToast::showNow()
{
    m_shown = true;
    // Listed before the position is worked out, so calculatePosition() stops at this toast and
    // adds up only those ahead of it.
    s_currentlyShown.push_back(this);
    setupUI();

    // A duration of 0 means no countdown: the toast stays until it is hidden or closed.
    if (m_duration != 0) {
        m_durationTimer->start(m_duration);
        if (m_showDurationBar)
            m_durationBarTimer->start(sc_durationBarUpdateInterval);
    }

    const QPoint target = calculatePosition();
    if (s_currentlyShown.size() == 1) {
        move(target);
    } else {
        ZvToast* predecessor = getPredecessorToast();
        // How far the toast ahead still is from its own place. Added to the lift, it lets the new
        // one start clear of a neighbour that is still sliding: with d = 30 and a height of 90,
        // the lift is 60 and the start lies 90 from the target.
        const int d = predecessor ? qAbs(predecessor->calculatePosition().y() - predecessor->y())
                                  : 0;
        const int lift = int(height() / 1.5);
        const int p = int(s_position);
        if (p >= 0 && p <= 2)
            move(target.x(), target.y() - d - lift);
        else
            move(target.x(), target.y() + d + lift);
        slideTo(target, m_fadeInDuration);
    }

    // The base class version must be named: show() of this class would return at once, because
    // m_shown is already set.
    QDialog::show();
    auto* fadeIn = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    fadeIn->setDuration(m_fadeInDuration);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    // Showing a toast brings its parent's window to the front as the active one, so the keyboard
    // stays with that window and not with the toast.
    if (m_parent)
        m_parent->window()->activateWindow();

    updateCurrentlyShowingPositionXY();
}

void ZvToast::slideTo(const QPoint& target, int duration)
{
    // No start value is set, so the slide begins wherever the toast is now. That lets a new slide
    // take over in the middle of an earlier one without a jump.
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setEndValue(target);
    slide->setDuration(duration);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect ZvToast::parentScreenRect() const
{
    if (!m_parent)
        return QRect();
    return QRect(m_parent->mapToGlobal(QPoint(0, 0)), m_parent->size());
}

// Works out the window position from the toasts ahead in the list, the chosen screen and
// s_position. On a screen 1080 high starting at 0, with toasts 60 high, spacing 10 and offset 45,
// the first bottom toast gets 1080 - 60 - 45 = 975, the second 905 and the third 835, before the
// shadow margin is taken off.
QPoint ZvToast::calculatePosition() const
{
    int offset = 0;
    // A toast not on the screen is placed as if it came after every shown one.
    for (ZvToast* toast : s_currentlyShown) {
        if (toast == this)
            break;
        offset += toast->m_notification->height() + s_spacing;
    }

    QScreen* screen = s_fixedScreen.data();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        if (!s_alwaysOnMainScreen && m_parent) {
            const QRect area = parentScreenRect();
            QList<QScreen*> hits;
            for (QScreen* s : QGuiApplication::screens())
                if (s->geometry().intersects(area))
                    hits << s;
            // The parent's screen is used only when the parent touches exactly one. A parent lying
            // across two screens, or outside all of them, leaves the toast on the primary screen.
            if (hits.size() == 1)
                screen = hits.first();
        }
    }
    const QRect g = screen ? screen->geometry() : QRect();
    const int nw = m_notification->width();
    const int nh = m_notification->height();

    int x = 0;
    int y = 0;
    const int bottomY = g.y() + g.height() - nh - s_offsetY - offset;
    const int topY = g.y() + s_offsetY + offset;
    const int leftX = g.x() + s_offsetX;
    const int middleX = g.x() + g.width() / 2 - nw / 2;
    const int rightX = g.x() + g.width() - nw - s_offsetX;
    switch (s_position) {
    case ToastPosition::BottomLeft: x = leftX; y = bottomY; break;
    case ToastPosition::BottomMiddle: x = middleX; y = bottomY; break;
    case ToastPosition::BottomRight: x = rightX; y = bottomY; break;
    case ToastPosition::TopLeft: x = leftX; y = topY; break;
    case ToastPosition::TopMiddle: x = middleX; y = topY; break;
    case ToastPosition::TopRight: x = rightX; y = topY; break;
    // The first toast is centred and later ones go below it; the stack as a whole is not centred
    // again as it grows.
    case ToastPosition::Center: x = middleX; y = g.y() + g.height() / 2 - nh / 2 + offset; break;
    default: break;
    }
    // x and y were worked out for the visible notification. The window also holds the shadow
    // around it, so its corner lies further up and left by that margin.
    return QPoint(x - sc_dropShadowSize, y - sc_dropShadowSize);
}

// Returns the toast just ahead in the stack, or null for the first. A toast that is not listed
// gets the last one shown, which matches how calculatePosition() places it.
ZvToast* ZvToast::getPredecessorToast() const
{
    if (s_currentlyShown.empty())
        return nullptr;
    auto it = std::find(s_currentlyShown.begin(), s_currentlyShown.end(), this);
    if (it == s_currentlyShown.end())
        return s_currentlyShown.back();
    if (it == s_currentlyShown.begin())
        return nullptr;
    return *(it - 1);
}

void ZvToast::updatePositionXY()
{
    slideTo(calculatePosition(), sc_updatePositionDuration);
}

void ZvToast::updatePositionX()
{
    slideTo(QPoint(calculatePosition().x(), y()), sc_updatePositionDuration);
}

void ZvToast::updatePositionY()
{
    slideTo(QPoint(x(), calculatePosition().y()), sc_updatePositionDuration);
}

// Replaces the plain QWidget hide with a fade. A toast that is waiting, already fading or already
// closed is left alone, so repeated clicks on the close button start a single fade.
void ZvToast::hide()
{
    if (!m_shown || m_fadingOut || !Contains(s_currentlyShown, this))
        return;
    if (m_duration != 0)
        m_durationTimer->stop();
    fadeOut();
}

void ZvToast::reject()
{
    // While m_closingWindow is set, the request comes from hide_() or reset() and the window must
    // really close. Fading again here would keep it open.
    if (m_closingWindow || !Contains(s_currentlyShown, this)) {
        QDialog::reject();
        return;
    }
    // Escape or the window system's close: the toast fades out and frees its place.
    hide();
}

void ZvToast::fadeOut()
{
    // Set for the whole fade, so that hide() does not start a second one and leaveEvent() does not
    // start the countdown again.
    m_fadingOut = true;
    auto* fade = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    fade->setDuration(m_fadeOutDuration);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &ZvToast::hide_);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Runs when the fade ends: closes the window, frees the place and tells listeners. The toast
// leaves the list before closed() is emitted, so a slot that asks for the counts no longer finds
// it among them.
void ZvToast::hide_()
{
    m_closingWindow = true;
    close();
    m_closingWindow = false;
    // A toast that is no longer listed stops here: it emits no closed() and does not bring on a
    // waiting toast.
    if (!Remove(s_currentlyShown, this))
        return;
    m_elapsedTime = 0;
    m_fadingOut = false;
    emit closed();
    updateCurrentlyShowingPositionY();
    // The wait gives the remaining toasts time to close up before a new one appears. With this as
    // context the call is dropped if the toast is deleted first.
    QTimer::singleShot(m_fadeInDuration, this, &ZvToast::deleteAndShowNextInQueue);
}

void ZvToast::deleteAndShowNextInQueue()
{
    showNextInQueue();
    deleteLater();
}

void ZvToast::updateDurationBar()
{
    m_elapsedTime += sc_durationBarUpdateInterval;
    // The bar stops by its own count of ticks; closing the toast is left to m_durationTimer.
    if (m_elapsedTime >= m_duration) {
        m_durationBarTimer->stop();
        return;
    }
    const double w = m_durationBarContainer->width();
    // The width shrinks in step with the time used: with 1250 of 5000 ms gone and a container 300
    // wide, 300 - 0.25 * 300 leaves 225. The cast to double matters, since dividing the integers
    // would give 0 until the end.
    m_durationBarChunk->setFixedWidth(int(std::floor(w - double(m_elapsedTime) / m_duration * w)));
}

void ZvToast::enterEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_duration != 0 && m_durationTimer->isActive() && m_resetDurationOnHover) {
        // The countdown is given up, not paused: the bar is filled again and leaveEvent() starts
        // over with the full duration. A fading toast does not get here, as its timer is no longer
        // active.
        m_durationTimer->stop();
        if (m_showDurationBar) {
            m_durationBarTimer->stop();
            m_durationBarChunk->setFixedWidth(m_notification->width());
            m_elapsedTime = 0;
        }
    }
}

void ZvToast::leaveEvent(QEvent* event)
{
    Q_UNUSED(event)
    // Only a toast on the screen that is not closing counts down again.
    if (!Contains(s_currentlyShown, this) || m_fadingOut)
        return;
    // An active timer is left running, so a leave without an enter that stopped it does not
    // lengthen the toast's life.
    if (m_duration != 0 && !m_durationTimer->isActive() && m_resetDurationOnHover) {
        m_durationTimer->start(m_duration);
        if (m_showDurationBar)
            m_durationBarTimer->start(sc_durationBarUpdateInterval);
    }
}

} // namespace ZvWidgets
