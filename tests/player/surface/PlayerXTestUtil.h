#pragma once

// Shared by the tests that drive the real player under a virtual X server with a window
// manager: an isolated home that prepares, starts and stops the player, hands it files, reads
// its log and its playlist; the player's windows as the window manager lists and stacks them,
// the pointer and keys through the X server's test extension, and what the screen shows.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTest>
#include <QVariantMap>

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

// A short clip of its own name (the Play List plays them in turn).
inline QString ShortClip(const QString& name)
{
    return ZvTest::MakeFixture(name, {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-c:v", "libx264",
                                      "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// The rows of a test run on either engine: "dll" 0 (libVLC) and 1 (FFmpeg-based).
inline void EngineRows()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("vlc") << 0;
    QTest::newRow("qtav") << 1;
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

// The viewable floating windows of a process (its toasts, tips and pop-ups) and where they lie.
inline QList<QRect> FloatingWindowsOf(qint64 pid)
{
    return WindowsOf(pid, "_NET_WM_WINDOW_TYPE_UTILITY");
}

// The place of a window's frame among the screen's top-level windows, bottom first (the
// window manager's stacking order); -1 when it is not there.
inline int StackPlace(Display* display, Window w)
{
    const Window root = DefaultRootWindow(display);
    for (;;) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display, w, &r, &parent, &children, &n))
            return -1;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        w = parent;
    }
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    int place = -1;
    if (XQueryTree(display, root, &r, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            place = children[i] == w ? int(i) : place;
        if (children)
            XFree(children);
    }
    return place;
}

// Whether the viewable floating window of the process lying at the point is stacked above its
// main window (what the screen shows there is the floating window).
inline bool FloatingAboveMain(qint64 pid, const QPoint& at)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    int floating = -1, main = -1;
    auto topLeft = [&](Window w, bool* viewable) {
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        *viewable = XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
        XTranslateCoordinates(display, w, root, 0, 0, &x, &y, &child);
        return QPoint(x, y);
    };
    bool viewable = false;
    for (Window w : ClientWindowsOf(display, pid, "_NET_WM_WINDOW_TYPE_UTILITY")) {
        if (topLeft(w, &viewable) == at && viewable)
            floating = StackPlace(display, w);
    }
    // the floating windows are listed as normal ones too, after their own type
    const Atom utility = XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    for (Window w : NormalWindowsOf(display, pid)) {
        topLeft(w, &viewable);
        if (viewable && !Cardinals(display, w, "_NET_WM_WINDOW_TYPE").contains(utility))
            main = StackPlace(display, w);
    }
    XCloseDisplay(display);
    return floating >= 0 && main >= 0 && floating > main;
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

// An isolated home for the real player: starts it, stops it, hands it files, reads its log and
// its playlist, and writes its preferences.
class PlayerProcessHome : public ZvTest::PlayerHome
{
public:
    PlayerProcessHome() = default;
    PlayerProcessHome(const PlayerProcessHome&) = delete;
    PlayerProcessHome& operator=(const PlayerProcessHome&) = delete;
    // A test that failed while the home was in use prints the end of the player's log: what the
    // player did tells why it did not do what the test waited for.
    ~PlayerProcessHome()
    {
        if (!QTest::currentTestFailed())
            return;
        const QStringList lines = Log().split(QLatin1Char('\n'));
        constexpr int kTail = 80;
        qWarning("The player's log, its last %d lines:\n%s", kTail,
                 qUtf8Printable(lines.mid(qMax(0, lines.size() - kTail)).join(QLatin1Char('\n'))));
    }

    // What the log says when a media has started, or painted its first picture, on an engine.
    static QString Started(int dll) { return QStringLiteral("SlotMediaStarted. backend=%1").arg(dll ? 1 : 2); }
    static QString Painted(int dll) { return QStringLiteral("first frame painted. backend=%1").arg(dll ? 1 : 2); }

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

    // Starts the player and waits until a media has started on the engine; null when it did not.
    std::unique_ptr<QProcess> StartPlaying(const QStringList& args, int dll)
    {
        const int before = LogCount(Started(dll));
        auto player = Start(args);
        if (!player || !QTest::qWaitFor([&] { return LogCount(Started(dll)) > before; }, 30000))
            return nullptr;
        return player;
    }

    // Starts the player on a clip and waits for its first picture on the engine and for its
    // window; null, with what did not come in *missing, when either did not.
    std::unique_ptr<QProcess> StartPainted(const QString& clip, int dll, QRect* window, QString* missing)
    {
        const int before = LogCount(Painted(dll));
        auto player = Start({clip});
        if (!player)
            *missing = QStringLiteral("the start");
        else if (!QTest::qWaitFor([&] { return LogCount(Painted(dll)) > before; }, 30000))
            *missing = Painted(dll);
        else if (!QTest::qWaitFor([&] { return !(*window = MainWindowOf(player->processId())).isEmpty(); }, 10000))
            *missing = QStringLiteral("the window");
        else
            return player;
        return nullptr;
    }

    // Prepares the preferences (as Prepare) and starts the player on a clip (as StartPainted);
    // null, with what did not come in Missing(), when the clip was not made or the start failed.
    std::unique_ptr<QProcess> StartPaintedOn(const QString& clip, int dll, bool floating, QRect* window,
                                             const QVariantMap& more = {})
    {
        m_missing.clear();
        if (clip.isEmpty()) {
            m_missing = QStringLiteral("the clip");
            return nullptr;
        }
        Prepare(dll, floating, more);
        return StartPainted(clip, dll, window, &m_missing);
    }

    // What the last StartPaintedOn waited for in vain.
    QString Missing() const { return m_missing; }

    // A later start that hands its arguments to the running player; its exit code.
    int HandOver(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(ZV_PLAYER_EXE), args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return -3;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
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

    void SetEngine(int dll)
    {
        QSettings ini(SettingFolder() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Advanced/dll_index"), dll);
    }

    // No "default media player" question 3 s after the start, which would take the keys and
    // clicks.
    void NoDefaultQuestion()
    {
        QSettings marks(SettingFolder() + QStringLiteral("/check.ini"), QSettings::IniFormat);
        marks.setValue(QStringLiteral("not_ask_default_again"), true);
    }

    // The preferences: the engine, docked or floating bars (docked, the toolbar's buttons lie
    // under the picture), no "default player" question, and more.
    void Prepare(int dll, bool floating, const QVariantMap& more = {})
    {
        SetEngine(dll);
        NoDefaultQuestion();
        QSettings ini(SettingFolder() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        // the file's [General] section is what QSettings keeps for keys without a group
        ini.setValue(QStringLiteral("window_float"), floating);
        for (auto it = more.begin(); it != more.end(); ++it)
            ini.setValue(it.key(), it.value());
    }

    // The stored playlist entry of a path; empty when there is none.
    QJsonObject Entry(const QString& path) const
    {
        for (const QJsonValue& v : StoredEntries()) {
            if (v.toObject().value(QStringLiteral("path")).toString() == path)
                return v.toObject();
        }
        return {};
    }

    // Sets values in the stored playlist entries of a path, as the player left them on its way
    // out; false when the store could not be read or written.
    bool EditEntry(const QString& path, const QJsonObject& values) const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        f.close();
        auto edit = [&](QJsonArray items) {
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject entry = items.at(i).toObject();
                if (entry.value(QStringLiteral("path")).toString() != path)
                    continue;
                for (const QString& key : values.keys())
                    entry.insert(key, values.value(key));
                items.replace(i, entry);
            }
            return items;
        };
        if (doc.isArray()) {
            doc.setArray(edit(doc.array()));
        } else {
            QJsonObject root = doc.object();
            for (const QString& key : root.keys()) {
                if (root.value(key).isArray())
                    root.insert(key, edit(root.value(key).toArray()));
            }
            doc.setObject(root);
        }
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(doc.toJson()) >= 0;
    }

private:
    QString m_missing;

    QJsonArray StoredEntries() const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        QJsonArray items = doc.isArray() ? doc.array() : QJsonArray();
        for (const QString& key : doc.object().keys()) {
            if (doc.object().value(key).isArray())
                items = doc.object().value(key).toArray();
        }
        return items;
    }
};

// Opens the playback settings pop-up from the docked toolbar's settings button, then its tab
// with a track list and that list, which then takes Down and Return; *list is where the list
// was clicked. The FFmpeg-based engine's pop-up has the "Rotate Video" row too and opens that
// much higher.
enum class TrackList { Sound, Subtitle };
inline bool OpenTrackList(const QRect& window, int dll, TrackList which, QPoint* list = nullptr)
{
    const int higher = dll ? 61 : 0;
    const bool sound = which == TrackList::Sound;
    const QPoint at(window.right() - 208, window.bottom() - (sound ? 206 : 262) - higher);
    if (list)
        *list = at;
    if (!ClickAt(QPoint(window.right() - 242, window.bottom() - 25)))
        return false;
    QTest::qWait(800);
    if (!ClickAt(QPoint(window.right() - (sound ? 160 : 90), window.bottom() - 334 - higher)))
        return false;
    QTest::qWait(500);
    if (!ClickAt(at))
        return false;
    QTest::qWait(500);
    return true;
}

} // namespace PlayerXTest
