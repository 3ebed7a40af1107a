#include "SafeInput.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

constexpr const char* kLocalProtocols = "file,crypto";
constexpr const char* kNetworkProtocols =
    "http,https,tls,tcp,udp,rtp,rtmp,rtmps,rtmpt,rtmpts,ffrtmphttp,httpproxy,hls,crypto";

using IoOpenFn = int (*)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**);

// 0 when a local name is a plain file (through any symlinks), else the error to give: a FIFO,
// a device or a socket could block an open or a read for good, where no time-out or abort
// reaches it, and a folder is no media.
int CheckPlainFile(const QByteArray& name)
{
    QByteArray path = name;
    if (path.startsWith("file:")) {
        path = path.mid(5);
        if (path.startsWith("//"))
            path = QFile::encodeName(QUrl::fromEncoded(name).toLocalFile());
    }
    struct stat st;
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return AVERROR(errno ? errno : ENOENT);
    return S_ISREG(st.st_mode) ? 0 : AVERROR(EINVAL);
}

IoOpenFn DefaultIoOpen()
{
    static const IoOpenFn fn = [] {
        AVFormatContext* ctx = avformat_alloc_context();
        const IoOpenFn f = ctx ? ctx->io_open : nullptr;
        avformat_free_context(ctx);
        return f;
    }();
    return fn;
}

// The protocol a URL names, looking through an encryption layer ("crypto+http://...").
QByteArray InnerProtocol(const char* url)
{
    QByteArray u(url);
    if (u.startsWith("crypto+") || u.startsWith("crypto:"))
        u = u.mid(7);
    const char* name = avio_find_protocol_name(u.constData());
    return name ? QByteArray(name) : QByteArray();
}

bool IsNetworkProtocol(const QByteArray& name)
{
    if (name.isEmpty() || name == "crypto")
        return false;
    const QList<QByteArray> names = QByteArray(kNetworkProtocols).split(',');
    return names.contains(name);
}

// The io_open hook for local inputs: what a local file names (a playlist's entries, a saved
// stream link) opens as local when it is a local file and as network media, with every check
// network media get, when it is a network location; anything else is refused.
int LocalIoOpen(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary** options)
{
    AVDictionary* local = nullptr;
    AVDictionary** opts = options ? options : &local;
    const QByteArray protocol = InnerProtocol(url);
    const bool network = IsNetworkProtocol(protocol);
    if (!network && protocol == "file") {
        if (const int refused = CheckPlainFile(QByteArray(url)))
            return refused;
    }
    av_dict_set(opts, "protocol_whitelist", network ? kNetworkProtocols : kLocalProtocols, 0);
    if (network) {
        const AVDictionaryEntry* entry = av_dict_get(*opts, "rw_timeout", nullptr, 0);
        const int64_t passed = entry ? std::strtoll(entry->value, nullptr, 10) : 0;
        AddConnectionOptions(opts, passed > 0 ? passed : kNetworkIoTimeoutUs);
    }
    const int ret = avio_open2(pb, url, flags, &s->interrupt_callback, opts);
    av_dict_free(&local);
    return ret;
}

} // namespace

int CheckedIoOpen(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary** options)
{
    AVDictionary* local = nullptr;
    AVDictionary** opts = options ? options : &local;
    // the time-out the demuxer passes on (its input's own); never none
    const AVDictionaryEntry* entry = av_dict_get(*opts, "rw_timeout", nullptr, 0);
    const int64_t passed = entry ? std::strtoll(entry->value, nullptr, 10) : 0;
    AddConnectionOptions(opts, passed > 0 ? passed : kNetworkIoTimeoutUs);
    const int ret = DefaultIoOpen()(s, pb, url, flags, opts);
    av_dict_free(&local);
    return ret;
}

const char* SystemCaFile()
{
    static const QByteArray file = [] {
        for (const char* candidate : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                                       "/etc/ssl/cert.pem"}) {
            if (QFileInfo::exists(QString::fromLatin1(candidate)))
                return QByteArray(candidate);
        }
        return QByteArray();
    }();
    return file.isEmpty() ? nullptr : file.constData();
}

void AddConnectionOptions(AVDictionary** options, int64_t ioTimeoutUs)
{
    av_dict_set(options, "tls_verify", "1", 0);
    if (const char* ca = SystemCaFile())
        av_dict_set(options, "ca_file", ca, 0);
    av_dict_set_int(options, "rw_timeout", ioTimeoutUs, 0);
}

QByteArray ResolveInput(const QString& input, bool* network)
{
    *network = false;
    // A local name as the file system's bytes (a name need not be valid UTF-8).
    if (QFileInfo::exists(input))
        return "file:" + QFile::encodeName(input);
    const QUrl url(input);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return "file:" + QFile::encodeName(url.toLocalFile());
    if (scheme.size() > 1) {
        *network = true;
        return input.toUtf8();
    }
    return "file:" + QFile::encodeName(input);
}

int OpenPlainFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st{};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int OpenSafeInput(const QByteArray& url, bool network, int (*interrupt)(void*), void* opaque,
                  AVFormatContext** out, int64_t ioTimeoutUs, LocalLinks links, AVIOContext* customIo)
{
    static std::once_flag once;
    std::call_once(once, [] { avformat_network_init(); });
    if (!network && url.startsWith("file:")) {
        // refused before anything opens it: opening a FIFO waits for a writer in the kernel
        if (const int refused = CheckPlainFile(url))
            return refused;
    }
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx)
        return AVERROR(ENOMEM);
    ctx->interrupt_callback.callback = interrupt;
    ctx->interrupt_callback.opaque = opaque;
    if (customIo && !network) {
        ctx->pb = customIo;
        ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", network ? kNetworkProtocols : kLocalProtocols, 0);
    if (network) {
        ctx->io_open = CheckedIoOpen;
        AddConnectionOptions(&opts, ioTimeoutUs > 0 ? ioTimeoutUs : kNetworkIoTimeoutUs);
    } else if (links == LocalLinks::MayNameNetwork) {
        ctx->io_open = LocalIoOpen;
        // the local file's own time-out, passed on to the network locations it names
        if (ioTimeoutUs > 0)
            av_dict_set_int(&opts, "rw_timeout", ioTimeoutUs, 0);
    }
    const int ret = avformat_open_input(&ctx, url.constData(), nullptr, &opts); // frees ctx on failure
    av_dict_free(&opts);
    if (ret < 0)
        return ret;
    *out = ctx;
    return 0;
}

} // namespace QtAV
