#include "AVListManager.h"
#include "AVListModel.h"
#include "AVThumbRender.h"
#include "PlaylistTestUtil.h"
#include "TestSupport.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PlaylistTest;

namespace {

QString RowPath(const AVListModel& model, int row)
{
    return model.data(model.index(row, 0), AVListModel::InfoRole).toMap().value("path").toString();
}

QByteArray EntryList(const QString& path, const QString& fields)
{
    return QStringLiteral("[{\"path\": \"%1\", %2}]").arg(path, fields).toUtf8();
}

void WriteThumbnail(const QString& media, const QByteArray& data)
{
    QFile f(AVListManager::GetThumbFile(media));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), qint64(data.size()));
}

QByteArray PngBytes()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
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
    void missingPictureAskedWhenShown_data();
    void missingPictureAskedWhenShown();
    void brokenPictureRemadeWhenShown();
    void addressShownWithoutSecrets_data();
    void addressShownWithoutSecrets();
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

// A measured video shown without a picture (none on disk, or an empty or cut file that a full
// disk left) asks the worker for it once; rows that have nothing to show never do.
void TestAVListModel::missingPictureAskedWhenShown_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QByteArray>("thumbnail"); // "-": no file
    QTest::addColumn<bool>("existing");        // the media path names a file
    QTest::addColumn<int>("queued");
    const QString measured = QStringLiteral("\"valid\": true, \"is_video\": true, \"duration\": 3000");
    const QByteArray png = PngBytes();
    QTest::newRow("no picture") << measured << QByteArray("-") << true << 1;
    QTest::newRow("empty picture") << measured << QByteArray() << true << 1;
    QTest::newRow("cut picture") << measured << png.left(png.size() / 2) << true << 1;
    QTest::newRow("whole picture") << measured << png << true << 0;
    QTest::newRow("file gone") << measured << QByteArray("-") << false << 0;
    QTest::newRow("audio") << "\"valid\": true, \"is_video\": false, \"duration\": 3000" << QByteArray("-") << true
                           << 0;
    QTest::newRow("invalid") << "\"valid\": false, \"is_video\": true, \"duration\": 3000" << QByteArray("-")
                             << true << 0;
    QTest::newRow("no usable length") << "\"valid\": true, \"is_video\": true, \"duration\": -1"
                                      << QByteArray("-") << true << 0;
}

void TestAVListModel::missingPictureAskedWhenShown()
{
    QFETCH(QString, fields);
    QFETCH(QByteArray, thumbnail);
    QFETCH(bool, existing);
    QFETCH(int, queued);
    QTemporaryDir media;
    const QString path = media.filePath(QStringLiteral("v.mp4"));
    if (existing)
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    WriteList(EntryList(path, fields));
    if (thumbnail != "-")
        WriteThumbnail(path, thumbnail);
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    AVThumbRender* render = model.thumbRender();
    render->stop(); // keep requests in the queue
    const QModelIndex idx = model.index(0, 0);
    auto showAndSettle = [&] {
        model.data(idx, AVListModel::InfoRole);
        model.data(idx, AVListModel::InfoRole);
        QTRY_COMPARE(model.pendingLoads(), 0);
        QCoreApplication::processEvents(); // the loader's result
    };
    showAndSettle();
    QCOMPARE(render->queuedCount(), queued);
    QCOMPARE(model.data(idx, AVListModel::InfoRole).toMap().contains("thumbnail"), thumbnail == PngBytes());
    // Once per row: a reload of the row shows it again without asking again.
    store.UpdateListItemPos(path, 1200);
    showAndSettle();
    QCOMPARE(render->queuedCount(), queued);
}

// End to end with the real worker: an empty thumbnail left by a full disk is made again as
// soon as its row is shown, not at the next start.
void TestAVListModel::brokenPictureRemadeWhenShown()
{
    const QString clip = ZvTest::Fixture("clip.mp4");
    WriteList(EntryList(clip, QStringLiteral("\"valid\": true, \"is_video\": true, \"duration\": 3000")));
    WriteThumbnail(clip, QByteArray());
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    const QModelIndex idx = model.index(0, 0);
    model.data(idx, AVListModel::InfoRole);
    QTRY_VERIFY_WITH_TIMEOUT(model.data(idx, AVListModel::InfoRole).toMap().contains("thumbnail"), 20000);
    QCOMPARE(model.data(idx, AVListModel::InfoRole).toMap().value("thumbnail").value<QImage>().size(),
             QSize(320, 240));
    QVERIFY(QFileInfo(AVListManager::GetThumbFile(clip)).size() > 0);
}

// A row of an address shows it, and its tooltip names it, without user name, password, query
// or fragment; a local path shows its file name.
void TestAVListModel::addressShownWithoutSecrets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isUrl");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user, password and token")
        << "http://alice:S3cretPass@media.example.org:8080/live/stream.m3u8?token=abc123&sig=ff" << true
        << "http://media.example.org:8080/live/stream.m3u8";
    QTest::newRow("token only") << "https://cdn.example.org/v/clip.mp4?token=abc123#t=30" << true
                                << "https://cdn.example.org/v/clip.mp4";
    QTest::newRow("user only") << "ftp://bob@files.example.org/a%20b.mkv" << true
                               << "ftp://files.example.org/a b.mkv";
    QTest::newRow("plain address") << "http://127.0.0.1:8765/a.mp4" << true << "http://127.0.0.1:8765/a.mp4";
    QTest::newRow("local file") << "/home/alice/Videos/holiday.mkv" << false << "holiday.mkv";
}

void TestAVListModel::addressShownWithoutSecrets()
{
    QFETCH(QString, path);
    QFETCH(bool, isUrl);
    QFETCH(QString, shown);
    WriteList(EntryList(path, QStringLiteral("\"is_url\": %1, \"valid\": true, \"is_video\": true")
                                  .arg(isUrl ? "true" : "false")));
    AVListManager store;
    AVListModel model;
    model.SetupListManager(&store);
    const QModelIndex idx = model.index(0, 0);
    const QVariantMap info = model.data(idx, AVListModel::InfoRole).toMap();
    QCOMPARE(info.value("path").toString(), path); // the entry itself keeps the whole address
    QCOMPARE(AVListModel::DisplayName(info), shown);
    QCOMPARE(model.data(idx, Qt::ToolTipRole).toString(), shown);
}

ZV_TEST_MAIN(TestAVListModel)
#include "tst_avlistmodel.moc"
