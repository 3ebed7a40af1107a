/*
 * Holds the playlist and the current file's path for the main window, and switches full screen on
 * and off. Opening paths adds them to the list, makes the first one current and signals the
 * change, while adding them only extends the list. Playback queries give fixed answers: no video,
 * position 0.
 */
#include "VideoWidget.h"

#include "AVListManager.h"
#include "PlayerLog.h"
#include "SettingManager.h"

#include <QVBoxLayout>

VideoWidget::VideoWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("widget_video"));
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    DisplayMode = SettingManager::getInstance()->GetGeneralValue(QStringLiteral("window_float")).toBool() ? 1 : 0;
    m_list = new AVListManager(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("widget_tool"));
    m_toolBar->setFixedHeight(70);
    layout->addWidget(m_toolBar);
    // Not in the layout, so it takes no room from the toolbar and gets no position here.
    m_listBox = new QWidget(this);
    m_listBox->hide();
}

VideoWidget::~VideoWidget()
{
    // The list is a child object, deleted only after this body, so it can still be written out.
    m_list->FlushListConf();
}

bool VideoWidget::canHideToolbar() const
{
    // Only the home page is shown: the bars stay.
    return false;
}

void VideoWidget::PausePlayMedia()
{
    ++m_pauseRequests;
    ZV_PLAYER_LOG("pause requested");
}

void VideoWidget::StopPlayMedia()
{
}

bool VideoWidget::IsVideo() const
{
    return false;
}

QString VideoWidget::GetMediaFilePath() const
{
    return m_current;
}

qint64 VideoWidget::GetMediaCurrentPos() const
{
    return 0;
}

void VideoWidget::OpenMediaFile(const QString& path)
{
    // An empty path would otherwise make a list of one entry and pass the check in OpenMediaFiles.
    if (!path.isEmpty())
        OpenMediaFiles({path});
}

void VideoWidget::OpenMediaFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    ZV_PLAYER_LOG("open media files: %s", qUtf8Printable(paths.join(QStringLiteral(" | "))));
    m_list->AddListItems(paths);
    // Set before the signal, so that a listener calling GetMediaFilePath gets the new path.
    m_current = paths.first();
    emit SignalMediaFileChanged();
}

void VideoWidget::AddMediaFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    ZV_PLAYER_LOG("add media files: %s", qUtf8Printable(paths.join(QStringLiteral(" | "))));
    m_list->AddListItems(paths);
}

void VideoWidget::ClearAVList()
{
    m_list->RemoveAllItem();
    m_list->FlushListConf();
}

int VideoWidget::RegisterMediaShortcuts()
{
    // An empty failure mask: SlotOpenApp then shows no hot key tip.
    return 0;
}

bool VideoWidget::RegisterGlobalShortcut(const QString&, const QString&)
{
    return false;
}

void VideoWidget::UpdateSetOption()
{
}

void VideoWidget::SlotDisplayModeChanged()
{
}

void VideoWidget::SlotClickedOpenFile()
{
}

void VideoWidget::SlotClickedOpenFolder()
{
}

void VideoWidget::SlotClickedOpenUrl()
{
}

void VideoWidget::SlotClickedInfo()
{
}

void VideoWidget::SlotToggleFullScreen()
{
    emit SignalDisplayModeWillChanged();
    const bool floating = SettingManager::getInstance()->GetGeneralValue(QStringLiteral("window_float")).toBool();
    // Mode 3 goes to 1 or 0 by the setting, and the others go to 3. From the miniplayer, two
    // toggles give 2, 3, then 0 or 1.
    DisplayMode = DisplayMode == 3 ? (floating ? 1 : 0) : 3;
    emit SignalDisplayModeChanged();
}
