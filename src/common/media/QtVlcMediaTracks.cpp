// The streams of the started media as libVLC makes them: a transport stream's sound and subtitle
// streams may come after libVLC reports the start (it reads the program's table as it plays, on
// a busy processor up to seconds later), so the audio-track list and the choices waiting for a
// track follow libVLC's reports of new streams.
#include "QtVlcMedia.h"

#include "VlcMediaPlayer.h"

void QtVlcMedia::StreamsChanged()
{
    if (!vlcPlayer || !m_requests.started() || m_requests.hasLateStops())
        return;
    // A stop or the end drops the streams too: the list of the media that played stays.
    const Vlc::State state = vlcPlayer->state();
    if (state != Vlc::Playing && state != Vlc::Paused)
        return;
    if (pictureTrackWanted >= 0)
        SelectPictureTrack(pictureTrackWanted);
    const QVector<int> before = audioIds;
    InitAudioTrack();
    if (audioIds == before)
        return;
    if (storedTrackWanted)
        ApplyStoredAudioTrack();
    emit SignalMediaTracksChanged();
}
