#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListView.h"
#include "PanelTestUtil.h"
#include "TestSupport.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

using namespace PlaylistTest;
using namespace PanelTest;

// Reorders rows through a real drag under X11: the list's own drag, the drop indicator and the
// move when the drag returns.
class TestAVListViewDrag : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetStore(); }
    void dropPositions_data();
    void dropPositions();
};

void TestAVListViewDrag::dropPositions_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("targetRow");
    QTest::addColumn<int>("offset"); // y inside the target row; -1 = below the last row
    QTest::addColumn<int>("dropRow");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("meanwhile"); // what happens to the list during the drag
    QTest::newRow("upper half of row 2") << 0 << 2 << 10 << 2 << true << QStringList{"1", "0", "2", "3"} << "";
    QTest::newRow("middle line of row 2") << 0 << 2 << 39 << 2 << false << QStringList{"1", "2", "0", "3"} << "";
    QTest::newRow("lower half of row 2") << 3 << 1 << 60 << 1 << false << QStringList{"0", "1", "3", "2"} << "";
    QTest::newRow("upper half of row 0") << 2 << 0 << 5 << 0 << true << QStringList{"2", "0", "1", "3"} << "";
    QTest::newRow("below the last row") << 1 << 3 << -1 << 3 << false << QStringList{"0", "2", "3", "1"} << "";
    // The pressed entry moves even when the selection went elsewhere meanwhile.
    QTest::newRow("selection changed") << 0 << 2 << 10 << 2 << true << QStringList{"1", "0", "2", "3"} << "select 3";
    // Nothing moves when the pressed entry left the list meanwhile.
    QTest::newRow("source removed") << 0 << 2 << 10 << 2 << true << QStringList{"1", "2", "3"} << "remove source";
}

void TestAVListViewDrag::dropPositions()
{
    QFETCH(int, source);
    QFETCH(int, targetRow);
    QFETCH(int, offset);
    QFETCH(int, dropRow);
    QFETCH(bool, before);
    QFETCH(QStringList, order);
    QFETCH(QString, meanwhile);

    WriteList(FakeList(4));
    AVListView view;
    view.resize(360, 420);
    auto* model = new AVListModel(&view);
    auto* store = new AVListManager(&view);
    model->SetupListManager(store);
    QObject::connect(model, &AVListModel::SignalSelectItem, &view, &AVListView::SlotSelectItem, Qt::QueuedConnection);
    view.setModel(model);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QWidget* vp = view.viewport();

    const QRect target = view.visualRect(model->index(targetRow, 0));
    const QPoint dropAt(150, offset < 0 ? target.bottom() + 20 : target.top() + offset);
    const QPoint start = view.visualRect(model->index(source, 0)).center();

    int seenRow = -2;
    bool seenBefore = !before;
    bool seenDragging = false;
    QRgb bar = 0;
    int barY = 0;
    QTimer::singleShot(0, &view, [&] {
        // Inside the drag's own event loop.
        QWindow* window = view.window()->windowHandle();
        const QPoint global = vp->mapToGlobal(dropAt);
        const QPoint local = window->mapFromGlobal(global);
        for (int i = 0; i < 2; ++i) {
            QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
        }
        seenRow = view.getDropRow();
        seenBefore = view.isDropBefore();
        seenDragging = view.isDragging();
        const QRect r = view.visualRect(model->index(seenRow, 0));
        barY = seenBefore ? r.top() : r.bottom();
        bar = vp->grab().toImage().pixel(100, barY);
        if (meanwhile == QLatin1String("select 3"))
            view.SlotSelectItem(3);
        else if (meanwhile == QLatin1String("remove source"))
            store->RemoveListItem(source);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });

    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(view.GetItemRange(), source);
    // Moving past the start distance starts the drag; this returns when it ends.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(0, 30), vp->mapToGlobal(start + QPoint(0, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &move);

    QCOMPARE(seenDragging, true);
    QCOMPARE(seenRow, dropRow);
    QCOMPARE(seenBefore, before);
    QVERIFY2(qAbs(qRed(bar) - 32) < 8 && qAbs(qGreen(bar) - 184) < 8 && qAbs(qBlue(bar) - 156) < 8,
             qPrintable(QStringLiteral("pixel at y %1: %2").arg(barY).arg(bar, 8, 16)));
    QStringList now;
    for (const QString& p : Paths(*store))
        now << QFileInfo(p).completeBaseName();
    QCOMPARE(now, order);
    QCOMPARE(view.getDropRow(), -1);
    QVERIFY(!view.isDragging());
    // The model follows and the moved entry is selected again.
    if (meanwhile.isEmpty())
        QTRY_COMPARE(view.GetItemRange(), order.indexOf(QString::number(source)));
    QCOMPARE(model->rowCount(), order.size());
}

ZV_TEST_MAIN(TestAVListViewDrag)
#include "tst_avlistview_drag_xvfb.moc"
