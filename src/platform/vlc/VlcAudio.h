#pragma once

#include "VlcEnums.h"

#include <QList>
#include <QMap>
#include <QStringList>

class VlcMediaPlayer;

// Sound of a player: volume, channel mode and audio tracks.
//
// The volume and mute state set here are what is heard on every stream the player makes on the
// sound server, from its first sample. A desktop's sound server remembers the program's stream
// volume and mute and gives them to its next streams (PulseAudio's stream-restore, PipeWire
// alike): what an earlier run ended with, what the other engine set, or a mute left by a crash.
// libVLC's PulseAudio output hands a volume and mute set while it has no stream to the server
// with the next stream it makes, and the server leaves those alone: so both are set on every new
// libVLC player, and again as it is told to play (libVLC's stop lets go of the output and what
// was set on it, so a player that is to play is never stopped before). A later stream of the same output (a new output for a mode or a
// resume, a track switch) is made without them and gets what the server remembers: so each
// stream's volume and mute are set again as it starts, in a way the server remembers, and again
// before the player asks for a new output.
class VlcAudio
{
public:
    explicit VlcAudio(VlcMediaPlayer* player);

    int volume() const;           // percent, -1 without an audio output
    // 0 to 200; libVLC hands it to PulseAudio as the stream's volume (on PulseAudio's scale:
    // 50 is 1/8 of the amplitude, -18 dB; the FFmpeg-based engine's output uses the same).
    void setVolume(int percent);
    bool isMuted() const; // as set through setMute(), also while held muted
    void setMute(bool mute);
    // Muted for a moment by the player itself (see VlcMediaPlayer::quietSeekWhilePaused()); a
    // mute state set meanwhile is the one set again on release.
    void holdMuted();
    void releaseMuted();
    Vlc::AudioChannel channel() const;
    // The mode lives in the audio output, which starts a little after the media; a mode set
    // before is kept and applied once the output is there (see applyPending). Vlc::Unset plays
    // the media's own channels, Vlc::Mono the channels mixed into each.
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
    // The volume and mute state on the current libVLC player, before it plays (a new one).
    void putOnPlayer();
    // The player carries on with a new libVLC player: the volume and mute state set through
    // this object are set on it at once, the channel mode once its output is there.
    void playerReplaced();
    // libVLC started a sound output, or the player is about to ask for a new one: the volume and
    // mute state set again on the output's stream, so that the sound server keeps them for the
    // stream that follows.
    void settleOutput();
    // libVLC's sound output made a stream for the media: settleOutput(), and the output's channel
    // mode is told from now on.
    void outputStarted();

private:
    VlcMediaPlayer* m_player;
    Vlc::AudioChannel m_pendingChannel = Vlc::AudioChannelError;
    Vlc::AudioChannel m_carriedChannel = Vlc::AudioChannelError; // from the replaced player
    // Last values set, put on every new libVLC player and stream (AudioChannelError: never set);
    // until told, unchanged sound and no mute.
    int m_volume = 100;
    bool m_mute = false;
    bool m_held = false; // holdMuted() without releaseMuted() since, on the current libVLC player
    bool m_forced = false; // a mode other than Vlc::Unset asked of the current libVLC player
    bool m_outputStarted = false; // the current libVLC player's output made a stream for the media
    Vlc::AudioChannel m_channel = Vlc::AudioChannelError;
};
