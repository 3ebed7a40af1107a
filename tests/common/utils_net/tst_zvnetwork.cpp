#include "TestSupport.h"

#include "NetTestServer.h"

#include "ZvNetwork.h"

using ZvUtils::ZvNetwork;

class TestZvNetwork : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;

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

    void cleanup() { ZvNetwork::SetSettings(ZvNetwork::Settings()); }

    void online_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("online");
        QTest::newRow("resolvable") << "localhost" << true;
        QTest::newRow("unresolvable") << "zv-no-such-host.invalid" << false;
        QTest::newRow("not configured") << "" << false;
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
        QTest::newRow("empty cell") << "<td></td>" << "" << true;
        QTest::newRow("no closing") << "<td>Town" << "" << true;
    }

    void parseTd()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QFETCH(bool, null);
        const QString got = ZvUtils::parseTdValue(line);
        QCOMPARE(got.isNull(), null);
        if (!null)
            QCOMPARE(got, value);
    }
};

ZV_TEST_MAIN(TestZvNetwork)
#include "tst_zvnetwork.moc"
