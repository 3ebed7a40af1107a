#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QVariant>

class QLabel;
class QPushButton;

namespace ZvWidgets {

// The small handle labels of the selection frame, named "label_point" for the style sheets:
// a 5 x 5 point, a 24 x 4 horizontal bar and a 4 x 21 vertical bar.
ZVWIDGETS_EXPORT QLabel* CreatePoint(QWidget* parent);
ZVWIDGETS_EXPORT QLabel* CreateHPoint(QWidget* parent);
ZVWIDGETS_EXPORT QLabel* CreateVPoint(QWidget* parent);

// A rectangle the user moves and resizes with the mouse inside its parent (or inside the
// desktop without one). Every step of a drag is reported with SignalWindowMoved. Dragging an
// edge across its opposite edge turns the drag into one of the opposite edge.
class ZVWIDGETS_EXPORT ZvSelectFrame : public QFrame
{
    Q_OBJECT
public:
    enum FrameType
    {
        kFrame_Points = 0, // eight points at the corners and edge middles
        kFrame_Move = 1,   // corner brackets and a central move handle
        kFrame_Close = 2,  // the eight points and a close button at the top right
        kFrame_Crop = 3,   // corner brackets and rule-of-thirds lines
    };
    Q_ENUM(FrameType)

    explicit ZvSelectFrame(FrameType type = kFrame_Points, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());

    // Later resizing drags keep ratio.width : ratio.height when keep is true; a ratio with a
    // side of 0 or below is not kept (the frame resizes freely).
    void SetFrameScale(const QSize& ratio, bool keep);
    void SetMoveHandleVisible(bool visible);

    // The drag zone (0 move, 1 top, 2 bottom, 3 left, 4 right, 5 top-left, 6 bottom-left,
    // 7 bottom-right, 8 top-right) under a global point; the zone's cursor is set.
    int GetCursorDirect(const QPoint& globalPos);
    QRect GetMoveBounds() const;
    QRect GetRectVaild(QRect rect) const;

    FrameType GetFrameType() const { return m_type; }

    QColor frameColor;
    QString frameText;
    QVariant frameData;

signals:
    void SignalWindowMoved(const QRect& rect, bool bCenter);
    void SignalClickedClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitView();
    void UpdateText();
    bool KeepsRatio() const;
    // The new rectangle of a keep-ratio resize; false when a limit refuses the move.
    bool RatioRect(int dx, int dy, QRect& rect) const;

    FrameType m_type;
    int m_direction = 0;
    bool m_pressed = false;
    double m_anchorX = 0;
    double m_anchorY = 0;
    int m_heightCarry = 0;
    int m_widthCarry = 0;
    bool m_keepRatio = false;
    QSize m_ratio = QSize(-1, -1);
    QLabel* m_moveHandle = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace ZvWidgets
