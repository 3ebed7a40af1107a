#pragma once

#include "zvtool_global.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTime>
#include <QVariantMap>
#include <QWidget>

class BaseMedia;
class QLabel;
class QPushButton;
class QShortcut;
class QSlider;
class QStackedWidget;
class VideoBox;
class VideoMask;

namespace ZvWidgets {
class ZvElidedLabel;
class ZvHandleSlider;
class ZvRangeSlider;
} // namespace ZvWidgets

// The widgets of the preview.
struct ZVTOOL_EXPORT UIVideoBox {
    QStackedWidget* pageStack = nullptr;
    QLabel* posLabel = nullptr;
    QStackedWidget* sliderStack = nullptr;
    ZvWidgets::ZvHandleSlider* posSlider = nullptr;
    ZvWidgets::ZvRangeSlider* rangeSlider = nullptr;
    QLabel* lengthLabel = nullptr;
    QPushButton* backwardButton = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* volumeButton = nullptr;
    QSlider* volumeSlider = nullptr;
    QPushButton* captureButton = nullptr;
    ZvWidgets::ZvElidedLabel* fileLabel = nullptr;
    QLabel* videoLabel = nullptr;
    QLabel* audioLabel = nullptr;
    QPushButton* folderButton = nullptr;
    QLabel* videoIcon = nullptr;
    QLabel* audioIcon = nullptr;

    void setupUi(VideoBox* box);
    QWidget* CreateAudio(QWidget* parent);
    QLayout* CreateSliderBar(QWidget* parent);
    QLayout* CreateToolBar(QWidget* parent);
    QWidget* CreateMediaInfo(QWidget* parent);
};

// The tools window's preview: plays the tool's file on the FFmpeg-based engine with a
// transport bar, a position or trim range slider, snapshots and a line of media facts; hands
// the tool media map to the window once a file has started and keeps playback inside the range.
class ZVTOOL_EXPORT VideoBox : public QWidget
{
    Q_OBJECT
public:
    enum Page { Page_Empty = 0, Page_Audio = 1, Page_Video = 2 };
    enum SliderType { Slider_Position = 0, Slider_Range = 1 };

    explicit VideoBox(QWidget* parent = nullptr);
    ~VideoBox() override;

    void SetSliderType(int type);
    void SetCaptureOption(const QString& dir, const QString& format);
    void SetHardwareDecode(bool enable);
    void SetDefaultTrimSpan(qint64 ms) { m_trimSpan = ms; }
    void SetVideoOnly(bool videoOnly) { m_videoOnly = videoOnly; }
    void RegisterShortcut(QWidget* owner, const QVariantMap& shortcuts);
    void OpenMediaFile(const QString& path, qint64 startPos);
    // While an export runs the preview holds still, also when it is still opening: it is
    // paused and its seek to the opening position waits until the export has ended.
    void HoldForExport(bool hold);
    bool heldForExport() const { return m_exportHold; }

    BaseMedia* engine() const { return m_engine; }
    const UIVideoBox& ui() const { return m_ui; }
    bool hardwareDecode() const { return m_hardwareDecode; }
    qint64 defaultTrimSpan() const { return m_trimSpan; }
    bool videoOnly() const { return m_videoOnly; }
    QString captureDir() const { return m_captureDir; }
    QString captureFormat() const { return m_captureFormat; }
    int sliderType() const;
    int currentPage() const;
    // The open dialog's filter list and its first folder.
    QStringList OpenFilters() const;
    static QString OpenStartFolder();
    // The crop overlay; null until a tool first asks for a crop frame.
    VideoMask* cropMask() const { return m_mask; }
    // Lays the crop overlay exactly over the area where the picture is drawn.
    void UpdateCropFramePos();
    // The shape of the open picture's elements as shown, width : height (the tool reads it from
    // the file); an invalid size for square ones. The crop overlay takes the picture's shown
    // shape from it.
    void SetPixelAspect(const QSize& aspect);

signals:
    void SignalMediaProperty(const QVariantMap& mapInfo);
    void SignalTrimPosChanged(const int& nStartPos, const int& nEndPos, const int& nMaxPos);
    void SignalCropRectChanged(const QRect& rect);

public slots:
    void SlotClickedFolder();
    void SlotClickedCapture();
    void SlotClickedPlay();
    void SlotPlayForward();
    void SlotPlayBackward();
    void SlotPosHanderReleased();
    void SlotSliderPosHanderReleased();
    void SlotSliderMinHanderReleased();
    void SlotSliderMaxHanderReleased();
    void SlotVolumeChanged(int nVolume);
    void SlotVolumeUp();
    void SlotVolumeDown();
    void SlotMediaStarted();
    void SlotMediaStopped();
    void SlotMediaEnd();
    void SlotMediaPaused(bool paused);
    void SlotMediaPlaying();
    void SlotMediaPositionChanged(qint64 nPos);
    void SlotMediaTimeChanged(int nPos);
    void SlotMediaStopPosChanged(int nLength);
    void SlotMediaError();
    void SlotMediaCaptureSaved(const QString& path);
    void SlotStartTimeChanged(const QTime& time);
    void SlotEndTimeChanged(const QTime& time);
    void SlotAddCropFrame();
    void SlotCropFrameChanged();
    void SlotSetCropRect(const QRect& rect);
    void SlotSetCropRatio(const QSize& sizeScale, bool bLock);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitConnect();
    void InitMedia();
    void ResetView();
    void UpdateMediaProperty(const QVariantMap& map);
    void UpdateDurationText();
    void UpdatePlayState(bool playing);
    void FollowPosition(qint64 pos, bool& guard);
    void SeekTo(qint64 ms);
    void PopupTipWidget(const QString& path);

    UIVideoBox m_ui;
    BaseMedia* m_engine = nullptr;
    VideoMask* m_mask = nullptr;
    QSize m_pixelAspect;
    QString m_captureDir;
    QString m_captureFormat = QStringLiteral("png");
    qint64 m_startPos = 0;
    bool m_exportHold = false;
    qint64 m_heldSeek = -1;   // the opening position to seek to once the export has ended
    qint64 m_trimSpan = 0;
    bool m_hardwareDecode = false;
    bool m_videoOnly = false;
    QShortcut* m_shortcuts[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    bool m_positionGuard = false;
    bool m_timeGuard = false;
    bool m_posHeld = false;   // the user holds the position slider's handle
    bool m_rangeHeld = false; // the user holds one of the range slider's handles
    qint64 m_length = -1;     // the sliders' maximum; -1 while the length is unknown
};
