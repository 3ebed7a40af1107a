#pragma once

#include "Filter.h"
#include "QtAV_Global.h"
#include "VideoFrame.h"

#include <QRect>
#include <QSize>
#include <memory>

class QOpenGLContext;
class QOpenGLWidget;
class QWidget;

class QPainter;

namespace QtAV {

class AVPlayer;
class VideoShader;

// The OpenGL side of a renderer. openGLContext() is the context the OpenGL renderer draws with
// (null until it is first shown, and always null for the raster renderer). A user shader is
// kept but not used: the renderer's own shader does the colour work.
class OpenGLVideo
{
public:
    void setUserShader(VideoShader* shader) { m_userShader = shader; }
    VideoShader* userShader() const { return m_userShader; }
    QOpenGLContext* openGLContext() const;

private:
    friend class GLWidgetRenderer;
    VideoShader* m_userShader = nullptr;
    QOpenGLWidget* m_widget = nullptr;
};

// Makes pictures ready for a renderer off the window's thread: the player's presenter calls
// prepare() on each picture before handing it over (VideoFrame::setPrepared). It is shared
// between the renderer and the presenter, so it may outlive either.
class FramePreparer
{
public:
    virtual ~FramePreparer() = default;
    // Presenter thread.
    virtual void prepare(VideoFrame& frame) = 0;
};

// Shows the pictures of a player. A renderer is given to one player with
// AVPlayer::setRenderer(); it may be deleted before the player, which then stops showing
// pictures. All calls are made on the GUI thread.
class VideoRenderer : public AVOutput
{
public:
    enum OutAspectRatioMode {
        RendererAspectRatio = 0, // fill the whole renderer
        VideoAspectRatio = 1,    // the picture's own aspect ratio (the default)
        CustomAspectRation = 2,  // the ratio set with setOutAspectRatio()
    };

    // A new renderer of the given kind: the OpenGL renderer (GLWidgetRenderer) for
    // VideoRendererId_OpenGLWidget and VideoRendererId_GLWidget2 where an OpenGL context can be
    // made and renders in hardware, else the raster one (WidgetRenderer), which
    // VideoRendererId_Widget always gives; null for an unknown id. On a software rasteriser
    // (GLWidgetRenderer::isSoftwareRasterizer()) the raster renderer costs less CPU, so it is
    // given there unless GLWidgetRenderer::setSoftwareRasterizerAllowed(true). The choice is
    // logged once. Call it on the GUI thread of a QApplication.
    static VideoRenderer* create(VideoRendererId id);

    VideoRenderer();
    ~VideoRenderer() override;

    virtual VideoRendererId id() const = 0;
    virtual QWidget* widget() = 0;
    OpenGLVideo* opengl() { return &m_opengl; }

    // Shows a picture; an invalid frame clears the picture.
    virtual bool receive(const VideoFrame& frame);
    // What prepares pictures for this renderer on the player's presenter thread; null (the
    // default) when the renderer takes them as decoded.
    virtual std::shared_ptr<FramePreparer> preparer() { return nullptr; }
    const VideoFrame& currentFrame() const { return m_frame; }

    void setOutAspectRatioMode(OutAspectRatioMode mode);
    OutAspectRatioMode outAspectRatioMode() const { return m_aspectMode; }
    // Width : height; values at or below 0 are refused. Used in CustomAspectRation mode.
    void setOutAspectRatio(qreal ratio);
    qreal outAspectRatio() const { return m_aspectRatio; }

    // Turn of the picture in degrees, counter-clockwise; multiples of 90 only (others are
    // refused). The value is kept as given; 360 shows the picture as 0 does.
    bool setOrientation(int degrees);
    int orientation() const { return m_orientation; }
    // The turn the current picture is shown with: the one that makes it upright (its display
    // matrix) and the orientation above on top, folded into 0, 90, 180 or 270.
    int displayTurn() const;

    // Picture adjustments from -1 to 1, 0 neutral (values are clamped).
    void setBrightness(qreal value);
    qreal brightness() const { return m_brightness; }
    void setContrast(qreal value);
    qreal contrast() const { return m_contrast; }
    void setHue(qreal value);
    qreal hue() const { return m_hue; }
    void setSaturation(qreal value);
    qreal saturation() const { return m_saturation; }

    // The rectangle (renderer coordinates) the picture occupies for the current frame, size,
    // aspect mode and orientation; empty without a frame.
    QRect videoRect() const;
    // The same for any frame and settings (any thread).
    static QRect pictureRect(const QSize& area, const VideoFrame& frame, OutAspectRatioMode mode, qreal ratio,
                             int orientation);
    QSize rendererSize() const;

    // Pixels at the renderer's bottom that something floating over it covers (a toolbar):
    // subtitles are drawn above them. 0 (the default) leaves the whole picture to subtitles.
    void setSubtitleBottomMargin(int pixels);
    int subtitleBottomMargin() const;
    // Pixels at the renderer's top that something floating over it covers (a title bar): lines
    // the subtitles align to the top are drawn below them. 0 (the default) leaves them be.
    void setSubtitleTopMargin(int pixels);
    int subtitleTopMargin() const;
    // Paints the enabled video filters (subtitles) over the picture at target; subtitles are
    // told the covered strips, so that their bottom lines rise above the lower one and their
    // top lines go below the upper one.
    void paintFilters(QPainter& painter, const QRect& target);

    AVPlayer* player() const { return m_player; }

protected:
    // Called when something that changes the picture changed.
    virtual void updateUi() = 0;
    // The picture adjustments to apply (brightness, contrast, hue, saturation): the renderer's
    // own plus the player-wide values, each within -1..1.
    void pictureAdjustments(qreal total[4]) const;

private:
    friend class AVPlayer;
    AVPlayer* m_player = nullptr;
    OpenGLVideo m_opengl;
    VideoFrame m_frame;
    OutAspectRatioMode m_aspectMode = VideoAspectRatio;
    qreal m_aspectRatio = 0;
    int m_orientation = 0;
    qreal m_brightness = 0;
    qreal m_contrast = 0;
    qreal m_hue = 0;
    qreal m_saturation = 0;
};

} // namespace QtAV
