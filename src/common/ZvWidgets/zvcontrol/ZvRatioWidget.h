#pragma once

#include "zvwidgets_global.h"

#include <QFrame>
#include <QRect>
#include <QSize>

namespace ZvWidgets {

// A frameless floating panel that a left-button drag moves from inside and resizes from its
// 12-pixel corners and 6-pixel edges, never below its panel minimum (80 x 80 at first). A
// subclass that handles the mouse itself may call these handlers as its base.
class ZVWIDGETS_EXPORT ZvRatioWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ZvRatioWidget(QWidget* parent = nullptr);

    // The minimum becomes `size` scaled into 80 x 80 keeping its aspect ratio; it is also the
    // widget's minimum size.
    void SetPanelMinimumSize(const QSize& size);
    void SetPanelMaximumSize(const QSize& size);
    QSize GetPanelMinimumSize() const { return m_panelMinimum; }
    QSize GetPanelMaximumSize() const { return m_panelMaximum; }

    // A fixed panel is neither moved nor resized by the mouse.
    void SetFixed(bool fixed);
    bool IsFixed() const { return m_fixed; }

    int GetCursorDirect(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_direction = 0;
    bool m_pressed = false;
    double m_pressX = 0;
    double m_pressY = 0;
    QRect m_pressGeometry;
    QSize m_panelMinimum = QSize(80, 80);
    QSize m_panelMaximum;
    bool m_fixed = false;
};

} // namespace ZvWidgets
