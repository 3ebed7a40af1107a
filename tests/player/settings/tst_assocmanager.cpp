/*
 * Checks how AssocManager loads, creates and changes the user's association table, using real
 * files in the sandbox. A case first puts files in place, then builds a manager, which reads them
 * on construction, and applies a choice with SetFileUserChoice. The outcome is read back from the
 * table, the desktop's list, the log, ZvAssoc or a second manager. Reset() clears the table and
 * the list between cases but not the log, which grows through the whole run; log checks therefore
 * compare with an earlier count or look for a line that a single case produces.
 */
#include "AssocManager.h"
#include "AssocSandbox.h"
#include "ZvAssoc.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

using namespace AssocSandbox;

class TestAssocManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so a copy set aside by one row of corruptCopyIsKeptAside is
    // gone when the next one counts them.
    void init() { Reset(); }
    void cleanupTestCase() { Reset(); }

    void firstRunWritesEveryStateOff();
    void corruptCopyIsKeptAside_data();
    void corruptCopyIsKeptAside();
    void userCopyGivesOnlyTheStates();
    void applyIsConfirmed();
    void unconfirmedTypeReportsFalse();
    void everyTypeRefusedInFewLines();
    void staleManagerDoesNotUndoApply();
    void readingDoesNotWrite();
    void failedWriteCallsNoLibrary();
    void unreadableCopyIsLeftAlone();
};

void TestAssocManager::firstRunWritesEveryStateOff()
{
    QVERIFY(!QFileInfo::exists(UserTable()));
    AssocManager manager;
    QVERIFY(manager.IsLoaded());
    QVERIFY(manager.GetAssocExts().isEmpty());

    const QJsonArray defaults = QJsonDocument::fromJson(ReadBytes(AssocManager::DefaultTablePath())).array();
    const QJsonArray written = ReadTable(UserTable());
    QCOMPARE(written.size(), defaults.size());
    QCOMPARE(written.size(), 93);
    QVERIFY(Claimed(written).isEmpty());
    // Apart from the state, the user copy is the built-in table.
    for (int i = 0; i < defaults.size(); ++i) {
        QJsonObject entry = written.at(i).toObject();
        // The fallback of -1 tells a missing or non-numeric state from a stored 0.
        QCOMPARE(entry.value(QStringLiteral("state")).toInt(-1), 0);
        // Taking over the built-in state evens out the one field that may differ, so the
        // comparison below covers all the others.
        entry.insert(QStringLiteral("state"), defaults.at(i).toObject().value(QStringLiteral("state")));
        QCOMPARE(entry, defaults.at(i).toObject());
    }
    // Nothing claimed, nothing written to the desktop's lists.
    QVERIFY(!QFileInfo::exists(UserList()));
}

void TestAssocManager::corruptCopyIsKeptAside_data()
{
    // The rows fail in different ways: JSON cut off before its closing bracket, valid JSON whose
    // top level is not an array, and no bytes at all.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("syntax error") << QByteArray("[{\"name\": \"mp4\", \"state\": 1},");
    QTest::newRow("object, not a table") << QByteArray("{\"name\": \"mp4\", \"state\": 1}");
    QTest::newRow("empty file") << QByteArray();
}

void TestAssocManager::corruptCopyIsKeptAside()
{
    QFETCH(QByteArray, content);
    QVERIFY(WriteBytes(UserTable(), content));
    const QString logLine = QStringLiteral("association table is malformed, kept as %1/assoc.json.corrupt-").arg(SettingDir());
    // Every row logs the same line to the same file, so only the increase counts: the second row,
    // for example, starts at 1 and expects 2.
    const int logged = LogLines(logLine);

    AssocManager manager;
    QVERIFY(manager.IsLoaded());
    QVERIFY(manager.GetAssocExts().isEmpty());

    // The end of the name is not fixed, hence the pattern. Exactly one copy must exist, and it
    // must hold the original bytes so that the user loses nothing.
    const QStringList aside = QDir(SettingDir()).entryList({QStringLiteral("assoc.json.corrupt-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(ReadBytes(SettingDir() + QLatin1Char('/') + aside.first()), content);
    QCOMPARE(LogLines(logLine), logged + 1);

    const QJsonArray table = ReadTable(UserTable());
    QCOMPARE(table.size(), 93);
    QVERIFY(Claimed(table).isEmpty());

    // The fresh table works as any other.
    QVERIFY(manager.SetFileUserChoice({QStringLiteral("mp4")}, true));
    QCOMPARE(Claimed(ReadTable(UserTable())), QStringList{QStringLiteral("mp4")});
}

void TestAssocManager::userCopyGivesOnlyTheStates()
{
    // A copy edited by hand: another program's id and a text type on mp4, a name the player
    // does not know, a duplicate, and a state that is not a number.
    QJsonArray table = QJsonDocument::fromJson(ReadBytes(AssocManager::DefaultTablePath())).array();
    for (int i = 0; i < table.size(); ++i) {
        QJsonObject entry = table.at(i).toObject();
        const QString name = entry.value(QStringLiteral("name")).toString();
        // All states start at off, so only the entries changed below can end up claimed.
        entry.insert(QStringLiteral("state"), 0);
        if (name == QLatin1String("mp4")) {
            entry.insert(QStringLiteral("state"), 1);
            entry.insert(QStringLiteral("bundle_id"), QStringLiteral("other"));
            entry.insert(QStringLiteral("content_type"), QStringLiteral("text/plain"));
        } else if (name == QLatin1String("mkv")) {
            // The text "1" is not the number 1, so mkv has to count as not claimed.
            entry.insert(QStringLiteral("state"), QStringLiteral("1"));
        } else if (name == QLatin1String("mp3")) {
            entry.insert(QStringLiteral("state"), 1);
        }
        table.replace(i, entry);
    }
    // Appended after the real mp3 entry and with the state turned off: mp3 is still expected as
    // claimed, so the first entry decides.
    QJsonObject duplicate = ByName(table).value(QStringLiteral("mp3"));
    duplicate.insert(QStringLiteral("state"), 0);
    table.append(duplicate);
    table.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("exe")},
                             {QStringLiteral("state"), 1},
                             {QStringLiteral("bundle_id"), QStringLiteral("RlPlayer")},
                             {QStringLiteral("content_type"), QStringLiteral("application/x-executable")}});
    QVERIFY(WriteBytes(UserTable(), QJsonDocument(table).toJson()));

    AssocManager manager;
    // Only mp4 and mp3 remain: mkv has no numeric state, and exe is not in the built-in table
    // although its state is 1.
    QCOMPARE(manager.GetAssocExts(), (QStringList{QStringLiteral("mp4"), QStringLiteral("mp3")}));

    // Applying the unchanged choice still has to rewrite the file, because its other fields differ
    // from the built-in table.
    QVERIFY(manager.SetFileUserChoice(manager.GetAssocExts(), true));
    const QHash<QString, QJsonObject> written = ByName(ReadTable(UserTable()));
    QCOMPARE(written.size(), 93);
    QVERIFY(!written.contains(QStringLiteral("exe")));
    QCOMPARE(written.value(QStringLiteral("mp4")).value(QStringLiteral("content_type")).toString(),
             QStringLiteral("video/mp4"));
    QCOMPARE(written.value(QStringLiteral("mp4")).value(QStringLiteral("bundle_id")).toString(),
             QStringLiteral("RlPlayer"));
    // The claim must use the built-in types, so the text/plain written into the mp4 entry by hand
    // never reaches the desktop's list.
    const QByteArray list = ReadBytes(UserList());
    QVERIFY(list.contains("video/mp4=RlPlayer.desktop"));
    QVERIFY(list.contains("audio/mpeg=RlPlayer.desktop"));
    QVERIFY(!list.contains("text/plain"));
    QVERIFY(!list.contains("application/x-executable"));
}

void TestAssocManager::applyIsConfirmed()
{
    AssocManager manager;
    // Deliberately not in table order, and with MP3 in capitals. The result comes back in table
    // order, rt, mp4, mkv, and the unmatched name does not make the call fail.
    const QStringList names{QStringLiteral("mkv"), QStringLiteral("mp4"), QStringLiteral("rt"), QStringLiteral("MP3")};
    QVERIFY(manager.SetFileUserChoice(names, true));
    // Names match case-sensitively; rt has no type and is stored but never claimed.
    QCOMPARE(manager.GetAssocExts(), (QStringList{QStringLiteral("rt"), QStringLiteral("mp4"), QStringLiteral("mkv")}));
    QCOMPARE(Claimed(ReadTable(UserTable())), manager.GetAssocExts());
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/mp4")));
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/x-matroska")));
    QVERIFY(!ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("audio/mpeg")));

    // Unticking keeps the list as it is: the type is not handed to another program.
    QVERIFY(manager.SetFileUserChoice({QStringLiteral("mkv")}, true));
    QCOMPARE(AssocManager().GetAssocExts(), QStringList{QStringLiteral("mkv")});
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/mp4")));
}

void TestAssocManager::unconfirmedTypeReportsFalse()
{
    // Without the installed desktop entry no type can become the player's.
    QVERIFY(QFile::remove(DesktopFile()));
    AssocManager manager;
    QVERIFY(!manager.SetFileUserChoice({QStringLiteral("mp4"), QStringLiteral("rt")}, true));
    // The count is 1 although two names were asked for: rt has no type, so there is nothing about
    // it that the desktop could refuse.
    QCOMPARE(LogLines(QStringLiteral("file types not made the player's: 1 of them: mp4 (video/mp4)")), 1);
    QCOMPARE(LogLines(QStringLiteral("(rt")), 0);
    QCOMPARE(manager.LastResult(), AssocManager::ClaimResult::NotInstalled);
    QCOMPARE(AssocManager::FailureText(manager.LastResult()),
             QStringLiteral("Failed to set as default player: the program is not installed for the desktop"));
    // Only what the desktop confirmed is stored: nothing, not even the type-less rt.
    QVERIFY(manager.GetAssocExts().isEmpty());
    QVERIFY(Claimed(ReadTable(UserTable())).isEmpty());
    QVERIFY(AssocManager().GetAssocExts().isEmpty());
    QVERIFY(!QFileInfo::exists(UserList()));

    // Once installed, applying the same choice again takes the type.
    InstallDesktopFile();
    // The same manager is used on purpose: an earlier failure must not keep it from succeeding
    // once the entry is there.
    QVERIFY(manager.SetFileUserChoice({QStringLiteral("mp4"), QStringLiteral("rt")}, true));
    QCOMPARE(manager.LastResult(), AssocManager::ClaimResult::Done);
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/mp4")));
    QCOMPARE(Claimed(ReadTable(UserTable())), (QStringList{QStringLiteral("rt"), QStringLiteral("mp4")}));

    // A desktop-specific list naming another program wins over the user's list: the type is
    // not the player's, and the reason is the desktop's, not a missing entry.
    QVERIFY(WriteBytes(Home(QStringLiteral("config/testdesk-mimeapps.list")),
                       "[Default Applications]\naudio/mpeg=other.desktop\n"));
    QVERIFY(WriteBytes(Home(QStringLiteral("data/applications/other.desktop")),
                       "[Desktop Entry]\nType=Application\nName=Other\nExec=true %F\n"));
    // The desktop's name is put in lower case to find its list, so TestDesk leads to
    // testdesk-mimeapps.list.
    qputenv("XDG_CURRENT_DESKTOP", "TestDesk");
    // The result is kept and checked only after the variable is unset; a check that failed in
    // between would leave the desktop name set for the later cases.
    const bool taken = manager.SetFileUserChoice({QStringLiteral("mp4"), QStringLiteral("mp3")}, true);
    qunsetenv("XDG_CURRENT_DESKTOP");
    QVERIFY(!taken);
    QCOMPARE(manager.LastResult(), AssocManager::ClaimResult::NotAccepted);
    // A partly refused choice is stored in part: mp4 was confirmed and stays, mp3 was not and is
    // left out, while the call as a whole reports false.
    QCOMPARE(Claimed(ReadTable(UserTable())), QStringList{QStringLiteral("mp4")});
    // Reset() does not know these two files, so they are removed here; otherwise the later cases
    // would find them.
    QFile::remove(Home(QStringLiteral("config/testdesk-mimeapps.list")));
    QFile::remove(Home(QStringLiteral("data/applications/other.desktop")));
}

// Every type refused at once (the desktop entry is missing): the log gets a few lines, not
// one per type.
void TestAssocManager::everyTypeRefusedInFewLines()
{
    QVERIFY(QFile::remove(DesktopFile()));
    QStringList names;
    for (const QJsonValue& value : QJsonDocument::fromJson(ReadBytes(AssocManager::DefaultTablePath())).array())
        names << value.toObject().value(QStringLiteral("name")).toString();
    // Guards the test itself: with only a few names, a short log would prove nothing.
    QVERIFY(names.size() > 50);
    // Other cases write the same texts to the shared log, so the counts before the call are
    // subtracted afterwards.
    const int refusedBefore = LogLines(QStringLiteral("not made the player's"));
    const int mp4Before = LogLines(QStringLiteral("mp4 (video/mp4)"));
    const int errorsBefore = LogLines(QStringLiteral("ERROR"));
    AssocManager manager;
    QVERIFY(!manager.SetFileUserChoice(names, true));
    QCOMPARE(manager.LastResult(), AssocManager::ClaimResult::NotInstalled);
    QCOMPARE(LogLines(QStringLiteral("not made the player's")) - refusedBefore, 1);
    // The single summary line may or may not mention mp4, but a line for each type is ruled out.
    QVERIFY(LogLines(QStringLiteral("mp4 (video/mp4)")) - mp4Before <= 1);
    QVERIFY2(LogLines(QStringLiteral("ERROR")) - errorsBefore <= 3,
             ReadBytes(Home(QStringLiteral("log/assoc.log"))).constData());
}

void TestAssocManager::staleManagerDoesNotUndoApply()
{
    // Held by pointer so that it can be destroyed in the middle of the case, after another manager
    // has changed the file.
    auto stale = std::make_unique<AssocManager>();
    {
        AssocManager other;
        QVERIFY(stale->GetAssocExts().isEmpty());
        QVERIFY(other.SetFileUserChoice({QStringLiteral("mp4"), QStringLiteral("mp3")}, true));
    }
    const QByteArray applied = ReadBytes(UserTable());
    QVERIFY(stale->GetAssocExts().isEmpty()); // it still holds what it read
    // The old manager still believes that nothing is claimed. If its destructor saved that, the
    // choice just applied would be lost.
    stale.reset();

    QCOMPARE(ReadBytes(UserTable()), applied);
    QCOMPARE(AssocManager().GetAssocExts(), (QStringList{QStringLiteral("mp4"), QStringLiteral("mp3")}));
    QVERIFY(ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("audio/mpeg")));
}

void TestAssocManager::readingDoesNotWrite()
{
    QVERIFY(AssocManager().SetFileUserChoice({QStringLiteral("avi")}, true));
    // A time well in the past makes any rewrite visible; with a fresh file, a write moments later
    // could be hard to tell apart.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(UserTable());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    {
        AssocManager manager;
        QCOMPARE(manager.GetAssocExts(), QStringList{QStringLiteral("avi")});
        // The same choice again changes nothing in the file.
        QVERIFY(manager.SetFileUserChoice({QStringLiteral("avi")}, true));
    }
    // Checked after the manager is gone, so reading, applying the same choice and destruction are
    // all covered.
    QCOMPARE(QFileInfo(UserTable()).lastModified(), old);
}

void TestAssocManager::failedWriteCallsNoLibrary()
{
    // The settings folder cannot be made: a file stands in its place.
    QVERIFY(WriteBytes(SettingDir(), "not a folder"));
    AssocManager manager;
    // Loaded all the same: the built-in table serves in memory even though no user copy could be
    // written.
    QVERIFY(manager.IsLoaded());
    QVERIFY(manager.GetAssocExts().isEmpty());

    QVERIFY(!manager.SetFileUserChoice({QStringLiteral("mp4")}, true));
    // Two lines are expected for construction and the apply together. The failed write also has to
    // stop the claim, or the desktop would hold a choice that the table does not know.
    QCOMPARE(LogLines(QStringLiteral("the association table cannot be written: %1").arg(UserTable())), 2);
    // Neither the desktop's list nor the table took the choice.
    QVERIFY(!QFileInfo::exists(UserList()));
    QVERIFY(!ZvAssoc::IsDefaultLauncher(QStringLiteral("RlPlayer"), QStringLiteral("video/mp4")));
    QVERIFY(manager.GetAssocExts().isEmpty());
    QCOMPARE(ReadBytes(SettingDir()), QByteArray("not a folder"));
}

void TestAssocManager::unreadableCopyIsLeftAlone()
{
    // A user copy that cannot be read (here a folder) is not replaced.
    QVERIFY(QDir().mkpath(UserTable()));
    {
        AssocManager manager;
        // Unlike a malformed file, which is set aside and replaced, a copy that cannot be read
        // leaves the manager unloaded, and from then on it refuses both to apply and to write.
        QVERIFY(!manager.IsLoaded());
        QVERIFY(manager.GetAssocExts().isEmpty());
        QVERIFY(!manager.SetFileUserChoice({QStringLiteral("mp4")}, true));
        QVERIFY(!manager.WriteAssocConf());
    }
    // The folder must still be there: replacing it could destroy a table that is only unreadable
    // for the moment.
    QVERIFY(QFileInfo(UserTable()).isDir());
    QVERIFY(!QFileInfo::exists(UserList()));
    QCOMPARE(LogLines(QStringLiteral("association table cannot be read: %1").arg(UserTable())), 1);
    // Both refused calls above share this count, so together they may leave only one such line.
    QCOMPARE(LogLines(QStringLiteral("the association table is not loaded (%1)").arg(UserTable())), 1);
}

ZV_ASSOC_TEST_MAIN(TestAssocManager)

#include "tst_assocmanager.moc"
