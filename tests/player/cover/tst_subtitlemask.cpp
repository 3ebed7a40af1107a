/*
 * Drives the subtitle cover strip with mouse, hover and menu input and checks its geometry, lock,
 * colour, see-through state and texts. Mouse and hover events are sent straight to the widgets,
 * while menu choices go through WithNextMenu, whose timer acts while SlotClickedSet() keeps the
 * menu open. Each test builds its own strip, but the language and the settings belong to the whole
 * process, so the test that changes them puts them back at its end.
 */
#include "CoverTestSupport.h"

#include "SettingManager.h"
#include "cover/SubtitleMask.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using CoverTest::ClickEntry;
using CoverTest::EntryByText;
using CoverTest::WithNextMenu;

namespace {

// Delivers the event synchronously, so its effect can be checked on return. The global position is
// worked out from where the widget is at that moment: once a strip has followed a first move, the
// same local point maps to a different place on the screen. A drag may therefore carry it further
// than `delta`, and the tests compare for change, not for an exact distance.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A left-button drag inside the strip from `from` by `delta`, as the mouse sends it.
void Drag(QWidget* w, const QPoint& from, const QPoint& delta)
{
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, from + delta / 2, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, from + delta, Qt::LeftButton);
    // Qt reports the buttons still held after the event, so a release of the only pressed button
    // carries none.
    SendMouse(w, QEvent::MouseButtonRelease, from + delta, Qt::NoButton);
}

// Sends the Enter event by hand, so the controls appear wherever the real pointer happens to be.
void Hover(QWidget* w)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w, &enter);
}

// Gives null unless a child has both this type and this object name. Callers use the result
// unchecked, so a name changed in the widget must be changed here too.
template <typename T> T* Child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestSubtitleMask : public QObject
{
    Q_OBJECT
private slots:
    void startsAsABlackPlainStrip()
    {
        SubtitleMask mask(nullptr);
        QCOMPARE(mask.size(), QSize(1080, 120));
        QCOMPARE(mask.property("maskStyle").toString(), QStringLiteral("black"));
        QVERIFY(mask.windowFlags() & Qt::WindowStaysOnTopHint);
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        // The name is passed as the message, so a failure tells which button was showing.
        for (const char* name : {"button_eye", "button_lock", "button_set", "button_close"})
            QVERIFY2(!Child<QPushButton>(&mask, name)->isVisible(), name);
        // Pointing at it shows the controls and the hint; leaving hides them.
        Hover(&mask);
        QVERIFY(Child<QPushButton>(&mask, "button_eye")->isVisible());
        QCOMPARE(Child<QLabel>(&mask, "label_text")->text(), QStringLiteral("Press Alt+Q to toggle subtitle overlay"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&mask, &leave);
        QVERIFY(!Child<QLabel>(&mask, "label_text")->isVisible());
    }

    void lockedCoverDoesNotMove_data()
    {
        // The points rely on the starting size of 1080 by 120: x = 1077 is 3 pixels short of the
        // full width, and (1076, 116) is 4 short both ways. The corner row has a negative delta,
        // so it pulls the strip smaller while the edge row pulls it wider.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("delta");
        QTest::newRow("drag from inside") << QPoint(300, 60) << QPoint(50, 30);
        QTest::newRow("resize from the right edge") << QPoint(1077, 60) << QPoint(40, 0);
        QTest::newRow("resize from the bottom right corner") << QPoint(1076, 116) << QPoint(-60, -20);
    }

    void lockedCoverDoesNotMove()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, delta);
        SubtitleMask mask(nullptr);
        mask.move(100, 500);
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        const QRect start = mask.geometry();

        // Free, the gesture changes the strip.
        Drag(&mask, from, delta);
        QVERIFY(mask.geometry() != start);
        const QRect moved = mask.geometry();

        // Locked with its button, the same gesture changes nothing.
        Hover(&mask);
        // The buttons are hidden until the strip is hovered, so the hover comes before the click.
        auto* lock = Child<QPushButton>(&mask, "button_lock");
        QTest::mouseClick(lock, Qt::LeftButton);
        QVERIFY(lock->isChecked());
        Drag(&mask, from, delta);
        QCOMPARE(mask.geometry(), moved);

        // The menu's entry unlocks it like the button, and the button shows it.
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) {
            ClickEntry(menu, EntryByText(menu, QStringLiteral("Lock Subtitle Overlay")));
        }));
        // Polls, so the check also holds if the button follows the menu entry only after further
        // events have run.
        QTRY_VERIFY(!lock->isChecked());
        // The corner row may have shrunk the strip by now, leaving `from` outside it; sendEvent()
        // delivers the press all the same.
        Drag(&mask, from, delta);
        QVERIFY(mask.geometry() != moved);

        // And locks it again.
        const QRect again = mask.geometry();
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) {
            ClickEntry(menu, EntryByText(menu, QStringLiteral("Lock Subtitle Overlay")));
        }));
        QTRY_VERIFY(lock->isChecked());
        Drag(&mask, from, delta);
        QCOMPARE(mask.geometry(), again);
    }

    void colourChoiceComesBackNextTime()
    {
        SubtitleMask mask(nullptr);
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) {
            // A failing QVERIFY here returns from the lambda only. The failure is still recorded,
            // and WithNextMenu then closes the menu so that the test can go on.
            QAction* black = EntryByText(menu, QStringLiteral("Black"));
            QVERIFY(black && black->isChecked());
            ClickEntry(menu, EntryByText(menu, QStringLiteral("Light Gray")));
        }));
        QCOMPARE(mask.GetMaskStyle(), SubtitleMask::LightGray);
        QCOMPARE(mask.property("maskStyle").toString(), QStringLiteral("lightgray"));
        // The theme recoloured it at once.
        QCOMPARE(mask.palette().color(QPalette::Window), QColor(0xCC, 0xCC, 0xCC));

        // Lock it, make it see-through, place it, then remove it with its close button.
        Hover(&mask);
        QTest::mouseClick(Child<QPushButton>(&mask, "button_lock"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(&mask, "button_eye"), Qt::LeftButton);
        // The strip is locked at this point: the lock stops mouse gestures, not a direct
        // setGeometry() call, as the comparison after showing it again confirms.
        mask.setGeometry(200, 600, 900, 90);
        QTest::mouseClick(Child<QPushButton>(&mask, "button_close"), Qt::LeftButton);
        QVERIFY(!mask.isVisible());
        // isVisible() is false for a child of any hidden window and would prove nothing here.
        // isVisibleTo() asks whether the button would show if the strip did, so it proves that the
        // controls were hidden as well.
        QVERIFY(!Child<QPushButton>(&mask, "button_close")->isVisibleTo(&mask));

        // Shown again, everything is as it was.
        mask.show();
        // This is the same object shown again, so the checks below cover what it keeps while
        // hidden, not what a new strip would load.
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        QCOMPARE(mask.property("maskStyle").toString(), QStringLiteral("lightgray"));
        QCOMPARE(mask.geometry(), QRect(200, 600, 900, 90));
        QVERIFY(mask.IsFixed());
        QVERIFY(Child<QPushButton>(&mask, "button_eye")->isChecked());
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) {
            QVERIFY(EntryByText(menu, QStringLiteral("Light Gray"))->isChecked());
            QVERIFY(!EntryByText(menu, QStringLiteral("Black"))->isChecked());
            // The remove entry hides it as the button does.
            ClickEntry(menu, EntryByText(menu, QStringLiteral("Remove Subtitle Overlay")));
        }));
        QVERIFY(!mask.isVisible());
    }

    void stylesOutsideTheFourAreIgnored()
    {
        SubtitleMask mask(nullptr);
        // Starting from White, not the initial black, lets the checks below also catch a fall back
        // to the default.
        mask.ApplyMaskStyle(SubtitleMask::White);
        QCOMPARE(mask.property("maskStyle").toString(), QStringLiteral("white"));
        QCOMPARE(mask.palette().color(QPalette::Window), QColor(Qt::white));
        // 4 and -1 lie just past either end of the valid range 0 to 3.
        mask.ApplyMaskStyle(SubtitleMask::MaskStyle(4));
        mask.ApplyMaskStyle(SubtitleMask::MaskStyle(-1));
        QCOMPARE(mask.GetMaskStyle(), SubtitleMask::White);
        QCOMPARE(mask.property("maskStyle").toString(), QStringLiteral("white"));
    }

    void seeThroughToggle()
    {
        // The offscreen platform composes, so see-through is the window opacity.
        SubtitleMask mask(nullptr);
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        auto* eye = Child<QPushButton>(&mask, "button_eye");
        mask.ToggleSubtitleEye();
        QTRY_VERIFY(eye->isChecked());
        // QWidget keeps the opacity in steps of 1/255, and 0.2 is exactly 51 of them, so it reads
        // back unchanged.
        QCOMPARE(mask.windowOpacity(), 0.2);
        QVERIFY(!mask.IsSeeThroughMasked());
        // An empty region means that no mask is set, so the strip keeps its full rectangle.
        QVERIFY(mask.mask().isEmpty());

        // The menu's toggle entry follows the eye, and flips it back.
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) {
            QAction* toggle = EntryByText(menu, QStringLiteral("Toggle Subtitle Overlay"));
            QVERIFY(!toggle->icon().isNull());
            ClickEntry(menu, toggle);
        }));
        QTRY_VERIFY(!eye->isChecked());
        QCOMPARE(mask.windowOpacity(), 1.0);
    }

    void textsFollowLanguageAndShortcut()
    {
        SubtitleMask mask(nullptr);
        auto* hint = Child<QLabel>(&mask, "label_text");
        // Opens and closes the menu once, so that the language change below meets a menu that
        // already exists.
        QVERIFY(WithNextMenu(&mask, [&] { mask.SlotClickedSet(); }, [](QMenu* menu) { menu->close(); }));

        // The language change reaches the windows as a posted event.
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("German"));
        // Waiting here lets the language event through, which is why the checks after it need no
        // polling.
        QTRY_COMPARE(hint->text(), QStringLiteral("Drücken Sie Alt+Q, um die Untertitelabdeckung umzuschalten"));
        QCOMPARE(Child<QPushButton>(&mask, "button_close")->toolTip(), QStringLiteral("Untertitelabdeckung entfernen"));
        auto* menu = mask.findChild<ZvWidgets::ZvMenu*>();
        QVERIFY(EntryByText(menu, QStringLiteral("Hellgrau")));
        QVERIFY(EntryByText(menu, QStringLiteral("Untertitelabdeckung sperren")));
        ZvApplication::s_instance->SetCurrentLanguage(QStringLiteral("English"));
        // Waits for English to arrive, since the hint compared further down must no longer be in
        // German.
        QTRY_COMPARE(Child<QPushButton>(&mask, "button_set")->toolTip(), QStringLiteral("Settings"));

        // A new toggle key shows in the hint once the preferences are applied.
        SettingManager* settings = SettingManager::getInstance();
        QVariantMap keys = settings->GetGroupOption(QStringLiteral("ShortcutMac"));
        // A plain copy is enough: QVariantMap shares its data until one side is written to, so the
        // insert leaves `saved` untouched.
        const QVariantMap saved = keys;
        keys.insert(QStringLiteral("subtitle_toggle"), QStringLiteral("Ctrl+Alt+K"));
        settings->SetGroupOption(QStringLiteral("ShortcutMac"), keys);
        mask.UpdateShortcuts();
        QCOMPARE(hint->text(), QStringLiteral("Press Ctrl+Alt+K to toggle subtitle overlay"));
        settings->SetGroupOption(QStringLiteral("ShortcutMac"), saved);
    }
};

COVER_TEST_MAIN(TestSubtitleMask)
#include "tst_subtitlemask.moc"
