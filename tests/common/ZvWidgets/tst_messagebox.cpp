/*
 * Drives the message box through key presses, clicks and close calls and checks return codes,
 * button visibility, icons, the mask, layout and translation. exec() and the static calls block in
 * a nested event loop, so a test arms WhenModal() first; its timer then fires inside that loop,
 * acts on the box and lets the blocking call return. Buttons, labels and the mask are found by
 * object name, and the two buttons that share a name are told apart by creation order. Data rows
 * feed the test of the same name, with an empty string standing for a hidden button.
 */
#include "TestSupport.h"

#include "ZvDialogBar.h"
#include "ZvMessageBox.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <functional>

using namespace ZvWidgets;

namespace {

QPushButton* Left(ZvMessageBox* box)
{
    // Left and middle share a name; the left one is made first.
    const auto buttons = box->findChildren<QPushButton*>(QStringLiteral("button_cancel"));
    // value() yields null instead of asserting when the list is too short.
    return buttons.value(0);
}

QPushButton* Middle(ZvMessageBox* box)
{
    // findChildren() lists children in the order they were added to their parent, so index 1 is
    // the middle button as long as the left one is made first.
    return box->findChildren<QPushButton*>(QStringLiteral("button_cancel")).value(1);
}

QPushButton* Right(ZvMessageBox* box)
{
    return box->findChild<QPushButton*>(QStringLiteral("button_ok"));
}

// Runs `action` on the modal box once it is up.
void WhenModal(std::function<void(ZvMessageBox*)> action)
{
    // The timer has no parent because it has to outlive this function; it disposes of itself once
    // it has found the box.
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // The cast gives null for no modal widget as well as for one of another type, and the
        // timer then simply tries again 10 ms later.
        auto* box = qobject_cast<ZvMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The timer is stopped before the action, because an action that runs the event loop could
        // otherwise be started a second time. Deletion is deferred since this lambda still belongs
        // to a connection of the timer that is emitting.
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

// Makes a lookup visible in the result: a text asked for in the expected context comes back with a
// "tr:" prefix, so a text that skips translation or uses another context stands out.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "WidgetsTranslate") == 0)
            return QStringLiteral("tr:") + QLatin1String(source);
        // A null string tells Qt that there is no translation here, and it falls back to the
        // source text.
        return QString();
    }
    // No translation file is loaded, so the base class would report an empty translator, which
    // installTranslator() can refuse.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void buttonTexts_data();
    void buttonTexts();
    void icons_data();
    void icons();
    void escapeAndCloseReject();
    void staticsAndMask_data();
    void staticsAndMask();
    void parentDiesDuringExec();
    void plainTextAndLayout();
    void translatedInContext();
};

void TestMessageBox::buttons_data()
{
    // The flags are passed as int, the type the constructor under test takes.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("left");  // empty: hidden
    QTest::addColumn<QString>("right"); // empty: hidden
    QTest::newRow("ok") << int(QMessageBox::Ok) << QString() << "OK";
    QTest::newRow("yes|no") << int(QMessageBox::Yes | QMessageBox::No) << "NO" << "Yes";
    // Both flags compete for the left button. Cancel wins over No, and the right button stays
    // hidden.
    QTest::newRow("no|cancel") << int(QMessageBox::No | QMessageBox::Cancel) << "Cancel" << QString();
    // Both flags compete for the right button, and Ok wins over Yes.
    QTest::newRow("ok|yes") << int(QMessageBox::Ok | QMessageBox::Yes) << QString() << "OK";
    QTest::newRow("none") << 0 << QString() << QString();
    // Neither flag belongs to a button of this box, so the result is the same as for no flags at
    // all.
    QTest::newRow("others ignored") << int(QMessageBox::Save | QMessageBox::Abort) << QString()
                                    << QString();
}

void TestMessageBox::buttons()
{
    QFETCH(int, flags);
    QFETCH(QString, left);
    QFETCH(QString, right);
    ZvMessageBox box(false, nullptr, "t", "text", "tip", flags, ZvMessageBox::Icon_Info);
    // A child reports isVisible() as false until its window is shown, so the checks need show().
    // It does not block, unlike exec().
    box.show();
    QCOMPARE(Left(&box)->isVisible(), !left.isEmpty());
    QCOMPARE(Right(&box)->isVisible(), !right.isEmpty());
    // Standard flags fill just the outer two buttons; the middle one is reached through the
    // constructor that takes three texts.
    QVERIFY(!Middle(&box)->isVisible());
    // The text is compared for a visible button only, as the rows say nothing about what a hidden
    // one holds.
    if (!left.isEmpty())
        QCOMPARE(Left(&box)->text(), left);
    if (!right.isEmpty())
        QCOMPARE(Right(&box)->text(), right);
}

void TestMessageBox::buttonTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    // Index into left, middle, right, the same order as in `texts`.
    QTest::addColumn<int>("clickIndex");
    QTest::addColumn<int>("code");
    QTest::newRow("left") << QStringList{"L", "", "R"} << 0 << int(ZvMessageBox::Left_Button);
    QTest::newRow("middle only") << QStringList{"", "M", ""} << 1 << int(ZvMessageBox::Middle_Button);
    QTest::newRow("right") << QStringList{"L", "M", "R"} << 2 << int(ZvMessageBox::Right_Button);
    // An ampersand is text, not a mnemonic mark.
    QTest::newRow("ampersand") << QStringList{"Stop & Quit", "", "Save & Export"} << 2
                               << int(ZvMessageBox::Right_Button);
}

void TestMessageBox::buttonTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(int, clickIndex);
    QFETCH(int, code);
    // An empty text hides its button, so the row {"", "M", ""} leaves the middle one alone.
    ZvMessageBox box(true, nullptr, "t", "text", "tip", texts[0], texts[1], texts[2],
                     ZvMessageBox::Icon_Ask);
    QSignalSpy finished(&box, &QDialog::finished);
    // clickIndex is captured by value, so the action does not depend on this function's variables
    // when the timer fires.
    WhenModal([clickIndex](ZvMessageBox* b) {
        QPushButton* buttons[] = {Left(b), Middle(b), Right(b)};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->isVisible(), !buttons[i]->text().isEmpty());
        QTest::mouseClick(buttons[clickIndex], Qt::LeftButton);
    });
    // The code must arrive by two routes, as the return value of exec() and as the argument of
    // finished(), and the signal must come exactly once per click.
    QCOMPARE(box.exec(), code);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), code);
    // exec() hides the box but does not destroy it, so the texts can still be read here.
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = i == 0 ? Left(&box) : i == 1 ? Middle(&box) : Right(&box);
        // What a button shows: "&&" as "&", a single "&" marks the next letter and is hidden.
        QString shown;
        const QString raw = b->text();
        for (int c = 0; c < raw.size(); ++c) {
            // The increment runs only when an ampersand was met and moves on to the character
            // after it. The text "Stop && Quit" thus gives "Stop & Quit", while an unescaped "Stop
            // & Quit" would lose the sign and give two spaces, failing the comparison. A trailing
            // single ampersand ends the loop before an index past the end is read.
            if (raw[c] == QLatin1Char('&') && ++c >= raw.size())
                break;
            shown += raw[c];
        }
        QCOMPARE(shown, texts[i]);
    }
}

void TestMessageBox::icons_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("name");
    QTest::newRow("info") << 0 << "box_info";
    QTest::newRow("warn") << 1 << "box_warn";
    QTest::newRow("ask") << 2 << "box_ask";
    QTest::newRow("failed") << 3 << "box_failed";
    QTest::newRow("ok") << 4 << "box_ok";
    // A value beyond the five known icons falls back to the info icon.
    QTest::newRow("out of range") << 7 << "box_info";
}

void TestMessageBox::icons()
{
    QFETCH(int, icon);
    QFETCH(QString, name);
    ZvMessageBox box(false, nullptr);
    QVERIFY(box.findChild<QLabel*>("box_ask")); // as built
    // The cast lets the row with 7 through as a value that names no icon.
    box.SetMessageIcon(ZvMessageBox::MessageIcon(icon));
    // The label's object name tells which icon is set, so the test needs no image comparison. The
    // box starts with "box_ask"; finding another name shows that the setter took effect.
    QLabel* label = box.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->size(), QSize(36, 36));
}

void TestMessageBox::escapeAndCloseReject()
{
    ZvMessageBox box(true, nullptr, "t", "x", "", int(QMessageBox::Ok), ZvMessageBox::Icon_Info);
    WhenModal([](ZvMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); });
    QCOMPARE(box.exec(), int(ZvMessageBox::Rejected));

    // The same box runs a second time, so a rejected box must be reusable. A new WhenModal() is
    // needed for each run because its timer acts once.
    WhenModal([](ZvMessageBox* b) { b->close(); });
    QCOMPARE(box.exec(), int(ZvMessageBox::Rejected));

    // No answer button at all: only closing ends it, by Escape or the title bar's button.
    WhenModal([](ZvMessageBox* b) {
        QWidget* close = b->GetTitleBar()->GetCloseButton();
        QVERIFY(close && close->isVisible());
        int answers = 0;
        for (QPushButton* p : b->findChildren<QPushButton*>()) {
            // The title bar's close button is a QPushButton too and would otherwise be counted as
            // an answer.
            if (p == close)
                continue;
            ++answers;
            QVERIFY(!p->isVisible());
        }
        // Without this count the loop would also pass if the box had no answer buttons; they must
        // exist and be hidden.
        QCOMPARE(answers, 3);
        QTest::keyClick(b, Qt::Key_Escape);
    });
    // The last three empty strings are the left, middle and right texts, the one before them is
    // the tip. The two null pointers stand for the parent and the widget to mask.
    QCOMPARE(ZvMessageBox::question(nullptr, nullptr, "t", "x", "", "", "", "",
                                    ZvMessageBox::Icon_Ask),
             int(ZvMessageBox::Rejected));
    // The cast is there to reach click(), which triggers the button directly without a mouse
    // position.
    WhenModal([](ZvMessageBox* b) { qobject_cast<QPushButton*>(b->GetTitleBar()->GetCloseButton())->click(); });
    QCOMPARE(ZvMessageBox::question(nullptr, nullptr, "t", "x", "", "", "", "",
                                    ZvMessageBox::Icon_Ask),
             int(ZvMessageBox::Rejected));
}

void TestMessageBox::staticsAndMask_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("icon");
    // False passes a null mask target while the parent stays the same, which separates the mask
    // from the parenting.
    QTest::addColumn<bool>("withMask");
    QTest::addColumn<bool>("escape");
    QTest::newRow("information") << 0 << "box_info" << true << false;
    // Information and warning are told apart by the call, not by the icon label: both show
    // "box_info".
    QTest::newRow("warning shows the info icon") << 1 << "box_info" << true << true;
    QTest::newRow("critical") << 2 << "box_failed" << false << false;
    QTest::newRow("positive") << 3 << "box_ok" << true << true;
    QTest::newRow("question") << 4 << "box_warn" << true << false;
    // The same call as the row above, ended by Escape and without a mask, so its code has to
    // change from 3 to 0.
    QTest::newRow("question escaped") << 4 << "box_warn" << false << true;
}

void TestMessageBox::staticsAndMask()
{
    QFETCH(int, which);
    QFETCH(QString, icon);
    QFETCH(bool, withMask);
    QFETCH(bool, escape);

    QWidget host;
    host.resize(320, 240);
    host.show();
    QWidget* target = withMask ? &host : nullptr;
    // The lambda writes these through references. That works because the static call below does
    // not return before the box has ended.
    bool sawMask = false;
    bool sawIcon = false;
    WhenModal([&](ZvMessageBox* b) {
        // The mask is looked up under the host, where it has to be created, and it must cover the
        // host's full 320 x 240.
        QLabel* mask = host.findChild<QLabel*>("label_mask_no_margin");
        sawMask = mask && mask->isVisible() && mask->size() == host.size();
        sawIcon = b->findChild<QLabel*>(icon) != nullptr;
        if (escape)
            QTest::keyClick(b, Qt::Key_Escape);
        else
            QTest::mouseClick(Right(b), Qt::LeftButton);
    });
    const int ok = int(QMessageBox::Ok);
    int code = -1;
    switch (which) {
    case 0: code = ZvMessageBox::information(&host, target, "t", "x", "", ok); break;
    case 1: code = ZvMessageBox::warning(&host, target, "t", "x", "", ok); break;
    case 2: code = ZvMessageBox::critical(&host, target, "t", "x", "", ok); break;
    case 3: code = ZvMessageBox::positive(&host, target, "t", "x", "", ok); break;
    default:
        code = ZvMessageBox::question(&host, target, "t", "x", "", "No", "", "Go",
                                      ZvMessageBox::Icon_Warn);
    }
    // Escape gives 0, the rejected code, and the right button gives 3. The plain numbers also pin
    // the values callers may compare with.
    QCOMPARE(code, escape ? 0 : 3);
    QCOMPARE(sawMask, withMask);
    QVERIFY(sawIcon);
    // The mask and the box are gone once the call returns.
    QVERIFY(!host.findChild<QLabel*>("label_mask_no_margin"));
    QVERIFY(!host.findChild<ZvMessageBox*>());
}

void TestMessageBox::parentDiesDuringExec()
{
    // The parent lives on the heap because the action deletes it in the middle of the call. The
    // QPointer becomes null by itself at that moment.
    QPointer<QWidget> parent = new QWidget();
    parent->resize(200, 200);
    parent->show();
    QPointer<ZvMessageBox> seen;
    WhenModal([&](ZvMessageBox* b) {
        seen = b;
        // This destroys the box as a child of the parent while its own event loop is still
        // running. The static call must notice that, touch neither object again and report a
        // rejection.
        delete parent.data();
    });
    const int code = ZvMessageBox::warning(parent, parent, "t", "x", "", int(QMessageBox::Ok));
    QCOMPARE(code, int(ZvMessageBox::Rejected));
    QVERIFY(parent.isNull());
    // Null here shows that the box went down with its parent and was not detached from it.
    QVERIFY(seen.isNull());
}

void TestMessageBox::plainTextAndLayout()
{
    // A QLabel left on automatic format would take this for rich text and render the tags. File
    // names can contain such characters, so they have to appear exactly as given.
    const QString name = QStringLiteral("<img src=x>My <b>clip</b>.mp4");
    ZvMessageBox box(false, nullptr, name, name, name, int(QMessageBox::Ok), ZvMessageBox::Icon_Info);
    for (const char* object : {"box_text", "box_tip", "dialog_title"}) {
        auto* label = box.findChild<QLabel*>(object);
        QVERIFY2(label, object);
        QCOMPARE(label->text(), name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QVERIFY(box.findChild<QLabel*>("box_text")->wordWrap());
    QCOMPARE(box.findChild<QLabel*>("box_text")->minimumWidth(), 280);
    QCOMPARE(box.GetTitleBar()->minimumWidth(), 332);
    // SetFixedSize ties the window to the layout's size hint, so it follows its content and cannot
    // be resized by the user.
    QCOMPARE(box.layout()->sizeConstraint(), QLayout::SetFixedSize);
    for (QPushButton* b : box.findChildren<QPushButton*>()) {
        // The close button has a size of its own and is left out of the check on answer buttons.
        if (b == box.GetTitleBar()->GetCloseButton())
            continue;
        QCOMPARE(b->minimumWidth(), 88);
        QCOMPARE(b->height(), 28);
    }
    box.SetBoxWidth(400);
    box.show();
    // The lower bound leaves room for margins around the requested width.
    QVERIFY(box.width() >= 400);
    // The right button sits above the left one.
    ZvMessageBox both(false, nullptr, "t", "x", "", "L", "M", "R", ZvMessageBox::Icon_Ask);
    both.show();
    // By default the buttons are stacked, from top to bottom right, middle, left. All three need a
    // text, since a hidden button takes no place in a layout.
    QVERIFY(Right(&both)->y() < Middle(&both)->y());
    QVERIFY(Middle(&both)->y() < Left(&both)->y());

    // The side-by-side arrangement puts the buttons in one row, left to right.
    both.LayoutWindows();
    QCOMPARE(both.GetTitleBar()->minimumWidth(), 480);
    // A layout change is applied when its event is processed, so the first comparison retries
    // until the buttons have moved. Once they share a row, the x positions can be read directly.
    QTRY_COMPARE(Left(&both)->y(), Right(&both)->y());
    QVERIFY(Left(&both)->x() < Middle(&both)->x());
    QVERIFY(Middle(&both)->x() < Right(&both)->x());
}

void TestMessageBox::translatedInContext()
{
    MarkingTranslator translator;
    // Installed before the box is built, so that texts looked up in the constructor pass through
    // it as well.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    ZvMessageBox box(false, nullptr);
    // Cancel goes to the left and Yes to the right; the second call swaps both texts on the same
    // box, so SetButton() must replace earlier ones.
    box.SetButton(QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(Left(&box)->text(), QStringLiteral("tr:Cancel"));
    QCOMPARE(Right(&box)->text(), QStringLiteral("tr:Yes"));
    box.SetButton(QMessageBox::No | QMessageBox::Ok);
    // The source text is the capitalised "NO", and a translation has to be keyed by exactly that
    // spelling.
    QCOMPARE(Left(&box)->text(), QStringLiteral("tr:NO"));
    QCOMPARE(Right(&box)->text(), QStringLiteral("tr:OK"));
    QCoreApplication::removeTranslator(&translator);
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// meta-object code to compile.
ZV_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
