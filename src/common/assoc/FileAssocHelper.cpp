/*
 * Turns JSON association entries into default handler claims. The user choice calls filter the
 * entries and pass claims on to the code that edits the user's mimeapps.list, either grouped per
 * handler for a whole table or singly for one entry. The registration calls read and check their
 * input but change nothing. No state is kept between calls.
 */
#include "FileAssocHelper.h"

#include "MimeAppsList.h"
#include "ZvAssoc.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace ZvAssoc {

namespace {

// The table's entries, or false when the file cannot be opened or parsed. A document that is
// an object gives no entries.
bool ReadTable(const QString& jsonPath, QJsonArray* table)
{
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    *table = doc.array();
    return true;
}

// A missing state, or one that is not a whole JSON number, such as the string "1", falls back to 0
// and is no claim.
bool IsClaimed(const QJsonObject& entry)
{
    return entry.value(QStringLiteral("state")).toInt(0) == 1;
}

QString BundleIdOf(const QJsonObject& entry)
{
    return entry.value(QStringLiteral("bundle_id")).toString();
}

QString ContentTypeOf(const QJsonObject& entry)
{
    return entry.value(QStringLiteral("content_type")).toString();
}

} // namespace

bool FileAssocHelper::ExecuteFileExtUserChoice(const QString& appDir, const QString& jsonPath, bool flag)
{
    Q_UNUSED(appDir)
    Q_UNUSED(flag)
    QJsonArray table;
    if (!ReadTable(jsonPath, &table))
        return false;

    // The claimed types per handler, in table order, so that each handler's types go into the
    // user's list in one write. Refused ids and types are left out; the others still apply.
    QStringList bundleIds;
    QList<QStringList> types;
    // bundleIds and types run in parallel by index. Claims (a, video/mp4), (b, audio/flac), (a,
    // video/webm) give ids {a, b} and types {{video/mp4, video/webm}, {audio/flac}}. An array
    // element that is no object becomes an empty entry and is skipped.
    for (const QJsonValue& value : table) {
        const QJsonObject entry = value.toObject();
        const QString bundleId = BundleIdOf(entry);
        const QString type = ContentTypeOf(entry);
        if (!IsClaimed(entry) || !IsValidBundleId(bundleId) || !IsSupportedContentType(type))
            continue;
        int index = bundleIds.indexOf(bundleId);
        if (index < 0) {
            bundleIds << bundleId;
            types << QStringList();
            index = bundleIds.size() - 1;
        }
        if (!types[index].contains(type))
            types[index] << type;
    }
    const Detail::XdgFolders folders = Detail::XdgFolders::FromEnvironment();
    // The handlers are applied one after another and a failure does not stop the rest. If two
    // installed handlers claim the same type, the later one is put in front of the earlier.
    for (int i = 0; i < bundleIds.size(); ++i)
        Detail::MakeDefaultHandler(folders, bundleIds.at(i) + QStringLiteral(".desktop"), types.at(i));
    return true;
}

bool FileAssocHelper::ExecuteObjectUserChoice(const QString& appDir, const QJsonObject& entry)
{
    Q_UNUSED(appDir)
    if (entry.isEmpty())
        return false;
    const QString type = ContentTypeOf(entry);
    if (type.isEmpty())
        return false;
    // The outcome of either call is dropped, so true does not mean that the type was taken. Unlike
    // the table pass, each claim here is a read and write of the list of its own.
    if (IsClaimed(entry))
        SetDefaultLauncher(BundleIdOf(entry), type);
    else
        ResetDefaultLauncher(BundleIdOf(entry), type);
    return true;
}

bool FileAssocHelper::ExecuteFileExtAssoc(const QString& appDir, const QString& jsonPath, bool first, bool second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
    QJsonArray table;
    if (!ReadTable(jsonPath, &table))
        return false;
    // The per-entry results do not count; an empty table also succeeds.
    for (const QJsonValue& value : table)
        ExecuteObjectAssoc(appDir, value.toObject(), false);
    return true;
}

bool FileAssocHelper::ExecuteObjectAssoc(const QString& appDir, const QJsonObject& entry, bool flag)
{
    Q_UNUSED(appDir)
    Q_UNUSED(flag)
    return !entry.isEmpty();
}

} // namespace ZvAssoc
