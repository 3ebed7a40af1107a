#pragma once

#include "VideoRenderer.h"

#include <QImage>
#include <QWidget>

struct SwsContext;

namespace QtAV {

// The raster renderer: each picture is scaled with libswscale straight to the size it is shown
// at, adjusted in colour when asked, and painted with QPainter (black around it).
class WidgetRenderer : public QWidget, public VideoRenderer
{
    Q_OBJECT
public:
    explicit WidgetRenderer(QWidget* parent = nullptr, VideoRendererId id = VideoRendererId_Widget);
    ~WidgetRenderer() override;

    VideoRendererId id() const override { return m_id; }
    QWidget* widget() override { return this; }
    bool receive(const VideoFrame& frame) override;

Q_SIGNALS:
    // A picture was painted; its time stamp in milliseconds from the container start.
    void framePainted(qint64 timestampMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void updateUi() override;

private:
    QImage scaledImage(const QSize& size);

    VideoRendererId m_id;
    SwsContext* m_sws = nullptr;       // to the shown size and RGB in one step
    SwsContext* m_swsScale = nullptr;  // or first to the shown size in the decoder's format
    SwsContext* m_swsConvert = nullptr; // and then to RGB
    struct AVFrame* m_scaled = nullptr;
    QImage m_cache;
    const void* m_cacheFrame = nullptr;
    QSize m_cacheSize;
    qreal m_cacheAdjust[4] = {0, 0, 0, 0};
};

} // namespace QtAV
