// The playback driver of the player surface: the open dialogs, what each engine signal changes
// on the surface, and the start and end of a file. Each report goes to the PlaybackOwner first;
// the surface then shows the result.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVListBox.h"
#include "AVListManager.h"
#include "AVUrlBox.h"
#include "BaseMedia.h"
#include "PlaybackOwner.h"
#include "PlayerArguments.h"
#include "PlayerRecords.h"
#include "QtAVPreview.h"
#include "SettingManager.h"
#include "ZvAV.h"
#include "ZvFileDialog.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <climits>

namespace {

bool InIntRange(qint64 v, qint64 low)
{
    return v >= low && v <= INT_MAX;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Dialogs

QString VideoWidget::DialogStartFolder() const
{
    return ZvWidgets::ZvFileDialog::StartFolder(PlayerRecords::LastFolder());
}

QString VideoWidget::MediaFilters(bool videoOnly)
{
    const struct
    {
        const char* name;
        QStringList (*patterns)(bool);
    } groups[] = {
        {QT_TRANSLATE_NOOP("MainTranslate", "All Media"), &ZvAV::GetAllMediaSuffix},
        {QT_TRANSLATE_NOOP("MainTranslate", "Window Media"), &ZvAV::GetSupportWindowsVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "Real Media"), &ZvAV::GetSupportRealVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "Flash Media"), &ZvAV::GetSupportFlashVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "Apple Media"), &ZvAV::GetSupportAppleVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "MPEG1/2 Media"), &ZvAV::GetSupportMpegVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "MPEG4 Media"), &ZvAV::GetSupportMpeg4Video},
        {QT_TRANSLATE_NOOP("MainTranslate", "3GPP Media"), &ZvAV::GetSupport3gppVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "CD/DVD Media"), &ZvAV::GetSupportDvdVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "Other Video Formats"), &ZvAV::GetSupportOtherVideo},
        {QT_TRANSLATE_NOOP("MainTranslate", "Audio Formats"), &ZvAV::GetSupportAudio},
    };
    QStringList filters;
    for (const auto& g : groups) {
        if (videoOnly && g.patterns == &ZvAV::GetSupportAudio)
            continue;
        filters << QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("MainTranslate", g.name),
                                                 g.patterns(true).join(QLatin1Char(' ')));
    }
    filters << QStringLiteral("%1 (*.*)").arg(QCoreApplication::translate("MainTranslate", "All Files"));
    return filters.join(QStringLiteral(";;"));
}

void VideoWidget::SlotClickedOpenFile()
{
    OpenMediaFiles(ZvWidgets::ZvFileDialog::getOpenFileNames(
        this, QCoreApplication::translate("MainTranslate", "Open Media Files"), DialogStartFolder(), MediaFilters()));
}

void VideoWidget::SlotClickedAddFile()
{
    AddMediaFiles(ZvWidgets::ZvFileDialog::getOpenFileNames(
        this, QCoreApplication::translate("MainTranslate", "Add Media Files to the Playlist"), DialogStartFolder(),
        MediaFilters()));
}

QStringList VideoWidget::ListFolderMedia(const QString& folder) const
{
    return ListFolderMediaFiles(folder);
}

QString VideoWidget::AskMediaFolder()
{
    const QString folder =
        ZvWidgets::ZvFileDialog::getExistingDirectory(
            this, QCoreApplication::translate("MainTranslate", "Choose a Folder of Media Files"), DialogStartFolder());
    if (!folder.isEmpty())
        PlayerRecords::SetLastFolder(folder);
    return folder;
}

void VideoWidget::SlotClickedOpenFolder()
{
    OpenMediaFolder(AskMediaFolder());
}

void VideoWidget::OpenMediaFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QStringList files = ListFolderMedia(folder);
    if (files.isEmpty())
        return;
    m_owner->AddToPlaylist(files);
    AVInfo info = ListManager()->GetAVInfoByPath(files.first());
    info[QStringLiteral("path")] = files.first();
    SlotOpenMediaFile(info, false);
}

void VideoWidget::SlotClickedAddFolder()
{
    const QString folder = AskMediaFolder();
    if (folder.isEmpty())
        return;
    m_owner->AddToPlaylist(ListFolderMedia(folder));
}

void VideoWidget::SlotClickedOpenUrl()
{
    AVUrlBox box(this);
    const QString text = box.exec() == QDialog::Accepted ? box.GetInputUrl() : QString();
    if (text.isEmpty())
        return;
    AVInfo info = ListManager()->GetAVInfoByPath(text);
    info[QStringLiteral("path")] = text;
    SlotOpenMediaFile(info, false);
}

void VideoWidget::SlotClickedAddUrl()
{
    AVUrlBox box(this);
    const QString text = box.exec() == QDialog::Accepted ? box.GetInputUrl() : QString();
    if (text.isEmpty())
        return;
    m_owner->AddToPlaylist(text, {{QStringLiteral("is_video"), ZvAV::IsVideoSuffix(QFileInfo(text).suffix())}});
}

void VideoWidget::SlotStopCurrentFile()
{
    StopPlayback();
}

void VideoWidget::StopPlayback()
{
    switch (m_owner->Stop(ShownPosition())) {
    case PlaybackOwner::StopResult::None:
    case PlaybackOwner::StopResult::Asked:
        return;
    case PlaybackOwner::StopResult::Cancelled:
        SURFACE_LOG("VideoWidget stop: the opening media is given up");
        return;
    case PlaybackOwner::StopResult::Closed:
        break;
    }
    // The media being replaced closed with the one that opened: home now, as after its stop.
    SURFACE_LOG("VideoWidget stop: the opening media is given up, the replaced one closes: home");
    ClearPreview();
    ResetWidgetState();
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

// ---------------------------------------------------------------------------------------------
// Engine signals

void VideoWidget::ResetWidgetState()
{
    ui.buttonPlay->setChecked(false);
    ui.sliderPos->SetSliderPos(0);
    ui.sliderPos->hide();
    ui.labelElapsed->setText(QString());
    ui.labelTotal->setText(QString());
    UpdatePlayTips();
    UpdateLengthState();
}

void VideoWidget::UpdateDurationText()
{
    auto shown = [](qint64 ms) { return ZvUtils::ZvFilePath::FormatTimeMs(InIntRange(ms, 0) ? ms : 0); };
    // the place shown: also of a stream whose length is unknown (the slider stays at its start);
    // a time the engine does not know is told as unknown (it would read 0 as the media plays on)
    ui.labelElapsed->setText(m_owner && m_owner->TimeUnknown() ? QStringLiteral("--:--:--") : shown(ShownPosition()));
    // A length that is not known is not shown as one (of 0): the total says it is unknown.
    ui.labelTotal->setText(LengthUnknown() ? QStringLiteral("--:--:--") : shown(m_sliderMax));
}

bool VideoWidget::LengthUnknown()
{
    return IsPlaying() && m_sliderMax <= 0;
}

void VideoWidget::UpdateLengthState()
{
    const bool unknown = LengthUnknown();
    const QString tip = unknown ? QCoreApplication::translate("MainTranslate",
                                                              "This media states no length, so the bar cannot place "
                                                              "it. Use Fast Forward and Fast Backward to move.")
                                : QString();
    ui.sliderPos->setToolTip(tip);
    ui.labelTotal->setToolTip(tip);
    // A and B are places on the bar.
    ui.actionPointA->setEnabled(!unknown);
    ui.actionPointB->setEnabled(!unknown);
}

void VideoWidget::LeaveSpecialMode()
{
    if (ui.buttonMini->isChecked())
        ui.buttonMini->animateClick(100);
    else if (ui.buttonFull->isChecked())
        ui.buttonFull->animateClick(100);
}

bool VideoWidget::StreamBrokeOff(const QString& path) const
{
    const bool network = ZvUtils::ZvFilePath::IsUrl(path) && !QUrl(path).isLocalFile();
    return network && m_owner->IsOpen() && m_owner->FurthestPosition() > 0;
}

void VideoWidget::ShowFailureToast(const QString& path, bool endedEarly)
{
    const bool network = ZvUtils::ZvFilePath::IsUrl(path) && !QUrl(path).isLocalFile();
    const bool early = network && endedEarly;
    SURFACE_LOG_ERROR("VideoWidget failure toast: %s", early ? "network stream ended early" : network ? "network URL" : "file");
    // Which file failed, by its name only, cut in the middle when long; read for five seconds.
    const QString name = network ? QUrl(path).fileName() : QFileInfo(path).fileName();
    const QString shown = fontMetrics().elidedText(name.isEmpty() ? QUrl(path).host() : name, Qt::ElideMiddle, 320);
    QString text;
    if (early)
        text = QCoreApplication::translate("MainTranslate", "The network stream ended early: %1");
    else if (network)
        text = QCoreApplication::translate("MainTranslate", "Unable to open the network URL: %1");
    else
        text = QCoreApplication::translate("MainTranslate", "Invalid file: %1");
    ShowToastWidget(text.arg(shown), true, 5000);
}

void VideoWidget::SlotMediaInterrupt(const QString& oldPath)
{
    m_owner->Replaced(oldPath, ShownPosition());
    ResetWidgetState();
    RefillSettingBox();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaStarted()
{
    BaseMedia* engine = Engine();
    if (!engine)
        return;
    SURFACE_LOG("VideoWidget::SlotMediaStarted. backend=%d", int(engine->type()));
    const bool isVideo = engine->isVideo();
    const bool hasVideo = engine->hasVideoFrame();
    qint64 stop = engine->mediaStopPos();
    if (!m_owner->Started(isVideo, stop)) {
        // The engine already reported this media as failed, or the user stopped it while it
        // opened; its late start shows nothing.
        SURFACE_LOG("VideoWidget::SlotMediaStarted ignored: the media failed to open or was stopped");
        return;
    }
    const quint64 serial = m_owner->Serial();

    const qint64 start = engine->mediaStartPos();
    SURFACE_LOG("VideoWidget::SlotMediaStarted stats. isVideo=%d hasVideo=%d start=%lld stop=%lld", int(isVideo),
                int(hasVideo), start, stop);
    const QVariantMap props = engine->getPropertyInfoMap();
    if (!InIntRange(stop, 1)) {
        const qint64 d = props.value(QStringLiteral("duration")).toLongLong();
        stop = InIntRange(d, 1) ? d : -1;
    }

    ui.buttonPlay->setChecked(true);
    m_reportedPos = 0;
    m_sliderMax = stop;
    ui.sliderPos->SetMaxValue(stop);
    ui.sliderPos->SetSliderPos(0);
    ui.sliderPos->SetSliderAPos(-1);
    ui.sliderPos->SetSliderBPos(-1);
    ui.sliderPos->show();
    UpdateDurationText();
    UpdatePlayTips();
    UpdateLengthState();

    m_owner->RecordDuration(engine->GetMediaFilePath(), stop < 1 ? 0 : stop, isVideo);

    engine->setMediaVolume(PlayerRecords::PlayVolume() / 100.0);
    Engine()->setMediaSpeed(m_playSpeed);
    // The subtitle delay belongs to one media and is not stored: every start begins at none,
    // whichever engine plays (one of them would keep the last file's delay).
    m_subtitleDelay = 0.0;
    Engine()->setMediaSubtitleDelay(0.0);

    const int pos = props.value(QStringLiteral("pos")).toInt();
    if (SettingManager::getInstance()->GetGeneralValue(QStringLiteral("remember_spot")).toBool() && pos > 0 &&
        (stop <= 0 || pos < stop - 1500)) {
        QTimer::singleShot(500, this, [this, serial]() {
            if (serial == m_owner->Serial())
                SlotSeekMediaPos();
        });
    }
    Engine()->setMediaAudioChannel(props.value(QStringLiteral("channel")).toInt());
    emit SignalMediaFileChanged();
    // The engine lists the media's tracks and subtitles once its start is delivered: an open
    // settings pop-up shows them then.
    QMetaObject::invokeMethod(this, [this, serial]() {
        if (serial != m_owner->Serial() || !Engine())
            return;
        SURFACE_LOG("VideoWidget tracks listed: audioTrack=%d of %d", Engine()->getAudioCurrentTrack(),
                    int(Engine()->getAudioTracks().size()));
        m_owner->RecordMatchedAudioTrack();
        RefillSettingBox();
    }, Qt::QueuedConnection);

    // The picture choices and the window fit follow when the engine knows the picture: at
    // once for most media, later for one whose picture comes after its start.
}

void VideoWidget::SlotMediaVideoKnown()
{
    BaseMedia* engine = Engine();
    const PlaybackOwner::State state = m_owner->GetState();
    if (!engine || (state != PlaybackOwner::State::Playing && state != PlaybackOwner::State::Paused))
        return;
    if (!m_owner->IsVideoOpen() && engine->isVideo()) {
        // a picture the streams known at the start did not tell of: the video page shows it
        m_owner->VideoKnown();
        m_owner->RecordDuration(engine->GetMediaFilePath(), qMax<qint64>(0, m_sliderMax), true);
    }
    const QVariantMap props = engine->getPropertyInfoMap();
    const int ratio = props.value(QStringLiteral("ratio")).toInt();
    const int brightness = props.value(QStringLiteral("brightness")).toInt();
    const int contrast = props.value(QStringLiteral("contrast")).toInt();
    const int hue = props.value(QStringLiteral("hue")).toInt();
    const int saturation = props.value(QStringLiteral("saturation")).toInt();
    const QSize size = engine->getVideoSize();
    SURFACE_LOG("VideoWidget::SlotMediaVideoKnown. size=%dx%d ratio=%d brightness=%d contrast=%d hue=%d saturation=%d",
                size.width(), size.height(), ratio, brightness, contrast, hue, saturation);
    engine->setMediaRatio(ratio);
    engine->mediaRotateReset();
    engine->setMediaBrightness(brightness);
    engine->setMediayContrast(contrast);
    engine->setMediaHue(hue);
    engine->setMediaSaturation(saturation);
    const quint64 serial = m_owner->Serial();
    QTimer::singleShot(500, this, [this, serial]() {
        if (serial == m_owner->Serial())
            SlotFitVideoPage();
    });
    // the engine has listed the subtitles beside the picture now: an open settings pop-up shows them
    RefillSettingBox();
}

void VideoWidget::SlotSeekMediaPos()
{
    if (!IsPlaying())
        return;
    const qint64 pos = Engine()->getPropertyInfoMap().value(QStringLiteral("pos")).toLongLong();
    if (pos > 0) {
        SURFACE_LOG("VideoWidget::SlotSeekMediaPos. pos=%lld", pos);
        Engine()->seekMediaPos(pos);
    }
}

void VideoWidget::SlotFitVideoPage()
{
    if (!Engine() || ui.stackedPages->currentIndex() != UIVideoWidget::kPageVideo ||
        (DisplayMode != kModeDocked && DisplayMode != kModeFloating))
        return;
    const int suit = SettingManager::getInstance()->GetPlayValue(QStringLiteral("suit_type")).toInt();
    if (suit == 0)
        return;
    if (suit == 2 && !ui.buttonFull->isChecked()) {
        ui.buttonFull->animateClick(100);
        return;
    }
    const QSize size = Engine()->getVideoSize();
    if (size.width() < 1 || size.height() < 1)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    QWidget* top = window();
    const QSize chrome = top->size() - this->size();
    const QSize room = avail.size() - chrome;
    const QSize fit = size.scaled(room, Qt::KeepAspectRatio);
    const QSize chosen = size.width() < fit.width() ? size : fit;
    const QSize newSize = chosen + chrome;
    const int x = avail.x() + (avail.width() - newSize.width()) / 2;
    const int y = avail.y() + (avail.height() - newSize.height()) / 2;
    SURFACE_LOG("VideoWidget::SlotFitVideoPage. video=%dx%d window=%dx%d", size.width(), size.height(),
                newSize.width(), newSize.height());
    top->setGeometry(x, y, newSize.width(), newSize.height());
}

void VideoWidget::SlotMediaPaused(bool paused)
{
    const QString path = GetMediaFilePath();
    ui.buttonPlay->setChecked(!paused);
    if (paused)
        m_owner->RecordOpenPosition(ShownPosition(), AVListManager::StatePaused);
    m_owner->RecordState(path, paused ? AVListManager::StatePaused : AVListManager::StatePlaying);
    m_owner->PauseChanged(paused);
    UpdatePlayTips();
}

void VideoWidget::SlotMediaPaused()
{
    ui.buttonPlay->setChecked(false);
    m_owner->RecordOpenPosition(ShownPosition(), AVListManager::StatePaused);
    m_owner->RecordState(GetMediaFilePath(), AVListManager::StatePaused);
    m_owner->PauseChanged(true);
    UpdatePlayTips();
}

void VideoWidget::SlotMediaPlaying()
{
    ui.buttonPlay->setChecked(true);
    m_owner->RecordState(GetMediaFilePath(), AVListManager::StatePlaying);
    m_owner->PauseChanged(false);
    UpdatePlayTips();
}

// The place the user saw: the slider's, or while the length is unknown (a stream that states
// none, which the slider cannot show) the position last reported.
qint64 VideoWidget::ShownPosition() const
{
    return m_sliderMax > 0 ? ui.sliderPos->GetSliderPos() : m_reportedPos;
}

void VideoWidget::PositionReport(qint64 ms)
{
    m_reportedPos = ms;
    if (!m_sliderPressed)
        ui.sliderPos->SetSliderPos(ms);
    UpdateDurationText();
    m_owner->PositionReported(ms, ShownPosition());

    const qint64 a = ui.sliderPos->GetSliderAPos();
    const qint64 b = ui.sliderPos->GetSliderBPos();
    if (a >= 0 && b >= 0 && a < b && ms >= b)
        Engine()->seekMediaPos(a);
}

void VideoWidget::SlotMediaPositionChanged(qint64 ms)
{
    PositionReport(ms);
}

void VideoWidget::SlotMediaTimeChanged(int ms)
{
    PositionReport(ms);
}

void VideoWidget::SlotMediaStopPosChanged(int ms)
{
    m_owner->LengthKnown(ms);
    m_sliderMax = ms;
    ui.sliderPos->SetMaxValue(ms);
    // the bar keeps the place, not its share of the length before (a recording still being
    // written grows under it)
    if (!m_sliderPressed && m_reportedPos >= 0)
        ui.sliderPos->SetSliderPos(m_reportedPos);
    UpdateDurationText();
    UpdateLengthState();
    m_owner->RecordDuration(GetMediaFilePath(), ms, Engine()->isVideo());
}

void VideoWidget::SlotMediaWaiting(bool waiting)
{
    SURFACE_LOG("VideoWidget::SlotMediaWaiting. waiting=%d", int(waiting));
    m_owner->WaitingChanged(waiting);
}

void VideoWidget::SlotMediaTimeUnknown(bool unknown)
{
    SURFACE_LOG("VideoWidget::SlotMediaTimeUnknown. unknown=%d", int(unknown));
    m_owner->TimeUnknownChanged(unknown);
    if (IsPlaying())
        UpdateDurationText();
}

void VideoWidget::SlotMediaTracksChanged()
{
    BaseMedia* engine = Engine();
    const PlaybackOwner::State state = m_owner->GetState();
    if (!engine || (state != PlaybackOwner::State::Playing && state != PlaybackOwner::State::Paused))
        return;
    SURFACE_LOG("VideoWidget tracks listed: audioTrack=%d of %d", engine->getAudioCurrentTrack(),
                int(engine->getAudioTracks().size()));
    m_owner->RecordMatchedAudioTrack();
    RefillSettingBox();
}

void VideoWidget::SlotMediaStopped()
{
    const QString path = GetMediaFilePath();
    const qint64 pos = ShownPosition();
    SURFACE_LOG("VideoWidget::SlotMediaStopped. file=%s pos=%lld", VideoWidgetLog::Path(path).constData(), pos);
    // The stop of a media that closed already (a user's stop while a new one opened, a start
    // refused after a stop) changes nothing more.
    if (!IsPlaying())
        return;
    ClearPreview();
    // Whatever the position, a stop leaves nothing open on the surface.
    m_owner->Stopped(path, pos);
    ResetWidgetState();
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaEnd()
{
    BaseMedia* engine = Engine();
    if (!engine)
        return;
    SURFACE_LOG("VideoWidget::SlotMediaEnd. backend=%d furthest=%lld length=%lld", int(engine->type()),
                m_owner->FurthestPosition(), qMax(m_owner->EngineLength(), engine->mediaStopPos()));
    ClearPreview();
    const QString path = GetMediaFilePath();
    const PlaybackOwner::State state = m_owner->GetState();
    const bool startedNow = state == PlaybackOwner::State::Playing || state == PlaybackOwner::State::Paused;
    m_owner->Ended(path);

    // A media that played, however short, goes on to the next entry; only one that never
    // really started (a corrupt file) stops here, since going on (or round again under
    // "Loop One") would only repeat the failure. A clip shorter than the first position report
    // still counts: its length is known, or the engine reported its start. libVLC reports a
    // start for data it cannot play, so with that engine only a length or a position counts.
    const qint64 length = qMax(m_owner->EngineLength(), engine->mediaStopPos());
    const bool played = m_owner->FurthestPosition() > 0 || InIntRange(length, 1) ||
                        (startedNow && engine->type() != BaseMedia::kMediaType_QtVlc);
    const bool next = played && ui.listBox->PlayListMediaOrder();
    if (!next) {
        ResetWidgetState();
        LeaveSpecialMode();
    }
    SURFACE_LOG("VideoWidget::SlotMediaEnd: %s", next ? "next entry" : "home");
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaError(int whilePlaying)
{
    SURFACE_LOG_ERROR("VideoWidget::SlotMediaError. code=%d backend=%d", whilePlaying, Engine() ? int(Engine()->type()) : 0);
    const QString p = m_owner->Failed();
    if (p.isEmpty())
        return;
    // A stream that played and broke off is a good entry (its place and length are kept);
    // only a media that could not be played is marked invalid.
    if (!StreamBrokeOff(p))
        m_owner->RecordInvalid(p);
    if (whilePlaying == 1) {
        // A media that breaks off while it plays (a network stream whose server went away),
        // or right after it opened: the user is told, on either engine. Its stop then takes the
        // surface home and keeps the place it reached.
        ShowFailureToast(p, m_owner->IsOpen() && m_owner->FurthestPosition() > 0);
        Engine()->StopMediaPlay();
        return;
    }
    ShowFailureToast(p);
    m_owner->Closed();
    ResetWidgetState();
    // As at the end of a file: nothing plays, so full screen or the miniplayer would only
    // frame the home page, and the title no longer names the failed file.
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaError()
{
    SURFACE_LOG_ERROR("VideoWidget::SlotMediaError(no-code). backend=%d", Engine() ? int(Engine()->type()) : 0);
    const QString p = m_owner->Failed();
    if (p.isEmpty())
        return;
    if (!StreamBrokeOff(p))
        m_owner->RecordInvalid(p);
    // a media that broke off while it played keeps the place it reached
    const bool played = m_owner->IsOpen() && m_owner->FurthestPosition() > 0;
    if (played)
        m_owner->RecordOpenPosition(ShownPosition(), AVListManager::StateStopped);
    ShowFailureToast(p, played);
    m_owner->Closed();
    ResetWidgetState();
    // As at the end of a file: nothing plays, so full screen or the miniplayer would only
    // frame the home page, and the title no longer names the failed file.
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaSubtitleLoaded(const QString&)
{
}

void VideoWidget::SlotMediaSubtitleRefused(const QString& path, const QString& reason)
{
    SURFACE_LOG_ERROR("VideoWidget subtitle file not loaded: %s", qUtf8Printable(reason));
    // the file by its name only, cut in the middle when long; read for five seconds
    const QString shown = fontMetrics().elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, 320);
    ShowToastWidget(QCoreApplication::translate("MainTranslate", "Cannot load the subtitle file: %1").arg(shown), true,
                    5000);
    // a track of the media chosen in the list was taken back: the list and the media's record
    // show the choice that stays
    RefreshSettingSubtitles();
    if (m_owner)
        m_owner->RecordSubtitleChoice();
}
