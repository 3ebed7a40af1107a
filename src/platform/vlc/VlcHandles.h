#pragma once

// Owning handles for the libVLC objects the layer holds: each is released once, on every path,
// by the one who holds it. The layer's public headers hold them too, so this header names the
// libVLC types without including libVLC (the releases are in VlcHandles.cpp).

#include <memory>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_media_track_t;
struct libvlc_track_description_t;

struct VlcInstanceRelease {
    void operator()(libvlc_instance_t* instance) const;
};
struct VlcMediaRelease {
    void operator()(libvlc_media_t* m) const;
};
struct VlcPlayerRelease {
    void operator()(libvlc_media_player_t* p) const;
};
struct VlcTrackDescriptionRelease {
    void operator()(libvlc_track_description_t* list) const;
};

// An instance (libvlc_new).
using VlcInstanceRef = std::unique_ptr<libvlc_instance_t, VlcInstanceRelease>;
// A media reference (libvlc_media_new_*, and libvlc_media_player_get_media and the like give
// one to release).
using VlcMediaRef = std::unique_ptr<libvlc_media_t, VlcMediaRelease>;
// A media player (libvlc_media_player_new); releasing does not stop it.
using VlcPlayerRef = std::unique_ptr<libvlc_media_player_t, VlcPlayerRelease>;
// A track description list (libvlc_audio_get_track_description and the like).
using VlcTrackDescriptions = std::unique_ptr<libvlc_track_description_t, VlcTrackDescriptionRelease>;

// The track list of a media (libvlc_media_tracks_get), released with it.
class VlcMediaTracks
{
public:
    explicit VlcMediaTracks(libvlc_media_t* media);
    ~VlcMediaTracks();
    VlcMediaTracks(const VlcMediaTracks&) = delete;
    VlcMediaTracks& operator=(const VlcMediaTracks&) = delete;

    unsigned count() const { return m_tracks ? m_count : 0; }
    const libvlc_media_track_t* operator[](unsigned i) const { return m_tracks[i]; }

private:
    libvlc_media_track_t** m_tracks = nullptr;
    unsigned m_count = 0;
};
