#pragma once

#include "zvtool_global.h"

#include <QObject>
#include <QRect>
#include <QSize>

class QComboBox;
class QGridLayout;
class QPushButton;
class QSpinBox;
class QWidget;

// The crop settings shared by the crop and GIF tools: an aspect-ratio list, the rectangle's
// X, Y, width and height in video pixels, and Reset and Rotate. The spin boxes hold the
// rectangle; SetCropSpinRect is the one place that writes them. Choosing a ratio replaces the
// rectangle by the largest centred one of that ratio and locks later edits to it.
class ZVTOOL_EXPORT CropSettingBlock : public QObject
{
    Q_OBJECT
public:
    enum RatioIndex { kRatio_Original = 0, kRatio_OriginalRotated = 1, kRatio_Custom = 11 };

    explicit CropSettingBlock(QObject* parent = nullptr);

    // Makes the widgets on parent and lays them into rows 0 to 3 of grid.
    void Build(QWidget* parent, QGridLayout* grid);

    // A file opened: the "Original" entries take the picture size and its transpose, and the
    // rectangle becomes the whole picture (nothing is emitted).
    void SetVideoSize(const QSize& size);
    QSize videoSize() const { return m_videoSize; }

    // The current entry's ratio; (-1, -1) for "Custom" and entries without data.
    QSize GetSelectedRatio() const;
    // The largest centred rectangle of a ratio; the whole picture for no ratio.
    QRect CalcRatioRect(const QSize& ratio) const;
    // Holds a rectangle inside the picture (and the current ratio's room), writes the spin
    // boxes without their signals and returns it; a null rectangle while the size is empty.
    QRect SetCropSpinRect(const QRect& rect);
    // The rectangle the spin boxes hold.
    QRect CropRect() const;

    // The behaviour behind the tools' slots of the same names.
    void RatioChanged();
    void CropValueChanged(QObject* sender);
    void ClickedReset();
    void ClickedRotate();

    QComboBox* ratioList() const { return m_ratioList; }
    QSpinBox* xSpin() const { return m_xSpin; }
    QSpinBox* ySpin() const { return m_ySpin; }
    QSpinBox* widthSpin() const { return m_widthSpin; }
    QSpinBox* heightSpin() const { return m_heightSpin; }
    QPushButton* resetButton() const { return m_resetButton; }
    QPushButton* rotateButton() const { return m_rotateButton; }

signals:
    void SignalCropRectChanged(const QRect& rect);
    void SignalCropRatioChanged(const QSize& sizeScale, bool bLock);

private:
    bool HasVideoSize() const;
    void EmitIfValid(const QRect& rect);

    QComboBox* m_ratioList = nullptr;
    QSpinBox* m_xSpin = nullptr;
    QSpinBox* m_ySpin = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_rotateButton = nullptr;
    QSize m_videoSize = QSize(-1, -1);
};
