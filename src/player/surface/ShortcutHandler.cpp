/*
 * Turns fixed tables of key names into Qt shortcuts whose activations are passed on as this
 * class's signals. InitShortcut has to run first, since the update calls skip shortcuts that do
 * not exist yet and report the hot keys as failed. Key texts then arrive in a settings map, and
 * each is looked up by the name in the tables. Window keys are simply set, while hot keys go
 * through a registration that remembers whether the last attempt succeeded.
 */
#include "ShortcutHandler.h"

#include "QxtGlobalShortcut.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

// Ties a settings key to the signal its shortcut emits. The table needs exactly kWindowCount rows,
// because the loops index it and m_shortcuts with the same number.
struct WindowKey
{
    const char* name;
    void (ShortcutHandler::*signal)();
};

// The window shortcuts, in the order they are created and updated.
const WindowKey kWindowKeys[] = {
    {"start_pause", &ShortcutHandler::SignalPlayStartActivated},
    {"play_forward", &ShortcutHandler::SignalPlayForwardActivated},
    {"play_backward", &ShortcutHandler::SignalPlayBackwardActivated},
    {"play_next", &ShortcutHandler::SignalPlayNextActivated},
    {"play_previous", &ShortcutHandler::SignalPlayPreviousActivated},
    {"volume_up", &ShortcutHandler::SignalVolumeUpActivated},
    {"volume_down", &ShortcutHandler::SignalVolumeDownActivated},
    {"full_screen", &ShortcutHandler::SignalFullScreenActivated},
    {"window_top", &ShortcutHandler::SignalTopWindowActivated},
    {"capture_screen", &ShortcutHandler::SignalCaptureActivated},
};

// Indexed by GlobalShortcutType, so the order must follow the enum values.
const char* const kGlobalNames[] = {"subtitle_overlay", "subtitle_toggle"};

// A name absent from the map gives an invalid QVariant, whose text is empty, and so clears the
// key. Other text is read in the platform's native form.
QKeySequence ParseKey(const QVariant& value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return QKeySequence();
    return QKeySequence(text, QKeySequence::NativeText);
}

// Dynamic property on each hot key that holds the result of its last registration.
constexpr char kRegistered[] = "shortcut_ret";

} // namespace

ShortcutHandler::ShortcutHandler(QObject* parent)
    : QObject(parent)
{
}

void ShortcutHandler::InitShortcut(QWidget* parent)
{
    // The hot keys are created last, so a set pointer means everything exists. A second pass would
    // create and connect a duplicate set.
    if (m_global[0])
        return;
    for (int i = 0; i < kWindowCount; ++i) {
        // The widget owns the shortcuts, so it has to outlive the use of these pointers.
        m_shortcuts[i] = new QShortcut(parent);
        m_shortcuts[i]->setObjectName(QLatin1String(kWindowKeys[i].name));
        connect(m_shortcuts[i], &QShortcut::activated, this, kWindowKeys[i].signal);
    }
    for (int i = 0; i < 2; ++i) {
        m_global[i] = new QxtGlobalShortcut(parent);
        m_global[i]->setObjectName(QLatin1String(kGlobalNames[i]));
        m_global[i]->setProperty(kRegistered, false);
    }
    connect(m_global[0], &QxtGlobalShortcut::activated, this, &ShortcutHandler::SignalSubtitleOverlayActivated);
    connect(m_global[1], &QxtGlobalShortcut::activated, this, &ShortcutHandler::SignalSubtitleToggleActivated);
}

void ShortcutHandler::UpdateWindowShortcuts(const QVariantMap& keys)
{
    for (int i = 0; i < kWindowCount; ++i) {
        if (m_shortcuts[i])
            m_shortcuts[i]->setKey(ParseKey(keys.value(QLatin1String(kWindowKeys[i].name))));
    }
}

int ShortcutHandler::UpdateShortcut(const QVariantMap& keys)
{
    UpdateWindowShortcuts(keys);
    // Both registrations run before the mask is built, so a failure of the first does not skip the
    // second.
    const bool ok0 = RegisterOneGlobalShortcuts(SubtitleOverlay, keys.value(QLatin1String(kGlobalNames[0])).toString());
    const bool ok1 = RegisterOneGlobalShortcuts(SubtitleToggle, keys.value(QLatin1String(kGlobalNames[1])).toString());
    // For example, a working overlay key and a refused toggle key give 0 + 2 = 2; both refused
    // give 3.
    return (ok0 ? 0 : 1) + (ok1 ? 0 : 2);
}

bool ShortcutHandler::RegisterOneGlobalShortcuts(GlobalShortcutType type, const QString& key)
{
    if (type != SubtitleOverlay && type != SubtitleToggle)
        return false;
    QxtGlobalShortcut* shortcut = m_global[type];
    if (!shortcut)
        return false;
    const QKeySequence sequence = ParseKey(key);
    // The sequence alone is not enough: after a refusal the mark is false, so the same key is
    // tried again.
    if (shortcut->property(kRegistered).toBool() && shortcut->shortcut() == sequence)
        return true;
    ++m_registrations[type];
    const bool result = shortcut->setShortcut(sequence);
    shortcut->setProperty(kRegistered, result);
    return result;
}

bool ShortcutHandler::RegisterOneGlobalShortcuts(const QString& name, const QString& key)
{
    if (name == QLatin1String(kGlobalNames[0]))
        return RegisterOneGlobalShortcuts(SubtitleOverlay, key);
    if (name == QLatin1String(kGlobalNames[1]))
        return RegisterOneGlobalShortcuts(SubtitleToggle, key);
    return false;
}

bool ShortcutHandler::IsGlobalShortcut(const QString& name)
{
    return name == QLatin1String(kGlobalNames[0]) || name == QLatin1String(kGlobalNames[1]);
}

QStringList ShortcutHandler::WindowShortcutNames()
{
    QStringList names;
    for (const WindowKey& key : kWindowKeys)
        names << QLatin1String(key.name);
    return names;
}

QShortcut* ShortcutHandler::WindowShortcut(const QString& name) const
{
    // The name's place in the table is also its index in m_shortcuts; an unknown name gives -1.
    // Before InitShortcut a known name gives null as well.
    const int i = WindowShortcutNames().indexOf(name);
    return i < 0 ? nullptr : m_shortcuts[i];
}

QxtGlobalShortcut* ShortcutHandler::GlobalShortcut(GlobalShortcutType type) const
{
    return (type == SubtitleOverlay || type == SubtitleToggle) ? m_global[type] : nullptr;
}

int ShortcutHandler::RegistrationCount(GlobalShortcutType type) const
{
    return (type == SubtitleOverlay || type == SubtitleToggle) ? m_registrations[type] : 0;
}
