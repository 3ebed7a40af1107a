#include "AVListDelegate.h"
#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListView.h"
#include "PanelTestUtil.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

using namespace PlaylistTest;
using namespace PanelTest;

namespace {

// A view over a real store and model, as the panel builds them.
struct Rig
{
    AVListView view;
    AVListModel* model;
    AVListManager* store;

    Rig()
    {
        view.resize(360, 400);
        model = new AVListModel(&view);
        store = new AVListManager(&view);
        model->SetupListManager(store);
        QObject::connect(model, &AVListModel::SignalSelectItem, &view, &AVListView::SlotSelectItem,
                         Qt::QueuedConnection);
        view.setModel(model);
    }
    QModelIndex row(int r) const { return model->index(r, 0); }
    void select(int r) { view.selectionModel()->select(row(r), QItemSelectionModel::ClearAndSelect); }
};

QByteArray ListOf(const QStringList& paths)
{
    QJsonArray a;
    for (const QString& p : paths) {
        QJsonObject o;
        o.insert(QStringLiteral("path"), p);
        o.insert(QStringLiteral("valid"), true);
        o.insert(QStringLiteral("is_video"), true);
        o.insert(QStringLiteral("is_url"), p.contains(QLatin1String("://")));
        o.insert(QStringLiteral("duration"), 1000);
        a.append(o);
    }
    return QJsonDocument(a).toJson();
}

QString TrashFiles()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
}

} // namespace

class TestAVListView : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ResetStore();
        ResetRecords();
    }

    void menu_data();
    void menu();
    void menuAddAndClearSignals();
    void stopBeforePlayingRowGoes_data();
    void stopBeforePlayingRowGoes();
    void outsideDragRefused();
    void trash_data();
    void trash();
    void tooltipIsPlainText_data();
    void tooltipIsPlainText();
    void properties();
};

void TestAVListView::menu_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("finder");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("path");
    QTest::newRow("nothing selected") << -1 << false << false << QString();
    QTest::newRow("local row") << 0 << true << false << "/m/a.mp4";
    QTest::newRow("URL row") << 1 << false << true << "http://127.0.0.1:9/v.mp4";
}

void TestAVListView::menu()
{
    QFETCH(int, selected);
    QFETCH(bool, finder);
    QFETCH(bool, copy);
    QFETCH(QString, path);
    WriteList(ListOf({"/m/a.mp4", "http://127.0.0.1:9/v.mp4", "/m/c.mp4"}));
    Rig rig;
    if (selected >= 0)
        rig.select(selected);
    rig.view.InitMenu();
    QMenu* menu = rig.view.contextMenu();
    emit menu->aboutToShow();
    const QStringList texts = {"Play", "Remove Selected", "Clear Invalid Media", "Add File", "Add Folder",
                               "Add URL", "Open Folder", "Copy Url", "Clear Playlist"};
    for (const QString& t : texts)
        QVERIFY2(ActionByText(menu, t), qPrintable(t));
    QCOMPARE(ActionByText(menu, "Open Folder")->isVisible(), finder);
    QCOMPARE(ActionByText(menu, "Copy Url")->isVisible(), copy);
    QCOMPARE(ActionByText(menu, "Play")->isVisible(), true);

    QSignalSpy open(&rig.view, &AVListView::SignalOpenFile);
    ActionByText(menu, "Play")->trigger();
    QCOMPARE(open.count(), selected >= 0 ? 1 : 0);
    if (selected >= 0) {
        QCOMPARE(open.at(0).at(0).toMap().value("path").toString(), path);
        QCOMPARE(open.at(0).at(1).toBool(), false);
    }

    QMenu* tools = SubMenu(menu, "Media Tools");
    QVERIFY(tools);
    QCOMPARE(tools->actions().size(), 6);
    const QStringList toolTexts = {"Media Trimmer", "Media Converter", "Video Cropper", "GIF Maker",
                                   "Media Compressor", "Noise Remover"};
    QSignalSpy tool(&rig.view, &AVListView::SignalClickedTool);
    for (int i = 0; i < 6; ++i) {
        QAction* a = tools->actions().at(i);
        QCOMPARE(a->text(), toolTexts.at(i));
        QCOMPARE(a->data().toInt(), i);
        QVERIFY(!a->icon().isNull());
        a->trigger();
        QCOMPARE(tool.count(), i + 1);
        QCOMPARE(tool.last().at(0).toInt(), i);
        QCOMPARE(tool.last().at(1).toString(), path);
    }

    if (copy) {
        ActionByText(menu, "Copy Url")->trigger();
        QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), path);
    }

    ActionByText(menu, "Remove Selected")->trigger();
    QCOMPARE(rig.store->GetListCount(), selected >= 0 ? 2 : 3);
    if (selected >= 0)
        QCOMPARE(rig.store->GetIndexByFilePath(path), -1);
}

void TestAVListView::menuAddAndClearSignals()
{
    WriteList(FakeList(3, 1));
    Rig rig;
    rig.view.InitMenu();
    QMenu* menu = rig.view.contextMenu();
    QSignalSpy file(&rig.view, &AVListView::SignalClickedAddFile);
    QSignalSpy folder(&rig.view, &AVListView::SignalClickedAddFolder);
    QSignalSpy url(&rig.view, &AVListView::SignalClickedAddUrl);
    QSignalSpy clear(&rig.view, &AVListView::SignalClickedClearAll);
    ActionByText(menu, "Add File")->trigger();
    ActionByText(menu, "Add Folder")->trigger();
    ActionByText(menu, "Add URL")->trigger();
    ActionByText(menu, "Clear Playlist")->trigger();
    QCOMPARE(file.count() + folder.count() + url.count() + clear.count(), 4);
    QCOMPARE(rig.store->GetListCount(), 3); // clearing is the panel's, after asking
    ActionByText(menu, "Clear Invalid Media")->trigger();
    QCOMPARE(rig.store->GetListCount(), 2);
}

void TestAVListView::stopBeforePlayingRowGoes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("byCloseButton");
    QTest::newRow("playing, menu") << 1 << false;
    QTest::newRow("paused, menu") << 2 << false;
    QTest::newRow("stopped, menu") << 0 << false;
    QTest::newRow("playing, close button") << 1 << true;
}

void TestAVListView::stopBeforePlayingRowGoes()
{
    QFETCH(int, state);
    QFETCH(bool, byCloseButton);
    WriteList(FakeList(3));
    Rig rig;
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    rig.store->UpdateListItemState(QStringLiteral("/m/1.mp4"), state);
    QCOMPARE(rig.row(1).data(AVListModel::StateRole).toInt(), state);
    QList<int> rowsAtStop;
    connect(&rig.view, &AVListView::SignalStopCurrentFile, this,
            [&] { rowsAtStop << rig.model->rowCount(); });
    if (byCloseButton) {
        const QRect r = rig.view.visualRect(rig.row(1));
        const QPoint close = AVListDelegate::CloseButtonRect(r, false).center();
        QTest::mousePress(rig.view.viewport(), Qt::LeftButton, Qt::NoModifier, close);
        QTRY_COMPARE(rig.model->rowCount(), 2); // on the press, before any release
        QTest::mouseRelease(rig.view.viewport(), Qt::LeftButton, Qt::NoModifier, close);
    } else {
        rig.select(1);
        rig.view.InitMenu();
        ActionByText(rig.view.contextMenu(), "Remove Selected")->trigger();
    }
    QCOMPARE(rig.model->rowCount(), 2);
    QCOMPARE(rig.store->GetIndexByFilePath(QStringLiteral("/m/1.mp4")), -1);
    QCOMPARE(rowsAtStop, state ? QList<int>{3} : QList<int>{});
}

void TestAVListView::outsideDragRefused()
{
    WriteList(FakeList(2));
    Rig rig;
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/m/dropped.mp4"))});
    files.setData(AVListView::ItemMimeType(), QByteArray()); // even with the list's own type
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(rig.view.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDragMoveEvent move(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QCoreApplication::sendEvent(rig.view.viewport(), &move);
    QVERIFY(!move.isAccepted());
    QCOMPARE(rig.view.getDropRow(), -1);
    QVERIFY(!rig.view.isDragging());
}

void TestAVListView::trash_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("trashed");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("URL") << "url" << false;
}

void TestAVListView::trash()
{
    QFETCH(QString, kind);
    QFETCH(bool, trashed);
    const QString dir = ZvTest::TempHome() + QStringLiteral("/media_") + kind;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QString path = dir + QStringLiteral("/clip.mp4");
    if (kind == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not really a clip");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
        QFile inner(path + QStringLiteral("/keep.txt"));
        QVERIFY(inner.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("url")) {
        path = QStringLiteral("http://127.0.0.1:9/clip.mp4");
    }
    WriteList(ListOf({QStringLiteral("/m/first.mp4"), path}));
    Rig rig;
    QCOMPARE(rig.store->GetListCount(), 2);
    rig.store->UpdateListItemState(path, 1);
    QSignalSpy stop(&rig.view, &AVListView::SignalStopCurrentFile);
    const QStringList before = QDir(TrashFiles()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    rig.view.SlotClickedDelete(rig.row(1));
    QCOMPARE(stop.count(), 1);
    QCOMPARE(rig.store->GetListCount(), 1);
    QCOMPARE(rig.model->rowCount(), 1);
    const QStringList after = QDir(TrashFiles()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(after.size(), before.size() + (trashed ? 1 : 0));
    if (kind == QLatin1String("file"))
        QVERIFY(!QFile::exists(path));
    if (kind == QLatin1String("folder"))
        QVERIFY(QFile::exists(path + QStringLiteral("/keep.txt")));
    QVERIFY(!AVListView::MoveFileToTrash(QStringLiteral("file:///etc/hostname")));
    rig.view.SlotClickedDelete(QModelIndex()); // nothing
    QCOMPARE(rig.store->GetListCount(), 1);
}

void TestAVListView::tooltipIsPlainText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("local file") << "/m/<b>x<i>.mp4" << "<b>x<i>.mp4";
    // An address is shown as the title bar shows it: characters a URL cannot hold encoded,
    // without user name, password or query; entities stay text.
    QTest::newRow("URL") << "http://127.0.0.1:9/<b>x</b>.mp4" << "http://127.0.0.1:9/%3Cb%3Ex%3C/b%3E.mp4";
    QTest::newRow("URL with entities") << "http://127.0.0.1:9/x&lt;b&gt;y.mp4"
                                       << "http://127.0.0.1:9/x&lt;b&gt;y.mp4";
    QTest::newRow("URL with password") << "http://alice:S3cretPass@127.0.0.1:9/&lt;i&gt;.mp4?token=abc"
                                       << "http://127.0.0.1:9/&lt;i&gt;.mp4";
}

void TestAVListView::tooltipIsPlainText()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    WriteList(ListOf({path}));
    Rig rig;
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    const QRect r = rig.view.visualRect(rig.row(0));
    QHelpEvent help(QEvent::ToolTip, r.center(), rig.view.viewport()->mapToGlobal(r.center()));
    QCoreApplication::sendEvent(rig.view.viewport(), &help);
    QLabel* tip = nullptr;
    QTRY_VERIFY((tip = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
                return qobject_cast<QLabel*>(w);
        }
        return static_cast<QLabel*>(nullptr);
    }()));
    QTextDocument doc;
    doc.setHtml(tip->text());
    QCOMPARE(doc.toPlainText(), shown);
    QToolTip::hideText();
}

void TestAVListView::properties()
{
    AVListView view;
    view.setProperty("selectColor", QColor(1, 2, 3));
    QCOMPARE(view.getSelectColor(), QColor(1, 2, 3));
    QCOMPARE(view.getDeepColor(), QColor());
    view.setIconPath(QStringLiteral(":/res/skin/dark/resources/main/playlist/"));
    QCOMPARE(view.property("iconPath").toString(), QStringLiteral(":/res/skin/dark/resources/main/playlist/"));
    QCOMPARE(AVListView::ItemMimeType(), QStringLiteral("item/x-item-thumb"));
    QVERIFY(view.uniformItemSizes());
    view.setItemDelegate(nullptr);
    QCOMPARE(view.getSelectColor(), QColor());
    QCOMPARE(view.getIconPath(), QString());
    view.setBackColor(Qt::red); // nothing without a delegate
}

ZV_TEST_MAIN(TestAVListView)
#include "tst_avlistview.moc"
