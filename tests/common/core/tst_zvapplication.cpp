// The application object, languages and themes, and the data the program ships, on one
// ZvApplication that lives for the whole program (as in the player).
#include "TestSupport.h"

#include "ZvApplication.h"
#include "ZvMultiLang.h"
#include "ZvMultiSkin.h"

#include "ZvDialog.h"
#include "ZvDialogBar.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvJsonReader.h"
#include "ZvMainWindow.h"
#include "ZvMessageBox.h"
#include "ZvRangeSlider.h"
#include "ZvSystem.h"
#include "ZvTransWidget.h"
#include "ZvWidgetUtils.h"
#include "ZvWindowBar.h"

#include <QDirIterator>
#include <QFileOpenEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTextCodec>
#include <QTranslator>
#include <QXmlStreamReader>

#include <private/qlocale_p.h>

using namespace ZvUtils;

namespace {

// Stands in for the system locale while it lives.
class FakeSystemLocale : public QSystemLocale
{
public:
    // The QSystemLocale base registers the object as Qt's system locale on construction and
    // withdraws it on destruction, so the scope of the object is the time the fake is in force.
    explicit FakeSystemLocale(const QString& name) : m_name(name) {}
    // An invalid answer to every query makes QLocale take its data from fallbackUiLocale() instead
    // of the machine's settings.
    QVariant query(QueryType, QVariant) const override { return QVariant(); }
    QLocale fallbackUiLocale() const override
    {
        return m_name == QLatin1String("C") ? QLocale::c() : QLocale(m_name);
    }

private:
    QString m_name;
};

// Counts the language changes a window receives.
class LanguageWindow : public QWidget
{
public:
    // One language switch can bring several events, so the tests compare this with zero and not
    // with an exact number.
    int changes = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(e);
    }
};

// Grows only while CollectMessages is installed. Clear it before installing the handler, or texts
// of an earlier run are judged again.
QStringList g_messages;
// Holds what qInstallMessageHandler returned. CollectMessages calls it unconditionally, so it has
// to be set before a message arrives.
QtMessageHandler g_previousHandler = nullptr;

// Keeps everything above debug level and passes each message on, debug included, so the test log
// still shows it.
void CollectMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg)
        g_messages.append(text);
    g_previousHandler(type, context, text);
}

// The stored theme and the stored language are plain files in the cache folder, named "theme" and
// "language". Tests write or delete them to set up what the application finds at its start.
QString CachePath(const QString& name)
{
    return ZvFilePath::GetCacheDirPath() + QLatin1Char('/') + name;
}

// Replaces the whole file. It is closed when the function returns, so a reader called next sees
// the full text. QVERIFY leaves only this helper on failure: the test is marked failed, but the
// caller runs on.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Returns the source text itself when no installed translator knows it, which is how
// switchLanguage recognises that no language is loaded.
QString Translate(const char* text)
{
    return QCoreApplication::translate("WidgetsTranslate", text);
}

} // namespace

// All tests work on the one application made in main(), so theme, language, properties and cache
// files carry over from one to the next. QtTest runs the slots in the order they are declared, and
// beforeAndWithoutProduct needs to be first. A test that depends on a certain start state sets it
// up itself.
class TestZvApplication : public QObject
{
    Q_OBJECT

    ZvApplication* app() { return ZvApplication::s_instance; }
    QString tamor() { return ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json"); }

private slots:
    // QtTest calls this after every test function and every data row, failed ones included, so a
    // file left next to the program cannot change the answers of a later row.
    void cleanup()
    {
        QFile::remove(tamor());
        QFile::remove(ZvFilePath::GetAppDirPath() + QStringLiteral("/channel.conf"));
    }

    // Runs first: nothing is set before InitProduct, and a missing or broken product.json
    // sets no product key.
    void beforeAndWithoutProduct()
    {
        // Before an edition is known the paths are bare roots; InitProduct adds the edition's or
        // the theme's name to them.
        QCOMPARE(app()->GetConfDomainPath(), QStringLiteral(":/res/conf/"));
        QCOMPARE(app()->GetSkinThemePath(), QStringLiteral(":/res/skin/"));
        QCOMPARE(app()->GetPID(), QString());
        QVERIFY(!app()->property("app_version").isValid());

        // Both names go through the full start. The domain is recorded even though no product
        // could be read for it, while the keys that come from product.json stay unset.
        for (const QString& domain : {QStringLiteral("no_such_edition"), QStringLiteral("fixture_invalid")}) {
            app()->InitProduct(domain);
            QCOMPARE(app()->property("domain").toString(), domain);
            QCOMPARE(app()->GetPID(), QString());
            QVERIFY(!app()->property("product_name").isValid());
            QVERIFY(!app()->property("pid_linux").isValid());
            // Theme and language fall back: no stored theme and no default give "dark"; the
            // language is the one stored by the first run.
            QCOMPARE(app()->GetCurrentTheme(), QStringLiteral("dark"));
            QCOMPARE(app()->GetSkinThemePath(), QStringLiteral(":/res/skin/dark"));
            QVERIFY(!app()->styleSheet().isEmpty());
            QCOMPARE(app()->property("app_version").toString(), QStringLiteral(ZV_TEST_APP_VERSION));
        }
        QCOMPARE(app()->GetCurrentLanguage(),
                 ZvMultiLang::MatchLocale(app()->GetLanguageList(), QLocale::system().name()));
    }

    void productProperties()
    {
        // A stored choice wins over the edition's defaults, and the test before this one has left
        // both files behind. Without removing them the defaults checked at the end would not be
        // used.
        QFile::remove(CachePath(QStringLiteral("theme")));
        QFile::remove(CachePath(QStringLiteral("language")));
        // Has to exist before InitProduct, which sets the channel property. The line end is
        // deliberate: the expected channel below is computed from the text with its line end.
        WriteText(ZvFilePath::GetAppDirPath() + QStringLiteral("/channel.conf"), "web\n");
        app()->InitProduct(QStringLiteral("fixture"));

        QCOMPARE(app()->property("domain").toString(), QStringLiteral("fixture"));
        QCOMPARE(app()->GetConfDomainPath(), QStringLiteral(":/res/conf/fixture"));
        QCOMPARE(app()->GetInfoDomainPath(), QStringLiteral(":/res/Info/fixture"));
        QCOMPARE(app()->GetPID(), QStringLiteral("fixlnx"));
        // Keys no part of the program knows still become properties, with their JSON type.
        QCOMPARE(app()->property("zz_unknown_key").toString(), QStringLiteral("kept"));
        QCOMPARE(app()->property("zz_number").toInt(), 7);
        QCOMPARE(app()->property("app_title").toString(), QStringLiteral("Fixture Player"));
        QCOMPARE(app()->property("app_version").toString(), QStringLiteral(ZV_TEST_APP_VERSION));
#if defined(Q_PROCESSOR_ARM_64)
        QCOMPARE(app()->property("arch").toString(), QStringLiteral("arm64"));
#else
        QCOMPARE(app()->property("arch").toString(), QStringLiteral("x64"));
#endif
        QCOMPARE(app()->property("os_arch").toString(), ZvSystem::GetHardwareCpuArchitecture());
        // The product name reaches identity and channel without its white space.
        QCOMPARE(app()->property("pc_id").toString(), ZvSystem::GetPCID(QStringLiteral("Fx"), QStringLiteral("FixPlayer2")));
        QCOMPARE(app()->property("channel").toString(),
                 ZvSystem::GetChannel(QStringLiteral("Fx"), QStringLiteral("FixPlayer2"), QStringLiteral("web\n")));
        QVERIFY(app()->property("pc_name").toString().size() <= 30);
        QVERIFY(!app()->property("kernel_version").toString().contains(QLatin1Char('.')));
        QCOMPARE(app()->property("sys_version").toString(), ZvSystem::GetSystemVersion());
        // The deployment settings are a generated JSON resource with every key.
        const QJsonObject deploy = ZvUtils::ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/zvcore/deploy.json"));
        // The exact size goes with the list of names below: a key added to the resource fails here
        // until it is listed too.
        QCOMPARE(deploy.size(), 7);
        for (const char* key : {"key", "sign_key", "conf_key", "conf_iv", "test_server", "formal_server", "update_server"}) {
            // A missing key gives a value that is not a string, so this catches both an absent key
            // and one of the wrong type, and the message names it.
            QVERIFY2(deploy.value(QLatin1String(key)).isString(), key);
            QCOMPARE(app()->property(key).toString(), deploy.value(QLatin1String(key)).toString());
        }

        // The edition's defaults start theme and language, and are stored.
        QCOMPARE(app()->GetCurrentTheme(), QStringLiteral("fixture"));
        QCOMPARE(app()->property("theme").toString(), QStringLiteral("fixture"));
        QCOMPARE(app()->GetCurrentLanguage(), QStringLiteral("German"));
        QCOMPARE(app()->property("language").toString(), QStringLiteral("German"));
        // Read back from the files, because the next start takes its choice from there and not
        // from the properties.
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("language"))), QStringLiteral("German"));
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("theme"))), QStringLiteral("fixture"));
        QCOMPARE(Translate("Cancel"), QStringLiteral("Abbrechen"));
        QCOMPARE(app()->styleSheet(), ZvMultiSkin::BuildStyleSheet(QStringLiteral("fixture")));
    }

    // The number 1, the text "1" and true turn a switch on; 2 and "yes" do not, and key names are
    // case sensitive. The "malformed" row lacks its closing brace, so nothing is taken from it
    // although "dev": 1 can be read in the text.
    void devAndProxySwitches_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("dev");
        QTest::addColumn<bool>("proxy");
        QTest::newRow("number 1") << QByteArray(R"({"dev": 1})") << true << false;
        QTest::newRow("text 1") << QByteArray(R"({"dev": "1"})") << true << false;
        QTest::newRow("true") << QByteArray(R"({"dev": true, "proxy": true})") << true << true;
        QTest::newRow("2") << QByteArray(R"({"dev": 2, "proxy": 2})") << false << false;
        QTest::newRow("yes") << QByteArray(R"({"dev": "yes", "proxy": "yes"})") << false << false;
        QTest::newRow("proxy only") << QByteArray(R"({"proxy": 1})") << false << true;
        QTest::newRow("key case") << QByteArray(R"({"Dev": 1, "PROXY": 1})") << false << false;
        QTest::newRow("malformed") << QByteArray(R"({"dev": 1)") << false << false;
        QTest::newRow("array") << QByteArray(R"([1])") << false << false;
        QTest::newRow("empty") << QByteArray() << false << false;
    }

    void devAndProxySwitches()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, dev);
        QFETCH(bool, proxy);
        // Both must be off before the file is written, or a row expecting true could pass on
        // something left by the row before it.
        QVERIFY(!app()->isDev());
        QVERIFY(!app()->isProxy());
        WriteText(tamor(), content);
        QCOMPARE(app()->isDev(), dev);
        QCOMPARE(app()->isProxy(), proxy);
        // Read anew on every call: removing the file while running turns both off.
        QVERIFY(QFile::remove(tamor()));
        QVERIFY(!app()->isDev());
        QVERIFY(!app()->isProxy());
    }

    void fileOpenAndActivationEvents()
    {
        QSignalSpy open(app(), SIGNAL(SignalOpenFileEvent(QString)));
        QSignalSpy activate(app(), SIGNAL(SignalAppActivateEvent()));
        QFileOpenEvent openEvent(QStringLiteral("/tmp/a clip #1.mp4"));
        // The base application acts on neither event and says so; our override keeps its answer.
        QCOMPARE(QCoreApplication::sendEvent(app(), &openEvent), false);
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.first().first().toString(), QStringLiteral("/tmp/a clip #1.mp4"));
        QCOMPARE(activate.count(), 0);

        QEvent activation(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(app(), &activation);
        QCOMPARE(activate.count(), 1);
        QCOMPARE(open.count(), 1);

    }

    // The order of choice is stored name, then the edition's default, then the system locale, then
    // English. An empty "stored" column means that there is no file at all.
    void startLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultLanguage");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_GB") << "" << "" << "en_GB" << "English";
        QTest::newRow("zh_CN") << "" << "" << "zh_CN" << "Chinese";
        QTest::newRow("zh_TW") << "" << "" << "zh_TW" << "ChineseTW";
        // The list has a single Portuguese entry, so the territory BR does not matter here. For
        // Chinese it does: CN and TW lead to different entries.
        QTest::newRow("pt_BR") << "" << "" << "pt_BR" << "Portuguese";
        QTest::newRow("nb_NO matches nothing") << "" << "" << "nb_NO" << "English";
        QTest::newRow("C matches nothing") << "" << "" << "C" << "English";
        QTest::newRow("default over locale") << "" << "Chinese" << "en_GB" << "Chinese";
        QTest::newRow("stored over default") << "German" << "Chinese" << "zh_CN" << "German";
        // A stored name is not checked against the language list. It is kept as it is, ahead of
        // the valid default "Chinese".
        QTest::newRow("stale stored name") << "Klingon" << "Chinese" << "en_GB" << "Klingon";
        // A file written by hand (echo German > language) ends in a line end.
        QTest::newRow("stored with a line end") << "German\n" << "Chinese" << "zh_CN" << "German";
        QTest::newRow("stored with blanks") << " \tFrench \r\n" << "" << "en_GB" << "French";
        // Far longer than any name: not read whole, and not taken as a name.
        QTest::newRow("huge file") << QString(8 * 1024 * 1024, QLatin1Char('G')) << "Chinese" << "en_GB" << "Chinese";
    }

    // Puts the stored file in place, starts the language under a fake system locale and checks the
    // result in the getter, the property and the file. The "huge file" row stores 8 * 1024 * 1024
    // = 8388608 letters and must end at the default.
    void startLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultLanguage);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // Leaves no current language, so that InitLanguage has a change to make. The rows nb_NO
        // and C both end in English, and setting the current name again writes no file. It must
        // come before the stored file is prepared, because the empty name is itself written to
        // that file.
        app()->SetCurrentLanguage(QString());
        if (stored.isEmpty())
            QFile::remove(CachePath(QStringLiteral("language")));
        else
            WriteText(CachePath(QStringLiteral("language")), stored.toUtf8());
        {
            // The block ends the fake right after InitLanguage, so the checks below run under the
            // real system locale again.
            FakeSystemLocale fake(locale);
            // Shows that the fake is really in force; otherwise a row could pass because of the
            // machine's own locale.
            QCOMPARE(QLocale::system().name(), locale);
            app()->InitLanguage(defaultLanguage);
        }
        QCOMPARE(app()->GetCurrentLanguage(), expected);
        QCOMPARE(app()->property("language").toString(), expected);
        // Whatever the source of the choice, the name ends up stored. For "German\n" the file must
        // read back as "German".
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("language"))), expected);
        QCOMPARE(app()->GetLanguageList().size(), 11);
        // A name outside the list has no entry to take the code from, and the answer is then "en".
        if (expected == QLatin1String("Klingon"))
            QCOMPARE(app()->GetCurrentAppleLanguage(), QStringLiteral("en"));
    }

    void switchLanguage()
    {
        app()->SetCurrentLanguage(QStringLiteral("German"));
        QCOMPARE(Translate("Cancel"), QStringLiteral("Abbrechen"));
        // This context belongs to Qt's own text fields, so it shows that Qt's words change with
        // the language and not just the program's.
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), QStringLiteral("Alles auswählen"));
        QCOMPARE(app()->GetCurrentAppleLanguage(), QStringLiteral("de"));

        LanguageWindow window;
        window.show();
        // Showing the window brings events of its own. They are handled before the counter is
        // reset, so that what is counted next comes from the switch.
        QCoreApplication::processEvents();
        window.changes = 0;
        app()->SetCurrentLanguage(QStringLiteral("Japanese"));
        // The application posts the change to its windows, so it arrives only once the event loop
        // runs, which QTRY_VERIFY does while it waits.
        QTRY_VERIFY(window.changes > 0);
        QCOMPARE(Translate("Cancel"), QStringLiteral("キャンセル"));
        QCOMPARE(Translate("Yes"), QStringLiteral("はい"));
        QCOMPARE(app()->GetCurrentLanguage(), QStringLiteral("Japanese"));
        QCOMPARE(app()->property("language").toString(), QStringLiteral("Japanese"));
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("language"))), QStringLiteral("Japanese"));

        // The same name again touches nothing: no file, no event.
        QVERIFY(QFile::remove(CachePath(QStringLiteral("language"))));
        // Change events still pending from the first switch to Japanese must be used up here, or
        // they would be counted against the second call.
        QCoreApplication::processEvents();
        window.changes = 0;
        app()->SetCurrentLanguage(QStringLiteral("Japanese"));
        QCoreApplication::processEvents();
        QCOMPARE(window.changes, 0);
        QVERIFY(!QFile::exists(CachePath(QStringLiteral("language"))));
        QCOMPARE(Translate("Cancel"), QStringLiteral("キャンセル"));

        // The empty name is carried out: source texts, and an empty stored name.
        app()->SetCurrentLanguage(QString());
        QCOMPARE(Translate("Cancel"), QStringLiteral("Cancel"));
        // Existence is checked apart from the content, since an empty text alone would not show
        // that the file was written.
        QVERIFY(QFile::exists(CachePath(QStringLiteral("language"))));
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("language"))), QString());
    }

    // Complements startLanguage by calling the matching directly. The territory AT has no entry,
    // yet de_AT finds German; names that are no language, and the empty name, end in English.
    void localeMatching_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de_AT") << "de_AT" << "German";
        QTest::newRow("ja_JP") << "ja_JP" << "Japanese";
        QTest::newRow("POSIX") << "POSIX" << "English";
        QTest::newRow("c lower") << "c" << "English";
        QTest::newRow("empty") << "" << "English";
    }

    void localeMatching()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(ZvMultiLang::MatchLocale(app()->GetLanguageList(), locale), expected);
    }

    void parseAndReplaceVariables_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("simple") << "@define button_radius 6px;" << "border-radius: @button_radius;"
                                << "border-radius: 6px;";
        QTest::newRow("later wins") << "@define a 1px; @define a 2px;" << "x: @a;" << "x: 2px;";
        // A value may not contain blanks. "rgba(1, 2, 3, 4)" has some, so no variable comes about
        // and @a stays in the sheet; written as rgba(1,2,3,4) it has none.
        QTest::newRow("space in value defines nothing") << "@define a rgba(1, 2, 3, 4);" << "x: @a;" << "x: @a;";
        // The longest run of name characters counts. @abcd stays although @abc is defined, and in
        // "@a-@ab" the hyphen ends the first name, which gives "1px-2px".
        QTest::newRow("whole names only") << "@define a 1px; @define ab 2px; @define abc 3px;"
                                          << "@ab @a @abc @abcd @a-@ab" << "2px 1px 3px @abcd 1px-2px";
        // Replacing is a single pass: @a becomes "@b" and is left so, while the @b written in the
        // sheet becomes 9px. A second pass would give "9px 9px".
        QTest::newRow("values not searched again") << "@define a @b; @define b 9px;" << "@a @b" << "@b 9px";
        QTest::newRow("no variables") << "" << "x: @a;" << "x: @a;";
    }

    void parseAndReplaceVariables()
    {
        QFETCH(QString, style);
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        // Changes the sheet in place, so the variable read from the row is also the result
        // compared below.
        replaceVariables(sheet, parseDefines(style.toStdString()));
        QCOMPARE(sheet, expected);
    }

    void styleSheetOfATheme()
    {
        // Sheets are UTF-8 also under a locale with another encoding.
        QTextCodec* localeCodec = QTextCodec::codecForLocale();
        // Read as Latin-1, the two UTF-8 bytes of "é" would become two characters, and the
        // comparison with "café" below would fail.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        // A failing QCOMPARE returns at once, so the old codec is put back by the guard and not by
        // a last line that might not be reached.
        auto restore = qScopeGuard([localeCodec] { QTextCodec::setCodecForLocale(localeCodec); });
        // The names include "missing", which has no sheet: the list is not filtered by what
        // exists, and it is BuildStyleSheet that skips the gap. "linux" is the platform's own
        // sheet at the end.
        QCOMPARE(ZvMultiSkin::SheetNames(QStringLiteral("fixture")),
                 (QStringList{"first", "missing", "second", "linux"}));
        // Sheets in order, the missing one skipped, the platform sheet last, mac.qss never;
        // images pointed into the theme; variables by whole name; UTF-8 kept.
        const QString expected = QString::fromUtf8(
            "/* first — café 中文 */\n"
            "A { margin: 3px; padding: 2px; color: rgba(1,2,3,4); border: @spaced; width: @undefined; "
            "image: url(:/res/skin/fixture/resources/core/logo.png); }\n"
            "B { margin: 3px2px; background: url(:/res/skin/fixture/resources/common/x.png); }\n"
            "C { margin: 3px; }\n");
        // Names without a variable, such as @undefined, stay in the text as they are instead of
        // turning into an empty value.
        QCOMPARE(ZvMultiSkin::BuildStyleSheet(QStringLiteral("fixture")), expected);
        // A folder without qss.json is no theme.
        QVERIFY(!ZvMultiSkin::HasTheme(QStringLiteral("noqss")));
        QCOMPARE(ZvMultiSkin::BuildStyleSheet(QStringLiteral("noqss")), QString());
        QCOMPARE(ZvMultiSkin::SheetNames(QStringLiteral("light")), (QStringList{"core", "common", "main", "linux"}));
    }

    void startAndSwitchTheme_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // The order of choice is stored theme, then the default, then "dark". Unlike a stored
        // language, a stored theme is used only when it exists: "noqss" gives way to the default
        // "fixture", and "gone", with no default, to "dark".
        QTest::addColumn<QString>("defaultTheme");
        QTest::addColumn<QString>("expected");
        // The null array stands for "no file"; startAndSwitchTheme asks for isNull(), so an empty
        // but non-null array would write an empty file instead.
        QTest::newRow("nothing") << QByteArray() << "" << "dark";
        QTest::newRow("default") << QByteArray() << "fixture" << "fixture";
        QTest::newRow("stored over default") << QByteArray("light") << "dark" << "light";
        QTest::newRow("stored without qss.json") << QByteArray("noqss") << "fixture" << "fixture";
        QTest::newRow("stored removed theme") << QByteArray("gone") << "" << "dark";
        QTest::newRow("stored with a line end") << QByteArray("light\n") << "" << "light";
        QTest::newRow("stored with blanks") << QByteArray("  light\r\n\n") << "dark" << "light";
    }

    void startAndSwitchTheme()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, defaultTheme);
        QFETCH(QString, expected);
        // Start from a theme none of the rows expects.
        app()->SetCurrentTheme(QStringLiteral("fixture"));
        // Starts at "light" when "dark" is expected and at "dark" otherwise, so InitSkin has a
        // real change to make in every row. Setting a theme also stores it, so this has to come
        // before the row's own file is prepared.
        app()->SetCurrentTheme(expected == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark"));
        if (stored.isNull())
            QFile::remove(CachePath(QStringLiteral("theme")));
        else
            WriteText(CachePath(QStringLiteral("theme")), stored);
        app()->InitSkin(defaultTheme);
        QCOMPARE(app()->GetCurrentTheme(), expected);
        QCOMPARE(app()->property("theme").toString(), expected);
        QCOMPARE(ZvFilePath::ReadFileData(CachePath(QStringLiteral("theme"))), expected);
        // Ties the sheet that is applied to the theme that is reported, so a name changed without
        // its sheet would fail.
        QCOMPARE(app()->styleSheet(), ZvMultiSkin::BuildStyleSheet(expected));
        QCOMPARE(app()->GetSkinThemePath(), QStringLiteral(":/res/skin/") + expected);

        // Names without a tree, the empty name and the current name change nothing.
        QFile::remove(CachePath(QStringLiteral("theme")));
        // The stored file was just deleted, so a name that is wrongly accepted shows twice: in the
        // current theme and as a new file. The empty name is refused here, whereas
        // SetCurrentLanguage carries it out.
        for (const QString& name : {QString(), QStringLiteral("noqss"), QStringLiteral("gone"), expected}) {
            app()->SetCurrentTheme(name);
            QCOMPARE(app()->GetCurrentTheme(), expected);
            QVERIFY(!QFile::exists(CachePath(QStringLiteral("theme"))));
        }
    }

    void shippedLanguageList()
    {
        // Checks every field and the order of the entries. Both Chinese entries have the
        // locale_language "Chinese", so they differ there only by the locale_name, "tw" against
        // "cn".
        const QJsonArray list =
            ZvUtils::ZvJsonReader::ParseJsonFileToArray(QStringLiteral(":/res/conf/common/language.json"));
        const QStringList expected = {
            "English|English|English|en|en",       "German|Deutsch|German|de|de",
            "French|Français|French|fr|fr",        "ChineseTW|繁體中文|Chinese|tw|tw",
            "Japanese|日本語|Japanese|ja|ja",      "Spanish|Español|Spanish|es|es",
            "Korean|한국어|Korean|ko|ko",          "Polish|Polski|Polish|pl|pl",
            "Portuguese|Português|Portuguese|pt|pt", "Chinese|简体中文|Chinese|cn|cn",
            "Italian|Italiano|Italian|it|it"};
        QStringList actual;
        for (const QJsonValue& v : list) {
            const QJsonObject o = v.toObject();
            QStringList row;
            for (const char* key : {"name", "show_name", "locale_language", "locale_name", "apple_language"})
                row << o.value(QLatin1String(key)).toString();
            actual << row.join(QLatin1Char('|'));
            // The row compares five known keys; the size makes a sixth one fail as well.
            QCOMPARE(o.size(), 5);
        }
        QCOMPARE(actual, expected);
        // The group "mac" is part of this list although no .qm file of that group is built in, as
        // shippedTranslations checks. A group in the list without files is therefore a normal
        // case.
        QCOMPARE(ZvUtils::ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/res/conf/common/qm/qm.json"))
                     .value(QStringLiteral("qm"))
                     .toString(),
                 QStringLiteral("widgets,common,mac,core,main,tool"));
    }

    void shippedEditions()
    {
        const QJsonObject domestic =
            ZvUtils::ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/res/conf/domestic/product.json"));
        const QJsonObject global =
            ZvUtils::ZvJsonReader::ParseJsonFileToObject(QStringLiteral(":/res/conf/global/product.json"));
        QCOMPARE(domestic.value(QStringLiteral("bundle_id")).toString(), ZvSystem::GetBundleIdentifier());
        QCOMPARE(domestic.value(QStringLiteral("pid_linux")).toString(), QStringLiteral("plrlnx"));
        QCOMPARE(domestic.value(QStringLiteral("default_language")).toString(), QStringLiteral("Chinese"));
        QCOMPARE(domestic.value(QStringLiteral("default_theme")).toString(), QStringLiteral("dark"));
        QCOMPARE(global.value(QStringLiteral("pid_linux")).toString(), QStringLiteral("zvlinux"));
        for (const QJsonObject& product : {domestic, global}) {
            // Servers and keys belong to the deployment settings in deploy.json, not to the
            // editions' files. The test goes by key name, so "update_server" or "sign_key" would
            // fail here.
            for (const QString& key : product.keys())
                QVERIFY2(!key.contains(QLatin1String("server")) && !key.contains(QLatin1String("key")),
                         qPrintable(key));
        }
        for (const QString& edition : {QStringLiteral("domestic"), QStringLiteral("global")}) {
            QVERIFY(!QImage(QStringLiteral(":/res/Info/%1/app_logo.ico").arg(edition)).isNull());
            // Every edition needs an info file for every language, 2 * 11 = 22 files. A missing
            // file gives an empty object, fails at the slogan and is reported under the language's
            // name.
            for (const QVariantMap& language : app()->GetLanguageList()) {
                const QString name = language.value(QStringLiteral("name")).toString();
                const QJsonObject info = ZvUtils::ZvJsonReader::ParseJsonFileToObject(
                    QStringLiteral(":/res/conf/%1/info/%2.json").arg(edition, name));
                QVERIFY2(!info.value(QStringLiteral("product_slogan")).toString().isEmpty(), qPrintable(name));
                QVERIFY2(!info.value(QStringLiteral("copyright")).toString().isEmpty(), qPrintable(name));
                // Holds for an absent address as well as for an empty one, since both read as an
                // empty string.
                QCOMPARE(info.value(QStringLiteral("support_email")).toString(), QString());
            }
        }
    }

    void shippedTranslations()
    {
        // Every .ts of the sources: every message finished and translated.
        int files = 0;
        QDirIterator it(QStringLiteral(ZV_SOURCE_DIR), {QStringLiteral("*.ts")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Leaves out copies in build folders. The whole path is searched, so a source tree
            // that itself lies below a folder starting with "build" would have all its files
            // skipped; the count after the loop would then fail.
            if (path.contains(QLatin1String("/build")))
                continue;
            ++files;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
                    continue;
                // Qt's translation files mark a message that is unfinished, vanished or obsolete
                // with this attribute. A finished one has none, so any value at all fails.
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                QVERIFY2(type.isEmpty(), qPrintable(path + QStringLiteral(": ") + type));
                // readElementText raises an error at a child element, so a message with plural
                // forms in child elements would not pass here.
                QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(path));
            }
            // A parse error also ends the loop, and without this check a damaged file would count
            // as fully read.
            QVERIFY2(!xml.hasError(), qPrintable(path + QStringLiteral(": ") + xml.errorString()));
        }
        // Guards against a scan that finds nothing and so checks nothing. 22 is two groups,
        // widgets and common, in eleven languages each.
        QVERIFY(files >= 22);

        // Every compiled .qm loads; the shipped groups have all eleven languages.
        QDirIterator qm(QStringLiteral(":/res/conf/common/qm"), {QStringLiteral("*.qm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QMap<QString, int> perGroup;
        while (qm.hasNext()) {
            const QString path = qm.next();
            QTranslator translator;
            QVERIFY2(translator.load(path), qPrintable(path));
            QVERIFY2(!translator.isEmpty(), qPrintable(path));
            // Counts by the folder that directly holds the file, so a .qm below ".../qm/widgets"
            // adds to "widgets".
            ++perGroup[QFileInfo(path).dir().dirName()];
        }
        QCOMPARE(perGroup.value(QStringLiteral("widgets")), 11);
        QCOMPARE(perGroup.value(QStringLiteral("common")), 11);
        QVERIFY(!perGroup.contains(QStringLiteral("mac")));
        // Covers groups not named above: whichever of them is built in has to be complete as well.
        for (int count : perGroup)
            QCOMPARE(count, 11);
    }

    // A single "&" is a mnemonic mark where a text lands on a button or a menu: it hides itself
    // and underlines the next letter. A translation may carry one only where its source does
    // (Qt's own menu words); our texts are literal, so "Save & Export" shows as written.
    void translationsAddNoMnemonics_data()
    {
        // One row per file, named by its path below the source folder, so a failure points to the
        // file and the other files are still checked.
        QTest::addColumn<QString>("path");
        QDirIterator it(QStringLiteral(ZV_SOURCE_DIR), {QStringLiteral("*.ts")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QLatin1String("/build")))
                QTest::newRow(qPrintable(QDir(QStringLiteral(ZV_SOURCE_DIR)).relativeFilePath(path))) << path;
        }
    }

    void translationsAddNoMnemonics()
    {
        QFETCH(QString, path);
        // Matches an "&" with no other "&" on either side. "&File" has one and "Save & Export" has
        // one, while "Save && Export" has none, because each of the two has a neighbour.
        const QRegularExpression mark(QStringLiteral("(?<!&)&(?!&)"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                // In a message the source stands before its translation, so the text kept here is
                // the one that the next translation belongs to.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                // Dropping a mark is allowed, adding one is not: "&Copy" may become "Kopieren" (0
                // <= 1), but "Save" may not become "&Sichern" (1 > 0).
                QVERIFY2(translation.count(mark) <= source.count(mark),
                         qPrintable(source + QStringLiteral(" -> ") + translation));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    // Works in two steps. The text of the dark sheet is searched for open variables and image
    // paths that do not load; then real widgets are polished with it while Qt's messages are
    // collected.
    void darkSheetsApplyCleanly()
    {
        const QString sheet = ZvMultiSkin::BuildStyleSheet(QStringLiteral("dark"));
        // A style sheet writes the "::" of a C++ namespace as "--", so this is the selector for
        // the message box class in ZvWidgets.
        QVERIFY(sheet.contains(QLatin1String("ZvWidgets--ZvMessageBox")));
        // BuildStyleSheet leaves an unknown variable in place, so any "@name" still found here was
        // used without being defined. The message shows the first one.
        const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("@\\w+")).match(sheet);
        QVERIFY2(!left.hasMatch(), qPrintable(left.captured()));
        // Captures what stands between the brackets as it is. A quoted path would keep its quotes
        // and fail the prefix check.
        auto urls = QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")).globalMatch(sheet);
        int count = 0;
        while (urls.hasNext()) {
            const QString path = urls.next().captured(1);
            QVERIFY2(path.startsWith(QLatin1String(":/res/skin/dark/resources/")), qPrintable(path));
            QVERIFY2(QFile::exists(path), qPrintable(path));
            if (path.endsWith(QLatin1Char('/'))) {
                // a frame folder (the frame animation's gifPath): its frames must load
                const QStringList frames = QDir(path).entryList(QDir::Files);
                QVERIFY2(!frames.isEmpty(), qPrintable(path));
                for (const QString& frame : frames)
                    QVERIFY2(!QImage(path + frame).isNull(), qPrintable(path + frame));
            } else {
                // Existing is not enough: a file that Qt cannot decode as an image gives a null
                // QImage.
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            }
            ++count;
        }
        // Without a lower bound a sheet with no images, or a pattern that matches nothing, would
        // pass the loop unnoticed.
        QVERIFY(count > 10);

        g_messages.clear();
        // Installed before the theme is set and the widgets are made, because Qt may report a bad
        // sheet at either point. No check that could return early stands between here and the
        // restoring call.
        g_previousHandler = qInstallMessageHandler(CollectMessages);
        app()->SetCurrentTheme(QStringLiteral("dark"));
        {
            // The inner block destroys window and box before the old handler returns, so messages
            // from their destruction are collected too.
            ZvWidgets::ZvMainWindow window;
            auto* central = new QWidget(&window);
            auto* bar = new ZvWidgets::ZvWindowBar(central);
            bar->InitSysButton();
            bar->AddSeparator();
            new ZvWidgets::ZvHandleSlider(central);
            new ZvWidgets::ZvRangeSlider(central);
            new ZvWidgets::ZvTransWidget(central);
            ZvWidgets::ZvWidgetUtils::CreateHLine(central);
            window.setCentralWidget(central);
            window.show();
            ZvWidgets::ZvMessageBox box(true, nullptr, QStringLiteral("Title"), QStringLiteral("Text"),
                                        QStringLiteral("Tip"), QMessageBox::Yes | QMessageBox::No,
                                        ZvWidgets::ZvMessageBox::Icon_Warn);
            box.show();
            QCoreApplication::processEvents();
            // Qt works out a widget's style rules when it is polished, which for a hidden child
            // may not have happened yet. Polishing each child makes it happen while the handler
            // listens.
            for (QWidget* w : window.findChildren<QWidget*>())
                w->ensurePolished();
            for (QWidget* w : box.findChildren<QWidget*>())
                w->ensurePolished();
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(g_previousHandler);
        // Only messages about style sheets or parsing fail the test, in any letter case and with
        // or without a blank in "style sheet". The failure text lists all collected messages, to
        // show what came before.
        QVERIFY2(g_messages.filter(QRegularExpression(QStringLiteral("(?i)style ?sheet|parse|qss"))).isEmpty(),
                 qPrintable(g_messages.join(QLatin1Char('\n'))));
    }
};

// Written out because the tests need a ZvApplication as the application object. The environment is
// prepared before it is constructed, so the application already starts in the test's surroundings.
int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    // No session bus: the appearance listener must stay silent.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    ZvApplication app(argc, argv);
    // Fixes font scaling to 96 dpi, so that text sizes do not depend on the screen the tests run
    // on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Declared after the application and so destroyed before it; the test object never outlives
    // the instance it reaches through app().
    TestZvApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zvapplication.moc"
