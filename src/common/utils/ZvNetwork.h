#pragma once

#include "zvutils_global.h"

#include <QString>

namespace ZvUtils {

// Network facts: whether the machine is online, and lookups of the public IP and its place.
// The probe host and the lookup services are deployment settings; while a lookup service is
// empty, the call that needs it sends nothing and answers false (or an empty text).
class ZVUTILS_EXPORT ZvNetwork
{
public:
    struct Settings
    {
        QString connectivityProbeHost;  // host name whose lookup means "online"
        QString ipCountryService;       // base address; "/all.json" is appended
        QString geolocationService;     // base address; "/json" is appended
        QString ipInfoPage;             // the page's root address
        QString publicIpService;        // base address; the query "format=json" is added
    };

    static void SetSettings(const Settings& settings);
    static Settings GetSettings();

    // With a probe host: a bounded wait for its lookup (default 5000 ms). Without one: whether
    // an interface other than the loopback is up and running with a routable address.
    static bool IsNetWorkOnline();
    static void SetOnlineCheckTimeout(int timeoutMs);

    static bool GetIPCountryCode(QString& countryCode, QString& ip);
    static bool GetIPInfo(QString& country, QString& location, double& lat, double& lon);
};

ZVUTILS_EXPORT bool getIPInfoAPI(QString& country, QString& location, double& lat, double& lon);
ZVUTILS_EXPORT bool getIPInfoMy(QString& country, QString& location, double& lat, double& lon);
ZVUTILS_EXPORT QString parseTdValue(const QString& line);
ZVUTILS_EXPORT QString getIP();

} // namespace ZvUtils
