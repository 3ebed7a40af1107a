/*
 * Builds the player surface as nested splitters: page stack above toolbar on the left, playlist on
 * the right, plus a context menu. The splitters and stacks are made first, because the page,
 * toolbar and list builders parent their widgets to them. Nothing is connected here; the widgets
 * and actions are left in fields for other code to wire up. Most menu entries start with empty
 * texts and the submenus without titles, so these have to be set before the menu is shown.
 */
#include "UIVideoWidget.h"

#include "AVListBox.h"
#include "ZvHandleSlider.h"
#include "ZvMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a square icon-style button that leaves the keyboard focus where it is. A click therefore
// does not make the button the target of later key presses such as Space, which would press it
// again.
QPushButton* MakeToolButton(QWidget* parent, const char* name, int size, bool checkable, bool handCursor)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size, size);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    if (handCursor)
        button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

void UIVideoWidget::setupUi(QWidget* surface, const QString& skinPath)
{
    auto* layout = new QVBoxLayout(surface);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    splitterOuter = new QSplitter(Qt::Horizontal, surface);
    // While a handle is dragged only a marker line moves, and the panes are resized once at
    // release, so the picture area is not laid out again at each mouse move.
    splitterOuter->setOpaqueResize(false);
    // A pane cannot be dragged down to nothing; it stops at its minimum size.
    splitterOuter->setChildrenCollapsible(false);
    layout->addWidget(splitterOuter);

    splitterInner = new QSplitter(Qt::Vertical, splitterOuter);
    splitterInner->setOpaqueResize(false);
    splitterInner->setChildrenCollapsible(false);
    // Leaves no visible gap between the pages and the toolbar below them.
    splitterInner->setHandleWidth(0);

    stackedPages = new QStackedWidget(splitterInner);
    // No page keeps the window from the miniplayer's small size.
    stackedPages->setMinimumSize(1, 1);
    // The toolbar sits in a stack of its own, although only one page is added to it here.
    stackedToolbar = new QStackedWidget(splitterInner);
    splitterInner->addWidget(stackedPages);
    splitterInner->addWidget(stackedToolbar);
    // Index 0 is the page stack. It alone gets a stretch factor, so extra height goes to the pages
    // and not to the toolbar.
    splitterInner->setStretchFactor(0, 1);

    stackedList = new QStackedWidget(splitterOuter);
    splitterOuter->addWidget(splitterInner);
    splitterOuter->addWidget(stackedList);
    // The same for the width: when the window grows, the left side takes the extra room and the
    // playlist keeps its width.
    splitterOuter->setStretchFactor(0, 1);

    // The home page is added to the stack first and the audio page second, which gives them the
    // indexes 0 and 1. The first page added also becomes the current one.
    CreateHome(surface);
    CreateAudio(surface);
    CreateToolBar(surface);
    CreateListBox(surface);
    CreateContextMenu(surface, skinPath);
}

// Centres three equal buttons in a row. Left to its layout, the page would demand 3 x 131 + 2 x 48
// + 2 x 24 = 537 pixels in width and 96 + 2 x 88 = 272 in height; the explicit minimum set at the
// end replaces that demand.
void UIVideoWidget::CreateHome(QWidget*)
{
    widgetHome = new QWidget(stackedPages);
    widgetHome->setObjectName(QStringLiteral("widget_home"));
    auto* layout = new QHBoxLayout(widgetHome);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(48);
    layout->setContentsMargins(24, 88, 24, 88);
    // Adds each button to the row as it is made, so the order of the calls below is the order from
    // left to right.
    auto make = [this, layout](const char* name) {
        auto* button = new QPushButton(widgetHome);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(131, 96);
        button->setIconSize(QSize(16, 16));
        button->setCursor(Qt::PointingHandCursor);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        layout->addWidget(button);
        return button;
    };
    btnFile = make("btn_file");
    btnFolder = make("btn_folder");
    btnLink = make("btn_link");
    // The home page never keeps the window from the miniplayer's small size.
    widgetHome->setMinimumSize(1, 1);
    stackedPages->addWidget(widgetHome);
}

void UIVideoWidget::CreateAudio(QWidget*)
{
    widgetAudio = new QWidget(stackedPages);
    // The same object name as the home page, so a style rule for that name covers both. A search
    // by name cannot tell them apart; use the fields.
    widgetAudio->setObjectName(QStringLiteral("widget_home"));
    auto* layout = new QHBoxLayout(widgetAudio);
    layout->setAlignment(Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    labelAudio = new QLabel(widgetAudio);
    labelAudio->setObjectName(QStringLiteral("label_audio"));
    labelAudio->setFixedSize(163, 167);
    layout->addWidget(labelAudio, 0, Qt::AlignHCenter);
    // The fixed-size label would otherwise hold the page at 163 x 167 or more. The value is 1
    // because Qt treats a minimum of 0 as not set and would go back to the layout's own.
    widgetAudio->setMinimumSize(1, 1);
    stackedPages->addWidget(widgetAudio);
}

// Lays out two rows in a bar of fixed height: the times with the position slider, and the buttons
// below. Of the 70 pixels, the bottom margin takes 8, the tallest button 36 and the gap 4, which
// leaves 22 for the upper row and its slider of 16. Enlarging a button reduces that rest.
void UIVideoWidget::CreateToolBar(QWidget*)
{
    widgetTool = new QWidget(stackedToolbar);
    widgetTool->setObjectName(QStringLiteral("widget_tool"));
    widgetTool->setAttribute(Qt::WA_StyledBackground);
    widgetTool->setFixedHeight(70);
    auto* layout = new QVBoxLayout(widgetTool);
    layout->setAlignment(Qt::AlignBottom);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 8);

    auto* row1 = new QHBoxLayout;
    row1->setSpacing(0);
    row1->setContentsMargins(0, 0, 0, 0);
    auto makeTime = [this]() {
        auto* label = new QLabel(widgetTool);
        label->setObjectName(QStringLiteral("label_text"));
        // A fixed width keeps the slider from shifting as the digits of the time change.
        label->setFixedWidth(80);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    labelElapsed = makeTime();
    sliderPos = new ZvWidgets::ZvHandleSlider(widgetTool);
    sliderPos->setFixedHeight(16);
    // Mouse moves reach the slider even with no button pressed, as needed to follow a hovering
    // pointer.
    sliderPos->setMouseTracking(true);
    // Starts hidden, so other code has to show it when there is a position to display.
    sliderPos->hide();
    labelTotal = makeTime();
    row1->addWidget(labelElapsed);
    row1->addWidget(sliderPos);
    row1->addWidget(labelTotal);
    layout->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->setSpacing(10);
    row2->setContentsMargins(16, 0, 16, 0);
    buttonStop = MakeToolButton(widgetTool, "button_stop", 32, false, true);
    buttonPre = MakeToolButton(widgetTool, "button_pre", 32, false, true);
    // Checkable, like the volume, full-screen and miniplayer buttons, so that it can hold an on or
    // off look. A click toggles that state by itself, so code that mirrors the player must set it
    // again if the two can differ.
    buttonPlay = MakeToolButton(widgetTool, "button_play", 36, true, true);
    buttonNext = MakeToolButton(widgetTool, "button_next", 32, false, true);
    buttonVol = MakeToolButton(widgetTool, "button_vol", 32, true, true);
    sliderVol = new QSlider(Qt::Horizontal, widgetTool);
    sliderVol->setObjectName(QStringLiteral("slider_vol"));
    sliderVol->setFixedSize(78, 32);
    // The value is a plain 0 to 100, and the start value of 50 is set before anything is connected
    // to the slider.
    sliderVol->setRange(0, 100);
    sliderVol->setValue(50);
    sliderVol->setTickInterval(2);
    sliderVol->setInvertedAppearance(false);
    sliderVol->setFocusPolicy(Qt::NoFocus);
    // Shows the normal speed at the start, matching the entry checked in the speed menu.
    buttonSpeed = new QPushButton(QStringLiteral("1.0x"), widgetTool);
    buttonSpeed->setObjectName(QStringLiteral("button_text_link"));
    buttonSpeed->setFixedWidth(60);
    buttonSpeed->setFocusPolicy(Qt::NoFocus);
    buttonSpeed->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    buttonSpeed->setCursor(Qt::PointingHandCursor);
    buttonSet = MakeToolButton(widgetTool, "button_set", 32, false, false);
    buttonToolbox = MakeToolButton(widgetTool, "button_toolbox", 32, false, false);
    buttonCapture = MakeToolButton(widgetTool, "button_capture", 32, false, false);
    buttonFull = MakeToolButton(widgetTool, "button_full", 32, true, false);
    buttonMini = MakeToolButton(widgetTool, "button_mini", 32, true, false);
    buttonList = MakeToolButton(widgetTool, "button_list", 32, false, false);
    // The same key is displayed by the playlist entry of the context menu; change both together.
    buttonList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The list mixes buttons and a slider, and a braced list in a range loop needs a single
    // element type, hence the casts to QWidget.
    for (QWidget* w : {static_cast<QWidget*>(buttonStop), static_cast<QWidget*>(buttonPre),
                       static_cast<QWidget*>(buttonPlay), static_cast<QWidget*>(buttonNext),
                       static_cast<QWidget*>(buttonVol), static_cast<QWidget*>(sliderVol)})
        row2->addWidget(w);
    // Pushes the second group to the right edge. The fixed widths of both groups, 242 and 252,
    // plus the side margins of 32 come to 526 pixels before any spacing.
    row2->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(buttonSpeed), static_cast<QWidget*>(buttonSet),
                       static_cast<QWidget*>(buttonToolbox), static_cast<QWidget*>(buttonCapture),
                       static_cast<QWidget*>(buttonFull), static_cast<QWidget*>(buttonMini),
                       static_cast<QWidget*>(buttonList)})
        row2->addWidget(w);
    layout->addLayout(row2);
    stackedToolbar->addWidget(widgetTool);
}

void UIVideoWidget::CreateListBox(QWidget*)
{
    listBox = new AVListBox(stackedList);
    // The splitter does not collapse its panes, so dragging the handle cannot make the list
    // narrower than this.
    listBox->setMinimumWidth(320);
    stackedList->addWidget(listBox);
}

// Adds entries from top to bottom, so the order of the calls is the order on screen. Submenus are
// children of the context menu and are deleted with it.
void UIVideoWidget::CreateContextMenu(QWidget* surface, const QString& skinPath)
{
    menuContext = new ZvWidgets::ZvMenu(surface);
    actionPlayPause = menuContext->addAction(QString());
    actionForward = menuContext->addAction(QString());
    actionBackward = menuContext->addAction(QString());
    menuContext->addSeparator();
    actionOpenFile = menuContext->addAction(QString());
    actionOpenFile->setShortcut(QKeySequence::Open);
    actionOpenFolder = menuContext->addAction(QString());
    actionOpenFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actionOpenUrl = menuContext->addAction(QString());
    actionOpenUrl->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    actionPlaylists = menuContext->addAction(QString());
    actionPlaylists->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QAction* action : {actionOpenFile, actionOpenFolder, actionOpenUrl, actionPlaylists}) {
        // Styles may leave key texts out of context menus; this asks for them to be shown.
        action->setShortcutVisibleInContextMenu(true);
        // The keys themselves are served by the surface's own shortcuts.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    menuContext->addSeparator();
    actionFullScreen = menuContext->addAction(QString());
    actionNormal = menuContext->addAction(QString());
    actionMiniplayer = menuContext->addAction(QString());
    menuContext->addSeparator();

    menuSpeed = new ZvWidgets::ZvMenu(menuContext);
    groupSpeed = new QActionGroup(menuSpeed);
    // Checking one speed unchecks the one before, so the group has a single current speed.
    groupSpeed->setExclusive(true);
    const struct
    {
        const char* text;
        // The speed in percent, so that it stays a whole number: 1.25x is 125. It is stored as the
        // action's data, which spares the reader of a choice from parsing the caption.
        int speed;
    } speeds[] = {{"4.0x", 400}, {"3.0x", 300}, {"2.0x", 200}, {"1.5x", 150},
                  {"1.25x", 125}, {"1.0x", 100}, {"0.75x", 75}, {"0.5x", 50}};
    for (const auto& s : speeds) {
        QAction* action = menuSpeed->addAction(QLatin1String(s.text));
        action->setCheckable(true);
        action->setData(s.speed);
        // Compares with 100 so that 1.0x is the entry checked at the start, wherever it stands in
        // the table.
        action->setChecked(s.speed == 100);
        groupSpeed->addAction(action);
    }
    menuContext->addMenu(menuSpeed);

    actionDisplay = menuContext->addAction(QString());
    actionSound = menuContext->addAction(QString());
    menuSubtitle = new ZvWidgets::ZvMenu(menuContext);
    actionSubtitleTrack = menuSubtitle->addAction(QString());
    actionSubtitleOverlay = menuSubtitle->addAction(QString());
    actionSubtitleClose = menuSubtitle->addAction(QString());
    menuContext->addMenu(menuSubtitle);

    menuABLoop = new ZvWidgets::ZvMenu(menuContext);
    actionPointA = menuABLoop->addAction(QString());
    actionPointB = menuABLoop->addAction(QString());
    actionClearAB = menuABLoop->addAction(QString());
    menuContext->addMenu(menuABLoop);

    menuTools = new ZvWidgets::ZvMenu(menuContext);
    // The skin path is expected without a slash at its end. With a skin path of "skins/dark" the
    // first icon is "skins/dark/resources/main/menu/menu_icon_edit.png".
    const QString iconFolder = QStringLiteral("%1/resources/main/menu/").arg(skinPath);
    const char* const icons[] = {"menu_icon_edit", "menu_icon_decode", "menu_icon_crop",
                                 "menu_icon_gif", "menu_icon_compress", "menu_icon_denoise"};
    // The loop bound must match the number of icons. Each action's data is its place in this list
    // and also its index in actionTools, so reordering the icons changes which id an entry
    // carries.
    for (int id = 0; id < 6; ++id) {
        QAction* action = menuTools->addAction(QIcon(iconFolder + QLatin1String(icons[id]) + QStringLiteral(".png")),
                                               QString());
        action->setData(id);
        // Shows the icon even where the application or platform hides icons in menus by default.
        action->setIconVisibleInMenu(true);
        // The list is only appended to, so the ids and indexes agree as long as setupUi runs once
        // on this object.
        actionTools << action;
    }
    menuContext->addMenu(menuTools);

    menuContext->addSeparator();
    actionProperties = menuContext->addAction(QString());
}
