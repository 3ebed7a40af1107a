#include "AVListManager.h"
#include "FifoWatch.h"
#include "StoreFaults.h"
#include "ZvTipWidget.h"
#include "PlaylistTestUtil.h"
#include "TestSupport.h"
#include "ZvFilePath.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace PlaylistTest;

namespace {

// Records the store's signals by name, in the order they come.
struct SignalLog : QObject
{
    QStringList names;
    explicit SignalLog(AVListManager* m)
    {
        connect(m, &AVListManager::SignalListItemAdded, this, [this] { names << "added"; });
        connect(m, &AVListManager::SignalListItemsAdded, this, [this] { names << "itemsAdded"; });
        connect(m, &AVListManager::SignalListItemDeleted, this, [this] { names << "deleted"; });
        connect(m, &AVListManager::SignalListItemChanged, this, [this] { names << "changed"; });
        connect(m, &AVListManager::SignalListItemStateChanged, this,
                [this](int, int s) { names << QStringLiteral("state%1").arg(s); });
        connect(m, &AVListManager::SignalListRemoveInvalidItems, this, [this] { names << "invalid"; });
        connect(m, &AVListManager::SignalListRemoveAllItems, this, [this] { names << "all"; });
        connect(m, &AVListManager::SignalListItemRequestRender, this, [this] { names << "render"; });
        connect(m, &AVListManager::SignalMoveListItem, this, [this] { names << "move"; });
    }
};

// What the store gives for a step: a play order (0 to 4), next (5) or previous (6); drawn often
// enough that every result Random can give is seen.
QSet<int> Steps(const AVListManager& m, int step)
{
    QSet<int> seen;
    for (int i = 0; i < (step == AVListManager::Random ? 200 : 1); ++i) {
        if (step == 5)
            seen.insert(m.GetListNextIndex());
        else if (step == 6)
            seen.insert(m.GetListPreIndex());
        else
            seen.insert(m.GetOrderNextIndex(AVListManager::OrderType(step)));
    }
    return seen;
}

// Three media files e0, e1, e2 in dir, listed in that order.
QStringList ThreeFiles(const QTemporaryDir& dir)
{
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("e%1.mp4").arg(i));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("media");
        paths << path;
    }
    return paths;
}

QStringList AsideFiles()
{
    // A file that cannot be read is kept as .bad-<time>; what is no file at all as .notfile-<time>.
    return QDir(AVListManager::GetAVPath())
        .entryList({QStringLiteral("avfiles.json.bad-*"), QStringLiteral("avfiles.json.notfile-*")},
                   QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestAVListManager : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetStore(); }

    void setAsideIsTold();
    void load_data();
    void load();
    void goldenFile();
    void wideAddTimeSurvives();
    void sameFileAdds_data();
    void sameFileAdds();
    void batchAdds();
    void sameFileAfterLoad();
    void moves_data();
    void moves();
    void navigation_data();
    void navigation();
    void randomIsUniformOverOthers();
    void ordersSkipInvalid_data();
    void ordersSkipInvalid();
    void ordersTryFileBack_data();
    void ordersTryFileBack();
    void failedAgainPassedBy();
    void texts_data();
    void texts();
    void addTimeText();
    void updatesSignalOrder();
    void removeInvalid();
    void removeAllSetsThumbnailsAside();
    void removingCurrentEntry();
    void resultForRemovedEntryDeletesThumbnail();
    void playedLengthStandsAgainstProbe();
    void burstEndsWithNewestOnDisk();
    void failedWriteKeepsList();
    void fifoSetAside();
};

// A damaged playlist file set aside is told to the user, once per run however often.
void TestAVListManager::setAsideIsTold()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString told = StoreFaults::SetAsideText(StoreFaults::Store::Playlist);
    const auto toasts = [&told] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w);
            count += toast && toast->isVisible() && toast->text() == told ? 1 : 0;
        }
        return count;
    };
    WriteList(QByteArray("[{\"path\": \"/m/a.mp4\", \"valid\": tr"));
    {
        AVListManager m;
        QCOMPARE(AsideFiles().size(), 1);
    }
    QTRY_COMPARE(toasts(), 1);
    ResetStore();
    WriteList(QByteArray("{}"));
    {
        AVListManager m;
        QCOMPARE(AsideFiles().size(), 1);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(toasts(), 1);
}

void TestAVListManager::load_data()
{
    QTest::addColumn<int>("kind"); // 0 missing, 1 content, 2 a folder in the file's place
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("setAside");

    QTest::newRow("missing") << 0 << QByteArray() << 0 << false;
    QTest::newRow("empty") << 1 << QByteArray() << 0 << false;
    QTest::newRow("truncated") << 1 << QByteArray("[{\"path\": \"/m/a.mp4\", \"valid\": tr") << 0 << true;
    QTest::newRow("object") << 1 << QByteArray("{}") << 0 << true;
    QTest::newRow("junk elements")
        << 1
        << QByteArray("[1, \"x\", {}, {\"path\": \"\"}, {\"path\": 5}, null, [],"
                      " {\"path\": \"/m/a.mp4\"}, {\"path\": \"/m/b.mp3\", \"is_video\": false}]")
        << 2 << true;
    QTest::newRow("unreadable") << 2 << QByteArray() << 0 << true;
}

void TestAVListManager::load()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(bool, setAside);

    if (kind == 1)
        WriteList(content);
    if (kind == 2)
        QVERIFY(QDir().mkpath(ListFile()));

    {
        AVListManager m;
        QCOMPARE(m.GetListCount(), count);
        const QStringList aside = AsideFiles();
        QCOMPARE(aside.size(), setAside ? 1 : 0);
        if (setAside && kind == 1) {
            QFile f(AVListManager::GetAVPath() + aside.first());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content); // kept as it was
        }
        if (count == 2) {
            QCOMPARE(m.GetAVInfoByIndex(1).value("is_video").toBool(), false);
            QCOMPARE(m.GetAVInfoByIndex(0).value("channel").toInt(), 4); // defaults of a sparse record
            QCOMPARE(m.GetAVInfoByIndex(0).value("valid").toBool(), false);
        }
        // The first change writes a fresh list; what was set aside stays.
        m.AddListItem(QStringLiteral("/m/new.mp4"), {{"is_video", true}});
        m.FlushListConf();
    }
    QCOMPARE(ReadList().size(), count + 1);
    QCOMPARE(AsideFiles().size(), setAside ? 1 : 0);
    // The list holds addresses with their credentials: its owner's only.
    QCOMPARE(QFile::permissions(ListFile()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Set aside once: the next start reads the fresh list and keeps nothing more.
    {
        AVListManager again;
        QCOMPARE(again.GetListCount(), count + 1);
    }
    QCOMPARE(AsideFiles().size(), setAside ? 1 : 0);
}

void TestAVListManager::goldenFile()
{
    const QString clip = ZvTest::Fixture(QStringLiteral("clip.mp4"));
    const QString url = QStringLiteral("http://127.0.0.1:9/stream.m3u8");
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    {
        AVListManager m;
        m.AddListItem(clip, {{"is_video", true}});
        m.AddListItems(QStringList{url});
    }
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QFile f(ListFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const QJsonArray a = QJsonDocument::fromJson(text).array();
    QCOMPARE(a.size(), 2);
    const qint64 t0 = qint64(a.at(0).toObject().value("add_time").toDouble());
    const qint64 t1 = qint64(a.at(1).toObject().value("add_time").toDouble());
    QVERIFY(t0 >= before && t1 <= after);

    const QString expected = QStringLiteral(
        "[\n"
        "    {\n"
        "        \"add_time\": %1,\n"
        "        \"brightness\": 0,\n"
        "        \"channel\": 4,\n"
        "        \"contrast\": 0,\n"
        "        \"duration\": 0,\n"
        "        \"file_size\": %3,\n"
        "        \"hue\": 0,\n"
        "        \"is_url\": false,\n"
        "        \"is_video\": true,\n"
        "        \"path\": \"%4\",\n"
        "        \"pos\": 0,\n"
        "        \"ratio\": 0,\n"
        "        \"saturation\": 0,\n"
        "        \"track\": 0,\n"
        "        \"track_place\": true,\n"
        "        \"valid\": true\n"
        "    },\n"
        "    {\n"
        "        \"add_time\": %2,\n"
        "        \"brightness\": 0,\n"
        "        \"channel\": 4,\n"
        "        \"contrast\": 0,\n"
        "        \"duration\": 0,\n"
        "        \"file_size\": 0,\n"
        "        \"hue\": 0,\n"
        "        \"is_url\": true,\n"
        "        \"is_video\": true,\n"
        "        \"path\": \"%5\",\n"
        "        \"pos\": 0,\n"
        "        \"ratio\": 0,\n"
        "        \"saturation\": 0,\n"
        "        \"track\": 0,\n"
        "        \"track_place\": true,\n"
        "        \"valid\": true\n"
        "    }\n"
        "]\n")
                                 .arg(t0)
                                 .arg(t1)
                                 .arg(QFileInfo(clip).size())
                                 .arg(clip, url);
    QCOMPARE(QString::fromUtf8(text), expected);

    // Read back: the same two entries with their maps.
    AVListManager m;
    QCOMPARE(m.GetListCount(), 2);
    const AVInfo info = m.GetAVInfoByIndex(0);
    QCOMPARE(info.value("path").toString(), clip);
    QCOMPARE(info.value("file_name").toString(), QStringLiteral("clip.mp4"));
    QCOMPARE(info.value("file_size").toString(), ZvUtils::ZvFilePath::FormatFileSize(QFileInfo(clip).size()));
    QCOMPARE(info.value("duration_string").toString(), QStringLiteral("--"));
    QVERIFY(!info.contains("thumbnail"));
    QVERIFY(!info.contains("subtitle_list"));
    QCOMPARE(m.GetAVInfoByIndex(1).value("is_url").toBool(), true);
    QCOMPARE(m.GetAVInfoByPath(url).value("path").toString(), url);
    QVERIFY(m.GetAVInfoByIndex(2).isEmpty());
    QVERIFY(m.GetAVInfoByIndex(-1).isEmpty());
    QVERIFY(m.GetAVInfoByPath(QStringLiteral("/m/none.mp4")).isEmpty());
}

void TestAVListManager::wideAddTimeSurvives()
{
    // 2100-01-01: past the 32-bit range of seconds.
    WriteList("[{\"path\": \"/m/a.mp4\", \"add_time\": 4102444800, \"valid\": true}]");
    {
        AVListManager m;
        QCOMPARE(m.GetAVInfoByIndex(0).value("add_time").toLongLong(), Q_INT64_C(4102444800));
        QCOMPARE(m.GetAVInfoByIndex(0).value("time_string").toString(), QStringLiteral("01/01/2100"));
        m.UpdateListItemPos(QStringLiteral("/m/a.mp4"), 10);
    }
    QCOMPARE(qint64(ReadList().at(0).toObject().value("add_time").toDouble()), Q_INT64_C(4102444800));
}

void TestAVListManager::sameFileAdds_data()
{
    QTest::addColumn<QString>("path"); // "%D" stands for the test folder
    QTest::addColumn<bool>("added");
    QTest::newRow("same string") << "%D/a.mp4" << false;
    QTest::newRow("symbolic link") << "%D/link.mp4" << false;
    QTest::newRow("dot segment") << "%D/./a.mp4" << false;
    QTest::newRow("dot-dot segment") << "%D/sub/../a.mp4" << false;
    QTest::newRow("same url") << "http://example.com/Video.mp4" << false;
    QTest::newRow("url differing in case") << "http://example.com/video.mp4" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other file") << "%D/b.mp4" << true;
    QTest::newRow("missing file") << "%D/gone.mp4" << true;
}

void TestAVListManager::sameFileAdds()
{
    QFETCH(QString, path);
    QFETCH(bool, added);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    for (const char* name : {"a.mp4", "b.mp4"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(QFile::link(dir.filePath("a.mp4"), dir.filePath("link.mp4")));
    path.replace("%D", dir.path());

    AVListManager m;
    m.AddListItem(dir.filePath("a.mp4"), {{"is_video", true}});
    m.AddListItem(QStringLiteral("http://example.com/Video.mp4"), {});
    SignalLog log(&m);
    m.AddListItem(path, {{"is_video", true}});
    QCOMPARE(m.GetListCount(), added ? 3 : 2);
    QCOMPARE(log.names, added ? QStringList{"added"} : QStringList());
    if (added)
        QCOMPARE(m.GetIndexByFilePath(path), 2);
    else if (!path.isEmpty())
        QVERIFY(m.GetIndexByFilePath(path) >= 0);
    QCOMPARE(m.GetIndexByFilePath(QString()), -1);
}

void TestAVListManager::batchAdds()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("b.mp3"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::link(dir.filePath("b.mp3"), dir.filePath("b-link.mp3")));

    AVListManager m;
    QSignalSpy spy(&m, &AVListManager::SignalListItemsAdded);
    m.AddListItems(QStringList{dir.filePath("b.mp3"), "", dir.filePath("b.mp3"), dir.filePath("b-link.mp3"),
                               "/m/c.mkv"});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(1).toInt(), 2);
    QCOMPARE(m.GetAVInfoByIndex(0).value("is_video").toBool(), false);
    QCOMPARE(m.GetAVInfoByIndex(1).value("is_video").toBool(), true);
    m.FlushListConf();
    const int writes = m.WriteCount();

    // Nothing new: no signal and no write.
    m.AddListItems(QStringList{dir.filePath("b-link.mp3"), "/m/c.mkv"});
    m.AddListItems(QStringList{});
    m.FlushListConf();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m.WriteCount(), writes);
}

void TestAVListManager::sameFileAfterLoad()
{
    // Entries read from the file are resolved in the background; a link to one of them is
    // the same entry whether or not that pass has finished.
    QTemporaryDir dir;
    QFile f(dir.filePath("a.mp4"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::link(dir.filePath("a.mp4"), dir.filePath("link.mp4")));
    WriteList(QStringLiteral("[{\"path\": \"/m/x.mp4\"}, {\"path\": \"%1\", \"valid\": true}]")
                  .arg(dir.filePath("link.mp4"))
                  .toUtf8());
    {
        AVListManager m;
        m.AddListItem(dir.filePath("a.mp4"), {});
        QCOMPARE(m.GetListCount(), 2);
        QCOMPARE(m.GetIndexByFilePath(dir.filePath("./a.mp4")), 1);
    }
    AVListManager m;
    QTRY_VERIFY(m.IsResolvePassDone());
    QCOMPARE(m.GetIndexByFilePath(dir.filePath("a.mp4")), 1);
    m.AddListItem(dir.filePath("a.mp4"), {});
    QCOMPARE(m.GetListCount(), 2);
}

void TestAVListManager::moves_data()
{
    QTest::addColumn<int>("src");
    QTest::addColumn<int>("des");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("order"); // empty: nothing changes and nothing is sent

    QTest::newRow("first before 3") << 0 << 3 << true << "120345";
    QTest::newRow("to the end") << 2 << 6 << true << "013452";
    QTest::newRow("after 5") << 2 << 5 << false << "013452";
    QTest::newRow("back to 2") << 5 << 2 << true << "015234";
    QTest::newRow("to the front") << 4 << 0 << true << "401235";
    QTest::newRow("after 4") << 1 << 4 << false << "023415";
    QTest::newRow("before itself") << 2 << 2 << true << "";
    QTest::newRow("after the one before") << 2 << 1 << false << "";
    QTest::newRow("before the next") << 2 << 3 << true << "";
    QTest::newRow("source -1") << -1 << 2 << true << "";
    QTest::newRow("source past end") << 6 << 2 << true << "";
    QTest::newRow("target -1 before") << 2 << -1 << true << "";
    QTest::newRow("target -1 after") << 2 << -1 << false << "";
    QTest::newRow("target past end") << 2 << 7 << true << "";
    QTest::newRow("after past end") << 2 << 6 << false << "";
}

void TestAVListManager::moves()
{
    QFETCH(int, src);
    QFETCH(int, des);
    QFETCH(bool, before);
    QFETCH(QString, order);
    WriteList(FakeList(6));
    AVListManager m;
    QSignalSpy spy(&m, &AVListManager::SignalMoveListItem);
    m.MoveListItem(src, des, before);
    QString got;
    for (const QString& p : Paths(m))
        got += QFileInfo(p).baseName();
    QCOMPARE(got, order.isEmpty() ? QStringLiteral("012345") : order);
    QCOMPARE(spy.count(), order.isEmpty() ? 0 : 1);
    if (!order.isEmpty()) {
        QCOMPARE(spy.at(0), (QList<QVariant>{src, des, before}));
        m.FlushListConf();
        QCOMPARE(ReadList().at(order.indexOf('0')).toObject().value("path").toString(), QStringLiteral("/m/0.mp4"));
    }
    // Lookups follow the new order.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m.GetIndexByFilePath(QStringLiteral("/m/%1.mp4").arg(i)), got.indexOf(QChar('0' + i)));
}

void TestAVListManager::navigation_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<int>("pre");
    QTest::addColumn<int>("next");
    QTest::addColumn<QList<int>>("byOrder"); // Play One, Loop One, Play List, Loop All, other

    QTest::newRow("last of five") << 5 << 4 << 3 << 0 << QList<int>{-1, 4, -1, 0, 0};
    QTest::newRow("first of five") << 5 << 0 << 4 << 1 << QList<int>{-1, 0, 1, 1, 0};
    QTest::newRow("middle of five") << 5 << 2 << 1 << 3 << QList<int>{-1, 2, 3, 3, 0};
    QTest::newRow("none of five") << 5 << -1 << 0 << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("only one") << 1 << 0 << 0 << 0 << QList<int>{-1, 0, -1, 0, 0};
    QTest::newRow("empty") << 0 << -1 << -1 << -1 << QList<int>{-1, -1, -1, -1, -1};
}

void TestAVListManager::navigation()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, pre);
    QFETCH(int, next);
    QFETCH(QList<int>, byOrder);
    WriteList(FakeList(count));
    AVListManager m;
    if (current >= 0)
        m.UpdateListItemValid(QStringLiteral("/m/%1.mp4").arg(current), true);
    QCOMPARE(m.GetLastPlayIndex(), current);
    QCOMPARE(m.GetListPreIndex(), pre);
    QCOMPARE(m.GetListNextIndex(), next);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayOne), byOrder.at(0));
    QCOMPARE(m.GetOrderNextIndex(AVListManager::LoopOne), byOrder.at(1));
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), byOrder.at(2));
    QCOMPARE(m.GetOrderNextIndex(AVListManager::LoopAll), byOrder.at(3));
    QCOMPARE(m.GetOrderNextIndex(AVListManager::OrderType(9)), byOrder.at(4));
    if (count == 1)
        QCOMPARE(m.GetOrderNextIndex(AVListManager::Random), 0);
    if (current < 0)
        QCOMPARE(m.GetOrderNextIndex(AVListManager::Random), count > 0 ? 0 : -1);
}

void TestAVListManager::ordersSkipInvalid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("invalid");
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<QList<int>>("byOrder"); // Loop One, Play List, Loop All, other
    QTest::addColumn<QList<int>>("randomSet"); // what Random may give

    QTest::newRow("next two deleted") << 5 << QList<int>{2, 3} << 1 << QList<int>{1, 4, 4, 0} << QList<int>{0, 4};
    QTest::newRow("rest of list deleted") << 5 << QList<int>{3, 4} << 2 << QList<int>{2, -1, 0, 0}
                                          << QList<int>{0, 1};
    QTest::newRow("wraps past deleted head") << 4 << QList<int>{0, 1} << 3 << QList<int>{3, -1, 2, 2}
                                             << QList<int>{2};
    QTest::newRow("current itself deleted") << 3 << QList<int>{1} << 1 << QList<int>{-1, 2, 2, 0}
                                            << QList<int>{0, 2};
    QTest::newRow("only current left") << 3 << QList<int>{0, 2} << 1 << QList<int>{1, -1, 1, 1} << QList<int>{1};
    QTest::newRow("none playable") << 2 << QList<int>{0, 1} << -1 << QList<int>{-1, -1, -1, -1}
                                   << QList<int>{-1};
    QTest::newRow("no current, first deleted") << 3 << QList<int>{0} << -1 << QList<int>{1, 1, 1, 1}
                                               << QList<int>{1};
}

void TestAVListManager::ordersSkipInvalid()
{
    QFETCH(int, count);
    QFETCH(QList<int>, invalid);
    QFETCH(int, current);
    QFETCH(QList<int>, byOrder);
    QFETCH(QList<int>, randomSet);
    WriteList(FakeList(count));
    AVListManager m;
    for (int i : invalid)
        m.UpdateListItemValid(QStringLiteral("/m/%1.mp4").arg(i), false);
    AVListManager* lm = &m;
    std::unique_ptr<AVListManager> reopened;
    if (current >= 0) {
        // the current entry is the one played last; it keeps the mark it has
        m.UpdateListItemValid(QStringLiteral("/m/%1.mp4").arg(current), !invalid.contains(current));
    } else {
        // a new run: nothing played yet
        m.FlushListConf();
        reopened = std::make_unique<AVListManager>();
        lm = reopened.get();
    }
    QCOMPARE(lm->GetLastPlayIndex(), current);
    QCOMPARE(lm->GetOrderNextIndex(AVListManager::PlayOne), current < 0 ? byOrder.at(3) : -1);
    QCOMPARE(lm->GetOrderNextIndex(AVListManager::LoopOne), byOrder.at(0));
    QCOMPARE(lm->GetOrderNextIndex(AVListManager::PlayList), byOrder.at(1));
    QCOMPARE(lm->GetOrderNextIndex(AVListManager::LoopAll), byOrder.at(2));
    QCOMPARE(lm->GetOrderNextIndex(AVListManager::OrderType(9)), byOrder.at(3));
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int r = lm->GetOrderNextIndex(AVListManager::Random);
        QVERIFY2(randomSet.contains(r), qPrintable(QString::number(r)));
        seen.insert(r);
    }
    QCOMPARE(seen.size(), randomSet.size());
    for (int i = 0; i < count; ++i)
        QCOMPARE(lm->IsPlayableAt(i), !invalid.contains(i));
}

void TestAVListManager::ordersTryFileBack_data()
{
    QTest::addColumn<int>("gone");    // the entry whose file was away when it was picked
    QTest::addColumn<int>("current"); // -1: a new run, nothing played yet
    QTest::addColumn<int>("step");    // play order 0 to 4, 5 next, 6 previous
    QTest::addColumn<QList<int>>("whileAway");
    QTest::addColumn<QList<int>>("whenBack");

    QTest::newRow("Play One") << 1 << 0 << int(AVListManager::PlayOne) << QList<int>{-1} << QList<int>{-1};
    QTest::newRow("Loop One, the entry picked")
        << 1 << 1 << int(AVListManager::LoopOne) << QList<int>{-1} << QList<int>{1};
    QTest::newRow("Play List") << 1 << 0 << int(AVListManager::PlayList) << QList<int>{2} << QList<int>{1};
    QTest::newRow("Play List, last entry") << 2 << 1 << int(AVListManager::PlayList) << QList<int>{-1}
                                           << QList<int>{2};
    QTest::newRow("Loop All") << 1 << 0 << int(AVListManager::LoopAll) << QList<int>{2} << QList<int>{1};
    QTest::newRow("Loop All, round") << 0 << 2 << int(AVListManager::LoopAll) << QList<int>{1} << QList<int>{0};
    QTest::newRow("Random") << 1 << 0 << int(AVListManager::Random) << QList<int>{2} << QList<int>{1, 2};
    QTest::newRow("new run") << 0 << -1 << int(AVListManager::PlayList) << QList<int>{1} << QList<int>{0};
    QTest::newRow("next") << 1 << 0 << 5 << QList<int>{1} << QList<int>{1};
    QTest::newRow("previous") << 1 << 2 << 6 << QList<int>{1} << QList<int>{1};
}

// An entry picked while its file was away is marked invalid and passed by; once the file is
// back (renamed back, its drive plugged in again) the play orders try it again.
void TestAVListManager::ordersTryFileBack()
{
    QFETCH(int, gone);
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(QList<int>, whileAway);
    QFETCH(QList<int>, whenBack);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList paths = ThreeFiles(dir);
    const QString away = dir.filePath(QStringLiteral("away.mp4"));
    auto m = std::make_unique<AVListManager>();
    m->AddListItems(paths);
    QVERIFY(QFile::rename(paths.at(gone), away));
    // picked: the player fails on it
    m->UpdateListItemValid(paths.at(gone), false);
    if (current < 0) {
        m->FlushListConf();
        m = std::make_unique<AVListManager>();
    } else if (current != gone) {
        m->UpdateListItemDuration(paths.at(current), 5000, true);
    }
    QCOMPARE(m->GetLastPlayIndex(), current);
    QCOMPARE(m->GetAVInfoByIndex(gone).value(QStringLiteral("valid")).toBool(), false);
    QCOMPARE(Steps(*m, step), QSet<int>(whileAway.begin(), whileAway.end()));

    QVERIFY(QFile::rename(away, paths.at(gone)));
    QCOMPARE(Steps(*m, step), QSet<int>(whenBack.begin(), whenBack.end()));
}

// A file that is back but fails again is marked again and passed by: the orders do not go round
// a failure. An address marked invalid stays passed by.
void TestAVListManager::failedAgainPassedBy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList paths = ThreeFiles(dir);
    const QString url = QStringLiteral("http://127.0.0.1:9/e3.mp4");
    AVListManager m;
    m.AddListItems(paths + QStringList{url});
    const QString away = dir.filePath(QStringLiteral("away.mp4"));
    QVERIFY(QFile::rename(paths.at(1), away));
    m.UpdateListItemValid(paths.at(1), false);
    m.UpdateListItemValid(url, false);
    QVERIFY(QFile::rename(away, paths.at(1)));
    m.UpdateListItemDuration(paths.at(0), 5000, true);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), 1);

    // tried, and it fails with its file there
    m.UpdateListItemValid(paths.at(1), false);
    m.UpdateListItemDuration(paths.at(0), 5000, true);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), 2);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::LoopAll), 2);
    QCOMPARE(Steps(m, AVListManager::Random), QSet<int>{2});
    m.UpdateListItemDuration(paths.at(2), 5000, true);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), -1);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::LoopAll), 0);

    // played by the user's choice, it is an entry like any other
    m.UpdateListItemDuration(paths.at(1), 5000, true);
    m.UpdateListItemDuration(paths.at(0), 5000, true);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), 1);
}

void TestAVListManager::randomIsUniformOverOthers()
{
    for (int n : {2, 3, 5}) {
        WriteList(FakeList(n));
        AVListManager m;
        const int c = n - 1;
        m.UpdateListItemValid(QStringLiteral("/m/%1.mp4").arg(c), true);
        QVector<int> hits(n, 0);
        const int draws = 1000 * (n - 1);
        for (int i = 0; i < draws; ++i) {
            const int r = m.GetOrderNextIndex(AVListManager::Random);
            QVERIFY(r >= 0 && r < n);
            ++hits[r];
        }
        QCOMPARE(hits[c], 0);
        for (int i = 0; i < n; ++i) {
            if (i != c)
                QVERIFY2(hits[i] > 800 && hits[i] < 1200, qPrintable(QStringLiteral("n=%1 i=%2 hits=%3")
                                                                          .arg(n).arg(i).arg(hits[i])));
        }
    }
}

void TestAVListManager::texts_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::newRow("not measured") << true << 0 << "--";
    QTest::newRow("no usable length") << true << -1 << "--";
    QTest::newRow("65 s") << true << 65000 << "00:01:05";
    QTest::newRow("rest dropped") << true << 65999 << "00:01:05";
    QTest::newRow("over a day") << true << 90061000 << "25:01:01";
    QTest::newRow("invalid") << false << 65000 << "--";
}

void TestAVListManager::texts()
{
    QFETCH(bool, valid);
    QFETCH(int, duration);
    QFETCH(QString, text);
    WriteList(QStringLiteral("[{\"path\": \"/m/a.mp4\", \"valid\": %1, \"duration\": %2}]")
                  .arg(valid ? "true" : "false")
                  .arg(duration)
                  .toUtf8());
    AVListManager m;
    QCOMPARE(m.GetAVInfoByIndex(0).value("duration_string").toString(), text);
    QCOMPARE(m.GetRecordInfoByIndex(0).value("duration_string").toString(), text);
}

void TestAVListManager::addTimeText()
{
    const qint64 today = QDateTime(QDate::currentDate(), QTime(14, 3, 27)).toSecsSinceEpoch();
    QCOMPARE(AVListManager::FormatAddTime(today), QStringLiteral("14:03:27"));
    const qint64 leap = QDateTime(QDate(2024, 2, 29), QTime(9, 0)).toSecsSinceEpoch();
    QCOMPARE(AVListManager::FormatAddTime(leap), QStringLiteral("02/29/2024"));
}

void TestAVListManager::updatesSignalOrder()
{
    WriteList(FakeList(3));
    AVListManager m;
    SignalLog log(&m);
    const QString p = QStringLiteral("/m/1.mp4");

    m.UpdateListItemDuration(p, 65000, true);
    QCOMPARE(log.names, (QStringList{"changed", "state1", "render"}));
    QCOMPARE(m.GetLastPlayIndex(), 1);
    log.names.clear();

    // With a thumbnail on disk, no render request.
    QImage(4, 4, QImage::Format_RGB32).save(AVListManager::GetThumbFile(p));
    m.UpdateListItemDuration(p, 66000, true);
    QCOMPARE(log.names, (QStringList{"changed", "state1"}));
    log.names.clear();

    m.UpdateListItemPos(p, 1234);
    m.UpdateListItemValid(p, false);
    m.UpdateListItemState(p, 2);
    m.UpdateListItemDisplay(p, {{"brightness", 10}, {"hue", QVariant()}, {"ratio", 3}});
    m.UpdateListItemAudio(p, {{"channel", 1}});
    m.UpdateListItemSubtitle(p, {{"subtitle_list", "/s/a.srt"}, {"subtitle_select", ""}});
    QCOMPARE(log.names, (QStringList{"changed", "state0", "changed", "state0", "state2", "changed", "changed",
                                     "changed"}));
    const AVInfo info = m.GetAVInfoByIndex(1);
    QCOMPARE(info.value("pos").toInt(), 1234);
    QCOMPARE(info.value("valid").toBool(), false);
    QCOMPARE(info.value("brightness").toInt(), 10);
    QCOMPARE(info.value("hue").toInt(), 0);
    QCOMPARE(info.value("ratio").toInt(), 3);
    QCOMPARE(info.value("channel").toInt(), 1);
    QCOMPARE(info.value("subtitle_list").toString(), QStringLiteral("/s/a.srt"));
    QVERIFY(info.contains("subtitle_select"));
    QVERIFY(!info.value("thumbnail").value<QImage>().isNull());

    m.UpdateListItemSubtitle(p, {});
    QVERIFY(!m.GetAVInfoByIndex(1).contains("subtitle_list"));

    // A path that names no entry does nothing at all.
    log.names.clear();
    m.UpdateListItemPos(QStringLiteral("/m/none.mp4"), 5);
    m.UpdateListItemValid(QStringLiteral("/m/none.mp4"), true);
    QCOMPARE(log.names, QStringList());
    QCOMPARE(m.GetLastPlayIndex(), 1);

    m.FlushListConf();
    const QJsonObject rec = ReadList().at(1).toObject();
    QCOMPARE(rec.value("duration").toInt(), 66000);
    QCOMPARE(rec.value("pos").toInt(), 1234);
    QCOMPARE(rec.value("subtitle_list").isUndefined(), true);
}

void TestAVListManager::removeInvalid()
{
    WriteList("[{\"path\": \"/m/0\", \"valid\": true}, {\"path\": \"/m/1\", \"valid\": false},"
              " {\"path\": \"/m/2\"}, {\"path\": \"/m/3\", \"valid\": true}, {\"path\": \"/m/4\", \"valid\": false}]");
    AVListManager m;
    for (int i = 0; i < 5; ++i)
        QImage(2, 2, QImage::Format_RGB32).save(AVListManager::GetThumbFile(QStringLiteral("/m/%1").arg(i)));
    m.UpdateListItemValid(QStringLiteral("/m/4"), false); // current entry: kept as current path
    QSignalSpy spy(&m, &AVListManager::SignalListRemoveInvalidItems);
    m.RemoveInvalidItem();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toList(), (QVariantList{1, 2, 4}));
    QCOMPARE(Paths(m), (QStringList{"/m/0", "/m/3"}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(QFile::exists(AVListManager::GetThumbFile(QStringLiteral("/m/%1").arg(i))), i == 0 || i == 3);
    QCOMPARE(m.GetIndexByFilePath("/m/3"), 1);

    // Nothing invalid: still written and sent, with an empty list.
    m.FlushListConf();
    const int writes = m.WriteCount();
    m.RemoveInvalidItem();
    m.FlushListConf();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toList(), QVariantList());
    QCOMPARE(m.WriteCount(), writes + 1);

    m.RemoveAllItem();
    m.RemoveInvalidItem();
    QCOMPARE(spy.count(), 2);
}

void TestAVListManager::removeAllSetsThumbnailsAside()
{
    WriteList(FakeList(30));
    AVListManager m;
    QTRY_VERIFY(m.IsResolvePassDone());
    for (int i = 0; i < 30; ++i)
        QImage(2, 2, QImage::Format_RGB32).save(AVListManager::GetThumbFile(QStringLiteral("/m/%1.mp4").arg(i)));
    m.UpdateListItemValid(QStringLiteral("/m/3.mp4"), true);
    SignalLog log(&m);
    m.RemoveAllItem();
    QCOMPARE(log.names, QStringList{"all"});
    QCOMPARE(m.GetListCount(), 0);
    QCOMPARE(m.GetLastPlayIndex(), -1);
    QVERIFY(QFileInfo(AVListManager::GetThumbPath()).isDir());
    QCOMPARE(QDir(AVListManager::GetThumbPath()).entryList(QDir::Files).size(), 0);
    // The old folder goes in the background.
    QTRY_COMPARE(QDir(AVListManager::GetAVPath()).entryList({"thumb.trash-*"}, QDir::Dirs).size(), 0);
    m.FlushListConf();
    QCOMPARE(ReadList().size(), 0);
    QFile f(ListFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[\n]\n"));

    // A folder left aside by an interrupted run is removed at the next start.
    QVERIFY(QDir(AVListManager::GetAVPath()).mkpath("thumb.trash-1-abc/x"));
    AVListManager again;
    QTRY_COMPARE(QDir(AVListManager::GetAVPath()).entryList({"thumb.trash-*"}, QDir::Dirs).size(), 0);
}

void TestAVListManager::removingCurrentEntry()
{
    WriteList(FakeList(5));
    AVListManager m;
    m.UpdateListItemValid(QStringLiteral("/m/2.mp4"), true);
    QSignalSpy spy(&m, &AVListManager::SignalListItemDeleted);
    m.RemoveListItem(7);
    m.RemoveListItem(-1);
    QCOMPARE(spy.count(), 0);
    m.RemoveListItem(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("/m/2.mp4"));
    QCOMPARE(m.GetListNextIndex(), 0);
    QCOMPARE(m.GetListPreIndex(), 0);
    QCOMPARE(m.GetOrderNextIndex(AVListManager::PlayList), 0);
    for (int i = 0; i < 4; ++i)
        m.RemoveListItem(0);
    m.FlushListConf();
    QCOMPARE(ReadList().size(), 0);
}

void TestAVListManager::resultForRemovedEntryDeletesThumbnail()
{
    WriteList(FakeList(2));
    AVListManager m;
    const QString kept = AVListManager::GetThumbFile(QStringLiteral("/m/1.mp4"));
    const QString orphan = AVListManager::GetThumbFile(QStringLiteral("/m/gone.mp4"));
    QImage(2, 2, QImage::Format_RGB32).save(kept);
    QImage(2, 2, QImage::Format_RGB32).save(orphan);
    QSignalSpy spy(&m, &AVListManager::SignalListItemChanged);
    m.SlotThumbRenderedFinished(QStringLiteral("/m/gone.mp4"), 5000);
    QVERIFY(!QFile::exists(orphan));
    QCOMPARE(spy.count(), 0);
    m.SlotThumbRenderedFinished(QStringLiteral("/m/1.mp4"), -1);
    QVERIFY(QFile::exists(kept));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m.GetAVInfoByIndex(1).value("duration").toInt(), -1);
    QCOMPARE(m.GetAVInfoByIndex(1).value("valid").toBool(), true); // untouched
    QCOMPARE(m.GetLastPlayIndex(), -1);
}

// The length the player measured while it played stands against the thumbnail worker's later
// reading of the file (a stream whose server went away gives the part still there, or
// nothing); an entry the player never measured takes the reading.
void TestAVListManager::playedLengthStandsAgainstProbe()
{
    WriteList(FakeList(3));
    AVListManager m;
    const QString p = QStringLiteral("/m/1.mp4");
    m.UpdateListItemDuration(p, 30000, true);
    for (const int probed : {13500, -1}) {
        m.SlotThumbRenderedFinished(p, probed);
        QCOMPARE(m.GetAVInfoByIndex(1).value("duration").toInt(), 30000);
    }
    // a length the player could not tell (0) is no measure: the reading is taken
    m.UpdateListItemDuration(p, 0, true);
    m.SlotThumbRenderedFinished(p, -1);
    QCOMPARE(m.GetAVInfoByIndex(1).value("duration").toInt(), -1);
    m.SlotThumbRenderedFinished(QStringLiteral("/m/2.mp4"), 4000);
    QCOMPARE(m.GetAVInfoByIndex(2).value("duration").toInt(), 4000);
}

void TestAVListManager::burstEndsWithNewestOnDisk()
{
    WriteList(FakeList(50));
    {
        AVListManager m;
        for (int i = 1; i <= 200; ++i)
            m.UpdateListItemPos(QStringLiteral("/m/49.mp4"), i);
        m.FlushListConf();
        QVERIFY(m.WriteCount() >= 1 && m.WriteCount() <= 200);
        QCOMPARE(ReadList().at(49).toObject().value("pos").toInt(), 200);
        for (int i = 201; i <= 300; ++i)
            m.UpdateListItemPos(QStringLiteral("/m/49.mp4"), i);
        // No flush: the destructor writes the newest list before it returns.
    }
    QCOMPARE(ReadList().at(49).toObject().value("pos").toInt(), 300);
    QCOMPARE(QDir(AVListManager::GetAVPath()).entryList(QDir::Files).size(), 1); // no temporary left
}

void TestAVListManager::failedWriteKeepsList()
{
    WriteList(FakeList(2));
    AVListManager m;
    // A folder in the file's place: the write fails, is logged, and the list stays in memory.
    QVERIFY(QFile::remove(ListFile()));
    QVERIFY(QDir().mkpath(ListFile() + "/blocker"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("playlist file not written"));
    m.UpdateListItemPos(QStringLiteral("/m/1.mp4"), 42);
    m.FlushListConf();
    QCOMPARE(m.GetAVInfoByIndex(1).value("pos").toInt(), 42);
    QVERIFY(QDir().rmpath(ListFile() + "/blocker"));
    m.UpdateListItemPos(QStringLiteral("/m/1.mp4"), 43);
    m.FlushListConf();
    QCOMPARE(ReadList().at(1).toObject().value("pos").toInt(), 43);
}

// A FIFO in the list file's place is never opened (the list would wait there for good): it is
// set aside whole, the list starts empty, and the first change writes a list file again. (A
// folder there: load(unreadable).)
void TestAVListManager::fifoSetAside()
{
    ZvTest::FifoWatch fifo(ListFile());
    QVERIFY(fifo.made());
    {
        AVListManager m;
        QCOMPARE(m.GetListCount(), 0);
        m.AddListItem(QStringLiteral("/m/a.mp4"), {{"is_video", true}});
        m.FlushListConf();
    }
    QCOMPARE(ReadList().size(), 1);
    const QStringList aside = QDir(AVListManager::GetAVPath())
                                  .entryList({QStringLiteral("avfiles.json.notfile-*")},
                                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(aside.size(), 1);
    const QFileInfo kept(AVListManager::GetAVPath() + aside.first());
    QVERIFY(kept.exists() && !kept.isFile() && !kept.isDir());
    QCOMPARE(fifo.readers(), 0);
}

ZV_TEST_MAIN(TestAVListManager)
#include "tst_avlistmanager.moc"
