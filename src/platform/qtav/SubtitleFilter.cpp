#include "SubtitleFilter.h"

#include "AVPlayer.h"
#include "Subtitle.h"
#include "VideoFrame.h"
#include "VideoRenderer.h"

#include <QPainter>

namespace QtAV {

SubtitleFilter::SubtitleFilter(QObject* parent)
    : VideoFilter(parent)
    , m_subtitle(new Subtitle(this))
{
    connect(m_subtitle, &Subtitle::loaded, this, &SubtitleFilter::loaded);
    connect(m_subtitle, &Subtitle::drawingReady, this, [this] {
        if (m_paintedOn && isEnabled())
            m_paintedOn->update();
    });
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
    m_subtitle->setDelay(seconds);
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

void SubtitleFilter::setFonts(const QList<AttachedFont>& fonts)
{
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
    m_subtitle->setFile(path);
}

void SubtitleFilter::setFile(const QString& path, const QByteArray& utf8Text)
{
    m_subtitle->setFile(path, utf8Text);
}

QString SubtitleFilter::file() const
{
    return m_subtitle->file();
}

bool SubtitleFilter::isLoaded() const
{
    return m_subtitle->isLoaded();
}

QStringList SubtitleFilter::supportedSuffixes() const
{
    return Subtitle::supportedSuffixes();
}

QString SubtitleFilter::textAt(double seconds) const
{
    return m_subtitle->textAt(seconds);
}

void SubtitleFilter::paint(QPainter& painter, const QRect& videoRect, const VideoFrame& frame)
{
    if (!m_subtitle->isLoaded() || videoRect.isEmpty())
        return;
    double t = frame.isValid() ? frame.timestamp() : 0.0;
    if (!frame.isValid() && m_player)
        t = m_player->position() / 1000.0;
    m_paintedOn = dynamic_cast<QWidget*>(painter.device());
    m_subtitle->paint(painter, videoRect, t);
}

} // namespace QtAV
