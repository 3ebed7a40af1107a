#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

class MainTray;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace ZvWidgets {
class ZvMenu;
}

// The main window's menus, File, Window and Help, each command turned into a signal of its
// own. Where the desktop offers a global menu bar the menus live there; otherwise they pop up
// from the title bar's product button. The keys shown beside Open File, Open Folder, Open URL
// and Properties are served by the player surface: the menu shows them without binding them,
// so each key has one live binding. The tray icon with its small menu is made by
// InitSystemTray where the desktop has a system tray.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    explicit MainMenu(QObject* parent = nullptr);
    ~MainMenu() override;

    // Builds the menus once; productButton is where they pop up from without a global menu bar.
    void LoadMenuBar(QWidget* parent, QPushButton* productButton);
    void LoadFileMenu(QMenuBar* bar);
    void LoadWindowMenu(QMenuBar* bar);
    void InitConnect();
    // Every translated text again, and the menu bar's order File, Window, Help.
    void UpdateText();
    void InitSystemTray(QWidget* parent);

    // True when the menus are in the desktop's global menu bar.
    bool IsNativeMenuBar() const;
    QMenuBar* MenuBar() const { return m_menuBar; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QMenu* WindowMenu() const { return m_windowMenu; }
    QMenu* HelpMenu() const { return m_helpMenu; }
    // The title-bar pop-up holding the three menus; null in the global menu bar.
    QMenu* ProductMenu() const { return m_productMenu; }
    MainTray* Tray() const { return m_tray; }
    QAction* OpenFileAction() const { return m_actOpenFile; }
    QAction* PreferencesAction() const { return m_actSetting; }
    QAction* CreateLinkAction() const { return m_actCreateLink; }

signals:
    void SignalClickedSetting();
    void SignalClickedDefault();
    void SignalClickedCreateLink();
    void SignalClickedFeedback();
    void SignalClickedUpdate();
    void SignalClickedAbout();
    void SignalClickedOpenFile();
    void SignalClickedOpenFolder();
    void SignalClickedOpenUrl();
    void SignalClickedProperty();
    void SignalClickedMinimum();
    void SignalClickedZoom();
    void SignalClickedFullScreen();
    void SignalClickedTopWindow();
    void SignalSystemTrayClicked();
    void SignalClickedExit();

private:
    void PopupProductMenu();
    void FillBar();

    QMenuBar* m_menuBar = nullptr;
    QPointer<QPushButton> m_productButton;
    QMenu* m_productMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;

    QAction* m_actOpenFile = nullptr;
    QAction* m_actOpenFolder = nullptr;
    QAction* m_actOpenUrl = nullptr;
    QAction* m_actProperty = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actMinimum = nullptr;
    QAction* m_actZoom = nullptr;
    QAction* m_actFullScreen = nullptr;
    QAction* m_actTopWindow = nullptr;
    QAction* m_actSetting = nullptr;
    QAction* m_actDefault = nullptr;
    QAction* m_actCreateLink = nullptr;
    QAction* m_actFeedback = nullptr;
    QAction* m_actUpdate = nullptr;
    QAction* m_actAbout = nullptr;

    MainTray* m_tray = nullptr;
    bool m_connected = false;
};
