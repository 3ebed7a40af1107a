#include "AVPopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace AVPopupPlacement {

QPoint Clamp(const QPoint& wanted, const QSize& size, const QRect& available)
{
    if (!available.isValid())
        return wanted;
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

} // namespace AVPopupPlacement
