/*
 * Keeps the table of claimed file types in memory and in step with the user's JSON copy.
 * Construction loads the built-in table and overlays the user's states; a claim then updates the
 * states, writes the file, hands its path to the association library, asks the desktop which types
 * it really gave to the player, and stores that answer. The loaded flag guards the whole path:
 * while it is false, neither a claim nor a write touches the file. The last result is kept apart
 * from the boolean return so that a caller can turn it into a message.
 */
#include "AssocManager.h"

#include "FileAssocHelper.h"
#include "LoggerObject.h"
#include "ZvApplication.h"
#include "ZvAssoc.h"
#include "ZvAtomicFile.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace {

const QString kName = QStringLiteral("name");
const QString kState = QStringLiteral("state");
const QString kBundleId = QStringLiteral("bundle_id");
const QString kContentType = QStringLiteral("content_type");

void Log(const QString& text)
{
    ZvUtils::LoggerObject::error(text.toUtf8().constData());
}

QString UserFolder()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/setting");
}

// A missing or non-numeric state counts as 0; only 1 claims.
int StateOf(const QJsonObject& entry)
{
    // The comparison is exact: a state of 2 or the string "1" both give 0.
    return entry.value(kState).toInt(0) == 1 ? 1 : 0;
}

// Finds a free name for a malformed table. If "assoc.json.corrupt-<time>" is taken, it tries the
// same name with "-2", then "-3", so two failures within one second do not collide.
QString AsideName(const QString& path)
{
    const QString base = QStringLiteral("%1.corrupt-%2")
                             .arg(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1-%2").arg(base).arg(n);
    return name;
}

} // namespace

// Constructing a manager is more than a read: on a first run, or after a malformed copy, it also
// writes the user's file and calls the association library.
AssocManager::AssocManager(QObject* parent) : QObject(parent)
{
    ReadAssocConf();
}

// Every change was written when it was made; writing here again would put this manager's
// possibly stale copy over a choice another manager applied since.
AssocManager::~AssocManager() = default;

QString AssocManager::UserTablePath()
{
    return UserFolder() + QStringLiteral("/assoc.json");
}

QString AssocManager::DefaultTablePath()
{
    // Without an application object the path falls back to the domestic resource folder, so the
    // table can still be located.
    const QString conf = ZvApplication::s_instance ? ZvApplication::s_instance->GetConfDomainPath()
                                                    : QStringLiteral(":/res/conf/domestic");
    return conf + QStringLiteral("/setting/assoc.json");
}

bool AssocManager::IsLoaded() const
{
    return m_loaded;
}

bool AssocManager::LoadDefaults(QJsonArray* table) const
{
    // On failure *table is left as the caller passed it; it is assigned only after the whole
    // document has parsed as an array.
    QFile file(DefaultTablePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    *table = doc.array();
    return true;
}

void AssocManager::ReadAssocConf()
{
    // Reset first, so that a reload which returns early leaves an empty, unloaded table and not
    // the previous one.
    assocTable = QJsonArray();
    m_loaded = false;

    QJsonArray defaults;
    if (!LoadDefaults(&defaults)) {
        Log(QStringLiteral("association table: the built-in table cannot be read: %1").arg(DefaultTablePath()));
        return;
    }

    const QString userPath = UserTablePath();
    const QFileInfo userInfo(userPath);
    bool restart = !userInfo.exists();
    if (!restart) {
        QFile file;
        // Opened only as a regular file, never waiting on a FIFO put there meanwhile.
        if (!userInfo.isFile() || !ZvUtils::ZvStoreFile::OpenForReading(file, userPath)) {
            // Not ours to replace: the file stays as it is and nothing is written.
            Log(QStringLiteral("association table cannot be read: %1").arg(userPath));
            return;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error != QJsonParseError::NoError || !doc.isArray()) {
            const QString aside = AsideName(userPath);
            // The malformed file must be out of the way before a fresh copy is written. If it
            // cannot be moved, the table stays unloaded, which blocks every write over it.
            if (!QFile::rename(userPath, aside)) {
                Log(QStringLiteral("association table is malformed and could not be moved aside: %1").arg(userPath));
                return;
            }
            Log(QStringLiteral("association table is malformed, kept as %1").arg(aside));
            restart = true;
        } else {
            // Types and handlers always come from the built-in table; the user's copy only
            // says which names are claimed.
            QHash<QString, int> states;
            for (const QJsonValue& value : doc.array()) {
                const QJsonObject entry = value.toObject();
                const QString name = entry.value(kName).toString();
                // The first entry of a name wins; later duplicates and entries without a name are
                // ignored.
                if (!name.isEmpty() && !states.contains(name))
                    states.insert(name, StateOf(entry));
            }
            // Walking the built-in table, not the user's, decides which entries exist. With
            // built-in names a and b and a user copy claiming b and c, the result is a = 0, b = 1,
            // and c is dropped.
            for (const QJsonValue& value : qAsConst(defaults)) {
                QJsonObject entry = value.toObject();
                entry.insert(kState, states.value(entry.value(kName).toString(), 0));
                assocTable.append(entry);
            }
            m_loaded = true;
            return;
        }
    }

    // First run, or a fresh start after a malformed copy: the built-in table with nothing
    // claimed, written as the user's copy.
    // The states are cleared before the write, so that a copy that cannot be written leaves
    // nothing claimed in memory either.
    assocTable = defaults;
    // Has to be set before the claim below, because SetFileUserChoice and WriteAssocConf both
    // refuse to work on an unloaded table.
    m_loaded = true;
    SetStates(QStringList());
    // An empty list claims nothing, so no type is checked with the desktop; the call serves to
    // write the file and run the library pass.
    SetFileUserChoice(QStringList(), true);
}

bool AssocManager::WriteAssocConf()
{
    if (!m_loaded)
        return false;
    const QString path = UserTablePath();
    // On a first run the folder may not exist yet, so it is created before the file is written.
    ZvUtils::ZvFilePath::MakeDirPath(UserFolder());
    const QByteArray data = QJsonDocument(assocTable).toJson(QJsonDocument::Indented);
    {
        // The inner block closes the file before it is replaced. The comparison is byte for byte,
        // so a copy with the same content but other formatting is rewritten.
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == data)
            return true;
    }
    return ZvUtils::AtomicWriteFile(path, data);
}

QStringList AssocManager::GetAssocExts()
{
    QStringList names;
    for (const QJsonValue& value : qAsConst(assocTable)) {
        const QJsonObject entry = value.toObject();
        if (StateOf(entry) == 1)
            names << entry.value(kName).toString();
    }
    return names;
}

// Sets the state to 1 for the listed names and to 0 for all others, so the list is the complete
// new choice and not an addition to the old one. Returns whether any entry changed, which lets the
// caller skip a needless write.
bool AssocManager::SetStates(const QStringList& names)
{
    bool changed = false;
    for (int i = 0; i < assocTable.size(); ++i) {
        QJsonObject entry = assocTable.at(i).toObject();
        const int state = names.contains(entry.value(kName).toString(), Qt::CaseSensitive) ? 1 : 0;
        // A missing state, or one of another type such as a string, also differs from the number
        // and is normalised here.
        if (entry.value(kState) != QJsonValue(state)) {
            entry.insert(kState, state);
            // at() returns a value, so the edited object has to be put back into the array.
            assocTable.replace(i, entry);
            changed = true;
        }
    }
    return changed;
}

AssocManager::ClaimResult AssocManager::LastResult() const
{
    return m_lastResult;
}

QString AssocManager::FailureText(ClaimResult result)
{
    switch (result) {
    case ClaimResult::Done:
        return QString();
    case ClaimResult::NotSaved:
        return QCoreApplication::translate(
            "MainTranslate", "Failed to set as default player: the file association settings cannot be saved");
    case ClaimResult::NotInstalled:
        return QCoreApplication::translate(
            "MainTranslate", "Failed to set as default player: the program is not installed for the desktop");
    // Leaves the switch for the return below it, which therefore also serves any value outside the
    // enumeration.
    case ClaimResult::NotAccepted:
        break;
    }
    return QCoreApplication::translate("MainTranslate",
                                       "Failed to set as default player: the desktop did not accept the change");
}

bool AssocManager::SetFileUserChoice(const QStringList& names, bool flag)
{
    const QString path = UserTablePath();
    // Assumed until proven otherwise: each early return below then reports NotSaved without
    // setting it again.
    m_lastResult = ClaimResult::NotSaved;
    if (!m_loaded) {
        Log(QStringLiteral("file types not claimed: the association table is not loaded (%1)").arg(path));
        return false;
    }
    // A snapshot for the rollback; QJsonArray is implicitly shared, so the copy costs little until
    // SetStates changes the table.
    const QJsonArray before = assocTable;
    SetStates(names);
    if (!WriteAssocConf()) {
        // The table keeps what the file holds, and the desktop's lists are left alone.
        assocTable = before;
        Log(QStringLiteral("file types not claimed: the association table cannot be written: %1").arg(path));
        return false;
    }

    // The library receives the path of the table, not its contents, so the new states must already
    // be on disk at this point.
    ZvAssoc::FileAssocHelper::ExecuteFileExtUserChoice(ZvUtils::ZvFilePath::GetAppDirPath(), path, flag);

    // Only what the desktop confirmed stays claimed, so that the switch, the dialog and the
    // first-start question show the truth.
    QStringList confirmed;
    QStringList refused;
    QString refusedHandler;
    for (const QJsonValue& value : qAsConst(assocTable)) {
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(kContentType).toString();
        if (StateOf(entry) != 1)
            continue;
        if (type.isEmpty()) {
            confirmed << entry.value(kName).toString(); // kept only beside a confirmed type
            continue;
        }
        const QString bundleId = entry.value(kBundleId).toString();
        if (ZvAssoc::IsDefaultLauncher(bundleId, type)) {
            confirmed << entry.value(kName).toString();
        } else {
            refused << QStringLiteral("%1 (%2)").arg(entry.value(kName).toString(), type);
            // One handler is enough for the installation check below, so the first non-empty one
            // is kept.
            if (refusedHandler.isEmpty())
                refusedHandler = bundleId;
        }
    }
    // The confirmed list may hold nothing but names without a MIME type, which the desktop never
    // vouched for. If a has no type and b is refused, confirmed is just a, no typed entry is
    // found, the list is cleared and both are stored as 0.
    bool anyType = false;
    for (const QJsonValue& value : qAsConst(assocTable)) {
        const QJsonObject entry = value.toObject();
        if (!entry.value(kContentType).toString().isEmpty() && confirmed.contains(entry.value(kName).toString()))
            anyType = true;
    }
    if (!anyType)
        confirmed.clear();
    // The second write happens only if the desktop refused something that the first write had
    // stored as claimed. If it fails, the result is still NotSaved from above.
    if (SetStates(confirmed) && !WriteAssocConf()) {
        Log(QStringLiteral("file types not claimed: the association table cannot be written: %1").arg(path));
        return false;
    }

    // One line for every type the desktop kept from the player, with the first few named.
    if (!refused.isEmpty()) {
        constexpr int kNamed = 8;
        // With ten refusals the line gives the count 10, the first eight names and then ", ...".
        QString names = QStringList(refused.mid(0, kNamed)).join(QStringLiteral(", "));
        if (refused.size() > kNamed)
            names += QStringLiteral(", ...");
        Log(QStringLiteral("file types not made the player's: %1 of them: %2").arg(refused.size()).arg(names));
    }
    if (refusedHandler.isEmpty()) {
        m_lastResult = ClaimResult::Done;
        return true;
    }
    // Separates the two causes of a refusal: without an installed desktop entry no type could be
    // given to the player, otherwise the desktop kept its own choice.
    if (!ZvAssoc::IsHandlerInstalled(refusedHandler)) {
        Log(QStringLiteral("file types not claimed: the desktop entry %1.desktop is not installed").arg(refusedHandler));
        m_lastResult = ClaimResult::NotInstalled;
    } else {
        m_lastResult = ClaimResult::NotAccepted;
    }
    return false;
}

// Passes both flags on unchanged. It alters neither the table in memory nor the last result.
void AssocManager::SetFileAssoc(bool first, bool second)
{
    ZvAssoc::FileAssocHelper::ExecuteFileExtAssoc(ZvUtils::ZvFilePath::GetAppDirPath(), UserTablePath(), first,
                                                  second);
}
