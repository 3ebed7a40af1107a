#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class AVListManager;
class AVThumbRender;
class AVRowLoader;

// One row of the playlist model: the entry's cached map, filled on first read.
struct AVListItem
{
    QVariantMap info;
    bool loaded = false;          // info holds the store's map of the row
    bool thumbRequested = false;  // the worker was asked for this row once
    int state = 0;                // AVItemState
    // The file size and the thumbnail come from the loader thread; asked once per fill.
    bool diskRequested = false;
    quint64 id = 0;

    void modifyUserData(const QString& key, const QVariant& value) { info.insert(key, value); }
    QVariant userDataValue(const QString& key) const { return info.value(key); }
};

// The item model of the playlist view: one row per entry of the store, in the same order.
class AVListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles
    {
        ValidRole = Qt::UserRole + 1,
        FileNameRole,
        PosRole,
        DurationRole,
        InfoRole,
        StateRole,
        UrlRole,
    };

    // At most this many rows keep their decoded thumbnail; older pictures are read again when
    // their rows are shown again.
    static constexpr int kMaxPictures = 512;

    // The name a row shows (and its tooltip): a network address without its user name,
    // password, query or fragment, else the file name.
    static QString DisplayName(const QVariantMap& info);

    explicit AVListModel(QObject* parent = nullptr);
    ~AVListModel() override;

    void InitThumbRender();
    void SetupListManager(AVListManager* manager);
    AVThumbRender* thumbRender() const { return m_render; }

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void RemoveListItem(const QModelIndex& index);
    void RemoveListItem(const QString& path);
    void RemoveAllItem();
    void RemoveInvalidItem();
    void MoveListItem(int srcRow, int desRow, bool bDesBefore);

    QModelIndex indexFromKey(const QString& path) const;
    AVListItem* itemFromIndex(const QModelIndex& index) const;
    void updateIndex(const QModelIndex& index);
    QStringList GetFileList(int count) const;

    // Requests waiting for the loader thread (for the tests and the benchmark).
    int pendingLoads() const;

signals:
    void SignalItemCountChanged();
    void SignalSelectItem(int row);

public slots:
    void SlotItemAdded(int nIndex, const QString& filePath);
    void SlotItemsAdded(int nIndex, int nCount);
    void SlotItemDeleted(int nIndex, const QString& filePath);
    void SlotItemChanged(int nIndex, const QString& filePath);
    void SlotItemStateChanged(int nIndex, int nState);
    void SlotRemoveInvalidItems(const QVariantList& listIndex);
    void SlotRemoveAllItems();
    void SlotItemRequestRender(const QString& filePath, bool isVideo);
    void SlotMoveRecentItem(int srcRow, int desRow, bool bDesBefore);

private slots:
    void SlotRenderDropped(const QString& filePath);

private:
    friend class AVRowLoader;
    AVListItem* itemAt(const QModelIndex& index) const;
    AVListItem* newItem();
    void deleteItem(AVListItem* item);
    void fillItem(int row, AVListItem* item) const;
    void applyLoaded(quint64 id, const QString& sizeText, const QImage& image, bool hasSize);
    void askForMissingPicture(AVListItem* item, bool fileExists);
    // Asks the worker for the row's picture (or length) once; SlotRenderDropped lets it ask again.
    void requestRender(AVListItem* item, const QString& path, bool isVideo) const;
    void loadDropped(quint64 id);

    QList<AVListItem*> m_rows;
    QHash<quint64, AVListItem*> m_byId;
    mutable QHash<QString, quint64> m_renderRequested; // path -> row id asked of the worker by reading
    std::deque<quint64> m_pictures;              // rows holding a picture, oldest first
    quint64 m_nextId = 1;
    AVListManager* m_manager = nullptr;
    AVThumbRender* m_render = nullptr;
    AVRowLoader* m_loader = nullptr;
};
