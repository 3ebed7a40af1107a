#pragma once

#include "MainMenu.h"
#include "ToolBox.h"
#include "UIMainView.h"
#include "ZvMainView.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>
#include <QStringList>

class QTimer;
class SubtitleMask;

// The player's main window: a frameless window with a title bar over the player surface. It
// dresses itself for the surface's four display modes, keeps the window geometry, hides the
// floating bars while the pointer rests, hides instead of quitting on close (unless the
// General setting exit_program is on), pins itself on top, offers the tray where the desktop
// has one, and handles the command lines that later starts hand over.
class MainView : public ZvMainView, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;

    // Routes what later starts hand over (see SingleAppControl) to OperateCommandLine.
    void MonitorSemaphoreWrite(const QString& key);
    // Acts on a command line as PlayerCommandLine reads it: opens or lists its files, starts
    // a media tool, hides for the auto-start switch, or brings the window to the front.
    void OperateCommandLine(const QStringList& args);
    void ShowSettingBox(int page);

    void saveWindowGeometry();
    void loadWindowGeometry();
    void SetupTitlebar(bool docked);
    void AdjustTitlebar();
    void StartAnimationTimer(int msec);
    void StopAnimationTimer();
    void UpdateTopButton();

    // The quit path: sets the quit flag and closes the window (also on SIGTERM, SIGINT and
    // SIGHUP).
    void QuitProgram();

    VideoWidget* GetVideoWidget() const { return ui.videoWidget; }
    const UIMainView& Ui() const { return ui; }
    bool IsAnimationTimerActive() const;
    bool HasTray() const { return m_menu.Tray() != nullptr; }
    const MainMenu& Menu() const { return m_menu; }
    ToolBox* GetToolBox() const { return m_toolBox; }
    SubtitleMask* GetSubtitleMask() const { return m_subtitleMask; }

    // The hot keys that failed by the failure mask, as the tip box lists them.
    static QStringList FailedHotKeys(int mask);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    void SignalSemaphoreWrite(QStringList argumentList);
    void SignalSessionLock();
    void SignalSessionUnLock();

public slots:
    void SlotSemaphoreWrite(QStringList argumentList);
    void SlotSessionLock();
    void SlotSessionUnLock();
    void SlotClickedTop();
    void SlotClickedExitFull();
    void SlotOpenApp();
    void SlotClickedSetting();
    void SlotClickedDefault();
    void SlotClickedCreateLink();
    void SlotApplyDefault();
    void SlotZoomWindow();
    void SlotDisplayModeWillChanged();
    void SlotDisplayModeChanged();
    void SlotMediaFileChanged();
    void SlotSetTitleBarVisible(bool visible);
    void SlotRecoverTopStatus();
    void SlotClickedTool(int id, QString file);
    void SlotBlockSubtitle();
    void SlotUnblockSubtitle();
    void SlotToggleSubtitle();
    void SlotSystemTrayClicked();
    void SlotClickedExit();
    void SlotAnimationTimeOut();
    void SlotAppActivateEvent();
    void SlotAppQuitEvent();
    void SlotOpenFileEvent(QString path);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void UpdateText() override;
    void UpdateStyle() override;

private:
    void InitConnect();
    void ChangeDisplayMode(int mode);
    void SetBarsVisible(bool visible);
    // True while the pointer is over the title bar or the toolbar.
    bool PointerOnBars() const;
    // The part of the screen where the picture shows (the surface less its toolbar and an open
    // playlist), global coordinates.
    QRect VideoArea() const;
    void TakeHandedArguments();
    void ShowToast(const QString& text);

    UIMainView ui;
    MainMenu m_menu;
    QPointer<ToolBox> m_toolBox;
    SubtitleMask* m_subtitleMask = nullptr;
    bool m_bQuit = false;
    bool m_bPointerMoved = false;
    QTimer* m_barTimer = nullptr;
    // With remember_size off the geometry of a display-mode round trip stays here.
    QByteArray m_memGeometry;
    QByteArray m_memState;
    bool m_memMaximized = false;
    bool m_memValid = false;
};
