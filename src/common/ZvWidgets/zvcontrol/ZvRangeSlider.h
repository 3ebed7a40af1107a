#pragma once

#include "zvwidgets_global.h"

#include <QWidget>

class QLabel;

namespace ZvWidgets {

// The trim bar: minimum and maximum handles bounding a highlighted range and a current-position
// handle between them. Positions are ratios of the maximum; a maximum of 0 or below keeps
// every ratio at 0.
class ZVWIDGETS_EXPORT ZvRangeSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ZvRangeSlider(QWidget* parent = nullptr);

    void SetMaxValue(qlonglong max);
    void SetSliderMinPos(qlonglong value);
    void SetSliderMaxPos(qlonglong value);
    void SetSliderCurrentPos(qlonglong value);
    qlonglong GetSliderMinPos() const;
    qlonglong GetSliderMaxPos() const;
    qlonglong GetSliderCurrentPos() const;
    void UpdateControlPos();

signals:
    void SignalHanderPressed(bool bMinMax);
    void SignalPosChanged(qlonglong nValue);
    void SignalMinChanged(qlonglong nValue);
    void SignalMaxChanged(qlonglong nValue);
    void SignalPosHanderReleased();
    void SignalMinHanderReleased();
    void SignalMaxHanderReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum DragMode { DragNone = 0, DragMin = 1, DragMax = 2, DragCurrent = 3 };

    int Travel() const;
    int Top() const;

    QLabel* m_minLabel = nullptr;
    QLabel* m_maxLabel = nullptr;
    QLabel* m_posLabel = nullptr;
    double m_minRatio = 0;
    double m_maxRatio = 1;
    double m_curRatio = 0;
    qlonglong m_max = 100;
    int m_dragMode = DragNone;
};

} // namespace ZvWidgets
