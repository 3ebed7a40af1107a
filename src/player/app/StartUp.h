#pragma once

#include "BugsplatStartupManager.h"
#include "UsageReports.h"

#include <QString>

class QApplication;
struct PlayerCommandLine;

// The event-loop result on which the program starts itself again.
constexpr int RestartExitCode = 773;

// The installer options --install <mode> and --uninstall <mode> of the command line; true
// when one was given (the process then ends without a window). *exitCode is the process
// result: 0, or 1 when the install could not make the player the default of its file types
// (the reason is on standard error and in the log).
bool RunInstaller(const PlayerCommandLine& line, int* exitCode);
// The same for QCoreApplication::arguments().
bool ParseCmdLine(const QApplication& app);
bool ParseCmdLine(const QApplication& app, int* exitCode);

// The single-instance key's bundle part (the build's bundle identifier).
QString GetBundleId(const QString& unused = QString());

// Configures and starts the crash reporter: reports go to <CacheDir>/crash, the server is the
// deployment's (none by default).
void InitBugSplat(const QString& database, const QString& userName, const QString& userEmail);

// Told before a crash report of an earlier run is sent: sends "Program_Crash" and attaches
// the player's log.
class MyBugSplatDelegate : public BugsplatStartupManagerDelegate
{
public:
    void bugsplatStartupManagerWillSendCrashReport(BugsplatStartupManager* manager) override;
    QList<BugsplatAttachment> attachmentsForBugsplatStartupManager(BugsplatStartupManager* manager) override;
};

// The whole program: single instance, application object, services, main window, event
// loop, restart. Returns the process result.
int RunPlayer(int argc, char** argv);
