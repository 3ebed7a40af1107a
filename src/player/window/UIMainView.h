#pragma once

#include <QCoreApplication>

class MainView;
class QPushButton;
class QLabel;
class QSplitter;
class QStackedWidget;
class QWidget;
class VideoWidget;

namespace ZvWidgets {
class ZvWindowBar;
class ZvElidedLabel;
} // namespace ZvWidgets

// The widget tree of the main window: a vertical splitter with the title stack (holding the
// title bar while it is docked) above the player surface.
class UIMainView
{
    Q_DECLARE_TR_FUNCTIONS(MainTranslate)
public:
    void setupUi(MainView* window);
    void CreateTitleBar(QWidget* parent);

    QSplitter* splitter = nullptr;
    QStackedWidget* titleStack = nullptr;
    ZvWidgets::ZvWindowBar* titleBar = nullptr;
    QPushButton* buttonPin = nullptr;
    QPushButton* buttonExitFull = nullptr;
    QPushButton* buttonClose = nullptr;
    QLabel* labelLogo = nullptr;
    QPushButton* buttonProduct = nullptr;
    ZvWidgets::ZvElidedLabel* labelText = nullptr;
    VideoWidget* videoWidget = nullptr;
};
