#include "QxtGlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QVector>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* s) const { xcb_key_symbols_free(s); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

// The connection and root window of the X11 display the application runs on; null where the
// application does not run on X11 or is already gone.
xcb_connection_t* X11Connection()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QX11Info::isPlatformX11())
        return nullptr;
    return QX11Info::connection();
}

struct KeyTableEntry {
    int key;
    xcb_keysym_t sym;
};

// Qt keys whose X key symbol is not their own code.
const KeyTableEntry kSpecialKeys[] = {
    {Qt::Key_Escape, XK_Escape},
    {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backtab, XK_ISO_Left_Tab},
    {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Return, XK_Return},
    {Qt::Key_Enter, XK_KP_Enter},
    {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},
    {Qt::Key_Print, XK_Print},
    {Qt::Key_SysReq, XK_Sys_Req},
    {Qt::Key_Clear, XK_Clear},
    {Qt::Key_Home, XK_Home},
    {Qt::Key_End, XK_End},
    {Qt::Key_Left, XK_Left},
    {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},
    {Qt::Key_Down, XK_Down},
    {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_Menu, XK_Menu},
    {Qt::Key_Help, XK_Help},
    {Qt::Key_VolumeDown, XF86XK_AudioLowerVolume},
    {Qt::Key_VolumeUp, XF86XK_AudioRaiseVolume},
    {Qt::Key_VolumeMute, XF86XK_AudioMute},
    {Qt::Key_MediaPlay, XF86XK_AudioPlay},
    {Qt::Key_MediaTogglePlayPause, XF86XK_AudioPlay},
    {Qt::Key_MediaPause, XF86XK_AudioPause},
    {Qt::Key_MediaStop, XF86XK_AudioStop},
    {Qt::Key_MediaPrevious, XF86XK_AudioPrev},
    {Qt::Key_MediaNext, XF86XK_AudioNext},
};

// The X key symbol of a Qt key; 0 when there is none.
xcb_keysym_t KeySymOf(int key, bool keypad)
{
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_KP_0 + xcb_keysym_t(key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return XK_KP_Multiply;
        case Qt::Key_Plus: return XK_KP_Add;
        case Qt::Key_Minus: return XK_KP_Subtract;
        case Qt::Key_Period: return XK_KP_Decimal;
        case Qt::Key_Slash: return XK_KP_Divide;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + xcb_keysym_t(key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + xcb_keysym_t(key - Qt::Key_F1);
    for (const KeyTableEntry& e : kSpecialKeys) {
        if (e.key == key)
            return e.sym;
    }
    // Printable Latin-1 keys: the Qt key code and the key symbol are the character itself.
    if ((key >= 0x20 && key <= 0x7e) || (key >= 0xa0 && key <= 0xff))
        return xcb_keysym_t(key);
    return 0;
}

// The modifier masks of this display: which of Mod1..Mod5 NumLock, Alt and Super sit on.
struct ModifierMasks {
    uint16_t numLock = XCB_MOD_MASK_2;
    uint16_t alt = XCB_MOD_MASK_1;
    uint16_t super = XCB_MOD_MASK_4;
};

ModifierMasks ReadModifierMasks(xcb_connection_t* c, xcb_key_symbols_t* symbols)
{
    ModifierMasks masks;
    XcbReply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!map)
        return masks;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    auto maskOf = [&](xcb_keysym_t sym, uint16_t fallback) -> uint16_t {
        std::unique_ptr<xcb_keycode_t, FreeDeleter> keycodes(xcb_key_symbols_get_keycode(symbols, sym));
        if (!keycodes)
            return fallback;
        for (int mod = 0; mod < 8; ++mod) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = codes[mod * perModifier + i];
                if (code == 0)
                    continue;
                for (const xcb_keycode_t* k = keycodes.get(); *k != XCB_NO_SYMBOL; ++k) {
                    if (*k == code)
                        return uint16_t(1u << mod);
                }
            }
        }
        return fallback;
    };
    masks.numLock = maskOf(XK_Num_Lock, XCB_MOD_MASK_2);
    masks.alt = maskOf(XK_Alt_L, XCB_MOD_MASK_1);
    masks.super = maskOf(XK_Super_L, XCB_MOD_MASK_4);
    return masks;
}

// The lock states a hot key must work in: none, NumLock, CapsLock, both.
QVector<uint16_t> LockVariants(uint16_t numLock)
{
    QVector<uint16_t> v{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0 && numLock != XCB_MOD_MASK_LOCK) {
        v.append(numLock);
        v.append(uint16_t(numLock | XCB_MOD_MASK_LOCK));
    }
    return v;
}

// Releases the grabs and waits until the server has done so, so that the key is free for
// other clients when this returns.
void UngrabAll(xcb_connection_t* c, xcb_window_t root, xcb_keycode_t keycode, uint16_t modifiers,
               const QVector<uint16_t>& variants)
{
    QVector<xcb_void_cookie_t> cookies;
    for (uint16_t lock : variants)
        cookies.append(xcb_ungrab_key_checked(c, keycode, root, uint16_t(modifiers | lock)));
    for (const xcb_void_cookie_t& cookie : cookies)
        std::free(xcb_request_check(c, cookie));
}

constexpr uint16_t kAllModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL
                                   | XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3
                                   | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

} // namespace

// Process-wide bookkeeping of the held keys, and the filter that turns their key presses into
// activated(). It exists while at least one key is held.
class QxtShortcutRegistry : public QAbstractNativeEventFilter
{
public:
    static QxtShortcutRegistry* instance(bool create)
    {
        if (!s_instance && create) {
            s_instance = new QxtShortcutRegistry;
            QCoreApplication::instance()->installNativeEventFilter(s_instance);
        }
        return s_instance;
    }

    static quint64 keyOf(quint32 keycode, quint32 modifiers) { return (quint64(keycode) << 32) | modifiers; }

    bool contains(quint32 keycode, quint32 modifiers) const { return m_keys.contains(keyOf(keycode, modifiers)); }

    void add(QxtGlobalShortcut* shortcut, quint32 keycode, quint32 modifiers, uint16_t numLock)
    {
        m_keys.insert(keyOf(keycode, modifiers), shortcut);
        m_numLock = numLock;
    }

    void remove(quint32 keycode, quint32 modifiers)
    {
        m_keys.remove(keyOf(keycode, modifiers));
        m_down.remove(keycode);
        if (m_keys.isEmpty()) {
            if (QCoreApplication::instance())
                QCoreApplication::instance()->removeNativeEventFilter(this);
            s_instance = nullptr;
            delete this;
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override
    {
        Q_UNUSED(result);
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Press and release events share one layout.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->event != xcb_window_t(QX11Info::appRootWindow()))
            return false;

        if (type == XCB_KEY_RELEASE) {
            // The keyboard stays grabbed for us until the key goes up, whatever the modifiers
            // do meanwhile, so its release always arrives here.
            return m_down.remove(key->detail) > 0;
        }
        const quint32 modifiers = key->state & kAllModifiers & ~uint16_t(XCB_MOD_MASK_LOCK | m_numLock);
        QxtGlobalShortcut* shortcut = m_keys.value(keyOf(key->detail, modifiers));
        if (!shortcut)
            return false;
        // A key held down repeats its press; the hot key fires once per press.
        if (m_down.contains(key->detail))
            return true;
        m_down.insert(key->detail);
        emit shortcut->activated();
        return true;
    }

private:
    QxtShortcutRegistry() = default;
    ~QxtShortcutRegistry() override = default;

    static QxtShortcutRegistry* s_instance;
    QHash<quint64, QxtGlobalShortcut*> m_keys;
    QSet<quint32> m_down;
    uint16_t m_numLock = XCB_MOD_MASK_2;
};

QxtShortcutRegistry* QxtShortcutRegistry::s_instance = nullptr;

QxtGlobalShortcut::QxtGlobalShortcut(QObject* parent) : QObject(parent) {}

QxtGlobalShortcut::~QxtGlobalShortcut()
{
    unsetShortcut();
}

QKeySequence QxtGlobalShortcut::shortcut() const
{
    return m_shortcut;
}

void QxtGlobalShortcut::unsetShortcut()
{
    if (m_shortcut.isEmpty())
        return;
    if (xcb_connection_t* c = X11Connection()) {
        const xcb_window_t root = QX11Info::appRootWindow();
        UngrabAll(c, root, xcb_keycode_t(m_keycode), uint16_t(m_modifiers), LockVariants(uint16_t(m_numLock)));
    }
    if (QxtShortcutRegistry* registry = QxtShortcutRegistry::instance(false))
        registry->remove(m_keycode, m_modifiers);
    m_shortcut = QKeySequence();
    m_keycode = 0;
    m_modifiers = 0;
    m_numLock = 0;
}

bool QxtGlobalShortcut::setShortcut(const QKeySequence& shortcut)
{
    unsetShortcut();
    if (shortcut.isEmpty())
        return true;
    if (shortcut.count() != 1)
        return false;
    xcb_connection_t* c = X11Connection();
    if (!c || xcb_connection_has_error(c))
        return false;

    const int combined = shortcut[0];
    const Qt::KeyboardModifiers qtMods(combined & Qt::KeyboardModifierMask);
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    const xcb_keysym_t sym = KeySymOf(key, qtMods & Qt::KeypadModifier);
    if (sym == 0)
        return false;

    KeySymbols symbols(xcb_key_symbols_alloc(c));
    if (!symbols)
        return false;
    std::unique_ptr<xcb_keycode_t, FreeDeleter> keycodes(xcb_key_symbols_get_keycode(symbols.get(), sym));
    if (!keycodes || keycodes.get()[0] == XCB_NO_SYMBOL)
        return false;
    const xcb_keycode_t keycode = keycodes.get()[0];

    const ModifierMasks masks = ReadModifierMasks(c, symbols.get());
    uint16_t modifiers = 0;
    if (qtMods & Qt::ShiftModifier)
        modifiers |= XCB_MOD_MASK_SHIFT;
    if (qtMods & Qt::ControlModifier)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (qtMods & Qt::AltModifier)
        modifiers |= masks.alt;
    if (qtMods & Qt::MetaModifier)
        modifiers |= masks.super;

    // Another hot key of this process already has it: the server would not tell us.
    if (QxtShortcutRegistry* registry = QxtShortcutRegistry::instance(false)) {
        if (registry->contains(keycode, modifiers))
            return false;
    }

    const xcb_window_t root = QX11Info::appRootWindow();
    const QVector<uint16_t> variants = LockVariants(masks.numLock);
    QVector<xcb_void_cookie_t> cookies;
    for (uint16_t lock : variants) {
        cookies.append(xcb_grab_key_checked(c, 0, root, uint16_t(modifiers | lock), keycode,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    // Every variant must be ours; a grab another client holds answers with an access error.
    bool granted = true;
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            granted = false;
            std::free(error);
        }
    }
    if (!granted) {
        // Ungrabbing touches only our own grabs, so the other client keeps its key.
        UngrabAll(c, root, keycode, modifiers, variants);
        return false;
    }

    QxtShortcutRegistry::instance(true)->add(this, keycode, modifiers, masks.numLock);
    m_shortcut = QKeySequence(combined);
    m_keycode = keycode;
    m_modifiers = modifiers;
    m_numLock = masks.numLock;
    return true;
}
