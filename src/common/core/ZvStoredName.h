#pragma once

#include "ZvStoreFile.h"

#include <QByteArray>
#include <QString>

// The one-word files of the per-user folder (language, theme). A hand-edited file often ends in
// a line end, so the name is trimmed; only a short prefix is ever read, and a file longer than
// any name is no name at all. Anything but a regular file in its place is set aside
// (ZvStoreFile::Check).
namespace ZvStoredName {

constexpr qint64 kMaxBytes = 256;

inline QString Read(const QString& path)
{
    if (ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Regular)
        return QString();
    QByteArray data;
    if (!ZvUtils::ZvStoreFile::ReadAll(path, &data, kMaxBytes))
        return QString();
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    return QString::fromUtf8(data).trimmed();
}

} // namespace ZvStoredName
