#include "PlaybackOwner.h"
#include "PlayerLog.h"

#include "AVListManager.h"
#include "BaseMedia.h"
#include "PlayerRecords.h"
#include "ZvFilePath.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <climits>
#include <functional>

namespace {

// How far playback may move before the playing file's position is written down again.
constexpr qint64 kRecordEveryMs = 30000;

int ClampMs(qint64 ms)
{
    return int(qBound<qint64>(0, ms, INT_MAX));
}

// Watches the engine's video widget and logs, once per opened media, the first paint that has
// a decoded picture to show: the moment the user sees the file (the start-up benchmark waits
// for this line).
class FirstFrameWatch : public QObject
{
public:
    // Told at the first painted picture of each opened media.
    std::function<void()> shown;

    FirstFrameWatch(BaseMedia* media, QWidget* target)
        : QObject(target)
        , m_media(media)
    {
        target->installEventFilter(this);
    }

    void Arm() { m_armed = true; }

    static FirstFrameWatch* Of(BaseMedia* media)
    {
        QWidget* target = media ? media->MediaWidget() : nullptr;
        if (!target)
            return nullptr;
        for (QObject* child : target->children()) {
            if (auto* watch = dynamic_cast<FirstFrameWatch*>(child))
                return watch;
        }
        return new FirstFrameWatch(media, target);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_armed && event->type() == QEvent::Paint && m_media) {
            const QSize size = m_media->getVideoSize();
            if (size.width() > 0 && size.height() > 0) {
                m_armed = false;
                SURFACE_LOG("VideoWidget first frame painted. backend=%d size=%dx%d", int(m_media->type()),
                            size.width(), size.height());
                if (shown)
                    shown();
            }
        }
        return false;
    }

private:
    QPointer<BaseMedia> m_media;
    bool m_armed = false;
};

} // namespace

PlaybackOwner::PlaybackOwner(BaseMedia* engine, AVListManager* store, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_store(store)
{
    // The state travels in signals, also queued ones.
    qRegisterMetaType<PlaybackOwner::State>();
}

PlaybackOwner::~PlaybackOwner()
{
    delete m_engine;
    m_engine = nullptr;
}

QString PlaybackOwner::OpenPath() const
{
    return m_open && m_engine ? m_engine->GetMediaFilePath() : QString();
}

void PlaybackOwner::SetState(State state)
{
    m_state = state;
    emit SignalStateChanged(m_state);
}

void PlaybackOwner::SetOpen(bool open)
{
    m_open = open;
    emit SignalStateChanged(m_state);
}

// ---------------------------------------------------------------------------------------------
// The incognito rule

bool PlaybackOwner::Incognito()
{
    return PlayerRecords::Incognito();
}

void PlaybackOwner::AddToPlaylist(const QStringList& paths)
{
    if (!paths.isEmpty() && !Incognito())
        m_store->AddListItems(paths);
}

void PlaybackOwner::AddToPlaylist(const QString& path, const QVariantMap& options)
{
    if (!path.isEmpty() && !Incognito())
        m_store->AddListItem(path, options);
}

// ---------------------------------------------------------------------------------------------
// Requests

void PlaybackOwner::Open(const QString& path, const QVariantMap& options)
{
    ++m_serial;
    m_openingPath = path;
    m_engineLength = 0;
    m_maxPosReached = 0;
    m_pictureShown = false;
    ForgetWaiting(); // the media shown is being replaced
    SetState(State::Opening);
    if (FirstFrameWatch* watch = FirstFrameWatch::Of(m_engine)) {
        watch->shown = [this] { m_pictureShown = true; };
        watch->Arm();
    }
    m_engine->PlayMediaFile(path, options);
}

PlaybackOwner::StopResult PlaybackOwner::Stop(qint64 shownPos)
{
    const bool opening = m_state == State::Opening;
    if (!m_open && !opening)
        return StopResult::None;
    if (m_waiting) {
        // what shows the wait goes at once, before the engine reports the stop
        ForgetWaiting();
        emit SignalStateChanged(m_state);
    }
    if (opening) {
        ++m_serial;
        m_openingPath.clear();
        SetState(State::Idle);
    }
    m_engine->StopMediaPlay();
    if (!opening)
        return StopResult::Asked;
    if (!m_open)
        return StopResult::Cancelled;
    // The media shown was being replaced: the engine let go of it for the opening one and
    // reports no stop for either, so it closes now, its place recorded unless the replacement
    // did that already.
    if (!m_shownPath.isEmpty())
        RecordShownPosition(m_shownPath, shownPos);
    m_shownPath.clear();
    Closed();
    return StopResult::Closed;
}

void PlaybackOwner::Pause()
{
    if (m_open)
        m_engine->PauseMediaPlay(true);
}

// ---------------------------------------------------------------------------------------------
// Engine reports

bool PlaybackOwner::Started(bool isVideo, qint64 length)
{
    // A request that failed, or that a stop gave up, has nothing to show: no start is awaited.
    // A media stopped while it opened does not play unseen.
    if (m_state == State::Idle)
        m_engine->StopMediaPlay();
    if (m_state == State::Failed || m_state == State::Idle)
        return false;
    ++m_serial;
    ForgetWaiting();
    m_open = true;
    m_openVideo = isVideo;
    m_maxPosReached = 0;
    m_lastRecordedPos = 0;
    m_timeUnknown = false;
    m_openingPath.clear();
    m_shownPath = m_engine->GetMediaFilePath();
    m_engineLength = length >= 1 && length <= INT_MAX ? length : 0;
    SetState(State::Playing);
    return true;
}

void PlaybackOwner::Replaced(const QString& oldPath, qint64 pos)
{
    RecordShownPosition(oldPath, pos);
    if (ZvUtils::ZvFilePath::IsTheSameFile(oldPath, m_shownPath))
        m_shownPath.clear();
}

void PlaybackOwner::PauseChanged(bool paused)
{
    if (m_state == State::Playing || m_state == State::Paused)
        SetState(paused ? State::Paused : State::Playing);
}

void PlaybackOwner::LengthKnown(qint64 length)
{
    if (length > 0)
        m_engineLength = length;
}

void PlaybackOwner::TimeUnknownChanged(bool unknown)
{
    if (m_open)
        m_timeUnknown = unknown;
}

void PlaybackOwner::WaitingChanged(bool waiting)
{
    // a report of the media being replaced, or of one no longer open, shows nothing
    if (!m_open || (m_state != State::Playing && m_state != State::Paused) || m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit SignalStateChanged(m_state);
}

void PlaybackOwner::VideoKnown()
{
    if (!m_open || m_openVideo)
        return;
    m_openVideo = true;
    emit SignalStateChanged(m_state);
}

void PlaybackOwner::PositionReported(qint64 ms, qint64 shownPos)
{
    // While a media opens, a report is of the one it replaces (libVLC's reports of a replaced
    // media may still be on their way): the opening media has reached nothing yet.
    if (m_state != State::Opening && ms > m_maxPosReached)
        m_maxPosReached = ms;
    // Every 30 s of playback the position goes to the playlist, so that a kill or a crash
    // loses little.
    if (m_open && ms > 0 && qAbs(ms - m_lastRecordedPos) >= kRecordEveryMs)
        RecordOpenPosition(shownPos, AVListManager::StatePlaying);
}

void PlaybackOwner::Stopped(const QString& path, qint64 pos)
{
    ++m_serial;
    ForgetWaiting();
    if (pos < 0) {
        RecordInvalid(path);
    } else {
        if (PlaceShown() && !m_timeUnknown)
            m_store->UpdateListItemPos(path, ClampMs(pos));
        m_store->UpdateListItemState(path, AVListManager::StateStopped);
    }
    // Whatever the position, a stop leaves nothing open; a request still opening goes on.
    if (m_state == State::Playing || m_state == State::Paused)
        m_state = State::Idle;
    SetOpen(false);
}

void PlaybackOwner::Ended(const QString& path)
{
    m_store->UpdateListItemPos(path, 0);
    m_store->UpdateListItemState(path, AVListManager::StateStopped);
    ForgetWaiting();
    if (m_state == State::Playing || m_state == State::Paused)
        m_state = State::Idle;
    SetOpen(false);
    ++m_serial;
}

QString PlaybackOwner::Failed()
{
    // An engine may drop a media that failed to open before it reports the failure; the path
    // asked for is then the one that failed.
    QString p = m_engine ? m_engine->GetMediaFilePath() : QString();
    if (p.isEmpty())
        p = m_openingPath;
    if (m_state == State::Opening) {
        m_openingPath.clear();
        ForgetWaiting();
        SetState(State::Failed);
    } else if (m_waiting) {
        // an error ends the wait: what shows it goes at once, before the stop that follows
        ForgetWaiting();
        emit SignalStateChanged(m_state);
    }
    return p;
}

void PlaybackOwner::Closed()
{
    ++m_serial;
    ForgetWaiting();
    if (m_state == State::Playing || m_state == State::Paused)
        m_state = State::Idle;
    SetOpen(false);
}

// ---------------------------------------------------------------------------------------------
// The playlist's record

void PlaybackOwner::RecordPosition(const QString& path, qint64 pos, int state)
{
    m_store->UpdateListItemPos(path, ClampMs(pos));
    m_store->UpdateListItemState(path, state);
}

void PlaybackOwner::RecordShownPosition(const QString& path, qint64 pos)
{
    if (m_timeUnknown)
        RecordState(path, AVListManager::StateStopped);
    else
        RecordPosition(path, pos, AVListManager::StateStopped);
}

void PlaybackOwner::RecordOpenPosition(qint64 pos, int state)
{
    const QString path = OpenPath();
    if (path.isEmpty() || pos < 0)
        return;
    if (!PlaceShown() || m_timeUnknown) {
        // a video that showed no picture yet, or a media whose place is not known: the place
        // it was opened at stays
        RecordState(path, state);
        return;
    }
    RecordPosition(path, pos, state);
    m_lastRecordedPos = pos;
}

bool PlaybackOwner::PlaceShown() const
{
    return !m_open || !m_openVideo || m_pictureShown;
}

void PlaybackOwner::RecordState(const QString& path, int state)
{
    m_store->UpdateListItemState(path, state);
}

void PlaybackOwner::RecordDuration(const QString& path, qint64 ms, bool isVideo)
{
    m_store->UpdateListItemDuration(path, int(ms), isVideo);
}

void PlaybackOwner::RecordInvalid(const QString& path)
{
    m_store->UpdateListItemValid(path, false);
}

void PlaybackOwner::RecordDisplayChoice()
{
    m_store->UpdateListItemDisplay(m_engine->GetMediaFilePath(), m_engine->getPropertyInfoMap());
}

void PlaybackOwner::RecordAudioChoice()
{
    m_store->UpdateListItemAudio(m_engine->GetMediaFilePath(), m_engine->getPropertyInfoMap());
}

void PlaybackOwner::RecordMatchedAudioTrack()
{
    const QString path = m_engine->GetMediaFilePath();
    const int index = m_store->GetIndexByFilePath(path);
    if (index >= 0 && m_store->GetRecordInfoByIndex(index).contains(AVListManager::kTrackVlcIdKey)
        && !m_engine->getPropertyInfoMap().contains(AVListManager::kTrackVlcIdKey))
        RecordAudioChoice();
}

void PlaybackOwner::RecordSubtitleChoice()
{
    m_store->UpdateListItemSubtitle(m_engine->GetMediaFilePath(), m_engine->getPropertyInfoMap());
}
