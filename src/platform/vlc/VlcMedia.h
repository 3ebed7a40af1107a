#pragma once

#include "VlcEnums.h"
#include "VlcHandles.h"

#include <QObject>
#include <QStringList>

#include <memory>

class VlcInstance;

// A local file held open from a media's open on. Reads of it by name() reach the file that was
// opened, even after it was deleted or another file was moved into its name (libVLC reads on in
// the file it opened, and the engine's own reads of its key frames and time stamps must read the
// same one). Shared with the reads under way, so that the file stays open while they read it.
class VlcHeldFile
{
public:
    // Opens a plain file for reading; anything else is not held.
    explicit VlcHeldFile(const QString& path);
    ~VlcHeldFile();
    VlcHeldFile(const VlcHeldFile&) = delete;
    VlcHeldFile& operator=(const VlcHeldFile&) = delete;
    // The name that reads the file held (its descriptor in /proc/self/fd), or the path given
    // when it could not be held.
    QString name() const { return m_name; }

private:
    int m_fd = -1;
    QString m_name;
};

// A media location (local file or URL) for a player. The instance is its parent, so no media
// outlives the instance it was made for.
class VlcMedia : public QObject
{
    Q_OBJECT
public:
    VlcMedia(const QString& location, bool localFile, VlcInstance* instance);
    ~VlcMedia() override;

    libvlc_media_t* core() const { return m_core.get(); }
    // The location as it was given.
    QString currentLocation() const { return m_location; }
    bool isLocalFile() const { return m_localFile; }
    // A local file as it was when the media was made (see VlcHeldFile); null for a URL.
    std::shared_ptr<const VlcHeldFile> heldFile() const { return m_held; }
    // The name to read the media's own data by: the held file's, else the location.
    QString readName() const { return m_held ? m_held->name() : m_location; }

    // Attaches a file to be opened with the media when it starts (a subtitle or an audio file).
    // Must be called before the media is opened. Returns false when libVLC refused it.
    bool addSlave(Vlc::SlaveType type, const QString& path);
    QStringList slaves() const { return m_slaves; }

private:
    VlcMediaRef m_core;
    QString m_location;
    bool m_localFile = false;
    std::shared_ptr<const VlcHeldFile> m_held;
    QStringList m_slaves;
};
