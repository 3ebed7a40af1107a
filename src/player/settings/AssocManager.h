#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>

// The table of file types the player may claim as the desktop's default application, one entry
// per suffix: "name" (the suffix), "state" (1 = claimed), "bundle_id", "content_type" and the
// registration data of other platforms.
//
// The edition's compiled-in table says which types exist, their MIME types and the handler;
// the user's copy <CacheDir>/setting/assoc.json adds only the state of each entry, matched by
// name. Every change is written at once, whole and atomically, and only when it changes the
// file; a manager never writes a table it could not load, so a manager that lives on after
// another one applied a choice cannot undo it.
class AssocManager : public QObject
{
    Q_OBJECT
public:
    explicit AssocManager(QObject* parent = nullptr);
    ~AssocManager() override;

    // Loads the table: the compiled-in entries with the states of the user's copy. Without a
    // user copy (first run), or when the copy cannot be parsed (it is kept aside as
    // "assoc.json.corrupt-<yyyyMMddhhmmss>"), every state is 0 and the user copy is written.
    // A copy that exists but cannot be read leaves the table unloaded and the file untouched.
    void ReadAssocConf();

    // Writes the table to the user's copy when it differs from what the file holds. False when
    // the table is not loaded or the file could not be written.
    bool WriteAssocConf();

    // Names of the claimed entries, in table order; empty when nothing is claimed.
    QStringList GetAssocExts();

    // How the last SetFileUserChoice ended.
    enum class ClaimResult
    {
        Done,
        NotSaved,     // the table could not be loaded or written
        NotInstalled, // the player's desktop entry is not installed: no type can be its
        NotAccepted,  // the desktop's lists did not take the player (unwritable, or overridden)
    };

    // Marks the named entries as claimed (names compared case-sensitively), writes the table
    // and has the association library make the player the default of every claimed type. Only
    // what the desktop then confirms stays claimed: a type the lookup does not give to the
    // player is stored unclaimed, and so are the types without a MIME type unless some type
    // was confirmed. False, with a log line and LastResult() saying why, when the table could
    // not be written (the library is then not called) or when a claimed type is afterwards not
    // the player's. Unticking a type does not hand it back to another program.
    bool SetFileUserChoice(const QStringList& names, bool flag);

    ClaimResult LastResult() const;

    // The failure toast for a result, one short sentence in the current language; empty for
    // Done.
    static QString FailureText(ClaimResult result);

    // The association library's registration pass on the user's copy (nothing to do on this
    // desktop: the installed desktop entry and MIME package register the player).
    void SetFileAssoc(bool first, bool second);

    // Whether the table was loaded; an unloaded table answers that nothing is claimed.
    bool IsLoaded() const;

    static QString UserTablePath();
    static QString DefaultTablePath();

private:
    bool LoadDefaults(QJsonArray* table) const;
    bool SetStates(const QStringList& names);

    QJsonArray assocTable;
    bool m_loaded = false;
    ClaimResult m_lastResult = ClaimResult::Done;
};
