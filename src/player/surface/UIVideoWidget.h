#pragma once

#include <QList>
#include <QString>

class AVListBox;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSplitter;
class QStackedWidget;
class QWidget;

namespace ZvWidgets {
class ZvHandleSlider;
class ZvMenu;
} // namespace ZvWidgets

// The widget tree of the player surface: pages (home, audio, the engine's video), the transport
// toolbar with the position slider, the playlist panel and the context menu. The surface holds
// it by value; every widget is a child of the surface.
class UIVideoWidget
{
public:
    // The pages of the page stack: the home page shows while nothing is open; the engine's
    // video widget is added as the third page when the engine is initialised.
    enum Page
    {
        kPageHome = 0,
        kPageAudio = 1,
        kPageVideo = 2,
    };

    // skinPath: the theme folder the menu icons come from.
    void setupUi(QWidget* surface, const QString& skinPath);

    QSplitter* splitterOuter = nullptr;
    QSplitter* splitterInner = nullptr;
    QStackedWidget* stackedPages = nullptr;
    QStackedWidget* stackedToolbar = nullptr;
    QStackedWidget* stackedList = nullptr;

    QWidget* widgetHome = nullptr;
    QPushButton* btnFile = nullptr;
    QPushButton* btnFolder = nullptr;
    QPushButton* btnLink = nullptr;

    QWidget* widgetAudio = nullptr;
    QLabel* labelAudio = nullptr;

    QWidget* widgetTool = nullptr;
    QLabel* labelElapsed = nullptr;
    ZvWidgets::ZvHandleSlider* sliderPos = nullptr;
    QLabel* labelTotal = nullptr;
    QPushButton* buttonStop = nullptr;
    QPushButton* buttonPre = nullptr;
    QPushButton* buttonPlay = nullptr;
    QPushButton* buttonNext = nullptr;
    QPushButton* buttonVol = nullptr;
    QSlider* sliderVol = nullptr;
    QPushButton* buttonSpeed = nullptr;
    QPushButton* buttonSet = nullptr;
    QPushButton* buttonToolbox = nullptr;
    QPushButton* buttonCapture = nullptr;
    QPushButton* buttonFull = nullptr;
    QPushButton* buttonMini = nullptr;
    QPushButton* buttonList = nullptr;

    AVListBox* listBox = nullptr;

    ZvWidgets::ZvMenu* menuContext = nullptr;
    ZvWidgets::ZvMenu* menuSpeed = nullptr;
    QActionGroup* groupSpeed = nullptr;
    QAction* actionPlayPause = nullptr;
    QAction* actionForward = nullptr;
    QAction* actionBackward = nullptr;
    QAction* actionOpenFile = nullptr;
    QAction* actionOpenFolder = nullptr;
    QAction* actionOpenUrl = nullptr;
    QAction* actionPlaylists = nullptr;
    QAction* actionFullScreen = nullptr;
    QAction* actionNormal = nullptr;
    QAction* actionMiniplayer = nullptr;
    QAction* actionDisplay = nullptr;
    QAction* actionSound = nullptr;
    ZvWidgets::ZvMenu* menuSubtitle = nullptr;
    QAction* actionSubtitleTrack = nullptr;
    QAction* actionSubtitleOverlay = nullptr;
    QAction* actionSubtitleClose = nullptr;
    ZvWidgets::ZvMenu* menuABLoop = nullptr;
    QAction* actionPointA = nullptr;
    QAction* actionPointB = nullptr;
    QAction* actionClearAB = nullptr;
    // The media tools, each with its tool id as data.
    ZvWidgets::ZvMenu* menuTools = nullptr;
    QList<QAction*> actionTools;
    QAction* actionProperties = nullptr;

private:
    void CreateHome(QWidget* surface);
    void CreateAudio(QWidget* surface);
    void CreateToolBar(QWidget* surface);
    void CreateListBox(QWidget* surface);
    void CreateContextMenu(QWidget* surface, const QString& skinPath);
};
