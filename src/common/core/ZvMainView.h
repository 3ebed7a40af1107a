#pragma once

#include "zvcore_global.h"

#include "ZvMainWindow.h"

#include <QJsonObject>

// Base of the player's main window: starts the automatic update check when it is built,
// opens the Help menu's dialogs and turns language and style changes into UpdateText() and
// UpdateStyle().
class ZVCORE_EXPORT ZvMainView : public ZvWidgets::ZvMainWindow
{
    Q_OBJECT
public:
    explicit ZvMainView(QWidget* parent = nullptr);

public slots:
    void SlotClickedAbout();
    void SlotClickedUpdate();
    void SlotAutoCheckUpdate(QJsonObject config);
    void SlotClickedFeedback();
    void SlotClickedMessageCenter();
    void SlotClickedReview();
    void SlotBringToFront();

public:
    // Called on a language change and on a style change; empty here, for the window above.
    virtual void UpdateText();
    virtual void UpdateStyle();

protected:
    void changeEvent(QEvent* e) override;
};
