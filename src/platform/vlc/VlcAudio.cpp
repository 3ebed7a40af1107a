#include "VlcAudio.h"
#include "VlcHandles.h"

#include "VlcMediaPlayer.h"

#include <vlc/vlc.h>

namespace {

// Whether the sound track playing has one channel (as the media tells it).
bool OneChannelTrack(libvlc_media_player_t* core)
{
    const int id = libvlc_audio_get_track(core);
    const VlcMediaRef media(libvlc_media_player_get_media(core));
    if (id < 0 || !media)
        return false;
    const VlcMediaTracks tracks(media.get());
    for (unsigned i = 0; i < tracks.count(); ++i) {
        if (tracks[i]->i_type == libvlc_track_audio && tracks[i]->i_id == id)
            return tracks[i]->audio->i_channels == 1;
    }
    return false;
}

// The sound server keeps a stream's volume for the program's next stream only when it changes,
// and its mute once it was set with a change of the volume or mute: the mute as it is, then the
// volume one percent off and back (for a moment too short to hear).
void SetKept(libvlc_media_player_t* core, int volume, bool mute)
{
    libvlc_audio_set_mute(core, mute ? 1 : 0);
    libvlc_audio_set_volume(core, volume < 200 ? volume + 1 : volume - 1);
    libvlc_audio_set_volume(core, volume);
}

} // namespace

VlcAudio::VlcAudio(VlcMediaPlayer* player)
    : m_player(player)
{
    putOnPlayer();
}

int VlcAudio::volume() const
{
    return m_player->core() ? libvlc_audio_get_volume(m_player->core()) : -1;
}

void VlcAudio::setVolume(int percent)
{
    m_volume = qBound(0, percent, 200);
    if (m_player->core())
        libvlc_audio_set_volume(m_player->core(), m_volume);
}

bool VlcAudio::isMuted() const
{
    if (m_held)
        return m_mute;
    return m_player->core() && libvlc_audio_get_mute(m_player->core()) == 1;
}

void VlcAudio::setMute(bool mute)
{
    m_mute = mute;
    if (m_player->core() && !m_held)
        libvlc_audio_set_mute(m_player->core(), mute ? 1 : 0);
}

void VlcAudio::holdMuted()
{
    if (m_held || m_mute || !m_player->core())
        return;
    m_held = true;
    libvlc_audio_set_mute(m_player->core(), 1);
}

void VlcAudio::releaseMuted()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_player->core())
        libvlc_audio_set_mute(m_player->core(), m_mute ? 1 : 0);
}

Vlc::AudioChannel VlcAudio::channel() const
{
    if (!m_player->core())
        return Vlc::AudioChannelError;
    return static_cast<Vlc::AudioChannel>(libvlc_audio_get_channel(m_player->core()));
}

void VlcAudio::setChannel(Vlc::AudioChannel channel)
{
    if (!m_player->core())
        return;
    m_channel = channel;
    m_pendingChannel = channel;
    m_carriedChannel = Vlc::AudioChannelError;
    applyPending();
}

void VlcAudio::applyPending()
{
    libvlc_media_player_t* core = m_player->core();
    if (!core)
        return;
    Vlc::AudioChannel& pending =
        m_pendingChannel != Vlc::AudioChannelError ? m_pendingChannel : m_carriedChannel;
    if (pending == Vlc::AudioChannelError)
        return;
    // The media's own channels: what every new libVLC player starts with (its output hands the
    // sound server as many channels as the media has, and the server mixes them for its
    // speakers). Only a mode asked of this player before is undone; asking for the unset mode
    // again would restart the output for nothing.
    if (pending == Vlc::Unset) {
        if (m_forced) {
            settleOutput();
            if (libvlc_audio_set_channel(core, Vlc::Unset) != 0)
                return; // no output yet: tried again as the media plays
            m_forced = false;
        }
        pending = Vlc::AudioChannelError;
        return;
    }
    // Setting a mode restarts libVLC's sound output, even the mode it plays in. A new output just
    // after the start is started with no timing from the sound server yet, by the newest sound
    // written, and so plays what was written before that early (a quarter of a second at the
    // start of a file): the mode in use is left as it is.
    // The stereo mode is what libVLC plays a sound of two channels in unasked, and a sound of
    // one channel plays as it would (it has no stereo mode, unset, 0, and setting it restarted
    // the output all the same, which dropped the sound of a media whose track starts silent up
    // to a second into it): nothing to set, unless another mode was asked of this player. A
    // sound of more channels plays them, unset; until its output is there libVLC tells a mode
    // whatever the media, and the stereo mode set then is lost (a film of six channels opened
    // with six in one start and was mixed to two in another). So the stereo mode waits for the
    // output, stays to apply while the output tells it, and is set once the output tells another
    // (a media's own channel count is no guide: MP4 tells two for a sound of six).
    if (pending == Vlc::Stereo && !m_forced) {
        if (!m_outputStarted)
            return; // a mode set before the output is there is not applied to a sound of more channels
        const int playing = libvlc_audio_get_channel(core);
        if (playing == Vlc::Stereo)
            return;
        if (playing == Vlc::Unset && OneChannelTrack(core)) {
            pending = Vlc::AudioChannelError;
            return;
        }
    }
    if (libvlc_audio_get_channel(core) != pending) {
        settleOutput();
        if (libvlc_audio_set_channel(core, pending) == 0)
            m_forced = true;
    }
    if (libvlc_audio_get_channel(core) == pending)
        pending = Vlc::AudioChannelError;
}

void VlcAudio::mediaOpened()
{
    m_pendingChannel = Vlc::AudioChannelError;
    m_outputStarted = false;
}

void VlcAudio::outputStarted()
{
    m_outputStarted = true;
    settleOutput();
}

void VlcAudio::putOnPlayer()
{
    // the output has no stream yet: libVLC hands both to the sound server with the first
    if (libvlc_media_player_t* core = m_player->core()) {
        libvlc_audio_set_volume(core, m_volume);
        libvlc_audio_set_mute(core, m_mute ? 1 : 0);
    }
}

void VlcAudio::settleOutput()
{
    if (libvlc_media_player_t* core = m_player->core())
        SetKept(core, m_volume, m_held || m_mute);
}

void VlcAudio::playerReplaced()
{
    m_held = false;
    m_forced = false;
    m_outputStarted = false;
    putOnPlayer();
    if (!m_player->core())
        return;
    // A mode still waiting for an output stays the one to apply.
    if (m_pendingChannel == Vlc::AudioChannelError)
        m_carriedChannel = m_channel;
}

int VlcAudio::track() const
{
    return m_player->core() ? libvlc_audio_get_track(m_player->core()) : -1;
}

void VlcAudio::setTrack(int id)
{
    m_player->wakeVideo();
    if (m_player->core())
        libvlc_audio_set_track(m_player->core(), id);
}

int VlcAudio::trackCount() const
{
    return m_player->core() ? qMax(0, libvlc_audio_get_track_count(m_player->core())) : 0;
}

QMap<int, QString> VlcAudio::tracks() const
{
    QMap<int, QString> map;
    if (!m_player->core())
        return map;
    const VlcTrackDescriptions list(libvlc_audio_get_track_description(m_player->core()));
    for (const libvlc_track_description_t* t = list.get(); t; t = t->p_next)
        map.insert(t->i_id, QString::fromUtf8(t->psz_name));
    return map;
}

QList<int> VlcAudio::trackIds() const
{
    QList<int> ids;
    if (!m_player->core())
        return ids;
    const VlcTrackDescriptions list(libvlc_audio_get_track_description(m_player->core()));
    for (const libvlc_track_description_t* t = list.get(); t; t = t->p_next)
        ids.append(t->i_id);
    return ids;
}

QStringList VlcAudio::trackDescription() const
{
    QStringList names;
    if (!m_player->core())
        return names;
    const VlcTrackDescriptions list(libvlc_audio_get_track_description(m_player->core()));
    for (const libvlc_track_description_t* t = list.get(); t; t = t->p_next)
        names.append(QString::fromUtf8(t->psz_name));
    return names;
}
