/*
 * Places pop-ups on a screen and routes their key presses. MoveOnScreen sizes a new pop-up, then
 * OnScreen finds the available area for the anchor and Clamp shifts the wanted corner into it.
 * MakePopupFrame prepares the window and its panel. PassKeysToWindow has to come after the content
 * is built, because it reaches only the controls present at that call.
 */
#include "AVPopupPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// Hands the key presses of a pop-up to the window's keys.
class KeyPass : public QObject
{
public:
    KeyPass(QWidget* popup, std::function<bool(const QKeyEvent&)> runKey)
        : QObject(popup)
        , m_runKey(std::move(runKey))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes the key; one that runKey declines goes on to the widget as
        // usual.
        if (event->type() == QEvent::KeyPress && m_runKey) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() != Qt::Key_Escape && m_runKey(*key))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> m_runKey;
};

} // namespace

namespace AVPopupPlacement {

QPoint Clamp(const QPoint& wanted, const QSize& size, const QRect& available)
{
    // An invalid area means that no screen was found, so the wanted point is kept.
    if (!available.isValid())
        return wanted;
    // In an area 1920 wide from 0, a window 300 wide wanted at 1800 goes to 1620. One 2000 wide
    // would get -80, which the outer max lifts to 0. The + 1 is needed because right() is left +
    // width - 1.
    const int x = std::max(available.left(), std::min(wanted.x(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

QRect AvailableArea(const QWidget* anchor, const QPoint& wanted)
{
    QScreen* screen = nullptr;
    if (anchor) {
        const QWidget* window = anchor->window();
        const QPoint centre = anchor->mapToGlobal(anchor->rect().center());
        // This is null when the anchor's centre lies outside the screens, for instance when its
        // window is dragged partly off an edge.
        screen = QGuiApplication::screenAt(centre);
        if (!screen && window)
            screen = window->screen();
    } else {
        screen = QGuiApplication::screenAt(wanted);
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint OnScreen(const QPoint& wanted, const QSize& size, const QWidget* anchor)
{
    return Clamp(wanted, size, AvailableArea(anchor, wanted));
}

void MoveOnScreen(QWidget* popup, const QPoint& wanted, const QWidget* anchor)
{
    if (!popup)
        return;
    // Until it is sized, a window reports a default size unrelated to its content, and clamping
    // with that would misplace it.
    if (!popup->isVisible() && !popup->testAttribute(Qt::WA_Resized))
        popup->adjustSize();
    popup->move(OnScreen(wanted, popup->frameGeometry().size(), anchor));
}

QWidget* MakePopupFrame(QWidget* popup)
{
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(popup);
    box->setObjectName(QStringLiteral("av_box"));
    box->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(box);
    return box;
}

void PassKeysToWindow(QWidget* popup, std::function<bool(const QKeyEvent&)> runKey)
{
    if (!popup)
        return;
    // One filter serves the pop-up and its controls, and is deleted with the pop-up.
    auto* pass = new KeyPass(popup, std::move(runKey));
    popup->installEventFilter(pass);
    const QList<QWidget*> controls = popup->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // A list's own drop-down is a pop-up of its own and keeps its keys.
        if (control->window() != popup)
            continue;
        control->setFocusPolicy(Qt::NoFocus);
        control->installEventFilter(pass);
    }
}

} // namespace AVPopupPlacement
