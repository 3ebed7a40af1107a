#pragma once

#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListView.h"
#include "PlaylistTestUtil.h"
#include "ZvMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <functional>

namespace PanelTest {

// Forgets the record settings (play order, incognito, row layout).
inline void ResetRecords()
{
    QFile::remove(QDir(AVListManager::GetAVPath() + QStringLiteral("../setting")).filePath(QStringLiteral("record.ini")));
}

// Runs fn on the first modal widget or pop-up of type W that appears (checked every few ms).
template <typename W>
void WhenShown(std::function<void(W*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            w = qobject_cast<W*>(QApplication::activePopupWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

inline QAction* ActionByText(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

inline QMenu* SubMenu(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->menu()->title() == title)
            return a->menu();
    }
    return nullptr;
}

} // namespace PanelTest
