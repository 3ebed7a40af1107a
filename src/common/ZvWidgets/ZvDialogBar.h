#pragma once

#include "ZvTitleBarDrag.h"
#include "zvwidgets_global.h"

#include <QFrame>

namespace ZvWidgets {

// The 32-pixel title bar of ZvDialog: a centred title "dialog_title", a drawn close button
// "dialog_close" (the window manager draws none for frameless dialogs), an "active" state for
// the style sheets, and dragging that moves the dialog.
class ZVWIDGETS_EXPORT ZvDialogBar : public QFrame
{
    Q_OBJECT
public:
    explicit ZvDialogBar(QWidget* parent = nullptr);

    // Sets the text of the descendant label "dialog_title"; the flag has no effect.
    void SetTitle(const QString& title, bool unused = false);
    // The descendant push button "dialog_close", or null.
    QWidget* GetCloseButton();

public slots:
    void SlotWindowActive(bool active);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ZvTitleBarDrag m_drag; // pressed state and press position
};

} // namespace ZvWidgets
