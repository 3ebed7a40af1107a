#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QFrame>
#include <QPoint>

namespace ZvWidgets {

// A dashed guide line, horizontal or vertical, that the user drags inside its parent. A frame
// without a parent ignores drags.
class ZVWIDGETS_EXPORT ZvMoveableFrame : public QFrame
{
    Q_OBJECT
public:
    enum FrameDirection
    {
        kDirection_H = 0,
        kDirection_V = 1,
    };
    Q_ENUM(FrameDirection)

    explicit ZvMoveableFrame(FrameDirection direction = kDirection_H, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());

    FrameDirection GetDirection() const { return m_direction; }

signals:
    void SignalFrameClickeded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FrameDirection m_direction;
    bool m_pressed = false;
    QPoint m_pressPos;
    QColor m_colors[2] = {QColor(QStringLiteral("#07BE8B")), QColor(QStringLiteral("#0A6DE1"))};
    int m_colorIndex = 0;
};

} // namespace ZvWidgets
