/*
 * Drives the CReportManager singleton against local servers that record what they receive, then
 * reads the records back over HTTP and compares them. A typical test configures the manager
 * through init, sends an event synchronously or in the background, and looks at /logs or /ga. The
 * manager keeps its configuration between tests, so the slot order matters: the check of the
 * unconfigured state comes first, and the shutdown, which cannot be undone, comes at the end.
 * Between tests cleanup drains pending reports and empties the server's log, which lets each test
 * count records from zero.
 */
#include "TestSupport.h"

#include "NetTestServer.h"

#include "CGoogleAnalytics.h"
#include "CReportManager.h"
#include "CZvReport.h"
#include "LogClient.h"
#include "ZvHttpRequest.h"
#include "ZvNetWorkers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

using ZvUtils::CReportManager;

namespace {

// Background reports may log from other threads, so both the handler and the readers of g_messages
// take this lock.
QMutex g_messagesMutex;
QStringList g_messages;

void CaptureMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_messagesMutex);
    g_messages << text;
}

// Returns a copy made under the lock, so the caller can examine it while further messages arrive.
QStringList Messages()
{
    QMutexLocker lock(&g_messagesMutex);
    return g_messages;
}

// Collects every Qt message while it lives.
struct MessageCapture
{
    MessageCapture()
    {
        QMutexLocker lock(&g_messagesMutex);
        // Cleared before the handler goes in, so a test sees only messages from its own capture.
        g_messages.clear();
        // The old handler is kept for the destructor to put back. Until then messages are only
        // stored and not passed on to it, so expected failures do not reach the test output.
        previous = qInstallMessageHandler(&CaptureMessages);
    }
    ~MessageCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

const char kSecret[] = "zv-test-secret";
const char kKeyId[] = "zv-key-id";

} // namespace

class TestCReportManager : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;
    NetTestServer m_tlsServer;
    QTemporaryDir m_dir;

    // A body that is not a JSON array comes back as an empty array.
    QJsonArray fetch(const QString& path)
    {
        ZvUtils::ZvHttpRequest r;
        QByteArray body;
        r.StartGetRequestSync(m_server.url(path), body);
        return QJsonDocument::fromJson(body).array();
    }
    QJsonArray logs() { return fetch("/logs"); }

    static QJsonObject common()
    {
        // Inserted out of order on purpose; one value is not a string.
        QJsonObject c;
        c.insert("version", "1.0.0");
        c.insert("did", "machine-1");
        c.insert("os", "Debian 12");
        c.insert("env", "dev");
        c.insert("dnd", "host \u00e9");
        c.insert("arch", "x86_64");
        c.insert("channel", "web");
        c.insert("number", 5);
        return c;
    }

    // Leaves the source empty. Tests that need a source call InitZvData themselves.
    void init(const QString& host, const QString& project = "kvd-tracking")
    {
        CReportManager::getInstance()->InitZvData(QString(), host, kKeyId, kSecret, project,
                                                  "pid_linux", common());
    }

private slots:
    void initTestCase()
    {
        const QString script = QFINDTESTDATA("net_server.py");
        // The server gets the same secret the client signs with, so it can tell a right signature
        // from a wrong one.
        QVERIFY(m_server.start(script, {"--secret", kSecret}));
        // The certificate has to exist before the TLS server starts, as that server is given the
        // files on its command line.
        QVERIFY(NetTestServer::MakeSelfSignedCert(m_dir.path()));
        QVERIFY(m_tlsServer.start(script, {"--secret", kSecret}, m_dir.path()));
    }

    void cleanup()
    {
        // The order matters: waiting first ensures that a late background report is recorded
        // before the log is cleared and cannot turn up in the next test.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(10000));
        fetch("/logs/clear");
    }

    void nothingBeforeInit()
    {
        // Valid only while nothing has called InitZvData in this process, hence its place as the
        // first test.
        MessageCapture capture;
        CReportManager::getInstance()->SendZvReport("program_launch", true);
        CReportManager::getInstance()->SendZvReport("program_launch", false);
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(10000));
        QCOMPARE(logs().size(), 0);
        // An unconfigured manager must also stay silent, not just send nothing.
        QVERIFY(Messages().isEmpty());
    }

    void oneEventIsOneLogItem()
    {
        init(m_server.base());
        // Taken before and after the send to bracket the item's time, which is in whole seconds
        // and cannot be predicted exactly.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        CReportManager::getInstance()->SendZvReport("program_launch", false);
        // The send returns before the post is done, so the log is polled until the record appears.
        QTRY_COMPARE_WITH_TIMEOUT(logs().size(), 1, 15000);
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        const QJsonObject record = logs().at(0).toObject();
        QCOMPARE(record.value("project").toString(), QStringLiteral("kvd-tracking"));
        QCOMPARE(record.value("logstore").toString(), QStringLiteral("pid_linux"));
        QCOMPARE(record.value("keyId").toString(), QString(kKeyId));
        QCOMPARE(record.value("compressed").toBool(), false);
        const QJsonObject group = record.value("group").toObject();
        QCOMPARE(group.value("topic").toString(), QStringLiteral("program_launch"));
        QCOMPARE(group.value("source").toString(), QString());
        const QJsonArray items = group.value("logs").toArray();
        QCOMPARE(items.size(), 1);
        const QJsonObject item = items.at(0).toObject();
        QCOMPARE(item.value("topic").toString(), QStringLiteral("program_launch"));
        QVERIFY(item.value("time").toDouble() >= before && item.value("time").toDouble() <= after);

        const QJsonArray expected = QJsonDocument::fromJson(
            R"([["arch","x86_64"],["channel","web"],["did","machine-1"],["dnd","host \u00e9"],)"
            R"(["env","dev"],["number",""],["os","Debian 12"],["version","1.0.0"]])").array();
        QCOMPARE(item.value("contents").toArray(), expected);
    }

    void incompleteConfigurationSendsNothing_data()
    {
        QTest::addColumn<int>("empty");
        QTest::newRow("host") << 0;
        QTest::newRow("access key id") << 1;
        QTest::newRow("access key secret") << 2;
        QTest::newRow("project") << 3;
        QTest::newRow("log store") << 4;
    }

    void incompleteConfigurationSendsNothing()
    {
        QFETCH(int, empty);
        QStringList f{m_server.base(), kKeyId, kSecret, "kvd-tracking", "pid_linux"};
        // The row number indexes the list in the order InitZvData takes the values after the
        // source: 2, for example, clears the access key secret and leaves the other four valid.
        f[empty].clear();
        MessageCapture capture;
        CReportManager::getInstance()->InitZvData("src", f[0], f[1], f[2], f[3], f[4], common());
        CReportManager::getInstance()->SendZvReport("program_launch", true);
        CReportManager::getInstance()->SendZvReport("program_launch", false);
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(10000));
        QCOMPARE(logs().size(), 0);
        // Incomplete settings are treated as reporting being switched off, so no debug line is
        // expected either.
        QVERIFY(Messages().isEmpty());
    }

    // The synchronous form returns only once the server has answered (it answers late here).
    void syncReturnsAfterTheServerAnswered()
    {
        init(m_server.base(), "slow");
        // Configures the manager a second time, now with a source. The record checked below
        // carries "src", so the later call replaces the earlier settings.
        CReportManager::getInstance()->InitZvData("src", m_server.base(), kKeyId, kSecret, "slow",
                                                  "pid_linux", common());
        CReportManager::getInstance()->SendZvReport(QString(), true);
        // Read once without polling: the record must already be there when the synchronous call
        // returns.
        const QJsonArray now = logs();
        QCOMPARE(now.size(), 1);
        const QJsonObject group = now.at(0).toObject().value("group").toObject();
        // An empty event name is still sent, with an empty topic.
        QCOMPARE(group.value("topic").toString(), QString());
        QCOMPARE(group.value("source").toString(), QStringLiteral("src"));
    }

    void failuresGiveOneDebugLine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("project");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QString>("line");
        // "local", "tls" and "closed" stand for addresses whose ports are chosen at run time; the
        // test function replaces them. Other host values are used as written.
        QTest::newRow("500 sync") << "local" << "fail500" << true
                                  << "InternalServerError:the store is broken";
        QTest::newRow("500 async") << "local" << "fail500" << false
                                   << "InternalServerError:the store is broken";
        // Nothing on the machine vouches for the certificate made in initTestCase, so the TLS
        // connection itself must fail.
        QTest::newRow("self-signed") << "tls" << "kvd-tracking" << true << "RequestError:";
        // Names under .invalid never resolve. Expecting InsecureEndpoint and not RequestError
        // shows that plain HTTP is refused for what it is, not because the lookup failed.
        QTest::newRow("plain http off loopback")
            << "http://zv-no-such-host.invalid" << "kvd-tracking" << true << "InsecureEndpoint:";
        // The host begins with "127." but is a name, not an address. A check that looked only at
        // the beginning would take it for loopback and let plain HTTP through.
        QTest::newRow("plain http, loopback-like name")
            << "http://127.zv-no-such-host.invalid" << "kvd-tracking" << true << "InsecureEndpoint:";
        QTest::newRow("closed port") << "closed" << "kvd-tracking" << false << "RequestError:";
    }

    void failuresGiveOneDebugLine()
    {
        QFETCH(QString, host);
        QFETCH(QString, project);
        QFETCH(bool, sync);
        QFETCH(QString, line);
        if (host == "local")
            host = m_server.base();
        else if (host == "tls")
            host = m_tlsServer.base();
        else if (host == "closed")
            host = QStringLiteral("http://127.0.0.1:%1").arg(NetTestServer::ClosedPort());

        MessageCapture capture;
        init(host, project);
        CReportManager::getInstance()->SendZvReport("program_launch", sync);
        // Needed for the background rows, whose message may come long after SendZvReport has
        // returned.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(15000));
        const QStringList messages = Messages();
        QCOMPARE(messages.size(), 1);
        // Only the beginning is compared, because the text after "RequestError:" depends on the
        // network library and the system.
        QVERIFY2(messages.at(0).startsWith(line), qPrintable(messages.at(0)));
        // Neither the secret nor the key id may leak into the debug output, whatever the failure.
        QVERIFY(!messages.at(0).contains(kSecret));
        QVERIFY(!messages.at(0).contains(kKeyId));
        // The broken store answers 500 without keeping the event, so the log stays empty in that
        // case too.
        QCOMPARE(logs().size(), 0);
    }

    // The client itself: compressed groups, and a wrong secret refused by the server.
    void clientCompressionAndSigning()
    {
        cloudlog::LogItem item;
        // A fixed time, so the value that comes back can be compared exactly.
        item.timestamp = 1700000000;
        item.topic = "t";
        item.PushBack("k", std::string(3000, 'x'));  // compressible
        // These two bytes are the UTF-8 form of U+00E9, the character expected back from the
        // server below.
        item.PushBack("z", "\xc3\xa9");

        // The last argument switches compression on; the record's "compressed" field confirms it.
        cloudlog::LOGClient client(m_server.base().toStdString(), "id", kSecret, 20, "src", true);
        const auto response = client.PostLogStoreLogs("p", "s", "t", {item}, "");
        QCOMPARE(response.statusCode, 200L);
        QVERIFY(!response.requestId.empty());
        const QJsonObject record = logs().at(0).toObject();
        QCOMPARE(record.value("compressed").toBool(), true);
        const QJsonObject log =
            record.value("group").toObject().value("logs").toArray().at(0).toObject();
        QCOMPARE(log.value("time").toDouble(), 1700000000.0);
        // Getting all 3000 characters back shows that the server could unpack the group, not just
        // that it was marked as compressed.
        QCOMPARE(log.value("contents").toArray().at(0).toArray().at(1).toString().size(), 3000);
        QCOMPARE(log.value("contents").toArray().at(1).toArray().at(1).toString(),
                 QStringLiteral("\u00e9"));

        // Same server and item, but a secret the server does not share, so the signature cannot
        // match.
        cloudlog::LOGClient wrong(m_server.base().toStdString(), "id", "not-the-secret", 20, "",
                                  false);
        try {
            wrong.PostLogStoreLogs("p", "s", "t", {item}, "");
            QFAIL("a wrongly signed post was accepted");
        } catch (const cloudlog::LOGClientException& e) {
            QCOMPARE(QString::fromStdString(e.GetErrorCode()), QStringLiteral("SignatureNotMatch"));
        }
        // Still only the first post: the refused one left no record.
        QCOMPARE(logs().size(), 1);
    }

    void gaEvents()
    {
        const QString path = m_dir.filePath("ga.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The key k1 appears twice on purpose. The later entry must win, so "n1" is expected and
        // "old" must not appear.
        file.write(R"([{"event_key":"k1","event_name":"old","event_category":"c","event_label":"l"},
            {"event_key":"k1","event_name":"n1","event_category":"c1","event_label":"l1"},
            {"event_key":"k2","event_name":"n2","event_category":"c2","event_label":"l2"}])");
        // Closing writes the buffered text to disk before InitGaData opens the file.
        file.close();

        CReportManager* manager = CReportManager::getInstance();
        manager->InitGaData(path, "client-1", "G-TEST", "ga-secret");
        QCOMPARE(manager->GetGaData("k1").value("event_name").toString(), QStringLiteral("n1"));
        QVERIFY(manager->GetGaData("none").isEmpty());

        // Without an endpoint nothing is sent.
        manager->SendGaReport("k1", QString(), true);
        // The send was synchronous, so a count of zero is final and not just early.
        QCOMPARE(fetch("/ga").size(), 0);

        ZvUtils::CGoogleAnalytics::SetCollectEndpoint(m_server.base() + "/ga/collect");
        // An unknown key sends nothing: after the k2 event that follows, the count is 1 and not 2.
        manager->SendGaReport("none", QString(), true);
        manager->SendGaReport("k2", QString(), true);
        QCOMPARE(fetch("/ga").size(), 1);
        manager->SendGaReport("k1", "custom", false);
        QTRY_COMPARE_WITH_TIMEOUT(fetch("/ga").size(), 2, 15000);
        // The endpoint is set through a static function and would outlast this test, so it is
        // emptied again.
        ZvUtils::CGoogleAnalytics::SetCollectEndpoint(QString());

        const QJsonArray sent = fetch("/ga");
        // The k2 event is first in the list, because its synchronous send had finished before k1
        // was started.
        QJsonObject first = sent.at(0).toObject();
        QCOMPARE(first.value("query").toObject().value("measurement_id").toString(),
                 QStringLiteral("G-TEST"));
        QCOMPARE(first.value("query").toObject().value("api_secret").toString(),
                 QStringLiteral("ga-secret"));
        QCOMPARE(first.value("contentType").toString(), QStringLiteral("application/json"));
        QJsonObject body = QJsonDocument::fromJson(first.value("body").toString().toUtf8()).object();
        QCOMPARE(body.value("client_id").toString(), QStringLiteral("client-1"));
        QJsonObject event = body.value("events").toArray().at(0).toObject();
        QCOMPARE(event.value("name").toString(), QStringLiteral("n2"));
        // An empty label argument leaves the label from the file, "l2". Comparing the whole object
        // also rules out extra parameters.
        QCOMPARE(event.value("params").toObject(),
                 (QJsonObject{{"event_category", "c2"}, {"event_label", "l2"}}));

        // The second event is k1, whose explicit label replaces "l1" from the file while its name
        // still comes from there.
        body = QJsonDocument::fromJson(sent.at(1).toObject().value("body").toString().toUtf8()).object();
        event = body.value("events").toArray().at(0).toObject();
        QCOMPARE(event.value("name").toString(), QStringLiteral("n1"));
        QCOMPARE(event.value("params").toObject().value("event_label").toString(),
                 QStringLiteral("custom"));
    }

    // Last: at exit an event still in flight is ended and waited for, within the bound.
    void exitEndsEventsInFlight()
    {
        MessageCapture capture;
        init(m_server.base(), "stuck");  // this server answers only after 8 s
        CReportManager::getInstance()->SendZvReport("program_launch", false);
        ZvUtils::Internal::NetWorkers& workers = ZvUtils::Internal::NetWorkers::instance();
        // The background post is already counted when SendZvReport returns, so the shutdown below
        // has something to end.
        QCOMPARE(workers.running(), 1);
        // Waits no longer than kExitWaitMs, so a stuck server cannot hold up the exit for as long
        // as it likes.
        workers.shutdown(ZvUtils::Internal::NetWorkers::kExitWaitMs);
        QCOMPARE(workers.running(), 0);
        // The cancelled post reports itself like any other failure, with exactly one line.
        QCOMPARE(Messages(), QStringList{"Aborted:the post was cancelled"});

        // Nothing starts any more once the process is shutting down.
        init(m_server.base());
        CReportManager::getInstance()->SendZvReport("program_launch", false);
        // The configuration is complete and the server reachable, so only the earlier shutdown can
        // keep this event from starting.
        QCOMPARE(workers.running(), 0);
    }
};

ZV_TEST_MAIN(TestCReportManager)
#include "tst_creportmanager.moc"
