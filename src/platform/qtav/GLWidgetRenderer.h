#pragma once

#include "VideoRenderer.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <QVector>
#include <memory>

class QOpenGLShaderProgram;
struct AVFrame;

namespace QtAV {

// The OpenGL renderer: the decoded planes are uploaded as textures as they are, and one shader
// converts them to RGB with the frame's colour matrix and range, applies the picture
// adjustments and draws the picture scaled and turned into its place (black around it). 8-bit
// planar YUV (4:2:0, 4:2:2, 4:4:4), NV12 and NV21 are drawn directly; other formats (10-bit,
// RGB, grey, ...) are first converted to the nearest of those (or RGBA) with libswscale.
// Painting filters (subtitles) draw on top with QPainter.
class GLWidgetRenderer : public QOpenGLWidget, public VideoRenderer, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit GLWidgetRenderer(QWidget* parent = nullptr, VideoRendererId id = VideoRendererId_OpenGLWidget);
    ~GLWidgetRenderer() override;

    // True when an OpenGL context can be made on this display (never on the offscreen or
    // minimal platforms). Checked once, together with what renders in that context; needs a
    // QGuiApplication and the GUI thread.
    static bool isAvailable();
    // The context's GL_RENDERER from that same check ("" where no context can be made).
    static QString glRenderer();
    // True when that renderer is a software rasteriser (Mesa's llvmpipe, softpipe or swrast):
    // the shader's work then lands on the CPU, at several times the cost of the raster
    // renderer, so VideoRenderer::create gives the raster renderer instead.
    static bool isSoftwareRasterizer();
    static bool isSoftwareRasterizerName(const QString& glRenderer);
    // True once the check above has been made in this process.
    static bool isProbed();
    // True where a graphics device can be opened (/dev/dri, /dev/nvidiactl). Without one any
    // OpenGL is a software rasteriser; asking a context to tell loads it (with LLVM about
    // 50 MB), so VideoRenderer::create gives the raster renderer without asking.
    static bool hasGraphicsDevice();
    // For tests and benchmarks only: lets VideoRenderer::create give this renderer on a
    // software rasteriser too (off by default).
    static void setSoftwareRasterizerAllowed(bool allowed);
    static bool softwareRasterizerAllowed();

    VideoRendererId id() const override { return m_id; }
    QWidget* widget() override { return this; }
    bool receive(const VideoFrame& frame) override;

Q_SIGNALS:
    // A picture was painted; its time stamp in milliseconds from the container start.
    void framePainted(qint64 timestampMs);

protected:
    void initializeGL() override;
    void paintGL() override;
    void updateUi() override;

private:
    // How the planes of what is uploaded are laid out.
    enum class Layout { None, Planar, SemiPlanarUV, SemiPlanarVU, Rgba };
    struct Plane
    {
        int width = 0;
        int height = 0;
        unsigned format = 0; // GL_LUMINANCE, GL_LUMINANCE_ALPHA or GL_RGBA
        int bytesPerPixel = 1;
    };

    bool upload();
    const AVFrame* uploadable(const AVFrame* f);
    void releaseGL();

    VideoRendererId m_id;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    QOpenGLBuffer m_vertices{QOpenGLBuffer::VertexBuffer};
    unsigned m_textures[3] = {0, 0, 0};
    Plane m_planes[3];
    int m_planeCount = 0;
    Layout m_layout = Layout::None;
    bool m_rowLength = false;       // GL_UNPACK_ROW_LENGTH is there (not on OpenGL ES 2)
    QVector<unsigned char> m_packed; // rows packed tightly where it is not
    quint64 m_serial = 0;            // counts received frames
    quint64 m_uploadedSerial = 0;    // the frame in the textures (0: none)
    // The fallback conversion (libswscale context and the picture it writes)
    struct Conversion;
    std::unique_ptr<Conversion> m_conversion;
    bool m_glReady = false;
};

} // namespace QtAV
