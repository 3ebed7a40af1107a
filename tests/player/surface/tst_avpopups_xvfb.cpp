// The surface's pop-ups on a real X server with a window manager: clicks and keys reach them,
// a press outside closes them, and the settings panel gives way to the file dialog that its
// "Load" button asks for.
#include "AVPopupPlacement.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVToolBox.h"
#include "CToolButton.h"
#include "TestSupport.h"
#include "XServerSupport.h"
#include "ZvMultiSkin.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QPushButton* ButtonByText(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A click as the window system delivers it, so that the pop-up's input grab applies.
void SystemClick(QWidget* widget, const QPoint& pos)
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    const QPoint at = widget->mapTo(top, pos);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

// Active as the window manager sees it too, and still so a moment later. By then the window
// manager has dealt with the window's showing and with the windows of earlier cases going, and
// the focus they moved has come back: the application losing the focus, even for a moment,
// closes every pop-up, as it should.
bool ActiveForWindowManager(QWidget* window)
{
    if (!QTest::qWaitForWindowActive(window))
        return false;
    XServer x;
    if (!x.open())
        return false;
    auto active = [&] { return x.activeWindow() == XWindow(window->winId()) && window->isActiveWindow(); };
    QElapsedTimer all;
    all.start();
    QElapsedTimer steady;
    while (all.elapsed() < 10000) {
        if (!active())
            steady.invalidate();
        else if (!steady.isValid())
            steady.start();
        else if (steady.elapsed() >= 250)
            return true;
        QTest::qWait(10);
    }
    return false;
}

struct Host : QWidget
{
    QPushButton* opener = nullptr;
    Host()
    {
        auto* layout = new QVBoxLayout(this);
        opener = new QPushButton(QStringLiteral("1.0x"), this);
        layout->addStretch();
        layout->addWidget(opener);
        resize(640, 420);
        move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(100, 100));
        show();
        activateWindow();
    }
};

} // namespace

class TestAVPopupsXvfb : public QObject
{
    Q_OBJECT

private slots:
    void speedClickAndOutsidePress()
    {
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        auto* box = new AVSpeedBox(&host);
        QSignalSpy changed(box, SIGNAL(SignalSpeedChanged(int)));
        box->SetPlaySpeed(100);
        // Asked to open far above the screen's top, as over a toolbar at the top edge.
        AVPopupPlacement::MoveOnScreen(box, host.opener->mapToGlobal(QPoint(-16, -2000)), host.opener);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));

        QPushButton* half = ButtonByText(box, QStringLiteral("0.5x"));
        SystemClick(half, half->rect().center());
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 50);
        QVERIFY(!box->isVisible());

        // A press outside the panel closes it without a choice.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        SystemClick(box, QPoint(box->width() + 40, box->height() + 40));
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(changed.count(), 1);
    }

    // Under the theme, the tools pop-up opens with the same cards every time, as the surface
    // opens it: its size is taken again before each showing.
    void toolCardsSameAtEveryOpening()
    {
        qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(QStringLiteral("dark")));
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        auto* box = new AVToolBox(&host);
        QList<QList<QRect>> openings;
        QList<QSize> sizes;
        for (int opening = 0; opening < 3; ++opening) {
            box->adjustSize();
            AVPopupPlacement::MoveOnScreen(box, host.mapToGlobal(QPoint(host.width() - 40, 10)), &host);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QCoreApplication::processEvents();
            QList<QRect> cards;
            for (CToolButton* card : box->findChildren<CToolButton*>())
                cards << card->geometry();
            openings << cards;
            sizes << box->size();
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!box->isVisible());
        }
        qApp->setStyleSheet(QString());
        QCOMPARE(openings.at(1), openings.at(0));
        QCOMPARE(openings.at(2), openings.at(0));
        QCOMPARE(sizes.at(1), sizes.at(0));
        for (const QRect& card : openings.at(0)) {
            QCOMPARE(card.height(), 64);
            QVERIFY(card.width() >= 200);
        }
    }

    void toolKeysAndClick()
    {
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        auto* box = new AVToolBox(&host);
        QSignalSpy chosen(box, SIGNAL(SignalToolClicked(int)));
        box->adjustSize();
        AVPopupPlacement::MoveOnScreen(box, host.mapToGlobal(QPoint(host.width() - 40, 10)), &host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
        // One column of cards: every picture at one x, every title and description at another,
        // each text on one line in full.
        const QList<CToolButton*> cards = box->findChildren<CToolButton*>();
        QCOMPARE(cards.size(), 6);
        for (CToolButton* card : cards) {
            QCOMPARE(card->x(), cards.first()->x());
            QCOMPARE(card->width(), cards.first()->width());
            QCOMPARE(card->iconLabel()->x(), cards.first()->iconLabel()->x());
            QCOMPARE(card->titleLabel()->x(), cards.first()->titleLabel()->x());
            QCOMPARE(card->descriptionLabel()->x(), card->titleLabel()->x());
            for (QLabel* text : {card->titleLabel(), card->descriptionLabel()}) {
                QVERIFY2(text->width() >= text->sizeHint().width(), qPrintable(text->text()));
                QVERIFY(card->rect().contains(text->geometry()));
            }
        }

        // Escape closes the panel.
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(chosen.count(), 0);

        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        CToolButton* crop = box->findChildren<CToolButton*>().at(2);
        SystemClick(crop, crop->descriptionLabel()->geometry().center());
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 2);
        QVERIFY(!box->isVisible());
    }

    // The file dialog opened on "Load" takes the input; the panel closed for it and stays
    // closed afterwards.
    void loadDialogTakesInput()
    {
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        auto* box = new AVSettingBox(&host);
        box->SetPropertyMap({{"is_video", true}});
        box->SetCurrentIndex(2);
        box->adjustSize();
        AVPopupPlacement::MoveOnScreen(box, host.mapToGlobal(QPoint(20, 20)), &host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));

        bool dialogClicked = false;
        connect(box, &AVSettingBox::SignalLoadSubtitle, this, [&](QWidget* parent) {
            QDialog dialog(parent);
            auto* layout = new QVBoxLayout(&dialog);
            auto* open = new QPushButton(QStringLiteral("Open"), &dialog);
            layout->addWidget(open);
            connect(open, &QPushButton::clicked, &dialog, [&]() {
                dialogClicked = true;
                dialog.accept();
            });
            dialog.resize(300, 200);
            // On a loaded machine the window manager may still be placing the dialog when the
            // first click comes: the click is sent again each second until it arrives.
            QTimer retry;
            retry.setInterval(1000);
            connect(&retry, &QTimer::timeout, &dialog, [&]() { SystemClick(open, open->rect().center()); });
            QTimer::singleShot(0, &dialog, [&]() {
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                SystemClick(open, open->rect().center());
                retry.start();
                // A dialog the clicks never reached is closed here so the test goes on.
                QTimer::singleShot(15000, &dialog, &QDialog::reject);
            });
            dialog.exec();
        });
        QPushButton* load = ButtonByText(box, QStringLiteral("Load"));
        SystemClick(load, load->rect().center());
        QTRY_VERIFY(dialogClicked);
        QVERIFY(!box->isVisible());
        QTest::qWait(300);
        QVERIFY(!box->isVisible());
    }

    // After a subtitle was loaded, Space is the window's play/pause key again: the panel is
    // closed and the window has the keys; Space never opens the load dialog a second time.
    void spaceAfterLoadReachesTheWindow()
    {
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        int pauses = 0;
        auto* space = new QShortcut(QKeySequence(Qt::Key_Space), &host);
        space->setContext(Qt::WindowShortcut);
        connect(space, &QShortcut::activated, this, [&]() { ++pauses; });
        auto* box = new AVSettingBox(&host);
        box->SetPropertyMap({{"is_video", true}});
        box->SetCurrentIndex(2);
        box->adjustSize();
        AVPopupPlacement::MoveOnScreen(box, host.mapToGlobal(QPoint(20, 20)), &host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));

        int dialogs = 0;
        connect(box, &AVSettingBox::SignalLoadSubtitle, this, [&](QWidget* parent) {
            ++dialogs;
            QDialog dialog(parent);
            dialog.resize(300, 200);
            QTimer::singleShot(0, &dialog, [&]() {
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                dialog.accept();
            });
            dialog.exec();
        });
        QPushButton* load = ButtonByText(box, QStringLiteral("Load"));
        SystemClick(load, load->rect().center());
        QTRY_COMPARE(dialogs, 1);
        QVERIFY(!box->isVisible());
        QVERIFY(!load->hasFocus());
        QTRY_VERIFY2(QGuiApplication::focusWindow() == host.windowHandle(), QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toLatin1().constData() : "none");
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
        QCOMPARE(dialogs, 1);
        QCOMPARE(pauses, 1);
    }

    // While the settings panel is open, the window's keys act: the panel's controls take no
    // keyboard focus, Space and Right reach the window's keys and the panel stays open for
    // them; Escape still closes it.
    void windowKeysWhileOpen()
    {
        Host host;
        QVERIFY(ActiveForWindowManager(&host));
        QStringList ran;
        QList<QShortcut*> keys;
        for (const auto& key : {qMakePair(Qt::Key_Space, QStringLiteral("start_pause")),
                                qMakePair(Qt::Key_Right, QStringLiteral("play_forward"))}) {
            auto* shortcut = new QShortcut(QKeySequence(key.first), &host);
            shortcut->setObjectName(key.second);
            connect(shortcut, &QShortcut::activated, this, [&ran, name = key.second]() { ran << name; });
            keys << shortcut;
        }
        auto* box = new AVSettingBox(&host);
        box->SetPropertyMap({{"is_video", true}});
        AVPopupPlacement::PassKeysToWindow(box, [&](const QKeyEvent& event) {
            const QKeySequence pressed(int(event.modifiers()) | event.key());
            for (QShortcut* shortcut : keys) {
                if (shortcut->key() == pressed) {
                    emit shortcut->activated();
                    return true;
                }
            }
            return false;
        });
        for (QWidget* control : box->findChildren<QWidget*>()) {
            if (control->window() == box)
                QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        }
        box->adjustSize();
        AVPopupPlacement::MoveOnScreen(box, host.mapToGlobal(QPoint(20, 20)), &host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // A click on a ratio button leaves no focus behind that would take Space.
        QPushButton* ratio = ButtonByText(box, QStringLiteral("4:3"));
        QVERIFY(ratio);
        SystemClick(ratio, ratio->rect().center());
        QTRY_VERIFY(ratio->isChecked());
        QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        QTest::keyClick(box->windowHandle(), Qt::Key_Right);
        QCOMPARE(ran, (QStringList{QStringLiteral("start_pause"), QStringLiteral("play_forward")}));
        QVERIFY(box->isVisible());
        QVERIFY(ratio->isChecked());
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!box->isVisible());
    }
};

ZV_TEST_MAIN(TestAVPopupsXvfb)
#include "tst_avpopups_xvfb.moc"
