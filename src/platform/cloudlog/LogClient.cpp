/*
 * Posts a group of log items to a log service as signed JSON. PostLogStoreLogs checks the address,
 * builds the JSON, compresses it if asked, signs the digest, headers and path, and runs one
 * blocking libcurl transfer whose callbacks fill a TransferState on its stack. The order matters:
 * digest and signature describe the payload as sent, so compression comes first. Bad parameters,
 * transfer errors and statuses outside 2xx leave as LOGClientException, and the abort flag, polled
 * during the transfer, cancels it.
 */
#include "LogClient.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QUrl>

#include <curl/curl.h>
#include <lz4.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace cloudlog {

namespace {

QString FromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// Only a loopback address or "localhost"; a name such as "127.example.com" is no loopback host.
bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

std::string Trim(const std::string& s)
{
    // Text of nothing but spaces moves b up to e and gives an empty string. The casts matter
    // because isspace is undefined for negative char values.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Handed to the callbacks as their user pointer, so it must outlive curl_easy_perform. With a null
// abortFlag the transfer cannot be cancelled.
struct TransferState
{
    std::string body;
    std::map<std::string, std::string> headers;
    const std::atomic<bool>* abortFlag = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* st = static_cast<TransferState*>(user);
    st->body.append(data, size * count);
    // libcurl takes a count other than the one it passed as a write error and ends the transfer.
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* st = static_cast<TransferState*>(user);
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped. The first colon splits, so
    // a value may contain more of them; a repeated header keeps its last value.
    if (colon != std::string::npos) {
        std::string name = Trim(line.substr(0, colon));
        // HTTP header names ignore case, so they are stored in lower case; the later lookup of
        // x-log-requestid depends on it.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        st->headers[name] = Trim(line.substr(colon + 1));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* st = static_cast<TransferState*>(user);
    // Nonzero makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK, which PostLogStoreLogs
    // turns into "Aborted".
    return (st->abortFlag && st->abortFlag->load()) ? 1 : 0;
}

// Lets unique_ptr release the handle on every way out, the throws included.
struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

// A timeout of zero or less becomes 20 seconds. A host without a scheme gets https, and trailing
// slashes go because paths are appended with their own. A bad address is not refused here but at
// the first post.
LOGClient::LOGClient(const std::string& host, const std::string& accessKeyId,
                     const std::string& accessKeySecret, int timeoutSeconds,
                     const std::string& source, bool compress)
    : m_accessKeyId(accessKeyId)
    , m_accessKeySecret(accessKeySecret)
    , m_timeoutSeconds(timeoutSeconds > 0 ? timeoutSeconds : 20)
    , m_source(source)
    , m_compress(compress)
{
    std::string base = host;
    if (base.find("://") == std::string::npos)
        base = "https://" + base;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    m_baseUrl = base;
}

LOGClient::~LOGClient() = default;

std::string LOGClient::BuildLogGroupJson(const std::string& topic, const std::string& source,
                                         const std::string& hashKey,
                                         const std::vector<LogItem>& items)
{
    QJsonArray logs;
    for (const LogItem& item : items) {
        // One two-element array per pair keeps the order of item.contents; a QJsonObject would
        // sort by key.
        QJsonArray contents;
        for (const auto& kv : item.contents)
            contents.append(QJsonArray{FromUtf8(kv.first), FromUtf8(kv.second)});
        QJsonObject log;
        // A double holds whole numbers exactly up to 2^53, so timestamps below that are unchanged.
        log.insert(QStringLiteral("time"), double(item.timestamp));
        log.insert(QStringLiteral("source"), FromUtf8(item.source));
        log.insert(QStringLiteral("topic"), FromUtf8(item.topic));
        log.insert(QStringLiteral("contents"), contents);
        logs.append(log);
    }
    QJsonObject group;
    group.insert(QStringLiteral("topic"), FromUtf8(topic));
    group.insert(QStringLiteral("source"), FromUtf8(source));
    if (!hashKey.empty())
        group.insert(QStringLiteral("hashKey"), FromUtf8(hashKey));
    group.insert(QStringLiteral("logs"), logs);
    return QJsonDocument(group).toJson(QJsonDocument::Compact).toStdString();
}

PostLogStoreLogsResponse LOGClient::PostLogStoreLogs(const std::string& project,
                                                     const std::string& logstore,
                                                     const std::string& topic,
                                                     const std::vector<LogItem>& items,
                                                     const std::string& hashKey)
{
    if (project.empty() || logstore.empty())
        throw LOGClientException("InvalidParameter", "project and log store must not be empty");

    // StrictMode leaves a malformed address invalid instead of repairing it, so the checks below
    // can refuse it.
    const QUrl base(FromUtf8(m_baseUrl), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty())
        throw LOGClientException("InvalidEndpoint", "the log service address is not valid");
    // Plain HTTP is accepted for a loopback host alone, where the logs do not leave the machine.
    if (scheme != QLatin1String("https")
        && !(scheme == QLatin1String("http") && IsLoopbackHost(base.host())))
        throw LOGClientException("InsecureEndpoint",
                                 "the log service must be reached over HTTPS");

    QByteArray basePath = base.path(QUrl::FullyEncoded).toUtf8();
    while (basePath.endsWith('/'))
        basePath.chop(1);
    // Encoding turns a slash inside a name into %2F, so a name cannot add path segments. These
    // exact bytes are both signed and sent.
    const QByteArray path = basePath + "/projects/"
        + QUrl::toPercentEncoding(FromUtf8(project)) + "/logstores/"
        + QUrl::toPercentEncoding(FromUtf8(logstore)) + "/logs";
    // The path is cleared here and appended as text below: passed through QUrl it could be encoded
    // differently, and the signature would no longer match.
    QUrl target = base;
    target.setPath(QString(), QUrl::StrictMode);
    target.setQuery(QString());
    target.setFragment(QString());
    const std::string url =
        target.toEncoded(QUrl::StripTrailingSlash).toStdString() + path.toStdString();

    const std::string json = BuildLogGroupJson(topic, m_source, hashKey, items);
    QByteArray payload;
    if (m_compress) {
        // The bound is the worst case, so data that does not shrink still fits; the payload is
        // then cut to the n bytes written. A raw LZ4 block does not carry its original size, which
        // x-log-bodyrawsize supplies.
        const int bound = LZ4_compressBound(int(json.size()));
        payload.resize(bound);
        const int n = LZ4_compress_default(json.data(), payload.data(), int(json.size()), bound);
        if (n <= 0)
            throw LOGClientException("CompressionFailed", "the log group could not be compressed");
        payload.resize(n);
    } else {
        payload = QByteArray(json.data(), int(json.size()));
    }

    const QByteArray contentType = "application/json";
    const QByteArray contentMd5 =
        QCryptographicHash::hash(payload, QCryptographicHash::Md5).toHex().toUpper();
    // The C locale keeps day and month names English on any system. The time is taken once, as the
    // signed text and the x-log-date header must agree.
    const QByteArray date = QLocale::c()
                                .toString(QDateTime::currentDateTimeUtc(),
                                          QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                                .toLatin1();
    // The map sorts by name, so signing and sending walk the headers in the same order. An entry
    // added before toSign is built is both signed and sent.
    std::map<QByteArray, QByteArray> logHeaders;
    logHeaders["x-log-apiversion"] = "1";
    logHeaders["x-log-bodyrawsize"] = QByteArray::number(qulonglong(json.size()));
    logHeaders["x-log-date"] = date;
    logHeaders["x-log-signaturemethod"] = "hmac-sha256";
    if (m_compress)
        logHeaders["x-log-compresstype"] = "lz4";

    // One line each for method, digest, type and date, then the sorted headers as name:value,
    // starting with x-log-apiversion:1, and last the path without a line feed. A change in order
    // or spacing changes the signature.
    QByteArray toSign = "POST\n" + contentMd5 + "\n" + contentType + "\n" + date + "\n";
    for (const auto& h : logHeaders)
        toSign += h.first + ":" + h.second + "\n";
    toSign += path;
    const QByteArray signature =
        QMessageAuthenticationCode::hash(toSign,
                                         QByteArray::fromStdString(m_accessKeySecret),
                                         QCryptographicHash::Sha256)
            .toBase64();

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw LOGClientException("RequestError", "cannot create a transfer handle");

    std::unique_ptr<curl_slist, SlistDeleter> list;
    auto addHeader = [&list](const QByteArray& line) {
        curl_slist* l = curl_slist_append(list.get(), line.constData());
        if (l) {
            // curl_slist_append returns the head of the same list, so the old pointer is let go
            // without freeing; a plain reset would free the nodes just extended. On null the list
            // built so far stays owned.
            list.release();
            list.reset(l);
        }
    };
    addHeader("Content-Type: " + contentType);
    addHeader("Content-MD5: " + contentMd5);
    // An empty value removes the header, so libcurl does not wait for a "100 Continue" before
    // sending a larger body.
    addHeader("Expect:");
    for (const auto& h : logHeaders)
        addHeader(h.first + ": " + h.second);
    addHeader("Authorization: LOG " + QByteArray::fromStdString(m_accessKeyId) + ":" + signature);

    TransferState state;
    state.abortFlag = m_abortFlag;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to a host that the checks above have not seen, and the signature
    // covers this path alone. A 3xx answer therefore ends as an exception below.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which does not mix with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(m_timeoutSeconds));
    // With the default of 20 seconds, connecting may take 10 of them; with 5, both limits are 5.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::min(m_timeoutSeconds, 10)));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and makes no copy, so payload must stay unchanged until the
    // transfer ends. The size is given because compressed data can contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, payload.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &state);
    // Progress callbacks are off by default; without this line OnProgress would not run and the
    // abort flag would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        throw LOGClientException("Aborted", "the post was cancelled");
    if (rc != CURLE_OK) {
        std::string msg = curl_easy_strerror(rc);
        // The buffer starts empty and stays so when libcurl has no detail to add.
        if (errorBuffer[0])
            msg += std::string(": ") + errorBuffer;
        throw LOGClientException("RequestError", msg);
    }

    PostLogStoreLogsResponse response;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.header = state.headers;
    response.body = state.body;
    const auto rid = state.headers.find("x-log-requestid");
    if (rid != state.headers.end())
        response.requestId = rid->second;

    // libcurl reports an HTTP error status as CURLE_OK, so it has to be tested here.
    if (response.statusCode < 200 || response.statusCode >= 300) {
        std::string code = "HttpError" + std::to_string(response.statusCode);
        std::string message = state.body.substr(0, 512);
        // A body that is not a JSON object gives an empty object, and both lookups miss. The
        // message is then the first 512 bytes of the body, or a sentence with the status if the
        // body is empty: an empty 503 gives the code HttpError503.
        const QJsonObject err =
            QJsonDocument::fromJson(QByteArray::fromStdString(state.body)).object();
        if (err.value(QStringLiteral("errorCode")).isString())
            code = err.value(QStringLiteral("errorCode")).toString().toStdString();
        if (err.value(QStringLiteral("errorMessage")).isString())
            message = err.value(QStringLiteral("errorMessage")).toString().toStdString();
        if (message.empty())
            message = "the log service answered with status " + std::to_string(response.statusCode);
        throw LOGClientException(code, message);
    }
    return response;
}

} // namespace cloudlog
