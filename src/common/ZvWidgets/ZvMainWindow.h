#pragma once

#include "zvwidgets_global.h"

#include <QMainWindow>

namespace QWK {
class WidgetWindowAgent;
}

namespace ZvWidgets {

// Frameless main-window base with system-button registration, centring and bring-to-front.
class ZVWIDGETS_EXPORT ZvMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZvMainWindow(QWidget* parent = nullptr);

    // Installs the frameless window agent unless the window has one.
    void installWindowAgent();
    QWK::WidgetWindowAgent* windowAgent() const;

    void registMaxButton(QWidget* button);
    void registTitleBar(QWidget* bar);
    void registHitTestVisible(QWidget* widget, bool visible);
    // Shows or hides the window's system buttons ("no-system-buttons").
    void setSystemButtonsVisible(bool visible);

    void moveToCenter();
    // Puts a normal (not maximised, not full-screen) window wholly on the work area of its
    // screen: shrunk to the area when larger (never below its minimum size), then moved in.
    void keepOnWorkArea();
    void bringToFront();

private:
    QWK::WidgetWindowAgent* m_agent = nullptr;
};

} // namespace ZvWidgets
