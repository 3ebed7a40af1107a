// The main window's menus and keys under a real X server: one live binding per menu key, the
// menus after a language change, the Preferences entry, and the system-wide hot keys of the
// subtitle cover with the tip box that lists the ones another client holds.
#include "MainView.h"
#include "SettingBox.h"
#include "SettingManager.h"
#include "ShortcutHandler.h"
#include "TestSupport.h"
#include "VideoWidget.h"
#include "VideoWidgetShortcuts.h"
#include "WindowTestUtil.h"
#include "XKeyClient.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"
#include "ZvMultiSkin.h"
#include "cover/ShortcutsTipBox.h"
#include "cover/SubtitleMask.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>

using WindowTest::ModalAnswer;
using WindowTest::SetShortcut;

namespace {

// Keeps the menu's order and takes each text as it stands, so a separator would add an empty
// string.
QStringList Titles(const QList<QAction*>& actions)
{
    QStringList titles;
    for (QAction* action : actions)
        titles << action->text();
    return titles;
}

// Searches the whole object tree below the window, so bindings owned by child widgets count too.
// Disabled ones are left out because they cannot fire. Two live bindings of one key in overlapping
// contexts would make Qt emit activatedAmbiguously instead of activated.
QList<QShortcut*> LiveShortcuts(QWidget* window, const QKeySequence& key)
{
    QList<QShortcut*> found;
    for (QShortcut* s : window->findChildren<QShortcut*>()) {
        if (s->key() == key && s->isEnabled())
            found << s;
    }
    return found;
}

// Returns false if the window is not exposed or not activated in time. Callers need an active
// window, as Qt matches window shortcuts only there.
bool ShowAndActivate(QWidget& w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so a key changed by one row, such as the
    // overlay key switched off below, is back for the next.
    void init()
    {
        SetShortcut(QStringLiteral("subtitle_overlay"), QStringLiteral("Alt+Z"));
        SetShortcut(QStringLiteral("subtitle_toggle"), QStringLiteral("Alt+Q"));
    }

    void menuKeysHaveOneLiveBinding_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialogClass");
        // The bar shown stands for a desktop with a global menu bar, where the menus' actions
        // are in a visible bar too.
        QTest::addColumn<bool>("barShown");
        // Two bar states times three keys give six rows, for example "Ctrl+O opens files" and
        // "Ctrl+O opens files, menu bar shown".
        for (bool shown : {false, true}) {
            const char* where = shown ? ", menu bar shown" : "";
            QTest::addRow("Ctrl+O opens files%s", where) << int(Qt::Key_O) << "QFileDialog" << shown;
            QTest::addRow("Ctrl+F opens a folder%s", where) << int(Qt::Key_F) << "QFileDialog" << shown;
            QTest::addRow("Ctrl+U opens a URL%s", where) << int(Qt::Key_U) << "AVUrlBox" << shown;
        }
    }

    void menuKeysHaveOneLiveBinding()
    {
        QFETCH(int, key);
        QFETCH(QString, dialogClass);
        QFETCH(bool, barShown);
        MainView view;
        QVERIFY(ShowAndActivate(view));
        view.Menu().MenuBar()->setVisible(barShown);
        // The menu shows the key...
        const QKeySequence sequence(Qt::CTRL | key);
        QList<QAction*> shown;
        for (QAction* a : view.Menu().FileMenu()->actions()) {
            if (a->shortcut() == sequence)
                shown << a;
        }
        QCOMPARE(shown.size(), 1);
        // Watches the menu's own action, which shows the key but must not be what serves it.
        QSignalSpy menuSpy(shown.first(), &QAction::triggered);
        // ...and the surface serves it, through one binding.
        const QList<QShortcut*> live = LiveShortcuts(&view, sequence);
        QCOMPARE(live.size(), 1);
        QSignalSpy fired(live.first(), &QShortcut::activated);
        QSignalSpy ambiguous(live.first(), &QShortcut::activatedAmbiguously);

        QStringList opened;
        // Set up before the key press, because the dialog it answers is opened by that press.
        // Rejecting the dialog keeps a file, folder or URL from being opened.
        ModalAnswer<QDialog> answer([&](QDialog* box) {
            opened << QString::fromLatin1(box->metaObject()->className());
            box->reject();
        });
        QTest::keyClick(&view, Qt::Key(key), Qt::ControlModifier);
        QTRY_COMPARE(answer.count(), 1);
        QCOMPARE(opened, QStringList{dialogClass});
        QCOMPARE(fired.count(), 1);
        QCOMPARE(ambiguous.count(), 0);
        // The dialog opened while the action stayed untriggered, so the key came through the
        // shortcut alone. A count of 1 here would mean that the menu's action answered the key as
        // well.
        QCOMPARE(menuSpy.count(), 0);
    }

    void propertiesKeyIsTheSurfaces()
    {
        MainView view;
        QVERIFY(ShowAndActivate(view));
        const QKeySequence sequence(Qt::CTRL | Qt::Key_I);
        const QList<QShortcut*> live = LiveShortcuts(&view, sequence);
        QCOMPARE(live.size(), 1);
        // The single binding must belong to the video widget, not to the window or a menu.
        QCOMPARE(live.first()->parent(), view.GetVideoWidget());
        QSignalSpy fired(live.first(), &QShortcut::activated);
        QSignalSpy ambiguous(live.first(), &QShortcut::activatedAmbiguously);
        QTest::keyClick(&view, Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(fired.count(), 1);
        QCOMPARE(ambiguous.count(), 0);
    }

    void menusWithoutGlobalMenuBarPopFromTheProductButton()
    {
        MainView view;
        QVERIFY(ShowAndActivate(view));
        const MainMenu& menu = view.Menu();
        QVERIFY(!menu.IsNativeMenuBar());
        // No global menu bar under the test's X server: the bar stays out of the window.
        QVERIFY(!menu.MenuBar()->isVisible());
        auto* product = view.findChild<QPushButton*>(QStringLiteral("button_product"));
        QVERIFY(product && product->isVisible());
        QTest::mouseClick(product, Qt::LeftButton);
        QTRY_VERIFY(menu.ProductMenu()->isVisible());
        QCOMPARE(Titles(menu.ProductMenu()->actions()),
                 (QStringList{QStringLiteral("File"), QStringLiteral("Window"), QStringLiteral("Help")}));
        // An open popup takes mouse and keyboard input, so it is closed once its titles are read.
        menu.ProductMenu()->hide();

        QVERIFY(!menu.CreateLinkAction()->isVisible());
        QVERIFY(menu.PreferencesAction()->isEnabled());
        const QStringList file = Titles(menu.FileMenu()->actions());
        QCOMPARE(file.last(), QStringLiteral("Exit Program"));
    }

    // Under the dark theme: a submenu opens beside its parent, not over it, and a menu item's
    // picture keeps off the menu's edge.
    void submenusBesideParentAndPicturesPadded()
    {
        qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(QStringLiteral("dark")));
        // The style sheet is application-wide. The guard resets it even when a failed check
        // returns early, so later tests do not run under the dark theme.
        auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        {
            MainView view;
            QVERIFY(ShowAndActivate(view));
            const MainMenu& menu = view.Menu();
            auto* product = view.findChild<QPushButton*>(QStringLiteral("button_product"));
            QVERIFY(product);
            QTest::mouseClick(product, Qt::LeftButton);
            QMenu* top = menu.ProductMenu();
            QTRY_VERIFY(top->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(top));
            // The Right key opens the submenu of the active action, so the File entry has to be
            // made active first.
            top->setActiveAction(menu.FileMenu()->menuAction());
            QTest::keyClick(top, Qt::Key_Right);
            QTRY_VERIFY(menu.FileMenu()->isVisible());
            const QRect parent = top->geometry();
            const QRect child = menu.FileMenu()->geometry();
            // QRect::right() is left + width - 1: a parent at 100 with width 200 ends at 299, so
            // the child may start at 297 or later. The two pixels allow for overlapping borders.
            QVERIFY2(child.left() >= parent.right() - 2,
                     qPrintable(QStringLiteral("%1 < %2").arg(child.left()).arg(parent.right())));
            menu.FileMenu()->hide();
            top->hide();
        }
        QMenu tools;
        QPixmap picture(16, 16);
        // A solid red picture serves as a marker that can be found in the screenshot by colour.
        picture.fill(Qt::red);
        tools.addAction(QIcon(picture), QStringLiteral("Media Trimmer"));
        tools.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tools));
        const QImage shot = tools.grab().toImage();
        // Starts at the full width and shrinks to the leftmost red pixel of any row; each row is
        // scanned only up to the best x so far. With no red pixel it stays at the width, which
        // fails the upper bound below for a menu 40 pixels wide or more.
        int left = shot.width();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < left; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    left = x;
            }
        }
        // Accepts 8 to 39: below 8 the picture sits too near the edge, and from 40 on it is too
        // far in or was not found.
        QVERIFY2(left >= 8 && left < 40, qPrintable(QString::number(left)));
    }

    void preferencesEntryOpensThePreferences()
    {
        MainView view;
        QVERIFY(ShowAndActivate(view));
        // Stays -1 if no box is answered, so the check for page 0 cannot pass by accident.
        int page = -1;
        ModalAnswer<SettingBox> answer([&](SettingBox* box) {
            page = box->CurrentIndex();
            box->reject();
        });
        view.Menu().PreferencesAction()->trigger();
        // Compared without waiting: the dialog has to open and be rejected before trigger()
        // returns.
        QCOMPARE(answer.count(), 1);
        QCOMPARE(page, 0);
    }

    void menusFollowTheLanguage()
    {
        ZvApplication* app = ZvApplication::s_instance;
        MainView view;
        QVERIFY(ShowAndActivate(view));
        const MainMenu& menu = view.Menu();
        app->SetCurrentLanguage(QStringLiteral("German"));
        // Waits for the retranslation to arrive; the comparisons after it expect the other menus
        // to have changed by then too.
        QTRY_COMPARE(menu.FileMenu()->title(), QStringLiteral("Datei"));
        QCOMPARE(Titles(menu.MenuBar()->actions()),
                 (QStringList{QStringLiteral("Datei"), QStringLiteral("Fenster"), QStringLiteral("Hilfe")}));
        QCOMPARE(Titles(menu.ProductMenu()->actions()), Titles(menu.MenuBar()->actions()));
        QCOMPARE(menu.PreferencesAction()->text(), QStringLiteral("Einstellungen"));
        // Without an explicit role Qt guesses one from the action's text, which a translated text
        // can defeat. The role must therefore survive the language change.
        QCOMPARE(menu.PreferencesAction()->menuRole(), QAction::PreferencesRole);
        QCOMPARE(menu.OpenFileAction()->text(), QStringLiteral("Datei öffnen"));
        QCOMPARE(menu.HelpMenu()->actions().last()->menuRole(), QAction::AboutRole);
        QVERIFY(menu.HelpMenu()->actions().last()->text() != QStringLiteral("About"));
        // The language belongs to the application, not to this view, and other tests compare
        // English titles such as "File".
        app->SetCurrentLanguage(QStringLiteral("English"));
        QTRY_COMPARE(menu.FileMenu()->title(), QStringLiteral("File"));
    }

    void updatingTwiceRegistersOnce()
    {
        QWidget owner;
        ShortcutHandler handler;
        handler.InitShortcut(&owner);
        QVariantMap keys = SettingManager::getInstance()->GetShortcutOption();
        QCOMPARE(handler.UpdateShortcut(keys), 0);
        // The same map a second time must change nothing, which the counts of 1 below confirm.
        QCOMPARE(handler.UpdateShortcut(keys), 0);
        QCOMPARE(handler.RegistrationCount(ShortcutHandler::SubtitleOverlay), 1);
        QCOMPARE(handler.RegistrationCount(ShortcutHandler::SubtitleToggle), 1);
        QCOMPARE(handler.WindowShortcut(QStringLiteral("start_pause"))->key(), QKeySequence(Qt::Key_Space));

        // A changed key is registered anew, the other one is left alone.
        keys.insert(QStringLiteral("subtitle_toggle"), QStringLiteral("Alt+X"));
        QCOMPARE(handler.UpdateShortcut(keys), 0);
        QCOMPARE(handler.RegistrationCount(ShortcutHandler::SubtitleOverlay), 1);
        // The count adds up over time: one registration for the first key and one for Alt+X give
        // 2, though only one key is wanted at the end.
        QCOMPARE(handler.RegistrationCount(ShortcutHandler::SubtitleToggle), 2);

        // Only the two hot-key names register.
        QVERIFY(!handler.RegisterOneGlobalShortcuts(QStringLiteral("start_pause"), QStringLiteral("Alt+W")));
        QVERIFY(ShortcutHandler::IsGlobalShortcut(QStringLiteral("subtitle_toggle")));
        // Names are compared with case, so a capital S makes this an unknown name.
        QVERIFY(!ShortcutHandler::IsGlobalShortcut(QStringLiteral("Subtitle_toggle")));
    }

    void hotKeyShowsTheCover()
    {
        // A second X client types the keys, so they reach the player through the X server's key
        // grabs and not as events made inside Qt.
        XKeyClient other;
        QVERIFY(other.ok());
        MainView view;
        QVERIFY(ShowAndActivate(view));
        // Registers the keys now instead of waiting for the delayed registration after start; 0
        // means that no key was refused.
        QCOMPARE(view.GetVideoWidget()->RegisterMediaShortcuts(), 0);
        // The cover does not exist until the hot key first asks for it, so the wait below tests
        // the pointer before its visibility.
        QVERIFY(!view.GetSubtitleMask());
        other.type(kAltZ);
        QTRY_VERIFY(view.GetSubtitleMask() && view.GetSubtitleMask()->isVisible());
        // The toggle hot key makes the shown cover see-through, from wherever the keys come.
        QSignalSpy toggled(view.GetVideoWidget(), &VideoWidget::SignalToggleSubtitle);
        other.type(kAltQ);
        QTRY_COMPARE(toggled.count(), 1);
    }

    void heldHotKeyIsListedOnceInTheTip_data()
    {
        QTest::addColumn<QString>("overlayKey");
        QTest::addColumn<QStringList>("listed");
        const QStringList toggle{QStringLiteral("Toggle Subtitle Overlay (Alt+Q)")};
        // Both rows expect the same single line: the held Alt+Q is listed whether the overlay key
        // is free or off.
        QTest::newRow("overlay free") << "Alt+Z" << toggle;
        // An empty key is off: nothing to register, nothing to list.
        QTest::newRow("overlay off") << "" << toggle;
    }

    void heldHotKeyIsListedOnceInTheTip()
    {
        QFETCH(QString, overlayKey);
        QFETCH(QStringList, listed);
        XKeyClient other;
        QVERIFY(other.ok());
        // The grab has to be in place before the window is made. X lets one client hold a key
        // combination on a window, so the player's later attempt for Alt+Q is refused.
        QVERIFY(other.grab(kAltQ));
        SetShortcut(QStringLiteral("subtitle_overlay"), overlayKey);

        QStringList lines;
        // The box's text holds one key per line. Splitting it and comparing the whole list makes a
        // repeated line fail as well as a missing one.
        ModalAnswer<ShortcutsTipBox> answer([&](ShortcutsTipBox* box) {
            lines = box->findChild<QPlainTextEdit*>()->toPlainText().split(QLatin1Char('\n'));
            box->findChild<QPushButton*>(QStringLiteral("button_cancel"))->click();
        });
        {
            MainView view;
            QVERIFY(ShowAndActivate(view));
            // One second after start the hot keys are registered and the failures listed.
            QTRY_COMPARE_WITH_TIMEOUT(answer.count(), 1, 10000);
            QCOMPARE(lines, listed);
            // One key is refused, yet the result is 2 in both rows, so this value is not a count
            // of failures.
            QCOMPARE(view.GetVideoWidget()->RegisterMediaShortcuts(), 2);
        }
        // Released after the inner block has destroyed the view, so the key is free again for the
        // next row.
        other.ungrab(kAltQ);
    }
};

int main(int argc, char** argv)
{
    // As the application object reads its surroundings when it is built, the environment comes
    // first.
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestMainMenu tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainmenu_xvfb.moc"
