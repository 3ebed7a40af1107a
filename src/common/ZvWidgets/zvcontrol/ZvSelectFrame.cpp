/*
 * Draws a selection rectangle and lets the pointer move or resize it. The press stores the drag
 * zone and an anchor in the frame's own coordinates; a move compares the pointer with that anchor,
 * builds a new rectangle with or without a fixed ratio, clips it to the bounds, applies it and
 * signals it. As the frame shifts and grows under the pointer, the anchor is corrected after a
 * resize step. When an edge passes its opposite in a free resize, the zone switches and the
 * overshoot waits in the carry members for the next move.
 */
#include "ZvSelectFrame.h"

#include "ZvDragZone.h"
#include "ZvWidgetUtils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace ZvWidgets {

namespace {

QLabel* CreateHandle(QWidget* parent, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label_point"));
    label->setFixedSize(width, height);
    return label;
}

// The zone a drag continues in after its horizontal edge crossed the opposite one.
int SwitchVertical(int zone)
{
    switch (zone) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    default: return zone;
    }
}

// The same after a vertical edge crossed the opposite one.
int SwitchHorizontal(int zone)
{
    switch (zone) {
    case 3: return 4;
    case 4: return 3;
    case 5: return 8;
    case 6: return 7;
    case 7: return 6;
    case 8: return 5;
    default: return zone;
    }
}

} // namespace

QLabel* CreatePoint(QWidget* parent)
{
    return CreateHandle(parent, 5, 5);
}

QLabel* CreateHPoint(QWidget* parent)
{
    return CreateHandle(parent, 24, 4);
}

QLabel* CreateVPoint(QWidget* parent)
{
    return CreateHandle(parent, 4, 21);
}

ZvSelectFrame::ZvSelectFrame(FrameType type, QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_type(type)
{
    setMouseTracking(true);
    // UpdateText writes to the close button, so the children have to exist first.
    InitView();
    UpdateText();
}

void ZvSelectFrame::InitView()
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    if (m_type == kFrame_Points || m_type == kFrame_Close) {
        // The centre cell has no point. The middle row and column take the spare space, which
        // keeps the points on the border as the frame grows.
        const struct
        {
            int row, column;
            Qt::Alignment align;
        } points[] = {
            {0, 0, Qt::AlignLeft | Qt::AlignTop},      {0, 1, Qt::AlignHCenter | Qt::AlignTop},
            {0, 2, Qt::AlignRight | Qt::AlignTop},     {1, 0, Qt::AlignLeft | Qt::AlignVCenter},
            {1, 2, Qt::AlignRight | Qt::AlignVCenter}, {2, 0, Qt::AlignLeft | Qt::AlignBottom},
            {2, 1, Qt::AlignHCenter | Qt::AlignBottom}, {2, 2, Qt::AlignRight | Qt::AlignBottom},
        };
        for (const auto& p : points) {
            grid->addWidget(CreatePoint(this), p.row, p.column, p.align);
            if (m_type == kFrame_Close && p.row == 0 && p.column == 2) {
                m_closeButton = new QPushButton(this);
                m_closeButton->setObjectName(QStringLiteral("button_close"));
                m_closeButton->setFixedSize(16, 16);
                m_closeButton->setCursor(Qt::PointingHandCursor);
                m_closeButton->setFocusPolicy(Qt::NoFocus);
                connect(m_closeButton, &QPushButton::clicked, this,
                        &ZvSelectFrame::SignalClickedClose);
                grid->addWidget(m_closeButton, 0, 2, Qt::AlignRight | Qt::AlignTop);
            }
        }
        grid->setRowStretch(1, 1);
        grid->setColumnStretch(1, 1);
        return;
    }

    // Corner brackets: a horizontal bar with a vertical bar below (or above) it.
    grid->addWidget(CreateHPoint(this), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(CreateHPoint(this), 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(CreateHPoint(this), 4, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(CreateHPoint(this), 4, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(CreateVPoint(this), 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(CreateVPoint(this), 1, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(CreateVPoint(this), 3, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(CreateVPoint(this), 3, 2, Qt::AlignRight | Qt::AlignBottom);
    // Row 2 lies between the upper and lower brackets and takes the spare height, so a vertical
    // bar in row 1 or 3 stays next to its horizontal partner in row 0 or 4.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    if (m_type == kFrame_Move) {
        m_moveHandle = new QLabel(this);
        m_moveHandle->setObjectName(QStringLiteral("label_move"));
        m_moveHandle->setFixedSize(48, 48);
        m_moveHandle->setCursor(Qt::SizeAllCursor);
        grid->addWidget(m_moveHandle, 2, 1, Qt::AlignCenter);
    }
}

void ZvSelectFrame::UpdateText()
{
    if (m_closeButton)
        m_closeButton->setAccessibleName(
            QCoreApplication::translate("WidgetsTranslate", "Close selection"));
}

void ZvSelectFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    QFrame::changeEvent(event);
}

void ZvSelectFrame::SetFrameScale(const QSize& ratio, bool keep)
{
    m_ratio = ratio;
    m_keepRatio = keep;
}

bool ZvSelectFrame::KeepsRatio() const
{
    // RatioRect divides by the ratio's sides, so a side of 0 must not get that far. The initial
    // ratio of -1 x -1 also means free resizing.
    return m_keepRatio && m_ratio.width() > 0 && m_ratio.height() > 0;
}

void ZvSelectFrame::SetMoveHandleVisible(bool visible)
{
    if (m_moveHandle)
        m_moveHandle->setVisible(visible);
}

int ZvSelectFrame::GetCursorDirect(const QPoint& globalPos)
{
    return Detail::DragZoneAt(this, globalPos);
}

QRect ZvSelectFrame::GetMoveBounds() const
{
    // The geometry of a child is relative to its parent, so the bounds start at 0, 0. Without a
    // parent, both are in desktop coordinates.
    if (QWidget* parent = parentWidget())
        return QRect(0, 0, parent->width(), parent->height());
    return ZvWidgetUtils::GetAllScreenGeometry(false);
}

QRect ZvSelectFrame::GetRectVaild(QRect rect) const
{
    // Clips one edge at a time and leaves the opposite edge in place, so the rectangle shrinks
    // instead of moving: with a right bound of 799, a span of 700 to 850 becomes 700 to 799.
    const QRect bounds = GetMoveBounds();
    if (rect.left() < bounds.left())
        rect.setLeft(bounds.left());
    if (rect.top() < bounds.top())
        rect.setTop(bounds.top());
    if (rect.right() > bounds.right())
        rect.setRight(bounds.right());
    if (rect.bottom() > bounds.bottom())
        rect.setBottom(bounds.bottom());
    return rect;
}

void ZvSelectFrame::mousePressEvent(QMouseEvent* event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton) {
        // The zone is taken once, at the press; during the drag only a crossing changes it.
        m_direction = GetCursorDirect(ZvWidgetUtils::MouseEventGlobalPos(event));
        m_pressed = true;
        m_heightCarry = 0;
        m_widthCarry = 0;
        const QPoint p = ZvWidgetUtils::MouseEventPos(event);
        m_anchorX = p.x();
        m_anchorY = p.y();
    }
    QFrame::mousePressEvent(event);
}

void ZvSelectFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_heightCarry = 0;
        m_widthCarry = 0;
    }
    QFrame::mouseReleaseEvent(event);
}

// Works out one resize step at a fixed ratio. One side follows the pointer and the other is
// derived from it in whole numbers: at 16:9, a width of 320 gives a height of 180. On a refusal
// rect is left alone and the caller changes neither frame nor anchor, so the frame waits until the
// pointer reaches a place that fits.
bool ZvSelectFrame::RatioRect(int dx, int dy, QRect& rect) const
{
    const QRect g = geometry();
    const QRect bounds = GetMoveBounds();
    const int x1 = g.x();
    const int y1 = g.y();
    const int rw = m_ratio.width();
    const int rh = m_ratio.height();
    int left = x1;
    int top = y1;
    int w = g.width();
    int h = g.height();

    switch (m_direction) {
    case 4:
        w = g.width() - dx;
        h = w * rh / rw;
        break;
    case 3:
        left = x1 - dx;
        w = g.width() + dx;
        h = w * rh / rw;
        if (left < bounds.left() || y1 < bounds.top())
            return false;
        break;
    case 2:
    case 7:
        h = g.height() - dy;
        w = h * rw / rh;
        break;
    case 1:
    case 8:
        top = y1 - dy;
        h = g.height() + dy;
        w = h * rw / rh;
        if (top < bounds.top())
            return false;
        if (m_direction == 8 && x1 < bounds.left())
            return false;
        break;
    case 6:
        left = x1 - dx;
        w = g.width() + dx;
        h = w * rh / rw;
        // A new left outside the bounds would be clipped and break the ratio: refused, as for
        // the left edge.
        if (x1 + g.width() - 1 > bounds.right() || left < bounds.left())
            return false;
        break;
    case 5:
        w = g.width() + dx;
        h = w * rh / rw;
        // The bottom-right corner is the fixed point, so left and top both follow from the new
        // size; dy plays no part in this zone.
        left = x1 + g.width() - w;
        top = y1 + g.height() - h;
        if (left < bounds.left() || top < bounds.top())
            return false;
        break;
    default:
        return false;
    }
    // The lower limit of 50 also means that a fixed-ratio drag cannot take an edge across its
    // opposite.
    if (w < 50 || h < 50)
        return false;
    if (left + w - 1 > bounds.right() || top + h - 1 > bounds.bottom())
        return false;
    rect = QRect(left, top, w, h);
    return true;
}

void ZvSelectFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        GetCursorDirect(ZvWidgetUtils::MouseEventGlobalPos(event));
        QFrame::mouseMoveEvent(event);
        return;
    }

    const QPoint p = ZvWidgetUtils::MouseEventPos(event);
    const QRect g = geometry();
    const int x1 = g.x();
    const int y1 = g.y();
    const int W = g.width();
    const int H = g.height();

    if (m_direction == 0) {
        const QRect bounds = GetMoveBounds();
        // The anchor is not touched on a move: once the frame has followed the pointer, the
        // pointer is over the anchor again.
        int x = x1 + int(p.x() - m_anchorX);
        int y = y1 + int(p.y() - m_anchorY);
        if (x < bounds.left())
            x = bounds.left();
        // bounds.right() is the last column inside. With 800 columns from 0 and a width of 200, an
        // x of 650 is set back to 600.
        if (x + W > bounds.right() + 1)
            x = bounds.right() - W + 1;
        if (y < bounds.top())
            y = bounds.top();
        if (y + H > bounds.bottom() + 1)
            y = bounds.bottom() - H + 1;
        setGeometry(x, y, W, H);
        emit SignalWindowMoved(geometry(), true);
        QFrame::mouseMoveEvent(event);
        return;
    }

    const int dx = int(m_anchorX - p.x());
    const int dy = int(m_anchorY - p.y());
    const int zone = m_direction;
    QRect rect;
    if (KeepsRatio()) {
        if (!RatioRect(dx, dy, rect)) {
            QFrame::mouseMoveEvent(event);
            return;
        }
    } else {
        int left = x1, top = y1, w = W, h = H;
        const bool topEdge = zone == 1 || zone == 5 || zone == 8;
        const bool bottomEdge = zone == 2 || zone == 6 || zone == 7;
        const bool leftEdge = zone == 3 || zone == 5 || zone == 6;
        const bool rightEdge = zone == 4 || zone == 7 || zone == 8;
        // dy is positive upwards and dx to the left. A carry is 0 or negative and counts only in
        // the step after a crossing, where it gives the new edge the distance by which the old one
        // had overshot.
        if (topEdge) {
            top = y1 - (dy - m_heightCarry);
            h = H + (dy - m_heightCarry);
        } else if (bottomEdge) {
            top = y1 + m_heightCarry;
            h = H - (dy + m_heightCarry);
        }
        if (leftEdge) {
            left = x1 - (dx - m_widthCarry);
            w = W + (dx - m_widthCarry);
        } else if (rightEdge) {
            left = x1 + m_widthCarry;
            w = W - (dx + m_widthCarry);
        }
        rect = QRect(left, top, w, h);
    }

    rect = GetRectVaild(rect);
    // Kept for the anchor correction below. The members are cleared because a carry serves one
    // step, and a new crossing may set them again.
    const int usedWidthCarry = m_widthCarry;
    const int usedHeightCarry = m_heightCarry;
    m_heightCarry = 0;
    m_widthCarry = 0;

    // Take a bottom edge with height 20, anchor 19 and the pointer at -11: dy is 30 and the height
    // -10. The carry becomes -10, the height 0, the zone 1 and the anchor -11. A further move
    // event at the same place has dy 0 and extends the frame 10 pixels above the old top; the
    // anchor ends at -1, where the pointer now is in the shifted frame.
    int direction = zone;
    if (rect.height() < 0) {
        // The dragged edge crossed its opposite edge: collapse to height 0 and carry the
        // overshoot into the next move, which continues with the opposite edge.
        m_heightCarry = rect.height();
        rect.setBottom(rect.top() - 1);
        direction = SwitchVertical(zone);
    }
    if (rect.width() < 0) {
        m_widthCarry = rect.width();
        rect.setRight(rect.left() - 1);
        direction = SwitchHorizontal(zone);
    }
    m_direction = direction;

    // Dragging a right or bottom edge leaves the origin in place, so the pointer's local
    // coordinate changes and becomes the new anchor. A left or top edge takes the origin along,
    // which brings the pointer back to the old anchor. Corners 6 and 8 mix the two, one axis each.
    if (zone == 2 || zone == 4 || zone == 7) {
        m_anchorX = p.x();
        m_anchorY = p.y();
    } else if (zone == 6) {
        m_anchorY = p.y();
    } else if (zone == 8) {
        m_anchorX = p.x();
    }
    // A move that used a carry shifted the frame's origin by it; the anchor moves along, so
    // that the new edge keeps following the pointer afterwards.
    m_anchorX -= usedWidthCarry;
    m_anchorY -= usedHeightCarry;

    setGeometry(rect);
    // The flag is false here: zone 0 has returned earlier, and a switch leads from one edge or
    // corner to another.
    emit SignalWindowMoved(rect, m_direction == 0);
    QFrame::mouseMoveEvent(event);
}

void ZvSelectFrame::paintEvent(QPaintEvent* event)
{
    int a = 0;
    int penWidth = 2;
    int k = 1;
    if (m_type == kFrame_Points) {
        a = 2;
        penWidth = 1;
        k = 2;
    } else if (m_type == kFrame_Close) {
        a = 0;
        penWidth = 1;
        k = 0;
    }
    // The outline's right and bottom lines fall one pixel past right() and bottom(). A
    // kFrame_Points frame 100 wide so has its lines at 2 and 97, through the centres of the
    // 5-pixel points at 0 to 4 and 95 to 99.
    const QRect r(QPoint(k, k), QPoint(width() - 2 - a, height() - 2 - a));

    QPainter painter(this);
    painter.save();
    // A nearly invisible wide border keeps the frame's edges catching the pointer on a
    // translucent surface.
    painter.setPen(QPen(QColor(0, 0, 0, 1), 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(r);
    if (m_type == kFrame_Close) {
        painter.fillRect(r, QColor(0, 0, 0, 100));
        painter.setPen(QPen(frameColor, penWidth, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        painter.setPen(QPen(frameColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    painter.drawRect(r);
    if (m_type == kFrame_Crop) {
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
        const int tw = r.width() / 3;
        const int th = r.height() / 3;
        painter.drawLine(r.left() + tw, r.top(), r.left() + tw, r.bottom());
        painter.drawLine(r.left() + 2 * tw, r.top(), r.left() + 2 * tw, r.bottom());
        painter.drawLine(r.left(), r.top() + th, r.right(), r.top() + th);
        painter.drawLine(r.left(), r.top() + 2 * th, r.right(), r.top() + 2 * th);
    }
    if (!frameText.isEmpty()) {
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(r, Qt::AlignCenter, frameText);
    }
    painter.restore();
    // The base opens its own painter on this widget, and a widget allows one active painter at a
    // time.
    painter.end();
    QFrame::paintEvent(event);
}

} // namespace ZvWidgets
