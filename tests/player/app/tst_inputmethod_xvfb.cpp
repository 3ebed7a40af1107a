// The player leaves the user's input method alone: started on X11 with an input method chosen
// in QT_IM_MODULE, it loads that input method's plugin (and not a fixed one of its own).
#include "TestSupport.h"

#include <QLibraryInfo>

#include <signal.h>

class TestInputMethod : public QObject
{
    Q_OBJECT
private slots:
    void userInputMethodKept()
    {
        // IBus is the input method of Chinese input on Debian; a player that forces its own
        // choice never loads it.
        const QString module = QStringLiteral("ibus");
        const QString plugin = QStringLiteral("libibusplatforminputcontextplugin");
        ZvTest::PlayerHome home;
        QProcessEnvironment env = home.Environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_IM_MODULE"), module);
        const QString pluginFile = QLibraryInfo::location(QLibraryInfo::PluginsPath)
            + QStringLiteral("/platforminputcontexts/%1.so").arg(plugin);
        if (!QFileInfo::exists(pluginFile))
            QSKIP("the input method plugin is not installed");

        QProcess player;
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(ZV_PLAYER_EXE), QStringList());
        QVERIFY(player.waitForStarted(10000));
        // The window is up once the engine is made.
        auto started = [&home] {
            QFile log(home.Find(QStringLiteral("player.log")));
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("media dll index");
        };
        QTRY_VERIFY_WITH_TIMEOUT(started(), 60000);
        auto loaded = [&player, &plugin] {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(player.processId()));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(plugin.toLatin1());
        };
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
        ::kill(pid_t(player.processId()), SIGTERM);
        QVERIFY(player.waitForFinished(20000));
    }
};

ZV_TEST_MAIN(TestInputMethod)
#include "tst_inputmethod_xvfb.moc"
