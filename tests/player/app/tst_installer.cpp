// The installer options run by the real player: exit 0 only once the desktop's lists name the
// player as the default of every claimed type; otherwise the reason on standard error and a
// non-zero exit. No window is shown either way.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Starts the real player as a child process inside a throw-away home folder and judges it by its
// exit code, its standard error and the files it leaves there. Each test builds its own Sandbox,
// puts a desktop entry in it where a claim is meant to succeed, and then calls Run, which gives
// back a Result. MimeApps and Claimed read the outcome from the same folder, so they are of use
// only after Run. The folder goes away with the Sandbox, so no test sees what another one left.
struct Result
{
    // Stays -1 when the child had to be killed or did not end normally, so neither an expected 0
    // nor an expected 1 can match by accident.
    int exitCode = -1;
    QByteArray err;
};

class Sandbox
{
public:
    Sandbox()
    {
        for (const char* sub : {"home/.config", "home/.local/share/applications", "share", "etc-xdg", "tmp"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    }

    QString Path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    void InstallDesktopEntry()
    {
        // The file name has to be the id that kOurs looks for; both are joined from ZV_BUNDLE_ID
        // when compiled.
        QFile file(Path(QStringLiteral("home/.local/share/applications/" ZV_BUNDLE_ID ".desktop")));
        // On failure QVERIFY leaves with a plain return, so a helper that uses it has to return
        // void.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Player\nExec=true %F\n");
    }

    Result Run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
        env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("home/.cache")));
        // Nothing installed on this machine takes part.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), Path(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), Path(QStringLiteral("etc-xdg")));
        // Desktops may have lists of their own, named after this variable; without it the plain
        // mimeapps.list that MimeApps reads is the one that counts.
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProgram(QStringLiteral(ZV_PLAYER_EXE));
        p.setArguments(args);
        p.start();
        Result r;
        // Also false when the program could not be started; the Result then keeps its -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            // Waits for the killed child to be gone before the QProcess is destroyed.
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = p.readAllStandardError();
        return r;
    }

    QByteArray MimeApps() const
    {
        QFile file(Path(QStringLiteral("home/.config/mimeapps.list")));
        // A missing list reads as empty, so a run that writes no list at all passes the tests that
        // expect no claim.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList Claimed() const
    {
        QStringList names;
        QFile file(Path(QStringLiteral("home/.local/share/ZvPlayer/setting/assoc.json")));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no table>")};
        for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
            // A missing or non-numeric state reads as 0, so such an entry does not count as
            // claimed.
            if (v.toObject().value(QStringLiteral("state")).toInt() == 1)
                names << v.toObject().value(QStringLiteral("name")).toString();
        }
        return names;
    }

private:
    QTemporaryDir m_dir;
};

const QByteArray kOurs = QByteArrayLiteral("video/mp4=" ZV_BUNDLE_ID ".desktop");

} // namespace

class TestInstaller : public QObject
{
    Q_OBJECT
private slots:
    void claimingModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("install 1") << "1";
        QTest::newRow("install 2") << "2";
    }

    void claimingModes()
    {
        QFETCH(QString, mode);
        Sandbox box;
        box.InstallDesktopEntry();
        const Result r = box.Run({QStringLiteral("--install"), mode});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(box.MimeApps().contains(kOurs), box.MimeApps().constData());
        QVERIFY(box.Claimed().contains(QStringLiteral("mp4")));
        QVERIFY(box.Claimed().contains(QStringLiteral("mp3")));
    }

    void unconfirmedClaimFails()
    {
        // Without the player's desktop entry no list can name it: the install must say so.
        Sandbox box;
        const Result r = box.Run({QStringLiteral("--install"), QStringLiteral("1")});
        // Exactly 1, which tells a reported failure from a crash or a timeout, both of which give
        // -1.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("could not be made the default application"), r.err.constData());
        QVERIFY(!box.MimeApps().contains(kOurs));
    }

    void modesThatClaimNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("install 0") << QStringList{QStringLiteral("--install"), QStringLiteral("0")};
        QTest::newRow("install x counts as 0") << QStringList{QStringLiteral("--install=x")};
        // A number outside the known modes is no error: the run still ends with 0 and claims
        // nothing.
        QTest::newRow("install 7") << QStringList{QStringLiteral("--install"), QStringLiteral("7")};
        QTest::newRow("uninstall 0") << QStringList{QStringLiteral("--uninstall"), QStringLiteral("0")};
    }

    void modesThatClaimNothing()
    {
        QFETCH(QStringList, args);
        Sandbox box;
        const Result r = box.Run(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!box.MimeApps().contains(kOurs));
    }
};

QTEST_GUILESS_MAIN(TestInstaller)

#include "tst_installer.moc"
