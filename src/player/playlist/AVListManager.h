#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QFileInfo;
class AVListWriter;

// One persisted playlist entry, as it stands in avfiles.json.
using AVFileObject = QJsonObject;
// The map of one entry handed to the model, the panel and the player.
using AVInfo = QVariantMap;
// Play state of a row (not persisted): 0 stopped, 1 playing, 2 paused.
using AVItemState = int;

// The persistent playlist: av/avfiles.json under the per-user folder, with one thumbnail per
// video entry in av/thumb/. Everything runs on the GUI thread; the file is written by a writer
// thread of its own, which always writes the newest list whole and atomically.
class AVListManager : public QObject
{
    Q_OBJECT
public:
    enum OrderType
    {
        PlayOne = 0,
        LoopOne = 1,
        PlayList = 2,
        LoopAll = 3,
        Random = 4,
    };
    Q_ENUM(OrderType)

    enum ItemState
    {
        StateStopped = 0,
        StatePlaying = 1,
        StatePaused = 2,
    };

    // Which engine chose the audio tracks of entries stored before tracks were kept as places
    // in the audio-track list (entries without kTrackPlaceKey): libVLC stored its own track ids.
    enum class EarlierTrackEngine
    {
        FromSettings, // the engine the settings name ([Advanced] dll_index)
        Vlc,
        FFmpeg,
    };

    // Record keys of the audio track: kTrackPlaceKey (true) marks an entry whose "track" is the
    // place in the audio-track list; kTrackVlcIdKey holds a libVLC track id of an earlier
    // entry, still to be matched against libVLC's own list (its "track" stays 0 until then).
    static const QString kTrackPlaceKey;
    static const QString kTrackVlcIdKey;

    explicit AVListManager(QObject* parent = nullptr, EarlierTrackEngine earlier = EarlierTrackEngine::FromSettings);
    ~AVListManager() override;

    // An entry stored before tracks were kept as places, made one whose track is a place (or a
    // libVLC id still to be matched, when libVLC chose it); false when it already was one.
    static bool MarkTrackPlace(AVFileObject* obj, bool chosenByVlc);

    // The folder av/ under the per-user folder, ending in "/".
    static QString GetAVPath();
    // The thumbnail folder av/thumb/, ending in "/", and the thumbnail file of a media path.
    static QString GetThumbPath();
    static QString GetThumbFile(const QString& path);
    // Reads a thumbnail file scaled into 384 x 384 (a null image when missing or unreadable).
    // Reentrant: the model's loader thread calls it too.
    static QImage ReadThumbnail(const QString& thumbFile);
    // The add-time text: "HH:mm:ss" for today (local time), else "MM/dd/yyyy".
    static QString FormatAddTime(qint64 secs);

    int GetListCount() const;
    int GetIndexByFilePath(const QString& path) const;
    int GetLastPlayIndex() const;
    AVInfo GetAVInfoByIndex(int index) const;
    AVInfo GetAVInfoByPath(const QString& path) const;
    // The entry's map from the record alone, without touching the disk: the file size is the
    // stored one and there is no thumbnail. The model fills its rows with it.
    AVInfo GetRecordInfoByIndex(int index) const;
    int GetListPreIndex() const;
    int GetListNextIndex() const;
    int GetOrderNextIndex(OrderType order) const;
    // The entry at index may be tried by a play order: it is not marked invalid, or it is a
    // local file that was missing when it failed and is there again.
    bool IsPlayableAt(int index) const;

    void AddListItem(const QString& path, const QVariantMap& info);
    void AddListItems(const QList<QFileInfo>& files);
    void AddListItems(const QStringList& paths);
    void RemoveListItem(int index);
    void RemoveInvalidItem();
    void RemoveAllItem();
    void MoveListItem(int srcRow, int desRow, bool bDesBefore);
    void UpdateListItemValid(const QString& path, bool valid);
    void UpdateListItemState(const QString& path, int state);
    void UpdateListItemDuration(const QString& path, int durationMs, bool isVideo);
    void UpdateListItemPos(const QString& path, int posMs);
    void UpdateListItemDisplay(const QString& path, const QVariantMap& values);
    void UpdateListItemAudio(const QString& path, const QVariantMap& values);
    void UpdateListItemSubtitle(const QString& path, const QVariantMap& values);

    // Blocks until the newest list is on disk (or its write failed).
    void FlushListConf();
    // Whether the background pass that resolves the loaded entries' canonical paths is done.
    bool IsResolvePassDone() const;
    // Writes made so far by the writer thread (for the benchmark and the tests).
    int WriteCount() const;

signals:
    void SignalListItemAdded(int nIndex, const QString& filePath);
    void SignalListItemsAdded(int nIndex, int nCount);
    void SignalListItemDeleted(int nIndex, const QString& filePath);
    void SignalListItemChanged(int nIndex, const QString& filePath);
    void SignalListItemStateChanged(int nIndex, int nState);
    void SignalListRemoveInvalidItems(const QVariantList& listIndex);
    void SignalListRemoveAllItems();
    void SignalListItemRequestRender(const QString& filePath, bool isVideo);
    void SignalMoveListItem(int srcRow, int desRow, bool bDesBefore);

public slots:
    void SlotThumbRenderedFinished(const QString& path, int durationMs);

private:
    struct Meta
    {
        QString path;
        QString canon;        // canonical path; empty when the file does not exist or unknown
        quint64 uid = 0;      // identifies the entry to the background pass
        bool resolved = false; // canon has been looked up
        bool kindPlayed = false; // the player told what the media is: a probe changes nothing
        // marked invalid while its file was there: the media itself failed, so its file being
        // there does not make it worth another try (unknown for a mark of an earlier run)
        bool failedWithFile = false;
    };

    void ReadAVListConf();
    void WriteAVListConf();
    // The entries read from an earlier store get their tracks marked; whether any changed.
    bool MarkEarlierTracks(EarlierTrackEngine earlier);
    // Tells local files of new entries by their streams on a thread of its own; each result
    // comes back through ApplyProbedKind.
    void ProbeKinds(const QStringList& paths);
    void ApplyProbedKind(const QString& path, bool isVideo, qint64 durationUs);
    void StartResolvePass();
    void ApplyResolved(const QHash<quint64, QString>& canon);
    void WaitForResolvePass();
    Meta MakeMeta(const QString& path, bool resolveNow);
    void AppendEntry(const AVFileObject& obj, const QString& path);
    void RebuildHashes() const;
    void DeleteThumbnail(const QString& path) const;
    void StoreAt(int index, const AVFileObject& obj);
    void RunInBackground(std::function<void()> work);

    QVector<AVFileObject> m_items;
    QVector<Meta> m_meta;
    QString m_currentPath;
    quint64 m_nextUid = 1;

    // Lookups: first index per exact path and per canonical path; rebuilt after removals and
    // moves on the next lookup (no disk access).
    mutable QHash<QString, int> m_byPath;
    mutable QHash<QString, int> m_byCanon;
    mutable bool m_hashesDirty = true;
    bool m_resolveDone = false;
    bool m_rewriteList = false; // entries were dropped at load: write the list without them

    std::unique_ptr<AVListWriter> m_writer;
    // Background work (canonical paths, reading kinds, deleting old thumbnail folders): on
    // destruction it is asked to stop and waited for a bounded time (LongReads::WaitBound); work
    // still in a read then (a hung mount) is let go and reaches this object no more.
    struct Owner
    {
        std::mutex mutex;
        std::condition_variable ended;
        AVListManager* self = nullptr; // null once the manager goes
        int running = 0;               // background threads not yet ended
        std::shared_ptr<void> leftRunning; // held while threads let go run on
        // Queued to the manager while it is there (under the mutex, so it cannot go meanwhile).
        void Post(std::function<void(AVListManager*)> call);
    };
    struct Background
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> done;
    };
    std::vector<Background> m_threads;
    std::shared_ptr<Owner> m_owner;
    std::shared_ptr<std::atomic_bool> m_stopping;
    struct ResolveState
    {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        QHash<quint64, QString> canon;
    };
    std::shared_ptr<ResolveState> m_resolve;
};
