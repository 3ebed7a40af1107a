/*
 * Drives ZvHttpRequest against local plain and TLS servers, through both its synchronous calls and
 * its asynchronous ones, which report by signal. The central rule is that an asynchronous request
 * ends in exactly one of result, timeout or cancel, or in silence if its object is deleted. To
 * catch a surplus signal, several tests wait for pending reports, drain the event loop and only
 * then count. Requests to a slow path, together with the server's own hit counter, show when a
 * request is truly in flight. The test that shuts down the shared workers has to run last.
 */
#include "TestSupport.h"

#include "NetTestServer.h"

#include "CZvReport.h"
#include "ZvHttpRequest.h"
#include "ZvNetWorkers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using ZvUtils::ZvHttpRequest;

class TestZvHttpRequest : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;
    NetTestServer m_tlsServer;
    QTemporaryDir m_certDir;

    // Turns a row's kind into a URL: two keywords stand for hosts that can't answer, and anything
    // else is a path on the plain server.
    QUrl target(const QString& kind) const
    {
        if (kind == QLatin1String("closed"))
            return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(NetTestServer::ClosedPort()));
        // The .invalid top-level domain is reserved, so this name never resolves.
        if (kind == QLatin1String("unresolvable"))
            return QUrl(QStringLiteral("http://zv-no-such-host.invalid/x"));
        return m_server.url(kind);
    }

    // Asks the server how many slow requests it has received. Tests compare the count before and
    // after a start to know that the request has arrived. A separate request object keeps this
    // query away from the spies, and a failed query yields an empty body and so 0.
    int sleepHits()
    {
        ZvHttpRequest r;
        QByteArray body;
        r.StartGetRequestSync(m_server.url(QStringLiteral("/hits")), body);
        return body.toInt();
    }

    // Invalid JSON gives an empty object, so a broken reply shows up as failed comparisons on
    // missing values.
    static QJsonObject echoOf(const QByteArray& body)
    {
        return QJsonDocument::fromJson(body).object();
    }

private slots:
    void initTestCase()
    {
        const QString script = QFINDTESTDATA("net_server.py");
        QVERIFY(m_server.start(script));
        // Made before the TLS server starts, because that server is given the certificate folder.
        QVERIFY(NetTestServer::MakeSelfSignedCert(m_certDir.path()));
        QVERIFY(m_tlsServer.start(script, {}, m_certDir.path()));
    }

    void resultPaths_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 with body") << "/status/200" << 200 << QByteArray("status 200");
        // An HTTP error status is still an answer, so it is reported with its body; -1 is kept for
        // requests that got no HTTP answer.
        QTest::newRow("404 with body") << "/status/404" << 404 << QByteArray("status 404");
        QTest::newRow("500 with body") << "/status/500" << 500 << QByteArray("status 500");
        QTest::newRow("closed port") << "closed" << -1 << QByteArray();
        QTest::newRow("unresolvable host") << "unresolvable" << -1 << QByteArray();
    }

    // Each path ends with exactly one signal: the result, with the body and the status.
    void resultPaths()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        ZvHttpRequest request;
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        QSignalSpy timeout(&request, &ZvHttpRequest::SignalRequestTimeout);
        QSignalSpy cancel(&request, &ZvHttpRequest::SignalRequestCancel);
        request.StartGetRequestAsync(target(kind), QString(), QString());
        QVERIFY(result.wait(15000));
        // Gives a surplus signal time to be sent and delivered before the counts are checked.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(5000));
        QCoreApplication::processEvents();
        QCOMPARE(result.count(), 1);
        QCOMPARE(timeout.count(), 0);
        QCOMPARE(cancel.count(), 0);
        QCOMPARE(result.at(0).at(1).toInt(), status);
        QCOMPARE(result.at(0).at(0).toByteArray(), body);

        // When the connection fails the old content must be replaced by an empty body. A timeout
        // behaves differently and leaves the buffer as it was.
        QByteArray reply("untouched");
        QCOMPARE(request.StartGetRequestSync(target(kind), reply), status);
        QCOMPARE(reply, body);
    }

    void postSendsCompactJson()
    {
        // Inserted as b, a, n but expected as a, b, n, since QJsonObject keeps its keys sorted.
        const QJsonObject body{{"b", 1}, {"a", "x y"}, {"n", QJsonValue::Null}};
        const QByteArray compact = R"({"a":"x y","b":1,"n":null})";

        ZvHttpRequest request;
        QByteArray reply;
        QCOMPARE(request.StartPostRequestSync(m_server.url("/echo"), body, reply), 200);
        QJsonObject echo = echoOf(reply);
        QCOMPARE(echo.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(echo.value("body").toString().toUtf8(), compact);
        QCOMPARE(echo.value("headers").toObject().value("content-type").toString(),
                 QStringLiteral("application/json"));

        // Repeats the checks on the asynchronous path, which must send the same bytes and content
        // type.
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        request.StartPostRequestAsync(m_server.url("/echo"), body, QString(), QString());
        QVERIFY(result.wait(15000));
        QCOMPARE(result.at(0).at(1).toInt(), 200);
        echo = echoOf(result.at(0).at(0).toByteArray());
        QCOMPARE(echo.value("body").toString().toUtf8(), compact);
        QCOMPARE(echo.value("headers").toObject().value("content-type").toString(),
                 QStringLiteral("application/json"));
    }

    void getSendsUserAgent()
    {
        const QString agent = QStringLiteral(
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/60.0.3100.0 Safari/537.36");
        ZvHttpRequest request;
        QByteArray reply;
        QCOMPARE(request.StartGetRequestSync(m_server.url("/echo"), reply), 200);
        QJsonObject headers = echoOf(reply).value("headers").toObject();
        QCOMPARE(headers.value("user-agent").toString(), agent);
        // A GET carries no body, so it must not announce a content type.
        QVERIFY(!headers.contains("content-type"));

        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        request.StartGetRequestAsync(m_server.url("/echo"), QString(), QString());
        QVERIFY(result.wait(15000));
        headers = echoOf(result.at(0).at(0).toByteArray()).value("headers").toObject();
        QCOMPARE(headers.value("user-agent").toString(), agent);
    }

    // The extra header goes out only if name and value are both non-empty; the rows check this for
    // GET and for POST.
    void extraHeader_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("sent");
        for (bool post : {false, true}) {
            const char* m = post ? "post " : "get ";
            QTest::addRow("%sboth", m) << post << "X-Zv-Token" << "t\u00e9st" << true;
            QTest::addRow("%sno name", m) << post << "" << "value" << false;
            QTest::addRow("%sno value", m) << post << "X-Zv-Token" << "" << false;
        }
    }

    void extraHeader()
    {
        QFETCH(bool, post);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, sent);

        ZvHttpRequest request;
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        if (post)
            request.StartPostRequestAsync(m_server.url("/echo"), QJsonObject{{"k", 1}}, name, value);
        else
            request.StartGetRequestAsync(m_server.url("/echo"), name, value);
        QVERIFY(result.wait(15000));
        const QJsonObject headers =
            echoOf(result.at(0).at(0).toByteArray()).value("headers").toObject();
        QStringList extra;
        // Collects every header starting with "x-", so an unexpected extra one fails the test as
        // well as a missing one.
        for (const QString& h : headers.keys()) {
            if (h.startsWith("x-"))
                extra << h;
        }
        if (sent) {
            QCOMPARE(extra, QStringList{"x-zv-token"});
            // The server decodes header bytes as Latin-1; the bytes must be the UTF-8 form.
            QCOMPARE(headers.value("x-zv-token").toString().toLatin1(), value.toUtf8());
        } else {
            QVERIFY2(extra.isEmpty(), qPrintable(extra.join(',')));
        }
    }

    void timeoutGivesOnlyTimeout()
    {
        ZvHttpRequest request;
        QCOMPARE(request.RequestTimeout(), 10000);
        // Far below the 3000 in the request path, so the timeout fires well before the server
        // answers.
        request.SetRequestTimeout(300);
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        QSignalSpy timeout(&request, &ZvHttpRequest::SignalRequestTimeout);
        QSignalSpy cancel(&request, &ZvHttpRequest::SignalRequestCancel);
        request.StartGetRequestAsync(m_server.url("/sleep/3000"), QString(), QString());
        QVERIFY(timeout.wait(10000));
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(5000));
        QCoreApplication::processEvents();
        QCOMPARE(timeout.count(), 1);
        QCOMPARE(result.count(), 0);
        QCOMPARE(cancel.count(), 0);

        QByteArray reply("untouched");
        // On a timeout the synchronous calls return -1 and don't touch the caller's buffer.
        QCOMPARE(request.StartGetRequestSync(m_server.url("/sleep/3000"), reply), -1);
        QCOMPARE(reply, QByteArray("untouched"));
        QCOMPARE(request.StartPostRequestSync(m_server.url("/sleep/3000"), QJsonObject(), reply), -1);
        QCOMPARE(reply, QByteArray("untouched"));
    }

    void stopGivesOnlyCancel()
    {
        ZvHttpRequest request;
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        QSignalSpy timeout(&request, &ZvHttpRequest::SignalRequestTimeout);
        QSignalSpy cancel(&request, &ZvHttpRequest::SignalRequestCancel);
        const int before = sleepHits();
        request.StartGetRequestAsync(m_server.url("/sleep/4000"), QString(), QString());
        // Stops only after the server has seen the request, so the cancel hits one in flight and
        // not one still being started.
        QTRY_VERIFY_WITH_TIMEOUT(sleepHits() > before, 10000);
        emit request.SignalStopRequest();
        // The cancel may come during the emit already (when the reply is at hand) or later.
        QTRY_VERIFY_WITH_TIMEOUT(cancel.count() >= 1, 10000);
        // The wait above ends at the first cancel; this gives a second cancel, or a late result,
        // the chance to show up.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(5000));
        QCoreApplication::processEvents();
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(result.count(), 0);
        QCOMPARE(timeout.count(), 0);
    }

    // The worker must neither signal nor touch a request object deleted while it runs.
    void deleteMidFlight()
    {
        // The trailing underscore avoids Qt's signals macro. A plain int is enough, because the
        // receiver context makes the lambdas run on the receiver's thread.
        int signals_ = 0;
        QObject receiver;
        // Round 0 deletes the object straight after the two starts, whatever the workers have
        // reached by then; round 1 deletes it while both requests wait at the server.
        for (int round = 0; round < 2; ++round) {
            auto* request = new ZvHttpRequest;
            connect(request, &ZvHttpRequest::SignalRequestResult, &receiver, [&] { ++signals_; });
            connect(request, &ZvHttpRequest::SignalRequestTimeout, &receiver, [&] { ++signals_; });
            connect(request, &ZvHttpRequest::SignalRequestCancel, &receiver, [&] { ++signals_; });
            const int before = sleepHits();
            request->StartGetRequestAsync(m_server.url("/sleep/300"), "X-A", "b");
            request->StartPostRequestAsync(m_server.url("/sleep/300"), QJsonObject(), QString(),
                                           QString());
            if (round == 1)  // second round: delete once both requests reached the server
                QTRY_VERIFY_WITH_TIMEOUT(sleepHits() >= before + 2, 10000);
            delete request;
        }
        // The workers outlive the deleted objects, so they must finish before a count of zero
        // means anything.
        QVERIFY(ZvUtils::CZvReport::WaitForPendingReports(10000));
        QCoreApplication::processEvents();
        QCOMPARE(signals_, 0);
    }

    void selfSignedServerIsRefused()
    {
        // The class is given no CA here, so the TLS handshake fails and the request ends like any
        // failed connection: -1 with an empty body.
        ZvHttpRequest request;
        QByteArray reply;
        QCOMPARE(request.StartGetRequestSync(m_tlsServer.url("/status/200"), reply), -1);
        QVERIFY(reply.isEmpty());

        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        request.StartPostRequestAsync(m_tlsServer.url("/echo"), QJsonObject{{"a", 1}}, QString(),
                                      QString());
        QVERIFY(result.wait(15000));
        QCOMPARE(result.at(0).at(1).toInt(), -1);
        QVERIFY(result.at(0).at(0).toByteArray().isEmpty());
    }

    void signObject_data()
    {
        QTest::addColumn<QJsonObject>("object");
        // Holds the plain text that gets hashed, including the key "K" appended at the end without
        // a separator. The underscore is needed because signed is a C++ keyword.
        QTest::addColumn<QString>("signed_");
        auto obj = [](const char* json) { return QJsonDocument::fromJson(json).object(); };
        // The keys are sorted and joined as name=value pairs: b, a, c become a=1&b=x&c=true, and
        // then K follows.
        QTest::newRow("example") << obj(R"({"b":"x","a":1,"c":true})") << "a=1&b=x&c=trueK";
        QTest::newRow("empty") << QJsonObject() << "K";
        // A null keeps its name but has an empty value, as arrays and objects do in the last row.
        QTest::newRow("null and fraction") << obj(R"({"n":2.5,"m":null})") << "m=&n=2.5K";
        QTest::newRow("ten") << QJsonObject{{"v", 10.0}} << "v=10K";
        QTest::newRow("minus three") << QJsonObject{{"v", -3.0}} << "v=-3K";
        QTest::newRow("tenth") << QJsonObject{{"v", 0.1}} << "v=0.1K";
        QTest::newRow("1e21") << QJsonObject{{"v", 1e21}} << "v=1e+21K";
        // From 2^63 on a whole number is written with 15 significant digits and an exponent. The
        // next row shows the same for -2^63, although that value would fit a signed 64-bit
        // integer.
        QTest::newRow("2^63") << QJsonObject{{"v", 9223372036854775808.0}}
                              << "v=9.22337203685478e+18K";
        QTest::newRow("-2^63") << QJsonObject{{"v", -9223372036854775808.0}}
                               << "v=-9.22337203685478e+18K";
        // This is 2^63 - 1024, the largest double below 2^63, and it is still written out in full.
        QTest::newRow("below 2^63") << QJsonObject{{"v", 9223372036854774784.0}}
                                    << "v=9223372036854774784K";
        // Order follows the character codes, not the alphabet: B is 66, _ is 95 and a is 97.
        QTest::newRow("code unit order") << obj(R"({"a":2,"B":1,"_":3})") << "B=1&_=3&a=2K";
        // Values go in unescaped, so & and = inside a string look just like the separators.
        QTest::newRow("raw string") << QJsonObject{{"s", "a&b=c \u00e9/%20"}} << "s=a&b=c \u00e9/%20K";
        QTest::newRow("false, array, object") << obj(R"({"f":false,"arr":[1],"o":{"x":1}})")
                                              << "arr=&f=false&o=K";
    }

    void signObject()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, signed_);
        // The signature is the MD5 of the UTF-8 text as lower-case hex, so comparing digests
        // checks the whole text at once.
        const QString expected = QString::fromLatin1(
            QCryptographicHash::hash(signed_.toUtf8(), QCryptographicHash::Md5).toHex());
        QCOMPARE(ZvHttpRequest::SignObject(object, QStringLiteral("K")), expected);
    }

    // Fixed digests check the hashing and its lower-case hex form without computing the expected
    // value through QCryptographicHash, as signObject() does.
    void md5()
    {
        QCOMPARE(ZvHttpRequest::GetStringMd5(QString()),
                 QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(ZvHttpRequest::GetStringMd5(QStringLiteral("abc")),
                 QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    }

    // Last: at exit a running request is aborted and its worker waited for, within the bound;
    // afterwards no worker starts.
    void exitEndsRunningRequests()
    {
        ZvHttpRequest request;
        QSignalSpy result(&request, &ZvHttpRequest::SignalRequestResult);
        QSignalSpy timeout(&request, &ZvHttpRequest::SignalRequestTimeout);
        QSignalSpy cancel(&request, &ZvHttpRequest::SignalRequestCancel);
        const int before = sleepHits();
        request.StartGetRequestAsync(m_server.url("/sleep/8000"), QString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(sleepHits() > before, 10000);
        ZvUtils::Internal::NetWorkers& workers = ZvUtils::Internal::NetWorkers::instance();
        // Exactly one also requires that the workers of earlier tests are gone and that the
        // synchronous hit queries leave none behind.
        QCOMPARE(workers.running(), 1);
        workers.shutdown(ZvUtils::Internal::NetWorkers::kExitWaitMs);
        // Checked with no waiting, because shutdown() itself must block until the worker has
        // ended.
        QCOMPARE(workers.running(), 0);
        // The cancel may still be queued when shutdown() returns, so the event loop gets time to
        // deliver it.
        QTRY_COMPARE(cancel.count(), 1);
        QCOMPARE(result.count() + timeout.count(), 0);

        // After the shutdown a start must be ignored, leaving the number of workers at zero.
        request.StartGetRequestAsync(m_server.url("/status/200"), QString(), QString());
        QCOMPARE(workers.running(), 0);
    }
};

ZV_TEST_MAIN(TestZvHttpRequest)
#include "tst_zvhttprequest.moc"
