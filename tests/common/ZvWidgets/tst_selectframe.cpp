/*
 * Presses, drags and releases selection frames, resizable panels and guide lines with hand-made
 * mouse events and compares the resulting rectangles. Press(), MoveTo() and Release() all go
 * through SendMouse(), which takes global positions and delivers the event before it returns, so
 * geometry can be checked right after each step. Most widgets are children of a 400 x 300 parent
 * that init() makes anew for each test, and the expected limits follow from that size. Drags need
 * the order press, move, release; a move without a held button counts as hovering.
 */
#include "TestSupport.h"

#include "ZvMoveableFrame.h"
#include "ZvRatioWidget.h"
#include "ZvSelectFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using namespace ZvWidgets;

namespace {

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // Mapped at the moment of sending, because a drag moves the widget: the same global point has
    // another local position after each step.
    const QPointF local = w->mapFromGlobal(global);
    QMouseEvent event(type, local, local, QPointF(global), button, buttons, Qt::NoModifier);
    // sendEvent() calls the handler directly, without the event queue or the real pointer.
    QApplication::sendEvent(w, &event);
}

void Press(QWidget* w, const QPoint& global)
{
    SendMouse(w, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
}

void MoveTo(QWidget* w, const QPoint& global)
{
    // No button caused a move, but the left one is still held. That second value is what makes
    // this a drag.
    SendMouse(w, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

void Release(QWidget* w, const QPoint& global)
{
    // The released button is named as the cause and is no longer among the held ones.
    SendMouse(w, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TestSelectFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zones_data();
    void zones();
    void moveStopsAtBounds();
    void crossingEdgeFollowsPointer_data();
    void crossingEdgeFollowsPointer();
    void keepRatio_data();
    void keepRatio();
    void keepRatioWithoutSideResizesFreely();
    void clippingAndHandles();
    void ratioWidgetFloorAndGrowth();
    void ratioWidgetMinimumKeepsAspect();
    void ratioWidgetFixed();
    void guideLine();

private:
    QWidget* m_parent = nullptr;
};

void TestSelectFrame::init()
{
    m_parent = new QWidget;
    m_parent->setGeometry(100, 100, 400, 300);
    m_parent->show();
    // Waiting until the window is exposed lets its position settle, as the tests convert between
    // global and local points.
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
}

void TestSelectFrame::cleanup()
{
    // The frames are local variables of the tests, so they are gone by now and have left the
    // parent's child list; the parent does not delete them a second time.
    delete m_parent;
    m_parent = nullptr;
}

void TestSelectFrame::zones_data()
{
    QTest::addColumn<QPoint>("fromTopLeft");     // offset from (L, T) ...
    QTest::addColumn<QPoint>("fromBottomRight"); // ... or, when not null, from (R, B)
    // The rows use 0 for inside, 1 top, 2 bottom, 3 left, 4 right, 5 top-left, 6 bottom-left, 7
    // bottom-right and 8 top-right.
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("cursor");

    // QPoint() is (0, 0) and counts as null, so the bottom-right pixel itself cannot be given as
    // an offset in the second column.
    const QPoint none;
    // The rows sit on the borders of the zones: a corner still reaches 12 pixels in, an edge 6. So
    // (12, 12) is the corner, (13, 6) the top edge and (13, 7) the inside.
    QTest::newRow("top-left corner edge") << QPoint(12, 12) << none << 5 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top beside corner") << QPoint(13, 6) << none << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("inside below top") << QPoint(13, 7) << none << 0 << int(Qt::SizeAllCursor);
    QTest::newRow("left") << QPoint(3, 20) << none << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("inside beside left") << QPoint(7, 50) << none << 0 << int(Qt::SizeAllCursor);
    // The probe is 199 - 196 = 3 and 99 - 3 = 96, which lies in the left strip as well as in the
    // corner. The corner has to win.
    QTest::newRow("bottom-left before left") << none << QPoint(-196, -3) << 6 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << none << QPoint(-12, -12) << 7 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << none << QPoint(-3, -96) << 8 << int(Qt::SizeBDiagCursor);
    QTest::newRow("right") << none << QPoint(-6, -50) << 4 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom") << none << QPoint(-100, -6) << 2 << int(Qt::SizeVerCursor);
    QTest::newRow("inside above bottom") << none << QPoint(-100, -7) << 0 << int(Qt::SizeAllCursor);
}

void TestSelectFrame::zones()
{
    QFETCH(QPoint, fromTopLeft);
    QFETCH(QPoint, fromBottomRight);
    QFETCH(int, zone);
    QFETCH(int, cursor);

    ZvSelectFrame frame(ZvSelectFrame::kFrame_Crop, m_parent);
    frame.setGeometry(50, 50, 200, 100);
    frame.show();
    const QPoint tl = frame.mapToGlobal(QPoint(0, 0));
    // The last pixel of the 200 x 100 frame, not the point just past it.
    const QPoint br = tl + QPoint(199, 99);
    const QPoint probe = fromBottomRight.isNull() ? tl + fromTopLeft : br + fromBottomRight;
    // The call returns the zone and also sets the frame's cursor, which the next check relies on.
    QCOMPARE(frame.GetCursorDirect(probe), zone);
    QCOMPARE(int(frame.cursor().shape()), cursor);

    // Hovering without a button sets the same cursor.
    frame.unsetCursor();
    SendMouse(&frame, QEvent::MouseMove, probe, Qt::NoButton, Qt::NoButton);
    QCOMPARE(int(frame.cursor().shape()), cursor);
}

void TestSelectFrame::moveStopsAtBounds()
{
    ZvSelectFrame frame(ZvSelectFrame::kFrame_Move, m_parent);
    frame.setGeometry(50, 50, 200, 100);
    frame.show();
    QSignalSpy moved(&frame, &ZvSelectFrame::SignalWindowMoved);
    const QPoint start = frame.mapToGlobal(QPoint(100, 50));
    Press(&frame, start);
    MoveTo(&frame, start + QPoint(300, 0));
    Release(&frame, start + QPoint(300, 0));
    // The drag asks for a left edge at 50 + 300 = 350, but a 200 wide frame in a 400 wide parent
    // stops at 200. It keeps its size instead of being cut off.
    QCOMPARE(frame.geometry(), QRect(200, 50, 200, 100));
    // The move reports once and the release adds nothing. The second argument is true here for a
    // move; the edge drag in crossingEdgeFollowsPointer() expects false.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.last().at(0).toRect(), QRect(200, 50, 200, 100));
    QCOMPARE(moved.last().at(1).toBool(), true);
}

// An edge dragged across its opposite edge collapses the frame to 0 and the drag goes on with
// the opposite edge, which jumps to the pointer and then keeps following it.
void TestSelectFrame::crossingEdgeFollowsPointer_data()
{
    QTest::addColumn<QPoint>("press");   // inside the 100 x 100 frame
    QTest::addColumn<QPoint>("step");    // unit step along the drag
    QTest::addColumn<int>("newEdge");    // 0 left, 1 right, 2 top, 3 bottom

    QTest::newRow("right edge across the left") << QPoint(99, 50) << QPoint(-1, 0) << 0;
    QTest::newRow("left edge across the right") << QPoint(0, 50) << QPoint(1, 0) << 1;
    QTest::newRow("bottom edge across the top") << QPoint(50, 99) << QPoint(0, -1) << 2;
    QTest::newRow("top edge across the bottom") << QPoint(50, 0) << QPoint(0, 1) << 3;
}

void TestSelectFrame::crossingEdgeFollowsPointer()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, step);
    QFETCH(int, newEdge);

    ZvSelectFrame frame(ZvSelectFrame::kFrame_Crop, m_parent);
    // Placed so that the pointer stays inside the parent in every row. The tightest is the bottom
    // edge going up, where y runs from 149 through 19, 14 and 10 to 3 and then back.
    frame.setGeometry(100, 50, 100, 100);
    frame.show();
    QSignalSpy moved(&frame, &ZvSelectFrame::SignalWindowMoved);

    const QPoint parentOrigin = m_parent->mapToGlobal(QPoint(0, 0));
    // Reads the geometry afresh on each call. QRect::right() and bottom() are the last pixel, one
    // less than position plus size.
    auto edge = [&] {
        const QRect g = frame.geometry();
        switch (newEdge) {
        case 0: return g.left();
        case 1: return g.right();
        case 2: return g.top();
        default: return g.bottom();
        }
    };
    // Reduces a global point to the parent's coordinate on the drag axis, so that one test body
    // serves all four directions.
    auto along = [&](const QPoint& global) {
        const QPoint p = global - parentOrigin;
        return step.x() != 0 ? p.x() : p.y();
    };

    QPoint pointer = frame.mapToGlobal(press);
    Press(&frame, pointer);
    // 130 is 30 more than the frame's size, enough to cross the opposite edge in a single move.
    pointer += step * 130;
    MoveTo(&frame, pointer);
    // Collapsed to 0 on the crossing move, the other edge still where it was.
    const QRect collapsed = frame.geometry();
    QCOMPARE(step.x() != 0 ? collapsed.width() : collapsed.height(), 0);
    QCOMPARE(step.x() != 0 ? collapsed.height() : collapsed.width(), 100);
    QCOMPARE(moved.last().at(1).toBool(), false);

    // The next move adds the overshoot: the new edge jumps to the pointer.
    pointer += step * 5;
    MoveTo(&frame, pointer);
    const int offset = edge() - along(pointer);
    // One pixel is allowed, because a size of n ends at pixel n - 1 and the edge may be counted
    // either way.
    QVERIFY2(qAbs(offset) <= 1, qPrintable(QString::number(offset)));
    // 135 pixels dragged less the original size of 100 leaves 35.
    QCOMPARE(step.x() != 0 ? frame.width() : frame.height(), 35);

    // From then on it keeps following the pointer, both ways.
    for (int delta : {4, 7, -20, 3}) {
        pointer += step * delta;
        MoveTo(&frame, pointer);
        // The offset must stay equal, not just small; a rounding slip per move would add up and
        // show here.
        QCOMPARE(edge() - along(pointer), offset);
    }
    Release(&frame, pointer);
    // 35 + 4 + 7 - 20 + 3 = 29. The smallest size on the way is 26, so the frame does not cross
    // over again.
    QCOMPARE(step.x() != 0 ? frame.width() : frame.height(), 29);
}

void TestSelectFrame::keepRatio_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected"); // the start rectangle when the move is refused

    // 90 - 50 leaves a height of 40. The move is refused as a whole, not cut to the nearest
    // permitted size.
    QTest::newRow("bottom to height 40 refused")
        << QRect(10, 10, 160, 90) << QPoint(80, 89) << QPoint(0, -50) << QRect(10, 10, 160, 90);
    QTest::newRow("right to width 40 refused")
        << QRect(10, 10, 160, 90) << QPoint(159, 45) << QPoint(-120, 0) << QRect(10, 10, 160, 90);
    // Width leads: 160 + 32 = 192, and 192 * 9 / 16 = 108.
    QTest::newRow("right grows with the ratio")
        << QRect(10, 10, 160, 90) << QPoint(159, 45) << QPoint(32, 0) << QRect(10, 10, 192, 108);
    // Height leads: 90 + 18 = 108, and 108 * 16 / 9 = 192, the same result as in the row above.
    QTest::newRow("bottom grows with the ratio")
        << QRect(10, 10, 160, 90) << QPoint(80, 89) << QPoint(0, 18) << QRect(10, 10, 192, 108);
    // The bottom would reach 150 + 90 + 90 = 330 in a parent 300 high.
    QTest::newRow("bottom past the parent refused")
        << QRect(10, 150, 160, 90) << QPoint(80, 89) << QPoint(0, 90) << QRect(10, 150, 160, 90);
    // The left edge would land at 5 - 20 = -15.
    QTest::newRow("left outside the parent refused")
        << QRect(5, 10, 160, 90) << QPoint(2, 45) << QPoint(-20, 0) << QRect(5, 10, 160, 90);
    QTest::newRow("bottom-left outside the parent refused")
        << QRect(5, 10, 160, 90) << QPoint(3, 87) << QPoint(-20, 0) << QRect(5, 10, 160, 90);
    // The left edge goes to 50 - 32 = 18 while the top stays at 10, so the added height goes
    // downwards.
    QTest::newRow("bottom-left inside grows")
        << QRect(50, 10, 160, 90) << QPoint(3, 87) << QPoint(-32, 0) << QRect(18, 10, 192, 108);
    // The far corner stays at (260, 190): the left edge is 260 - 192 = 68 and the top 190 - 108 =
    // 82, though the pointer did not move vertically.
    QTest::newRow("top-left keeps the bottom-right corner")
        << QRect(100, 100, 160, 90) << QPoint(3, 3) << QPoint(-32, 0) << QRect(68, 82, 192, 108);
}

void TestSelectFrame::keepRatio()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    ZvSelectFrame frame(ZvSelectFrame::kFrame_Crop, m_parent);
    frame.setGeometry(start);
    frame.show();
    // The start rectangles are 160 x 90 and have this ratio already, so the later drag accounts
    // for any change.
    frame.SetFrameScale(QSize(16, 9), true);
    QSignalSpy moved(&frame, &ZvSelectFrame::SignalWindowMoved);

    const QPoint from = frame.mapToGlobal(press);
    Press(&frame, from);
    MoveTo(&frame, from + delta);
    Release(&frame, from + delta);
    QCOMPARE(frame.geometry(), expected);
    // A refused move must also stay silent, or listeners would take an unchanged rectangle for a
    // new one.
    QCOMPARE(moved.count(), expected == start ? 0 : 1);
}

void TestSelectFrame::keepRatioWithoutSideResizesFreely()
{
    ZvSelectFrame frame(ZvSelectFrame::kFrame_Crop, m_parent);
    frame.setGeometry(10, 10, 160, 90);
    frame.show();
    // A ratio with a zero or negative side cannot be kept. Although the flag is true, the drag
    // changes the width alone, from 160 to 190.
    for (const QSize& ratio : {QSize(0, 9), QSize(16, 0), QSize(-1, -1)}) {
        // The frame is shared by the three rounds and has to start at the same size each time.
        frame.setGeometry(10, 10, 160, 90);
        frame.SetFrameScale(ratio, true);
        const QPoint from = frame.mapToGlobal(QPoint(159, 45));
        Press(&frame, from);
        MoveTo(&frame, from + QPoint(30, 0));
        Release(&frame, from + QPoint(30, 0));
        QCOMPARE(frame.geometry(), QRect(10, 10, 190, 90));
    }
}

void TestSelectFrame::clippingAndHandles()
{
    ZvSelectFrame close(ZvSelectFrame::kFrame_Close, m_parent);
    // The rectangle sticks out on all four sides, so what is left of it is the whole parent.
    QCOMPARE(close.GetRectVaild(QRect(-10, -20, 600, 500)), QRect(0, 0, 400, 300));
    QCOMPARE(close.GetMoveBounds(), QRect(0, 0, 400, 300));
    QCOMPARE(close.findChildren<QLabel*>(QStringLiteral("label_point")).size(), 8);
    auto* button = close.findChild<QPushButton*>(QStringLiteral("button_close"));
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(16, 16));
    close.setGeometry(20, 20, 200, 150);
    close.show();
    QSignalSpy clicked(&close, &ZvSelectFrame::SignalClickedClose);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The button reports the click and leaves the frame open; closing is up to the receiver.
    QVERIFY(close.isVisible());

    ZvSelectFrame move(ZvSelectFrame::kFrame_Move, m_parent);
    auto* handle = move.findChild<QLabel*>(QStringLiteral("label_move"));
    QVERIFY(handle);
    QCOMPARE(handle->size(), QSize(48, 48));
    move.setGeometry(0, 0, 200, 150);
    move.show();
    // Toggled while the frame is on screen, since isVisible() would be false either way in a
    // hidden frame.
    move.SetMoveHandleVisible(false);
    QVERIFY(!handle->isVisible());
    move.SetMoveHandleVisible(true);
    QVERIFY(handle->isVisible());

    ZvSelectFrame crop(ZvSelectFrame::kFrame_Crop, m_parent);
    crop.SetMoveHandleVisible(true); // no handle: nothing happens
    crop.frameColor = QColor(QStringLiteral("#0070E5"));
    crop.frameText = QStringLiteral("16:9");
    crop.setGeometry(0, 0, 200, 150);
    crop.show();
    // grab() paints the widget, so the public colour and text have to be set before it. The pixel
    // checked lies in the top border at mid-width.
    const QImage picture = crop.grab().toImage();
    QCOMPARE(picture.pixelColor(100, 1), QColor(QStringLiteral("#0070E5")));
    QCOMPARE(crop.findChildren<QLabel*>(QStringLiteral("label_point")).size(), 8);

    // Without a parent the frame moves within the desktop.
    ZvSelectFrame desktop(ZvSelectFrame::kFrame_Points, nullptr);
    QCOMPARE(desktop.GetMoveBounds(), QGuiApplication::primaryScreen()->geometry());
}

void TestSelectFrame::ratioWidgetFloorAndGrowth()
{
    ZvRatioWidget panel;
    QVERIFY(panel.windowFlags() & Qt::Tool);
    QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(panel.windowFlags() & Qt::BypassWindowManagerHint));
    panel.setGeometry(100, 100, 200, 150);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.GetPanelMinimumSize(), QSize(80, 80));

    // Three pixels in from the bottom-right corner of the 200 x 150 panel, so the press takes hold
    // of that corner.
    const QPoint corner = panel.mapToGlobal(QPoint(197, 147));
    Press(&panel, corner);
    MoveTo(&panel, corner - QPoint(300, 300));
    // The drag asks for 200 - 300 = -100 by 150 - 300 = -150, and both stop at the floor of 80.
    QCOMPARE(panel.geometry(), QRect(100, 100, 80, 80));
    MoveTo(&panel, corner + QPoint(2000, 1000));
    // Sizes are measured from the press, not from the last step: 200 + 2000 and 150 + 1000.
    // Hitting the floor before leaves no trace, and the size is not held to the screen.
    QCOMPARE(panel.geometry(), QRect(100, 100, 2200, 1150));
    Release(&panel, corner + QPoint(2000, 1000));

    // The top-left corner keeps the bottom-right one where it was.
    panel.setGeometry(100, 100, 200, 150);
    const QPoint topLeft = panel.mapToGlobal(QPoint(2, 2));
    Press(&panel, topLeft);
    MoveTo(&panel, topLeft + QPoint(500, 500));
    // The far corner is at (300, 250). With the size held at 80 the origin stops at (220, 170)
    // instead of pushing the panel along.
    QCOMPARE(panel.geometry(), QRect(220, 170, 80, 80));
    Release(&panel, topLeft + QPoint(500, 500));

    // The inside moves the panel.
    panel.setGeometry(100, 100, 200, 150);
    const QPoint inside = panel.mapToGlobal(QPoint(100, 75));
    Press(&panel, inside);
    MoveTo(&panel, inside + QPoint(-40, 25));
    QCOMPARE(panel.geometry(), QRect(60, 125, 200, 150));
    Release(&panel, inside + QPoint(-40, 25));

    // A maximum below the minimum lowers the floor.
    panel.SetPanelMaximumSize(QSize(50, 60));
    panel.setGeometry(100, 100, 200, 150);
    Press(&panel, corner);
    MoveTo(&panel, corner - QPoint(300, 300));
    // The floor per side is the smaller of minimum and maximum, here 50 of 80 and 50, and 60 of 80
    // and 60.
    QCOMPARE(panel.size(), QSize(50, 60));
    Release(&panel, corner - QPoint(300, 300));
}

void TestSelectFrame::ratioWidgetMinimumKeepsAspect()
{
    ZvRatioWidget panel;
    // The longer side is brought down to 80 and the shorter follows: 80 * 1080 / 1920 = 45.
    panel.SetPanelMinimumSize(QSize(1920, 1080));
    QCOMPARE(panel.GetPanelMinimumSize(), QSize(80, 45));
    QCOMPARE(panel.minimumSize(), QSize(80, 45));
    // The longer side is 80 already, so the size is taken as it is, even with a side of 40.
    panel.SetPanelMinimumSize(QSize(40, 80));
    QCOMPARE(panel.GetPanelMinimumSize(), QSize(40, 80));
}

void TestSelectFrame::ratioWidgetFixed()
{
    ZvRatioWidget panel;
    panel.setGeometry(100, 100, 200, 150);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetFixed(true);
    // Qt sets this attribute when a widget gets a cursor of its own and clears it on
    // unsetCursor(). A fixed panel must not show a resize cursor, and the hover below must not
    // bring one back.
    QVERIFY(!panel.testAttribute(Qt::WA_SetCursor));
    const QPoint inside = panel.mapToGlobal(QPoint(100, 75));
    SendMouse(&panel, QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
    QVERIFY(!panel.testAttribute(Qt::WA_SetCursor));
    Press(&panel, inside);
    MoveTo(&panel, inside + QPoint(50, 50));
    Release(&panel, inside + QPoint(50, 50));
    QCOMPARE(panel.geometry(), QRect(100, 100, 200, 150));
}

void TestSelectFrame::guideLine()
{
    ZvMoveableFrame line(ZvMoveableFrame::kDirection_V, m_parent);
    // A vertical line moves sideways, hence the horizontal split cursor; the horizontal line below
    // has the other one.
    QCOMPARE(line.cursor().shape(), Qt::SplitHCursor);
    line.setGeometry(100, 0, 6, 300);
    line.show();
    QSignalSpy clicked(&line, &ZvMoveableFrame::SignalFrameClickeded);
    const QPoint from = line.mapToGlobal(QPoint(3, 150));
    Press(&line, from);
    // The signal comes with the press, before any move or release.
    QCOMPARE(clicked.count(), 1);
    MoveTo(&line, from + QPoint(50, 0));
    QCOMPARE(line.geometry(), QRect(150, 0, 6, 300));
    // The line has moved, so the grab point is mapped again. The target far to the right is cut to
    // 400 - 6 = 394, where the whole line still fits.
    MoveTo(&line, line.mapToGlobal(QPoint(3, 150)) + QPoint(1000, 0));
    QCOMPARE(line.x(), 400 - 6);
    Release(&line, from);

    // Without a parent the line is a window of its own and ignores drags.
    ZvMoveableFrame lone(ZvMoveableFrame::kDirection_H, nullptr);
    QCOMPARE(lone.cursor().shape(), Qt::SplitVCursor);
    lone.setGeometry(200, 200, 300, 6);
    lone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone));
    const QPoint at = lone.mapToGlobal(QPoint(150, 3));
    Press(&lone, at);
    MoveTo(&lone, at + QPoint(40, 40));
    Release(&lone, at + QPoint(40, 40));
    QCOMPARE(lone.geometry(), QRect(200, 200, 300, 6));
}

ZV_TEST_MAIN(TestSelectFrame)
#include "tst_selectframe.moc"
