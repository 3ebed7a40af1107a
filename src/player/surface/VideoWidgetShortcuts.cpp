// The player surface's keyboard shortcuts: the configurable window keys and the two hot keys
// of the subtitle cover (ShortcutHandler), tied to the surface's commands through one table.

#include "VideoWidget.h"
#include "VideoWidgetShortcuts.h"

#include "PlayerLog.h"
#include "SettingManager.h"
#include "ShortcutHandler.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaMethod>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

enum class Target
{
    Slot,   // a slot of the surface, by signature
    Button, // a click (with its animation) on a button of the surface's toolbar
    Signal, // relayed as a signal of the surface, by signature
};

struct Binding
{
    void (ShortcutHandler::*handlerSignal)();
    const char* handlerName;
    Target target;
    const char* name;
    QPushButton* UIVideoWidget::*button;
};

// What each key does on the surface. A slot the surface does not have yet leaves its key
// without an action; it is tied as soon as the surface offers a slot of that signature.
const Binding kBindings[] = {
    {&ShortcutHandler::SignalPlayStartActivated, "SignalPlayStartActivated", Target::Button, "button_play", &UIVideoWidget::buttonPlay},
    {&ShortcutHandler::SignalPlayForwardActivated, "SignalPlayForwardActivated", Target::Slot, "SlotPlayForward()", nullptr},
    {&ShortcutHandler::SignalPlayBackwardActivated, "SignalPlayBackwardActivated", Target::Slot, "SlotPlayBackward()", nullptr},
    {&ShortcutHandler::SignalPlayNextActivated, "SignalPlayNextActivated", Target::Slot, "SlotClickedNext()", nullptr},
    {&ShortcutHandler::SignalPlayPreviousActivated, "SignalPlayPreviousActivated", Target::Slot, "SlotClickedPre()", nullptr},
    {&ShortcutHandler::SignalVolumeUpActivated, "SignalVolumeUpActivated", Target::Slot, "SlotVolumeUp()", nullptr},
    {&ShortcutHandler::SignalVolumeDownActivated, "SignalVolumeDownActivated", Target::Slot, "SlotVolumeDown()", nullptr},
    {&ShortcutHandler::SignalFullScreenActivated, "SignalFullScreenActivated", Target::Button, "button_full", &UIVideoWidget::buttonFull},
    {&ShortcutHandler::SignalTopWindowActivated, "SignalTopWindowActivated", Target::Signal, "SignalTopWindowActivated()", nullptr},
    {&ShortcutHandler::SignalCaptureActivated, "SignalCaptureActivated", Target::Button, "button_capture", &UIVideoWidget::buttonCapture},
    {&ShortcutHandler::SignalSubtitleOverlayActivated, "SignalSubtitleOverlayActivated", Target::Signal, "SignalBlockSubtitle()", nullptr},
    {&ShortcutHandler::SignalSubtitleToggleActivated, "SignalSubtitleToggleActivated", Target::Signal, "SignalToggleSubtitle()", nullptr},
};

// Reaches QObject's protected isSignalConnected through a member pointer taken in a derived
// scope.
struct SignalPeek : QObject
{
    static bool Connected(const QObject* object, const QMetaMethod& signal)
    {
        bool (QObject::*connected)(const QMetaMethod&) const = &SignalPeek::isSignalConnected;
        return (object->*connected)(signal);
    }
};

// Buttons whose click does something only once the surface connects them.
bool ButtonServed(QPushButton* button)
{
    return button && SignalPeek::Connected(button, QMetaMethod::fromSignal(&QPushButton::clicked));
}

QMetaMethod HandlerSignal(const Binding& binding)
{
    return QMetaMethod::fromSignal(binding.handlerSignal);
}

// True when the binding reaches a command of the surface.
bool Tie(ShortcutHandler* handler, VideoWidget* video, const Binding& binding)
{
    const QMetaMethod signal = HandlerSignal(binding);
    const QMetaObject* meta = video->metaObject();
    switch (binding.target) {
    case Target::Slot: {
        const int index = meta->indexOfSlot(binding.name);
        if (index < 0)
            return false;
        QObject::connect(handler, signal, video, meta->method(index));
        return true;
    }
    case Target::Signal: {
        const int index = meta->indexOfSignal(binding.name);
        if (index < 0)
            return false;
        QObject::connect(handler, signal, video, meta->method(index));
        return true;
    }
    case Target::Button: {
        QPushButton* button = video->Ui().*binding.button;
        if (!button)
            return false;
        QObject::connect(handler, binding.handlerSignal, button, [button] {
            if (!button->isEnabled())
                return;
            // The key acts at once, on the media it was pressed on (an animated click acts
            // 100 ms later, on whatever plays by then); the button shows the press a moment.
            button->click();
            button->setDown(true);
            QTimer::singleShot(100, button, [button] { button->setDown(false); });
        });
        return true;
    }
    }
    return false;
}

} // namespace

ShortcutHandler* SurfaceShortcutHandler(VideoWidget* video)
{
    if (!video)
        return nullptr;
    if (auto* handler = video->findChild<ShortcutHandler*>(QString(), Qt::FindDirectChildrenOnly))
        return handler;

    auto* handler = new ShortcutHandler(video);
    handler->InitShortcut(video);
    for (const Binding& binding : kBindings)
        Tie(handler, video, binding);
    // The window keys act from the first moment the window is shown; only the system-wide hot
    // keys wait for the registration a second after start, which reports the ones that failed.
    handler->UpdateWindowShortcuts(SettingManager::getInstance()->GetShortcutOption());

    return handler;
}

QStringList UnservedSurfaceCommands(VideoWidget* video)
{
    QStringList unserved;
    if (!video)
        return unserved;
    const QMetaObject* meta = video->metaObject();
    for (const Binding& binding : kBindings) {
        bool served = false;
        switch (binding.target) {
        case Target::Slot:
            served = meta->indexOfSlot(binding.name) >= 0;
            break;
        case Target::Signal:
            served = meta->indexOfSignal(binding.name) >= 0;
            break;
        case Target::Button:
            served = ButtonServed(video->Ui().*binding.button);
            break;
        }
        if (!served)
            unserved << QStringLiteral("%1->%2").arg(QLatin1String(binding.handlerName), QLatin1String(binding.name));
    }
    return unserved;
}

bool RunSurfaceKey(VideoWidget* video, QWidget* popup, const QKeyEvent& event)
{
    if (!video)
        return false;
    switch (event.key()) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return false;
    default:
        break;
    }
    const QKeySequence pressed(int(event.modifiers() & ~Qt::KeypadModifier) | event.key());
    // The keys of watching: the pop-up stays open while they act.
    static const char* const kPlaybackKeys[] = {"start_pause", "play_forward", "play_backward", "play_next",
                                                "play_previous", "volume_up", "volume_down", "capture_screen"};
    const QList<QShortcut*> shortcuts = video->findChildren<QShortcut*>();
    for (QShortcut* shortcut : shortcuts) {
        if (!shortcut->isEnabled() || shortcut->key().isEmpty() || shortcut->key() != pressed)
            continue;
        bool playback = false;
        for (const char* name : kPlaybackKeys)
            playback = playback || shortcut->objectName() == QLatin1String(name);
        SURFACE_LOG("VideoWidget pop-up key: %s", qUtf8Printable(shortcut->objectName()));
        if (!playback && popup)
            popup->close();
        emit shortcut->activated();
        return true;
    }
    return false;
}

int VideoWidget::RegisterMediaShortcuts()
{
    ShortcutHandler* handler = SurfaceShortcutHandler(this);
    return handler->UpdateShortcut(SettingManager::getInstance()->GetShortcutOption());
}

bool VideoWidget::RegisterGlobalShortcut(const QString& name, const QString& key)
{
    return SurfaceShortcutHandler(this)->RegisterOneGlobalShortcuts(name, key);
}
