#include "VlcAudio.h"
#include "VlcHandles.h"

#include "VlcMediaPlayer.h"

#include <vlc/vlc.h>

VlcAudio::VlcAudio(VlcMediaPlayer* player)
    : m_player(player)
{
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
        return m_mute == 1;
    return m_player->core() && libvlc_audio_get_mute(m_player->core()) == 1;
}

void VlcAudio::setMute(bool mute)
{
    m_mute = mute ? 1 : 0;
    if (m_player->core() && !m_held)
        libvlc_audio_set_mute(m_player->core(), mute ? 1 : 0);
}

void VlcAudio::holdMuted()
{
    if (m_held || m_mute == 1 || !m_player->core())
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
        libvlc_audio_set_mute(m_player->core(), m_mute == 1 ? 1 : 0);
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
    // Setting a mode restarts libVLC's sound output, even the mode it plays in. A new output just
    // after the start is started with no timing from the sound server yet, by the newest sound
    // written, and so plays what was written before that early (a quarter of a second at the
    // start of a file): the mode in use is left as it is.
    if (libvlc_audio_get_channel(core) != pending)
        libvlc_audio_set_channel(core, pending);
    if (libvlc_audio_get_channel(core) == pending)
        pending = Vlc::AudioChannelError;
}

void VlcAudio::mediaOpened()
{
    m_pendingChannel = Vlc::AudioChannelError;
}

void VlcAudio::playerReplaced()
{
    m_held = false;
    libvlc_media_player_t* core = m_player->core();
    if (!core)
        return;
    if (m_volume >= 0)
        libvlc_audio_set_volume(core, m_volume);
    if (m_mute >= 0)
        libvlc_audio_set_mute(core, m_mute);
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
