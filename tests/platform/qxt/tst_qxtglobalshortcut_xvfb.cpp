/*
 * Checks global hot keys against a running X11 display. A second xcb connection plays both the
 * other application and the keyboard: it types through XTest, and it tries grabs to learn who
 * holds a key, since a refused grab means the hot key has it and a granted one means it is free.
 * Activations arrive through the event loop, so the tests wait on signal spies; to show that a key
 * does not fire, they type a sentinel hot key after it. The lock keys are display state shared by
 * all tests and are switched off after each one.
 */
#include "TestSupport.h"

#include "QxtGlobalShortcut.h"

#include <QSignalSpy>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

namespace {

// The two modifier fields must name the same keys: typing uses the first, grabbing the mask, and a
// mismatch would grab another key than the one typed.
struct Key {
    QVector<xcb_keysym_t> modifiers; // keys held while typing
    uint16_t mask;                   // the same modifiers as an X grab mask
    xcb_keysym_t sym;
};

// A second client of the display: it grabs keys the way another application would and types
// keys through XTest, as a user's keyboard would.
class OtherClient
{
public:
    // xcb_connect does not return null; a failed connection is an object in an error state. The
    // constructor then stops early, m_symbols stays null, ok() is false and the destructor only
    // disconnects.
    OtherClient()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_c);
    }
    ~OtherClient()
    {
        if (m_symbols)
            xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_c);
    }

    bool ok() const { return m_symbols && !xcb_connection_has_error(m_c); }

    xcb_keycode_t keycode(xcb_keysym_t sym)
    {
        // The library allocates the list of key codes with malloc, so free releases it. The first
        // code is taken; 0 stands for a symbol that no key carries.
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(m_symbols, sym),
                                                                   &std::free);
        return codes ? codes.get()[0] : xcb_keycode_t(0);
    }

    // True when the server granted the grab.
    bool grab(const Key& key, uint16_t extra = 0)
    {
        // The checked form waits for the server's answer, so a refusal comes back here and not as
        // an event, and a granted grab is in force on return.
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 0, m_root, uint16_t(key.mask | extra), keycode(key.sym),
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }

    void ungrab(const Key& key, uint16_t extra = 0)
    {
        // This request has no reply; sync() makes sure the server has handled it before the caller
        // goes on. The mask must equal the one grabbed.
        xcb_ungrab_key(m_c, keycode(key.sym), m_root, uint16_t(key.mask | extra));
        sync();
    }

    void fake(uint8_t type, xcb_keysym_t sym)
    {
        // This does not wait for the server; type() and tap() do so with one sync() after their
        // last event.
        xcb_test_fake_input(m_c, type, keycode(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Presses the modifiers, taps the key, releases the modifiers.
    void type(const Key& key)
    {
        for (xcb_keysym_t m : key.modifiers)
            fake(XCB_KEY_PRESS, m);
        fake(XCB_KEY_PRESS, key.sym);
        fake(XCB_KEY_RELEASE, key.sym);
        for (xcb_keysym_t m : key.modifiers)
            fake(XCB_KEY_RELEASE, m);
        sync();
    }

    void tap(xcb_keysym_t sym)
    {
        fake(XCB_KEY_PRESS, sym);
        fake(XCB_KEY_RELEASE, sym);
        sync();
    }

    // The modifier and lock state of the keyboard as the server reports it.
    uint16_t state()
    {
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr), &std::free);
        return reply ? reply->mask : 0;
    }

    // The server handles the requests of one connection in order, so once the reply to this
    // harmless query is here, everything sent before it has been processed.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
};

const Key kAltZ{{XK_Alt_L}, XCB_MOD_MASK_1, XK_z};
const Key kAltX{{XK_Alt_L}, XCB_MOD_MASK_1, XK_x};
// Alt+S belongs to the sentinel in typeAndSettle(), so a test that calls it must not hold this key
// itself.
const Key kAltS{{XK_Alt_L}, XCB_MOD_MASK_1, XK_s};
constexpr uint16_t kNumLock = XCB_MOD_MASK_2;

} // namespace

Q_DECLARE_METATYPE(Key)

class TestQxtGlobalShortcutX11 : public QObject
{
    Q_OBJECT
private:
    OtherClient* other = nullptr;

    // Types `key`, then a sentinel hot key, and waits for the sentinel: every event typed
    // before it has been handled by then, so a hot key that did not fire never will.
    void typeAndSettle(const Key& key)
    {
        QxtGlobalShortcut sentinel;
        QVERIFY(sentinel.setShortcut(QKeySequence(QStringLiteral("Alt+S"))));
        QSignalSpy spy(&sentinel, &QxtGlobalShortcut::activated);
        other->type(key);
        other->type(kAltS);
        QVERIFY(spy.wait(5000));
    }

    void setLocks(uint16_t wanted)
    {
        const struct {
            uint16_t mask;
            xcb_keysym_t sym;
        } locks[] = {{kNumLock, XK_Num_Lock}, {XCB_MOD_MASK_LOCK, XK_Caps_Lock}};
        for (const auto& lock : locks) {
            // Lock keys toggle, so one is tapped only when its state differs. With NumLock on and
            // only CapsLock wanted, NumLock is tapped off and CapsLock on. The wait below keeps
            // the next step from running before the server reports the new state.
            if (bool(other->state() & lock.mask) != bool(wanted & lock.mask))
                other->tap(lock.sym);
            QTRY_COMPARE(bool(other->state() & lock.mask), bool(wanted & lock.mask));
        }
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        other = new OtherClient;
        QVERIFY(other->ok());
    }

    void cleanupTestCase() { delete other; }

    // Runs after each test row, even a failed one, so a lock left on does not change the next
    // test.
    void cleanup() { setLocks(0); }

    void freeKeyRegistersAndFires_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Key>("key");
        QTest::newRow("Alt+Z") << "Alt+Z" << kAltZ;
        QTest::newRow("Ctrl+Shift+F9") << "Ctrl+Shift+F9"
                                       << Key{{XK_Control_L, XK_Shift_L}, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, XK_F9};
        QTest::newRow("Meta+K is Super") << "Meta+K" << Key{{XK_Super_L}, XCB_MOD_MASK_4, XK_k};
        QTest::newRow("F8 alone") << "F8" << Key{{}, 0, XK_F8};
    }

    void freeKeyRegistersAndFires()
    {
        QFETCH(QString, text);
        QFETCH(Key, key);
        {
            QxtGlobalShortcut shortcut;
            QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
            QVERIFY(shortcut.setShortcut(QKeySequence(text)));
            QCOMPARE(shortcut.shortcut(), QKeySequence(text));
            // Ours now: another application cannot have it.
            QVERIFY(!other->grab(key));
            other->type(key);
            QVERIFY(spy.wait(5000));
            QCOMPARE(spy.count(), 1);
            // A second press fires again.
            other->type(key);
            QTRY_COMPARE(spy.count(), 2);
        }
        // Destroyed: the key is free again, in every lock state.
        for (uint16_t lock : {uint16_t(0), kNumLock, uint16_t(XCB_MOD_MASK_LOCK)}) {
            // A grab for the bare mask does not match while a lock is on, so the lock states need
            // grabs of their own. One that was not released would make the server refuse here.
            QVERIFY(other->grab(key, lock));
            other->ungrab(key, lock);
        }
    }

    void keyHeldByAnotherClientFails_data()
    {
        QTest::addColumn<int>("heldLock");
        QTest::newRow("as it is") << 0;
        QTest::newRow("with NumLock") << int(kNumLock);
        QTest::newRow("with CapsLock") << int(XCB_MOD_MASK_LOCK);
    }

    void keyHeldByAnotherClientFails()
    {
        QFETCH(int, heldLock);
        // Only one variant is held: with NumLock the mask is 8 | 16 = 24. A single refused variant
        // must make the whole registration fail.
        QVERIFY(other->grab(kAltX, uint16_t(heldLock)));
        {
            QxtGlobalShortcut shortcut;
            QVERIFY(!shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+X"))));
            QVERIFY(shortcut.shortcut().isEmpty());
            // Tried again it still fails; the other client keeps its grab.
            QVERIFY(!shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+X"))));
            // The grabs we did get were given back: the other lock states are free.
            for (uint16_t lock : {uint16_t(0), kNumLock, uint16_t(XCB_MOD_MASK_LOCK)}) {
                // The server lets a client repeat its own grab, so trying the held state would
                // prove nothing, and the ungrab would drop the grab too early.
                if (lock == heldLock)
                    continue;
                QVERIFY2(other->grab(kAltX, lock), qPrintable(QString::number(lock)));
                other->ungrab(kAltX, lock);
            }
            // The same object registers another, free key afterwards.
            QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        }
        other->ungrab(kAltX, uint16_t(heldLock));
        // Once the other client lets go, the key registers.
        QxtGlobalShortcut again;
        QVERIFY(again.setShortcut(QKeySequence(QStringLiteral("Alt+X"))));
    }

    void firesWithLocksOn_data()
    {
        QTest::addColumn<int>("locks");
        QTest::newRow("NumLock") << int(kNumLock);
        QTest::newRow("CapsLock") << int(XCB_MOD_MASK_LOCK);
        QTest::newRow("NumLock and CapsLock") << int(kNumLock | XCB_MOD_MASK_LOCK);
    }

    void firesWithLocksOn()
    {
        QFETCH(int, locks);
        QxtGlobalShortcut shortcut;
        QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        // The locks go on after the registration, so what was registered with them off must
        // already cover these states.
        setLocks(uint16_t(locks));
        other->type(kAltZ);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
    }

    void emptyKeyRegistersNothing()
    {
        QxtGlobalShortcut shortcut;
        QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        // An empty key turns the hot key off: success, nothing held, nothing fires.
        QVERIFY(shortcut.setShortcut(QKeySequence()));
        QVERIFY(shortcut.shortcut().isEmpty());
        QVERIFY(other->grab(kAltZ));
        // Without this the other client would take Alt+Z, and the silence checked below would
        // prove nothing.
        other->ungrab(kAltZ);
        typeAndSettle(kAltZ);
        QCOMPARE(spy.count(), 0);
    }

    void replacingTheKeyReleasesTheOldOne()
    {
        QxtGlobalShortcut shortcut;
        QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Alt+X"))));
        QCOMPARE(shortcut.shortcut(), QKeySequence(QStringLiteral("Alt+X")));
        QVERIFY(other->grab(kAltZ));
        other->ungrab(kAltZ);
        typeAndSettle(kAltZ);
        QCOMPARE(spy.count(), 0);
        other->type(kAltX);
        QVERIFY(spy.wait(5000));
    }

    void oneKeyServesOneHotKeyOfThisProcess()
    {
        QxtGlobalShortcut first;
        QxtGlobalShortcut second;
        QSignalSpy firstSpy(&first, &QxtGlobalShortcut::activated);
        QSignalSpy secondSpy(&second, &QxtGlobalShortcut::activated);
        QVERIFY(first.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        // The X server does not refuse a client a key it already holds, so for two objects on one
        // connection the refusal has to come from this process.
        QVERIFY(!second.setShortcut(QKeySequence(QStringLiteral("Alt+Z"))));
        typeAndSettle(kAltZ);
        QCOMPARE(firstSpy.count(), 1);
        QCOMPARE(secondSpy.count(), 0);
    }

    void keysThatCannotBeHotKeysAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two combinations") << "Ctrl+K, Ctrl+L";
        QTest::newRow("no key symbol") << "Alt+Launch0";
    }

    void keysThatCannotBeHotKeysAreRefused()
    {
        QFETCH(QString, text);
        const QKeySequence sequence(text);
        // An empty sequence means turning the hot key off and succeeds, so a text that did not
        // parse would be no test of refusal.
        QVERIFY(!sequence.isEmpty());
        QxtGlobalShortcut shortcut;
        QVERIFY(!shortcut.setShortcut(sequence));
        QVERIFY(shortcut.shortcut().isEmpty());
    }
};

ZV_TEST_MAIN(TestQxtGlobalShortcutX11)
#include "tst_qxtglobalshortcut_xvfb.moc"
