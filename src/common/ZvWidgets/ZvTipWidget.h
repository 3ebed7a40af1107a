#pragma once

#include "zvwidgets_global.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QParallelAnimationGroup;
class QPushButton;
class QTimer;

namespace ZvWidgets {

// A tip inside a parent widget: one line of text and two text links. It fades in, and
// deletes itself 3500 ms after it is shown (2000 ms after the mouse last left it) or right
// after a link click.
class ZVWIDGETS_EXPORT ZvTipWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZvTipWidget(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // A non-empty text is set on its link; an empty one hides that link.
    void SetLinkText(const QString& left, const QString& right);
    void StartShowAnimation();
    // Starts the self-delete timer unless it already runs.
    void StartTimer(int msec);
    void StopTimer();

    QTimer* deleteTimer() const { return m_timer; }
    QPushButton* leftLink() const { return m_leftLink; }
    QPushButton* rightLink() const { return m_rightLink; }

signals:
    void SignalClickedLeftLink();
    void SignalClickedRightLink();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_textLabel = nullptr;
    QPushButton* m_leftLink = nullptr;
    QPushButton* m_rightLink = nullptr;
    QTimer* m_timer = nullptr;
};

// An inline message banner inside a dialog: a word-wrapped text that fades in and, when shown
// animated, hides itself 5000 ms later.
class ZVWIDGETS_EXPORT ZvErrorWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ZvErrorWidget(QWidget* parent = nullptr);

    void SetErrText(const QString& text);
    void SetErrLabelWrap(bool wrap);
    void SetWidgetFixedWidth(int width);
    void SetWidgetMaxWidth(int width);
    void ShowAnimation(bool animate);
    // Sizes the banner for its text and puts it at the field it refers to: under the field,
    // or above it where the parent has no room below; kept inside the parent.
    void PlaceAt(QWidget* field);

    QLabel* textLabel() const { return m_textLabel; }
    QTimer* hideTimer() const { return m_hideTimer; }

private:
    void InitAnimation();
    void AdjustLabel();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    int m_maxWidth = 0;
    QParallelAnimationGroup* m_fadeGroup = nullptr;
    QTimer* m_hideTimer = nullptr;
};

// A small borderless text window that floats above the others without taking focus.
// Toasts shown through ShowAt never cover each other: one that would overlap a toast shown
// before it is put just below that one, and the stack closes up as toasts leave.
//
// A toast that tells about a window is that window's own (ShowOver, ShowToastText with a
// window): the window manager keeps it above its window, full screen too, and it keeps its
// place on the window while the window moves, changes size or leaves full screen.
class ZVWIDGETS_EXPORT ZvToastWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZvToastWidget(QWidget* parent = nullptr);
    ~ZvToastWidget() override;

    void SetText(const QString& text);
    QString text() const;

    // Shows the toast with its top-left corner at the screen position, or below the toasts
    // shown earlier that it would cover. Showing a toast that is shown again (with a new text)
    // keeps its place in the stack.
    void ShowAt(const QPoint& globalPos);
    // Shows the toast as the own toast of over's window, its top-left corner at a point of
    // that window (stacked as ShowAt), and keeps it there while it is shown. Without a window,
    // as ShowAt at that point of the screen.
    void ShowOver(QWidget* over, const QPoint& windowPos);

    // Shows a parentless toast with its top-left corner at the screen position (stacked as
    // ShowAt); it closes and deletes itself after msecs milliseconds.
    static void ShowToastText(const QPoint& globalPos, const QString& text, int msecs);
    // Shows a toast of over's window at a point of that window (as ShowOver); it closes and
    // deletes itself after msecs milliseconds.
    static void ShowToastText(QWidget* over, const QPoint& windowPos, const QString& text, int msecs);

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitView();
    void Unlist();
    void Follow(QWidget* window);
    QPoint Anchor() const;
    static void Restack();

    QLabel* m_textLabel = nullptr;
    QPoint m_anchor;
    // The window the toast is shown over (its place is a point of that window), or null.
    QPointer<QWidget> m_window;
};

} // namespace ZvWidgets
