/*
 * Keeps one row object per store entry, in store order, and fills it in steps so that painting
 * never waits for the disk. The first data() call on a row copies the store's record and queues a
 * disk request; the loader thread reads size and thumbnail and posts them back to applyLoaded(),
 * which announces the change. Rows are known to both workers by id, because positions shift while
 * work is pending. Edits go to the store first, and its signals then change the rows here.
 * SetupListManager() must follow construction, since it links the store to the thumbnail worker
 * made there.
 */
#include "AVListModel.h"

#include "AVListManager.h"
#include "AVThumbRender.h"
#include "LongReads.h"
#include "ZvFilePath.h"

#include <QFileInfo>
#include <QPointer>

#include <chrono>

// Reads the file sizes and thumbnails of rows on a thread of its own, newest request first,
// so that filling a row never touches the disk on the window's thread. Its end waits for the
// thread a bounded time (LongReads::WaitBound): one held in a read of a hung mount is let go.
class AVRowLoader
{
public:
    // When the queue is full the oldest request gives way, and its row is told so that it can ask
    // again.
    static constexpr size_t kMaxRequests = 256;

    explicit AVRowLoader(AVListModel* model) : m_model(model), m_shared(std::make_shared<Shared>())
    {
        // Set before the thread starts, so Run() finds it from its first job on.
        m_shared->model = model;
        // The lambda holds the shared state and not this object, so a thread that is let go can
        // run on after the loader is deleted.
        m_thread = std::thread([shared = m_shared] { Run(shared); });
    }

    ~AVRowLoader()
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        // Set under the mutex: Run() tests it under the same mutex before it sleeps, so the
        // wake-up cannot be lost.
        m_shared->exit = true;
        m_shared->cv.notify_all();
        // The wait gives up the mutex meanwhile, which Run() needs to see exit and to set ended.
        if (m_shared->cv.wait_for(lock, std::chrono::milliseconds(LongReads::WaitBound()),
                                  [this] { return m_shared->ended; })) {
            lock.unlock();
            m_thread.join();
            return;
        }
        // Run() reads this pointer under the same mutex just before posting, so a read that ends
        // later finds null and posts nothing.
        m_shared->model = nullptr; // nothing reaches the model from here on
        // Kept in the shared state, whose last holder is now the thread, so it is released when
        // that thread ends.
        m_shared->leftRunning = LongReads::HoldLeftRunning();
        lock.unlock();
        m_thread.detach();
    }

    void Request(quint64 id, const QString& path)
    {
        // 0 means nothing was dropped; row ids start at 1.
        quint64 dropped = 0;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            std::deque<Job>& queue = m_shared->queue;
            // A row already waiting moves to the newest place and is not queued twice. With 256
            // waiting, asking again for one of them leaves 255, so nothing is dropped; a new id
            // drops the front one.
            for (auto it = queue.begin(); it != queue.end(); ++it) {
                if (it->id == id) {
                    queue.erase(it);
                    break;
                }
            }
            if (queue.size() >= kMaxRequests) {
                dropped = queue.front().id;
                queue.pop_front();
            }
            queue.push_back(Job{id, path});
            m_shared->cv.notify_all();
        }
        // Called after the mutex is released, so the model is never entered with the queue locked.
        // This runs on the GUI thread, where the row flags live.
        if (dropped)
            m_model->loadDropped(dropped);
    }

    // Forgets the waiting requests without telling their rows, so it suits only a list whose rows
    // all go. A job already being read still posts its result, which applyLoaded() ignores once
    // the row id is gone.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->queue.clear();
    }

    int Pending() const
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Counts the job being read as well as the waiting ones, but not a result posted and not
        // yet delivered.
        return int(m_shared->queue.size()) + (m_shared->busy ? 1 : 0);
    }

private:
    struct Job
    {
        quint64 id;
        QString path;
    };
    // Shared with the thread, which keeps it when it is let go.
    struct Shared
    {
        mutable std::mutex mutex;
        std::condition_variable cv; // requests and the end
        std::deque<Job> queue;
        bool exit = false;
        bool busy = false;
        bool ended = false;
        // Guarded by the mutex; null once the loader has let the thread go.
        AVListModel* model = nullptr;
        std::shared_ptr<void> leftRunning;
    };

    static void Run(std::shared_ptr<Shared> shared)
    {
        std::unique_lock<std::mutex> lock(shared->mutex);
        for (;;) {
            shared->cv.wait(lock, [&] { return shared->exit || !shared->queue.empty(); });
            // Checked before the queue is looked at, so requests still waiting at the end are left
            // unread.
            if (shared->exit)
                break;
            // Taken from the back: the rows asked for last are most likely the ones on screen now.
            // Copied, because the queue may change once the mutex is released.
            const Job job = shared->queue.back();
            shared->queue.pop_back();
            shared->busy = true;
            // The disk is read without the mutex; otherwise Request() on the GUI thread would wait
            // for a slow file.
            lock.unlock();
            const QFileInfo fi(job.path);
            const bool exists = fi.isFile();
            // Anything that is not an existing file is shown with the size text of 0 bytes; exists
            // travels along so that applyLoaded() can tell it from an empty file.
            const QString size = ZvUtils::ZvFilePath::FormatFileSize(exists ? fi.size() : 0);
            const QImage image = AVListManager::ReadThumbnail(AVListManager::GetThumbFile(job.path));
            lock.lock();
            shared->busy = false;
            // Checked and posted under one lock, so the destructor cannot let the model go between
            // the two.
            if (AVListModel* model = shared->model) {
                QMetaObject::invokeMethod(
                    model, [model, id = job.id, size, image, exists] { model->applyLoaded(id, size, image, exists); },
                    Qt::QueuedConnection);
            }
        }
        shared->ended = true;
        shared->cv.notify_all();
    }

    AVListModel* const m_model; // the owner, on the GUI thread
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

QString AVListModel::DisplayName(const QVariantMap& info)
{
    if (info.value(QStringLiteral("is_url")).toBool())
        return ZvUtils::ZvFilePath::RedactUrl(info.value(QStringLiteral("path")).toString());
    return info.value(QStringLiteral("file_name")).toString();
}

AVListModel::AVListModel(QObject* parent) : QAbstractListModel(parent)
{
    // The thread starts here but sleeps until data() makes the first request, so InitThumbRender()
    // still comes before any thumbnail read.
    m_loader = new AVRowLoader(this);
    InitThumbRender();
}

AVListModel::~AVListModel()
{
    // The loader goes before the rows, as its thread posts results to this model.
    delete m_loader;
    m_loader = nullptr;
    delete m_render; // asks the worker to stop and joins it
    m_render = nullptr;
    qDeleteAll(m_rows);
    m_rows.clear();
}

void AVListModel::InitThumbRender()
{
    if (m_render)
        return;
    m_render = new AVThumbRender(nullptr);
    // The store's thumbnail folder (<CacheDir>/av/thumb/); computing it here, on the window
    // thread, also settles the folder before the loader thread reads it.
    m_render->setThumbPath(AVListManager::GetThumbPath());
    connect(m_render, &AVThumbRender::SignalRequestDropped, this, &AVListModel::SlotRenderDropped);
}

// Expects one call on an empty model: it adds rows and connections without clearing earlier ones.
// The thumbnail worker must exist by then, or its results are not passed on to the store.
void AVListModel::SetupListManager(AVListManager* manager)
{
    m_manager = manager;
    connect(manager, SIGNAL(SignalListItemAdded(int, QString)), this, SLOT(SlotItemAdded(int, QString)));
    connect(manager, SIGNAL(SignalListItemsAdded(int, int)), this, SLOT(SlotItemsAdded(int, int)));
    connect(manager, SIGNAL(SignalListItemDeleted(int, QString)), this, SLOT(SlotItemDeleted(int, QString)));
    connect(manager, SIGNAL(SignalListItemChanged(int, QString)), this, SLOT(SlotItemChanged(int, QString)));
    connect(manager, SIGNAL(SignalListItemStateChanged(int, int)), this, SLOT(SlotItemStateChanged(int, int)));
    connect(manager, SIGNAL(SignalListRemoveInvalidItems(QVariantList)), this,
            SLOT(SlotRemoveInvalidItems(QVariantList)));
    connect(manager, SIGNAL(SignalListRemoveAllItems()), this, SLOT(SlotRemoveAllItems()));
    connect(manager, SIGNAL(SignalListItemRequestRender(QString, bool)), this,
            SLOT(SlotItemRequestRender(QString, bool)));
    connect(manager, SIGNAL(SignalMoveListItem(int, int, bool)), this, SLOT(SlotMoveRecentItem(int, int, bool)));
    if (m_render) {
        connect(m_render, SIGNAL(SignalThumbRenderedFinished(QString, int)), manager,
                SLOT(SlotThumbRenderedFinished(QString, int)));
    }
    beginResetModel();
    const int count = manager->GetListCount();
    m_rows.reserve(count);
    // Only blank rows are made, whatever the length of the list; data() fills each one when it is
    // first read.
    for (int i = 0; i < count; ++i)
        m_rows.append(newItem());
    endResetModel();
}

AVListItem* AVListModel::newItem()
{
    auto* item = new AVListItem;
    // Ids are never used again, so a late result for a removed row finds nothing instead of
    // hitting a newer row.
    item->id = m_nextId++;
    m_byId.insert(item->id, item);
    return item;
}

void AVListModel::deleteItem(AVListItem* item)
{
    // The id may still stand in m_pictures or m_renderRequested; both are resolved through m_byId,
    // so a removed row is simply skipped there.
    m_byId.remove(item->id);
    delete item;
}

// ---- QAbstractListModel -----------------------------------------------------------------------

QModelIndex AVListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_rows.size())
        return QModelIndex();
    // The row object goes into the index, which lets itemAt() notice when the position has come to
    // hold another row.
    return createIndex(row, column, m_rows.at(row));
}

int AVListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

// Gives null for an index that no longer fits. After row 1 is removed, an old index of row 3 meets
// the item that stood at row 4, and the pointers differ. The stored pointer is only compared,
// never followed.
AVListItem* AVListModel::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0
        || index.row() >= m_rows.size())
        return nullptr;
    AVListItem* item = m_rows.at(index.row());
    // An index kept from before a move or removal names another row now.
    return item == index.internalPointer() ? item : nullptr;
}

void AVListModel::fillItem(int row, AVListItem* item) const
{
    const QVariantMap old = item->info;
    // Looked up by position, which is right only while the rows stand in the store's order.
    item->info = m_manager ? m_manager->GetRecordInfoByIndex(row) : QVariantMap();
    // Keep what the disk told us until the loader brings the new facts.
    for (const char* key : {"thumbnail", "file_size"}) {
        const auto it = old.constFind(QLatin1String(key));
        if (it != old.constEnd())
            item->info.insert(QLatin1String(key), it.value());
    }
    item->loaded = true;
    // Lets data() ask the loader again, as the file may have changed too. thumbRequested stays as
    // it is, so a refill does not cause another render request.
    item->diskRequested = false;
}

QVariant AVListModel::data(const QModelIndex& index, int role) const
{
    AVListItem* item = itemAt(index);
    if (!item)
        return QVariant();
    // Other roles leave before the fill, so a view asking for fonts or colours causes no work.
    if (role != Qt::ToolTipRole && role != InfoRole && role != StateRole && role != UrlRole)
        return QVariant();
    // A fill and a render request never happen in the same read: a row without a duration asks the
    // worker from its second read on, and only while it is marked valid.
    if (!item->loaded) {
        fillItem(index.row(), item);
    } else if (!item->thumbRequested && m_render) {
        const QString path = item->info.value(QStringLiteral("path")).toString();
        if (item->info.value(QStringLiteral("duration")).toInt() == 0
            && item->info.value(QStringLiteral("valid")).toBool() && !path.isEmpty())
            requestRender(item, path, item->info.value(QStringLiteral("is_video")).toBool());
    }
    if (!item->diskRequested && m_loader) {
        const QString path = item->info.value(QStringLiteral("path")).toString();
        // Set even for an empty path, so such a row is not tried again until its next refill.
        item->diskRequested = true;
        if (!path.isEmpty())
            m_loader->Request(item->id, path);
    }
    switch (role) {
    case Qt::ToolTipRole:
        return DisplayName(item->info);
    case InfoRole:
        return item->info;
    case StateRole:
        return item->state;
    case UrlRole:
        return item->info.value(QStringLiteral("is_url"));
    default:
        return QVariant();
    }
}

// Changes only the cached row: nothing is written to the store and no dataChanged is sent, so the
// caller announces the edit, as SlotItemStateChanged() does. Values put into the map last until
// the row is refilled from the store.
bool AVListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    AVListItem* item = itemAt(index);
    if (!item)
        return false;
    switch (role) {
    case ValidRole:
        item->modifyUserData(QStringLiteral("valid"), value);
        return true;
    case FileNameRole:
        item->modifyUserData(QStringLiteral("file_name"), value);
        return true;
    case PosRole:
        item->modifyUserData(QStringLiteral("pos"), value);
        return true;
    case DurationRole:
        item->modifyUserData(QStringLiteral("duration"), value);
        return true;
    case InfoRole:
        item->info = value.toMap();
        return true;
    case StateRole:
        // Kept outside the info map, so the play state survives a refill.
        item->state = value.toInt();
        return true;
    default:
        return false;
    }
}

bool AVListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || parent.isValid() || count <= 0 || row > m_rows.size())
        return false;
    // The range is inclusive: 3 rows at row 2 are announced as 2 to 4. The store must already hold
    // the entries, since a view may read the new rows as soon as the insertion ends.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows.insert(row + i, newItem());
    endInsertRows();
    return true;
}

bool AVListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Written as a subtraction so that a huge count cannot overflow row + count.
    if (row < 0 || parent.isValid() || count <= 0 || row >= m_rows.size() || count > m_rows.size() - row)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Takes from the same position each time, because the following rows move up by one.
    for (int i = 0; i < count; ++i)
        deleteItem(m_rows.takeAt(row));
    endRemoveRows();
    return true;
}

Qt::ItemFlags AVListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index);
}

// ---- operations for the view ------------------------------------------------------------------

void AVListModel::RemoveListItem(const QModelIndex& index)
{
    // Only the store is told; the row here goes when SlotItemDeleted() hears of it.
    if (m_manager && itemAt(index))
        m_manager->RemoveListItem(index.row());
}

void AVListModel::RemoveListItem(const QString& path)
{
    const QModelIndex idx = indexFromKey(path);
    if (idx.isValid())
        RemoveListItem(idx);
}

void AVListModel::RemoveAllItem()
{
    if (m_manager)
        m_manager->RemoveAllItem();
}

void AVListModel::RemoveInvalidItem()
{
    if (m_manager)
        m_manager->RemoveInvalidItem();
    // SlotRemoveInvalidItems() does not report the new count itself, so it is sent here, even when
    // nothing was removed.
    emit SignalItemCountChanged();
}

void AVListModel::MoveListItem(int srcRow, int desRow, bool bDesBefore)
{
    if (m_manager)
        m_manager->MoveListItem(srcRow, desRow, bDesBefore);
}

QModelIndex AVListModel::indexFromKey(const QString& path) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const AVListItem* item = m_rows.at(i);
        // Rows not yet read have no path in their cache and are passed over; the first match wins.
        if (item->loaded
            && ZvUtils::ZvFilePath::IsTheSameFile(item->info.value(QStringLiteral("path")).toString(), path))
            return index(i, 0);
    }
    return QModelIndex();
}

AVListItem* AVListModel::itemFromIndex(const QModelIndex& index) const
{
    return itemAt(index);
}

void AVListModel::updateIndex(const QModelIndex& index)
{
    if (itemAt(index))
        emit dataChanged(index, index);
}

QStringList AVListModel::GetFileList(int count) const
{
    QStringList list;
    // At least one row is asked for and never more than there are: with 3 rows, a count of 10
    // gives 3 and a count of 0 gives 1; an empty list gives none. A row not yet read contributes
    // an empty string.
    const int n = qMin(qMax(count, 1), m_rows.size());
    for (int i = 0; i < n; ++i)
        list.append(m_rows.at(i)->info.value(QStringLiteral("path")).toString());
    return list;
}

int AVListModel::pendingLoads() const
{
    return m_loader ? m_loader->Pending() : 0;
}

// ---- following the store ----------------------------------------------------------------------

void AVListModel::SlotItemAdded(int nIndex, const QString& filePath)
{
    Q_UNUSED(filePath)
    if (insertRows(nIndex, 1))
        emit SignalItemCountChanged();
}

void AVListModel::SlotItemsAdded(int nIndex, int nCount)
{
    if (insertRows(nIndex, nCount))
        emit SignalItemCountChanged();
}

void AVListModel::SlotItemDeleted(int nIndex, const QString& filePath)
{
    Q_UNUSED(filePath)
    if (index(nIndex, 0).isValid()) {
        removeRows(nIndex, 1);
        emit SignalItemCountChanged();
    }
}

void AVListModel::SlotItemChanged(int nIndex, const QString& filePath)
{
    Q_UNUSED(filePath)
    const QModelIndex idx = index(nIndex, 0);
    if (!idx.isValid())
        return;
    // The old map stays until the next data() call, where fillItem() carries the picture and size
    // over so the row does not flicker empty.
    m_rows.at(nIndex)->loaded = false;
    emit dataChanged(idx, idx);
}

void AVListModel::SlotItemStateChanged(int nIndex, int nState)
{
    const QModelIndex idx = index(nIndex, 0);
    if (!idx.isValid())
        return;
    setData(idx, nState, StateRole);
    emit dataChanged(idx, idx);
}

void AVListModel::SlotRemoveInvalidItems(const QVariantList& listIndex)
{
    // The indices are ascending and from before the removal: take contiguous runs from the
    // last one back, so that each run's rows still stand where the store had them.
    int end = listIndex.size();
    // For indices 1, 2, 5 the first pass removes row 5, and the second removes 2 rows from row 1.
    while (end > 0) {
        int start = end - 1;
        while (start > 0 && listIndex.at(start - 1).toInt() == listIndex.at(start).toInt() - 1)
            --start;
        removeRows(listIndex.at(start).toInt(), end - start);
        end = start;
    }
}

void AVListModel::SlotRemoveAllItems()
{
    // Both queues are emptied before the rows go, so the workers do not spend time on entries that
    // no longer exist.
    if (m_render)
        m_render->clearRequests();
    if (m_loader)
        m_loader->Clear();
    m_renderRequested.clear();
    if (!m_rows.isEmpty())
        removeRows(0, m_rows.size());
    emit SignalItemCountChanged();
}

void AVListModel::SlotItemRequestRender(const QString& filePath, bool isVideo)
{
    // Asked by the store and not by a row, so neither thumbRequested nor m_renderRequested is
    // touched, and a row may still make its own request.
    if (isVideo && m_render)
        m_render->requestRenderingThumbnail(filePath, true);
}

void AVListModel::SlotMoveRecentItem(int srcRow, int desRow, bool bDesBefore)
{
    const int n = m_rows.size();
    if (srcRow < 0 || srcRow >= n || desRow < 0)
        return;
    // The gap the row goes into, counted before the move; a value equal to the row count means the
    // end.
    const int target = bDesBefore ? desRow : desRow + 1;
    // The gaps just before and just after the row leave it where it is; beginMoveRows() refuses
    // them, and the move must not go on then.
    if (target > n || target == srcRow || target == srcRow + 1)
        return;
    // Taking the row out shifts later ones up. Moving row 1 after row 3 gives gap 4 and final row
    // 3; moving row 3 before row 1 gives gap 1 and final row 1.
    const int to = srcRow < target ? target - 1 : target;
    beginMoveRows(QModelIndex(), srcRow, srcRow, QModelIndex(), target);
    m_rows.move(srcRow, to);
    endMoveRows();
    // Every row between the two positions has a new row number, so the whole span is refreshed.
    emit dataChanged(index(qMin(srcRow, to), 0), index(qMax(srcRow, to), 0));
    emit SignalSelectItem(to);
}

void AVListModel::SlotRenderDropped(const QString& filePath)
{
    // A request that fell off the full queue: let the row ask again on its next read.
    const quint64 id = m_renderRequested.take(filePath);
    // A path that no row asked for yields id 0, which no row has, so nothing happens.
    if (AVListItem* item = m_byId.value(id, nullptr))
        item->thumbRequested = false;
}

// ---- the loader's results ---------------------------------------------------------------------

void AVListModel::applyLoaded(quint64 id, const QString& sizeText, const QImage& image, bool hasSize)
{
    // Runs on the GUI thread some time after the request, when the row may have moved or gone; so
    // it is found by id and its present position looked up.
    AVListItem* item = m_byId.value(id, nullptr);
    if (!item)
        return;
    const int row = m_rows.indexOf(item);
    if (row < 0)
        return;
    // Noted before the map changes, so that replacing a picture does not enter the row in
    // m_pictures a second time.
    const bool hadPicture = item->info.contains(QStringLiteral("thumbnail"));
    item->info.insert(QStringLiteral("file_size"), sizeText);
    if (image.isNull()) {
        item->info.remove(QStringLiteral("thumbnail"));
        askForMissingPicture(item, hasSize);
    } else {
        item->info.insert(QStringLiteral("thumbnail"), image);
        if (!hadPicture)
            m_pictures.push_back(id);
    }
    // With 512 pictures held, the 513th takes the picture from the row that has been in the queue
    // longest. Ids of removed rows are used up here as well.
    while (m_pictures.size() > size_t(kMaxPictures)) {
        const quint64 oldest = m_pictures.front();
        m_pictures.pop_front();
        if (AVListItem* old = m_byId.value(oldest, nullptr)) {
            if (old->info.remove(QStringLiteral("thumbnail")) > 0)
                old->diskRequested = false; // read again when the row is shown again
        }
    }
    const QModelIndex idx = index(row, 0);
    emit dataChanged(idx, idx);
}

void AVListModel::askForMissingPicture(AVListItem* item, bool fileExists)
{
    // A measured video shown without a picture lost it (removed, or cut short by a full disk):
    // it is made again, once per row while the list is open, so a disk that stays full is not
    // asked again and again. Rows not measured yet ask on their second read (data()).
    if (!m_render || item->thumbRequested)
        return;
    const QVariantMap& info = item->info;
    const QString path = info.value(QStringLiteral("path")).toString();
    const bool isUrl = info.value(QStringLiteral("is_url")).toBool();
    // A network address has no local file to look for, so the existence test applies to local
    // entries only.
    if (path.isEmpty() || !info.value(QStringLiteral("is_video")).toBool()
        || !info.value(QStringLiteral("valid")).toBool() || info.value(QStringLiteral("duration")).toInt() <= 0
        || (!isUrl && !fileExists))
        return;
    requestRender(item, path, true);
}

void AVListModel::requestRender(AVListItem* item, const QString& path, bool isVideo) const
{
    item->thumbRequested = true;
    // Recorded before the worker is asked, so a drop report finds the row. Two rows with the same
    // path share one record, and the later one holds it.
    m_renderRequested.insert(path, item->id);
    m_render->requestRenderingThumbnail(path, isVideo);
}

// The request was pushed out of the loader's full queue; the row asks again when data() next reads
// it.
void AVListModel::loadDropped(quint64 id)
{
    if (AVListItem* item = m_byId.value(id, nullptr))
        item->diskRequested = false;
}
