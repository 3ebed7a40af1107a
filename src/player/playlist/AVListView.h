/*
 * Declares the playlist's list widget, which keeps three kinds of state beside the rows: the menu
 * and its actions, the progress of an internal drag, and the stock pictures for the drag image.
 * The rows belong to the model and the colors to the delegate. Requests for the player leave
 * through the signals, while the public slots can be called by the row buttons, the menu or the
 * panel alike. The menu pointers are null until InitMenu has run, so code that uses them must call
 * it first or check.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QVariantMap>

class AVListDelegate;
class AVListModel;
class QAction;
class QActionGroup;

namespace ZvWidgets {
class ZvMenu;
}

// The list inside the playlist panel: shows the rows of AVListModel through AVListDelegate,
// offers the playlist's context menu, turns double clicks and the row buttons into open and
// remove requests, and reorders rows by an internal drag.
class AVListView : public QListView
{
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ getBackColor WRITE setBackColor)
    Q_PROPERTY(QColor selectColor READ getSelectColor WRITE setSelectColor)
    Q_PROPERTY(QColor deepColor READ getDeepColor WRITE setDeepColor)
    Q_PROPERTY(QColor lightColor READ getLightColor WRITE setLightColor)
    Q_PROPERTY(QColor hoverColor READ getHoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor pressedColor READ getPressedColor WRITE setPressedColor)
    Q_PROPERTY(QString iconPath READ getIconPath WRITE setIconPath)
public:
    explicit AVListView(QWidget* parent = nullptr);
    ~AVListView() override;

    // Marks a drag as one of list rows. It says nothing about which row: that is kept in
    // m_dragIndex.
    static QString ItemMimeType();

    AVListModel* listModel() const;
    void RemoveAllItem();
    // Removes by path without emitting SignalStopCurrentFile; SlotClickedRemove does emit it for a
    // row in play.
    void RemoveListItem(const QString& path);
    void ActiveIndex(int row);
    int GetItemRange() const;
    void PopupMenu(const QPoint& globalPos);
    // The picture shown under the pointer during a drag, at the row's current size; null if the
    // row has no info. The second argument is not used.
    QPixmap thumbnailOfIndex(const QModelIndex& index, int = 0);
    void InitMenu();
    void UpdateText();
    void InitConnect();

    QColor getBackColor() const;
    QColor getSelectColor() const;
    QColor getDeepColor() const;
    QColor getLightColor() const;
    QColor getHoverColor() const;
    QColor getPressedColor() const;
    QString getIconPath() const;
    void setBackColor(const QColor& color);
    void setSelectColor(const QColor& color);
    void setDeepColor(const QColor& color);
    void setLightColor(const QColor& color);
    void setHoverColor(const QColor& color);
    void setPressedColor(const QColor& color);
    // Expects a folder ending in "/", and also loads the four stock pictures below.
    void setIconPath(QString path);

    // The internal drag's state, read by the row painter.
    bool isDragging() const { return dragging; }
    // The row the drop mark belongs to, -1 when there is none. Read it together with isDropBefore,
    // which tells the side of that row.
    int getDropRow() const { return dropRow; }
    bool isDropBefore() const { return dropBefore; }

    // The context menu, null until first used (for the panel's tests).
    ZvWidgets::ZvMenu* contextMenu() const { return m_menu; }

    // Moves a local file to the desktop's trash; URLs, folders and missing files are refused.
    static bool MoveFileToTrash(const QString& path);

    // True for compact rows with a small icon, false for tall rows with a picture and duration. In
    // this class only the drag picture depends on it.
    bool listMode = false;

signals:
    // info is the row's InfoRole map. toggle is true from the play button and ActiveIndex, false
    // from a double click or the menu's Play entry.
    void SignalOpenFile(const QVariantMap& info, bool toggle);
    void SignalClickedAddFile();
    void SignalClickedAddFolder();
    void SignalClickedAddUrl();
    // Only a request: the view removes nothing itself, and a receiver can call RemoveAllItem to
    // empty the list.
    void SignalClickedClearAll();
    void SignalStopCurrentFile();
    void SignalOrderChanged(int order);
    // toolId is the entry's position in the tools submenu, 0 to 5; path is empty when no row is
    // selected.
    void SignalClickedTool(int toolId, const QString& path);

public slots:
    void SlotSelectItem(int row);
    void SlotContextMenuTriggered(QAction* action);
    void SlotContextMenuAboutToShow();
    void SlotOrderMenuTriggered(QAction* action);
    void SlotOrderMenuAboutToShow();
    void SlotToolboxMenuTriggered(QAction* action);
    void SlotClickedClose(const QModelIndex& index);
    void SlotClickedPlay(const QModelIndex& index);
    void SlotItemDoubleClicked(const QModelIndex& index);
    void SlotClickedFinder(const QModelIndex& index);
    void SlotClickedCopyUrl(const QModelIndex& index);
    void SlotClickedRemove(const QModelIndex& index);
    // Moves a local row's file to the trash as well, where SlotClickedRemove only takes the row
    // off the list.
    void SlotClickedDelete(const QModelIndex& index);
    void SlotClickedClearInvalid();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;

private:
    AVListDelegate* delegate() const;
    QModelIndex menuTarget() const;
    bool isOwnDrag(const QDropEvent* event) const;
    void repaintRow(int row, int grow);
    void stopIfPlaying(const QModelIndex& index);

    ZvWidgets::ZvMenu* m_menu = nullptr;
    QAction* m_actPlay = nullptr;
    QAction* m_actRemove = nullptr;
    QAction* m_actClearInvalid = nullptr;
    QAction* m_actAddFile = nullptr;
    QAction* m_actAddFolder = nullptr;
    QAction* m_actAddUrl = nullptr;
    ZvWidgets::ZvMenu* m_orderMenu = nullptr;
    // Indexed by play order; all five are in one exclusive group.
    QList<QAction*> m_orderActions;
    ZvWidgets::ZvMenu* m_toolMenu = nullptr;
    QList<QAction*> m_toolActions;
    QAction* m_actFinder = nullptr;
    QAction* m_actCopyUrl = nullptr;
    QAction* m_actClearAll = nullptr;

    // Where the left button went down on a row, in viewport coordinates; the null point means
    // there is no such press.
    QPoint dragStartPos;
    bool dragging = false;
    // Set by dragMoveEvent and cleared at the end of mouseMoveEvent's drag, after the move has
    // used it. dropBefore has a meaning only while this is not -1.
    int dropRow = -1;
    bool dropBefore = true;
    // The row the drag started from; follows the entry while the list changes under the drag.
    QPersistentModelIndex m_dragIndex;

    QImage m_iconVideo;
    QImage m_listVideo;
    QImage m_iconAudio;
    QImage m_listAudio;
};
