#pragma once

#include "VlcEnums.h"

#include <QList>
#include <QMap>
#include <QStringList>

class VlcMediaPlayer;

// Sound of a player: volume, channel mode and audio tracks.
class VlcAudio
{
public:
    explicit VlcAudio(VlcMediaPlayer* player);

    int volume() const;           // percent, -1 without an audio output
    void setVolume(int percent);  // 0 to 200
    bool isMuted() const; // as set through setMute(), also while held muted
    void setMute(bool mute);
    // Muted for a moment by the player itself (see VlcMediaPlayer::quietSeekWhilePaused()); a
    // mute state set meanwhile is the one set again on release.
    void holdMuted();
    void releaseMuted();
    Vlc::AudioChannel channel() const;
    // The mode lives in the audio output, which starts a little after the media; a mode set
    // before is kept and applied once the output is there (see applyPending).
    void setChannel(Vlc::AudioChannel channel);

    int track() const;            // id of the current track, -1 for none
    void setTrack(int id);
    int trackCount() const;       // entries of the track list, "Disable" included
    QList<int> trackIds() const;  // in libVLC's order, -1 ("Disable") included
    QStringList trackDescription() const;
    QMap<int, QString> tracks() const;

    // Called by the player on its thread while a media plays, and when a new one is opened.
    void applyPending();
    void mediaOpened();
    // The player carries on with a new libVLC player: the volume and mute state set through
    // this object are set on it at once, the channel mode once its output is there.
    void playerReplaced();

private:
    VlcMediaPlayer* m_player;
    Vlc::AudioChannel m_pendingChannel = Vlc::AudioChannelError;
    Vlc::AudioChannel m_carriedChannel = Vlc::AudioChannelError; // from the replaced player
    // Last values set, carried over to a new libVLC player (-1 / AudioChannelError: never set).
    int m_volume = -1;
    int m_mute = -1;
    bool m_held = false; // holdMuted() without releaseMuted() since, on the current libVLC player
    Vlc::AudioChannel m_channel = Vlc::AudioChannelError;
};
