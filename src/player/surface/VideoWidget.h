#pragma once

#include "UIVideoWidget.h"

#include <QFrame>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class AVListManager;
class AVSettingBox;
class AVSpeedBox;
class AVToolBox;
class BaseMedia;
class PlaybackOwner;
class QAction;
class QTimer;
class QtAVPreview;

namespace ZvWidgets {
class ZvToastWidget;
} // namespace ZvWidgets

// The player surface: the page stack with the engine's video, the transport toolbar, the
// playlist panel and the context menu. Playback belongs to its PlaybackOwner (engine, state,
// playlist records, incognito); the surface turns requests and engine reports into the owner's
// calls and shows the owner's state. Its sources are split by concern: construction and the open
// operation (VideoWidget.cpp), the playback driver (dialogs, engine reports, start and end of a
// file), the surface (widget tree, display modes, mouse, drop, menu, toasts, texts), the
// transport commands, the per-file choices, the pop-ups and the keyboard shortcuts.
class VideoWidget : public QFrame
{
    Q_OBJECT
public:
    // The open dialogs' filters: the media groups, then all files; videoOnly leaves the sound
    // group out (for the tools that take video only).
    static QString MediaFilters(bool videoOnly = false);

    enum DisplayMode
    {
        kModeDocked = 0,
        kModeFloating = 1,
        kModeMini = 2,
        kModeFullScreen = 3,
    };

    // The mode the window returns to from full screen and the miniplayer: floating bars when
    // the General setting window_float is on, else docked.
    static int NormalMode();

    explicit VideoWidget(QWidget* parent = nullptr);
    ~VideoWidget() override;

    // Operations for the main window and the command line.
    void OpenMediaFile(const QString& path);
    void OpenMediaFiles(const QStringList& paths);
    void AddMediaFiles(const QStringList& paths);
    // Adds the media files of a folder (first level, name order) and plays the first.
    void OpenMediaFolder(const QString& folder);
    void PausePlayMedia();
    void StopPlayMedia();
    bool IsVideo();
    QString GetMediaFilePath();
    qint64 GetMediaCurrentPos();
    bool canHideToolbar() const;
    void ClearAVList();
    int RegisterMediaShortcuts();
    bool RegisterGlobalShortcut(const QString& name, const QString& key);

    void UpdateText();
    void UpdateSetOption();
    // Shown for msecs when autoHide is set: a second for a confirmation, longer for a failure.
    void ShowToastWidget(const QString& text, bool autoHide, int msecs = 1000);

    // The current display mode; the main window reads and writes it.
    int DisplayMode = kModeDocked;
    // The toolbar panel, docked or floating over the video (the main window shows or hides it
    // while floating), and the playlist panel.
    QWidget* GetToolBarWidget() const { return ui.widgetTool; }
    // The main window's title bar, which floats over the top of the surface outside the docked
    // mode: top-aligned subtitles go below it while it shows.
    void SetFloatingTitleBar(QWidget* bar);
    QWidget* GetListBoxWidget() const;
    // Times playback was asked to pause (the main window pauses on close and minimise).
    int PauseRequests() const { return m_pauseRequests; }
    // Toasts shown so far (each replaces the one before it).
    int ToastsShown() const { return m_toastsShown; }

    // For the main window and tests.
    BaseMedia* Engine() const;
    PlaybackOwner* Playback() const { return m_owner; }
    AVListManager* ListManager() const;
    const UIVideoWidget& Ui() const { return ui; }
    int PageIndex() const;
    int PlaySpeed() const { return m_playSpeed; }
    qreal SubtitleDelay() const { return m_subtitleDelay; }
    QtAVPreview* HoverPreview() const { return m_preview.get(); }
    // The pop-ups, null until first opened.
    AVSpeedBox* SpeedBox() const { return m_speedBox; }
    AVSettingBox* SettingBox() const { return m_settingBox; }
    AVToolBox* ToolBox() const { return m_toolBox; }

    // The file name stem of a snapshot of path: "<base name>_<Snapshot>_", where the base name
    // of a URL comes from its path alone (no query or fragment).
    static QString SnapshotName(const QString& path);
    // Where fast forward (deltaMs > 0) or backward goes from current: never below 0, and
    // forward never past stop when the length is known (stop > 0).
    static qint64 SeekTarget(qint64 current, qint64 deltaMs, qint64 stop);

signals:
    void SignalMouseDoubleClicked();
    void SignalMouseClicked();
    void SignalDisplayModeChanged();
    void SignalDisplayModeWillChanged();
    void SignalTopWindowActivated();
    void SignalMediaFileChanged();
    void SignalSetTitleBarVisible(bool visible);
    void SignalBringToFront();
    void SignalRecoverTopStatus();
    void SignalClickedTool(int toolId, const QString& path);
    void SignalBlockSubtitle();
    void SignalUnblockSubtitle();
    void SignalToggleSubtitle();

public slots:
    // Open paths.
    void SlotOpenMediaFile(const QVariantMap& mapInfo, bool bToggle);
    void SlotClickedOpenFile();
    void SlotClickedOpenFolder();
    void SlotClickedOpenUrl();
    void SlotClickedAddFile();
    void SlotClickedAddFolder();
    void SlotClickedAddUrl();
    void SlotStopCurrentFile();

    // Engine signals.
    void SlotMediaEnd();
    void SlotMediaStopped();
    void SlotMediaInterrupt(const QString& oldPath);
    void SlotMediaStarted();
    // The started media's picture is known (at its start or later): its picture choices and
    // the window fit, once per media.
    void SlotMediaVideoKnown();
    void SlotMediaPaused(bool paused);
    void SlotMediaPaused();
    void SlotMediaPlaying();
    void SlotMediaPositionChanged(qint64 ms);
    void SlotMediaTimeChanged(int ms);
    void SlotMediaStopPosChanged(int ms);
    // The playing media waits for data (true) or has enough again (false): the busy indicator
    // turns over its picture meanwhile.
    void SlotMediaWaiting(bool waiting);
    // The engine knows no time of the media (or knows it again): the elapsed time says so.
    void SlotMediaTimeUnknown(bool unknown);
    // The media's audio tracks changed after its start: an open settings pop-up lists them.
    void SlotMediaTracksChanged();
    void SlotMediaError(int whilePlaying);
    void SlotMediaError();
    void SlotMediaCaptureSaved(const QString& file);
    void SlotMediaCaptureFailed();
    void SlotMediaSubtitleLoaded(const QString& path);
    // A subtitle file the engine would not load: a toast names it.
    void SlotMediaSubtitleRefused(const QString& path, const QString& reason);

    void SlotSeekMediaPos();
    void SlotFitVideoPage();
    void SlotToggleFullScreen();
    void SlotClickedInfo();

    // Transport commands.
    void SlotClickedPlay();
    void SlotClickedStop();
    void SlotClickedPre();
    void SlotClickedNext();
    void SlotClickedVol();
    void SlotVolumeHanderReleased();
    void SlotMediaSpeedChanged(int speed);
    void SlotPosHanderReleased();
    void SlotPosHanderHover(int x, int value);

    // Playback commands.
    void SlotPlayForward();
    void SlotPlayBackward();
    void SlotVolumeUp();
    void SlotVolumeDown();
    void SlotMediaRatioChanged(int id);
    void SlotMediaRotateLeft();
    void SlotMediaRotateRight();
    void SlotMediaRotateReset();
    void SlotMediaBrightnessChanged(int value);
    void SlotMediaContrastChanged(int value);
    void SlotMediaHueChanged(int value);
    void SlotMediaSaturationChanged(int value);
    void SlotMediaAudioChannelChanged(int id);
    void SlotMediaAudioTrackChanged(int id);
    void SlotMediaSubtitleFileChanged(const QString& filePath);
    void SlotMediaSubtitleDelayChanged(qreal delay);
    void SlotMediaLoadSubtitle(QWidget* pParent);
    void SlotClickedCapture();
    void SlotSetPointA();
    void SlotSetPointB();
    void SlotClearABLoop();
    void SlotToolClicked(int id);

    // Pop-ups.
    void SlotClickedSpeed();
    void SlotClickedSet(int nIndex = -1);
    void SlotClickedToolbox();

    // Interface.
    void SlotDisplayModeChanged();
    void SlotClickedFull();
    void SlotClickedMini();
    void SlotClickedList();
    void SlotContextMenuTriggered(QAction* action);
    void SlotSpeedMenuTriggered(QAction* action);
    void SlotSpeedMenuAboutToShow();
    void SlotMouseDoubleClicked();
    void SlotMouseClicked();
    void SlotClickTimeOut();
    void SlotPrivateChanged();
    void SlotPosHanderLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StepPlaylist(bool forward);
    // Commands.
    void StepVolume(bool up);
    void ApplyVolume(int percent);
    void PopupTipWidget(const QString& file);
    void RefreshSettingSubtitles();
    // Fills the settings pop-up from the engine: the media shown's choices and lists.
    void FillSettingBox();
    // Fills it again while it is shown (the media changed).
    void RefillSettingBox();
    QPair<QVariantList, QVariantList> TrackLists() const;
    bool HasMediaFile();
    void PlaceAboveToolbar(QWidget* popup);
    // Driver.
    void InitMedia();
    void InitConnect();
    void InitShortcut();
    void ResetWidgetState();
    void UpdateDurationText();
    // Tells on the bar whether the open media has a length it can be placed by (A-B points and
    // the bar's tip follow).
    void UpdateLengthState();
    bool LengthUnknown();
    void PositionReport(qint64 ms);
    void ShowPlaybackState();
    // The busy indicator: over the home page while a first media opens, over the picture while
    // the open media waits for data; stopped otherwise.
    void ShowBusyIndicator();
    void LeaveSpecialMode();
    // The user's stop: the opening media is given up, the open one stops; the surface goes
    // home at once when the engine reports no stop.
    void StopPlayback();
    // endedEarly: the media played and then broke off (a stream whose server went away).
    // The network stream path played (it reached a position) and breaks off now.
    bool StreamBrokeOff(const QString& path) const;
    void ShowFailureToast(const QString& path, bool endedEarly = false);
    qint64 ShownPosition() const;
    QStringList ListFolderMedia(const QString& folder) const;
    QString AskMediaFolder();
    QString DialogStartFolder() const;
    void RecordLastFolder(const QString& path);

    // Interface.
    void UpdatePlayTips();
    void UpdateShortcutTips();
    void UpdateMenuKeyTexts();
    void RecordListBoxState();
    void SetupToolbar(bool docked);
    void SetupListBox(bool docked);
    void AdjustToolbar();
    void AdjustListBox();
    // Tells the engine's picture widget how much of its bottom the floating toolbar covers and
    // how much of its top the floating title bar covers, so that subtitles are drawn between them.
    void ShareSubtitleRoom();
    void StartClickTimer(int msecs);
    void StopClickTimer();
    void EnsurePreview();
    void HidePreview();
    void ClearPreview();
    bool IsPlaying();
    // A media is shown and no other opens in its place: a pause or a seek reaches the media shown.
    bool ActsOnShownMedia();
    // The full-screen or miniplayer button's click: into that mode, or back to the normal one.
    void ToggleDisplayMode(QPushButton* button, int special);
    static QString SkinThemePath();

    UIVideoWidget ui;
    // Owns the engine; made in the constructor, deleted first in the destructor.
    PlaybackOwner* m_owner = nullptr;
    QString m_capturePath;
    int m_playSpeed = 100;
    int m_pauseRequests = 0;
    int m_toastsShown = 0;
    QPoint m_pressPos;
    QPoint m_windowPosAtPress;
    bool m_leftPressed = false;
    bool m_dragging = false;
    QTimer* m_clickTimer = nullptr;
    int m_clickCount = 0;
    // The playback serial when the first click of a pending click was made.
    quint64 m_clickSerial = 0;
    QPointer<ZvWidgets::ZvToastWidget> m_toast;
    QPointer<QWidget> m_titleBar;
    QTimer* m_toastTimer = nullptr;
    std::unique_ptr<QtAVPreview> m_preview;
    // The pop-ups, made on first use as children of the surface.
    AVSpeedBox* m_speedBox = nullptr;
    AVSettingBox* m_settingBox = nullptr;
    AVToolBox* m_toolBox = nullptr;

    // The subtitle delay in force for the current media, in seconds (0 at each start).
    qreal m_subtitleDelay = 0.0;

    // The position slider's maximum and whether the user holds it.
    qint64 m_sliderMax = 100;
    qint64 m_reportedPos = 0; // the open media's position last reported by the engine
    bool m_sliderPressed = false;
};
