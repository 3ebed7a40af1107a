// The transport commands of the player surface: play, stop, previous, next, seeking, volume
// and speed.

#include "VideoWidget.h"

#include "AVListBox.h"
#include "AVListManager.h"
#include "BaseMedia.h"
#include "QtAVPreview.h"
#include "SettingManager.h"
#include "ZvHandleSlider.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTime>
#include <QToolTip>

namespace {

QString NoMediaText()
{
    return QCoreApplication::translate("MainTranslate", "No file currently playing");
}

} // namespace

void VideoWidget::SlotClickedPlay()
{
    if (ui.stackedPages->currentIndex() != 0 && m_media) {
        m_media->ToggleMediaPlay();
    } else {
        ui.buttonPlay->setChecked(false);
        if (ListManager()->GetListCount() < 1)
            ui.btnFile->animateClick(100);
        else
            ui.listBox->PlayListMediaNext();
    }
    UpdatePlayTips();
}

void VideoWidget::SlotClickedStop()
{
    if (IsPlaying())
        m_media->StopMediaPlay();
    else
        ShowToastWidget(NoMediaText(), true);
}

void VideoWidget::SlotClickedPre()
{
    StepPlaylist(false);
}

void VideoWidget::SlotClickedNext()
{
    StepPlaylist(true);
}

// Previous and next: a lone playing entry stops; the Random order draws its next entry either way.
void VideoWidget::StepPlaylist(bool forward)
{
    const int n = ListManager()->GetListCount();
    if (n < 1) {
        ShowToastWidget(NoMediaText(), true);
        return;
    }
    if (IsPlaying() && n == 1) {
        m_media->StopMediaPlay();
        return;
    }
    const QVariant order = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    if (order.isValid() && order.toInt() == AVListManager::Random)
        ui.listBox->PlayListMediaOrder();
    else if (forward)
        ui.listBox->PlayListMediaNext();
    else
        ui.listBox->PlayListMediaPre();
}

void VideoWidget::SlotClickedVol()
{
    if (!ui.buttonVol->isChecked()) {
        SlotVolumeHanderReleased();
        return;
    }
    if (m_media)
        m_media->setMediaVolume(0.0);
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), 0);
}

void VideoWidget::SlotVolumeHanderReleased()
{
    const int v = ui.sliderVol->value();
    ui.buttonVol->setChecked(v <= 0);
    if (m_media)
        m_media->setMediaVolume(v / 100.0);
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), v);
    ShowToastWidget(QStringLiteral("%1 %2%").arg(QCoreApplication::translate("MainTranslate", "Volume")).arg(v), true);
}

void VideoWidget::SlotMediaSpeedChanged(int speed)
{
    static const struct
    {
        int speed;
        const char* text;
    } table[] = {{50, "0.5x"},  {75, "0.75x"}, {100, "1.0x"}, {125, "1.25x"},
                 {150, "1.5x"}, {200, "2.0x"}, {300, "3.0x"}, {400, "4.0x"}};
    for (const auto& entry : table) {
        if (entry.speed == speed)
            ui.buttonSpeed->setText(QLatin1String(entry.text));
    }
    if (m_media)
        m_media->setMediaSpeed(speed);
    m_playSpeed = speed;
}

void VideoWidget::SlotPosHanderReleased()
{
    m_sliderPressed = false;
    if (m_media)
        m_media->seekMediaPos(ui.sliderPos->GetSliderPos());
}

void VideoWidget::SlotPosHanderHover(int x, int value)
{
    if (!IsPlaying())
        return;
    const QPoint global = ui.widgetTool->mapToGlobal(QPoint(ui.sliderPos->x() + x, ui.sliderPos->y()));
    QToolTip::showText(global, QTime(0, 0, 0, 0).addMSecs(value).toString(QStringLiteral("HH:mm:ss")));
    if (!m_media->isVideo())
        return;
    EnsurePreview();
    m_preview->setFile(m_media->GetMediaFilePath());
    m_preview->setTimestamp(value);
    m_preview->preview();
    m_preview->resize(200, 108);
    m_preview->move(QPoint(global.x() - 100, global.y() - 108));
    m_preview->show();
}

void VideoWidget::SlotClickedInfo()
{
    // The properties dialog comes with the media dialogs; without a media there is nothing to show.
    if (!IsPlaying())
        ShowToastWidget(NoMediaText(), true);
}
