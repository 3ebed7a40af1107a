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
// is the same selection in picture pixels (as stored). The mask has the picture's shape as
// shown: a picture of wide or narrow picture elements (a 16:9 DVD stored at 720 x 480) is
// shown wider or narrower than it is stored. One factor (picture width / mask width) converts
// across, and for square elements up and down too; for others the heights give the factor up
// and down. Each value is rounded up.
class ZVTOOL_EXPORT VideoMask : public QWidget
{
    Q_OBJECT
public:
    explicit VideoMask(QWidget* parent = nullptr);

    void SetVideoSize(const QSize& size);
    QSize videoSize() const { return m_videoSize; }
    // The shape of one picture element as shown, width : height (64:45 on a 16:9 DVD); an
    // invalid or empty size for square elements. The frame keeps its place on the picture.
    void SetPixelAspect(const QSize& aspect);
    QSize pixelAspect() const { return m_pixelAspect; }
    // The picture's size in square elements, the shape the mask takes; the picture size itself
    // for square elements.
    QSize ShownSize() const;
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
    // Picture pixels per mask pixel across, in single precision; 0 when either width is unknown.
    float Scale() const;
    // ... and up and down.
    float ScaleY() const;
    void UpdateCropFrameRect();
    // Puts the frame over the crop rectangle at the mask's present size.
    void PlaceFrame();

    ZvWidgets::ZvSelectFrame* m_frame = nullptr;
    QSize m_videoSize = QSize(-1, -1);
    QSize m_pixelAspect;
    QSize m_frameRatio = QSize(-1, -1);
    bool m_keepRatio = false;
    QRect m_cropRect;
};
