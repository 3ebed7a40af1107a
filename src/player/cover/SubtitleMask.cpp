/*
 * Draws a coloured strip with four buttons and a hint that appear while the pointer is on it. The
 * checked state of the eye button is the one source for see-through: UpdateSeeThrough turns it
 * into either a window opacity or a window mask and records the second case in m_masked. While
 * m_masked is set, whatever changes the size, the hint or the visible controls has to cut the mask
 * again. The context menu is built on first use, so code that touches its actions checks for it
 * first.
 */
#include "SubtitleMask.h"

#include "SettingManager.h"
#include "ZvApplication.h"
#include "ZvMenu.h"
#include "ZvTransWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QX11Info>

namespace {

// Names of the styles as the theme selects them through the "maskStyle" property.
const char* const kStyleNames[] = {"black", "white", "darkgray", "lightgray"};
// Must match kStyleNames, the MaskStyle values and the action arrays below, which all share one
// order: index 2 is "darkgray", DarkGray and m_darkGrayAction.
constexpr int kStyleCount = 4;

// The outline a masked, see-through strip keeps, in pixels.
constexpr int kSeeThroughBorder = 3;

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

// True where the window system draws translucent windows: a compositing manager on X11;
// Wayland and the other platforms always compose.
bool HasCompositing()
{
    if (QX11Info::isPlatformX11())
        return QX11Info::isCompositingManagerRunning();
    return true;
}

} // namespace

SubtitleMask::SubtitleMask(QWidget* parent) : ZvWidgets::ZvRatioWidget(parent)
{
    ZvWidgets::ZvTransWidget::SetWidgetStaysOnTop(this, true, false);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignHCenter);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);

    auto makeButton = [this, row](const char* name, bool checkable) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(32, 32);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->setCheckable(checkable);
        row->addWidget(button);
        return button;
    };
    // The eye and lock buttons are checkable because their checked state is the stored state; the
    // other two only trigger an action.
    m_eyeButton = makeButton("button_eye", true);
    m_lockButton = makeButton("button_lock", true);
    m_setButton = makeButton("button_set", false);
    m_closeButton = makeButton("button_close", false);
    layout->addLayout(row);

    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("label_text"));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_hintLabel, 0, Qt::AlignCenter);

    // Needs the buttons and the hint to exist, since it restyles them too; the menu part is
    // skipped as there is no menu yet.
    ApplyMaskStyle(Black);
    SetControlsVisible(false);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_setButton, &QPushButton::clicked, this, &SubtitleMask::SlotClickedSet);
    connect(m_lockButton, &QPushButton::clicked, this, &SubtitleMask::SlotClickedLock);
    connect(m_eyeButton, &QPushButton::clicked, this, &SubtitleMask::SlotClickedEye);

    m_pointerTimer = new QTimer(this);
    m_pointerTimer->setInterval(200);
    connect(m_pointerTimer, &QTimer::timeout, this, &SubtitleMask::CheckPointerLeft);

    resize(1080, 120);
    UpdateText();
}

QString SubtitleMask::ImagePath(const QString& name)
{
    const QString theme = ZvApplication::s_instance ? ZvApplication::s_instance->GetSkinThemePath()
                                                    : QStringLiteral(":/res/skin/dark");
    return theme + QStringLiteral("/resources/main/subtitle/") + name;
}

void SubtitleMask::ApplyMaskStyle(MaskStyle style)
{
    const int value = int(style);
    if (value < 0 || value >= kStyleCount)
        return;
    // Set before the restyling below: style sheet rules that select on a property are matched
    // again only when a widget is polished. The children are included because their rules may
    // depend on the strip's property.
    setProperty("maskStyle", QLatin1String(kStyleNames[value]));
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_eyeButton),
                       static_cast<QWidget*>(m_lockButton), static_cast<QWidget*>(m_setButton),
                       static_cast<QWidget*>(m_closeButton), static_cast<QWidget*>(m_hintLabel)}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
    m_maskStyle = value;
    if (m_menu) {
        QAction* entries[] = {m_blackAction, m_whiteAction, m_darkGrayAction, m_lightGrayAction};
        for (int i = 0; i < kStyleCount; ++i)
            entries[i]->setChecked(i == value);
    }
}

void SubtitleMask::ToggleSubtitleEye()
{
    // The click toggles the button when the 100 ms animation ends, and SlotClickedEye then does
    // the work; the state has not changed yet when this returns.
    m_eyeButton->animateClick(100);
}

void SubtitleMask::UpdateShortcuts()
{
    m_hintLabel->setText(Tr("Press %1 to toggle subtitle overlay")
                             .arg(SettingManager::getInstance()->GetShortcutValue(QStringLiteral("subtitle_toggle"))));
    // The mask follows the outline of the hint's text, so a longer or shorter key name needs a new
    // one.
    if (m_masked)
        UpdateSeeThrough();
}

void SubtitleMask::PlaceOverVideo(const QRect& area)
{
    if (area.isEmpty())
        return;
    // The current width is the upper limit and the minimum width the lower one, which wins if the
    // picture is narrower still. For a 1080 x 120 strip over a 1280 x 720 picture at 0,0, w is
    // 1080, x is 100 and y is 719 + 1 - 120 = 600.
    const int w = qMax(minimumWidth(), qMin(width(), area.width()));
    resize(w, height());
    QPoint at(area.left() + (area.width() - w) / 2, area.bottom() + 1 - height());
    // No screen is found when the centre of the picture lies outside all of them; the primary
    // screen then sets the limits.
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // The outer qMax decides last, so a strip larger than the free area keeps its left and top
        // edges on the screen and runs over on the right or bottom. The + 1 makes up for
        // QRect::right() being left + width - 1.
        at.setX(qMax(room.left(), qMin(at.x(), room.right() + 1 - w)));
        at.setY(qMax(room.top(), qMin(at.y(), room.bottom() + 1 - height())));
    }
    move(at);
}

void SubtitleMask::UpdateText()
{
    UpdateShortcuts();
    m_closeButton->setToolTip(Tr("Remove Subtitle Overlay"));
    m_setButton->setToolTip(Tr("Settings"));
    m_lockButton->setToolTip(Tr("Lock Subtitle Overlay"));
    m_eyeButton->setToolTip(Tr("Toggle Subtitle Overlay"));
    if (m_menu) {
        m_blackAction->setText(Tr("Black"));
        m_whiteAction->setText(Tr("White"));
        m_darkGrayAction->setText(Tr("Dark Gray"));
        m_lightGrayAction->setText(Tr("Light Gray"));
        m_lockAction->setText(Tr("Lock Subtitle Overlay"));
        m_toggleAction->setText(Tr("Toggle Subtitle Overlay"));
        m_removeAction->setText(Tr("Remove Subtitle Overlay"));
    }
}

void SubtitleMask::SlotClickedSet()
{
    // This is the button's top-left corner on the screen. Adding the button's offset within the
    // strip as well as its height leaves a gap below it: with y() at 12, the menu opens 12 + 32 =
    // 44 pixels below the button's top.
    const QPoint at = m_setButton->mapToGlobal(QPoint(0, 0));
    PopupContextMenu(QPoint(at.x(), at.y() + m_setButton->y() + m_setButton->height()));
}

void SubtitleMask::SlotClickedLock()
{
    // clicked arrives after the button has toggled, so isChecked() is already the new state.
    SetFixed(m_lockButton->isChecked());
}

void SubtitleMask::SlotClickedEye()
{
    // Runs for a click on the button and for the menu entry, which clicks the button; the entry's
    // icon is then matched to the new state if the menu exists.
    UpdateSeeThrough();
    if (m_toggleAction) {
        m_toggleAction->setIcon(QIcon(ImagePath(m_eyeButton->isChecked() ? QStringLiteral("button_eye_checked_light.png")
                                                                        : QStringLiteral("button_eye_light.png"))));
    }
}

void SubtitleMask::SlotColorActionTriggered(QAction* action)
{
    if (action == m_whiteAction)
        ApplyMaskStyle(White);
    else if (action == m_darkGrayAction)
        ApplyMaskStyle(DarkGray);
    else if (action == m_lightGrayAction)
        ApplyMaskStyle(LightGray);
    else
        ApplyMaskStyle(Black);
}

void SubtitleMask::PopupContextMenu(const QPoint& globalPos)
{
    if (!m_menu) {
        m_menu = new ZvWidgets::ZvMenu(this);
        auto* group = new QActionGroup(m_menu);
        group->setExclusive(true);
        // Looping over the addresses of the members lets one body fill all four. Creating an
        // action with the group as its parent also adds it to the group, which makes the four
        // exclusive.
        for (QAction** entry : {&m_blackAction, &m_whiteAction, &m_darkGrayAction, &m_lightGrayAction}) {
            *entry = new QAction(group);
            (*entry)->setCheckable(true);
            m_menu->addAction(*entry);
        }
        m_menu->addSeparator();
        m_lockAction = m_menu->addAction(QIcon(ImagePath(QStringLiteral("button_lock_light.png"))), QString());
        m_toggleAction = m_menu->addAction(QString());
        m_removeAction = m_menu->addAction(QIcon(ImagePath(QStringLiteral("button_close_light.png"))), QString());
        for (QAction* action : m_menu->actions())
            action->setIconVisibleInMenu(true);
        // Called for its second half: it gives the new toggle entry the icon for the present eye
        // state. The see-through step merely applies the same state again.
        SlotClickedEye();

        connect(group, &QActionGroup::triggered, this, &SubtitleMask::SlotColorActionTriggered);
        // The menu entries click the buttons instead of calling the slots, so the checked states
        // the slots read change first.
        connect(m_lockAction, &QAction::triggered, m_lockButton, [this] { m_lockButton->animateClick(100); });
        connect(m_toggleAction, &QAction::triggered, m_eyeButton, [this] { m_eyeButton->animateClick(100); });
        connect(m_removeAction, &QAction::triggered, this, &QWidget::hide);
        // The actions were created without text; this fills them in and therefore has to come
        // after all of them are assigned.
        UpdateText();
    }
    // Catches up with a style applied before the menu existed, when ApplyMaskStyle had no entries
    // to check.
    QAction* entries[] = {m_blackAction, m_whiteAction, m_darkGrayAction, m_lightGrayAction};
    for (int i = 0; i < kStyleCount; ++i)
        entries[i]->setChecked(i == m_maskStyle);
    m_menu->exec(globalPos);
}

void SubtitleMask::contextMenuEvent(QContextMenuEvent* event)
{
    PopupContextMenu(event->globalPos());
    event->accept();
}

void SubtitleMask::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    ZvWidgets::ZvRatioWidget::changeEvent(event);
}

void SubtitleMask::enterEvent(QEvent* event)
{
    // The pointer is back on a visible part, so a later leave event will be delivered and polling
    // is not needed.
    m_pointerTimer->stop();
    SetControlsVisible(true);
    ZvWidgets::ZvRatioWidget::enterEvent(event);
}

void SubtitleMask::leaveEvent(QEvent* event)
{
    // A masked strip loses the pointer to the window beneath when the pointer crosses one of
    // its see-through parts, still inside the strip: the controls stay until it really leaves.
    if (m_masked && geometry().contains(QCursor::pos()))
        m_pointerTimer->start();
    else
        SetControlsVisible(false);
    ZvWidgets::ZvRatioWidget::leaveEvent(event);
}

void SubtitleMask::CheckPointerLeft()
{
    // For a window, geometry() is in screen coordinates like QCursor::pos(). While the pointer is
    // inside, the timer keeps running and looks again 200 ms later.
    if (m_masked && geometry().contains(QCursor::pos()))
        return;
    m_pointerTimer->stop();
    if (!underMouse())
        SetControlsVisible(false);
}

void SubtitleMask::resizeEvent(QResizeEvent* event)
{
    ZvWidgets::ZvRatioWidget::resizeEvent(event);
    // A mask of the old size would cut off whatever the strip has gained.
    if (m_masked)
        UpdateSeeThrough();
}

void SubtitleMask::hideEvent(QHideEvent* event)
{
    // Removed while the pointer was on it: the next show starts as a plain block again.
    m_pointerTimer->stop();
    SetControlsVisible(false);
    ZvWidgets::ZvRatioWidget::hideEvent(event);
}

void SubtitleMask::SetControlsVisible(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(m_eyeButton), static_cast<QWidget*>(m_lockButton),
                       static_cast<QWidget*>(m_setButton), static_cast<QWidget*>(m_closeButton),
                       static_cast<QWidget*>(m_hintLabel)})
        w->setVisible(visible);
    // Has to follow the loop, because SeeThroughRegion asks whether the eye button is visible to
    // decide if the controls belong in the mask.
    if (m_masked)
        UpdateSeeThrough();
}

void SubtitleMask::UpdateSeeThrough()
{
    // Back to a solid strip: both means of see-through are undone, whichever was in use, and the
    // polling that serves the mask ends.
    if (!m_eyeButton->isChecked()) {
        m_masked = false;
        m_pointerTimer->stop();
        clearMask();
        setWindowOpacity(1.0);
        return;
    }
    // Asked on each call, so a compositor started or stopped meanwhile counts from the next
    // update; a mask left from before is removed here.
    if (HasCompositing()) {
        m_masked = false;
        clearMask();
        setWindowOpacity(0.2);
        return;
    }
    // Without a compositor the opacity would not show: keep only the outline, and the
    // controls while they are shown, so the picture beneath shows through the rest.
    m_masked = true;
    // The controls must be fully opaque here, and a new layout must be in force at once: showing a
    // widget or changing a text only posts a layout request, and the region below is read from the
    // widgets' geometries.
    setWindowOpacity(1.0);
    if (layout())
        layout()->activate();
    setMask(SeeThroughRegion());
}

QRegion SubtitleMask::SeeThroughRegion() const
{
    // Taking the inner rectangle away leaves a frame: for 1080 x 120, the inner 1074 x 114 goes
    // and 3 pixels stay on each side.
    QRegion region(rect());
    region -= QRegion(rect().adjusted(kSeeThroughBorder, kSeeThroughBorder, -kSeeThroughBorder, -kSeeThroughBorder));
    // One button answers for all controls, as SetControlsVisible shows and hides them together.
    if (m_eyeButton->isVisible()) {
        for (QWidget* w : {static_cast<QWidget*>(m_eyeButton), static_cast<QWidget*>(m_lockButton),
                           static_cast<QWidget*>(m_setButton), static_cast<QWidget*>(m_closeButton)})
            region += w->geometry();
        // The hint's text, not the whole width of its label.
        QRect text = m_hintLabel->fontMetrics().boundingRect(m_hintLabel->text());
        // boundingRect() is placed relative to the text's baseline origin, so it is moved to where
        // the centred label draws the text.
        text.moveCenter(m_hintLabel->geometry().center());
        region += text.adjusted(-4, -2, 4, 2);
    }
    return region;
}
