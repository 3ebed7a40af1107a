#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ZvTest {

// A system tray for as long as it lives: a second X client owns the tray selection of the
// screen, as a desktop's panel does (openbox alone has none).
class TrayOwner
{
public:
    TrayOwner()
    {
        m_c = xcb_connect(nullptr, &m_screen);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(m_screen);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (atom) {
            xcb_set_selection_owner(m_c, m_window, atom->atom, XCB_CURRENT_TIME);
            std::free(atom);
        }
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~TrayOwner()
    {
        // Destroying the owner window tells the application the tray is gone.
        xcb_destroy_window(m_c, m_window);
        xcb_disconnect(m_c);
    }
    TrayOwner(const TrayOwner&) = delete;
    TrayOwner& operator=(const TrayOwner&) = delete;

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = 0;
    int m_screen = 0;
};

} // namespace ZvTest
