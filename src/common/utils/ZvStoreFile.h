#pragma once

#include "zvutils_global.h"

#include <QByteArray>
#include <QString>

class QFile;

// The files the player keeps its state in (settings, records, playlist, language, marks) are
// read only when they are regular files: a FIFO, a socket, a device or a folder in a store's
// place would block the reader for good or feed it endless data. Such an entry is set aside
// (renamed beside it) so the store starts afresh, and the user is told once, as for a damaged
// store.
namespace ZvUtils {
namespace ZvStoreFile {

enum class State
{
    Missing,  // nothing there (a dangling link included): the store starts empty
    Regular,  // a regular file, or a link to one: read it
    SetAside, // something else was there and has been moved to "<path>.notfile-<stamp>"
    Blocked,  // something else is there and cannot be moved: neither read nor write the store
};

// Looks at what stands at path (following links) and sets anything but a regular file
// aside, logging one line and telling the reporter. A resource path (":/...") is Regular when
// it names a file. Safe from any thread.
ZVUTILS_EXPORT State Check(const QString& path);

// Opens a regular file for reading without ever waiting: the path is looked at first, then
// opened with O_NONBLOCK and looked at again through the open handle (what is opened is what
// was checked, even when the entry was swapped in between). False, with the file closed,
// for anything but a regular file. Resource paths open as usual.
ZVUTILS_EXPORT bool OpenForReading(QFile& file, const QString& path);

// The bytes of a regular file (OpenForReading); false for anything else, or when the file is
// longer than maxBytes (a negative maxBytes reads all).
ZVUTILS_EXPORT bool ReadAll(const QString& path, QByteArray* data, qint64 maxBytes = -1);

// Told of each entry Check found in a store's place: setAside is false when it could not be
// moved (the store can then be neither read nor written). One reporter per process; the
// player's installs one that tells the user.
using Reporter = void (*)(const QString& path, bool setAside);
ZVUTILS_EXPORT void SetReporter(Reporter reporter);

} // namespace ZvStoreFile
} // namespace ZvUtils
