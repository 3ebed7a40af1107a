/*
 * Gives each libVLC object back with the release call of its kind when its handle lets go.
 */
#include "VlcHandles.h"

#include <vlc/vlc.h>

void VlcInstanceRelease::operator()(libvlc_instance_t* instance) const
{
    libvlc_release(instance);
}

void VlcMediaRelease::operator()(libvlc_media_t* m) const
{
    libvlc_media_release(m);
}

void VlcPlayerRelease::operator()(libvlc_media_player_t* p) const
{
    libvlc_media_player_release(p);
}

void VlcTrackDescriptionRelease::operator()(libvlc_track_description_t* list) const
{
    libvlc_track_description_list_release(list);
}

VlcMediaTracks::VlcMediaTracks(libvlc_media_t* media)
{
    // For a null media m_tracks stays null, so count() is 0 and the destructor releases nothing.
    if (media)
        m_count = libvlc_media_tracks_get(media, &m_tracks);
}

VlcMediaTracks::~VlcMediaTracks()
{
    if (m_tracks)
        libvlc_media_tracks_release(m_tracks, m_count);
}
