/*
 * Drives the preferences dialog on a live display and checks what only a laid-out window can show:
 * column widths, the place of the shortcut conflict banner and the question about a restart.
 * Before each case the stored settings go back to their defaults, so a change made through the
 * dialog does not reach the next case. Each case builds its own box, waits until it is exposed,
 * checks it and then saves a picture into the folder made at the start. main prepares the desktop
 * sandbox before the application object and opens the log before the cases run.
 */
#include "AssocSandbox.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "SettingOptions.h"
#include "ShortcutOption.h"

#include "LoggerObject.h"
#include "TestSupport.h"
#include "ZvApplication.h"
#include "ZvDialogBar.h"
#include "ZvLineEdits.h"
#include "ZvTipWidget.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

// The preferences on a real display: each page shown in the dark theme, with screenshots kept
// beside the test program (screenshots/settingbox_*.png) for a person to look at.
class TestSettingBoxXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void eachPage_data();
    void eachPage();
    void conflictBanner();
    void restartQuestion();

private:
    void Save(QWidget* widget, const QString& name);
    QString m_dir;
};

void TestSettingBoxXvfb::initTestCase()
{
    m_dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(m_dir));
}

// The groups are replaced one by one and then written out together, because SetGroupOption and
// UpdateSettingOption are separate steps: the first changes the shared store, the second saves it.
void TestSettingBoxXvfb::init()
{
    // Every case starts from the edition's defaults.
    SettingManager* store = SettingManager::getInstance();
    const QVariantMap defaults = SettingManager::GetDefaultNormalSetting();
    for (const char* group : {"General", "Play", "Capture", "ShortcutMac", "Advanced"})
        store->SetGroupOption(QLatin1String(group), defaults.value(QLatin1String(group)).toMap());
    store->UpdateSettingOption();
}

// Grabs the whole top-level window, whichever widget is passed. A failed QVERIFY here ends only
// this helper; the calling case runs on but is counted as failed.
void TestSettingBoxXvfb::Save(QWidget* widget, const QString& name)
{
    const QPixmap shot = widget->window()->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(m_dir + QStringLiteral("/settingbox_%1.png").arg(name)));
}

void TestSettingBoxXvfb::eachPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("general") << 0 << "general";
    QTest::newRow("playback") << 1 << "playback";
    QTest::newRow("snapshot") << 2 << "snapshot";
    QTest::newRow("shortcuts") << 3 << "shortcuts";
    QTest::newRow("advanced") << 4 << "advanced";
}

void TestSettingBoxXvfb::eachPage()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    SettingBox box(nullptr, {});
    box.SetLanguage(ZvApplication::s_instance->GetCurrentLanguage(), ZvApplication::s_instance->GetLanguageList());
    box.SetCurrentIndex(index);
    // The second button is picked before the box is shown, so the picture of this page has the
    // choice already made. The click changes the page's setting, which init() undoes before the
    // next case.
    if (index == 4)
        box.advancedPage()->findChildren<QRadioButton*>().value(1)->click();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_COMPARE(box.CurrentIndex(), index);
    QWidget* page = box.findChild<QStackedWidget*>()->currentWidget();
    QVERIFY(page->isVisible());
    // Both columns side by side, the title bar across their top.
    QCOMPARE(box.findChild<QFrame*>("panel_left")->width(), 188);
    QCOMPARE(page->width(), 500);
    // The bar spans both columns, 188 + 500 = 688, and starts at 1,1, inside a border one pixel
    // wide.
    QCOMPARE(box.GetTitleBar()->geometry(), QRect(1, 1, 688, 32));
    QTest::qWait(250); // the tab marker's glide ends before the picture is taken
    Save(&box, name);
}

void TestSettingBoxXvfb::conflictBanner()
{
    SettingBox box(nullptr, {});
    box.SetCurrentIndex(3);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_COMPARE(box.CurrentIndex(), 3);
    // Ctrl+Left is the default of play_previous, so typing it into this other field produces the
    // conflict.
    ZvWidgets::ZvShortcutEdit* next = box.shortcutPage()->edit(3);
    next->setFocus();
    QTest::keyPress(next, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyRelease(next, Qt::Key_Left, Qt::ControlModifier);
    ZvWidgets::ZvErrorWidget* banner = box.shortcutPage()->errorWidget();
    QVERIFY(banner);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(banner->parentWidget(), static_cast<QWidget*>(&box));
    QVERIFY(box.rect().contains(banner->geometry()));
    // At the row it is about, just under (or over) its field, and the text inside its border.
    const QRect field(next->mapTo(&box, QPoint(0, 0)), next->size());
    const QRect at = banner->geometry();
    // Accepts a gap of 1 to 8 pixels on either side. With a field whose bottom is 200, a banner
    // top of 201 to 208 passes, and 200 fails because the two would touch the same row.
    QVERIFY2((at.top() > field.bottom() && at.top() - field.bottom() <= 8)
                 || (field.top() > at.bottom() && field.top() - at.bottom() <= 8),
             qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(at.top()).arg(at.bottom()).arg(field.top()).arg(field.bottom())));
    QVERIFY(at.left() < field.right() && at.right() > field.left());
    QLabel* text = banner->textLabel();
    QVERIFY(banner->contentsRect().contains(text->geometry()));
    // Wrapped text must have the height its width calls for, and unwrapped text its full hint
    // width; otherwise part of the message would be cut off.
    QVERIFY(text->wordWrap() ? text->height() >= text->heightForWidth(text->width())
                             : text->width() >= text->sizeHint().width());
    QTest::qWait(600); // the banner's fade-in
    Save(&box, QStringLiteral("shortcuts_conflict"));
    box.reject();
}

void TestSettingBoxXvfb::restartQuestion()
{
    SettingBox box(nullptr, {});
    box.SetCurrentIndex(4);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.advancedPage()->findChildren<QRadioButton*>().value(1)->click();
    // Queued, so the call runs from the event loop that the next line spins, after this function
    // has moved on to wait for the question.
    QMetaObject::invokeMethod(&box, "reject", Qt::QueuedConnection);
    QTRY_VERIFY(box.restartBox() && box.restartBox()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(box.restartBox()));
    QTest::qWait(600); // the box's fade-in
    // Taken from the screen: the box's translucent frame shows there as the user sees it.
    const QRect frame = box.restartBox()->frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(m_dir + QStringLiteral("/settingbox_restart_question.png")));
    box.restartBox()->done(2); // Restart Later
    QCOMPARE(box.result(), int(QDialog::Rejected));
    // Back to the engine the other tests expect.
    SettingManager* store = SettingManager::getInstance();
    // The choice is stored although the box itself ended as rejected. init() runs before a case
    // and not after it, so this last case puts the engine back itself.
    QVariantMap advanced = store->GetGroupOption(QStringLiteral("Advanced"));
    QCOMPARE(advanced.value("dll_index").toInt(), 1);
    advanced["dll_index"] = 0;
    store->SetGroupOption(QStringLiteral("Advanced"), advanced);
    store->UpdateSettingOption();
}

int main(int argc, char** argv)
{
    AssocSandbox::PrepareDesktop();
    ZvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));
    app.InitProduct(QStringLiteral("domestic"));
    AssocSandbox::InstallDesktopFile();
    app.SetCurrentLanguage(QStringLiteral("English"));
    ZvUtils::LoggerObject::InitLogger("settingbox.log", ZvTest::TempHome().toUtf8().constData());
    TestSettingBoxXvfb tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_settingbox_xvfb.moc"
