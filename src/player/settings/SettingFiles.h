#pragma once

#include <QString>

class QSettings;

// File helpers of the settings store.
namespace SettingFiles {

// Copies an INI file that Qt's reader reports as malformed to "<path>.corrupt-<yyyyMMddhhmmss>"
// before anything opens it for writing (Qt would write back only the keys it could read, and
// the lines it skipped would be gone), then writes the file afresh with the keys that could be
// read, so that it is set aside once and not at every start. A file is checked again only when
// its size or time stamp changed since the last check in this process. When the copy or the
// fresh file cannot be written, the user is told once that settings cannot be saved.
void KeepMalformedAside(const QString& path);

// <pictures>/<product>/Screenshots; an empty pictures location stands for <home>/Pictures.
QString DefaultCaptureFolder(const QString& picturesLocation, const QString& productName);

// Flushes the settings object; when the file could not be written (the old file stays), logs
// one line and returns false.
bool SyncOrLog(QSettings& settings);

} // namespace SettingFiles
