/*
 * Puts a row of header buttons over a stack of three pages (empty list, incognito, list) and
 * connects the playlist's view, model and manager. The play order, list mode and incognito flag
 * live in the settings: handlers write the new value first, then refresh the display, and the
 * order and incognito flag are read back from there. The row count and the incognito flag together
 * choose the page. For navigation, the manager works out an index and the view activates it.
 */
#include "AVListBox.h"

#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListTheme.h"
#include "AVListView.h"
#include "SettingManager.h"
#include "ZvMenu.h"
#include "ZvMessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The stored play order; 2 ("Play List") when absent.
int StoredOrder()
{
    const QVariant value = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    return value.isValid() ? value.toInt() : int(AVListManager::PlayList);
}

bool StoredPrivate()
{
    // An absent value converts to false, so incognito is off until it has been stored.
    return SettingManager::GetRecordValue(QStringLiteral("av_private")).toBool();
}

QPushButton* HeaderButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void updateButtonStyle(QPushButton* button, const QString& selector, const QString& image)
{
    // With "#button_order" as selector this gives QPushButton#button_order{image: url(...);}. It
    // replaces the button's whole own style sheet, so nothing else may be kept there. A null
    // button is ignored.
    if (button)
        button->setStyleSheet(QStringLiteral("QPushButton%1{image: url(%2);}").arg(selector, image));
}

AVListBox::AVListBox(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    // Mouse events the panel does not handle stop here instead of reaching the widget beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    // The order matters: the widgets must exist before they are connected and given texts, and the
    // connections must stand before the model is set up. SignalPrivateChanged is first emitted
    // within InitViewModel, when no outside object can be connected yet, so an owner has to ask
    // for the initial state itself.
    InitView(this);
    InitConnect();
    UpdateText();
    InitViewModel();
    UpdateOrderState();
}

AVListBox::~AVListBox() = default;

void AVListBox::InitView(QWidget* parent)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(1, 1, 1, 8);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->setContentsMargins(8, 8, 8, 8);
    m_buttonCollapse = HeaderButton("side_right", parent);
    m_buttonAdd = HeaderButton("button_add", parent);
    m_buttonOrder = HeaderButton("button_order", parent);
    m_buttonView = HeaderButton("button_view", parent);
    m_buttonView->setCheckable(true);
    m_buttonPrivate = HeaderButton("button_private", parent);
    m_buttonPrivate->setCheckable(true);
    m_buttonClear = HeaderButton("button_clear", parent);
    header->addWidget(m_buttonCollapse);
    header->addStretch();
    header->addWidget(m_buttonAdd);
    header->addWidget(m_buttonOrder);
    header->addWidget(m_buttonView);
    header->addWidget(m_buttonPrivate);
    header->addWidget(m_buttonClear);
    layout->addLayout(header);

    // The pages are addressed by number (0 empty, 1 incognito, 2 list) in ShowCountPage and
    // SlotPrivateChanged, so they must be added in this order.
    m_stack = new QStackedWidget(parent);
    layout->addWidget(m_stack);

    // Page 0: the empty list.
    auto* emptyPage = new QWidget(m_stack);
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->setAlignment(Qt::AlignVCenter);
    emptyLayout->setSpacing(16);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    auto* emptyImage = new QLabel(emptyPage);
    emptyImage->setObjectName(QStringLiteral("av_empty"));
    emptyImage->setFixedSize(48, 48);
    m_labelEmpty = new QLabel(emptyPage);
    m_labelEmpty->setObjectName(QStringLiteral("label_deep"));
    m_labelEmpty->setAlignment(Qt::AlignCenter);
    emptyLayout->addStretch();
    emptyLayout->addWidget(emptyImage, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(m_labelEmpty, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_stack->addWidget(emptyPage);

    // Page 1: incognito.
    auto* privatePage = new QWidget(m_stack);
    auto* privateLayout = new QVBoxLayout(privatePage);
    privateLayout->setAlignment(Qt::AlignVCenter);
    privateLayout->setSpacing(16);
    privateLayout->setContentsMargins(10, 0, 10, 0);
    auto* privateImage = new QLabel(privatePage);
    privateImage->setObjectName(QStringLiteral("av_private"));
    privateImage->setFixedSize(64, 64);
    m_labelPrivateTitle = new QLabel(privatePage);
    m_labelPrivateTitle->setObjectName(QStringLiteral("label_deep"));
    m_labelPrivateTitle->setAlignment(Qt::AlignCenter);
    m_labelPrivateText = new QLabel(privatePage);
    m_labelPrivateText->setObjectName(QStringLiteral("label_gray"));
    m_labelPrivateText->setAlignment(Qt::AlignCenter);
    m_labelPrivateText->setWordWrap(true);
    m_buttonLeavePrivate = new QPushButton(privatePage);
    m_buttonLeavePrivate->setObjectName(QStringLiteral("button_cancel"));
    m_buttonLeavePrivate->setCheckable(true);
    m_buttonLeavePrivate->setMinimumSize(120, 28);
    auto* leaveRow = new QHBoxLayout;
    leaveRow->setContentsMargins(0, 0, 0, 0);
    leaveRow->addStretch();
    leaveRow->addWidget(m_buttonLeavePrivate);
    leaveRow->addStretch();
    privateLayout->addStretch();
    privateLayout->addWidget(privateImage, 0, Qt::AlignHCenter);
    privateLayout->addWidget(m_labelPrivateTitle);
    privateLayout->addWidget(m_labelPrivateText);
    privateLayout->addLayout(leaveRow);
    privateLayout->addStretch();
    m_stack->addWidget(privatePage);

    // Page 2: the list.
    m_view = new AVListView(parent);
    // The stack takes over as parent of the view.
    m_stack->addWidget(m_view);
}

void AVListBox::InitConnect()
{
    connect(m_buttonAdd, &QPushButton::clicked, this, &AVListBox::SlotClickedAdd);
    connect(m_buttonOrder, &QPushButton::clicked, this, &AVListBox::SlotClickedOrder);
    connect(m_buttonView, &QPushButton::clicked, this, &AVListBox::SlotClickedView);
    connect(m_buttonPrivate, &QPushButton::clicked, this, &AVListBox::SlotClickedPrivate);
    connect(m_buttonClear, &QPushButton::clicked, this, &AVListBox::SlotClickedClear);
    connect(m_buttonLeavePrivate, &QPushButton::clicked, this, &AVListBox::SlotClickedClose);
    // The panel does not collapse itself; it passes the click on as its own signal for its owner
    // to act on.
    connect(m_buttonCollapse, &QPushButton::clicked, this, &AVListBox::SignalClickedClose);
    connect(m_view, &AVListView::SignalOpenFile, this, &AVListBox::SignalOpenFile);
    connect(m_view, &AVListView::SignalStopCurrentFile, this, &AVListBox::SignalStopCurrentFile);
    connect(m_view, &AVListView::SignalClickedAddFile, this, &AVListBox::SignalClickedAddFile);
    connect(m_view, &AVListView::SignalClickedAddFolder, this, &AVListBox::SignalClickedAddFolder);
    connect(m_view, &AVListView::SignalClickedAddUrl, this, &AVListBox::SignalClickedAddUrl);
    // Clearing from the view goes through the same slot as the header button, so both ask for
    // confirmation first.
    connect(m_view, &AVListView::SignalClickedClearAll, this, &AVListBox::SlotClickedClear);
    connect(m_view, &AVListView::SignalOrderChanged, this, &AVListBox::SlotOrderChanged);
    connect(m_view, &AVListView::SignalClickedTool, this, &AVListBox::SignalClickedTool);
}

void AVListBox::InitViewModel()
{
    // A view that has a model is already set up; going on would create a second model and manager.
    if (m_view->model())
        return;
    auto* model = new AVListModel(this);
    // Queued, so the slot runs from the event loop once the change to the model is over and
    // RowCount() reads the settled number. Connected before the manager is attached, so a count
    // change signalled during the set-up is not missed.
    connect(model, &AVListModel::SignalItemCountChanged, this, &AVListBox::SlotItemCountChanged,
            Qt::QueuedConnection);
    connect(model, &AVListModel::SignalSelectItem, m_view, &AVListView::SlotSelectItem, Qt::QueuedConnection);
    m_listManager = new AVListManager(this);
    // The model gets its manager before the view gets the model, so the view never works on a
    // model without one.
    model->SetupListManager(m_listManager);
    m_view->setModel(model);
    // An absent value gives false, the grid. The view and the button must start out the same,
    // since SlotClickedView later copies the button's state to the view.
    const bool listMode = SettingManager::GetRecordValue(QStringLiteral("list_mode")).toBool();
    m_view->listMode = listMode;
    m_buttonView->setChecked(listMode);
    UpdateViewTip();
    // Chooses the first page and the visible buttons; until here the stack shows whichever page it
    // started with.
    SlotPrivateChanged();
}

void AVListBox::UpdateViewTip()
{
    // The tip names the layout in use: checked is the list, unchecked the grid.
    m_buttonView->setToolTip(m_buttonView->isChecked() ? QCoreApplication::translate("MainTranslate", "List View") : QCoreApplication::translate("MainTranslate", "Grid View"));
}

void AVListBox::UpdateText()
{
    m_buttonCollapse->setToolTip(QCoreApplication::translate("MainTranslate", "Collapse Playlist"));
    m_labelEmpty->setText(QCoreApplication::translate("MainTranslate", "The playlist is currently empty"));
    m_labelPrivateTitle->setText(QCoreApplication::translate("MainTranslate", "You've gone Incognito"));
    m_labelPrivateText->setText(QCoreApplication::translate("MainTranslate", "Under the incognito mode, your play history won't be saved by our player."));
    m_buttonLeavePrivate->setText(QCoreApplication::translate("MainTranslate", "Turn off Incognito"));
    UpdateViewTip();
    // The position in m_orderActions is the order value itself, so AVOrderText gets the same
    // number that is stored. The list is empty until the order menu is first opened, and the loop
    // then does nothing.
    for (int i = 0; i < m_orderActions.size(); ++i)
        m_orderActions.at(i)->setText(AVOrderText(i));
    if (m_addMenu) {
        m_actAddFile->setText(QCoreApplication::translate("MainTranslate", "Add File"));
        m_actAddFolder->setText(QCoreApplication::translate("MainTranslate", "Add Folder"));
        m_actAddUrl->setText(QCoreApplication::translate("MainTranslate", "Add URL"));
    }
    m_buttonAdd->setToolTip(QCoreApplication::translate("MainTranslate", "Add File"));
    m_buttonOrder->setToolTip(QCoreApplication::translate("MainTranslate", "Playback Order"));
    m_buttonPrivate->setToolTip(QCoreApplication::translate("MainTranslate", "Incognito Mode"));
    m_buttonClear->setToolTip(QCoreApplication::translate("MainTranslate", "Clear Playlist"));
}

void AVListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

int AVListBox::RowCount() const
{
    // Counts as empty while the view has no model.
    return m_view->model() ? m_view->model()->rowCount() : 0;
}

// ---- menus --------------------------------------------------------------------------------------

void AVListBox::InitAddMenu()
{
    // Created at the first click and kept, so its actions and connections are made once.
    if (m_addMenu)
        return;
    m_addMenu = new ZvWidgets::ZvMenu(this);
    m_actAddFile = m_addMenu->addAction(QString());
    m_actAddFolder = m_addMenu->addAction(QString());
    m_actAddUrl = m_addMenu->addAction(QString());
    connect(m_actAddFile, &QAction::triggered, this, &AVListBox::SignalClickedAddFile);
    connect(m_actAddFolder, &QAction::triggered, this, &AVListBox::SignalClickedAddFolder);
    connect(m_actAddUrl, &QAction::triggered, this, &AVListBox::SignalClickedAddUrl);
    // The actions have no text until this call, which also needs m_addMenu to be set already.
    UpdateText();
}

void AVListBox::InitOrderMenu()
{
    if (m_orderMenu)
        return;
    m_orderMenu = new ZvWidgets::ZvMenu(this);
    connect(m_orderMenu, &QMenu::triggered, this, &AVListBox::SlotOrderMenuTriggered);
    connect(m_orderMenu, &QMenu::aboutToShow, this, &AVListBox::SlotOrderMenuAboutToShow);
    auto* group = new QActionGroup(m_orderMenu);
    group->setExclusive(true);
    // One action for each order value 0 to 4, appended in that order; the stored value, the text
    // and the picture all rely on this position.
    for (int i = 0; i < 5; ++i) {
        QAction* action = new QAction(m_orderMenu);
        action->setCheckable(true);
        // Only a starting state: SlotOrderMenuAboutToShow checks the stored order each time the
        // menu opens.
        action->setChecked(i == 0);
        group->addAction(action);
        m_orderMenu->addAction(action);
        m_orderActions.append(action);
    }
    UpdateText();
}

void AVListBox::SlotClickedAdd()
{
    InitAddMenu();
    // The button is 24 pixels high, so 28 leaves a gap of 4. exec() returns when the menu has
    // closed.
    m_addMenu->exec(m_buttonAdd->parentWidget()->mapToGlobal(m_buttonAdd->pos() + QPoint(0, 28)));
    // The open menu can keep the leave event from the button, which would then stay drawn as
    // hovered; the flag is cleared by hand and the button repainted.
    m_buttonAdd->setAttribute(Qt::WA_UnderMouse, false);
    m_buttonAdd->update();
}

void AVListBox::SlotClickedOrder()
{
    InitOrderMenu();
    // Opens 56 pixels to the left of the button: for one at x 200 the menu starts at 144.
    m_orderMenu->exec(m_buttonOrder->parentWidget()->mapToGlobal(m_buttonOrder->pos() + QPoint(-56, 28)));
    m_buttonOrder->setAttribute(Qt::WA_UnderMouse, false);
    m_buttonOrder->update();
}

void AVListBox::SlotOrderMenuAboutToShow()
{
    if (m_orderActions.isEmpty())
        return;
    const QVariant stored = SettingManager::GetRecordValue(QStringLiteral("play_order"));
    bool ok = false;
    const int value = stored.toInt(&ok);
    // The cast to unsigned covers both ends with one comparison: -1 becomes a huge number and is
    // above 4, just as 7 is. Both, like an absent or non-numeric value, select PlayList, so the
    // index below stays within the five actions.
    const int order = (!stored.isValid() || !ok || uint(value) > 4u) ? int(AVListManager::PlayList) : value;
    // Setting the check from code does not emit triggered, so opening the menu writes nothing to
    // the settings.
    m_orderActions.at(order)->setChecked(true);
}

void AVListBox::SlotOrderMenuTriggered(QAction* action)
{
    Q_UNUSED(action)
    for (int i = 0; i < m_orderActions.size(); ++i) {
        // The exclusive group has already moved the check mark when triggered arrives, so the
        // checked position is the order just chosen.
        if (m_orderActions.at(i)->isChecked()) {
            SlotOrderChanged(i);
            return;
        }
    }
}

void AVListBox::SlotOrderChanged(int order)
{
    SettingManager::getInstance(nullptr);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), order);
    // Reads the order back from the settings, so it has to follow the write.
    UpdateOrderState();
}

QString AVListBox::OrderPicture(int order)
{
    static const char* const names[] = {"order_single", "order_single_loop", "order_list", "order_list_loop",
                                        "order_random"};
    // Guards the array: an order outside 0 to 4 gets the picture of order 0.
    const char* name = (order >= 0 && order <= 4) ? names[order] : "order_single";
    return AVSkinThemePath() + QStringLiteral("/resources/main/tool/") + QLatin1String(name) + QStringLiteral(".png");
}

void AVListBox::UpdateOrderState()
{
    updateButtonStyle(m_buttonOrder, QStringLiteral("#button_order"), OrderPicture(StoredOrder()));
}

// ---- layout, incognito, count -------------------------------------------------------------------

void AVListBox::SlotClickedView()
{
    // The view must know the new mode before it lays out its items again.
    m_view->listMode = m_buttonView->isChecked();
    m_view->doItemsLayout();
    UpdateViewTip();
    SettingManager::SetRecordValue(QStringLiteral("list_mode"), m_buttonView->isChecked());
}

void AVListBox::SlotClickedPrivate()
{
    SettingManager::SetRecordValue(QStringLiteral("av_private"), true);
    // Reads the flag just stored, so the write has to come first; SlotClickedClose works the same
    // way for leaving.
    SlotPrivateChanged();
}

void AVListBox::SlotClickedClose()
{
    SettingManager::SetRecordValue(QStringLiteral("av_private"), false);
    SlotPrivateChanged();
}

void AVListBox::ShowCountPage()
{
    const int n = RowCount();
    // With no rows, page 0 is shown and Clear is disabled; with 3 rows, page 2 is shown and Clear
    // is enabled.
    m_stack->setCurrentIndex(n < 1 ? 0 : 2);
    m_buttonClear->setEnabled(n > 0);
}

void AVListBox::SlotPrivateChanged()
{
    const bool incognito = StoredPrivate();
    // The collapse button is left out, so the panel can still be closed while incognito.
    for (QPushButton* button : {m_buttonAdd, m_buttonOrder, m_buttonView, m_buttonPrivate, m_buttonClear})
        button->setVisible(!incognito);
    if (incognito)
        m_stack->setCurrentIndex(1);
    else
        ShowCountPage();
    // Emitted after the page and buttons are up to date, so a listener finds the panel in its new
    // state.
    emit SignalPrivateChanged();
}

void AVListBox::SlotItemCountChanged()
{
    // While incognito the list stays hidden, whatever happens to it meanwhile.
    if (StoredPrivate()) {
        // The page stays as it is; only the hidden Clear button is kept in step with the list.
        m_buttonClear->setEnabled(RowCount() > 0);
        return;
    }
    ShowCountPage();
}

// ---- clearing and navigation --------------------------------------------------------------------

void AVListBox::SlotClickedClear()
{
    const int code = ZvWidgets::ZvMessageBox::question(
        parentWidget(), nullptr, qApp->property("app_title").toString(),
        QCoreApplication::translate("MainTranslate", "Are you sure you want to clear the playlist?"), QString(),
        QCoreApplication::translate("CoreTranslate", "Cancel"), QString(),
        QCoreApplication::translate("CoreTranslate", "OK"), ZvWidgets::ZvMessageBox::Icon_Ask);
    // Any other result, such as cancelling, leaves the list as it is.
    if (code == ZvWidgets::ZvMessageBox::Right_Button)
        m_view->RemoveAllItem();
}

void AVListBox::ClearAVList()
{
    // Empties the list without asking, unlike SlotClickedClear.
    m_view->RemoveAllItem();
}

bool AVListBox::PlayListMediaPre()
{
    // An empty list ends here, before the manager is asked for an index or the view is touched.
    if (!m_listManager || m_listManager->GetListCount() < 1)
        return false;
    const int index = m_listManager->GetListPreIndex();
    m_view->ActiveIndex(index);
    // The result tells the caller whether there was an entry to go to; a negative index means
    // there was none.
    return index >= 0;
}

bool AVListBox::PlayListMediaNext()
{
    if (!m_listManager || m_listManager->GetListCount() < 1)
        return false;
    const int index = m_listManager->GetListNextIndex();
    m_view->ActiveIndex(index);
    return index >= 0;
}

bool AVListBox::PlayListMediaOrder()
{
    // Unlike the previous and next steps, this one also stops while incognito is on.
    if (!m_listManager || m_listManager->GetListCount() < 1 || StoredPrivate())
        return false;
    // The order is read from the settings on each call, so a change made during playback counts
    // from the next step.
    const int index = m_listManager->GetOrderNextIndex(AVListManager::OrderType(StoredOrder()));
    m_view->ActiveIndex(index);
    return index >= 0;
}
