#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QSettings;

// File helpers of the settings store.
namespace SettingFiles {

// The values a file starts from: group name -> map of keys and values; the keys of "General"
// stand at the top level of the file.
using Defaults = std::function<QVariantMap()>;

// Sets the values under the group; the keys of "General" go to the top level of the file.
void WriteGroup(QSettings& settings, const QString& group, const QVariantMap& values);

// Moves an INI file that Qt's reader reports as malformed to "<path>.corrupt-<yyyyMMddhhmmss>"
// before anything opens it for writing (Qt would write back only the keys it could read, and
// the lines it skipped would be gone). Nothing of a malformed file is trusted: the file is
// written afresh with the defaults alone (asked for only then; none leaves no file, which
// reads as no values), so that it is set aside once and not at every start. A file is checked
// again only when its size or time stamp changed since the last check in this process. When
// the file cannot be set aside, the user is told once that settings cannot be saved; a fresh
// file that cannot be written (a full disk) is only logged, since a missing file reads as the
// defaults too. Both files are owner-only (0600).
void KeepMalformedAside(const QString& path, const Defaults& defaults = Defaults());

// Whether a top-level key of a file is one the program reads or writes.
using KnownKey = std::function<bool(const QString& key)>;

// The lines of an INI file's bytes that hold a known top-level key (before any section, or
// in [General]), as the bytes of a file that holds only them; every other key and section is
// left out and counted in *dropped, comments are left out. Lines are split as Qt's reader
// splits them (a quoted value or a backslash carries a value over line ends). *malformed: the
// data holds what Qt's reader reports as a format error (a line without '=', a section
// without ']').
QByteArray KnownLines(const QByteArray& data, const KnownKey& known, int* dropped, bool* malformed = nullptr);

// Drops from an INI file whose keys all stand at the top level every line that is no known
// key (see KnownLines), replacing the file in one step and logging one line: the keys the
// program does not know are neither read nor written back. A file is checked again only when
// its size or time stamp changed since the last check in this process; one that cannot be
// read or written, or is malformed (see KeepMalformedAside), is left as it is. Call it before
// KeepMalformedAside, which then reads no more than the known keys.
void KeepKnownKeys(const QString& path, const KnownKey& known);

// <pictures>/<product>/Screenshots; an empty pictures location stands for <home>/Pictures.
QString DefaultCaptureFolder(const QString& picturesLocation, const QString& productName);

// Flushes the settings object and keeps its file owner-only (0600); when the file could not
// be written (the old file stays), logs one line and returns false.
bool SyncOrLog(QSettings& settings);

} // namespace SettingFiles
