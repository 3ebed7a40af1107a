// The layout and colours of ZvToast: its size from its texts, icon and close button within
// its minimum and maximum size, and where each part sits.

#include "ZvToast.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace ZvWidgets {

namespace {

// Width and height of a string; an empty one measures 0 high.
QSize Measure(const QFont& font, const QString& text)
{
    // Measures the string on one line, without wrapping.
    const QRect r = QFontMetrics(font).boundingRect(text);
    return QSize(r.width(), text.isEmpty() ? 0 : r.height());
}

// Size of the text wrapped at the given width. The rectangle's height of 0 does not limit the
// result, and the returned width is what the lines really take: less than asked for when they
// break early, more when a single word is wider.
QSize MeasureWrapped(const QFont& font, const QString& text, int width)
{
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
    return QSize(r.width(), text.isEmpty() ? 0 : r.height());
}

} // namespace

// Writes the stored colours and the radius into the widgets' style sheets. QColor::name() yields
// only red, green and blue, so an alpha value in the background, title, text or separator colour
// has no effect.
void ZvToast::updateStylesheet()
{
    m_notification->setStyleSheet(QStringLiteral("background: %1;border-radius: %2px; ")
                                      .arg(m_backgroundColor.name())
                                      .arg(m_borderRadius));
    // Same colour as the filled part but at alpha 100 of 255, so the elapsed share of the bar
    // stays faintly visible.
    m_durationBar->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 100);border-radius: %4px;")
                                     .arg(m_durationBarColor.red())
                                     .arg(m_durationBarColor.green())
                                     .arg(m_durationBarColor.blue())
                                     .arg(m_borderRadius));
    // The right corner is rounded only for a duration of 0, when the filled part stays at full
    // width. With a time limit its right end moves inwards and is kept square.
    m_durationBarChunk->setStyleSheet(
        QStringLiteral("background: rgba(%1, %2, %3, 255);border-bottom-left-radius: %4px; "
                       "border-bottom-right-radius: %5px;")
            .arg(m_durationBarColor.red())
            .arg(m_durationBarColor.green())
            .arg(m_durationBarColor.blue())
            .arg(m_borderRadius)
            .arg(m_duration != 0 ? 0 : m_borderRadius));
    m_iconSeparator->setStyleSheet(QStringLiteral("background: %1;").arg(m_iconSeparatorColor.name()));
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_titleColor.name()));
    m_textLabel->setStyleSheet(QStringLiteral("color: %1;").arg(m_textColor.name()));
}

// Works in a fixed order: measure the texts, sum up the sections, wrap if too wide, rewrap or
// stretch if too low, cut if too high, and only then place the widgets. Each step uses the sizes
// the previous one left, so the steps cannot be swapped.
void ZvToast::setupUI()
{
    // The colour and radius setters only store their values; this call brings them to the widgets.
    updateStylesheet();

    // The toast, left to right: its margin, the icon section (the icon within its own margins,
    // then the separator, all within the section's margins), the text section (title over
    // text), the close button section, the margin. The duration bar runs along the bottom.
    const QMargins& margins = m_margins;
    const QMargins& iconMargins = m_iconMargins;
    const QMargins& iconSectionMargins = m_iconSectionMargins;
    const QMargins& textSectionMargins = m_textSectionMargins;
    const QMargins& closeButtonMargins = m_closeButtonMargins;
    // Both bounds are read before QWidget::setFixedSize further down overwrites them with the
    // window size.
    const QSize minSize = minimumSize();
    const QSize maxSize = maximumSize();
    const bool hasTitle = !m_title.isEmpty();
    const bool hasText = !m_text.isEmpty();

    const QSize titleSize = Measure(m_titleFont, m_title);
    const QSize textSize = Measure(m_textFont, m_text);
    // The extra pixel keeps a label from being exactly as narrow as its measured text.
    int titleWidth = titleSize.width() + 1;
    int textWidth = textSize.width() + 1;
    int titleHeight = titleSize.height();
    int textHeight = textSize.height();

    const int titleTextSpacing = (hasTitle && hasText) ? m_textSectionSpacing : 0;
    // 0 for a hidden bar, so the sums and positions below need no separate case for it.
    const int durationBarHeight = m_showDurationBar ? m_durationBarContainer->height() : 0;
    // Already 0 when the separator is switched off; the section's margins around it still count.
    const int separatorWidth = m_iconSeparator->width();
    const int iconWidth = m_iconSize.width();
    const int iconHeight = m_iconSize.height();

    int textSectionHeight =
        textSectionMargins.top() + titleHeight + titleTextSpacing + textHeight + textSectionMargins.bottom();
    int iconSectionWidth = 0;
    int iconSectionHeight = 0;
    if (m_showIcon) {
        // With the default margins, an 18 pixel icon and a 2 pixel separator this is 18 + 15 + 2 +
        // 15 = 50.
        iconSectionWidth = iconMargins.left() + iconWidth + iconMargins.right() + iconSectionMargins.left()
            + separatorWidth + iconSectionMargins.right();
        iconSectionHeight = iconSectionMargins.top() + iconMargins.top() + iconHeight + iconMargins.bottom()
            + iconSectionMargins.bottom();
    }
    int closeSectionWidth = 0;
    // Can be negative: the default margins give -16 without a button. The maximum taken below lets
    // the taller text or icon section decide instead.
    int closeSectionHeight = closeButtonMargins.top() + closeButtonMargins.bottom();
    if (m_showCloseButton) {
        closeSectionWidth = closeButtonMargins.left() + m_closeButtonSize.width() + closeButtonMargins.right();
        closeSectionHeight = closeButtonMargins.top() + m_closeButtonSize.height() + closeButtonMargins.bottom();
    }

    const int widestText = qMax(titleWidth, textWidth);
    // With the defaults, an icon section of 50 and a widest text of 200 this is 20 + 50 + 200 + 15
    // + 24 + 10 = 319.
    int width = margins.left() + iconSectionWidth + textSectionMargins.left() + widestText
        + textSectionMargins.right() + closeSectionWidth + margins.right();
    // The sections stand side by side, so the tallest one decides. A title of 16 and a text of 14
    // give 16 + 8 + 14 = 38, and 74 with the margins of 18.
    int height = margins.top() + qMax(textSectionHeight, qMax(iconSectionHeight, closeSectionHeight)) + margins.bottom();

    if (maxSize.width() < width) {
        // Too wide: both texts wrap within the room left beside the icon and the button.
        const int titleRoom = maxSize.width() - width + widestText;
        // With a maximum of 250, a width of 319 and a widest text of 200, the title gets 250 - 319
        // + 200 = 131. When the fixed parts leave no room at all, the measured width is kept so
        // the label never gets a zero or negative one.
        if (titleRoom >= 1)
            titleWidth = titleRoom;
        const int textRoom = maxSize.width() - width + qMax(textWidth, titleWidth);
        if (textRoom >= 1)
            textWidth = textRoom;
        // Wrapping has to be on before heightForWidth is asked, because that is what makes the
        // label's height depend on the width.
        m_titleLabel->setWordWrap(true);
        m_textLabel->setWordWrap(true);
        m_titleLabel->setMinimumWidth(titleWidth);
        m_textLabel->setMinimumWidth(textWidth);
        // An empty title or text keeps its height of 0 and is not asked for a line height.
        if (hasTitle)
            titleHeight = m_titleLabel->heightForWidth(titleWidth);
        if (hasText)
            textHeight = m_textLabel->heightForWidth(textWidth);
        m_titleLabel->setFixedSize(titleWidth, titleHeight);
        m_textLabel->setFixedSize(textWidth, textHeight);
        width = maxSize.width();
        textSectionHeight =
            textSectionMargins.top() + titleHeight + titleTextSpacing + textHeight + textSectionMargins.bottom();
        height = margins.top() + qMax(textSectionHeight, qMax(iconSectionHeight, closeSectionHeight))
            + margins.bottom();
    }

    // Added after the wrapping step, which recomputes the height from the sections alone.
    height += durationBarHeight;

    // Added above the content when the toast is stretched to its minimum height.
    int stretchTop = 0;
    if (height < minSize.height()) {
        // Too short: the texts wrap at the narrowest width that still fills the height.
        m_titleLabel->setWordWrap(true);
        m_textLabel->setWordWrap(true);
        // An empty rectangle forces a break at every opportunity, so the resulting width is that
        // of the longest unbreakable piece in either text.
        const int narrowestWidth = qMax(
            QFontMetrics(m_titleFont).boundingRect(QRect(), Qt::TextWordWrap, m_title).width(),
            QFontMetrics(m_textFont).boundingRect(QRect(), Qt::TextWordWrap, m_text).width());
        struct Wrapped
        {
            int titleWidth = 0;
            int titleHeight = 0;
            int textWidth = 0;
            int textHeight = 0;
            int textSectionHeight = 0;
            int height = 0;
        };
        // Lays both texts out at one trial width and returns the sizes without touching the
        // widgets. The height includes the duration bar, so it can be compared directly with the
        // minimum.
        auto wrapAt = [&](int wrapWidth) {
            Wrapped wrapped;
            const QSize title = MeasureWrapped(m_titleFont, m_title, wrapWidth);
            const QSize text = MeasureWrapped(m_textFont, m_text, wrapWidth);
            wrapped.titleWidth = title.width();
            wrapped.textWidth = text.width();
            wrapped.titleHeight = title.height();
            wrapped.textHeight = text.height();
            wrapped.textSectionHeight = textSectionMargins.top() + wrapped.titleHeight + titleTextSpacing
                + wrapped.textHeight + textSectionMargins.bottom();
            wrapped.height = margins.top() + durationBarHeight
                + qMax(wrapped.textSectionHeight, qMax(iconSectionHeight, closeSectionHeight)) + margins.bottom();
            return wrapped;
        };
        // Fallback when even the narrowest and tallest wrapping stays below the minimum height;
        // the loop then ends at its first step.
        Wrapped best = wrapAt(narrowestWidth);
        // Goes from narrow to wide, and the texts get lower on the way. The last width whose
        // height still reaches the minimum is kept; the first one below it ends the search.
        for (int wrapWidth = narrowestWidth; wrapWidth <= width; ++wrapWidth) {
            const Wrapped next = wrapAt(wrapWidth);
            if (next.height < minSize.height())
                break;
            best = next;
        }
        titleWidth = best.titleWidth;
        textWidth = best.textWidth;
        titleHeight = best.titleHeight;
        textHeight = best.textHeight;
        textSectionHeight = best.textSectionHeight;
        height = best.height;
        // The rewrapped texts are usually narrower, so the width is summed up again; the minimum
        // width is applied afterwards.
        width = margins.left() + iconSectionWidth + textSectionMargins.left() + qMax(titleWidth, textWidth)
            + textSectionMargins.right() + closeSectionWidth + margins.right();
        if (height < minSize.height()) {
            // Half of the missing height goes above the content: 60 pixels of height with a
            // minimum of 100 give 20.
            stretchTop = (minSize.height() - height) / 2;
            height = minSize.height();
        }
    }

    width = qMax(width, minSize.width());
    // Taken off the top when the toast is cut to its maximum height.
    int cutTop = 0;
    if (height > maxSize.height()) {
        // Half of the excess is lost at the top and the rest at the bottom: a height of 120 with a
        // maximum of 100 shifts the content up by 10.
        cutTop = (height - maxSize.height()) / 2;
        height = maxSize.height();
    }

    for (int layer = 1; layer <= 5; ++layer) {
        // Each layer is 2 pixels smaller than the one before and starts 1 pixel further in. Layer
        // 1 is 10 larger than the notification and sits at 0; layer 5 is 2 larger and sits at 4.
        m_dropShadowLayers[layer - 1]->setFixedSize(width + 12 - 2 * layer, height + 12 - 2 * layer);
        m_dropShadowLayers[layer - 1]->move(layer - 1, layer - 1);
    }
    // The window includes the shadow: a notification of 319 by 79 needs 329 by 89.
    QWidget::setFixedSize(width + 2 * sc_dropShadowSize, height + 2 * sc_dropShadowSize);
    m_notification->setFixedSize(width, height);
    m_notification->move(sc_dropShadowSize, sc_dropShadowSize);
    // Keeps the notification above the shadow layers, which cover the same area.
    m_notification->raise();
    const int contentHeight = qMax(textSectionHeight, qMax(iconSectionHeight, closeSectionHeight));

    if (m_showIcon) {
        m_iconWidget->show();
        m_iconSeparator->show();
        // Centres the icon section against the tallest section. With the default margins, a
        // content height of 38 and an 18 pixel icon, y is (38 - 18) / 2 + 18 = 28 when nothing is
        // cut.
        m_iconWidget->move(margins.left() + iconSectionMargins.left() + iconMargins.left(),
                           (contentHeight - iconSectionHeight) / 2 + iconSectionMargins.top() + margins.top()
                               + iconMargins.top() - cutTop);
        // The separator is as long as the text section, whatever the icon's height.
        m_iconSeparator->setFixedHeight(textSectionHeight);
        m_iconSeparator->move(margins.left() + iconSectionMargins.left() + iconMargins.left() + iconWidth
                                  + iconMargins.right(),
                              iconSectionMargins.top() + margins.top() + stretchTop - cutTop);
    } else {
        m_iconWidget->hide();
        m_iconSeparator->hide();
    }

    // Both labels get the wider of the two widths, which replaces any size set in the wrapping
    // step.
    const int labelWidth = qMax(titleWidth, textWidth);
    m_titleLabel->setFixedSize(labelWidth, titleHeight);
    m_textLabel->setFixedSize(labelWidth, textHeight);
    // With the default margins the texts start at 20 without an icon and at 20 + 50 = 70 with one
    // and its separator.
    const int labelX = m_showIcon ? margins.left() + iconSectionMargins.left() + iconMargins.left() + iconWidth
            + iconMargins.right() + separatorWidth + iconSectionMargins.right() + textSectionMargins.left()
                                  : margins.left() + textSectionMargins.left();
    int titleY = (contentHeight - textSectionHeight) / 2 + textSectionMargins.top() + margins.top() + stretchTop - cutTop;
    int textY = titleY + titleHeight + titleTextSpacing;
    // A lone title or text is centred in the whole height above the bar, without regard to margins
    // or shifts. A height of 55, a text of 14 and a bar of 5 give (55 - 19) / 2 = 18.
    if (!hasTitle && hasText)
        textY = (height - (textHeight + durationBarHeight)) / 2;
    else if (hasTitle && !hasText)
        titleY = (height - (titleHeight + durationBarHeight)) / 2;
    m_titleLabel->move(labelX, titleY);
    m_textLabel->move(labelX, textY);

    if (m_showCloseButton) {
        m_closeButton->show();
        const int buttonWidth = m_closeButtonSize.width();
        const int buttonHeight = m_closeButtonSize.height();
        // Counted from the right edge, so the button stays in place when the minimum width leaves
        // spare room: 319 - (0 + 24 + 10) = 285.
        const int buttonX = width - (closeButtonMargins.right() + buttonWidth + margins.right());
        switch (m_closeButtonAlignment) {
        case ToastButtonAlignment::Top:
            m_closeButton->move(buttonX, closeButtonMargins.top() + margins.top());
            break;
        case ToastButtonAlignment::Middle:
            m_closeButton->move(buttonX, (height - (buttonHeight + durationBarHeight)) / 2);
            break;
        case ToastButtonAlignment::Bottom:
            // Mirrors the top placement above the duration bar. With the default margins, a height
            // of 79 and a bar of 5, y is 79 - (24 + 5 - 8 + 18) = 40, which leaves 10 pixels
            // between button and bar.
            m_closeButton->move(buttonX,
                                height - (buttonHeight + durationBarHeight + closeButtonMargins.bottom() + margins.bottom()));
            break;
        default:
            break;
        }
    } else {
        m_closeButton->hide();
    }

    if (m_showDurationBar) {
        m_durationBarContainer->show();
        m_durationBarContainer->setFixedWidth(width);
        m_durationBarContainer->move(0, height - durationBarHeight);
        m_durationBar->setFixedWidth(width);
        // Back to full width; any shrinking starts from here.
        m_durationBarChunk->setFixedWidth(width);
    } else {
        m_durationBarContainer->hide();
    }
}

} // namespace ZvWidgets
