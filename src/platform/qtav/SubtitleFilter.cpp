/*
 * Draws subtitles over a video picture from one of two sources: a Subtitle holding a text file, or
 * a PictureSubtitle holding a track of pictures. Loading one source empties the other, and where
 * both are asked the picture track comes first. paint() works out the media time, remembers the
 * widget it painted on and hands the drawing to the active source. When a source later reports a
 * finished drawing, or a setting changes what is shown, that remembered widget is updated, which
 * leads back to paint().
 */
#include "SubtitleFilter.h"

#include "AVPlayer.h"
#include "PictureSubtitle.h"
#include "Subtitle.h"
#include "VideoFrame.h"
#include "VideoRenderer.h"

#include <QPainter>

namespace QtAV {

SubtitleFilter::SubtitleFilter(QObject* parent)
    : VideoFilter(parent)
    , m_subtitle(new Subtitle(this))
    , m_pictures(new PictureSubtitle(this))
{
    connect(m_subtitle, &Subtitle::loaded, this, &SubtitleFilter::loaded);
    // A drawing may finish after the widget is gone; the QPointer is null by then and nothing
    // happens. A disabled filter shows nothing, so it asks for no repaint.
    const auto repaint = [this] {
        if (m_paintedOn && isEnabled())
            m_paintedOn->update();
    };
    connect(m_subtitle, &Subtitle::drawingReady, this, repaint);
    connect(m_pictures, &PictureSubtitle::drawingReady, this, repaint);
    // switched on or off while the picture stands still (paused): shown so at once
    connect(this, &Filter::enabledChanged, this, &SubtitleFilter::Repaint);
}

// Unlike the constructor's repaint lambda, this does not ask isEnabled(): switching the filter off
// also needs a repaint, to remove the subtitle on screen. Nothing has been painted on before the
// first subtitle is drawn, hence the way through the player's renderer.
void SubtitleFilter::Repaint()
{
    QWidget* target = m_paintedOn;
    if (!target && m_player && m_player->renderer())
        target = m_player->renderer()->widget();
    if (target)
        target->update();
}

SubtitleFilter::~SubtitleFilter()
{
    uninstall();
}

void SubtitleFilter::setPlayer(AVPlayer* player)
{
    m_player = player;
}

AVPlayer* SubtitleFilter::player() const
{
    return m_player;
}

void SubtitleFilter::setEngines(const QStringList& engines)
{
    m_subtitle->setEngines(engines);
}

QStringList SubtitleFilter::engines() const
{
    return m_subtitle->engines();
}

void SubtitleFilter::setCodec(const QByteArray& codec)
{
    m_subtitle->setCodec(codec);
}

QByteArray SubtitleFilter::codec() const
{
    return m_subtitle->codec();
}

void SubtitleFilter::setAutoLoad(bool autoLoad)
{
    m_autoLoad = autoLoad;
}

bool SubtitleFilter::autoLoad() const
{
    return m_autoLoad;
}

void SubtitleFilter::setColor(const QColor& color)
{
    m_subtitle->setColor(color);
}

QColor SubtitleFilter::color() const
{
    return m_subtitle->color();
}

void SubtitleFilter::setDelay(qreal seconds)
{
    // Both sources get the same delay, so it survives a switch between file and track, and delay()
    // can answer from m_subtitle alone.
    m_subtitle->setDelay(seconds);
    m_pictures->setDelay(seconds);
}

qreal SubtitleFilter::delay() const
{
    return m_subtitle->delay();
}

void SubtitleFilter::setBottomMargin(int px)
{
    if (px == m_subtitle->bottomMargin())
        return;
    m_subtitle->setBottomMargin(px);
    if (m_paintedOn)
        m_paintedOn->update();
}

int SubtitleFilter::bottomMargin() const
{
    return m_subtitle->bottomMargin();
}

void SubtitleFilter::setTopMargin(int px)
{
    if (px == m_subtitle->topMargin())
        return;
    m_subtitle->setTopMargin(px);
    if (m_paintedOn)
        m_paintedOn->update();
}

int SubtitleFilter::topMargin() const
{
    return m_subtitle->topMargin();
}

void SubtitleFilter::setFonts(const QList<AttachedFont>& fonts)
{
    // Taking fonts away changes the drawing as much as adding them, so the old state is read
    // before it is replaced. Only going from no fonts to no fonts skips the repaint.
    const bool had = !m_subtitle->fonts().isEmpty();
    m_subtitle->setFonts(fonts);
    if ((had || !fonts.isEmpty()) && m_paintedOn && isEnabled())
        m_paintedOn->update();
}

QList<AttachedFont> SubtitleFilter::fonts() const
{
    return m_subtitle->fonts();
}

void SubtitleFilter::setFile(const QString& path)
{
    // The track goes first because file() and paint() prefer it: a listener to loaded(), which is
    // emitted during m_subtitle->setFile(), would otherwise still get the track's name from
    // file().
    UnloadPictures();
    m_subtitle->setFile(path);
    Repaint(); // a paused picture shows the new choice at once
}

void SubtitleFilter::setFile(const QString& path, const QByteArray& utf8Text)
{
    UnloadPictures();
    m_subtitle->setFile(path, utf8Text);
    Repaint();
}

void SubtitleFilter::UnloadPictures()
{
    if (!m_pictures->isLoaded())
        return;
    m_pictures->setTrack(QString(), nullptr);
    Repaint();
}

void SubtitleFilter::setPictures(const QString& name, std::shared_ptr<const PictureTrack> track)
{
    // Asks for the path and not isLoaded(), because Subtitle keeps the path of a file that failed
    // to load.
    if (!m_subtitle->file().isEmpty())
        m_subtitle->setFile(QString());
    // Worked out before the std::move below, which leaves track null.
    const bool loading = !name.isEmpty() && track;
    m_pictures->setTrack(name, std::move(track));
    Repaint();
    if (loading)
        emit loaded(name);
}

QString SubtitleFilter::file() const
{
    const QString pictures = m_pictures->name();
    return pictures.isEmpty() ? m_subtitle->file() : pictures;
}

bool SubtitleFilter::isLoaded() const
{
    return m_pictures->isLoaded() || m_subtitle->isLoaded();
}

QStringList SubtitleFilter::supportedSuffixes() const
{
    return Subtitle::supportedSuffixes();
}

QImage SubtitleFilter::picturesAt(const QSize& size, double seconds, const QSize& video) const
{
    return m_pictures->image(size, seconds, video);
}

QString SubtitleFilter::textAt(double seconds) const
{
    return m_subtitle->textAt(seconds);
}

void SubtitleFilter::paint(QPainter& painter, const QRect& videoRect, const VideoFrame& frame)
{
    const bool pictures = m_pictures->isLoaded();
    if ((!pictures && !m_subtitle->isLoaded()) || videoRect.isEmpty())
        return;
    // Times are in seconds here, while the player's position is in milliseconds: 83500 becomes
    // 83.5. With neither a valid frame nor a player the time stays 0.
    double t = frame.isValid() ? frame.timestamp() : 0.0;
    if (!frame.isValid() && m_player)
        t = m_player->position() / 1000.0;
    // Null when the painter draws on something other than a widget, such as an image; later
    // repaints then have no remembered target.
    m_paintedOn = dynamic_cast<QWidget*>(painter.device());
    if (pictures) // placed by the track itself: no margin for the bars
        m_pictures->paint(painter, videoRect, t, frame.isValid() ? QSize(frame.width(), frame.height()) : QSize());
    else
        m_subtitle->paint(painter, videoRect, t);
}

} // namespace QtAV
