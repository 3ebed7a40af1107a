#pragma once

#include "zvtool_global.h"

#include <QRect>
#include <QSize>
#include <QWidget>

namespace ZvWidgets {
class ZvSelectFrame;
}

// A transparent layer over the preview's picture with a movable, resizable selection frame.
// Everything outside the frame is dimmed. The frame lives in mask pixels; the crop rectangle
// is the same selection in picture pixels. One factor (picture width / mask width) converts
// both ways, each value rounded up.
class ZVTOOL_EXPORT VideoMask : public QWidget
{
    Q_OBJECT
public:
    explicit VideoMask(QWidget* parent = nullptr);

    void SetVideoSize(const QSize& size);
    QSize videoSize() const { return m_videoSize; }
    // Shows the frame (made on first use) over the whole picture.
    void AddCropFrame();
    // The selection in picture pixels; a null rectangle while there is no frame.
    QRect GetCropFrameRect() const;
    // Places the frame from a rectangle in picture pixels, held inside the mask; no signal.
    void SetCropFrameRect(const QRect& rect);
    // The ratio later resizing drags keep while keep is true; the frame is not resized now.
    void SetCropFrameScale(const QSize& ratio, bool keep);

    ZvWidgets::ZvSelectFrame* frame() const { return m_frame; }

signals:
    void SignalCropFrameChanged();

public slots:
    void SlotCropFrameMoved(const QRect& rect, bool bCenter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Picture pixels per mask pixel, in single precision; 0 when either width is unknown.
    float Scale() const;
    void UpdateCropFrameRect();

    ZvWidgets::ZvSelectFrame* m_frame = nullptr;
    QSize m_videoSize = QSize(-1, -1);
    QRect m_cropRect;
};
