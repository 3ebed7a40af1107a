/*
 * Answers whether the machine is online and looks up its public address and location through
 * configurable services. Settings are kept in one global behind a mutex and copied out, so no lock
 * is held during network traffic. The JSON lookups build a URL, fetch it with a blocking
 * ZvHttpRequest and pick fields from the object; a second location source reads an HTML page line
 * by line. These calls block, yet run a nested event loop in the calling thread.
 */
#include "ZvNetwork.h"

#include "ZvHttpRequest.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace ZvUtils {

namespace {

QMutex g_settingsMutex;
ZvNetwork::Settings g_settings;
std::atomic<int> g_onlineTimeoutMs{5000};

ZvNetwork::Settings CurrentSettings()
{
    QMutexLocker lock(&g_settingsMutex);
    return g_settings;
}

// Strips trailing slashes from the base so that "base//" and "/json" join as "base/json". An empty
// base gives an invalid URL, which the callers take as "not configured" and send nothing.
QUrl ServiceUrl(const QString& base, const QString& path)
{
    if (base.isEmpty())
        return QUrl();
    QString text = base;
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QUrl(text + path);
}

// Blocking GET of a JSON service; an empty object when anything fails.
QJsonObject GetJsonObject(const QUrl& url)
{
    if (!url.isValid())
        return QJsonObject();
    QByteArray body;
    ZvHttpRequest request;
    // After a time-out the body is still empty and parses to an empty object. The request object
    // is new, so its default time-out applies, not the one for the online check.
    request.StartGetRequestSync(url, body);
    return QJsonDocument::fromJson(body).object();
}

} // namespace

void ZvNetwork::SetSettings(const Settings& settings)
{
    QMutexLocker lock(&g_settingsMutex);
    g_settings = settings;
}

ZvNetwork::Settings ZvNetwork::GetSettings()
{
    return CurrentSettings();
}

void ZvNetwork::SetOnlineCheckTimeout(int timeoutMs)
{
    // Zero or a negative value falls back to 5000 ms.
    g_onlineTimeoutMs.store(timeoutMs > 0 ? timeoutMs : 5000);
}

namespace {

// Without a probe host the system decides: some interface is up and running, is not the
// loopback, and has an address that reaches beyond its own link.
bool HasOnlineInterface()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace

// With a probe host, online means that its name resolves to at least one address within the
// time-out; no connection to the host is made.
bool ZvNetwork::IsNetWorkOnline()
{
    const QString host = CurrentSettings().connectivityProbeHost;
    if (host.isEmpty())
        return HasOnlineInterface();

    bool online = false;
    QEventLoop loop;
    // Receiver of the lookup result. Being declared after online and loop, it is destroyed before
    // them, so a late result finds no receiver and cannot write to locals that are gone.
    QObject context;
    const int id = QHostInfo::lookupHost(host, &context, [&online, &loop](const QHostInfo& info) {
        online = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&timedOut, &loop] {
        timedOut = true;
        loop.quit();
    });
    timer.start(g_onlineTimeoutMs.load());
    loop.exec();
    if (timedOut) {
        QHostInfo::abortHostLookup(id);
        return false;
    }
    return online;
}

// Both outputs stay untouched on failure. Any non-empty object counts as success, and a field
// missing from it gives an empty string.
bool ZvNetwork::GetIPCountryCode(QString& countryCode, QString& ip)
{
    const QJsonObject obj = GetJsonObject(ServiceUrl(CurrentSettings().ipCountryService,
                                                     QStringLiteral("/all.json")));
    if (obj.isEmpty())
        return false;
    countryCode = obj.value(QStringLiteral("country_code")).toString();
    ip = obj.value(QStringLiteral("ip")).toString();
    return true;
}

bool ZvNetwork::GetIPInfo(QString& country, QString& location, double& lat, double& lon)
{
    // The JSON service comes first and the HTML page is the fallback. Each writes the outputs only
    // once it is sure to succeed, so a failed first try leaves nothing behind.
    if (getIPInfoAPI(country, location, lat, lon))
        return true;
    return getIPInfoMy(country, location, lat, lon);
}

bool getIPInfoAPI(QString& country, QString& location, double& lat, double& lon)
{
    const QJsonObject obj = GetJsonObject(ServiceUrl(CurrentSettings().geolocationService,
                                                     QStringLiteral("/json")));
    // The service reports its own failures inside a valid object, so a non-empty answer alone is
    // not enough.
    if (obj.isEmpty() || obj.value(QStringLiteral("status")).toString() != QLatin1String("success"))
        return false;
    const QString countryName = obj.value(QStringLiteral("country")).toString();
    const QString regionName = obj.value(QStringLiteral("regionName")).toString();
    const QString city = obj.value(QStringLiteral("city")).toString();
    country = countryName;
    location = QStringLiteral("%1, %2, %3").arg(city, regionName, countryName);
    lat = obj.value(QStringLiteral("lat")).toDouble();
    lon = obj.value(QStringLiteral("lon")).toDouble();
    return true;
}

// Expects each label on one line and its value in the cell on the next: "<td>City:</td>" followed
// by "<td>Paris</td>" sets the city to Paris. All five labels must yield a value, otherwise the
// outputs stay untouched.
bool getIPInfoMy(QString& country, QString& location, double& lat, double& lon)
{
    const QUrl url(CurrentSettings().ipInfoPage);
    if (url.isEmpty() || !url.isValid())
        return false;
    QByteArray body;
    ZvHttpRequest request;
    request.StartGetRequestSync(url, body);

    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    QString city, countryName, state, latText, lonText;
    int found = 0;
    const struct
    {
        const char* label;
        QString* value;
    } wanted[] = {{"<td>City:</td>", &city},
                  {"<td>Country:</td>", &countryName},
                  {"<td>State:</td>", &state},
                  {"<td>Latitude:</td>", &latText},
                  {"<td>Longitude:</td>", &lonText}};
    // The last line is never tested as a label, because no value line can follow it.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        for (const auto& w : wanted) {
            if (lines.at(i).contains(QLatin1String(w.label))) {
                const QString value = parseTdValue(lines.at(i + 1));
                if (!value.isNull()) {
                    // A null string marks a label not yet found, so a repeated label is counted
                    // once, though its later value replaces the earlier one.
                    if (w.value->isNull())
                        ++found;
                    *w.value = value;
                }
            }
        }
    }
    if (found < 5)
        return false;
    lat = latText.toDouble();
    lon = lonText.toDouble();
    country = countryName;
    location = QStringLiteral("%1, %2, %3").arg(city, state, countryName);
    return true;
}

// Returns the text between the first '>' and the next '<'. In "<td>Paris</td>" these are at 3 and
// 9, so five characters from position 4 are taken. An empty cell, or one that opens with another
// tag, gives a null string, which getIPInfoMy treats as no value.
QString parseTdValue(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('>'));
    if (open < 0 || open == line.size() - 1)
        return QString();
    const int close = line.indexOf(QLatin1Char('<'), open + 1);
    if (close < 0 || close == open + 1)
        return QString();
    return line.mid(open + 1, close - open - 1);
}

// Gives an empty string when no service is set, the request fails or the answer has no "ip" text.
QString getIP()
{
    QUrl url = ServiceUrl(CurrentSettings().publicIpService, QString());
    if (!url.isValid())
        return QString();
    // Set after the URL is built, so it replaces any query contained in the configured base.
    url.setQuery(QStringLiteral("format=json"));
    return GetJsonObject(url).value(QStringLiteral("ip")).toString();
}

} // namespace ZvUtils
