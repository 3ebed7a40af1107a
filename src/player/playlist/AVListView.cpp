/*
 * Presents the playlist rows and turns clicks, menu picks and row buttons into signals or model
 * changes. Opening, stopping, adding, order changes and tools leave as signals carrying a row's
 * info map, path or number, while removing a row or the invalid ones goes straight to the model.
 * The context menu is built on first use, and its entries act on the selected row, looked up again
 * when one is picked. A drag runs inside mouseMoveEvent: QDrag::exec blocks there while
 * dragMoveEvent records dropRow and dropBefore, and the row moves only after exec returns. Colors
 * live in the delegate, so the view can read them only while an AVListDelegate is installed.
 */
#include "AVListView.h"

#include "AVListDelegate.h"
#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListTheme.h"
#include "SettingManager.h"
#include "ZvFilePath.h"
#include "ZvWidgetUtils.h"
#include "ZvMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Looks up a text that is only known at run time, such as an entry of kTools. The context has to
// be the one given to QT_TRANSLATE_NOOP there, or the lookup finds nothing and returns the source
// text.
QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

// One entry of the tools submenu: the untranslated text, looked up again at each UpdateText, and
// the icon's file name inside the theme's menu folder.
struct ToolEntry
{
    const char* text;
    const char* icon;
};
// The position in this table is the tool's number: InitMenu stores it in the action and
// SignalClickedTool sends it out, so reordering entries changes what receivers get. InitMenu's
// loop counts to 6 and must change along with the table.
const ToolEntry kTools[] = {
    {QT_TRANSLATE_NOOP("MainTranslate", "Media Trimmer"), "menu_icon_edit.png"},
    {QT_TRANSLATE_NOOP("MainTranslate", "Media Converter"), "menu_icon_decode.png"},
    {QT_TRANSLATE_NOOP("MainTranslate", "Video Cropper"), "menu_icon_crop.png"},
    {QT_TRANSLATE_NOOP("MainTranslate", "GIF Maker"), "menu_icon_gif.png"},
    {QT_TRANSLATE_NOOP("MainTranslate", "Media Compressor"), "menu_icon_compress.png"},
    {QT_TRANSLATE_NOOP("MainTranslate", "Noise Remover"), "menu_icon_denoise.png"},
};

// Translucent (alpha 50 of 255), so thumbnailOfIndex has to blend it over an opaque ground by
// hand.
const QColor kDragFill(32, 184, 156, 50);

// Builds a rectangle from its inclusive corners: Corners(39, 10, 223, 29) is 185 wide and 20 high,
// not 184 by 19.
QRect Corners(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

AVListView::AVListView(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::ListMode);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row of one layout has the same height: the view measures one row, not all of them.
    setUniformItemSizes(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setUpdatesEnabled(true);
    setAttribute(Qt::WA_MouseTracking);
    // The row under the pointer shows its buttons: the rows get moves without a button held
    // and hover states.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);

    auto* itemDelegate = new AVListDelegate(this);
    // Queued, because the slot may remove the row or stop the player: it then runs from the event
    // loop, after the delegate has finished with the event that made it emit.
    connect(itemDelegate, &AVListDelegate::SignalClickedClose, this, &AVListView::SlotClickedClose,
            Qt::QueuedConnection);
    connect(itemDelegate, &AVListDelegate::SignalClickedPlay, this, &AVListView::SlotClickedPlay,
            Qt::QueuedConnection);
    setItemDelegate(itemDelegate);

    connect(this, &QAbstractItemView::doubleClicked, this, &AVListView::SlotItemDoubleClicked);
}

AVListView::~AVListView() = default;

QString AVListView::ItemMimeType()
{
    return QStringLiteral("item/x-item-thumb");
}

// Null when another kind of delegate is installed, so callers check the result before using it.
AVListDelegate* AVListView::delegate() const
{
    return qobject_cast<AVListDelegate*>(itemDelegate());
}

// Null when no model is set or it is not an AVListModel (a proxy, for instance); the removing
// methods then leave the rows alone.
AVListModel* AVListView::listModel() const
{
    return qobject_cast<AVListModel*>(model());
}

void AVListView::InitConnect()
{
    // The constructor already made this connection. UniqueConnection refuses a second one, so a
    // double click still opens the file once however often this is called.
    connect(this, &QAbstractItemView::doubleClicked, this, &AVListView::SlotItemDoubleClicked,
            Qt::UniqueConnection);
}

// ---- properties ---------------------------------------------------------------------------------

#define AV_COLOR_PROPERTY(Getter, Setter, member)                                                  \
    QColor AVListView::Getter() const { return delegate() ? delegate()->member : QColor(); }       \
    void AVListView::Setter(const QColor& color)                                                   \
    {                                                                                              \
        if (AVListDelegate* d = delegate())                                                        \
            d->member = color;                                                                     \
    }

// Each line defines a getter and setter that pass through to the delegate's field, so the view
// keeps no copy. Without the delegate a getter returns an invalid color and a setter drops the
// value.
AV_COLOR_PROPERTY(getBackColor, setBackColor, backColor)
AV_COLOR_PROPERTY(getSelectColor, setSelectColor, selectColor)
AV_COLOR_PROPERTY(getDeepColor, setDeepColor, deepColor)
AV_COLOR_PROPERTY(getLightColor, setLightColor, lightColor)
AV_COLOR_PROPERTY(getHoverColor, setHoverColor, hoverColor)
AV_COLOR_PROPERTY(getPressedColor, setPressedColor, pressedColor)
#undef AV_COLOR_PROPERTY

QString AVListView::getIconPath() const
{
    return delegate() ? delegate()->getIconPath() : QString();
}

void AVListView::setIconPath(QString path)
{
    // File names are appended directly, here and below, so the path must end in a "/". The icon_
    // pictures serve the compact rows and the list_ pictures the tall ones in thumbnailOfIndex;
    // one that fails to load stays null and is not drawn.
    if (AVListDelegate* d = delegate())
        d->setIconPath(path);
    m_iconVideo = QImage(path + QStringLiteral("icon_video.png"));
    m_listVideo = QImage(path + QStringLiteral("list_video.png"));
    m_iconAudio = QImage(path + QStringLiteral("icon_audio.png"));
    m_listAudio = QImage(path + QStringLiteral("list_audio.png"));
}

// ---- public operations --------------------------------------------------------------------------

void AVListView::RemoveAllItem()
{
    // Sent first, so that directly connected receivers can stop playback while the rows still
    // exist. Unlike stopIfPlaying, this does not ask whether a row is playing.
    emit SignalStopCurrentFile();
    if (AVListModel* m = listModel())
        m->RemoveAllItem();
}

void AVListView::RemoveListItem(const QString& path)
{
    if (AVListModel* m = listModel())
        m->RemoveListItem(path);
}

void AVListView::ActiveIndex(int row)
{
    // Takes the same way as the row's play button, so the request goes out with toggle set. A row
    // outside the list should give an invalid index, which SlotClickedPlay ignores.
    if (model())
        SlotClickedPlay(model()->index(row, 0));
}

int AVListView::GetItemRange() const
{
    // The row number of the selection, or -1 without one. In SingleSelection mode the first index
    // is the only one.
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void AVListView::PopupMenu(const QPoint& globalPos)
{
    InitMenu();
    m_menu->exec(globalPos);
}

QModelIndex AVListView::menuTarget() const
{
    // The menu works on the selection, not on the point that was clicked. The result is invalid
    // when nothing is selected, and the slots that receive it return early in that case.
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

// ---- context menu -------------------------------------------------------------------------------

void AVListView::InitMenu()
{
    // Both PopupMenu and contextMenuEvent call this each time; only the first call builds
    // anything. Actions are created without text, which UpdateText fills in at the end, so a
    // language change can reuse the same code.
    if (m_menu)
        return;
    m_menu = new ZvWidgets::ZvMenu(this);
    m_actPlay = m_menu->addAction(QString());
    m_actRemove = m_menu->addAction(QString());
    m_actClearInvalid = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_actAddFile = m_menu->addAction(QString());
    m_actAddFolder = m_menu->addAction(QString());
    m_actAddUrl = m_menu->addAction(QString());
    m_menu->addSeparator();

    m_orderMenu = new ZvWidgets::ZvMenu(this);
    auto* group = new QActionGroup(m_orderMenu);
    group->setExclusive(true);
    // The index is the play order itself, 0 to 4 as in AVOrderText, and is what SignalOrderChanged
    // reports. The check on entry 0 is just a start value: SlotOrderMenuAboutToShow sets the
    // stored order each time the submenu opens.
    for (int i = 0; i < 5; ++i) {
        QAction* action = m_orderMenu->addAction(QString());
        action->setCheckable(true);
        action->setChecked(i == 0);
        group->addAction(action);
        m_orderActions.append(action);
    }
    m_menu->addMenu(m_orderMenu);
    m_menu->addSeparator();

    m_toolMenu = new ZvWidgets::ZvMenu(this);
    const QString iconFolder = AVSkinThemePath() + QStringLiteral("/resources/main/menu/");
    for (int i = 0; i < 6; ++i) {
        QAction* action = m_toolMenu->addAction(QIcon(iconFolder + QLatin1String(kTools[i].icon)), QString());
        action->setIconVisibleInMenu(true);
        // The tool's number, read back in SlotToolboxMenuTriggered.
        action->setData(i);
        m_toolActions.append(action);
    }
    m_menu->addMenu(m_toolMenu);
    m_menu->addSeparator();

    m_actFinder = m_menu->addAction(QString());
    m_actCopyUrl = m_menu->addAction(QString());
    m_menu->addSeparator();
    m_actClearAll = m_menu->addAction(QString());

    // QMenu also reports the picks of its submenus through this signal. SlotContextMenuTriggered
    // matches none of those actions and does nothing, leaving them to the submenus' own slots.
    connect(m_menu, &QMenu::triggered, this, &AVListView::SlotContextMenuTriggered);
    connect(m_menu, &QMenu::aboutToShow, this, &AVListView::SlotContextMenuAboutToShow);
    connect(m_orderMenu, &QMenu::triggered, this, &AVListView::SlotOrderMenuTriggered);
    connect(m_orderMenu, &QMenu::aboutToShow, this, &AVListView::SlotOrderMenuAboutToShow);
    connect(m_toolMenu, &QMenu::triggered, this, &AVListView::SlotToolboxMenuTriggered);
    UpdateText();
}

void AVListView::UpdateText()
{
    // A language change can come before the menu was ever opened. Nothing is lost by returning,
    // since InitMenu calls this again once the actions exist.
    if (!m_menu)
        return;
    m_actPlay->setText(QCoreApplication::translate("MainTranslate", "Play"));
    m_actRemove->setText(QCoreApplication::translate("MainTranslate", "Remove Selected"));
    m_actClearInvalid->setText(QCoreApplication::translate("MainTranslate", "Clear Invalid Media"));
    m_actAddFile->setText(QCoreApplication::translate("MainTranslate", "Add File"));
    m_actAddFolder->setText(QCoreApplication::translate("MainTranslate", "Add Folder"));
    m_actAddUrl->setText(QCoreApplication::translate("MainTranslate", "Add URL"));
    m_orderMenu->setTitle(QCoreApplication::translate("MainTranslate", "Playback Order"));
    for (int i = 0; i < m_orderActions.size(); ++i)
        m_orderActions.at(i)->setText(AVOrderText(i));
    m_toolMenu->setTitle(QCoreApplication::translate("MainTranslate", "Media Tools"));
    for (int i = 0; i < m_toolActions.size(); ++i)
        m_toolActions.at(i)->setText(Tr(kTools[i].text));
    m_actFinder->setText(QCoreApplication::translate("MainTranslate", "Open Folder"));
    m_actCopyUrl->setText(QCoreApplication::translate("MainTranslate", "Copy Url"));
    m_actClearAll->setText(QCoreApplication::translate("MainTranslate", "Clear Playlist"));
}

void AVListView::contextMenuEvent(QContextMenuEvent* event)
{
    InitMenu();
    m_menu->exec(event->globalPos());
    QListView::contextMenuEvent(event);
}

void AVListView::SlotContextMenuTriggered(QAction* action)
{
    if (!action)
        return;
    // Fetched when the entry is picked rather than when the menu opened, because the list may have
    // changed while the menu was up.
    const QModelIndex target = menuTarget();
    // Play behaves like a double click (toggle false), not like the row's play button (toggle
    // true).
    if (action == m_actPlay)
        SlotItemDoubleClicked(target);
    else if (action == m_actRemove)
        SlotClickedRemove(target);
    else if (action == m_actClearInvalid) {
        if (AVListModel* m = listModel())
            m->RemoveInvalidItem();
    } else if (action == m_actAddFile)
        emit SignalClickedAddFile();
    else if (action == m_actAddFolder)
        emit SignalClickedAddFolder();
    else if (action == m_actAddUrl)
        emit SignalClickedAddUrl();
    else if (action == m_actFinder)
        SlotClickedFinder(target);
    else if (action == m_actCopyUrl)
        SlotClickedCopyUrl(target);
    else if (action == m_actClearAll)
        emit SignalClickedClearAll();
}

void AVListView::SlotContextMenuAboutToShow()
{
    if (!m_menu)
        return;
    // At most one of the two entries is shown: opening the folder makes sense for a local file,
    // copying the address for a URL. Without a selected row both are hidden.
    const QModelIndex target = menuTarget();
    if (target.isValid()) {
        const bool isUrl = target.data(AVListModel::UrlRole).toBool();
        m_actFinder->setVisible(!isUrl);
        m_actCopyUrl->setVisible(isUrl);
    } else {
        m_actFinder->setVisible(false);
        m_actCopyUrl->setVisible(false);
    }
}

void AVListView::SlotOrderMenuAboutToShow()
{
    if (m_orderActions.isEmpty())
        return;
    const QVariant stored = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    bool ok = false;
    const int value = stored.toInt(&ok);
    // Anything missing, not a number or outside 0 to 4 falls back to 2, "Play List". The cast to
    // uint covers negative values in the same test: -1 becomes 4294967295, which is greater than
    // 4. This keeps the at() below within the five actions.
    const int order = (!stored.isValid() || !ok || uint(value) > 4u) ? 2 : value;
    m_orderActions.at(order)->setChecked(true);
}

void AVListView::SlotOrderMenuTriggered(QAction* action)
{
    Q_UNUSED(action)
    for (int i = 0; i < m_orderActions.size(); ++i) {
        // The group is exclusive and Qt checks the action before it emits triggered, so the one
        // checked entry found here is the new order.
        if (m_orderActions.at(i)->isChecked()) {
            emit SignalOrderChanged(i);
            return;
        }
    }
}

void AVListView::SlotToolboxMenuTriggered(QAction* action)
{
    if (!action)
        return;
    QString path;
    const QModelIndex target = menuTarget();
    // Tools can be started without a selected row; the signal then carries an empty path.
    if (target.isValid())
        path = target.data(AVListModel::InfoRole).toMap().value(QStringLiteral("path")).toString();
    emit SignalClickedTool(action->data().toInt(), path);
}

// ---- rows ---------------------------------------------------------------------------------------

void AVListView::SlotSelectItem(int row)
{
    if (!model() || !selectionModel())
        return;
    // Selects without moving the view's current index. The old selection is cleared first because
    // the Select flag alone adds to it.
    clearSelection();
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select);
}

void AVListView::SlotItemDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit SignalOpenFile(index.data(AVListModel::InfoRole).toMap(), false);
}

void AVListView::SlotClickedPlay(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit SignalOpenFile(index.data(AVListModel::InfoRole).toMap(), true);
}

void AVListView::stopIfPlaying(const QModelIndex& index)
{
    // Any state other than 0 counts as being played. The state is read from the row itself, so
    // this has to run before the row is removed.
    if (index.data(AVListModel::StateRole).toInt() != 0)
        emit SignalStopCurrentFile();
}

void AVListView::SlotClickedClose(const QModelIndex& index)
{
    SlotClickedRemove(index);
}

void AVListView::SlotClickedRemove(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    stopIfPlaying(index);
    if (AVListModel* m = listModel())
        m->RemoveListItem(index);
}

bool AVListView::MoveFileToTrash(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1String("://")))
        return false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    return QFile::moveToTrash(info.absoluteFilePath());
}

void AVListView::SlotClickedDelete(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Keep the row's place while the player stops: the stop may change the list.
    const QPersistentModelIndex row(index);
    // Copied before the stop as well, so the path still belongs to the clicked entry if the stop
    // changes the list.
    const QVariantMap info = index.data(AVListModel::InfoRole).toMap();
    stopIfPlaying(index);
    // Only a regular local file goes to the trash; URL and folder rows only leave the list.
    if (!info.value(QStringLiteral("is_url")).toBool())
        MoveFileToTrash(info.value(QStringLiteral("path")).toString());
    if (AVListModel* m = listModel())
        m->RemoveListItem(row);
}

void AVListView::SlotClickedClearInvalid()
{
    if (AVListModel* m = listModel())
        m->RemoveInvalidItem();
}

void AVListView::SlotClickedFinder(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    ZvUtils::ZvFilePath::OpenFolderAndSelectFile(
        index.data(AVListModel::InfoRole).toMap().value(QStringLiteral("path")).toString());
}

void AVListView::SlotClickedCopyUrl(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    QApplication::clipboard()->setText(index.data(AVListModel::InfoRole).toMap().value(QStringLiteral("path")).toString(),
                                       QClipboard::Clipboard);
}

// ---- events -------------------------------------------------------------------------------------

void AVListView::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed; the open texts are then
    // replaced in place.
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QListView::changeEvent(event);
}

void AVListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
}

void AVListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
}

bool AVListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Names are shown as they are: a file called "<b>x</b>.mp4" is not markup.
        auto* help = static_cast<QHelpEvent*>(event);
        // The help event's position is already in viewport coordinates, which indexAt expects.
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The escaped name sits in a "pre" paragraph, so that spaces are kept and a long name
            // is not wrapped. Passing the row's rectangle makes Qt hide the tip once the pointer
            // leaves that row.
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()),
                               viewport(), visualRect(index));
        }
        // Handled in both cases, so the base class does not ask the delegate for a tip of its own.
        return true;
    }
    return QListView::viewportEvent(event);
}

void AVListView::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // The null point means that no row was pressed, and mouseMoveEvent starts no drag from it.
        // A press on the empty area below the rows leaves it that way.
        dragStartPos = QPoint(0, 0);
        const QPoint pos = ZvWidgets::ZvWidgetUtils::MouseEventPos(event);
        if (indexAt(pos).isValid()) {
            dragStartPos = pos;
            dragging = false;
        }
    }
    QAbstractItemView::mousePressEvent(event);
}

void AVListView::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    dragStartPos = QPoint(0, 0);
    QListView::mouseReleaseEvent(event);
}

void AVListView::repaintRow(int row, int grow)
{
    if (!model() || row < 0)
        return;
    // The strip above and below is repainted too, since a drop mark can reach over the row's edge:
    // with grow 2, a row covering y 80 to 159 updates 78 to 161.
    const QRect rect = visualRect(model()->index(row, 0));
    if (rect.isValid())
        viewport()->update(rect.adjusted(0, -grow, 0, grow));
}

void AVListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = ZvWidgets::ZvWidgetUtils::MouseEventPos(event);
    if ((event->buttons() & Qt::LeftButton) && !dragStartPos.isNull() && !dragging && model()) {
        // Small movements during a click are swallowed here, so neither a drag nor the base
        // class's own handling of a held button starts from them.
        if ((dragStartPos - pos).manhattanLength() < QApplication::startDragDistance())
            return;
        if (selectedIndexes().isEmpty())
            return;
        // Looks under the point that was pressed, not under the pointer, which may already be over
        // the next row.
        const QModelIndex index = indexAt(dragStartPos);
        if (!index.isValid()) {
            QListView::mouseMoveEvent(event);
            return;
        }
        dragging = true;
        // The entry that was pressed moves, wherever the list puts it meanwhile.
        m_dragIndex = QPersistentModelIndex(index);
        auto* mime = new QMimeData;
        mime->setData(ItemMimeType(), QByteArray());
        const QPixmap image = thumbnailOfIndex(index);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
        // Blocks until the drag ends, running a nested event loop. The drag events below are
        // handled meanwhile and set dropRow and dropBefore, and the list itself may change, hence
        // the persistent index.
        const Qt::DropAction result = drag->exec(Qt::MoveAction);
        if (result == Qt::MoveAction) {
            dragging = false;
            dragStartPos = QPoint(0, 0);
            // The pressed entry may have been removed during the drag, and dropRow is -1 if no
            // target was ever recorded. In either case nothing moves.
            if (m_dragIndex.isValid() && dropRow >= 0) {
                if (AVListModel* m = listModel())
                    m->MoveListItem(m_dragIndex.row(), dropRow, dropBefore);
            }
        }
        m_dragIndex = QPersistentModelIndex();
        if (dropRow >= 0) {
            const QRect rect = visualRect(model()->index(dropRow, 0));
            // Reset before the repaint, so that the row is painted without its drop mark.
            dropRow = -1;
            viewport()->update(rect.adjusted(-10, 0, 10, 0));
        }
        return;
    }
    QListView::mouseMoveEvent(event);
}

bool AVListView::isOwnDrag(const QDropEvent* event) const
{
    // The source is null for a drag from another program and a different widget for one from
    // elsewhere in this player. The format check then leaves out other kinds of drag that start in
    // this view.
    return event->source() == this && event->mimeData() && event->mimeData()->hasFormat(ItemMimeType());
}

void AVListView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the list's own rows are taken: files dragged in from outside go on to the player.
    if (!isOwnDrag(event))
        return;
    dragging = true;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void AVListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isOwnDrag(event))
        return;
    dragging = true;
    const QPoint p = event->pos();
    const QModelIndex index = indexAt(p);
    if (index.isValid()) {
        const QRect rect = visualRect(index);
        // The upper half of a row means "insert before", the rest "insert after". For a row
        // covering y 80 to 159 the middle is 119: a pointer at 118 drops before it, one at 119
        // after it.
        const bool before = p.y() < (rect.top() + rect.bottom()) / 2;
        // Repaints only when the target changes. The old row is updated first to erase its mark,
        // then the new one to show it.
        if (index.row() != dropRow || before != dropBefore) {
            if (dropRow != -1)
                repaintRow(dropRow, 2);
            dropRow = index.row();
            dropBefore = before;
            repaintRow(dropRow, 2);
        }
    } else if (model()) {
        const int n = model()->rowCount();
        if (n > 0) {
            const QRect last = visualRect(model()->index(n - 1, 0));
            // Below the last row the target is "after the last row", so an entry can be dropped at
            // the end by aiming at the empty area. An empty list records no target.
            if (p.y() > last.bottom() && !(dropRow == n - 1 && !dropBefore)) {
                if (dropRow != -1)
                    repaintRow(dropRow, 2);
                dropRow = n - 1;
                dropBefore = false;
                repaintRow(dropRow, 2);
            }
        }
    }
    // Scrolls one scroll bar step per move event within 20 pixels of either edge. In a viewport
    // 400 high that is y 0 to 19 and 380 to 399; the scroll bar itself stops at its limits.
    if (p.y() < 20)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (p.y() > viewport()->height() - 21)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void AVListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    dragging = false;
    QListView::dragLeaveEvent(event);
}

void AVListView::dropEvent(QDropEvent* event)
{
    if (isOwnDrag(event)) {
        // Accepting as a move is all that happens here: it makes exec() in mouseMoveEvent return
        // MoveAction, and the row is moved there. The base class is not called, so it cannot apply
        // the drop to the model a second time.
        dragging = false;
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    QListView::dropEvent(event);
}

QPixmap AVListView::thumbnailOfIndex(const QModelIndex& index, int)
{
    const QVariantMap info = index.data(AVListModel::InfoRole).toMap();
    if (info.isEmpty())
        return QPixmap();
    const QSize size = visualRect(index).size();
    const int w = size.width();
    const int h = size.height();
    // At least one pixel each way, because QPainter cannot paint on a null pixmap.
    QPixmap pixmap(qMax(1, w), qMax(1, h));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setViewport(0, 0, w, h);
    painter.setPen(Qt::NoPen);
    // Opaque: the picture floats over anything while it is dragged. The row's tint over the
    // theme's own ground, dark under light text and light under dark text.
    const QColor ground = getDeepColor().lightness() > 128 ? QColor(30, 31, 34) : QColor(Qt::white);
    // Ordinary alpha blending, done up front so that the result is opaque. On white, alpha 50/255
    // turns the fill (32, 184, 156) into about (211, 241, 236).
    const qreal a = kDragFill.alphaF();
    painter.fillRect(QRect(0, 0, w, h), QColor::fromRgbF(kDragFill.redF() * a + ground.redF() * (1 - a),
                                                         kDragFill.greenF() * a + ground.greenF() * (1 - a),
                                                         kDragFill.blueF() * a + ground.blueF() * (1 - a)));
    painter.setFont(font());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const bool isVideo = info.value(QStringLiteral("is_video")).toBool();
    const bool isUrl = info.value(QStringLiteral("is_url")).toBool();
    const QString fileName = AVListModel::DisplayName(info);
    // An address keeps its start and its end, a file name only its start.
    const Qt::TextElideMode elide = isUrl ? Qt::ElideMiddle : Qt::ElideRight;
    auto drawFitted = [&painter](const QImage& image, const QRect& frame) {
        // Keeps the proportions and centers the picture: 1920x1080 in the 96x64 frame becomes
        // 96x54, placed 5 pixels below the frame's top.
        const QSize fit = image.size().scaled(frame.size(), Qt::KeepAspectRatio);
        const QRect target(frame.left() + (frame.width() - fit.width()) / 2,
                           frame.top() + (frame.height() - fit.height()) / 2, fit.width(), fit.height());
        painter.drawImage(target, image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    if (listMode) {
        const QImage& icon = isVideo ? m_iconVideo : m_iconAudio;
        if (!icon.isNull())
            drawFitted(icon, QRect(12, 12, 16, 16));
        const QRect nameRect = Corners(39, 10, w - 77, 29);
        painter.setPen(getDeepColor());
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(fileName, elide, nameRect.width()));
    } else {
        const QRect frame(12, 8, 96, 64);
        QImage image = isVideo ? m_listVideo : m_listAudio;
        // A thumbnail in the info map replaces the stock picture even if it holds no usable image;
        // the frame is then left unpainted.
        const auto thumb = info.constFind(QStringLiteral("thumbnail"));
        if (thumb != info.constEnd())
            image = thumb.value().value<QImage>();
        if (!image.isNull()) {
            painter.fillRect(frame, getBackColor());
            drawFitted(image, frame);
        }
        const QRect nameRect = Corners(119, 8, w - 13, 43);
        painter.setPen(getDeepColor());
        // The name wraps over two lines, so it is elided to twice the line width less 10 pixels,
        // as wrapping at a word leaves part of the first line empty. With w = 300 that is 2 * 168
        // - 10 = 326.
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         painter.fontMetrics().elidedText(fileName, elide,
                                                          2 * (nameRect.right() - nameRect.left()) - 10));
        painter.setPen(getLightColor());
        painter.drawText(Corners(119, 54, w - 13, 69), Qt::AlignLeft | Qt::AlignVCenter,
                         info.value(QStringLiteral("duration_string")).toString());
    }
    // The painter would otherwise outlive the return statement and still be active on the pixmap
    // while it is handed over.
    painter.end();
    return pixmap;
}
