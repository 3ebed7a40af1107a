// The subtitles: files beside the media or added, the media's own tracks, and choices made while
// paused.
#include "QtVlcMedia.h"

#include "SubtitleSource.h"
#include "VlcHandles.h"
#include "VlcMedia.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcWidgetVideo.h"

#include <vlc/vlc.h>

#include <climits>

void QtVlcMedia::setMediaSubtitleFile(const QString& path)
{
    if (!vlcPlayer)
        return;
    pictureTrackWanted = -1; // a picture track still awaited is another choice now
    const quint64 serial = ++m_subtitleSerial;
    const int number = EmbeddedSubtitles::NumberOf(path);
    if (number >= 0) {
        // A track of the media: a picture track is selected in libVLC; a text track is read out
        // of the media off this thread, checked as a file is, and attached as a file when ready
        // (EmbeddedTrackPrepared).
        // As with a file, the subtitle shown stays until the text track is ready, and stays
        // chosen if the track is not shown.
        bool picture = false;
        for (const EmbeddedSubtitles::Track& track : qAsConst(m_lists.embedded))
            picture = picture || (track.number == number && track.picture);
        const bool reading = !m_embedded->pending().isEmpty();
        if (!reading)
            subtitleBeforeTrack = currentSubtitle;
        if (picture) {
            m_embedded->Cancel();
            if (!SelectPictureTrack(number))
                return;
            embeddedShown = path;
            if (!pictureTrackInStream) // its seek would end the track's drawing (ShowOwnTrackChoice)
                ShowChoiceWhilePaused();
        } else if (embeddedShown == path) {
            m_embedded->Cancel(); // shown already: a track read for a choice since is dropped
        } else if (m_embedded->pending() != path) {
            m_embedded->Request(GetMediaFilePath(), number);
        }
        m_lists.ChooseEmbedded(path, reading);
        currentSubtitle = path;
        return;
    }
    m_embedded->Cancel();
    embeddedShown.clear();
    if (!path.isEmpty()) {
        // libVLC reads the decoded and checked UTF-8 copy of the file, never the file itself;
        // a large file is prepared away from the window thread, and attached unless another
        // choice or media came meanwhile
        SubtitleSource::PrepareThen(
            path, this,
            [this, path, serial](const SubtitleSource::Prepared& prepared, const QString& copy) {
                if (serial != m_subtitleSerial || !vlcPlayer)
                    return;
                if (prepared.refused) {
                    emit SignalMediaSubtitleRefused(path, prepared.reason);
                    return;
                }
                if (copy.isEmpty()) {
                    // nothing is attached (the temporary folder is full or cannot be written),
                    // so nothing is chosen either
                    emit SignalMediaSubtitleRefused(path, QStringLiteral("its copy for libVLC cannot be written"));
                    return;
                }
                vlcPlayer->video()->setSubtitleFile(copy);
                m_lists.properties.insert(QStringLiteral("subtitle_select"), path);
                currentSubtitle = path;
                ShowChoiceWhilePaused();
            },
            true);
        return;
    }
    vlcPlayer->video()->setSubtitle(-1);
    m_lists.properties.insert(QStringLiteral("subtitle_select"), path);
    currentSubtitle = path;
}

void QtVlcMedia::setMediaSubtitleDelay(double delay)
{
    // libVLC counts the delay in microseconds, so tenths of a second are kept.
    if (vlcPlayer)
        vlcPlayer->video()->setSubtitleDelay(qRound64(delay * 1000000.0));
}

void QtVlcMedia::ShowChoiceWhilePaused()
{
    if (!vlcPlayer || vlcPlayer->state() != Vlc::Paused)
        return;
    // Sought to where it stands: libVLC decodes its way to the picture shown again, its input
    // reads the subtitle's cues on the way, and the picture comes with them. The place and the
    // pause stay as they are. Any new picture libVLC shows is the place's, and the one shown is
    // too: no frame is stepped, even where the place has no cue and the picture stays the same
    // (a step would leave libVLC drawing no subtitles on later paused seeks).
    if (videoWidget)
        videoWidget->beginSeek();
    vlcPlayer->setTime(vlcPlayer->time());
    vlcPlayer->forgoPausedSeekSteps();
}

QString QtVlcMedia::getVideoCurrentSubtitle()
{
    return vlcPlayer ? currentSubtitle : QString();
}

QVariantList QtVlcMedia::getVideoSubtitles()
{
    return m_lists.subtitles;
}

void QtVlcMedia::LoadNewSubtitleFile(const QString& path)
{
    if (path.isEmpty() || !vlcPlayer)
        return;
    AddCheckedSubtitle(path, &m_lists, &m_mediaSerial);
}

QStringList QtVlcMedia::getSupportedSubtitleSuffixes()
{
    // libVLC draws SubRip and WebVTT text as well as SSA/ASS.
    return QStringList{QStringLiteral("ass"), QStringLiteral("ssa"), QStringLiteral("srt"), QStringLiteral("vtt")};
}

void QtVlcMedia::InitVideoSubtitle()
{
    if (!vlcPlayer)
        return;
    ListEmbeddedTracks();
    const MediaTrackLists::SubtitleChoice choice =
        m_lists.RebuildSubtitles(FindSubtitleFile(GetMediaFilePath()));
    const int number = EmbeddedSubtitles::NumberOf(choice.show);
    if (number >= 0) {
        // whether it is a picture track is known once the tracks are read (EmbeddedTracksRead)
        if (m_embedded->probedPath() == GetMediaFilePath())
            ShowOwnTrackChoice(choice.show);
    } else if (choice.off)
        setMediaSubtitleFile(QString());
    else if (!choice.show.isEmpty())
        setMediaSubtitleFile(choice.show);
}

void QtVlcMedia::ListEmbeddedTracks()
{
    m_lists.ListEmbedded(m_embedded, GetMediaFilePath(), true);
}

void QtVlcMedia::EmbeddedTracksRead(const QString& mediaPath)
{
    // the list is built when the picture is known; tracks read after that are added to it
    if (!vlcPlayer || !videoKnown || mediaPath != GetMediaFilePath() || m_embedded->tracks().isEmpty())
        return;
    ListEmbeddedTracks();
    const MediaTrackLists::SubtitleChoice choice = m_lists.RebuildSubtitles(FindSubtitleFile(mediaPath));
    if (EmbeddedSubtitles::NumberOf(choice.show) >= 0)
        ShowOwnTrackChoice(choice.show);
}

void QtVlcMedia::ShowOwnTrackChoice(const QString& track)
{
    const bool shownBefore = embeddedShown == track;
    setMediaSubtitleFile(track);
    if (shownBefore || embeddedShown != track || !vlcPlayer || vlcPlayer->state() != Vlc::Playing)
        return;
    // A picture track the media's options chose, selected in libVLC as the media starts: libVLC
    // drops what it reads of a track while it is not selected, so the cues it read ahead before
    // (the first one, as a rule) are read again from the place shown.
    // Not in a transport stream: after any seek in one libVLC 3 draws none of its picture
    // subtitles for the rest of the play (DVB and PGS alike, its own seek as well as ours); its
    // track is drawn from its next cue on.
    VlcMedia* media = vlcPlayer->currentMedia();
    if (media && media->isLocalFile() && !timeUnknown && !vlcPlayer->isUntimed() && !pictureTrackInStream)
        vlcPlayer->setTime(int(qBound<qint64>(0, mediaCurrentPos(), INT_MAX)));
}

void QtVlcMedia::EmbeddedTrackPrepared(const QString& mediaPath, const QString& token,
                                       const SubtitleSource::Prepared& prepared)
{
    if (!vlcPlayer || mediaPath != GetMediaFilePath()
        || !m_lists.IsChosen(token))
        return; // another media or another choice since
    if (!prepared.ok() && !prepared.refused)
        return; // not read: nothing to show
    // libVLC reads the checked copy, never the track in the media
    const QString copy = prepared.refused ? QString() : SubtitleSource::WriteCopy(prepared);
    if (!copy.isEmpty() && vlcPlayer->video()->setSubtitleFile(copy)) {
        embeddedShown = token;
        currentSubtitle = token;
        ShowChoiceWhilePaused();
        return;
    }
    // not shown: the choice before it stays the media's, and the user is told of a track
    // refused for what it holds or whose copy cannot be written, as of a file
    m_lists.DropEmbeddedChoice(token);
    currentSubtitle = subtitleBeforeTrack;
    subtitleBeforeTrack.clear();
    emit SignalMediaSubtitleRefused(prepared.path, prepared.refused
                                                       ? prepared.reason
                                                       : QStringLiteral("its copy for libVLC cannot be written"));
}

// The media's own track list numbers its streams by their place; the player's list of subtitle
// streams (the media's in the media's order, before any file attached to it) by libVLC's stream
// id, which is the same number in most containers, but the packet id in a transport stream
// (.ts, .m2ts: 259 for the DVB track the media lists as 3). A transport stream's streams may
// also come after the start: the track is selected once libVLC has made it.
bool QtVlcMedia::SelectPictureTrack(int number)
{
    pictureTrackWanted = -1;
    VlcMedia* media = vlcPlayer->currentMedia();
    if (!media || !media->core() || !vlcPlayer->core())
        return false;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media->core(), &tracks);
    int mediaId = -1;
    for (unsigned i = 0, n = 0; i < count && mediaId < 0; ++i) {
        if (tracks[i]->i_type == libvlc_track_text && int(n++) == number)
            mediaId = tracks[i]->i_id;
    }
    if (tracks)
        libvlc_media_tracks_release(tracks, count);
    QList<int> ids; // the player's subtitle streams, in its order
    const VlcTrackDescriptions list(libvlc_video_get_spu_description(vlcPlayer->core()));
    for (const libvlc_track_description_t* t = list.get(); t; t = t->p_next) {
        if (t->i_id >= 0)
            ids.append(t->i_id);
    }
    const int id = ids.contains(mediaId) ? mediaId : number < ids.size() ? ids.at(number) : -1;
    pictureTrackInStream = id < 0 || id != mediaId;
    if (id < 0) {
        pictureTrackWanted = number; // not made yet
        return true;
    }
    vlcPlayer->video()->setSubtitle(id);
    return true;
}

QString QtVlcMedia::FindSubtitleFile(const QString& mediaPath)
{
    if (!vlcPlayer)
        return QString();
    return MediaTrackLists::FindSubtitleFile(mediaPath, getSupportedSubtitleSuffixes());
}
