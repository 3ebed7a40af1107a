#pragma once

#include <QKeySequence>
#include <QObject>

// A system-wide hot key: while it is registered, pressing its key combination anywhere on the
// desktop emits activated(), whichever application has the keyboard focus.
//
// On X11 the key is grabbed on the root window, also with NumLock and CapsLock on, so the key
// works in every lock state. Where there is no X11 display (the offscreen platform, a Wayland
// session) no hot key can be registered.
class QxtGlobalShortcut : public QObject
{
    Q_OBJECT
public:
    explicit QxtGlobalShortcut(QObject* parent = nullptr);
    ~QxtGlobalShortcut() override;

    // Replaces the hot key. The old key is released first. Returns true when the system now
    // holds the new key for us, false when it refused it (another client grabs it, this process
    // already uses it, the key has no key code, no X11 display); after a refusal no key is held.
    // An empty sequence turns the hot key off and returns true. Only the first combination of a
    // sequence counts; a sequence of several combinations is refused.
    bool setShortcut(const QKeySequence& shortcut);

    // The key held now; empty when none is.
    QKeySequence shortcut() const;

signals:
    void activated();

private:
    friend class QxtShortcutRegistry;
    void unsetShortcut();

    QKeySequence m_shortcut;
    quint32 m_keycode = 0;
    quint32 m_modifiers = 0;
    quint32 m_numLock = 0;
};
