/*
 * These tests check how long tips, banners, toasts, pop-ups, bubbles and arrows live and where
 * they appear. Hovering is simulated with events sent straight to the widget, and long timers are
 * restarted at 0 so that their effect comes on the next turn of the event loop. Widgets that
 * delete themselves are watched through QPointer, which becomes null on deletion. Toasts are
 * looked up among all top-level widgets of the program, so a test that leaves one behind disturbs
 * the counts of later tests.
 */
#include "TestSupport.h"

#include "ZvBubbleWidget.h"
#include "ZvPopupWidget.h"
#include "ZvTipWidget.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace ZvWidgets;

class TestTips : public QObject
{
    Q_OBJECT

private:
    // The event is handled before this returns, so callers can check the result at once. The real
    // pointer does not move.
    static void enter(QWidget* w)
    {
        QEvent e(QEvent::Enter);
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    // Hidden toasts and toasts with a parent window are included. The order of the list is
    // unspecified, so with several toasts a test must tell them apart by their text.
    static QList<ZvToastWidget*> toasts()
    {
        QList<ZvToastWidget*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<ZvToastWidget*>(w))
                list << t;
        return list;
    }

private slots:
    void tipLifetimeWithHover()
    {
        QWidget host;
        // The tip is created before the host is shown, so it becomes visible together with the
        // host.
        QPointer<ZvTipWidget> tip = new ZvTipWidget(&host);
        tip->SetText("Snapshot saved");
        tip->SetLinkText("/tmp/shots", "");
        host.show();
        QVERIFY(tip->isVisible());
        QVERIFY(!tip->rightLink()->isVisible());
        QVERIFY(tip->leftLink()->isVisible());
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(tip->graphicsEffect());
        QVERIFY(effect && effect->opacity() < 0.2);
        tip->StartShowAnimation();
        QVERIFY(tip->deleteTimer()->isActive());
        QCOMPARE(tip->deleteTimer()->interval(), 3500);
        // The effect is fetched again on each try, so the check does not depend on the earlier
        // pointer still being valid.
        QTRY_COMPARE(qobject_cast<QGraphicsOpacityEffect*>(tip->graphicsEffect())->opacity(), 1.0);

        enter(tip);
        QVERIFY(!tip->deleteTimer()->isActive());
        leave(tip);
        QVERIFY(tip->deleteTimer()->isActive());
        // Leaving starts a shorter time than the 3500 ms of the first showing.
        QCOMPARE(tip->deleteTimer()->interval(), 2000);
        // A second start while the timer runs keeps its remaining time.
        tip->StartTimer(10000);
        // The limit separates the two outcomes: about 2000 ms left from the leave, or about 10000
        // if the second start had replaced it.
        QVERIFY(tip->deleteTimer()->remainingTime() < 5000); // coarse timers may run 5 % long
        tip->deleteTimer()->start(0);
        QTRY_VERIFY(tip.isNull());
    }

    void tipLinkClick()
    {
        QWidget host;
        QPointer<ZvTipWidget> tip = new ZvTipWidget(&host);
        tip->SetLinkText("", "");
        // The host is not shown yet, so isVisible() would be false in any case. isHidden() tells a
        // link that was hidden itself from one that only waits for its parent.
        QVERIFY(tip->leftLink()->isHidden() && tip->rightLink()->isHidden());
        tip->SetLinkText("Open folder", "");
        QVERIFY(tip->leftLink()->isHidden()); // a hidden link stays hidden

        // The first tip's links are hidden for good by the empty texts, so the click needs a new
        // tip.
        QPointer<ZvTipWidget> second = new ZvTipWidget(&host);
        second->SetLinkText("Open folder", "");
        host.show();
        QSignalSpy spy(second, SIGNAL(SignalClickedLeftLink()));
        second->StartShowAnimation();
        second->leftLink()->click();
        QCOMPARE(spy.count(), 1);
        QVERIFY(!second.isNull()); // deleted from the event loop, after the handlers
        QTRY_VERIFY(second.isNull());
        // The spy keeps its records after the sender is gone, so this also covers signals sent up
        // to the deletion.
        QCOMPARE(spy.count(), 1);
    }

    void bannerHideAndCancel()
    {
        QWidget dialog;
        auto* banner = new ZvErrorWidget(&dialog);
        dialog.show();
        // As a child the banner was shown with the dialog. Hiding it first makes the visibility
        // check below depend on ShowAnimation.
        banner->hide();
        banner->SetErrText("Network error");
        banner->ShowAnimation(true);
        QVERIFY(banner->isVisible());
        QVERIFY(banner->hideTimer()->isActive());
        QCOMPARE(banner->hideTimer()->interval(), 5000);
        // Shortened so that a restart can be seen: more than 4000 ms can remain only if the timer
        // was set anew.
        banner->hideTimer()->start(3000);
        banner->ShowAnimation(true); // a second show restarts the full 5000 ms
        QVERIFY(banner->hideTimer()->remainingTime() > 4000);
        banner->ShowAnimation(false); // cancels the pending hide
        QVERIFY(!banner->hideTimer()->isActive());
        QVERIFY(banner->isVisible());
        banner->ShowAnimation(true);
        banner->hideTimer()->start(0);
        QTRY_VERIFY(banner->isHidden());
    }

    void bannerFitting()
    {
        QWidget dialog;
        auto* banner = new ZvErrorWidget(&dialog);
        QLabel* label = banner->textLabel();
        QCOMPARE(label->objectName(), QString("err_widget_label"));
        const int maxBefore = label->maximumWidth();
        banner->SetErrText("Short");
        QCOMPARE(label->maximumWidth(), maxBefore); // no maximum width: untouched
        banner->SetWidgetMaxWidth(200);
        // Text that fits leaves the minimum at 0, so the label may be narrower than the limit of
        // 200.
        banner->SetErrText("Short");
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->minimumWidth(), 0);
        QCOMPARE(label->maximumWidth(), 200);
        // 40 times 5 characters make a line of 200 characters, too wide for 200 pixels. The text
        // then wraps, and equal minimum and maximum fix the label's width.
        banner->SetErrText(QString("word ").repeated(40));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->minimumWidth(), 200);
        QCOMPARE(label->maximumWidth(), 200);
    }

    void showToastTextLifetime()
    {
        // The count of 1 below holds only if earlier tests left no toast.
        QVERIFY(toasts().isEmpty());
        ZvToastWidget::ShowToastText(QPoint(120, 80), "Pinned", 100);
        const QList<ZvToastWidget*> shown = toasts();
        QCOMPARE(shown.size(), 1);
        QPointer<ZvToastWidget> toast = shown.first();
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->pos(), QPoint(120, 80));
        QCOMPARE(toast->text(), QString("Pinned"));
        QVERIFY(toast->windowFlags() & Qt::Tool);
        QVERIFY(toast->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(toast->testAttribute(Qt::WA_TranslucentBackground));
        QTRY_VERIFY(toast.isNull());
        QVERIFY(toasts().isEmpty());
    }

    void showToastTextGoesWhenTheProgramQuits()
    {
        // The minute of display time is far longer than the test, so the toast can only go because
        // of the quit.
        ZvToastWidget::ShowToastText(QPoint(120, 80), "Still shown", 60000);
        QCOMPARE(toasts().size(), 1);
        QPointer<ZvToastWidget> toast = toasts().first();
        // A quit before exec() would have no effect. The timer delays it until the loop runs.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        qApp->exec();
        QVERIFY(toast.isNull());
    }

    // A toast of a window is the window's own floating window (the window manager keeps it
    // above the window, full screen too) and keeps its place on the window while the window
    // goes full screen, comes back and moves.
    void windowToastKeepsItsPlace()
    {
        QWidget window;
        window.setGeometry(100, 120, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This overload takes a point in the window's own coordinates, not on the screen: with the
        // window's contents at (100, 120) the toast belongs at (116, 180).
        ZvToastWidget::ShowToastText(&window, QPoint(16, 60), "Volume 40%", 60000);
        QCOMPARE(toasts().size(), 1);
        QPointer<ZvToastWidget> toast = toasts().first();
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->parentWidget(), &window);
        QVERIFY(toast->windowFlags() & Qt::Tool);
        QCOMPARE(toast->pos(), window.mapToGlobal(QPoint(16, 60)));

        window.showFullScreen();
        // The window manager changes the window later. Without waiting for the new place, the next
        // comparison could pass with both window and toast still at the old one.
        QTRY_COMPARE(window.mapToGlobal(QPoint(0, 0)), window.screen()->geometry().topLeft());
        QTRY_COMPARE(toast->pos(), window.mapToGlobal(QPoint(16, 60)));
        window.showNormal();
        window.move(300, 200);
        QTRY_COMPARE(window.pos(), QPoint(300, 200));
        QTRY_COMPARE(toast->pos(), window.mapToGlobal(QPoint(16, 60)));
        // Its time is a minute, so it is closed by hand and its deletion awaited before the next
        // test counts toasts.
        toast->close();
        QTRY_VERIFY(toast.isNull());
    }

    void ownToastStays()
    {
        QWidget host;
        // This toast lives on the stack, so it must not delete itself on closing, as
        // WA_DeleteOnClose would make it do. It is a window of its own although it has a parent.
        ZvToastWidget toast(&host);
        toast.SetText("Kept");
        toast.show();
        QVERIFY(toast.isWindow());
        QVERIFY(!toast.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(toast.findChild<QLabel*>("label_toast")->text(), QString("Kept"));
    }

    void popupCloseHidesAndSignals()
    {
        ZvPopupWidget popup;
        QVERIFY(popup.findChild<QWidget*>("widget_content"));
        QSignalSpy spy(&popup, SIGNAL(SignalPopupClose()));
        popup.show();
        leave(&popup); // pop-up mode: leaving does not close
        // In this mode leaving does not even create the timer, hence the null check and not a
        // check for an inactive timer.
        QVERIFY(!popup.closeTimer());
        QVERIFY(popup.isVisible());
        // Closing only hides the pop-up, so the same object can be shown again, and each close
        // sends its own signal.
        popup.close();
        QVERIFY(popup.isHidden());
        QCOMPARE(spy.count(), 1);
        popup.show(); // alive and shown again
        QVERIFY(popup.isVisible());
        popup.close();
        QCOMPARE(spy.count(), 2);
    }

    void popupLeaveDelay()
    {
        ZvPopupWidget popup;
        // Outside pop-up mode the window does not take activation, and leaving it starts a 200 ms
        // delay that coming back cancels.
        popup.setPopup(false);
        QVERIFY(popup.windowFlags() & Qt::Tool);
        QVERIFY(popup.testAttribute(Qt::WA_ShowWithoutActivating));
        QSignalSpy spy(&popup, SIGNAL(SignalPopupClose()));
        popup.show();
        leave(&popup);
        QVERIFY(popup.closeTimer()->isActive());
        QCOMPARE(popup.closeTimer()->interval(), 200);
        enter(&popup); // back within the delay
        QVERIFY(!popup.closeTimer()->isActive());
        leave(&popup);
        QTRY_VERIFY(popup.isHidden());
        QCOMPARE(spy.count(), 1);
    }

    void bubbleGeometry()
    {
        ZvBubbleWidget empty(false, nullptr);
        // No content: only the pointer, based at the bubble's own top-left corner.
        empty.setStartPos(0);
        const QRectF pointer = empty.BubblePath().boundingRect();
        // The pointer sticks out 8 to the left of the body and is 16 wide along the edge. These
        // are h and w in the formula below.
        QCOMPARE(pointer, QRectF(-8, 0, 8, 16));

        ZvBubbleTip tip;
        QVERIFY(tip.findChild<QLabel*>("label_text"));
        tip.SetBubbleTip("Hello");
        QCOMPARE(tip.findChild<QLabel*>("label_text")->text(), QString("Hello"));
        tip.setDerection(ZvBubbleWidget::Left);
        tip.setStartPos(10);
        tip.myMove(500, 300);
        // Left pointer: x - ox + h, y - oy - s - w / 2.
        QCOMPARE(tip.pos(), QPoint(500 - 10 + 8, 300 - 10 - 10 - 8));
        tip.setDerection(ZvBubbleWidget::Derection(7));
        tip.myMove(0, 0);
        // For a direction outside the enum myMove leaves the widget where it was.
        QCOMPARE(tip.pos(), QPoint(500 - 10 + 8, 300 - 10 - 10 - 8));
    }

    void bubbleButtonPointsOnScreen()
    {
        QWidget window;
        window.setGeometry(400, 300, 300, 200);
        auto* button = new ZvBubbleButton(&window);
        button->move(30, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        enter(button); // no text yet: no bubble
        QVERIFY(!button->bubbleTip());
        button->SetBubbleTip("Explains the button");
        QVERIFY(button->bubbleTip()->isHidden());
        enter(button);
        ZvBubbleTip* tip = button->bubbleTip();
        QVERIFY(tip->isVisible());
        // The bubble points 40 right of and 60 below the button's corner, (70, 80) in the window.
        // With the window's contents at (400, 300) that is (470, 380) on screen, and the bubble
        // goes to (468, 352). Mapping through the window keeps the check right if the window
        // manager places it elsewhere.
        const QPoint tipPoint = window.mapToGlobal(QPoint(30 + 40, 20 + 60));
        QCOMPARE(tip->pos(), QPoint(tipPoint.x() - 10 + 8, tipPoint.y() - 10 - 10 - 8));
        leave(button);
        QVERIFY(tip->isHidden());
    }

    void arrowClosesOnClick()
    {
        QWidget host;
        auto* arrow = new ZvArrowWidget(&host);
        // Despite its parent-bound use in a host, it must be a plain child, so that it appears
        // with the host and a click hides it.
        QVERIFY(!arrow->isWindow());
        arrow->setText("Drag the frame");
        QCOMPARE(arrow->text(), QString("Drag the frame"));
        host.show();
        QVERIFY(arrow->isVisible());
        QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(20, 30));
        QVERIFY(arrow->isHidden());
    }

    // Toasts shown at the same moment at the same place stack, each one readable; one shown
    // elsewhere stays where it was put; when a toast leaves, the ones below it close up.
    void toastsAtOnePlaceStack()
    {
        const QPoint at(120, 80);
        ZvToastWidget::ShowToastText(at, "No file currently playing", 60000);
        // A toast owned by the caller takes part in the same stack as those made by ShowToastText.
        // It comes second here, so the expected order downwards is first, own, third.
        ZvToastWidget own;
        own.SetText("Snapshot failed");
        own.ShowAt(at);
        ZvToastWidget::ShowToastText(at, "Settings cannot be saved: the folder is read-only or the disk is full", 60000);
        ZvToastWidget::ShowToastText(QPoint(900, 500), "Elsewhere", 60000);
        QList<ZvToastWidget*> shown = toasts();
        QCOMPARE(shown.size(), 4);
        ZvToastWidget* first = nullptr;
        ZvToastWidget* third = nullptr;
        for (ZvToastWidget* t : shown) {
            if (t->text().startsWith("No file"))
                first = t;
            else if (t->text().startsWith("Settings"))
                third = t;
            else if (t->text() == "Elsewhere")
                QCOMPARE(t->pos(), QPoint(900, 500));
        }
        QVERIFY(first && third);
        QCOMPARE(first->pos(), at);
        // Compares each pair by its outer frame and skips a toast paired with itself.
        for (ZvToastWidget* a : shown)
            for (ZvToastWidget* b : shown)
                QVERIFY2(a == b || !a->frameGeometry().intersects(b->frameGeometry()),
                         qPrintable(a->text() + " / " + b->text()));
        QVERIFY(own.y() > first->y());
        QVERIFY(third->y() > own.y());

        // The surface's own toast shows a new text in its place.
        own.SetText("Volume 40%");
        own.ShowAt(at);
        QVERIFY(own.y() > first->y() && third->y() > own.y());

        // The first leaves: the others move up in their order.
        QPointer<ZvToastWidget> gone = first;
        first->close();
        QTRY_VERIFY(gone.isNull());
        // Checked without waiting: by the time the first toast is deleted, the next must already
        // have taken its place.
        QCOMPARE(own.pos(), at);
        // Means at or below the lower edge: with y 80 and height 30 the third toast must start at
        // 110 or more.
        QVERIFY(third->y() > own.y() + own.height() - 1);
        QVERIFY(!third->frameGeometry().intersects(own.frameGeometry()));

        // The own toast is a local object, so it is hidden and not closed here. It still counts as
        // a top-level widget, which is why one remains until the function ends.
        for (ZvToastWidget* t : toasts())
            if (t != &own)
                t->close();
        own.hide();
        QTRY_COMPARE(toasts().size(), 1); // the own toast, hidden
    }
};

ZV_TEST_MAIN(TestTips)
#include "tst_tips.moc"
