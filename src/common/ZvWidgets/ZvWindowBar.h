#pragma once

#include "ZvTitleBarDrag.h"
#include "zvwidgets_global.h"

#include <QFrame>
#include <QPointer>

class QPushButton;

namespace ZvWidgets {

// Title bar of the main windows: left and right widget areas, optional drawn minimise,
// maximise and close buttons; dragging moves the window, a double click maximises it.
class ZVWIDGETS_EXPORT ZvWindowBar : public QFrame
{
    Q_OBJECT
public:
    explicit ZvWindowBar(QWidget* parent = nullptr);

    void AddWidgetToLeft(QWidget* widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void AddToolButton(QPushButton* button);
    void AddSeparator();
    void SetChildVisible(const QString& objectName, bool visible);
    bool IsChildVisible(const QString& objectName);
    // Adds "min_button", "max_button" and "close_button" and registers them as the window's
    // system buttons (the window manager draws none for frameless windows).
    void InitSysButton();

public slots:
    void toggleMaxState();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RegisterSysButtons();
    // Tooltips of the drawn buttons and the maximise button's state follow the language and
    // the window's state.
    void UpdateSysButtons();
    void WatchWindow();

    QPointer<QWidget> m_watched;

    ZvTitleBarDrag m_drag; // pressed state and press position
};

} // namespace ZvWidgets
