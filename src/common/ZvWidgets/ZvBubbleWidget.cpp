/*
 * Draws speech-bubble windows and places them so that the pointer's tip meets a given point. One
 * helper builds the outline from the content rectangle, direction, start position and triangle
 * size; a second solves the same geometry backwards for the widget's origin. Both the bubble and
 * the arrow widget paint with the first and move with the second, so a change to the shape in one
 * helper needs its counterpart in the other. Direction, start position and triangle size have to
 * be set before myMove, which reads them once and does not follow later changes. The button fills,
 * places and shows its tip on enter and hides it on leave.
 */
#include "ZvBubbleWidget.h"

#include "ZvFloatingWindow.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QVBoxLayout>
#include <QVariant>

namespace ZvWidgets {

namespace {

// The rounded body around the content rectangle plus the pointer on the chosen edge.
QPainterPath PointedPath(const QRect& content, int radius, int direction, int s, int w, int h)
{
    const int cx = content.x(), cy = content.y(), cw = content.width(), ch = content.height();
    QPainterPath path;
    path.addRoundedRect(QRectF(cx, cy, cw, ch), radius, radius, Qt::AbsoluteSize);
    QPolygon triangle;
    switch (direction) {
    case 0:
        // The tip sits h outside the edge, halfway along the base. With content at (10, 10), s =
        // 10, w = 20 and h = 8 the corners are (10, 20), (2, 30) and (10, 40).
        triangle << QPoint(cx, cy + s) << QPoint(cx - h, cy + s + w / 2) << QPoint(cx, cy + s + w);
        break;
    case 1:
        triangle << QPoint(cx + cw, cy + s) << QPoint(cx + cw + h, cy + s + w / 2)
                 << QPoint(cx + cw, cy + s + w);
        break;
    case 2:
        triangle << QPoint(cx + s, cy) << QPoint(cx + s + w, cy) << QPoint(cx + s + w / 2, cy - h);
        break;
    case 3:
        triangle << QPoint(cx + s, cy + ch) << QPoint(cx + s + w / 2, cy + ch + h)
                 << QPoint(cx + s + w, cy + ch);
        break;
    default:
        // An unknown direction gives the rounded body without a pointer.
        return path;
    }
    QPainterPath pointer;
    pointer.addPolygon(triangle);
    pointer.closeSubpath();
    // Uniting the two drops the edge they share, so the fill is one shape with no seam between
    // body and pointer.
    return path.united(pointer);
}

// Where a widget goes so that its pointer's tip lies on (x, y); false for no pointer.
bool PointedOrigin(int x, int y, const QPoint& offset, const QSize& content, int direction,
                   int s, int w, int h, QPoint* origin)
{
    // The origin is the target minus the tip's place inside the widget. For direction 0, target
    // (100, 200), offset (10, 10), s = 10, w = 20 and h = 8 it is (98, 170); the tip at (2, 30) in
    // the widget then lands on the target. Directions 1 and 3 also subtract the content's size, so
    // that size has to be current.
    const int ox = offset.x(), oy = offset.y();
    switch (direction) {
    case 0: *origin = QPoint(x - ox + h, y - oy - s - w / 2); return true;
    case 1: *origin = QPoint(x - ox - content.width() - h, y - oy - s - w / 2); return true;
    case 2: *origin = QPoint(x - ox - s - w / 2, y - oy + h); return true;
    case 3: *origin = QPoint(x - ox - s - w / 2, y - oy - content.height() - h); return true;
    default: return false;
    }
}

} // namespace

ZvBubbleWidget::ZvBubbleWidget(bool shadow, QWidget* parent)
    : QWidget(parent)
{
    Internal::MakeFloatingWindow(this);
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QHBoxLayout(this);
    if (shadow) {
        m_effect = new QGraphicsDropShadowEffect(this);
        m_effect->setOffset(0, 0);
        m_effect->setColor(m_shadowColor);
        m_effect->setBlurRadius(12);
        setGraphicsEffect(m_effect);
        // The pointer and the shadow are painted inside the widget, so these margins limit how far
        // they can reach before they are cut off.
        m_layout->setContentsMargins(12, 20, 12, 12);
    } else {
        m_layout->setContentsMargins(16, 8, 16, 8);
    }
}

// The distance runs from the content's top edge for side pointers and from its left edge for top
// and bottom ones, up to the pointer's near corner; the tip is half the triangle's width further
// on.
void ZvBubbleWidget::setStartPos(int pos)
{
    m_startPos = pos;
    repaint();
}

void ZvBubbleWidget::setTriangleInfo(int width, int height)
{
    m_triangleWidth = width;
    m_triangleHeight = height;
}

// Requests no repaint, unlike setStartPos, so calling that one afterwards makes a visible bubble
// show the new direction.
void ZvBubbleWidget::setDerection(Derection direction)
{
    m_direction = int(direction);
}

// The layout makes the widget a child of the bubble. Painting reads the content's real geometry,
// while myMove relies on the offset given here. With null nothing is added, and both work from an
// empty rectangle.
void ZvBubbleWidget::SetContentWidget(QWidget* widget, const QPoint& offset)
{
    m_content = widget;
    m_offset = offset;
    if (widget)
        m_layout->addWidget(widget);
    adjustSize();
}

void ZvBubbleWidget::setShadowColor(QColor color)
{
    m_shadowColor = color;
    if (m_effect)
        m_effect->setColor(color);
}

QPainterPath ZvBubbleWidget::BubblePath() const
{
    const QRect content = m_content ? m_content->geometry() : QRect(0, 0, 0, 0);
    return PointedPath(content, 8, m_direction, m_startPos, m_triangleWidth, m_triangleHeight);
}

void ZvBubbleWidget::myMove(int x, int y)
{
    const QSize content = m_content ? m_content->size() : QSize(0, 0);
    QPoint origin;
    if (PointedOrigin(x, y, m_offset, content, m_direction, m_startPos, m_triangleWidth,
                      m_triangleHeight, &origin))
        move(origin);
}

void ZvBubbleWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void ZvBubbleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_bubbleColor);
    painter.fillPath(BubblePath(), m_bubbleColor);
}

// ---------------------------------------------------------------------------------------------
ZvBubbleTip::ZvBubbleTip(QWidget* parent)
    : ZvBubbleWidget(false, parent)
{
    setAttribute(Qt::WA_StyledBackground);
    // Keeps the window at the layout's size hint, so a new text resizes the tip without a call to
    // adjustSize.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    InitView();
}

void ZvBubbleTip::InitView()
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    auto* label = new QLabel(content);
    label->setObjectName("label_text");
    label->setMinimumWidth(96);
    label->setWordWrap(true);
    layout->addWidget(label);
    SetContentWidget(content, QPoint(10, 10));
}

void ZvBubbleTip::SetBubbleTip(const QString& text)
{
    // The label is a grandchild, which findChild still reaches because it searches recursively;
    // the name must match the one set in InitView.
    if (auto* label = findChild<QLabel*>("label_text"))
        label->setText(text);
}

// ---------------------------------------------------------------------------------------------
ZvBubbleButton::ZvBubbleButton(QWidget* parent)
    : QPushButton(parent)
{
}

// The tip is created once and belongs to the window the button is in at that moment. Later calls
// only store the text, which reaches the label on the next enter.
void ZvBubbleButton::SetBubbleTip(const QString& text)
{
    m_tipText = text;
    if (!m_tip) {
        m_tip = new ZvBubbleTip(window());
        m_tip->hide();
    }
}

void ZvBubbleButton::enterEvent(QEvent* event)
{
    if (!m_tipText.isEmpty() && m_tip) {
        m_tip->SetBubbleTip(m_tipText);
        m_tip->setDerection(ZvBubbleWidget::Left);
        m_tip->setStartPos(10);
        // The tip is a window: the point below the button goes from the parent's
        // coordinates to the screen's.
        const QPoint local(x() + 40, y() + 60);
        // Both branches give the point (40, 60) from the button's corner; without a parent the
        // button maps it itself.
        const QPoint global =
            parentWidget() ? parentWidget()->mapToGlobal(local) : mapToGlobal(QPoint(40, 60));
        m_tip->myMove(global.x(), global.y());
        m_tip->show();
    }
    QPushButton::enterEvent(event);
}

void ZvBubbleButton::leaveEvent(QEvent* event)
{
    if (m_tip)
        m_tip->hide();
    QPushButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------
ZvArrowWidget::ZvArrowWidget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    // With a parent this stays a child widget, since the frameless hint alone makes no window.
    // myMove then takes the parent's coordinates, and screen coordinates otherwise.
    if (!parent)
        Internal::MakeFloatingWindow(this);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* effect = new QGraphicsDropShadowEffect(this);
    effect->setOffset(0, 0);
    effect->setColor(Qt::gray);
    effect->setBlurRadius(15);
    setGraphicsEffect(effect);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 25, 15, 15);
    m_label = new QLabel(this);
    m_label->setProperty("class", QStringLiteral("font14px"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignTop);
    // The width is fixed and the text wraps, so longer text only adds height, which setText passes
    // on through adjustSize.
    m_label->setFixedWidth(150);
    m_label->setStyleSheet("padding: 16px 16px 16px 16px;");
    layout->addWidget(m_label);
}

void ZvArrowWidget::setText(const QString& text)
{
    m_label->setText(text);
    adjustSize();
}

QString ZvArrowWidget::text() const
{
    return m_label->text();
}

void ZvArrowWidget::setStartPos(int pos)
{
    m_startPos = pos;
    repaint();
}

void ZvArrowWidget::setTriangleInfo(int width, int height)
{
    m_triangleWidth = width;
    m_triangleHeight = height;
}

void ZvArrowWidget::setDerection(Derection direction)
{
    m_direction = int(direction);
}

// Uses the label's actual position and size, which are right only once the layout has placed it.
void ZvArrowWidget::myMove(int x, int y)
{
    QPoint origin;
    if (PointedOrigin(x, y, m_label->pos(), m_label->size(), m_direction, m_startPos,
                      m_triangleWidth, m_triangleHeight, &origin))
        move(origin);
}

void ZvArrowWidget::mousePressEvent(QMouseEvent*)
{
    close();
}

void ZvArrowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillPath(PointedPath(m_label->geometry(), 5, m_direction, m_startPos,
                                 m_triangleWidth, m_triangleHeight),
                     Qt::white);
}

} // namespace ZvWidgets
