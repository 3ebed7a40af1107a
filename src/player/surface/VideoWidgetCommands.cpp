// The commands of the player surface: play, stop, previous, next, fast forward and backward,
// seeking, volume, speed, snapshots, the A-B points, the hover over the position slider and the
// media tools.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVInfoBox.h"
#include "AVListBox.h"
#include "AVPopupPlacement.h"
#include "AVListManager.h"
#include "BaseMedia.h"
#include "PlaybackOwner.h"
#include "PlayerRecords.h"
#include "QtAVPreview.h"
#include "SettingManager.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTime>
#include <QApplication>
#include <QToolTip>
#include <QUrl>

namespace {

QString MainText(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

QString NoMediaText()
{
    return MainText("No file currently playing");
}

QString VolumeText(int v)
{
    return QStringLiteral("%1 %2%").arg(MainText("Volume")).arg(v);
}

} // namespace

void VideoWidget::SlotClickedPlay()
{
    if (m_owner && m_owner->GetState() == PlaybackOwner::State::Opening) {
        // A media is opening (the playlist handing over to its next entry, say): it plays once
        // it starts. A toggle now would pause the engine's new media before its start, or open
        // yet another entry.
        SURFACE_LOG("VideoWidget play/pause while a media opens: it plays");
        ui.buttonPlay->setChecked(true);
        UpdatePlayTips();
        return;
    }
    if (IsPlaying()) {
        Engine()->ToggleMediaPlay();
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
    // A media still opening is stopped as well as one that plays.
    if (m_owner->IsActive())
        StopPlayback();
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
        StopPlayback();
        return;
    }
    const QVariant order = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    if (order.isValid() && order.toInt() == AVListManager::Random) {
        ui.listBox->PlayListMediaOrder();
        return;
    }
    // While the entry chosen before is still opening, the step goes from that entry: the
    // playlist still knows the one before it as current, and the engine may already name the
    // new one.
    const QString openingPath = m_owner->OpeningPath();
    const int opening = openingPath.isEmpty() ? -1 : ListManager()->GetIndexByFilePath(openingPath);
    if (opening >= 0) {
        const int target = forward ? (opening + 1 < n ? opening + 1 : 0) : (opening == 0 ? n - 1 : opening - 1);
        SlotOpenMediaFile(ListManager()->GetAVInfoByIndex(target), true);
        return;
    }
    if (forward)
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
    if (Engine())
        Engine()->setMediaVolume(0.0);
    PlayerRecords::SetPlayVolume(0);
}

void VideoWidget::SlotVolumeHanderReleased()
{
    const int v = ui.sliderVol->value();
    ui.buttonVol->setChecked(v <= 0);
    ApplyVolume(v);
}

// The volume goes to the engine and the record, and a toast shows it: once per change.
void VideoWidget::ApplyVolume(int percent)
{
    if (Engine())
        Engine()->setMediaVolume(percent / 100.0);
    PlayerRecords::SetPlayVolume(percent);
    ShowToastWidget(VolumeText(percent), true);
}

void VideoWidget::SlotVolumeUp()
{
    StepVolume(true);
}

void VideoWidget::SlotVolumeDown()
{
    StepVolume(false);
}

// The volume keys move the record by 5 up to 200 %; the slider follows only within its 0 to
// 100 (its mute button with it), and the mute button is not touched otherwise.
void VideoWidget::StepVolume(bool up)
{
    const int e = PlayerRecords::PlayVolume() + (up ? 5 : -5);
    const int v = PlayerRecords::ClampVolume(e);
    if (e <= 100 && ui.sliderVol->value() != v) {
        // The slider's own step would apply and show the volume a second time.
        const QSignalBlocker quiet(ui.sliderVol);
        ui.sliderVol->setValue(v);
        ui.buttonVol->setChecked(v <= 0);
    }
    ApplyVolume(v);
}

qint64 VideoWidget::SeekTarget(qint64 current, qint64 deltaMs, qint64 stop)
{
    qint64 target = current + deltaMs;
    // Only a known length caps a jump forward: a live stream has none and keeps going. Nor does
    // it ever take the place back: a file still being written plays on past the length known.
    if (deltaMs > 0 && stop > 0 && target > stop)
        target = qMax(stop, current);
    if (target < 1)
        target = 0;
    return target;
}

void VideoWidget::SlotPlayForward()
{
    if (!ActsOnShownMedia())
        return;
    const int s = SettingManager::getInstance()->GetPlayValue(QStringLiteral("play_forward")).toInt();
    // a recording still being written is longer than the length known: the engine holds the
    // place to what is written
    const qint64 stop = Engine()->mediaLengthGrows() ? 0 : Engine()->mediaStopPos();
    Engine()->seekMediaPos(SeekTarget(Engine()->mediaCurrentPos(), qint64(s) * 1000, stop));
    ShowToastWidget(QStringLiteral("%1 %2s").arg(MainText("Fast Forward")).arg(s), true);
}

void VideoWidget::SlotPlayBackward()
{
    if (!ActsOnShownMedia())
        return;
    const int s = SettingManager::getInstance()->GetPlayValue(QStringLiteral("play_backward")).toInt();
    Engine()->seekMediaPos(SeekTarget(Engine()->mediaCurrentPos(), -qint64(s) * 1000, Engine()->mediaStopPos()));
    ShowToastWidget(QStringLiteral("%1 %2s").arg(MainText("Fast Backward")).arg(s), true);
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
    if (Engine())
        Engine()->setMediaSpeed(speed);
    m_playSpeed = speed;
}

void VideoWidget::SlotPosHanderReleased()
{
    m_sliderPressed = false;
    // A bar without a length places nothing: the media plays on where it is.
    if (Engine() && !LengthUnknown())
        Engine()->seekMediaPos(ui.sliderPos->GetSliderPos());
}

void VideoWidget::SlotPosHanderHover(int x, int value)
{
    if (!IsPlaying() || LengthUnknown())
        return;
    const QPoint global = ui.widgetTool->mapToGlobal(QPoint(ui.sliderPos->x() + x, ui.sliderPos->y()));
    QToolTip::showText(global, QTime(0, 0, 0, 0).addMSecs(value).toString(QStringLiteral("HH:mm:ss")));
    int above = global.y();
    if (Engine()->isVideo()) {
        EnsurePreview();
        m_preview->setFile(Engine()->GetMediaFilePath());
        m_preview->setTimestamp(value);
        m_preview->preview();
        m_preview->resize(200, 108);
        // Centred above the pointer, moved back inside the screen where that would leave it.
        m_preview->move(AVPopupPlacement::OnScreen(QPoint(global.x() - 100, global.y() - 108), QSize(200, 108), this));
        m_preview->show();
        if (QWidget* shown = m_preview->widget())
            above = shown->frameGeometry().top();
    }
    // The tool tip opens under the pointer, over the toolbar's buttons: the time goes above the
    // slider instead (above the preview where one is shown), centred on the pointer.
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->objectName() != QLatin1String("qtooltip_label") || !tip->isVisible())
            continue;
        const QSize size = tip->size();
        tip->move(AVPopupPlacement::OnScreen(QPoint(global.x() - size.width() / 2, above - 4 - size.height()), size, this));
    }
}

void VideoWidget::SlotClickedInfo()
{
    if (!IsPlaying()) {
        ShowToastWidget(NoMediaText(), true);
        return;
    }
    AVInfoBox box(this, Engine()->getMediaInfoMap());
    box.exec();
}

// ---------------------------------------------------------------------------------------------
// Snapshots

QString VideoWidget::SnapshotName(const QString& path)
{
    QString base;
    const QUrl url(path.trimmed(), QUrl::TolerantMode);
    if (ZvUtils::ZvFilePath::IsUrl(path)) {
        // A URL names its file in its path; the query and fragment are no part of it.
        base = QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.fileName()).completeBaseName();
    } else {
        base = QFileInfo(path).completeBaseName();
    }
    return QStringLiteral("%1_%2_").arg(base, MainText("Snapshot"));
}

void VideoWidget::SlotClickedCapture()
{
    const QString path = GetMediaFilePath();
    const int page = ui.stackedPages->currentIndex();
    if (path.isEmpty() || page == UIVideoWidget::kPageHome) {
        ShowToastWidget(NoMediaText(), true);
        return;
    }
    if (page == UIVideoWidget::kPageAudio) {
        ShowToastWidget(MainText("Snapshot capture not supported! The currently playing file is an audio file"), true);
        return;
    }
    if (!Engine()->hasVideoFrame()) {
        // sound shown on the video page (its name said video), or a picture not there yet: an
        // engine would write nothing and tell nothing
        ShowToastWidget(MainText("There is no picture to take a snapshot of"), true);
        return;
    }
    const QVariantMap capture = SettingManager::getInstance()->GetCaptureOption();
    const QString format =
        SettingManager::GetCaptureFormatSuffix(capture.value(QStringLiteral("image_format")).toInt());
    Engine()->captureVideoFrame(m_capturePath, SnapshotName(path), format);
}

void VideoWidget::SlotMediaCaptureSaved(const QString& file)
{
    if (ui.stackedPages->currentIndex() == UIVideoWidget::kPageVideo)
        PopupTipWidget(file);
}

void VideoWidget::SlotMediaCaptureFailed()
{
    ShowToastWidget(MainText("Snapshot failed"), true);
}

void VideoWidget::PopupTipWidget(const QString& file)
{
    if (file.isEmpty())
        return;
    auto* tip = new ZvWidgets::ZvTipWidget(this);
    tip->SetText(MainText("Snapshot saved to:"));
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    QString shown = QFontMetrics(tip->font()).elidedText(folder, Qt::ElideMiddle, 250);
    // The link is a button: an "&" in a folder name is shown, not taken for a mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    tip->SetLinkText(shown, QString());
    connect(tip, &ZvWidgets::ZvTipWidget::SignalClickedLeftLink, this,
            [file]() { ZvUtils::ZvFilePath::OpenFolderAndSelectFile(file); });
    tip->adjustSize();
    tip->show();
    tip->move(0, height() - 118);
    tip->raise();
    tip->StartShowAnimation();
}

// ---------------------------------------------------------------------------------------------
// A-B points and media tools

void VideoWidget::SlotSetPointA()
{
    if (IsPlaying() && !LengthUnknown())
        ui.sliderPos->SetSliderAPos(ui.sliderPos->GetSliderPos());
}

void VideoWidget::SlotSetPointB()
{
    if (IsPlaying() && !LengthUnknown())
        ui.sliderPos->SetSliderBPos(ui.sliderPos->GetSliderPos());
}

void VideoWidget::SlotClearABLoop()
{
    ui.sliderPos->SetSliderAPos(-1);
    ui.sliderPos->SetSliderBPos(-1);
}

void VideoWidget::SlotToolClicked(int id)
{
    if (!Engine())
        return;
    emit SignalClickedTool(id, IsPlaying() ? Engine()->GetMediaFilePath() : QString());
}
