#include "VlcMedia.h"

#include "VlcInstance.h"

#include <QFile>
#include <QUrl>

#include <vlc/vlc.h>

#include "VlcPrivate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

VlcHeldFile::VlcHeldFile(const QString& path)
    : m_name(path)
{
    // not blocking: a FIFO put in the name since would wait for a writer
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st{};
    if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0)
        m_name = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

VlcHeldFile::~VlcHeldFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

VlcMedia::VlcMedia(const QString& location, bool localFile, VlcInstance* instance)
    : QObject(instance)
    , m_location(location)
    , m_localFile(localFile)
{
    if (!instance || !instance->core())
        return;
    if (localFile) {
        // held before libVLC opens it
        const QUrl asUrl(location, QUrl::TolerantMode);
        const bool fileUrl = asUrl.isValid() && asUrl.scheme().size() > 1 && asUrl.isLocalFile();
        m_held = std::make_shared<VlcHeldFile>(fileUrl && !QFile::exists(location) ? asUrl.toLocalFile() : location);
    }
    // A location without a scheme is a path, even when no file is there (libVLC would take it
    // for a network address otherwise).
    const QUrl url(location, QUrl::TolerantMode);
    const bool hasScheme = url.isValid() && url.scheme().size() > 1;
    if ((localFile && !(hasScheme && url.isLocalFile())) || !hasScheme)
        m_core.reset(libvlc_media_new_path(instance->core(), QFile::encodeName(location).constData()));
    else
        m_core.reset(libvlc_media_new_location(instance->core(), location.toUtf8().constData()));
}

VlcMedia::~VlcMedia() = default;

bool VlcMedia::addSlave(Vlc::SlaveType type, const QString& path)
{
    if (!m_core || path.isEmpty())
        return false;
    const QByteArray uri = VlcLocationUri(path);
    // priority 4: chosen by the user, so libVLC selects it when the media starts
    if (libvlc_media_slaves_add(m_core.get(), static_cast<libvlc_media_slave_type_t>(type), 4,
                                uri.constData()) != 0)
        return false;
    m_slaves.append(path);
    return true;
}

// A local path becomes a file: URI; anything with a scheme is taken as it is.
QByteArray VlcLocationUri(const QString& path)
{
    const QUrl url(path, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url.toEncoded();
    return QUrl::fromLocalFile(path).toEncoded();
}
