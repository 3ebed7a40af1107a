/*
 * Drives the settings dialog and its pages through Qt Test and checks the outcome in the widgets,
 * in the shared SettingManager store and in the saved ini file. The dialog tests change something,
 * close with reject(), which is the path that saves, and then read the file back. The page tests
 * leave the dialog out: they feed a map through SetOption, act on the widgets and compare what
 * GetOption returns. The store is one instance for the whole run, so init() puts it back to
 * defaults before each test function and data row. main() sets up the sandbox, application name,
 * product and language first, and the tests depend on them.
 */
#include "AssocBox.h"
#include "AssocSandbox.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "SettingOptions.h"
#include "ShortcutOption.h"

#include "LoggerObject.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvFlatTab.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"
#include "ZvTipWidget.h"
#include "ZvAV.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace {

// AppDataLocation contains the application name, so the path is right only once main() has set
// that name. It is computed on each call for that reason.
QString SettingIni()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/setting/setting.ini");
}

// What a saved setting.ini holds for a key, as a fresh reader sees it.
QVariant FileValue(const QString& group, const QString& key)
{
    QSettings ini(SettingIni(), QSettings::IniFormat);
    // QSettings keeps keys without a group under [General] in an ini file, so those are read from
    // the top level. Calling beginGroup("General") would look in a different, escaped section and
    // find nothing.
    if (group != QLatin1String("General"))
        ini.beginGroup(group);
    return ini.value(key);
}

// Stands in for the player's hot-key registration: records every call and refuses the
// combinations it is told to.
struct Registrar
{
    // Name and key of each call in the order made, refused calls included.
    QList<QPair<QString, QString>> calls;
    // Matched by exact text, so entries must be portable key text such as "Ctrl+K".
    QStringList refused;

    // The returned function holds a pointer to this object, so a Registrar has to outlive the box
    // or page that uses it. The tests declare it first, which makes it the last to be destroyed.
    RegisterGlobalShortcutFunc func()
    {
        return [this](const QString& name, const QString& key) {
            calls.append({name, key});
            return !refused.contains(key);
        };
    }
};

// An unknown group name gives an empty map rather than an error.
QVariantMap DefaultGroup(const char* name)
{
    return SettingManager::GetDefaultNormalSetting().value(QLatin1String(name)).toMap();
}

// The store back to the edition's defaults, in memory and on disk.
void ResetStore()
{
    SettingManager* store = SettingManager::getInstance();
    // The capture folder is not part of these groups, so it needs its own call below.
    for (const char* group : {"General", "Play", "Capture", "ShortcutMac", "Advanced"})
        store->SetGroupOption(QLatin1String(group), DefaultGroup(group));
    store->UpdateSettingOption();
    store->SetCaptureOutputPath(SettingManager::GetRecordValue(QStringLiteral("capture_default")).toString());
}

// The index follows findChildren order, and so the order in which the page builds its buttons.
// Past the end the result is null, which callers here do not expect. On the advanced page 0 is the
// stable engine and 1 the other one.
QRadioButton* Radio(QWidget* page, int index)
{
    const QList<QRadioButton*> radios = page->findChildren<QRadioButton*>();
    return radios.value(index);
}

// Finds switches by object name, in child order. Tests pick them by position: the first on the
// advanced page is hardware decoding, the last on the general page is the default player, so
// reordering a page breaks them.
QList<QPushButton*> Switches(QWidget* page)
{
    return page->findChildren<QPushButton*>(QStringLiteral("button_switch"));
}

// Presses and releases a combination in a key edit, as the user does.
void PressKeys(ZvWidgets::ZvShortcutEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(edit, key, modifiers);
    QTest::keyRelease(edit, key, modifiers);
}

// Replaces the folder question with a prepared answer, so SlotSelectPath runs without user input.
// An empty answer plays the part of a cancelled choice.
class ScriptedCaptureOption : public CaptureOption
{
public:
    QString answer;

protected:
    QString ChooseFolder(const QString&) override { return answer; }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named X_data supplies
// the rows for X. The file-scope helpers and init() are shared by all of them.
class TestSettingBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // The dialog
    void untouchedCloseSavesWithoutQuestion();
    void engineChangeAsksToRestart_data();
    void engineChangeAsksToRestart();
    void secondCloseDuringQuestion();
    void resetThenClose();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void languageIsNotStored();
    void assocLinkOpensOneDialog();

    // Shortcuts page
    void keyTakenFromAnotherRow();
    void emptyKeysNeverConflict();
    void globalRowRefused_data();
    void globalRowRefused();
    void globalRowAccepted();
    void storedHotKeyUnregistrableAtOpen();
    void savesPortableText();

    // Option pages
    void playPageValues_data();
    void playPageValues();
    void advancedPageValues_data();
    void advancedPageValues();
    void generalAndCaptureRoundTrip();
    void captureFolderRule_data();
    void captureFolderRule();
    void captureChooserSlot();
    void languageList();
    void defaultPlayerSwitch();
};

// A failure here makes Qt Test skip every test function, which is wanted because all of them go
// through the store in init().
void TestSettingBox::initTestCase()
{
    QVERIFY(SettingManager::getInstance());
}

void TestSettingBox::init()
{
    ResetStore();
}

// Closing a dialog nobody touched still writes the file, and asks nothing.
void TestSettingBox::untouchedCloseSavesWithoutQuestion()
{
    // init() has just written the file, so it is removed to prove that reject() creates it again.
    QFile::remove(SettingIni());
    Registrar registrar;
    SettingBox box(nullptr, registrar.func());
    box.reject();
    QVERIFY(!box.restartBox());
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QVERIFY(QFileInfo::exists(SettingIni()));
    QCOMPARE(FileValue("ShortcutMac", "full_screen").toString(), DefaultGroup("ShortcutMac").value("full_screen").toString());
    // An ini file keeps booleans as text, so the comparison is with the word "true".
    QCOMPARE(FileValue("General", "remember_size").toString(), QStringLiteral("true"));
    // Opening registered both hot keys with their stored values.
    QCOMPARE(registrar.calls.size(), 2);
    QCOMPARE(registrar.calls[0], qMakePair(QStringLiteral("subtitle_overlay"), QStringLiteral("Alt+Z")));
    QCOMPARE(registrar.calls[1], qMakePair(QStringLiteral("subtitle_toggle"), QStringLiteral("Alt+Q")));
}

void TestSettingBox::engineChangeAsksToRestart_data()
{
    // Here, changeBack selects the first engine again before closing. In that row no question
    // opens, so its answer of -1 is never used.
    QTest::addColumn<bool>("changeBack");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("savedDll");

    QTest::newRow("restart later") << false << int(ZvWidgets::ZvMessageBox::Middle_Button) << int(QDialog::Rejected) << 1;
    QTest::newRow("restart now") << false << int(ZvWidgets::ZvMessageBox::Right_Button) << int(QDialog::Accepted) << 1;
    QTest::newRow("question closed") << false << int(ZvWidgets::ZvMessageBox::Rejected) << int(QDialog::Rejected) << 1;
    QTest::newRow("changed back") << true << -1 << int(QDialog::Rejected) << 0;
}

// Changing the engine saves at once but holds the dialog open until the question is answered. Only
// the right button turns the result into Accepted; the middle button and closing the question both
// give Rejected. The new engine stays saved whatever the answer, so "restart later" still ends
// with dll_index 1.
void TestSettingBox::engineChangeAsksToRestart()
{
    QFETCH(bool, changeBack);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(int, savedDll);

    // An empty function means no hot-key registration takes place in this test.
    SettingBox box(nullptr, {});
    QSignalSpy finished(&box, &QDialog::finished);
    AdvancedOption* page = box.advancedPage();
    Radio(page, 1)->click();
    if (changeBack)
        Radio(page, 0)->click();
    box.reject();

    if (changeBack) {
        QVERIFY(!box.restartBox());
        QCOMPARE(finished.count(), 1);
    } else {
        QVERIFY(box.restartBox());
        // reject() returned without finishing the dialog: the question now decides when it ends.
        QCOMPARE(finished.count(), 0);
        // Saved before the question is answered.
        QCOMPARE(FileValue("Advanced", "dll_index").toInt(), savedDll);
        box.restartBox()->done(answer);
        QCOMPARE(finished.count(), 1);
    }
    QCOMPARE(box.result(), result);
    QCOMPARE(FileValue("Advanced", "dll_index").toInt(), savedDll);
    // The store in memory has to agree with the file, not just one of the two.
    QCOMPARE(SettingManager::getInstance()->GetAdvancedValue("dll_index").toInt(), savedDll);
}

void TestSettingBox::secondCloseDuringQuestion()
{
    SettingBox box(nullptr, {});
    Switches(box.advancedPage()).value(0)->click(); // hardware decoding
    box.reject();
    // A QPointer turns null when the question is deleted, which the last part of the test waits
    // for.
    QPointer<ZvWidgets::ZvMessageBox> question = box.restartBox();
    QVERIFY(question);

    // A change made and a second close while the question is open: nothing is saved again
    // and no second question appears.
    QComboBox* forward = box.playPage()->findChildren<QComboBox*>().value(0);
    // Index 3 is a different step from the stored default of 5 seconds, so a second save would
    // show up in the file.
    forward->setCurrentIndex(3);
    box.reject();
    QCOMPARE(box.restartBox(), question.data());
    QCOMPARE(box.findChildren<ZvWidgets::ZvMessageBox*>().size(), 1);
    QCOMPARE(FileValue("Play", "play_forward").toInt(), 5);

    question->done(ZvWidgets::ZvMessageBox::Middle_Button);
    QCOMPARE(box.result(), int(QDialog::Rejected));
    // The question goes away through the event loop rather than inside done(), hence the waiting
    // check.
    QTRY_VERIFY(!question);
    // The change made before the first close was saved by that close.
    QCOMPARE(FileValue("Advanced", "hardware_decode").toString(), QStringLiteral("true"));
}

// Reset changes the pages only; closing is what stores the result. The test starts from values
// that differ from the defaults in three places (a shortcut, a play step and the capture folder),
// checks that they survive the reset in the store and on disk, and then that reject() replaces
// them.
void TestSettingBox::resetThenClose()
{
    SettingManager* store = SettingManager::getInstance();
    QVariantMap shortcuts = DefaultGroup("ShortcutMac");
    shortcuts["start_pause"] = "Ctrl+P";
    store->SetGroupOption("ShortcutMac", shortcuts);
    QVariantMap play = DefaultGroup("Play");
    play["play_forward"] = 30;
    store->SetGroupOption("Play", play);
    // Both groups must be in the store and on disk before the box is built, since its pages are
    // filled from there.
    store->UpdateSettingOption();
    const QString elsewhere = ZvTest::TempHome() + QStringLiteral("/elsewhere");
    store->SetCaptureOutputPath(elsewhere);

    {
        // The box lives in its own scope, so the final checks run after it has been destroyed and
        // nothing depends on its widgets.
        SettingBox box(nullptr, {});
        QCOMPARE(box.capturePage()->GetOutputPath(), elsewhere);
        box.SlotClickedReset();
        QCOMPARE(box.shortcutPage()->GetOption().value("start_pause").toString(), QStringLiteral("Space"));
        // Reset alone stores nothing.
        QCOMPARE(store->GetShortcutOption().value("start_pause").toString(), QStringLiteral("Ctrl+P"));
        QCOMPARE(FileValue("Play", "play_forward").toInt(), 30);
        QCOMPARE(store->GetCaptureOutputPath(), elsewhere);
        box.reject();
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }
    QCOMPARE(FileValue("ShortcutMac", "start_pause").toString(), QStringLiteral("Space"));
    QCOMPARE(FileValue("Play", "play_forward").toInt(), 5);
    QCOMPARE(store->GetCaptureOutputPath(), SettingManager::GetRecordValue("capture_default").toString());
}

void TestSettingBox::setCurrentIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("shortcuts") << 3 << 3;
    QTest::newRow("advanced") << 4 << 4;
    // Indexes outside the pages, -1 and 5 here, are ignored: the dialog stays on page 2, where the
    // test put it.
    QTest::newRow("negative") << -1 << 2;
    QTest::newRow("past the end") << 5 << 2;
}

void TestSettingBox::setCurrentIndex()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    SettingBox box(nullptr, {});
    // Starting on 2 rather than 0 tells an ignored index apart from one that falls back to the
    // first page.
    box.SetCurrentIndex(2);
    // The tab list may take its selection a little later than the dialog changes page, so it is
    // polled.
    QTRY_COMPARE(box.tabList()->CurrentSelect(), 2);
    box.SetCurrentIndex(index);
    QCOMPARE(box.CurrentIndex(), expected);
    QTRY_COMPARE(box.tabList()->CurrentSelect(), expected);
    // Checked a second time because the event loop has now run, and a late signal from the tab
    // list could have moved the page back.
    QCOMPARE(box.CurrentIndex(), expected);
}

// The dialog hands the chosen language to its caller through GetSelectedLanguage and does not
// write it to the ini file.
void TestSettingBox::languageIsNotStored()
{
    SettingBox box(nullptr, {});
    const QList<QVariantMap> languages = ZvApplication::s_instance->GetLanguageList();
    QCOMPARE(languages.size(), 11);
    box.SetLanguage(QStringLiteral("German"), languages);
    QCOMPARE(box.GetSelectedLanguage(), QStringLiteral("German"));
    box.reject();
    QSettings ini(SettingIni(), QSettings::IniFormat);
    // Searches every key, so the language would be caught under any name.
    for (const QString& key : ini.allKeys())
        QVERIFY2(!ini.value(key).toString().contains("German"), qPrintable(key));
}

// A second click on the link while the dialog is open returns the same one. Once it is closed and
// deleted, the next click makes a new one, and there is never more than one AssocBox child.
void TestSettingBox::assocLinkOpensOneDialog()
{
    SettingBox box(nullptr, {});
    box.show();
    QVERIFY(!box.assocDialog());
    box.SlotClickedAssoc();
    QPointer<QDialog> first = box.assocDialog();
    QVERIFY(qobject_cast<AssocBox*>(first.data()));
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowModality(), Qt::WindowModal);
    box.SlotClickedAssoc();
    QCOMPARE(box.assocDialog(), first.data());
    QCOMPARE(box.findChildren<AssocBox*>().size(), 1);

    first->reject();
    // Deletion happens in the event loop, so the pointer is polled until it clears.
    QTRY_VERIFY(!first);
    QVERIFY(!box.assocDialog());
    box.SlotClickedAssoc();
    QVERIFY(box.assocDialog());
    QCOMPARE(box.findChildren<AssocBox*>().size(), 1);
    box.assocDialog()->reject();
    box.reject();
}

// Row 3 is "next" and row 4 "previous". Typing the key of another row is refused, the row gets its
// loaded key back and is marked with an error.
void TestSettingBox::keyTakenFromAnotherRow()
{
    ShortcutOption page;
    page.resize(500, 560);
    page.SetOption(DefaultGroup("ShortcutMac"));
    ZvWidgets::ZvShortcutEdit* next = page.edit(3);
    ZvWidgets::ZvShortcutEdit* previous = page.edit(4);
    // text() shows the key in the platform's own notation, so the expected text is converted too.
    // keySequence() compares the same on every platform.
    QCOMPARE(next->text(), QKeySequence("Ctrl+Right").toString(QKeySequence::NativeText));

    // An accepted change first: a fall back goes to the loaded value, not to this one.
    PressKeys(next, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(next->keySequence(), QKeySequence("Ctrl+N"));

    // Ctrl+Left belongs to row 4. Row 3 goes Ctrl+Right, Ctrl+N, then back to Ctrl+Right, skipping
    // the accepted Ctrl+N.
    PressKeys(next, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(next->text(), QKeySequence("Ctrl+Right").toString(QKeySequence::NativeText));
    QCOMPARE(next->keySequence(), QKeySequence("Ctrl+Right"));
    QCOMPARE(previous->keySequence(), QKeySequence("Ctrl+Left"));
    QCOMPARE(next->property("error").toBool(), true);
    QVERIFY(page.errorWidget());
    QVERIFY(page.errorWidget()->isVisible() || !page.isVisible());
    QCOMPARE(page.errorWidget()->textLabel()->text(),
             QStringLiteral("Shortcut conflicts with [Previous], please reassign"));
    QCOMPARE(page.GetOption().value("play_next").toString(), QStringLiteral("Ctrl+Right"));

    // Leaving a window-shortcut row clears its error state.
    QMetaObject::invokeMethod(next, "editingFinished");
    QCOMPARE(next->property("error").toBool(), false);
}

// IsConflict returns the row that already has the key, or -1 for none. An empty key matches
// nothing, and a row number outside 0 to 11 also gives -1.
void TestSettingBox::emptyKeysNeverConflict()
{
    ShortcutOption page;
    QVariantMap option = DefaultGroup("ShortcutMac");
    option["volume_up"] = QString();
    option["volume_down"] = QString();
    page.SetOption(option);
    QCOMPARE(page.IsConflict(5, QString()), -1);
    // Rows 5 and 6 are both empty, so comparing their texts alone would report a clash.
    QCOMPARE(page.IsConflict(5, page.edit(6)->text()), -1);
    QCOMPARE(page.IsConflict(5, page.edit(0)->text()), 0);
    QCOMPARE(page.IsConflict(12, page.edit(0)->text()), -1);
    QCOMPARE(page.IsConflict(-1, page.edit(0)->text()), -1);
    // Emptying a row while another is empty is no conflict.
    page.edit(5)->setText(QString());
    QVERIFY(!page.errorWidget());
    QCOMPARE(page.edit(5)->property("error").toBool(), false);
}

// A global hot key needs more than a bare letter or Shift with a letter. Those two rows are turned
// down by the page itself, without asking the registration function.
void TestSettingBox::globalRowRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("refusedByFunction");

    QTest::newRow("bare letter") << int(Qt::Key_K) << int(Qt::NoModifier) << false;
    QTest::newRow("shift and letter") << int(Qt::Key_K) << int(Qt::ShiftModifier) << false;
    QTest::newRow("refused by the system") << int(Qt::Key_K) << int(Qt::ControlModifier) << true;
}

// The refusal comes when editing finishes, not on the key press. The old key is then restored and
// registered again, so the hot key the user had keeps working.
void TestSettingBox::globalRowRefused()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, refusedByFunction);

    Registrar registrar;
    registrar.refused << QStringLiteral("Ctrl+K");
    ShortcutOption page;
    page.resize(500, 560);
    page.SetRegisterGlobalShortcut(registrar.func());
    page.SetOption(DefaultGroup("ShortcutMac"));
    // SetOption registers the stored keys itself, and those calls would spoil the comparison
    // below.
    registrar.calls.clear();

    ZvWidgets::ZvShortcutEdit* overlay = page.edit(10);
    PressKeys(overlay, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Until editing finishes the row still shows the new key.
    QVERIFY(overlay->keySequence() != QKeySequence("Alt+Z"));
    // Raising the signal by hand replaces moving the focus away.
    QMetaObject::invokeMethod(overlay, "editingFinished");

    QCOMPARE(overlay->keySequence(), QKeySequence("Alt+Z"));
    QCOMPARE(overlay->property("error").toBool(), true);
    QVERIFY(page.errorWidget());
    QCOMPARE(page.errorWidget()->textLabel()->text(), QStringLiteral("Shortcut conflict detected"));
    QList<QPair<QString, QString>> expected;
    // For Ctrl+K the list is Ctrl+K (refused) and then Alt+Z. For K or Shift+K it is Alt+Z alone.
    if (refusedByFunction)
        expected << qMakePair(QStringLiteral("subtitle_overlay"), QStringLiteral("Ctrl+K"));
    expected << qMakePair(QStringLiteral("subtitle_overlay"), QStringLiteral("Alt+Z"));
    QCOMPARE(registrar.calls, expected);
    QCOMPARE(page.GetOption().value("subtitle_overlay").toString(), QStringLiteral("Alt+Z"));
}

// An accepted global key becomes the new fall back, unlike in a window-shortcut row, which returns
// to the loaded value.
void TestSettingBox::globalRowAccepted()
{
    Registrar registrar;
    ShortcutOption page;
    page.SetRegisterGlobalShortcut(registrar.func());
    page.SetOption(DefaultGroup("ShortcutMac"));
    registrar.calls.clear();

    ZvWidgets::ZvShortcutEdit* toggle = page.edit(11);
    PressKeys(toggle, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QMetaObject::invokeMethod(toggle, "editingFinished");
    QCOMPARE(registrar.calls.size(), 1);
    QCOMPARE(registrar.calls[0], qMakePair(QStringLiteral("subtitle_toggle"), QStringLiteral("Ctrl+Shift+J")));
    QCOMPARE(toggle->property("error").toBool(), false);
    QCOMPARE(page.GetOption().value("subtitle_toggle").toString(), QStringLiteral("Ctrl+Shift+J"));

    // A later refusal falls back to this newly accepted key.
    registrar.refused << QStringLiteral("Alt+Y");
    PressKeys(toggle, Qt::Key_Y, Qt::AltModifier);
    // Called directly instead of through editingFinished, because the return value is checked:
    // false means the typed key was refused.
    QVERIFY(!page.ApplyGlobalShortcut(11, true));
    QCOMPARE(toggle->keySequence(), QKeySequence("Ctrl+Shift+J"));
    QCOMPARE(registrar.calls.last(), qMakePair(QStringLiteral("subtitle_toggle"), QStringLiteral("Ctrl+Shift+J")));

    // With no function a usable key is taken as it is.
    ShortcutOption bare;
    bare.SetOption(DefaultGroup("ShortcutMac"));
    PressKeys(bare.edit(10), Qt::Key_M, Qt::AltModifier);
    QVERIFY(bare.ApplyGlobalShortcut(10, true));
    QCOMPARE(bare.GetOption().value("subtitle_overlay").toString(), QStringLiteral("Alt+M"));
    // Row 0 is not a global row, so there is nothing to register and the call succeeds. Row 12
    // does not exist and fails.
    QVERIFY(bare.ApplyGlobalShortcut(0, true));
    QVERIFY(!bare.ApplyGlobalShortcut(12, true));
}

// A stored hot key that cannot be registered on opening only marks its row. No message appears,
// and the stored text is kept, so saving does not lose the user's choice.
void TestSettingBox::storedHotKeyUnregistrableAtOpen()
{
    Registrar registrar;
    registrar.refused << QStringLiteral("Alt+Q");
    ShortcutOption page;
    page.SetRegisterGlobalShortcut(registrar.func());
    page.SetOption(DefaultGroup("ShortcutMac"));
    QCOMPARE(page.edit(11)->property("error").toBool(), true);
    QCOMPARE(page.edit(10)->property("error").toBool(), false);
    QVERIFY(!page.errorWidget() || page.errorWidget()->isHidden());
    QCOMPARE(page.GetOption().value("subtitle_toggle").toString(), QStringLiteral("Alt+Q"));
}

// Keys are saved in portable text, not the platform's own notation, so the file reads back the
// same anywhere.
void TestSettingBox::savesPortableText()
{
    ShortcutOption page;
    QVariantMap option = DefaultGroup("ShortcutMac");
    option["full_screen"] = "Meta+Ctrl+F";
    option["window_top"] = "Ctrl+Return";
    page.SetOption(option);
    const QVariantMap saved = page.GetOption();
    // One entry for each of the twelve rows, including those left at their defaults.
    QCOMPARE(saved.size(), 12);
    QCOMPARE(saved.value("full_screen").toString(), QStringLiteral("Meta+Ctrl+F"));
    QCOMPARE(saved.value("window_top").toString(), QStringLiteral("Ctrl+Return"));
    QCOMPARE(saved.value("start_pause").toString(), QStringLiteral("Space"));
}

// Values read from a file arrive as text and values from the program as numbers; both must load. A
// step that is not offered, such as 7, becomes 5, and a fit outside the range, such as 3 or -1,
// becomes 0.
void TestSettingBox::playPageValues_data()
{
    QTest::addColumn<QVariant>("forward");
    QTest::addColumn<QVariant>("suit");
    QTest::addColumn<int>("savedForward");
    QTest::addColumn<int>("savedSuit");
    QTest::newRow("from file") << QVariant("10") << QVariant("1") << 10 << 1;
    QTest::newRow("typed") << QVariant(30) << QVariant(2) << 30 << 2;
    QTest::newRow("step nobody offers") << QVariant("7") << QVariant("3") << 5 << 0;
    QTest::newRow("negative fit") << QVariant(15) << QVariant(-1) << 15 << 0;
    QTest::newRow("absent") << QVariant() << QVariant() << 5 << 0;
}

void TestSettingBox::playPageValues()
{
    QFETCH(QVariant, forward);
    QFETCH(QVariant, suit);
    QFETCH(int, savedForward);
    QFETCH(int, savedSuit);
    PlayOption page;
    QVariantMap option{{"play_backward", "15"}, {"play_pause", "false"}};
    // An invalid variant marks a key to leave out entirely, which is not the same as storing an
    // empty value under it.
    if (forward.isValid())
        option["play_forward"] = forward;
    if (suit.isValid())
        option["suit_type"] = suit;
    page.SetOption(option);
    const QVariantMap saved = page.GetOption();
    // The text "10" must come back as the number 10, so the type is checked as well as the value.
    QCOMPARE(saved.value("play_forward").userType(), int(QMetaType::Int));
    QCOMPARE(saved.value("play_forward").toInt(), savedForward);
    QCOMPARE(saved.value("play_backward").toInt(), 15);
    QCOMPARE(saved.value("suit_type").toInt(), savedSuit);
    QCOMPARE(saved.value("play_pause").userType(), int(QMetaType::Bool));
    QCOMPARE(saved.value("play_pause").toBool(), false);
}

void TestSettingBox::advancedPageValues_data()
{
    QTest::addColumn<QVariantMap>("option");
    QTest::addColumn<bool>("clickStable");
    QTest::addColumn<bool>("containerShown");
    QTest::addColumn<QVariantMap>("saved");
    QTest::newRow("defaults") << QVariantMap{{"dll_index", "0"}, {"subtitle_index", "0"}, {"hardware_decode", "false"}}
                              << false << false
                              << QVariantMap{{"dll_index", 0}, {"subtitle_index", 0}, {"hardware_decode", false}};
    // The page has two engine choices, so a stored 2 selects the second and is saved as 1.
    QTest::newRow("engine 2 saved as 1")
        << QVariantMap{{"dll_index", "2"}, {"subtitle_index", "1"}, {"hardware_decode", "true"}} << false << true
        << QVariantMap{{"dll_index", 1}, {"subtitle_index", 1}, {"hardware_decode", true}};
    // Choosing the stable engine hides the extra options but does not clear them: subtitle_index
    // stays 1 and hardware_decode stays true.
    QTest::newRow("stable keeps hidden values")
        << QVariantMap{{"dll_index", 1}, {"subtitle_index", 1}, {"hardware_decode", true}} << true << false
        << QVariantMap{{"dll_index", 0}, {"subtitle_index", 1}, {"hardware_decode", true}};
    QTest::newRow("subtitle out of range")
        << QVariantMap{{"dll_index", "1"}, {"subtitle_index", "4"}} << false << true
        << QVariantMap{{"dll_index", 1}, {"subtitle_index", 0}, {"hardware_decode", false}};
}

void TestSettingBox::advancedPageValues()
{
    QFETCH(QVariantMap, option);
    QFETCH(bool, clickStable);
    QFETCH(bool, containerShown);
    QFETCH(QVariantMap, saved);
    AdvancedOption page;
    page.SetOption(option);
    if (clickStable)
        Radio(&page, 0)->click();
    // isVisibleTo works on a page that is never shown; isVisible would be false in every row.
    QCOMPARE(page.engineOptions()->isVisibleTo(&page), containerShown);
    const QVariantMap got = page.GetOption();
    QCOMPARE(got, saved);
    // Comparing variants can convert between types such as bool and int, so the types are checked
    // separately.
    QCOMPARE(got.value("dll_index").userType(), int(QMetaType::Int));
    QCOMPARE(got.value("hardware_decode").userType(), int(QMetaType::Bool));
}

void TestSettingBox::generalAndCaptureRoundTrip()
{
    GeneralOption general;
    // Mixes text and real booleans, as both kinds must come back as booleans.
    const QVariantMap option{{"auto_run", "true"},      {"remember_spot", "false"}, {"window_float", true},
                             {"exit_program", "true"},  {"clear_record", "false"},  {"remember_size", "true"}};
    general.SetOption(option);
    const QVariantMap saved = general.GetOption();
    QCOMPARE(saved.keys(), option.keys());
    for (const QString& key : option.keys()) {
        QCOMPARE(saved.value(key).userType(), int(QMetaType::Bool));
        QCOMPARE(saved.value(key).toBool(), option.value(key).toBool());
    }
    // Absent keys read as off.
    general.SetOption({});
    for (const QVariant& value : general.GetOption())
        QCOMPARE(value.toBool(), false);

    CaptureOption capture;
    capture.SetOption({{"image_format", "6"}});
    QCOMPARE(capture.GetOption().value("image_format"), QVariant(6));
    // An unusable index leaves the current choice alone, so 9 and -1 both keep the 6 set before.
    capture.SetOption({{"image_format", 9}});
    QCOMPARE(capture.GetOption().value("image_format"), QVariant(6));
    capture.SetOption({{"image_format", -1}});
    QCOMPARE(capture.GetOption().value("image_format"), QVariant(6));
    // A new page has no earlier choice, so the refused 7 leaves it at 0. Together with the
    // accepted 6 this fixes the upper limit.
    CaptureOption fresh;
    fresh.SetOption({{"image_format", "7"}});
    QCOMPARE(fresh.GetOption().value("image_format"), QVariant(0));

    SysMenuOption menu;
    menu.SetOption(SettingManager::GetDefaultSysMenuOption());
    const QVariantMap menus = menu.GetOption();
    QCOMPARE(menus.size(), 6);
    for (const QVariant& value : menus)
        QCOMPARE(value, QVariant(true));
}

// A chosen folder whose last part is the product name, in any case, gets "/Screenshots" added and
// keeps its own spelling. The name further up the path does not count. The empty product rows
// matter because the last part of "/" is empty too and must not be taken for a match.
void TestSettingBox::captureFolderRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product folder") << "/home/u/Pictures/RlPlayer" << "RlPlayer" << "/home/u/Pictures/RlPlayer/Screenshots";
    QTest::newRow("other case") << "/home/u/Pictures/rlplayer" << "RlPlayer" << "/home/u/Pictures/rlplayer/Screenshots";
    QTest::newRow("other folder") << "/home/u/Videos" << "RlPlayer" << "/home/u/Videos";
    QTest::newRow("product inside the path") << "/home/RlPlayer/shots" << "RlPlayer" << "/home/RlPlayer/shots";
    QTest::newRow("root, empty product") << "/" << "" << "/";
    QTest::newRow("any folder, empty product") << "/home/u/Pictures" << "" << "/home/u/Pictures";
}

void TestSettingBox::captureFolderRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, product);
    QFETCH(QString, expected);
    QCOMPARE(SettingPage::CaptureFolderFor(chosen, product), expected);
}

void TestSettingBox::captureChooserSlot()
{
    const QString product = qApp->property("product_name").toString();
    QVERIFY(!product.isEmpty());
    ScriptedCaptureOption page;
    page.SetOutputPath(QStringLiteral("/old"));
    // An empty answer must leave the earlier path in place.
    page.answer = QString();
    page.SlotSelectPath();
    QCOMPARE(page.GetOutputPath(), QStringLiteral("/old"));
    // Upper case checks that the slot follows the same rule as CaptureFolderFor, ignoring case.
    page.answer = QStringLiteral("/media/") + product.toUpper();
    page.SlotSelectPath();
    QCOMPARE(page.GetOutputPath(), page.answer + QStringLiteral("/Screenshots"));
    page.answer = QStringLiteral("/media/shots");
    page.SlotSelectPath();
    QCOMPARE(page.GetOutputPath(), QStringLiteral("/media/shots"));
}

// With no languages the selection is an empty string; with a list the first entry is selected. A
// name that differs only in case still leaves "French", spelled as in the list.
void TestSettingBox::languageList()
{
    GeneralOption page;
    page.SetLanguageList({});
    QCOMPARE(page.GetSelectedLanguage(), QString());
    page.SetLanguageList({{{"name", "English"}, {"show_name", "English"}}, {{"name", "French"}, {"show_name", "Français"}}});
    QCOMPARE(page.GetSelectedLanguage(), QStringLiteral("English"));
    page.SetSelectedLanguage(QStringLiteral("French"));
    QCOMPARE(page.GetSelectedLanguage(), QStringLiteral("French"));
    page.SetSelectedLanguage(QStringLiteral("french"));
    QCOMPARE(page.GetSelectedLanguage(), QStringLiteral("French"));
}

// The switch takes effect on the click itself, without waiting for a save, and a new page works
// out its state from the types claimed at that moment.
void TestSettingBox::defaultPlayerSwitch()
{
    auto claimed = [] {
        // A new manager on each call reads the current state instead of one remembered from before
        // the click.
        AssocManager manager(nullptr);
        QStringList names = manager.GetAssocExts();
        names.sort();
        return names;
    };
    QStringList all = ZvAV::GetAllVideoSuffix(false) + ZvAV::GetAllAudioSuffix(false);
    all.sort();
    // A suffix may be in both the video and the audio list, and would otherwise be expected twice.
    all.removeDuplicates();

    GeneralOption page;
    page.SetOption({});
    QPushButton* defaultSwitch = Switches(&page).last();
    QCOMPARE(defaultSwitch->isChecked(), !claimed().isEmpty());
    // The starting state is not fixed, so the switch is turned off first to make the next click
    // mean on.
    if (defaultSwitch->isChecked())
        defaultSwitch->click();
    QCOMPARE(claimed(), QStringList());

    // On: every supported type at once, before any dialog closes.
    defaultSwitch->click();
    QCOMPARE(claimed(), all);
    // SetOption gets an empty map, so the checked state can only come from the claimed types.
    GeneralOption fresh;
    fresh.SetOption({});
    QVERIFY(Switches(&fresh).last()->isChecked());

    // Off: none.
    defaultSwitch->click();
    QCOMPARE(claimed(), QStringList());
    GeneralOption third;
    third.SetOption({});
    QVERIFY(!Switches(&third).last()->isChecked());
}

int main(int argc, char** argv)
{
    // Runs before the application object is created, while the other setup steps need that object
    // and follow it.
    AssocSandbox::PrepareDesktop();
    ZvApplication app(argc, argv);
    // Decides the folder of setting.ini, so it has to come before anything that reads or writes
    // settings.
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    app.InitProduct(QStringLiteral("domestic"));
    AssocSandbox::InstallDesktopFile();
    // Texts are compared as the English source.
    app.SetCurrentLanguage(QStringLiteral("English"));
    ZvUtils::LoggerObject::InitLogger("settingbox.log", ZvTest::TempHome().toUtf8().constData());
    TestSettingBox tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_settingbox.moc"
