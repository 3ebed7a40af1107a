/*
 * Draws the current picture with OpenGL in two stages that run at different rates. receive()
 * counts a new picture; the next paintGL() sees the changed count and has upload() fill the
 * textures and set the colour conversion, after uploadable() has converted formats the shader
 * cannot read. Later paints of the same picture reuse the textures and recompute only the
 * placement, turn and adjustments. initializeGL() must have succeeded before anything but black is
 * drawn, and releaseGL() resets the state so that a new context starts afresh. Separately, a check
 * made once per process tells whether a context can be made and what renders in it.
 */
#include "GLWidgetRenderer.h"

#include "ColorMatrix.h"
#include "FFmpegHandles.h"
#include "SwsColorspace.h"

#include <QDir>
#include <QFileInfo>
#include <QGenericMatrix>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QVector3D>
#include <QVector4D>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#ifndef GL_UNPACK_ROW_LENGTH
// These names are missing from some OpenGL ES or core profile headers; the values are those of the
// OpenGL registry.
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif
#ifndef GL_LUMINANCE
#define GL_LUMINANCE 0x1909
#endif
#ifndef GL_LUMINANCE_ALPHA
#define GL_LUMINANCE_ALPHA 0x190A
#endif

namespace QtAV {

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main()
{
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Each channel of YCbCr (or RGB) is picked from one of three textures by a selector (planar
// YUV: the luminance of each; NV12: the second texture's luminance and alpha; RGBA: one
// texture's red, green and blue), converted, clipped, adjusted and clipped again.
const char* const kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform sampler2D u_tex2;
uniform vec4 u_sel0;
uniform vec4 u_sel1;
uniform vec4 u_sel2;
uniform mat3 u_convert;
uniform vec3 u_convertOffset;
uniform mat3 u_adjust;
uniform vec3 u_adjustOffset;
varying vec2 v_texCoord;
void main()
{
    vec3 c = vec3(dot(texture2D(u_tex0, v_texCoord), u_sel0),
                  dot(texture2D(u_tex1, v_texCoord), u_sel1),
                  dot(texture2D(u_tex2, v_texCoord), u_sel2));
    vec3 rgb = clamp(u_convert * c + u_convertOffset, 0.0, 1.0);
    rgb = clamp(u_adjust * rgb + u_adjustOffset, 0.0, 1.0);
    gl_FragColor = vec4(rgb, 1.0);
}
)";

QMatrix3x3 ToMatrix(const ColorTransform& t)
{
    // Entry m[i][j] goes to values[i * 3 + j], so m[1][2] lands in values[5].
    float values[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            values[i * 3 + j] = float(t.m[i][j]);
    return QMatrix3x3(values); // row by row
}

QVector3D ToOffset(const ColorTransform& t)
{
    return QVector3D(float(t.offset[0]), float(t.offset[1]), float(t.offset[2]));
}

// Keep this list in step with the switch in upload(): a format accepted here without a case there
// is read as three 8-bit planes.
bool IsDirect(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_NV12:
    case AV_PIX_FMT_NV21:
    case AV_PIX_FMT_RGBA:
        return true;
    default:
        return false;
    }
}

// The drawable format a picture of another format is converted to: RGBA for RGB and palette
// pictures, else 8-bit planar YUV with the same chroma layout (4:4:4 where none matches).
AVPixelFormat FallbackFormat(int format)
{
    // A hardware frame holds a surface handle instead of pixels in memory, so libswscale has
    // nothing to read.
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(format));
    if (!d || (d->flags & AV_PIX_FMT_FLAG_HWACCEL))
        return AV_PIX_FMT_NONE;
    if (d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL))
        return AV_PIX_FMT_RGBA;
    // The shifts are powers of two: 10-bit 4:2:0 has 1 and 1, half the width and half the height,
    // and becomes YUV420P. Grey has a single component, so it falls through to 4:4:4.
    if (d->nb_components >= 3 && d->log2_chroma_w == 1 && d->log2_chroma_h == 1)
        return AV_PIX_FMT_YUV420P;
    if (d->nb_components >= 3 && d->log2_chroma_w == 1 && d->log2_chroma_h == 0)
        return AV_PIX_FMT_YUV422P;
    return AV_PIX_FMT_YUV444P;
}

// What the one-time check found.
struct GLProbe
{
    bool available = false;
    QString renderer; // GL_RENDERER
};

// Kept outside Probe() so that isProbed() can answer without setting off the check.
bool g_probed = false;

const GLProbe& Probe()
{
    static GLProbe probe;
    bool& probed = g_probed;
    if (probed)
        return probe;
    // Set before the tests below, so a failure is remembered as well: a first call made before the
    // QGuiApplication exists settles the answer as unavailable for the whole process.
    probed = true;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return probe;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return probe;
    QOpenGLContext ctx;
    if (!ctx.create())
        return probe;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, which may differ from the one asked
    // for; makeCurrent() needs the two to be compatible.
    surface.setFormat(ctx.format());
    surface.create();
    if (surface.isValid() && ctx.makeCurrent(&surface)) {
        probe.available = true;
        if (const GLubyte* name = ctx.functions()->glGetString(GL_RENDERER))
            probe.renderer = QString::fromUtf8(reinterpret_cast<const char*>(name)).trimmed();
        ctx.doneCurrent();
    }
    return probe;
}

bool g_softwareAllowed = false;

} // namespace

// Kept from picture to picture, so that a stream of one size and format allocates its buffer once.
// Defined here to keep the FFmpeg types out of the header.
struct GLWidgetRenderer::Conversion
{
    SwsContextPtr sws;
    FramePtr frame;
};

GLWidgetRenderer::GLWidgetRenderer(QWidget* parent, VideoRendererId id)
    : QOpenGLWidget(parent)
    , m_id(id)
    , m_conversion(std::make_unique<Conversion>())
{
    opengl()->m_widget = this;
}

GLWidgetRenderer::~GLWidgetRenderer()
{
    // There is no context when the widget was never initialised. The disconnect comes first
    // because the base class destroys the context later, when the members used by the connected
    // lambda are already gone. The GL objects can be deleted only while their context is current.
    if (QOpenGLContext* ctx = context()) {
        disconnect(ctx, nullptr, this, nullptr);
        makeCurrent();
        releaseGL();
        doneCurrent();
    }
    opengl()->m_widget = nullptr;
}

bool GLWidgetRenderer::isProbed()
{
    return g_probed;
}

bool GLWidgetRenderer::hasGraphicsDevice()
{
    // QDir::System is needed because entryList() otherwise leaves out device nodes.
    const QStringList nodes = QDir(QStringLiteral("/dev/dri"))
                                  .entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System);
    for (const QString& node : nodes) {
        // A node that exists may still be closed to this user, so readability counts and not mere
        // presence.
        if (QFileInfo(QStringLiteral("/dev/dri/") + node).isReadable())
            return true;
    }
    return QFileInfo(QStringLiteral("/dev/nvidiactl")).isReadable();
}

bool GLWidgetRenderer::isAvailable()
{
    return Probe().available;
}

QString GLWidgetRenderer::glRenderer()
{
    return Probe().renderer;
}

bool GLWidgetRenderer::isSoftwareRasterizer()
{
    return Probe().available && isSoftwareRasterizerName(Probe().renderer);
}

// Mesa names its rasterisers in GL_RENDERER: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
// "Software Rasterizer" (classic swrast), also behind Gallium or zink ("zink (llvmpipe ...)").
// Hardware drivers may name LLVM too ("AMD Radeon ... LLVM 15.0.6"), which does not count.
bool GLWidgetRenderer::isSoftwareRasterizerName(const QString& glRenderer)
{
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (glRenderer.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void GLWidgetRenderer::setSoftwareRasterizerAllowed(bool allowed)
{
    g_softwareAllowed = allowed;
}

bool GLWidgetRenderer::softwareRasterizerAllowed()
{
    return g_softwareAllowed;
}

bool GLWidgetRenderer::receive(const VideoFrame& frame)
{
    // The first picture gets 1, which differs from the 0 that m_uploadedSerial holds for empty
    // textures, so paintGL() uploads it.
    ++m_serial; // a new picture may reuse the address of an old one
    return VideoRenderer::receive(frame);
}

void GLWidgetRenderer::updateUi()
{
    // This only schedules a paint. Qt may merge several requests into one, so a received picture
    // can be replaced before it is painted and then has no framePainted() of its own.
    update();
}

void GLWidgetRenderer::initializeGL()
{
    // A move to another window replaces the context: everything made in it goes with it and is
    // made again here.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            [this] {
                makeCurrent();
                releaseGL();
                doneCurrent();
            },
            Qt::UniqueConnection);
    initializeOpenGLFunctions();
    // Clearing the flag first makes releaseGL() skip its GL deletes. The old texture numbers could
    // belong to other objects in the new context, which is already current here.
    m_glReady = false; // whatever was made belonged to a context that is gone
    releaseGL();
    // Desktop OpenGL and OpenGL ES 3 can skip the padding at the end of rows; on ES 2 upload() has
    // to pack the rows itself.
    m_rowLength = !context()->isOpenGLES() || context()->format().majorVersion() >= 3;

    m_program = std::make_unique<QOpenGLShaderProgram>();
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
        || !m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
        // After a failure here or below, m_program is null and m_glReady stays false, so paintGL()
        // clears to black and stops.
        qWarning("GLWidgetRenderer: shader not compiled: %s", qPrintable(m_program->log()));
        m_program.reset();
        return;
    }
    // Attribute locations take effect at link time, so they are bound before it. paintGL() relies
    // on 0 for the position and 1 for the texture coordinate.
    m_program->bindAttributeLocation("a_position", 0);
    m_program->bindAttributeLocation("a_texCoord", 1);
    if (!m_program->link()) {
        qWarning("GLWidgetRenderer: shader not linked: %s", qPrintable(m_program->log()));
        m_program.reset();
        return;
    }
    if (!m_vertices.create()) {
        m_program.reset();
        return;
    }
    m_vertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_vertices.bind();
    // Four corners of x, y, s and t make 16 floats, 64 bytes. paintGL() overwrites them with
    // write(), which does not enlarge the buffer.
    m_vertices.allocate(16 * int(sizeof(float)));
    m_vertices.release();
    glGenTextures(3, m_textures);
    for (unsigned tex : m_textures) {
        glBindTexture(GL_TEXTURE_2D, tex);
        // The default minifying filter expects mipmaps, and without them the texture would count
        // as incomplete and sample as black. Clamping keeps the opposite edge from bleeding in,
        // and ES 2 requires it for sizes that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    m_glReady = true;
}

void GLWidgetRenderer::releaseGL()
{
    // Without a current context the GL calls would have no target, and without m_glReady the
    // numbers are not ours to delete.
    if (m_glReady && QOpenGLContext::currentContext()) {
        glDeleteTextures(3, m_textures);
        m_vertices.destroy();
    }
    std::fill(m_textures, m_textures + 3, 0u);
    m_program.reset();
    // Forgetting the plane sizes makes the next upload() allocate texture storage again, and the
    // zero serial makes paintGL() upload the current picture again even though no new one arrived.
    for (Plane& p : m_planes)
        p = Plane();
    m_planeCount = 0;
    m_layout = Layout::None;
    m_uploadedSerial = 0;
    m_glReady = false;
}

// Returns f itself when it can be drawn directly, otherwise the picture in m_conversion, which
// this object owns and the next conversion overwrites. Null means the picture cannot be shown.
const AVFrame* GLWidgetRenderer::uploadable(const AVFrame* f)
{
    if (IsDirect(f->format))
        return f;
    const AVPixelFormat target = FallbackFormat(f->format);
    if (target == AV_PIX_FMT_NONE)
        return nullptr;
    FramePtr& converted = m_conversion->frame;
    if (!converted || converted->width != f->width || converted->height != f->height || converted->format != target) {
        converted = MakeFrame();
        if (!converted)
            return nullptr;
        converted->width = f->width;
        converted->height = f->height;
        converted->format = target;
        // The alignment of 64 can pad the rows, so linesize may exceed the width; upload() copes
        // with that.
        if (av_frame_get_buffer(converted.get(), 64) < 0) {
            converted.reset();
            return nullptr;
        }
    }
    SwsContextPtr& sws = m_conversion->sws;
    // Input and output have the same size, so point sampling is enough here; scaling to the widget
    // is left to the textures' linear filter.
    if (!UpdateSws(sws, f->width, f->height, AVPixelFormat(f->format), f->width, f->height, target, SWS_POINT))
        return nullptr;
    // the source read with its own matrix and range; YUV written in that same range
    ApplyFrameColorspace(sws.get(), f);
    const bool full = FrameIsFullRange(f);
    // Only the target range is changed; the other settings are passed back as they were read. Full
    // range 10-bit video thus goes from 0..1023 to 0..255 instead of being squeezed into 16..235.
    if (target != AV_PIX_FMT_RGBA) {
        int* inv = nullptr;
        int* table = nullptr;
        int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
        if (sws_getColorspaceDetails(sws.get(), &inv, &srcRange, &table, &dstRange, &brightness, &contrast,
                                     &saturation)
            >= 0)
            sws_setColorspaceDetails(sws.get(), inv, srcRange, table, full ? 1 : 0, brightness, contrast, saturation);
    }
    if (sws_scale(sws.get(), f->data, f->linesize, 0, f->height, converted->data, converted->linesize) <= 0)
        return nullptr;
    // upload() hands this frame to YuvToRgb(), so it must carry the matrix and range of the pixels
    // just written; a new buffer does not have them.
    converted->colorspace = f->colorspace;
    converted->color_range = full ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return converted.get();
}

// Called from paintGL(), with the context current and the program linked. The layout is set to
// None first and to its real value only after the planes are uploaded, so a failure halfway leaves
// black instead of a mix of two pictures.
bool GLWidgetRenderer::upload()
{
    m_layout = Layout::None;
    const AVFrame* src = currentFrame().avFrame();
    if (!src || src->width <= 0 || src->height <= 0)
        return false;
    const AVFrame* f = uploadable(src);
    if (!f)
        return false;
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    // Rounded up, since an odd last column or row has chroma too: a width of 1919 in 4:2:0 gives
    // 960.
    const int cw = AV_CEIL_RSHIFT(f->width, d->log2_chroma_w);
    const int ch = AV_CEIL_RSHIFT(f->height, d->log2_chroma_h);
    Plane planes[3];
    int count = 0;
    Layout layout = Layout::None;
    switch (f->format) {
    case AV_PIX_FMT_NV12:
    case AV_PIX_FMT_NV21:
        planes[0] = {f->width, f->height, GL_LUMINANCE, 1};
        // One texel holds a pair of chroma bytes: the first is sampled as luminance, the second as
        // alpha.
        planes[1] = {cw, ch, GL_LUMINANCE_ALPHA, 2};
        count = 2;
        layout = f->format == AV_PIX_FMT_NV12 ? Layout::SemiPlanarUV : Layout::SemiPlanarVU;
        break;
    case AV_PIX_FMT_RGBA:
        planes[0] = {f->width, f->height, GL_RGBA, 4};
        count = 1;
        layout = Layout::Rgba;
        break;
    // The formats left are the planar YUV ones, because uploadable() returns nothing else.
    default:
        planes[0] = {f->width, f->height, GL_LUMINANCE, 1};
        planes[1] = {cw, ch, GL_LUMINANCE, 1};
        planes[2] = {cw, ch, GL_LUMINANCE, 1};
        count = 3;
        layout = Layout::Planar;
        break;
    }
    // The default alignment of 4 would misread tight rows: a chroma row of 683 bytes would be
    // taken as 684, and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        const int stride = f->linesize[i];
        // Also turns down the negative strides of pictures stored bottom up.
        if (!f->data[i] || stride < p.width * p.bytesPerPixel)
            return false;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        // Storage is allocated only when the size or format of this texture changes; otherwise the
        // picture is written into the existing one.
        if (m_planes[i].width != p.width || m_planes[i].height != p.height || m_planes[i].format != p.format) {
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(p.format), p.width, p.height, 0, p.format, GL_UNSIGNED_BYTE, nullptr);
            m_planes[i] = p;
        }
        const unsigned char* data = f->data[i];
        const int rowBytes = p.width * p.bytesPerPixel;
        const bool rowsFit = stride == rowBytes || (m_rowLength && stride % p.bytesPerPixel == 0);
        if (rowsFit) {
            // The row length counts pixels, not bytes: an NV12 chroma row with a stride of 1920
            // bytes gives 960. It is set back to 0 afterwards, or it would also apply to the next
            // plane and to other uploads in this context.
            if (stride != rowBytes)
                glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / p.bytesPerPixel);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, p.format, GL_UNSIGNED_BYTE, data);
            if (stride != rowBytes)
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        } else {
            // Copies the rows without their padding. One buffer serves the planes in turn, because
            // glTexSubImage2D has read the data by the time it returns.
            m_packed.resize(rowBytes * p.height);
            for (int y = 0; y < p.height; ++y)
                std::memcpy(m_packed.data() + size_t(y) * rowBytes, data + size_t(y) * stride, size_t(rowBytes));
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, p.format, GL_UNSIGNED_BYTE,
                            m_packed.constData());
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    m_planeCount = count;
    m_layout = layout;
    // the conversion for this picture
    m_program->bind();
    const QVector4D red(1, 0, 0, 0), green(0, 1, 0, 0), blue(0, 0, 1, 0), alpha(0, 0, 0, 1);
    m_program->setUniformValue("u_tex0", 0);
    // A luminance texture samples as (L, L, L, 1), so the red selector fetches its value. These
    // uniforms stay in the program until the next upload, so repaints need not set them.
    switch (layout) {
    case Layout::Planar:
        m_program->setUniformValue("u_tex1", 1);
        m_program->setUniformValue("u_tex2", 2);
        m_program->setUniformValue("u_sel0", red);
        m_program->setUniformValue("u_sel1", red);
        m_program->setUniformValue("u_sel2", red);
        break;
    case Layout::SemiPlanarUV:
    case Layout::SemiPlanarVU:
        // Both chroma samplers read texture unit 1 and differ in the selector: NV12 stores U
        // first, NV21 stores V first, so red and alpha change places.
        m_program->setUniformValue("u_tex1", 1);
        m_program->setUniformValue("u_tex2", 1);
        m_program->setUniformValue("u_sel0", red);
        m_program->setUniformValue("u_sel1", layout == Layout::SemiPlanarUV ? red : alpha);
        m_program->setUniformValue("u_sel2", layout == Layout::SemiPlanarUV ? alpha : red);
        break;
    case Layout::Rgba:
    case Layout::None:
        // The three samplers share the one RGBA texture, each taking its own channel.
        m_program->setUniformValue("u_tex1", 0);
        m_program->setUniformValue("u_tex2", 0);
        m_program->setUniformValue("u_sel0", red);
        m_program->setUniformValue("u_sel1", green);
        m_program->setUniformValue("u_sel2", blue);
        break;
    }
    const ColorTransform convert = layout == Layout::Rgba ? ColorTransform() : YuvToRgb(f);
    m_program->setUniformValue("u_convert", ToMatrix(convert));
    m_program->setUniformValue("u_convertOffset", ToOffset(convert));
    m_program->release();
    return true;
}

void GLWidgetRenderer::paintGL()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const QRect target = videoRect();
    // Stops with the black background only; framePainted() is not emitted for such a paint.
    if (!m_glReady || !m_program || target.isEmpty() || !currentFrame().isValid())
        return;
    if (m_uploadedSerial != m_serial) {
        m_uploadedSerial = m_serial; // a picture that cannot be uploaded is not tried again
        upload();
    }
    if (m_layout == Layout::None)
        return;

    // Where each corner of the target shows: (u, v) on screen, 0..1 from the top left, to the
    // point of the picture turned counter-clockwise by the display turn.
    const int turn = displayTurn();
    // Maps widget pixels to clip space, -1..1 with y pointing up. In a widget 800 wide, a target
    // at left 100 with width 600 runs from -0.75 to 0.75. left() + width() is used because
    // QRect::right() is one pixel less.
    const float w = float(width()), h = float(height());
    const float x0 = 2.0f * target.left() / w - 1.0f;
    const float x1 = 2.0f * (target.left() + target.width()) / w - 1.0f;
    const float y0 = 1.0f - 2.0f * target.top() / h;
    const float y1 = 1.0f - 2.0f * (target.top() + target.height()) / h;
    float vertices[16];
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}; // a triangle strip
    for (int i = 0; i < 4; ++i) {
        const float u = corners[i][0], v = corners[i][1];
        float s = u, t = v;
        // With a turn of 90 the screen's top left (0, 0) reads s = 1, t = 0, the picture's top
        // right corner. Row 0 of the picture is uploaded first, so t = 0 is its top and no flip is
        // needed.
        switch (turn) {
        case 90: s = 1 - v; t = u; break;
        case 180: s = 1 - u; t = 1 - v; break;
        case 270: s = v; t = 1 - u; break;
        default: break;
        }
        vertices[i * 4 + 0] = u == 0 ? x0 : x1;
        vertices[i * 4 + 1] = v == 0 ? y0 : y1;
        vertices[i * 4 + 2] = s;
        vertices[i * 4 + 3] = t;
    }

    // Read at each paint, so a changed adjustment needs a repaint but no new upload.
    qreal adjust[4];
    pictureAdjustments(adjust);
    const ColorTransform adjustment = (adjust[0] == 0 && adjust[1] == 0 && adjust[2] == 0 && adjust[3] == 0)
        ? ColorTransform()
        : PictureAdjustment(adjust[0], adjust[1], adjust[2], adjust[3]);

    m_program->bind();
    m_program->setUniformValue("u_adjust", ToMatrix(adjustment));
    m_program->setUniformValue("u_adjustOffset", ToOffset(adjustment));
    for (int i = 0; i < m_planeCount; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    }
    m_vertices.bind();
    m_vertices.write(0, vertices, int(sizeof(vertices)));
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    // A vertex takes 16 bytes: the position starts at byte 0, the texture coordinate at byte 8.
    m_program->setAttributeBuffer(0, GL_FLOAT, 0, 2, 4 * int(sizeof(float)));
    m_program->setAttributeBuffer(1, GL_FLOAT, 2 * int(sizeof(float)), 2, 4 * int(sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program->disableAttributeArray(0);
    m_program->disableAttributeArray(1);
    m_vertices.release();
    // Counting down leaves unit 0 active at the end, as upload() does, before QPainter may use the
    // context.
    for (int i = m_planeCount - 1; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    m_program->release();

    // A QPainter is opened only when an enabled video filter is installed, which spares the other
    // paints its set-up.
    bool painting = false;
    for (Filter* f : filters()) {
        auto* vf = qobject_cast<VideoFilter*>(f);
        painting = painting || (vf && vf->isEnabled());
    }
    if (painting) {
        QPainter painter(this);
        paintFilters(painter, target);
    }
    // Seconds become milliseconds, rounded to the nearest: 12.3456 gives 12346.
    emit framePainted(qint64(std::llround(currentFrame().timestamp() * 1000.0)));
}

} // namespace QtAV
