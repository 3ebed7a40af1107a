#pragma once

#include "PlayerCommandLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The command line as the player acts on it, made the same way on the first start and on a
// later start that hands it to the running player.
struct PreparedArguments
{
    using LeftOut = PlayerCommandLine::LeftOut;

    // argv[0], then "--opt" and the operation when one was given, then every file as an
    // absolute path (folders replaced by their media, file:// URIs by their paths; network
    // URLs as given); "--auto-run" after argv[0] when it was given.
    QStringList args;
    // Arguments that are not passed on, each with the reason.
    QList<LeftOut> leftOut;

    // Writes one line per argument left out to standard error.
    void PrintLeftOut() const;
};

// True when the command line holds an installer option (--install, --uninstall): such a
// start runs the installer and never reaches a running player.
bool IsInstallerCommandLine(const QStringList& args);

// The parsed command line's files resolved: relative paths against workingDir (the one the
// line was parsed with). An argument that is not valid in the file system's encoding (it
// would not name the same file once read as text), an unknown option, an unknown operation, a
// file:// URI of another host, a folder without media and the files beyond the first for a
// media tool are left out.
PreparedArguments PrepareArguments(const PlayerCommandLine& line, const QString& workingDir);
// argv's bytes, parsed and prepared.
PreparedArguments PrepareArguments(const QList<QByteArray>& argv, const QString& workingDir);

// The media files of a folder as the Open Folder command lists them: files with a supported
// video or audio suffix, in name order regardless of case.
QStringList ListFolderMediaFiles(const QString& folder);
