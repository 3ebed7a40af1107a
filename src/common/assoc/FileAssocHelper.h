#pragma once

#include "zvassoc_global.h"

#include <QJsonObject>
#include <QString>

namespace ZvAssoc {

// Applies whole association tables (the JSON array of entries the player keeps in assoc.json).
// Of an entry only "state" (1 = claim), "bundle_id" and "content_type" count here.
class ZVASSOC_EXPORT FileAssocHelper
{
public:
    // Claims every entry with state 1 in one write of the user's mimeapps.list per handler.
    // True when the table file opened and parsed; whether a type was taken is then known from
    // IsDefaultLauncher. appDir and the flag are not used.
    static bool ExecuteFileExtUserChoice(const QString& appDir, const QString& jsonPath, bool flag);

    // Applies one entry: state 1 claims its type, any other state changes nothing. True when
    // its "content_type" is not empty.
    static bool ExecuteObjectUserChoice(const QString& appDir, const QJsonObject& entry);

    // The registration pass: the desktop entry and MIME package shipped by the install do its
    // work, so it only reads the table. True when the file opened and parsed.
    static bool ExecuteFileExtAssoc(const QString& appDir, const QString& jsonPath, bool first, bool second);

    // One entry of the registration pass: changes nothing; true for a non-empty entry.
    static bool ExecuteObjectAssoc(const QString& appDir, const QJsonObject& entry, bool flag);
};

} // namespace ZvAssoc
