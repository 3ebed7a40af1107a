// The daily-use event: sent at most once a calendar day, the date kept in <CacheDir>/dau, and
// never stopped for good by what the file holds. The events go to a local log server.
#include "CReportManager.h"
#include "CZvReport.h"
#include "UsageReports.h"
#include "NetTestServer.h"
#include "TestSupport.h"
#include "ZvFilePath.h"
#include "ZvHttpRequest.h"

#include <QDate>
#include <QFile>
#include <QJsonObject>

namespace {

QString DauFile()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/dau");
}

QByteArray ReadDau()
{
    QFile file(DauFile());
    // The marker keeps a missing file apart from an empty one, which reads as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteDau(const QByteArray& data)
{
    QFile::remove(DauFile());
    // Null and empty differ here: QByteArray() leaves no file at all, while QByteArray("") writes
    // one of zero bytes.
    if (data.isNull())
        return;
    ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath());
    QFile file(DauFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray Day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
}

} // namespace

class TestDailyUse : public QObject
{
    Q_OBJECT
private:
    NetTestServer m_server;

    // The daily-use events the log server received.
    int DauEvents()
    {
        // Pending reports get up to ten seconds to finish before the log is read, or the count
        // could be too low. A body that is not a JSON array counts as 0.
        ZvUtils::CZvReport::WaitForPendingReports(10000);
        ZvUtils::ZvHttpRequest r;
        QByteArray body;
        r.StartGetRequestSync(m_server.url(QStringLiteral("/logs")), body);
        int count = 0;
        for (const QJsonValue& v : QJsonDocument::fromJson(body).array()) {
            if (v.toObject().value(QStringLiteral("group")).toObject().value(QStringLiteral("topic")).toString()
                == QStringLiteral("program_dau"))
                ++count;
        }
        return count;
    }

    void ClearLogs()
    {
        ZvUtils::ZvHttpRequest r;
        QByteArray body;
        r.StartGetRequestSync(m_server.url(QStringLiteral("/logs/clear")), body);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start(QFINDTESTDATA("../../common/utils_net/net_server.py"),
                               {QStringLiteral("--secret"), QStringLiteral("dau-secret")}));
        // Reports are directed to the local server through base(), so the server is started first.
        ZvUtils::CReportManager::getInstance()->InitZvData(QString(), m_server.base(), QStringLiteral("dau-key"),
                                                           QStringLiteral("dau-secret"),
                                                           QStringLiteral("kvd-tracking"), QStringLiteral("pid_linux"),
                                                           QJsonObject());
    }

    // Runs before each row as well as each plain test, so that every count starts from an empty
    // log.
    void init() { ClearLogs(); }

    void storedTextDecides_data()
    {
        // A fixed day is passed in, so the rows do not depend on the clock.
        const QDate today(2026, 12, 14);
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("sent");
        QTest::newRow("no file") << today << QByteArray() << true;
        QTest::newRow("empty file") << today << QByteArray("") << true;
        QTest::newRow("today") << today << Day(today) << false;
        QTest::newRow("today with a line end") << today << (Day(today) + "\n") << false;
        QTest::newRow("earlier") << today << Day(today.addDays(-1)) << true;
        QTest::newRow("earlier, padded") << today << (" " + Day(today.addDays(-3)) + "\r\n") << true;
        // 40 days on is 2027-01-23. A date ahead of today must not hold the event back until then;
        // today's date replaces it.
        QTest::newRow("in the future") << today << Day(today.addDays(40)) << true;
        // Ten characters like a real date, but there is no month 13, so checking the length alone
        // would not be enough.
        QTest::newRow("unparseable, ten characters") << today << QByteArray("2026-13-45") << true;
        QTest::newRow("another text") << today << QByteArray("yesterday") << true;
    }

    void storedTextDecides()
    {
        QFETCH(QDate, today);
        QFETCH(QByteArray, stored);
        QFETCH(bool, sent);
        WriteDau(stored);
        QCOMPARE(ReportDailyUse(today), sent);
        QCOMPARE(DauEvents(), sent ? 1 : 0);
        // After a send the file holds the bare ten-character date. Otherwise its bytes stay as
        // they were, line end included.
        if (sent)
            QCOMPARE(ReadDau(), Day(today));
        else
            QCOMPARE(ReadDau(), stored);
    }

    void oncePerDay()
    {
        WriteDau(QByteArray());
        const QDate today = QDate::currentDate();
        QVERIFY(ReportDailyUse(today));
        // The second call finds the date stored by the first and sends nothing. The log is not
        // cleared within this test, so the next day brings the total to 2.
        QVERIFY(!ReportDailyUse(today));
        QCOMPARE(DauEvents(), 1);
        // The next day sends again.
        QVERIFY(ReportDailyUse(today.addDays(1)));
        QCOMPARE(DauEvents(), 2);
        QCOMPARE(ReadDau(), Day(today.addDays(1)));
    }
};

ZV_TEST_MAIN(TestDailyUse)

#include "tst_dailyuse.moc"
