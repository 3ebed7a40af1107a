/*
 * Puts an icon into the system tray whose click, or first menu entry, asks for the window and
 * whose second entry asks to exit; both go out as signals, so nothing here shows or closes the
 * window itself.
 */
#include "MainTray.h"

#include "ZvMenu.h"

#include <QAction>
#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

MainTray::MainTray(QWidget* window)
    : QObject(window)
{
    m_tray = new QSystemTrayIcon(this);
    m_tray->setIcon(window->windowIcon());
    m_tray->setToolTip(qApp->property("app_title").toString());
    m_menu = new ZvWidgets::ZvMenu(window);
    m_show = m_menu->addAction(QString());
    m_exit = m_menu->addAction(QString());
    m_tray->setContextMenu(m_menu);
    connect(m_show, &QAction::triggered, this, &MainTray::SignalSystemTrayClicked);
    connect(m_exit, &QAction::triggered, this, &MainTray::SignalClickedExit);
    // A right click arrives as Context and is left out, since it already opens the menu set above.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger
            || reason == QSystemTrayIcon::MiddleClick)
            emit SignalSystemTrayClicked();
    });
    // The actions were created without text and get their labels here.
    UpdateText();
    m_tray->show();
}

MainTray::~MainTray()
{
    m_tray->hide();
}

void MainTray::UpdateText()
{
    m_show->setText(QCoreApplication::translate("MainTranslate", "Show Program"));
    m_exit->setText(QCoreApplication::translate("MainTranslate", "Exit Program"));
}
