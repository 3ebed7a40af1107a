#include "MainView.h"

#include "AVToolBox.h"
#include "AssocManager.h"
#include "CReportManager.h"
#include "PlayerLog.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "SingleAppControl.h"
#include "StartUp.h"
#include "ToolBox.h"
#include "VideoWidget.h"
#include "VideoWidgetShortcuts.h"
#include "ZvAV.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"
#include "ZvMarkBox.h"
#include "ZvMessageBox.h"
#include "cover/ShortcutsTipBox.h"
#include "cover/SubtitleMask.h"
#include "ZvTipWidget.h"
#include "ZvTransWidget.h"
#include "ZvWidgetUtils.h"
#include "ZvLabels.h"
#include "ZvWindowBar.h"

#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDate>
#include "ZvFileDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

bool GeneralBool(const char* key)
{
    return SettingManager::getInstance()->GetGeneralValue(QLatin1String(key)).toBool();
}

QString MainText(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

const char kDateFormat[] = "yyyy-MM-dd";

} // namespace

MainView::MainView(QWidget* parent)
    : ZvMainView(parent)
{
    setWindowIcon(QIcon(ZvApplication::s_instance
                            ? QStringLiteral("%1/app_logo.ico").arg(ZvApplication::s_instance->GetInfoDomainPath())
                            : QString()));
    setWindowTitle(qApp->property("app_title").toString());
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover);

    ui.setupUi(this);
    registTitleBar(ui.titleBar);
    registHitTestVisible(ui.buttonProduct, true);
    // The surface's keys (its shortcut handler) exist before the menu shows them.
    SurfaceShortcutHandler(ui.videoWidget);
    m_menu.LoadMenuBar(this, ui.buttonProduct);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_menu.InitSystemTray(this);

    InitConnect();
    SlotDisplayModeChanged();
    UpdateTopButton();

    QTimer::singleShot(1000, this, &MainView::SlotOpenApp);
    QTimer::singleShot(3000, this, &MainView::SlotApplyDefault);
}

MainView::~MainView()
{
    saveWindowGeometry();
    delete m_subtitleMask;
    m_subtitleMask = nullptr;
    if (m_toolBox) {
        // Quitting while the tools window is open: it goes with the player.
        disconnect(m_toolBox, nullptr, this, nullptr);
        delete m_toolBox;
    }
    if (SingleAppControl* control = SingleAppControl::Current()) {
        if (SingleAppReader* reader = control->Reader())
            disconnect(reader, nullptr, this, nullptr);
    }
}

void MainView::InitConnect()
{
    connect(this, &MainView::SignalSemaphoreWrite, this, &MainView::SlotSemaphoreWrite);
    connect(this, &MainView::SignalSessionLock, this, &MainView::SlotSessionLock);
    connect(this, &MainView::SignalSessionUnLock, this, &MainView::SlotSessionUnLock);
    connect(ui.buttonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.buttonPin, &QPushButton::clicked, this, &MainView::SlotClickedTop);
    connect(ui.buttonExitFull, &QPushButton::clicked, this, &MainView::SlotClickedExitFull);

    VideoWidget* video = ui.videoWidget;
    connect(&m_menu, &MainMenu::SignalClickedSetting, this, &MainView::SlotClickedSetting);
    connect(&m_menu, &MainMenu::SignalClickedDefault, this, &MainView::SlotClickedDefault);
    connect(&m_menu, &MainMenu::SignalClickedCreateLink, this, &MainView::SlotClickedCreateLink);
    connect(&m_menu, &MainMenu::SignalClickedFeedback, this, &ZvMainView::SlotClickedFeedback);
    connect(&m_menu, &MainMenu::SignalClickedUpdate, this, &ZvMainView::SlotClickedUpdate);
    connect(&m_menu, &MainMenu::SignalClickedAbout, this, &ZvMainView::SlotClickedAbout);
    connect(&m_menu, &MainMenu::SignalSystemTrayClicked, this, &MainView::SlotSystemTrayClicked);
    connect(&m_menu, &MainMenu::SignalClickedExit, this, &MainView::SlotClickedExit);
    connect(&m_menu, &MainMenu::SignalClickedOpenFile, video, &VideoWidget::SlotClickedOpenFile);
    connect(&m_menu, &MainMenu::SignalClickedOpenFolder, video, &VideoWidget::SlotClickedOpenFolder);
    connect(&m_menu, &MainMenu::SignalClickedOpenUrl, video, &VideoWidget::SlotClickedOpenUrl);
    connect(&m_menu, &MainMenu::SignalClickedProperty, video, &VideoWidget::SlotClickedInfo);
    connect(&m_menu, &MainMenu::SignalClickedMinimum, this, &QWidget::showMinimized);
    connect(&m_menu, &MainMenu::SignalClickedZoom, this, &MainView::SlotZoomWindow);
    connect(&m_menu, &MainMenu::SignalClickedFullScreen, video, &VideoWidget::SlotToggleFullScreen);
    connect(&m_menu, &MainMenu::SignalClickedTopWindow, ui.buttonPin, [this] { ui.buttonPin->animateClick(); });

    connect(video, &VideoWidget::SignalDisplayModeWillChanged, this, &MainView::SlotDisplayModeWillChanged);
    connect(video, &VideoWidget::SignalDisplayModeChanged, this, &MainView::SlotDisplayModeChanged);
    connect(video, &VideoWidget::SignalMediaFileChanged, this, &MainView::SlotMediaFileChanged, Qt::QueuedConnection);
    connect(video, &VideoWidget::SignalTopWindowActivated, ui.buttonPin, [this] { ui.buttonPin->animateClick(); });
    connect(video, &VideoWidget::SignalSetTitleBarVisible, this, &MainView::SlotSetTitleBarVisible);
    connect(video, &VideoWidget::SignalBringToFront, this, &ZvMainView::SlotBringToFront);
    connect(video, &VideoWidget::SignalRecoverTopStatus, this, &MainView::SlotRecoverTopStatus);
    connect(video, &VideoWidget::SignalClickedTool, this, &MainView::SlotClickedTool, Qt::QueuedConnection);
    connect(video, &VideoWidget::SignalBlockSubtitle, this, &MainView::SlotBlockSubtitle);
    connect(video, &VideoWidget::SignalUnblockSubtitle, this, &MainView::SlotUnblockSubtitle);
    connect(video, &VideoWidget::SignalToggleSubtitle, this, &MainView::SlotToggleSubtitle);

    if (ZvApplication* app = ZvApplication::s_instance) {
        connect(app, &ZvApplication::SignalAppActivateEvent, this, &MainView::SlotAppActivateEvent);
        connect(app, &ZvApplication::SignalAppQuitEvent, this, &MainView::SlotAppQuitEvent);
        connect(app, &ZvApplication::SignalOpenFileEvent, this, &MainView::SlotOpenFileEvent);
    }
}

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
    const QString& first = args.at(1);
    // The auto-start switch; an absolute path of an existing file or folder is opened.
    if (first.startsWith(QLatin1Char('/')) && first.contains(QLatin1String("auto-run"))
        && !QFileInfo::exists(first)) {
        hide();
        return;
    }

    QCommandLineParser parser;
    QCommandLineOption opt(QStringLiteral("opt"), QStringLiteral("operation"), QStringLiteral("operation"));
    QCommandLineOption input(QStringLiteral("i"), QStringLiteral("input file"), QStringLiteral("file"));
    parser.addOption(opt);
    parser.addOption(input);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.parse(args);
    const QStringList files = parser.values(input) + parser.positionalArguments();
    const QString operation = parser.value(opt);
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
    static const QHash<QString, int> tools = {
        {QStringLiteral("edit"), 0}, {QStringLiteral("decode"), 1}, {QStringLiteral("media2gif"), 3},
        {QStringLiteral("compress"), 4}, {QStringLiteral("denoise"), 5}};
    if (tools.contains(operation)) {
        if (m_toolBox) {
            // One tools window at a time: the open one keeps its file, the new one waits in
            // the playlist.
            m_toolBox->bringToFront();
            ui.videoWidget->AddMediaFiles(files);
        } else {
            SlotClickedTool(tools.value(operation), files.first());
        }
        return;
    }
    // A command line that opens nothing still shows the window it was meant for.
    bringToFront();
}

QString MainView::ToolFileFilters(int id) const
{
    // The crop and GIF tools take video only.
    return VideoWidget::MediaFilters(id == 2 || id == 3);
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
        QString folder = SettingManager::GetRecordValue(QStringLiteral("last_folder")).toString();
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        file = ZvWidgets::ZvFileDialog::getOpenFileName(
            this, QCoreApplication::translate("MainTranslate", "Open a Media File for the Tool"), folder,
            ToolFileFilters(id));
        if (file.isEmpty())
            return;
    }
    if ((id == 2 || id == 3) && !ZvAV::IsVideoSuffix(QFileInfo(file).suffix())) {
        // A refused launch leaves the player as it was, in view (also when the request came
        // from the command line while the window was hidden).
        bringToFront();
        ZvWidgets::ZvMessageBox::warning(this, this, QString(), MainText("Unsupported file format"), QString(),
                                         QMessageBox::Ok);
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
    if (floatAfter != floatBefore && mode != 2 && mode != 3) {
        StopAnimationTimer();
        ChangeDisplayMode(floatAfter ? 1 : 0);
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
    ZvWidgets::ZvToastWidget::ShowToastText(mapToGlobal(QPoint(16, 60)), text, 1000);
}

void MainView::SlotClickedDefault()
{
    AssocManager manager(this);
    manager.SetFileAssoc(true, false);
    const bool ok = manager.SetFileUserChoice(ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false), true);
    // Success is told only when the desktop's lists confirm the player as the default.
    ShowToast(ok ? MainText("Default player set successfully") : AssocManager::FailureText(manager.LastResult()));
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
    if (result == 2)
        QTimer::singleShot(10, this, &MainView::SlotClickedDefault);
}

bool MainView::DailyUseDue(const QString& storedText, const QDate& today)
{
    // Only a stored date of today holds the event back; whatever else the file holds (spaces
    // or a line end around the date, another text, a date in the future after a clock
    // change) is rewritten, so the event is never stopped for good.
    const QDate stored = QDate::fromString(storedText.trimmed(), QLatin1String(kDateFormat));
    return !stored.isValid() || stored != today;
}

bool MainView::ReportDailyUse(const QDate& today)
{
    const QString dauFile = ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/dau");
    if (!DailyUseDue(ZvUtils::ZvFilePath::ReadFileData(dauFile), today))
        return false;
    ZvUtils::ZvFilePath::WriteFileData(dauFile, today.toString(QLatin1String(kDateFormat)));
    ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("program_dau"), false);
    return true;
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
    ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("program_launch"), false);
    ReportDailyUse(QDate::currentDate());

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

// ---------------------------------------------------------------------------------------
// Display modes and geometry

int MainView::NormalMode() const
{
    return GeneralBool("window_float") ? 1 : 0;
}

void MainView::ChangeDisplayMode(int mode)
{
    ui.videoWidget->DisplayMode = mode;
    QTimer::singleShot(100, ui.videoWidget, &VideoWidget::SlotDisplayModeChanged);
    QTimer::singleShot(200, this, &MainView::SlotDisplayModeChanged);
}

void MainView::SlotDisplayModeWillChanged()
{
    saveWindowGeometry();
}

void MainView::SlotDisplayModeChanged()
{
    const int mode = ui.videoWidget->DisplayMode;
    // The miniplayer has a fixed small size whatever its pages would ask for; other modes take
    // their minimum from the layout again.
    if (layout()) {
        layout()->setSizeConstraint(mode == 2 ? QLayout::SetNoConstraint
                                              : QLayout::SetDefaultConstraint);
        if (mode == 2)
            setMinimumSize(0, 0);
    }
    switch (mode) {
    case 0:
        loadWindowGeometry();
        SetupTitlebar(true);
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        break;
    case 1:
        loadWindowGeometry();
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        break;
    case 2:
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->show();
        ui.buttonExitFull->hide();
        showNormal();
        resize(480, 280);
        moveToCenter();
        break;
    case 3:
        SetupTitlebar(false);
        AdjustTitlebar();
        ui.buttonPin->hide();
        ui.buttonExitFull->show();
        showFullScreen();
        break;
    default:
        break;
    }
    ui.buttonClose->setVisible(mode == 2);
    setSystemButtonsVisible(mode != 2);
    if (mode == 0)
        StopAnimationTimer();
}

void MainView::SetupTitlebar(bool docked)
{
    if (docked) {
        if (ui.titleStack->indexOf(ui.titleBar) < 0)
            ui.titleStack->addWidget(ui.titleBar);
        ui.titleStack->setCurrentWidget(ui.titleBar);
        ui.titleStack->show();
    } else {
        if (ui.titleStack->indexOf(ui.titleBar) >= 0)
            ui.titleStack->removeWidget(ui.titleBar);
        ui.titleStack->hide();
        if (ui.titleBar->parentWidget() != this)
            ui.titleBar->setParent(this);
        ui.titleBar->raise();
    }
    ui.titleBar->show();
    ZvWidgets::ZvWidgetUtils::RefreshStyle(ui.titleBar, "window_float", !docked);
}

void MainView::AdjustTitlebar()
{
    if (ui.videoWidget->DisplayMode == 0 || !ui.splitter)
        return;
    ui.titleBar->move(ui.splitter->pos());
    ui.titleBar->resize(ui.splitter->width(), 44);
    ui.titleBar->raise();
}

void MainView::saveWindowGeometry()
{
    const int mode = ui.videoWidget->DisplayMode;
    if (mode == 2 || mode == 3)
        return;
    if (GeneralBool("remember_size")) {
        SettingManager::SetRecordValue(QStringLiteral("window_geometry"), saveGeometry());
        SettingManager::SetRecordValue(QStringLiteral("window_state"), saveState(0));
        SettingManager::SetRecordValue(QStringLiteral("window_maximized"), isMaximized());
        m_memValid = false;
    } else {
        SettingManager::SetRecordValue(QStringLiteral("window_geometry"), QVariant());
        SettingManager::SetRecordValue(QStringLiteral("window_state"), QVariant());
        SettingManager::SetRecordValue(QStringLiteral("window_maximized"), QVariant());
        // Not remembered across runs, but a trip through full screen or the miniplayer
        // comes back to the same window.
        m_memGeometry = saveGeometry();
        m_memState = saveState(0);
        m_memMaximized = isMaximized();
        m_memValid = true;
    }
}

void MainView::loadWindowGeometry()
{
    QByteArray state;
    QByteArray geometry;
    bool maximized = false;
    if (!GeneralBool("remember_size") && m_memValid) {
        state = m_memState;
        geometry = m_memGeometry;
        maximized = m_memMaximized;
    } else {
        state = SettingManager::GetRecordValue(QStringLiteral("window_state")).toByteArray();
        geometry = SettingManager::GetRecordValue(QStringLiteral("window_geometry")).toByteArray();
        maximized = SettingManager::GetRecordValue(QStringLiteral("window_maximized")).toBool();
    }
    if (!state.isEmpty())
        restoreState(state, 0);
    else
        showNormal();
    if (!geometry.isEmpty()) {
        if (maximized)
            showMaximized();
        else
            restoreGeometry(geometry);
    } else {
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            showNormal();
        resize(1080, 660);
        moveToCenter();
    }
}

// ---------------------------------------------------------------------------------------
// Floating bars

void MainView::SetBarsVisible(bool visible)
{
    ui.titleBar->setVisible(visible);
    if (QWidget* tool = ui.videoWidget->GetToolBarWidget())
        tool->setVisible(visible);
}

void MainView::StartAnimationTimer(int msec)
{
    if (!m_barTimer) {
        m_barTimer = new QTimer(this);
        connect(m_barTimer, &QTimer::timeout, this, &MainView::SlotAnimationTimeOut);
    }
    if (!m_barTimer->isActive())
        m_barTimer->start(msec);
}

void MainView::StopAnimationTimer()
{
    if (m_barTimer && m_barTimer->isActive())
        m_barTimer->stop();
}

bool MainView::IsAnimationTimerActive() const
{
    return m_barTimer && m_barTimer->isActive();
}

void MainView::SlotAnimationTimeOut()
{
    // The timer only runs while the pointer moves: a tick without movement ends it, and the
    // bars hide then when the surface allows it.
    if (!m_bPointerMoved) {
        StopAnimationTimer();
        if (ui.videoWidget->canHideToolbar() && ui.videoWidget->DisplayMode != 0) {
            SetBarsVisible(false);
            if (isFullScreen())
                setCursor(Qt::BlankCursor);
        }
    }
    m_bPointerMoved = false;
}

void MainView::SlotSetTitleBarVisible(bool visible)
{
    if (ui.videoWidget->DisplayMode != 0)
        SetBarsVisible(visible);
}

bool MainView::event(QEvent* e)
{
    if (e->type() == QEvent::HoverMove) {
        m_bPointerMoved = true;
        // Nothing floats in mode 0: no timer there.
        if (ui.videoWidget->DisplayMode != 0)
            StartAnimationTimer(1000);
        QWidget* list = ui.videoWidget->GetListBoxWidget();
        if (!list || !list->isVisible())
            SetBarsVisible(true);
        if (cursor().shape() == Qt::BlankCursor)
            setCursor(Qt::ArrowCursor);
    }
    return ZvMainView::event(e);
}

// ---------------------------------------------------------------------------------------
// Pinning, title, subtitle cover

void MainView::SlotClickedTop()
{
    const bool onTop = ui.buttonPin->isChecked();
    ZvWidgets::ZvTransWidget::SetWidgetStaysOnTop(this, onTop, false);
    const QString text = onTop ? QCoreApplication::translate("MainTranslate", "On Top")
                               : QCoreApplication::translate("MainTranslate", "Not on Top");
    ZvWidgets::ZvToastWidget::ShowToastText(mapToGlobal(QPoint(16, 60)), text, 1000);
    UpdateTopButton();
}

void MainView::UpdateTopButton()
{
    const QString text = ui.buttonPin->isChecked() ? QCoreApplication::translate("MainTranslate", "Unpin Window")
                                                   : QCoreApplication::translate("MainTranslate", "Pin Window on Top");
    ui.buttonPin->setToolTip(QStringLiteral("%1(%2)").arg(
        text, SettingManager::getInstance()->GetShortcutValue(QStringLiteral("window_top"))));
}

void MainView::SlotRecoverTopStatus()
{
    if (ui.videoWidget->DisplayMode == 3)
        return;
    if (ui.buttonPin->isChecked())
        ZvWidgets::ZvTransWidget::SetWidgetStaysOnTop(this, true, false);
}

void MainView::SlotClickedExitFull()
{
    ChangeDisplayMode(NormalMode());
    QTimer::singleShot(1000, this, &MainView::SlotRecoverTopStatus);
}

void MainView::SlotMediaFileChanged()
{
    const QString path = ui.videoWidget->GetMediaFilePath();
    QString text;
    if (path.isEmpty()) {
        text = qApp->property("app_title").toString();
    } else {
        const QUrl url(path);
        if (url.scheme().size() > 1 && !url.isLocalFile())
            text = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
        else
            text = QFileInfo(url.isLocalFile() ? url.toLocalFile() : path).fileName();
    }
    ui.labelText->setText(text);
}

void MainView::SlotBlockSubtitle()
{
    if (!m_subtitleMask)
        m_subtitleMask = new SubtitleMask(nullptr);
    m_subtitleMask->show();
}

void MainView::SlotUnblockSubtitle()
{
    if (m_subtitleMask && m_subtitleMask->isVisible())
        m_subtitleMask->hide();
}

void MainView::SlotToggleSubtitle()
{
    if (m_subtitleMask && m_subtitleMask->isVisible())
        m_subtitleMask->ToggleSubtitleEye();
}

// ---------------------------------------------------------------------------------------
// Activation, closing, quitting

void MainView::SlotSessionLock()
{
    ui.videoWidget->PausePlayMedia();
}

void MainView::SlotSessionUnLock()
{
}

void MainView::SlotZoomWindow()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainView::SlotSystemTrayClicked()
{
    bringToFront();
}

void MainView::SlotClickedExit()
{
    QuitProgram();
}

void MainView::SlotAppQuitEvent()
{
    QuitProgram();
}

void MainView::QuitProgram()
{
    m_bQuit = true;
    close();
}

void MainView::SlotAppActivateEvent()
{
    if (m_toolBox)
        m_toolBox->bringToFront();
    else
        bringToFront();
}

void MainView::SlotOpenFileEvent(QString path)
{
    ui.videoWidget->OpenMediaFile(path);
}

void MainView::closeEvent(QCloseEvent* e)
{
    if (GeneralBool("exit_program"))
        m_bQuit = true;
    // Hiding leaves the program reachable only through the tray icon: without a system tray
    // (many Linux desktops), closing quits instead, so no invisible process stays behind.
    if (!m_bQuit && !QSystemTrayIcon::isSystemTrayAvailable()) {
        ZV_PLAYER_LOG("no system tray: closing the window quits");
        m_bQuit = true;
    }
    if (!m_bQuit) {
        hide();
        e->ignore();
        ui.videoWidget->PausePlayMedia();
        return;
    }
    if (GeneralBool("clear_record"))
        ui.videoWidget->ClearAVList();
    saveWindowGeometry();
    ZvMainView::closeEvent(e);
    e->accept();
    ZV_PLAYER_LOG("main window closed, quitting");
    if (!QCoreApplication::closingDown())
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
}

void MainView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && (isFullScreen() || ui.videoWidget->DisplayMode == 3))
        QMetaObject::invokeMethod(this, "SlotClickedExitFull", Qt::QueuedConnection);
    ZvMainView::keyPressEvent(e);
}

void MainView::enterEvent(QEvent* e)
{
    ZvMainView::enterEvent(e);
}

void MainView::leaveEvent(QEvent* e)
{
    ZvMainView::leaveEvent(e);
}

void MainView::moveEvent(QMoveEvent* e)
{
    AdjustTitlebar();
    ZvMainView::moveEvent(e);
}

void MainView::resizeEvent(QResizeEvent* e)
{
    AdjustTitlebar();
    ZvMainView::resizeEvent(e);
}

void MainView::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        if (ui.videoWidget->canHideToolbar()) {
            if (isFullScreen())
                ChangeDisplayMode(3);
            else if (ui.videoWidget->DisplayMode == 3)
                ChangeDisplayMode(NormalMode());
        }
        ui.buttonPin->setVisible(!isFullScreen());
        if (isMinimized() && SettingManager::getInstance()->GetPlayValue(QStringLiteral("play_pause")).toBool()
            && ui.videoWidget->IsVideo())
            ui.videoWidget->PausePlayMedia();
    }
    ZvMainView::changeEvent(e);
}

void MainView::UpdateText()
{
    ui.buttonExitFull->setText(QCoreApplication::translate("MainTranslate", "Exit Full Screen") + QStringLiteral("   "));
    UpdateTopButton();
    m_menu.UpdateText();
    if (m_toolBox)
        m_toolBox->setWindowTitle(AVToolBox::GetToolTitle(AVToolBox::ToolID(m_toolBox->GetCurrentToolID())));
    ZvMainView::UpdateText();
}

void MainView::UpdateStyle()
{
    ZvMainView::UpdateStyle();
}

bool MainView::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
}
