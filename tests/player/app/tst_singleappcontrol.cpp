// The hand-off's wire format and argument preparation, without a second process.
#include "SingleAppControl.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>

class TestSingleAppControl : public QObject
{
    Q_OBJECT
private slots:
    void encodeMatchesDataStream();
    void decodeRoundTrip();
    void decodeRejectsMalformed_data();
    void decodeRejectsMalformed();
    void wholeStringsOnly();
    void pathsMadeAbsolute_data();
    void pathsMadeAbsolute();
    void emptyKeyRunsAsFirst();
    void secondControlSeesRunning();
    void segmentInUseMeansRunning();
};

void TestSingleAppControl::encodeMatchesDataStream()
{
    const QStringList args = {QStringLiteral("/usr/bin/ZvPlayer"), QStringLiteral("Übung 1.mp4"), QString()};
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out << qint32(args.size());
    for (const QString& s : args)
        out << s;
    QCOMPARE(SingleAppControl::EncodeArguments(args, SingleAppControl::SegmentSize), expected);
    // Count, big-endian, then the first string's byte length.
    QCOMPARE(expected.left(8), QByteArray("\x00\x00\x00\x03\x00\x00\x00\x22", 8));
}

void TestSingleAppControl::decodeRoundTrip()
{
    const QStringList args = {QStringLiteral("ZvPlayer"), QStringLiteral("--opt"), QStringLiteral("list"),
                              QStringLiteral("/tmp/日本語 файл.mkv"), QString(), QStringLiteral("")};
    QByteArray segment = SingleAppControl::EncodeArguments(args, SingleAppControl::SegmentSize);
    segment.append(QByteArray(SingleAppControl::SegmentSize - segment.size(), '\0'));
    QStringList decoded;
    QVERIFY(SingleAppControl::DecodeArguments(segment.constData(), segment.size(), &decoded));
    QCOMPARE(decoded, args);
    QVERIFY(decoded.at(4).isNull());
    QVERIFY(!decoded.at(5).isNull());
}

void TestSingleAppControl::decodeRejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = SingleAppControl::EncodeArguments({QStringLiteral("a"), QStringLiteral("bc")}, 1024);
    QTest::newRow("negative count") << QByteArray("\xff\xff\xff\xfe", 4) + QByteArray(60, '\0');
    QTest::newRow("count past the end") << QByteArray("\x00\x00\x40\x00", 4) + QByteArray(60, '\0');
    QByteArray odd = good;
    odd[7] = 3; // first string 3 bytes long
    QTest::newRow("odd length") << odd;
    QByteArray longer = good;
    longer[6] = 0x7f; // first string longer than the segment
    QTest::newRow("length past the end") << longer;
    QTest::newRow("cut in a length") << good.left(6);
    QTest::newRow("too short") << QByteArray("\x00\x00", 2);
}

void TestSingleAppControl::decodeRejectsMalformed()
{
    QFETCH(QByteArray, bytes);
    QStringList decoded;
    QVERIFY(!SingleAppControl::DecodeArguments(bytes.constData(), bytes.size(), &decoded));
}

void TestSingleAppControl::wholeStringsOnly()
{
    const QString big(40000, QLatin1Char('x')); // 80004 bytes: never fits
    QStringList left;
    const QByteArray bytes = SingleAppControl::EncodeArguments(
        {QStringLiteral("ZvPlayer"), QStringLiteral("a.mp4"), big, QStringLiteral("b.mp4")},
        SingleAppControl::SegmentSize, &left);
    QCOMPARE(left, QStringList({big, QStringLiteral("b.mp4")}));
    QStringList decoded;
    QVERIFY(SingleAppControl::DecodeArguments(bytes.constData(), bytes.size(), &decoded));
    QCOMPARE(decoded, QStringList({QStringLiteral("ZvPlayer"), QStringLiteral("a.mp4")}));
}

void TestSingleAppControl::pathsMadeAbsolute_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    const QString p = QStringLiteral("ZvPlayer");
    QTest::newRow("relative") << QStringList {p, "clip.mp4"} << QStringList {p, "/work/dir/clip.mp4"};
    QTest::newRow("dot dot") << QStringList {p, "../a/b.mkv"} << QStringList {p, "/work/a/b.mkv"};
    QTest::newRow("absolute kept") << QStringList {p, "/x/y.mp4"} << QStringList {p, "/x/y.mp4"};
    QTest::newRow("file uri") << QStringList {p, "file:///x/a%20b.mp4"} << QStringList {p, "/x/a b.mp4"};
    QTest::newRow("network url kept") << QStringList {p, "https://h/v.m3u8?t=1"}
                                      << QStringList {p, "https://h/v.m3u8?t=1"};
    QTest::newRow("opt value kept") << QStringList {p, "--opt", "list", "a.mp4"}
                                    << QStringList {p, "--opt", "list", "/work/dir/a.mp4"};
    QTest::newRow("input option") << QStringList {p, "-i", "a.mp4", "--i=b.mp4"}
                                  << QStringList {p, "-i", "/work/dir/a.mp4", "--i=/work/dir/b.mp4"};
    QTest::newRow("auto-run kept") << QStringList {p, "/auto-run"} << QStringList {p, "/auto-run"};
}

void TestSingleAppControl::pathsMadeAbsolute()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    QCOMPARE(SingleAppControl::MakePathsAbsolute(args, QStringLiteral("/work/dir")), expected);
}

void TestSingleAppControl::emptyKeyRunsAsFirst()
{
    SingleAppControl control {QString()};
    QVERIFY(!control.m_bRunning);
}

void TestSingleAppControl::secondControlSeesRunning()
{
    const QString key = QStringLiteral("zvtest_running_%1").arg(QCoreApplication::applicationPid());
    SingleAppControl first(key);
    QVERIFY(!first.m_bRunning);
    QCOMPARE(SingleAppControl::Current(), &first);
    {
        // Attached from a second object in the same process, the segment is in use.
        SingleAppControl second(key);
        QVERIFY(second.m_bRunning);
    }
    first.DetachShared();
    SingleAppControl third(key);
    QVERIFY(!third.m_bRunning);
}

void TestSingleAppControl::segmentInUseMeansRunning()
{
    const QString key = QStringLiteral("zvtest_stale_%1").arg(QCoreApplication::applicationPid());
    // While another holder is attached, the probe leaves the segment alone.
    QSharedMemory stale(key);
    QVERIFY(stale.create(128));
    {
        SingleAppControl probe(key);
        QVERIFY(probe.m_bRunning);
    }
    QVERIFY(stale.detach()); // the last one: gone
    SingleAppControl control(key);
    QVERIFY(!control.m_bRunning);
}

ZV_TEST_MAIN(TestSingleAppControl)
#include "tst_singleappcontrol.moc"
