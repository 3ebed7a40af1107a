#pragma once

#include "zvwidgets_global.h"

#include <QWidget>

class QTimer;

namespace ZvWidgets {

// A translucent popup container. It closes when it loses activation, and in tool-tip mode
// also 200 ms after the mouse leaves it; a close of any origin hides it and emits
// SignalPopupClose(), so it can be shown again.
class ZVWIDGETS_EXPORT ZvPopupWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZvPopupWidget(QWidget* parent = nullptr);

    // true: a popup that grabs the input; false: a floating tool-tip window that does not
    // take focus.
    void setPopup(bool popup);
    bool isPopup() const { return m_popup; }
    void StartTimer(int msec);
    void StopTimer();

    QWidget* contentWidget() const { return m_content; }
    QTimer* closeTimer() const { return m_closeTimer; }

signals:
    void SignalPopupClose();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QWidget* CreateContent();

private:
    QWidget* m_content = nullptr;
    bool m_popup = true;
    bool m_hideOnClose = true;
    QTimer* m_closeTimer = nullptr;
};

// A translucent popup container with one content widget "widget_content".
class ZVWIDGETS_EXPORT ZvPopupBox : public QWidget
{
    Q_OBJECT
public:
    explicit ZvPopupBox(QWidget* parent = nullptr);
    QWidget* contentWidget() const { return m_content; }

protected:
    QWidget* createContent();

private:
    QWidget* m_content = nullptr;
};

} // namespace ZvWidgets
