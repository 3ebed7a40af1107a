/*
 * Reads screen geometry, grabs screen contents, maps points between two desktop layouts, and
 * adjusts the look of widgets and their texts. The scale read from the primary screen feeds the
 * grabs and both point mappings, so one factor serves every screen. The two mappings share a
 * layout in which a screen's origin is divided by that scale while its size is kept. Placeholder
 * dimming goes on working after its call: an event filter on the application reacts to later
 * polish and palette events.
 */
#include "ZvWidgetUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace ZvWidgets {

namespace {

int RoundHalfUp(qreal v)
{
    // The floor is needed for negative values: -1.2 + 0.5 is -0.7, which floors to -1, while a
    // bare int cast would give 0. Halves go up, so 2.5 gives 3 and -2.5 gives -2.
    return int(std::floor(v + 0.5));
}

QPoint ScaledTopLeft(const QRect& g, double scale)
{
    // The casts drop the fraction towards zero: an origin of -1921 at scale 1.5 becomes -1280.
    return QPoint(int(g.x() / scale), int(g.y() / scale));
}

} // namespace

double ZvWidgetUtils::GetDpiScale()
{
    // The first call fixes the value, so make it after the application object exists. Without a
    // primary screen at that moment, 1.0 stays for the rest of the process.
    static const double scale = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->devicePixelRatio() : 1.0;
    }();
    return scale;
}

QRect ZvWidgetUtils::ScaledRect(const QRect& rect, double scale)
{
    // Each number is truncated on its own, so edges can shift: x 3 and width 5 at scale 1.5 give 4
    // and 7, ending at 11, although 8 * 1.5 is 12.
    return QRect(int(rect.x() * scale), int(rect.y() * scale), int(rect.width() * scale),
                 int(rect.height() * scale));
}

QRectF ZvWidgetUtils::ScaledRectF(const QRectF& rect, double scale)
{
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

QRect ZvWidgetUtils::GetScreenGeometry(int index, bool available)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An index outside the screen list gives a null rectangle, which callers can test with
    // isNull().
    if (index < 0 || index >= screens.size())
        return QRect();
    return available ? screens.at(index)->availableGeometry() : screens.at(index)->geometry();
}

QRect ZvWidgetUtils::GetAllScreenGeometry(bool available)
{
    // Uniting with a null rectangle returns the other one, so the point 0,0 is not drawn into the
    // result when no screen covers it. With no screens the result stays null.
    QRect all;
    for (QScreen* screen : QGuiApplication::screens())
        all = all.united(available ? screen->availableGeometry() : screen->geometry());
    return all;
}

QPixmap ZvWidgetUtils::GrabScreenPixMap(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return QPixmap();
    QScreen* screen = screens.at(index);
    const QRect g = screen->geometry();
    const double s = GetDpiScale();
    // The target has the logical size times the primary screen's scale: 1920x1080 at 1.5 gives
    // 2880x1620. The grab is then stretched over it, whatever pixel size it came back with.
    QPixmap pixmap(qRound(g.width() * s), qRound(g.height() * s));
    // A new pixmap has undefined contents, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    const QPixmap grab = screen->grabWindow(0, g.x(), g.y(), g.width(), g.height());
    QPainter painter(&pixmap);
    painter.drawPixmap(pixmap.rect(), grab, grab.rect());
    return pixmap;
}

QPixmap ZvWidgetUtils::GrabAllScreenPixMap()
{
    const double s = GetDpiScale();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QRect united;
    for (QScreen* screen : screens) {
        const QRect g = screen->geometry();
        united = united.united(QRect(g.topLeft(), QSize(int(g.width() * s), int(g.height() * s))));
    }
    QPixmap pixmap(united.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (QScreen* screen : screens) {
        const QRect g = screen->geometry();
        const QPixmap grab = screen->grabWindow(0, 0, 0, -1, -1);
        // Subtracting the united origin moves the leftmost and topmost screens to 0: with a screen
        // at x -1920, that screen lands in column 0 and the one at x 0 in column 1920.
        painter.drawPixmap(g.x() - united.x(), g.y() - united.y(), grab);
    }
    return pixmap;
}

QPoint ZvWidgetUtils::MapToGlobal(const QPoint& point, bool& found)
{
    found = false;
    const QRect all = GetAllScreenGeometry(false);
    // The point comes in relative to the top left corner of the whole desktop and is made absolute
    // here.
    const QPoint q = point + all.topLeft();
    const double s = GetDpiScale();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const QPoint topLeft = ScaledTopLeft(g, s);
        // With scale 1.5 and 1920x1080 screens at x 0 and 2880, the second one's origin is taken
        // as 1920. Point 2000,100 falls into it and is shifted by 2880 - 1920, giving 2960,100.
        // Where such rectangles overlap, the first screen in the list wins.
        if (QRect(topLeft, g.size()).contains(q)) {
            found = true;
            return q + (g.topLeft() - topLeft);
        }
    }
    // Outside all screens the absolute point is returned unshifted and `found` stays false.
    return q;
}

QPoint ZvWidgetUtils::MapToParent(const QPoint& point)
{
    const QRect all = GetAllScreenGeometry(false);
    const QPoint r = point - all.topLeft();
    const double s = GetDpiScale();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // The reverse of MapToGlobal for a desktop that starts at 0,0: with the same two screens,
        // 2960,100 lies 80 pixels into the second one and becomes 1920 + 80 = 2000,100.
        if (g.contains(point))
            return ScaledTopLeft(g, s) + (r - g.topLeft());
    }
    return r;
}

void ZvWidgetUtils::RefreshStyle(QWidget* widget, const char* property, QVariant value)
{
    if (!widget)
        return;
    widget->setProperty(property, value);
    // Style sheet rules that select on a property are matched when a widget is polished, so a
    // changed property alone would leave the old look.
    QApplication::style()->unpolish(widget);
    QApplication::style()->polish(widget);
    widget->update();
}

QString ZvWidgetUtils::ToolTipWrap(QString text, int width)
{
    const QFontMetrics metrics(QToolTip::font());
    QString result;
    int i = 0;
    while (i < text.length()) {
        // Tests one character ahead: the first i + 2 characters are too wide, so the line may hold
        // i + 1. With characters 10 wide and width 50, "abc defgh" stops at i = 4, breaks at the
        // space at index 3 and gives "abc", then "defgh".
        if (metrics.horizontalAdvance(text.left(i + 2)) > width) {
            int breakAt = i + 1;
            const int space = text.lastIndexOf(QLatin1Char(' '), breakAt);
            // A space at index 0 does not count, since breaking there would give an empty line.
            // Without a usable space the word itself is cut, after at least one character, so the
            // loop always advances.
            const bool atSpace = space >= 1;
            if (atSpace)
                breakAt = space;
            result += text.left(breakAt);
            result += QLatin1Char('\n');
            // The space at the break is dropped because the newline takes its place; a cut word
            // loses nothing.
            text = text.mid(atSpace ? breakAt + 1 : breakAt);
            if (breakAt < text.length()) {
                i = 0;
                continue;
            }
            break;
        }
        ++i;
    }
    result += text;
    return result;
}

QLabel* ZvWidgetUtils::CreateHLine(QWidget* parent)
{
    return CreateLine(parent, 0, 1);
}

QLabel* ZvWidgetUtils::CreateVLine(QWidget* parent)
{
    return CreateLine(parent, 1, 0);
}

QLabel* ZvWidgetUtils::CreateVLine(QWidget* parent, int height)
{
    return CreateLine(parent, 1, height);
}

QLabel* ZvWidgetUtils::CreateLine(QWidget* parent, int width, int height)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("label_line"));
    // A size of 0 leaves that direction to the layout, so a horizontal line is fixed at height 1
    // and can stretch in width.
    if (width > 0)
        line->setFixedWidth(width);
    if (height > 0)
        line->setFixedHeight(height);
    return line;
}

QPoint ZvWidgetUtils::MouseEventPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    return QPoint(RoundHalfUp(p.x()), RoundHalfUp(p.y()));
}

QPoint ZvWidgetUtils::MouseEventGlobalPos(const QMouseEvent* event)
{
    const QPointF p = event->screenPos();
    return QPoint(RoundHalfUp(p.x()), RoundHalfUp(p.y()));
}

bool ZvWidgetUtils::RegisterShortcuts(unsigned long long id, int key, const QString& name)
{
    Q_UNUSED(id)
    Q_UNUSED(key)
    Q_UNUSED(name)
    return true;
}

namespace {

// Watches every widget of the application for palette changes (a style sheet sets the palette
// when it polishes a widget) and dims a text field's placeholder where it equals the text.
class PlaceholderDimmer : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::PaletteChange || type == QEvent::Polish) && watched->isWidgetType()
            && (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)
                || qobject_cast<QTextEdit*>(watched)))
            Dim(static_cast<QWidget*>(watched));
        // The event is only observed; returning true would keep the widget from handling it.
        return false;
    }

private:
    static void Dim(QWidget* field)
    {
        QPalette palette = field->palette();
        bool changed = false;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor text = palette.color(group, QPalette::Text);
            // A placeholder colour that already differs from the text colour is kept. This also
            // ends the cycle, as a dimmed colour no longer matches.
            if (palette.color(group, QPalette::PlaceholderText) != text)
                continue;
            QColor dim = text;
            // Opaque text with alpha 255 gives a placeholder with alpha 127.
            dim.setAlpha(text.alpha() / 2);
            palette.setColor(group, QPalette::PlaceholderText, dim);
            changed = true;
        }
        if (changed)
            field->setPalette(palette); // the change comes back here once, with nothing left to do
    }
};

} // namespace

void ZvWidgetUtils::DimPlaceholders()
{
    // The filter is a child of the application and dies with it. The QPointer then turns null, so
    // a later application object gets a filter of its own.
    static QPointer<PlaceholderDimmer> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new PlaceholderDimmer(app);
    app->installEventFilter(installed);
    // Fields polished before are dimmed now.
    if (qobject_cast<QApplication*>(app)) {
        // The event is handed straight to the filter instead of being sent, so the widgets
        // themselves do not see it. Widgets exist only under a QApplication, hence the cast above.
        for (QWidget* w : QApplication::allWidgets()) {
            QEvent change(QEvent::PaletteChange);
            installed->eventFilter(w, &change);
        }
    }
}

} // namespace ZvWidgets
