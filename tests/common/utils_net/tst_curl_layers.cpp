/*
 * Runs the zoe engine and the CurlEasy wrapper directly against two local servers, one plain and
 * one using TLS with a self-signed certificate. The servers are started once and shared, while
 * each test builds its own engine or handle. Zoe results pass through a helper that turns the
 * completion callback into a return value, and CurlEasy results are watched with signal spies. The
 * cases cover redirects, certificate refusal, checks made at start, abort and reuse of a handle.
 */
#include "TestSupport.h"

#include "NetTestServer.h"

#include "CurlEasy.h"
#include "Zoe.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <atomic>

class TestCurlLayers : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;
    NetTestServer m_tlsServer;
    QTemporaryDir m_certDir;

    // Returns the start code at once if the engine refuses, otherwise waits for the callback and
    // then for the idle state. -1 stands for "no result yet", and the atomic lets the callback run
    // on another thread.
    int runZoe(zoe::Zoe& engine, const QString& url, const QString& target)
    {
        std::atomic<int> result{-1};
        const int rc = engine.start(url.toStdString(), target.toStdString(),
                                    [&result](int r) { result.store(r); }, nullptr, nullptr);
        if (rc != zoe::SUCCESS)
            return rc;
        // The QTRY macros leave their function with a plain return, which an int function can't
        // contain, so they sit in a void lambda.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(result.load() != -1, 30000);
            QTRY_COMPARE(engine.state(), int(zoe::IDLE));
        }();
        return result.load();
    }

private slots:
    void initTestCase()
    {
        const QString script = QFINDTESTDATA("net_server.py");
        QVERIFY(m_server.start(script));
        // The certificate must be made before the TLS server starts, because that server is given
        // its folder.
        QVERIFY(NetTestServer::MakeSelfSignedCert(m_certDir.path()));
        QVERIFY(m_tlsServer.start(script, {}, m_certDir.path()));
    }

    // A download that starts on https follows redirects to https only, never to plain http.
    void zoeRedirectsFromHttps_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("result");
        QTest::newRow("https to https") << "tls" << int(zoe::SUCCESS);
        QTest::newRow("https to http") << "plain" << int(zoe::NETWORK_ERROR);
    }

    void zoeRedirectsFromHttps()
    {
        QFETCH(QString, to);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath("r.bin");
        const QString dest = (to == "tls" ? m_tlsServer.base() : m_server.base()) + "/file/3000";
        zoe::Zoe engine;
        // With the server's own certificate as CA the first hop succeeds, so the failure in the
        // plain row comes from the redirect.
        engine.setCaInfo(QDir(m_certDir.path()).filePath("cert.pem").toStdString());
        QCOMPARE(runZoe(engine, m_tlsServer.base() + "/redirect/302?to=" + dest, target), result);
        QCOMPARE(QFile::exists(target), result == zoe::SUCCESS);
        // Hidden files are counted as well, so a partial file left behind fails the refused row.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 result == zoe::SUCCESS ? 1 : 0);
    }

    // No CA is set here, so the self-signed certificate can't be verified and the transfer must
    // leave no file.
    void zoeRefusesUntrustedCertificate()
    {
        QTemporaryDir dir;
        zoe::Zoe engine;
        QCOMPARE(runZoe(engine, m_tlsServer.base() + "/file/100",
                        QDir(dir.path()).filePath("x.bin")),
                 int(zoe::NETWORK_ERROR));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Each bad argument is rejected by start() itself, with its own code, and the engine stays
    // idle after all three.
    void zoeStartChecks()
    {
        zoe::Zoe engine;
        QCOMPARE(engine.start("ftp://127.0.0.1/x", "/tmp/x", nullptr, nullptr, nullptr),
                 int(zoe::INVALID_URL));
        QCOMPARE(engine.start(m_server.url("/file/1").toString().toStdString(), "", nullptr,
                              nullptr, nullptr),
                 int(zoe::INVALID_TARGET_FILE_PATH));
        QCOMPARE(engine.start(m_server.url("/file/1").toString().toStdString(),
                              "/nonexistent-dir/x", nullptr, nullptr, nullptr),
                 int(zoe::OPEN_TARGET_FILE_FAILED));
        QCOMPARE(engine.state(), int(zoe::IDLE));
    }

    // abort() from inside a progress slot ends the transfer with aborted(), not done().
    void curlEasyAbortInsideCallback()
    {
        CurlEasy easy;
        QSignalSpy done(&easy, &CurlEasy::done);
        QSignalSpy aborted(&easy, &CurlEasy::aborted);
        qint64 seen = 0;
        easy.setWriteFunction([&seen](char*, size_t size) {
            seen += qint64(size);
            return size;
        });
        connect(&easy, &CurlEasy::progress, &easy, [&easy](qint64, qint64 now, qint64, qint64) {
            if (now > 0)
                easy.abort();
        });
        easy.set(CURLOPT_URL, m_server.url("/file/2000000?delay=20"));
        easy.perform();
        QVERIFY(easy.isRunning());
        QVERIFY(aborted.wait(20000));
        QCOMPARE(done.count(), 0);
        QVERIFY(!easy.isRunning());
        // Having received less than the full 2,000,000 bytes shows that the abort cut the transfer
        // short.
        QVERIFY(seen < 2000000);
    }

    void curlEasyResults()
    {
        CurlEasy easy;
        QSignalSpy done(&easy, &CurlEasy::done);
        QByteArray body;
        easy.setWriteFunction([&body](char* data, size_t size) {
            body.append(data, int(size));
            return size;
        });
        easy.set(CURLOPT_URL, m_server.url("/status/200"));
        easy.perform();
        easy.perform();  // no effect while running
        QVERIFY(done.wait(20000));
        QCOMPARE(done.count(), 1);
        QCOMPARE(easy.result(), CURLE_OK);
        QCOMPARE(body, QByteArray("status 200"));

        // With this option libcurl turns a status of 400 or above into an error result; without it
        // a 404 would count as a success.
        easy.set(CURLOPT_FAILONERROR, 1L);
        easy.set(CURLOPT_URL, m_server.url("/status/404"));
        easy.perform();
        // wait() needs a fresh emission, so every reuse of the handle must emit done again.
        QVERIFY(done.wait(20000));
        QCOMPARE(easy.result(), CURLE_HTTP_RETURNED_ERROR);

        easy.set(CURLOPT_URL, m_tlsServer.url("/status/200"));  // self-signed: refused
        easy.perform();
        QVERIFY(done.wait(20000));
        QCOMPARE(easy.result(), CURLE_PEER_FAILED_VERIFICATION);
    }
};

ZV_TEST_MAIN(TestCurlLayers)
#include "tst_curl_layers.moc"
