#pragma once

// Shared by the tests that drive the real player under a virtual X server with a window
// manager: an isolated home that starts and stops the player and reads its log, the player's
// windows as the window manager lists them, the pointer and keys through the X server's test
// extension, and what the screen shows.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <signal.h>

#include <memory>

namespace PlayerXTest {

// An hour-long clip, one small frame a second, a key frame every ten minutes.
inline QString HourClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hour.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1:duration=3600", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "600"});
}

// The 32-bit items (atoms, windows, numbers) of a window's property; empty when it is not set.
inline QList<unsigned long> Cardinals(Display* display, Window w, const char* name)
{
    QList<unsigned long> items;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success && data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                items << reinterpret_cast<unsigned long*>(data)[i];
        XFree(data);
    }
    return items;
}

// The top-level windows of a process that the window manager lists, of one type
// ("_NET_WM_WINDOW_TYPE_NORMAL", ...).
inline QList<Window> ClientWindowsOf(Display* display, qint64 pid, const char* type)
{
    const Atom wanted = XInternAtom(display, type, False);
    QList<Window> windows;
    for (unsigned long w : Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
        if (Cardinals(display, w, "_NET_WM_PID").value(0) == static_cast<unsigned long>(pid) &&
            Cardinals(display, w, "_NET_WM_WINDOW_TYPE").contains(wanted))
            windows << w;
    }
    return windows;
}

// The normal top-level windows of a process: its main window, not the floating tips and toasts.
inline QList<Window> NormalWindowsOf(Display* display, qint64 pid)
{
    return ClientWindowsOf(display, pid, "_NET_WM_WINDOW_TYPE_NORMAL");
}

// Where the viewable top-level windows of a process of one type lie on the screen (their
// frames aside).
inline QList<QRect> WindowsOf(qint64 pid, const char* type)
{
    QList<QRect> rects;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return rects;
    const Window root = DefaultRootWindow(display);
    for (Window w : ClientWindowsOf(display, pid, type)) {
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        if (XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable &&
            XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child))
            rects << QRect(x, y, attributes.width, attributes.height);
    }
    XCloseDisplay(display);
    return rects;
}

// Where the process's normal top-level window lies on the screen; empty when it has none.
inline QRect MainWindowOf(qint64 pid)
{
    for (const QRect& rect : WindowsOf(pid, "_NET_WM_WINDOW_TYPE_NORMAL")) {
        if (!rect.isEmpty())
            return rect;
    }
    return {};
}

// A function of the X server's test extension, loaded once (null where the library is missing).
template <typename Fn>
Fn XTestFunction(const char* name)
{
    static void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    return xtst ? reinterpret_cast<Fn>(dlsym(xtst, name)) : nullptr;
}

// The pointer moved to a point of the screen, as the user moves it.
inline bool MoveTo(const QPoint& point)
{
    auto motion = XTestFunction<int (*)(Display*, int, int, int, unsigned long)>("XTestFakeMotionEvent");
    Display* display = motion ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        return false;
    motion(display, -1, point.x(), point.y(), 0);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

// A left click at a point of the screen, as the user's pointer makes it.
inline bool ClickAt(const QPoint& point)
{
    auto button = XTestFunction<int (*)(Display*, unsigned int, int, unsigned long)>("XTestFakeButtonEvent");
    if (!button || !MoveTo(point))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    button(display, 1, True, 0);
    button(display, 1, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

// Keys pressed together and let go, to the focused window: modifiers first ("Alt_L", "z").
inline bool PressKeys(const QList<const char*>& names)
{
    auto key = XTestFunction<int (*)(Display*, unsigned int, int, unsigned long)>("XTestFakeKeyEvent");
    Display* display = key ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        return false;
    QList<KeyCode> codes;
    for (const char* name : names)
        codes << XKeysymToKeycode(display, XStringToKeysym(name));
    for (KeyCode code : codes)
        key(display, code, True, 0);
    for (int i = codes.size() - 1; i >= 0; --i)
        key(display, codes.at(i), False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return !codes.contains(0);
}

inline bool PressKey(const char* name)
{
    return PressKeys({name});
}

// The whole screen.
inline QRect ScreenRect()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const QRect rect(0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0));
    XCloseDisplay(display);
    return rect;
}

// What the screen shows in a rectangle (the pointer aside); null where it cannot be read.
inline QImage GrabScreen(const QRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QImage image;
    if (XImage* x = XGetImage(display, DefaultRootWindow(display), rect.x(), rect.y(), unsigned(rect.width()),
                              unsigned(rect.height()), AllPlanes, ZPixmap)) {
        if (x->bits_per_pixel == 32) {
            image = QImage(reinterpret_cast<const uchar*>(x->data), x->width, x->height, x->bytes_per_line,
                           QImage::Format_RGB32)
                        .copy();
        }
        XDestroyImage(x);
    }
    XCloseDisplay(display);
    return image;
}

// An isolated home for the real player: starts it, stops it, reads its log and writes its
// preferences.
class PlayerProcessHome : public ZvTest::PlayerHome
{
public:
    QString Log() const
    {
        const QString path = Find(QStringLiteral("player.log"));
        QFile f(path);
        return !path.isEmpty() && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    int LogCount(const QString& text) const { return Log().count(text); }

    // Starts the player and waits until its start-up lines are in the log.
    std::unique_ptr<QProcess> Start(const QStringList& args)
    {
        const int before = LogCount(QStringLiteral("app arch:"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(m_dir.path());
        p->start(QStringLiteral(ZV_PLAYER_EXE), args);
        if (!p->waitForStarted(10000) ||
            !QTest::qWaitFor([&] { return LogCount(QStringLiteral("app arch:")) > before; }, 30000))
            return nullptr;
        return p;
    }

    // SIGTERM, then the exit code of a clean quit; -2 after a crash, -3 when it did not quit.
    static int Terminate(QProcess* p)
    {
        ::kill(pid_t(p->processId()), SIGTERM);
        if (!p->waitForFinished(20000)) {
            p->kill();
            p->waitForFinished();
            return -3;
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
    }

    // The folder of the preferences: beside the records a first start wrote, in the player's
    // data folder; before any start that folder is made here.
    QString SettingFolder() const
    {
        const QString records = Find(QStringLiteral("record.ini"));
        const QString folder = records.isEmpty()
            ? m_env.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/ZvPlayer/setting")
            : QFileInfo(records).absolutePath();
        QDir().mkpath(folder);
        return folder;
    }
};

} // namespace PlayerXTest
