#include "VlcInstance.h"

#include <QByteArray>
#include <QVector>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <strings.h>

#include <vlc/vlc.h>

namespace {

// An MRL may carry a user name, a password and tokens in its query: every address in a
// message loses them before the message goes anywhere.
void RedactAddresses(char* text)
{
    static const char kEnd[] = " \t\r\n'\"<>";
    char* p = text;
    while ((p = std::strstr(p, "://")) != nullptr) {
        char* start = p + 3;
        char* end = start + std::strcspn(start, kEnd);
        // User info: up to the last '@' before the path.
        char* authorityEnd = start + std::strcspn(start, "/?#");
        if (authorityEnd > end)
            authorityEnd = end;
        char* at = nullptr;
        for (char* q = start; q < authorityEnd; ++q) {
            if (*q == '@')
                at = q;
        }
        if (at) {
            const std::size_t cut = static_cast<std::size_t>(at + 1 - start);
            std::memmove(start, at + 1, std::strlen(at + 1) + 1);
            end -= cut;
        }
        // Query and fragment.
        char* query = start;
        while (query < end && *query != '?' && *query != '#')
            ++query;
        if (query < end) {
            std::memmove(query, end, std::strlen(end) + 1);
            end = query;
        }
        p = end;
    }
}

// A server's redirect may lead only to another network location: network media never reach
// local files (a "302 Location: file:///..." would otherwise open and play that file). libVLC
// offers no switch for this; its access loop logs the new location, which it then opens by
// the name it holds, before it opens anything. That name is the one the message carries, so
// a refused redirect is emptied here, and the loop gives up on a location without a scheme:
// the media fails to open, as for any server error.
void RefuseLocalRedirect(const char* fmt, va_list args)
{
    if (std::strcmp(fmt, "redirecting to: %s") != 0 && std::strcmp(fmt, "redirecting to %s") != 0)
        return;
    va_list copy;
    va_copy(copy, args);
    char* location = va_arg(copy, char*);
    va_end(copy);
    if (!location)
        return;
    const bool network = ::strncasecmp(location, "http://", 7) == 0 || ::strncasecmp(location, "https://", 8) == 0;
    if (network)
        return;
    qWarning("libvlc: a redirect to a location that is not a network one was refused");
    location[0] = '\0';
}

// Runs on whichever libVLC thread logs; touches nothing but the level and Qt's message log
// (and a refused redirect's location, above).
void LogCallback(void* data, int level, const libvlc_log_t*, const char* fmt, va_list args)
{
    auto* instance = static_cast<VlcInstance*>(data);
    if (level == LIBVLC_DEBUG && fmt)
        RefuseLocalRedirect(fmt, args);
    if (level < static_cast<int>(instance->logLevel()))
        return;
    char text[1024];
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(text, sizeof text, fmt, copy);
    va_end(copy);
    RedactAddresses(text);
    if (level >= LIBVLC_ERROR)
        qWarning("libvlc: %s", text);
    else
        qDebug("libvlc: %s", text);
}

} // namespace

VlcInstance::VlcInstance(const QStringList& args, QObject* parent)
    : QObject(parent)
{
    QVector<QByteArray> bytes;
    bytes.reserve(args.size());
    for (const QString& arg : args)
        bytes.append(arg.toLocal8Bit());
    QVector<const char*> argv;
    argv.reserve(bytes.size());
    for (const QByteArray& b : bytes)
        argv.append(b.constData());
    m_core.reset(libvlc_new(argv.size(), argv.constData()));
    if (m_core)
        libvlc_log_set(m_core.get(), &LogCallback, this);
}

VlcInstance::~VlcInstance()
{
    if (m_core) {
        libvlc_log_unset(m_core.get()); // before this object goes
        m_core.reset();
    }
}

void VlcInstance::setLogLevel(Vlc::LogLevel level)
{
    m_logLevel.store(level);
}

QString VlcInstance::version()
{
    return QString::fromUtf8(libvlc_get_version());
}
