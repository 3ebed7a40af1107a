#pragma once

#include "VideoRenderer.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace QtAV {

// The raster renderer: each picture is scaled with libswscale straight to the size it is shown
// at and adjusted in colour when asked, on the player's presenter thread, and painted with
// QPainter (black around it).
class WidgetRenderer : public QWidget, public VideoRenderer
{
    Q_OBJECT
public:
    explicit WidgetRenderer(QWidget* parent = nullptr, VideoRendererId id = VideoRendererId_Widget);
    ~WidgetRenderer() override;

    VideoRendererId id() const override { return m_id; }
    QWidget* widget() override { return this; }
    bool receive(const VideoFrame& frame) override;
    std::shared_ptr<FramePreparer> preparer() override;

Q_SIGNALS:
    // A picture was painted; its time stamp in milliseconds from the container start.
    void framePainted(qint64 timestampMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Pictures are not made ready for a hidden (or minimised) widget.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void updateUi() override;

private:
    class Converter;
    class Preparer;
    void totalAdjust(qreal total[4]) const;
    // Hands the widget's size, aspect, orientation and adjustments to the preparer; returns the
    // key of pictures made for them.
    quint64 updateLayout();
    // The current picture made on this thread, when the presenter's does not fit.
    QImage scaledImage(const QSize& size, const qreal total[4]);

    VideoRendererId m_id;
    std::unique_ptr<Converter> m_converter;
    std::shared_ptr<Preparer> m_preparer;
    QImage m_cache;
    const void* m_cacheFrame = nullptr;
    QSize m_cacheSize;
    qreal m_cacheAdjust[4] = {0, 0, 0, 0};
};

} // namespace QtAV
