/*
 * Declares a wrapping layout that plugs into Qt through QLayout's virtual calls: Qt asks it for
 * size hints and the height for a given width, then hands over the final rectangle through
 * setGeometry.
 */
#pragma once

#include "zvwidgets_global.h"

#include <QLayout>
#include <QList>
#include <QStyle>

namespace ZvWidgets {

// Places its items left to right and wraps them into rows.
class ZVWIDGETS_EXPORT ZvFlowLayout : public QLayout
{
public:
    explicit ZvFlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit ZvFlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~ZvFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    // Qt walks a layout by raising the index until this returns null, so an index out of range has
    // to give null.
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    // By QLayout's contract the caller owns the returned item, and later items move down one
    // index.
    QLayoutItem* takeAt(int index) override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> m_items;
    int m_hSpace;
    int m_vSpace;
};

} // namespace ZvWidgets
