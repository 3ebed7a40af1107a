#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <curl/curl.h>

#include <functional>

Q_DECLARE_METATYPE(CURLcode)

class QSocketNotifier;
class QTimer;

// One libcurl easy handle driven by the Qt event loop of the thread that owns it: perform()
// starts the transfer and returns at once; progress, done and aborted arrive as signals.
class CurlEasy : public QObject
{
    Q_OBJECT
public:
    // Receives a block of data; returns the number of bytes taken (fewer ends the transfer).
    using DataFunction = std::function<size_t(char* data, size_t size)>;

    explicit CurlEasy(QObject* parent = nullptr);
    ~CurlEasy() override;

    CURL* handle() const { return m_handle; }

    template <typename T>
    bool set(CURLoption option, T value)
    {
        return curl_easy_setopt(m_handle, option, value) == CURLE_OK;
    }
    bool set(CURLoption option, long value);
    bool set(CURLoption option, const QString& value);
    bool set(CURLoption option, const QUrl& value);

    void setWriteFunction(DataFunction function);
    void setHeaderFunction(DataFunction function);

    // Starts the transfer on the event loop; does nothing while one runs.
    void perform();
    // Ends a running transfer; aborted() follows (at once, or after the current callback).
    void abort();
    bool isRunning() const { return m_running; }
    // libcurl's result of the last finished transfer (CURLE_OK before any).
    CURLcode result() const { return m_result; }
    QString errorString() const;

signals:
    void progress(qint64 downloadTotal, qint64 downloadNow, qint64 uploadTotal, qint64 uploadNow);
    void done(CURLcode result);
    void aborted();

private:
    static int SocketCallback(CURL*, curl_socket_t socket, int what, void* user, void* socketData);
    static int TimerCallback(CURLM*, long timeoutMs, void* user);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* user);
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* user);
    static int ProgressCallback(void* user, curl_off_t dlTotal, curl_off_t dlNow,
                                curl_off_t ulTotal, curl_off_t ulNow);

    void socketActivity(curl_socket_t socket, int event);
    void onTimeout();
    void checkFinished();
    void removeNotifiers();

    struct SocketNotifiers
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    CURL* m_handle = nullptr;
    CURLM* m_multi = nullptr;
    QTimer* m_timer = nullptr;
    QHash<curl_socket_t, SocketNotifiers> m_sockets;
    DataFunction m_writeFunction;
    DataFunction m_headerFunction;
    bool m_running = false;
    bool m_abortRequested = false;
    int m_callbackDepth = 0;
    CURLcode m_result = CURLE_OK;
    char m_errorBuffer[CURL_ERROR_SIZE] = {0};
};
