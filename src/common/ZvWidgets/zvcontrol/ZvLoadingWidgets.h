#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

class QTimer;

namespace ZvWidgets {

// A rounded bar filled with a horizontal gradient whose bright stop sweeps from left to right
// once a second.
class ZVWIDGETS_EXPORT ZvWaitingBar : public QWidget
{
    Q_OBJECT
public:
    explicit ZvWaitingBar(QWidget* parent = nullptr);
    ~ZvWaitingBar() override;

    // The colour of both ends and the colour of the sweeping stop.
    void setColor(const QColor& edge, const QColor& sweep);
    // Corner radius in pixels (negative values count as 0).
    void setRoundness(double radius);

    double position() const { return m_position; }
    QColor edgeColor() const { return m_edgeColor; }
    QColor sweepColor() const { return m_sweepColor; }
    double roundness() const { return m_roundness; }

public slots:
    void start();
    void stop();
    void SlotTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer = nullptr;
    double m_position = 0.0;
    QColor m_edgeColor = QColor(43, 163, 211, 194);
    QColor m_sweepColor = QColor(80, 199, 98, 194);
    double m_roundness = 6.0;
};

// A frame animation of numbered PNG files (gifPath + "loading_01.png" ...) shown one after
// another as the label's border image. The theme sets both properties.
class ZVWIDGETS_EXPORT ZvGifLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString gifPath READ gifPath WRITE setGifPath)
    Q_PROPERTY(int gifStep READ gifStep WRITE setGifStep)
public:
    explicit ZvGifLabel(QWidget* parent = nullptr);

    void SetGif(const QString& path, int step);
    QString gifPath() const { return m_gifPath; }
    void setGifPath(const QString& path) { m_gifPath = path; }
    int gifStep() const { return m_gifStep; }
    void setGifStep(int step) { m_gifStep = step; }

    void start();
    void stop();
    bool isRunning() const;
    // The frame number shown at the next tick (1-based).
    int currentFrame() const { return m_current; }
    // The file of a frame number: gifPath followed by "loading_NN.png"; empty without a path.
    QString FrameFile(int frame) const;

public slots:
    void slotTimeOut();

private:
    QString m_gifPath;
    int m_gifStep = 12;
    QTimer* m_timer = nullptr;
    int m_current = 1;
};

// A loading overlay with a 32 x 32 frame animation, which hides itself after a safety
// time-out of three minutes. The caller shows it.
class ZVWIDGETS_EXPORT ZvLoadBox : public QWidget
{
    Q_OBJECT
public:
    explicit ZvLoadBox(QWidget* parent = nullptr);

    void StartLoad(bool withMargin);
    void StopLoad();
    void AdjustParentSize();

    ZvGifLabel* gifLabel() const { return m_gifLabel; }
    QTimer* safetyTimer() const { return m_safetyTimer; }

private:
    void InitView();

    ZvGifLabel* m_gifLabel = nullptr;
    QTimer* m_safetyTimer = nullptr;
};

} // namespace ZvWidgets
