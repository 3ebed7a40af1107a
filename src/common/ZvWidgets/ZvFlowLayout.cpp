/*
 * Lays items out left to right at their size hints and starts a new row when the next one would
 * pass the right edge. doLayout() does both jobs: setGeometry() has it place the items,
 * heightForWidth() has it only measure, so the two agree on where rows break. Spacing comes from
 * the constructor or, when negative, from the parent through smartSpacing().
 */
#include "ZvFlowLayout.h"

#include <QWidget>

namespace ZvWidgets {

ZvFlowLayout::ZvFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

ZvFlowLayout::ZvFlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

ZvFlowLayout::~ZvFlowLayout()
{
    // The layout owns its items; takeAt() returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ZvFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int ZvFlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int ZvFlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

Qt::Orientations ZvFlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool ZvFlowLayout::hasHeightForWidth() const
{
    return true;
}

int ZvFlowLayout::heightForWidth(int width) const
{
    // Only the width matters to the row breaks, so the rectangle's height can be 0.
    return doLayout(QRect(0, 0, width, 0), true);
}

int ZvFlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* ZvFlowLayout::itemAt(int index) const
{
    return (index >= 0 && index < m_items.size()) ? m_items.at(index) : nullptr;
}

QLayoutItem* ZvFlowLayout::takeAt(int index)
{
    return (index >= 0 && index < m_items.size()) ? m_items.takeAt(index) : nullptr;
}

QSize ZvFlowLayout::minimumSize() const
{
    // Big enough for the widest and the tallest item, not for all of them together; the height
    // that the rows need comes from heightForWidth().
    QSize size(-1, -1);
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ZvFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize ZvFlowLayout::sizeHint() const
{
    return minimumSize();
}

int ZvFlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    int x = rect.x() + left;
    int y = rect.y() + top;
    int lineHeight = 0;
    // right() is x + width - 1. With width 100, no margins, spacing 10 and three 40x20 items, the
    // edge is 99: two items end at 40 and 90, the third would reach 140 and starts a row at y =
    // 30, and the result is 50.
    const int rightEdge = rect.right() - right;

    for (QLayoutItem* item : m_items) {
        const QWidget* wid = item->widget();
        int spaceX = horizontalSpacing();
        // Still -1 when neither the constructor, the parent nor its style gave a spacing; the
        // item's own style is asked then.
        if (spaceX == -1 && wid)
            spaceX = wid->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                 Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && wid)
            spaceY = wid->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                 Qt::Vertical);
        const QSize hint = item->sizeHint();
        // lineHeight is 0 until a row holds something, so an item wider than the whole row stays
        // where it is instead of leaving an empty row above it.
        if (x + hint.width() > rightEdge && lineHeight > 0) {
            x = rect.x() + left;
            y = y + lineHeight + spaceY;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = x + hint.width() + spaceX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + bottom;
}

int ZvFlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto* pw = static_cast<QWidget*>(parentObject);
        return pw->style()->pixelMetric(metric, nullptr, pw);
    }
    // A layout's parent is either a widget or another layout, so the cast holds here.
    return static_cast<QLayout*>(parentObject)->spacing();
}

} // namespace ZvWidgets
