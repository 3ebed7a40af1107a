// The per-toast settings of ZvToast: each is ignored once the toast is shown.

#include "ZvToast.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace ZvWidgets {

// Negative values are stored as 0, so later code has a single value for "no time limit".
void ZvToast::setDuration(int duration)
{
    if (m_shown)
        return;
    m_duration = qMax(0, duration);
}

// Stores the flag only. setupUI decides from it whether the bar is shown and whether its height
// counts.
void ZvToast::setShowDurationBar(bool enabled)
{
    if (!m_shown)
        m_showDurationBar = enabled;
}

// The string is kept in the member and in the label because setupUI uses both: it measures m_title
// for the natural size and asks the label for its wrapped height. The two must stay equal.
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

// Keeps the untinted picture in m_icon and puts a tinted copy on the widget. A null pixmap clears
// the button's icon, and recolorButton then has nothing to do.
void ZvToast::setIcon(const QPixmap& icon)
{
    if (m_shown)
        return;
    m_icon = icon;
    m_iconWidget->setIcon(QIcon(icon));
    recolorButton(m_iconWidget, m_iconColor);
}

// The guard against a shown toast lies in the overload called here.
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
    // Starts again from the stored picture. recolorButton replaces the button's icon with a
    // rendering at the current icon size, so growing from 18 to 32 pixels would otherwise be stuck
    // with the 18 pixel copy. The new icon size has to be set before this call.
    setIcon(m_icon);
}

// Works before or after setIcon: without a picture only the colour is stored, and setIcon applies
// it later.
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
    // Switched off by a width of 0 instead of hide(), because setupUI shows the separator along
    // with the icon and takes its room from the widget's width.
    m_iconSeparator->setFixedWidth(enabled ? m_iconSeparatorWidth : 0);
}

void ZvToast::setIconSeparatorWidth(int width)
{
    if (m_shown)
        return;
    m_iconSeparatorWidth = width;
    // While the separator is off the new width is only remembered; setShowIconSeparator(true)
    // applies it.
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

// With the button off, setupUI gives its section no width and leaves that room out of the toast.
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
    // Rebuilds the tinted copy from the stored picture at the new size, as setIconSize does.
    setCloseButtonIcon(m_closeButtonIcon);
}

// The member feeds the layout sums and the fixed size shapes the button itself, so both change
// together. The icon size is separate and stays as it is.
void ZvToast::setCloseButtonSize(const QSize& size)
{
    if (m_shown)
        return;
    m_closeButtonSize = size;
    m_closeButton->setFixedSize(size);
}

// Goes through setCloseButtonSize, which checks m_shown and resizes the button; the height is
// carried over.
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

// Tints the picture already on the button and stores the colour for pictures set later.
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
    // Stored first, because applyWindowFlags takes no argument and so cannot be told the new
    // value.
    m_stayOnTop = enabled;
    applyWindowFlags();
}

// Reaches the notification and the duration bar through updateStylesheet, so nothing changes on
// the widgets yet.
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

// Needed in both places: setupUI measures with m_titleFont, while the label draws and computes its
// wrapped height with its own font. If they differed, the text would no longer fit its label.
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

// Defines five setters for one group of margins by pasting Name into the function names.
// IconMargin with m_iconMargins yields setIconMargins, setIconMarginLeft, setIconMarginTop,
// setIconMarginRight and setIconMarginBottom. The setters for one side leave the other three
// unchanged, and negative values are accepted. Each name must match a declaration in the class.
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

// Goes through the public setters, so the widgets are updated along with the members. Title, text,
// fonts, margins and durations are left alone.
void ZvToast::applyPreset(ToastPreset preset)
{
    if (m_shown)
        return;
    const int value = int(preset);
    const QColor accents[] = {sc_successAccentColor, sc_warningAccentColor, sc_errorAccentColor,
                              sc_informationAccentColor};
    // A number outside 0 to 7, possible through a cast, leaves icon and colours as they were; the
    // display switches below are still set.
    if (value >= 0 && value <= 7) {
        // WarningDark is 5: 5 % 4 = 1 picks the warning icon and the second accent, and 5 >= 4
        // picks the dark palette.
        setIcon(ToastIcon(value % 4));
        // Follows setIcon, which has tinted the picture with the previous colour; this call tints
        // it with the accent.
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

// Unlike the other setters these do not look at m_shown. Equal bounds make setupUI wrap, stretch
// or cut the content towards this size; the shadow is added on top, so the window becomes 10
// pixels wider and higher.
void ZvToast::setFixedSize(const QSize& size)
{
    setMinimumSize(size);
    setMaximumSize(size);
}

void ZvToast::setFixedSize(int width, int height)
{
    setFixedSize(QSize(width, height));
}

// Leaves the height bounds untouched, so wrapped texts can still make the toast higher.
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

// Replaces the button's icon with one tinted copy, rendered at the button's present icon size.
// Other sizes the icon may have held are lost, which is why the size setters begin again from the
// stored pixmap.
void ZvToast::recolorButton(QPushButton* button, const QColor& color)
{
    const QPixmap current = button->icon().pixmap(button->iconSize());
    // A button without an icon yields a null pixmap and is left as it is, so colours can be set
    // before any picture.
    if (current.isNull())
        return;
    button->setIcon(QIcon(QPixmap::fromImage(recolorImage(current.toImage(), color))));
}

} // namespace ZvWidgets
