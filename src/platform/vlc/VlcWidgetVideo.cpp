#include "VlcWidgetVideo.h"

#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcVideoSink.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

// How long, after a play that follows a paused seek, the seek's picture waits for libVLC's
// picture of its place at most.
constexpr qint64 kStandInWaitMs = 3000;
// How often the shape of the picture is read while a media plays.
constexpr int kShapeWatchMs = 100;

double FixedRatio(Vlc::Ratio ratio)
{
    switch (ratio) {
    case Vlc::R_16_9: return 16.0 / 9.0;
    case Vlc::R_16_10: return 16.0 / 10.0;
    case Vlc::R_185_100: return 1.85;
    case Vlc::R_221_100: return 2.21;
    case Vlc::R_235_100: return 2.35;
    case Vlc::R_239_100: return 2.39;
    case Vlc::R_4_3: return 4.0 / 3.0;
    case Vlc::R_5_4: return 5.0 / 4.0;
    case Vlc::R_5_3: return 5.0 / 3.0;
    case Vlc::R_1_1: return 1.0;
    default: return 0.0;
    }
}

} // namespace

VlcWidgetVideo::VlcWidgetVideo(QWidget* parent)
    : QWidget(parent)
    , m_sink(std::make_shared<VlcVideoSink>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_sink->setTarget(this);
    // libVLC hands a picture that looks like the one before over without telling (a still
    // scene), so the shape is also read on a clock while the media plays; paused, it is read
    // with each new picture (a seek's, a step's) and when the pause begins
    m_shapeWatch.setInterval(kShapeWatchMs);
    connect(&m_shapeWatch, &QTimer::timeout, this, [this] { refreshAspect(); });
}

VlcWidgetVideo::~VlcWidgetVideo()
{
    m_sink->setTarget(nullptr);
}

void VlcWidgetVideo::setMediaPlayer(VlcMediaPlayer* player)
{
    if (m_player)
        disconnect(m_player, &VlcMediaPlayer::stateChanged, this, &VlcWidgetVideo::playerStateChanged);
    dropSeekPicture();
    m_player = player;
    // emitted on libVLC's threads
    if (player)
        connect(player, &VlcMediaPlayer::stateChanged, this, &VlcWidgetVideo::playerStateChanged,
                Qt::QueuedConnection);
    m_aspect = 0.0;
    m_subtitleMargin = -1; // the new player has none of its own yet
    updateOutputSize();
    refreshAspect();
    watchShape();
}

void VlcWidgetVideo::setAspectRatio(Vlc::Ratio ratio)
{
    if (m_ratio == ratio)
        return;
    m_ratio = ratio;
    updateOutputSize();
    update();
}

void VlcWidgetVideo::frameReady()
{
    // A stand-in on its way, however long (a busy processor, a stalled drive): the picture shown
    // at the seek stays while paused, as nothing tells whether libVLC's new picture is of the
    // place or of another (the key frame before it).
    // Played on from a paused seek: the seek's picture stays until libVLC's picture of its place
    // comes, or one it began after the play (it plays on from the place), for kStandInWaitMs at
    // most.
    if (m_seekResumed
        && (newestIsSeekPlace() || m_sink->newestFrameBegun() > m_resumeBegun || landedAfter()
            || m_seekClock.elapsed() > kStandInWaitMs)) {
        m_seekElsewhere = false;
        dropSeekPicture();
    }
    // libVLC's own picture of the place (or none: stopped) replaces the stand-in
    const bool shown = showsLastSeekPlace();
    if (shown)
        m_sink->setTellRepeats(false);
    if ((!m_seekPicture.isNull() || m_seekAwaiting) && (shown || m_sink->frameSize().isEmpty()))
        dropSeekPicture();
    const QSize size = m_sink->frameSize();
    if (size != m_frameSize) {
        m_frameSize = size;
        updateOutputSize();
    }
    // the shape may change with any picture (another media of the same size, or the sample
    // aspect changing inside one): libVLC keeps its video output and tells only its track list
    refreshAspect();
    update();
}

void VlcWidgetVideo::formatReady()
{
    const QSize size = m_sink->frameSize();
    // a new video output, also one of the same size (the next media): its own shape
    refreshAspect();
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    // pictures of another video output: a stand-in of the earlier one is no longer wanted
    ++m_seek;
    dropSeekPicture();
    updateOutputSize();
}

quint64 VlcWidgetVideo::beginSeek(bool standInComing)
{
    // what is painted now stays until the stand-in comes: the last seek's stand-in, or the
    // picture held for it, or libVLC's
    if (standInComing && m_seekPicture.isNull() && m_seekHeld.isNull())
        m_seekHeld = m_sink->acquire();
    else if (!standInComing)
        m_seekHeld = QImage();
    m_seekAwaiting = standInComing;
    m_seekClock.start();
    m_seekBegun = m_sink->picturesBegun();
    m_seekPictures = m_sink->pictureCount();
    m_seekStill = false;
    m_seekElsewhere = false;
    m_seekPlace = nullptr;
    m_seekJudged = 0;
    m_sink->setTellRepeats(false);
    return ++m_seek;
}

bool VlcWidgetVideo::newestIsSeekPlace() const
{
    // a picture libVLC began before the seek (handed over late) is of the place left
    const quint64 newest = m_sink->newestFrameBegun();
    if (newest <= m_seekBegun)
        return false;
    // until the stand-in tells what the place looks like, none is taken for it
    if (m_seekAwaiting || m_seekElsewhere)
        return false;
    if (!m_seekPlace)
        return true;
    if (newest != m_seekJudged) {
        m_seekJudged = newest;
        m_seekJudgedPlace = m_seekPlace();
    }
    return m_seekJudgedPlace;
}

bool VlcWidgetVideo::landedAfter() const
{
    return m_seekElsewhere && m_sink->newestFrameBegun() > m_elsewhereBegun;
}

bool VlcWidgetVideo::showsLastSeekPlace() const
{
    return newestIsSeekPlace() || (m_seekStill && m_sink->pictureCount() != m_seekPictures);
}

int VlcWidgetVideo::seekPlaceShown() const
{
    if (m_seekAwaiting)
        return -1;
    return showsLastSeekPlace() ? 1 : 0;
}

void VlcWidgetVideo::libVlcShowsElsewhere(quint64 seek)
{
    if (seek != m_seek)
        return;
    m_seekElsewhere = true;
    m_elsewhereBegun = m_sink->picturesBegun();
}

void VlcWidgetVideo::keepLibVlcPicture(quint64 seek)
{
    if (seek != m_seek || m_seekStill)
        return;
    m_seekStill = true;
    if (showsLastSeekPlace()) {
        dropSeekPicture();
        return;
    }
    // the next picture libVLC hands over is told even when it looks like the one before
    m_sink->setTellRepeats(true);
}

bool VlcWidgetVideo::showSeekPicture(quint64 seek, const QImage& picture, qint64 pictureMs, PlaceCheck isPlace)
{
    if (seek != m_seek)
        return false;
    const bool painted = showsSeekPicture();
    m_seekAwaiting = false;
    m_seekHeld = QImage();
    m_seekPlace = std::move(isPlace);
    m_seekJudged = 0;
    if (picture.isNull() || showsLastSeekPlace() || m_sink->frameSize().isEmpty() || !m_player
        || m_player->state() != Vlc::Paused) {
        // libVLC's own picture, also in place of an earlier seek's stand-in
        m_seekPicture = QImage();
        m_seekPictureMs = -1;
        if (painted)
            update();
        return false;
    }
    m_seekPicture = picture;
    m_seekPictureMs = pictureMs;
    repaint(pictureRect()); // at once: the point of the stand-in is to be early
    return true;
}

void VlcWidgetVideo::dropSeekPicture()
{
    m_seekResumed = false;
    m_sink->setTellRepeats(false);
    const bool painted = showsSeekPicture();
    m_seekAwaiting = false;
    m_seekHeld = QImage();
    m_seekPicture = QImage();
    m_seekPictureMs = -1;
    if (painted)
        update();
}

void VlcWidgetVideo::watchShape()
{
    const Vlc::State state = m_player ? m_player->state() : Vlc::Idle;
    if (state == Vlc::Playing) {
        if (!m_shapeWatch.isActive())
            m_shapeWatch.start();
        return;
    }
    m_shapeWatch.stop();
    if (state == Vlc::Paused)
        refreshAspect();
}

void VlcWidgetVideo::playerStateChanged()
{
    watchShape();
    if (m_player && m_player->state() == Vlc::Paused)
        return;
    ++m_seek; // a stand-in still on its way is of a place the player has left
    // Played on after a paused seek whose place libVLC has not shown a picture of yet: its newest
    // picture is of the place paused at before the seek, or of another place it showed on its
    // way (the key frame before the place, or where it landed in a stream it seeks by bytes). The
    // seek's picture stays until libVLC's picture of the place, or one it began after the play,
    // comes.
    const QImage painted = seekPicture();
    if (!painted.isNull() && m_player && m_player->state() == Vlc::Playing && !m_sink->frameSize().isEmpty()
        && !landedAfter()) {
        m_sink->setTellRepeats(false);
        m_seekAwaiting = false;
        m_seekHeld = QImage();
        m_seekPicture = painted;
        m_seekResumed = true;
        m_resumeBegun = m_sink->picturesBegun();
        m_seekClock.start();
        return;
    }
    m_seekElsewhere = false;
    dropSeekPicture();
}

void VlcWidgetVideo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_sink->setShown(true);
}

void VlcWidgetVideo::hideEvent(QHideEvent* event)
{
    // also when the window is minimised (a spontaneous hide) or closed to the background
    QWidget::hideEvent(event);
    m_sink->setShown(false);
}

void VlcWidgetVideo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateOutputSize();
}

void VlcWidgetVideo::updateOutputSize()
{
    const QRect target = pictureRect();
    const qreal dpr = devicePixelRatioF();
    m_sink->setOutputSize(target.isEmpty() ? QSize()
                                           : QSize(qRound(target.width() * dpr), qRound(target.height() * dpr)));
    applySubtitleMargin();
}

bool VlcWidgetVideo::event(QEvent* event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "subtitle_bottom_margin")
        applySubtitleMargin();
    return done;
}

void VlcWidgetVideo::applySubtitleMargin()
{
    const int covered = qMax(0, property("subtitle_bottom_margin").toInt());
    const QRect picture = pictureRect();
    int margin = 0;
    if (covered > 0 && !picture.isEmpty() && !m_frameSize.isEmpty()) {
        // the rows of the picture under the strip, scaled to the decoded picture
        const int hidden = qMax(0, picture.bottom() + 1 - (height() - covered));
        margin = qMin(m_frameSize.height() / 2, hidden * m_frameSize.height() / picture.height());
    }
    if (margin == m_subtitleMargin || !m_player)
        return;
    if (m_player->video()->setSubtitleMargin(margin))
        m_subtitleMargin = margin;
}

bool VlcWidgetVideo::refreshAspect()
{
    const double aspect = m_player ? m_player->video()->displayAspect() : 0.0;
    if (std::abs(aspect - m_aspect) <= 1e-6 * qMax(1.0, aspect))
        return false;
    m_aspect = aspect;
    updateOutputSize();
    update();
    return true;
}

double VlcWidgetVideo::sourceAspect() const
{
    if (m_aspect > 0.0)
        return m_aspect;
    return m_frameSize.height() > 0 ? double(m_frameSize.width()) / m_frameSize.height() : 0.0;
}

QRect VlcWidgetVideo::pictureRect() const
{
    if (m_frameSize.isEmpty())
        return QRect();
    const QRect area = rect();
    if (m_ratio == Vlc::Ignore)
        return area;
    double aspect = FixedRatio(m_ratio);
    if (aspect <= 0.0)
        aspect = sourceAspect();
    if (aspect <= 0.0 || area.isEmpty())
        return area;
    int w = area.width();
    int h = qRound(w / aspect);
    if (h > area.height()) {
        h = area.height();
        w = qRound(h * aspect);
    }
    return QRect(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

void VlcWidgetVideo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QImage picture = m_sink->acquire();
    if (picture.isNull()) {
        m_seekPicture = QImage(); // stopped meanwhile
        m_seekPictureMs = -1;
        m_seekHeld = QImage();
    }
    const QImage seek = seekPicture();
    const bool standIn = !seek.isNull();
    if (standIn)
        picture = seek;
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QSize frame = m_sink->frameSize();
    if (frame != m_frameSize) {
        m_frameSize = frame;
        if (!refreshAspect())
            updateOutputSize();
    }
    const QRect target = pictureRect();
    const QRegion around = QRegion(rect()).subtracted(target);
    for (const QRect& r : around)
        painter.fillRect(r, Qt::black);
    const qreal dpr = devicePixelRatioF();
    if (picture.size() != QSize(qRound(target.width() * dpr), qRound(target.height() * dpr))) {
        // until the picture at this size comes (also when the aspect became known late)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!standIn)
            updateOutputSize();
    }
    painter.drawImage(target, picture);
}
