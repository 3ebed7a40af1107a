#include "ZvToast.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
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
#define ZV_TOAST_RESOURCE_DIR ":/zvwidgets/toast"
#endif

namespace ZvWidgets {

namespace {

bool Contains(const std::deque<ZvToast*>& list, const ZvToast* toast)
{
    return std::find(list.begin(), list.end(), toast) != list.end();
}

bool Remove(std::deque<ZvToast*>& list, const ZvToast* toast)
{
    auto it = std::find(list.begin(), list.end(), toast);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Width and height of a string; an empty one measures 0 high.
QSize Measure(const QFont& font, const QString& text)
{
    const QRect r = QFontMetrics(font).boundingRect(text);
    return QSize(r.width(), text.isEmpty() ? 0 : r.height());
}

QSize MeasureWrapped(const QFont& font, const QString& text, int width)
{
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
    return QSize(r.width(), text.isEmpty() ? 0 : r.height());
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
QPointer<QScreen> ZvToast::s_fixedScreen;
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
    m_durationBar->move(0, -16);
    m_durationBarChunk = new QWidget(m_durationBarContainer);
    m_durationBarChunk->setFixedHeight(20);
    m_durationBarChunk->move(0, -16);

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

    m_durationTimer = new QTimer(this);
    m_durationTimer->setSingleShot(true);
    connect(m_durationTimer, &QTimer::timeout, this, &ZvToast::fadeOut);
    m_durationBarTimer = new QTimer(this);
    connect(m_durationBarTimer, &QTimer::timeout, this, &ZvToast::updateDurationBar);

    QFile css(getCurrentDirectory() + QStringLiteral("/css/toast.css"));
    if (css.open(QIODevice::ReadOnly)) {
        QByteArray sheet = css.readAll();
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
    default: return QPixmap();
    }
    return QPixmap(getCurrentDirectory() + QStringLiteral("/icons/%1.png").arg(QLatin1String(name)));
}

QImage ZvToast::recolorImage(QImage image, QColor color)
{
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

// ---- per-toast settings ----

void ZvToast::setDuration(int duration)
{
    if (m_shown)
        return;
    m_duration = qMax(0, duration);
}

void ZvToast::setShowDurationBar(bool enabled)
{
    if (!m_shown)
        m_showDurationBar = enabled;
}

void ZvToast::setTitle(const QString& title)
{
    if (m_shown)
        return;
    m_title = title;
    m_titleLabel->setText(title);
}

void ZvToast::setText(const QString& text)
{
    if (m_shown)
        return;
    m_text = text;
    m_textLabel->setText(text);
}

void ZvToast::setIcon(const QPixmap& icon)
{
    if (m_shown)
        return;
    m_icon = icon;
    m_iconWidget->setIcon(QIcon(icon));
    recolorButton(m_iconWidget, m_iconColor);
}

void ZvToast::setIcon(ToastIcon icon)
{
    setIcon(getIconFromEnum(icon));
}

void ZvToast::setShowIcon(bool enabled)
{
    if (!m_shown)
        m_showIcon = enabled;
}

void ZvToast::setIconSize(const QSize& size)
{
    if (m_shown)
        return;
    m_iconSize = size;
    m_iconWidget->setFixedSize(size);
    m_iconWidget->setIconSize(size);
    setIcon(m_icon);
}

void ZvToast::setIconColor(const QColor& color)
{
    if (m_shown)
        return;
    m_iconColor = color;
    recolorButton(m_iconWidget, color);
}

void ZvToast::setShowIconSeparator(bool enabled)
{
    if (m_shown)
        return;
    m_showIconSeparator = enabled;
    m_iconSeparator->setFixedWidth(enabled ? m_iconSeparatorWidth : 0);
}

void ZvToast::setIconSeparatorWidth(int width)
{
    if (m_shown)
        return;
    m_iconSeparatorWidth = width;
    if (m_showIconSeparator)
        m_iconSeparator->setFixedWidth(width);
}

void ZvToast::setIconSeparatorColor(const QColor& color)
{
    if (!m_shown)
        m_iconSeparatorColor = color;
}

void ZvToast::setCloseButtonIcon(const QPixmap& icon)
{
    if (m_shown)
        return;
    m_closeButtonIcon = icon;
    m_closeButton->setIcon(QIcon(icon));
    recolorButton(m_closeButton, m_closeButtonIconColor);
}

void ZvToast::setCloseButtonIcon(ToastIcon icon)
{
    setCloseButtonIcon(getIconFromEnum(icon));
}

void ZvToast::setShowCloseButton(bool enabled)
{
    if (!m_shown)
        m_showCloseButton = enabled;
}

void ZvToast::setCloseButtonIconSize(const QSize& size)
{
    if (m_shown)
        return;
    m_closeButtonIconSize = size;
    m_closeButton->setIconSize(size);
    setCloseButtonIcon(m_closeButtonIcon);
}

void ZvToast::setCloseButtonSize(const QSize& size)
{
    if (m_shown)
        return;
    m_closeButtonSize = size;
    m_closeButton->setFixedSize(size);
}

void ZvToast::setCloseButtonWidth(int width)
{
    setCloseButtonSize(QSize(width, m_closeButtonSize.height()));
}

void ZvToast::setCloseButtonHeight(int height)
{
    setCloseButtonSize(QSize(m_closeButtonSize.width(), height));
}

void ZvToast::setCloseButtonAlignment(ToastButtonAlignment alignment)
{
    if (!m_shown)
        m_closeButtonAlignment = alignment;
}

void ZvToast::setCloseButtonIconColor(const QColor& color)
{
    if (m_shown)
        return;
    m_closeButtonIconColor = color;
    recolorButton(m_closeButton, color);
}

void ZvToast::setFadeInDuration(int duration)
{
    if (!m_shown)
        m_fadeInDuration = duration;
}

void ZvToast::setFadeOutDuration(int duration)
{
    if (!m_shown)
        m_fadeOutDuration = duration;
}

void ZvToast::setResetDurationOnHover(bool enabled)
{
    if (!m_shown)
        m_resetDurationOnHover = enabled;
}

void ZvToast::setStayOnTop(bool enabled)
{
    if (m_shown)
        return;
    m_stayOnTop = enabled;
    applyWindowFlags();
}

void ZvToast::setBorderRadius(int borderRadius)
{
    if (!m_shown)
        m_borderRadius = borderRadius;
}

void ZvToast::setBackgroundColor(const QColor& color)
{
    if (!m_shown)
        m_backgroundColor = color;
}

void ZvToast::setTitleColor(const QColor& color)
{
    if (!m_shown)
        m_titleColor = color;
}

void ZvToast::setTextColor(const QColor& color)
{
    if (!m_shown)
        m_textColor = color;
}

void ZvToast::setDurationBarColor(const QColor& color)
{
    if (!m_shown)
        m_durationBarColor = color;
}

void ZvToast::setTitleFont(const QFont& font)
{
    if (m_shown)
        return;
    m_titleFont = font;
    m_titleLabel->setFont(font);
}

void ZvToast::setTextFont(const QFont& font)
{
    if (m_shown)
        return;
    m_textFont = font;
    m_textLabel->setFont(font);
}

#define ZV_TOAST_MARGINS(Name, member)                                                        \
    void ZvToast::set##Name##s(const QMargins& margins)                                       \
    {                                                                                         \
        if (!m_shown)                                                                         \
            member = margins;                                                                 \
    }                                                                                         \
    void ZvToast::set##Name##Left(int margin)                                                 \
    {                                                                                         \
        if (!m_shown)                                                                         \
            member.setLeft(margin);                                                           \
    }                                                                                         \
    void ZvToast::set##Name##Top(int margin)                                                  \
    {                                                                                         \
        if (!m_shown)                                                                         \
            member.setTop(margin);                                                            \
    }                                                                                         \
    void ZvToast::set##Name##Right(int margin)                                                \
    {                                                                                         \
        if (!m_shown)                                                                         \
            member.setRight(margin);                                                          \
    }                                                                                         \
    void ZvToast::set##Name##Bottom(int margin)                                               \
    {                                                                                         \
        if (!m_shown)                                                                         \
            member.setBottom(margin);                                                         \
    }

ZV_TOAST_MARGINS(Margin, m_margins)
ZV_TOAST_MARGINS(IconMargin, m_iconMargins)
ZV_TOAST_MARGINS(IconSectionMargin, m_iconSectionMargins)
ZV_TOAST_MARGINS(TextSectionMargin, m_textSectionMargins)
ZV_TOAST_MARGINS(CloseButtonMargin, m_closeButtonMargins)
#undef ZV_TOAST_MARGINS

void ZvToast::setTextSectionSpacing(int spacing)
{
    if (!m_shown)
        m_textSectionSpacing = spacing;
}

void ZvToast::applyPreset(ToastPreset preset)
{
    if (m_shown)
        return;
    const int value = int(preset);
    const QColor accents[] = {sc_successAccentColor, sc_warningAccentColor, sc_errorAccentColor,
                              sc_informationAccentColor};
    if (value >= 0 && value <= 7) {
        setIcon(ToastIcon(value % 4));
        setIconColor(accents[value % 4]);
        setDurationBarColor(accents[value % 4]);
        const bool dark = value >= 4;
        setBackgroundColor(dark ? sc_defaultBackgroundColorDark : sc_defaultBackgroundColor);
        setCloseButtonIconColor(dark ? sc_defaultCloseButtonIconColorDark
                                     : sc_defaultCloseButtonIconColor);
        setIconSeparatorColor(dark ? sc_defaultIconSeparatorColorDark
                                   : sc_defaultIconSeparatorColor);
        setTitleColor(dark ? sc_defaultTitleColorDark : sc_defaultTitleColor);
        setTextColor(dark ? sc_defaultTextColorDark : sc_defaultTextColor);
    }
    setShowDurationBar(true);
    setShowIcon(true);
    setShowIconSeparator(true);
    setIconSeparatorWidth(2);
}

void ZvToast::setFixedSize(const QSize& size)
{
    setMinimumSize(size);
    setMaximumSize(size);
}

void ZvToast::setFixedSize(int width, int height)
{
    setFixedSize(QSize(width, height));
}

void ZvToast::setFixedWidth(int width)
{
    setMinimumWidth(width);
    setMaximumWidth(width);
}

void ZvToast::setFixedHeight(int height)
{
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void ZvToast::recolorButton(QPushButton* button, const QColor& color)
{
    const QPixmap current = button->icon().pixmap(button->iconSize());
    if (current.isNull())
        return;
    button->setIcon(QIcon(QPixmap::fromImage(recolorImage(current.toImage(), color))));
}

// ---- showing, placing and closing ----

void ZvToast::show()
{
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
        s_queue.push_front(this);
        return;
    }
    showNow();
}

void ZvToast::showNow()
{
    m_shown = true;
    s_currentlyShown.push_back(this);
    setupUI();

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

    QDialog::show();
    auto* fadeIn = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    fadeIn->setDuration(m_fadeInDuration);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    if (m_parent)
        m_parent->window()->activateWindow();

    updateCurrentlyShowingPositionXY();
}

void ZvToast::slideTo(const QPoint& target, int duration)
{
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
    case ToastPosition::Center: x = middleX; y = g.y() + g.height() / 2 - nh / 2 + offset; break;
    default: break;
    }
    return QPoint(x - sc_dropShadowSize, y - sc_dropShadowSize);
}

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
    if (m_closingWindow || !Contains(s_currentlyShown, this)) {
        QDialog::reject();
        return;
    }
    // Escape or the window system's close: the toast fades out and frees its place.
    hide();
}

void ZvToast::fadeOut()
{
    m_fadingOut = true;
    auto* fade = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    fade->setDuration(m_fadeOutDuration);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &ZvToast::hide_);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZvToast::hide_()
{
    m_closingWindow = true;
    close();
    m_closingWindow = false;
    if (!Remove(s_currentlyShown, this))
        return;
    m_elapsedTime = 0;
    m_fadingOut = false;
    emit closed();
    updateCurrentlyShowingPositionY();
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
    if (m_elapsedTime >= m_duration) {
        m_durationBarTimer->stop();
        return;
    }
    const double w = m_durationBarContainer->width();
    m_durationBarChunk->setFixedWidth(int(std::floor(w - double(m_elapsedTime) / m_duration * w)));
}

void ZvToast::enterEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_duration != 0 && m_durationTimer->isActive() && m_resetDurationOnHover) {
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
    if (m_duration != 0 && !m_durationTimer->isActive() && m_resetDurationOnHover) {
        m_durationTimer->start(m_duration);
        if (m_showDurationBar)
            m_durationBarTimer->start(sc_durationBarUpdateInterval);
    }
}

// ---- layout and colours ----

void ZvToast::updateStylesheet()
{
    m_notification->setStyleSheet(QStringLiteral("background: %1;border-radius: %2px; ")
                                      .arg(m_backgroundColor.name())
                                      .arg(m_borderRadius));
    m_durationBar->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 100);border-radius: %4px;")
                                     .arg(m_durationBarColor.red())
                                     .arg(m_durationBarColor.green())
                                     .arg(m_durationBarColor.blue())
                                     .arg(m_borderRadius));
    m_durationBarChunk->setStyleSheet(
        QStringLiteral("background: rgba(%1, %2, %3, 255);border-bottom-left-radius: %4px; "
                       "border-bottom-right-radius: %5px;")
            .arg(m_durationBarColor.red())
            .arg(m_durationBarColor.green())
            .arg(m_durationBarColor.blue())
            .arg(m_borderRadius)
            .arg(m_duration != 0 ? 0 : m_borderRadius));
    m_iconSeparator->setStyleSheet(QStringLiteral("background: %1;").arg(m_iconSeparatorColor.name()));
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_titleColor.name()));
    m_textLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_textColor.name()));
}

void ZvToast::setupUI()
{
    updateStylesheet();

    const QMargins& M = m_margins;
    const QMargins& IM = m_iconMargins;
    const QMargins& ISM = m_iconSectionMargins;
    const QMargins& TSM = m_textSectionMargins;
    const QMargins& CM = m_closeButtonMargins;
    const QSize minSize = minimumSize();
    const QSize maxSize = maximumSize();
    const bool hasTitle = !m_title.isEmpty();
    const bool hasText = !m_text.isEmpty();

    const QSize titleSize = Measure(m_titleFont, m_title);
    const QSize textSize = Measure(m_textFont, m_text);
    int titleWidth = titleSize.width() + 1;
    int textWidth = textSize.width() + 1;
    int th = titleSize.height();
    int xh = textSize.height();

    const int s = (hasTitle && hasText) ? m_textSectionSpacing : 0;
    const int b = m_showDurationBar ? m_durationBarContainer->height() : 0;
    const int separatorWidth = m_iconSeparator->width();
    const int iconW = m_iconSize.width();
    const int iconH = m_iconSize.height();

    int T = TSM.top() + th + s + xh + TSM.bottom();
    int IW = 0;
    int IH = 0;
    if (m_showIcon) {
        IW = IM.left() + iconW + IM.right() + ISM.left() + separatorWidth + ISM.right();
        IH = ISM.top() + IM.top() + iconH + IM.bottom() + ISM.bottom();
    }
    int CW = 0;
    int CH = CM.top() + CM.bottom();
    if (m_showCloseButton) {
        CW = CM.left() + m_closeButtonSize.width() + CM.right();
        CH = CM.top() + m_closeButtonSize.height() + CM.bottom();
    }

    const int D = qMax(titleWidth, textWidth);
    int w = M.left() + IW + TSM.left() + D + TSM.right() + CW + M.right();
    int H = M.top() + qMax(T, qMax(IH, CH)) + M.bottom();

    if (maxSize.width() < w) {
        // Too wide: both texts wrap within the room left beside the icon and the button.
        const int A = maxSize.width() - w + D;
        if (A >= 1)
            titleWidth = A;
        const int textRoom = maxSize.width() - w + qMax(textWidth, titleWidth);
        if (textRoom >= 1)
            textWidth = textRoom;
        m_titleLabel->setWordWrap(true);
        m_textLabel->setWordWrap(true);
        m_titleLabel->setMinimumWidth(titleWidth);
        m_textLabel->setMinimumWidth(textWidth);
        if (hasTitle)
            th = m_titleLabel->heightForWidth(titleWidth);
        if (hasText)
            xh = m_textLabel->heightForWidth(textWidth);
        m_titleLabel->setFixedSize(titleWidth, th);
        m_textLabel->setFixedSize(textWidth, xh);
        w = maxSize.width();
        T = TSM.top() + th + s + xh + TSM.bottom();
        H = M.top() + qMax(T, qMax(IH, CH)) + M.bottom();
    }

    H += b;

    int v = 0;
    if (H < minSize.height()) {
        // Too short: the texts wrap at the narrowest width that still fills the height.
        m_titleLabel->setWordWrap(true);
        m_textLabel->setWordWrap(true);
        const int wmin = qMax(
            QFontMetrics(m_titleFont).boundingRect(QRect(), Qt::TextWordWrap, m_title).width(),
            QFontMetrics(m_textFont).boundingRect(QRect(), Qt::TextWordWrap, m_text).width());
        auto layoutAt = [&](int width, int& tw, int& twh, int& xw, int& xwh, int& t, int& h) {
            const QSize ts = MeasureWrapped(m_titleFont, m_title, width);
            const QSize xs = MeasureWrapped(m_textFont, m_text, width);
            tw = ts.width();
            xw = xs.width();
            twh = ts.height();
            xwh = xs.height();
            t = TSM.top() + twh + s + xwh + TSM.bottom();
            h = M.top() + b + qMax(t, qMax(IH, CH)) + M.bottom();
        };
        int tw = 0, twh = 0, xw = 0, xwh = 0, t = 0, h = 0;
        layoutAt(wmin, tw, twh, xw, xwh, t, h);
        for (int width = wmin; width <= w; ++width) {
            int ntw = 0, ntwh = 0, nxw = 0, nxwh = 0, nt = 0, nh = 0;
            layoutAt(width, ntw, ntwh, nxw, nxwh, nt, nh);
            if (nh < minSize.height())
                break;
            tw = ntw;
            twh = ntwh;
            xw = nxw;
            xwh = nxwh;
            t = nt;
            h = nh;
        }
        titleWidth = tw;
        textWidth = xw;
        th = twh;
        xh = xwh;
        T = t;
        H = h;
        w = M.left() + IW + TSM.left() + qMax(titleWidth, textWidth) + TSM.right() + CW + M.right();
        if (H < minSize.height()) {
            v = (minSize.height() - H) / 2;
            H = minSize.height();
        }
    }

    w = qMax(w, minSize.width());
    int u = 0;
    if (H > maxSize.height()) {
        u = (H - maxSize.height()) / 2;
        H = maxSize.height();
    }

    for (int k = 1; k <= 5; ++k) {
        m_dropShadowLayers[k - 1]->setFixedSize(w + 12 - 2 * k, H + 12 - 2 * k);
        m_dropShadowLayers[k - 1]->move(k - 1, k - 1);
    }
    QWidget::setFixedSize(w + 2 * sc_dropShadowSize, H + 2 * sc_dropShadowSize);
    m_notification->setFixedSize(w, H);
    m_notification->move(sc_dropShadowSize, sc_dropShadowSize);
    m_notification->raise();
    const int K = qMax(T, qMax(IH, CH));

    if (m_showIcon) {
        m_iconWidget->show();
        m_iconSeparator->show();
        m_iconWidget->move(M.left() + ISM.left() + IM.left(),
                           (K - IH) / 2 + ISM.top() + M.top() + IM.top() - u);
        m_iconSeparator->setFixedHeight(T);
        m_iconSeparator->move(M.left() + ISM.left() + IM.left() + iconW + IM.right(),
                              ISM.top() + M.top() + v - u);
    } else {
        m_iconWidget->hide();
        m_iconSeparator->hide();
    }

    const int labelWidth = qMax(titleWidth, textWidth);
    m_titleLabel->setFixedSize(labelWidth, th);
    m_textLabel->setFixedSize(labelWidth, xh);
    const int labelX = m_showIcon ? M.left() + ISM.left() + IM.left() + iconW + IM.right()
                                        + separatorWidth + ISM.right() + TSM.left()
                                  : M.left() + TSM.left();
    int titleY = (K - T) / 2 + TSM.top() + M.top() + v - u;
    int textY = titleY + th + s;
    if (!hasTitle && hasText)
        textY = (H - (xh + b)) / 2;
    else if (hasTitle && !hasText)
        titleY = (H - (th + b)) / 2;
    m_titleLabel->move(labelX, titleY);
    m_textLabel->move(labelX, textY);

    if (m_showCloseButton) {
        m_closeButton->show();
        const int cw = m_closeButtonSize.width();
        const int chh = m_closeButtonSize.height();
        const int cx = w - (CM.right() + cw + M.right());
        switch (m_closeButtonAlignment) {
        case ToastButtonAlignment::Top:
            m_closeButton->move(cx, CM.top() + M.top());
            break;
        case ToastButtonAlignment::Middle:
            m_closeButton->move(cx, (H - (chh + b)) / 2);
            break;
        case ToastButtonAlignment::Bottom:
            m_closeButton->move(cx, H - (chh + b + CM.bottom() + M.bottom()));
            break;
        default:
            break;
        }
    } else {
        m_closeButton->hide();
    }

    if (m_showDurationBar) {
        m_durationBarContainer->show();
        m_durationBarContainer->setFixedWidth(w);
        m_durationBarContainer->move(0, H - b);
        m_durationBar->setFixedWidth(w);
        m_durationBarChunk->setFixedWidth(w);
    } else {
        m_durationBarContainer->hide();
    }
}

} // namespace ZvWidgets
