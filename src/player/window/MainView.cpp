/*
 * Runs the player's top-level window: it switches between docked, floating, mini and full-screen
 * layouts, hides the bars that float over the picture, and decides whether closing hides the
 * window or quits. The video widget's DisplayMode is the shared state that most of this code
 * reads. ChangeDisplayMode writes it and lets two delayed slots follow, the video widget's first
 * and then this window's, which rearranges title bar, geometry and buttons. Geometry has to be
 * saved while the mode is still docked or floating, because saving is skipped in the other two.
 * Menu, tray and video commands arrive through the connections made in InitConnect.
 */
#include "MainView.h"

#include "AVToolBox.h"
#include "MainViewSettings.h"
#include "PlayerLog.h"
#include "SettingManager.h"
#include "SingleAppControl.h"
#include "VideoWidget.h"
#include "VideoWidgetShortcuts.h"
#include "ZvApplication.h"
#include "ZvLabels.h"
#include "ZvTipWidget.h"
#include "ZvTransWidget.h"
#include "ZvWidgetUtils.h"
#include "ZvWindowBar.h"
#include "cover/SubtitleMask.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

using MainViewSettings::GeneralBool;

MainView::MainView(QWidget* parent)
    : ZvMainView(parent)
{
    // Set before the menu and tray are built: MainTray reads the window's icon once, in its
    // constructor, so an icon set later would not reach the tray.
    setWindowIcon(QIcon(ZvApplication::s_instance
                            ? QStringLiteral("%1/app_logo.ico").arg(ZvApplication::s_instance->GetInfoDomainPath())
                            : QString()));
    setWindowTitle(qApp->property("app_title").toString());
    setAcceptDrops(true);
    // Qt sends HoverMove only to widgets with this attribute, and event() relies on it to bring
    // the bars back and start their timer.
    setAttribute(Qt::WA_Hover);

    ui.setupUi(this);
    registTitleBar(ui.titleBar);
    ui.videoWidget->SetFloatingTitleBar(ui.titleBar);
    registHitTestVisible(ui.buttonProduct, true);
    // The surface's keys (its shortcut handler) exist before the menu shows them.
    SurfaceShortcutHandler(ui.videoWidget);
    m_menu.LoadMenuBar(this, ui.buttonProduct);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_menu.InitSystemTray(this);

    InitConnect();
    // No mode change has been signalled yet, so the slot is called by hand: it lays out the title
    // bar for the starting mode and, when that is docked or floating, loads the window's size and
    // place.
    SlotDisplayModeChanged();
    UpdateTopButton();

    // Both calls wait for the event loop and have this window as context, so they are dropped if
    // it is destroyed within those seconds.
    QTimer::singleShot(1000, this, &MainView::SlotOpenApp);
    QTimer::singleShot(3000, this, &MainView::SlotApplyDefault);
}

MainView::~MainView()
{
    // closeEvent saves as well; this covers a window destroyed without being closed.
    saveWindowGeometry();
    // The mask is created without a parent, so no other object deletes it.
    delete m_subtitleMask;
    m_subtitleMask = nullptr;
    if (m_toolBox) {
        // Quitting while the tools window is open: it goes with the player.
        disconnect(m_toolBox, nullptr, this, nullptr);
        delete m_toolBox;
    }
    // Cut here instead of leaving it to QObject's destructor, which runs only after the MainView
    // part of the object is gone.
    if (SingleAppControl* control = SingleAppControl::Current()) {
        if (SingleAppReader* reader = control->Reader())
            disconnect(reader, nullptr, this, nullptr);
    }
}

void MainView::InitConnect()
{
    connect(this, &MainView::SignalSemaphoreWrite, this, &MainView::SlotSemaphoreWrite);
    connect(this, &MainView::SignalSessionLock, this, &MainView::SlotSessionLock);
    connect(this, &MainView::SignalSessionUnLock, this, &MainView::SlotSessionUnLock);
    connect(ui.buttonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.buttonPin, &QPushButton::clicked, this, &MainView::SlotClickedTop);
    connect(ui.buttonExitFull, &QPushButton::clicked, this, &MainView::SlotClickedExitFull);

    VideoWidget* video = ui.videoWidget;
    connect(&m_menu, &MainMenu::SignalClickedSetting, this, &MainView::SlotClickedSetting);
    connect(&m_menu, &MainMenu::SignalClickedDefault, this, &MainView::SlotClickedDefault);
    connect(&m_menu, &MainMenu::SignalClickedCreateLink, this, &MainView::SlotClickedCreateLink);
    connect(&m_menu, &MainMenu::SignalClickedFeedback, this, &ZvMainView::SlotClickedFeedback);
    connect(&m_menu, &MainMenu::SignalClickedUpdate, this, &ZvMainView::SlotClickedUpdate);
    connect(&m_menu, &MainMenu::SignalClickedAbout, this, &ZvMainView::SlotClickedAbout);
    connect(&m_menu, &MainMenu::SignalSystemTrayClicked, this, &MainView::SlotSystemTrayClicked);
    connect(&m_menu, &MainMenu::SignalClickedExit, this, &MainView::SlotClickedExit);
    connect(&m_menu, &MainMenu::SignalClickedOpenFile, video, &VideoWidget::SlotClickedOpenFile);
    connect(&m_menu, &MainMenu::SignalClickedOpenFolder, video, &VideoWidget::SlotClickedOpenFolder);
    connect(&m_menu, &MainMenu::SignalClickedOpenUrl, video, &VideoWidget::SlotClickedOpenUrl);
    connect(&m_menu, &MainMenu::SignalClickedProperty, video, &VideoWidget::SlotClickedInfo);
    connect(&m_menu, &MainMenu::SignalClickedMinimum, this, &QWidget::showMinimized);
    connect(&m_menu, &MainMenu::SignalClickedZoom, this, &MainView::SlotZoomWindow);
    connect(&m_menu, &MainMenu::SignalClickedFullScreen, video, &VideoWidget::SlotToggleFullScreen);
    // The command goes through the button so that its checked state flips before SlotClickedTop
    // reads it; calling the slot directly would apply the old state again.
    connect(&m_menu, &MainMenu::SignalClickedTopWindow, ui.buttonPin, [this] { ui.buttonPin->animateClick(); });

    connect(video, &VideoWidget::SignalDisplayModeWillChanged, this, &MainView::SlotDisplayModeWillChanged);
    connect(video, &VideoWidget::SignalDisplayModeChanged, this, &MainView::SlotDisplayModeChanged);
    // Queued: the title is updated from the event loop, after the code that emitted the signal has
    // returned, with the path that is current then.
    connect(video, &VideoWidget::SignalMediaFileChanged, this, &MainView::SlotMediaFileChanged, Qt::QueuedConnection);
    connect(video, &VideoWidget::SignalTopWindowActivated, ui.buttonPin, [this] { ui.buttonPin->animateClick(); });
    connect(video, &VideoWidget::SignalSetTitleBarVisible, this, &MainView::SlotSetTitleBarVisible);
    connect(video, &VideoWidget::SignalBringToFront, this, &ZvMainView::SlotBringToFront);
    connect(video, &VideoWidget::SignalRecoverTopStatus, this, &MainView::SlotRecoverTopStatus);
    connect(video, &VideoWidget::SignalClickedTool, this, &MainView::SlotClickedTool, Qt::QueuedConnection);
    connect(video, &VideoWidget::SignalBlockSubtitle, this, &MainView::SlotBlockSubtitle);
    connect(video, &VideoWidget::SignalUnblockSubtitle, this, &MainView::SlotUnblockSubtitle);
    connect(video, &VideoWidget::SignalToggleSubtitle, this, &MainView::SlotToggleSubtitle);

    if (ZvApplication* app = ZvApplication::s_instance) {
        connect(app, &ZvApplication::SignalAppActivateEvent, this, &MainView::SlotAppActivateEvent);
        connect(app, &ZvApplication::SignalAppQuitEvent, this, &MainView::SlotAppQuitEvent);
        connect(app, &ZvApplication::SignalOpenFileEvent, this, &MainView::SlotOpenFileEvent);
    }
}

// ---------------------------------------------------------------------------------------
// Display modes and geometry

void MainView::ChangeDisplayMode(int mode)
{
    // The field changes at once but the layout follows: the video widget's slot after 100 ms, this
    // window's after 200 ms, so the surface goes first. Code running in between, such as
    // changeEvent or a resize, already sees the new mode with the old layout.
    ui.videoWidget->DisplayMode = mode;
    QTimer::singleShot(100, ui.videoWidget, &VideoWidget::SlotDisplayModeChanged);
    QTimer::singleShot(200, this, &MainView::SlotDisplayModeChanged);
}

// Has to run while DisplayMode still holds the old mode: once it reads mini or full screen,
// saveWindowGeometry returns without saving and the way back would find an older geometry.
void MainView::SlotDisplayModeWillChanged()
{
    saveWindowGeometry();
}

void MainView::SlotDisplayModeChanged()
{
    const int mode = ui.videoWidget->DisplayMode;
    // The miniplayer has a fixed small size whatever its pages would ask for; other modes take
    // their minimum from the layout again.
    if (layout()) {
        layout()->setSizeConstraint(mode == VideoWidget::kModeMini ? QLayout::SetNoConstraint
                                              : QLayout::SetDefaultConstraint);
        // Lifting the constraint does not undo a minimum size already set, which could keep the
        // window larger than the 480 by 280 asked for below.
        if (mode == VideoWidget::kModeMini)
            setMinimumSize(0, 0);
    }
    switch (mode) {
    case VideoWidget::kModeDocked:
        loadWindowGeometry();
        SetupTitlebar(true);
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        break;
    case VideoWidget::kModeFloating:
        loadWindowGeometry();
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        break;
    case VideoWidget::kModeMini:
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        // Leaves a maximized or full-screen state first, so that the fixed size applies to a
        // normal window.
        showNormal();
        resize(480, 280);
        moveToCenter();
        break;
    case VideoWidget::kModeFullScreen:
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->hide();
        ui.buttonExitFull->show();
        // The state change may come back through changeEvent, which asks for this mode once more.
        // The window is full screen by then, so the second call changes no state and the round
        // ends.
        showFullScreen();
        break;
    default:
        break;
    }
    // The miniplayer has no system buttons, so its own close button stands in for them there.
    ui.buttonClose->setVisible(mode == VideoWidget::kModeMini);
    setSystemButtonsVisible(mode != VideoWidget::kModeMini);
    if (mode == VideoWidget::kModeDocked) {
        StopAnimationTimer();
    } else {
        // The bars hide after a rest also when the pointer has not moved since the change (a
        // key that went full screen): the rest is counted from now.
        m_bPointerMoved = false;
        // StartAnimationTimer leaves a running timer alone, so it is stopped first. Otherwise a
        // timer started 900 ms ago would hide the bars after 100 ms instead of the full 1000.
        StopAnimationTimer();
        StartAnimationTimer(1000);
    }
}

// Moves the one title bar between two homes: a page of titleStack with its own row when docked, or
// a direct child of the window lying over the picture. The index tests let it be called again for
// the same mode without adding or removing the bar twice.
void MainView::SetupTitlebar(bool docked)
{
    if (docked) {
        if (ui.titleStack->indexOf(ui.titleBar) < 0)
            ui.titleStack->addWidget(ui.titleBar);
        ui.titleStack->setCurrentWidget(ui.titleBar);
        ui.titleStack->show();
    } else {
        if (ui.titleStack->indexOf(ui.titleBar) >= 0)
            ui.titleStack->removeWidget(ui.titleBar);
        ui.titleStack->hide();
        // removeWidget takes the bar out of the stack's pages but leaves the stack as its parent,
        // and the stack has just been hidden; without a new parent the bar would stay hidden with
        // it.
        if (ui.titleBar->parentWidget() != this)
            ui.titleBar->setParent(this);
        ui.titleBar->raise();
    }
    // setParent hides a widget, so the bar has to be shown again.
    ui.titleBar->show();
    ZvWidgets::ZvWidgetUtils::RefreshStyle(ui.titleBar, "window_float", !docked);
}

// Outside docked mode no layout holds the bar, so it is placed by hand: at the splitter's corner,
// as wide as the splitter and 44 pixels high. The move and resize events call this to keep it
// there.
void MainView::AdjustTitlebar()
{
    if (ui.videoWidget->DisplayMode == VideoWidget::kModeDocked || !ui.splitter)
        return;
    ui.titleBar->move(ui.splitter->pos());
    ui.titleBar->resize(ui.splitter->width(), 44);
    ui.titleBar->raise();
}

void MainView::saveWindowGeometry()
{
    const int mode = ui.videoWidget->DisplayMode;
    // The sizes of these two modes are not recorded, so a return to docked or floating finds the
    // last normal geometry.
    if (mode == VideoWidget::kModeMini || mode == VideoWidget::kModeFullScreen)
        return;
    if (GeneralBool("remember_size")) {
        SettingManager::SetRecordValue(QStringLiteral("window_geometry"), saveGeometry());
        SettingManager::SetRecordValue(QStringLiteral("window_state"), saveState(0));
        SettingManager::SetRecordValue(QStringLiteral("window_maximized"), isMaximized());
        // Drops the copy in memory: if remembering is switched off before the next save, loading
        // takes the record just written and not an older copy.
        m_memValid = false;
    } else {
        // Empty values wipe what was recorded while remembering was on; a new start then finds no
        // geometry and falls back to 1080 by 660 in the centre.
        SettingManager::SetRecordValue(QStringLiteral("window_geometry"), QVariant());
        SettingManager::SetRecordValue(QStringLiteral("window_state"), QVariant());
        SettingManager::SetRecordValue(QStringLiteral("window_maximized"), QVariant());
        // Not remembered across runs, but a trip through full screen or the miniplayer
        // comes back to the same window.
        m_memGeometry = saveGeometry();
        m_memState = saveState(0);
        m_memMaximized = isMaximized();
        m_memValid = true;
    }
}

void MainView::loadWindowGeometry()
{
    QByteArray state;
    QByteArray geometry;
    bool maximized = false;
    // The copy in memory counts only while the size is not remembered across runs; in all other
    // cases the records decide, and they may be empty.
    if (!GeneralBool("remember_size") && m_memValid) {
        state = m_memState;
        geometry = m_memGeometry;
        maximized = m_memMaximized;
    } else {
        state = SettingManager::GetRecordValue(QStringLiteral("window_state")).toByteArray();
        geometry = SettingManager::GetRecordValue(QStringLiteral("window_geometry")).toByteArray();
        maximized = SettingManager::GetRecordValue(QStringLiteral("window_maximized")).toBool();
    }
    // The minimum size that keeps every control readable is in force before a remembered size
    // is applied, so a smaller one grows to it.
    if (layout())
        layout()->activate();
    // Read now because showNormal below clears the flag, and the delayed second pass depends on
    // it.
    const bool leavingFullScreen = windowState() & Qt::WindowFullScreen;
    if (!state.isEmpty())
        restoreState(state, 0);
    else
        showNormal();
    if (!geometry.isEmpty()) {
        if (maximized) {
            showMaximized();
        } else {
            // Still possible here when a saved state was restored above, since showNormal ran only
            // in the other branch.
            if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
                showNormal();
            restoreGeometry(geometry);
        }
    } else {
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            showNormal();
        resize(1080, 660);
        moveToCenter();
    }
    keepOnWorkArea();
    if (leavingFullScreen && !maximized) {
        // The window manager gives the normal state back a moment after the request and may
        // keep the full-screen size and place then: the geometry is applied once more after it.
        QTimer::singleShot(250, this, [this, geometry]() {
            // Within the 250 ms the user may have changed the mode or maximized or minimized the
            // window; applying the old geometry would undo that.
            const int mode = ui.videoWidget->DisplayMode;
            if ((mode != VideoWidget::kModeDocked && mode != VideoWidget::kModeFloating) ||
                (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
                return;
            if (!geometry.isEmpty()) {
                restoreGeometry(geometry);
            } else {
                resize(1080, 660);
                moveToCenter();
            }
            keepOnWorkArea();
        });
    }
}

// ---------------------------------------------------------------------------------------
// Floating bars

void MainView::SetBarsVisible(bool visible)
{
    QWidget* tool = ui.videoWidget->GetToolBarWidget();
    // Logged only when a visible toolbar is about to hide, so repeated hide requests add no
    // further lines.
    if (!visible && tool && tool->isVisible())
        ZV_PLAYER_LOG("floating bars hidden");
    ui.titleBar->setVisible(visible);
    if (tool)
        tool->setVisible(visible);
}

void MainView::StartAnimationTimer(int msec)
{
    if (!m_barTimer) {
        m_barTimer = new QTimer(this);
        connect(m_barTimer, &QTimer::timeout, this, &MainView::SlotAnimationTimeOut);
    }
    // HoverMove calls this again and again while the pointer moves. Restarting would push the tick
    // away each time; movement is noted in m_bPointerMoved instead and judged at the next tick.
    if (!m_barTimer->isActive())
        m_barTimer->start(msec);
}

void MainView::StopAnimationTimer()
{
    if (m_barTimer && m_barTimer->isActive())
        m_barTimer->stop();
}

bool MainView::IsAnimationTimerActive() const
{
    return m_barTimer && m_barTimer->isActive();
}

void MainView::SlotAnimationTimeOut()
{
    // The timer only runs while the pointer moves: a tick without movement ends it, and the
    // bars hide then when the surface allows it.
    if (!m_bPointerMoved) {
        StopAnimationTimer();
        // A pointer resting on a bar is using it (the seek slider's preview, a button's tip):
        // the bars stay until it moves again.
        if (ui.videoWidget->canHideToolbar() && ui.videoWidget->DisplayMode != VideoWidget::kModeDocked &&
            !PointerOnBars()) {
            SetBarsVisible(false);
            // event() gives the arrow back at the next hover movement.
            if (isFullScreen())
                setCursor(Qt::BlankCursor);
        }
    }
    // Each interval has to see movement of its own. If the timer starts at 0 s and the pointer
    // last moves at 0.3 s, the tick at 1 s clears the flag and the one at 2 s finds it clear and
    // hides the bars, 1.7 s after the movement.
    m_bPointerMoved = false;
}

bool MainView::PointerOnBars() const
{
    const QPoint pointer = QCursor::pos();
    for (QWidget* bar : {static_cast<QWidget*>(ui.titleBar), ui.videoWidget->GetToolBarWidget()}) {
        // Compared in global coordinates, since the two bars need not share a parent. The toolbar
        // pointer may be null.
        if (bar && bar->isVisible() && QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).contains(pointer))
            return true;
    }
    return false;
}

// Requests are ignored while docked, where the bar has its own row and stays visible.
void MainView::SlotSetTitleBarVisible(bool visible)
{
    if (ui.videoWidget->DisplayMode != VideoWidget::kModeDocked)
        SetBarsVisible(visible);
}

bool MainView::event(QEvent* e)
{
    if (e->type() == QEvent::HoverMove) {
        m_bPointerMoved = true;
        // Nothing floats while docked: no timer there.
        if (ui.videoWidget->DisplayMode != VideoWidget::kModeDocked)
            StartAnimationTimer(1000);
        QWidget* list = ui.videoWidget->GetListBoxWidget();
        // With the playlist open, pointer movement does not bring hidden bars back.
        if (!list || !list->isVisible())
            SetBarsVisible(true);
        if (cursor().shape() == Qt::BlankCursor)
            setCursor(Qt::ArrowCursor);
    }
    return ZvMainView::event(e);
}

// ---------------------------------------------------------------------------------------
// Pinning, title, subtitle cover

void MainView::SlotClickedTop()
{
    // clicked is emitted after the button has toggled, so this is already the new state.
    const bool onTop = ui.buttonPin->isChecked();
    ZvWidgets::ZvTransWidget::SetWidgetStaysOnTop(this, onTop, false);
    const QString text = onTop ? QCoreApplication::translate("MainTranslate", "On Top")
                               : QCoreApplication::translate("MainTranslate", "Not on Top");
    ZvWidgets::ZvToastWidget::ShowToastText(this, QPoint(16, 60), text, 1000);
    UpdateTopButton();
}

void MainView::UpdateTopButton()
{
    const QString text = ui.buttonPin->isChecked() ? QCoreApplication::translate("MainTranslate", "Unpin Window")
                                                   : QCoreApplication::translate("MainTranslate", "Pin Window on Top");
    // Both values go into one arg() call, so a percent sign in the first cannot be taken for a
    // place marker. The key is looked up at each call, so a changed shortcut shows after the next
    // update.
    ui.buttonPin->setToolTip(QStringLiteral("%1(%2)").arg(
        text, SettingManager::getInstance()->GetShortcutValue(QStringLiteral("window_top"))));
}

// Applies the pin again when the button is still checked. Full screen is left alone;
// SlotClickedExitFull calls this once the window is back.
void MainView::SlotRecoverTopStatus()
{
    if (ui.videoWidget->DisplayMode == VideoWidget::kModeFullScreen)
        return;
    if (ui.buttonPin->isChecked())
        ZvWidgets::ZvTransWidget::SetWidgetStaysOnTop(this, true, false);
}

void MainView::SlotClickedExitFull()
{
    ChangeDisplayMode(VideoWidget::NormalMode());
    // By then the window has settled: its mode slot runs at 200 ms and the second geometry pass
    // 250 ms later, at about 450 ms.
    QTimer::singleShot(1000, this, &MainView::SlotRecoverTopStatus);
}

void MainView::SlotMediaFileChanged()
{
    const QString path = ui.videoWidget->GetMediaFilePath();
    QString text;
    if (path.isEmpty()) {
        text = qApp->property("app_title").toString();
    } else {
        const QUrl url(path);
        // A Windows path such as C:/Videos/a.mkv parses as a URL with the one-letter scheme "c";
        // the length test sends it to the file branch, which shows "a.mkv". Real network addresses
        // are shown without login, query and fragment, so passwords and keys carried there stay
        // out of the title.
        if (url.scheme().size() > 1 && !url.isLocalFile())
            text = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
        else
            text = QFileInfo(url.isLocalFile() ? url.toLocalFile() : path).fileName();
    }
    ui.labelText->setText(text);
}

void MainView::SlotBlockSubtitle()
{
    if (!m_subtitleMask) {
        m_subtitleMask = new SubtitleMask(nullptr);
        // First shown over the lower part of the picture, where subtitles are; later showings
        // keep the place the user gave it.
        m_subtitleMask->PlaceOverVideo(VideoArea());
    }
    m_subtitleMask->show();
}

// Gives the picture's part of the video widget in global coordinates, as the mask is a window of
// its own. A widget of 800 by 600 with a toolbar 60 high and a playlist 200 wide leaves 600 by 540
// at the same top left corner.
QRect MainView::VideoArea() const
{
    VideoWidget* video = ui.videoWidget;
    QRect area(video->mapToGlobal(QPoint(0, 0)), video->size());
    // Docked below the picture or floating over it, the toolbar takes the bottom; an open
    // playlist the right.
    if (QWidget* tool = video->GetToolBarWidget(); tool && tool->isVisible())
        area.setBottom(area.bottom() - tool->height());
    if (QWidget* list = video->GetListBoxWidget(); list && list->isVisible())
        area.setRight(area.right() - list->width());
    return area;
}

void MainView::SlotUnblockSubtitle()
{
    if (m_subtitleMask && m_subtitleMask->isVisible())
        m_subtitleMask->hide();
}

void MainView::SlotToggleSubtitle()
{
    if (m_subtitleMask && m_subtitleMask->isVisible())
        m_subtitleMask->ToggleSubtitleEye();
}

// ---------------------------------------------------------------------------------------
// Activation, closing, quitting

void MainView::SlotSessionLock()
{
    ui.videoWidget->PausePlayMedia();
}

void MainView::SlotSessionUnLock()
{
}

void MainView::SlotZoomWindow()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainView::SlotSystemTrayClicked()
{
    bringToFront();
}

void MainView::SlotClickedExit()
{
    QuitProgram();
}

void MainView::SlotAppQuitEvent()
{
    QuitProgram();
}

// The flag has to be set before close(), because closeEvent reads it to choose between quitting
// and hiding to the tray.
void MainView::QuitProgram()
{
    m_bQuit = true;
    close();
}

void MainView::SlotAppActivateEvent()
{
    if (m_toolBox)
        m_toolBox->bringToFront();
    else
        bringToFront();
}

void MainView::SlotOpenFileEvent(QString path)
{
    ui.videoWidget->OpenMediaFile(path);
}

void MainView::closeEvent(QCloseEvent* e)
{
    if (GeneralBool("exit_program"))
        m_bQuit = true;
    // Hiding leaves the program reachable only through the tray icon: without a system tray
    // (many Linux desktops), closing quits instead, so no invisible process stays behind.
    if (!m_bQuit && !QSystemTrayIcon::isSystemTrayAvailable()) {
        ZV_PLAYER_LOG("no system tray: closing the window quits");
        m_bQuit = true;
    }
    // Ignoring the event refuses the close, so the window and its list live on, hidden, until the
    // tray or an activation brings them back; playback is paused meanwhile.
    if (!m_bQuit) {
        hide();
        e->ignore();
        ui.videoWidget->PausePlayMedia();
        return;
    }
    if (GeneralBool("clear_record"))
        ui.videoWidget->ClearAVList();
    saveWindowGeometry();
    ZvMainView::closeEvent(e);
    e->accept();
    ZV_PLAYER_LOG("main window closed, quitting");
    // Queued so that this handler finishes before the event loop ends. Asking for it outright
    // makes quitting independent of other windows that may still be open.
    if (!QCoreApplication::closingDown())
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
}

void MainView::keyPressEvent(QKeyEvent* e)
{
    // Both tests are needed because the mode changes up to 200 ms before the window does. The call
    // is queued so the key event is finished first, and it goes by name, so the slot must keep
    // that name and stay known to the meta-object system.
    if (e->key() == Qt::Key_Escape && (isFullScreen() || ui.videoWidget->DisplayMode == VideoWidget::kModeFullScreen))
        QMetaObject::invokeMethod(this, "SlotClickedExitFull", Qt::QueuedConnection);
    ZvMainView::keyPressEvent(e);
}

void MainView::enterEvent(QEvent* e)
{
    ZvMainView::enterEvent(e);
}

void MainView::leaveEvent(QEvent* e)
{
    ZvMainView::leaveEvent(e);
}

void MainView::moveEvent(QMoveEvent* e)
{
    AdjustTitlebar();
    ZvMainView::moveEvent(e);
}

void MainView::resizeEvent(QResizeEvent* e)
{
    AdjustTitlebar();
    ZvMainView::resizeEvent(e);
}

void MainView::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        // Carries a state change made elsewhere, for instance by the window manager, into
        // DisplayMode. Leaving full screen counts only while the mode still says full screen: when
        // ChangeDisplayMode started the change, the field already holds the new mode and is not
        // overwritten.
        if (ui.videoWidget->canHideToolbar()) {
            if (isFullScreen())
                ChangeDisplayMode(VideoWidget::kModeFullScreen);
            else if (ui.videoWidget->DisplayMode == VideoWidget::kModeFullScreen)
                ChangeDisplayMode(VideoWidget::NormalMode());
        }
        ui.buttonPin->setVisible(!isFullScreen());
        // Pausing on minimize depends on the setting and applies to video only; other media plays
        // on.
        if (isMinimized() && SettingManager::getInstance()->GetPlayValue(QStringLiteral("play_pause")).toBool()
            && ui.videoWidget->IsVideo())
            ui.videoWidget->PausePlayMedia();
    }
    ZvMainView::changeEvent(e);
}

void MainView::UpdateText()
{
    ui.buttonExitFull->setText(QCoreApplication::translate("MainTranslate", "Exit Full Screen") + QStringLiteral("   "));
    UpdateTopButton();
    m_menu.UpdateText();
    // An open tools window gets its title again from the tool it currently shows, so it follows
    // the new language too.
    if (m_toolBox)
        m_toolBox->setWindowTitle(AVToolBox::GetToolTitle(AVToolBox::ToolID(m_toolBox->GetCurrentToolID())));
    ZvMainView::UpdateText();
}

void MainView::UpdateStyle()
{
    ZvMainView::UpdateStyle();
}

// Returning false lets each native message go on to Qt's normal handling.
bool MainView::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
}
