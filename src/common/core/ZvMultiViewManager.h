#pragma once

#include "zvcore_global.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// A registry of main views that forwards the automatic update prompt to the current one.
// Abstract: a program with several main windows derives from it and decides how views are
// added (AddMainView) and shown.
class ZVCORE_EXPORT ZvMultiViewManager : public QObject
{
    Q_OBJECT
public:
    explicit ZvMultiViewManager(QObject* parent = nullptr);

    // Once per process: starts the automatic update check and forwards its prompt here.
    void InitData();
    // The same two steps, every time it is called.
    void InitUpdateManager();
    void InitMessageCenter();
    void InitConnect();

    // Adds a view to the registry (and shows it, as the derived class decides).
    virtual void AddMainView(QWidget* view) = 0;
    // Removes the first occurrence of view; when it was current, the first view left becomes
    // current (null when none is left). Returns the current view.
    virtual QWidget* RemoveMainView(QWidget* view);
    // Makes a new main view (for example for a new document) and returns it.
    virtual QWidget* CreateMainView() = 0;
    // Brings every registered view to the front.
    virtual void ShowAllViews() = 0;
    virtual void SetCurrentView(QWidget* view);

    int WindowsCount() const;
    QWidget* CurrentView() const { return m_current; }
    QList<QWidget*> Views() const { return m_views; }

public slots:
    void SlotAutoCheckUpdate(QJsonObject config);

protected:
    QList<QWidget*> m_views;
    // Cleared when the view is destroyed.
    QPointer<QWidget> m_current;
};
