#pragma once

#include "VlcEnums.h"
#include "VlcHandles.h"

#include <QObject>
#include <QStringList>

class VlcInstance;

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

    // Attaches a file to be opened with the media when it starts (a subtitle or an audio file).
    // Must be called before the media is opened. Returns false when libVLC refused it.
    bool addSlave(Vlc::SlaveType type, const QString& path);
    QStringList slaves() const { return m_slaves; }

private:
    VlcMediaRef m_core;
    QString m_location;
    bool m_localFile = false;
    QStringList m_slaves;
};
