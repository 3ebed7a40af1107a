#pragma once

#include "AttachedFonts.h"
#include "PictureSubtitle.h"
#include "SubtitleSource.h"
#include "zvmedia_global.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The subtitle tracks inside a media file. Neither engine draws a text track of the media
// itself: its events are read out of the file, decoded and checked as a subtitle file is
// (SubtitleSource, SubtitleGuard), and the result is given to the engine as a file. Picture
// tracks (DVD, Blu-ray, DVB) are drawn by libVLC from the media; for the FFmpeg-based engine
// their packets are read out of the media (ReadPictures) and drawn by its subtitle filter.
//
// A track is named in the subtitle list and in the media's "subtitle_select" property by its
// Token(): "embedded:<number>", its number among the media's subtitle streams from 0.
namespace EmbeddedSubtitles {

struct Track
{
    int number = -1;       // among the media's subtitle streams, from 0
    QString title;         // the stream's title; may be empty
    QString language;      // the stream's language code as stored ("eng", "fre", ...); may be empty
    QString codec;         // "ass", "subrip", "dvd_subtitle", ...
    bool picture = false;  // drawn from pictures, not text
    bool isDefault = false; // flagged to be shown by default
};

// "embedded:<number>"
ZVMEDIA_EXPORT QString Token(int number);
// The number a token names; -1 for anything else (a file path, an empty string).
ZVMEDIA_EXPORT int NumberOf(const QString& token);

// The subtitle streams of a local media file, in their order; empty for a URL or a file that
// cannot be read. Reads the file's header only. With fonts, also the fonts the file carries for
// its subtitles (QtAV::ReadAttachedFonts, bounded); the other attachments are not read at all,
// nor are the fonts without. A cancelled read stops at once.
ZVMEDIA_EXPORT QList<Track> Probe(const QString& mediaPath, QList<QtAV::AttachedFont>* fonts = nullptr,
                                  const std::function<bool()>& cancelled = {});

// Reads a text track's events out of a local media file as an ASS script (ASS/SSA tracks) or a
// SubRip file (the other text tracks), decodes and checks it as a subtitle file. prepared.path
// is the name the text is kept under: "<media folder>/<media name>.<number + 1>.<ass|srt>".
// A picture track, a missing one or a cancelled read is not ok.
ZVMEDIA_EXPORT SubtitleSource::Prepared Prepare(const QString& mediaPath, int number,
                                                const std::function<bool()>& cancelled = {});

// Reads a picture track's packets (compressed) with their times out of a local media file, in
// time order, at most SubtitleLimits::kMaxPictureTrackBytes of them. Null for a text track, a
// missing one (status->reason says why) or a cancelled read; a track beyond the bound is
// refused (status->refused). status->path names the track as a file would be named:
// "<media folder>/<media name>.<number + 1>.sup".
ZVMEDIA_EXPORT std::shared_ptr<const QtAV::PictureTrack> ReadPictures(const QString& mediaPath, int number,
                                                                      SubtitleSource::Prepared* status,
                                                                      const std::function<bool()>& cancelled = {});

// An engine's reader of its media's tracks: lists them (Probe) and prepares one text track at a
// time (Prepare), both on the long reads' threads (LongReads::Pool()), and reports on the thread
// that owns it. A new request or Cancel() drops the one under way (a track's read stops at the
// next packet); a new listing drops the listing under way, and the reader's end drops both.
class ZVMEDIA_EXPORT Extractor : public QObject
{
    Q_OBJECT
public:
    explicit Extractor(QObject* parent = nullptr);
    ~Extractor() override;

    // Lists the tracks of a media; Probed() follows. Drops the tracks listed before.
    void StartProbe(const QString& mediaPath);
    // The media last listed and its tracks (empty until Probed()).
    QString probedPath() const { return m_probedPath; }
    QList<Track> tracks() const { return m_tracks; }
    // Whether a listing also reads the fonts the media carries (off at first), and the fonts of
    // the media last listed.
    void setReadFonts(bool read) { m_readFonts = read; }
    QList<QtAV::AttachedFont> fonts() const { return m_fonts; }

    void Request(const QString& mediaPath, int number);
    // As Request(), for an engine that draws picture tracks itself: a picture track's packets
    // are read (ReadPictures) and PicturesPrepared() follows; a text track is prepared as
    // Request() prepares it and Prepared() follows.
    void RequestTrack(const QString& mediaPath, int number);
    void Cancel();
    // The token being prepared; empty when none is.
    QString pending() const { return m_pendingToken; }

signals:
    void Probed(const QString& mediaPath);
    // The track asked for last is prepared (ok or not).
    void Prepared(const QString& mediaPath, const QString& token, const SubtitleSource::Prepared& prepared);
    // The picture track asked for last (RequestTrack) is read: track is null when it is not
    // (status.reason, status.refused).
    void PicturesPrepared(const QString& mediaPath, const QString& token,
                          std::shared_ptr<const QtAV::PictureTrack> track, const SubtitleSource::Prepared& status);

private:
    std::shared_ptr<std::atomic_bool> m_cancel;
    QString m_pendingToken;
    quint64 m_serial = 0;
    QString m_probedPath;
    QList<Track> m_tracks;
    quint64 m_probeSerial = 0;
    std::shared_ptr<std::atomic_bool> m_probeCancel;
    bool m_readFonts = false;
    QList<QtAV::AttachedFont> m_fonts;
};

} // namespace EmbeddedSubtitles

Q_DECLARE_METATYPE(SubtitleSource::Prepared)
Q_DECLARE_METATYPE(std::shared_ptr<const QtAV::PictureTrack>)
