#include "AVListManager.h"
#include "AVListModel.h"
#include "AVThumbRender.h"
#include "PlaylistTestUtil.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>

using namespace PlaylistTest;

namespace {

QString RowPath(const AVListModel& model, int row)
{
    return model.data(model.index(row, 0), AVListModel::InfoRole).toMap().value("path").toString();
}

} // namespace

class TestAVListModel : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetStore(); }

    void rowsFromRecordWithoutDisk();
    void secondReadAsksForThumbnailOnce_data();
    void secondReadAsksForThumbnailOnce();
    void droppedRequestAskedAgain();
    void moveNoticesKeepSelection();
    void staleIndexIsInvalid();
    void removeRowsBounds();
    void removeInvalidRuns();
    void stateSurvivesReload();
    void reloadedRowKeepsPicture();
    void randomOperations();
};

void TestAVListModel::rowsFromRecordWithoutDisk()
{
    WriteList(FakeList(3));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QCOMPARE(model.rowCount(), 3);
    const QVariantMap info = model.data(model.index(1, 0), AVListModel::InfoRole).toMap();
    QCOMPARE(info.value("path").toString(), QStringLiteral("/m/1.mp4"));
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("1.mp4"));
    QCOMPARE(model.data(model.index(1, 0), AVListModel::UrlRole).toBool(), false);
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole), QVariant());
    QCOMPARE(model.data(model.index(1, 0), AVListModel::PosRole), QVariant());
    QVERIFY(!model.index(3, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QCOMPARE(model.GetFileList(2), (QStringList{"", "/m/1.mp4"})); // row 0 never read
    QCOMPARE(model.GetFileList(0).size(), 1);
    QCOMPARE(model.indexFromKey("/m/1.mp4").row(), 1);
    QVERIFY(!model.indexFromKey("/m/2.mp4").isValid()); // never read: not searched
    QVERIFY(model.setData(model.index(0, 0), 99, AVListModel::PosRole));
    QVERIFY(!model.setData(model.index(0, 0), 1, AVListModel::UrlRole));
}

void TestAVListModel::secondReadAsksForThumbnailOnce_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("queued");
    QTest::newRow("not measured") << "\"valid\": true, \"duration\": 0" << 1;
    QTest::newRow("invalid") << "\"valid\": false, \"duration\": 0" << 0;
    QTest::newRow("no usable length") << "\"valid\": true, \"duration\": -1" << 0;
    QTest::newRow("measured") << "\"valid\": true, \"duration\": 5000" << 0;
}

void TestAVListModel::secondReadAsksForThumbnailOnce()
{
    QFETCH(QString, record);
    QFETCH(int, queued);
    WriteList(QStringLiteral("[{\"path\": \"/m/a.mp4\", %1}]").arg(record).toUtf8());
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    AVThumbRender* render = model.thumbRender();
    render->stop(); // keep requests in the queue
    const QModelIndex idx = model.index(0, 0);
    model.data(idx, AVListModel::InfoRole);
    QCOMPARE(render->queuedCount(), 0); // the first read never asks
    model.data(idx, AVListModel::InfoRole);
    QCOMPARE(render->queuedCount(), queued);
    model.data(idx, AVListModel::StateRole);
    model.data(idx, Qt::ToolTipRole);
    QCOMPARE(render->queuedCount(), queued);
}

void TestAVListModel::droppedRequestAskedAgain()
{
    const int n = AVThumbRender::kMaxRequests + 1;
    WriteList(FakeList(n));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    AVThumbRender* render = model.thumbRender();
    render->stop();
    QSignalSpy dropped(render, &AVThumbRender::SignalRequestDropped);
    for (int i = 0; i < n; ++i) {
        model.data(model.index(i, 0), AVListModel::InfoRole);
        model.data(model.index(i, 0), AVListModel::InfoRole);
    }
    QCOMPARE(render->queuedCount(), AVThumbRender::kMaxRequests);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toString(), QStringLiteral("/m/0.mp4"));
    // Row 0 asks again on its next read (dropping the now oldest, row 1); row 2 does not.
    model.data(model.index(2, 0), AVListModel::InfoRole);
    QCOMPARE(dropped.count(), 1);
    model.data(model.index(0, 0), AVListModel::InfoRole);
    QCOMPARE(dropped.count(), 2);
    QCOMPARE(dropped.at(1).at(0).toString(), QStringLiteral("/m/1.mp4"));

    // Clearing the list empties the queue.
    store.RemoveAllItem();
    QCOMPARE(render->queuedCount(), 0);
}

void TestAVListModel::moveNoticesKeepSelection()
{
    WriteList(FakeList(6));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QPersistentModelIndex zero(model.index(0, 0));
    const QPersistentModelIndex four(model.index(4, 0));
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy select(&model, &AVListModel::SignalSelectItem);

    model.MoveListItem(0, 3, true);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.at(0).at(0).toInt(), 2);
    QCOMPARE(changed.count(), 1);
    const QModelIndex from = changed.at(0).at(0).value<QModelIndex>();
    const QModelIndex to = changed.at(0).at(1).value<QModelIndex>();
    QVERIFY(from.row() <= to.row());
    QCOMPARE(zero.row(), 2);
    QCOMPARE(RowPath(model, 2), QStringLiteral("/m/0.mp4"));

    model.MoveListItem(4, 0, true);
    QCOMPARE(four.row(), 0);
    QCOMPARE(zero.row(), 3);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(RowPath(model, i), store.GetRecordInfoByIndex(i).value("path").toString());

    model.MoveListItem(-1, 2, true);
    model.MoveListItem(2, 9, false);
    QCOMPARE(moved.count(), 2);
}

void TestAVListModel::staleIndexIsInvalid()
{
    WriteList(FakeList(3));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    const QModelIndex old = model.index(0, 0);
    store.RemoveListItem(0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(old, AVListModel::InfoRole), QVariant());
    QVERIFY(!model.itemFromIndex(old));
    QVERIFY(!model.setData(old, 2, AVListModel::StateRole));
    QVERIFY(model.itemFromIndex(model.index(0, 0)));
}

void TestAVListModel::removeRowsBounds()
{
    WriteList(FakeList(3));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(!model.removeRows(3, 1));
    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRows(0, 0));
    QVERIFY(!model.insertRows(4, 1));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.removeRows(1, 2));
    QCOMPARE(model.rowCount(), 1);
}

void TestAVListModel::removeInvalidRuns()
{
    WriteList("[{\"path\": \"/m/0\", \"valid\": true}, {\"path\": \"/m/1\"}, {\"path\": \"/m/2\"},"
              " {\"path\": \"/m/3\", \"valid\": true}, {\"path\": \"/m/4\"}]");
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy count(&model, &AVListModel::SignalItemCountChanged);
    model.RemoveInvalidItem();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(removed.count(), 2); // one run of two rows, one single row
    QCOMPARE(count.count(), 1);
    QCOMPARE(RowPath(model, 0), QStringLiteral("/m/0"));
    QCOMPARE(RowPath(model, 1), QStringLiteral("/m/3"));
}

void TestAVListModel::stateSurvivesReload()
{
    WriteList(FakeList(2));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    store.UpdateListItemState("/m/1.mp4", 2);
    QCOMPARE(model.data(model.index(1, 0), AVListModel::StateRole).toInt(), 2);
    store.UpdateListItemDisplay("/m/1.mp4", {{"hue", 5}});
    QCOMPARE(model.data(model.index(1, 0), AVListModel::StateRole).toInt(), 2);
    QCOMPARE(model.data(model.index(1, 0), AVListModel::InfoRole).toMap().value("hue").toInt(), 5);
    QVERIFY(changed.count() >= 2);
}

void TestAVListModel::reloadedRowKeepsPicture()
{
    WriteList(FakeList(1));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(AVListManager::GetThumbFile("/m/0.mp4")));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    const QModelIndex idx = model.index(0, 0);
    QVERIFY(!model.data(idx, AVListModel::InfoRole).toMap().contains("thumbnail")); // not from disk
    QTRY_VERIFY(model.data(idx, AVListModel::InfoRole).toMap().contains("thumbnail"));
    QCOMPARE(model.data(idx, AVListModel::InfoRole).toMap().value("thumbnail").value<QImage>().size(),
             QSize(40, 30));

    // A change reloads the row: the picture stays until the new one arrives.
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(AVListManager::GetThumbFile("/m/0.mp4")));
    store.UpdateListItemPos("/m/0.mp4", 5);
    QCOMPARE(model.data(idx, AVListModel::InfoRole).toMap().value("thumbnail").value<QImage>().size(),
             QSize(40, 30));
    QCOMPARE(model.data(idx, AVListModel::InfoRole).toMap().value("pos").toInt(), 5);
    QTRY_COMPARE(model.data(idx, AVListModel::InfoRole).toMap().value("thumbnail").value<QImage>().size(),
                 QSize(20, 10));
}

void TestAVListModel::randomOperations()
{
    WriteList(FakeList(20));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QRandomGenerator rng(20240229);
    int nextName = 100;
    QPersistentModelIndex tracked;
    QString trackedPath;

    for (int step = 0; step < 500; ++step) {
        const int n = store.GetListCount();
        const int op = rng.bounded(100);
        if (op < 25) {
            store.AddListItem(QStringLiteral("/m/%1.mp4").arg(nextName++), {{"is_video", true}});
        } else if (op < 35) {
            QStringList batch;
            for (int i = rng.bounded(4); i >= 0; --i)
                batch << QStringLiteral("/m/%1.mp4").arg(rng.bounded(nextName + 3));
            store.AddListItems(batch);
            nextName += 3;
        } else if (op < 50) {
            store.RemoveListItem(rng.bounded(-1, n + 2));
        } else if (op < 70) {
            store.MoveListItem(rng.bounded(-1, n + 1), rng.bounded(-1, n + 2), rng.bounded(2) == 0);
        } else if (op < 80 && n > 0) {
            store.UpdateListItemValid(store.GetRecordInfoByIndex(rng.bounded(n)).value("path").toString(),
                                      rng.bounded(3) != 0);
        } else if (op < 85) {
            store.RemoveInvalidItem();
        } else if (op < 87) {
            store.RemoveAllItem();
        } else if (op < 95 && n > 0) {
            store.UpdateListItemPos(store.GetRecordInfoByIndex(rng.bounded(n)).value("path").toString(),
                                    rng.bounded(100000));
        } else if (n > 0) {
            store.UpdateListItemState(store.GetRecordInfoByIndex(rng.bounded(n)).value("path").toString(),
                                      rng.bounded(3));
        }
        // Read a few rows as a view would.
        for (int k = 0; k < 3 && model.rowCount() > 0; ++k)
            model.data(model.index(rng.bounded(model.rowCount()), 0), AVListModel::InfoRole);

        if (!tracked.isValid() && model.rowCount() > 0) {
            tracked = QPersistentModelIndex(model.index(model.rowCount() - 1, 0));
            trackedPath = store.GetRecordInfoByIndex(model.rowCount() - 1).value("path").toString();
        }
        QCOMPARE(model.rowCount(), store.GetListCount());
        if (tracked.isValid())
            QCOMPARE(store.GetRecordInfoByIndex(tracked.row()).value("path").toString(), trackedPath);
        else
            QVERIFY(store.GetIndexByFilePath(trackedPath) < 0);
    }
    for (int i = 0; i < model.rowCount(); ++i) {
        const QVariantMap info = model.data(model.index(i, 0), AVListModel::InfoRole).toMap();
        const QVariantMap rec = store.GetRecordInfoByIndex(i);
        QCOMPARE(info.value("path"), rec.value("path"));
        QCOMPARE(info.value("pos"), rec.value("pos"));
        QCOMPARE(info.value("valid"), rec.value("valid"));
    }
    store.FlushListConf();
    QCOMPARE(ReadList().size(), store.GetListCount());
}

ZV_TEST_MAIN(TestAVListModel)
#include "tst_avlistmodel.moc"
