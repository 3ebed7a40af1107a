/*
 * Paints playlist rows in a compact or a thumbnail layout and turns mouse events on a row into
 * play and close requests. The view's listMode selects the layout, and the hit rectangles and
 * painting must use matching offsets. Mouse events update the two button states and hoverRow,
 * which the whole delegate shares. A dataChanged for the row then leads to a repaint that reads
 * them. Type pictures and thumbnails go through a cache of scaled copies, so setIconPath has to
 * run before the built-in pictures can appear.
 */
#include "AVListDelegate.h"

#include "AVListModel.h"
#include "AVListView.h"
#include "ZvWidgetUtils.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Laid over the row's background, so its alpha of 50 out of 255 lets about a fifth of the colour
// through. It marks a thumbnail row whose state is not 0.
const QColor kPlayingFill(32, 184, 156, 50);
const QColor kDropColor(32, 184, 156);
// Scaled pictures kept for painting, in kilobytes.
constexpr int kScaledCacheKb = 16 * 1024;

// QRect built from two points includes both, so the width is r - l + 1: corners 12 and 27 span 16
// pixels.
QRect Corners(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

// The cache limit is in kilobytes, so ScaledPicture must give its costs in the same unit.
AVListDelegate::AVListDelegate(QObject* parent) : QStyledItemDelegate(parent), m_scaled(kScaledCacheKb)
{
}

// Tries the style object, then the option's widget, then the delegate's parent. The result can be
// null, and callers then use the thumbnail layout and draw no drop line.
const AVListView* AVListDelegate::viewOf(const QStyleOptionViewItem& option) const
{
    if (auto* view = qobject_cast<const AVListView*>(option.styleObject))
        return view;
    if (auto* view = qobject_cast<const AVListView*>(option.widget))
        return view;
    return qobject_cast<const AVListView*>(parent());
}

// File names are appended directly, so the path must already end with its separator. Pictures held
// as QImage are scaled through the cache, while those held as QPixmap are drawn straight into
// fixed rectangles.
void AVListDelegate::setIconPath(QString path)
{
    iconPath = path;
    auto pixmap = [&path](const char* name) { return QPixmap(path + QLatin1String(name)); };
    auto image = [&path](const char* name) { return QImage(path + QLatin1String(name)); };
    m_closeImage = pixmap("button_close.png");
    m_iconVideo = image("icon_video.png");
    m_listVideo = image("list_video.png");
    m_iconAudio = image("icon_audio.png");
    m_listAudio = image("list_audio.png");
    m_iconPlay = pixmap("icon_play.png");
    m_iconPlayHover = pixmap("icon_play_hover.png");
    m_listPlay = pixmap("list_play.png");
    m_listPlayHover = pixmap("list_play_hover.png");
    m_iconPause = pixmap("icon_pause.png");
    m_iconPauseHover = pixmap("icon_pause_hover.png");
    m_listPause = pixmap("list_pause.png");
    m_listPauseHover = pixmap("list_pause_hover.png");
    // Reloaded images get new cache keys, so the old scaled copies would only take up space.
    // Scaled thumbnails go too and are rebuilt at their next paint.
    m_scaled.clear();
}

QSize AVListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    const AVListView* view = viewOf(option);
    // These heights carry the fixed offsets used in painting and hit testing, so change them
    // together.
    return QSize(100, view && view->listMode ? 40 : 80);
}

// A 24 x 24 square that must match the background drawn in drawRowButtons. For a row whose right
// edge is 299 it covers x from 263 to 286.
QRect AVListDelegate::CloseButtonRect(const QRect& row, bool listMode)
{
    const int top = row.top() + (listMode ? 8 : 28);
    return Corners(row.right() - 36, top, row.right() - 13, top + 23);
}

QRect AVListDelegate::PlayButtonRect(const QRect& row, bool listMode)
{
    if (listMode)
        return Corners(row.left() + 12, row.top() + 12, row.left() + 27, row.top() + 27);
    // Centred on the 96 x 64 picture, which starts at left + 12 and top + 8: its middle is at 60,
    // 40, and so is that of this 32 pixel square.
    return Corners(row.left() + 44, row.top() + 24, row.left() + 75, row.top() + 55);
}

// Returns a pixmap sized in device pixels. A 1920 x 1080 image in a 96 x 64 frame fits as 96 x 54,
// and at a ratio of 1.5 becomes 144 x 81 pixels. A null image or empty frame gives a null pixmap.
QPixmap AVListDelegate::ScaledPicture(const QImage& image, const QSize& frame, qreal dpr) const
{
    if (image.isNull() || frame.isEmpty())
        return QPixmap();
    // Copies of one QImage share a cacheKey, so a thumbnail fetched anew from the model at each
    // paint still finds its scaled copy.
    const QString key = QStringLiteral("%1/%2x%3@%4")
                            .arg(image.cacheKey())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(qRound(dpr * 100));
    if (QPixmap* hit = m_scaled.object(key))
        return *hit;
    const QSize logical = image.size().scaled(frame, Qt::KeepAspectRatio);
    // A very flat or narrow image can round to zero on one side, and scaling to an empty size
    // would give a null image.
    const QSize device(qMax(1, qRound(logical.width() * dpr)), qMax(1, qRound(logical.height() * dpr)));
    // The device size already holds the proportions, so the scaling must hit it exactly; keeping
    // the ratio again could lose a pixel to rounding.
    QPixmap pixmap = QPixmap::fromImage(image.size() == device
                                            ? image
                                            : image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    // Four bytes a pixel, in kilobytes: 144 x 81 costs 45. The minimum of 1 keeps tiny pictures
    // from counting as free.
    const int cost = qMax(1, device.width() * device.height() * 4 / 1024);
    // The cache owns the new pixmap and may delete it at once if it exceeds the limit, so the
    // local copy is returned and not the inserted pointer.
    m_scaled.insert(key, new QPixmap(pixmap), cost);
    return pixmap;
}

// Centres the fitted picture in the frame: 96 x 54 in 96 x 64 starts 5 pixels down. The target is
// in logical units, so the device pixels of the scaled copy map one to one.
void AVListDelegate::drawPicture(QPainter* painter, const QImage& image, const QRect& frame) const
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = ScaledPicture(image, frame.size(), dpr);
    if (pixmap.isNull())
        return;
    const QSize logical = image.size().scaled(frame.size(), Qt::KeepAspectRatio);
    const QPoint at(frame.left() + (frame.width() - logical.width()) / 2,
                    frame.top() + (frame.height() - logical.height()) / 2);
    painter->drawPixmap(QRect(at, logical), pixmap);
}

void AVListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    // The base class paints first, so the row's own content lies on top of the style's background.
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    const AVListView* view = viewOf(option);
    const bool listMode = view && view->listMode;
    const int state = index.data(AVListModel::StateRole).toInt();
    const QVariantMap info = index.data(AVListModel::InfoRole).toMap();
    // Without info only the base painting remains. The restore here balances the save above, as
    // each way out after the save must.
    if (info.isEmpty()) {
        painter->restore();
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setFont(option.font);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool isVideo = info.value(QStringLiteral("is_video")).toBool();
    const bool valid = info.value(QStringLiteral("valid")).toBool();
    const bool isUrl = info.value(QStringLiteral("is_url")).toBool();
    const QString name = AVListModel::DisplayName(info);
    // Addresses of one server differ at their end: cut them in the middle.
    const Qt::TextElideMode elide = isUrl ? Qt::ElideMiddle : Qt::ElideRight;
    const QPen namePen(state != 0 ? selectColor : deepColor);
    const QRect r = option.rect;
    const int L = r.left(), T = r.top(), R = r.right();
    QFont small = option.font;
    small.setPixelSize(11);
    const QString invalidText = QCoreApplication::translate("MainTranslate", "Invalid");

    if (listMode) {
        // On hover the play or pause picture takes this same 16 pixel square, so the type icon
        // gives way.
        if (!hovered) {
            const QImage& icon = isVideo ? m_iconVideo : m_iconAudio;
            if (!icon.isNull())
                drawPicture(painter, icon, QRect(L + 12, T + 12, 16, 16));
        }
        const QRect nameRect = Corners(L + 39, T + 10, R - 82, T + 29);
        painter->setPen(namePen);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(name, elide, nameRect.width()));
        painter->setPen(Qt::NoPen);
        drawListButton(painter, option, index, state);
        // The close button overlaps this text area on hover. An invalid entry shows the invalid
        // text in place of its duration.
        if (!hovered) {
            painter->setFont(small);
            painter->setPen(lightColor);
            painter->drawText(Corners(R - 70, T + 10, R - 12, T + 29), Qt::AlignRight | Qt::AlignVCenter,
                              valid ? info.value(QStringLiteral("duration_string")).toString() : invalidText);
        }
    } else {
        if (state != 0)
            painter->fillRect(r, kPlayingFill);
        const QRect frame(L + 12, T + 8, 96, 64);
        // The type picture is used only while info has no thumbnail key.
        QImage picture = isVideo ? m_listVideo : m_listAudio;
        const auto thumb = info.constFind(QStringLiteral("thumbnail"));
        if (thumb != info.constEnd())
            picture = thumb.value().value<QImage>();
        if (!picture.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->fillRect(frame, backColor);
            drawPicture(painter, picture, frame);
        }
        const QRect nameRect = Corners(L + 119, T + 8, R - 36, T + 45);
        painter->setPen(namePen);
        // The name is cut to about two lines' width before it is wrapped. With row edges 0 and 299
        // the rectangle runs from 119 to 263, giving 2 * 144 - 10 = 278 pixels.
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          painter->fontMetrics().elidedText(name, elide, 2 * (nameRect.right() - nameRect.left()) - 10));
        const QRect durationRect = Corners(L + 119, T + 54, R - 12, T + 69);
        painter->setFont(small);
        painter->setPen(state != 0 ? selectColor : lightColor);
        painter->drawText(durationRect, Qt::AlignLeft | Qt::AlignVCenter,
                          info.value(QStringLiteral("duration_string")).toString());
        if (!valid && !hovered) {
            painter->setPen(lightColor);
            painter->drawText(durationRect, Qt::AlignRight | Qt::AlignVCenter, invalidText);
        }
        painter->setPen(Qt::NoPen);
        drawIconButton(painter, option, index, state);
    }
    // Drawn last so that the row's fill and pictures cannot cover the line.
    drawDropIndicator(painter, option, index);
    painter->restore();
}

void AVListDelegate::drawDropIndicator(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const AVListView* view = viewOf(option);
    if (!view || !view->isDragging() || view->getDropRow() != index.row())
        return;
    const QRect r = option.rect;
    // The line is two pixels high and straddles the row's edge. Where rows touch, "after row 3"
    // and "before row 4" therefore fall on the same pixels.
    const int top = view->isDropBefore() ? r.top() - 1 : r.bottom();
    painter->fillRect(QRect(r.left(), top, r.width(), 2), kDropColor);
}

void AVListDelegate::drawListButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    int state) const
{
    const QRect r = option.rect;
    drawRowButtons(painter, option, index, state, r.top() + 8, QRect(r.left() + 12, r.top() + 12, 16, 16),
                   {&m_iconPlay, &m_iconPlayHover, &m_iconPause, &m_iconPauseHover});
}

void AVListDelegate::drawIconButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    int state) const
{
    const QRect r = option.rect;
    drawRowButtons(painter, option, index, state, r.top() + 28, QRect(r.left() + 44, r.top() + 24, 32, 32),
                   {&m_listPlay, &m_listPlayHover, &m_listPause, &m_listPauseHover});
}

// Draws nothing unless the style marks the row as hovered. The callers supply the offsets of their
// layout, which must agree with CloseButtonRect and PlayButtonRect.
void AVListDelegate::drawRowButtons(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    int state, int closeTop, const QRect& playRect, const PlayPictures& pictures) const
{
    if (!(option.state & QStyle::State_MouseOver))
        return;
    const QRect r = option.rect;
    // The button states belong to the delegate and not to a row, so they count only for the row
    // that last reported a change.
    const bool mine = hoverRow == index.row();
    if (mine && closeButtonState != QStyle::State_Enabled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(closeButtonState == QStyle::State_Sunken ? pressedColor : hoverColor);
        painter->drawRoundedRect(QRect(r.right() - 36, closeTop, 24, 24), 4, 4);
    }
    if (!m_closeImage.isNull())
        painter->drawPixmap(QRect(r.right() - 32, closeTop + 4, 16, 16), m_closeImage);
    const bool hot = mine && playButtonState == QStyle::State_MouseOver;
    const QPixmap* image = nullptr;
    // State 1 offers pause, 0 and 2 offer play, and any other value leaves the picture out.
    if (state == 1)
        image = hot ? pictures.pauseHover : pictures.pause;
    else if (state == 0 || state == 2)
        image = hot ? pictures.playHover : pictures.play;
    if (image && !image->isNull())
        painter->drawPixmap(playRect, *image);
}

// The event must be a mouse event, since it is cast unchecked; editorEvent filters the types
// first. Returns true while the pointer is on a button, even if its state stays the same, and once
// more when it leaves.
bool AVListDelegate::updateButtonState(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = ZvWidgets::ZvWidgetUtils::MouseEventPos(mouse);
    const AVListView* view = viewOf(option);
    const bool listMode = view && view->listMode;
    bool changed = false;
    auto treat = [&](const QRect& hit, int& buttonState, bool close) {
        if (hit.contains(pos)) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                buttonState = QStyle::State_Sunken;
                // The request goes out on the press, not on the release. A press without the left
                // button changes the state but sends no signal.
                if (mouse->buttons() & Qt::LeftButton) {
                    if (close)
                        emit SignalClickedClose(index);
                    else
                        emit SignalClickedPlay(index);
                }
                break;
            case QEvent::MouseButtonRelease:
                buttonState = QStyle::State_Raised;
                break;
            default:
                buttonState = QStyle::State_MouseOver;
                break;
            }
            changed = true;
        } else if (buttonState != QStyle::State_Enabled) {
            buttonState = QStyle::State_Enabled;
            changed = true;
        }
    };
    // Both calls must run: when the pointer moves from one button to the other, one call resets
    // the old state and the other sets the new one.
    treat(CloseButtonRect(option.rect, listMode), closeButtonState, true);
    treat(PlayButtonRect(option.rect, listMode), playButtonState, false);
    return changed;
}

bool AVListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (index.isValid()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseMove)) {
        // The signal makes the view repaint the row with the new button states; the empty role
        // list means that any role may have changed.
        if (updateButtonState(event, option, index)) {
            if (model)
                emit model->dataChanged(index, index, QVector<int>());
            hoverRow = index.row();
        }
    }
    // The event goes on to the base class even when a button was hit, and the base class decides
    // whether it counts as handled.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
