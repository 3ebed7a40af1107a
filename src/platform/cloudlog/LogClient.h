#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cloudlog {

// One record of a log group: when, where from, under which topic, and ordered key/value pairs.
struct LogItem
{
    uint32_t timestamp = 0;
    std::string source;
    std::string topic;
    std::vector<std::pair<std::string, std::string>> contents;

    void PushBack(const std::string& key, const std::string& value)
    {
        contents.emplace_back(key, value);
    }
};

// Thrown by every failing call of the client: an error code and a human-readable message.
class LOGClientException : public std::runtime_error
{
public:
    LOGClientException(std::string errorCode, std::string message)
        : std::runtime_error(message), m_errorCode(std::move(errorCode)), m_message(std::move(message))
    {}
    const std::string& GetErrorCode() const { return m_errorCode; }
    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_errorCode;
    std::string m_message;
};

struct PostLogStoreLogsResponse
{
    long statusCode = 0;
    std::string requestId;
    std::map<std::string, std::string> header;
    std::string body;
};

class LOGClient
{
public:
    // host: "name[:port]" (HTTPS) or a full "https://..." / loopback "http://..." base address.
    LOGClient(const std::string& host, const std::string& accessKeyId,
              const std::string& accessKeySecret, int timeoutSeconds, const std::string& source,
              bool compress);
    ~LOGClient();

    LOGClient(const LOGClient&) = delete;
    LOGClient& operator=(const LOGClient&) = delete;

    // Posts the items as one log group; throws LOGClientException on any failure.
    PostLogStoreLogsResponse PostLogStoreLogs(const std::string& project, const std::string& logstore,
                                              const std::string& topic,
                                              const std::vector<LogItem>& items,
                                              const std::string& hashKey);

    // When the flag turns true, a running post ends with an exception (code "Aborted").
    void SetAbortFlag(const std::atomic<bool>* flag) { m_abortFlag = flag; }

    // Builds the JSON text of one log group (exposed for tests of the wire format).
    static std::string BuildLogGroupJson(const std::string& topic, const std::string& source,
                                         const std::string& hashKey,
                                         const std::vector<LogItem>& items);

private:
    std::string m_baseUrl;
    std::string m_accessKeyId;
    std::string m_accessKeySecret;
    int m_timeoutSeconds;
    std::string m_source;
    bool m_compress;
    const std::atomic<bool>* m_abortFlag = nullptr;
};

} // namespace cloudlog
