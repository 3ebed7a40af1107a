#pragma once

// Helpers of the main-window tests: answering the modal boxes the window opens from its own
// timers and slots, and settings in place.

#include "SettingManager.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace WindowTest {

// Watches for modal dialogs of type T while it lives and hands each new one to the answer
// function (which closes it); counts them. Modal boxes run their own event loop, so they must
// be answered from a timer rather than from the test's code.
template <typename T>
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(T*)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!box || box == m_last || !box->isVisible())
                return;
            m_last = box;
            ++m_count;
            m_answer(box);
        });
        m_timer.start();
    }
    int count() const { return m_count; }

private:
    std::function<void(T*)> m_answer;
    QTimer m_timer;
    QPointer<T> m_last;
    int m_count = 0;
};

inline void SetShortcut(const QString& key, const QString& value)
{
    SettingManager* s = SettingManager::getInstance();
    QVariantMap keys = s->GetGroupOption(QStringLiteral("ShortcutMac"));
    keys.insert(key, value);
    s->SetGroupOption(QStringLiteral("ShortcutMac"), keys);
}

// The application as the window tests run it: the player's edition in English, kept alive
// without windows, and the default-player question (three seconds after a start) marked as
// answered; it has its own test.
inline void StartApplication(ZvApplication& app)
{
    app.InitProduct(QStringLiteral("domestic"));
    app.SetCurrentLanguage(QStringLiteral("English"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), true);
}

} // namespace WindowTest
