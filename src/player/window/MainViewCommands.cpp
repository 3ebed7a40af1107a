// The main window's commands: what the command line and later starts ask for, the media
// tools window, the preferences dialog, the default-player question and the launch.

#include "MainView.h"

#include "AVToolBox.h"
#include "AssocManager.h"
#include "MainViewSettings.h"
#include "PlayerCommandLine.h"
#include "PlayerLog.h"
#include "SettingAssoc.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "SingleAppControl.h"
#include "StartUp.h"
#include "ToolBox.h"
#include "ToolText.h"
#include "UsageReports.h"
#include "VideoWidget.h"
#include "ZvAV.h"
#include "ZvApplication.h"
#include "ZvFileDialog.h"
#include "ZvFilePath.h"
#include "ZvMarkBox.h"
#include "ZvMessageBox.h"
#include "ZvTipWidget.h"
#include "cover/ShortcutsTipBox.h"
#include "cover/SubtitleMask.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using MainViewSettings::GeneralBool;
using MainViewSettings::MainText;

namespace {

// The crop and GIF tools take video only.
bool TakesVideoOnly(int tool)
{
    return tool == AVToolBox::kTool_Crop || tool == AVToolBox::kTool_Gif;
}

// ZvMarkBox::exec's result for its OK button.
constexpr int kMarkBoxOk = 2;

} // namespace

// ---------------------------------------------------------------------------------------
// Hand-off and command line

void MainView::MonitorSemaphoreWrite(const QString& key)
{
    SingleAppControl* control = SingleAppControl::Current();
    if (!control || control->Key() != key)
        return;
    control->StartReader();
    SingleAppReader* reader = control->Reader();
    if (!reader)
        return;
    connect(reader, &SingleAppReader::SignalArguments, this, &MainView::TakeHandedArguments, Qt::QueuedConnection);
    // Whatever came while the window was being built.
    TakeHandedArguments();
}

void MainView::TakeHandedArguments()
{
    SingleAppControl* control = SingleAppControl::Current();
    if (!control || !control->Reader())
        return;
    const QList<QStringList> lists = control->Reader()->TakePending();
    // Logged here rather than on the reader's thread: a list can arrive before the log is open.
    for (const QStringList& args : lists) {
        ZV_PLAYER_LOG("received %d arguments from a second start", int(args.size()));
        emit SignalSemaphoreWrite(args);
    }
}

void MainView::SlotSemaphoreWrite(QStringList argumentList)
{
    OperateCommandLine(argumentList);
}

void MainView::OperateCommandLine(const QStringList& args)
{
    if (args.size() <= 1) {
        bringToFront();
        return;
    }
    const PlayerCommandLine line = PlayerCommandLine::Parse(args);
    const QStringList files = line.FileTexts();
    // Started with the session: the window stays out of the way until it is asked for.
    if (line.autoStart && files.isEmpty()) {
        hide();
        return;
    }
    const QString operation = line.Operation();
    ZV_PLAYER_LOG("command line: operation \"%s\", %d file(s)", qUtf8Printable(operation), int(files.size()));

    if (files.isEmpty()) {
        bringToFront();
        return;
    }
    if (operation.isEmpty() || operation == QLatin1String("open")) {
        if (m_toolBox) {
            // The tools window keeps the screen; what was opened waits in the playlist.
            m_toolBox->bringToFront();
            ui.videoWidget->AddMediaFiles(files);
            return;
        }
        bringToFront();
        ui.videoWidget->OpenMediaFiles(files);
        return;
    }
    if (operation == QLatin1String("list")) {
        if (m_toolBox)
            m_toolBox->bringToFront();
        else
            bringToFront();
        ui.videoWidget->AddMediaFiles(files);
        return;
    }
    if (line.Tool() >= 0) {
        if (m_toolBox) {
            // One tools window at a time: the open one keeps its file, the new one waits in
            // the playlist.
            m_toolBox->bringToFront();
            ui.videoWidget->AddMediaFiles(files);
        } else {
            SlotClickedTool(line.Tool(), files.first());
        }
        return;
    }
    // A command line that opens nothing still shows the window it was meant for.
    bringToFront();
}

void MainView::SlotClickedTool(int id, QString file)
{
    ZV_PLAYER_LOG("tool %d requested", id);
    if (m_toolBox) {
        // One tools window at a time: the open one comes back as it is.
        m_toolBox->show();
        m_toolBox->bringToFront();
        return;
    }
    VideoWidget* video = ui.videoWidget;
    if (file.isEmpty()) {
        const QString folder = ZvWidgets::ZvFileDialog::StartFolder(
            SettingManager::GetRecordValue(QStringLiteral("last_folder")).toString());
        file = ZvWidgets::ZvFileDialog::getOpenFileName(
            this, QCoreApplication::translate("MainTranslate", "Open a Media File for the Tool"), folder,
            VideoWidget::MediaFilters(TakesVideoOnly(id)));
        if (file.isEmpty())
            return;
    }
    if (TakesVideoOnly(id) && !ZvAV::IsVideoSuffix(QFileInfo(file).suffix())) {
        // A refused launch leaves the player as it was, in view (also when the request came
        // from the command line while the window was hidden).
        bringToFront();
        // A sound format: the crop and GIF tools' own answer for a file without a picture.
        ZvWidgets::ZvMessageBox::warning(
            this, this, QString(),
            ZvTool::ToolText("This file holds sound only and has no picture to work on. Choose a video file."),
            QString(), QMessageBox::Ok);
        return;
    }

    const QString playing = video->GetMediaFilePath();
    const qint64 start =
        (!playing.isEmpty() && ZvUtils::ZvFilePath::IsTheSameFile(file, playing)) ? video->GetMediaCurrentPos() : 0;
    ToolBox* box = ToolBox::CreateToolBox(nullptr, id, file, start);
    if (!box) {
        // The window cannot be made (a tool this build does not have): playback goes on and
        // the player stays in view.
        ZV_PLAYER_LOG("tools window for tool %d could not be made", id);
        bringToFront();
        ShowToast(MainText("This media tool could not be opened"));
        return;
    }

    video->StopPlayMedia();
    hide();
    SettingManager* settings = SettingManager::getInstance();
    box->SetCaptureOption(settings->GetCaptureOutputPath(),
                          SettingManager::GetCaptureFormatSuffix(settings->GetCaptureOption().value(QStringLiteral("image_format")).toInt()));
    box->SetHardwareDecode(settings->GetAdvancedValue(QStringLiteral("hardware_decode")).toBool());
    box->setWindowIcon(windowIcon());
    box->SetShortcutOption(settings->GetShortcutOption());
    box->setWindowTitle(AVToolBox::GetToolTitle(AVToolBox::ToolID(id)));
    m_toolBox = box;
    connect(box, &QObject::destroyed, this, [this] {
        m_toolBox = nullptr;
        bringToFront();
    });
    box->show();
    box->moveToCenter();
}

void MainView::ShowSettingBox(int page)
{
    const bool floatBefore = GeneralBool("window_float");
    ZvApplication* app = ZvApplication::s_instance;
    const QString language = app ? app->GetCurrentLanguage() : QString();

    QPointer<VideoWidget> video = ui.videoWidget;
    SettingBox box(this, [video](const QString& name, const QString& key) {
        return video && video->RegisterGlobalShortcut(name, key);
    });
    if (app)
        box.SetLanguage(language, app->GetLanguageList());
    box.SetCurrentIndex(page);
    const int result = box.exec();
    const QString selected = box.GetSelectedLanguage();

    if (result == QDialog::Accepted) {
        if (app && !selected.isEmpty() && selected != language)
            app->SetCurrentLanguage(selected);
        QCoreApplication::exit(RestartExitCode);
        return;
    }

    const bool floatAfter = GeneralBool("window_float");
    const int mode = ui.videoWidget->DisplayMode;
    if (floatAfter != floatBefore && mode != VideoWidget::kModeMini && mode != VideoWidget::kModeFullScreen) {
        StopAnimationTimer();
        ChangeDisplayMode(floatAfter ? VideoWidget::kModeFloating : VideoWidget::kModeDocked);
    }
    if (app && !selected.isEmpty() && selected != language)
        app->SetCurrentLanguage(selected);
    ui.videoWidget->UpdateSetOption();
    // The window keys may have changed: bind them again (the hot keys were registered live).
    ui.videoWidget->RegisterMediaShortcuts();
    UpdateTopButton();
    if (m_subtitleMask)
        m_subtitleMask->UpdateShortcuts();
}

void MainView::SlotClickedSetting()
{
    ShowSettingBox(0);
}

void MainView::ShowToast(const QString& text)
{
    ZvWidgets::ZvToastWidget::ShowToastText(this, QPoint(16, 60), text, 1000);
}

void MainView::SlotClickedDefault()
{
    AssocManager manager(this);
    manager.SetFileAssoc(true, false);
    const bool ok = manager.SetFileUserChoice(ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false), true);
    // Success is told only when the desktop's lists confirm the player as the default.
    if (ok)
        ShowToast(MainText("Default player set successfully"));
    else
        SettingAssoc::ShowToast(this, AssocManager::FailureText(manager.LastResult()));
    ZV_PLAYER_LOG("set as default player: %s", ok ? "done" : "failed");
}

void MainView::SlotClickedCreateLink()
{
    // Desktop links are not this desktop's way: the command is hidden and does nothing.
}

void MainView::SlotApplyDefault()
{
    bool ask = false;
    {
        AssocManager manager(this);
        ask = manager.GetAssocExts().isEmpty() && !ZvMarkBox::IsMarked(QStringLiteral("not_ask_default_again"));
    }
    if (!ask)
        return;
    const QString title = qApp->property("app_title").toString();
    ZvMarkBox box(true, this, title,
                  MainText("Are you sure you want to set %1 as your default media player?").arg(title),
                  MainText("Don't ask again"), QCoreApplication::translate("CoreTranslate", "Cancel"),
                  MainText("Set as Default"));
    box.setObjectName(QStringLiteral("default_player_box"));
    const int result = box.exec();
    ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), box.IsMarked());
    if (result == kMarkBoxOk)
        QTimer::singleShot(10, this, &MainView::SlotClickedDefault);
}

QStringList MainView::FailedHotKeys(int mask)
{
    SettingManager* settings = SettingManager::getInstance();
    QStringList keys;
    if (mask & 1)
        keys << QStringLiteral("%1 (%2)").arg(MainText("Subtitle Overlay"),
                                              settings->GetShortcutValue(QStringLiteral("subtitle_overlay")));
    if (mask & 2)
        keys << QStringLiteral("%1 (%2)").arg(MainText("Toggle Subtitle Overlay"),
                                              settings->GetShortcutValue(QStringLiteral("subtitle_toggle")));
    return keys;
}

void MainView::SlotOpenApp()
{
    ReportLaunch(QDate::currentDate());

    const int mask = ui.videoWidget->RegisterMediaShortcuts();
    if (mask <= 0)
        return;
    ZV_PLAYER_LOG("global hot keys failed: mask %d", mask);
    if (!isVisible())
        return;
    bringToFront();
    ShortcutsTipBox box(this);
    box.SetShortcuts(FailedHotKeys(mask));
    box.ShowMask(this, false);
    if (box.exec() == QDialog::Accepted)
        ShowSettingBox(3);
}

