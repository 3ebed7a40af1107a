/*
 * Keeps a crop rectangle inside a picture while its position, size and aspect ratio are edited,
 * with the spin boxes as its store. Build has to come first, since the other methods use its
 * widgets unchecked, and SetVideoSize next, since edits yield no rectangle without a picture size.
 * The owner connects the widgets and calls RatioChanged, CropValueChanged, ClickedReset or
 * ClickedRotate. These work out a new rectangle, have SetCropSpinRect clamp it and announce the
 * result through EmitIfValid.
 */
#include "CropSettingBlock.h"

#include "ToolText.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>

namespace {

using ZvTool::ToolText;

QSpinBox* MakeSpin(QWidget* parent, const QString& name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QStringLiteral("spin_box"));
    spin->setSingleStep(1);
    spin->setMinimumHeight(24);
    spin->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(name, spin);
    label->setObjectName(QStringLiteral("label_gray"));
    label->setFixedHeight(24);
    label->move(8, 0);
    return spin;
}

QPushButton* MakeButton(QWidget* parent, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("button_cancel"));
    button->setFixedHeight(28);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return button;
}

// The null QRect that SetCropSpinRect returns without a picture size fails here, as does a
// rectangle with a side below 1.
bool IsValidRect(const QRect& r)
{
    return !r.isNull() && r.right() >= r.left() && r.bottom() >= r.top();
}

} // namespace

CropSettingBlock::CropSettingBlock(QObject* parent)
    : QObject(parent)
{
}

void CropSettingBlock::Build(QWidget* parent, QGridLayout* grid)
{
    auto* ratioLabel = new QLabel(ToolText("Aspect Ratio"), parent);
    ratioLabel->setObjectName(QStringLiteral("label_text"));
    m_ratioList = new QComboBox(parent);
    m_ratioList->setObjectName(QStringLiteral("combo_ratio"));
    m_ratioList->setMinimumHeight(28);
    m_ratioList->setItemDelegate(new QStyledItemDelegate(m_ratioList));
    m_ratioList->addItem(ToolText("Original"));
    m_ratioList->addItem(ToolText("Original (Rotated)"));
    // These take indexes 2 to 10, which puts Custom at 11 as kRatio_Custom states; a new entry has
    // to move that constant. Each ratio also has its transpose in the table, which ClickedRotate
    // searches for.
    const int ratios[][2] = {{1, 1}, {16, 9}, {9, 16}, {4, 5}, {5, 4}, {4, 3}, {3, 4}, {21, 9}, {9, 21}};
    for (const auto& r : ratios)
        m_ratioList->addItem(QStringLiteral("%1:%2").arg(r[0]).arg(r[1]), QSize(r[0], r[1]));
    m_ratioList->addItem(ToolText("Custom"));
    m_ratioList->setCurrentIndex(kRatio_Custom);

    m_xSpin = MakeSpin(parent, ToolText("X"));
    m_ySpin = MakeSpin(parent, ToolText("Y"));
    m_widthSpin = MakeSpin(parent, ToolText("Width"));
    m_heightSpin = MakeSpin(parent, ToolText("Height"));
    m_xSpin->setValue(0);
    m_ySpin->setValue(0);
    // Limits that hold until a picture size arrives. The least value of 1, kept by SetCropSpinRect
    // too, keeps the divisions in ClickedRotate clear of zero.
    for (QSpinBox* spin : {m_widthSpin, m_heightSpin}) {
        spin->setRange(1, 100);
        spin->setValue(100);
    }
    m_resetButton = MakeButton(parent, ToolText("Reset"));
    m_rotateButton = MakeButton(parent, ToolText("Rotate"));

    grid->addWidget(ratioLabel, 0, 0);
    grid->addWidget(m_ratioList, 0, 1);
    grid->addWidget(m_xSpin, 1, 0);
    grid->addWidget(m_ySpin, 1, 1);
    grid->addWidget(m_widthSpin, 2, 0);
    grid->addWidget(m_heightSpin, 2, 1);
    grid->addWidget(m_resetButton, 3, 0);
    grid->addWidget(m_rotateButton, 3, 1);
}

bool CropSettingBlock::HasVideoSize() const
{
    return m_videoSize.width() > 0 && m_videoSize.height() > 0;
}

void CropSettingBlock::SetVideoSize(const QSize& size)
{
    m_videoSize = size;
    // The entries need their new sizes before the rectangle is set, because SetCropSpinRect reads
    // the current entry. With 1:1 selected, a 1920x1080 picture starts with 1080x1080.
    m_ratioList->setItemData(kRatio_Original, size);
    m_ratioList->setItemData(kRatio_OriginalRotated, size.transposed());
    SetCropSpinRect(QRect(0, 0, size.width(), size.height()));
}

QSize CropSettingBlock::GetSelectedRatio() const
{
    const QVariant data = m_ratioList->currentData();
    return data.isValid() ? data.toSize() : QSize(-1, -1);
}

QRect CropSettingBlock::CalcRatioRect(const QSize& ratio) const
{
    const qint64 W = m_videoSize.width();
    const qint64 H = m_videoSize.height();
    const qint64 rw = ratio.width();
    const qint64 rh = ratio.height();
    if (rw <= 0 || rh <= 0 || W <= 0 || H <= 0)
        return QRect(0, 0, int(W), int(H));
    // Full width is tried first, then full height if that is too tall. For 4:3 in 1920x1080, h is
    // 1440, above 1080, so the result is 1440x1080 at (240, 0).
    qint64 w = W;
    qint64 h = W * rh / rw;
    if (h > H) {
        w = rw * H / rh;
        h = H;
    }
    return QRect(int((W - w) / 2), int((H - h) / 2), int(w), int(h));
}

QRect CropSettingBlock::SetCropSpinRect(const QRect& r)
{
    if (!HasVideoSize())
        return QRect();
    const int W = m_videoSize.width();
    const int H = m_videoSize.height();
    // The corner is settled first and the size gets the room left, so a rectangle over the edge is
    // cut, not moved: x 1800 with width 400 in a 1920 wide picture gives width 120.
    const int x = qBound(0, r.x(), W - 1);
    const int y = qBound(0, r.y(), H - 1);
    qint64 maxW = W - x;
    qint64 maxH = H - y;
    const QSize ratio = GetSelectedRatio();
    // A ratio shrinks the room to the largest area of that shape. From (960, 0) in 1920x1080 at
    // 16:9, t is 540, so maxH drops from 1080 to 540. Width and height are then clamped
    // separately, so the caller must pass a size already in the ratio.
    if (ratio.width() > 0 && ratio.height() > 0) {
        const qint64 t = maxW * ratio.height() / ratio.width();
        if (t > maxH)
            maxW = maxH * ratio.width() / ratio.height();
        else
            maxH = t;
    }
    // A ratio far from the room left can leave no whole pixel; one pixel stays the least.
    maxW = qMax<qint64>(maxW, 1);
    maxH = qMax<qint64>(maxH, 1);
    const int w = int(qBound<qint64>(1, r.width(), maxW));
    const int h = int(qBound<qint64>(1, r.height(), maxH));

    // setRange can change a value too, so the blocks come before it. Unblocked, valueChanged would
    // lead through the owner's slot back into CropValueChanged with the boxes half written.
    const QSignalBlocker bx(m_xSpin);
    const QSignalBlocker by(m_ySpin);
    const QSignalBlocker bw(m_widthSpin);
    const QSignalBlocker bh(m_heightSpin);
    // Ranges go before values: setValue clamps to the range in force, and an older, smaller one
    // would cut the new rectangle.
    m_xSpin->setRange(0, W - 1);
    m_ySpin->setRange(0, H - 1);
    m_widthSpin->setRange(1, int(maxW));
    m_heightSpin->setRange(1, int(maxH));
    m_xSpin->setValue(x);
    m_ySpin->setValue(y);
    m_widthSpin->setValue(w);
    m_heightSpin->setValue(h);
    return QRect(x, y, w, h);
}

QRect CropSettingBlock::CropRect() const
{
    return QRect(m_xSpin->value(), m_ySpin->value(), m_widthSpin->value(), m_heightSpin->value());
}

void CropSettingBlock::EmitIfValid(const QRect& rect)
{
    if (IsValidRect(rect))
        emit SignalCropRectChanged(rect);
}

void CropSettingBlock::RatioChanged()
{
    if (!HasVideoSize())
        return;
    const QSize ratio = GetSelectedRatio();
    // Without a ratio the lock is released and the rectangle stays as it is.
    if (ratio.width() <= 0) {
        emit SignalCropRatioChanged(ratio, false);
        return;
    }
    emit SignalCropRatioChanged(ratio, ratio.height() > 0);
    if (ratio.height() <= 0)
        return;
    EmitIfValid(SetCropSpinRect(CalcRatioRect(ratio)));
}

void CropSettingBlock::CropValueChanged(QObject* sender)
{
    qint64 w = m_widthSpin->value();
    qint64 h = m_heightSpin->value();
    const QSize ratio = GetSelectedRatio();
    if (ratio.width() > 0 && ratio.height() > 0) {
        // The edited side leads: at 16:9 a width of 640 gives height 360, and a height of 450
        // gives width 800. A change of X or Y takes the width as the leading side.
        if (sender == m_heightSpin)
            w = h * ratio.width() / ratio.height();
        else
            h = w * ratio.height() / ratio.width();
    }
    EmitIfValid(SetCropSpinRect(QRect(m_xSpin->value(), m_ySpin->value(), int(w), int(h))));
}

void CropSettingBlock::ClickedReset()
{
    if (!HasVideoSize())
        return;
    {
        // Blocked so that the index change does not run RatioChanged as well; its unlock signal is
        // emitted by hand below. Custom must be current before SetCropSpinRect, or the old ratio
        // would trim the full picture.
        const QSignalBlocker block(m_ratioList);
        m_ratioList->setCurrentIndex(kRatio_Custom);
    }
    emit SignalCropRatioChanged(QSize(-1, -1), false);
    EmitIfValid(SetCropSpinRect(QRect(0, 0, m_videoSize.width(), m_videoSize.height())));
}

void CropSettingBlock::ClickedRotate()
{
    if (!HasVideoSize())
        return;
    const int index = m_ratioList->currentIndex();
    if (index == kRatio_Original || index == kRatio_OriginalRotated) {
        // The list's index signal brings the owner to RatioChanged, which sets the rectangle.
        m_ratioList->setCurrentIndex(index == kRatio_Original ? kRatio_OriginalRotated : kRatio_Original);
        return;
    }
    const QSize ratio = GetSelectedRatio();
    if (ratio.width() > 0 && ratio.height() > 0) {
        // A listed ratio turns by selecting its transpose, 16:9 to 9:16, which gives the largest
        // centred rectangle and not the old one turned in place.
        const QSize turned = ratio.transposed();
        for (int i = 0; i < m_ratioList->count(); ++i) {
            const QVariant data = m_ratioList->itemData(i);
            if (!data.isValid() || data.toSize() != turned)
                continue;
            // 1:1 is its own transpose, and selecting the current index again emits no signal, so
            // RatioChanged is called directly.
            if (i == index)
                RatioChanged();
            else
                m_ratioList->setCurrentIndex(i);
            return;
        }
    }

    const qint64 W = m_videoSize.width();
    const qint64 H = m_videoSize.height();
    const qint64 cw = m_widthSpin->value();
    const qint64 ch = m_heightSpin->value();
    qint64 newW = ch;
    qint64 newH = cw;
    // If the swapped sides do not fit, the turned shape shrinks to the largest size that does. A
    // 1600x400 crop in 1920x1080 gives t = 7680, above 1080, so it becomes 270x1080.
    if (!(ch <= W && cw <= H)) {
        const qint64 t = cw * W / ch;
        if (t <= H) {
            newW = W;
            newH = t;
        } else {
            newW = ch * H / cw;
            newH = H;
        }
        newW = qMax<qint64>(newW, 1);
        newH = qMax<qint64>(newH, 1);
    }
    // The rectangle turns about its centre and is then pushed back inside. For the 1600x400 crop
    // at (100, 300), left is 765 and top is -40, raised to 0.
    qint64 left = m_xSpin->value() + cw / 2 - newW / 2;
    qint64 top = m_ySpin->value() + ch / 2 - newH / 2;
    left = qMax<qint64>(qMin(left, W - newW), 0);
    top = qMax<qint64>(qMin(top, H - newH), 0);
    EmitIfValid(SetCropSpinRect(QRect(int(left), int(top), int(newW), int(newH))));
}
