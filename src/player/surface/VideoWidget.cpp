// The player surface: construction, the operations the main window uses, the engine's
// initialisation and the one open operation every way of opening media ends in. Playback itself
// is the PlaybackOwner's; the surface shows its state.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVListBox.h"
#include "AVListManager.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "BaseMedia.h"
#include "PlaybackOwner.h"
#include "PlayerRecords.h"
#include "QtAVMedia.h"
#include "QtAVPreview.h"
#include "QtVlcMedia.h"
#include "SettingManager.h"
#include "ZvAV.h"
#include "ZvWaitingSpinnerWidget.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QUrl>

VideoWidget::VideoWidget(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    ui.setupUi(this, SkinThemePath());
    InitConnect();
    InitShortcut();

    SettingManager* settings = SettingManager::getInstance();
    const int dllIndex = settings->GetAdvancedValue(QStringLiteral("dll_index")).toInt();
    BaseMedia* engine = nullptr;
    if (dllIndex != 0)
        engine = new QtAVMedia(this);
    else
        engine = new QtVlcMedia(this);
    SURFACE_LOG("media dll index:%d", dllIndex);
    m_owner = new PlaybackOwner(engine, ListManager(), this);
    connect(m_owner, &PlaybackOwner::SignalStateChanged, this, &VideoWidget::ShowPlaybackState);

    m_capturePath = settings->GetCaptureOutputPath();

    // The slider reaches 100 %; louder volumes are kept in the record only.
    const int volume = qMin(PlayerRecords::PlayVolume(), 100);
    ui.sliderVol->blockSignals(true);
    ui.sliderVol->setValue(volume);
    ui.sliderVol->blockSignals(false);
    // A stored mute (volume 0) shows as muted from the start.
    ui.buttonVol->setChecked(volume <= 0);

    DisplayMode = NormalMode();
    SlotDisplayModeChanged();
    if (DisplayMode == kModeDocked)
        ui.stackedList->setVisible(SettingManager::GetRecordValue(QStringLiteral("av_list")).toBool());
    SlotPrivateChanged();
}

VideoWidget::~VideoWidget()
{
    // The playing file keeps its place even when the program quits while it plays.
    if (IsPlaying())
        m_owner->RecordOpenPosition(ShownPosition(), AVListManager::StateStopped);
    if (m_owner) {
        m_owner->Engine()->disconnect(this);
        m_owner->disconnect(this);
        delete m_owner;
        m_owner = nullptr;
    }
    delete m_toast;
    m_toast = nullptr;
    m_preview.reset();
}

BaseMedia* VideoWidget::Engine() const
{
    return m_owner ? m_owner->Engine() : nullptr;
}

AVListManager* VideoWidget::ListManager() const
{
    return ui.listBox->ListManager();
}

int VideoWidget::PageIndex() const
{
    return ui.stackedPages->currentIndex();
}

// The page follows the owner: home while nothing is open, else the open media's page (the
// video page exists once the engine is initialised).
void VideoWidget::ShowPlaybackState()
{
    int page = UIVideoWidget::kPageHome;
    if (m_owner->IsOpen())
        page = m_owner->IsVideoOpen() && ui.stackedPages->count() > UIVideoWidget::kPageVideo ? UIVideoWidget::kPageVideo
                                                                                              : UIVideoWidget::kPageAudio;
    if (ui.stackedPages->currentIndex() != page)
        ui.stackedPages->setCurrentIndex(page);
    if (page == UIVideoWidget::kPageHome && m_settingBox && m_settingBox->isVisible()) {
        // Playback ended: the settings pop-up would go on naming the last media's tracks. It
        // closes once the home page stays (a playlist handing over to its next entry opens
        // that one first, within the same turn of the event loop).
        QMetaObject::invokeMethod(this, [this]() {
            if (m_settingBox && m_settingBox->isVisible() && !m_owner->IsActive()) {
                SURFACE_LOG("VideoWidget settings pop-up closed: playback ended");
                m_settingBox->hide();
            }
        }, Qt::QueuedConnection);
    }

    ShowBusyIndicator();
}

void VideoWidget::ShowBusyIndicator()
{
    // While a media opens and none is shown, the busy indicator turns over the page until the
    // start, a failure or a stop; while the open media waits for data, over its picture until it
    // has enough again, stops, ends, fails or another opens.
    const bool opening = m_owner->GetState() == PlaybackOwner::State::Opening && !m_owner->IsOpen();
    const bool waiting = m_owner->IsOpen() && m_owner->IsWaiting();
    const bool busy = opening || waiting;
    auto* spinner = ui.stackedPages->findChild<ZvWidgets::ZvWaitingSpinnerWidget*>(QStringLiteral("spinner_opening"),
                                                                                   Qt::FindDirectChildrenOnly);
    if (busy && !spinner) {
        spinner = new ZvWidgets::ZvWaitingSpinnerWidget(ui.stackedPages, false, false);
        spinner->setObjectName(QStringLiteral("spinner_opening"));
        spinner->setColor(QColor(0xe6, 0xe6, 0xe6));
        spinner->setNumberOfLines(12);
        spinner->setLineLength(10);
        spinner->setLineWidth(3);
        spinner->setInnerRadius(12);
        spinner->setRevolutionsPerSecond(1.0);
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (spinner && busy) {
        // above the home page's buttons, which stay usable; in the middle of the picture
        const int x = (ui.stackedPages->width() - spinner->width()) / 2;
        const int y = opening ? qMax(0, ui.stackedPages->height() / 4 - spinner->height() / 2)
                              : qMax(0, (ui.stackedPages->height() - spinner->height()) / 2);
        spinner->move(x, y);
        spinner->start();
        spinner->raise();
    } else if (spinner) {
        spinner->stop();
    }
}

// ---------------------------------------------------------------------------------------------
// Operations for the main window

void VideoWidget::OpenMediaFile(const QString& path)
{
    if (!path.isEmpty())
        OpenMediaFiles({path});
}

void VideoWidget::OpenMediaFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QStringList shown;
    for (const QString& path : paths)
        shown << QString::fromUtf8(VideoWidgetLog::Path(path));
    SURFACE_LOG("open media files: %s", qUtf8Printable(shown.join(QStringLiteral(" | "))));
    RecordLastFolder(paths.first());
    m_owner->AddToPlaylist(paths);
    AVInfo info = ListManager()->GetAVInfoByPath(paths.first());
    info[QStringLiteral("path")] = paths.first();
    SlotOpenMediaFile(info, false);
}

void VideoWidget::AddMediaFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    RecordLastFolder(paths.first());
    m_owner->AddToPlaylist(paths);
}

QWidget* VideoWidget::GetListBoxWidget() const
{
    return ui.listBox;
}

void VideoWidget::PausePlayMedia()
{
    ++m_pauseRequests;
    m_owner->Pause();
}

void VideoWidget::StopPlayMedia()
{
    StopPlayback();
}

bool VideoWidget::IsVideo()
{
    return IsPlaying() && Engine()->isVideo();
}

QString VideoWidget::GetMediaFilePath()
{
    return IsPlaying() ? m_owner->OpenPath() : QString();
}

qint64 VideoWidget::GetMediaCurrentPos()
{
    return IsPlaying() ? Engine()->mediaCurrentPos() : 0;
}

bool VideoWidget::canHideToolbar() const
{
    if (ui.stackedPages->currentIndex() == UIVideoWidget::kPageHome)
        return false;
    return !(m_speedBox && m_speedBox->isVisible()) && !(m_settingBox && m_settingBox->isVisible());
}

void VideoWidget::ClearAVList()
{
    ui.listBox->ClearAVList();
}

bool VideoWidget::IsPlaying()
{
    return m_owner && m_owner->IsOpen();
}

bool VideoWidget::ActsOnShownMedia()
{
    // While another media opens, the engine already holds that one: a pause or a seek now
    // would land on it instead of on the media shown.
    if (IsPlaying() && m_owner->GetState() == PlaybackOwner::State::Opening) {
        SURFACE_LOG("VideoWidget command dropped: the media shown is being replaced");
        return false;
    }
    return IsPlaying();
}

void VideoWidget::RecordLastFolder(const QString& path)
{
    // Only a local path names a folder worth returning to.
    if (path.isEmpty() || (ZvUtils::ZvFilePath::IsUrl(path) && !QUrl(path).isLocalFile()))
        return;
    PlayerRecords::SetLastFolder(QFileInfo(path).absolutePath());
}

// ---------------------------------------------------------------------------------------------
// The engine and the open operation

void VideoWidget::InitMedia()
{
    BaseMedia* engine = Engine();
    if (!engine || engine->isReady())
        return;
    SURFACE_LOG("init media");
    SettingManager* settings = SettingManager::getInstance();
    const int subtitleIndex = settings->GetAdvancedValue(QStringLiteral("subtitle_index")).toInt();
    const bool hardwareDecode = settings->GetAdvancedValue(QStringLiteral("hardware_decode")).toBool();
    engine->InitMedia(this, subtitleIndex, hardwareDecode, 0);
    if (!engine->isReady() || !engine->MediaWidget()) {
        SURFACE_LOG_ERROR("VideoWidget::InitMedia failed. backend=%d", int(engine->type()));
        return;
    }
    SURFACE_LOG("VideoWidget::InitMedia done. backend=%d widget=%p", int(engine->type()),
                static_cast<void*>(engine->MediaWidget()));
    ui.stackedPages->addWidget(engine->MediaWidget());
    // The engine hands the volume to the sound server with every stream from the first on.
    engine->setMediaVolume(PlayerRecords::PlayVolume() / 100.0);

    connect(engine, SIGNAL(SignalMediaEnd()), this, SLOT(SlotMediaEnd()));
    connect(engine, SIGNAL(SignalMediaStopped()), this, SLOT(SlotMediaStopped()));
    connect(engine, SIGNAL(SignalMediaInterrupt(const QString&)), this, SLOT(SlotMediaInterrupt(const QString&)));
    connect(engine, SIGNAL(SignalMediaStarted()), this, SLOT(SlotMediaStarted()));
    connect(engine, SIGNAL(SignalMediaVideoKnown()), this, SLOT(SlotMediaVideoKnown()));
    connect(engine, SIGNAL(SignalMediaPaused(bool)), this, SLOT(SlotMediaPaused(bool)));
    connect(engine, SIGNAL(SignalMediaPaused()), this, SLOT(SlotMediaPaused()));
    connect(engine, SIGNAL(SignalMediaPlaying()), this, SLOT(SlotMediaPlaying()));
    connect(engine, SIGNAL(SignalMediaPositionChanged(qint64)), this, SLOT(SlotMediaPositionChanged(qint64)));
    connect(engine, SIGNAL(SignalMediaTimeChanged(int)), this, SLOT(SlotMediaTimeChanged(int)));
    connect(engine, SIGNAL(SignalMediaStopPosChanged(int)), this, SLOT(SlotMediaStopPosChanged(int)));
    connect(engine, SIGNAL(SignalMediaWaiting(bool)), this, SLOT(SlotMediaWaiting(bool)));
    connect(engine, SIGNAL(SignalMediaTimeUnknown(bool)), this, SLOT(SlotMediaTimeUnknown(bool)));
    connect(engine, SIGNAL(SignalMediaTracksChanged()), this, SLOT(SlotMediaTracksChanged()));
    connect(engine, SIGNAL(SignalMediaError(int)), this, SLOT(SlotMediaError(int)));
    connect(engine, SIGNAL(SignalMediaError()), this, SLOT(SlotMediaError()));
    connect(engine, SIGNAL(SignalMediaCaptureSaved(const QString&)), this, SLOT(SlotMediaCaptureSaved(const QString&)));
    connect(engine, SIGNAL(SignalMediaCaptureFailed()), this, SLOT(SlotMediaCaptureFailed()));
    connect(engine, SIGNAL(SignalMediaSubtitleLoaded(const QString&)), this,
            SLOT(SlotMediaSubtitleLoaded(const QString&)));
    connect(engine, SIGNAL(SignalMediaSubtitleChanged(const QString&)), this,
            SLOT(SlotMediaSubtitleFileChanged(const QString&)));
    connect(engine, SIGNAL(SignalMediaSubtitleRefused(const QString&, const QString&)), this,
            SLOT(SlotMediaSubtitleRefused(const QString&, const QString&)));
}

void VideoWidget::SlotOpenMediaFile(const QVariantMap& mapInfo, bool bToggle)
{
    const QString path = mapInfo.value(QStringLiteral("path")).toString();
    if (path.isEmpty())
        return;
    SURFACE_LOG("VideoWidget::SlotOpenMediaFile request. toggle=%d", int(bToggle));
    InitMedia();
    BaseMedia* engine = Engine();
    if (!engine || !engine->isReady()) {
        SURFACE_LOG_ERROR("VideoWidget::SlotOpenMediaFile: the playback engine is not available");
        ShowFailureToast(path);
        return;
    }

    const QString opening = m_owner->OpeningPath();
    if (!opening.isEmpty()) {
        // Another media is still opening. Asked for again by the playlist, it goes on opening
        // (a toggle would act on the media it replaces); any other media replaces it, even the
        // one still shown.
        if (bToggle && ZvUtils::ZvFilePath::IsTheSameFile(path, opening)) {
            SURFACE_LOG("VideoWidget::SlotOpenMediaFile: already opening");
            return;
        }
    } else if (ZvUtils::ZvFilePath::IsTheSameFile(path, GetMediaFilePath())) {
        if (bToggle)
            engine->ToggleMediaPlay();
        else
            engine->PauseMediaPlay(false);
        return;
    }

    ClearPreview();
    QVariantMap options = mapInfo;
    // The suffix of an address is its path's, without a query ("a.mp4?token=...").
    const QString suffix = QFileInfo(ZvUtils::ZvFilePath::RedactUrl(path)).suffix();
    options[QStringLiteral("is_video")] = ZvAV::IsVideoSuffix(suffix);
    SURFACE_LOG("VideoWidget::SlotOpenMediaFile dispatch. path=%s suffix=%s isVideo=%d backend=%d",
                VideoWidgetLog::Path(path).constData(), suffix.toUtf8().constData(),
                int(options.value(QStringLiteral("is_video")).toBool()), int(engine->type()));
    m_owner->AddToPlaylist(path, options);
    // The place kept, to begin at: an engine that can start a media there does (no picture of
    // another place comes first); the others go there once the media has started (see
    // SlotMediaStarted).
    const qint64 kept = options.value(QStringLiteral("pos")).toLongLong();
    const qint64 recorded = options.value(QStringLiteral("duration")).toLongLong();
    if (SettingManager::getInstance()->GetGeneralValue(QStringLiteral("remember_spot")).toBool() && kept > 0
        && (recorded <= 0 || kept < recorded - 1500))
        options[QStringLiteral("start_at")] = kept;
    SURFACE_LOG("play media file");
    m_owner->Open(path, options);
    // An open settings pop-up now shows the file asked for: its own choices, and no track or
    // subtitle until it starts.
    RefillSettingBox();
}
