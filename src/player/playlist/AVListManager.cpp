#include "AVListManager.h"

#include "AVListWriter.h"
#include "AVThumbRender.h"
#include "FFmpegTool.h"
#include "LongReads.h"
#include "LoggerObject.h"
#include "SettingManager.h"
#include "StoreFaults.h"
#include "ZvAV.h"
#include "ZvFilePath.h"
#include "ZvStoreFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonValue>
#include <QRandomGenerator>

#include <chrono>

namespace {

constexpr int kThumbSide = 384;
const char* const kAsidePrefix = "thumb.trash-";

QJsonObject makeDefaultObject(const QString& path, bool isVideo, qint64 fileSize)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("file_size"), fileSize);
    // The whole 64-bit count: a JSON number holds it exactly.
    obj.insert(QStringLiteral("add_time"), QDateTime::currentSecsSinceEpoch());
    obj.insert(QStringLiteral("path"), path);
    obj.insert(QStringLiteral("pos"), 0);
    obj.insert(QStringLiteral("duration"), 0);
    obj.insert(QStringLiteral("valid"), true);
    obj.insert(QStringLiteral("brightness"), 0);
    obj.insert(QStringLiteral("contrast"), 0);
    obj.insert(QStringLiteral("saturation"), 0);
    obj.insert(QStringLiteral("hue"), 0);
    obj.insert(QStringLiteral("channel"), 4);
    obj.insert(QStringLiteral("track"), 0);
    obj.insert(AVListManager::kTrackPlaceKey, true);
    obj.insert(QStringLiteral("ratio"), 0);
    obj.insert(QStringLiteral("is_video"), isVideo);
    obj.insert(QStringLiteral("is_url"), ZvUtils::ZvFilePath::IsUrl(path));
    return obj;
}

qint64 toInt64(const QJsonValue& v)
{
    return v.isDouble() ? qint64(v.toDouble()) : 0;
}

int toInt(const QJsonValue& v, int def = 0)
{
    return v.isDouble() ? v.toInt(def) : def;
}

bool toBool(const QJsonValue& v, bool def)
{
    return v.isBool() ? v.toBool() : def;
}

void logLine(const QString& text, const char* function, int line)
{
    const QByteArray msg = QStringLiteral("%1 ##%2:%3##").arg(text, QLatin1String(function)).arg(line).toUtf8();
    qWarning("%s", msg.constData());
    ZvUtils::LoggerObject::info(msg.constData());
}

AVInfo buildInfo(const AVFileObject& obj, bool fromDisk)
{
    AVInfo info;
    const QString path = obj.value(QStringLiteral("path")).toString();
    const QFileInfo fi(path);
    info.insert(QStringLiteral("path"), path);
    info.insert(QStringLiteral("file_name"), fi.fileName());
    const qint64 size = fromDisk ? (fi.exists() ? fi.size() : 0) : toInt64(obj.value(QStringLiteral("file_size")));
    info.insert(QStringLiteral("file_size"), ZvUtils::ZvFilePath::FormatFileSize(size));
    const qint64 addTime = toInt64(obj.value(QStringLiteral("add_time")));
    info.insert(QStringLiteral("add_time"), addTime);
    info.insert(QStringLiteral("time_string"), AVListManager::FormatAddTime(addTime));
    if (fromDisk) {
        const QImage image = AVListManager::ReadThumbnail(AVListManager::GetThumbFile(path));
        if (!image.isNull())
            info.insert(QStringLiteral("thumbnail"), image);
    }
    const int duration = toInt(obj.value(QStringLiteral("duration")));
    const bool valid = toBool(obj.value(QStringLiteral("valid")), false);
    info.insert(QStringLiteral("pos"), toInt(obj.value(QStringLiteral("pos"))));
    info.insert(QStringLiteral("duration"), duration);
    info.insert(QStringLiteral("duration_string"),
                valid && duration > 0 ? ZvUtils::ZvFilePath::FormatTimeDuration(duration / 1000)
                                      : QStringLiteral("--"));
    info.insert(QStringLiteral("valid"), valid);
    for (const char* key : {"brightness", "contrast", "saturation", "hue", "track", "ratio"})
        info.insert(QLatin1String(key), toInt(obj.value(QLatin1String(key))));
    info.insert(QStringLiteral("channel"), toInt(obj.value(QStringLiteral("channel")), 4));
    for (const char* key : {"subtitle_list", "subtitle_select"}) {
        if (obj.contains(QLatin1String(key)))
            info.insert(QLatin1String(key), obj.value(QLatin1String(key)).toString());
    }
    if (obj.contains(AVListManager::kTrackVlcIdKey))
        info.insert(AVListManager::kTrackVlcIdKey, toInt(obj.value(AVListManager::kTrackVlcIdKey)));
    info.insert(QStringLiteral("is_video"), toBool(obj.value(QStringLiteral("is_video")), true));
    info.insert(QStringLiteral("is_url"), toBool(obj.value(QStringLiteral("is_url")), false));
    return info;
}

} // namespace

const QString AVListManager::kTrackPlaceKey = QStringLiteral("track_place");
const QString AVListManager::kTrackVlcIdKey = QStringLiteral("track_vlc_id");

AVListManager::AVListManager(QObject* parent, EarlierTrackEngine earlier)
    : QObject(parent), m_owner(std::make_shared<Owner>()), m_stopping(std::make_shared<std::atomic_bool>(false))
{
    m_owner->self = this;
    ZvUtils::ZvFilePath::MakeDirPath(GetThumbPath());
    ReadAVListConf();
    // The writer starts from the entries as the file holds them, so that the marks below are
    // changes of this player that its next write keeps.
    m_writer = std::make_unique<AVListWriter>(GetAVPath() + QStringLiteral("avfiles.json"), 250, m_items);
    const bool marked = MarkEarlierTracks(earlier);
    if (m_rewriteList || marked)
        WriteAVListConf();
    StartResolvePass();
}

bool AVListManager::MarkTrackPlace(AVFileObject* obj, bool chosenByVlc)
{
    if (obj->contains(kTrackPlaceKey))
        return false; // stored as a place: never read any other way
    const QJsonValue track = obj->value(QStringLiteral("track"));
    // libVLC numbered the tracks of a media its own way (the second sound of a film whose ids
    // are picture 0, sound 1, sound 2 was 2); only libVLC's list of the media tells the place.
    // 0 (nothing chosen, or the only sound of a file) and -1 (no sound) mean the same as places.
    if (chosenByVlc && track.isDouble() && track.toInt() > 0) {
        obj->insert(kTrackVlcIdKey, track.toInt());
        obj->insert(QStringLiteral("track"), 0);
    }
    obj->insert(kTrackPlaceKey, true);
    return true;
}

bool AVListManager::MarkEarlierTracks(EarlierTrackEngine earlier)
{
    bool any = false;
    for (const AVFileObject& obj : qAsConst(m_items))
        any = any || !obj.contains(kTrackPlaceKey);
    if (!any)
        return false;
    if (earlier == EarlierTrackEngine::FromSettings) {
        const int dll = SettingManager::getInstance()->GetAdvancedValue(QStringLiteral("dll_index")).toInt();
        earlier = dll == 0 ? EarlierTrackEngine::Vlc : EarlierTrackEngine::FFmpeg;
    }
    int ids = 0;
    for (AVFileObject& obj : m_items) {
        MarkTrackPlace(&obj, earlier == EarlierTrackEngine::Vlc);
        ids += obj.contains(kTrackVlcIdKey) ? 1 : 0;
    }
    logLine(QStringLiteral("playlist entries from an earlier version: tracks stored as places, %1 libVLC track ids "
                           "to match when they play")
                .arg(ids),
            __func__, __LINE__);
    return true;
}

AVListManager::~AVListManager()
{
    m_stopping->store(true);
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(m_owner->mutex);
        ended = m_owner->ended.wait_for(lock, std::chrono::milliseconds(LongReads::WaitBound()),
                                        [this] { return m_owner->running == 0; });
        m_owner->self = nullptr; // what is still under way reaches this object no more
        if (!ended)
            m_owner->leftRunning = LongReads::HoldLeftRunning(); // until the last thread ends
    }
    for (Background& b : m_threads) {
        if (!b.thread.joinable())
            continue;
        if (b.done->load())
            b.thread.join();
        else
            b.thread.detach();
    }
    if (!ended)
        logLine(QStringLiteral("playlist: background work still reading at the end, let go"), __func__, __LINE__);
    m_writer.reset(); // writes the newest list, then joins
}

QString AVListManager::GetAVPath()
{
    static const QString recent_path = ZvUtils::ZvFilePath::GetCacheDirPath() + QStringLiteral("/av/");
    return recent_path;
}

QString AVListManager::GetThumbPath()
{
    static const QString thumb_path = GetAVPath() + QStringLiteral("thumb/");
    return thumb_path;
}

QString AVListManager::GetThumbFile(const QString& path)
{
    return GetThumbPath() + ZvUtils::ZvFilePath::FormatFilePath(path);
}

QImage AVListManager::ReadThumbnail(const QString& thumbFile)
{
    if (!QFileInfo::exists(thumbFile))
        return QImage();
    QImageReader reader(thumbFile);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kThumbSide || size.height() > kThumbSide))
        reader.setScaledSize(size.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio));
    return reader.read();
}

QString AVListManager::FormatAddTime(qint64 secs)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    if (t.date() == QDate::currentDate())
        return t.toString(QStringLiteral("HH:mm:ss"));
    return t.toString(QStringLiteral("MM/dd/yyyy"));
}

// ---- reading and writing ----------------------------------------------------------------------

void AVListManager::ReadAVListConf()
{
    m_items.clear();
    m_meta.clear();
    const QString path = GetAVPath() + QStringLiteral("avfiles.json");
    // A FIFO, a folder or a device in the list's place is set aside (and told) here.
    if (ZvUtils::ZvStoreFile::Check(path) != ZvUtils::ZvStoreFile::State::Regular)
        return;
    QByteArray data;
    int dropped = 0;
    bool bad = false;
    if (!ZvUtils::ZvStoreFile::ReadAll(path, &data)) {
        bad = true;
    } else {
        if (data.trimmed().isEmpty())
            return; // nothing to keep
        bad = !AVListWriter::ParseList(data, &m_items, &dropped);
    }
    if (bad) {
        // Keep what cannot be read beside the new list instead of overwriting it.
        const QString aside = path + QStringLiteral(".bad-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
        const bool moved = QFile::rename(path, aside);
        logLine(QStringLiteral("playlist file unreadable, %1 %2")
                    .arg(moved ? QStringLiteral("kept as") : QStringLiteral("could not be moved to"), aside),
                __func__, __LINE__);
        if (moved)
            StoreFaults::ReportSetAside(StoreFaults::Store::Playlist);
        return;
    }
    m_meta.reserve(m_items.size());
    for (const QJsonObject& obj : qAsConst(m_items))
        m_meta.append(MakeMeta(obj.value(QStringLiteral("path")).toString(), false));
    m_hashesDirty = true;
    if (dropped > 0) {
        // Entries that are not entries: the file as it was is kept beside the list, and the
        // list is written without them at once, so that this happens only once.
        const QString aside = path + QStringLiteral(".bad-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
        const bool kept = AVListWriter::WriteAtomically(aside, data);
        logLine(QStringLiteral("playlist file has %1 unreadable entries, %2 %3")
                    .arg(dropped)
                    .arg(kept ? QStringLiteral("kept the file as") : QStringLiteral("could not keep the file as"), aside),
                __func__, __LINE__);
        m_rewriteList = kept;
        if (kept)
            StoreFaults::ReportSetAside(StoreFaults::Store::Playlist);
    }
}

void AVListManager::WriteAVListConf()
{
    m_writer->Submit(m_items);
}

void AVListManager::FlushListConf()
{
    m_writer->Flush();
}

int AVListManager::WriteCount() const
{
    return m_writer->WriteCount();
}

bool AVListManager::IsResolvePassDone() const
{
    return m_resolveDone;
}

void AVListManager::StartResolvePass()
{
    QVector<QPair<quint64, QString>> todo;
    todo.reserve(m_meta.size());
    for (const Meta& m : m_meta)
        todo.append(qMakePair(m.uid, m.path));
    const QString avPath = GetAVPath();
    std::shared_ptr<std::atomic_bool> stopping = m_stopping;
    m_resolve = std::make_shared<ResolveState>();
    std::shared_ptr<ResolveState> state = m_resolve;
    std::shared_ptr<Owner> owner = m_owner;
    RunInBackground([owner, todo, avPath, stopping, state] {
        QHash<quint64, QString> canon;
        canon.reserve(todo.size());
        for (const auto& item : todo) {
            if (stopping->load())
                return;
            canon.insert(item.first, QFileInfo(item.second).canonicalFilePath());
        }
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->canon = canon;
            state->done = true;
        }
        state->cv.notify_all();
        owner->Post([](AVListManager* self) { self->WaitForResolvePass(); });
        // Thumbnail folders set aside by a clear that the program did not finish deleting.
        const QStringList aside = QDir(avPath).entryList({QLatin1String(kAsidePrefix) + QLatin1Char('*')},
                                                         QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : aside) {
            if (stopping->load())
                return;
            QDir(avPath + name).removeRecursively();
        }
    });
}

void AVListManager::WaitForResolvePass()
{
    if (m_resolveDone || !m_resolve)
        return;
    QHash<quint64, QString> canon;
    {
        std::unique_lock<std::mutex> lock(m_resolve->mutex);
        m_resolve->cv.wait(lock, [this] { return m_resolve->done; });
        canon.swap(m_resolve->canon);
    }
    ApplyResolved(canon);
}

void AVListManager::RunInBackground(std::function<void()> work)
{
    // Join the jobs that have ended, so that frequent clears do not pile up threads.
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic_bool>(false);
    {
        std::lock_guard<std::mutex> lock(m_owner->mutex);
        ++m_owner->running;
    }
    std::thread t([work = std::move(work), done, owner = m_owner] {
        work();
        std::lock_guard<std::mutex> lock(owner->mutex);
        done->store(true);
        --owner->running;
        owner->ended.notify_all();
    });
    m_threads.push_back(Background{std::move(t), done});
}

void AVListManager::Owner::Post(std::function<void(AVListManager*)> call)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (AVListManager* manager = self)
        QMetaObject::invokeMethod(manager, [manager, call] { call(manager); }, Qt::QueuedConnection);
}

void AVListManager::ApplyResolved(const QHash<quint64, QString>& canon)
{
    for (Meta& m : m_meta) {
        if (m.resolved)
            continue;
        const auto it = canon.constFind(m.uid);
        if (it != canon.constEnd()) {
            m.canon = it.value();
            m.resolved = true;
        }
    }
    m_resolveDone = true;
    m_hashesDirty = true;
}

AVListManager::Meta AVListManager::MakeMeta(const QString& path, bool resolveNow)
{
    Meta m;
    m.path = path;
    m.uid = m_nextUid++;
    if (resolveNow) {
        m.canon = QFileInfo(path).canonicalFilePath();
        m.resolved = true;
    }
    return m;
}

void AVListManager::RebuildHashes() const
{
    m_byPath.clear();
    m_byCanon.clear();
    m_byPath.reserve(m_meta.size());
    m_byCanon.reserve(m_meta.size());
    for (int i = 0; i < m_meta.size(); ++i) {
        const Meta& m = m_meta.at(i);
        if (!m_byPath.contains(m.path))
            m_byPath.insert(m.path, i);
        if (!m.canon.isEmpty() && !m_byCanon.contains(m.canon))
            m_byCanon.insert(m.canon, i);
    }
    m_hashesDirty = false;
}

void AVListManager::AppendEntry(const AVFileObject& obj, const QString& path)
{
    const int index = m_items.size();
    m_items.append(obj);
    m_meta.append(MakeMeta(path, true));
    if (!m_hashesDirty) {
        const Meta& m = m_meta.constLast();
        if (!m_byPath.contains(m.path))
            m_byPath.insert(m.path, index);
        if (!m.canon.isEmpty() && !m_byCanon.contains(m.canon))
            m_byCanon.insert(m.canon, index);
    }
}

void AVListManager::StoreAt(int index, const AVFileObject& obj)
{
    m_items[index] = obj;
}

void AVListManager::DeleteThumbnail(const QString& path) const
{
    QFile::remove(GetThumbFile(path));
}

// ---- queries ----------------------------------------------------------------------------------

int AVListManager::GetListCount() const
{
    return m_items.size();
}

int AVListManager::GetIndexByFilePath(const QString& path) const
{
    if (path.isEmpty())
        return -1;
    if (m_hashesDirty)
        RebuildHashes();
    int best = m_byPath.value(path, -1); // the same string is the same entry
    const QString canon = QFileInfo(path).canonicalFilePath();
    if (canon.isEmpty())
        return best; // not an existing file: only the exact string matches
    auto consider = [&](int i) {
        if (i >= 0 && (best < 0 || i < best) && ZvUtils::ZvFilePath::IsTheSameFile(m_meta.at(i).path, path))
            best = i;
    };
    consider(m_byCanon.value(canon, -1));
    consider(m_byPath.value(canon, -1));
    if (!m_resolveDone) {
        // An existing file may be the target of a loaded entry that the background pass has
        // not resolved yet: wait for the pass (once, a fraction of a second at most at 10,000
        // entries) rather than scanning the disk entry by entry.
        const_cast<AVListManager*>(this)->WaitForResolvePass();
        return GetIndexByFilePath(path);
    }
    return best;
}

int AVListManager::GetLastPlayIndex() const
{
    return GetIndexByFilePath(m_currentPath);
}

AVInfo AVListManager::GetAVInfoByIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        return AVInfo();
    return buildInfo(m_items.at(index), true);
}

AVInfo AVListManager::GetAVInfoByPath(const QString& path) const
{
    return GetAVInfoByIndex(GetIndexByFilePath(path));
}

AVInfo AVListManager::GetRecordInfoByIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        return AVInfo();
    return buildInfo(m_items.at(index), false);
}

int AVListManager::GetListPreIndex() const
{
    const int n = m_items.size();
    if (n <= 0)
        return -1;
    const int c = GetLastPlayIndex();
    if (c < 0)
        return 0;
    return c == 0 ? n - 1 : c - 1;
}

int AVListManager::GetListNextIndex() const
{
    const int n = m_items.size();
    if (n < 1)
        return -1;
    const int c = GetLastPlayIndex();
    return c + 1 < n ? c + 1 : 0;
}

bool AVListManager::IsPlayableAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return false;
    if (toBool(m_items.at(index).value(QStringLiteral("valid")), true))
        return true;
    // An entry that failed to play (a missing file, a stream that could not be opened) is
    // marked invalid, and the play orders pass it by, so that a list of missing files is not
    // gone through one failure after the other. A local file that was missing then and is there
    // again (renamed back, its drive plugged in again) is tried: should it fail again, it is
    // marked again, now with its file there, and passed by from then on.
    const Meta& meta = m_meta.at(index);
    if (meta.failedWithFile || ZvUtils::ZvFilePath::IsUrl(meta.path))
        return false;
    return QFileInfo::exists(meta.path);
}

int AVListManager::GetOrderNextIndex(OrderType order) const
{
    const int n = m_items.size();
    if (n <= 0)
        return -1;
    const int c = GetLastPlayIndex();
    // The first playable entry from index from on, going round when wrap (c itself excluded
    // unless it is the only one left to reach), -1 when there is none.
    auto firstPlayable = [this, n](int from, int count) {
        for (int k = 0; k < count; ++k) {
            const int i = (from + k) % n;
            if (IsPlayableAt(i))
                return i;
        }
        return -1;
    };
    if (c < 0)
        return firstPlayable(0, n);
    switch (order) {
    case PlayOne:
        return -1;
    case LoopOne:
        return IsPlayableAt(c) ? c : -1;
    case PlayList:
        return firstPlayable(c + 1, n - c - 1);
    case LoopAll:
        return firstPlayable(c + 1, n);
    case Random: {
        // Every other playable entry with the same chance; the current one only when no other
        // can play.
        QVector<int> others;
        others.reserve(n - 1);
        for (int i = 0; i < n; ++i) {
            if (i != c && IsPlayableAt(i))
                others.append(i);
        }
        if (others.isEmpty())
            return IsPlayableAt(c) ? c : -1;
        return others.at(int(QRandomGenerator::global()->bounded(quint32(others.size()))));
    }
    }
    return firstPlayable(0, n);
}

// ---- changes ----------------------------------------------------------------------------------

void AVListManager::AddListItem(const QString& path, const QVariantMap& info)
{
    if (path.isEmpty() || GetIndexByFilePath(path) >= 0)
        return;
    const int oldCount = m_items.size();
    const QFileInfo fi(path);
    AppendEntry(makeDefaultObject(path, info.value(QStringLiteral("is_video")).toBool(), fi.exists() ? fi.size() : 0),
                path);
    emit SignalListItemAdded(oldCount, path);
    WriteAVListConf();
    ProbeKinds({path});
}

void AVListManager::AddListItems(const QList<QFileInfo>& files)
{
    const int oldCount = m_items.size();
    QStringList appended;
    for (const QFileInfo& fi : files) {
        const QString path = fi.filePath();
        if (path.isEmpty() || GetIndexByFilePath(path) >= 0)
            continue;
        // the name's guess, until the streams tell (ProbeKinds)
        AppendEntry(makeDefaultObject(path, ZvAV::IsVideoSuffix(fi.suffix()), fi.exists() ? fi.size() : 0), path);
        appended << path;
    }
    const int added = m_items.size() - oldCount;
    if (added <= 0)
        return;
    emit SignalListItemsAdded(oldCount, added);
    WriteAVListConf();
    ProbeKinds(appended);
}

void AVListManager::ProbeKinds(const QStringList& paths)
{
    QStringList local;
    for (const QString& path : paths) {
        if (!ZvUtils::ZvFilePath::IsUrl(path))
            local << path;
    }
    if (local.isEmpty())
        return;
    // The headers are read one file after the other off the GUI thread; a file that cannot be
    // read keeps the name's guess. Quitting cancels the read under way.
    std::shared_ptr<std::atomic_bool> stopping = m_stopping;
    std::shared_ptr<Owner> owner = m_owner;
    RunInBackground([owner, local, stopping] {
        for (const QString& path : local) {
            if (stopping->load())
                return;
            qint64 durationUs = 0;
            const FFmpegTool::MediaKind kind =
                FFmpegTool::getMediaKind(QFileInfo(path).absoluteFilePath(), durationUs, stopping.get());
            if (kind == FFmpegTool::MediaKind::Unknown || stopping->load())
                continue;
            const bool isVideo = kind == FFmpegTool::MediaKind::Video;
            owner->Post([path, isVideo, durationUs](AVListManager* self) {
                self->ApplyProbedKind(path, isVideo, durationUs);
            });
        }
    });
}

void AVListManager::ApplyProbedKind(const QString& path, bool isVideo, qint64 durationUs)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0 || m_meta.at(index).kindPlayed)
        return; // gone, or played since: the player's word stands
    AVFileObject obj = m_items.at(index);
    if (toBool(obj.value(QStringLiteral("is_video")), true) == isVideo)
        return;
    obj.insert(QStringLiteral("is_video"), isVideo);
    // Sound taken for video by its name was given to the thumbnail worker as a video, which
    // finds no picture and so no length: the length read here stands in.
    const int ms = AVThumbRender::DurationUsToMs(durationUs);
    if (!isVideo && toInt(obj.value(QStringLiteral("duration"))) == 0 && ms > 0)
        obj.insert(QStringLiteral("duration"), ms);
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    WriteAVListConf();
}

void AVListManager::AddListItems(const QStringList& paths)
{
    QList<QFileInfo> files;
    files.reserve(paths.size());
    for (const QString& p : paths) {
        if (!p.isEmpty())
            files.append(QFileInfo(p));
    }
    AddListItems(files);
}

void AVListManager::RemoveListItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const QString path = m_meta.at(index).path;
    m_items.removeAt(index);
    m_meta.removeAt(index);
    m_hashesDirty = true;
    emit SignalListItemDeleted(index, path);
    DeleteThumbnail(path);
    if (m_currentPath == path)
        m_currentPath.clear();
    WriteAVListConf();
}

void AVListManager::RemoveInvalidItem()
{
    if (m_items.isEmpty())
        return;
    QVariantList removed;
    QVector<AVFileObject> items;
    QVector<Meta> meta;
    items.reserve(m_items.size());
    meta.reserve(m_meta.size());
    for (int i = 0; i < m_items.size(); ++i) {
        if (toBool(m_items.at(i).value(QStringLiteral("valid")), false)) {
            items.append(m_items.at(i));
            meta.append(m_meta.at(i));
        } else {
            DeleteThumbnail(m_meta.at(i).path);
            removed.append(i);
        }
    }
    if (!removed.isEmpty()) {
        m_items = items;
        m_meta = meta;
        m_hashesDirty = true;
    }
    WriteAVListConf();
    emit SignalListRemoveInvalidItems(removed);
}

void AVListManager::RemoveAllItem()
{
    m_items.clear();
    m_meta.clear();
    m_hashesDirty = true;
    WriteAVListConf();

    // Set the thumbnail folder aside in one step and delete it in the background.
    QString thumb = GetThumbPath();
    thumb.chop(1);
    const QString aside = GetAVPath() + QLatin1String(kAsidePrefix)
        + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('-')
        + QString::number(QRandomGenerator::global()->generate(), 16);
    if (QDir().rename(thumb, aside)) {
        RunInBackground([aside] { QDir(aside).removeRecursively(); });
    } else {
        ZvUtils::ZvFilePath::DeleteDirPath(thumb);
    }
    ZvUtils::ZvFilePath::MakeDirPath(GetThumbPath());
    m_currentPath.clear();
    emit SignalListRemoveAllItems();
}

void AVListManager::MoveListItem(int srcRow, int desRow, bool bDesBefore)
{
    const int n = m_items.size();
    if (srcRow < 0 || srcRow >= n || desRow < 0)
        return;
    const int target = bDesBefore ? desRow : desRow + 1;
    if (target > n || target == srcRow || target == srcRow + 1)
        return;
    const int to = srcRow < target ? target - 1 : target;
    m_items.move(srcRow, to);
    m_meta.move(srcRow, to);
    m_hashesDirty = true;
    WriteAVListConf();
    emit SignalMoveListItem(srcRow, desRow, bDesBefore);
}

void AVListManager::UpdateListItemValid(const QString& path, bool valid)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    obj.insert(QStringLiteral("valid"), valid);
    StoreAt(index, obj);
    const QString& entryPath = m_meta.at(index).path;
    m_meta[index].failedWithFile = !valid && !ZvUtils::ZvFilePath::IsUrl(entryPath) && QFileInfo::exists(entryPath);
    m_currentPath = path;
    emit SignalListItemChanged(index, QString());
    if (!valid)
        emit SignalListItemStateChanged(index, StateStopped);
    WriteAVListConf();
}

void AVListManager::UpdateListItemState(const QString& path, int state)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    emit SignalListItemStateChanged(index, state);
}

void AVListManager::UpdateListItemDuration(const QString& path, int durationMs, bool isVideo)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    obj.insert(QStringLiteral("duration"), durationMs);
    obj.insert(QStringLiteral("valid"), true);
    // what the media is by its streams, which the name only guessed when it was added
    obj.insert(QStringLiteral("is_video"), isVideo);
    StoreAt(index, obj);
    m_meta[index].kindPlayed = true;
    m_meta[index].failedWithFile = false;
    m_currentPath = path;
    emit SignalListItemChanged(index, QString());
    emit SignalListItemStateChanged(index, StatePlaying);
    WriteAVListConf();
    if (!QFileInfo::exists(GetThumbFile(m_meta.at(index).path)))
        emit SignalListItemRequestRender(path, isVideo);
}

void AVListManager::UpdateListItemPos(const QString& path, int posMs)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    obj.insert(QStringLiteral("pos"), posMs);
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    emit SignalListItemStateChanged(index, StateStopped);
    WriteAVListConf();
}

void AVListManager::UpdateListItemDisplay(const QString& path, const QVariantMap& values)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    for (const char* key : {"brightness", "contrast", "saturation", "hue", "ratio"}) {
        const QVariant v = values.value(QLatin1String(key));
        if (v.isValid() && !v.isNull())
            obj.insert(QLatin1String(key), v.toInt());
    }
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    WriteAVListConf();
}

void AVListManager::UpdateListItemAudio(const QString& path, const QVariantMap& values)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    for (const char* key : {"channel", "track"}) {
        const QVariant v = values.value(QLatin1String(key));
        if (v.isValid() && !v.isNull())
            obj.insert(QLatin1String(key), v.toInt());
    }
    const QVariant track = values.value(QStringLiteral("track"));
    if (track.isValid() && !track.isNull()) {
        obj.insert(kTrackPlaceKey, true);
        // an earlier libVLC id stays only while the engine has not matched it yet
        if (!values.contains(kTrackVlcIdKey))
            obj.remove(kTrackVlcIdKey);
    }
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    WriteAVListConf();
}

void AVListManager::UpdateListItemSubtitle(const QString& path, const QVariantMap& values)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0)
        return;
    AVFileObject obj = m_items.at(index);
    for (const char* key : {"subtitle_list", "subtitle_select"}) {
        if (values.contains(QLatin1String(key)))
            obj.insert(QLatin1String(key), values.value(QLatin1String(key)).toString());
        else
            obj.remove(QLatin1String(key));
    }
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    WriteAVListConf();
}

void AVListManager::SlotThumbRenderedFinished(const QString& path, int durationMs)
{
    const int index = GetIndexByFilePath(path);
    if (index < 0) {
        // The entry went while its thumbnail was being made: nothing would ever read or delete it.
        DeleteThumbnail(path);
        return;
    }
    AVFileObject obj = m_items.at(index);
    // A length the player measured stands: the probe reads the file again, and of a stream
    // whose server has gone it gets the part still there, or nothing.
    if (m_meta.at(index).kindPlayed && toInt(obj.value(QStringLiteral("duration"))) > 0)
        return;
    obj.insert(QStringLiteral("duration"), durationMs);
    StoreAt(index, obj);
    emit SignalListItemChanged(index, QString());
    WriteAVListConf();
}
