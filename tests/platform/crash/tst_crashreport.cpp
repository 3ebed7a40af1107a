// Crash reports: a child program that dies of SIGSEGV leaves one report; the start-up manager
// keeps five, and without a configured https server sends nothing.
#include "BugsplatStartupManager.h"
#include "CrashHandler.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>

namespace {

// The child: installs the handler into the folder given in the environment, then crashes.
int RunCrashingChild(const QByteArray& dir)
{
    // The codes 3 (no handler) and 4 (the write did not crash) are normal exits, so the parent's
    // check for CrashExit fails on both.
    if (!ZvCrash::InstallHandler(QString::fromLocal8Bit(dir), QStringLiteral("9.9.9")))
        return 3;
    // Being volatile, the target makes the store count as an effect, though nothing reads the
    // value back.
    volatile int* nowhere = nullptr;
    *nowhere = 42; // SIGSEGV
    return 4;
}

QStringList Reports(const QString& dir)
{
    // Only finished reports match: "crash-1-1.txt.part" does not end in ".txt" and is left out.
    return QDir(dir).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
}

// Counts the announcements, which lets a test tell attempts to send from the number of reports
// sent that finished() carries.
class CountingDelegate : public BugsplatStartupManagerDelegate
{
public:
    int willSend = 0;
    void bugsplatStartupManagerWillSendCrashReport(BugsplatStartupManager*) override { ++willSend; }
    QList<BugsplatAttachment> attachmentsForBugsplatStartupManager(BugsplatStartupManager*) override { return {}; }
};

} // namespace

class TestCrashReport : public QObject
{
    Q_OBJECT
private slots:
    void segfaultLeavesOneReport();
    void nothingSentWithoutServer_data();
    void nothingSentWithoutServer();
    void sentOnceToTrustedServerOnly();
};

// Starts this same binary again; main() finds the folder in the environment and crashes on purpose
// instead of running the tests.
void TestCrashReport::segfaultLeavesOneReport()
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZV_CRASH_CHILD_DIR"), dir.path());
    // The address checker would take the fault itself.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_segv=0:detect_leaks=0"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted(10000));
    // Read while the child runs, because processId() is 0 once the process has ended.
    const qint64 pid = child.processId();
    QVERIFY(child.waitForFinished(30000));
    // The child must still die of the signal after its report is written; a handler that ended it
    // with a normal exit would hide the crash from whoever started the program.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const QStringList reports = Reports(dir.path());
    QCOMPARE(reports.size(), 1);
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    QFile f(dir.filePath(reports.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY2(text.startsWith("signal: 11 (SIGSEGV)"), text.constData());
    QVERIFY(text.contains("version: 9.9.9"));
    QVERIFY(text.contains(QByteArray("pid: ") + QByteArray::number(pid)));
    // Counts line ends from the heading on, the heading's own included: "backtrace:" followed by
    // two frame lines gives 3, the least accepted.
    const int frames = text.mid(text.indexOf("backtrace:\n")).count('\n');
    QVERIFY2(frames >= 3, text.constData());
}

void TestCrashReport::nothingSentWithoutServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("no server") << QString();
    // %1 becomes the listener's port below, so a report sent over plain http would really arrive
    // and be counted.
    QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1:%1/crash");
}

void TestCrashReport::nothingSentWithoutServer()
{
    QFETCH(QString, server);
    // A listening socket that counts connections: nothing may reach it.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&listener, &QTcpServer::newConnection, this, [&] {
        ++connections;
        // Taking the socket and deleting it closes the connection at once. The handler runs while
        // finished.wait() turns the event loop.
        delete listener.nextPendingConnection();
    });

    QTemporaryDir dir;
    // Seven reports of earlier runs, oldest first; and a half-written one.
    for (int i = 0; i < 7; ++i) {
        QFile f(dir.filePath(QStringLiteral("crash-%1-100.txt").arg(1000 + i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("signal: 11 (SIGSEGV)\n");
        f.close();
        // Row i = 0 is dated 100 s ago and i = 6 is dated 94 s ago. The steps of one second make
        // the order by age clear, and it agrees with the order of the names crash-1000 to
        // crash-1006.
        const QDateTime when = QDateTime::currentDateTime().addSecs(-100 + i);
        // setFileTime() needs an open file. The first close() has already written the text out, so
        // no later write moves the time again, and ReadWrite keeps the content.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        f.close();
    }
    QFile part(dir.filePath(QStringLiteral("crash-1-1.txt.part")));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.close();

    CountingDelegate delegate;
    BugsplatStartupManager* manager = BugsplatStartupManager::sharedManager();
    // The delegate lives on this function's stack while the manager outlives it, so it has to be
    // taken away again before the return.
    manager->setDelegate(&delegate);
    manager->setAutoSubmitCrashReport(true);
    manager->setReportsDirectory(dir.path());
    manager->setServerURL(server.isEmpty() ? QUrl() : QUrl(server.arg(listener.serverPort())));
    QSignalSpy finished(manager, &BugsplatStartupManager::finished);
    manager->start();
    // wait() counts only signals that come after it is called, so this also requires start() to
    // report from the event loop and not from within the call.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toInt(), 0);
    // Without an https server no attempt is made at all, so the delegate hears nothing; a refused
    // certificate, in contrast, is announced first.
    QCOMPARE(delegate.willSend, 0);
    QCOMPARE(connections, 0);

    // The five newest are kept for a later run; the leftover part is gone.
    const QStringList kept = Reports(dir.path());
    QCOMPARE(kept.size(), BugsplatStartupManager::MaxKeptReports);
    // Seven reports less the five kept leaves two to drop, the oldest: 1000 and 1001.
    QVERIFY(!kept.contains(QStringLiteral("crash-1000-100.txt")));
    QVERIFY(!kept.contains(QStringLiteral("crash-1001-100.txt")));
    QVERIFY(!part.exists());
    manager->setDelegate(nullptr);
    signal(SIGSEGV, SIG_DFL);
}

namespace {

// The test server over TLS with a certificate made for the run.
class HttpsServer
{
public:
    // Makes the certificate, starts the server and waits for the line with its port. A failure on
    // the way leaves m_port at 0, which the test checks before it uses the server.
    explicit HttpsServer(const QString& dir)
    {
        m_cert = dir + QStringLiteral("/cert.pem");
        const QString key = dir + QStringLiteral("/key.pem");
        QProcess openssl;
        // The certificate is self-signed, and the address is in it as an IP entry so that it fits
        // the host in the URL. With -nodes the key has no passphrase for the server to ask for.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), m_cert});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(ZV_CRASH_SERVER_PY), m_cert, key});
        if (!m_process.waitForReadyRead(15000))
            return;
        const QByteArray line = m_process.readLine().trimmed();
        // "PORT 40123" gives 40123: the five characters dropped are the word and the space.
        if (line.startsWith("PORT "))
            m_port = line.mid(5).toInt();
    }
    ~HttpsServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int Port() const { return m_port; }
    QString Cert() const { return m_cert; }
    // Reading drains the pipe, so the text is gathered in m_text and a call returns everything
    // printed since the port line. Counts taken from it never go down.
    QStringList Lines()
    {
        m_text += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
    QString m_cert;
    QString m_text;
    int m_port = 0;
};

void MakeReports(const QString& dir, int count)
{
    for (int i = 0; i < count; ++i) {
        // Gives crash-2000-7.txt, crash-2001-7.txt and so on; the file is closed when f goes out
        // of scope in each round.
        QFile f(QStringLiteral("%1/crash-%2-7.txt").arg(dir).arg(2000 + i));
        f.open(QIODevice::WriteOnly);
        f.write("signal: 6 (SIGABRT)\n");
    }
}

} // namespace

// The three starts build on one another: the reports refused in the first are the ones sent in the
// second, and the third finds the folder empty.
void TestCrashReport::sentOnceToTrustedServerOnly()
{
    // Declared before the server so that it is destroyed after it: the certificate and key stay in
    // place as long as the server runs.
    QTemporaryDir certDir;
    HttpsServer server(certDir.path());
    QVERIFY(server.Port() > 0);
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/crash").arg(server.Port()));
    BugsplatStartupManager* manager = BugsplatStartupManager::sharedManager();
    CountingDelegate delegate;
    manager->setDelegate(&delegate);
    manager->setAutoSubmitCrashReport(true);
    manager->setServerURL(url);
    QTemporaryDir dir;
    manager->setReportsDirectory(dir.path());
    MakeReports(dir.path(), 2);

    // The server's certificate is not trusted: nothing is sent, the reports stay.
    {
        QSignalSpy finished(manager, &BugsplatStartupManager::finished);
        manager->start();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(Reports(dir.path()).size(), 2);
        // The refused certificate ends the TLS handshake, before any HTTP request could be
        // written.
        QVERIFY(server.Lines().filter(QStringLiteral("POST")).isEmpty());
    }

    // Trusted: each report goes once, with the delegate told each time, and is then gone.
    const QList<QSslCertificate> ours = QSslCertificate::fromPath(server.Cert());
    QCOMPARE(ours.size(), 1);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Added to the known authorities instead of replacing them. The default configuration applies
    // to connections made from now on, so the next start accepts the server.
    ssl.setCaCertificates(ssl.caCertificates() + ours);
    QSslConfiguration::setDefaultConfiguration(ssl);
    {
        QSignalSpy finished(manager, &BugsplatStartupManager::finished);
        manager->start();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.first().first().toInt(), 2);
        // The counter runs on from the block above: 2 refused and 2 sent make 4.
        QCOMPARE(delegate.willSend, 4); // told before every attempt, the refused ones too
        QVERIFY(Reports(dir.path()).isEmpty());
        // The server's lines come through a pipe and may arrive after finished(), hence the retry.
        QTRY_COMPARE(server.Lines().filter(QStringLiteral("POST /crash")).size(), 2);
    }
    // A further start has nothing to send.
    {
        QSignalSpy finished(manager, &BugsplatStartupManager::finished);
        manager->start();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.first().first().toInt(), 0);
        // Lines() still holds the two earlier requests, so 2 means that nothing was added.
        QCOMPARE(server.Lines().filter(QStringLiteral("POST /crash")).size(), 2);
    }
    manager->setDelegate(nullptr);
    manager->setServerURL(QUrl());
    signal(SIGSEGV, SIG_DFL);
}

int main(int argc, char** argv)
{
    // Decided before any application object exists: the child needs none to install the handler
    // and crash. An unset variable and an empty one both lead to the tests.
    const QByteArray childDir = qgetenv("ZV_CRASH_CHILD_DIR");
    if (!childDir.isEmpty())
        return RunCrashingChild(childDir);
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    TestCrashReport tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_crashreport.moc"
