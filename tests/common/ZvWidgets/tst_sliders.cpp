#include "TestSupport.h"

#include "ZvHandleSlider.h"
#include "ZvRangeSlider.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>

using namespace ZvWidgets;

namespace {

void SendMouse(QWidget* w, QEvent::Type type, const QPointF& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Click(QWidget* w, qreal x)
{
    const QPointF p(x, w->height() / 2);
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

void Hover(QWidget* w, qreal x)
{
    SendMouse(w, QEvent::MouseMove, QPointF(x, w->height() / 2), Qt::NoButton, Qt::NoButton);
}

// Presses a handle of the range slider, drags to local x `X` of the slider, releases.
void DragHandle(ZvRangeSlider* s, const char* handle, int X)
{
    auto* label = s->findChild<QLabel*>(QLatin1String(handle));
    SendMouse(label, QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    SendMouse(s, QEvent::MouseMove, QPointF(X, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(s, QEvent::MouseButtonRelease, QPointF(X, 30), Qt::LeftButton, Qt::NoButton);
}

// Presses where a user would, at local point `at` of the slider: the event goes to the topmost
// child there, as the window system delivers it; then drags to local x `X` and releases.
void DragAt(ZvRangeSlider* s, const QPoint& at, int X)
{
    QWidget* target = s->childAt(at);
    if (!target)
        target = s;
    SendMouse(target, QEvent::MouseButtonPress, target->mapFrom(s, at), Qt::LeftButton, Qt::LeftButton);
    SendMouse(s, QEvent::MouseMove, QPointF(X, at.y()), Qt::NoButton, Qt::LeftButton);
    SendMouse(s, QEvent::MouseButtonRelease, QPointF(X, at.y()), Qt::LeftButton, Qt::NoButton);
}

QLabel* Child(QWidget* w, const char* name)
{
    return w->findChild<QLabel*>(QLatin1String(name));
}

} // namespace

class TestSliders : public QObject
{
    Q_OBJECT
private slots:
    void seekBarStartsClean();
    void seekClicks_data();
    void seekClicks();
    void repeatedClicksOnLongMedia();
    void seekPressAndRelease();
    void hover();
    void hoverHandleHides();
    void markersAndPlacement();
    void zeroMaximum();
    void noLengthTakesNoPress();
    void rangeSnapping();
    void rangeSignals();
    void rangeRandomDragsKeepOrder();
    void rangeZeroMaximum();
    void rangeHandlesUnderTheCurrentHandle_data();
    void rangeHandlesUnderTheCurrentHandle();
};

void TestSliders::seekBarStartsClean()
{
    ZvHandleSlider s;
    s.resize(216, 16);
    s.show();
    QVERIFY(!Child(&s, "label_pos")->isVisible());
    const auto markers = s.findChildren<QLabel*>("label_ab");
    QCOMPARE(markers.size(), 2);
    for (QLabel* m : markers)
        QVERIFY(!m->isVisible());
    QCOMPARE(s.GetSliderAPos(), -100);
    QCOMPARE(s.GetSliderBPos(), -100);
    QCOMPARE(s.GetSliderPos(), 0);
    QVERIFY(s.testAttribute(Qt::WA_StyledBackground));
}

void TestSliders::seekClicks_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("handleX");
    QTest::newRow("middle") << qreal(100) << 500LL << 100;
    QTest::newRow("rounded half up") << qreal(99.5) << 500LL << 100;
    QTest::newRow("left of the track") << qreal(-5) << 0LL << 0;
    QTest::newRow("beyond the track") << qreal(210) << 1000LL << 200;
}

void TestSliders::seekClicks()
{
    QFETCH(qreal, x);
    QFETCH(qlonglong, value);
    QFETCH(int, handleX);
    ZvHandleSlider s;
    s.resize(216, 16);
    s.SetMaxValue(1000);
    QSignalSpy pos(&s, &ZvHandleSlider::SignalPosChanged);
    Click(&s, x);
    QCOMPARE(pos.count(), value == 0 ? 0 : 1);
    if (value != 0)
        QCOMPARE(pos.first().at(0).toLongLong(), value);
    QCOMPARE(s.GetSliderPos(), value);
    QCOMPARE(Child(&s, "label_pos")->pos(), QPoint(handleX, 0));
    Click(&s, x);
    QCOMPARE(pos.count(), value == 0 ? 0 : 1); // the same pixel again: no seek
}

void TestSliders::repeatedClicksOnLongMedia()
{
    // A day of media in milliseconds: a second click on any pixel must not seek again.
    ZvHandleSlider s;
    s.resize(216, 16);
    s.SetMaxValue(86400000LL);
    QSignalSpy pos(&s, &ZvHandleSlider::SignalPosChanged);
    for (int x = 0; x <= 200; ++x) {
        Click(&s, x);
        const int after = pos.count();
        Click(&s, x);
        QCOMPARE(pos.count(), after);
        QCOMPARE(s.GetSliderPos(), qlonglong(std::floor(86400000.0 * (double(x) / 200.0))));
    }
}

void TestSliders::seekPressAndRelease()
{
    ZvHandleSlider s;
    s.resize(216, 16);
    s.SetMaxValue(1000);
    s.show();
    QSignalSpy pressed(&s, &ZvHandleSlider::SignalHanderPressed);
    QSignalSpy released(&s, &ZvHandleSlider::SignalHanderReleased);
    QSignalSpy pos(&s, &ZvHandleSlider::SignalPosChanged);

    // Pressing the handle presses the slider; dragging moves the position.
    QLabel* handle = Child(&s, "label_pos");
    SendMouse(handle, QEvent::MouseButtonPress, QPointF(8, 8), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    SendMouse(&s, QEvent::MouseMove, QPointF(150, 8), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(pos.count(), 1);
    QCOMPARE(pos.last().at(0).toLongLong(), 750LL);
    SendMouse(&s, QEvent::MouseButtonRelease, QPointF(150, 8), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(released.count(), 1);

    // A right press neither moves nor releases.
    SendMouse(&s, QEvent::MouseButtonPress, QPointF(20, 8), Qt::RightButton, Qt::RightButton);
    SendMouse(&s, QEvent::MouseButtonRelease, QPointF(20, 8), Qt::RightButton, Qt::NoButton);
    QCOMPARE(pos.count(), 1);
    QCOMPARE(released.count(), 1);
    // Moving without a press does not seek.
    SendMouse(&s, QEvent::MouseMove, QPointF(40, 8), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(pos.count(), 1);
}

void TestSliders::hover()
{
    ZvHandleSlider s;
    s.resize(216, 16);
    s.SetMaxValue(1000);
    s.setMouseTracking(true);
    QSignalSpy hover(&s, &ZvHandleSlider::SignalHanderHover);
    Hover(&s, 0); // value 0, as the stored hover
    QCOMPARE(hover.count(), 0);
    Hover(&s, 50);
    QCOMPARE(hover.count(), 1);
    QCOMPARE(hover.last().at(0).toInt(), 50);
    QCOMPARE(hover.last().at(1).toInt(), 250);
    Hover(&s, 50);
    QCOMPARE(hover.count(), 1);
    // Beyond the track: the unclamped x with the clamped value.
    Hover(&s, 250);
    QCOMPARE(hover.count(), 2);
    QCOMPARE(hover.last().at(0).toInt(), 250);
    QCOMPARE(hover.last().at(1).toInt(), 1000);
    Hover(&s, 260);
    QCOMPARE(hover.count(), 2);
}

void TestSliders::hoverHandleHides()
{
    ZvHandleSlider s;
    s.resize(216, 16);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QLabel* handle = Child(&s, "label_pos");
    QSignalSpy leave(&s, &ZvHandleSlider::SignalHanderLeave);

    QEvent enter(QEvent::Enter);
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(&s, &enter);
    QVERIFY(handle->isVisible());
    QApplication::sendEvent(&s, &leaveEvent);
    QCOMPARE(leave.count(), 1);
    auto* timer = s.findChild<QTimer*>();
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), 1000);
    // Back within the second: the handle stays and the timer is stopped.
    QApplication::sendEvent(&s, &enter);
    QVERIFY(!timer->isActive());
    QVERIFY(handle->isVisible());
    // A running timer is not restarted by StartTimer.
    s.StartTimer(5000);
    s.StartTimer(100);
    QCOMPARE(timer->interval(), 5000);
    s.StopTimer();

    QApplication::sendEvent(&s, &leaveEvent);
    QTRY_VERIFY(!handle->isVisible());
}

void TestSliders::markersAndPlacement()
{
    ZvHandleSlider s;
    s.resize(216, 30);
    s.SetMaxValue(1000);
    s.show();
    auto markers = s.findChildren<QLabel*>("label_ab");
    QLabel* a = markers.value(0);
    QLabel* b = markers.value(1);
    QCOMPARE(a->text(), QStringLiteral("A"));
    QCOMPARE(b->text(), QStringLiteral("B"));

    s.SetSliderAPos(250);
    s.SetSliderBPos(800);
    QVERIFY(a->isVisible() && b->isVisible());
    QCOMPARE(a->pos(), QPoint(50, 7));
    QCOMPARE(b->pos(), QPoint(160, 7));
    QCOMPARE(s.GetSliderAPos(), 250);
    // The ratios stay when the maximum changes; the values scale with it.
    s.SetMaxValue(2000);
    QCOMPARE(s.GetSliderAPos(), 500);
    QCOMPARE(a->pos(), QPoint(50, 7));
    // Resizing re-places the markers.
    s.resize(316, 30);
    QCOMPARE(b->pos(), QPoint(240, 7));

    s.SetSliderAPos(-1);
    QVERIFY(!a->isVisible());
    QCOMPARE(s.GetSliderAPos(), -2000);

    // Setters store values outside the range as they are.
    s.SetSliderPos(3000);
    QCOMPARE(s.GetSliderPos(), 3000);
    QCOMPARE(Child(&s, "label_pos")->x(), 450);
}

void TestSliders::zeroMaximum()
{
    for (qlonglong max : {0LL, -5LL}) {
        ZvHandleSlider s;
        s.resize(216, 16);
        s.setMouseTracking(true);
        s.SetMaxValue(1000);
        s.SetSliderPos(500);
        s.SetMaxValue(max);
        QSignalSpy pos(&s, &ZvHandleSlider::SignalPosChanged);
        QSignalSpy hover(&s, &ZvHandleSlider::SignalHanderHover);
        Click(&s, 150);
        Hover(&s, 120);
        s.MoveToPos(80);
        s.SetSliderPos(42);
        s.SetSliderAPos(10);
        QCOMPARE(pos.count(), 0);
        QCOMPARE(hover.count(), 0);
        QCOMPARE(s.GetSliderPos(), 0);
        QCOMPARE(s.GetSliderAPos(), 0);
        QCOMPARE(Child(&s, "label_pos")->x(), 0);
    }
}

void TestSliders::rangeSnapping()
{
    ZvRangeSlider s;
    s.resize(124, 60); // W 100, t 18
    s.SetMaxValue(100);
    s.SetSliderCurrentPos(40);
    QLabel* pos = Child(&s, "label_pos");
    QLabel* min = Child(&s, "label_min");
    QLabel* max = Child(&s, "label_max");
    QCOMPARE(pos->pos(), QPoint(40, 6));
    QCOMPARE(min->pos(), QPoint(0, 18));
    QCOMPARE(max->pos(), QPoint(112, 18));

    DragHandle(&s, "label_min", 50); // e 44 snaps to the current handle
    QCOMPARE(min->x(), 40);
    QCOMPARE(s.GetSliderMinPos(), 40);
    s.SetSliderMinPos(0);
    DragHandle(&s, "label_max", 50); // snaps to 53
    QCOMPARE(max->x(), 53);
    QCOMPARE(s.GetSliderMaxPos(), 41);
    // Outside the snapping band the handle follows the pointer.
    DragHandle(&s, "label_min", 26); // e 20, P - 12 = 28
    QCOMPARE(min->x(), 20);
}

void TestSliders::rangeSignals()
{
    ZvRangeSlider s;
    s.resize(124, 60);
    s.SetMaxValue(1000);
    QSignalSpy pressed(&s, &ZvRangeSlider::SignalHanderPressed);
    QSignalSpy posChanged(&s, &ZvRangeSlider::SignalPosChanged);
    QSignalSpy minChanged(&s, &ZvRangeSlider::SignalMinChanged);
    QSignalSpy maxChanged(&s, &ZvRangeSlider::SignalMaxChanged);
    QSignalSpy posReleased(&s, &ZvRangeSlider::SignalPosHanderReleased);
    QSignalSpy minReleased(&s, &ZvRangeSlider::SignalMinHanderReleased);
    QSignalSpy maxReleased(&s, &ZvRangeSlider::SignalMaxHanderReleased);

    DragHandle(&s, "label_pos", 62); // x 50
    QCOMPARE(pressed.last().at(0).toBool(), false);
    QCOMPARE(posChanged.last().at(0).toLongLong(), 500LL);
    QCOMPARE(posReleased.count(), 1);
    DragHandle(&s, "label_min", 16); // e 10
    QCOMPARE(pressed.last().at(0).toBool(), true);
    QCOMPARE(minChanged.last().at(0).toLongLong(), 100LL);
    QCOMPARE(minReleased.count(), 1);
    DragHandle(&s, "label_max", 96); // e 90, ratio 0.78
    QCOMPARE(maxChanged.last().at(0).toLongLong(), 780LL);
    QCOMPARE(maxReleased.count(), 1);
    QCOMPARE(pressed.count(), 3);

    // A press on the bar itself starts nothing; its release reports nothing.
    SendMouse(&s, QEvent::MouseButtonPress, QPointF(70, 30), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&s, QEvent::MouseMove, QPointF(80, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(&s, QEvent::MouseButtonRelease, QPointF(80, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(posReleased.count() + minReleased.count() + maxReleased.count(), 3);
    QCOMPARE(posChanged.count() + minChanged.count() + maxChanged.count(), 3);

    // Setters are accepted unordered and emit nothing.
    s.SetSliderMinPos(900);
    s.SetSliderMaxPos(100);
    QCOMPARE(s.GetSliderMinPos(), 900);
    QCOMPARE(s.GetSliderMaxPos(), 100);
    QCOMPARE(minChanged.count() + maxChanged.count(), 2);
}

void TestSliders::rangeRandomDragsKeepOrder()
{
    ZvRangeSlider s;
    s.resize(224, 60);
    s.SetMaxValue(3600000);
    QLabel* pos = Child(&s, "label_pos");
    QLabel* min = Child(&s, "label_min");
    QLabel* max = Child(&s, "label_max");
    QRandomGenerator rng(20261214);
    const char* handles[] = {"label_min", "label_max", "label_pos"};
    for (int i = 0; i < 600; ++i) {
        const int which = rng.bounded(3);
        DragHandle(&s, handles[which], rng.bounded(-40, 280));
        QVERIFY2(min->x() + 12 <= max->x(), qPrintable(QString::number(i)));
        QVERIFY(min->x() >= 0 && max->x() <= s.width() - 12);
        QVERIFY(s.GetSliderMinPos() <= s.GetSliderMaxPos());
        if (which == 2) {
            QVERIFY(pos->x() >= min->x());
            QVERIFY(pos->x() <= max->x() - 12);
        }
    }
}

// A bar without a length (a stream that states none) takes no click or drag at all: no press or
// release is reported (the player would seek on the release), and no handle is shown to drag.
void TestSliders::noLengthTakesNoPress()
{
    ZvHandleSlider s;
    s.resize(216, 16);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.SetMaxValue(-1);
    QSignalSpy pressed(&s, &ZvHandleSlider::SignalHanderPressed);
    QSignalSpy released(&s, &ZvHandleSlider::SignalHanderReleased);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&s, &enter);
    QLabel* handle = Child(&s, "label_pos");
    QVERIFY(!handle->isVisible());
    Click(&s, 100);
    SendMouse(handle, QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&s, QEvent::MouseMove, QPointF(150, 8), Qt::NoButton, Qt::LeftButton);
    SendMouse(&s, QEvent::MouseButtonRelease, QPointF(150, 8), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(released.count(), 0);
    // A length learned later makes the bar usable again, the handle shown under the pointer.
    s.SetMaxValue(1000);
    QVERIFY(handle->isVisible());
    Click(&s, 100);
    QCOMPARE(released.count(), 1);
}

void TestSliders::rangeZeroMaximum()
{
    ZvRangeSlider s;
    s.resize(124, 60);
    s.SetMaxValue(0);
    QSignalSpy posChanged(&s, &ZvRangeSlider::SignalPosChanged);
    QSignalSpy minChanged(&s, &ZvRangeSlider::SignalMinChanged);
    QSignalSpy maxChanged(&s, &ZvRangeSlider::SignalMaxChanged);
    QSignalSpy maxReleased(&s, &ZvRangeSlider::SignalMaxHanderReleased);
    DragHandle(&s, "label_max", 90);
    DragHandle(&s, "label_pos", 60);
    DragHandle(&s, "label_min", 30);
    s.SetSliderCurrentPos(10);
    QCOMPARE(posChanged.count() + minChanged.count() + maxChanged.count(), 0);
    QCOMPARE(maxReleased.count(), 1);
    QCOMPARE(s.GetSliderMinPos(), 0);
    QCOMPARE(s.GetSliderMaxPos(), 0);
    QCOMPARE(s.GetSliderCurrentPos(), 0);
}

// The current handle is drawn over the range handles when they meet it: a range of length 0
// (the end handle dragged onto the start) or the position at an edge of the range. Pressing
// there still takes the range handle, so the range opens again; the head above the bar still
// takes the current handle.
void TestSliders::rangeHandlesUnderTheCurrentHandle_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("cur");
    QTest::addColumn<QString>("press"); // "min", "max" (middle of that handle) or "head"
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("expectMin");
    QTest::addColumn<int>("expectMax");
    QTest::addColumn<int>("expectCur");
    // W 100, t 18: at 500 the start handle is at x 50, the end handle at 62, the current at 50.
    QTest::newRow("empty range, end handle to the right") << 500 << 500 << 500 << "max" << 100 << 500 << 820 << 500;
    QTest::newRow("empty range, start handle to the left") << 500 << 500 << 500 << "min" << 20 << 140 << 500 << 500;
    QTest::newRow("empty range at the start") << 0 << 0 << 0 << "max" << 70 << 0 << 520 << 0;
    QTest::newRow("empty range at the end") << 1000 << 1000 << 1000 << "min" << 40 << 340 << 1000 << 1000;
    QTest::newRow("position at the range end") << 200 << 800 << 800 << "max" << 60 << 200 << 420 << 800;
    QTest::newRow("position at the range start") << 200 << 800 << 200 << "min" << 56 << 500 << 800 << 200;
    QTest::newRow("head takes the position") << 200 << 800 << 200 << "head" << 62 << 200 << 800 << 500;
}

void TestSliders::rangeHandlesUnderTheCurrentHandle()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, cur);
    QFETCH(QString, press);
    QFETCH(int, toX);
    QFETCH(int, expectMin);
    QFETCH(int, expectMax);
    QFETCH(int, expectCur);
    ZvRangeSlider s;
    s.resize(124, 60);
    s.SetMaxValue(1000);
    s.SetSliderMinPos(min);
    s.SetSliderMaxPos(max);
    s.SetSliderCurrentPos(cur);
    QSignalSpy minReleased(&s, &ZvRangeSlider::SignalMinHanderReleased);
    QSignalSpy maxReleased(&s, &ZvRangeSlider::SignalMaxHanderReleased);
    QSignalSpy posReleased(&s, &ZvRangeSlider::SignalPosHanderReleased);
    QLabel* handle = Child(&s, press == "min" ? "label_min" : press == "max" ? "label_max" : "label_pos");
    const QPoint at = press == "head" ? handle->geometry().center() - QPoint(0, 14) : handle->geometry().center();
    // The press lands on the current handle, which lies on top.
    QCOMPARE(s.childAt(at), Child(&s, "label_pos"));
    DragAt(&s, at, toX);
    QCOMPARE(s.GetSliderMinPos(), qlonglong(expectMin));
    QCOMPARE(s.GetSliderMaxPos(), qlonglong(expectMax));
    QCOMPARE(s.GetSliderCurrentPos(), qlonglong(expectCur));
    QCOMPARE(minReleased.count(), press == "min" ? 1 : 0);
    QCOMPARE(maxReleased.count(), press == "max" ? 1 : 0);
    QCOMPARE(posReleased.count(), press == "head" ? 1 : 0);
}

ZV_TEST_MAIN(TestSliders)
#include "tst_sliders.moc"
