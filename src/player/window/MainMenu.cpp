/*
 * Builds the File, Window and Help menus and passes each chosen entry on as a signal of MainMenu,
 * leaving the command itself to whoever listens. LoadMenuBar creates the menus with empty texts,
 * UpdateText fills in the translated words, and FillBar puts the same three menus on the menu bar
 * and, where there is no native one, into a pop-up on the product button. InitConnect ties entries
 * to signals once, so the menus must exist by then. After a language change another UpdateText is
 * enough, and it also reaches the tray icon that InitSystemTray makes.
 */
#include "MainMenu.h"

#include "MainTray.h"
#include "ZvMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>

namespace {

QString MainText(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

QString CoreText(const char* text)
{
    return QCoreApplication::translate("CoreTranslate", text);
}

// The key is shown in the menu; the player surface serves it. A widget-context shortcut only
// acts while its menu has the focus (the surface's window shortcut is inactive then), so a key
// never has two live bindings.
void ShowKey(QAction* action, const QKeySequence& key)
{
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    // Some platforms leave shortcuts out of pop-up menus unless asked, and the product button
    // opens these menus as a pop-up.
    action->setShortcutVisibleInContextMenu(true);
}

} // namespace

MainMenu::MainMenu(QObject* parent)
    : QObject(parent)
{
}

MainMenu::~MainMenu() = default;

void MainMenu::LoadMenuBar(QWidget* parent, QPushButton* productButton)
{
    // The help menu is built last, so its presence means that the whole bar is there and a second
    // call changes nothing.
    if (m_helpMenu)
        return;
    m_menuBar = new QMenuBar(parent);
    m_menuBar->setObjectName(QStringLiteral("menu_bar_main"));
    m_productButton = productButton;

    LoadFileMenu(m_menuBar);
    LoadWindowMenu(m_menuBar);

    m_helpMenu = new QMenu(m_menuBar);
    m_helpMenu->setObjectName(QStringLiteral("menu_help"));
    m_actSetting = m_helpMenu->addAction(QString());
    // Menu roles matter where the platform has an application menu: Qt may move the entry there.
    // Elsewhere it stays in this menu.
    m_actSetting->setMenuRole(QAction::PreferencesRole);
    m_helpMenu->addSeparator();
    m_actDefault = m_helpMenu->addAction(QString());
    m_actCreateLink = m_helpMenu->addAction(QString());
    m_helpMenu->addSeparator();
    m_actFeedback = m_helpMenu->addAction(QString());
    m_actUpdate = m_helpMenu->addAction(QString());
    m_actAbout = m_helpMenu->addAction(QString());
    m_actAbout->setMenuRole(QAction::AboutRole);
    // Desktop links are not this desktop's way: the command stays hidden.
    m_actCreateLink->setVisible(false);
    m_menuBar->addMenu(m_helpMenu);

    if (!m_menuBar->isNativeMenuBar()) {
        // No global menu bar: the bar stays out of the window and the menus pop up from the
        // product button.
        m_menuBar->hide();
        if (m_productButton) {
            m_productMenu = new ZvWidgets::ZvMenu(m_productButton.data());
            m_productMenu->setObjectName(QStringLiteral("menu_product"));
            m_productButton->show();
            connect(m_productButton, &QPushButton::clicked, this, &MainMenu::PopupProductMenu);
        }
    }
    // The product menu is still empty here. UpdateText calls FillBar at its end, which puts the
    // three menus into it.
    UpdateText();
    InitConnect();
}

void MainMenu::LoadFileMenu(QMenuBar* bar)
{
    // The menu and its entries are made once, while adding to a bar happens on each call. A null
    // bar creates the menu without adding it.
    if (!m_fileMenu) {
        m_fileMenu = new QMenu(bar);
        m_fileMenu->setObjectName(QStringLiteral("menu_file"));
        m_actOpenFile = m_fileMenu->addAction(QString());
        ShowKey(m_actOpenFile, QKeySequence::Open);
        m_actOpenFolder = m_fileMenu->addAction(QString());
        ShowKey(m_actOpenFolder, QKeySequence(Qt::CTRL | Qt::Key_F));
        m_actOpenUrl = m_fileMenu->addAction(QString());
        ShowKey(m_actOpenUrl, QKeySequence(Qt::CTRL | Qt::Key_U));
        m_fileMenu->addSeparator();
        m_actProperty = m_fileMenu->addAction(QString());
        ShowKey(m_actProperty, QKeySequence(Qt::CTRL | Qt::Key_I));
        // This desktop has no application menu with a Quit item: the File menu ends the program.
        m_fileMenu->addSeparator();
        m_actExit = m_fileMenu->addAction(QString());
    }
    if (bar)
        bar->addMenu(m_fileMenu);
}

void MainMenu::LoadWindowMenu(QMenuBar* bar)
{
    if (!m_windowMenu) {
        m_windowMenu = new QMenu(bar);
        m_windowMenu->setObjectName(QStringLiteral("menu_window"));
        m_actMinimum = m_windowMenu->addAction(QString());
        m_actZoom = m_windowMenu->addAction(QString());
        m_actFullScreen = m_windowMenu->addAction(QString());
        // No key is set for the full screen and pin entries here. The flag makes one visible in
        // the pop-up once it is given.
        m_actFullScreen->setShortcutVisibleInContextMenu(true);
        m_windowMenu->addSeparator();
        m_actTopWindow = m_windowMenu->addAction(QString());
        m_actTopWindow->setShortcutVisibleInContextMenu(true);
    }
    if (bar)
        bar->addMenu(m_windowMenu);
}

void MainMenu::InitConnect()
{
    // Connections add up, so a second run would send each signal twice for one click.
    if (m_connected)
        return;
    m_connected = true;
    const struct
    {
        QAction* action;
        void (MainMenu::*signal)();
    } table[] = {
        {m_actOpenFile, &MainMenu::SignalClickedOpenFile},
        {m_actOpenFolder, &MainMenu::SignalClickedOpenFolder},
        {m_actOpenUrl, &MainMenu::SignalClickedOpenUrl},
        {m_actProperty, &MainMenu::SignalClickedProperty},
        {m_actExit, &MainMenu::SignalClickedExit},
        {m_actMinimum, &MainMenu::SignalClickedMinimum},
        {m_actZoom, &MainMenu::SignalClickedZoom},
        {m_actFullScreen, &MainMenu::SignalClickedFullScreen},
        {m_actTopWindow, &MainMenu::SignalClickedTopWindow},
        {m_actSetting, &MainMenu::SignalClickedSetting},
        {m_actDefault, &MainMenu::SignalClickedDefault},
        {m_actCreateLink, &MainMenu::SignalClickedCreateLink},
        {m_actFeedback, &MainMenu::SignalClickedFeedback},
        {m_actUpdate, &MainMenu::SignalClickedUpdate},
        {m_actAbout, &MainMenu::SignalClickedAbout},
    };
    for (const auto& entry : table) {
        // An entry that does not exist yet is passed over, and as m_connected is already set it
        // would not be connected later. All menus must therefore be built first.
        if (entry.action)
            connect(entry.action, &QAction::triggered, this, entry.signal);
    }
}

void MainMenu::FillBar()
{
    if (m_menuBar) {
        // Emptied first so that repeated calls do not list a menu twice. clear() only takes the
        // menus off the bar: each stays alive, as it owns the action that stands for it.
        m_menuBar->clear();
        for (QMenu* menu : {m_fileMenu, m_windowMenu, m_helpMenu}) {
            if (menu)
                m_menuBar->addMenu(menu);
        }
    }
    if (m_productMenu) {
        m_productMenu->clear();
        for (QMenu* menu : {m_fileMenu, m_windowMenu, m_helpMenu}) {
            if (menu)
                m_productMenu->addMenu(menu);
        }
    }
}

void MainMenu::UpdateText()
{
    // The entries are created together with their menu, so one check covers them all. This lets
    // the texts be updated before any menu is loaded.
    if (m_fileMenu) {
        m_fileMenu->setTitle(MainText("File"));
        m_actOpenFile->setText(MainText("Open File"));
        m_actOpenFolder->setText(MainText("Open Folder"));
        m_actOpenUrl->setText(MainText("Open URL"));
        m_actProperty->setText(MainText("Properties"));
        m_actExit->setText(MainText("Exit Program"));
    }
    if (m_windowMenu) {
        m_windowMenu->setTitle(MainText("Window"));
        m_actMinimum->setText(MainText("Minimize"));
        m_actZoom->setText(MainText("Zoom"));
        m_actFullScreen->setText(MainText("Toggle Full Screen"));
        m_actTopWindow->setText(MainText("Pin/Unpin"));
    }
    if (m_helpMenu) {
        m_helpMenu->setTitle(MainText("Help"));
        m_actSetting->setText(MainText("Preferences"));
        m_actDefault->setText(MainText("Set as Default Player"));
        m_actCreateLink->setText(MainText("Create Desktop Shortcut"));
        m_actFeedback->setText(CoreText("Feedback"));
        m_actUpdate->setText(CoreText("Check for Updates"));
        m_actAbout->setText(CoreText("About"));
    }
    FillBar();
    if (m_tray)
        m_tray->UpdateText();
}

void MainMenu::InitSystemTray(QWidget* parent)
{
    // Makes one tray at most, and none without a parent widget.
    if (m_tray || !parent)
        return;
    m_tray = new MainTray(parent);
    connect(m_tray, &MainTray::SignalSystemTrayClicked, this, &MainMenu::SignalSystemTrayClicked);
    // Exit from the tray and from the File menu end in the same signal, so the program has one way
    // to quit.
    connect(m_tray, &MainTray::SignalClickedExit, this, &MainMenu::SignalClickedExit);
}

bool MainMenu::IsNativeMenuBar() const
{
    // Also false before LoadMenuBar has run, so ask only after that.
    return m_menuBar && m_menuBar->isNativeMenuBar();
}

void MainMenu::PopupProductMenu()
{
    if (!m_productMenu || !m_productButton)
        return;
    // The point is the button's lower left corner, so the menu opens right below it. popup()
    // returns at once and does not wait for a choice.
    m_productMenu->popup(m_productButton->mapToGlobal(QPoint(0, m_productButton->height())));
}
