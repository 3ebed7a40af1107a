// The interface half of the player surface: connections, display modes and the floating
// layout, mouse handling, drop, context menu, toasts and texts.

#include "VideoWidget.h"

#include "AVListBox.h"
#include "AVSettingBox.h"
#include "AVSpeedBox.h"
#include "AVToolBox.h"
#include "BaseMedia.h"
#include "PlaybackOwner.h"
#include "PlayerLog.h"
#include "PlayerRecords.h"
#include "QtAVPreview.h"
#include "SettingManager.h"
#include "ZvApplication.h"
#include "ZvAV.h"
#include "ZvHandleSlider.h"
#include "ZvMenu.h"
#include "ZvTipWidget.h"
#include "ZvWidgetUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

namespace {

// The engines' picture widgets lift subtitles above this many pixels at their bottom, and
// lower top-aligned ones below this many at their top.
constexpr char kSubtitleBottomMargin[] = "subtitle_bottom_margin";
// ShareSubtitleRoom writes both margins as dynamic properties on the engine's picture widget. A
// property that was never set reads as 0, the same as no overlap.
constexpr char kSubtitleTopMargin[] = "subtitle_top_margin";

// The main window's title bar floats over the top of the surface outside the docked mode.
constexpr int kTitleBarHeight = 44;

// The page area is at least as wide as the toolbar's row of buttons. With floating bars it is
// also tall enough for the home page's buttons between the title bar and the toolbar that
// float over it (the miniplayer has its own fixed size).
QSize ReadableMinimum(const UIVideoWidget& ui, int mode)
{
    // A zero minimum lifts the floor that another mode left on the page area, so the window can
    // shrink to the miniplayer.
    if (mode == VideoWidget::kModeMini)
        return QSize(0, 0);
    const int width = ui.widgetTool->layout() ? ui.widgetTool->layout()->minimumSize().width() : 0;
    int height = ui.widgetHome->layout() ? ui.widgetHome->layout()->minimumSize().height() : 0;
    // The bar's current height counts here, so its geometry must be set before this is called. A
    // home layout that needs 200 pixels under a 70 pixel bar gives 200 + 70 + 44 = 314.
    if (mode != VideoWidget::kModeDocked)
        height += ui.widgetTool->height() + kTitleBarHeight;
    return QSize(width, height);
}

// A press must travel this far before it drags the window, so a slightly unsteady click
// stays a click.
constexpr int kDragThreshold = 10;

QString MainText(const char* text)
{
    // Without a matching translation Qt returns the source text, so the English words double as
    // lookup keys and must match the translation entries exactly.
    return QCoreApplication::translate("MainTranslate", text);
}

// The setting is read on each call. Texts built from it keep the old key until UpdateSetOption or
// UpdateText builds them again.
QString KeyText(const char* key)
{
    return SettingManager::getInstance()->GetShortcutValue(QLatin1String(key));
}

} // namespace

// Must run once, after the ui widgets exist. A second run would connect everything twice, and one
// click on the list button would then open and close the list.
void VideoWidget::InitConnect()
{
    connect(ui.btnFile, SIGNAL(clicked()), this, SLOT(SlotClickedOpenFile()));
    connect(ui.btnFolder, SIGNAL(clicked()), this, SLOT(SlotClickedOpenFolder()));
    connect(ui.btnLink, SIGNAL(clicked()), this, SLOT(SlotClickedOpenUrl()));

    connect(ui.buttonStop, SIGNAL(clicked()), this, SLOT(SlotClickedStop()));
    connect(ui.buttonPre, SIGNAL(clicked()), this, SLOT(SlotClickedPre()));
    connect(ui.buttonPlay, SIGNAL(clicked()), this, SLOT(SlotClickedPlay()));
    connect(ui.buttonNext, SIGNAL(clicked()), this, SLOT(SlotClickedNext()));
    connect(ui.buttonVol, SIGNAL(clicked()), this, SLOT(SlotClickedVol()));
    // valueChanged also fires when code moves the slider, not just when the user drags it, so the
    // slot runs for both.
    connect(ui.sliderVol, SIGNAL(valueChanged(int)), this, SLOT(SlotVolumeHanderReleased()));
    connect(ui.buttonSpeed, SIGNAL(clicked()), this, SLOT(SlotClickedSpeed()));
    connect(ui.buttonSet, SIGNAL(clicked()), this, SLOT(SlotClickedSet()));
    connect(ui.buttonToolbox, SIGNAL(clicked()), this, SLOT(SlotClickedToolbox()));
    connect(ui.buttonCapture, SIGNAL(clicked()), this, SLOT(SlotClickedCapture()));
    connect(ui.buttonFull, SIGNAL(clicked()), this, SLOT(SlotClickedFull()));
    connect(ui.buttonMini, SIGNAL(clicked()), this, SLOT(SlotClickedMini()));
    connect(ui.buttonList, SIGNAL(clicked()), this, SLOT(SlotClickedList()));

    connect(ui.sliderPos, SIGNAL(SignalHanderLeave()), this, SLOT(SlotPosHanderLeave()));
    connect(ui.sliderPos, SIGNAL(SignalHanderHover(int, int)), this, SLOT(SlotPosHanderHover(int, int)));
    connect(ui.sliderPos, SIGNAL(SignalHanderReleased()), this, SLOT(SlotPosHanderReleased()));
    connect(ui.sliderPos, &ZvWidgets::ZvHandleSlider::SignalHanderPressed, this, [this]() { m_sliderPressed = true; });

    connect(ui.menuContext, SIGNAL(triggered(QAction*)), this, SLOT(SlotContextMenuTriggered(QAction*)));
    connect(ui.menuSpeed, SIGNAL(triggered(QAction*)), this, SLOT(SlotSpeedMenuTriggered(QAction*)));
    connect(ui.menuSpeed, SIGNAL(aboutToShow()), this, SLOT(SlotSpeedMenuAboutToShow()));

    // The surface listens to its own signals: the mouse code only decides what kind of click it
    // was, and these slots decide what the click does.
    connect(this, SIGNAL(SignalMouseDoubleClicked()), this, SLOT(SlotMouseDoubleClicked()));
    connect(this, SIGNAL(SignalMouseClicked()), this, SLOT(SlotMouseClicked()));

    connect(ui.listBox, SIGNAL(SignalOpenFile(const QVariantMap&, bool)), this,
            SLOT(SlotOpenMediaFile(const QVariantMap&, bool)));
    connect(ui.listBox, SIGNAL(SignalStopCurrentFile()), this, SLOT(SlotStopCurrentFile()));
    connect(ui.listBox, SIGNAL(SignalClickedAddFile()), this, SLOT(SlotClickedAddFile()));
    connect(ui.listBox, SIGNAL(SignalClickedAddFolder()), this, SLOT(SlotClickedAddFolder()));
    connect(ui.listBox, SIGNAL(SignalClickedAddUrl()), this, SLOT(SlotClickedAddUrl()));
    connect(ui.listBox, SIGNAL(SignalPrivateChanged()), this, SLOT(SlotPrivateChanged()));
    connect(ui.listBox, SIGNAL(SignalClickedClose()), this, SLOT(SlotClickedList()));
    // Signal to signal: the tool request from the list is passed on unchanged, and the surface
    // does not act on it here.
    connect(ui.listBox, SIGNAL(SignalClickedTool(int, const QString&)), this,
            SIGNAL(SignalClickedTool(int, const QString&)));
    // Where the toolbar floats over the picture, subtitles make room for it; also when the
    // picture shows up under a toolbar that was already there.
    ui.widgetTool->installEventFilter(this);
    connect(ui.stackedPages, &QStackedWidget::currentChanged, this, [this]() { ShareSubtitleRoom(); });
}

void VideoWidget::InitShortcut()
{
    // The slot argument is the string made by SLOT(), so a misspelt name shows up only as a
    // warning at run time, not as a compile error.
    auto add = [this](const QKeySequence& key, const char* slot) {
        auto* shortcut = new QShortcut(key, this);
        // The key acts while the surface's window is active, whichever child has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, SIGNAL(activated()), this, slot);
    };
    add(QKeySequence::Open, SLOT(SlotClickedOpenFile()));
    add(QKeySequence(Qt::CTRL | Qt::Key_F), SLOT(SlotClickedOpenFolder()));
    add(QKeySequence(Qt::CTRL | Qt::Key_U), SLOT(SlotClickedOpenUrl()));
    add(QKeySequence(Qt::CTRL | Qt::Key_I), SLOT(SlotClickedInfo()));
}

QString VideoWidget::SkinThemePath()
{
    // The built-in dark skin stands in while there is no application object, so icon paths can
    // still be put together.
    return ZvApplication::s_instance ? ZvApplication::s_instance->GetSkinThemePath()
                                     : QStringLiteral(":/res/skin/dark");
}

int VideoWidget::NormalMode()
{
    // Read afresh each time, so leaving full screen or the miniplayer follows the setting as it is
    // now, not as it was on entering.
    return SettingManager::getInstance()->GetGeneralValue(QStringLiteral("window_float")).toBool() ? kModeFloating
                                                                                                  : kModeDocked;
}

// ---------------------------------------------------------------------------------------------
// Display modes

void VideoWidget::SlotClickedFull()
{
    ToggleDisplayMode(ui.buttonFull, kModeFullScreen);
}

void VideoWidget::SlotClickedMini()
{
    ToggleDisplayMode(ui.buttonMini, kModeMini);
}

void VideoWidget::ToggleDisplayMode(QPushButton* button, int special)
{
    // A checkable button has already flipped when clicked() arrives, so isChecked() tells what is
    // wanted: checked enters the special mode, unchecked goes back to the normal one.
    int mode;
    if (button->isChecked()) {
        if (ui.stackedPages->currentIndex() == UIVideoWidget::kPageHome) {
            // The click has already checked the button, so it is unchecked by hand. Returning here
            // leaves DisplayMode as it was and sends no mode signal.
            button->setChecked(false);
            ShowToastWidget(MainText("No file currently playing"), true);
            return;
        }
        mode = special;
    } else {
        mode = NormalMode();
    }
    // Listeners of this signal still find the old value in DisplayMode. The new one is set right
    // after it.
    emit SignalDisplayModeWillChanged();
    DisplayMode = mode;
    // The layout changes after 100 ms and SignalDisplayModeChanged follows at 200 ms, so its
    // listeners find the new layout in place. The slot reads DisplayMode when it runs, so after
    // two quick toggles both runs lay out the latest mode.
    QTimer::singleShot(100, this, SLOT(SlotDisplayModeChanged()));
    QTimer::singleShot(200, this, SIGNAL(SignalDisplayModeChanged()));
    // Leaving full screen gives the window back its stay-on-top state.
    if (special == kModeFullScreen && mode != kModeFullScreen)
        QTimer::singleShot(1000, this, SIGNAL(SignalRecoverTopStatus()));
}

void VideoWidget::SlotToggleFullScreen()
{
    // Goes through the button because ToggleDisplayMode reads its checked state. Calling
    // SlotClickedFull directly would find the state not flipped and choose the wrong mode.
    ui.buttonFull->animateClick(100);
}

void VideoWidget::SlotDisplayModeChanged()
{
    const int mode = DisplayMode;
    // A mode outside the known range leaves the layout alone and refreshes only the texts.
    if (mode < kModeDocked || mode > kModeFullScreen) {
        UpdateText();
        return;
    }
    if (mode == kModeDocked) {
        SetupToolbar(true);
        SetupListBox(true);
    } else {
        // Must come before SetupListBox(false), which hides stackedList. Read afterwards, the list
        // would count as closed and docking would bring it back hidden.
        RecordListBoxState();
        SetupToolbar(false);
        SetupListBox(false);
        // The two bars have just become direct children of the surface, outside its layouts, so
        // they need their places set by hand.
        AdjustToolbar();
        AdjustListBox();
    }
    // The miniplayer drops these seven buttons to save width. The mini button itself stays, as it
    // is the way back.
    const bool notMini = mode != kModeMini;
    for (QWidget* w : {static_cast<QWidget*>(ui.buttonStop), static_cast<QWidget*>(ui.buttonSpeed),
                       static_cast<QWidget*>(ui.buttonCapture), static_cast<QWidget*>(ui.buttonSet),
                       static_cast<QWidget*>(ui.buttonToolbox), static_cast<QWidget*>(ui.buttonFull),
                       static_cast<QWidget*>(ui.buttonList)})
        w->setVisible(notMini);
    // Brings both buttons in line with the mode, so going from the miniplayer to full screen
    // unchecks the mini button. setChecked() does not emit clicked(), so this starts no further
    // mode change.
    ui.buttonFull->setChecked(mode == kModeFullScreen);
    ui.buttonMini->setVisible(true);
    ui.buttonMini->setChecked(mode == kModeMini);
    // Comes after the bars are set up, since ReadableMinimum reads the toolbar's present height,
    // and after the buttons are hidden or shown, which changes the width the toolbar's layout asks
    // for.
    ui.stackedPages->setMinimumSize(ReadableMinimum(ui, mode));
    UpdateText();
    ShareSubtitleRoom();
}

void VideoWidget::SetFloatingTitleBar(QWidget* bar)
{
    // The old bar loses the filter before the pointer moves on, so its later moves no longer reach
    // eventFilter. Passing null is allowed and clears the top margin.
    if (m_titleBar)
        m_titleBar->removeEventFilter(this);
    m_titleBar = bar;
    if (bar)
        bar->installEventFilter(this);
    ShareSubtitleRoom();
}

void VideoWidget::ShareSubtitleRoom()
{
    // Without an engine or a picture widget there is nothing to keep the margins on. A later page
    // change or bar event works them out again.
    QWidget* picture = Engine() ? Engine()->MediaWidget() : nullptr;
    if (!picture)
        return;
    // Docked mode or a hidden picture gives 0 for both margins, which also clears values left from
    // a floating layout.
    const bool floating = DisplayMode != kModeDocked && picture->isVisible();
    int covered = 0;
    QWidget* bar = ui.widgetTool;
    // The parent check matters right after a mode change: DisplayMode is already new, but until
    // SetupToolbar has run the bar still sits in its stack below the picture.
    if (floating && bar->parentWidget() == this && bar->isVisible()) {
        const int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
        const int pictureBottom = picture->mapToGlobal(QPoint(0, picture->height())).y();
        // Global coordinates are used because bar and picture have different parents. With the
        // picture's bottom at 600 and the bar's top at 530, 70 pixels are covered. A bar wholly
        // below the picture gives a negative number, cut to 0.
        covered = qMax(0, pictureBottom - barTop);
    }
    int coveredTop = 0;
    if (floating && m_titleBar && m_titleBar->isVisible()) {
        const int titleBottom = m_titleBar->mapToGlobal(QPoint(0, m_titleBar->height())).y();
        const int pictureTop = picture->mapToGlobal(QPoint(0, 0)).y();
        // A title bar ending at 44 over a picture starting at 0 covers 44. If the picture starts
        // at 60 the result is -16, raised to 0. The upper limit keeps the margin within the
        // picture.
        coveredTop = qBound(0, titleBottom - pictureTop, picture->height());
    }
    // This runs on every move and resize of the bars, so the picture is repainted only when a
    // margin really changed.
    bool changed = false;
    if (picture->property(kSubtitleBottomMargin).toInt() != covered) {
        picture->setProperty(kSubtitleBottomMargin, covered);
        changed = true;
    }
    if (picture->property(kSubtitleTopMargin).toInt() != coveredTop) {
        picture->setProperty(kSubtitleTopMargin, coveredTop);
        changed = true;
    }
    if (changed)
        picture->update();
}

void VideoWidget::RecordListBoxState()
{
    // Being static, the flag is shared by all surfaces. The first call stores the list's
    // visibility, and calls within the next 1000 ms return at once and leave that value alone.
    static bool s_bOpen = false;
    if (s_bOpen)
        return;
    s_bOpen = true;
    ui.stackedList->setProperty("av_list", ui.stackedList->isVisible());
    // The timer has no context object, so the flag is reset even when the surface is destroyed in
    // the meantime.
    QTimer::singleShot(1000, [] { s_bOpen = false; });
}

void VideoWidget::SetupToolbar(bool docked)
{
    // Floating over the picture, the bar gets the sheets' dark backdrop so its icons and
    // times stay readable over bright frames.
    ZvWidgets::ZvWidgetUtils::RefreshStyle(ui.widgetTool, "window_float", !docked);
    // The indexOf checks let either branch run again for the same mode without adding or removing
    // the bar twice.
    if (docked) {
        if (ui.stackedToolbar->indexOf(ui.widgetTool) < 0)
            ui.stackedToolbar->addWidget(ui.widgetTool);
        ui.stackedToolbar->show();
        ui.widgetTool->show();
    } else {
        if (ui.stackedToolbar->indexOf(ui.widgetTool) >= 0)
            ui.stackedToolbar->removeWidget(ui.widgetTool);
        ui.stackedToolbar->hide();
        // removeWidget() takes the bar out of the stack's layout but leaves the stack as its
        // parent, and that stack is now hidden. The new parent brings it onto the surface.
        ui.widgetTool->setParent(this);
        // setParent() hides a widget, so it must be shown again, and raise() puts it above the
        // pages that now reach under it.
        ui.widgetTool->show();
        ui.widgetTool->raise();
    }
}

void VideoWidget::SetupListBox(bool docked)
{
    if (docked) {
        if (ui.stackedList->indexOf(ui.listBox) < 0)
            ui.stackedList->addWidget(ui.listBox);
        ui.listBox->show();
        // Brings back the visibility stored by RecordListBoxState. If none was ever stored the
        // property reads as false and the list stays closed.
        ui.stackedList->setVisible(ui.stackedList->property("av_list").toBool());
    } else {
        if (ui.stackedList->indexOf(ui.listBox) >= 0)
            ui.stackedList->removeWidget(ui.listBox);
        ui.stackedList->hide();
        ui.listBox->setParent(this);
        // The floating list starts closed in each newly set up mode. SlotClickedList opens it over
        // the picture.
        ui.listBox->hide();
    }
}

void VideoWidget::AdjustToolbar()
{
    if (DisplayMode == kModeDocked)
        return;
    // A strip 70 pixels high along the bottom: in a surface 600 high it starts at 530. The mouse
    // handlers use the same 70 to tell the toolbar from the picture, so the numbers must change
    // together.
    ui.widgetTool->setGeometry(0, height() - 70, width(), 70);
}

void VideoWidget::AdjustListBox()
{
    if (DisplayMode == kModeDocked)
        return;
    // The list takes the right 320 pixels at full height: in a surface 1280 wide it starts at 960.
    // It also covers the toolbar's right end, so it has to be raised above it.
    ui.listBox->setGeometry(width() - 320, 0, 320, height());
    ui.listBox->raise();
}

void VideoWidget::resizeEvent(QResizeEvent* event)
{
    // Only the floating bars need this. Docked, they sit in the stacks and follow the layouts.
    if (DisplayMode != kModeDocked) {
        AdjustToolbar();
        AdjustListBox();
    }
    QFrame::resizeEvent(event);
    // the busy indicator stays in its place on the page
    if (m_owner)
        ShowBusyIndicator();
}

void VideoWidget::SlotClickedList()
{
    if (DisplayMode != kModeDocked) {
        const bool wasVisible = ui.listBox->isVisible();
        // The place is set again before showing, so the list opens at the right edge of the
        // surface's present width.
        ui.listBox->setGeometry(width() - 320, 0, 320, height());
        ui.listBox->setVisible(!wasVisible);
        if (!wasVisible)
            ui.listBox->raise();
        // List and title bar take turns: opening the list sends false and closing it sends true.
        emit SignalSetTitleBarVisible(wasVisible);
    } else {
        const bool visible = !ui.stackedList->isVisible();
        ui.stackedList->setVisible(visible);
        // Only the docked choice is saved. Opening the floating list leaves the stored setting as
        // it was.
        SettingManager::SetRecordValue(QStringLiteral("av_list"), visible);
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

void VideoWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A press beside the open floating list closes it, through its button so that
        // SlotClickedList also brings the title bar back. The same press can still become a click
        // or a drag.
        if (DisplayMode != kModeDocked && ui.listBox->isVisible())
            ui.buttonList->animateClick(100);
        const int h = height();
        const int y = event->pos().y();
        QWidget* top = window();
        const bool restricted = ui.stackedPages->currentIndex() != UIVideoWidget::kPageHome || top->isFullScreen() || top->isMaximized();
        // With a height of 600 this is y from 531 to 545, the top rows of the toolbar. While a
        // media page is shown or the window is maximized or full screen, a press there starts
        // neither a click nor a drag, so a near miss of the slider does nothing.
        const bool onSliderRow = y < 0 || (y > h - 70 && y < h - 54);
        if (!(restricted && onSliderRow)) {
            m_leftPressed = true;
            m_dragging = false;
            // Global position, because the window moves under the pointer during a drag and a
            // local position would shift with it.
            m_pressPos = ZvWidgets::ZvWidgetUtils::MouseEventGlobalPos(event);
            m_windowPosAtPress = top->pos();
        }
    }
    QFrame::mousePressEvent(event);
}

void VideoWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* top = window();
    // m_leftPressed is tested besides the button state, so a press that mousePressEvent turned
    // down cannot start a drag.
    if ((event->buttons() & Qt::LeftButton) && m_leftPressed && !top->isFullScreen() && !top->isMaximized()) {
        const QPoint delta = ZvWidgets::ZvWidgetUtils::MouseEventGlobalPos(event) - m_pressPos;
        // Manhattan length adds both directions: 6 across and 4 down make 10 and start the drag.
        // It then lasts until release, even if the pointer comes back near its start.
        if (!m_dragging && delta.manhattanLength() >= kDragThreshold)
            m_dragging = true;
        // The whole distance since the press is added to the window's position at the press, so
        // skipped move events leave no error behind.
        if (m_dragging)
            top->move(m_windowPosAtPress + delta);
    }
    QFrame::mouseMoveEvent(event);
}

void VideoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_leftPressed && event->button() == Qt::LeftButton) {
        const QPoint delta = ZvWidgets::ZvWidgetUtils::MouseEventGlobalPos(event) - m_pressPos;
        // Only a short press above the bottom 70 pixels counts as a click. A finished drag never
        // does, wherever it ends.
        if (!m_dragging && delta.manhattanLength() < kDragThreshold && event->pos().y() <= height() - 70) {
            // The click belongs to the media shown now: it acts after the double-click wait
            // only while that media is still the one (not on the next entry handed over to
            // meanwhile).
            if (m_clickCount == 0)
                m_clickSerial = m_owner ? m_owner->Serial() : 0;
            // The timer is not restarted while it runs, so the 300 ms count from the first
            // release. Further releases in that time only raise m_clickCount.
            StartClickTimer(300);
            ++m_clickCount;
        }
    }
    m_leftPressed = false;
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void VideoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Drops the waiting single click. The count stays at 1, though, and Qt's default double-click
    // handler passes the event to mousePressEvent, so the second release raises it to 2 and
    // restarts the timer. SlotClickTimeOut then finds 2 and emits nothing. Without this, one
    // double click could toggle both playback and full screen.
    StopClickTimer();
    emit SignalMouseDoubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

void VideoWidget::StartClickTimer(int msecs)
{
    if (!m_clickTimer) {
        m_clickTimer = new QTimer(this);
        m_clickTimer->setSingleShot(true);
        connect(m_clickTimer, SIGNAL(timeout()), this, SLOT(SlotClickTimeOut()));
    }
    if (!m_clickTimer->isActive())
        m_clickTimer->start(msecs);
}

void VideoWidget::StopClickTimer()
{
    if (m_clickTimer)
        m_clickTimer->stop();
}

void VideoWidget::SlotClickTimeOut()
{
    // Having no owner counts as other media, so the click is dropped.
    const bool sameMedia = m_owner && m_owner->Serial() == m_clickSerial;
    if (m_clickCount == 1 && !sameMedia)
        SURFACE_LOG("VideoWidget click dropped: the media it was made on is gone");
    if (m_clickCount == 1 && sameMedia)
        emit SignalMouseClicked();
    // Reset whatever the outcome, so the next release counts as a first click and notes its own
    // media serial.
    m_clickCount = 0;
}

void VideoWidget::SlotMouseClicked()
{
    if (ActsOnShownMedia())
        Engine()->ToggleMediaPlay();
}

void VideoWidget::SlotMouseDoubleClicked()
{
    // Only the video page goes full screen by double click. Going through the button keeps its
    // checked state in step with the mode.
    if (Engine() && ui.stackedPages->currentIndex() == UIVideoWidget::kPageVideo)
        ui.buttonFull->animateClick(100);
}

// ---------------------------------------------------------------------------------------------
// Context menu

void VideoWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QRect area = ui.stackedPages->geometry();
    // geometry() is relative to the page area's own parent, while the event position is relative
    // to the surface, so the corner is mapped over before the two are compared.
    area.moveTopLeft(ui.stackedPages->mapTo(this, QPoint(0, 0)));
    // A floating list lies over the page area and is cut off its right side. A docked list lies
    // beside it and needs no correction.
    if (DisplayMode != kModeDocked && ui.listBox->isVisible())
        area.setRight(area.right() - ui.listBox->width());
    if (area.contains(event->pos()))
        ui.menuContext->exec(event->globalPos());
    QFrame::contextMenuEvent(event);
}

void VideoWidget::SlotContextMenuTriggered(QAction* action)
{
    // Entries are told apart by their action object, never by text, since the texts change with
    // the language.
    if (action == ui.actionPlayPause) {
        ui.buttonPlay->click(); // at once, on the media the menu was opened on
    } else if (action == ui.actionForward) {
        SlotPlayForward();
    } else if (action == ui.actionBackward) {
        SlotPlayBackward();
    } else if (action == ui.actionOpenFile) {
        ui.btnFile->animateClick(100);
    } else if (action == ui.actionOpenFolder) {
        ui.btnFolder->animateClick(100);
    } else if (action == ui.actionOpenUrl) {
        ui.btnLink->animateClick(100);
    } else if (action == ui.actionPlaylists) {
        ui.buttonList->animateClick(100);
    } else if (action == ui.actionFullScreen) {
        // This entry only enters full screen. Without the check, choosing it while already there
        // would leave it.
        if (!ui.buttonFull->isChecked())
            ui.buttonFull->animateClick(100);
    } else if (action == ui.actionNormal) {
        // Unchecks whichever special mode is on. When neither button is checked the entry does
        // nothing.
        if (ui.buttonFull->isChecked())
            ui.buttonFull->animateClick(100);
        if (ui.buttonMini->isChecked())
            ui.buttonMini->animateClick(100);
    } else if (action == ui.actionMiniplayer) {
        if (!ui.buttonMini->isChecked())
            ui.buttonMini->animateClick(100);
    } else if (action == ui.actionDisplay) {
        SlotClickedSet(0);
    } else if (action == ui.actionSound) {
        SlotClickedSet(1);
    } else if (action == ui.actionSubtitleTrack) {
        SlotClickedSet(2);
    } else if (action == ui.actionSubtitleOverlay) {
        emit SignalBlockSubtitle();
    } else if (action == ui.actionSubtitleClose) {
        emit SignalUnblockSubtitle();
    } else if (action == ui.actionPointA) {
        SlotSetPointA();
    } else if (action == ui.actionPointB) {
        SlotSetPointB();
    } else if (action == ui.actionClearAB) {
        SlotClearABLoop();
    } else if (ui.actionTools.contains(action)) {
        // The tool's number travels in the action's data, so all tool entries share this one
        // branch.
        SlotToolClicked(action->data().toInt());
    } else if (action == ui.actionProperties) {
        SlotClickedInfo();
    }
}

void VideoWidget::SlotSpeedMenuAboutToShow()
{
    const QList<QAction*> actions = ui.groupSpeed->actions();
    QAction* normal = nullptr;
    QAction* match = nullptr;
    for (QAction* action : actions) {
        if (action->data().toInt() == 100)
            normal = action;
        if (action->data().toInt() == m_playSpeed)
            match = action;
    }
    // Speeds are whole percents, 100 being normal. If the current speed has no entry, the 100
    // entry is ticked instead. setChecked() does not emit triggered(), so opening the menu leaves
    // the speed alone.
    if (QAction* chosen = match ? match : normal)
        chosen->setChecked(true);
}

void VideoWidget::SlotSpeedMenuTriggered(QAction*)
{
    // The passed action is not needed: Qt updates the checked state before it emits triggered(),
    // so the checked action of the group is the new choice.
    const QList<QAction*> actions = ui.groupSpeed->actions();
    for (QAction* action : actions) {
        if (action->isChecked()) {
            SlotMediaSpeedChanged(action->data().toInt());
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Drop

void VideoWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Without accepting here Qt would not deliver the drop. Anything with URLs is let in, and
    // dropEvent sorts out what can be played.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    QFrame::dragEnterEvent(event);
}

void VideoWidget::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        emit SignalBringToFront();
        const QStringList filters = ZvAV::GetAllVideoSuffix(true) + ZvAV::GetAllAudioSuffix(true);
        QStringList paths;
        const QList<QUrl> urls = event->mimeData()->urls();
        for (const QUrl& url : urls) {
            // Only local files and folders can be dropped in; anything else has no path.
            if (!url.isLocalFile())
                continue;
            const QString path = url.toLocalFile();
            if (path.isEmpty())
                continue;
            const QFileInfo fi(path);
            // Tested before the suffix, so a folder whose name ends like a media file is still
            // opened as a folder.
            if (fi.isDir()) {
                QDir dir(path);
                // Takes only the folder's own matching files, by name without regard to case.
                // Folders inside it are not searched.
                const QFileInfoList files =
                    dir.entryInfoList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
                for (const QFileInfo& f : files)
                    paths << f.absoluteFilePath();
            } else if (ZvAV::IsSuffixSupport(fi.suffix())) {
                // A dropped file goes in only when it is of a media type the player knows.
                paths << path;
            }
        }
        // All files go over in one call, in the order of the drop. The list is empty when nothing
        // dropped was playable.
        OpenMediaFiles(paths);
    }
    QFrame::dropEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Toasts, texts, pictures

void VideoWidget::ShowToastWidget(const QString& text, bool autoHide, int msecs)
{
    // Made on first use. The timer is a child of the toast, so both go together.
    if (!m_toast) {
        m_toast = new ZvWidgets::ZvToastWidget(window());
        // Toast texts may carry names from outside; they are never read as markup.
        for (QLabel* label : m_toast->findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        m_toastTimer = new QTimer(m_toast);
        m_toastTimer->setSingleShot(true);
        connect(m_toastTimer, &QTimer::timeout, m_toast, &QWidget::hide);
    }
    // An empty text is the way to take the toast down at once. It does not count in m_toastsShown.
    if (text.isEmpty()) {
        m_toastTimer->stop();
        m_toast->hide();
        return;
    }
    ++m_toastsShown;
    m_toast->SetText(text);
    // The window's own toast, as every toast of the player: above the window in full screen
    // too, and on it where it goes (out of full screen after a failure, say). Beside the other
    // toasts of the moment (the main window's, a failed save's), never over them.
    m_toast->ShowOver(window(), QPoint(16, 60));
    // Ends the countdown of the text before. Otherwise a lasting message shown one second into a
    // three second toast would vanish two seconds later.
    m_toastTimer->stop();
    if (autoHide)
        m_toastTimer->start(msecs);
}

void VideoWidget::UpdatePlayTips()
{
    // The tip names what a click will do, so a checked button says Pause. The two-text form of
    // arg() fills both places in one pass, so a percent sign in the key text is not taken for a
    // place marker.
    ui.buttonPlay->setToolTip(QStringLiteral("%1(%2)").arg(
        ui.buttonPlay->isChecked() ? MainText("Pause") : MainText("Play"), KeyText("start_pause")));
}

void VideoWidget::UpdateShortcutTips()
{
    ui.buttonPre->setToolTip(QStringLiteral("%1(%2)").arg(MainText("Previous"), KeyText("play_previous")));
    ui.buttonNext->setToolTip(QStringLiteral("%1(%2)").arg(MainText("Next"), KeyText("play_next")));
    ui.buttonCapture->setToolTip(QStringLiteral("%1(%2)").arg(MainText("Take Snapshot"), KeyText("capture_screen")));
    ui.buttonFull->setToolTip(QStringLiteral("%1(%2)").arg(
        ui.buttonFull->isChecked() ? MainText("Exit Full Screen") : MainText("Full Screen"), KeyText("full_screen")));
}

void VideoWidget::UpdateText()
{
    ui.buttonStop->setToolTip(MainText("Stop"));
    ui.btnFile->setText(MainText("Open File"));
    ui.btnFolder->setText(MainText("Open Folder"));
    ui.btnLink->setText(MainText("Open URL"));
    ui.buttonNext->setToolTip(MainText("Next"));
    ui.buttonVol->setToolTip(MainText("Volume"));
    ui.buttonSpeed->setToolTip(MainText("Speed"));
    // This tip depends on the checked state, so SlotDisplayModeChanged sets the buttons before it
    // calls UpdateText.
    ui.buttonMini->setToolTip(ui.buttonMini->isChecked() ? MainText("Normal") : MainText("Miniplayer"));
    ui.buttonSet->setToolTip(MainText("Playback Settings"));
    ui.buttonToolbox->setToolTip(MainText("Media Tools"));
    ui.buttonList->setToolTip(MainText("Playlists"));
    UpdatePlayTips();
    // Must follow the plain tips above: it sets the tip of the Next button again, this time with
    // its key.
    UpdateShortcutTips();

    UpdateMenuKeyTexts();
    ui.actionOpenFile->setText(MainText("Open File"));
    ui.actionOpenFolder->setText(MainText("Open Folder"));
    ui.actionOpenUrl->setText(MainText("Open URL"));
    ui.actionPlaylists->setText(MainText("Playlists"));
    ui.actionNormal->setText(MainText("Normal"));
    ui.actionMiniplayer->setText(MainText("Miniplayer"));
    ui.menuSpeed->setTitle(MainText("Speed"));
    ui.actionDisplay->setText(MainText("Display"));
    ui.actionSound->setText(MainText("Sound"));
    ui.menuSubtitle->setTitle(MainText("Subtitles"));
    ui.actionSubtitleTrack->setText(MainText("Subtitle Track"));
    ui.actionSubtitleOverlay->setText(MainText("Subtitle Overlay"));
    ui.actionSubtitleClose->setText(MainText("Close Subtitle Overlay"));
    ui.menuABLoop->setTitle(MainText("A-B Loop"));
    ui.actionPointA->setText(MainText("Set Point A"));
    ui.actionPointB->setText(MainText("Set Point B"));
    ui.actionClearAB->setText(MainText("Clear A-B Loop"));
    UpdateLengthState();
    ui.menuTools->setTitle(MainText("Media Tools"));
    // The order must match that of ui.actionTools, as texts are paired by position. The loop stops
    // at the shorter of the two.
    const char* const tools[] = {"Media Trimmer", "Media Converter", "Video Cropper",
                                 "GIF Maker",     "Media Compressor", "Noise Remover"};
    for (int i = 0; i < ui.actionTools.size() && i < 6; ++i)
        ui.actionTools.at(i)->setText(MainText(tools[i]));
    ui.actionProperties->setText(QStringLiteral("%1\t%2").arg(
        MainText("Properties"), QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText)));
}

// The context entries that show a key from the shortcut settings.
void VideoWidget::UpdateMenuKeyTexts()
{
    // A menu draws the text after a tab in its shortcut column. The key is shown only and binds
    // nothing.
    auto withKey = [](const QString& label, const QString& key) { return QStringLiteral("%1\t%2").arg(label, key); };
    ui.actionPlayPause->setText(withKey(MainText("Play/Pause"), KeyText("start_pause")));
    ui.actionForward->setText(withKey(MainText("Fast Forward"), KeyText("play_forward")));
    ui.actionBackward->setText(withKey(MainText("Fast Backward"), KeyText("play_backward")));
    ui.actionFullScreen->setText(withKey(MainText("Full Screen"), KeyText("full_screen")));
}

// To be called after the settings changed: it rereads the capture folder and rebuilds the texts
// that show a key. The other texts do not depend on settings and are left alone.
void VideoWidget::UpdateSetOption()
{
    m_capturePath = SettingManager::getInstance()->GetCaptureOutputPath();
    UpdateMenuKeyTexts();
    UpdateShortcutTips();
    UpdatePlayTips();
}

void VideoWidget::SlotPrivateChanged()
{
    const bool incognito = PlayerRecords::Incognito();
    updateButtonStyle(ui.buttonList, QStringLiteral("#button_list"),
                      QStringLiteral("%1/resources/main/tool/%2.png")
                          .arg(SkinThemePath(), incognito ? QStringLiteral("button_private") : QStringLiteral("button_list")));
}

void VideoWidget::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so the texts follow a
    // language switch without a restart.
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

bool VideoWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding, showing, moving or resizing either bar changes how much of the picture it covers, so
    // each of these works the subtitle margins out again.
    if (watched == ui.widgetTool || (m_titleBar && watched == m_titleBar)) {
        switch (event->type()) {
        case QEvent::Hide:
            // the slider's preview goes with the bar it belongs to
            if (watched == ui.widgetTool)
                HidePreview();
            ShareSubtitleRoom();
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            ShareSubtitleRoom();
            break;
        default:
            break;
        }
    }
    // A pop-up that closes takes the hover look off the toolbar button that opened it.
    if (event->type() == QEvent::Hide) {
        QPushButton* opener = nullptr;
        if (watched == static_cast<QObject*>(m_speedBox))
            opener = ui.buttonSpeed;
        else if (watched == static_cast<QObject*>(m_settingBox))
            opener = ui.buttonSet;
        else if (watched == static_cast<QObject*>(m_toolBox))
            opener = ui.buttonToolbox;
        if (opener) {
            // The button may get no leave event while a pop-up is open, so its hover flag is
            // cleared by hand and the button repainted.
            opener->setAttribute(Qt::WA_UnderMouse, false);
            opener->update();
        }
    }
    // The filter only watches. Events go on to their widgets unless the base class stops them.
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Hover preview

void VideoWidget::EnsurePreview()
{
    if (m_preview)
        return;
    // It has no Qt parent, so the unique_ptr alone owns it. As a frameless tool window kept on top
    // it can show above a full screen player.
    m_preview = std::make_unique<QtAVPreview>(nullptr);
    m_preview->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void VideoWidget::HidePreview()
{
    // Can be called before any preview was made, as the toolbar may be hidden long before the
    // slider is first hovered.
    if (m_preview && m_preview->isVisible())
        m_preview->hide();
}

void VideoWidget::ClearPreview()
{
    if (m_preview)
        m_preview->clear();
}

void VideoWidget::SlotPosHanderLeave()
{
    HidePreview();
}
