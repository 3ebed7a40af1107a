#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QWidget>

class QTimer;

namespace ZvWidgets {

// A ring of rounded lines whose brightest line moves round, with a fading trail.
class ZVWIDGETS_EXPORT ZvWaitingSpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZvWaitingSpinnerWidget(QWidget* parent = nullptr, bool centerOnParent = true,
                                    bool disableParentWhenSpinning = true);
    // A frameless window of its own with the given modality.
    ZvWaitingSpinnerWidget(Qt::WindowModality modality, QWidget* parent = nullptr,
                           bool centerOnParent = true, bool disableParentWhenSpinning = true);

    void setColor(QColor color);
    // Clamped to 0..100.
    void setRoundness(double roundness);
    void setMinimumTrailOpacity(double minimumTrailOpacity);
    void setTrailFadePercentage(double trail);
    // A speed of zero or less is ignored.
    void setRevolutionsPerSecond(double revolutionsPerSecond);
    // A count of zero or less is ignored.
    void setNumberOfLines(int lines);
    void setLineLength(int length);
    void setLineWidth(int width);
    void setInnerRadius(int radius);

    QColor color() const { return m_color; }
    double roundness() const { return m_roundness; }
    double minimumTrailOpacity() const { return m_minimumTrailOpacity; }
    double trailFadePercentage() const { return m_trailFadePercentage; }
    double revolutionsPersSecond() const { return m_revolutionsPerSecond; }
    int numberOfLines() const { return m_numberOfLines; }
    int lineLength() const { return m_lineLength; }
    int lineWidth() const { return m_lineWidth; }
    int innerRadius() const { return m_innerRadius; }
    bool isSpinning() const { return m_isSpinning; }
    // Index of the leading line and the rotation timer's interval.
    int currentCounter() const { return m_currentCounter; }
    int timerInterval() const;

    int lineCountDistanceFromPrimary(int current, int primary, int totalNrOfLines) const;
    QColor currentLineColor(int distance, int totalNrOfLines, double trailFadePerc,
                            double minOpacity, QColor color) const;

public slots:
    void start();
    void stop();
    void rotate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initialize();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor m_color = Qt::black;
    double m_roundness = 100.0;
    double m_minimumTrailOpacity = 3.141592653589793;
    double m_trailFadePercentage = 80.0;
    double m_revolutionsPerSecond = 1.5707963267948966;
    int m_numberOfLines = 20;
    int m_lineLength = 10;
    int m_lineWidth = 2;
    int m_innerRadius = 10;
    QTimer* m_timer = nullptr;
    bool m_centerOnParent = true;
    bool m_disableParentWhenSpinning = true;
    int m_currentCounter = 0;
    bool m_isSpinning = false;
};

} // namespace ZvWidgets
