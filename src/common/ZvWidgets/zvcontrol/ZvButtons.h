#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;
class QTimer;

namespace ZvWidgets {

class ZvWaitingSpinnerWidget;

// A push button with a busy state: a small spinner and a busy text replace the button text
// and the button is disabled.
class ZVWIDGETS_EXPORT ZvGifButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString gifPath READ gifPath WRITE setGifPath)
    Q_PROPERTY(int gifStep READ gifStep WRITE setGifStep)
public:
    explicit ZvGifButton(QWidget* parent = nullptr);

    void SetButtonText(const QString& normal, const QString& busy);
    void StartAnimation();
    void StopAnimation();

    QString gifPath() const { return m_gifPath; }
    void setGifPath(const QString& path) { m_gifPath = path; }
    int gifStep() const { return m_gifStep; }
    void setGifStep(int step) { m_gifStep = step; }

    QLabel* textLabel() const { return m_textLabel; }
    ZvWaitingSpinnerWidget* spinner() const { return m_spinner; }

private:
    void InitView();

    QLabel* m_textLabel = nullptr;
    ZvWaitingSpinnerWidget* m_spinner = nullptr;
    QString m_normalText;
    QString m_busyText;
    QString m_gifPath;
    int m_gifStep = 12;
};

// A push button with a disabled busy state: either a countdown of seconds ("%1 s", one second
// less per tick, ending on 0) or a text followed by cycling dots.
class ZVWIDGETS_EXPORT ZvAnimationButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZvAnimationButton(QWidget* parent = nullptr);

    void SetAnimationText(const QString& normal, const QString& animation);
    // Seconds 0 (or less) selects the dots, any other value the countdown.
    void SetAnimationSecond(const QString& normal, int seconds);
    void StartAnimation();
    void StopAnimation();

    QTimer* tickTimer() const { return m_timer; }
    QTimer* restoreTimer() const { return m_restoreTimer; }
    int seconds() const { return m_seconds; }

public slots:
    void SlotTimeOut();

private:
    void InitView();
    void Restore();
    QString CountText(int seconds) const;

    QString m_normalText;
    QString m_animationText;
    QTimer* m_timer = nullptr;
    QTimer* m_restoreTimer = nullptr;
    int m_seconds = 0;
    int m_counter = 0;
};

// A push button with an icon label at the left whose image changes when it is disabled.
class ZVWIDGETS_EXPORT ZvImageButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(QString iconNormal READ iconNormal WRITE setIconNormal)
    Q_PROPERTY(QString iconDisable READ iconDisable WRITE setIconDisable)
    Q_PROPERTY(int leftMargin READ leftMargin WRITE setLeftMargin)
public:
    explicit ZvImageButton(QWidget* parent = nullptr);
    explicit ZvImageButton(const QString& text, QWidget* parent = nullptr);

    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size) { m_iconSize = size; }
    QString iconNormal() const { return m_iconNormal; }
    void setIconNormal(const QString& path);
    QString iconDisable() const { return m_iconDisable; }
    void setIconDisable(const QString& path);
    int leftMargin() const { return m_leftMargin; }
    void setLeftMargin(int margin) { m_leftMargin = margin; }

    void UpdateStyle();
    QLabel* iconLabel() const { return m_iconLabel; }

private:
    void InitView();

    QLabel* m_iconLabel = nullptr;
    QSize m_iconSize = QSize(24, 24);
    QString m_iconNormal;
    QString m_iconDisable;
    int m_leftMargin = 4;
};

// Sets a label's style sheet to the two border images of the enabled and disabled states.
ZVWIDGETS_EXPORT void updateStyle(QLabel* label, const QString& normal, const QString& disable);

// A push button that signals when the mouse enters or leaves it.
class ZVWIDGETS_EXPORT ZvHoverButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZvHoverButton(QWidget* parent = nullptr);

signals:
    void SignalEnterEvent();
    void SignalLeaveEvent();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A push button with a small badge "label_dot" in its top-right corner.
class ZVWIDGETS_EXPORT ZvDotButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZvDotButton(QWidget* parent = nullptr);
    void SetDotVisible(bool visible);
    bool IsDotVisible() const;

private:
    void InitView();
    QLabel* m_dot = nullptr;
};

// A widget with a drop shadow of a settable colour; no shadow until a colour is set.
class ZVWIDGETS_EXPORT ZvShadowWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
public:
    explicit ZvShadowWidget(QWidget* parent = nullptr);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(QColor color);
    QGraphicsDropShadowEffect* shadowEffect() const { return m_effect; }

private:
    QGraphicsDropShadowEffect* m_effect = nullptr;
    QColor m_shadowColor;
};

// One push button inside a shadow container, with forwarding setters.
class ZVWIDGETS_EXPORT ZvShadowButton : public ZvShadowWidget
{
    Q_OBJECT
public:
    explicit ZvShadowButton(QWidget* parent = nullptr);

    void SetButtonObjectName(const QString& name);
    void SetButtonText(const QString& text);
    void SetButtonMinimumWidth(int width);
    void SetButtonFixedHeight(int height);
    // An animated click lasting msec milliseconds; the signal follows when it completes.
    void ButtonAnimateClick(int msec);
    QPushButton* button() const { return m_button; }

signals:
    void SignalButtonClicked();

private:
    void InitView();
    void InitConnect();

    QPushButton* m_button = nullptr;
};

} // namespace ZvWidgets
