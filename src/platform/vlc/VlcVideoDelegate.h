#pragma once

#include "VlcEnums.h"

#include <memory>

class VlcMediaPlayer;
class VlcVideoSink;

// What a player needs of the surface that shows its video.
class VlcVideoDelegate
{
public:
    virtual ~VlcVideoDelegate() = default;

    // Where libVLC writes the pictures; shared with the player while it plays.
    virtual std::shared_ptr<VlcVideoSink> videoSink() const = 0;
    // The player whose video is shown (null to detach); set by VlcMediaPlayer::setVideoWidget.
    virtual void setMediaPlayer(VlcMediaPlayer* player) = 0;
    // How the picture is fitted into the surface.
    virtual void setAspectRatio(Vlc::Ratio ratio) = 0;
    virtual Vlc::Ratio aspectRatio() const = 0;
    // After a seek while paused: whether the surface shows libVLC's picture of the place asked
    // for (1), a picture of another place or none new (0), or cannot tell yet (-1).
    virtual int seekPlaceShown() const = 0;
};
