#pragma once

#include "zvwidgets_global.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QString>

#include <vector>

class QLabel;
class QTimer;

namespace ZvWidgets {

// A small self-painted notification (a rounded, semi-transparent 180 x 56 plate with an icon
// and one line of text) shown for a while at one of eight places along the edge of its parent
// (or of the primary screen), stacked with the others shown there, fading in and out.
class ZVWIDGETS_EXPORT ZvSimpleToast : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(float popupOpacity READ getPopupOpacity WRITE setPopupOpacity)
public:
    enum TOASTR_STYLE
    {
        MESSAGE = 0,
        SUCCESS = 1,
        WARNING = 2,
        INFORMATION = 3,
        ERROR = 4,
    };
    Q_ENUM(TOASTR_STYLE)

    enum TOASTR_ORIENTATION
    {
        TOP_RIGHT = 0,
        TOP_LEFT = 1,
        TOP_CENTER = 2,
        TOP_FULL_WIDTH = 3,
        BOTTOM_RIGHT = 4,
        BOTTOM_LEFT = 5,
        BOTTOM_CENTER = 6,
        BOTTOM_FULL_WIDTH = 7,
    };
    Q_ENUM(TOASTR_ORIENTATION)

    explicit ZvSimpleToast(QWidget* parent = nullptr);
    ~ZvSimpleToast() override;

    void setText(const QString& text);
    void setIcon(const QPixmap& icon);
    void setStyle(TOASTR_STYLE style);
    // Colour names that QColor does not accept are ignored.
    void setBackgroundColor(const QString& color);
    void setOpacity(unsigned int opacity);
    void setTextColor(const QString& color);
    // How long every toast shown from now on stays (the class-wide TIMEOUT).
    void setDuration(unsigned int msecs);
    void setShowDuration(unsigned int msecs);
    void setHideDuration(unsigned int msecs);
    void setOrientation(TOASTR_ORIENTATION orientation);

    void setPopupOpacity(float opacity);
    float getPopupOpacity() const;

    QColor getBackgroundColor() const { return m_backgroundColor; }
    TOASTR_ORIENTATION getOrientation() const { return m_orientation; }

    static unsigned int TIMEOUT;
    static int COUNT_TOASTR;
    static std::vector<ZvSimpleToast*> vectorToastr;

public slots:
    void show();
    void hideAnimation();
    void hide();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void stateOrientation();
    void shiftOrientation(int index);
    void placeAtSlot(int slot);
    static QString textStyle(const QString& color);

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QTimer* m_timer = nullptr;
    unsigned int m_showDuration = 150;
    unsigned int m_hideDuration = 500;
    TOASTR_ORIENTATION m_orientation = TOP_RIGHT;
    QPropertyAnimation m_animation;
    float m_popupOpacity = 1.0f;
    QColor m_backgroundColor = QColor(Qt::gray);
    QString m_textColor = QStringLiteral("#FFFFFF");
    unsigned int m_opacity = 200;
    QColor m_styleColors[5];
};

} // namespace ZvWidgets
