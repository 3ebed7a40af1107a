#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QLabel;

namespace ZvWidgets {

// A painted rounded bubble around a content widget, with a triangular pointer on one edge
// and an optional drop shadow. A floating window that does not take focus.
class ZVWIDGETS_EXPORT ZvBubbleWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor bubbleColor READ bubbleColor WRITE setBubbleColor)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
public:
    // The edge that carries the pointer.
    enum Derection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    explicit ZvBubbleWidget(bool shadow = false, QWidget* parent = nullptr);

    void setStartPos(int pos);
    void setTriangleInfo(int width, int height);
    void setDerection(Derection direction);
    void SetContentWidget(QWidget* widget, const QPoint& offset);
    // Moves the bubble so that the pointer's tip lies on the screen point (x, y).
    void myMove(int x, int y);

    QColor bubbleColor() const { return m_bubbleColor; }
    void setBubbleColor(const QColor& color) { m_bubbleColor = color; }
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(QColor color);

    // The filled outline: the rounded body around the content plus the pointer.
    QPainterPath BubblePath() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QHBoxLayout* m_layout = nullptr;

private:
    int m_startPos = 48;
    int m_triangleWidth = 16;
    int m_triangleHeight = 8;
    int m_direction = 0;
    QGraphicsDropShadowEffect* m_effect = nullptr;
    QWidget* m_content = nullptr;
    QPoint m_offset;
    QColor m_bubbleColor;
    QColor m_shadowColor;
};

// A bubble holding a word-wrapped text "label_text".
class ZVWIDGETS_EXPORT ZvBubbleTip : public ZvBubbleWidget
{
    Q_OBJECT
public:
    explicit ZvBubbleTip(QWidget* parent = nullptr);
    void SetBubbleTip(const QString& text);

private:
    void InitView();
};

// A push button that shows a bubble tip while the mouse is over it.
class ZVWIDGETS_EXPORT ZvBubbleButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ZvBubbleButton(QWidget* parent = nullptr);
    void SetBubbleTip(const QString& text);
    ZvBubbleTip* bubbleTip() const { return m_tip; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_tipText;
    ZvBubbleTip* m_tip = nullptr;
};

// A white rounded text bubble with a pointer and a grey shadow; any click closes it.
class ZVWIDGETS_EXPORT ZvArrowWidget : public QWidget
{
    Q_OBJECT
public:
    enum Derection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    explicit ZvArrowWidget(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setStartPos(int pos);
    void setTriangleInfo(int width, int height);
    void setDerection(Derection direction);
    // Moves the widget so that the pointer's tip lies on (x, y): screen coordinates for a
    // window, the parent's for a child.
    void myMove(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
    int m_startPos = 50;
    int m_triangleWidth = 15;
    int m_triangleHeight = 10;
    int m_direction = 0;
};

} // namespace ZvWidgets
