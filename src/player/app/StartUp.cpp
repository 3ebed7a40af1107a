#include "StartUp.h"

#include "AVListManager.h"
#include "AssocManager.h"
#include "CReportManager.h"
#include "LoggerObject.h"
#include "LongReads.h"
#include "MainView.h"
#include "PlayerDeploy.h"
#include "PlayerArguments.h"
#include "PlayerCommandLine.h"
#include "PlayerLog.h"
#include "QtAVMedia.h"
#include "QuitSignals.h"
#include "SettingManager.h"
#include "SingleAppControl.h"
#include "SubtitleCopies.h"
#include "ToolMedia.h"
#include "VideoWidget.h"
#include "ZoeDownloader.h"
#include "ZvAV.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"
#include "ZvHttpRequest.h"
#include "ZvNameCodec.h"
#include "ZvSystem.h"
#include "ZvTipWidget.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString Property(const char* name)
{
    return qApp->property(name).toString();
}

// Lists a later start delivered that the window did not take before the event loop ended:
// their files go into the playlist (unless the records are cleared at exit).
void KeepUntakenArguments(MainView* view, const QList<QStringList>& lists)
{
    QStringList files;
    for (const QStringList& args : lists)
        files << PlayerCommandLine::Parse(args).FileTexts();
    if (files.isEmpty())
        return;
    ZV_PLAYER_LOG("kept %d file(s) handed over while quitting", int(files.size()));
    if (SettingManager::getInstance()->GetGeneralValue(QStringLiteral("clear_record")).toBool())
        return;
    view->GetVideoWidget()->ListManager()->AddListItems(files);
}

// Without a trusted place for the lock and socket this player runs on its own: the user is
// told once, as soon as the window is shown.
void TellRunningAlone(MainView* view)
{
    auto* timer = new QTimer(view);
    timer->setInterval(500);
    QObject::connect(timer, &QTimer::timeout, view, [view, timer] {
        if (!view->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        ZV_PLAYER_LOG("single instance off: the user is told");
        ZvWidgets::ZvToastWidget::ShowToastText(
            view, QPoint(16, 60),
            QCoreApplication::translate(
                "MainTranslate", "This player runs on its own: no private folder could be used to keep to one player"),
            4000);
    });
    timer->start();
}

} // namespace

QString GetBundleId(const QString&)
{
    return ZvUtils::ZvSystem::GetBundleIdentifier();
}

bool ParseCmdLine(const QApplication& app)
{
    int exitCode = 0;
    return ParseCmdLine(app, &exitCode);
}

bool ParseCmdLine(const QApplication&, int* exitCode)
{
    return RunInstaller(PlayerCommandLine::Parse(QCoreApplication::arguments()), exitCode);
}

bool RunInstaller(const PlayerCommandLine& line, int* exitCode)
{
    *exitCode = 0;
    const int mode = line.InstallerMode();
    if (line.installer == PlayerCommandLine::Installer::Install) {
        ZV_PLAYER_LOG("install option :%d", mode);
        if (mode == 2)
            ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("setup_end"), true);
        AssocManager manager(nullptr);
        manager.SetFileAssoc(true, false);
        bool ok = true;
        if (mode == 1 || mode == 2) {
            ok = manager.SetFileUserChoice(ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false), true);
            SettingManager::InstallSysMenu();
        } else if (mode == 0) {
            ok = manager.SetFileUserChoice(QStringList(), true);
            SettingManager::InstallSysMenu();
        }
        // Success only once the association table is written and, for the claiming modes, the
        // desktop's lists name the player as the default of every claimed type.
        if (!ok) {
            ZV_PLAYER_LOG("install option :%d failed", mode);
            fprintf(stderr, "The player could not be made the default application of its file types "
                            "(see the player's log).\n");
            *exitCode = 1;
        }
        return true;
    }
    if (line.installer == PlayerCommandLine::Installer::Uninstall) {
        ZV_PLAYER_LOG("uninstall option");
        ZV_PLAYER_LOG("uninstall option :%d", mode);
        if (mode == 0) {
            ZvUtils::ZvSystem::SetAutoStart(false);
            AssocManager manager(nullptr);
            manager.SetFileAssoc(false, true);
            SettingManager::UninstallSysMenu();
        }
        return true;
    }
    return false;
}

void MyBugSplatDelegate::bugsplatStartupManagerWillSendCrashReport(BugsplatStartupManager*)
{
    ZvUtils::CReportManager::getInstance(nullptr)->SendZvReport(QStringLiteral("Program_Crash"), false);
}

QList<BugsplatAttachment> MyBugSplatDelegate::attachmentsForBugsplatStartupManager(BugsplatStartupManager*)
{
    BugsplatAttachment log;
    log.filename = QStringLiteral("player.log");
    log.contentType = QStringLiteral("text/plain");
    ZvUtils::ZvStoreFile::ReadAll(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/log/player.log"),
                                  &log.data);
    return {log};
}

void InitBugSplat(const QString& database, const QString& userName, const QString& userEmail)
{
    Q_UNUSED(database)
    static MyBugSplatDelegate delegate;
    BugsplatStartupManager* manager = BugsplatStartupManager::sharedManager();
    manager->setUserName(userName);
    manager->setUserEmail(userEmail);
    manager->setAutoSubmitCrashReport(true);
    manager->setDelegate(&delegate);
    manager->setReportsDirectory(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/crash"));
    manager->setServerURL(QUrl(QString::fromUtf8(PlayerDeploy::CrashServer)));
    manager->setApplicationVersion(Property("app_version"));
    QObject::connect(manager, &BugsplatStartupManager::finished, manager, [](int sent) {
        if (sent > 0)
            ZV_PLAYER_LOG("crash reports sent: %d", sent);
    });
    manager->start();
}

int RunPlayer(int argc, char** argv)
{
    // Names are bytes: one that is not valid UTF-8 is read as text that names the same file
    // (the working folder's name too).
    ZvUtils::ZvNameCodec::Install();
    const QString domain = QStringLiteral("domestic");
    const QString key = SingleAppControl::KeyForUser(GetBundleId());
    const QString workingDir = QDir::currentPath();
    // The command line, read once: the installer, the hand-off and the window act on this.
    const PlayerCommandLine commandLine = PlayerCommandLine::Parse(argc, argv, workingDir);
    // The installer options run here even while a player runs; they are never handed over.
    const bool installer = commandLine.installer != PlayerCommandLine::Installer::None;
    PreparedArguments prepared;
    std::unique_ptr<SingleAppControl> control;
    if (!installer) {
        prepared = PrepareArguments(commandLine, workingDir);
        prepared.PrintLeftOut();
        control = std::make_unique<SingleAppControl>(key);
        if (control->m_bRunning) {
            const int sent = control->SendAppArg(prepared.args);
            if (sent >= 0)
                return (sent == 0 && prepared.leftOut.isEmpty()) ? 0 : 1;
            // The running player ended meanwhile (this process is the player now), or the
            // hand-off cannot be trusted (this process runs on its own).
        }
        // What a later start hands over is read from now on and kept until the window takes it.
        control->StartReader();
    }

    // The user's input method (IBus, Fcitx, compose keys) is left as the desktop set it.
    ZvUtils::ZvSystem::EnableHighDPISupport(false);
    QtAVMedia::PrepareGraphics();

    // Qt sees only the options before "--": what follows it are files, whatever their names.
    int qtArgc = commandLine.QtArgumentCount(argc);
    std::vector<char*> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);

    int result = 0;
    {
        ZvApplication app(qtArgc, qtArgv.data());
        QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ZV_APP_VERSION));
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // From here on SIGTERM, SIGINT and SIGHUP wait for the event loop and quit the normal way.
        QuitSignals quitSignals;
        app.InitProduct(domain);
        if (!app.isProxy())
            ZvUtils::ZvHttpRequest::disableProxy();
        ZvUtils::LoggerObject::InitLogger("player.log", ZvUtils::ZvFilePath::GetCacheDirPath().toUtf8().constData());
        ZvUtils::ZoeDownloader::GlobalInit();
        ZV_PLAYER_LOG("app version:%s", qUtf8Printable(Property("app_version")));
        ZV_PLAYER_LOG("os version:%s", qUtf8Printable(Property("sys_version")));
        ZV_PLAYER_LOG("os arch:%s", qUtf8Printable(Property("os_arch")));
        ZV_PLAYER_LOG("app arch:%s", qUtf8Printable(Property("arch")));
        const bool runsAlone = control && !control->Problem().isEmpty();
        if (runsAlone)
            ZV_PLAYER_LOG("single instance off, starting on its own: %s", qUtf8Printable(control->Problem()));
        for (const PreparedArguments::LeftOut& item : prepared.leftOut)
            ZV_PLAYER_LOG("command line: left out an argument (%s)", qUtf8Printable(item.reason));
        // subtitle copies left by a run that was killed or crashed
        if (const int swept = SubtitleCopies::SweepEndedRuns())
            ZV_PLAYER_LOG("removed %d subtitle copies folders of ended runs", swept);

        InitBugSplat(QString::fromUtf8(PlayerDeploy::CrashDatabase), QStringLiteral("riloplayer"),
                     QString::fromUtf8(PlayerDeploy::CrashUserEmail));
        ZvUtils::CReportManager::getInstance(nullptr)->InitZvData(
            QString(), QString::fromUtf8(PlayerDeploy::LogEndpoint), QString::fromUtf8(PlayerDeploy::LogKeyId),
            QString::fromUtf8(PlayerDeploy::LogKeySecret), QStringLiteral("kvd-tracking"), app.GetPID(),
            ReportCommonData());

        int installerResult = 0;
        if (RunInstaller(commandLine, &installerResult)) {
            ZvUtils::LoggerObject::ReleaseLogger();
            ZvUtils::ZoeDownloader::GlobalUnInit();
            return installerResult;
        }

        int rc = 0;
        {
            auto view = std::make_unique<MainView>(nullptr);
            QObject::connect(&quitSignals, &QuitSignals::SignalQuitRequested, view.get(), [&view](int sig) {
                ZV_PLAYER_LOG("signal %d: quitting", sig);
                view->QuitProgram();
            });
            view->MonitorSemaphoreWrite(key);
            view->OperateCommandLine(prepared.args);
            if (runsAlone)
                TellRunningAlone(view.get());
            app.installNativeEventFilter(view.get());
            QTimer::singleShot(0, [] { ZvTool::SweepPartialFolders(); }); // partial outputs of killed exports
            rc = app.exec();
            // Teardown keeps what was handed over and writes the stores: a quit signal from
            // now on waits for it. It waits for workers a bounded time only (all waits together
            // LongReads::kQuitWaitMs), so a worker stuck in a read never holds the program.
            quitSignals.LoopEnded();
            LongReads::BeginQuit();
            // From now on nothing more is taken: later starts wait for the lock and become the
            // next player. Lists that were delivered as the event loop ended are kept in the
            // playlist, so that the next player has them.
            if (control)
                KeepUntakenArguments(view.get(), control->StopHandOff());
            app.removeNativeEventFilter(view.get());
        }
        SubtitleCopies::RemoveAll();
        ZV_PLAYER_LOG("app exit");
        ZvUtils::ZoeDownloader::GlobalUnInit();
        if (control)
            control->DetachShared();

        result = rc;
        if (rc == RestartExitCode) {
            result = 0;
            if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList())) {
                ZV_PLAYER_LOG("restart failed: %s", qUtf8Printable(QCoreApplication::applicationFilePath()));
                fprintf(stderr, "The player could not be started again.\n");
                result = 1;
            }
        }
        // Work that did not stop within a moment when its owner ended (libVLC stopping a player
        // on a loaded machine, a read stuck on a hung mount, a probe of a header on Qt's global
        // pool, which the application object would wait for without a bound) runs on: the
        // process ends without the application object's and the static destructors, which it
        // could still be using, and without waiting for it. Every store is written by now.
        const bool leftRunning = !QThreadPool::globalInstance()->waitForDone(LongReads::WaitBound())
            || LongReads::AnyLeftRunning() || LongReads::Pool()->activeThreadCount() > 0
            || LongReads::WaitedPool()->activeThreadCount() > 0;
        if (leftRunning)
            ZV_PLAYER_LOG("work still running at the end, left to the end of the process");
        ZvUtils::LoggerObject::ReleaseLogger();
        if (leftRunning) {
            std::fflush(nullptr);
            std::_Exit(result);
        }
    }
    return result;
}
