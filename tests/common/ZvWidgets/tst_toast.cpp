/*
 * Exercises ZvToast's queue, countdown, placement, presets and teardown by calling it directly and
 * reading back its static counters. The toast lists and the maximum, spacing, offset, position and
 * screen settings are shared by the whole process, so a reset runs before and after each test.
 * Shown toasts are mostly heap objects watched through QPointer, because a closed toast deletes
 * itself and the pointer turning null is how a test sees that. Plain QCOMPARE and QVERIFY demand
 * that an effect is there at once, while the QTRY_ forms run the event loop for fades, timers and
 * deferred deletion; swapping one for the other changes what is tested.
 */
#include "TestSupport.h"

#include "ZvToast.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace ZvWidgets;

namespace {

// A toast with quick fades that stays until closed, unless a duration is given.
ZvToast* MakeToast(const QString& title, int duration = 0)
{
    auto* toast = new ZvToast;
    toast->setTitle(title);
    toast->setText(QStringLiteral("text of ") + title);
    // Zero means no countdown, so a test that passes no duration decides for itself when the toast
    // goes.
    toast->setDuration(duration);
    // Short fades keep the QTRY_ waits brief; a hidden toast still needs the event loop before it
    // has closed.
    toast->setFadeInDuration(20);
    toast->setFadeOutDuration(20);
    return toast;
}

// The toast's single-shot duration timer.
QTimer* DurationTimer(ZvToast* toast)
{
    // findChildren() also descends into nested widgets, hence the parent check. The first match
    // wins, so this relies on the duration timer being the only single-shot timer directly under
    // the toast.
    for (QTimer* timer : toast->findChildren<QTimer*>())
        if (timer->isSingleShot() && timer->parent() == toast)
            return timer;
    return nullptr;
}

} // namespace

// Qt Test calls the private slots as tests in this order, with init() and cleanup() around each
// one. positions_data() is not a test itself: it supplies the rows for positions(), and init() and
// cleanup() run again for each row.
class TestToast : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queueFirstInFirstOut();
    void maximumRaisedAndLowered();
    void durationZeroAndNegative();
    void hoverRestartsCountdown();
    void hoverWithoutReset();
    void doubleShowAndLateSetters();
    void deletedWhileShownOrQueued();
    void closedByEscapeOrWindowSystem();
    void positions_data();
    void positions();
    void stackGrowsAwayFromAnchor();
    void presets();
    void resourcesAndRecolour();
    void resetDropsEverything();
    void windowFlags();
};

void TestToast::init()
{
    // Static settings outlive a test, so every test starts from the defaults: three on screen,
    // spacing 10, offset (20, 45), bottom right.
    ZvToast::reset();
}

void TestToast::cleanup()
{
    ZvToast::reset();
    // reset() leaves deletion to the event loop, and none runs between tests. Sending the deferred
    // deletes here destroys those toasts now instead of during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ZvToast::getCount(), 0);
}

void TestToast::queueFirstInFirstOut()
{
    // QPointer rather than a raw pointer: entries become null as their toasts delete themselves,
    // and the list is read after that.
    QList<QPointer<ZvToast>> toasts;
    for (int i = 1; i <= 4; ++i)
        toasts << MakeToast(QStringLiteral("toast %1").arg(i));
    for (auto& t : toasts)
        t->show();
    // With the default maximum of 3, four calls to show() give three shown and one queued.
    QCOMPARE(ZvToast::getVisibleCount(), 3);
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    QVERIFY(!toasts[3]->isShown());

    // At the moment the oldest has left the screen, before the waiting one comes up, a new
    // toast joins the back of the queue.
    QPointer<ZvToast> fifth = MakeToast(QStringLiteral("toast 5"));
    // -1 cannot be a real count, so a value still at -1 means that closed was never emitted.
    int visibleAtClose = -1, queuedAtClose = -1, queuedAfterFifth = -1;
    // The counts are taken inside the slot because the state lasts only a moment: the closing
    // toast has left the visible list (3 - 1 = 2) and the queue has not moved yet (still 1).
    // Showing the fifth here makes the queue 2, although a place is free.
    connect(toasts[0].data(), &ZvToast::closed, this, [&] {
        visibleAtClose = ZvToast::getVisibleCount();
        queuedAtClose = ZvToast::getQueuedCount();
        fifth->show();
        queuedAfterFifth = ZvToast::getQueuedCount();
    });
    toasts[0]->hide();
    QTRY_COMPARE(visibleAtClose, 2);
    QCOMPARE(queuedAtClose, 1);
    QCOMPARE(queuedAfterFifth, 2);

    // The fourth takes the free place ahead of the fifth, which was shown while that place was
    // empty. A show() that only looked for a free place would let the fifth jump the queue.
    QTRY_VERIFY(toasts[3] && toasts[3]->isShown());
    QVERIFY(!fifth->isShown());
    QCOMPARE(ZvToast::getVisibleCount(), 3);
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    QTRY_VERIFY(toasts[0].isNull()); // deleted after it made room

    toasts[1]->hide();
    QTRY_VERIFY(fifth->isShown());
    QCOMPARE(ZvToast::getQueuedCount(), 0);
    // Visible plus queued: the third, fourth and fifth are left.
    QCOMPARE(ZvToast::getCount(), 3);
}

void TestToast::maximumRaisedAndLowered()
{
    // Set before the first show(), so one toast comes up and two wait.
    ZvToast::setMaximumOnScreen(1);
    QList<QPointer<ZvToast>> toasts;
    for (int i = 1; i <= 3; ++i) {
        toasts << MakeToast(QStringLiteral("t%1").arg(i));
        toasts.last()->show();
    }
    QCOMPARE(ZvToast::getVisibleCount(), 1);
    QCOMPARE(ZvToast::getQueuedCount(), 2);

    // Raising the maximum fills the new places inside the call itself; the counts below are read
    // without running the event loop.
    ZvToast::setMaximumOnScreen(5);
    QCOMPARE(ZvToast::getVisibleCount(), 3);
    QCOMPARE(ZvToast::getQueuedCount(), 0);
    for (auto& t : toasts)
        QVERIFY(t->isShown());

    // Lowering never hides a shown toast; below 1 counts as 1.
    ZvToast::setMaximumOnScreen(0);
    QCOMPARE(ZvToast::getMaximumOnScreen(), 1);
    QCOMPARE(ZvToast::getVisibleCount(), 3);
    ZvToast::setMaximumOnScreen(-4);
    QCOMPARE(ZvToast::getMaximumOnScreen(), 1);

    QPointer<ZvToast> late = MakeToast(QStringLiteral("late"));
    // Three are visible against a maximum of 1, so this one has to wait.
    late->show();
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    // Freed places go to the waiting toast only once the count is below the maximum.
    toasts[0]->hide();
    // Waiting for the deletion makes the next check meaningful: the first toast is gone for good,
    // yet two visible are still not below 1.
    QTRY_VERIFY(toasts[0].isNull());
    QVERIFY(!late->isShown());
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    // Both must go: the count falls from 2 to 0, and only then is it below 1.
    toasts[1]->hide();
    toasts[2]->hide();
    QTRY_VERIFY(late->isShown());
}

void TestToast::durationZeroAndNegative()
{
    QPointer<ZvToast> stays = MakeToast(QStringLiteral("stays"), 0);
    stays->show();
    // With duration 0 no timer at all may run, neither the countdown nor any other timer under the
    // toast.
    for (QTimer* timer : stays->findChildren<QTimer*>())
        QVERIFY(!timer->isActive());

    // Never shown, so it can live on the stack and does not enter the lists.
    ZvToast negative;
    negative.setDuration(-300);
    QCOMPARE(negative.getDuration(), 0);

    QPointer<ZvToast> timed = MakeToast(QStringLiteral("timed"), 60);
    // The spy must exist before show(), as the toast closes by itself after 60 ms. It keeps its
    // count after the toast is deleted.
    QSignalSpy closed(timed.data(), &ZvToast::closed);
    timed->show();
    QVERIFY(DurationTimer(timed)->isActive());
    QCOMPARE(DurationTimer(timed)->interval(), 60);
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(stays->isShown());
    QCOMPARE(ZvToast::getVisibleCount(), 1);
    stays->hide();
    QTRY_VERIFY(stays.isNull());
}

void TestToast::hoverRestartsCountdown()
{
    // A minute is far longer than the test runs, so the timer stops only because of the hover.
    QPointer<ZvToast> toast = MakeToast(QStringLiteral("hover"), 60000);
    toast->show();
    QTimer* duration = DurationTimer(toast);
    QVERIFY(duration->isActive());

    QEvent enter(QEvent::Enter);
    // sendEvent() delivers synchronously and needs no real pointer, so the timer state can be
    // checked on the next line.
    QApplication::sendEvent(toast, &enter);
    QVERIFY(!duration->isActive());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(toast, &leave);
    QVERIFY(duration->isActive());
    QCOMPARE(duration->interval(), 60000);
    // The countdown starts again with the full duration; the margin of 1000 ms allows for a slow
    // machine.
    QVERIFY(duration->remainingTime() > 59000);
}

void TestToast::hoverWithoutReset()
{
    QPointer<ZvToast> toast = MakeToast(QStringLiteral("hover"), 60000);
    toast->setResetDurationOnHover(false);
    toast->show();
    QTimer* duration = DurationTimer(toast);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(toast, &enter);
    // With the reset switched off, entering the toast leaves the countdown running.
    QVERIFY(duration->isActive());
}

void TestToast::doubleShowAndLateSetters()
{
    ZvToast::setMaximumOnScreen(1);
    QPointer<ZvToast> shown = MakeToast(QStringLiteral("shown"));
    QPointer<ZvToast> queued = MakeToast(QStringLiteral("queued"));
    shown->show();
    // A second show() must not add a second entry, whether the toast is on the screen or waiting;
    // otherwise the counts below would exceed 1.
    shown->show();
    queued->show();
    queued->show();
    QCOMPARE(ZvToast::getVisibleCount(), 1);
    QCOMPARE(ZvToast::getQueuedCount(), 1);

    // Setters are closed once a toast is on the screen, still open while it waits.
    shown->setTitle(QStringLiteral("changed"));
    shown->setDuration(1234);
    shown->setBackgroundColor(Qt::red);
    QCOMPARE(shown->getTitle(), QStringLiteral("shown"));
    // Still the 0 from MakeToast(): the late 1234 was ignored, not stored for later.
    QCOMPARE(shown->getDuration(), 0);
    QCOMPARE(shown->getBackgroundColor(), ZvToast::sc_defaultBackgroundColor);
    queued->setTitle(QStringLiteral("changed"));
    QCOMPARE(queued->getTitle(), QStringLiteral("changed"));
}

void TestToast::deletedWhileShownOrQueued()
{
    ZvToast::setMaximumOnScreen(1);
    // Declared first, so it is destroyed after the other locals and takes the toasts it still owns
    // with it.
    QWidget owner;
    auto* shown = new ZvToast(&owner);
    shown->setDuration(0);
    auto* queued = MakeToast(QStringLiteral("queued"));
    QPointer<ZvToast> second = MakeToast(QStringLiteral("second"));
    shown->show();
    queued->show();
    second->show();
    QCOMPARE(ZvToast::getCount(), 3);

    // Direct deletion, without hide() or a fade: the destructor alone has to take the toast out of
    // the queue, which drops from 2 to 1.
    delete queued;
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    delete shown;
    // The waiting toast does not come up inside the destructor; the place stays empty until the
    // event loop runs, hence the QTRY_ below.
    QCOMPARE(ZvToast::getVisibleCount(), 0);
    // The freed place goes to the one still waiting.
    QTRY_VERIFY(second->isShown());
    QCOMPARE(ZvToast::getCount(), 1);

    // A toast deleted with its parent leaves the lists too.
    auto* child = new ZvToast(&owner);
    child->show();
    // The second toast holds the only place, so the child waits until that one is deleted.
    QCOMPARE(ZvToast::getQueuedCount(), 1);
    delete second;
    QTRY_COMPARE(ZvToast::getVisibleCount(), 1);
    QVERIFY(child->isShown());
}

void TestToast::closedByEscapeOrWindowSystem()
{
    QPointer<ZvToast> escaped = MakeToast(QStringLiteral("escape"));
    QPointer<ZvToast> closedByWm = MakeToast(QStringLiteral("wm"));
    QPointer<ZvToast> waiting = MakeToast(QStringLiteral("waiting"));
    ZvToast::setMaximumOnScreen(2);
    escaped->show();
    closedByWm->show();
    waiting->show();
    QCOMPARE(ZvToast::getQueuedCount(), 1);

    QSignalSpy escapeClosed(escaped.data(), &ZvToast::closed);
    // The key event goes straight to the toast, so it does not need the keyboard focus.
    QTest::keyClick(escaped, Qt::Key_Escape);
    QTRY_COMPARE(escapeClosed.count(), 1);
    QTRY_VERIFY(waiting->isShown());
    QTRY_VERIFY(escaped.isNull());

    QSignalSpy wmClosed(closedByWm.data(), &ZvToast::closed);
    closedByWm->close(); // as the window manager's close request does
    // Exactly one closed signal is expected, and afterwards only the toast that was waiting
    // remains visible.
    QTRY_COMPARE(wmClosed.count(), 1);
    QCOMPARE(ZvToast::getVisibleCount(), 1);
    QTRY_VERIFY(closedByWm.isNull());
}

void TestToast::positions_data()
{
    QTest::addColumn<int>("position");
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<QPoint>("expected");
    // Size of the notification itself. The widget is 5 pixels larger on each side, which is why 5
    // is subtracted from every coordinate; 20 and 45 are the default offsets. On a 1920 x 1080
    // screen at the origin, bottom is 1080 - 60 - 45 - 5 = 970 and right is 1920 - 300 - 20 - 5 =
    // 1595.
    const int nw = 300, nh = 60;
    const int bottom = g.y() + g.height() - nh - 45 - 5;
    const int top = g.y() + 45 - 5;
    const int left = g.x() + 20 - 5;
    const int middle = g.x() + g.width() / 2 - nw / 2 - 5;
    const int right = g.x() + g.width() - nw - 20 - 5;
    QTest::newRow("0 bottom left") << 0 << QPoint(left, bottom);
    QTest::newRow("1 bottom middle") << 1 << QPoint(middle, bottom);
    QTest::newRow("2 bottom right") << 2 << QPoint(right, bottom);
    QTest::newRow("3 top left") << 3 << QPoint(left, top);
    QTest::newRow("4 top middle") << 4 << QPoint(middle, top);
    QTest::newRow("5 top right") << 5 << QPoint(right, top);
    // Centred both ways, so neither offset applies.
    QTest::newRow("6 centre") << 6 << QPoint(middle, g.y() + g.height() / 2 - nh / 2 - 5);
    // An unknown position yields (0, 0), less the 5 pixel margin.
    QTest::newRow("outside the range") << 9 << QPoint(-5, -5);
}

void TestToast::positions()
{
    QFETCH(int, position);
    QFETCH(QPoint, expected);
    ZvToast::setPosition(ToastPosition(position));
    QPointer<ZvToast> toast = MakeToast(QStringLiteral("placed"));
    toast->setFixedSize(300, 60);
    toast->show();
    // setFixedSize() sets the notification size; size() includes the margin: 300 + 2 * 5 by 60 + 2
    // * 5.
    QCOMPARE(toast->size(), QSize(310, 70));
    QCOMPARE(toast->calculatePosition(), expected);
    QTRY_COMPARE(toast->pos(), expected);
}

void TestToast::stackGrowsAwayFromAnchor()
{
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    QPointer<ZvToast> first = MakeToast(QStringLiteral("first"));
    QPointer<ZvToast> second = MakeToast(QStringLiteral("second"));
    QPointer<ZvToast> third = MakeToast(QStringLiteral("third"));
    for (ZvToast* t : {first.data(), second.data(), third.data()}) {
        t->setFixedSize(300, 60);
        t->show();
    }
    // Bottom edge as in positions_data(). Each further toast sits 60 + 10 = 70 higher, the height
    // plus the default spacing; the margins overlap and do not count.
    const int y0 = g.y() + g.height() - 60 - 45 - 5;
    QTRY_COMPARE(first->pos().y(), y0);
    QTRY_COMPARE(second->pos().y(), y0 - 70);
    QTRY_COMPARE(third->pos().y(), y0 - 140);
    QCOMPARE(third->getPredecessorToast(), second.data());
    QCOMPARE(first->getPredecessorToast(), nullptr);

    // The oldest leaves: the others close up downwards.
    first->hide();
    QTRY_COMPARE(second->pos().y(), y0);
    QTRY_COMPARE(third->pos().y(), y0 - 70);

    // A new spacing re-places the stack.
    ZvToast::setSpacing(30);
    // The third is now second in the stack, so it stands one step up: 60 + 30 = 90.
    QTRY_COMPARE(third->pos().y(), y0 - 90);
}

void TestToast::presets()
{
    ZvToast toast;
    toast.applyPreset(ToastPreset::ErrorDark);
    QCOMPARE(toast.getIconColor(), QColor(QStringLiteral("#BA2626")));
    QCOMPARE(toast.getDurationBarColor(), QColor(QStringLiteral("#BA2626")));
    QCOMPARE(toast.getBackgroundColor(), QColor(QStringLiteral("#292929")));
    QCOMPARE(toast.getTitleColor(), QColor(QStringLiteral("#FFFFFF")));
    QCOMPARE(toast.getTextColor(), QColor(QStringLiteral("#D0D0D0")));
    QCOMPARE(toast.getIconSeparatorColor(), QColor(QStringLiteral("#585858")));
    QCOMPARE(toast.getCloseButtonIconColor(), QColor(QStringLiteral("#C9C9C9")));
    QVERIFY(toast.isShowIcon());
    QVERIFY(toast.isShowIconSeparator());
    QVERIFY(toast.isShowDurationBar());
    QCOMPARE(toast.getIconSeparatorWidth(), 2);
    // Compared as images, since QPixmap has no equality operator.
    QCOMPARE(toast.getIcon().toImage(), ZvToast::getIconFromEnum(ToastIcon::Error).toImage());

    ZvToast light;
    // Switched off first, so that the check below shows the preset turning it on.
    light.setShowIcon(false);
    light.applyPreset(ToastPreset::Success);
    QCOMPARE(light.getIconColor(), QColor(QStringLiteral("#3E9141")));
    QCOMPARE(light.getBackgroundColor(), QColor(QStringLiteral("#E7F4F9")));
    QVERIFY(light.isShowIcon());

    // A value past the presets only switches the parts on.
    ZvToast other;
    other.setShowDurationBar(false);
    other.applyPreset(ToastPreset(9));
    QVERIFY(other.isShowDurationBar());
    QCOMPARE(other.getBackgroundColor(), ZvToast::sc_defaultBackgroundColor);
}

void TestToast::resourcesAndRecolour()
{
    QCOMPARE(ZvToast::getCurrentDirectory(), QStringLiteral(":/zvwidgets/toast"));
    for (int i = 0; i <= 4; ++i)
        QVERIFY2(!ZvToast::getIconFromEnum(ToastIcon(i)).isNull(), qPrintable(QString::number(i)));
    // One past the last icon gives a null pixmap.
    QVERIFY(ZvToast::getIconFromEnum(ToastIcon(5)).isNull());

    ZvToast toast;
    QVERIFY(toast.styleSheet().contains(QStringLiteral("toast-close-button")));
    auto* close = toast.findChild<QPushButton*>(QStringLiteral("toast-close-button"));
    QVERIFY(close);
    QCOMPARE(close->size(), QSize(24, 24));
    QVERIFY(toast.findChild<QPushButton*>(QStringLiteral("toast-icon-widget")));
    QVERIFY(toast.findChild<QWidget*>(QStringLiteral("toast-drop-shadow-layer-5")));

    // Straight, not premultiplied, alpha. The pixels cover opaque, half, fully transparent and
    // nearly transparent.
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(200, 100, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    image.setPixel(3, 0, qRgba(255, 255, 255, 7));
    const QImage out = ZvToast::recolorImage(image, QColor(QStringLiteral("#007FFF")));
    const int alphas[] = {255, 128, 0, 7};
    for (int x = 0; x < 4; ++x) {
        const QRgb p = out.pixel(x, 0);
        QCOMPARE(qAlpha(p), alphas[x]);
        // A fully transparent pixel has no colour worth comparing. Alpha 7 is the strict case:
        // premultiplied storage would round green 127 to 3 and give back about 109 instead of 127.
        if (alphas[x] > 0)
            QCOMPARE(QColor(p).name(), QStringLiteral("#007fff"));
    }
}

void TestToast::resetDropsEverything()
{
    // Every value here differs from its default; otherwise the checks after reset() would prove
    // nothing.
    ZvToast::setMaximumOnScreen(2);
    ZvToast::setSpacing(3);
    ZvToast::setOffset(1, 2);
    ZvToast::setPosition(ToastPosition::TopLeft);
    ZvToast::setAlwaysOnMainScreen(true);
    ZvToast::setFixedScreen(QGuiApplication::primaryScreen());
    QList<QPointer<ZvToast>> toasts;
    for (int i = 0; i < 4; ++i) {
        toasts << MakeToast(QStringLiteral("r%1").arg(i));
        toasts.last()->show();
    }
    QSignalSpy closed(toasts[0].data(), &ZvToast::closed);
    QCOMPARE(ZvToast::getQueuedCount(), 2);

    ZvToast::reset();
    QCOMPARE(ZvToast::getCount(), 0);
    // The toast is hidden at once but deleted later, so it can still be dereferenced here.
    QVERIFY(!toasts[0]->isVisible());
    QCOMPARE(ZvToast::getMaximumOnScreen(), 3);
    QCOMPARE(ZvToast::getSpacing(), 10);
    QCOMPARE(ZvToast::getOffset(), QPoint(20, 45));
    QCOMPARE(ZvToast::getPosition(), ToastPosition::BottomRight);
    QVERIFY(!ZvToast::isAlwaysOnMainScreen());
    QCOMPARE(ZvToast::getFixedScreen(), nullptr);
    for (auto& t : toasts)
        QTRY_VERIFY(t.isNull());
    // reset() drops toasts silently; code waiting for closed is not told.
    QCOMPARE(closed.count(), 0);
}

void TestToast::windowFlags()
{
    QWidget owner;
    // The flags have to be the same with and without a parent. The cast gives both list elements
    // one type, which the loop needs.
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
        ZvToast toast(parent);
        QVERIFY(toast.windowFlags() & Qt::Tool);
        QVERIFY(toast.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(toast.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(toast.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(toast.testAttribute(Qt::WA_TranslucentBackground));
        toast.setStayOnTop(false);
        QVERIFY(!(toast.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(toast.windowFlags() & Qt::Tool);
    }
}

// The class is declared in a source file, so its generated moc code has to be included below it.
ZV_TEST_MAIN(TestToast)
#include "tst_toast.moc"
