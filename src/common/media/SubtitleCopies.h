#pragma once

#include "zvmedia_global.h"

#include <QByteArray>
#include <QString>

// The process's private folder of subtitle copies given to libVLC.
//
// The folder is <temporary folder>/zvplayer-subtitles-<pid>-XXXXXX, made with mode 0700 and
// held open: everything in it is made, found and removed through that descriptor, never by
// following its path, so a link put in its place leads nowhere. Inside it each source file
// has a folder of its own (16 hex digits of a hash of its path) holding its copy. Should the
// folder disappear, or its name come to mean something else, while the player runs, a new one
// is made the same way.
//
// At quit only the files this process wrote and the folders it made are removed, each after
// checking that it is this user's (and the folders private). A run that ended without removing
// its folder (killed, crashed) leaves it for the next start to sweep: a folder of this user
// whose pid no longer runs, of which only the plain files in the per-file folders are removed.
namespace SubtitleCopies {

// Writes the text as a UTF-8 file (with a byte-order mark, so libVLC reads it as UTF-8
// whatever its own guess) in the process's private folder, under the source file's name made
// UTF-8 (a byte of a name that is not UTF-8 is named by its Latin-1 character), so that the
// address made from the returned path names the file written; the same source path always
// gives the same copy path. Returns the copy's path, or an empty string when it could not be
// written.
ZVMEDIA_EXPORT QString WriteCopy(const QString& sourcePath, const QByteArray& text);

// Where this process's copies are, as a path; empty before the first copy.
ZVMEDIA_EXPORT QString FolderPath();

// Removes the copies this process wrote and the folders it made for them. A later WriteCopy
// makes a new folder.
ZVMEDIA_EXPORT void RemoveAll();

// Removes what is left of the copies folders of runs that have ended, in the temporary
// folder; returns how many folders were removed whole.
ZVMEDIA_EXPORT int SweepEndedRuns();

} // namespace SubtitleCopies
