/*
 * Exercises reading and changing the default program of a type, using mimeapps.list files and
 * desktop entries in a private sandbox. QtTest calls init and cleanup around each test function
 * and each data row, so every row starts with a new sandbox that holds just our desktop file, and
 * no row sees another's lists. The first tests call the launcher functions directly and compare
 * the resulting files byte for byte. The later ones write a JSON table or build a single entry,
 * pass it to FileAssocHelper, and check the outcome through the same lookup and, at the end,
 * through xdg-mime.
 */
#include "AssocTestUtil.h"
#include "FileAssocHelper.h"
#include "ZvAssoc.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>
#include <unistd.h>

using namespace ZvAssoc;

namespace {
// The expected bytes in the data rows spell this id out, so changing it means changing them as
// well.
const QString kId = QStringLiteral("RlPlayer");
const QString kDesktop = QStringLiteral("data/applications/RlPlayer.desktop");

// Sets just four keys. The shipped tables also carry file_ext, icon_path and others, so tests that
// use this helper show that a claim does not depend on those.
QJsonObject Entry(const QString& name, int state, const QString& type, const QString& id = kId)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("state"), state},
                       {QStringLiteral("content_type"), type}, {QStringLiteral("bundle_id"), id}};
}
} // namespace

class TestZvAssoc : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that it can be rebuilt for each row. The constructor also clears
    // XDG_CURRENT_DESKTOP, which undoes a desktop name set by an earlier row.
    std::unique_ptr<XdgSandbox> box;

    QString WriteTable(const QByteArray& json)
    {
        // The same file is used each time, so a second call within one test replaces the first
        // table.
        box->Write(QStringLiteral("table.json"), json);
        return box->Path(QStringLiteral("table.json"));
    }
    QString WriteTable(const QJsonArray& table)
    {
        return WriteTable(QJsonDocument(table).toJson());
    }

private slots:
    void init()
    {
        box.reset(new XdgSandbox);
        box->Install(kDesktop);
    }
    void cleanup() { box.reset(); }

    // Setting a default edits only the type's line of the user's list (and drops our id from
    // its removed associations); every other byte stays as it was.
    void setKeepsBytes_data()
    {
        // QFETCH needs exactly the type declared here. A bare string literal in a row becomes a
        // QString, which is why file contents are wrapped in QByteArray.
        QTest::addColumn<QByteArray>("before"); // "<none>": no file
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("no file") << QByteArray("<none>") << "video/mp4"
                                 << QByteArray("[Default Applications]\nvideo/mp4=RlPlayer.desktop;\n");
        // An empty file must end up the same as no file at all: the group header is written
        // without a blank line before it.
        QTest::newRow("empty file") << QByteArray("") << "video/mp4"
                                    << QByteArray("[Default Applications]\nvideo/mp4=RlPlayer.desktop;\n");
        QTest::newRow("existing default list")
            << QByteArray("[Default Applications]\nvideo/mp4=vlc.desktop;mpv.desktop;\n") << "video/mp4"
            << QByteArray("[Default Applications]\nvideo/mp4=RlPlayer.desktop;vlc.desktop;mpv.desktop;\n");
        // Spaces around an id are ignored when ours is looked for, so it is moved and not
        // duplicated. Rewriting the line also drops those spaces and closes the list with a
        // semicolon.
        QTest::newRow("our id moves to the front")
            << QByteArray("[Default Applications]\nvideo/mp4=vlc.desktop; RlPlayer.desktop ;mpv.desktop\n")
            << "video/mp4"
            << QByteArray("[Default Applications]\nvideo/mp4=RlPlayer.desktop;vlc.desktop;mpv.desktop;\n");
        // The new line goes after the last entry of its group and before the blank line that
        // separates the next one. The key video/mp4x must not be taken for video/mp4, and the same
        // key in other groups stays untouched.
        QTest::newRow("comments and other groups")
            << QByteArray("# my associations\n[Added Associations]\nvideo/mp4=vlc.desktop;\n\n"
                          "[Default Applications]\n# keep me\ntext/plain=gedit.desktop;\nvideo/mp4x=x.desktop;\n\n"
                          "[Other Group]\nvideo/mp4=other.desktop;\n")
            << "video/mp4"
            << QByteArray("# my associations\n[Added Associations]\nvideo/mp4=vlc.desktop;\n\n"
                          "[Default Applications]\n# keep me\ntext/plain=gedit.desktop;\nvideo/mp4x=x.desktop;\n"
                          "video/mp4=RlPlayer.desktop;\n\n"
                          "[Other Group]\nvideo/mp4=other.desktop;\n");
        // A separator has to be added before the new line, yet the file must still end without
        // one, as it did before.
        QTest::newRow("no final newline, new line")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;") << "audio/mpeg"
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\naudio/mpeg=RlPlayer.desktop;");
        QTest::newRow("no final newline, line edited")
            << QByteArray("[Default Applications]\naudio/mpeg=vlc.desktop;") << "audio/mpeg"
            << QByteArray("[Default Applications]\naudio/mpeg=RlPlayer.desktop;vlc.desktop;");
        // The missing group is appended at the end of the file. The old last line gets its line
        // end, and the new last line takes over the state of having none.
        QTest::newRow("no group, no final newline")
            << QByteArray("[Added Associations]\naudio/mpeg=vlc.desktop;") << "audio/mpeg"
            << QByteArray("[Added Associations]\naudio/mpeg=vlc.desktop;\n[Default Applications]\n"
                          "audio/mpeg=RlPlayer.desktop;");
        // The added line takes the CRLF of the file around it, so the list does not end up with
        // mixed line ends.
        QTest::newRow("CRLF line ends")
            << QByteArray("[Default Applications]\r\ntext/plain=gedit.desktop;\r\n") << "video/mp4"
            << QByteArray("[Default Applications]\r\ntext/plain=gedit.desktop;\r\nvideo/mp4=RlPlayer.desktop;\r\n");
        // Only the line of the requested type loses our id; the audio/mpeg line in the same group
        // keeps it.
        QTest::newRow("removed association dropped")
            << QByteArray("[Removed Associations]\nvideo/mp4=RlPlayer.desktop;vlc.desktop;\n"
                          "audio/mpeg=RlPlayer.desktop;\n[Default Applications]\n")
            << "video/mp4"
            << QByteArray("[Removed Associations]\nvideo/mp4=vlc.desktop;\naudio/mpeg=RlPlayer.desktop;\n"
                          "[Default Applications]\nvideo/mp4=RlPlayer.desktop;\n");
        // When our id was the only one, the whole line is removed instead of leaving an empty
        // value, while the group header stays.
        QTest::newRow("emptied removed line goes")
            << QByteArray("[Removed Associations]\nvideo/mp4=RlPlayer.desktop;\n[Default Applications]\n"
                          "video/mp4=vlc.desktop;\n")
            << "video/mp4"
            << QByteArray("[Removed Associations]\n[Default Applications]\nvideo/mp4=RlPlayer.desktop;vlc.desktop;\n");
        // Types are compared with their letter case, so audio/amr is a different key and gets a
        // neighbour instead of an edit.
        QTest::newRow("type with upper-case letters")
            << QByteArray("[Default Applications]\naudio/amr=x.desktop;\n") << "audio/AMR"
            << QByteArray("[Default Applications]\naudio/amr=x.desktop;\naudio/AMR=RlPlayer.desktop;\n");
    }
    void setKeepsBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, type);
        QFETCH(QByteArray, after);
        // The marker leaves the list uncreated, which differs from the row that writes an empty
        // one.
        if (before != "<none>")
            box->Write(QStringLiteral("config/mimeapps.list"), before);
        // With vlc installed, the lookup below can succeed only because our id stands in front of
        // it, not because vlc is skipped as missing.
        box->Install(QStringLiteral("data/applications/vlc.desktop"));

        QVERIFY(SetDefaultLauncher(kId, type));
        QCOMPARE(box->Read(QStringLiteral("config/mimeapps.list")), after);
        QVERIFY(IsDefaultLauncher(kId, type));
        // A second call finds nothing to change.
        QVERIFY(SetDefaultLauncher(kId, type));
        QCOMPARE(box->Read(QStringLiteral("config/mimeapps.list")), after);
    }

    // The default is the first installed id of the first list, in XDG order, that names the
    // type; the comparison with the bundle identifier is exact.
    void lookup_data()
    {
        QTest::addColumn<QStringList>("files");     // "relative path::content"
        QTest::addColumn<QStringList>("installed"); // more desktop files besides ours
        QTest::addColumn<QString>("desktops");      // XDG_CURRENT_DESKTOP
        QTest::addColumn<QString>("bundleId");
        QTest::addColumn<bool>("expected");

        // Ends right after '=', so each row appends its ids directly; the test body adds the final
        // line end.
        const QString def = QStringLiteral("[Default Applications]\nvideo/mp4=");
        QTest::newRow("nothing listed") << QStringList() << QStringList() << "" << kId << false;
        QTest::newRow("ours first") << QStringList{"config/mimeapps.list::" + def + "RlPlayer.desktop;"}
                                    << QStringList() << "" << kId << true;
        // An id without a desktop file is passed over and the search goes on within the same line.
        QTest::newRow("uninstalled id skipped")
            << QStringList{"config/mimeapps.list::" + def + "gone.desktop;RlPlayer.desktop;"} << QStringList() << ""
            << kId << true;
        QTest::newRow("installed id before ours")
            << QStringList{"config/mimeapps.list::" + def + "vlc.desktop;RlPlayer.desktop;"}
            << QStringList{"data/applications/vlc.desktop"} << "" << kId << false;
        // Both RlPlayer.desktop and rlplayer.desktop exist here, so the answer is no purely
        // because the listed id is spelled differently from the one asked about.
        QTest::newRow("letter case differs")
            << QStringList{"config/mimeapps.list::" + def + "RlPlayer.desktop;"}
            << QStringList{"data/applications/rlplayer.desktop"} << "" << "rlplayer" << false;
        // The user's list names an installed program, so the search ends there and our place in
        // the system list never counts.
        QTest::newRow("user list wins over system config")
            << QStringList{"config/mimeapps.list::" + def + "vlc.desktop;", "etc/mimeapps.list::" + def + "RlPlayer.desktop;"}
            << QStringList{"data/applications/vlc.desktop"} << "" << kId << false;
        // A list that names the type but has no installed id does not end the search; the next
        // folder in order is tried.
        QTest::newRow("system config used when user list has only uninstalled ids")
            << QStringList{"config/mimeapps.list::" + def + "gone.desktop;", "etc/mimeapps.list::" + def + "RlPlayer.desktop;"}
            << QStringList() << "" << kId << true;
        QTest::newRow("data folder list")
            << QStringList{"sys/applications/mimeapps.list::" + def + "RlPlayer.desktop;"} << QStringList() << ""
            << kId << true;
        QTest::newRow("other group does not count")
            << QStringList{"config/mimeapps.list::[Added Associations]\nvideo/mp4=RlPlayer.desktop;\n"}
            << QStringList() << "" << kId << false;
        // For the desktop Foo, foo-mimeapps.list is read before mimeapps.list in the same folder,
        // so vlc wins although the general list names us.
        QTest::newRow("desktop-specific list first")
            << QStringList{"config/mimeapps.list::" + def + "RlPlayer.desktop;", "config/foo-mimeapps.list::" + def + "vlc.desktop;"}
            << QStringList{"data/applications/vlc.desktop"} << "Foo" << kId << false;
        // Desktop names are separated by colons and turned to lower case. Foo has no list of its
        // own, so BAR is next and bar-mimeapps.list decides before the general list does.
        QTest::newRow("second desktop name, lower case")
            << QStringList{"config/mimeapps.list::" + def + "vlc.desktop;", "config/bar-mimeapps.list::" + def + "RlPlayer.desktop;"}
            << QStringList{"data/applications/vlc.desktop"} << "Foo:BAR" << kId << true;
        QTest::newRow("desktop-specific list of another desktop ignored")
            << QStringList{"config/mimeapps.list::" + def + "RlPlayer.desktop;", "config/kde-mimeapps.list::" + def + "vlc.desktop;"}
            << QStringList{"data/applications/vlc.desktop"} << "GNOME" << kId << true;
        // A sub-folder becomes part of the id with '-' in place of the slash: kde/player.desktop
        // is listed as kde-player.desktop.
        QTest::newRow("desktop file in a sub-folder")
            << QStringList{"config/mimeapps.list::" + def + "kde-player.desktop;"}
            << QStringList{"sys/applications/kde/player.desktop"} << "" << "kde-player" << true;
    }
    void lookup()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, installed);
        QFETCH(QString, desktops);
        QFETCH(QString, bundleId);
        QFETCH(bool, expected);
        for (const QString& f : files) {
            // Splits at the first "::". In "etc/mimeapps.list::[Default Applications]" that is
            // position 17, so the path is the first 17 characters and the content starts at 19.
            const int sep = f.indexOf(QLatin1String("::"));
            box->Write(f.left(sep), f.mid(sep + 2).toUtf8() + '\n');
        }
        for (const QString& path : installed)
            box->Install(path);
        // Set only when a row asks for it, after init has cleared the variable; otherwise just the
        // general lists are searched.
        if (!desktops.isEmpty())
            qputenv("XDG_CURRENT_DESKTOP", desktops.toUtf8());
        QCOMPARE(IsDefaultLauncher(bundleId, QStringLiteral("video/mp4")), expected);
    }

    // Ids outside [A-Za-z0-9._-]+ and types off the media allow-list are refused: nothing is
    // read for them and nothing written.
    void refused_data()
    {
        QTest::addColumn<QString>("bundleId");
        QTest::addColumn<QString>("type");
        // Rows with a bad id use a valid type, and rows with a bad type use our installed id, so
        // each refusal has a single cause.
        QTest::newRow("empty id") << "" << "video/mp4";
        QTest::newRow("space") << "Rl Player" << "video/mp4";
        QTest::newRow("path") << "../RlPlayer" << "video/mp4";
        QTest::newRow("list separator") << "RlPlayer.desktop;evil" << "video/mp4";
        // Written unchecked, an id like this would start a new group in the user's list. The rows
        // with a semicolon or an equals sign would break the line syntax in the same way.
        QTest::newRow("new line") << "RlPlayer\n[Default Applications]" << "video/mp4";
        QTest::newRow("equals") << "a=b" << "video/mp4";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Pl\xc3\xa4yer") << "video/mp4";
        QTest::newRow("empty type") << kId << "";
        QTest::newRow("text type") << kId << "text/plain";
        QTest::newRow("program type") << kId << "application/x-shellscript";
        QTest::newRow("scheme handler") << kId << "x-scheme-handler/http";
        QTest::newRow("folder") << kId << "inode/directory";
        // The allow-list is matched by exact letter case, in line with the case-sensitive keys of
        // the list files.
        QTest::newRow("case differs") << kId << "Video/MP4";
        QTest::newRow("injected line") << kId << "video/mp4\n[Default Applications]\ntext/plain";
        QTest::newRow("suffix glued") << kId << "video/mp4;text/plain";
    }
    void refused()
    {
        QFETCH(QString, bundleId);
        QFETCH(QString, type);
        // Installs a desktop file under the very id being tried, so that the refusal comes from
        // the check of the id and not from a missing file. The id "../RlPlayer" lands in data/,
        // still inside the sandbox.
        box->Install(QStringLiteral("data/applications/") + bundleId + QStringLiteral(".desktop"));
        QVERIFY(!SetDefaultLauncher(bundleId, type));
        QVERIFY(!IsDefaultLauncher(bundleId, type));
        QVERIFY(!ResetDefaultLauncher(bundleId, type));
        // A refused call must not even leave an empty list behind.
        QVERIFY(!QFileInfo::exists(box->UserList()));
    }

    void allowList()
    {
        const QStringList types = SupportedContentTypes();
        // A loose lower bound that guards against an empty or truncated list, for which the loop
        // below would prove little or nothing.
        QVERIFY(types.size() > 50);
        for (const QString& t : types) {
            QVERIFY2(IsSupportedContentType(t), qPrintable(t));
            QVERIFY2(t.startsWith(QLatin1String("video/")) || t.startsWith(QLatin1String("audio/"))
                         || t.startsWith(QLatin1String("application/")),
                     qPrintable(t));
        }
        // Resetting a type that has no default counts as success, and it must not create a list
        // just to record that.
        QVERIFY(ResetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        QVERIFY(!QFileInfo::exists(box->UserList()));
    }

    // Our desktop file must be installed, and a desktop-specific list that names another
    // program keeps the type from us: both report false.
    void notInstalled()
    {
        // Takes away the file that init installed, leaving an id that is valid but not installed.
        QFile::remove(box->Path(kDesktop));
        QVERIFY(!SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        QVERIFY(!QFileInfo::exists(box->UserList()));
        // A desktop file that is a dangling link is not installed either.
        QVERIFY(QFile::link(box->Path(QStringLiteral("nowhere.desktop")), box->Path(kDesktop)));
        // A link whose target is gone has to be treated like no file: the call fails before the
        // user's list is touched.
        QVERIFY(!SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        QVERIFY(!QFileInfo::exists(box->UserList()));
    }
    void linkedDesktopFile()
    {
        // The counterpart of the dangling link: a desktop file reached through a link that
        // resolves does count as installed.
        QFile::remove(box->Path(kDesktop));
        box->Install(QStringLiteral("elsewhere/player.desktop"));
        QVERIFY(QFile::link(box->Path(QStringLiteral("elsewhere/player.desktop")), box->Path(kDesktop)));
        QVERIFY(SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
    }
    void desktopOverride()
    {
        box->Install(QStringLiteral("data/applications/vlc.desktop"));
        box->Write(QStringLiteral("config/foo-mimeapps.list"), "[Default Applications]\nvideo/mp4=vlc.desktop;\n");
        qputenv("XDG_CURRENT_DESKTOP", "Foo");
        // The result tells whether we are the effective default, not whether the write worked: our
        // line is written, but foo-mimeapps.list is read first and names vlc.
        QVERIFY(!SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        QVERIFY(!IsDefaultLauncher(kId, QStringLiteral("video/mp4")));
        // The user's own list was written; without that desktop it decides.
        qunsetenv("XDG_CURRENT_DESKTOP");
        QVERIFY(IsDefaultLauncher(kId, QStringLiteral("video/mp4")));
    }

    // A user list that exists but cannot be read is never replaced.
    void unreadableList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("link loop") << "loop";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("no read permission") << "mode";
    }
    void unreadableList()
    {
        QFETCH(QString, kind);
        const QString list = box->UserList();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(list));
        } else if (kind == QLatin1String("loop")) {
            // A link to itself can never be opened. For this and the dangling link a plain
            // existence test says no, so code relying on that alone would take them for a list not
            // yet created.
            QVERIFY(QFile::link(list, list));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(box->Path(QStringLiteral("gone/mimeapps.list")), list));
        } else {
            // The child runs under another user id, so it does not enter this branch again and
            // goes through the checks below itself.
            if (geteuid() == 0) {
                // Root reads every file: this case runs as an unprivileged user, in a process
                // of its own with a home of its own.
                QProcess child;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                // The child creates its own temporary sandbox and needs a folder that an
                // unprivileged user can write to; an inherited TMPDIR might belong to root.
                env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
                child.setProcessEnvironment(env);
                child.setWorkingDirectory(QStringLiteral("/"));
                child.setProcessChannelMode(QProcess::MergedChannels);
                // Drops user, group and supplementary groups before starting this same test
                // program, limited to the current function and data row.
                child.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), QStringLiteral("--"),
                             QCoreApplication::applicationFilePath(),
                             QStringLiteral("unreadableList:%1").arg(QLatin1String(QTest::currentDataTag()))});
                QVERIFY(child.waitForFinished(60000));
                const QByteArray out = child.readAll();
                QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
                // The exit code alone would not show that the intended row ran, so its PASS line
                // is required too. Renaming the class, the function or the row means changing this
                // text.
                QVERIFY2(out.contains("PASS   : TestZvAssoc::unreadableList(no read permission)"), out.constData());
                return;
            }
            box->Write(QStringLiteral("config/mimeapps.list"), "[Default Applications]\nvideo/mp4=vlc.desktop;\n");
            // The file stays writable and loses only its read permission, so a write that does not
            // read first would succeed and wipe out the vlc line.
            QVERIFY(QFile::setPermissions(list, QFileDevice::WriteOwner));
        }
        const QFileInfo before(list);
        QVERIFY(!SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        // Returns true although the claim cannot be made: the result covers opening and parsing
        // the table, not the fate of its entries.
        QVERIFY(FileAssocHelper::ExecuteFileExtUserChoice(QString(), WriteTable(QJsonArray{Entry("mp4", 1, "video/mp4")}), true));
        QVERIFY(!IsDefaultLauncher(kId, QStringLiteral("video/mp4")));
        const QFileInfo after(list);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
        if (kind == QLatin1String("mode")) {
            // Reading has to be allowed again before the content can be compared with what was
            // written above.
            QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(box->Read(QStringLiteral("config/mimeapps.list")),
                     QByteArray("[Default Applications]\nvideo/mp4=vlc.desktop;\n"));
        }
        // Writing through the dangling link would have created its target, so the target must
        // still be absent.
        QVERIFY(!QFileInfo::exists(box->Path(QStringLiteral("gone/mimeapps.list"))));
    }

    // A user list that links to a file elsewhere (a dotfiles folder) stays a link; the file it
    // points to gets the change.
    void linkedList()
    {
        box->Write(QStringLiteral("dotfiles/mimeapps.list"), "# mine\n[Default Applications]\n");
        QVERIFY(QFile::link(box->Path(QStringLiteral("dotfiles/mimeapps.list")), box->UserList()));
        QVERIFY(SetDefaultLauncher(kId, QStringLiteral("video/mp4")));
        // Replacing the list by renaming a new file onto its path would turn the link into a
        // regular file; this check catches that.
        QVERIFY(QFileInfo(box->UserList()).isSymLink());
        QCOMPARE(box->Read(QStringLiteral("dotfiles/mimeapps.list")),
                 QByteArray("# mine\n[Default Applications]\nvideo/mp4=RlPlayer.desktop;\n"));
    }

    // Whole tables: the result says whether the file opened and parsed; entries are applied
    // by state, an empty or refused type is skipped and the others still apply.
    void table_data()
    {
        QTest::addColumn<QByteArray>("json"); // "<none>": no table file
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("claimed");
        QTest::addColumn<QStringList>("notClaimed");

        auto doc = [](const QJsonArray& a) { return QJsonDocument(a).toJson(); };
        // State 0 leaves a type alone, and a table that claims nothing is still a success.
        QTest::newRow("all state 0")
            << doc({Entry("mp4", 0, "video/mp4"), Entry("mp3", 0, "audio/mpeg")}) << true << QStringList()
            << QStringList{"video/mp4", "audio/mpeg"};
        QTest::newRow("empty type skipped")
            << doc({Entry("spx", 1, ""), Entry("mp4", 1, "video/mp4"), Entry("mp3", 1, "audio/mpeg")}) << true
            << QStringList{"video/mp4", "audio/mpeg"} << QStringList();
        // text/plain is off the allow-list and "bad id" contains a space. Both are passed over
        // without stopping the run, so mp4, which comes last, is still claimed.
        QTest::newRow("refused entries skipped")
            << doc({Entry("txt", 1, "text/plain"), Entry("mkv", 1, "video/x-matroska", "bad id"),
                    Entry("mp4", 1, "video/mp4")})
            << true << QStringList{"video/mp4"} << QStringList{"video/x-matroska"};
        // Text is not converted to a number, so "1" in quotes does not claim the type.
        QTest::newRow("state as text counts 0")
            << QByteArray(R"([{"state":"1","bundle_id":"RlPlayer","content_type":"video/mp4"}])") << true
            << QStringList() << QStringList{"video/mp4"};
        QTest::newRow("non-object element")
            << QByteArray(R"([3, {"state":1,"bundle_id":"RlPlayer","content_type":"video/mp4"}])") << true
            << QStringList{"video/mp4"} << QStringList();
        // The document parses, so the result is true, but it holds no array and therefore no
        // entries to apply.
        QTest::newRow("object document")
            << QByteArray(R"({"state":1,"bundle_id":"RlPlayer","content_type":"video/mp4"})") << true
            << QStringList() << QStringList{"video/mp4"};
        // The first entry is complete and valid, yet it must not be applied: the whole file has to
        // parse before anything is changed.
        QTest::newRow("syntax error")
            << QByteArray(R"([{"state":1,"bundle_id":"RlPlayer","content_type":"video/mp4"}, {"state":)")
            << false << QStringList() << QStringList{"video/mp4"};
        QTest::newRow("no file") << QByteArray("<none>") << false << QStringList() << QStringList{"video/mp4"};
    }
    void table()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, result);
        QFETCH(QStringList, claimed);
        QFETCH(QStringList, notClaimed);
        const QString path = json == "<none>" ? box->Path(QStringLiteral("none.json")) : WriteTable(json);

        QCOMPARE(FileAssocHelper::ExecuteFileExtUserChoice(QString(), path, true), result);
        for (const QString& t : claimed)
            QVERIFY2(IsDefaultLauncher(kId, t), qPrintable(t));
        for (const QString& t : notClaimed)
            QVERIFY2(!IsDefaultLauncher(kId, t), qPrintable(t));
        // Without a claim the user's list must not be created at all.
        if (claimed.isEmpty())
            QVERIFY(!QFileInfo::exists(box->UserList()));
        // Checked in the raw bytes because IsDefaultLauncher refuses text/plain and would answer
        // false even if the line had been written.
        QVERIFY(!box->Read(QStringLiteral("config/mimeapps.list")).contains("text/plain"));

        // The registration pass reads the table the same way and changes nothing.
        QFile::remove(box->UserList());
        // The list was removed just before, so its absence afterwards shows that this pass wrote
        // nothing, even for entries with state 1.
        QCOMPARE(FileAssocHelper::ExecuteFileExtAssoc(QString(), path, true, false), result);
        QVERIFY(!QFileInfo::exists(box->UserList()));
    }

    // A table keeps an existing default of another program for the types it does not claim.
    void tableLeavesOthers()
    {
        const QByteArray before("[Default Applications]\nvideo/mp4=vlc.desktop;\n");
        box->Write(QStringLiteral("config/mimeapps.list"), before);
        box->Install(QStringLiteral("data/applications/vlc.desktop"));
        // State 0 for mp4 is not a request to give the type up: the vlc line stays byte for byte,
        // and only the mp3 line is added behind it.
        QVERIFY(FileAssocHelper::ExecuteFileExtUserChoice(
            QString(), WriteTable(QJsonArray{Entry("mp4", 0, "video/mp4"), Entry("mp3", 1, "audio/mpeg")}), true));
        QCOMPARE(box->Read(QStringLiteral("config/mimeapps.list")),
                 before + "audio/mpeg=RlPlayer.desktop;\n");
    }

    void objectEntry_data()
    {
        // The two calls can differ, so each has its own column: assoc is the result of
        // ExecuteObjectAssoc, result that of ExecuteObjectUserChoice, and claims says whether a
        // list is written.
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("assoc");
        QTest::addColumn<bool>("claims");
        QTest::newRow("empty") << QJsonObject() << false << false << false;
        // The one row where the calls disagree: an entry without a type passes registration but
        // fails as a user choice.
        QTest::newRow("empty type") << Entry("spx", 1, "") << false << true << false;
        QTest::newRow("state 0") << Entry("mp4", 0, "video/mp4") << true << true << false;
        // Only the value 1 claims a type; any other number here is accepted and changes nothing.
        QTest::newRow("state 2") << Entry("mp4", 2, "video/mp4") << true << true << false;
        QTest::newRow("state 1") << Entry("mp4", 1, "video/mp4") << true << true << true;
        // Reports true although the type is refused, so a caller cannot take the result as proof
        // that the default was set.
        QTest::newRow("refused type") << Entry("sh", 1, "application/x-shellscript") << true << true << false;
    }
    void objectEntry()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, result);
        QFETCH(bool, assoc);
        QFETCH(bool, claims);
        QCOMPARE(FileAssocHelper::ExecuteObjectAssoc(QString(), entry, true), assoc);
        // Has to be checked between the two calls, as the second one may create the list.
        QVERIFY(!QFileInfo::exists(box->UserList()));
        QCOMPARE(FileAssocHelper::ExecuteObjectUserChoice(QString(), entry), result);
        QCOMPARE(QFileInfo::exists(box->UserList()), claims);
        if (claims)
            QVERIFY(IsDefaultLauncher(kId, entry.value(QStringLiteral("content_type")).toString()));
    }

    // The desktop's own tool reads what we wrote the same way.
    void xdgMimeAgrees()
    {
        box->Install(QStringLiteral("data/applications/vlc.desktop"));
        box->Write(QStringLiteral("config/mimeapps.list"),
                   "[Default Applications]\nvideo/mp4=vlc.desktop;\naudio/mpeg=vlc.desktop;\n");
        // Confirms that xdg-mime reads the sandbox's list before anything is changed; without
        // xdg-mime installed the test already fails here.
        QCOMPARE(XdgMimeDefault(QStringLiteral("video/mp4")), QStringLiteral("vlc.desktop"));
        QVERIFY(FileAssocHelper::ExecuteFileExtUserChoice(
            QString(), WriteTable(QJsonArray{Entry("mp4", 1, "video/mp4"), Entry("mp3", 1, "audio/mpeg"),
                                             Entry("m1v", 1, "video/x-zvplayer-m1v")}),
            true));
        // Covers an existing line that was edited and a type that had no line before.
        for (const char* type : {"video/mp4", "video/x-zvplayer-m1v"})
            QCOMPARE(XdgMimeDefault(QString::fromLatin1(type)), QStringLiteral("RlPlayer.desktop"));
    }
};

ZV_TEST_MAIN(TestZvAssoc)
#include "tst_zvassoc.moc"
