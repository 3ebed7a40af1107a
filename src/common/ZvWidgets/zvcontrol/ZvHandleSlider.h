#pragma once

#include "zvwidgets_global.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace ZvWidgets {

// The seek bar: a painted track with progress, a position handle shown while hovered, A and B
// loop markers and a hover signal carrying the value under the pointer. Positions are kept as
// ratios of the maximum; a maximum of 0 or below (a length unknown: live media, a stream that
// states none) keeps every ratio at 0, and then a click, a drag or a hover places nothing.
class ZVWIDGETS_EXPORT ZvHandleSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ZvHandleSlider(QWidget* parent = nullptr);

    void SetMaxValue(qlonglong max);
    void SetSliderPos(qlonglong value);
    qlonglong GetSliderPos() const;
    void SetSliderAPos(qlonglong value);
    qlonglong GetSliderAPos() const;
    void SetSliderBPos(qlonglong value);
    qlonglong GetSliderBPos() const;
    // Moves the position to pixel `x` of the track, as a click or drag does.
    void MoveToPos(qlonglong x);
    void UpdateControlPos();
    void StartTimer(int ms);
    void StopTimer();

signals:
    void SignalHanderReleased();
    void SignalHanderPressed();
    void SignalPosChanged(qlonglong nValue);
    void SignalHanderLeave();
    void SignalHanderHover(int, int);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Travel() const;
    // Sets an A or B marker; a negative value clears and hides it.
    void SetMarker(double& ratio, QLabel* marker, qlonglong value);
    void OnHideTimeout();

    QLabel* m_posLabel = nullptr;
    QLabel* m_aLabel = nullptr;
    QLabel* m_bLabel = nullptr;
    double m_posRatio = 0;
    double m_aRatio = -1;
    double m_bRatio = -1;
    double m_hoverRatio = 0;
    qlonglong m_max = 100;
    bool m_pressed = false;
    bool m_hovered = false;
    QTimer* m_hideTimer = nullptr;
};

} // namespace ZvWidgets
