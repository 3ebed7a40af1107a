#pragma once

#include <QFrame>
#include <QStringList>

class AVListManager;

// Stand-in for the player surface until the real one lands: an empty area with the surface's
// calls and signals that the main window uses. Opening files adds them to the playlist store
// and makes the first one the current file; nothing is played, so nothing can hide the bars.
class VideoWidget : public QFrame
{
    Q_OBJECT
public:
    explicit VideoWidget(QWidget* parent = nullptr);
    ~VideoWidget() override;

    // 0 window with docked bars, 1 window with floating bars, 2 miniplayer, 3 full screen.
    // The main window reads it and also writes it.
    int DisplayMode = 0;

    bool canHideToolbar() const;
    void PausePlayMedia();
    void StopPlayMedia();
    bool IsVideo() const;
    QString GetMediaFilePath() const;
    qint64 GetMediaCurrentPos() const;
    void OpenMediaFile(const QString& path);
    void OpenMediaFiles(const QStringList& paths);
    void AddMediaFiles(const QStringList& paths);
    void ClearAVList();
    int RegisterMediaShortcuts();
    bool RegisterGlobalShortcut(const QString& name, const QString& key);
    void UpdateSetOption();

    // The floating bars the main window hides with its title bar, and the playlist panel.
    QWidget* GetToolBarWidget() const { return m_toolBar; }
    QWidget* GetListBoxWidget() const { return m_listBox; }

    // Times playback was asked to pause (the main window pauses on close and minimise).
    int PauseRequests() const { return m_pauseRequests; }

public slots:
    void SlotDisplayModeChanged();
    void SlotClickedOpenFile();
    void SlotClickedOpenFolder();
    void SlotClickedOpenUrl();
    void SlotClickedInfo();
    void SlotToggleFullScreen();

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
    void SignalClickedTool(int id, const QString& file);
    void SignalBlockSubtitle();
    void SignalUnblockSubtitle();
    void SignalToggleSubtitle();

private:
    AVListManager* m_list = nullptr;
    QWidget* m_toolBar = nullptr;
    QWidget* m_listBox = nullptr;
    QString m_current;
    int m_pauseRequests = 0;
};
