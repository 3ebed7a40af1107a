/*
 * Shows self-deleting toast windows stacked in numbered slots. show() lists the toast, places it
 * and starts the fade-in and the timer; the timeout runs hideAnimation(), and the end of that fade
 * calls hide(), which unlists the toast, schedules its deletion and moves the others up. All
 * toasts share the static list, its count and the timeout, so the list and the count must change
 * together. One animation object drives both fades, and m_popupOpacity tells hide() which of them
 * has ended.
 */
#include "ZvSimpleToast.h"

#include "ZvFloatingWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace ZvWidgets {

unsigned int ZvSimpleToast::TIMEOUT = 2000;
// Equals the size of vectorToastr outside the methods that update both. show() uses it as the slot
// of the newest toast.
int ZvSimpleToast::COUNT_TOASTR = 0;
std::vector<ZvSimpleToast*> ZvSimpleToast::vectorToastr;

namespace {

// Indexed by TOASTR_STYLE, so the order must match the enum, as with m_styleColors.
const char* const kStyleIcons[] = {":/message.png", ":/check.png", ":/warning.png", ":/info.png",
                                   ":/shield.png"};

} // namespace

ZvSimpleToast::ZvSimpleToast(QWidget* parent) : QFrame(parent)
{
    m_styleColors[MESSAGE] = QColor(0, 0, 0, 200);
    m_styleColors[SUCCESS] = QColor(117, 182, 117, 200);
    m_styleColors[WARNING] = QColor(249, 171, 53, 200);
    m_styleColors[INFORMATION] = QColor(88, 173, 196, 200);
    m_styleColors[ERROR] = QColor(203, 94, 89, 200);

    setupUi();

    // Translucency is chosen when the native window is made, so it is set before.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Placed by the program: a position the window system reports wrongly is set right.
    Internal::KeepPlacement(this);

    m_textLabel->setStyleSheet(textStyle(m_textColor));

    m_animation.setTargetObject(this);
    // The name must match the Q_PROPERTY, since the animation reaches setPopupOpacity() through
    // it.
    m_animation.setPropertyName("popupOpacity");
    // finished comes when a fade runs to its end, not on stop(), so restarting the animation
    // doesn't trigger hide().
    connect(&m_animation, &QPropertyAnimation::finished, this, &ZvSimpleToast::hide);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ZvSimpleToast::hideAnimation);
}

ZvSimpleToast::~ZvSimpleToast()
{
    // A toast destroyed before its own closing (with its parent, say) leaves the stack too.
    auto it = std::find(vectorToastr.begin(), vectorToastr.end(), this);
    // After a normal hide() the toast is already unlisted, so this block is skipped and the count
    // isn't lowered twice.
    if (it != vectorToastr.end()) {
        vectorToastr.erase(it);
        --COUNT_TOASTR;
        for (int i = 0; i < int(vectorToastr.size()); ++i)
            vectorToastr[size_t(i)]->shiftOrientation(i);
    }
}

void ZvSimpleToast::setupUi()
{
    QFrame::setFixedSize(180, 56);
    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->setSpacing(8);
    layout->setContentsMargins(10, 10, 10, 10);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setFixedSize(50, 50);
    m_iconLabel->setScaledContents(false);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
}

QString ZvSimpleToast::textStyle(const QString& color)
{
    return QStringLiteral("QLabel {font: 600 10pt 'Segoe UI Semibold'; color: %1}").arg(color);
}

void ZvSimpleToast::setText(const QString& text)
{
    m_textLabel->setText(text);
}

void ZvSimpleToast::setIcon(const QPixmap& icon)
{
    m_iconLabel->show();
    m_iconLabel->setPixmap(icon);
    // Undoes the false set in setupUi(), so a pixmap of any size is fitted to the 50 x 50 label.
    m_iconLabel->setScaledContents(true);
}

void ZvSimpleToast::setStyle(TOASTR_STYLE style)
{
    m_iconLabel->show();
    const int index = int(style);
    if (index < MESSAGE || index > ERROR)
        return;
    m_backgroundColor = m_styleColors[index];
    // The current opacity replaces the alpha from the colour table: after setOpacity(120), the
    // ERROR style is painted with alpha 120, not 200.
    m_backgroundColor.setAlpha(int(m_opacity));
    // The images are the application's; a missing one shows no icon.
    setIcon(QPixmap(QString::fromLatin1(kStyleIcons[index])));
    update();
}

void ZvSimpleToast::setBackgroundColor(const QString& color)
{
    if (!QColor::isValidColor(color))
        return;
    m_backgroundColor.setNamedColor(color);
    update();
}

// Sets the alpha of the painted plate, limited to 255 (300 becomes 255). The fades use
// setPopupOpacity() instead, which acts on the whole window with its text and icon.
void ZvSimpleToast::setOpacity(unsigned int opacity)
{
    m_opacity = qMin(opacity, 255u);
    m_backgroundColor.setAlpha(int(m_opacity));
    update();
}

void ZvSimpleToast::setTextColor(const QString& color)
{
    if (!QColor::isValidColor(color))
        return;
    m_textLabel->setStyleSheet(textStyle(color));
}

void ZvSimpleToast::setDuration(unsigned int msecs)
{
    TIMEOUT = msecs;
}

void ZvSimpleToast::setShowDuration(unsigned int msecs)
{
    m_showDuration = msecs;
}

void ZvSimpleToast::setHideDuration(unsigned int msecs)
{
    m_hideDuration = msecs;
}

void ZvSimpleToast::setOrientation(TOASTR_ORIENTATION orientation)
{
    m_orientation = orientation;
}

void ZvSimpleToast::setPopupOpacity(float opacity)
{
    m_popupOpacity = opacity;
    setWindowOpacity(double(opacity));
}

float ZvSimpleToast::getPopupOpacity() const
{
    return m_popupOpacity;
}

// QWidget::show() isn't virtual, so this must be called on a ZvSimpleToast; through a QWidget
// pointer the toast would appear without being listed, placed or timed.
void ZvSimpleToast::show()
{
    // A toast is listed once; showing it again changes nothing.
    if (std::find(vectorToastr.begin(), vectorToastr.end(), this) != vectorToastr.end())
        return;
    vectorToastr.push_back(this);
    ++COUNT_TOASTR;

    setPopupOpacity(0.0f);
    m_animation.stop();
    m_animation.setDuration(int(m_showDuration));
    m_animation.setStartValue(0.0f);
    m_animation.setEndValue(1.0f);

    // Runs after the count was raised, so the first toast gets slot 1, and before the window is
    // shown, so it appears in its place.
    stateOrientation();
    QFrame::show();
    m_animation.start();
    m_timer->start(int(TIMEOUT));
}

void ZvSimpleToast::hideAnimation()
{
    // The timer repeats, so without this stop it would start the fade-out again at each timeout.
    m_timer->stop();
    m_animation.stop();
    m_animation.setDuration(int(m_hideDuration));
    m_animation.setStartValue(1.0f);
    m_animation.setEndValue(0.0f);
    m_animation.start();
}

void ZvSimpleToast::hide()
{
    // The end of the fade-in also lands here; only a finished fade-out removes the toast.
    if (m_popupOpacity != 0.0f)
        return;
    auto it = std::find(vectorToastr.begin(), vectorToastr.end(), this);
    if (it == vectorToastr.end())
        return;
    QFrame::hide();
    --COUNT_TOASTR;
    vectorToastr.erase(it);
    // The toast deletes itself, so it has to be created with new. Deletion is deferred because
    // this runs inside a signal from its own animation member.
    deleteLater();
    // The erased entry closes the gap: the toast that was at index 1 is now at 0 and moves from
    // slot 2 to slot 1.
    for (int i = 0; i < int(vectorToastr.size()); ++i)
        vectorToastr[size_t(i)]->shiftOrientation(i);
}

void ZvSimpleToast::stateOrientation()
{
    placeAtSlot(COUNT_TOASTR);
}

void ZvSimpleToast::shiftOrientation(int index)
{
    placeAtSlot(index + 1);
}

// Slots start at 1 and count every listed toast, whatever its orientation or parent. With a 1920 x
// 1080 area at the origin and a 180 x 56 toast, one slot is 66 pixels: at the top right, slot 1 is
// at (1704, 66) and slot 2 at (1704, 132); at the bottom right, slot 1 is at (1704, 978) and slot
// 2 at (1704, 912).
void ZvSimpleToast::placeAtSlot(int k)
{
    QRect r;
    if (QWidget* parent = parentWidget())
        r = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->geometry().size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        r = screen->geometry();
    const int w = width();
    const int h = height();
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    const int topY = r.top() + (h + 10) * k;
    const int bottomY = bottom - 35 - (h + 10) * k;
    const int rightX = right - 35 - w;
    const int leftX = r.left() + 36;
    const int centreX = r.left() + r.width() / 2 - w / 2;

    auto fullWidth = [&](int y) {
        // setupUi() fixed the width at 180, so the maximum must be raised first or setGeometry()
        // would be cut back to it. For an area 800 wide starting at 0, the toast runs from x = 36
        // with a width of 728.
        setMaximumWidth(r.width() - 36);
        setGeometry(leftX, y, (right - 36) - leftX + 1, h);
    };
    switch (m_orientation) {
    case TOP_RIGHT: setGeometry(rightX, topY, w, h); break;
    case TOP_LEFT: setGeometry(leftX, topY, w, h); break;
    case TOP_CENTER: setGeometry(centreX, topY, w, h); break;
    case TOP_FULL_WIDTH: fullWidth(topY); break;
    case BOTTOM_RIGHT: setGeometry(rightX, bottomY, w, h); break;
    case BOTTOM_LEFT: setGeometry(leftX, bottomY, w, h); break;
    case BOTTOM_CENTER: setGeometry(centreX, bottomY, w, h); break;
    case BOTTOM_FULL_WIDTH: fullWidth(bottomY); break;
    default: break;
    }
}

void ZvSimpleToast::mousePressEvent(QMouseEvent* event)
{
    // A click closes the toast at once; the fade-out then takes it off the stack.
    close();
    // close() hides the window without calling this class's hide(), so the toast is still listed.
    // Hovering has usually stopped the timer by then, so this unseen fade is what leads to hide()
    // and frees the slot.
    hideAnimation();
    QFrame::mousePressEvent(event);
}

void ZvSimpleToast::enterEvent(QEvent* event)
{
    m_timer->stop();
    // Leaves m_opacity alone, so leaveEvent() can restore the alpha from it.
    m_backgroundColor.setAlpha(255);
    update();
    QFrame::enterEvent(event);
}

void ZvSimpleToast::leaveEvent(QEvent* event)
{
    // A toast closed by a click is already fading out and does not count down again.
    if (isVisible())
        m_timer->start();
    m_backgroundColor.setAlpha(int(m_opacity));
    update();
    QFrame::leaveEvent(event);
}

void ZvSimpleToast::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    // The corners outside the rounded plate stay unpainted, and the translucent window background
    // lets the desktop show through them.
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 8, 8);
}

} // namespace ZvWidgets
