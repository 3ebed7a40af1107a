#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QShortcut;
class QWidget;
class QxtGlobalShortcut;

// The player's configurable keys: ten window shortcuts, active while the player window has the
// focus, and the two system-wide hot keys of the subtitle cover. Each key press becomes one of
// the signals below; the player surface connects them to its commands.
//
// A hot key that the system refuses (another application holds it, no X11 display) is no
// error here: its bit is set in the failure mask and the next registration tries it again.
class ShortcutHandler : public QObject
{
    Q_OBJECT
public:
    enum GlobalShortcutType
    {
        SubtitleOverlay = 0,
        SubtitleToggle = 1,
    };
    Q_ENUM(GlobalShortcutType)

    explicit ShortcutHandler(QObject* parent = nullptr);

    // Creates the ten window shortcuts and the two hot keys, all without keys, with parent as
    // their parent. Called once.
    void InitShortcut(QWidget* parent);

    // Applies the key texts of a shortcut settings map (missing or empty text: no key) and
    // returns the failure mask: 1 when the subtitle_overlay hot key failed, 2 when the
    // subtitle_toggle hot key failed.
    int UpdateShortcut(const QVariantMap& keys);
    // Applies only the window shortcuts' key texts (the hot keys are left as they are).
    void UpdateWindowShortcuts(const QVariantMap& keys);

    // Registers one hot key; a hot key already registered with the same key is left alone.
    bool RegisterOneGlobalShortcuts(GlobalShortcutType type, const QString& key);
    // The same by key name ("subtitle_overlay", "subtitle_toggle"); any other name is false.
    bool RegisterOneGlobalShortcuts(const QString& name, const QString& key);

    static bool IsGlobalShortcut(const QString& name);

    // The key names of the window shortcuts, in the order of the signals.
    static QStringList WindowShortcutNames();
    QShortcut* WindowShortcut(const QString& name) const;
    QxtGlobalShortcut* GlobalShortcut(GlobalShortcutType type) const;
    // How many times a hot key was handed to the system (a registration kept is not counted).
    int RegistrationCount(GlobalShortcutType type) const;

signals:
    void SignalPlayStartActivated();
    void SignalPlayForwardActivated();
    void SignalPlayBackwardActivated();
    void SignalPlayNextActivated();
    void SignalPlayPreviousActivated();
    void SignalVolumeUpActivated();
    void SignalVolumeDownActivated();
    void SignalFullScreenActivated();
    void SignalTopWindowActivated();
    void SignalCaptureActivated();
    void SignalSubtitleOverlayActivated();
    void SignalSubtitleToggleActivated();

private:
    static constexpr int kWindowCount = 10;
    QShortcut* m_shortcuts[kWindowCount] = {};
    QxtGlobalShortcut* m_global[2] = {nullptr, nullptr};
    int m_registrations[2] = {0, 0};
};
