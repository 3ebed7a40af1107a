/*
 * Reads and writes the playlist's stored list file directly, so that tests can prepare a list and
 * inspect what was saved without going through AVListManager's own loading and saving. The helpers
 * share no state except the folder that AVListManager::GetAVPath() names.
 */
#pragma once

#include "AVListManager.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace PlaylistTest {

inline QString ListFile()
{
    // The name is appended without a separator, so GetAVPath() has to end in a slash.
    return AVListManager::GetAVPath() + QStringLiteral("avfiles.json");
}

// Empties the per-user av/ folder: no list file, an empty thumbnail folder.
inline void ResetStore()
{
    QDir(AVListManager::GetAVPath()).removeRecursively();
    QDir().mkpath(AVListManager::GetThumbPath());
}

inline void WriteList(const QByteArray& data)
{
    // Opening a QFile can create the file but not its folder.
    QDir().mkpath(AVListManager::GetAVPath());
    QFile f(ListFile());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// A stored list of measured-never video addresses, one entry a path.
inline void WriteUrlList(const QStringList& paths)
{
    QJsonArray list;
    for (const QString& path : paths) {
        QJsonObject o;
        o.insert(QStringLiteral("path"), path);
        o.insert(QStringLiteral("is_url"), true);
        o.insert(QStringLiteral("valid"), true);
        o.insert(QStringLiteral("is_video"), true);
        o.insert(QStringLiteral("duration"), 0);
        list.append(o);
    }
    WriteList(QJsonDocument(list).toJson());
}

// A missing, unreadable or malformed file, or one whose top level is no array, gives an empty
// array, just as an empty list does.
inline QJsonArray ReadList()
{
    QFile f(ListFile());
    if (!f.open(QIODevice::ReadOnly))
        return QJsonArray();
    return QJsonDocument::fromJson(f.readAll()).array();
}

// A list of n entries with the fake paths /m/<i>.mp4, every entry valid.
inline QByteArray FakeList(int n, int firstValidFalse = -1)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i) {
        QJsonObject o;
        o.insert(QStringLiteral("path"), QStringLiteral("/m/%1.mp4").arg(i));
        // Only the entry at this index is invalid: FakeList(3, 1) gives true, false, true. The
        // default -1 matches no index.
        o.insert(QStringLiteral("valid"), i != firstValidFalse);
        o.insert(QStringLiteral("is_video"), true);
        o.insert(QStringLiteral("duration"), 0);
        // Times rise by one second an entry, so order by time equals order by index.
        o.insert(QStringLiteral("add_time"), 1700000000 + i);
        a.append(o);
    }
    return QJsonDocument(a).toJson();
}

inline QStringList Paths(const AVListManager& m)
{
    QStringList out;
    for (int i = 0; i < m.GetListCount(); ++i)
        out << m.GetRecordInfoByIndex(i).value(QStringLiteral("path")).toString();
    return out;
}

} // namespace PlaylistTest
