#pragma once

#include "TestSupport.h"

#include "ZvApplication.h"
#include "ZvMenu.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <functional>

namespace CoverTest {

// Runs `act` on the menu `owner` opens next, once it is shown; `open` opens it (QMenu::exec
// returns when the menu closes).
inline bool WithNextMenu(QWidget* owner, const std::function<void()>& open,
                         const std::function<void(QMenu*)>& act)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, owner, [&] {
        auto* menu = owner->findChild<ZvWidgets::ZvMenu*>();
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        ran = true;
        act(menu);
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    open();
    poll.stop();
    return ran;
}

// Clicks a menu entry the way the user does.
inline void ClickEntry(QMenu* menu, QAction* action)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

inline QAction* EntryByText(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace CoverTest

// main() with the application object of the domestic edition (its settings defaults, theme
// and translations), the interface in English.
#define COVER_TEST_MAIN(TestClass)                                                 \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        ZvTest::PrepareEnvironment();                                              \
        ZvApplication app(argc, argv);                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                   \
        QCoreApplication::setApplicationName(QStringLiteral("ZvPlayer"));          \
        app.InitProduct(QStringLiteral("domestic"));                               \
        app.SetCurrentLanguage(QStringLiteral("English"));                         \
        TestClass tc;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return QTest::qExec(&tc, argc, argv);                                      \
    }
