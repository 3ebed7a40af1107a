#pragma once

#include "WindowAgentBase.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace QWK {

// Makes one top-level widget a frameless window and gives it back what the frame did:
// - a registered title bar moves the window when dragged (beyond the drag distance);
// - the window resizes from an 8-pixel band along its edges (not while maximised or full
//   screen, nor when its size is fixed);
// - widgets marked hit-test visible and the registered system buttons keep their own clicks
//   inside the title bar and the edge band;
// - the registered maximise button follows the maximised state when it is checkable;
// - "no-system-buttons" hides the registered system buttons (there are no native ones here).
class WidgetWindowAgent : public WindowAgentBase
{
    Q_OBJECT
public:
    static constexpr int ResizeBorder = 8;

    explicit WidgetWindowAgent(QObject* parent = nullptr);
    ~WidgetWindowAgent() override;

    // Takes charge of `w` (a top-level widget): removes the native frame. One widget per
    // agent; returns false for a null widget or a second call.
    bool setup(QWidget* w);
    QWidget* hostWidget() const;

    QWidget* titleBar() const;
    void setTitleBar(QWidget* w);

    QWidget* systemButton(SystemButton button) const;
    void setSystemButton(SystemButton button, QWidget* w);

    bool isHitTestVisible(const QWidget* w) const;
    void setHitTestVisible(QWidget* w, bool visible = true);

    // The edges (Qt::Edges as int) whose resize band holds `pos`, in host coordinates; 0 when
    // the window cannot be resized there.
    int resizeEdgesAt(const QPoint& pos) const;

protected:
    bool applyWindowAttribute(const QString& key, const QVariant& attribute) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachWindow();
    bool takesOwnClicks(QWidget* w) const;
    bool isOnTitleBar(const QPoint& pos) const;
    void updateCursor(int edges);
    void syncMaximizeButton();
    void applySystemButtonsHidden();

    QPointer<QWidget> m_host;
    QPointer<QWindow> m_window;
    QPointer<QWidget> m_titleBar;
    QPointer<QWidget> m_buttons[Close + 1];
    QList<QPointer<QWidget>> m_hitTestVisible;
    bool m_buttonsHidden = false;
    bool m_titlePressed = false;
    QPoint m_pressPos;
    bool m_cursorSet = false;
};

} // namespace QWK
