#pragma once

#include <QByteArray>
#include <QString>

namespace ZvUtils {

// Replaces the file at path with data in one step: the data goes to a temporary file beside
// it, which takes the file's place only when every byte was written. False (and the old file
// left as it was) when anything fails, a full disk included. Creates no folder. A file inside
// the per-user data folder is written owner-only (0600), whatever mode it had.
bool AtomicWriteFile(const QString& path, const QByteArray& data);

} // namespace ZvUtils
