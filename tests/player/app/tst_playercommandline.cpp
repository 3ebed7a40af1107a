// The player's command-line grammar, read the same way on a start and from a hand-over:
// files, --opt and -i with their values, the installer options, Qt's own options, unknown
// options and the auto-start switch.
#include "AVToolBox.h"
#include "PlayerCommandLine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Feeds command lines to PlayerCommandLine::Parse and compares the parts of the result: files,
// operation, installer choice, auto-start flag and what was left out. A function ending in _data
// fills a table, and the function of the same name without that ending runs once for each row.
// Parse takes either a list of bytes, as argv gives them, or a list of text, and the grammar rows
// go through both. The tests put the program name in front themselves, so the tables hold only
// what follows it.
Q_DECLARE_METATYPE(PlayerCommandLine::Installer)

class TestPlayerCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void grammar_data();
    void grammar();
    void operations_data();
    void operations();
    void dashNamedFileInWorkingFolder();
    void bytesKeptForLeftOut();
    void qtSeesOnlyOptionsBeforeDoubleDash_data();
    void qtSeesOnlyOptionsBeforeDoubleDash();
};

void TestPlayerCommandLine::qtSeesOnlyOptionsBeforeDoubleDash_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<int>("qtCount"); // argv[0] included
    QTest::addColumn<QStringList>("files");
    // Nothing is cut off: the program name and three arguments make 4. The file list has only
    // a.mp4, because -style takes fusion as its value.
    QTest::newRow("no double dash") << QStringList {"-style", "fusion", "a.mp4"} << 4 << QStringList {"a.mp4"};
    // The count stops in front of the double dash, which leaves the program name alone: 1. What
    // follows would be a Qt option with its value anywhere else.
    QTest::newRow("platform after it") << QStringList {"--", "-platform", "offscreen"} << 1
                                       << QStringList {"-platform", "offscreen"};
    QTest::newRow("display after it") << QStringList {"a.mp4", "--", "-display", ":9"} << 2
                                      << QStringList {"a.mp4", "-display", ":9"};
    // The program name, -style and fusion make 3. The same option word is an option before the
    // double dash and a file after it.
    QTest::newRow("style before, style after") << QStringList {"-style", "fusion", "--", "-style", "x"} << 3
                                               << QStringList {"-style", "x"};
    // Only the first double dash separates; the second one comes after it and is therefore a file
    // like the rest.
    QTest::newRow("a second double dash is a file") << QStringList {"--", "--", "-reverse"} << 1
                                                    << QStringList {"--", "-reverse"};
    // Here -i takes the double dash as its value, so nothing separates and all 4 entries stay for
    // Qt. That is also why -reverse is read as one of Qt's options and is missing from the files.
    QTest::newRow("double dash as a value") << QStringList {"-i", "--", "-reverse"} << 4 << QStringList {"--"};
}

// Arguments after "--" are files for Qt too: it is given only what stands before.
void TestPlayerCommandLine::qtSeesOnlyOptionsBeforeDoubleDash()
{
    QFETCH(QStringList, given);
    QFETCH(int, qtCount);
    QFETCH(QStringList, files);
    QList<QByteArray> argv {"ZvPlayer"};
    for (const QString& g : given)
        argv << g.toUtf8();
    const PlayerCommandLine line = PlayerCommandLine::Parse(argv);
    // Takes the full count, program name included, and gives back how many leading entries Qt may
    // see.
    QCOMPARE(line.QtArgumentCount(argv.size()), qtCount);
    QCOMPARE(line.FileTexts(), files);
}

void TestPlayerCommandLine::grammar_data()
{
    using I = PlayerCommandLine::Installer;
    // Arguments after argv[0]; what the grammar makes of them.
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<bool>("autoStart");
    // Passing the enum through a table column and QFETCH needs the metatype declared at the top.
    QTest::addColumn<I>("installer");
    QTest::addColumn<int>("mode");
    // A marker is used in place of an empty string, so that a missing --opt stays distinct from
    // one with an empty value.
    QTest::addColumn<QString>("operation"); // "<none>": no --opt
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("leftOut");

    const QString none = QStringLiteral("<none>");
    const QStringList no;
    QTest::newRow("nothing") << no << false << I::None << 0 << none << no << no;
    QTest::newRow("files in order") << QStringList {"b.mp4", "/x/a.mkv", "https://h/v.m3u8"} << false << I::None << 0
                                    << none << QStringList {"b.mp4", "/x/a.mkv", "https://h/v.m3u8"} << no;
    // The order of the result is not the order given: a.mp4 and c.mp4 come from -i and go ahead of
    // b.mp4, although b.mp4 was typed first. Among themselves the -i values keep their order.
    QTest::newRow("-i values come first") << QStringList {"b.mp4", "-i", "a.mp4", "--i=c.mp4"} << false << I::None
                                          << 0 << none << QStringList {"a.mp4", "c.mp4", "b.mp4"} << no;
    QTest::newRow("--opt with a blank") << QStringList {"--opt", "list", "a.mp4"} << false << I::None << 0
                                        << "list" << QStringList {"a.mp4"} << no;
    QTest::newRow("-opt with =") << QStringList {"-opt=edit", "a.mp4"} << false << I::None << 0 << "edit"
                                 << QStringList {"a.mp4"} << no;
    QTest::newRow("the last --opt counts") << QStringList {"--opt", "list", "--opt", "open"} << false << I::None << 0
                                           << "open" << no << no;
    // Whatever follows -i is its value and is not looked at as an option, so -x.mp4 ends up in the
    // files and not in the left-out list.
    QTest::newRow("a value may start with a dash") << QStringList {"-i", "-x.mp4"} << false << I::None << 0 << none
                                                   << QStringList {"-x.mp4"} << no;
    // At the end of the line there is nothing to take, so the option itself is reported and no
    // operation is set. The file before it is not affected.
    QTest::newRow("--opt without its value") << QStringList {"a.mp4", "--opt"} << false << I::None << 0 << none
                                             << QStringList {"a.mp4"} << QStringList {"--opt"};
    QTest::newRow("-i without its value") << QStringList {"-i"} << false << I::None << 0 << none << no
                                          << QStringList {"-i"};
    // Even --install has no effect here: the installer stays None and its 1 is one more file.
    QTest::newRow("after -- everything is a file") << QStringList {"--", "-i", "--install", "1"} << false << I::None
                                                   << 0 << none << QStringList {"-i", "--install", "1"} << no;
    QTest::newRow("a lone dash is a file") << QStringList {"-"} << false << I::None << 0 << none << QStringList {"-"}
                                           << no;
    // An unknown option is reported whole, with its = part, and takes no following argument: a.mp4
    // after -bogus is still a file.
    QTest::newRow("unknown options left out") << QStringList {"-bogus", "a.mp4", "--what=1"} << false << I::None << 0
                                              << none << QStringList {"a.mp4"} << QStringList {"-bogus", "--what=1"};
    // Covers the three shapes of a Qt option: with a value in the next argument, without a value,
    // and with the value after =. They are neither files nor reported as left out.
    QTest::newRow("qt's own options skipped") << QStringList {"-style", "fusion", "-reverse", "--platform=xcb", "a.mp4"}
                                              << false << I::None << 0 << none << QStringList {"a.mp4"} << no;
    QTest::newRow("install with a blank") << QStringList {"--install", "1"} << false << I::Install << 1 << none << no
                                          << no;
    QTest::newRow("install with =") << QStringList {"--install=2"} << false << I::Install << 2 << none << no << no;
    // The missing value is reported, yet the line still counts as an installer run with mode 0.
    QTest::newRow("install without a value is mode 0")
        << QStringList {"--install"} << false << I::Install << 0 << none << no << QStringList {"--install"};
    // A value that is there but is no number also gives mode 0, this time with nothing reported.
    QTest::newRow("install of no number is mode 0") << QStringList {"--install", "x"} << false << I::Install << 0
                                                    << none << no << no;
    // The word --opt is used up as the value of --install. It is no number, so the mode is 0; it
    // no longer acts as an option either, so a.mp4 is a file and not an operation.
    QTest::newRow("install takes the next argument")
        << QStringList {"--install", "--opt", "a.mp4"} << false << I::Install << 0 << none << QStringList {"a.mp4"}
        << no;
    QTest::newRow("the last install value counts") << QStringList {"--install", "2", "--install", "1"} << false
                                                   << I::Install << 1 << none << no << no;
    QTest::newRow("uninstall among others") << QStringList {"-bogus", "--uninstall", "0", "a.mp4"} << false
                                            << I::Uninstall << 0 << none << QStringList {"a.mp4"}
                                            << QStringList {"-bogus"};
    // The order does not decide: --install is taken although --uninstall came first, and the mode
    // 1 is the value of --install, not the 0 of the other option.
    QTest::newRow("install wins over uninstall") << QStringList {"--uninstall", "0", "--install", "1"} << false
                                                 << I::Install << 1 << none << no << no;
    // Files and --opt accept one dash or two, but the installer options need both. With one dash
    // the option is unknown and takes no value, which turns the 1 into a file.
    QTest::newRow("one dash is no installer option") << QStringList {"-install", "1"} << false << I::None << 0 << none
                                                     << QStringList {"1"} << QStringList {"-install"};
    QTest::newRow("a file named like a mode") << QStringList {"install", "1"} << false << I::None << 0 << none
                                              << QStringList {"install", "1"} << no;
    QTest::newRow("auto-start switch") << QStringList {"--auto-run"} << true << I::None << 0 << none << no << no;
    QTest::newRow("auto-start with files") << QStringList {"a.mp4", "--auto-run"} << true << I::None << 0 << none
                                           << QStringList {"a.mp4"} << no;
    QTest::newRow("one dash is no auto-start switch") << QStringList {"-auto-run"} << false << I::None << 0 << none
                                                      << no << QStringList {"-auto-run"};
    // A word of the grammar inside a path is part of the path.
    QTest::newRow("auto-run in a missing path") << QStringList {"/media/usb/auto-run.mp4", "f199.mp4"} << false
                                                << I::None << 0 << none
                                                << QStringList {"/media/usb/auto-run.mp4", "f199.mp4"} << no;
    QTest::newRow("auto-run as a folder") << QStringList {"/auto-run", "--opt", "edit"} << false << I::None << 0
                                          << "edit" << QStringList {"/auto-run"} << no;
    // Option words count only when the argument itself starts with them. Every entry here starts
    // with a slash or is the bare word list, so all five stay files and keep their order.
    QTest::newRow("option words in paths")
        << QStringList {"/m/--opt/a.mp4", "/m/-i.mp4", "/m/--install", "list", "/m/list/--install.mp4"} << false
        << I::None << 0 << none
        << QStringList {"/m/--opt/a.mp4", "/m/-i.mp4", "/m/--install", "list", "/m/list/--install.mp4"} << no;
}

// Runs each row through both forms of Parse. No working folder is passed, so option-like arguments
// are judged by the grammar alone.
void TestPlayerCommandLine::grammar()
{
    QFETCH(QStringList, given);
    QFETCH(bool, autoStart);
    QFETCH(PlayerCommandLine::Installer, installer);
    QFETCH(int, mode);
    QFETCH(QString, operation);
    QFETCH(QStringList, files);
    QFETCH(QStringList, leftOut);

    // The same from argv's bytes and from a handed-over list.
    QList<QByteArray> argv {"ZvPlayer"};
    for (const QString& g : given)
        argv << g.toUtf8();
    const PlayerCommandLine fromBytes = PlayerCommandLine::Parse(argv);
    const PlayerCommandLine fromText = PlayerCommandLine::Parse(QStringList {"ZvPlayer"} + given);
    // The checks are the same for both results, so a difference between the byte form and the text
    // form fails for one of them.
    for (const PlayerCommandLine& line : {fromBytes, fromText}) {
        QCOMPARE(line.program, QStringLiteral("ZvPlayer"));
        QCOMPARE(line.autoStart, autoStart);
        QCOMPARE(line.installer, installer);
        QCOMPARE(line.InstallerMode(), mode);
        QCOMPARE(line.hasOperation, operation != QLatin1String("<none>"));
        // The operation's text is compared only where one was given; the marker is not an expected
        // value.
        if (line.hasOperation)
            QCOMPARE(line.Operation(), operation);
        QCOMPARE(line.FileTexts(), files);
        QStringList left;
        for (const PlayerCommandLine::LeftOut& item : line.leftOut) {
            // Each left-out argument has to carry a reason, whatever its wording.
            QVERIFY(!item.reason.isEmpty());
            left << QString::fromUtf8(item.argument);
        }
        QCOMPARE(left, leftOut);
        // The parsed line keeps all arguments after the program name, with options, values and
        // separators: for "-i a.mp4" that would be 2, although there is only one file.
        QCOMPARE(line.arguments.size(), given.size());
    }
}

void TestPlayerCommandLine::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("tool");
    // A null string stands for a line without --opt, which counts as known.
    QTest::newRow("none") << QString() << true << -1;
    // Known, but not one of the tools: -1 here means that no tool is to be opened. An unknown word
    // gives -1 too, so the tool number alone cannot tell the two apart and KnownOperation has to
    // be asked.
    QTest::newRow("open") << "open" << true << -1;
    QTest::newRow("list") << "list" << true << -1;
    QTest::newRow("edit") << "edit" << true << int(AVToolBox::kTool_Edit);
    QTest::newRow("decode") << "decode" << true << int(AVToolBox::kTool_Decode);
    QTest::newRow("media2gif") << "media2gif" << true << int(AVToolBox::kTool_Gif);
    QTest::newRow("compress") << "compress" << true << int(AVToolBox::kTool_Compress);
    QTest::newRow("denoise") << "denoise" << true << int(AVToolBox::kTool_Denoise);
    QTest::newRow("crop has no operation") << "crop" << false << -1;
    // The words are compared exactly; "Edit" is not taken for "edit".
    QTest::newRow("case matters") << "Edit" << false << -1;
}

void TestPlayerCommandLine::operations()
{
    QFETCH(QString, operation);
    QFETCH(bool, known);
    QFETCH(int, tool);
    QStringList args {QStringLiteral("ZvPlayer")};
    // Tests for null and not for empty: an empty but non-null operation would still be passed on
    // as a value of --opt.
    if (!operation.isNull())
        args << QStringLiteral("--opt") << operation;
    const PlayerCommandLine line = PlayerCommandLine::Parse(args);
    QCOMPARE(line.KnownOperation(), known);
    QCOMPARE(line.Tool(), tool);
}

void TestPlayerCommandLine::dashNamedFileInWorkingFolder()
{
    // On a start an option-like argument naming a file of the working folder is that file; a
    // handed-over list has no working folder, so there it stays an unknown option.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("-clip.mp4")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The second argument is the working folder in which Parse looks for the name; the file made
    // above is what turns the option-like word into a file.
    const PlayerCommandLine start = PlayerCommandLine::Parse(QList<QByteArray> {"ZvPlayer", "-clip.mp4"}, dir.path());
    QCOMPARE(start.FileTexts(), QStringList {"-clip.mp4"});
    QVERIFY(start.leftOut.isEmpty());
    const PlayerCommandLine handed = PlayerCommandLine::Parse(QStringList {"ZvPlayer", "-clip.mp4"});
    QVERIFY(handed.files.isEmpty());
    QCOMPARE(handed.leftOut.size(), 1);
}

void TestPlayerCommandLine::bytesKeptForLeftOut()
{
    // A value that is not valid text keeps its bytes, so what is left out is told as given.
    const QByteArray bad("bad\xff.mp4");
    // The byte 0xff cannot occur in valid UTF-8, so turning it into text and back would not give
    // the same bytes. It is passed once as an operation and once as a file, to cover both places
    // where a value is kept.
    const PlayerCommandLine line = PlayerCommandLine::Parse(QList<QByteArray> {"ZvPlayer", "--opt", bad, "-i", bad});
    QCOMPARE(line.operation.bytes, bad);
    // The bad name is still counted as a file at this stage; the parser does not drop it.
    QCOMPARE(line.files.size(), 1);
    QCOMPARE(line.files.first().bytes, bad);
}

ZV_TEST_MAIN(TestPlayerCommandLine)
#include "tst_playercommandline.moc"
