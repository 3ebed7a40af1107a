#pragma once

#include <QObject>

class QAction;
class QSystemTrayIcon;
class QWidget;

namespace ZvWidgets {
class ZvMenu;
}

// The tray icon of the main window, made only where the desktop has a system tray: a click
// shows the window, its menu offers "Show Program" and "Exit Program".
class MainTray : public QObject
{
    Q_OBJECT
public:
    explicit MainTray(QWidget* window);
    ~MainTray() override;

    void UpdateText();

signals:
    void SignalSystemTrayClicked();
    void SignalClickedExit();

private:
    QSystemTrayIcon* m_tray = nullptr;
    ZvWidgets::ZvMenu* m_menu = nullptr;
    QAction* m_show = nullptr;
    QAction* m_exit = nullptr;
};
