/*
 * These tests drive a horizontal tab strip and a vertical tab list as real widgets and check the
 * selected index, the change signal and the geometry of the underline, highlight and accent bar.
 * The two differ in how a selection made by code arrives: the strip applies it at once and
 * silently, while the list reports it later from the event loop. Each test builds its own widgets,
 * so no state passes between tests.
 */
#include "TestSupport.h"

#include "ZvFlatTab.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>

using namespace ZvWidgets;

class TestTabs : public QObject
{
    Q_OBJECT

private:
    // Callers use the position in this list as the tab index, so the buttons must stay direct
    // children in the order of AddTab. Being a private function and not a slot, it is not run as a
    // test.
    static QList<QPushButton*> tabs(QWidget* strip)
    {
        return strip->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void flatTabSelect()
    {
        ZvFlatTab strip;
        for (const char* t : {"Display", "Sound", "Subtitles"})
            strip.AddTab(t);
        strip.resize(400, 40);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCOMPARE(strip.CurrentSelect(), -1);
        const QRect before = strip.underline()->geometry();
        strip.resize(420, 40); // no tab checked: the underline stays
        QCOMPARE(strip.underline()->geometry(), before);

        QSignalSpy spy(&strip, SIGNAL(SignalSelectChanged(int)));
        strip.SelectTab(1);
        QCOMPARE(strip.CurrentSelect(), 1);
        QCOMPARE(spy.count(), 0);
        QAbstractButton* tab1 = tabs(&strip).at(1);
        // No waiting here: SelectTab places the underline directly, whereas the click below moves
        // it by animation.
        QCOMPARE(strip.underline()->geometry(), strip.UnderlineRect(tab1));
        QCOMPARE(strip.underline()->size(), QSize(20, 3));
        const QRect g = tab1->geometry();
        // The underline is 3 high and starts 4 above the tab's lower edge, which leaves one row
        // free: a tab at y 0 with height 40 has it on rows 36 to 38.
        QCOMPARE(strip.underline()->y(), g.y() + g.height() - 4);

        QTest::mouseClick(tabs(&strip).at(2), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        auto* animation = strip.findChild<QPropertyAnimation*>();
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 300);
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        QTRY_COMPARE(strip.underline()->geometry(), strip.UnderlineRect(tabs(&strip).at(2)));
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("index");
        // With three tabs the valid indexes are 0 to 2, so the rows test the nearest value on
        // either side.
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
    }

    void outOfRange()
    {
        QFETCH(int, index);
        ZvFlatTab strip;
        ZvFlatVTab list;
        for (const char* t : {"a", "b", "c"}) {
            strip.AddTab(t);
            list.AddTab(t);
        }
        QSignalSpy spy(&list, SIGNAL(SignalSelectChanged(int)));
        strip.SelectTab(index);
        list.SelectTab(index);
        strip.UpdateTabText(index, "renamed");
        QCOMPARE(strip.CurrentSelect(), -1);
        QCOMPARE(list.CurrentSelect(), -1);
        for (QPushButton* b : tabs(&strip))
            QVERIFY(b->text() != "renamed");
        // An animated click would show its tab pressed at once.
        for (QPushButton* b : tabs(&list))
            QVERIFY(!b->isDown());
        QCOMPARE(spy.count(), 0);
    }

    void underlineFollowsRenamedTab()
    {
        ZvFlatTab strip;
        strip.AddTab("A");
        strip.AddTab("B");
        strip.AddTab("C");
        strip.resize(600, 40);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        strip.SelectTab(2);
        QAbstractButton* tab2 = tabs(&strip).at(2);
        const QRect old = strip.underline()->geometry();
        const QRect oldTab = tab2->geometry();
        // A much longer first tab pushes the others right (the row is centred).
        strip.UpdateTabText(0, "A much longer name for the first tab");
        // The new layout arrives through the event loop. Once the tab has moved, the underline
        // must already be in place, so the next check does not wait.
        QTRY_VERIFY(tab2->geometry() != oldTab);
        QCOMPARE(strip.underline()->geometry(), strip.UnderlineRect(tab2));
        // Rules out a match in which neither the tab nor the underline moved.
        QVERIFY(strip.underline()->geometry() != old);
    }

    void vtabSelectComesFromTheEventLoop()
    {
        ZvFlatVTab list;
        for (const char* t : {"General", "Playback", "Shortcuts"})
            list.AddTab(t);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.highlight()->size(), QSize(156, 30));
        QCOMPARE(list.accentBar()->size(), QSize(3, 20));
        QSignalSpy spy(&list, SIGNAL(SignalSelectChanged(int)));
        list.SelectTab(1);
        QCOMPARE(spy.count(), 0); // nothing during the call
        QAbstractButton* tab1 = tabs(&list).at(1);
        QVERIFY(tab1->isDown());
        // Runs the event loop until the signal comes, for at most 2 seconds.
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(list.CurrentSelect(), 1);
        QTRY_COMPARE(list.accentBar()->geometry(), list.BarRect(tab1));
        QTRY_COMPARE(list.highlight()->geometry(), QRect(tab1->geometry().topLeft(), QSize(156, 30)));
        const QRect g = tab1->geometry();
        // The 3 wide bar straddles the tab's left edge: for a tab at x 20 it covers 19 to 21, with
        // its centre at 20.
        QCOMPARE(list.BarRect(tab1).center().x(), g.x());

        QTest::mouseClick(tabs(&list).at(2), Qt::LeftButton);
        // A real click reports before mouseClick returns, unlike SelectTab, so no wait is needed.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
    }
};

ZV_TEST_MAIN(TestTabs)
#include "tst_tabs.moc"
