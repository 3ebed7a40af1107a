#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The player's command line, read by one grammar wherever it arrives: argv on a start, and
// the list a later start hands to the running player.
//
//   ZvPlayer [--opt <operation>] [-i <file>]... [file]...      open or list files, or a tool
//   ZvPlayer --install <mode> | --uninstall <mode>              the installer, no window
//   ZvPlayer --auto-run                                         started with the session
//
// Options take one or two dashes and their value after a blank or '=' (--opt=list, -i a.mp4).
// "--" makes every later argument a file; a lone "-" is a file. Every other argument is a
// path, whatever words its folder or file names hold. The installer options and --auto-run
// are read only with two dashes (as before, "-install" is no installer option). Qt's own options
// (-style fusion, -reverse ...) are skipped. An option that is none of these is left out,
// unless a file of that name exists in the working folder.
struct PlayerCommandLine
{
    // One argument as it was given and as text.
    struct Argument
    {
        QByteArray bytes;
        QString text;
    };
    struct LeftOut
    {
        QByteArray argument; // as given, bytes included
        QString reason;
    };
    enum class Installer { None, Install, Uninstall };

    // argv[0].
    QString program;
    // --auto-run was given: the player was started with the session, and its window stays
    // hidden unless files were given too.
    bool autoStart = false;
    // The installer option given (--install wins over --uninstall) and its value; the mode is
    // the value as a number, 0 when it is none.
    Installer installer = Installer::None;
    QString installerValue;
    // --opt: whether it was given, and its value.
    bool hasOperation = false;
    Argument operation;
    // The -i values, then the other file arguments, as given (not yet resolved).
    QList<Argument> files;
    // Options that were not understood (unknown, or without their value).
    QList<LeftOut> leftOut;
    // Every argument after argv[0], as given.
    QList<Argument> arguments;
    // The index in argv of the "--" that makes every later argument a file; -1 when none.
    // Qt is given only the arguments before it, so that it takes none of those files for an
    // option of its own (-platform, -display, -style ...).
    int endOfOptions = -1;

    // How many of argv's arguments (argv[0] included) Qt may see: those before "--".
    int QtArgumentCount(int argc) const { return endOfOptions >= 0 && endOfOptions < argc ? endOfOptions : argc; }

    int InstallerMode() const { return installerValue.toInt(); }
    QString Operation() const { return operation.text; }
    QStringList FileTexts() const;

    // Whether the operation is one the player knows: none, "open", "list" or a tool's.
    bool KnownOperation() const;
    // The media tool the operation opens (an AVToolBox::ToolID), -1 for none.
    int Tool() const;
    static int ToolOfOperation(const QString& operation);

    // argv's bytes. workingDir is where a dash-named file is looked for; empty: nowhere.
    static PlayerCommandLine Parse(const QList<QByteArray>& argv, const QString& workingDir = QString());
    static PlayerCommandLine Parse(int argc, char** argv, const QString& workingDir); // a null entry reads as ""
    // A list of text (as handed over by a later start, or QCoreApplication::arguments()).
    static PlayerCommandLine Parse(const QStringList& args);
};
