#pragma once

#include "zvwidgets_global.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariant>

class QLabel;
class QMouseEvent;
class QWidget;

namespace ZvWidgets {

// Static helpers: display scale, screen geometry and grabs, style-state switches, tool-tip
// wrapping, rule lines and rounded mouse positions.
class ZVWIDGETS_EXPORT ZvWidgetUtils
{
public:
    ZvWidgetUtils() = delete;

    // devicePixelRatio of the primary screen, read once per process.
    static double GetDpiScale();
    static QRect ScaledRect(const QRect& rect, double scale);
    static QRectF ScaledRectF(const QRectF& rect, double scale);

    static QRect GetScreenGeometry(int index, bool available);
    static QRect GetAllScreenGeometry(bool available);
    static QPixmap GrabScreenPixMap(int index);
    static QPixmap GrabAllScreenPixMap();
    static QPoint MapToGlobal(const QPoint& point, bool& found);
    static QPoint MapToParent(const QPoint& point);

    // Sets the dynamic property and re-applies the style sheet so that its state shows.
    static void RefreshStyle(QWidget* widget, const char* property, QVariant value);

    static QString ToolTipWrap(QString text, int width);

    static QLabel* CreateHLine(QWidget* parent);
    static QLabel* CreateVLine(QWidget* parent);
    static QLabel* CreateVLine(QWidget* parent, int height);
    static QLabel* CreateLine(QWidget* parent, int width, int height);

    // Event positions rounded to whole pixels, halves towards positive infinity.
    static QPoint MouseEventPos(const QMouseEvent* event);
    static QPoint MouseEventGlobalPos(const QMouseEvent* event);

    static bool RegisterShortcuts(unsigned long long id, int key, const QString& name);

    // From now on the placeholder text of every text field (line edits, text edits) is drawn at
    // half the strength of its text wherever a style sheet gives both the same colour (a style
    // sheet's "color" sets both). Installed once per application; later calls do nothing.
    static void DimPlaceholders();
};

} // namespace ZvWidgets
