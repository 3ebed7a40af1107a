/*
 * Runs one transfer through libcurl's multi-socket interface, with a Qt timer and socket notifiers
 * in place of a blocking loop. perform() adds the easy handle; libcurl then asks for a timeout
 * through TimerCallback() and for sockets to watch through SocketCallback(). When the timer or a
 * notifier fires, curl_multi_socket_action() moves the transfer on and checkFinished() looks for
 * its end, which is told by done() or aborted(). The shared state has no lock, so the object must
 * be used on its own thread.
 */
#include "CurlEasy.h"

#include <QSocketNotifier>
#include <QTimer>

CurlEasy::CurlEasy(QObject* parent)
    : QObject(parent)
{
    // Lets the result travel through queued connections.
    qRegisterMetaType<CURLcode>("CURLcode");
    m_handle = curl_easy_init();
    m_multi = curl_multi_init();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CurlEasy::onTimeout);

    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlEasy::SocketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlEasy::TimerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);

    curl_easy_setopt(m_handle, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl keeps the pointer, so the buffer is a member that lives as long as the handle.
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &CurlEasy::WriteCallback);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &CurlEasy::HeaderCallback);
    curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this);
    // libcurl calls the progress function only with this set to 0. That call also ends an aborted
    // transfer when no data arrives.
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &CurlEasy::ProgressCallback);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
}

CurlEasy::~CurlEasy()
{
    // The easy handle must leave the multi handle before either is cleaned up.
    if (m_running)
        curl_multi_remove_handle(m_multi, m_handle);
    m_running = false;
    removeNotifiers();
    curl_easy_cleanup(m_handle);
    curl_multi_cleanup(m_multi);
}

bool CurlEasy::set(CURLoption option, long value)
{
    return curl_easy_setopt(m_handle, option, value) == CURLE_OK;
}

bool CurlEasy::set(CURLoption option, const QString& value)
{
    // libcurl copies string options, so the temporary may end here. An option that keeps the
    // pointer instead, such as CURLOPT_POSTFIELDS, must not be set this way.
    const QByteArray bytes = value.toUtf8();
    return curl_easy_setopt(m_handle, option, bytes.constData()) == CURLE_OK;
}

bool CurlEasy::set(CURLoption option, const QUrl& value)
{
    const QByteArray bytes = value.toEncoded();
    return curl_easy_setopt(m_handle, option, bytes.constData()) == CURLE_OK;
}

void CurlEasy::setWriteFunction(DataFunction function)
{
    m_writeFunction = std::move(function);
}

void CurlEasy::setHeaderFunction(DataFunction function)
{
    m_headerFunction = std::move(function);
}

QString CurlEasy::errorString() const
{
    // The buffer has the detailed text of the latest run, as perform() clears it; the general text
    // for the code stands in when it is empty.
    if (m_errorBuffer[0])
        return QString::fromUtf8(m_errorBuffer);
    return QString::fromUtf8(curl_easy_strerror(m_result));
}

void CurlEasy::perform()
{
    if (m_running)
        return;
    m_result = CURLE_OK;
    m_abortRequested = false;
    m_errorBuffer[0] = 0;
    m_running = true;
    if (curl_multi_add_handle(m_multi, m_handle) != CURLM_OK) {
        m_running = false;
        m_result = CURLE_FAILED_INIT;
        // Emitted from the event loop, so perform() has returned before done() arrives.
        QTimer::singleShot(0, this, [this] { emit done(m_result); });
    }
}

void CurlEasy::abort()
{
    if (!m_running)
        return;
    // A handle may not be removed from the multi handle inside a callback, hence the flag;
    // checkFinished() emits aborted() afterwards.
    if (m_callbackDepth > 0) {
        // Inside one of libcurl's callbacks: let the transfer end itself at the next callback.
        m_abortRequested = true;
        return;
    }
    curl_multi_remove_handle(m_multi, m_handle);
    m_running = false;
    m_result = CURLE_ABORTED_BY_CALLBACK;
    m_timer->stop();
    removeNotifiers();
    emit aborted();
}

int CurlEasy::SocketCallback(CURL*, curl_socket_t socket, int what, void* user, void*)
{
    auto* self = static_cast<CurlEasy*>(user);
    SocketNotifiers& n = self->m_sockets[socket];
    // This can run under the activated signal of the same notifier, so it is silenced now and
    // deleted from the event loop.
    auto drop = [](QSocketNotifier*& notifier) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
            notifier = nullptr;
        }
    };
    if (what == CURL_POLL_REMOVE) {
        drop(n.read);
        drop(n.write);
        self->m_sockets.remove(socket);
        return 0;
    }
    // A socket has up to two notifiers: going from INOUT to IN keeps the reader and drops the
    // writer.
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !n.read) {
        n.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, self);
        connect(n.read, &QSocketNotifier::activated, self,
                [self, socket] { self->socketActivity(socket, CURL_CSELECT_IN); });
    } else if (!wantRead) {
        drop(n.read);
    }
    if (wantWrite && !n.write) {
        n.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, self);
        connect(n.write, &QSocketNotifier::activated, self,
                [self, socket] { self->socketActivity(socket, CURL_CSELECT_OUT); });
    } else if (!wantWrite) {
        drop(n.write);
    }
    return 0;
}

int CurlEasy::TimerCallback(CURLM*, long timeoutMs, void* user)
{
    auto* self = static_cast<CurlEasy*>(user);
    // -1 means no timeout. A timeout of 0 fires on a later turn of the event loop, not in this
    // call, as libcurl must not be re-entered from its callback.
    if (timeoutMs < 0)
        self->m_timer->stop();
    else
        self->m_timer->start(int(timeoutMs));
    return 0;
}

size_t CurlEasy::WriteCallback(char* data, size_t size, size_t count, void* user)
{
    auto* self = static_cast<CurlEasy*>(user);
    const size_t bytes = size * count;
    size_t taken = bytes;
    if (self->m_writeFunction)
        taken = self->m_writeFunction(data, bytes);
    // A count below bytes makes libcurl end the transfer with a write error, so 0 carries out a
    // pending abort.
    return self->m_abortRequested ? 0 : taken;
}

size_t CurlEasy::HeaderCallback(char* data, size_t size, size_t count, void* user)
{
    auto* self = static_cast<CurlEasy*>(user);
    const size_t bytes = size * count;
    size_t taken = bytes;
    if (self->m_headerFunction)
        taken = self->m_headerFunction(data, bytes);
    return self->m_abortRequested ? 0 : taken;
}

int CurlEasy::ProgressCallback(void* user, curl_off_t dlTotal, curl_off_t dlNow,
                               curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* self = static_cast<CurlEasy*>(user);
    if (!self->m_abortRequested)
        emit self->progress(qint64(dlTotal), qint64(dlNow), qint64(ulTotal), qint64(ulNow));
    // Read again after the signal, because a slot may have called abort().
    return self->m_abortRequested ? 1 : 0;
}

void CurlEasy::socketActivity(curl_socket_t socket, int event)
{
    int running = 0;
    // Tells abort() that libcurl is on the call stack.
    ++m_callbackDepth;
    curl_multi_socket_action(m_multi, socket, event, &running);
    --m_callbackDepth;
    checkFinished();
}

void CurlEasy::onTimeout()
{
    int running = 0;
    ++m_callbackDepth;
    curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
    --m_callbackDepth;
    checkFinished();
}

void CurlEasy::checkFinished()
{
    int pending = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &pending)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != m_handle)
            continue;
        // Copied first, because removing the handle makes msg invalid.
        const CURLcode result = msg->data.result;
        curl_multi_remove_handle(m_multi, m_handle);
        m_running = false;
        m_timer->stop();
        removeNotifiers();
        // A pending abort wins over the real result, even if the transfer completed first.
        // m_running is already false, so perform() is accepted again once the signal goes out.
        if (m_abortRequested) {
            m_result = CURLE_ABORTED_BY_CALLBACK;
            m_abortRequested = false;
            emit aborted();
        } else {
            m_result = result;
            emit done(result);
        }
        return;
    }
}

void CurlEasy::removeNotifiers()
{
    for (auto it = m_sockets.begin(); it != m_sockets.end(); ++it) {
        for (QSocketNotifier* n : {it->read, it->write}) {
            if (n) {
                n->setEnabled(false);
                n->deleteLater();
            }
        }
    }
    m_sockets.clear();
}
