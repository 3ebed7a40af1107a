// The hand-off's wire format, the command line as it is handed over, and the private folder
// of the lock and socket, without a second process.
#include "PlayerArguments.h"
#include "SingleAppControl.h"
#include "TestSupport.h"

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>

// Exercises the single-instance control inside one process: the encoding of an argument list, the
// preparation of a command line for handing over, the choice of a private folder, and the lock and
// socket in it. The first control made for a key and folder holds the place; a further one sees it
// as running and can send its arguments, which the first one's reader collects until they are
// taken. When the holder goes, its place can be taken over. Tests that create controls use a
// temporary folder, so a real player is not touched.
class TestSingleAppControl : public QObject
{
    Q_OBJECT
private slots:
    void encodeMatchesDataStream();
    void decodeRoundTrip();
    void decodeRejectsMalformed_data();
    void decodeRejectsMalformed();
    void argumentTable_data();
    void argumentTable();
    void installerOptions_data();
    void installerOptions();
    void emptyKeyRunsAsFirst();
    void secondControlSeesRunning();
    void runtimeFolderMustBePrivate();
    void lockOfAnotherUserRefused();
    void longFolderHandsOver();
    void leavingPlayerTakesNothing();
};

// Builds the expected bytes by hand with QDataStream: a 32-bit count and then each string. This
// fixes the format independently of EncodeArguments itself.
void TestSingleAppControl::encodeMatchesDataStream()
{
    const QStringList args = {QStringLiteral("/usr/bin/ZvPlayer"), QStringLiteral("Übung 1.mp4"), QString()};
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out << qint32(args.size());
    for (const QString& s : args)
        out << s;
    // The first string has 17 characters of two bytes each, so its length field is 34, which is
    // 0x22 in the bytes checked below.
    QCOMPARE(SingleAppControl::EncodeArguments(args), expected);
    // Count, big-endian, then the first string's byte length.
    QCOMPARE(expected.left(8), QByteArray("\x00\x00\x00\x03\x00\x00\x00\x22", 8));
}

void TestSingleAppControl::decodeRoundTrip()
{
    const QStringList args = {QStringLiteral("ZvPlayer"), QStringLiteral("--opt"), QStringLiteral("list"),
                              QStringLiteral("/tmp/日本語 файл.mkv"), QString(), QStringLiteral("")};
    const QByteArray bytes = SingleAppControl::EncodeArguments(args);
    QStringList decoded;
    QVERIFY(SingleAppControl::DecodeArguments(bytes.constData(), bytes.size(), &decoded));
    QCOMPARE(decoded, args);
    // QString compares null and empty as equal, so the list comparison above cannot see a mix-up.
    // The stream marks a null string differently from an empty one, and both must come back as
    // they were.
    QVERIFY(decoded.at(4).isNull());
    QVERIFY(!decoded.at(5).isNull());
}

void TestSingleAppControl::decodeRejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = SingleAppControl::EncodeArguments({QStringLiteral("a"), QStringLiteral("bc")});
    // Read as a signed number the count is -2.
    QTest::newRow("negative count") << QByteArray("\xff\xff\xff\xfe", 4) + QByteArray(60, '\0');
    // The count is 0x4000, or 16384 strings, while the 60 zero bytes hold only 15 empty ones of
    // four length bytes each.
    QTest::newRow("count past the end") << QByteArray("\x00\x00\x40\x00", 4) + QByteArray(60, '\0');
    QByteArray odd = good;
    // Bytes 0 to 3 are the count and 4 to 7 the length of "a", which is 2. A length of 3 cannot be
    // a whole number of two-byte characters.
    odd[7] = 3; // first string 3 bytes long
    QTest::newRow("odd length") << odd;
    QByteArray longer = good;
    // Changes the length from 2 to 0x7f02, or 32514 bytes, in data that is 18 bytes long
    // altogether.
    longer[6] = 0x7f; // first string longer than the data
    QTest::newRow("length past the end") << longer;
    // Four bytes of count and only two of the four that make up the first length.
    QTest::newRow("cut in a length") << good.left(6);
    // A complete list followed by anything more is refused as well: the data has to end exactly
    // with the last string.
    QTest::newRow("bytes after the list") << good + QByteArray("x", 1);
    QTest::newRow("too short") << QByteArray("\x00\x00", 2);
}

void TestSingleAppControl::decodeRejectsMalformed()
{
    QFETCH(QByteArray, bytes);
    QStringList decoded;
    QVERIFY(!SingleAppControl::DecodeArguments(bytes.constData(), bytes.size(), &decoded));
}

namespace {

// A working folder with a few files, a folder of media and an empty folder.
class Tree
{
public:
    // The file contents do not matter here, so the files are left empty; the names and extensions
    // are what the table relies on.
    Tree()
    {
        for (const char* name : {"clip.mp4", "-dash.mp4", "b.MKV", "media/B.mp3", "media/a.mp4", "media/notes.txt",
                                 "empty/readme.txt"}) {
            const QString path = Path(QString::fromLatin1(name));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
        // Has no files in it; it only serves as the working folder of the row that climbs out with
        // dot dot.
        QDir().mkpath(Path(QStringLiteral("work")));
    }
    QString Path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

private:
    QTemporaryDir m_dir;
};

} // namespace

void TestSingleAppControl::argumentTable_data()
{
    // Arguments after argv[0], relative to <root>; what goes to the player and what is left out.
    QTest::addColumn<QList<QByteArray>>("given");
    QTest::addColumn<QStringList>("delivered");
    QTest::addColumn<QList<QByteArray>>("leftOut");
    using L = QList<QByteArray>;
    QTest::newRow("relative") << L {"clip.mp4"} << QStringList {"<root>/clip.mp4"} << L {};
    // Run from <root>/work. The path handed over is absolute and has its dot-dot steps resolved.
    QTest::newRow("dot dot from a sub folder") << L {"../work/../clip.mp4"} << QStringList {"<root>/clip.mp4"} << L {};
    // The name looks like an option, but Tree has a file of that name in the working folder, so it
    // is a file.
    QTest::newRow("relative starting with a dash") << L {"-dash.mp4"} << QStringList {"<root>/-dash.mp4"} << L {};
    // No such file exists; behind the double dash that is not asked.
    QTest::newRow("after --") << L {"--", "-x.mp4"} << QStringList {"<root>/-x.mp4"} << L {};
    QTest::newRow("unknown option") << L {"-bogus", "clip.mp4"} << QStringList {"<root>/clip.mp4"} << L {"-bogus"};
    QTest::newRow("file uri") << L {"file:///x/a%20b.mp4"} << QStringList {"/x/a b.mp4"} << L {};
    QTest::newRow("file uri of localhost") << L {"file://localhost/x/a.mp4"} << QStringList {"/x/a.mp4"} << L {};
    // Only an empty host or localhost names a file of this machine; another host's URI is left out
    // as it was given.
    QTest::newRow("file uri of another host") << L {"file://server/x/a.mp4"} << QStringList {}
                                              << L {"file://server/x/a.mp4"};
    QTest::newRow("network url kept") << L {"https://h/v.m3u8?t=1"} << QStringList {"https://h/v.m3u8?t=1"} << L {};
    // Letter case is ignored in the order: by byte value B.mp3 would come before a.mp4. The text
    // file in the folder is dropped without being reported.
    QTest::newRow("folder expanded in name order") << L {"media"}
                                                   << QStringList {"<root>/media/a.mp4", "<root>/media/B.mp3"} << L {};
    QTest::newRow("folder without media") << L {"empty"} << QStringList {} << L {"empty"};
    // The name that is not valid UTF-8 cannot be handed over as text. It is reported with its
    // original bytes, and the other file still goes through.
    QTest::newRow("invalid utf-8 bytes") << L {QByteArray("bad\xff.mp4"), "clip.mp4"}
                                         << QStringList {"<root>/clip.mp4"} << L {QByteArray("bad\xff.mp4")};
    // The list is written in a fixed form: the operation first, then the files given with -i, then
    // the rest. The -i itself is gone, since the order already carries its meaning.
    QTest::newRow("list with -i first") << L {"--opt", "list", "b.MKV", "-i", "clip.mp4"}
                                        << QStringList {"--opt", "list", "<root>/clip.mp4", "<root>/b.MKV"} << L {};
    QTest::newRow("inline values") << L {"--opt=open", "--i=clip.mp4"}
                                   << QStringList {"--opt", "open", "<root>/clip.mp4"} << L {};
    // An operation that is not known stops the files too. Both the word and the file are reported,
    // and only the program name is left to hand over.
    QTest::newRow("unknown operation") << L {"--opt", "garbage", "clip.mp4"} << QStringList {}
                                       << L {"garbage", "clip.mp4"};
    QTest::newRow("option without value") << L {"clip.mp4", "--opt"} << QStringList {"<root>/clip.mp4"} << L {"--opt"};
    // The first file is kept for the tool. The second was already made absolute when it was left
    // out, which is why its full path is reported and not b.MKV.
    QTest::newRow("a tool opens one file") << L {"--opt", "edit", "clip.mp4", "b.MKV"}
                                           << QStringList {"--opt", "edit", "<root>/clip.mp4"} << L {"<root>/b.MKV"};
    QTest::newRow("qt's own options") << L {"-style", "fusion", "-reverse", "clip.mp4"}
                                      << QStringList {"<root>/clip.mp4"} << L {};
    QTest::newRow("auto-start switch") << L {"--auto-run"} << QStringList {"--auto-run"} << L {};
    QTest::newRow("auto-run in a path is a path") << L {"/x/auto-run.mp4", "clip.mp4"}
                                                  << QStringList {"/x/auto-run.mp4", "<root>/clip.mp4"} << L {};
}

void TestSingleAppControl::argumentTable()
{
    QFETCH(QList<QByteArray>, given);
    QFETCH(QStringList, delivered);
    QFETCH(QList<QByteArray>, leftOut);
    Tree tree;
    // Path of an empty name ends in a slash; it is cut off so that "<root>/clip.mp4" does not
    // become a path with two slashes.
    const QString root = tree.Path(QString()).chopped(1);
    // The right side is a QByteArray, so the tag's text is compared and not its address.
    const QString cwd = QTest::currentDataTag() == QByteArray("dot dot from a sub folder") ? tree.Path("work") : root;
    const PreparedArguments prepared = PrepareArguments(QList<QByteArray> {"ZvPlayer"} + given, cwd);
    QStringList expected {QStringLiteral("ZvPlayer")};
    // The temporary folder is known only at run time, so the table uses a placeholder that is
    // filled in here.
    for (const QString& d : delivered)
        expected << QString(d).replace(QLatin1String("<root>"), root);
    QCOMPARE(prepared.args, expected);
    QList<QByteArray> left;
    for (const PreparedArguments::LeftOut& item : prepared.leftOut) {
        QVERIFY(!item.reason.isEmpty());
        left << item.argument;
    }
    for (QByteArray& l : leftOut)
        l.replace("<root>", QFile::encodeName(root));
    QCOMPARE(left, leftOut);
}

void TestSingleAppControl::installerOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("installer");
    QTest::newRow("install 1") << QStringList {"ZvPlayer", "--install", "1"} << true;
    QTest::newRow("install=0") << QStringList {"ZvPlayer", "--install=0"} << true;
    QTest::newRow("uninstall among others") << QStringList {"ZvPlayer", "-bogus", "--uninstall", "0", "a.mp4"} << true;
    QTest::newRow("a file named like a mode") << QStringList {"ZvPlayer", "install", "1"} << false;
    QTest::newRow("plain open") << QStringList {"ZvPlayer", "--opt", "list", "a.mp4"} << false;
}

void TestSingleAppControl::installerOptions()
{
    QFETCH(QStringList, args);
    QFETCH(bool, installer);
    QCOMPARE(IsInstallerCommandLine(args), installer);
}

void TestSingleAppControl::emptyKeyRunsAsFirst()
{
    // With round brackets this line would declare a function; the braces make it an object.
    SingleAppControl control {QString()};
    // Not running and yet with a problem to tell: without a key there is nothing to lock, so the
    // program goes on as the first one.
    QVERIFY(!control.m_bRunning);
    QVERIFY(!control.Problem().isEmpty());
}

void TestSingleAppControl::secondControlSeesRunning()
{
    QTemporaryDir folder;
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString key = QStringLiteral("zvtest_running");
    // Held by pointer so that the player can be ended in the middle of the test.
    auto first = std::make_unique<SingleAppControl>(key, folder.path());
    QVERIFY(!first->m_bRunning);
    QCOMPARE(SingleAppControl::Current(), first.get());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(first->SocketPath()).constData(), &st), 0);
    // The mask picks the bits for group and others; none may be set on the socket.
    QCOMPARE(int(st.st_mode & 077), 0);
    {
        // The lock is per open file: a second holder in the same process sees it taken.
        SingleAppControl second(key, folder.path());
        QVERIFY(second.m_bRunning);
    }
    // Destroying the holder gives up the lock and removes the socket, so the next control for the
    // same key becomes the first again.
    first.reset();
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/zvtest_running.sock")));
    SingleAppControl third(key, folder.path());
    QVERIFY(!third.m_bRunning);
    QVERIFY(third.Problem().isEmpty());
}

// Walks down the choices in order: the session's runtime folder, a folder of our own in the
// temporary folder, a folder in the user's cache, and at last none. Each step spoils the choice
// that was good before, so the steps cannot be reordered.
void TestSingleAppControl::runtimeFolderMustBePrivate()
{
    QTemporaryDir base;
    const QString xdg = base.path() + QStringLiteral("/xdg");
    const QString tmp = base.path() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(xdg) && QDir().mkpath(tmp));
    // Kept because the variables belong to the whole process and later tests use it too.
    const QByteArray oldXdg = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));

    ::chmod(QFile::encodeName(xdg).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
    QCOMPARE(SingleAppControl::RuntimeFolder(), xdg);

    // Open to others: ours in the temporary folder instead, made private.
    ::chmod(QFile::encodeName(xdg).constData(), 0755);
    // The user's id is part of the name, so users who share a temporary folder do not meet in it.
    const QString own = tmp + QStringLiteral("/ZvPlayer-%1").arg(uint(::getuid()));
    QCOMPARE(SingleAppControl::RuntimeFolder(), own);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(own).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);

    // Ours made open by someone else, or a link in its place: the private folder in the
    // user's cache folder instead, made private.
    qunsetenv("XDG_RUNTIME_DIR");
    ::chmod(QFile::encodeName(own).constData(), 0777);
    const QString fallback = SingleAppControl::FallbackFolder();
    QVERIFY(fallback.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')));
    // A folder that has been opened to others is passed over; it is not set back to private and
    // used.
    QCOMPARE(SingleAppControl::RuntimeFolder(), fallback);
    QCOMPARE(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);
    // The folder has to go first, since QFile::link does not replace an existing name.
    QVERIFY(QDir(own).removeRecursively());
    QVERIFY(QFile::link(xdg, own));
    QCOMPARE(SingleAppControl::RuntimeFolder(), fallback);

    // That one open to others, or a link too: nothing to trust.
    ::chmod(QFile::encodeName(fallback).constData(), 0755);
    QString problem;
    // With both candidates refused the result is an empty path, and the message names each of
    // them.
    QVERIFY(SingleAppControl::RuntimeFolder(&problem).isEmpty());
    QVERIFY(problem.contains(own));
    QVERIFY(problem.contains(fallback));
    QVERIFY(QDir(fallback).removeRecursively());
    QVERIFY(QFile::link(xdg, fallback));
    QVERIFY(SingleAppControl::RuntimeFolder().isEmpty());
    // Removes the link itself and not the folder it points to.
    QVERIFY(QFile::remove(fallback));

    qputenv("XDG_RUNTIME_DIR", oldXdg);
    // qgetenv gives an empty array for an unset variable as well, so an empty old value is put
    // back as unset.
    if (oldXdg.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", oldTmp);
}

void TestSingleAppControl::lockOfAnotherUserRefused()
{
    QTemporaryDir folder;
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    const QString lock = folder.path() + QStringLiteral("/zvtest_squat.lock");
    // Giving a file to another user needs root; which of the two ways is tested depends on who
    // runs the test.
    if (::getuid() == 0) {
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
    } else {
        // Without root no file of another user can be made: a link to one is refused alike.
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), lock));
    }
    SingleAppControl control(QStringLiteral("zvtest_squat"), folder.path());
    // Not running does not mean that the place is held: the lock was refused, so there is a
    // problem naming the file, no current control and no socket.
    QVERIFY(!control.m_bRunning);
    QVERIFY(control.Problem().contains(lock));
    QCOMPARE(SingleAppControl::Current(), nullptr);
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/zvtest_squat.sock")));
}

void TestSingleAppControl::longFolderHandsOver()
{
    // A folder whose socket path does not fit a socket address (a long home): the hand-off
    // still works, through the folder's descriptor.
    QTemporaryDir base;
    // The folder name alone has 120 characters, more than the 108 bytes that a Unix socket address
    // has for a path on Linux.
    const QString folder = base.path() + QLatin1Char('/') + QString(120, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString key = QStringLiteral("zvtest_long");
    SingleAppControl first(key, folder);
    // Makes sure that the path really is too long; with a shorter one the test would pass without
    // touching the case it is for.
    QVERIFY(QFile::encodeName(first.SocketPath()).size() > 108);
    QVERIFY2(first.Problem().isEmpty(), qPrintable(first.Problem()));
    QCOMPARE(SingleAppControl::Current(), &first);
    QVERIFY(QFileInfo::exists(first.SocketPath()));
    first.StartReader();
    // Connected before anything is sent, so an early signal is counted too.
    QSignalSpy arrived(first.Reader(), &SingleAppReader::SignalArguments);
    SingleAppControl second(key, folder);
    QVERIFY(second.m_bRunning);
    const QStringList args = {QStringLiteral("ZvPlayer"), QStringLiteral("/m/a.mp4")};
    QCOMPARE(second.SendAppArg(args), 0);
    // The signal may already have come during the send, and wait only sees later ones, so the
    // count is asked first.
    QVERIFY(arrived.count() > 0 || arrived.wait(5000));
    // Taking hands over everything collected so far, one inner list for each sender: here exactly
    // one.
    QCOMPARE(first.Reader()->TakePending(), QList<QStringList> {args});
}

void TestSingleAppControl::leavingPlayerTakesNothing()
{
    QTemporaryDir folder;
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString key = QStringLiteral("zvtest_leaving");
    auto first = std::make_unique<SingleAppControl>(key, folder.path());
    first->StartReader();
    const QStringList early = {QStringLiteral("ZvPlayer"), QStringLiteral("/m/early.mp4")};
    const QStringList late = {QStringLiteral("ZvPlayer"), QStringLiteral("/m/late.mp4")};
    {
        SingleAppControl sender(key, folder.path());
        // Delivered with 0, but nobody takes it from the reader, so it is still pending when the
        // player leaves.
        QCOMPARE(sender.SendAppArg(early), 0);
    }
    // The player is leaving: a later list is not taken, and its sender becomes the player once
    // the leaving one has gone.
    first->Reader()->SetLeaving();
    SingleAppControl next(key, folder.path());
    QVERIFY(next.m_bRunning);
    std::atomic_int result {99};
    // Sending waits until the leaving player has gone, and that happens further down in this
    // thread; done here it would hold up the very step it waits for.
    std::thread sending([&] { result = next.SendAppArg(late); });
    // What was delivered before and not yet taken is handed back, to be kept.
    QCOMPARE(first->StopHandOff(), QList<QStringList> {early});
    // Gives up the lock, which lets the waiting sender take the place.
    first.reset();
    sending.join();
    // Read after the join, so the sender's answer is final: it has not delivered its list but
    // become the player that has to open it.
    QCOMPARE(result.load(), SingleAppControl::BecameFirst);
    QCOMPARE(SingleAppControl::Current(), &next);
    // The flag was true when the control was made and changes once it has taken over.
    QVERIFY(!next.m_bRunning);
}

ZV_TEST_MAIN(TestSingleAppControl)
#include "tst_singleappcontrol.moc"
