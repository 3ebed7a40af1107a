#pragma once

#include "EmbeddedSubtitles.h"
#include "zvmedia_global.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// What every engine keeps for the media it plays besides the player itself: the audio-track
// list, the subtitle list and the media's property map, with the rules that fill the subtitle
// list (the file beside the media and the files the user loaded for it before).
//
// Track entry: {"title": QString, "id": value that selects the track}.
// Subtitle entry: {"title": file name, "path": path as found or given}; a track of the media
// itself: {"title": its title (may be empty), "path": its token (EmbeddedSubtitles::Token),
// "embedded": its number, "language": its language code (may be empty), "picture": whether it
// is drawn from pictures}.
// Property keys used here: "subtitle_select" (chosen file or track token; present and empty =
// subtitles off) and "subtitle_list" (the loaded files, joined by ";").
class ZVMEDIA_EXPORT MediaTrackLists
{
public:
    QVariantList audioTracks;
    QVariantList subtitles;
    QVariantMap properties;
    // The media's own subtitle tracks the engine can show, listed before the files.
    QList<EmbeddedSubtitles::Track> embedded;

    // What to show at the start of a media.
    struct SubtitleChoice
    {
        bool off = false; // the user switched subtitles off for this media
        QString show;     // the file or track token to show; empty = leave the engine's subtitle as it is
    };

    static QVariantMap TrackEntry(const QString& title, const QVariant& id);
    static QVariantMap SubtitleEntry(const QString& path);
    static QVariantMap EmbeddedEntry(const EmbeddedSubtitles::Track& track);

    // "<folder>/<complete base name>.<suffix>" of the media for the first suffix, in order,
    // at which a file exists; empty when none does.
    static QString FindSubtitleFile(const QString& mediaPath, const QStringList& suffixes);

    // The subtitle list for a media and the subtitle to show at its start, from the media's own
    // tracks, the file found beside it (may be empty) and the media's properties. With nothing
    // chosen before, the file beside the media is shown, else the track flagged as default.
    // Changes nothing.
    static QVariantList BuildSubtitleList(const QString& automaticFile,
                                          const QVariantMap& properties,
                                          SubtitleChoice* choice,
                                          const QList<EmbeddedSubtitles::Track>& embedded = {});

    // Rebuilds the subtitle list from the automatic file and the kept properties; returns the
    // subtitle to show.
    SubtitleChoice RebuildSubtitles(const QString& automaticFile);

    // Lists the media's own tracks as the reader read them for the media played now: all of
    // them, or its text tracks only; none when it read another media or there is no reader.
    void ListEmbedded(const EmbeddedSubtitles::Extractor* reader, const QString& mediaPath, bool withPictures);

    // Whether the subtitle chosen for the media is still this file or track token.
    bool IsChosen(const QString& token) const;

    // Records a track of the media as the subtitle chosen while its text is read out. The choice
    // it replaces is kept to be put back should the track not be shown; while another track
    // chosen is still being read (reading), the choice kept before that one stays kept.
    void ChooseEmbedded(const QString& token, bool reading);
    // The track chosen is not shown (refused for what it holds, or its copy not written): the
    // choice before it is the media's choice again (none for a track chosen at the media's
    // start), and the track is not shown on its own again for this media.
    void DropEmbeddedChoice(const QString& token);
    // A new media: nothing chosen before, no track refused.
    void ForgetEmbeddedChoices();

    // Adds a subtitle file the user chose and writes "subtitle_list" (all listed paths, in
    // order). Returns false, changing nothing, when the list holds the same file already.
    bool AddSubtitle(const QString& path);

private:
    bool m_hadChoiceBefore = false; // "subtitle_select" was present before the track was chosen
    QString m_choiceBefore;
    QStringList m_dropped; // tracks of this media that were not shown
};
