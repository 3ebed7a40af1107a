/*
 * Chooses between OpenGL and raster drawing and holds the state that both kinds of renderer share:
 * the current frame, aspect mode, orientation and picture adjustments. The frame and setting
 * changes that are accepted are stored first and then announced through the subclass's updateUi().
 * When painting, a subclass such as WidgetRenderer asks back for videoRect(), displayTurn() and
 * pictureAdjustments(), and calls paintFilters() once the picture is drawn. The subtitle margins
 * are the exception: they live on the widget, so their setters call its update() instead.
 */
#include "VideoRenderer.h"

#include "AVPlayer.h"
#include "DisplayMatrix.h"
#include "GLWidgetRenderer.h"
#include "SubtitleFilter.h"
#include "WidgetRenderer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QWidget>
#include <QtGlobal>

namespace QtAV {

QOpenGLContext* OpenGLVideo::openGLContext() const
{
    return m_widget ? m_widget->context() : nullptr;
}

namespace {

// Which renderer the OpenGL ids give, and why.
enum class GLChoice { Unset, OpenGL, NoContext, NoDevice, Software, SoftwareAllowed };

GLChoice ChooseGL()
{
    // no graphics device: only a software rasteriser could render, found out without loading it
    const QString platform = QGuiApplication::platformName();
    // On these two platforms the device check is skipped and isAvailable() alone decides.
    const bool mayHaveContext = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    // The shortcut counts only before a probe has been made; afterwards the calls below answer
    // from a real context.
    if (mayHaveContext && !GLWidgetRenderer::isProbed() && !GLWidgetRenderer::softwareRasterizerAllowed()
        && !GLWidgetRenderer::hasGraphicsDevice())
        return GLChoice::NoDevice;
    if (!GLWidgetRenderer::isAvailable())
        return GLChoice::NoContext;
    if (GLWidgetRenderer::isSoftwareRasterizer())
        return GLWidgetRenderer::softwareRasterizerAllowed() ? GLChoice::SoftwareAllowed : GLChoice::Software;
    return GLChoice::OpenGL;
}

// Logs the choice the first time it is made (and again only if it changes, which only a test
// or benchmark asking for the OpenGL renderer on a software rasteriser does).
void LogChoice(GLChoice choice)
{
    // ChooseGL() never returns Unset, so the first call always logs.
    static GLChoice logged = GLChoice::Unset;
    if (choice == logged)
        return;
    logged = choice;
    // asked only where a context was made to tell it
    const QByteArray name = choice == GLChoice::NoDevice ? QByteArray() : GLWidgetRenderer::glRenderer().toUtf8();
    switch (choice) {
    case GLChoice::OpenGL:
        qInfo("QtAV: pictures are drawn with OpenGL (renderer \"%s\")", name.constData());
        break;
    case GLChoice::NoContext:
        qInfo("QtAV: no OpenGL context can be made here; pictures are drawn by the raster renderer");
        break;
    case GLChoice::NoDevice:
        qInfo("QtAV: no graphics device here, so OpenGL could only render in software; pictures are drawn by "
              "the raster renderer, which costs less CPU");
        break;
    case GLChoice::Software:
        qInfo("QtAV: OpenGL renders in software here (\"%s\", a software rasteriser); pictures are drawn by "
              "the raster renderer, which costs less CPU",
              name.constData());
        break;
    case GLChoice::SoftwareAllowed:
        qInfo("QtAV: pictures are drawn with OpenGL on a software rasteriser (\"%s\"), as asked",
              name.constData());
        break;
    case GLChoice::Unset:
        break;
    }
}

} // namespace

VideoRenderer* VideoRenderer::create(VideoRendererId id)
{
    if (id == VideoRendererId_OpenGLWidget || id == VideoRendererId_GLWidget2) {
        const GLChoice choice = ChooseGL();
        LogChoice(choice);
        if (choice == GLChoice::OpenGL || choice == GLChoice::SoftwareAllowed)
            return new GLWidgetRenderer(nullptr, id);
        // The fallback keeps the id that was asked for, so id() does not tell which kind of
        // renderer was made. It has no parent, so the caller owns it.
        return new WidgetRenderer(nullptr, id);
    }
    if (id == VideoRendererId_Widget)
        return new WidgetRenderer(nullptr, id);
    return nullptr;
}

VideoRenderer::VideoRenderer() = default;

VideoRenderer::~VideoRenderer()
{
    // The subclass part is already destroyed here, so the player may use the pointer to recognise
    // the renderer but must not call widget(), id() or other pure virtuals through it.
    if (m_player)
        m_player->rendererDestroyed(this);
}

bool VideoRenderer::receive(const VideoFrame& frame)
{
    // Stored before updateUi(), so that whatever the subclass works out there sees the new frame.
    // An invalid frame is stored too, which empties videoRect().
    m_frame = frame;
    updateUi();
    return true;
}

void VideoRenderer::setOutAspectRatioMode(OutAspectRatioMode mode)
{
    if (mode != RendererAspectRatio && mode != VideoAspectRatio && mode != CustomAspectRation)
        return;
    m_aspectMode = mode;
    updateUi();
}

void VideoRenderer::setOutAspectRatio(qreal ratio)
{
    // Written as a negation so that NaN is refused as well; "ratio <= 0" would let it through.
    if (!(ratio > 0))
        return;
    m_aspectRatio = ratio;
    updateUi();
}

bool VideoRenderer::setOrientation(int degrees)
{
    // Negative and large multiples pass too: -90 and 450 are both kept as given, and folded only
    // when displayTurn() adds the frame's rotation.
    if (degrees % 90 != 0)
        return false;
    m_orientation = degrees;
    updateUi();
    return true;
}

void VideoRenderer::setBrightness(qreal value)
{
    // Out-of-range values are clamped rather than refused, here and in the three setters below:
    // 1.5 is stored as 1.
    m_brightness = qBound(-1.0, value, 1.0);
    updateUi();
}

void VideoRenderer::setContrast(qreal value)
{
    m_contrast = qBound(-1.0, value, 1.0);
    updateUi();
}

void VideoRenderer::setHue(qreal value)
{
    m_hue = qBound(-1.0, value, 1.0);
    updateUi();
}

void VideoRenderer::setSaturation(qreal value)
{
    m_saturation = qBound(-1.0, value, 1.0);
    updateUi();
}

// The order brightness, contrast, hue, saturation is fixed, since callers read the array by index.
// Player values are divided by 100 before they are added: an own value of 0.8 and a player value
// of 50 give 1.3, clamped to 1. Without a player only the own values count.
void VideoRenderer::pictureAdjustments(qreal total[4]) const
{
    const qreal own[4] = {m_brightness, m_contrast, m_hue, m_saturation};
    qreal extra[4] = {0, 0, 0, 0};
    if (m_player) {
        extra[0] = m_player->brightness() / 100.0;
        extra[1] = m_player->contrast() / 100.0;
        extra[2] = m_player->hue() / 100.0;
        extra[3] = m_player->saturation() / 100.0;
    }
    for (int i = 0; i < 4; ++i)
        total[i] = qBound(-1.0, own[i] + extra[i], 1.0);
}

int VideoRenderer::displayTurn() const
{
    // An orientation of 90 on a frame with rotation 270 adds up to 360, which is shown as 0.
    return NormalizeTurn(m_orientation + (m_frame.isValid() ? m_frame.rotation() : 0));
}

QSize VideoRenderer::rendererSize() const
{
    // The cast is needed only because widget() is not const. Without a widget the size is invalid
    // and counts as empty, so videoRect() is empty too.
    QWidget* w = const_cast<VideoRenderer*>(this)->widget();
    return w ? w->size() : QSize();
}

QRect VideoRenderer::videoRect() const
{
    return pictureRect(rendererSize(), m_frame, m_aspectMode, m_aspectRatio, m_orientation);
}

// Reads no members, so WidgetRenderer's preparer can call it on the presenter thread with its own
// copy of the settings. Sharing this calculation with videoRect() is what makes prepared images
// match the size wanted at paint time.
QRect VideoRenderer::pictureRect(const QSize& area, const VideoFrame& frame, OutAspectRatioMode mode, qreal ratio,
                                 int orientation)
{
    if (!frame.isValid() || area.isEmpty())
        return QRect();
    // width : height of the picture upright, then of what is shown after the user's turn
    double aspect = frame.displayAspectRatio();
    if (aspect > 0 && IsSideways(frame.rotation()))
        aspect = 1.0 / aspect;
    switch (mode) {
    case RendererAspectRatio:
        return QRect(QPoint(0, 0), area);
    case CustomAspectRation:
        // The custom ratio replaces the upright picture's ratio, so the user's turn below still
        // inverts it. Until a ratio is set it is 0, and the picture's own ratio is kept.
        if (ratio > 0)
            aspect = ratio;
        break;
    case VideoAspectRatio:
    default:
        break;
    }
    // An unknown ratio fills the area; leaving here also keeps zero out of the divisions below.
    if (!(aspect > 0))
        return QRect(QPoint(0, 0), area);
    if (IsSideways(orientation))
        aspect = 1.0 / aspect;
    // Fits the full width first, then the full height if that is too tall. At 16:9, an 800x600
    // area gives 800x450 at (0, 75); an 800x300 area would need a height of 450, so it gives
    // 533x300 at (133, 0).
    int w = area.width();
    int h = qRound(w / aspect);
    if (h > area.height()) {
        h = area.height();
        w = qRound(h * aspect);
    }
    // Rounding can reach 0 for extreme ratios, and an empty rectangle would mean no picture.
    w = qMax(1, w);
    h = qMax(1, h);
    return QRect((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}

// The margin lives on the renderer's widget as the dynamic property "subtitle_bottom_margin", so
// that hosts which only know the widget (the player surface) can set it too.
void VideoRenderer::setSubtitleBottomMargin(int pixels)
{
    QWidget* w = widget();
    // A property that was never set reads as 0, so setting 0 on a fresh widget neither stores nor
    // repaints.
    if (!w || w->property("subtitle_bottom_margin").toInt() == qMax(0, pixels))
        return;
    w->setProperty("subtitle_bottom_margin", qMax(0, pixels));
    w->update();
}

int VideoRenderer::subtitleBottomMargin() const
{
    const QWidget* w = const_cast<VideoRenderer*>(this)->widget();
    // Clamped again on reading, because a host may have written a negative value straight to the
    // property.
    return w ? qMax(0, w->property("subtitle_bottom_margin").toInt()) : 0;
}

// The same for the top, as "subtitle_top_margin".
void VideoRenderer::setSubtitleTopMargin(int pixels)
{
    QWidget* w = widget();
    if (!w || w->property("subtitle_top_margin").toInt() == qMax(0, pixels))
        return;
    w->setProperty("subtitle_top_margin", qMax(0, pixels));
    w->update();
}

int VideoRenderer::subtitleTopMargin() const
{
    const QWidget* w = const_cast<VideoRenderer*>(this)->widget();
    return w ? qMax(0, w->property("subtitle_top_margin").toInt()) : 0;
}

void VideoRenderer::paintFilters(QPainter& painter, const QRect& target)
{
    // Read anew at each paint, so a margin that a host wrote directly to the property takes effect
    // at the next repaint.
    const int margin = subtitleBottomMargin();
    const int topMargin = subtitleTopMargin();
    for (Filter* f : filters()) {
        // The list can hold filters of other kinds; for these the cast gives null and they are
        // skipped.
        auto* vf = qobject_cast<VideoFilter*>(f);
        if (!vf || !vf->isEnabled())
            continue;
        if (auto* subtitles = qobject_cast<SubtitleFilter*>(vf)) {
            subtitles->setBottomMargin(margin);
            subtitles->setTopMargin(topMargin);
        }
        // Filters paint in list order, so a later one covers an earlier one where they overlap.
        vf->paint(painter, target, currentFrame());
    }
}

} // namespace QtAV
