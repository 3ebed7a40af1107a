#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The one-word files of the per-user folder (language, theme). A hand-edited file often ends in
// a line end, so the name is trimmed; only a short prefix is ever read, and a file longer than
// any name is no name at all.
namespace ZvStoredName {

constexpr qint64 kMaxBytes = 256;

inline QString Read(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray data = file.read(kMaxBytes + 1);
    if (data.size() > kMaxBytes)
        return QString();
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    return QString::fromUtf8(data).trimmed();
}

} // namespace ZvStoredName
