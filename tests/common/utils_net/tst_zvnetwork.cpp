/*
 * Checks the ZvNetwork lookups against a local test server, and its online check against network
 * namespaces built for each case. The same binary has two roles: run normally it is the Qt test,
 * and with ZV_ONLINE_CHILD set it prints "online" or "offline" and ends, which is how
 * interfaceList() asks the question from inside a namespace. The service addresses are
 * process-wide settings, so a test sets what it needs and cleanup() restores the defaults. The
 * server is started once, before the first test.
 */
#include "TestSupport.h"

#include "NetTestServer.h"

#include "ZvNetwork.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using ZvUtils::ZvNetwork;

class TestZvNetwork : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;

    // Call it only after initTestCase(), because the addresses are built from the running server's
    // base().
    ZvNetwork::Settings localSettings() const
    {
        ZvNetwork::Settings s;
        s.connectivityProbeHost = QStringLiteral("localhost");
        s.ipCountryService = m_server.base() + "/ipc";
        s.geolocationService = m_server.base() + "/geo/";
        s.ipInfoPage = m_server.base() + "/page/";
        s.publicIpService = m_server.base() + "/pubip";
        return s;
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start(QFINDTESTDATA("net_server.py"))); }

    // Qt runs this after each data row too. lookupsWithoutSettingsSendNothing() depends on it, as
    // it starts from the default settings without setting them itself.
    void cleanup() { ZvNetwork::SetSettings(ZvNetwork::Settings()); }

    void online_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("online");
        QTest::newRow("resolvable") << "localhost" << true;
        // The ending .invalid is reserved and never registered, so the name cannot resolve on any
        // machine.
        QTest::newRow("unresolvable") << "zv-no-such-host.invalid" << false;
    }

    // Without a probe host the interface list decides. Run in a network namespace of its own
    // (an unprivileged user namespace), where the test sets the interfaces up itself.
    void interfaceList_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("nothing up") << "true" << QByteArray("offline");
        QTest::newRow("loopback only") << "ip link set lo up" << QByteArray("offline");
        QTest::newRow("link up, only a link-local address")
            << "ip link set lo up && ip link add v0 type veth peer name v1 && ip link set v1 up && ip link set v0 up"
            << QByteArray("offline");
        QTest::newRow("address on a link that is down")
            << "ip link add v0 type veth peer name v1 && ip addr add 10.9.9.9/24 dev v0"
            << QByteArray("offline");
        // A veth end has a carrier only while its peer is up as well, so v1 is brought up although
        // only v0 gets the address.
        QTest::newRow("address on a running link")
            << "ip link add v0 type veth peer name v1 && ip addr add 10.9.9.9/24 dev v0 && ip link set v1 up && "
               "ip link set v0 up"
            << QByteArray("online");
    }

    void interfaceList()
    {
        QFETCH(QString, setup);
        QFETCH(QByteArray, answer);
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin"});
        // Finding unshare is not enough, since the kernel may refuse user namespaces; "true" is
        // therefore run in one first. With -r the user is root inside, which the ip commands need,
        // and -n gives the empty network.
        if (unshare.isEmpty() || ip.isEmpty() || ZvTest::Run(unshare, {"-rn", "true"}) != 0)
            QSKIP("no unprivileged network namespace here");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZV_ONLINE_CHILD"), QStringLiteral("1"));
        // The setup script calls plain "ip", and a user's PATH may lack the sbin folders where it
        // was found.
        env.insert(QStringLiteral("PATH"), QFileInfo(ip).absolutePath() + ":" + env.value(QStringLiteral("PATH")));
        child.setProcessEnvironment(env);
        // The child's messages go to the test's own error output, so that standard output holds
        // nothing but the answer compared below.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The setup runs as a script given as one argument; the test binary follows as "$0".
        child.start(unshare, {"-rn", "sh", "-c", setup + " && exec \"$0\"", QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(20000));
        // A setup step that fails breaks the && chain before exec, and the shell's exit code then
        // shows up here instead of an empty answer being compared.
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput().trimmed(), answer);
    }

    void online()
    {
        QFETCH(QString, host);
        QFETCH(bool, online);
        ZvNetwork::Settings s;
        s.connectivityProbeHost = host;
        ZvNetwork::SetSettings(s);
        QCOMPARE(ZvNetwork::IsNetWorkOnline(), online);
    }

    void lookups()
    {
        ZvNetwork::SetSettings(localSettings());
        QString code, ip;
        QVERIFY(ZvNetwork::GetIPCountryCode(code, ip));
        QCOMPARE(code, QStringLiteral("TL"));
        QCOMPARE(ip, QStringLiteral("127.0.0.9"));
        QCOMPARE(ZvUtils::getIP(), QStringLiteral("127.0.0.8"));

        QString country, location;
        double lat = 0, lon = 0;
        QVERIFY(ZvNetwork::GetIPInfo(country, location, lat, lon));
        QCOMPARE(country, QStringLiteral("Testland"));
        QCOMPARE(location, QStringLiteral("Town, Region, Testland"));
        QCOMPARE(lat, 1.5);
        QCOMPARE(lon, -2.25);

        // A failing geolocation service falls back to the information page.
        ZvNetwork::Settings s = localSettings();
        s.geolocationService = m_server.base() + "/geofail";
        ZvNetwork::SetSettings(s);
        // Asked alone, the geolocation service must fail, which proves that the next values come
        // from the page. Its coordinates (3.25, -4.5) differ from the earlier 1.5 and -2.25, so
        // leftovers of the first lookup cannot pass; the location text is the same for both.
        QVERIFY(!ZvUtils::getIPInfoAPI(country, location, lat, lon));
        QVERIFY(ZvNetwork::GetIPInfo(country, location, lat, lon));
        QCOMPARE(location, QStringLiteral("Town, Region, Testland"));
        QCOMPARE(lat, 3.25);
        QCOMPARE(lon, -4.5);
    }

    void lookupsWithoutSettingsSendNothing()
    {
        QString code = "keep", ip = "keep", country = "keep", location = "keep";
        double lat = 7, lon = 8;
        QVERIFY(!ZvNetwork::GetIPCountryCode(code, ip));
        QVERIFY(!ZvNetwork::GetIPInfo(country, location, lat, lon));
        QVERIFY(ZvUtils::getIP().isEmpty());
        QCOMPARE(code + ip + country + location, QStringLiteral("keepkeepkeepkeep"));
        // Both numbers are checked in one sum: 7 + 8 stays 15 when neither was written.
        QCOMPARE(lat + lon, 15.0);

        // A service that does not answer JSON leaves the arguments alone as well.
        ZvNetwork::Settings s;
        s.ipCountryService = m_server.base() + "/status";
        ZvNetwork::SetSettings(s);
        QVERIFY(!ZvNetwork::GetIPCountryCode(code, ip));
        QCOMPARE(code, QStringLiteral("keep"));
    }

    void parseTd_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("null");
        QTest::newRow("cell") << "<td>Town</td>" << "Town" << false;
        QTest::newRow("spaced") << "  <td>New York</td></tr>" << "New York" << false;
        QTest::newRow("no tag") << "Town" << "" << true;
        QTest::newRow("> last") << "abc>" << "" << true;
        // A cell without text counts as no value: the result is null, just as for a line without
        // the tag.
        QTest::newRow("empty cell") << "<td></td>" << "" << true;
        QTest::newRow("no closing") << "<td>Town" << "" << true;
    }

    void parseTd()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QFETCH(bool, null);
        const QString got = ZvUtils::parseTdValue(line);
        // Qt treats a null string and an empty one as equal, so comparing with "" could not tell
        // them apart; nullness is checked by itself.
        QCOMPARE(got.isNull(), null);
        if (!null)
            QCOMPARE(got, value);
    }
};

int main(int argc, char** argv)
{
    // The child of interfaceList: answers from the interfaces of its namespace.
    if (qEnvironmentVariableIsSet("ZV_ONLINE_CHILD")) {
        // The child keeps the default settings, so no probe host is set and the interfaces decide.
        QCoreApplication app(argc, argv);
        std::fputs(ZvNetwork::IsNetWorkOnline() ? "online\n" : "offline\n", stdout);
        return 0;
    }
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    TestZvNetwork tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_zvnetwork.moc"
