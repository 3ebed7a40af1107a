#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AVListManager;
class BaseMedia;

// The one owner of playback on the player surface. It holds the engine, knows what playback is
// doing (an explicit state and whether a media is open), numbers each step, writes what happens
// to each file into the playlist and keeps the incognito rule. The surface turns the user's
// requests and the engine's reports into calls here and shows the state it announces: the page
// (home, audio or video) follows it.
//
// The state is that of the latest request: Opening from the moment the engine is asked to play
// until it reports the start (Playing) or a failure (Failed); Playing and Paused while the started
// media plays or pauses; Idle once it stopped or ended, or when the user stopped the opening.
// A media stays open (shown) while a new one is opening; it closes at a stop, an end or a
// failure. While it plays it may wait for data (a network stream that runs short), as its
// engine tells; a stop, an end, a failure or a new open ends the wait. A stop while a media opens gives the opening up at once: a media being replaced
// closes with it, and a start the engine still reports for a request given up is refused.
class PlaybackOwner : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Opening,
        Playing,
        Paused,
        Failed,
    };
    Q_ENUM(State)

    // Takes the engine (deleted with the owner); the store is the playlist's and outlives it.
    PlaybackOwner(BaseMedia* engine, AVListManager* store, QObject* parent);
    ~PlaybackOwner() override;

    BaseMedia* Engine() const { return m_engine; }
    State GetState() const { return m_state; }
    // A media started and has not stopped, ended or failed since.
    bool IsOpen() const { return m_open; }
    // The open media was started as a video (its "is_video" option).
    bool IsVideoOpen() const { return m_open && m_openVideo; }
    // The engine's media while one is open, else empty.
    QString OpenPath() const;
    // The media asked for and not started yet (empty unless Opening).
    QString OpeningPath() const { return m_openingPath; }
    // Every open, start, stop, end and failure takes a new number: what a start schedules acts
    // only while its number is still the current one.
    quint64 Serial() const { return m_serial; }
    // The furthest position the current media reached, and the length the engine reported for it
    // (0 while unknown).
    qint64 FurthestPosition() const { return m_maxPosReached; }
    qint64 EngineLength() const { return m_engineLength; }
    // The place the clock shows is one the user saw: the open media is sound, or a video that
    // painted a picture since it was asked for. Until then a stop or a failure keeps the place
    // recorded before (the place it was opened at).
    bool PlaceShown() const;
    // The engine knows no time of the media shown (until the next start): its place cannot be
    // told, and the place recorded before stays.
    bool TimeUnknown() const { return m_timeUnknown; }

    // The incognito rule: while the record av_private is on, nothing enters the playlist.
    static bool Incognito();
    void AddToPlaylist(const QStringList& paths);
    void AddToPlaylist(const QString& path, const QVariantMap& options);

    // Requests.
    // Asks the engine to play path: the state becomes Opening.
    void Open(const QString& path, const QVariantMap& options);
    // What a stop did.
    enum class StopResult
    {
        None,      // nothing was open or opening
        Asked,     // the open media is stopping; the engine reports its stop
        Cancelled, // the first open was given up; nothing was shown
        Closed,    // the opening was given up and the media it was replacing closed at once
    };
    // A user stop: the opening request is given up, then the open media is stopped. shownPos is
    // the position the surface shows, recorded for a media that closes at once.
    StopResult Stop(qint64 shownPos);
    // The open media waits for data, and no new one is opening.
    bool IsWaiting() const { return m_waiting; }
    // A media is open or opening: there is something a stop would end.
    bool IsActive() const { return m_open || m_state == State::Opening; }
    // Pauses the open media.
    void Pause();

    // Engine reports, in the order the surface receives them.
    // A start; false (nothing changes) when the request already failed or was given up (the
    // state is then Failed or Idle; the engine is told to stop a media given up). length is the
    // engine's length of the media (not positive while unknown).
    bool Started(bool isVideo, qint64 length);
    // A new open replaced the open media oldPath, which stopped at pos: its place is recorded.
    void Replaced(const QString& oldPath, qint64 pos);
    void PauseChanged(bool paused);
    void LengthKnown(qint64 length);
    // The engine's report that it knows no time of the open media (or knows it again).
    void TimeUnknownChanged(bool unknown);
    // The engine's report that the open media waits for data (or has enough again). Taken
    // while it plays or pauses; the state is announced on a change.
    void WaitingChanged(bool waiting);
    // The open media turned out to have a picture (it started as sound, or before its streams
    // were known): it shows as a video from now on.
    void VideoKnown();
    // A position report; shownPos is the position the surface shows (recorded now and then).
    void PositionReported(qint64 ms, qint64 shownPos);
    // The open media stopped at pos (negative: the media could not be read).
    void Stopped(const QString& path, qint64 pos);
    // The media played to its end.
    void Ended(const QString& path);
    // A failure: the path that failed (the one asked for when the engine already dropped it);
    // an opening request becomes Failed.
    QString Failed();
    // After a failure, nothing is open any more.
    void Closed();

    // The playlist's record of the files.
    void RecordPosition(const QString& path, qint64 pos, int state);
    // The open media's position and state (a stop, a pause, or now and then while it plays).
    void RecordOpenPosition(qint64 pos, int state);
    // The media shown closed at pos as another opened: its place, unless its place is not known
    // (then the one recorded before stays).
    void RecordShownPosition(const QString& path, qint64 pos);
    void RecordState(const QString& path, int state);
    void RecordDuration(const QString& path, qint64 ms, bool isVideo);
    void RecordInvalid(const QString& path);
    // The engine's per-file choices, under the engine's own path whatever is open.
    void RecordDisplayChoice();
    void RecordAudioChoice();
    // Once the engine matched an audio track stored by an earlier version as a libVLC id, its
    // place is stored instead.
    void RecordMatchedAudioTrack();
    void RecordSubtitleChoice();

signals:
    void SignalStateChanged(PlaybackOwner::State state);

private:
    void SetState(State state);
    void SetOpen(bool open);
    // Forgets a wait for data without announcing it (the caller announces its own change).
    void ForgetWaiting() { m_waiting = false; }

    BaseMedia* m_engine = nullptr;
    AVListManager* m_store = nullptr;
    State m_state = State::Idle;
    bool m_open = false;
    bool m_openVideo = false;
    quint64 m_serial = 0;
    QString m_openingPath;
    // The media that started last (the one shown while open) until its place is recorded: when
    // a new open replaced it, or when it closed at a stop while that new one opened.
    QString m_shownPath;
    qint64 m_maxPosReached = 0;
    qint64 m_lastRecordedPos = 0;
    qint64 m_engineLength = 0;
    bool m_pictureShown = false;
    bool m_timeUnknown = false;
    bool m_waiting = false;
};
