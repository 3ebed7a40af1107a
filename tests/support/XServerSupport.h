#pragma once

// Shared by the window tests that run under Xvfb with a window manager (run-xvfb.sh starts
// the test once the window manager has claimed the screen).

#include <QList>
#include <QPoint>

#include <dlfcn.h>

namespace {

// Real pointer input and window-manager state through the X server (XTest and Xlib, loaded
// at run time), so that the window manager itself moves, resizes and stacks the windows.
struct XDisplay;
using XWindow = unsigned long;
using XAtom = unsigned long;

class XServer
{
public:
    bool open()
    {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11)
            return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(x11, "XInternAtom"));
        getProperty = reinterpret_cast<decltype(getProperty)>(dlsym(x11, "XGetWindowProperty"));
        xfree = reinterpret_cast<decltype(xfree)>(dlsym(x11, "XFree"));
        defaultRoot = reinterpret_cast<decltype(defaultRoot)>(dlsym(x11, "XDefaultRootWindow"));
        xsync = reinterpret_cast<decltype(xsync)>(dlsym(x11, "XSync"));
        toKeycode = reinterpret_cast<decltype(toKeycode)>(dlsym(x11, "XKeysymToKeycode"));
        translate = reinterpret_cast<decltype(translate)>(dlsym(x11, "XTranslateCoordinates"));
        if (xtst) {
            fakeButton = reinterpret_cast<decltype(fakeButton)>(dlsym(xtst, "XTestFakeButtonEvent"));
            fakeMotion = reinterpret_cast<decltype(fakeMotion)>(dlsym(xtst, "XTestFakeMotionEvent"));
            fakeKey = reinterpret_cast<decltype(fakeKey)>(dlsym(xtst, "XTestFakeKeyEvent"));
        }
        if (!openDisplay || !internAtom || !getProperty || !translate)
            return false;
        display = openDisplay(nullptr);
        return display != nullptr;
    }

    ~XServer()
    {
        if (display)
            closeDisplay(display);
    }

    XAtom atom(const char* name) { return internAtom(display, name, 0); }

    // The atoms or windows (32-bit items) of a property; empty when it is not set.
    QList<unsigned long> property(XWindow window, const char* name)
    {
        QList<unsigned long> items;
        XAtom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (getProperty(display, window, atom(name), 0, 1024, 0, 0 /* AnyPropertyType */, &type,
                        &format, &count, &after, &data) == 0 && data) {
            if (format == 32) {
                const auto* values = reinterpret_cast<const unsigned long*>(data);
                for (unsigned long i = 0; i < count; ++i)
                    items << values[i];
            }
            xfree(data);
        }
        return items;
    }

    XWindow root() { return defaultRoot(display); }

    // Whether a window manager has claimed the screen (it announces itself on the root window).
    bool windowManagerRunning() { return !property(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    // The window the window manager has made active, 0 for none.
    XWindow activeWindow()
    {
        const QList<unsigned long> items = property(root(), "_NET_ACTIVE_WINDOW");
        return items.isEmpty() ? 0 : items.first();
    }

    // Pointer and key input need the XTest client library (libxtst6).
    bool canFakeInput() const { return fakeButton && fakeMotion; }
    bool canFakeKeys() const { return fakeKey && toKeycode && xsync; }

    // Where the X server has the window now; the window manager tells the application about
    // an interactive move only when it ends.
    QPoint position(XWindow window)
    {
        int x = 0, y = 0;
        XWindow child = 0;
        translate(display, window, root(), 0, 0, &x, &y, &child);
        return QPoint(x, y);
    }

    void motion(const QPoint& global)
    {
        if (!fakeMotion)
            return;
        fakeMotion(display, -1, global.x(), global.y(), 0);
        xsync(display, 0);
    }

    void button(bool press)
    {
        if (!fakeButton)
            return;
        fakeButton(display, 1, press ? 1 : 0, 0);
        xsync(display, 0);
    }

    // A key as the user's keyboard sends it, so that the keyboard layout and Qt's key mapper
    // see it.
    void key(unsigned long keysym, bool press)
    {
        if (!canFakeKeys())
            return;
        fakeKey(display, toKeycode(display, keysym), press ? 1 : 0, 0);
        xsync(display, 0);
    }

private:
    void* x11 = nullptr;
    void* xtst = nullptr;
    XDisplay* display = nullptr;
    XDisplay* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(XDisplay*) = nullptr;
    XAtom (*internAtom)(XDisplay*, const char*, int) = nullptr;
    int (*getProperty)(XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*,
                       unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*xfree)(void*) = nullptr;
    XWindow (*defaultRoot)(XDisplay*) = nullptr;
    int (*xsync)(XDisplay*, int) = nullptr;
    int (*translate)(XDisplay*, XWindow, XWindow, int, int, int*, int*, XWindow*) = nullptr;
    int (*fakeButton)(XDisplay*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeMotion)(XDisplay*, int, int, int, unsigned long) = nullptr;
    int (*fakeKey)(XDisplay*, unsigned int, int, unsigned long) = nullptr;
    unsigned char (*toKeycode)(XDisplay*, unsigned long) = nullptr;
};

} // namespace
