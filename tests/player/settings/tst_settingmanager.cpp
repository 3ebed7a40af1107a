/*
 * Checks the settings store against real files in a temporary home: what it serves, what it
 * writes, and what it does with files that are damaged, oversized, unwritable or no files at all.
 * A typical case writes bytes to setting.ini or record.ini, lets the store load them, and then
 * compares the served values with the file as an independent reader sees it. Preferences are
 * loaded when a store is constructed and saved by UpdateSettingOption, while records are read and
 * written at once through static calls. The cases share one home and one log, so the order in
 * which they are declared matters.
 */
#include "SettingFiles.h"
#include "SettingManager.h"
#include "StoreFaults.h"

#include "FifoWatch.h"
#include "LoggerObject.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvFilePath.h"
#include "ZvMarkBox.h"
#include "ZvStoredName.h"
#include "ZvTipWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <climits>
#include <memory>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A store that loads the files anew, as the program's one instance does at start.
class FreshStore : public SettingManager
{
public:
    // Makes the constructor public, so a case can build as many stores as it needs beside the
    // shared one from getInstance(). Building one stands for a program start: it loads the files
    // and prepares the snapshot folder.
    FreshStore() : SettingManager() {}
};

// Worked out anew on each call, because the location depends on the application name, which main
// sets only after the application object exists.
QString SettingDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/setting");
}

QString SettingIni()
{
    return SettingDir() + QStringLiteral("/setting.ini");
}

QString RecordIni()
{
    return SettingDir() + QStringLiteral("/record.ini");
}

QString DefaultCaptureDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        + QStringLiteral("/RlPlayer/Screenshots");
}

// A file that is missing and one that is empty both give an empty array. Cases that compare old
// and new contents therefore check first that there was something to compare.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file as a user or another program would. Each write gets a time stamp of its own,
// so a file rewritten with the same size within one clock tick still counts as changed.
bool WriteBytes(const QString& path, const QByteArray& data)
{
    static int s_writes = 0;
    // The folder may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() || !file.flush())
        return false;
    // The first write is stamped 99999 seconds ago and the next at least one second later. The
    // stamps stay about a day in the past, so a later save by the store, stamped with the present,
    // differs from them too. The flush comes first because data written afterwards would move the
    // stamp again.
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-100000 + ++s_writes),
                            QFileDevice::FileModificationTime);
}

// Finds only copies of damaged files. What was set aside for not being a regular file carries
// .notfile- in its name and is looked up separately in notAFileSetAside.
QStringList AsideCopies(const QString& name)
{
    return QDir(SettingDir()).entryList({name + QStringLiteral(".corrupt-*")}, QDir::Files);
}

// A value of setting.ini as a fresh reader sees it: "General" keys at the top level.
QVariant FileValue(const QString& group, const QString& key)
{
    QSettings settings(SettingIni(), QSettings::IniFormat);
    // Qt keeps the keys of [General] without a group prefix, so General/auto_run is asked for as
    // auto_run, while Play/suit_type keeps its prefix. An absent key gives an invalid value, which
    // callers use to tell it from an empty one.
    const QString name = group == QLatin1String("General") ? key : group + QLatin1Char('/') + key;
    return settings.contains(name) ? settings.value(name) : QVariant();
}

// Root passes every permission check; while this lives the calling thread lacks the
// capability that lets it write into folders it may not write, so a read-only folder stops
// it as it stops a user.
class PermissionsEnforced
{
public:
    // If reading or setting the capabilities fails, m_dropped stays false and active() reports it,
    // so a case can stop instead of passing without any permission check in force.
    PermissionsEnforced()
    {
        if (geteuid() != 0)
            return;
        // Process id 0 means the calling thread. Only file access made on this thread is affected,
        // so the store has to do its writing here for the restriction to count.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        // Version 3 of the interface splits the 64 capability bits over two structures, so both
        // are copied and handed back even though only the first one changes.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Only the effective bit goes. The permitted set keeps it, and that is what allows the
        // destructor to raise the capability again.
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_dropped = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionsEnforced()
    {
        if (!m_dropped)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    // An ordinary user is already held to the permissions, so nothing has to be dropped for this
    // to be true.
    bool active() const { return geteuid() != 0 || m_dropped; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// Counts lines and not occurrences: a line holding the text twice adds one. The log covers the run
// so far, so an expected count includes what earlier cases caused.
int LogLines(const QString& text)
{
    const QByteArray log = ReadBytes(ZvTest::TempHome() + QStringLiteral("/log/settings.log"));
    int count = 0;
    for (const QByteArray& line : log.split('\n'))
        count += line.contains(text.toUtf8()) ? 1 : 0;
    return count;
}

} // namespace

// Qt runs the slots in the order declared here, and what one case leaves in the two files is there
// for the next. Several cases rely on that order, so a new slot has to be placed with care.
class TestSettingManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstRunServesDefaults_data();
    void firstRunServesDefaults();
    // Has to come before the first case that calls UpdateSettingOption, since it expects that
    // setting.ini does not exist yet.
    void firstRunFiles();
    void defaultsFile();
    void savedFilesOwnersOnly();
    void instanceHasNoParent();

    void userValues_data();
    void userValues();
    // Has to come before the other cases with damaged files. The user is told once per run, so an
    // earlier set-aside would use up the message this case waits for.
    void corruptFileIsTold();
    void corruptFiles_data();
    void corruptFiles();
    void corruptFileOnFullDisk();
    void shortcutRoundTrip_data();
    void shortcutRoundTrip();
    void captureFolderRoundTrip();
    void captureFolderAtStart_data();
    void captureFolderAtStart();
    void emptyPicturesLocation_data();
    void emptyPicturesLocation();
    void formatSuffix_data();
    void formatSuffix();
    void recordValues_data();
    void recordValues();
    void readOnlyFolderOnSave();
    // Has to come before recordJunkDropped: it expects no log line about dropped keys, and that
    // case adds one.
    void ordinaryRecordFileKept();
    void recordJunkDropped();
    void knownLines_data();
    void knownLines();
    void notAFileSetAside_data();
    void notAFileSetAside();

private:
    // The store built in the empty home. It lives until cleanupTestCase, so the first-run cases
    // look at the values of a true first start and not at a later reload.
    std::unique_ptr<FreshStore> m_firstRun;
};

// The folders are checked before the store is built, because building it creates them. A home left
// over from another run fails here instead of confusing the first-run cases.
void TestSettingManager::initTestCase()
{
    QVERIFY(!QFileInfo::exists(SettingDir()));
    QVERIFY(!QFileInfo::exists(DefaultCaptureDir()));
    ZvUtils::LoggerObject::InitLogger("settings.log", ZvTest::TempHome().toUtf8().constData());
    m_firstRun = std::make_unique<FreshStore>();
}

// Runs before each data row as well, so a count of one set-aside copy refers to the current row.
// The settings and record files themselves are left in place.
void TestSettingManager::init()
{
    for (const QString& name : QDir(SettingDir()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files))
        QFile::remove(SettingDir() + QLatin1Char('/') + name);
}

// The store goes before the logger, so that the log is still open while the store ends.
void TestSettingManager::cleanupTestCase()
{
    m_firstRun.reset();
    ZvUtils::LoggerObject::ReleaseLogger();
}

void TestSettingManager::firstRunServesDefaults_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Together the rows name all 26 defaults: 6 General, 4 Play, 1 Capture, 12 ShortcutMac and 3
    // Advanced, the same sizes that defaultsFile checks. Adding a default means changing both
    // places.
    const struct
    {
        const char* group;
        const char* key;
        const char* value;
    } rows[] = {
        {"General", "auto_run", "false"},       {"General", "remember_spot", "true"},
        {"General", "window_float", "false"},   {"General", "exit_program", "false"},
        {"General", "clear_record", "false"},   {"General", "remember_size", "true"},
        {"Play", "play_forward", "5"},          {"Play", "play_backward", "5"},
        {"Play", "suit_type", "0"},             {"Play", "play_pause", "true"},
        {"Capture", "image_format", "0"},       {"ShortcutMac", "start_pause", "Space"},
        {"ShortcutMac", "play_forward", "Right"}, {"ShortcutMac", "play_backward", "Left"},
        {"ShortcutMac", "play_next", "Ctrl+Right"}, {"ShortcutMac", "play_previous", "Ctrl+Left"},
        {"ShortcutMac", "volume_up", "Up"},     {"ShortcutMac", "volume_down", "Down"},
        {"ShortcutMac", "full_screen", "F11"},  {"ShortcutMac", "window_top", "Ctrl+Shift+T"},
        {"ShortcutMac", "capture_screen", "Alt+1"}, {"ShortcutMac", "subtitle_overlay", "Alt+Z"},
        {"ShortcutMac", "subtitle_toggle", "Alt+Q"}, {"Advanced", "dll_index", "0"},
        {"Advanced", "subtitle_index", "0"},    {"Advanced", "hardware_decode", "false"},
    };
    for (const auto& row : rows)
        QTest::addRow("%s/%s", row.group, row.key) << row.group << row.key << row.value;
}

void TestSettingManager::firstRunServesDefaults()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Each value is read twice, by group here and through the group's own getter below, so the two
    // ways cannot drift apart.
    QCOMPARE(m_firstRun->GetGroupOption(group).value(key).toString(), value);
    if (group == QLatin1String("General"))
        QCOMPARE(m_firstRun->GetGeneralValue(key).toString(), value);
    else if (group == QLatin1String("Play"))
        QCOMPARE(m_firstRun->GetPlayValue(key).toString(), value);
    else if (group == QLatin1String("Advanced"))
        QCOMPARE(m_firstRun->GetAdvancedValue(key).toString(), value);
    else if (group == QLatin1String("Capture"))
        QCOMPARE(m_firstRun->GetCaptureOption().value(key).toString(), value);
    else // shown in the interface language, stored portable
        QCOMPARE(m_firstRun->GetShortcutValue(key),
                 QKeySequence::fromString(value, QKeySequence::PortableText).toString(QKeySequence::NativeText));
}

void TestSettingManager::firstRunFiles()
{
    // Preferences stay unwritten until the preferences dialog saves; the records name the
    // snapshot folder, which exists.
    QVERIFY(!QFileInfo::exists(SettingIni()));
    QVERIFY(QFileInfo::exists(RecordIni()));
    // Both records start out the same. The first follows the user's choice later on, while the
    // second keeps naming the default folder, as captureFolderRoundTrip shows.
    QCOMPARE(SettingManager::GetRecordValue("capture_path").toString(), DefaultCaptureDir());
    QCOMPARE(SettingManager::GetRecordValue("capture_default").toString(), DefaultCaptureDir());
    QVERIFY(QFileInfo(DefaultCaptureDir()).isDir());
    QCOMPARE(m_firstRun->GetCaptureOutputPath(), DefaultCaptureDir());

    // Unknown keys and groups give nothing.
    QVERIFY(!m_firstRun->GetGeneralValue("no_such_key").isValid());
    // auto_run does exist, but in General: a getter looks in its own group only.
    QVERIFY(!m_firstRun->GetPlayValue("auto_run").isValid());
    QCOMPARE(m_firstRun->GetShortcutValue("no_such_key"), QString());
    QVERIFY(m_firstRun->GetGroupOption("Extra").isEmpty());
    QVERIFY(AsideCopies("record.ini").isEmpty());

    // What is noted down about the user is the user's alone.
    QCOMPARE(ZvTest::ModeOf(QFileInfo(SettingDir()).absolutePath()), 0700);
    QCOMPARE(ZvTest::ModeOf(SettingDir()), 0700);
    QCOMPARE(ZvTest::ModeOf(RecordIni()), 0600);
}

// Files written by the store are owner-only, also when they were open to others before.
void TestSettingManager::savedFilesOwnersOnly()
{
    FreshStore store;
    store.UpdateSettingOption();
    QCOMPARE(ZvTest::ModeOf(SettingIni()), 0600);
    // Opened up by hand, so the saves that follow have to narrow the mode again and not merely
    // leave it as it was.
    for (const QString& file : {SettingIni(), RecordIni()})
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    store.UpdateSettingOption();
    SettingManager::SetRecordValue("last_folder", "/home/alice/Videos/private");
    QCOMPARE(ZvTest::ModeOf(SettingIni()), 0600);
    QCOMPARE(ZvTest::ModeOf(RecordIni()), 0600);
}

void TestSettingManager::defaultsFile()
{
    // The keys come out of the map sorted, which is why the expected list is in alphabetical
    // order.
    const QVariantMap defaults = SettingManager::GetDefaultNormalSetting();
    QCOMPARE(defaults.keys(), (QStringList{"Advanced", "Capture", "General", "Play", "ShortcutMac"}));
    QCOMPARE(defaults.value("General").toMap().size(), 6);
    QCOMPARE(defaults.value("Play").toMap().size(), 4);
    QCOMPARE(defaults.value("Capture").toMap().size(), 1);
    QCOMPARE(defaults.value("ShortcutMac").toMap().size(), 12);
    QCOMPARE(defaults.value("Advanced").toMap().size(), 3);
}

void TestSettingManager::instanceHasNoParent()
{
    // This object dies at the end of the case. Had the store taken it as its parent, Qt would
    // delete the shared instance with it, and later callers would hold a dangling pointer.
    QObject owner;
    SettingManager* instance = SettingManager::getInstance(&owner);
    QVERIFY(instance);
    QCOMPARE(instance->parent(), nullptr);
    QCOMPARE(SettingManager::getInstance(), instance);
}

// A user file merged over the defaults: keys without a default are dropped, keys missing
// from the file take their default, values of the wrong kind keep the default. The next save
// writes exactly what was served.
void TestSettingManager::userValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("served"); // invalid: no such key

    const QVariant none;
    // Values from an INI file arrive as text, so the numbers are expected as strings; userValues
    // compares the text forms.
    QTest::newRow("user value wins") << QByteArray("[Play]\nplay_forward=10\n") << "Play" << "play_forward"
                                     << QVariant("10");
    QTest::newRow("missing key defaulted") << QByteArray("[Play]\nplay_forward=15\n") << "Play" << "suit_type"
                                           << QVariant("0");
    QTest::newRow("extra key dropped") << QByteArray("[Play]\nplay_forward=10\nbogus=1\n") << "Play" << "bogus"
                                       << none;
    QTest::newRow("extra group dropped") << QByteArray("[Extra]\nplay_forward=10\n") << "Extra"
                                         << "play_forward" << none;
    QTest::newRow("General at the top level")
        << QByteArray("[General]\nwindow_float=true\n") << "General" << "window_float" << QVariant("true");
    // [%General] is how Qt writes a group that is literally called General, as opposed to the top
    // level. Its keys have other names, so the default stays.
    QTest::newRow("General as a group is not read")
        << QByteArray("[%General]\nwindow_float=true\n") << "General" << "window_float" << QVariant("false");
    // The letter case does not matter for accepting the value, and the text is served and saved as
    // the user wrote it, not turned into lower case.
    QTest::newRow("bool in another case") << QByteArray("[General]\nremember_spot=FALSE\n") << "General"
                                          << "remember_spot" << QVariant("FALSE");
    QTest::newRow("bool as a word") << QByteArray("[General]\nremember_spot=maybe\n") << "General"
                                    << "remember_spot" << QVariant("true");
    // Qt's own conversion would take the text 2 for true. The store accepts less than that and
    // keeps the default, false.
    QTest::newRow("bool as a number") << QByteArray("[Advanced]\nhardware_decode=2\n") << "Advanced"
                                      << "hardware_decode" << QVariant("false");
    QTest::newRow("integer as a word") << QByteArray("[Play]\nplay_forward=fast\n") << "Play" << "play_forward"
                                       << QVariant("5");
    QTest::newRow("integer with a fraction") << QByteArray("[Play]\nplay_backward=7.5\n") << "Play"
                                             << "play_backward" << QVariant("5");
    // The marker makes Qt return bytes and not text. They would convert to 3, yet the kind is
    // wrong and the default 0 is served.
    QTest::newRow("integer as bytes") << QByteArray("[Capture]\nimage_format=@ByteArray(3)\n") << "Capture"
                                      << "image_format" << QVariant("0");
    QTest::newRow("integer invalid marker") << QByteArray("[Advanced]\ndll_index=@Invalid()\n") << "Advanced"
                                            << "dll_index" << QVariant("0");
    // An unquoted comma separates list entries in Qt's format, so this line reads as two strings,
    // Ctrl+ and an empty one. A list is no shortcut text and the default is used. The store's own
    // saves keep such text whole, as the comma row of shortcutRoundTrip shows.
    QTest::newRow("key text read as a list") << QByteArray("[ShortcutMac]\nstart_pause=Ctrl+,\n")
                                             << "ShortcutMac" << "start_pause" << QVariant("Space");
}

void TestSettingManager::userValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, served);

    QVERIFY(WriteBytes(SettingIni(), file));
    FreshStore store;
    const QVariantMap values = store.GetGroupOption(group);
    // Asks for the key itself, not just its value: an unknown key must be absent from the group,
    // and an empty value would not show that.
    QCOMPARE(values.contains(key), served.isValid());
    if (served.isValid())
        QCOMPARE(values.value(key).toString(), served.toString());
    QCOMPARE(ReadBytes(SettingIni()), file); // loading never writes the user's file
    QVERIFY(AsideCopies("setting.ini").isEmpty());

    store.UpdateSettingOption();
    const QVariant written = FileValue(group, key);
    QCOMPARE(written.isValid(), served.isValid());
    if (served.isValid())
        QCOMPARE(written.toString(), served.toString());
    // This text would appear if the store wrote General as a group instead of at the top level.
    QVERIFY(!ReadBytes(SettingIni()).contains("%General"));
    QSettings check(SettingIni(), QSettings::IniFormat);
    // General is not in this list because its keys sit at the top level, where the next line
    // counts all six of them. The other groups are written in full even when the user's file named
    // one key.
    QCOMPARE(check.childGroups(), (QStringList{"Advanced", "Capture", "Play", "ShortcutMac"}));
    QCOMPARE(check.childKeys().size(), 6);
}

// A file Qt cannot fully parse is set aside, byte for byte, before anything writes it; nothing
// of it is used: it is replaced at once by the defaults (the records by the snapshot folders a
// first start stores), so that a second start finds nothing to set aside.
// A damaged file set aside is told to the user once (as a full disk is), whichever file and
// however often.
void TestSettingManager::corruptFileIsTold()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString told = StoreFaults::SetAsideText(StoreFaults::Store::Settings);
    QVERIFY(!told.isEmpty());
    const auto toasts = [&told] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w);
            count += toast && toast->isVisible() && toast->text() == told ? 1 : 0;
        }
        return count;
    };
    // Records need no store object: the static read below is what finds the damage. For
    // setting.ini it takes the construction of a store.
    QVERIFY(WriteBytes(RecordIni(), QByteArray("play_order=3\n[General\nav_private=true\n")));
    QVERIFY(!SettingManager::GetRecordValue("play_order").isValid());
    QCOMPARE(AsideCopies("record.ini").size(), 1);
    QTRY_COMPARE(toasts(), 1);
    QVERIFY(WriteBytes(SettingIni(), QByteArray("[General]\nexit_program=true\n[Play\nplay_forward=30\n")));
    FreshStore store;
    QCOMPARE(AsideCopies("setting.ini").size(), 1);
    // Two passes give a second message that was merely queued the chance to appear before the
    // count is taken.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(toasts(), 1);
    QCOMPARE(LogLines(QStringLiteral("a damaged settings file was set aside: the user is told")), 1);
    QFile::remove(SettingIni());
}

void TestSettingManager::corruptFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // after the set-aside; empty: the key is absent

    // Qt can still read the keys around the damaged line, so play_backward would come out as 15.
    // The default 5 proves that nothing of the file was used, not even the good lines.
    QTest::newRow("setting: line without a value")
        << "setting.ini" << QByteArray("[Play]\nplay_forward=30\nthis line is damaged\nplay_backward=15\n")
        << "Play/play_backward" << "5";
    // Here the good key stands before the damage. It must be given up as well: false is served
    // although the file says true.
    QTest::newRow("setting: unclosed section")
        << "setting.ini" << QByteArray("[General]\nexit_program=true\n[Play\nplay_forward=30\n")
        << "General/exit_program" << "false";
    QTest::newRow("setting: binary garbage")
        << "setting.ini" << QByteArray("[Advanced]\ndll_index=1\n\x01\x02\x03\xff\xfe\n") << "Advanced/dll_index"
        << "0";
    // Random bytes with lines Qt reads as keys, malformed values among them.
    QByteArray junk;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(43);
    while (junk.size() < 2 * 1024 * 1024) {
        // 4096 bytes are exactly 1024 of the 32-bit values that fillRange writes, so no byte of
        // the chunk stays uninitialized.
        QByteArray chunk(4096, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        junk += chunk;
        // Each chunk ends in an unclosed section, so the file does not depend on chance for being
        // malformed. The growing size in the key name makes each k key a new one, which keeps Qt
        // from folding them together.
        junk += QByteArray("\n[Advanced]\ndll_index=zz\nk") + QByteArray::number(junk.size()) + "=v\n[Play\n";
    }
    QTest::newRow("setting: random junk") << "setting.ini" << junk << "Advanced/dll_index" << "0";
    QTest::newRow("record: line without a value")
        << "record.ini" << QByteArray("[General]\nplay_volume=80\n}}}\nlast_folder=/media/films\n")
        << "last_folder" << "";
    QTest::newRow("record: unclosed section")
        << "record.ini" << QByteArray("play_order=3\n[General\nav_private=true\n") << "play_order" << "";
}

void TestSettingManager::corruptFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = SettingDir() + QLatin1Char('/') + name;
    QVERIFY(WriteBytes(path, file));

    // Filled in by both branches with the names Qt should list in the fresh file, and compared
    // near the end. An extra key fails the case as much as a missing one.
    QStringList expectedKeys;
    if (name == QLatin1String("setting.ini")) {
        FreshStore store;
        const QStringList parts = key.split(QLatin1Char('/'));
        QCOMPARE(store.GetGroupOption(parts[0]).value(parts[1]).toString(), value);
        QCOMPARE(AsideCopies(name).size(), 1);
        // Checked before anything is saved by hand: loading alone must already have replaced the
        // damaged file.
        QVERIFY(ReadBytes(path) != file);
        QCOMPARE(FileValue(parts[0], parts[1]).toString(), value);
        // Every value the store serves is the default.
        const QVariantMap defaults = SettingManager::GetDefaultNormalSetting();
        for (auto group = defaults.cbegin(); group != defaults.cend(); ++group) {
            const QVariantMap values = group.value().toMap();
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                QCOMPARE(store.GetGroupOption(group.key()).value(it.key()).toString(), it.value().toString());
                expectedKeys << (group.key() == QLatin1String("General") ? it.key()
                                                                         : group.key() + QLatin1Char('/') + it.key());
            }
        }
        // An ordinary save right after the recovery must not bring anything back from the damaged
        // file.
        store.UpdateSettingOption();
        QCOMPARE(FileValue(parts[0], parts[1]).toString(), value);
    } else {
        QCOMPARE(SettingManager::GetRecordValue(key).toString(), value);
        // An empty stored text would also pass the comparison above; this tells a key that is
        // absent from one that is empty.
        QVERIFY(!SettingManager::GetRecordValue(key).isValid());
        QCOMPARE(AsideCopies(name).size(), 1);
        QVERIFY(ReadBytes(path) != file);
        // The replacement is not empty: it holds the snapshot folders again, so code that asks for
        // them finds a value before the next start.
        QCOMPARE(SettingManager::GetRecordValue("capture_path").toString(), DefaultCaptureDir());
        QCOMPARE(SettingManager::GetRecordValue("capture_default").toString(), DefaultCaptureDir());
        SettingManager::SetRecordValue("play_volume", 60);
        QVERIFY(!SettingManager::GetRecordValue(key).isValid());
        QCOMPARE(SettingManager::GetRecordValue("play_volume").toInt(), 60);
        expectedKeys = QStringList{"capture_default", "capture_path", "play_volume"};
    }

    const QStringList aside = AsideCopies(name);
    QCOMPARE(aside.size(), 1);
    // The name is escaped because its dot would otherwise match any character.
    QVERIFY(QRegularExpression(QStringLiteral("^%1\\.corrupt-\\d{14}$").arg(QRegularExpression::escape(name)))
                .match(aside.first())
                .hasMatch());
    QCOMPARE(ReadBytes(SettingDir() + QLatin1Char('/') + aside.first()), file);
    QCOMPARE(ZvTest::ModeOf(SettingDir() + QLatin1Char('/') + aside.first()), 0600);
    QCOMPARE(ZvTest::ModeOf(path), 0600);

    // The fresh file parses cleanly, also for a reader that has not seen it before, and holds
    // nothing but the expected keys.
    const QByteArray written = ReadBytes(path);
    QVERIFY(written != file);
    QVERIFY(written.size() < 4096);
    // Qt shares parsed contents between QSettings objects on the same path. Under another path the
    // text has to be parsed from the start.
    const QString copy = ZvTest::TempHome() + QStringLiteral("/clean-check.ini");
    QFile::remove(copy);
    QVERIFY(WriteBytes(copy, written));
    QSettings reread(copy, QSettings::IniFormat);
    // Qt parses the sections on demand, so all keys are asked for before the status; otherwise a
    // malformed section could go unnoticed.
    QStringList keys = reread.allKeys();
    QCOMPARE(reread.status(), QSettings::NoError);
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);

    // A clean file is not set aside again, by this store or a second start's.
    if (name == QLatin1String("setting.ini")) {
        FreshStore again;
    } else {
        SettingManager::GetRecordValue(key);
    }
    QCOMPARE(AsideCopies(name).size(), 1);
    if (name == QLatin1String("setting.ini")) {
        QByteArray out;
        // Stores in this process may share what Qt has cached about the files. Another process
        // starts without that and reads what is really on disk.
        QCOMPARE(ZvTest::Run(QCoreApplication::applicationFilePath(), {QStringLiteral("secondStart")}, &out), 0);
        QCOMPARE(AsideCopies(name).size(), 1);
    }
}

// On a full disk the malformed file is still set aside whole (it is moved, not copied), and the
// store serves the defaults although they cannot be written.
void TestSettingManager::corruptFileOnFullDisk()
{
    const QByteArray file("[Play]\nplay_forward=30\nthis line is damaged\nplay_backward=15\n");
    QVERIFY(WriteBytes(SettingIni(), file));
    {
        // The damaged file is written before the limit applies, and the limit ends with this
        // block, so only the store's own load runs into it. The defaults do not fit into 16 bytes.
        ZvTest::FileSizeLimit full(16);
        FreshStore store;
        QCOMPARE(store.GetPlayValue("play_forward").toString(), QStringLiteral("5"));
        QCOMPARE(store.GetPlayValue("play_backward").toString(), QStringLiteral("5"));
    }
    // The damaged file has been moved away and its replacement could not be written, so nothing is
    // left under the name, not even a partly written file.
    QVERIFY(!QFileInfo::exists(SettingIni()));
    const QStringList aside = AsideCopies("setting.ini");
    QCOMPARE(aside.size(), 1);
    QCOMPARE(ReadBytes(SettingDir() + QLatin1Char('/') + aside.first()), file);
    // With no file there is nothing to set aside: the next start serves the defaults and the
    // number of copies stays at one.
    FreshStore again;
    QCOMPARE(again.GetPlayValue("play_forward").toString(), QStringLiteral("5"));
    QCOMPARE(AsideCopies("setting.ini").size(), 1);
}

// Shortcuts are stored in the portable form and shown as native text, Return as Enter.
void TestSettingManager::shortcutRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The expected text is built from key codes, not from the stored string, so a mistake in
    // reading that string cannot cancel itself out.
    const auto native = [](const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); };
    QTest::newRow("comma") << "Ctrl+," << native(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QTest::newRow("semicolon") << "Ctrl+;" << native(QKeySequence(Qt::CTRL | Qt::Key_Semicolon));
    QTest::newRow("equals") << "Ctrl+=" << native(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // Return and Enter are different keys to Qt. The stored text stays Ctrl+Return while the shown
    // text is the one for Ctrl+Enter; the reload checks both.
    QTest::newRow("return") << "Ctrl+Return" << native(QKeySequence(Qt::CTRL | Qt::Key_Enter));
    QTest::newRow("three keys") << "Meta+Ctrl+F" << native(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_F));
}

void TestSettingManager::shortcutRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Starts from the defaults, so that start_pause is known to be Space when the reload checks
    // that other shortcuts were left alone.
    QFile::remove(SettingIni());
    {
        FreshStore store;
        QVariantMap shortcuts = store.GetShortcutOption();
        shortcuts["capture_screen"] = stored;
        store.SetGroupOption("ShortcutMac", shortcuts);
        QCOMPARE(store.GetShortcutValue("capture_screen"), shown);
        store.UpdateSettingOption();
    }
    // The first store is gone by now, so what this one serves can only come from the file.
    FreshStore reloaded;
    QCOMPARE(reloaded.GetShortcutOption().value("capture_screen").toString(), stored);
    QCOMPARE(reloaded.GetShortcutValue("capture_screen"), shown);
    QCOMPARE(reloaded.GetShortcutOption().value("start_pause").toString(), QStringLiteral("Space"));
    QCOMPARE(FileValue("ShortcutMac", "capture_screen").toString(), stored);
}

void TestSettingManager::captureFolderRoundTrip()
{
    // The name has a letter outside ASCII, a comma and a space. Unless quoted or escaped, the
    // comma would turn the path into a list when it is read back.
    const QString dir = ZvTest::TempHome() + QStringLiteral("/Ärger, neu");
    m_firstRun->SetCaptureOutputPath(dir);
    QVERIFY(QFileInfo(dir).isDir());
    // Setting the path made the folder. It is removed so that the check below shows the getter
    // making it again, as when a user deletes the folder between two sessions.
    QVERIFY(QDir(dir).removeRecursively());

    FreshStore reloaded;
    QCOMPARE(reloaded.GetCaptureOutputPath(), dir);
    QVERIFY(QFileInfo(dir).isDir()); // made again on read
    QSettings records(RecordIni(), QSettings::IniFormat);
    QCOMPARE(records.value("capture_path").toString(), dir);
    // Choosing a folder changes capture_path only; the default stays on record beside it.
    QCOMPARE(records.value("capture_default").toString(), DefaultCaptureDir());
}

// At every start the default folder is made, and an empty record is filled with it; a folder
// the user chose stays.
void TestSettingManager::captureFolderAtStart_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QString>("after");
    const QString elsewhere = ZvTest::TempHome() + QStringLiteral("/snaps");
    QTest::newRow("emptied by hand") << QVariant(QString()) << DefaultCaptureDir();
    // An invalid value still writes the key, so this is a key that exists but has nothing in it,
    // not a missing one.
    QTest::newRow("written invalid") << QVariant() << DefaultCaptureDir();
    QTest::newRow("elsewhere") << QVariant(elsewhere) << elsewhere;
}

void TestSettingManager::captureFolderAtStart()
{
    QFETCH(QVariant, before);
    QFETCH(QString, after);
    SettingManager::SetRecordValue("capture_path", before);
    // Emptied in each row, also when the user's folder is elsewhere, to show that the two records
    // are filled in independently of each other.
    SettingManager::SetRecordValue("capture_default", QString());
    QVERIFY(QDir(DefaultCaptureDir()).removeRecursively());

    FreshStore store;
    QVERIFY(QFileInfo(DefaultCaptureDir()).isDir());
    QCOMPARE(SettingManager::GetRecordValue("capture_path").toString(), after);
    QCOMPARE(SettingManager::GetRecordValue("capture_default").toString(), DefaultCaptureDir());
}

void TestSettingManager::emptyPicturesLocation_data()
{
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QString>("folder");
    QTest::newRow("pictures location") << "/data/pics" << "/data/pics/RlPlayer/Screenshots";
    QTest::newRow("empty location") << "" << QDir::homePath() + QStringLiteral("/Pictures/RlPlayer/Screenshots");
}

void TestSettingManager::emptyPicturesLocation()
{
    QFETCH(QString, pictures);
    QFETCH(QString, folder);
    // The location is passed in, so the fallback below the home folder can be checked on a machine
    // whose pictures location is set.
    QCOMPARE(SettingFiles::DefaultCaptureFolder(pictures, QStringLiteral("RlPlayer")), folder);
}

void TestSettingManager::formatSuffix_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("suffix");
    // The position in this list is the number stored as image_format. Reordering the formats would
    // change what existing settings files mean.
    const char* const suffixes[] = {"png", "jpg", "jpeg", "bmp", "webp", "tif", "tiff"};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("%d", i) << i << suffixes[i];
    // From here on the numbers lie outside the list, just past each end and at the limits of int.
    // Such a number can come from a file edited by hand, and png, the entry for 0, is used.
    QTest::newRow("-1") << -1 << "png";
    QTest::newRow("7") << 7 << "png";
    QTest::newRow("INT_MIN") << INT_MIN << "png";
    QTest::newRow("INT_MAX") << INT_MAX << "png";
}

void TestSettingManager::formatSuffix()
{
    QFETCH(int, index);
    QFETCH(QString, suffix);
    QCOMPARE(SettingManager::GetCaptureFormatSuffix(index), suffix);
}

void TestSettingManager::recordValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("never written") << "never_written" << false << QVariant();
    QTest::newRow("empty text") << "empty_text" << true << QVariant(QString(""));
    // The key is written without a value. It reads back as invalid, just like one never written,
    // but recordValues still finds it in the file.
    QTest::newRow("invalid value") << "window_state" << true << QVariant();
    QTest::newRow("bool") << "av_private" << true << QVariant(true);
    QTest::newRow("int") << "play_volume" << true << QVariant(150);
    // The length is given because the array contains a zero byte, where a plain string would end.
    // The characters after it separate things in an INI file, so they test the escaping.
    QTest::newRow("bytes") << "window_geometry" << true << QVariant(QByteArray("\x01\x00\xff=,;", 6));
}

void TestSettingManager::recordValues()
{
    QFETCH(QString, key);
    QFETCH(bool, write);
    QFETCH(QVariant, value);
    if (write)
        SettingManager::SetRecordValue(key, value);
    const QVariant read = SettingManager::GetRecordValue(key);
    QCOMPARE(read.isValid(), value.isValid());
    if (value.isValid())
        QCOMPARE(read.toString(), value.toString());
    // The text comparison is not enough for bytes: 0xff is not valid UTF-8, and different arrays
    // could turn into the same text.
    if (value.type() == QVariant::ByteArray)
        QCOMPARE(read.toByteArray(), value.toByteArray());
    QSettings records(RecordIni(), QSettings::IniFormat);
    // Looks at the file itself: reading an unknown key must not create it, and a key written with
    // an invalid value must be there.
    QCOMPARE(records.contains(key), write);
}

// A save into a folder that cannot be written keeps the old files and the values in memory,
// says so in the log once per failed write, and tells the user once.
void TestSettingManager::readOnlyFolderOnSave()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString told = StoreFaults::UnsavedText(StoreFaults::Store::Settings);
    QVERIFY(!told.isEmpty());
    const auto toasts = [&told] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w);
            count += toast && toast->text() == told ? 1 : 0;
        }
        return count;
    };

    // Both files are saved once while the folder is still writable, so there are good old contents
    // that the failed saves have to leave alone.
    QFile::remove(SettingIni());
    FreshStore store;
    store.UpdateSettingOption();
    SettingManager::SetRecordValue("play_volume", 70);
    const QByteArray oldSettings = ReadBytes(SettingIni());
    const QByteArray oldRecords = ReadBytes(RecordIni());
    QVERIFY(!oldSettings.isEmpty());
    QVERIFY(!oldRecords.isEmpty());

    QVariantMap play = store.GetGroupOption("Play");
    play["play_forward"] = 30;
    store.SetGroupOption("Play", play);

    const QFileDevice::Permissions mode = QFile::permissions(SettingDir());
    // Leaves the owner reading and entering the folder. The files in it can still be opened, but
    // none can be created, renamed or removed there.
    QVERIFY(QFile::setPermissions(SettingDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        PermissionsEnforced enforced;
        QVERIFY(enforced.active());
        store.UpdateSettingOption();
        SettingManager::SetRecordValue("play_volume", 90);
        // The old file is still writable to its owner, so overwriting it in place would get
        // through. Unchanged bytes show that a save which cannot go through the folder touches
        // nothing.
        QCOMPARE(ReadBytes(SettingIni()), oldSettings);
        QCOMPARE(ReadBytes(RecordIni()), oldRecords);
    }
    QVERIFY(QFile::setPermissions(SettingDir(), mode));

    // The failed save did not roll back the change: the store still serves 30, and the save
    // further down writes it without the value being set again.
    QCOMPARE(store.GetPlayValue("play_forward").toInt(), 30);
    QCOMPARE(LogLines(QStringLiteral("settings file not written: %1").arg(SettingIni())), 1);
    QCOMPARE(LogLines(QStringLiteral("settings file not written: %1").arg(RecordIni())), 1);
    // Two files failed, one toast.
    QTRY_COMPARE(toasts(), 1);

    // With the folder writable again the next save goes through.
    store.UpdateSettingOption();
    // Nothing was set between the failed save and this one, so the 30 comes from what the store
    // kept in memory.
    QCOMPARE(FileValue("Play", "play_forward").toInt(), 30);

    // Later failures are not told again.
    QVERIFY(QFile::setPermissions(SettingDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        PermissionsEnforced enforced;
        SettingManager::SetRecordValue("play_volume", 95);
    }
    QVERIFY(QFile::setPermissions(SettingDir(), mode));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The toast from the first failure may have closed by now, so none is as good as one. That the
    // user was told a single time is proved by the log line below.
    QVERIFY(toasts() <= 1);
    QCOMPARE(LogLines(QStringLiteral("settings cannot be saved: the user is told")), 1);
}

// A record file the program wrote holds only known keys: reading it leaves it as it is.
void TestSettingManager::ordinaryRecordFileKept()
{
    // Starts a new file, because recordValues leaves keys of its own in the old one, such as
    // empty_text, which would count as unknown.
    QFile::remove(RecordIni());
    SettingManager::SetRecordValue("capture_path", DefaultCaptureDir());
    // Eleven bytes with a zero, a line break, separators and a backslash in them. A line-based
    // filter that cut at any of these would damage the value.
    SettingManager::SetRecordValue("window_geometry", QByteArray("\x01\xd9\xd0\xcb\x00\x03\n=,;\\", 11));
    SettingManager::SetRecordValue("window_state", QVariant());
    SettingManager::SetRecordValue("last_folder", QStringLiteral("/media/Фильмы; 2019 = \"best\""));
    SettingManager::SetRecordValue("play_volume", 130);
    const QByteArray before = ReadBytes(RecordIni());
    QVERIFY(WriteBytes(RecordIni(), before)); // a new time stamp: read afresh
    QCOMPARE(SettingManager::GetRecordValue("play_volume").toInt(), 130);
    QCOMPARE(SettingManager::GetRecordValue("window_geometry").toByteArray(),
             QByteArray("\x01\xd9\xd0\xcb\x00\x03\n=,;\\", 11));
    QCOMPARE(SettingManager::GetRecordValue("last_folder").toString(), QStringLiteral("/media/Фильмы; 2019 = \"best\""));
    // Compared byte for byte, since equal values alone would not show that the file had been
    // rewritten in another order or with other escapes.
    QCOMPARE(ReadBytes(RecordIni()), before);
    QCOMPARE(LogLines(QStringLiteral("of no known key dropped")), 0);
}

// A record file grown with keys the program does not know (here 8 MB of them, and other
// sections): only the known keys are read, and the rest is gone from the file at once, so
// no record write carries it again.
void TestSettingManager::recordJunkDropped()
{
    QByteArray file("[General]\nplay_volume=80\nwindow_geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n");
    QByteArray junk;
    // Each line takes about 112 bytes, so the loop ends after some 75,000 different keys.
    for (int i = 0; junk.size() < 8 * 1024 * 1024; ++i)
        junk += "junk_" + QByteArray::number(i) + "=" + QByteArray(100, 'x') + "\n";
    file += junk;
    // The play_volume under [Other] is a different key and must not replace the 80. The second
    // [General] continues the first one, so av_private counts as known.
    file += "last_folder=/media/films\n[Other]\nplay_volume=1\n[General]\nav_private=true\n";
    // The backslash at the end of the line carries the value on to the next, so play_order=4 is
    // text inside the unknown key's value and has to be dropped with it.
    file += "continued=a\\\nplay_order=4\n";
    QVERIFY(WriteBytes(RecordIni(), file));

    QCOMPARE(SettingManager::GetRecordValue("play_volume").toInt(), 80);
    // A single read was enough to shrink the file; the check stands before the first write of this
    // case.
    QVERIFY(ReadBytes(RecordIni()).size() < 4096);
    QCOMPARE(SettingManager::GetRecordValue("last_folder").toString(), QStringLiteral("/media/films"));
    QCOMPARE(SettingManager::GetRecordValue("av_private").toBool(), true);
    QCOMPARE(SettingManager::GetRecordValue("window_geometry").toByteArray(), QByteArray("\x01\xd9\xd0\xcb"));
    QVERIFY(!SettingManager::GetRecordValue("play_order").isValid()); // part of the unknown key's value
    // Unknown keys are not damage. The file is trimmed in place and no copy of the junk is kept.
    QVERIFY(AsideCopies("record.ini").isEmpty());
    SettingManager::SetRecordValue("play_volume", 70);
    QSettings reread(RecordIni(), QSettings::IniFormat);
    QStringList keys = reread.allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"av_private", "last_folder", "play_volume", "window_geometry"}));
    QCOMPARE(reread.value("play_volume").toInt(), 70);
    QCOMPARE(ZvTest::ModeOf(RecordIni()), 0600);
    // One line covers the whole clean-up, however many keys went, so the log does not grow with
    // the junk.
    QCOMPARE(LogLines(QStringLiteral("of no known key dropped")), 1);
}

void TestSettingManager::knownLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("malformed");
    QTest::newRow("all known") << QByteArray("[General]\na=1\nb=x y\n") << QByteArray("[General]\na=1\nb=x y\n") << 0
                               << false;
    // The count is 2 because the header of the foreign section is counted along with its key b=2.
    // Section names match in any letter case, so b=3 under [general] is kept, and the result gets
    // a single header in the usual spelling.
    QTest::newRow("top level before a section") << QByteArray("a=1\n[Play]\nb=2\n[general]\nb=3\n")
                                                << QByteArray("[General]\na=1\nb=3\n") << 2 << false;
    // Comments and blank lines go without being counted; only z=9 is. Blanks before a key are cut,
    // while the one before the comment after a=1 stays.
    QTest::newRow("unknown keys and comments") << QByteArray("; note\nz=9\r\na=1 ; said\r\n\r\n  b = 2\n")
                                               << QByteArray("[General]\na=1 \nb = 2\n") << 1 << false;
    // A continued value is kept or dropped as one piece. The b=2 belongs to z and goes with it, so
    // the count is 1 and b=3 is the real b.
    QTest::newRow("continued value") << QByteArray("a=x\\\ny\nz=p\\\nb=2\nb=3\n")
                                     << QByteArray("[General]\na=x\\\ny\nb=3\n") << 1 << false;
    // The file has two backslashes here. The second is escaped by the first and does not continue
    // the line, so b=2 is a key of its own.
    QTest::newRow("escaped backslash ends the line") << QByteArray("a=C:\\\\\nb=2\n")
                                                     << QByteArray("[General]\na=C:\\\\\nb=2\n") << 0 << false;
    // Inside quotes a line break does not end the value. The b=1 stays as part of a, and the b=9
    // leaves with z.
    QTest::newRow("quoted value over lines") << QByteArray("a=\"x\nb=1\"\nz=\"p\nb=9\"\nb=2\n")
                                             << QByteArray("[General]\na=\"x\nb=1\"\nb=2\n") << 1 << false;
    // A malformed line is left out and reported through the flag, not through the count, which
    // stays 0.
    QTest::newRow("line without a value") << QByteArray("a=1\n}}}\nb=2\n") << QByteArray("[General]\na=1\nb=2\n")
                                          << 0 << true;
    // The broken header opens no section, so b=2 still belongs to the one before it and is kept.
    QTest::newRow("unclosed section") << QByteArray("a=1\n[General\nb=2\n") << QByteArray("[General]\na=1\nb=2\n")
                                      << 0 << true;
    // With nothing to keep the result is empty, without even a header. The count of 2 is the
    // section line and its key.
    QTest::newRow("nothing known") << QByteArray("[X]\na=1\n") << QByteArray() << 2 << false;
}

void TestSettingManager::knownLines()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, kept);
    QFETCH(int, dropped);
    QFETCH(bool, malformed);
    // Both outputs start with values the row does not expect, so the function has to set them for
    // the case to pass.
    int count = -1;
    bool bad = !malformed;
    const auto known = [](const QString& key) { return key == QLatin1String("a") || key == QLatin1String("b"); };
    QCOMPARE(SettingFiles::KnownLines(data, known, &count, &bad), kept);
    QCOMPARE(count, dropped);
    QCOMPARE(bad, malformed);
    // Qt's reader agrees on what is malformed and on the known values kept.
    const QString copy = ZvTest::TempHome() + QStringLiteral("/known-lines.ini");
    // The rows share this path. The new time stamp of each write keeps Qt from answering with what
    // it parsed for the row before.
    QVERIFY(WriteBytes(copy, data));
    QSettings whole(copy, QSettings::IniFormat);
    // Makes Qt parse all sections, which it otherwise puts off, so that the status below is final.
    whole.allKeys();
    QCOMPARE(whole.status() == QSettings::FormatError, malformed);
    if (malformed || kept.isEmpty())
        return;
    const QString keptCopy = ZvTest::TempHome() + QStringLiteral("/known-lines-kept.ini");
    QVERIFY(WriteBytes(keptCopy, kept));
    QSettings onlyKnown(keptCopy, QSettings::IniFormat);
    // Reads both keys from the full and the filtered text. A key that is in neither gives two
    // invalid values, which also compare equal.
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("b")})
        QCOMPARE(onlyKnown.value(key), whole.value(key));
}

void TestSettingManager::notAFileSetAside_data()
{
    QTest::addColumn<QString>("name"); // in the per-user folder
    QTest::addColumn<QString>("kind");
    QTest::newRow("records: fifo") << "setting/record.ini" << "fifo";
    QTest::newRow("records: folder") << "setting/record.ini" << "folder";
    QTest::newRow("records: link to a device") << "setting/record.ini" << "device";
    QTest::newRow("preferences: fifo") << "setting/setting.ini" << "fifo";
    QTest::newRow("preferences: folder") << "setting/setting.ini" << "folder";
    QTest::newRow("marks: fifo") << "setting/check.ini" << "fifo";
    QTest::newRow("language: fifo") << "language" << "fifo";
}

// Anything but a regular file where a store's file belongs is never opened (a FIFO would keep
// the reader waiting for good): it is set aside whole, and the store starts afresh and works.
void TestSettingManager::notAFileSetAside()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QString path = ZvUtils::ZvFilePath::GetCacheDirPath() + QLatin1Char('/') + name;
    const QString folder = QFileInfo(path).absolutePath();
    const QString file = QFileInfo(path).fileName();
    QVERIFY(QDir().mkpath(folder));
    // An earlier row or case may have left a folder or a file under this name, and each kind needs
    // its own way of being removed.
    QDir(path).removeRecursively();
    QFile::remove(path);
    std::unique_ptr<ZvTest::FifoWatch> fifo;
    if (kind == QLatin1String("fifo")) {
        fifo = std::make_unique<ZvTest::FifoWatch>(path);
        QVERIFY(fifo->made());
    } else if (kind == QLatin1String("folder")) {
        // The folder inside shows later that the whole tree was moved, not emptied or made anew.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    } else {
        // A link to a device opens without waiting, so this row covers the check for the kind of
        // file where reading would not hang.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }

    if (file == QLatin1String("record.ini")) {
        QVERIFY(!SettingManager::GetRecordValue("play_volume").isValid());
        // Reading and then writing shows that the name is free again: the value can only come back
        // if a regular file could be made there.
        SettingManager::SetRecordValue("play_volume", 65);
        QCOMPARE(SettingManager::GetRecordValue("play_volume").toInt(), 65);
    } else if (file == QLatin1String("setting.ini")) {
        FreshStore store;
        QCOMPARE(store.GetPlayValue("play_forward").toString(), QStringLiteral("5"));
        QVariantMap play = store.GetGroupOption("Play");
        play["play_forward"] = 15;
        store.SetGroupOption("Play", play);
        store.UpdateSettingOption();
        QCOMPARE(FileValue("Play", "play_forward").toInt(), 15);
    } else if (file == QLatin1String("check.ini")) {
        QVERIFY(!ZvMarkBox::IsMarked(QStringLiteral("quit_asked")));
        ZvMarkBox::SetMark(QStringLiteral("quit_asked"), true);
        QVERIFY(ZvMarkBox::IsMarked(QStringLiteral("quit_asked")));
    } else {
        QVERIFY(ZvStoredName::Read(path).isEmpty());
        ZvUtils::ZvFilePath::WriteFileData(path, QStringLiteral("German"));
        QCOMPARE(ZvStoredName::Read(path), QStringLiteral("German"));
    }

    QVERIFY(QFileInfo(path).isFile());
    // Qt lists a FIFO only when system entries are asked for, so the filter is wider than the one
    // in AsideCopies.
    const QStringList aside = QDir(folder).entryList({file + QStringLiteral(".notfile-*")},
                                                     QDir::AllEntries | QDir::System | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    // The name still has to lead to the same thing: the folder with its contents, the link
    // pointing at the device, or the FIFO, which is neither file nor folder.
    const QFileInfo kept(folder + QLatin1Char('/') + aside.first());
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo::exists(kept.filePath() + QStringLiteral("/inside")));
    else if (kind == QLatin1String("device"))
        QCOMPARE(kept.symLinkTarget(), QStringLiteral("/dev/null"));
    else
        QVERIFY(!kept.isFile() && !kept.isDir() && kept.exists());
    // At least one and not exactly one, because several rows use the same path and the log keeps
    // the lines of the earlier ones.
    QVERIFY(LogLines(QStringLiteral("%1 is ").arg(path)) >= 1);
    // Reading from a FIFO without a writer would block, so the store must have recognised it
    // without opening it.
    if (fifo)
        QCOMPARE(fifo->readers(), 0);

    fifo.reset();
    // init() clears away only the copies of damaged files, so this case removes its own; otherwise
    // the next row on the same name would find two.
    QDir(kept.filePath()).removeRecursively();
    QFile::remove(kept.filePath());
    // These files now hold the values written above, 15 and German, which a later load would take
    // for the user's choice.
    if (file == QLatin1String("setting.ini") || file == QLatin1String("language"))
        QFile::remove(path);
}

int main(int argc, char** argv)
{
    // A second start of the store in a process of its own (corruptFiles): it loads the files
    // the first one left, in the same home, and ends.
    if (argc == 2 && qstrcmp(argv[1], "secondStart") == 0) {
        QStandardPaths::setTestModeEnabled(true);
        ZvApplication app(argc, argv);
        // The same name and product as in the ordinary start below. The settings folder is derived
        // from the name, so a different one would make the child look in another folder and prove
        // nothing.
        QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
        app.InitProduct(QStringLiteral("domestic"));
        FreshStore store;
        return 0;
    }
    // The environment is prepared before the application object and the first store, both of which
    // may look up folders. The branch above leaves this out, since it has to use the home its
    // parent is working in.
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    app.InitProduct(QStringLiteral("domestic"));
    TestSettingManager tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_settingmanager.moc"
