#pragma once

// Owning handles for the libVLC objects the layer's sources take for a while: each is released
// once, on every path, by the one who holds it.

#include <vlc/vlc.h>

#include <memory>

struct VlcMediaRelease {
    void operator()(libvlc_media_t* m) const { libvlc_media_release(m); }
};
struct VlcPlayerRelease {
    void operator()(libvlc_media_player_t* p) const { libvlc_media_player_release(p); }
};
struct VlcTrackDescriptionRelease {
    void operator()(libvlc_track_description_t* list) const { libvlc_track_description_list_release(list); }
};

// A media reference (libvlc_media_player_get_media and the like give one to release).
using VlcMediaRef = std::unique_ptr<libvlc_media_t, VlcMediaRelease>;
using VlcPlayerRef = std::unique_ptr<libvlc_media_player_t, VlcPlayerRelease>;
// A track description list (libvlc_audio_get_track_description and the like).
using VlcTrackDescriptions = std::unique_ptr<libvlc_track_description_t, VlcTrackDescriptionRelease>;

// The track list of a media (libvlc_media_tracks_get), released with it.
class VlcMediaTracks
{
public:
    explicit VlcMediaTracks(libvlc_media_t* media)
    {
        if (media)
            m_count = libvlc_media_tracks_get(media, &m_tracks);
    }
    ~VlcMediaTracks()
    {
        if (m_tracks)
            libvlc_media_tracks_release(m_tracks, m_count);
    }
    VlcMediaTracks(const VlcMediaTracks&) = delete;
    VlcMediaTracks& operator=(const VlcMediaTracks&) = delete;

    unsigned count() const { return m_tracks ? m_count : 0; }
    const libvlc_media_track_t* operator[](unsigned i) const { return m_tracks[i]; }

private:
    libvlc_media_track_t** m_tracks = nullptr;
    unsigned m_count = 0;
};
