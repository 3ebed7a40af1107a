#pragma once

// A second client of the virtual X server: it grabs keys the way another application would
// and types keys through XTest, as a user's keyboard would.

#include <QVector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

struct XKey
{
    QVector<xcb_keysym_t> modifiers; // keys held while typing
    uint16_t mask;                   // the same modifiers as an X grab mask
    xcb_keysym_t sym;
};

class XKeyClient
{
public:
    XKeyClient()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_c);
    }
    ~XKeyClient()
    {
        if (m_symbols)
            xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_c);
    }
    XKeyClient(const XKeyClient&) = delete;
    XKeyClient& operator=(const XKeyClient&) = delete;

    bool ok() const { return m_symbols && !xcb_connection_has_error(m_c); }

    xcb_keycode_t keycode(xcb_keysym_t sym)
    {
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(m_symbols, sym),
                                                                   &std::free);
        return codes ? codes.get()[0] : xcb_keycode_t(0);
    }

    // True when the server granted the grab.
    bool grab(const XKey& key)
    {
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 0, m_root, key.mask, keycode(key.sym), XCB_GRAB_MODE_ASYNC,
                                      XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }

    void ungrab(const XKey& key)
    {
        xcb_ungrab_key(m_c, keycode(key.sym), m_root, key.mask);
        sync();
    }

    // Presses the modifiers, taps the key, releases the modifiers.
    void type(const XKey& key)
    {
        for (xcb_keysym_t m : key.modifiers)
            fake(XCB_KEY_PRESS, m);
        fake(XCB_KEY_PRESS, key.sym);
        fake(XCB_KEY_RELEASE, key.sym);
        for (auto it = key.modifiers.rbegin(); it != key.modifiers.rend(); ++it)
            fake(XCB_KEY_RELEASE, *it);
        sync();
    }

    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    void fake(uint8_t type, xcb_keysym_t sym)
    {
        xcb_test_fake_input(m_c, type, keycode(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
};

inline const XKey kAltZ{{XK_Alt_L}, XCB_MOD_MASK_1, XK_z};
inline const XKey kAltQ{{XK_Alt_L}, XCB_MOD_MASK_1, XK_q};
