/*
 * Tests the ZvWidgets buttons, labels and check boxes through their public state, their child
 * widgets and their painted pixels. Each test builds its own widgets, so no state passes between
 * tests and their order does not matter. The _data slots supply rows to the test of the same name.
 * Countdown and dot ticks are made by calling SlotTimeOut directly, and the event loop runs only
 * where a delayed restore or an animated click has to arrive.
 */
#include "TestSupport.h"

#include "ZvButtons.h"
#include "ZvLabels.h"
#include "ZvMenu.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

using namespace ZvWidgets;

class TestButtons : public QObject
{
    Q_OBJECT

private:
    // Renders the widget without needing it on screen. The white fill gives unpainted areas a
    // known colour, so two shots can be compared pixel by pixel.
    static QImage shot(QWidget* w)
    {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        w->render(&image);
        return image;
    }

private slots:
    void elidedPaintingEqualsElidedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::newRow("narrow") << "A rather long title of a media file.mkv" << 80 << true;
        QTest::newRow("wide") << "Short.mkv" << 300 << false;
        // Markup is text: it is cut and shown, never interpreted.
        QTest::newRow("markup") << "<b>bold</b> and <i>more</i> words here" << 90 << true;
    }

    void elidedPaintingEqualsElidedText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, elided);
        ZvElidedLabel label(text);
        label.setFixedSize(width, 24);
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Painted before isElided is asked, so the answer belongs to the fixed width set above.
        const QImage painted = shot(&label);
        QCOMPARE(label.isElided(), elided);
        QCOMPARE(label.text(), text); // the label's own text is untouched

        // The expected text is cut to the label's full width with the label's own font, so a
        // margin or another font in the label would make the images differ.
        const QString cut = label.fontMetrics().elidedText(text, Qt::ElideRight, width);
        QLabel reference(cut);
        // Without this, QLabel would detect the tags in the "markup" row and draw rich text.
        reference.setTextFormat(Qt::PlainText);
        reference.setFixedSize(width, 24);
        reference.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(painted, shot(&reference));
        QCOMPARE(label.elidedText(), cut);
    }

    void elidedLabelRepaintsWhenWidened()
    {
        const QString text = "A rather long title of a media file.mkv";
        ZvElidedLabel label(text);
        // A minimum of 1 lets a layout squeeze the label below the width of its text.
        QCOMPARE(label.minimumWidth(), 1);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        label.resize(60, 24);
        // The image is dropped; the call is here to make the label paint at its new size.
        shot(&label);
        QVERIFY(label.isElided());
        // The text's own width plus 10 pixels is surely enough, so the cut must go away.
        label.resize(label.fontMetrics().horizontalAdvance(text) + 10, 24);
        shot(&label);
        QVERIFY(!label.isElided());
        QCOMPARE(label.elidedText(), text);
    }

    void gifButtonBusy_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::addColumn<QString>("shown");
        QTest::newRow("busy text") << "Submitting" << "Submitting";
        // With no busy text the normal one stays in view: "Submit" is expected in the text label.
        QTest::newRow("no busy text") << "" << "Submit";
    }

    void gifButtonBusy()
    {
        QFETCH(QString, busy);
        QFETCH(QString, shown);
        ZvGifButton button;
        QCOMPARE(button.gifStep(), 12);
        button.SetButtonText("Submit", busy);
        button.show();
        QCOMPARE(button.text(), QString("Submit"));
        QVERIFY(!button.textLabel()->isVisible());
        QCOMPARE(button.spinner()->size(), QSize(16, 16));
        QCOMPARE(button.spinner()->timerInterval(), 125);
        button.StartAnimation();
        // While busy, the button's own text is empty and the child label shows the words, so they
        // are not drawn twice.
        QCOMPARE(button.text(), QString());
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.textLabel()->text(), shown);
        QVERIFY(button.textLabel()->isVisible());
        QVERIFY(button.spinner()->isSpinning());
        // Everything is back as soon as the call returns; no event loop runs before the checks.
        button.StopAnimation();
        QVERIFY(button.isEnabled());
        QCOMPARE(button.text(), QString("Submit"));
        QVERIFY(!button.textLabel()->isVisible());
        QVERIFY(!button.spinner()->isSpinning());
    }

    void countdown()
    {
        ZvAnimationButton button;
        // Traced from 3: the start shows "3 s" at once and three ticks give "2 s", "1 s" and "0
        // s". The last tick stops the tick timer and starts the 500 ms restore, during which the
        // button stays disabled.
        button.SetAnimationSecond("Resend", 3);
        button.StartAnimation();
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.text(), QString("3 s"));
        QCOMPARE(button.tickTimer()->interval(), 1000);
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            // Called by hand, so the test need not wait three real seconds.
            button.SlotTimeOut();
            texts << button.text();
        }
        QCOMPARE(texts, (QStringList{"2 s", "1 s", "0 s"}));
        QVERIFY(!button.tickTimer()->isActive());
        QVERIFY(button.restoreTimer()->isActive());
        QCOMPARE(button.restoreTimer()->interval(), 500);
        QVERIFY(!button.isEnabled());
        // Runs the event loop until the restore timer has fired; a plain QVERIFY would fail here.
        QTRY_VERIFY(button.isEnabled());
        QCOMPARE(button.text(), QString("Resend"));
    }

    void restartInsideRestoreDelay()
    {
        ZvAnimationButton button;
        button.SetAnimationSecond("Resend", 1);
        button.StartAnimation();
        button.SlotTimeOut(); // the last tick: the restore is pending
        QVERIFY(button.restoreTimer()->isActive());
        button.StartAnimation(); // started again before the restore
        QVERIFY(!button.restoreTimer()->isActive());
        QVERIFY(button.tickTimer()->isActive());
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.text(), QString("1 s"));
        // The one restore timer was cancelled: nothing left over re-enables the button.
        QCOMPARE(button.findChildren<QTimer*>().size(), 2);
        button.SlotTimeOut();
        QCOMPARE(button.text(), QString("0 s"));
        QVERIFY(button.restoreTimer()->isActive());
        // The second run gets a fresh delay of 500 ms; the check leaves 100 ms for a slow machine.
        QCOMPARE(button.restoreTimer()->remainingTime() > 400, true);
    }

    void dotsAndNegativeSeconds()
    {
        ZvAnimationButton button;
        button.SetAnimationSecond("Send", -4); // counts as 0: the dots
        QCOMPARE(button.seconds(), 0);
        button.SetAnimationText("Send", "Sending");
        button.StartAnimation();
        QCOMPARE(button.text(), QString("Sending"));
        // Dots tick every 500 ms, the countdown every 1000 ms.
        QCOMPARE(button.tickTimer()->interval(), 500);
        QStringList texts;
        // Four ticks show the wrap: one, two and three dots, then one again, never back to none.
        for (int i = 0; i < 4; ++i) {
            button.SlotTimeOut();
            texts << button.text();
        }
        QCOMPARE(texts, (QStringList{"Sending.", "Sending..", "Sending...", "Sending."}));
        button.StartAnimation(); // while running: nothing changes
        QCOMPARE(button.text(), QString("Sending."));
        button.StopAnimation();
        QVERIFY(!button.tickTimer()->isActive());
        // Passes whether the button is enabled at once or after a delay.
        QTRY_VERIFY(button.isEnabled());
        QCOMPARE(button.text(), QString("Send"));
    }

    void countdownModeSurvivesSetAnimationText()
    {
        ZvAnimationButton button;
        button.SetAnimationSecond("Wait", 60);
        // Setting the texts afterwards must not clear the 60 seconds: the start shows "60 s", not
        // "Waiting".
        button.SetAnimationText("Wait", "Waiting");
        button.StartAnimation();
        QCOMPARE(button.text(), QString("60 s"));
        button.StopAnimation();
    }

    void checkBoxWraps()
    {
        ZvCheckBox box("alpha beta\ngamma");
        const QFontMetrics fm(box.font());
        // Widths are measured from the box's font, so the expected breaks hold for whatever font
        // the machine has. The 2 extra pixels keep an exact fit from failing.
        const int twoWords = fm.horizontalAdvance("alpha beta");
        box.wrapLines(twoWords + 2);
        QCOMPARE(box.text(), QString("alpha beta\ngamma"));
        // Wrapping starts again from the words: the break before "gamma" turns back into a space
        // once all three fit.
        box.wrapLines(fm.horizontalAdvance("alpha beta gamma") + 2);
        QCOMPARE(box.text(), QString("alpha beta gamma"));
        box.wrapLines(1); // a word wider than the width stays whole
        QCOMPARE(box.text(), QString("alpha\nbeta\ngamma"));
        QCheckBox plain;
        // The hint equals that of a check box without text, so long text does not keep a layout
        // wide.
        QCOMPARE(box.minimumSizeHint().width(), plain.minimumSizeHint().width());
    }

    void dots()
    {
        ZvDotLabel label;
        ZvDotButton button;
        ZvDotCheckBox check;
        QCOMPARE(label.findChild<QLabel*>("label_dot")->size(), QSize(8, 8));
        QCOMPARE(button.findChild<QLabel*>("label_dot")->size(), QSize(4, 4));
        QCOMPARE(check.findChild<QLabel*>("label_dot")->size(), QSize(4, 4));
        QVERIFY(!label.IsDotVisible()); // not shown yet
        label.show();
        // The dot is on by default: showing the label is enough, without a call to SetDotVisible.
        QVERIFY(label.IsDotVisible());
        label.SetDotVisible(false);
        QVERIFY(!label.IsDotVisible());
    }

    void imageButton()
    {
        ZvImageButton button("Open");
        auto* icon = button.findChild<QLabel*>("label_icon");
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(24, 24));
        button.setProperty("iconNormal", ":/a.png");
        button.setProperty("iconDisable", ":/b.png");
        // Both images go into one style sheet, so the change to the disabled image follows the
        // label's state without further code.
        QCOMPARE(icon->styleSheet(),
                 QString("QLabel{border-image: url(:/a.png);}QLabel:disabled{border-image: "
                         "url(:/b.png);}"));
        // The iconSize property changes the button's own value only; the child label stays at 24 x
        // 24.
        button.setProperty("iconSize", QSize(48, 48));
        QCOMPARE(button.iconSize(), QSize(48, 48));
        QCOMPARE(icon->size(), QSize(24, 24));
    }

    void shadowWidget()
    {
        ZvShadowWidget widget;
        // No effect exists until a colour is first set.
        QVERIFY(!widget.graphicsEffect());
        widget.setShadowColor(Qt::red);
        auto* effect = widget.shadowEffect();
        QVERIFY(effect);
        QCOMPARE(effect->blurRadius(), 24.0);
        widget.setShadowColor(Qt::blue);
        // The second colour must reuse the same effect object; the child count below shows that no
        // other one was added.
        QCOMPARE(widget.shadowEffect(), effect);
        QCOMPARE(widget.findChildren<QGraphicsDropShadowEffect*>().size(), 1);
        QCOMPARE(effect->color(), QColor(Qt::blue));
    }

    void shadowButtonClick()
    {
        ZvShadowButton button;
        button.SetButtonObjectName("button_ok");
        button.SetButtonText("OK");
        QCOMPARE(button.button()->objectName(), QString("button_ok"));
        QSignalSpy spy(&button, SIGNAL(SignalButtonClicked()));
        button.button()->click();
        QCOMPARE(spy.count(), 1); // once per click
        // The animated click presses the inner button at once and releases it later, so it is down
        // here and the signal comes only while the spy waits. The count goes from 1 to 2.
        button.ButtonAnimateClick(30);
        QVERIFY(button.button()->isDown());
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.count(), 2);
    }

    void labelAndHover()
    {
        ZvLabel label;
        QSignalSpy clicked(&label, SIGNAL(clicked()));
        // A press alone is enough for clicked, without a release, and the right button counts too.
        QTest::mousePress(&label, Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
        ZvHoverButton button;
        QSignalSpy enter(&button, SIGNAL(SignalEnterEvent()));
        QSignalSpy leave(&button, SIGNAL(SignalLeaveEvent()));
        // The events are sent directly, so the test does not depend on where the real pointer is.
        QEvent e(QEvent::Enter), l(QEvent::Leave);
        QApplication::sendEvent(&button, &e);
        QApplication::sendEvent(&button, &l);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(leave.count(), 1);
        ZvMenu menu;
        // The class name comes from the meta object: without Q_OBJECT in ZvMenu it would be the
        // base class's name. Style sheets that select by class depend on it.
        QCOMPARE(QString(menu.metaObject()->className()), QString("ZvWidgets::ZvMenu"));
    }
};

// The test class has Q_OBJECT in a .cpp file, so the moc output has to be included below, after
// the class.
ZV_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
