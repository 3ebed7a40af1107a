// The update configuration service (cache, one GET, result codes, version and channel rules)
// and the manager's prompt policy, against a local HTTP server.
#include "CoreTestApp.h"
#include "CoreTestServer.h"

#include "ZvUpgradeManager.h"
#include "ZvUpgradeRequest.h"

#include "ZvFilePath.h"
#include "ZvJsonReader.h"
#include "ZvSystem.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

const QString kKey = QString::fromLatin1(QByteArray(32, 'k').toBase64());
// As long as kKey, so the "wrong key" row exercises a decryption that accepts the key but cannot
// restore the text, not one that refuses a key of bad length.
const QString kOtherKey = QString::fromLatin1(QByteArray(32, 'o').toBase64());
const QString kIv = QString::fromLatin1(QByteArray(16, 'i').toBase64());

// The served form: Base64 of a 16-byte IV followed by the AES-256-CBC ciphertext.
QByteArray Served(const QByteArray& plain, const QString& key = kKey)
{
    // The helper returns Base64, so its result is decoded to raw bytes before the IV is put in
    // front, and the whole is encoded once. This IV differs from kIv because a download carries
    // its own, while the cache uses the configured one.
    const QByteArray iv("0123456789abcdef");
    const QByteArray cipher = QByteArray::fromBase64(ZvUtils::ZvSystem::AesCbcCryptFromBase64(
        QString::fromLatin1(plain.toBase64()), key, QString::fromLatin1(iv.toBase64())));
    return (iv + cipher).toBase64();
}

QByteArray Json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

qint64 Now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Here ttl is a duration, as the server sends it: 600 seconds from the time of the download. The
// service turns it into an absolute expiry before it writes the cache.
QJsonObject Offer(int type, const QString& version = QStringLiteral("9.0.0"))
{
    return QJsonObject{{QStringLiteral("ttl"), 600},
                       {QStringLiteral("upgrade"),
                        QJsonObject{{QStringLiteral("version"), version},
                                    {QStringLiteral("type"), type},
                                    {QStringLiteral("url"), QStringLiteral("https://example.test/get")}}}};
}

// A file in the application folder that switches the program to development mode, as devPath()
// shows. While it exists the service asks for another address, so it must not survive the test
// that writes it.
QString TamorPath()
{
    return ZvUtils::ZvFilePath::GetAppDirPath() + QStringLiteral("/tamor.json");
}

} // namespace

// Most tests of the service go through Check(), while the rules for version and channel are called
// directly as static functions. The manager's policy is tested by handing results to its slot,
// with no request involved.
class TestZvUpgradeRequest : public QObject
{
    Q_OBJECT

    CoreTestServer m_server;
    ZvUpgradeRequest* m_request = nullptr;

    // Has to yield exactly the path that the service builds for itself outside development mode.
    // checks() compares it with the request that the server saw.
    QString ConfigPath() const
    {
        return QStringLiteral("app/%1_%2.cfg")
            .arg(ZvApplication::s_instance->GetPID(), ZvApplication::s_instance->property("arch").toString());
    }

    // One check; true in *sync when it answered before SlotCheckUpgrade returned.
    QList<QVariant> Check(bool* sync = nullptr)
    {
        // The spy is in place before the check starts, because a cached answer is sent from within
        // SlotCheckUpgrade() and would otherwise be missed. One signal by the time the call
        // returns is what marks the answer as synchronous.
        QSignalSpy spy(m_request, &ZvUpgradeRequest::SignalCheckUpgradeResult);
        m_request->SlotCheckUpgrade();
        if (sync)
            *sync = spy.count() == 1;
        if (spy.isEmpty() && !spy.wait(15000))
            return {};
        // Runs the remaining events to let a surplus second result arrive. Anything but exactly
        // one signal gives an empty list; otherwise the list holds the code and then the
        // configuration.
        QCoreApplication::processEvents();
        if (spy.count() != 1)
            return {};
        return spy.takeFirst();
    }

    void WriteCache(const QJsonObject& o)
    {
        ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update"));
        ZvUtils::ZvJsonReader::CryptSaveJsonFile(ZvUpgradeRequest::CacheFilePath(), o, kKey, kIv);
    }
    QJsonObject ReadCache() const
    {
        return ZvUtils::ZvJsonReader::DecryptParseJsonFile(ZvUpgradeRequest::CacheFilePath(), kKey, kIv);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_request = ZvUpgradeRequest::getInstance();
        QCOMPARE(ZvUpgradeRequest::getInstance(), m_request);
    }

    void init()
    {
        // Runs before every row. Without a cache file the next check has to ask the server, and
        // without the daily date file a prompt counts as the first of the day. Both are therefore
        // written only by the tests that need them.
        QFile::remove(TamorPath());
        QFile::remove(ZvUpgradeRequest::CacheFilePath());
        QFile::remove(ZvUpgradeRequest::DauFilePath());
        CoreTest::SetApp("conf_key", kKey);
        CoreTest::SetApp("conf_iv", kIv);
        CoreTest::SetApp("update_server", m_server.base());
        CoreTest::SetApp("app_version", QStringLiteral("1.2.3"));
        CoreTest::SetApp("channel", QStringLiteral("Official"));
    }

    // init() only cleans up before a test, so this removal covers the end of the run. The file
    // lies in the application folder and would otherwise affect whatever is started from there
    // next.
    void cleanupTestCase() { QFile::remove(TamorPath()); }

    void versionRule_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("minVer");
        QTest::addColumn<QString>("maxVer");
        QTest::addColumn<bool>("offered");
        // Without bounds an offer has to be newer than the installed version. Parts are compared
        // one by one and a missing part ranks lower, so 1.2 is offered 1.2.0. An empty installed
        // version ranks below 1.0, whereas an offered version that cannot be parsed is never
        // offered.
        QTest::newRow("newer") << "1.0.0" << "1.1.0" << "" << "" << true;
        QTest::newRow("same") << "1.1.0" << "1.1.0" << "" << "" << false;
        QTest::newRow("older") << "1.2.0" << "1.1.0" << "" << "" << false;
        QTest::newRow("prefix is lower") << "1.2" << "1.2.0" << "" << "" << true;
        QTest::newRow("unparsable version") << "1.0.0" << "abc" << "" << "" << false;
        QTest::newRow("empty current") << "" << "1.0" << "" << "" << true;
        // With both bounds the installed version must lie between them, ends included: 1.0.5 and
        // 1.0.9 are within 1.0.0 to 1.0.9, while 0.9 and 1.1.0 are not.
        QTest::newRow("range, inside") << "1.0.5" << "1.1.0" << "1.0.0" << "1.0.9" << true;
        QTest::newRow("range, current above") << "1.1.0" << "1.1.0" << "1.0.0" << "1.0.9" << false;
        QTest::newRow("range, current below") << "0.9" << "1.1.0" << "1.0.0" << "1.0.9" << false;
        QTest::newRow("range, bounds included") << "1.0.9" << "2.0" << "1.0.0" << "1.0.9" << true;
        // With only an upper bound the offered version must exceed it. For installed 1.0.0 and
        // bound 1.0.9, an offer of 1.0.5 is refused although it is newer, and 1.1 is accepted.
        QTest::newRow("max only, offer inside") << "1.0.0" << "1.0.5" << "" << "1.0.9" << false;
        QTest::newRow("max only, offer above") << "1.0.0" << "1.1" << "" << "1.0.9" << true;
        // With only a lower bound the installed version is what counts. At 1.5 it is above 1.2, so
        // even the lower version 1.0 is offered, which allows a step back; at 1.1 it is below the
        // bound and nothing is offered.
        QTest::newRow("min only, offer below") << "1.5" << "1.0" << "1.2" << "" << true;
        QTest::newRow("min only, current below") << "1.1" << "1.0" << "1.2" << "" << false;
        QTest::newRow("unparsable bound is empty") << "1.0" << "1.1" << "x" << "y" << true;
    }

    void versionRule()
    {
        QFETCH(QString, current);
        QFETCH(QString, version);
        QFETCH(QString, minVer);
        QFETCH(QString, maxVer);
        QFETCH(bool, offered);
        QCOMPARE(ZvUpgradeRequest::checkVersion(current, version, minVer, maxVer), offered);
    }

    void channelRule_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("exact") << "official" << "^official$" << true;
        // The pattern is searched for anywhere in the channel name, so an exact match needs ^ and
        // $. An empty pattern or an empty channel restricts nothing, but a pattern that is no
        // valid expression matches no channel.
        QTest::newRow("contains") << "store_official_2" << "official" << true;
        QTest::newRow("other") << "beta" << "^official$" << false;
        QTest::newRow("empty pattern") << "beta" << "" << true;
        QTest::newRow("empty channel") << "" << "^official$" << true;
        QTest::newRow("invalid pattern") << "official" << "(" << false;
        QTest::newRow("alternatives") << "beta" << "^(official|beta)$" << true;
    }

    void channelRule()
    {
        QFETCH(QString, channel);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(ZvUpgradeRequest::checkChannel(channel, pattern), matches);
    }

    void validCacheAnswersWithoutRequest()
    {
        QJsonObject cached = Offer(1);
        // In the cache ttl is the expiry time itself, so 100 seconds from now is still valid. The
        // answer has to equal the stored object, come before the call returns and leave the
        // server's request count unchanged.
        cached.insert(QStringLiteral("ttl"), double(Now() + 100));
        WriteCache(cached);
        const int before = m_server.hits().size();
        bool sync = false;
        const QList<QVariant> r = Check(&sync);
        QVERIFY(sync);
        QCOMPARE(r.at(0).toInt(), 0);
        QCOMPARE(r.at(1).value<QJsonObject>(), cached);
        QCOMPARE(m_server.hits().size(), before);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("cache");    // "none", "expired", "corrupt"
        QTest::addColumn<QByteArray>("body");  // served body ("" with status 404: no file)
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("cached");      // the served configuration is now in the cache

        const QJsonObject offer = Offer(1);
        // A configuration without ttl is still a good result with code 0, but it has no expiry and
        // is therefore not stored.
        QJsonObject noTtl = offer;
        noTtl.remove(QStringLiteral("ttl"));
        QTest::newRow("expired cache, download") << "expired" << Served(Json(offer)) << 200 << 0 << true;
        QTest::newRow("corrupt cache, download") << "corrupt" << Served(Json(offer)) << 200 << 0 << true;
        QTest::newRow("no ttl, not cached") << "none" << Served(Json(noTtl)) << 200 << 0 << false;
        // From here to "not json" the server answers 200 and the content is at fault. Each row
        // breaks a different step, from decoding through decryption to parsing, and the last step
        // wants an object that is not empty. All of them end in -1, whereas an HTTP error passes
        // its own status on as the code.
        QTest::newRow("empty body") << "none" << QByteArray() << 200 << -1 << false;
        QTest::newRow("short body") << "none" << QByteArray("MDEyMzQ1Njc4OWFiY2RlZg==") << 200 << -1 << false;
        QTest::newRow("wrong key") << "none" << Served(Json(offer), kOtherKey) << 200 << -1 << false;
        QTest::newRow("not base64 cipher") << "none" << QByteArray("%%%%") << 200 << -1 << false;
        QTest::newRow("array") << "none" << Served("[]") << 200 << -1 << false;
        QTest::newRow("empty object") << "none" << Served("{}") << 200 << -1 << false;
        QTest::newRow("not json") << "none" << Served("hello") << 200 << -1 << false;
        QTest::newRow("404 keeps cache") << "expired" << QByteArray() << 404 << 404 << false;
        QTest::newRow("500") << "none" << QByteArray("oops") << 500 << 500 << false;
    }

    void checks()
    {
        QFETCH(QString, cache);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(bool, cached);

        // The old cache expired one second ago and differs from the served offer in type and
        // version. Finding type 1 in the answer thus shows that it came from the download and not
        // from this file.
        QJsonObject old = Offer(3, QStringLiteral("5.0"));
        old.insert(QStringLiteral("ttl"), double(Now() - 1));
        if (cache == QLatin1String("expired")) {
            WriteCache(old);
        } else if (cache == QLatin1String("corrupt")) {
            ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update"));
            ZvUtils::ZvFilePath::WriteFileData(ZvUpgradeRequest::CacheFilePath(), QStringLiteral("garbage!"));
        }
        if (status == 404)
            m_server.remove(ConfigPath());
        else
            m_server.put(ConfigPath(), body, status);

        const int before = m_server.hits().size();
        const qint64 start = Now();
        const QList<QVariant> r = Check();
        QVERIFY(!r.isEmpty());
        // Exactly one request per check, also after a failure: the service does not retry by
        // itself.
        QCOMPARE(m_server.hits().size(), before + 1);
        QCOMPARE(m_server.hits().last(), QStringLiteral("GET /") + ConfigPath());
        QCOMPARE(r.at(0).toInt(), code);
        const QJsonObject got = r.at(1).value<QJsonObject>();
        if (code != 0)
            QVERIFY(got.isEmpty());
        else
            QCOMPARE(got.value(QStringLiteral("upgrade")).toObject().value(QStringLiteral("type")).toInt(), 1);
        if (cached) {
            const QJsonObject c = ReadCache();
            // The configuration handed out is the one stored, so it already carries the absolute
            // expiry and not the 600 that was served.
            QCOMPARE(c, got);
            const qint64 ttl = qint64(c.value(QStringLiteral("ttl")).toDouble());
            // The exact second of the download is unknown, so the expiry is checked against a
            // range. If the check started at 1000 and ended by 1002, any value from 1600 to 1602
            // is right.
            QVERIFY(ttl >= start + 600 && ttl <= Now() + 600);
        } else if (cache == QLatin1String("expired")) {
            QCOMPARE(ReadCache(), old); // a failed download leaves the old cache alone
        } else {
            QVERIFY(!QFile::exists(ZvUpgradeRequest::CacheFilePath()));
        }
    }

    void ttlValues_data()
    {
        QTest::addColumn<QJsonValue>("ttl");
        QTest::addColumn<qint64>("added"); // seconds added to now
        // The key is present in every row, so the configuration is stored even when its value is
        // unusable; it then expires at once. Text, a fraction and a number too large for 64 bits
        // all count as 0. The large whole numbers still fit a JSON double exactly.
        QTest::newRow("string") << QJsonValue(QStringLiteral("600")) << qint64(0);
        QTest::newRow("fraction") << QJsonValue(1.5) << qint64(0);
        QTest::newRow("beyond 32 bits") << QJsonValue(5000000000.0) << qint64(5000000000LL);
        QTest::newRow("past 2038") << QJsonValue(double(4102444800LL)) << qint64(4102444800LL);
        QTest::newRow("too large") << QJsonValue(1e300) << qint64(0);
    }

    // Expiry and ttl are 64-bit seconds; a value that is no whole number counts as 0.
    void ttlValues()
    {
        QFETCH(QJsonValue, ttl);
        QFETCH(qint64, added);
        QJsonObject offer = Offer(1);
        offer.insert(QStringLiteral("ttl"), ttl);
        m_server.put(ConfigPath(), Served(Json(offer)));
        const qint64 start = Now();
        const QList<QVariant> r = Check();
        QCOMPARE(r.value(0).toInt(), 0);
        const qint64 expiry = qint64(ReadCache().value(QStringLiteral("ttl")).toDouble());
        QVERIFY(expiry >= start + added && expiry <= Now() + added);
        // A long expiry keeps answering from the cache.
        if (added > 0) {
            const int before = m_server.hits().size();
            bool sync = false;
            QCOMPARE(Check(&sync).value(0).toInt(), 0);
            QVERIFY(sync);
            QCOMPARE(m_server.hits().size(), before);
        }
    }

    void noEndpointRequestsNothing()
    {
        CoreTest::SetApp("update_server", QString());
        const int before = m_server.hits().size();
        const QList<QVariant> r = Check();
        QCOMPARE(r.value(0).toInt(), -1);
        QVERIFY(r.value(1).value<QJsonObject>().isEmpty());
        // Lets waiting events run once more before the request count is compared, so that a
        // request still queued would have its chance to go out.
        QTest::qWait(0);
        QCOMPARE(m_server.hits().size(), before);
    }

    void noServerListening()
    {
        // Nothing is expected to listen on this port, so the connection fails before any HTTP
        // status exists. The result is -1, the same as without an endpoint.
        CoreTest::SetApp("update_server", QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(Check().value(0).toInt(), -1);
    }

    void devPath()
    {
        // Written while the application is already running, and isDev() must notice it, so the
        // mode is not fixed at startup. The requested file name then gains the prefix dev_.
        ZvUtils::ZvFilePath::WriteFileData(TamorPath(), QStringLiteral("{\"dev\": 1}"));
        QVERIFY(ZvApplication::s_instance->isDev());
        const QString dev = QStringLiteral("app/dev_%1_%2.cfg")
                                .arg(ZvApplication::s_instance->GetPID(),
                                     ZvApplication::s_instance->property("arch").toString());
        // GetPID() is not a process number here: it yields the fixed text plrlnx, which is what
        // makes the address predictable.
        QVERIFY(dev.startsWith(QStringLiteral("app/dev_plrlnx_")));
        m_server.put(dev, Served(Json(Offer(2))));
        const QList<QVariant> r = Check();
        QCOMPARE(r.value(0).toInt(), 0);
        QCOMPARE(m_server.hits().last(), QStringLiteral("GET /") + dev);
    }

    // Two checks before the first answers: each ends in its own result.
    void twoChecksAtOnce()
    {
        QJsonObject noTtl = Offer(1);
        // Without ttl no result is stored, so the cache cannot answer either of the two checks.
        // Both signals must come from downloads, and neither check may swallow or replace the
        // other.
        noTtl.remove(QStringLiteral("ttl"));
        m_server.put(ConfigPath(), Served(Json(noTtl)));
        QSignalSpy spy(m_request, &ZvUpgradeRequest::SignalCheckUpgradeResult);
        m_request->SlotCheckUpgrade();
        m_request->SlotCheckUpgrade();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 15000);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
    }

    void prompt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("dau");   // "missing" or the file's text
        QTest::addColumn<bool>("prompted");
        // The dates are worked out from the current day, so the expectations do not age.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString future = QDate::currentDate().addYears(50).toString(QStringLiteral("yyyy-MM-dd"));
        const QStringList daus{QStringLiteral("missing"), today, yesterday, future, QStringLiteral("garbage"),
                               QStringLiteral("2026-13-45"), today + QLatin1Char('\n'), QStringLiteral("x") + today};
        // Matches daus entry by entry, so both lists must be changed together. Eight file states
        // for each of the six types give 48 rows.
        const QStringList names{"missing", "today", "yesterday", "future", "garbage", "bad date",
                                "today with line break", "11 characters"};
        for (int type = 0; type <= 5; ++type) {
            for (int i = 0; i < daus.size(); ++i) {
                bool prompted = false;
                // Type 4 prompts whatever the file says, type 2 once a day, and the other types
                // not at all. For type 2 only today's date holds the prompt back, with or without
                // a line break after it; a future date, an impossible one or one with an extra
                // character is treated like no date.
                if (type == 4)
                    prompted = true;
                if (type == 2)
                    prompted = names.at(i) != QLatin1String("today")
                        && names.at(i) != QLatin1String("today with line break");
                QTest::addRow("type %d, dau %s", type, qPrintable(names.at(i))) << type << daus.at(i) << prompted;
            }
        }
    }

    void prompt()
    {
        QFETCH(int, type);
        QFETCH(QString, dau);
        QFETCH(bool, prompted);
        ZvUpgradeManager* manager = ZvUpgradeManager::getInstance();
        ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update"));
        if (dau != QLatin1String("missing"))
            ZvUtils::ZvFilePath::WriteFileData(ZvUpgradeRequest::DauFilePath(), dau);
        QSignalSpy spy(manager, &ZvUpgradeManager::SignalAutoCheckUpdate);
        const QJsonObject config = Offer(type);
        QVERIFY(QMetaObject::invokeMethod(manager, "SlotCheckUpgradeResult", Q_ARG(int, 0),
                                          Q_ARG(QJsonObject, config)));
        QCOMPARE(spy.count(), prompted ? 1 : 0);
        if (prompted)
            QCOMPARE(spy.at(0).at(0).value<QJsonObject>(), config);
        // Only a type 2 prompt writes today's date. In all other cases the file must stay as it
        // was, down to a trailing line break, and a missing file must not be created. A forced
        // prompt thus does not use up the daily one.
        const QString after = ZvUtils::ZvFilePath::ReadFileData(ZvUpgradeRequest::DauFilePath());
        if (type == 2 && prompted)
            QCOMPARE(after, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        else if (dau == QLatin1String("missing"))
            QVERIFY(after.isEmpty());
        else
            QCOMPARE(after, dau);
    }

    // Results that do not apply prompt nothing.
    void promptFilters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonObject>("config");
        // Type 4 is the base because it prompts regardless of the daily date. If a row prompts
        // nothing, the change made in that row is the reason.
        QJsonObject offer = Offer(4);
        QTest::newRow("failed check") << -1 << offer;
        QTest::newRow("no upgrade") << 0 << QJsonObject{{QStringLiteral("ttl"), 1}};
        QJsonObject o = offer;
        QJsonObject u = o.value(QStringLiteral("upgrade")).toObject();
        u.remove(QStringLiteral("version"));
        o.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("no version") << 0 << o;
        QTest::newRow("not newer") << 0 << Offer(4, QStringLiteral("1.2.3"));
        o = offer;
        u = o.value(QStringLiteral("upgrade")).toObject();
        u.insert(QStringLiteral("channel"), QStringLiteral("^beta$"));
        o.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("other channel") << 0 << o;
        // The configured channel is Official, so this pattern matches only when case is ignored.
        // It is the one row that prompts, and it shows that the base offer passes all the other
        // filters.
        u.insert(QStringLiteral("channel"), QStringLiteral("^OFFICIAL$"));
        o.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("channel, case ignored") << 0 << o;
        // The channel in u still matches from the row above, so only the type can stop these last
        // two rows. A missing type does not prompt, and neither does "4" as text, since the type
        // must be a JSON number.
        u.remove(QStringLiteral("type"));
        o.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("no type") << 0 << o;
        u.insert(QStringLiteral("type"), QStringLiteral("4"));
        o.insert(QStringLiteral("upgrade"), u);
        QTest::newRow("type as text") << 0 << o;
    }

    void promptFilters()
    {
        QFETCH(int, code);
        QFETCH(QJsonObject, config);
        ZvUpgradeManager* manager = ZvUpgradeManager::getInstance();
        QSignalSpy spy(manager, &ZvUpgradeManager::SignalAutoCheckUpdate);
        QMetaObject::invokeMethod(manager, "SlotCheckUpgradeResult", Q_ARG(int, code), Q_ARG(QJsonObject, config));
        // The expected count hangs on the name of the row, so renaming that row in
        // promptFilters_data() also requires a change here.
        QCOMPARE(spy.count(), QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("channel, case ignored") ? 1 : 0);
    }
};

ZV_CORE_TEST_MAIN(TestZvUpgradeRequest)
#include "tst_zvupgraderequest.moc"
