/*
 * Checks where stacked toasts are placed, how they close up when one goes, and what starts and
 * ends their timers and fades. The toasts share static state: TIMEOUT, the counter COUNT_TOASTR
 * and the list vectorToastr. init() therefore sets the time before each test, and cleanup()
 * deletes what is left and requires counter and list to be empty again. A toast deletes itself
 * after fading out, so the tests hold QPointers and ask for null instead of keeping plain
 * pointers.
 */
#include "TestSupport.h"

#include "ZvSimpleToast.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

using namespace ZvWidgets;

namespace {

ZvSimpleToast* MakeToast(ZvSimpleToast::TOASTR_ORIENTATION orientation, QWidget* parent = nullptr)
{
    auto* toast = new ZvSimpleToast(parent);
    toast->setText(QStringLiteral("Saved"));
    toast->setOrientation(orientation);
    // Fades of 10 ms keep the tests quick while still running through the animation and its end.
    toast->setShowDuration(10);
    toast->setHideDuration(10);
    return toast;
}

QTimer* Timer(ZvSimpleToast* toast)
{
    // Takes the toast's first QTimer child, the one that counts its time on screen.
    return toast->findChild<QTimer*>();
}

} // namespace

class TestSimpleToast : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void placementOverParent();
    void closesUpAfterRemoval();
    void hoverAndTimeout();
    void doubleShow();
    void clickFadesOut();
    void fadeInEndKeepsToast();
    void colours();
    void destroyedWhileListed();

private:
    // The pointers become null when a toast deletes itself, so cleanup() can delete each entry:
    // deleting null does nothing.
    QList<QPointer<ZvSimpleToast>> m_made;
};

void TestSimpleToast::init()
{
    // One minute is far longer than a test takes, so a toast does not time out unless the test
    // lowers the value.
    ZvSimpleToast::TIMEOUT = 60000;
}

void TestSimpleToast::cleanup()
{
    for (auto& t : m_made)
        delete t.data();
    m_made.clear();
    // Deleting a toast has to take it off the shared count and list, or it would shift the places
    // in the next test.
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 0);
    QVERIFY(ZvSimpleToast::vectorToastr.empty());
}

void TestSimpleToast::placement_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const int right = g.left() + g.width() - 1;
    const int bottom = g.top() + g.height() - 1;
    // 180 is the toast's width and 35 the gap to the last pixel column. On a 1920 wide screen at
    // the origin, x is 1919 - 35 - 180 = 1704.
    const int x = right - 35 - 180;
    // Places are 66 apart, a height of 56 and a gap of 10, so the second toast is at 132.
    QTest::newRow("top right") << 0 << QRect(x, g.top() + 66, 180, 56)
                               << QRect(x, g.top() + 132, 180, 56);
    // Counted upwards from the bottom: on a 1080 high screen the first is at 1079 - 35 - 66 = 978
    // and the second at 912.
    QTest::newRow("bottom right") << 4 << QRect(x, bottom - 35 - 66, 180, 56)
                                  << QRect(x, bottom - 35 - 132, 180, 56);
    QTest::newRow("top left") << 1 << QRect(g.left() + 36, g.top() + 66, 180, 56)
                              << QRect(g.left() + 36, g.top() + 132, 180, 56);
    // The full width leaves 36 pixels on either side, 72 together.
    QTest::newRow("bottom full width")
        << 7 << QRect(g.left() + 36, bottom - 35 - 66, g.width() - 72, 56)
        << QRect(g.left() + 36, bottom - 35 - 132, g.width() - 72, 56);
}

void TestSimpleToast::placement()
{
    QFETCH(int, orientation);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    m_made << MakeToast(ZvSimpleToast::TOASTR_ORIENTATION(orientation));
    m_made << MakeToast(ZvSimpleToast::TOASTR_ORIENTATION(orientation));
    m_made[0]->show();
    m_made[1]->show();
    QCOMPARE(m_made[0]->geometry(), first);
    QCOMPARE(m_made[1]->geometry(), second);
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 2);
}

void TestSimpleToast::placementOverParent()
{
    QWidget parent;
    parent.setGeometry(100, 50, 600, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QPoint origin = parent.mapToGlobal(QPoint(0, 0));
    m_made << MakeToast(ZvSimpleToast::TOP_CENTER, &parent);
    m_made[0]->show();
    // Centred on the parent: half of 600 less half of 180. The position is global, as the toast is
    // placed over the parent and not inside its coordinates.
    QCOMPARE(m_made[0]->geometry(),
             QRect(origin.x() + 300 - 90, origin.y() + 66, 180, 56));
}

void TestSimpleToast::closesUpAfterRemoval()
{
    for (int i = 0; i < 3; ++i) {
        m_made << MakeToast(ZvSimpleToast::TOP_RIGHT);
        m_made.last()->show();
    }
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    // The third place is 3 * 66 = 198.
    QCOMPARE(m_made[2]->y(), g.top() + 198);

    QPointer<ZvSimpleToast> first = m_made[0];
    first->hideAnimation();
    // The toast is deleted after its fade, so the check has to let the event loop run.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 2);
    // The remaining two each move up one place and keep their order.
    QCOMPARE(m_made[1]->y(), g.top() + 66);
    QCOMPARE(m_made[2]->y(), g.top() + 132);
}

void TestSimpleToast::hoverAndTimeout()
{
    auto* toast = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << toast;
    toast->setDuration(5000);
    // The setter is called on one toast but writes the shared time, which is why the later toast
    // below gets it too.
    QCOMPARE(ZvSimpleToast::TIMEOUT, 5000u);
    toast->setStyle(ZvSimpleToast::SUCCESS);
    QCOMPARE(toast->getBackgroundColor(), QColor(117, 182, 117, 200));
    toast->show();
    QCOMPARE(Timer(toast)->interval(), 5000);
    QVERIFY(Timer(toast)->isActive());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(toast, &enter);
    // Hovering holds the toast: its timer stops and its background turns opaque.
    QVERIFY(!Timer(toast)->isActive());
    QCOMPARE(toast->getBackgroundColor().alpha(), 255);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(toast, &leave);
    QVERIFY(Timer(toast)->isActive());
    // The time starts again after the pointer leaves. The margin of a second allows for a slow
    // run.
    QVERIFY(Timer(toast)->remainingTime() > 4000);
    QCOMPARE(toast->getBackgroundColor().alpha(), 200);

    // Every toast shown later uses the new time.
    auto* later = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << later;
    later->show();
    QCOMPARE(Timer(later)->interval(), 5000);
}

void TestSimpleToast::doubleShow()
{
    auto* toast = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << toast;
    toast->show();
    const QRect placed = toast->geometry();
    // A second show() must not enter the toast again, or it would take two places and leave a
    // stale entry behind.
    toast->show();
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 1);
    QCOMPARE(int(ZvSimpleToast::vectorToastr.size()), 1);
    QCOMPARE(toast->geometry(), placed);
}

void TestSimpleToast::clickFadesOut()
{
    QPointer<ZvSimpleToast> toast = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << toast;
    toast->show();
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    QTest::mouseClick(toast, Qt::LeftButton);
    // Hidden at once, then taken off the stack once the fade-out has run.
    QVERIFY(toast.isNull() || !toast->isVisible());
    QTRY_VERIFY(toast.isNull());
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 0);
}

void TestSimpleToast::fadeInEndKeepsToast()
{
    QPointer<ZvSimpleToast> toast = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << toast;
    toast->show();
    // The end of the fade-in must not be taken for the end of the fade-out, which removes the
    // toast.
    QTRY_COMPARE(toast->getPopupOpacity(), 1.0f);
    QVERIFY(toast->isVisible());
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 1);

    // With a short time the toast fades out by itself.
    ZvSimpleToast::TIMEOUT = 30;
    QPointer<ZvSimpleToast> quick = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << quick;
    quick->show();
    QTRY_VERIFY(quick.isNull());
    // The first toast was shown with the long time and keeps it; the lower value affects the
    // second one.
    QVERIFY(toast);
}

void TestSimpleToast::colours()
{
    auto* toast = MakeToast(ZvSimpleToast::TOP_RIGHT);
    m_made << toast;
    QCOMPARE(toast->getBackgroundColor(), QColor(Qt::gray));
    toast->setBackgroundColor(QStringLiteral("#336699"));
    QCOMPARE(toast->getBackgroundColor(), QColor(QStringLiteral("#336699")));
    toast->setBackgroundColor(QStringLiteral("not a colour"));
    // A name that is not a colour leaves the previous one in place. The text colour below follows
    // the same rule.
    QCOMPARE(toast->getBackgroundColor(), QColor(QStringLiteral("#336699")));
    toast->setOpacity(100);
    QCOMPARE(toast->getBackgroundColor().alpha(), 100);

    auto* text = toast->findChild<QLabel*>(QStringLiteral("textLabel"));
    QVERIFY(text);
    const QString before = text->styleSheet();
    QVERIFY(before.contains(QStringLiteral("#FFFFFF")));
    toast->setTextColor(QStringLiteral("nonsense"));
    QCOMPARE(text->styleSheet(), before);
    toast->setTextColor(QStringLiteral("red"));
    QVERIFY(text->styleSheet().contains(QStringLiteral("color: red")));

    // The application supplies the style images; without them no icon shows.
    toast->setStyle(ZvSimpleToast::ERROR);
    auto* icon = toast->findChild<QLabel*>(QStringLiteral("iconLabel"));
    QVERIFY(icon);
    QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
    // The style sets the three colour parts and takes the alpha from setOpacity(100) above, so the
    // opacity outlasts a change of style.
    QCOMPARE(toast->getBackgroundColor(), QColor(203, 94, 89, 100));
    // A number outside the known styles changes nothing.
    toast->setStyle(ZvSimpleToast::TOASTR_STYLE(8));
    QCOMPARE(toast->getBackgroundColor(), QColor(203, 94, 89, 100));
}

void TestSimpleToast::destroyedWhileListed()
{
    for (int i = 0; i < 3; ++i) {
        m_made << MakeToast(ZvSimpleToast::BOTTOM_LEFT);
        m_made.last()->show();
    }
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const int bottom = g.top() + g.height() - 1;
    // Deleted directly, with no fade. The destructor has to take the toast off the list and move
    // the ones above it: the third goes from 198 to 132, the first stays.
    delete m_made[1].data();
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 2);
    QCOMPARE(int(ZvSimpleToast::vectorToastr.size()), 2);
    QCOMPARE(m_made[2]->y(), bottom - 35 - 132);
    QCOMPARE(m_made[0]->y(), bottom - 35 - 66);

    {
        QWidget parent;
        // Not added to m_made, because the parent deletes it at the end of the block, and that
        // route must correct the count as well.
        auto* child = MakeToast(ZvSimpleToast::TOP_LEFT, &parent);
        child->show();
        QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 3);
    }
    QCOMPARE(ZvSimpleToast::COUNT_TOASTR, 2);
}

ZV_TEST_MAIN(TestSimpleToast)
#include "tst_simpletoast.moc"
