// The playback driver of the player surface: the engine, the open paths and dialogs, what each
// engine signal changes, and the start and end of a file.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVListBox.h"
#include "AVListManager.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVUrlBox.h"
#include "BaseMedia.h"
#include "PlayerArguments.h"
#include "QtAVMedia.h"
#include "QtAVPreview.h"
#include "QtVlcMedia.h"
#include "SettingManager.h"
#include "ZvAV.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QEvent>
#include "ZvFileDialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <climits>

namespace {

// How far playback may move before the playing file's position is written down again.
constexpr qint64 kRecordEveryMs = 30000;

bool InIntRange(qint64 v, qint64 low)
{
    return v >= low && v <= INT_MAX;
}

QVariant RecordValue(const char* key)
{
    return SettingManager::GetRecordValue(QLatin1String(key));
}

// Watches the engine's video widget and logs, once per opened media, the first paint that has
// a decoded picture to show: the moment the user sees the file (the start-up benchmark waits
// for this line).
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(BaseMedia* media, QWidget* target)
        : QObject(target)
        , m_media(media)
    {
        target->installEventFilter(this);
    }

    void Arm() { m_armed = true; }

    static FirstFrameWatch* Of(QWidget* target)
    {
        if (target) {
            for (QObject* child : target->children()) {
                if (auto* watch = dynamic_cast<FirstFrameWatch*>(child))
                    return watch;
            }
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_armed && event->type() == QEvent::Paint && m_media) {
            const QSize size = m_media->getVideoSize();
            if (size.width() > 0 && size.height() > 0) {
                m_armed = false;
                SURFACE_LOG("VideoWidget first frame painted. backend=%d size=%dx%d", int(m_media->type()),
                            size.width(), size.height());
            }
        }
        return false;
    }

private:
    QPointer<BaseMedia> m_media;
    bool m_armed = false;
};

} // namespace

void VideoWidgetLog::Line(bool error, const QString& text, const char* function, int line)
{
    const QByteArray msg = QStringLiteral("%1 ##%2:%3##").arg(text, QLatin1String(function)).arg(line).toUtf8();
    qInfo("%s", msg.constData());
    if (error)
        ZvUtils::LoggerObject::error(msg.constData());
    else
        ZvUtils::LoggerObject::info(msg.constData());
}

QByteArray VideoWidgetLog::Path(const QString& path)
{
    return ZvUtils::ZvFilePath::RedactUrl(path).toUtf8();
}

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
    if (dllIndex != 0)
        m_media = new QtAVMedia(this);
    else
        m_media = new QtVlcMedia(this);
    SURFACE_LOG("media dll index:%d", dllIndex);

    m_capturePath = settings->GetCaptureOutputPath();

    int volume = 50;
    const QVariant stored = RecordValue("play_volume");
    if (stored.isValid() && !stored.isNull()) {
        const int v = stored.toInt();
        volume = (v >= 0 && v <= 99) ? v : (v >= 100 && v <= 200 ? 100 : 50);
    }
    ui.sliderVol->blockSignals(true);
    ui.sliderVol->setValue(volume);
    ui.sliderVol->blockSignals(false);
    // A stored mute (volume 0) shows as muted from the start.
    ui.buttonVol->setChecked(volume <= 0);

    DisplayMode = NormalMode();
    SlotDisplayModeChanged();
    if (DisplayMode == kModeDocked)
        ui.stackedList->setVisible(RecordValue("av_list").toBool());
    SlotPrivateChanged();
}

VideoWidget::~VideoWidget()
{
    // The playing file keeps its place even when the program quits while it plays.
    RecordPlayingPosition(AVListManager::StateStopped);
    if (m_media) {
        m_media->disconnect(this);
        delete m_media;
        m_media = nullptr;
    }
    delete m_toast;
    m_toast = nullptr;
    m_preview.reset();
}

AVListManager* VideoWidget::ListManager() const
{
    return ui.listBox->ListManager();
}

int VideoWidget::PageIndex() const
{
    return ui.stackedPages->currentIndex();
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
    AVListManager* store = ListManager();
    if (!RecordValue("av_private").toBool())
        store->AddListItems(paths);
    AVInfo info = store->GetAVInfoByPath(paths.first());
    info[QStringLiteral("path")] = paths.first();
    SlotOpenMediaFile(info, false);
}

void VideoWidget::AddMediaFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    RecordLastFolder(paths.first());
    if (!RecordValue("av_private").toBool())
        ListManager()->AddListItems(paths);
}

QWidget* VideoWidget::GetListBoxWidget() const
{
    return ui.listBox;
}

void VideoWidget::PausePlayMedia()
{
    ++m_pauseRequests;
    if (IsPlaying())
        m_media->PauseMediaPlay(true);
}

void VideoWidget::StopPlayMedia()
{
    if (IsPlaying()) {
        m_openingPath.clear();
        m_media->StopMediaPlay();
    }
}

bool VideoWidget::IsVideo()
{
    return IsPlaying() && m_media->isVideo();
}

QString VideoWidget::GetMediaFilePath()
{
    return IsPlaying() ? m_media->GetMediaFilePath() : QString();
}

qint64 VideoWidget::GetMediaCurrentPos()
{
    return IsPlaying() ? m_media->mediaCurrentPos() : 0;
}

bool VideoWidget::canHideToolbar() const
{
    if (ui.stackedPages->currentIndex() == 0)
        return false;
    return !(m_speedBox && m_speedBox->isVisible()) && !(m_settingBox && m_settingBox->isVisible());
}

void VideoWidget::ClearAVList()
{
    ui.listBox->ClearAVList();
}

bool VideoWidget::IsPlaying()
{
    return m_media && ui.stackedPages->currentIndex() != 0;
}

void VideoWidget::RecordLastFolder(const QString& path)
{
    // Only a local path names a folder worth returning to.
    if (path.isEmpty() || (ZvUtils::ZvFilePath::IsUrl(path) && !QUrl(path).isLocalFile()))
        return;
    SettingManager::SetRecordValue(QStringLiteral("last_folder"), QFileInfo(path).absolutePath());
}

// ---------------------------------------------------------------------------------------------
// The engine and the open operation

void VideoWidget::InitMedia()
{
    if (!m_media || m_media->isReady())
        return;
    SURFACE_LOG("init media");
    SettingManager* settings = SettingManager::getInstance();
    const int subtitleIndex = settings->GetAdvancedValue(QStringLiteral("subtitle_index")).toInt();
    const bool hardwareDecode = settings->GetAdvancedValue(QStringLiteral("hardware_decode")).toBool();
    m_media->InitMedia(this, subtitleIndex, hardwareDecode, 0);
    if (!m_media->isReady() || !m_media->MediaWidget()) {
        SURFACE_LOG_ERROR("VideoWidget::InitMedia failed. backend=%d", int(m_media->type()));
        return;
    }
    SURFACE_LOG("VideoWidget::InitMedia done. backend=%d widget=%p", int(m_media->type()),
                static_cast<void*>(m_media->MediaWidget()));
    ui.stackedPages->addWidget(m_media->MediaWidget());
    new FirstFrameWatch(m_media, m_media->MediaWidget());

    connect(m_media, SIGNAL(SignalMediaEnd()), this, SLOT(SlotMediaEnd()));
    connect(m_media, SIGNAL(SignalMediaStopped()), this, SLOT(SlotMediaStopped()));
    connect(m_media, SIGNAL(SignalMediaInterrupt(const QString&)), this, SLOT(SlotMediaInterrupt(const QString&)));
    connect(m_media, SIGNAL(SignalMediaStarted()), this, SLOT(SlotMediaStarted()));
    connect(m_media, SIGNAL(SignalMediaPaused(bool)), this, SLOT(SlotMediaPaused(bool)));
    connect(m_media, SIGNAL(SignalMediaPaused()), this, SLOT(SlotMediaPaused()));
    connect(m_media, SIGNAL(SignalMediaPlaying()), this, SLOT(SlotMediaPlaying()));
    connect(m_media, SIGNAL(SignalMediaPositionChanged(qint64)), this, SLOT(SlotMediaPositionChanged(qint64)));
    connect(m_media, SIGNAL(SignalMediaTimeChanged(int)), this, SLOT(SlotMediaTimeChanged(int)));
    connect(m_media, SIGNAL(SignalMediaStopPosChanged(int)), this, SLOT(SlotMediaStopPosChanged(int)));
    connect(m_media, SIGNAL(SignalMediaError(int)), this, SLOT(SlotMediaError(int)));
    connect(m_media, SIGNAL(SignalMediaError()), this, SLOT(SlotMediaError()));
    connect(m_media, SIGNAL(SignalMediaCaptureSaved(const QString&)), this, SLOT(SlotMediaCaptureSaved(const QString&)));
    connect(m_media, SIGNAL(SignalMediaCaptureFailed()), this, SLOT(SlotMediaCaptureFailed()));
    connect(m_media, SIGNAL(SignalMediaSubtitleLoaded(const QString&)), this,
            SLOT(SlotMediaSubtitleLoaded(const QString&)));
    connect(m_media, SIGNAL(SignalMediaSubtitleChanged(const QString&)), this,
            SLOT(SlotMediaSubtitleFileChanged(const QString&)));
}

void VideoWidget::SlotOpenMediaFile(const QVariantMap& mapInfo, bool bToggle)
{
    const QString path = mapInfo.value(QStringLiteral("path")).toString();
    if (path.isEmpty())
        return;
    SURFACE_LOG("VideoWidget::SlotOpenMediaFile request. toggle=%d", int(bToggle));
    InitMedia();
    if (!m_media || !m_media->isReady()) {
        SURFACE_LOG_ERROR("VideoWidget::SlotOpenMediaFile: the playback engine is not available");
        ShowFailureToast(path);
        return;
    }

    if (!m_openingPath.isEmpty()) {
        // Another media is still opening. Asked for again by the playlist, it goes on opening
        // (a toggle would act on the media it replaces); any other media replaces it, even the
        // one still shown.
        if (bToggle && ZvUtils::ZvFilePath::IsTheSameFile(path, m_openingPath)) {
            SURFACE_LOG("VideoWidget::SlotOpenMediaFile: already opening");
            return;
        }
    } else if (ZvUtils::ZvFilePath::IsTheSameFile(path, GetMediaFilePath())) {
        if (bToggle)
            m_media->ToggleMediaPlay();
        else
            m_media->PauseMediaPlay(false);
        return;
    }

    ClearPreview();
    ++m_mediaSerial;
    QVariantMap options = mapInfo;
    // The suffix of an address is its path's, without a query ("a.mp4?token=...").
    const QString suffix = QFileInfo(ZvUtils::ZvFilePath::RedactUrl(path)).suffix();
    options[QStringLiteral("is_video")] = ZvAV::IsVideoSuffix(suffix);
    SURFACE_LOG("VideoWidget::SlotOpenMediaFile dispatch. path=%s suffix=%s isVideo=%d backend=%d",
                VideoWidgetLog::Path(path).constData(), suffix.toUtf8().constData(),
                int(options.value(QStringLiteral("is_video")).toBool()), int(m_media->type()));
    if (!RecordValue("av_private").toBool())
        ListManager()->AddListItem(path, options);
    SURFACE_LOG("play media file");
    m_openingPath = path;
    ++m_openSerial;
    m_engineLength = 0;
    m_maxPosReached = 0;
    if (FirstFrameWatch* watch = FirstFrameWatch::Of(m_media->MediaWidget()))
        watch->Arm();
    m_media->PlayMediaFile(path, options);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

QString VideoWidget::DialogStartFolder() const
{
    return ZvWidgets::ZvFileDialog::StartFolder(RecordValue("last_folder").toString());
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
        SettingManager::SetRecordValue(QStringLiteral("last_folder"), folder);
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
    AVListManager* store = ListManager();
    if (!RecordValue("av_private").toBool())
        store->AddListItems(files);
    AVInfo info = store->GetAVInfoByPath(files.first());
    info[QStringLiteral("path")] = files.first();
    SlotOpenMediaFile(info, false);
}

void VideoWidget::SlotClickedAddFolder()
{
    const QString folder = AskMediaFolder();
    if (folder.isEmpty())
        return;
    const QStringList files = ListFolderMedia(folder);
    if (!files.isEmpty() && !RecordValue("av_private").toBool())
        ListManager()->AddListItems(files);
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
    if (text.isEmpty() || RecordValue("av_private").toBool())
        return;
    ListManager()->AddListItem(text, {{QStringLiteral("is_video"), ZvAV::IsVideoSuffix(QFileInfo(text).suffix())}});
}

void VideoWidget::SlotStopCurrentFile()
{
    if (IsPlaying()) {
        m_openingPath.clear();
        m_media->StopMediaPlay();
    }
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
}

void VideoWidget::UpdateDurationText()
{
    auto seconds = [](qint64 ms) { return InIntRange(ms, 0) ? int(ms / 1000) : 0; };
    ui.labelElapsed->setText(ZvUtils::ZvFilePath::FormatTimeDuration(seconds(ui.sliderPos->GetSliderPos())));
    ui.labelTotal->setText(ZvUtils::ZvFilePath::FormatTimeDuration(seconds(m_sliderMax)));
}

void VideoWidget::RecordPlayingPosition(int state)
{
    if (!IsPlaying())
        return;
    const QString path = m_media->GetMediaFilePath();
    if (path.isEmpty())
        return;
    qint64 pos = ui.sliderPos->GetSliderPos();
    if (pos < 0)
        return;
    AVListManager* store = ListManager();
    store->UpdateListItemPos(path, int(qMin<qint64>(pos, INT_MAX)));
    store->UpdateListItemState(path, state);
    m_lastRecordedPos = pos;
}

void VideoWidget::LeaveSpecialMode()
{
    if (ui.buttonMini->isChecked())
        ui.buttonMini->animateClick(100);
    else if (ui.buttonFull->isChecked())
        ui.buttonFull->animateClick(100);
}

void VideoWidget::ShowFailureToast(const QString& path)
{
    const bool network = ZvUtils::ZvFilePath::IsUrl(path) && !QUrl(path).isLocalFile();
    SURFACE_LOG_ERROR("VideoWidget failure toast: %s", network ? "network URL" : "file");
    // Which file failed, by its name only, cut in the middle when long; read for five seconds.
    const QString name = network ? QUrl(path).fileName() : QFileInfo(path).fileName();
    const QString shown = fontMetrics().elidedText(name.isEmpty() ? QUrl(path).host() : name, Qt::ElideMiddle, 320);
    ShowToastWidget(network ? QCoreApplication::translate("MainTranslate", "Unable to open the network URL: %1").arg(shown)
                            : QCoreApplication::translate("MainTranslate", "Invalid file: %1").arg(shown),
                    true, 5000);
}

void VideoWidget::SlotMediaInterrupt(const QString& oldPath)
{
    AVListManager* store = ListManager();
    store->UpdateListItemPos(oldPath, int(qBound<qint64>(0, ui.sliderPos->GetSliderPos(), INT_MAX)));
    store->UpdateListItemState(oldPath, AVListManager::StateStopped);
    ResetWidgetState();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaStarted()
{
    if (!m_media)
        return;
    SURFACE_LOG("VideoWidget::SlotMediaStarted. backend=%d", int(m_media->type()));
    if (m_failedOpen == m_openSerial) {
        // The engine already reported this media as failed; its late start shows nothing.
        SURFACE_LOG("VideoWidget::SlotMediaStarted ignored: the media failed to open");
        return;
    }
    const bool isVideo = m_media->isVideo();
    const bool hasVideo = m_media->hasVideoFrame();
    ui.stackedPages->setCurrentIndex(isVideo && ui.stackedPages->count() > 2 ? 2 : 1);
    const quint64 serial = ++m_mediaSerial;
    m_maxPosReached = 0;
    m_lastRecordedPos = 0;
    m_openingPath.clear();
    m_startedOpen = m_openSerial;

    const qint64 start = m_media->mediaStartPos();
    qint64 stop = m_media->mediaStopPos();
    SURFACE_LOG("VideoWidget::SlotMediaStarted stats. isVideo=%d hasVideo=%d start=%lld stop=%lld", int(isVideo),
                int(hasVideo), start, stop);
    const QVariantMap props = m_media->getPropertyInfoMap();
    m_engineLength = InIntRange(stop, 1) ? stop : 0;
    if (!InIntRange(stop, 1)) {
        const qint64 d = props.value(QStringLiteral("duration")).toLongLong();
        stop = InIntRange(d, 1) ? d : -1;
    }

    ui.buttonPlay->setChecked(true);
    m_sliderMax = stop;
    ui.sliderPos->SetMaxValue(stop);
    ui.sliderPos->SetSliderPos(0);
    ui.sliderPos->SetSliderAPos(-1);
    ui.sliderPos->SetSliderBPos(-1);
    ui.sliderPos->show();
    UpdateDurationText();
    UpdatePlayTips();

    const QString path = m_media->GetMediaFilePath();
    ListManager()->UpdateListItemDuration(path, stop < 1 ? 0 : int(stop), isVideo);

    int volume = 50;
    const QVariant stored = RecordValue("play_volume");
    if (stored.isValid() && !stored.isNull()) {
        const int v = stored.toInt();
        volume = (v >= 0 && v <= 200) ? v : 50;
    }
    m_media->setMediaVolume(volume / 100.0);
    m_media->setMediaSpeed(m_playSpeed);
    // The subtitle delay belongs to one media and is not stored: every start begins at none,
    // whichever engine plays (one of them would keep the last file's delay).
    m_subtitleDelay = 0.0;
    m_media->setMediaSubtitleDelay(0.0);

    const int pos = props.value(QStringLiteral("pos")).toInt();
    if (SettingManager::getInstance()->GetGeneralValue(QStringLiteral("remember_spot")).toBool() && pos > 0 &&
        (stop <= 0 || pos < stop - 1500)) {
        QTimer::singleShot(500, this, [this, serial]() {
            if (serial == m_mediaSerial)
                SlotSeekMediaPos();
        });
    }
    m_media->setMediaAudioChannel(props.value(QStringLiteral("channel")).toInt());
    emit SignalMediaFileChanged();

    if (hasVideo) {
        m_media->setMediaRatio(props.value(QStringLiteral("ratio")).toInt());
        m_media->mediaRotateReset();
        m_media->setMediaBrightness(props.value(QStringLiteral("brightness")).toInt());
        m_media->setMediayContrast(props.value(QStringLiteral("contrast")).toInt());
        m_media->setMediaHue(props.value(QStringLiteral("hue")).toInt());
        m_media->setMediaSaturation(props.value(QStringLiteral("saturation")).toInt());
        QTimer::singleShot(500, this, [this, serial]() {
            if (serial == m_mediaSerial)
                SlotFitVideoPage();
        });
    }
}

void VideoWidget::SlotSeekMediaPos()
{
    if (!IsPlaying())
        return;
    const qint64 pos = m_media->getPropertyInfoMap().value(QStringLiteral("pos")).toLongLong();
    if (pos > 0) {
        SURFACE_LOG("VideoWidget::SlotSeekMediaPos. pos=%lld", pos);
        m_media->seekMediaPos(pos);
    }
}

void VideoWidget::SlotFitVideoPage()
{
    if (!m_media || ui.stackedPages->currentIndex() != 2 ||
        (DisplayMode != kModeDocked && DisplayMode != kModeFloating))
        return;
    const int suit = SettingManager::getInstance()->GetPlayValue(QStringLiteral("suit_type")).toInt();
    if (suit == 0)
        return;
    if (suit == 2 && !ui.buttonFull->isChecked()) {
        ui.buttonFull->animateClick(100);
        return;
    }
    const QSize size = m_media->getVideoSize();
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
    top->setGeometry(x, y, newSize.width(), newSize.height());
}

void VideoWidget::SlotMediaPaused(bool paused)
{
    const QString path = GetMediaFilePath();
    ui.buttonPlay->setChecked(!paused);
    if (paused)
        RecordPlayingPosition(AVListManager::StatePaused);
    ListManager()->UpdateListItemState(path, paused ? AVListManager::StatePaused : AVListManager::StatePlaying);
    UpdatePlayTips();
}

void VideoWidget::SlotMediaPaused()
{
    ui.buttonPlay->setChecked(false);
    RecordPlayingPosition(AVListManager::StatePaused);
    ListManager()->UpdateListItemState(GetMediaFilePath(), AVListManager::StatePaused);
    UpdatePlayTips();
}

void VideoWidget::SlotMediaPlaying()
{
    ui.buttonPlay->setChecked(true);
    ListManager()->UpdateListItemState(GetMediaFilePath(), AVListManager::StatePlaying);
    UpdatePlayTips();
}

void VideoWidget::PositionReport(qint64 ms)
{
    if (!m_sliderPressed)
        ui.sliderPos->SetSliderPos(ms);
    UpdateDurationText();
    if (ms > m_maxPosReached)
        m_maxPosReached = ms;

    // Every 30 s of playback the position goes to the playlist, so that a kill or a crash
    // loses little.
    if (IsPlaying() && ms > 0 && qAbs(ms - m_lastRecordedPos) >= kRecordEveryMs)
        RecordPlayingPosition(AVListManager::StatePlaying);

    const qint64 a = ui.sliderPos->GetSliderAPos();
    const qint64 b = ui.sliderPos->GetSliderBPos();
    if (a >= 0 && b >= 0 && a < b && ms >= b)
        m_media->seekMediaPos(a);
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
    if (ms > 0)
        m_engineLength = ms;
    m_sliderMax = ms;
    ui.sliderPos->SetMaxValue(ms);
    UpdateDurationText();
    ListManager()->UpdateListItemDuration(GetMediaFilePath(), ms, m_media->isVideo());
}

void VideoWidget::SlotMediaStopped()
{
    const QString path = GetMediaFilePath();
    const qint64 pos = ui.sliderPos->GetSliderPos();
    SURFACE_LOG("VideoWidget::SlotMediaStopped. file=%s pos=%lld", VideoWidgetLog::Path(path).constData(), pos);
    ClearPreview();
    ++m_mediaSerial;
    AVListManager* store = ListManager();
    if (pos < 0) {
        store->UpdateListItemValid(path, false);
    } else {
        store->UpdateListItemPos(path, int(qMin<qint64>(pos, INT_MAX)));
        store->UpdateListItemState(path, AVListManager::StateStopped);
    }
    // Whatever the position, a stop leaves nothing open on the surface.
    ui.stackedPages->setCurrentIndex(0);
    ResetWidgetState();
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaEnd()
{
    if (!m_media)
        return;
    SURFACE_LOG("VideoWidget::SlotMediaEnd. backend=%d furthest=%lld length=%lld", int(m_media->type()),
                m_maxPosReached, qMax(m_engineLength, m_media->mediaStopPos()));
    ClearPreview();
    const QString path = GetMediaFilePath();
    AVListManager* store = ListManager();
    store->UpdateListItemPos(path, 0);
    store->UpdateListItemState(path, AVListManager::StateStopped);
    ui.stackedPages->setCurrentIndex(0);
    ++m_mediaSerial;

    // A media that played, however short, goes on to the next entry; only one that never
    // really started (a corrupt file) stops here, since going on (or round again under
    // "Loop One") would only repeat the failure. A clip shorter than the first position report
    // still counts: its length is known, or the engine reported its start. libVLC reports a
    // start for data it cannot play, so with that engine only a length or a position counts.
    const qint64 length = qMax(m_engineLength, m_media->mediaStopPos());
    const bool startedNow = m_startedOpen == m_openSerial && m_failedOpen != m_openSerial;
    const bool played = m_maxPosReached > 0 || InIntRange(length, 1) ||
                        (startedNow && m_media->type() != BaseMedia::kMediaType_QtVlc);
    const bool next = played && ui.listBox->PlayListMediaOrder();
    if (!next) {
        ResetWidgetState();
        LeaveSpecialMode();
    }
    SURFACE_LOG("VideoWidget::SlotMediaEnd: %s", next ? "next entry" : "home");
    emit SignalMediaFileChanged();
}

QString VideoWidget::FailedMediaPath()
{
    // An engine may drop a media that failed to open before it reports the failure; the path
    // asked for is then the one that failed.
    QString p = m_media ? m_media->GetMediaFilePath() : QString();
    if (p.isEmpty())
        p = m_openingPath;
    if (!m_openingPath.isEmpty())
        m_failedOpen = m_openSerial;
    m_openingPath.clear();
    return p;
}

void VideoWidget::SlotMediaError(int whilePlaying)
{
    SURFACE_LOG_ERROR("VideoWidget::SlotMediaError. code=%d backend=%d", whilePlaying, m_media ? int(m_media->type()) : 0);
    const QString p = FailedMediaPath();
    if (p.isEmpty())
        return;
    ListManager()->UpdateListItemValid(p, false);
    if (whilePlaying == 1) {
        m_media->StopMediaPlay();
        return;
    }
    ShowFailureToast(p);
    ++m_mediaSerial;
    ui.stackedPages->setCurrentIndex(0);
    ResetWidgetState();
    // As at the end of a file: nothing plays, so full screen or the miniplayer would only
    // frame the home page, and the title no longer names the failed file.
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaError()
{
    SURFACE_LOG_ERROR("VideoWidget::SlotMediaError(no-code). backend=%d", m_media ? int(m_media->type()) : 0);
    const QString p = FailedMediaPath();
    if (p.isEmpty())
        return;
    ListManager()->UpdateListItemValid(p, false);
    ShowFailureToast(p);
    ++m_mediaSerial;
    ui.stackedPages->setCurrentIndex(0);
    ResetWidgetState();
    // As at the end of a file: nothing plays, so full screen or the miniplayer would only
    // frame the home page, and the title no longer names the failed file.
    LeaveSpecialMode();
    emit SignalMediaFileChanged();
}

void VideoWidget::SlotMediaSubtitleLoaded(const QString&)
{
}
