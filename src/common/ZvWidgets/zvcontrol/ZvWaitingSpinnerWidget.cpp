/*
 * Draws a ring of lines and moves its brightest line round with a timer. Both constructors run
 * initialize, which sets the defaults, creates the timer and leaves the widget hidden. Between
 * start and stop the timer calls rotate, which advances m_currentCounter and asks for a repaint;
 * paintEvent then colours the lines by their distance behind that counter. The geometry setters
 * refresh the fixed size, while the speed and line count setters refresh the timer interval.
 */
#include "ZvWaitingSpinnerWidget.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ZvWidgets {

ZvWaitingSpinnerWidget::ZvWaitingSpinnerWidget(QWidget* parent, bool centerOnParent,
                                               bool disableParentWhenSpinning)
    : QWidget(parent)
    , m_centerOnParent(centerOnParent)
    , m_disableParentWhenSpinning(disableParentWhenSpinning)
{
    initialize();
}

ZvWaitingSpinnerWidget::ZvWaitingSpinnerWidget(Qt::WindowModality modality, QWidget* parent,
                                               bool centerOnParent,
                                               bool disableParentWhenSpinning)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_centerOnParent(centerOnParent)
    , m_disableParentWhenSpinning(disableParentWhenSpinning)
{
    initialize();
    // Qt applies a modality when a window is shown, so it is set here while initialize has left
    // the window hidden.
    setWindowModality(modality);
    // Before the native window exists, so that it is made with an alpha channel.
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZvWaitingSpinnerWidget::initialize()
{
    m_color = Qt::black;
    m_roundness = 100.0;
    m_minimumTrailOpacity = 3.141592653589793;
    m_trailFadePercentage = 80.0;
    m_revolutionsPerSecond = 1.5707963267948966;
    m_numberOfLines = 20;
    m_lineLength = 10;
    m_lineWidth = 2;
    m_innerRadius = 10;
    m_currentCounter = 0;
    m_isSpinning = false;

    // The timer must exist before updateTimer runs below. As a child of the widget it is deleted
    // with it.
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(rotate()));
    updateSize();
    updateTimer();
    // An explicit hide keeps a child spinner from appearing together with its parent; it waits for
    // start.
    hide();
}

void ZvWaitingSpinnerWidget::setColor(QColor color)
{
    m_color = color;
}

void ZvWaitingSpinnerWidget::setRoundness(double roundness)
{
    m_roundness = std::max(0.0, std::min(100.0, roundness));
}

void ZvWaitingSpinnerWidget::setMinimumTrailOpacity(double minimumTrailOpacity)
{
    m_minimumTrailOpacity = minimumTrailOpacity;
}

void ZvWaitingSpinnerWidget::setTrailFadePercentage(double trail)
{
    m_trailFadePercentage = trail;
}

void ZvWaitingSpinnerWidget::setRevolutionsPerSecond(double revolutionsPerSecond)
{
    // The negated test also turns away NaN, and it keeps the division in updateTimer from meeting
    // a zero speed.
    if (!(revolutionsPerSecond > 0.0))
        return;
    m_revolutionsPerSecond = revolutionsPerSecond;
    updateTimer();
}

void ZvWaitingSpinnerWidget::setNumberOfLines(int lines)
{
    if (lines <= 0)
        return;
    m_numberOfLines = lines;
    m_currentCounter = 0;
    updateTimer();
}

void ZvWaitingSpinnerWidget::setLineLength(int length)
{
    m_lineLength = length;
    updateSize();
}

void ZvWaitingSpinnerWidget::setLineWidth(int width)
{
    m_lineWidth = width;
    updateSize();
}

void ZvWaitingSpinnerWidget::setInnerRadius(int radius)
{
    m_innerRadius = radius;
    updateSize();
}

int ZvWaitingSpinnerWidget::timerInterval() const
{
    return m_timer->interval();
}

void ZvWaitingSpinnerWidget::updateSize()
{
    // The ring's outer radius doubled: with radius 10 and length 10 the widget is 40 pixels
    // square.
    const int size = (m_innerRadius + m_lineLength) * 2;
    setFixedSize(size, size);
}

void ZvWaitingSpinnerWidget::updateTimer()
{
    // Time per step, as one revolution takes one step per line: 20 lines at about 1.57 revolutions
    // give 31.8 ms, cut to 31. The upper cap keeps the conversion to int in range at very low
    // speeds.
    const double ms = 1000.0 / (m_numberOfLines * m_revolutionsPerSecond);
    // At least one millisecond: a zero interval would spin the event loop.
    m_timer->setInterval(std::max(1, int(std::min(ms, 1e9))));
}

void ZvWaitingSpinnerWidget::updatePosition()
{
    QWidget* parent = parentWidget();
    if (!parent || !m_centerOnParent)
        return;
    // In a 300 x 200 parent a 40 pixel spinner goes to (150 - 20, 100 - 20) = (130, 80).
    const QPoint local(parent->width() / 2 - width() / 2, parent->height() / 2 - height() / 2);
    // The window form lies over its parent on the screen, so it is placed in screen
    // coordinates; the child form in its parent's.
    move(isWindow() ? parent->mapToGlobal(local) : local);
}

void ZvWaitingSpinnerWidget::start()
{
    updatePosition();
    m_isSpinning = true;
    show();
    if (parentWidget() && m_disableParentWhenSpinning)
        parentWidget()->setEnabled(false);
    // A second start while running leaves the counter alone, so the animation does not jump.
    if (!m_timer->isActive()) {
        m_timer->start();
        m_currentCounter = 0;
    }
}

void ZvWaitingSpinnerWidget::stop()
{
    m_isSpinning = false;
    hide();
    if (parentWidget() && m_disableParentWhenSpinning)
        parentWidget()->setEnabled(true);
    if (m_timer->isActive()) {
        m_timer->stop();
        m_currentCounter = 0;
    }
}

void ZvWaitingSpinnerWidget::rotate()
{
    ++m_currentCounter;
    if (m_currentCounter >= m_numberOfLines)
        m_currentCounter = 0;
    update();
}

int ZvWaitingSpinnerWidget::lineCountDistanceFromPrimary(int current, int primary,
                                                         int totalNrOfLines) const
{
    int distance = primary - current;
    if (distance < 0)
        distance += totalNrOfLines;
    return distance;
}

QColor ZvWaitingSpinnerWidget::currentLineColor(int distance, int totalNrOfLines,
                                                double trailFadePerc, double minOpacity,
                                                QColor color) const
{
    if (distance == 0)
        return color;
    const double minAlphaF = minOpacity / 100.0;
    // Last distance that still fades; lines further back get the minimum opacity. For 20 lines and
    // 80 percent it is ceil(15.2) = 16.
    const int threshold = int(std::ceil((totalNrOfLines - 1) * trailFadePerc / 100.0));
    if (distance > threshold) {
        color.setAlphaF(minAlphaF);
    } else {
        const double alphaDiff = color.alphaF() - minAlphaF;
        // Dividing by threshold + 1 keeps the last fading line above the minimum: for an opaque
        // colour, a 3.14 percent minimum and threshold 16 the step is about 0.057, leaving about
        // 0.088 at distance 16.
        const double gradient = alphaDiff / double(threshold + 1);
        double resultAlpha = color.alphaF() - gradient * distance;
        resultAlpha = std::min(1.0, std::max(0.0, resultAlpha));
        color.setAlphaF(resultAlpha);
    }
    return color;
}

void ZvWaitingSpinnerWidget::paintEvent(QPaintEvent*)
{
    // Placing the widget again on a paint lets a running spinner follow a parent that was resized.
    updatePosition();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (m_currentCounter >= m_numberOfLines)
        m_currentCounter = 0;
    for (int i = 0; i < m_numberOfLines; ++i) {
        painter.save();
        painter.translate(m_innerRadius + m_lineLength, m_innerRadius + m_lineLength);
        painter.rotate(360.0 * i / m_numberOfLines);
        painter.translate(m_innerRadius, 0);
        const int distance = lineCountDistanceFromPrimary(i, m_currentCounter, m_numberOfLines);
        const QColor color = currentLineColor(distance, m_numberOfLines, m_trailFadePercentage,
                                              m_minimumTrailOpacity, m_color);
        painter.setBrush(color);
        // The rectangle starts half a line width above the axis so that the line is centred on it.
        // Relative radii are percentages, which is why setRoundness clamps to 100.
        painter.drawRoundedRect(QRect(0, -(m_lineWidth / 2), m_lineLength, m_lineWidth),
                                m_roundness, m_roundness, Qt::RelativeSize);
        painter.restore();
    }
}

} // namespace ZvWidgets
