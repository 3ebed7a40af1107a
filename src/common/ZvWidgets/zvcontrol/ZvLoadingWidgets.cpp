/*
 * Shows that work is in progress, with timers that are created on the first start and reused
 * afterwards. The bar moves a gradient stop a little on each tick and repaints. The frame label
 * puts one numbered picture after another into its own style sheet. The load box starts and stops
 * such a label and adds a one-shot timer that ends the display if StopLoad() is not called in
 * time.
 */
#include "ZvLoadingWidgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ZvWidgets {

ZvWaitingBar::ZvWaitingBar(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

ZvWaitingBar::~ZvWaitingBar()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
}

void ZvWaitingBar::setColor(const QColor& edge, const QColor& sweep)
{
    m_edgeColor = edge;
    m_sweepColor = sweep;
    update();
}

void ZvWaitingBar::setRoundness(double radius)
{
    m_roundness = std::max(0.0, radius);
    update();
}

void ZvWaitingBar::start()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(50);
        connect(m_timer, SIGNAL(timeout()), this, SLOT(SlotTimeout()));
    }
    show();
    // A second start() on a running bar lets the sweep go on from where it is.
    if (!m_timer->isActive()) {
        m_timer->start();
        m_position = 0.0;
    }
}

void ZvWaitingBar::stop()
{
    hide();
    if (m_timer && m_timer->isActive()) {
        m_timer->stop();
        m_position = 0.0;
    }
}

void ZvWaitingBar::SlotTimeout()
{
    // The float value lies slightly above 0.05, so the twentieth addition reaches 1.0 despite
    // rounding: 20 ticks of 50 ms make one sweep.
    m_position += double(0.05f);
    if (m_position >= 1.0)
        m_position = 0.0;
    update();
}

void ZvWaitingBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, height() / 2, width(), height() / 2);
    gradient.setColorAt(0, m_edgeColor);
    // At position 0 this replaces the edge stop set above, so a sweep begins with its own colour
    // at the left end.
    gradient.setColorAt(m_position, m_sweepColor);
    gradient.setColorAt(1, m_edgeColor);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), m_roundness, m_roundness,
                        Qt::AbsoluteSize);
    painter.fillPath(path, gradient);
    painter.end();
    QWidget::paintEvent(event);
}

// ---------------------------------------------------------------------------------------------
ZvGifLabel::ZvGifLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ZvGifLabel::SetGif(const QString& path, int step)
{
    m_gifPath = path;
    m_gifStep = step;
}

void ZvGifLabel::start()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, SIGNAL(timeout()), this, SLOT(slotTimeOut()));
    }
    if (m_timer->isActive())
        m_timer->stop();
    m_current = 1;
    // The default 12 frames take 12 * 84 = 1008 ms a round. The first picture comes with the first
    // tick, not at once.
    m_timer->start(84);
}

void ZvGifLabel::stop()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
}

bool ZvGifLabel::isRunning() const
{
    return m_timer && m_timer->isActive();
}

QString ZvGifLabel::FrameFile(int frame) const
{
    if (m_gifPath.isEmpty())
        return QString();
    // The path is joined as it stands and must bring its own trailing separator; frame 3 gives
    // "loading_03.png".
    return m_gifPath + QString("loading_%1.png").arg(frame, 2, 10, QChar('0'));
}

void ZvGifLabel::slotTimeOut()
{
    // Without a frame folder nothing is shown: a bare file name would be read from the
    // working folder.
    const QString file = FrameFile(m_current);
    const QString sheet = file.isEmpty() ? QString() : QString("border-image:url(%1);").arg(file);
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    // Frames 1..gifStep each show once per round.
    ++m_current;
    // A step count of 1 or less keeps the label on frame 1.
    if (m_current > m_gifStep)
        m_current = 1;
}

// ---------------------------------------------------------------------------------------------
ZvLoadBox::ZvLoadBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    InitView();
}

void ZvLoadBox::InitView()
{
    auto* layout = new QVBoxLayout(this);
    m_gifLabel = new ZvGifLabel(this);
    m_gifLabel->setFixedSize(32, 32);
    layout->addWidget(m_gifLabel, 0, Qt::AlignHCenter);
}

void ZvLoadBox::StartLoad(bool withMargin)
{
    if (withMargin) {
        setObjectName("mask_margin");
        // A new object name does not restyle a widget by itself; style rules that select by name
        // need this second polish.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
    m_gifLabel->start();
    if (!m_safetyTimer) {
        m_safetyTimer = new QTimer(this);
        connect(m_safetyTimer, &QTimer::timeout, this, [this] {
            hide();
            m_gifLabel->stop();
            m_safetyTimer->stop();
        });
    }
    if (m_safetyTimer->isActive())
        m_safetyTimer->stop();
    // Each StartLoad() begins the full three minutes again.
    m_safetyTimer->setSingleShot(true);
    m_safetyTimer->start(180000);
}

void ZvLoadBox::StopLoad()
{
    // The box stays visible; the caller hides it.
    m_gifLabel->stop();
    if (m_safetyTimer && m_safetyTimer->isActive())
        m_safetyTimer->stop();
}

void ZvLoadBox::AdjustParentSize()
{
    if (isVisible() && parentWidget())
        resize(parentWidget()->size());
}

} // namespace ZvWidgets
