/*
 * Drives the edits, the integer validator and the time and shortcut boxes with synthetic input,
 * then compares the text, stored value and signal count each one ends up with. Inner buttons are
 * reached through their object names, so those names are part of what is tested. Table-driven
 * tests take their rows from a matching slot ending in _data and build a fresh widget for every
 * row, so no state passes from one case to the next. Signal spies are attached after the setup
 * calls, because setters emit too and would spoil the counts.
 */
#include "TestSupport.h"

#include "ZvLineEdits.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace ZvWidgets;

class TestEdits : public QObject
{
    Q_OBJECT

private:
    // Sends the press straight to the widget, with no need for focus, a shown window or an event
    // loop; sendEvent returns once the widget has handled it, so a check can follow at once. The
    // native virtual key and native modifiers are left at 0, and scanCode is the one native value
    // a caller can set.
    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods, quint32 scanCode = 0,
                      const QString& text = QString())
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, scanCode, 0, 0, text);
        QApplication::sendEvent(w, &e);
    }
    // mods is the state before the release, so callers include the modifier that is being let go,
    // for example Ctrl and Alt together when Alt comes up.
    static void release(QWidget* w, int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(w, &e);
    }
    // The shortcut edit shows native text, which differs between platforms, so expected values are
    // built the same way instead of being spelled out.
    static QString native(const QKeySequence& s) { return s.toString(QKeySequence::NativeText); }

private slots:
    void clearEdit()
    {
        ZvClearEdit edit;
        // A child of a hidden parent reports isVisible() as false whatever its own state, so the
        // edit has to be on screen before the button checks mean anything.
        edit.show();
        auto* button = edit.findChild<QPushButton*>("edit_button_clear");
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(20, 20));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // Blanks alone count as no text: the button stays hidden although text() is not empty.
        edit.setText("   ");
        QVERIFY(!button->isVisible());
        edit.setText("a");
        QVERIFY(button->isVisible());
        // The button sits at the right inside the edit.
        QVERIFY(button->geometry().right() > edit.width() / 2);
        // One click empties the text, and the button then hides itself because nothing is left to
        // clear.
        button->click();
        QCOMPARE(edit.text(), QString());
        QVERIFY(!button->isVisible());
    }

    void passwordEdit()
    {
        ZvPasswordEdit edit;
        auto* button = edit.findChild<QPushButton*>("edit_psw_switch");
        QVERIFY(button);
        QCOMPARE(edit.echoMode(), QLineEdit::Password);
        QVERIFY(button->isCheckable() && !button->isChecked());
        // The button is checkable, so each click flips it: checked shows the plain text, unchecked
        // goes back to dots.
        button->click();
        QCOMPARE(edit.echoMode(), QLineEdit::Normal);
        button->click();
        QCOMPARE(edit.echoMode(), QLineEdit::Password);
    }

    void pathEdit()
    {
        ZvPathEdit edit;
        auto* button = edit.findChild<QPushButton*>("button_browse");
        QVERIFY(button);
        QSignalSpy spy(&edit, SIGNAL(SignalClickedBrowse()));
        button->click();
        QCOMPARE(spy.count(), 1);
    }

    // Rows for the range 1 to 4096. The fixed column is what fixup() makes of the same text,
    // whether or not validate() accepted it.
    void validator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("fixed");
        // Intermediate and not Invalid, so that a user can delete the last digit before typing a
        // new number.
        QTest::newRow("empty") << "" << int(QValidator::Intermediate) << "1";
        QTest::newRow("zero") << "0" << int(QValidator::Invalid) << "1";
        QTest::newRow("bottom") << "1" << int(QValidator::Acceptable) << "1";
        QTest::newRow("top") << "4096" << int(QValidator::Acceptable) << "4096";
        // fixup() leaves a number above the top as it is: 4097 stays 4097, while values below the
        // bottom and texts that are no number become 1.
        QTest::newRow("above") << "4097" << int(QValidator::Invalid) << "4097";
        QTest::newRow("negative") << "-5" << int(QValidator::Invalid) << "1";
        QTest::newRow("letters") << "ab" << int(QValidator::Invalid) << "1";
    }

    void validator()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(QString, fixed);
        ZvIntValidator validator(1, 4096, nullptr);
        QString t = text;
        int pos = t.size();
        QCOMPARE(int(validator.validate(t, pos)), state);
        // validate() takes its text by reference and may change it, so fixup() starts from a fresh
        // copy of the row's text.
        QString f = text;
        validator.fixup(f);
        QCOMPARE(f, fixed);
    }

    // QLineEdit calls the validator's fixup() when Return is pressed on text that is not
    // Acceptable. The emptied edit is Intermediate, so Return fills in the bottom of the range.
    void validatorFillsEmptiedEdit()
    {
        QLineEdit edit;
        // setValidator() does not take ownership; passing the edit as parent is what deletes the
        // validator.
        edit.setValidator(new ZvIntValidator(1, 4096, &edit));
        edit.setText("");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QString("1"));
    }

    // An invalid QTime() stands for a bound that is not set. The two sides differ: with no maximum
    // the up button does nothing, while with no minimum the down button still steps as far as
    // midnight. The emitted column is 0 wherever the time stays put, so a blocked step must be
    // silent.
    void timeBoxSteps_data()
    {
        QTest::addColumn<QTime>("minimum");
        QTest::addColumn<QTime>("maximum");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QTime>("expected");
        QTest::addColumn<int>("emitted");
        const QTime midnight(0, 0, 0), last(23, 59, 59);
        QTest::newRow("up below max") << midnight << QTime(0, 0, 10) << QTime(0, 0, 9) << true
                                      << QTime(0, 0, 10) << 1;
        QTest::newRow("up at max") << midnight << QTime(0, 0, 10) << QTime(0, 0, 10) << true
                                   << QTime(0, 0, 10) << 0;
        QTest::newRow("down above min") << midnight << QTime(0, 0, 10) << QTime(0, 0, 1) << false
                                        << midnight << 1;
        QTest::newRow("down at min") << midnight << QTime(0, 0, 10) << midnight << false
                                     << midnight << 0;
        QTest::newRow("up without max") << midnight << QTime() << QTime(0, 0, 5) << true
                                        << QTime(0, 0, 5) << 0;
        // No wrap across midnight in either direction, bounds or not.
        QTest::newRow("down at midnight, no min") << QTime() << last << midnight << false
                                                  << midnight << 0;
        QTest::newRow("up at day end") << midnight << last << last << true << last << 0;
        // A second more would be 00:00:00.500, as QTime arithmetic wraps at midnight. That wrapped
        // value lies below the maximum, so comparing with the maximum after the step would not
        // catch it.
        QTest::newRow("up at day end, half second")
            << midnight << QTime(23, 59, 59, 900) << QTime(23, 59, 59, 500) << true
            << QTime(23, 59, 59, 500) << 0;
        QTest::newRow("down to midnight") << QTime() << last << QTime(0, 0, 1) << false
                                          << midnight << 1;
        QTest::newRow("up to day end") << midnight << last << QTime(23, 59, 58) << true
                                       << last << 1;
    }

    void timeBoxSteps()
    {
        QFETCH(QTime, minimum);
        QFETCH(QTime, maximum);
        QFETCH(QTime, start);
        QFETCH(bool, up);
        QFETCH(QTime, expected);
        QFETCH(int, emitted);
        ZvTimeBox box;
        box.setMinimumTime(minimum);
        box.setMaximumTime(maximum);
        box.setTime(start);
        // Attached after setTime(), which emits timeChanged itself; from here on just the click is
        // counted.
        QSignalSpy spy(&box, SIGNAL(timeChanged(QTime)));
        auto* button = box.findChild<QPushButton*>(up ? "button_up" : "button_down");
        QVERIFY(button);
        button->click();
        QCOMPARE(box.getTime(), expected);
        QCOMPARE(spy.count(), emitted);
        // The text has whole seconds: 23:59:59.500 is kept in full by getTime() but shown as
        // 23:59:59.
        QCOMPARE(box.text(), expected.toString("hh:mm:ss"));
    }

    // Bounds hold for steps and typed times, not for setTime(): 01:02:03 is stored and shown
    // although the maximum is ten seconds.
    void timeBoxSetTimeIsNotClamped()
    {
        ZvTimeBox box;
        // Until a time is set the box is empty instead of showing 00:00:00.
        QCOMPARE(box.text(), QString());
        box.setMinimumTime(QTime(0, 0, 0));
        box.setMaximumTime(QTime(0, 0, 10));
        QSignalSpy spy(&box, SIGNAL(timeChanged(QTime)));
        box.setTime(QTime(1, 2, 3));
        // The same time again still emits, hence the count of 2 below. Code connected to
        // timeChanged must expect repeats from setTime().
        box.setTime(QTime(1, 2, 3));
        QCOMPARE(box.text(), QString("01:02:03"));
        QCOMPARE(spy.count(), 2);
        box.show();
        auto* upButton = box.findChild<QPushButton*>("button_up");
        auto* downButton = box.findChild<QPushButton*>("button_down");
        QCOMPARE(upButton->size(), QSize(20, 14));
        QVERIFY(upButton->isVisible() && downButton->isVisible());
        // QRect::bottom() is top plus height minus 1, so an up button 14 high at y 0 has bottom
        // 13. The check then accepts a down button starting at 13 or lower, which allows the two
        // to share one pixel row.
        QVERIFY(upButton->geometry().bottom() < downButton->geometry().top() + 1);
        box.setButtonEnabled(false);
        QVERIFY(!upButton->isVisible() && !downButton->isVisible());
        box.setButtonEnabled(true);
        QVERIFY(upButton->isVisible() && downButton->isVisible());
    }

    // Typed times are taken on Return, held inside the bounds; texts that name no time bring
    // the shown time back.
    void timeBoxTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("expected");
        QTest::addColumn<int>("emitted");
        QTest::newRow("minutes and seconds") << "1:30" << QTime(0, 1, 30) << 1;
        QTest::newRow("seconds alone") << "45" << QTime(0, 0, 45) << 1;
        QTest::newRow("hours, minutes, seconds") << "0:02:03" << QTime(0, 2, 3) << 1;
        // Fields are summed and not checked one by one: 60 + 75 = 135 seconds, which is 00:02:15.
        QTest::newRow("minutes counted over") << "1:75" << QTime(0, 2, 15) << 1;
        // 3723 seconds is a real time of day, so it is pulled down to the five-minute maximum and
        // counts as a change.
        QTest::newRow("past the maximum") << "01:02:03" << QTime(0, 5, 0) << 1;
        QTest::newRow("below the minimum") << "5" << QTime(0, 0, 10) << 1;
        // Typing the time that is already set changes nothing, so Return emits no signal, unlike
        // setTime() with an equal value.
        QTest::newRow("the shown time") << "0:20" << QTime(0, 0, 20) << 0;
        // The sum is 362439 seconds, more than the 86400 of a day, so the text names no time and
        // is dropped. It is not held to the maximum as the row for 01:02:03 is.
        QTest::newRow("past the day") << "99:99:99" << QTime(0, 0, 20) << 0;
        QTest::newRow("empty") << "" << QTime(0, 0, 20) << 0;
        QTest::newRow("letters refused") << "ab" << QTime(0, 0, 20) << 0;
    }
    void timeBoxTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, expected);
        QFETCH(int, emitted);
        ZvTimeBox box;
        box.setMinimumTime(QTime(0, 0, 10));
        box.setMaximumTime(QTime(0, 5, 0));
        box.setTime(QTime(0, 0, 20));
        QSignalSpy spy(&box, SIGNAL(timeChanged(QTime)));
        // The whole shown time is removed first, so the keys that follow land in an empty box.
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, typed);
        // Typing alone emits nothing; the time is taken when Return is pressed.
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.getTime(), expected);
        QCOMPARE(box.text(), expected.toString("hh:mm:ss"));
        QCOMPARE(spy.count(), emitted);
    }

    void timeBoxKeysWheelAndFocus()
    {
        ZvTimeBox box;
        box.setMinimumTime(QTime(0, 0, 0));
        box.setMaximumTime(QTime(0, 0, 30));
        box.setTime(QTime(0, 0, 28));
        QSignalSpy spy(&box, SIGNAL(timeChanged(QTime)));
        // Up stops at the maximum; each step is one change.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&box, Qt::Key_Up);
        // 28 goes to 29 and then 30; the third key press finds the maximum and emits nothing, so
        // three presses give two changes.
        QCOMPARE(box.getTime(), QTime(0, 0, 30));
        QCOMPARE(spy.count(), 2);
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.getTime(), QTime(0, 0, 29));

        // A notch is a second; finer wheels add up to a notch.
        auto wheel = [&box](int delta) {
            // Qt reports a wheel notch as an angle delta of 120, so -240 is two notches down and
            // 60 is half a notch.
            QWheelEvent e(QPointF(5, 5), box.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box, &e);
            // Tells whether the box used the event. An ignored wheel event is what lets a
            // surrounding scroll area move.
            return e.isAccepted();
        };
        QVERIFY(wheel(-240));
        QCOMPARE(box.getTime(), QTime(0, 0, 27));
        // Half a notch is stored without changing the time; the second half completes 120 and
        // moves one second up.
        wheel(60);
        QCOMPARE(box.getTime(), QTime(0, 0, 27));
        wheel(60);
        QCOMPARE(box.getTime(), QTime(0, 0, 28));

        // A typed time is stepped from, and leaving the box takes it.
        box.selectAll();
        QTest::keyClicks(&box, "12");
        // Up first takes the typed 12 and then steps, giving 13. Stepping from the stored 27 would
        // have given 28.
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.getTime(), QTime(0, 0, 13));
        box.selectAll();
        QTest::keyClicks(&box, "7");
        // The event is sent by hand, so no second widget and no active window are needed to make
        // the box lose focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
        QCOMPARE(box.getTime(), QTime(0, 0, 7));
        // Escape brings back the shown time.
        box.selectAll();
        QTest::keyClicks(&box, "3");
        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(box.text(), QStringLiteral("00:00:07"));
        QCOMPARE(box.getTime(), QTime(0, 0, 7));

        // A read-only box takes neither keys nor typing nor the wheel, which goes on to the parent.
        const int changes = spy.count();
        // The signal count is taken just before this, so the final check covers every key and
        // wheel event sent while read-only.
        box.setReadOnly(true);
        QTest::keyClick(&box, Qt::Key_Up);
        QTest::keyClicks(&box, "9");
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!wheel(120));
        QCOMPARE(box.getTime(), QTime(0, 0, 7));
        QCOMPARE(spy.count(), changes);
    }

    // A sequence without a real key counts as modifiers only, and that includes the empty one. A
    // function key needs no modifier to be a full shortcut.
    void onlyModifiers_data()
    {
        QTest::addColumn<QKeySequence>("sequence");
        QTest::addColumn<bool>("only");
        QTest::newRow("empty") << QKeySequence() << true;
        QTest::newRow("ctrl") << QKeySequence(Qt::CTRL) << true;
        QTest::newRow("ctrl+shift") << QKeySequence(Qt::CTRL | Qt::SHIFT) << true;
        QTest::newRow("parsed ctrl+") << QKeySequence::fromString("Ctrl+") << true;
        QTest::newRow("ctrl+a") << QKeySequence(Qt::CTRL | Qt::Key_A) << false;
        QTest::newRow("f11") << QKeySequence(Qt::Key_F11) << false;
    }

    void onlyModifiers()
    {
        QFETCH(QKeySequence, sequence);
        QFETCH(bool, only);
        QCOMPARE(isOnlyContainsModifiers(sequence), only);
    }

    // A modifier held alone is a preview: the text follows it, but the stored sequence is not
    // replaced. Releasing it without a real key brings the earlier shortcut back.
    void loneModifierIsShownThenReverted()
    {
        ZvShortcutEdit edit;
        edit.setReadOnly(true);
        const QKeySequence kept(Qt::CTRL | Qt::Key_X);
        edit.SetKeySequence(kept);
        QSignalSpy spy(&edit, SIGNAL(textChanged(QString)));
        // As the window system sends them: the state before the press; the event adds the
        // pressed modifier itself.
        press(&edit, Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(edit.text(), native(QKeySequence(Qt::CTRL)));
        // The state names Ctrl alone and the key is Alt; the edit joins the two and shows both.
        press(&edit, Qt::Key_Alt, Qt::ControlModifier);
        QCOMPARE(edit.text(), native(QKeySequence(Qt::CTRL | Qt::ALT)));
        QVERIFY(spy.count() >= 2);
        // Letting go of one modifier is enough to revert, even though no release of Ctrl has been
        // sent.
        release(&edit, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(edit.text(), native(kept));
        QCOMPARE(edit.keySequence(), kept);
    }

    // Once a letter has joined the modifier the combination is complete, so the releases that
    // follow must not undo it, in contrast to a lone modifier.
    void ctrlLetterIsKept()
    {
        ZvShortcutEdit edit;
        edit.setReadOnly(true);
        press(&edit, Qt::Key_Control, Qt::NoModifier);
        press(&edit, Qt::Key_A, Qt::ControlModifier);
        const QKeySequence ctrlA(Qt::CTRL | Qt::Key_A);
        QCOMPARE(edit.text(), native(ctrlA));
        release(&edit, Qt::Key_A, Qt::ControlModifier);
        release(&edit, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(edit.keySequence(), ctrlA);
        QCOMPARE(edit.text(), native(ctrlA));
        // portableText() is held to the native form here, the same string as text().
        QCOMPARE(edit.portableText(), native(ctrlA));
    }

    // Keys that cannot form a shortcut by themselves. Meta alone is among them, so unlike Ctrl and
    // Alt it gets no preview.
    void keysThatLeaveTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::newRow("meta alone") << int(Qt::Key_Meta) << 0 << 0u;
        QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << 0 << 0u;
        QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << 0 << 0u;
        QTest::newRow("unknown") << int(Qt::Key_unknown) << 0 << 0u;
        // With Shift held the key mapper is asked; a key it knows nothing of has no codes.
        QTest::newRow("shift, no candidates") << 0 << int(Qt::ShiftModifier) << 0u;
    }

    void keysThatLeaveTheText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        ZvShortcutEdit edit;
        edit.setReadOnly(true);
        // Starting from F5 makes an unchanged text distinguishable from one that was cleared.
        edit.SetKeySequence(QKeySequence(Qt::Key_F5));
        press(&edit, key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(edit.text(), native(QKeySequence(Qt::Key_F5)));
    }

    void shiftCombination()
    {
        ZvShortcutEdit edit;
        edit.setReadOnly(true);
        // The modifiers arrive in the state together with the letter, with no separate presses
        // before it, and the edit must build the full combination from this one event. Shift stays
        // in the sequence and is not folded into the capital letter.
        press(&edit, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 0, "A");
        const QKeySequence seq(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
        QCOMPARE(edit.text(), native(seq));
        release(&edit, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(edit.keySequence(), seq);
    }

    void setKeySequence()
    {
        ZvShortcutEdit edit;
        QCOMPARE(edit.keySequence(), QKeySequence());
        const QKeySequence seq = QKeySequence::fromString("Ctrl+Right");
        QSignalSpy spy(&edit, SIGNAL(textChanged(QString)));
        edit.SetKeySequence(seq);
        QCOMPARE(edit.text(), native(seq));
        QCOMPARE(edit.portableText(), native(seq));
        // Setting a sequence from code changes the text in one go, so listeners hear of it once.
        QCOMPARE(spy.count(), 1);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included below;
// without it the meta-object would be missing at link time.
ZV_TEST_MAIN(TestEdits)
#include "tst_edits.moc"
