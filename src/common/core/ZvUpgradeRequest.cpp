/*
 * Fetches the update configuration and reports it through one signal, from an encrypted cache file
 * where possible. SlotCheckUpgrade answers at once from a cache that has not expired; otherwise it
 * starts a request whose reply goes to OnDownloaded, which decrypts, parses, caches and reports
 * it. The "ttl" entry changes meaning on the way: the server sends a lifetime, the cache holds the
 * moment of expiry. The static helpers judge an offer and are shared with the dialog and the
 * manager.
 */
#include "ZvUpgradeRequest.h"

#include "ZvApplication.h"

#include "ZvFilePath.h"
#include "ZvHttpRequest.h"
#include "ZvJsonReader.h"
#include "ZvSystem.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QVersionNumber>

#include <cmath>

namespace {

// Largest whole number a JSON number (a double) holds exactly.
constexpr qint64 kMaxJsonInteger = (qint64(1) << 53);

QString AppText(const char* name)
{
    return qApp ? qApp->property(name).toString() : QString();
}

qint64 NowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

ZvUpgradeRequest* ZvUpgradeRequest::getInstance(QObject* parent)
{
    static ZvUpgradeRequest* instance = new ZvUpgradeRequest(parent);
    return instance;
}

ZvUpgradeRequest::ZvUpgradeRequest(QObject* parent) : QObject(parent) {}

qint64 ZvUpgradeRequest::SecondsValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // The range test must come before the cast, since converting a double that does not fit 64
    // bits is undefined. 3600 passes; 1.5 and 1e20 give 0.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > double(kMaxJsonInteger))
        return 0;
    return static_cast<qint64>(d);
}

int ZvUpgradeRequest::TypeValue(const QJsonValue& value)
{
    const qint64 n = SecondsValue(value);
    // A whole number beyond int, such as 3000000000, becomes 0 instead of wrapping to some other
    // type.
    return (n < INT_MIN || n > INT_MAX) ? 0 : int(n);
}

QString ZvUpgradeRequest::CacheFilePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update/update.cfg");
}

QString ZvUpgradeRequest::DauFilePath()
{
    return ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update/dau");
}

QString ZvUpgradeRequest::ConfigUrl()
{
    QString endpoint = AppText("update_server").trimmed();
    if (endpoint.isEmpty())
        return QString();
    // Removes all trailing slashes, because the path below brings its own.
    while (endpoint.endsWith(QLatin1Char('/')))
        endpoint.chop(1);
    const bool dev = ZvApplication::s_instance && ZvApplication::s_instance->isDev();
    const QString pid = ZvApplication::s_instance ? ZvApplication::s_instance->GetPID() : QString();
    const QString path = dev ? QStringLiteral("/app/dev_%1_%2.cfg") : QStringLiteral("/app/%1_%2.cfg");
    // Both values are filled in with one call, so a "%2" inside the first is not replaced. Product
    // "p" on "x64" gives /app/p_x64.cfg, or /app/dev_p_x64.cfg in dev mode.
    return endpoint + path.arg(pid, AppText("arch"));
}

int ZvUpgradeRequest::parseUpgradeObjData(const QByteArray& data, QJsonObject& object)
{
    // Cleared first, so a failure never leaves old content with the caller.
    object = QJsonObject();
    if (data.isEmpty())
        return 0;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || doc.object().isEmpty())
        return -1;
    object = doc.object();
    return 0;
}

bool ZvUpgradeRequest::checkVersion(const QString& current, const QString& version,
                                    const QString& minVer, const QString& maxVer)
{
    const QVersionNumber cur = QVersionNumber::fromString(current);
    const QVersionNumber ver = QVersionNumber::fromString(version);
    const QVersionNumber lo = QVersionNumber::fromString(minVer);
    const QVersionNumber hi = QVersionNumber::fromString(maxVer);
    // Without bounds any newer version is offered: 1.5 is offered 2.0.
    if (lo.isNull() && hi.isNull())
        return QVersionNumber::compare(cur, ver) < 0;
    const bool currentInside = (lo.isNull() || QVersionNumber::compare(lo, cur) <= 0)
        && (hi.isNull() || QVersionNumber::compare(cur, hi) <= 0);
    const bool versionOutside = (!lo.isNull() && QVersionNumber::compare(ver, lo) < 0)
        || (!hi.isNull() && QVersionNumber::compare(ver, hi) > 0);
    // With bounds, the installed version must lie inside them and the offered one outside. For 1.0
    // to 1.9, an installed 1.5 is offered 2.0 but not 1.8, and an installed 2.0 gets nothing. Both
    // ends belong to the range.
    return currentInside && versionOutside;
}

bool ZvUpgradeRequest::checkChannel(const QString& channel, const QString& pattern)
{
    if (channel.isEmpty() || pattern.isEmpty())
        return true;
    // The search is not anchored, so "beta" also accepts "beta2". A pattern that does not compile
    // refuses the offer.
    const QRegularExpression re(pattern);
    if (!re.isValid())
        return false;
    return re.match(channel).hasMatch();
}

void ZvUpgradeRequest::SlotCheckUpgrade()
{
    const QString key = AppText("conf_key");
    const QString iv = AppText("conf_iv");
    ZvUtils::ZvFilePath::MakeDirPath(ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/update"));
    const QString cachePath = CacheFilePath();

    const QJsonObject cached = ZvUtils::ZvJsonReader::DecryptParseJsonFile(cachePath, key, iv);
    // Here "ttl" is the expiry time OnDownloaded stored. A cache without a usable one reads as 0
    // and counts as expired.
    if (!cached.isEmpty() && NowSeconds() <= SecondsValue(cached.value(QStringLiteral("ttl")))) {
        emit SignalCheckUpgradeResult(0, cached);
        return;
    }

    // Without an update endpoint nothing is requested.
    const QString address = ConfigUrl();
    if (address.isEmpty()) {
        emit SignalCheckUpgradeResult(-1, QJsonObject());
        return;
    }

    auto* request = new ZvUtils::ZvHttpRequest(this);
    // Shared by timeout and cancel. The request is the sender of the running signal, so it is
    // released with deleteLater rather than deleted directly.
    auto fail = [this, request] {
        emit SignalCheckUpgradeResult(-1, QJsonObject());
        request->deleteLater();
    };
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestTimeout, this, fail);
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestCancel, this, fail);
    connect(request, &ZvUtils::ZvHttpRequest::SignalRequestResult, this,
            [this, request, key, iv, cachePath](QByteArray data, int status) {
                request->deleteLater();
                OnDownloaded(data, status, key, iv, cachePath);
            });
    request->StartGetRequestAsync(QUrl(address), QString(), QString());
}

void ZvUpgradeRequest::OnDownloaded(const QByteArray& data, int status, const QString& key,
                                    const QString& iv, const QString& cachePath)
{
    if (status != 200) {
        // The HTTP status becomes the result code, so the dialog can show it, for example 404.
        emit SignalCheckUpgradeResult(status, QJsonObject());
        return;
    }
    const QByteArray plain = ZvUtils::ZvSystem::AesCbcDecryptFromString(QString::fromLatin1(data.trimmed()), key);
    QJsonObject config;
    // A body that decrypts to nothing (empty, too short, wrong key, bad padding) is a failure,
    // never an answer that nothing is offered.
    const int code = plain.isEmpty() ? -1 : parseUpgradeObjData(plain, config);
    if (code == 0 && config.contains(QStringLiteral("ttl"))) {
        // Expiry in 64-bit seconds, kept within what a JSON number holds exactly.
        const qint64 ttl = SecondsValue(config.value(QStringLiteral("ttl")));
        const qint64 expiry = qBound(-kMaxJsonInteger, NowSeconds() + ttl, kMaxJsonInteger);
        // Replaces the lifetime with the expiry: a ttl of 3600 received at second 1000 is stored
        // as 4600, and the cache answers up to and including that second. A configuration without
        // "ttl" is reported but not cached.
        config.insert(QStringLiteral("ttl"), double(expiry));
        ZvUtils::ZvJsonReader::CryptSaveJsonFile(cachePath, config, key, iv);
    }
    emit SignalCheckUpgradeResult(code, code == 0 ? config : QJsonObject());
}
