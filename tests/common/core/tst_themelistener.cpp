// The appearance listener against a private session bus with a stand-in desktop portal.
#include "TestSupport.h"

#include "ThemeListener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// Both the portal's signals and the watcher's subscription use this path and interface, so a
// change here moves both sides together.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Sees every SettingChanged on the test's bus connection, in delivery order.
class Watcher : public QObject
{
    Q_OBJECT
public:
    int seen = 0;

public slots:
    void SlotSettingChanged(const QString&, const QString&, const QDBusVariant&) { ++seen; }
};

} // namespace

// One dbus-daemon, started in initTestCase, serves the whole class. Two named connections to it
// play the senders: "portal" owns the desktop portal's service name, "stranger" owns none.
class TestThemeListener : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    QString m_address;

    // Sends one SettingChanged from the named connection, which initTestCase must have opened. The
    // value is wrapped in a QDBusVariant so that it travels as a D-Bus variant; a bare uint would
    // give the signal another signature, and the slots would not match it.
    bool Send(const QString& connection, const QString& nameSpace, const QString& key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        return QDBusConnection(connection).send(signal);
    }

private slots:
    void initTestCase()
    {
        // Without a bus the listener asks for none and stays quiet.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        {
            ThemeListener silent;
            QVERIFY(!silent.IsListening());
        }

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted());
        // The address counts only as a whole line, so this waits up to ten seconds for the line
        // end rather than for the first bytes.
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_bus.readLine().trimmed());
        // Must come before the first sessionBus() call in this process, because Qt reads the
        // variable when it opens that connection.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QDBusConnection portal = QDBusConnection::connectToBus(m_address, QStringLiteral("portal"));
        QVERIFY(portal.isConnected());
        // Owning this name is what sets the portal's signals apart from the stranger's, as path,
        // interface and member are the same for both.
        QVERIFY(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("stranger")).isConnected());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
        // After a skip the daemon was never started, and there is nothing to stop.
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(5000);
        }
    }

    void oneQueuedSignalPerChange()
    {
        ThemeListener listener;
        QVERIFY(listener.IsListening());
        QSignalSpy spy(&listener, SIGNAL(SignalThemeChanged()));
        Watcher watcher;
        // The empty service name accepts every sender, so the watcher counts the stranger's signal
        // too.
        QVERIFY(QDBusConnection::sessionBus().connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"),
                                                      &watcher, SLOT(SlotSettingChanged(QString, QString, QDBusVariant))));
        int direct = 0;
        // A direct connection runs inside the emit, so this counts emissions without help from the
        // spy.
        connect(&listener, &ThemeListener::SignalThemeChanged, this, [&direct] { ++direct; }, Qt::DirectConnection);

        QVERIFY(Send(QStringLiteral("portal"), QStringLiteral("org.freedesktop.appearance"),
                     QStringLiteral("color-scheme"), 1));
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(direct, 1);
        watcher.seen = 0;

        // Other settings and other senders do not count.
        QVERIFY(Send(QStringLiteral("portal"), QStringLiteral("org.freedesktop.appearance"),
                     QStringLiteral("accent-color"), 1));
        QVERIFY(Send(QStringLiteral("portal"), QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("color-scheme"), 1));
        QVERIFY(Send(QStringLiteral("stranger"), QStringLiteral("org.freedesktop.appearance"),
                     QStringLiteral("color-scheme"), 2));
        QVERIFY(Send(QStringLiteral("portal"), QStringLiteral("org.freedesktop.appearance"),
                     QStringLiteral("color-scheme"), 0));
        // Once the watcher, on the listener's connection, has seen all four, the listener has
        // had all four too.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.seen, 4, 5000);
        // Gives a signal that the listener has queued, but not yet emitted, its turn before the
        // counts are read.
        QCoreApplication::processEvents();
        // Two in all: one for the first change to 1, and one for the portal's last change to 0.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(direct, 2);
    }
};

ZV_TEST_MAIN(TestThemeListener)
#include "tst_themelistener.moc"
