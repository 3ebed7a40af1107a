// The pop-ups of the player surface: the speed column, the playback settings and the media
// tools. Each is made on first use as a child of the surface, filled from the engine at every
// opening and kept on the screen; its choices come back to the surface's commands.

#include "VideoWidget.h"

#include "AVPopupPlacement.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVToolBox.h"
#include "BaseMedia.h"
#include "PlayerLog.h"
#include "VideoWidgetShortcuts.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>

namespace {

// Translated at each call instead of being held in a static, so the toast follows the translator
// installed at that moment.
QString NoMediaText()
{
    return QCoreApplication::translate("MainTranslate", "No file currently playing");
}

} // namespace

// IsPlaying() is tested first, so the engine is asked for its path only during playback. An empty
// path also counts as no media. The speed and settings pop-ups are refused on false.
bool VideoWidget::HasMediaFile()
{
    return IsPlaying() && !Engine()->GetMediaFilePath().isEmpty();
}

// The pop-up's bottom-right corner 8 pixels from the right edge and 78 above the bottom of the
// video and toolbar column.
void VideoWidget::PlaceAboveToolbar(QWidget* popup)
{
    // A widget that was never shown or sized still has Qt's default geometry, which would put the
    // corner in the wrong place. One that already has an explicit size keeps it.
    if (!popup->isVisible() && !popup->testAttribute(Qt::WA_Resized))
        popup->adjustSize();
    const QSize size = popup->frameGeometry().size();
    const QSize column = ui.splitterInner->size();
    // With a 1280x720 column and a 300x400 pop-up this gives (972, 242) in the column: the right
    // edge lands at 1272 and the bottom at 642. A pop-up taller than the column less 78 gives a
    // negative y, above the column's top.
    const QPoint wanted =
        ui.splitterInner->mapToGlobal(QPoint(column.width() - size.width() - 8, column.height() - size.height() - 78));
    AVPopupPlacement::MoveOnScreen(popup, wanted, this);
}

void VideoWidget::SlotClickedSpeed()
{
    if (!HasMediaFile()) {
        ShowToastWidget(NoMediaText(), true);
        return;
    }
    // Creation and connections run once. Connecting again at each opening would run the slot
    // several times for one change.
    if (!m_speedBox) {
        m_speedBox = new AVSpeedBox(this);
        m_speedBox->installEventFilter(this);
        // RunSurfaceKey matches the key against the surface's enabled shortcuts. Playback and
        // volume keys leave the box open, while others, such as full screen, close it before they
        // act.
        AVPopupPlacement::PassKeysToWindow(
            m_speedBox, [this, box = m_speedBox](const QKeyEvent& key) { return RunSurfaceKey(this, box, key); });
        connect(m_speedBox, SIGNAL(SignalSpeedChanged(int)), this, SLOT(SlotMediaSpeedChanged(int)));
    }
    m_speedBox->SetPlaySpeed(m_playSpeed);
    const QPoint at = ui.buttonSpeed->mapTo(ui.widgetTool, QPoint(0, 0));
    // The offsets count from the button's top-left corner inside the toolbar. A button at (600,
    // 10) gives (584, -328), and the negative y lies above the toolbar.
    AVPopupPlacement::MoveOnScreen(m_speedBox, ui.widgetTool->mapToGlobal(QPoint(at.x() - 16, at.y() - 338)), this);
    m_speedBox->show();
}

void VideoWidget::SlotClickedSet(int nIndex)
{
    if (!HasMediaFile()) {
        ShowToastWidget(NoMediaText(), true);
        return;
    }
    if (!m_settingBox) {
        m_settingBox = new AVSettingBox(this);
        // Only one engine can turn the picture; the row follows the engine in use.
        m_settingBox->SetRotateEnable(Engine()->type() == BaseMedia::kMediaType_QtAV);
        m_settingBox->installEventFilter(this);
        AVPopupPlacement::PassKeysToWindow(
            m_settingBox, [this, box = m_settingBox](const QKeyEvent& key) { return RunSurfaceKey(this, box, key); });
        // These connections are by signature text, so a renamed signal or slot still compiles and
        // fails only at run time, with a warning.
        connect(m_settingBox, SIGNAL(SignalRatioChanged(int)), this, SLOT(SlotMediaRatioChanged(int)));
        connect(m_settingBox, SIGNAL(SignalRotateLeft()), this, SLOT(SlotMediaRotateLeft()));
        connect(m_settingBox, SIGNAL(SignalRotateRight()), this, SLOT(SlotMediaRotateRight()));
        connect(m_settingBox, SIGNAL(SignalRotateReset()), this, SLOT(SlotMediaRotateReset()));
        connect(m_settingBox, SIGNAL(SignalBrightnessChanged(int)), this, SLOT(SlotMediaBrightnessChanged(int)));
        connect(m_settingBox, SIGNAL(SignalContrastChanged(int)), this, SLOT(SlotMediaContrastChanged(int)));
        connect(m_settingBox, SIGNAL(SignalHueChanged(int)), this, SLOT(SlotMediaHueChanged(int)));
        connect(m_settingBox, SIGNAL(SignalSaturationChanged(int)), this, SLOT(SlotMediaSaturationChanged(int)));
        connect(m_settingBox, SIGNAL(SignalAudioChannelChanged(int)), this, SLOT(SlotMediaAudioChannelChanged(int)));
        connect(m_settingBox, SIGNAL(SignalAudioTrackChanged(int)), this, SLOT(SlotMediaAudioTrackChanged(int)));
        connect(m_settingBox, SIGNAL(SignalSubtitleFileChanged(const QString&)), this,
                SLOT(SlotMediaSubtitleFileChanged(const QString&)));
        connect(m_settingBox, SIGNAL(SignalSubtitleDelayChanged(qreal)), this,
                SLOT(SlotMediaSubtitleDelayChanged(qreal)));
        connect(m_settingBox, SIGNAL(SignalLoadSubtitle(QWidget*)), this, SLOT(SlotMediaLoadSubtitle(QWidget*)));
    }
    // Page and values are set before the box is placed and shown, so it opens on the requested
    // page.
    m_settingBox->SetCurrentIndex(nIndex);
    FillSettingBox();
    PlaceAboveToolbar(m_settingBox);
    m_settingBox->show();
    SURFACE_LOG("VideoWidget settings pop-up shown");
}

// Unlike the speed and settings pop-ups, this one opens with no media playing.
void VideoWidget::SlotClickedToolbox()
{
    if (!m_toolBox) {
        m_toolBox = new AVToolBox(this);
        m_toolBox->installEventFilter(this);
        AVPopupPlacement::PassKeysToWindow(
            m_toolBox, [this, box = m_toolBox](const QKeyEvent& key) { return RunSurfaceKey(this, box, key); });
        connect(m_toolBox, SIGNAL(SignalToolClicked(int)), this, SLOT(SlotToolClicked(int)));
    }
    // Done at every opening, because PlaceAboveToolbar skips the adjustment once the box has been
    // sized.
    m_toolBox->adjustSize();
    PlaceAboveToolbar(m_toolBox);
    m_toolBox->show();
}
