// Two players of one user writing the same playlist file (each running on its own): neither
// loses the other's entries, and each one's removals and changes stay.
#include "AVListManager.h"
#include "AVListWriter.h"
#include "PlaylistTestUtil.h"
#include "TestSupport.h"

#include "LoggerObject.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

using namespace PlaylistTest;

namespace {

QJsonObject Entry(const QString& path, int pos = 0)
{
    QJsonObject o;
    o.insert(QStringLiteral("path"), path);
    o.insert(QStringLiteral("pos"), pos);
    return o;
}

QStringList StoredPaths()
{
    QStringList out;
    for (const QJsonValue& v : ReadList())
        out << v.toObject().value(QStringLiteral("path")).toString();
    return out;
}

int StoredPos(const QString& path)
{
    for (const QJsonValue& v : ReadList()) {
        if (v.toObject().value(QStringLiteral("path")).toString() == path)
            return v.toObject().value(QStringLiteral("pos")).toInt();
    }
    return -1;
}

} // namespace

class TestAVListShared : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetStore(); }

    void merge_data();
    void merge();
    void twoStoresKeepEachOthersEntries();
    void lockNotHadStillWrites_data();
    void lockNotHadStillWrites();
};

void TestAVListShared::merge_data()
{
    using V = QVector<QJsonObject>;
    QTest::addColumn<V>("base");   // this player's records at its last write
    QTest::addColumn<V>("ours");   // its records now
    QTest::addColumn<V>("theirs"); // the file now
    QTest::addColumn<V>("merged");
    const QJsonObject a = Entry("/m/a.mp4"), b = Entry("/m/b.mp4"), c = Entry("/m/c.mp4"), x = Entry("/m/x.mp4");
    const QJsonObject a5 = Entry("/m/a.mp4", 5), a9 = Entry("/m/a.mp4", 9);
    QTest::newRow("no one else wrote") << V {a} << V {a, b} << V {a} << V {a, b};
    QTest::newRow("both added") << V {a} << V {a, b} << V {a, x} << V {a, b, x};
    QTest::newRow("we removed, they added") << V {a, b} << V {b} << V {a, b, x} << V {b, x};
    QTest::newRow("they removed, we added") << V {a, b} << V {a, b, c} << V {b} << V {b, c};
    QTest::newRow("they changed what we kept") << V {a, b} << V {a, b, c} << V {a5, b} << V {a5, b, c};
    QTest::newRow("both changed: ours") << V {a, b} << V {a9, b} << V {a5, b} << V {a9, b};
    QTest::newRow("we cleared, they added") << V {a, b} << V {} << V {a, b, x} << V {x};
    QTest::newRow("our order") << V {a, b} << V {b, a} << V {a, b, x} << V {b, a, x};
    QTest::newRow("both added the same") << V {} << V {a5} << V {a9} << V {a5};
}

void TestAVListShared::merge()
{
    using V = QVector<QJsonObject>;
    QFETCH(V, base);
    QFETCH(V, ours);
    QFETCH(V, theirs);
    QFETCH(V, merged);
    QCOMPARE(AVListWriter::Merge(base, ours, theirs), merged);
}

void TestAVListShared::twoStoresKeepEachOthersEntries()
{
    // Two stores on the same file, as two players that each run on their own.
    WriteList(FakeList(2)); // /m/0.mp4, /m/1.mp4
    AVListManager first;
    AVListManager second;
    first.AddListItems(QStringList {"/m/first-a.mp4", "/m/first-b.mp4"});
    second.AddListItems(QStringList {"/m/second-a.mp4"});
    first.FlushListConf();
    second.FlushListConf();
    // The later writer's own order, then what the other one added (the two write at once).
    QStringList both = StoredPaths();
    both.sort();
    QCOMPARE(both, (QStringList {"/m/0.mp4", "/m/1.mp4", "/m/first-a.mp4", "/m/first-b.mp4", "/m/second-a.mp4"}));

    // A removal by one and a change by the other both stay; so do later additions.
    first.RemoveListItem(first.GetIndexByFilePath("/m/0.mp4"));
    first.FlushListConf();
    second.UpdateListItemPos("/m/second-a.mp4", 4000);
    second.AddListItems(QStringList {"/m/second-b.mp4"});
    second.FlushListConf();
    first.AddListItems(QStringList {"/m/first-c.mp4"});
    first.FlushListConf();
    const QStringList stored = StoredPaths();
    QVERIFY2(!stored.contains("/m/0.mp4"), qPrintable(stored.join(' ')));
    for (const char* path : {"/m/1.mp4", "/m/first-a.mp4", "/m/first-b.mp4", "/m/first-c.mp4", "/m/second-a.mp4",
                             "/m/second-b.mp4"})
        QVERIFY2(stored.count(QLatin1String(path)) == 1, path);
    QCOMPARE(stored.size(), 6);
    QCOMPARE(StoredPos("/m/second-a.mp4"), 4000);

    // A third start sees everything.
    AVListManager third;
    QCOMPARE(third.GetListCount(), 6);
}

void TestAVListShared::lockNotHadStillWrites_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a stuck player holds the lock") << "held" << "another player held";
    QTest::newRow("the lock file is a link") << "link" << "cannot be opened";
    QTest::newRow("the lock file is denied") << "denied" << "cannot be opened";
}

// A lock that cannot be had is waited for a few seconds at most: the write (and with it quit)
// goes ahead without it, the file is replaced whole all the same, and the log tells why, once.
void TestAVListShared::lockNotHadStillWrites()
{
    QFETCH(QString, trouble);
    QFETCH(QString, logged);
    if (trouble == QLatin1String("denied") && ::geteuid() == 0)
        QSKIP("root opens a file whatever its mode");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("avfiles.json"));
    const QString lock = dir.filePath(QStringLiteral(".avfiles.json.lock"));
    ZvUtils::LoggerObject::InitLogger("player.log", dir.path().toUtf8().constData());
    QProcess peer;
    if (trouble == QLatin1String("held")) {
        // Another process holds the lock and never gives it up.
        peer.start(QStringLiteral("flock"), {QStringLiteral("-x"), lock, QStringLiteral("-c"),
                                             QStringLiteral("echo locked; exec sleep 600")});
        QVERIFY(peer.waitForStarted(10000));
        while (!peer.readAllStandardOutput().contains("locked"))
            QVERIFY(peer.waitForReadyRead(10000));
    } else if (trouble == QLatin1String("link")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), lock));
    } else {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    }
    {
        AVListWriter writer(list, 0);
        // Twice where nothing is waited for: the trouble is logged once.
        if (trouble != QLatin1String("held")) {
            writer.Submit({Entry(QStringLiteral("/m/a.mp4"))});
            writer.Flush();
        }
        writer.Submit({Entry(QStringLiteral("/m/a.mp4")), Entry(QStringLiteral("/m/b.mp4"))});
        // The destructor writes what is left and returns.
    }
    if (peer.state() != QProcess::NotRunning) {
        peer.kill();
        peer.waitForFinished();
    }
    ZvUtils::LoggerObject::ReleaseLogger();
    QVector<QJsonObject> stored;
    QVERIFY(AVListWriter::ReadList(list, &stored));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).value(QStringLiteral("path")).toString(), QStringLiteral("/m/b.mp4"));
    QFile log(dir.filePath(QStringLiteral("log/player.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QCOMPARE(text.count(QStringLiteral("playlist written without its lock")), 1);
    QVERIFY2(text.contains(logged), qPrintable(text));
    if (trouble == QLatin1String("link"))
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("elsewhere")))); // nothing made through it
}

ZV_TEST_MAIN(TestAVListShared)
#include "tst_avlistshared.moc"
