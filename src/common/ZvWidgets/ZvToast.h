/*
 * Declares a notification window together with the rules that all such windows share. Screen,
 * position, spacing, limit and the two lists of toasts are static, so a change to them concerns
 * every toast in the process; nothing here locks them, and like all widgets they belong to the GUI
 * thread. Look and behaviour are kept per object: the setters store values, some also pass them on
 * to the child widgets, and applyPreset goes through those same setters. setupUI then turns the
 * stored values, the measured texts and the widget's size bounds into a layout. The setters
 * therefore have to run before m_shown becomes true.
 */
#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QString>

#include <deque>

class QLabel;
class QPushButton;
class QTimer;
class QGraphicsOpacityEffect;

namespace ZvWidgets {

// Where the stack of toasts sits on its screen.
enum class ToastPosition
{
    BottomLeft = 0,
    BottomMiddle = 1,
    BottomRight = 2,
    TopLeft = 3,
    TopMiddle = 4,
    TopRight = 5,
    Center = 6,
};

// Icon, accent colour and palette in one call; the last four use the dark palette.
enum class ToastPreset
{
    // applyPreset relies on these numbers: the value modulo 4 selects icon and accent colour, so
    // the order must match ToastIcon and the accent array there.
    Success = 0,
    Warning = 1,
    Error = 2,
    Information = 3,
    // Values from 4 upwards select the dark palette. ErrorDark, 6, gives 6 % 4 = 2, the same icon
    // and accent as Error.
    SuccessDark = 4,
    WarningDark = 5,
    ErrorDark = 6,
    InformationDark = 7,
};

// The first four values have to keep the order of ToastPreset, because applyPreset casts a number
// from 0 to 3 straight to this type. Close lies outside that range, so no preset selects it as the
// icon.
enum class ToastIcon
{
    Success = 0,
    Warning = 1,
    Error = 2,
    Information = 3,
    Close = 4,
};

// Vertical place of the close button.
enum class ToastButtonAlignment
{
    Top = 0,
    // The only placement that ignores the close button's vertical margins; it centres the button
    // in the height above the duration bar.
    Middle = 1,
    Bottom = 2,
};

// A frameless notification window with a title, a text, an optional icon, a close button and
// a shrinking duration bar. Shown toasts stack at one place of a screen; at most
// getMaximumOnScreen() are shown at once and the others wait in a queue, first in, first out.
// A toast is shown once: the caller creates it, sets it up and calls show(); once it is on the
// screen its setters are ignored. It closes itself and is deleted afterwards.
class ZVWIDGETS_EXPORT ZvToast : public QDialog
{
    Q_OBJECT
public:
    explicit ZvToast(QWidget* parent = nullptr);
    ~ZvToast() override;

    // Class-wide settings.
    static int getMaximumOnScreen();
    static int getSpacing();
    static QPoint getOffset();
    static int getOffsetX();
    static int getOffsetY();
    static bool isAlwaysOnMainScreen();
    static QScreen* getFixedScreen();
    static ToastPosition getPosition();
    static int getCount();
    static int getVisibleCount();
    static int getQueuedCount();
    static void setMaximumOnScreen(int maximum);
    static void setSpacing(int spacing);
    static void setOffset(int x, int y);
    static void setOffsetX(int offsetX);
    static void setOffsetY(int offsetY);
    static void setAlwaysOnMainScreen(bool enabled);
    static void setFixedScreen(QScreen* screen);
    static void setPosition(ToastPosition position);
    static void reset();
    static void showNextInQueue();
    static void updateCurrentlyShowingPositionX();
    static void updateCurrentlyShowingPositionY();
    static void updateCurrentlyShowingPositionXY();
    static QPixmap getIconFromEnum(ToastIcon icon);
    static QImage recolorImage(QImage image, QColor color);
    static QString getCurrentDirectory();

    // Per-toast settings.
    int getDuration() const { return m_duration; }
    bool isShowDurationBar() const { return m_showDurationBar; }
    QString getTitle() const { return m_title; }
    QString getText() const { return m_text; }
    // The picture as it was given to setIcon. The tinted copy exists only on the icon widget.
    QPixmap getIcon() const { return m_icon; }
    bool isShowIcon() const { return m_showIcon; }
    QSize getIconSize() const { return m_iconSize; }
    QColor getIconColor() const { return m_iconColor; }
    bool isShowIconSeparator() const { return m_showIconSeparator; }
    // The stored width, which stays the same while the separator is switched off and takes no
    // room.
    int getIconSeparatorWidth() const { return m_iconSeparatorWidth; }
    QColor getIconSeparatorColor() const { return m_iconSeparatorColor; }
    QPixmap getCloseButtonIcon() const { return m_closeButtonIcon; }
    bool isShowCloseButton() const { return m_showCloseButton; }
    QSize getCloseButtonIconSize() const { return m_closeButtonIconSize; }
    QSize getCloseButtonSize() const { return m_closeButtonSize; }
    int getCloseButtonWidth() const { return m_closeButtonSize.width(); }
    int getCloseButtonHeight() const { return m_closeButtonSize.height(); }
    QColor getCloseButtonIconColor() const { return m_closeButtonIconColor; }
    ToastButtonAlignment getCloseButtonAlignment() const { return m_closeButtonAlignment; }
    int getFadeInDuration() const { return m_fadeInDuration; }
    int getFadeOutDuration() const { return m_fadeOutDuration; }
    bool isResetDurationOnHover() const { return m_resetDurationOnHover; }
    bool isStayOnTop() const { return m_stayOnTop; }
    int getBorderRadius() const { return m_borderRadius; }
    QColor getBackgroundColor() const { return m_backgroundColor; }
    QColor getTitleColor() const { return m_titleColor; }
    QColor getTextColor() const { return m_textColor; }
    QColor getDurationBarColor() const { return m_durationBarColor; }
    QFont getTitleFont() const { return m_titleFont; }
    QFont getTextFont() const { return m_textFont; }
    QMargins getMargins() const { return m_margins; }
    QMargins getIconMargins() const { return m_iconMargins; }
    QMargins getIconSectionMargins() const { return m_iconSectionMargins; }
    QMargins getTextSectionMargins() const { return m_textSectionMargins; }
    QMargins getCloseButtonMargins() const { return m_closeButtonMargins; }
    int getTextSectionSpacing() const { return m_textSectionSpacing; }

    // A negative duration counts as 0: the toast stays until it is closed.
    void setDuration(int duration);
    void setShowDurationBar(bool enabled);
    void setTitle(const QString& title);
    void setText(const QString& text);
    void setIcon(const QPixmap& icon);
    // Looks up the built-in picture and hands it to the QPixmap overload, so both forms follow the
    // same rules.
    void setIcon(ToastIcon icon);
    void setShowIcon(bool enabled);
    void setIconSize(const QSize& size);
    void setIconColor(const QColor& color);
    void setShowIconSeparator(bool enabled);
    void setIconSeparatorWidth(int width);
    void setIconSeparatorColor(const QColor& color);
    void setCloseButtonIcon(const QPixmap& icon);
    void setCloseButtonIcon(ToastIcon icon);
    void setShowCloseButton(bool enabled);
    void setCloseButtonIconSize(const QSize& size);
    void setCloseButtonSize(const QSize& size);
    void setCloseButtonWidth(int width);
    void setCloseButtonHeight(int height);
    void setCloseButtonAlignment(ToastButtonAlignment alignment);
    void setCloseButtonIconColor(const QColor& color);
    void setFadeInDuration(int duration);
    void setFadeOutDuration(int duration);
    void setResetDurationOnHover(bool enabled);
    void setStayOnTop(bool enabled);
    void setBorderRadius(int borderRadius);
    void setBackgroundColor(const QColor& color);
    void setTitleColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setDurationBarColor(const QColor& color);
    void setTitleFont(const QFont& font);
    void setTextFont(const QFont& font);
    void setMargins(const QMargins& margins);
    void setMarginLeft(int margin);
    void setMarginTop(int margin);
    void setMarginRight(int margin);
    void setMarginBottom(int margin);
    void setIconMargins(const QMargins& margins);
    void setIconMarginLeft(int margin);
    void setIconMarginTop(int margin);
    void setIconMarginRight(int margin);
    void setIconMarginBottom(int margin);
    void setIconSectionMargins(const QMargins& margins);
    void setIconSectionMarginLeft(int margin);
    void setIconSectionMarginTop(int margin);
    void setIconSectionMarginRight(int margin);
    void setIconSectionMarginBottom(int margin);
    void setTextSectionMargins(const QMargins& margins);
    void setTextSectionMarginLeft(int margin);
    void setTextSectionMarginTop(int margin);
    void setTextSectionMarginRight(int margin);
    void setTextSectionMarginBottom(int margin);
    void setCloseButtonMargins(const QMargins& margins);
    void setCloseButtonMarginLeft(int margin);
    void setCloseButtonMarginTop(int margin);
    void setCloseButtonMarginRight(int margin);
    void setCloseButtonMarginBottom(int margin);
    void setTextSectionSpacing(int spacing);
    // Overwrites the icon, the colours and the separator width, and switches icon, separator and
    // duration bar on. Individual choices for these have to be made after the call to survive it.
    void applyPreset(ToastPreset preset);

    // Bounds of the notification's size; they work also after show().
    void setFixedSize(const QSize& size);
    // These overloads hide the ones of QWidget. They set minimum and maximum, from which setupUI
    // later computes the real window size including the shadow.
    void setFixedSize(int width, int height);
    // Binds the width only; the height still follows from the texts, which wrap when they do not
    // fit.
    void setFixedWidth(int width);
    void setFixedHeight(int height);

    // The window position for the present stack (5 pixels outside the notification's corner).
    QPoint calculatePosition() const;
    ZvToast* getPredecessorToast() const;
    // Once this is true, the setters guarded by m_shown return without doing anything and without
    // reporting it.
    bool isShown() const { return m_shown; }

    void updatePositionXY();
    void updatePositionX();
    void updatePositionY();

    static constexpr int sc_updatePositionDuration = 200;
    static constexpr int sc_durationBarUpdateInterval = 5;
    // Pixels the window extends beyond the notification on each side. It is tied to the five
    // entries of m_dropShadowLayers and to the literal numbers in the shadow loop of setupUI;
    // change them together.
    static constexpr int sc_dropShadowSize = 5;
    // The four accent colours colour both the icon and the duration bar of a preset.
    static const QColor sc_successAccentColor;
    static const QColor sc_warningAccentColor;
    static const QColor sc_errorAccentColor;
    static const QColor sc_informationAccentColor;
    static const QColor sc_defaultAccentColor;
    // The light palette used by presets 0 to 3; the constants ending in Dark serve presets 4 to 7.
    static const QColor sc_defaultBackgroundColor;
    static const QColor sc_defaultTitleColor;
    static const QColor sc_defaultTextColor;
    static const QColor sc_defaultIconSeparatorColor;
    static const QColor sc_defaultCloseButtonIconColor;
    static const QColor sc_defaultBackgroundColorDark;
    static const QColor sc_defaultTitleColorDark;
    static const QColor sc_defaultTextColorDark;
    static const QColor sc_defaultIconSeparatorColorDark;
    static const QColor sc_defaultCloseButtonIconColorDark;

signals:
    void closed();

public slots:
    // QWidget::show() and hide() are not virtual, so these versions run only when called on a
    // ZvToast. A call through a QWidget or QDialog pointer reaches the base class instead.
    void show();
    void hide();

protected slots:
    void fadeOut();
    void hide_();
    void updateDurationBar();
    void deleteAndShowNextInQueue();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Reads the stored settings and the size bounds, then replaces those bounds with the final
    // window size.
    void setupUI();
    void updateStylesheet();

public slots:
    // Escape and a close by the window system end the toast like its close button.
    void reject() override;

private:
    void showNow();
    void showFromQueue();
    void slideTo(const QPoint& target, int duration);
    void applyWindowFlags();
    void UpdateText();
    static void recolorButton(QPushButton* button, const QColor& color);
    QRect parentScreenRect() const;

    static int s_maximumOnScreen;
    static int s_spacing;
    static int s_offsetX;
    static int s_offsetY;
    static ToastPosition s_position;
    static bool s_alwaysOnMainScreen;
    // Becomes null by itself when the screen object is destroyed, for example after a monitor is
    // unplugged.
    static QPointer<QScreen> s_fixedScreen;
    // Plain pointers in both lists: an entry does not clear itself when its toast is destroyed, so
    // a toast has to leave the lists before it goes.
    static std::deque<ZvToast*> s_currentlyShown;
    static std::deque<ZvToast*> s_queue;

    // 0 means no time limit. updateStylesheet also looks at this to choose the corner of the bar's
    // filled part.
    int m_duration = 5000;
    bool m_showDurationBar = true;
    QString m_title;
    QString m_text;
    QPixmap m_icon;
    // Off by default, so setIcon alone displays nothing; setShowIcon or applyPreset has to switch
    // the icon on.
    bool m_showIcon = false;
    QSize m_iconSize = QSize(18, 18);
    QColor m_iconColor;
    // Matters only together with the icon, because setupUI hides the separator whenever the icon
    // is hidden.
    bool m_showIconSeparator = true;
    int m_iconSeparatorWidth = 2;
    QColor m_iconSeparatorColor;
    QPixmap m_closeButtonIcon;
    bool m_showCloseButton = true;
    QSize m_closeButtonIconSize = QSize(10, 10);
    QSize m_closeButtonSize = QSize(24, 24);
    QColor m_closeButtonIconColor;
    ToastButtonAlignment m_closeButtonAlignment = ToastButtonAlignment::Top;
    int m_fadeInDuration = 250;
    int m_fadeOutDuration = 250;
    bool m_resetDurationOnHover = true;
    bool m_stayOnTop = true;
    int m_borderRadius = 0;
    QColor m_backgroundColor;
    QColor m_titleColor;
    QColor m_textColor;
    QColor m_durationBarColor;
    QFont m_titleFont;
    QFont m_textFont;
    // Left, top, right, bottom. With the other defaults and no icon, the fixed parts add up to 20
    // + 15 + 24 + 10 = 69 pixels beside the widest text.
    QMargins m_margins = QMargins(20, 18, 10, 18);
    QMargins m_iconMargins = QMargins(0, 0, 15, 0);
    QMargins m_iconSectionMargins = QMargins(0, 0, 15, 0);
    QMargins m_textSectionMargins = QMargins(0, 0, 15, 0);
    // Negative on purpose of the height sum: the 24 pixel button counts as 24 - 16 = 8, so it does
    // not make a toast with a single line of text taller. At the top it sits at 18 - 8 = 10.
    QMargins m_closeButtonMargins = QMargins(0, -8, 0, -8);
    // Counts only when both title and text are present.
    int m_textSectionSpacing = 8;

    // Kept as a QPointer so that it reads as null once the parent widget has been destroyed.
    QPointer<QWidget> m_parent;
    bool m_shown = false;
    bool m_fadingOut = false;
    bool m_closingWindow = false;
    int m_elapsedTime = 0;

    QLabel* m_notification = nullptr;
    // Entry 0 is the outermost and largest layer, entry 4 lies one pixel outside the notification.
    QWidget* m_dropShadowLayers[5] = {};
    QPushButton* m_closeButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    // A button rather than a label, which lets recolorButton serve both this and the close button.
    QPushButton* m_iconWidget = nullptr;
    // Its widget width carries the on/off state: 0 when the separator is switched off. setupUI
    // reads that width, not m_iconSeparatorWidth.
    QWidget* m_iconSeparator = nullptr;
    // setupUI takes the bar's height from this widget and never sets it, so it has to be fixed
    // before the layout runs.
    QWidget* m_durationBarContainer = nullptr;
    QWidget* m_durationBar = nullptr;
    // The opaque part drawn over the fainter m_durationBar; setupUI starts it at full width.
    QWidget* m_durationBarChunk = nullptr;
    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
    QTimer* m_durationTimer = nullptr;
    QTimer* m_durationBarTimer = nullptr;
};

} // namespace ZvWidgets
