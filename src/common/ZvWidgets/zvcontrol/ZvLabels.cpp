/*
 * Adapts check boxes and labels to the space they get, and adds badge and click variants. The
 * wrapping check box rewrites its own text on each resize, so the stored text holds the line
 * breaks that its size hints then measure. The eliding label keeps its text whole and works out
 * the cut form while painting, so its getters lag behind setText() until the next paint. The badge
 * widgets create their dot in the constructor and later only switch its visibility.
 */
#include "ZvLabels.h"

#include "ZvDotBadge.h"
#include "ZvMenu.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

namespace ZvWidgets {

ZvCheckBox::ZvCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // By default a check box does not shrink below its size hint; Preferred lets a layout squeeze
    // it, which is when wrapping starts.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
    updateGeometry();
}

QSize ZvCheckBox::minimumSizeHint() const
{
    // The indicator alone: a plain, empty check box measured for the purpose.
    QCheckBox probe;
    return QSize(probe.minimumSizeHint().width(), sizeHint().height());
}

void ZvCheckBox::resizeEvent(QResizeEvent* event)
{
    const int textWidth =
        style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, text()).width();
    // With a hint of 120 and a text of 98, indicator and spacing take 22, so a box 80 wide wraps
    // at 58.
    const int decoration = sizeHint().width() - textWidth;
    wrapLines(event->size().width() - decoration);
    QCheckBox::resizeEvent(event);
}

void ZvCheckBox::wrapLines(int width)
{
    QString source = text();
    // Earlier breaks become spaces so that a wider box can join the lines again; breaks set by the
    // caller go too.
    source.replace(QChar('\n'), QChar(' '));
    source += QChar(' ');
    const QFontMetrics metrics(font());
    // At 10 pixels a character and a width of 50, "aa bb cc" becomes "aa bb" (50 still fits) and
    // "cc". A word wider than the width gets its own line, uncut.
    QString word, line, result;
    for (const QChar c : source) {
        word += c;
        if (!c.isSpace())
            continue;
        if (line.isEmpty()) {
            line += word;
        } else if (metrics.horizontalAdvance(line + word.trimmed()) > width) {
            result += line.trimmed() + QChar('\n');
            line = word;
        } else {
            line += word;
        }
        word.clear();
    }
    result += line.trimmed();
    const QString wrapped = result.trimmed();
    // A changed text can cause another layout pass and resize; skipping an equal one ends that
    // cycle.
    if (wrapped != text())
        setText(wrapped);
}

// ---------------------------------------------------------------------------------------------
ZvElidedLabel::ZvElidedLabel(QWidget* parent, Qt::WindowFlags f)
    : QLabel(parent, f)
{
    Init();
}

ZvElidedLabel::ZvElidedLabel(const QString& text, QWidget* parent, Qt::WindowFlags f)
    : QLabel(text, parent, f)
{
    Init();
}

void ZvElidedLabel::Init()
{
    // The text is painted as it stands: markup is shown, never interpreted.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The explicit minimum overrides the one derived from the text, so a layout may go narrower.
    setMinimumWidth(1);
}

void ZvElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect rect = contentsRect().adjusted(m, m, -m, -m);
    if (text() != m_cachedText || rect.width() != m_cachedWidth) {
        m_elidedText = fontMetrics().elidedText(text(), Qt::ElideRight, rect.width(), 0);
        m_elided = m_elidedText != text();
        m_cachedText = text();
        m_cachedWidth = rect.width();
    }
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, rect, int(alignment()), option.palette, isEnabled(),
                          m_elidedText, foregroundRole());
}

// ---------------------------------------------------------------------------------------------
ZvLabel::ZvLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ZvLabel::slotClicked()
{
}

void ZvLabel::mousePressEvent(QMouseEvent* event)
{
    emit clicked();
    QLabel::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------------
ZvDotCheckBox::ZvDotCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    InitView();
}

void ZvDotCheckBox::InitView()
{
    m_dot = Internal::AddDotBadge(this, QMargins(20, 10, 0, 0), QSize(4, 4));
}

void ZvDotCheckBox::SetDotVisible(bool visible)
{
    m_dot->setVisible(visible);
}

bool ZvDotCheckBox::IsDotVisible() const
{
    // Stays false while a parent is hidden, even after SetDotVisible(true).
    return m_dot->isVisible();
}

ZvDotLabel::ZvDotLabel(QWidget* parent)
    : QLabel(parent)
{
    InitView();
}

void ZvDotLabel::InitView()
{
    m_dot = Internal::AddDotBadge(this, QMargins(0, 2, 2, 0), QSize(8, 8));
}

void ZvDotLabel::SetDotVisible(bool visible)
{
    m_dot->setVisible(visible);
}

bool ZvDotLabel::IsDotVisible() const
{
    return m_dot->isVisible();
}

// ---------------------------------------------------------------------------------------------
ZvMenu::ZvMenu(QWidget* parent)
    : QMenu(parent)
{
}

} // namespace ZvWidgets
