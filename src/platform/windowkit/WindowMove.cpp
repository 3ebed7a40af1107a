/*
 * Moves or resizes a top-level window with the pointer, by the window system where it agrees and
 * by hand otherwise. The start functions ask for the native way first, then create a MoveSession
 * whose kind records the answer. A manual session turns mouse moves into geometry measured from
 * the start; a system one only waits for the next press or release. Its object name marks a
 * session as running, which keeps a window to one at a time.
 */
#include "WindowMove.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace QWK {
namespace {

SystemMoveHandler& moveHandler()
{
    static SystemMoveHandler handler;
    return handler;
}

// One move or resize of one window. It lives as a child of the window, watches the window's
// mouse events and removes itself when the left button is released (or, for a move the
// window system runs, at the next press or release the window sees).
class MoveSession : public QObject
{
public:
    enum Kind { SystemMove, ManualMove, SystemResize, ManualResize };

    // The window owns the session as its parent. Both start values are kept because pos() includes
    // a frame and pairs with move(), while geometry() leaves it out and pairs with setGeometry().
    MoveSession(QWidget* window, Kind kind, int edges, const QPoint& anchor, bool hasAnchor)
        : QObject(window), m_widget(window), m_kind(kind), m_edges(edges), m_anchor(anchor),
          m_hasAnchor(hasAnchor), m_startPos(window->pos()), m_startGeometry(window->geometry())
    {
        setObjectName(QStringLiteral("qwk_move_session"));
        if (QWindow* handle = window->windowHandle()) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
        // Events sent to the widget itself (not through its native window) count as well;
        // applying the same pointer position twice gives the same geometry.
        window->installEventFilter(this);
    }

    static MoveSession* find(const QWidget* window)
    {
        if (!window)
            return nullptr;
        // Only direct children are searched, so the session of a dialog parented to this window is
        // not taken for the window's own.
        return window->findChild<MoveSession*>(QStringLiteral("qwk_move_session"),
                                               Qt::FindDirectChildrenOnly);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched)
        switch (event->type()) {
        case QEvent::MouseMove: {
            if (m_kind == SystemMove || m_kind == SystemResize)
                return false;
            auto* me = static_cast<QMouseEvent*>(event);
            // The button is up although no release arrived here, so the session ends instead of
            // following a free pointer.
            if (!(me->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            const QPoint global = me->globalPos();
            // Without an anchor the first move event supplies it, together with the start
            // geometry, so the window does not jump.
            if (!m_hasAnchor) {
                m_anchor = global;
                m_hasAnchor = true;
                m_startPos = m_widget->pos();
                m_startGeometry = m_widget->geometry();
                return true;
            }
            // The offset counts from the anchor, not from the last event, so rounding or size
            // limits do not add up along the way.
            apply(global - m_anchor);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            finish();
            return false;
        default:
            return false;
        }
    }

private:
    void apply(const QPoint& delta)
    {
        if (!m_widget)
            return;
        if (m_kind == ManualMove) {
            m_widget->move(m_startPos + delta); // frame position, as pos()
            return;
        }
        QRect g = m_startGeometry;
        const QSize minSize = m_widget->minimumSize().expandedTo(QSize(1, 1));
        const QSize maxSize = m_widget->maximumSize();
        if (m_edges & Qt::LeftEdge) {
            int left = g.left() + delta.x();
            // right() is left + width - 1, hence the + 1. With left 100, width 300 and minimum
            // 200, right is 399; a delta of 150 asks for left 250 and gets 200, so the width stops
            // at 200 and the right edge stays put.
            left = qMin(left, g.right() + 1 - minSize.width());
            left = qMax(left, g.right() + 1 - maxSize.width());
            g.setLeft(left);
        }
        if (m_edges & Qt::RightEdge) {
            const int w = qBound(minSize.width(), m_startGeometry.width() + delta.x(), maxSize.width());
            g.setWidth(w);
        }
        if (m_edges & Qt::TopEdge) {
            int top = g.top() + delta.y();
            top = qMin(top, g.bottom() + 1 - minSize.height());
            top = qMax(top, g.bottom() + 1 - maxSize.height());
            g.setTop(top);
        }
        if (m_edges & Qt::BottomEdge) {
            const int h = qBound(minSize.height(), m_startGeometry.height() + delta.y(), maxSize.height());
            g.setHeight(h);
        }
        m_widget->setGeometry(g);
    }

    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        if (m_handle)
            m_handle->removeEventFilter(this);
        if (m_widget)
            m_widget->removeEventFilter(this);
        // deleteLater() waits for the event loop; without the name, find() no longer sees this
        // session and a new one can start meanwhile.
        setObjectName(QString());
        deleteLater();
    }

    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_handle;
    Kind m_kind;
    int m_edges;
    QPoint m_anchor;
    bool m_hasAnchor;
    QPoint m_startPos;
    QRect m_startGeometry;
    bool m_done = false;
};

QWidget* topLevel(QWidget* w)
{
    return w ? w->window() : nullptr;
}

bool startMove(QWidget* window, const QPoint& anchor, bool hasAnchor)
{
    window = topLevel(window);
    if (!window)
        return false;
    // A running session is kept as it is, and the new anchor is ignored.
    if (MoveSession::find(window))
        return true;
    QWindow* handle = window->windowHandle();
    bool native = false;
    // An installed handler decides alone: when it returns false the move becomes manual, without
    // asking the window system.
    if (moveHandler())
        native = moveHandler()(handle);
    else if (handle)
        native = handle->startSystemMove();
    new MoveSession(window, native ? MoveSession::SystemMove : MoveSession::ManualMove, 0, anchor,
                    hasAnchor);
    return true;
}

} // namespace

bool startSystemMove(QWidget* window)
{
    return startMove(window, QPoint(), false);
}

bool startSystemMove(QWidget* window, const QPoint& globalAnchor)
{
    return startMove(window, globalAnchor, true);
}

bool startSystemResize(QWidget* window, int edges, const QPoint& globalAnchor)
{
    window = topLevel(window);
    if (!window || edges == 0)
        return false;
    if (MoveSession::find(window))
        return true;
    QWindow* handle = window->windowHandle();
    // Resizing does not go through the move handler; without a native window, or when the system
    // declines, the session resizes by hand.
    const bool native = handle && handle->startSystemResize(Qt::Edges(edges));
    new MoveSession(window, native ? MoveSession::SystemResize : MoveSession::ManualResize, edges,
                    globalAnchor, true);
    return true;
}

bool isMoveOrResizeActive(const QWidget* window)
{
    return MoveSession::find(window ? window->window() : nullptr) != nullptr;
}

SystemMoveHandler setSystemMoveHandler(SystemMoveHandler handler)
{
    // The former handler is returned so that the caller can put it back later.
    SystemMoveHandler previous = moveHandler();
    moveHandler() = std::move(handler);
    return previous;
}

} // namespace QWK
