// The real player under a virtual X server: a file given on the command line plays, SIGTERM
// quits cleanly and records the position, and the next start resumes there. Both engines.

#include "TestSupport.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <signal.h>

namespace {

QString HourClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hour.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1:duration=3600", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "600"});
}

class Home
{
public:
    Home()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char* dir : {"tmp", ".local/share", ".config", ".cache"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(dir));
        m_env.insert(QStringLiteral("HOME"), m_dir.path());
        m_env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/.local/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/.config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.path() + QStringLiteral("/.cache"));
        m_env.insert(QStringLiteral("ZV_AUDIO_OUTPUT"), QStringLiteral("null"));
        m_env.insert(QStringLiteral("ZV_VLC_AOUT"), QStringLiteral("adummy"));
    }

    QString Find(const QString& name) const
    {
        QDirIterator it(m_dir.path(), {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    QString Log() const
    {
        QFile f(Find(QStringLiteral("player.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Starts the player and waits until its start-up lines are in the log.
    std::unique_ptr<QProcess> Start(const QStringList& args)
    {
        const int before = Log().count(QLatin1String("app arch:"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(m_env);
        p->setWorkingDirectory(m_dir.path());
        p->start(QStringLiteral(ZV_PLAYER_EXE), args);
        if (!p->waitForStarted(10000) ||
            !QTest::qWaitFor([&] { return Log().count(QLatin1String("app arch:")) > before; }, 30000))
            return nullptr;
        return p;
    }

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

    QJsonObject Entry(const QString& path) const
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
        for (const QJsonValue& v : items) {
            if (v.toObject().value(QStringLiteral("path")).toString() == path)
                return v.toObject();
        }
        return {};
    }

    void SetEngine(int dll)
    {
        // The preferences sit beside the records the first start wrote.
        const QString records = Find(QStringLiteral("record.ini"));
        QSettings ini(QFileInfo(records).absolutePath() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Advanced/dll_index"), dll);
        ini.sync();
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

} // namespace

class TestPlayerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void playQuitResume_data();
    void playQuitResume();
};

void TestPlayerEndToEnd::playQuitResume_data()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("vlc") << 0;
    QTest::newRow("qtav") << 1;
}

void TestPlayerEndToEnd::playQuitResume()
{
    QFETCH(int, dll);
    const QString clip = HourClip();
    QVERIFY(!clip.isEmpty());
    Home home;

    // A first start without a file shows the window; SIGTERM quits it cleanly.
    auto first = home.Start({});
    QVERIFY(first);
    QCOMPARE(Home::Terminate(first.get()), 0);
    QVERIFY(!home.Find(QStringLiteral("record.ini")).isEmpty());
    home.SetEngine(dll);

    // A file from the command line plays on the chosen engine.
    auto player = home.Start({clip});
    QVERIFY(player);
    const QString backend = QStringLiteral("backend=%1").arg(dll ? 1 : 2);
    QTRY_VERIFY_WITH_TIMEOUT(home.Log().contains(QStringLiteral("SlotMediaStarted. ") + backend), 30000);
    // About 3 s of playback, then SIGTERM: the position is recorded on the way out.
    QElapsedTimer played;
    played.start();
    QVERIFY(QTest::qWaitFor([&] { return played.elapsed() > 3200; }, 10000));
    QCOMPARE(Home::Terminate(player.get()), 0);
    const QJsonObject entry = home.Entry(clip);
    QVERIFY2(entry.value(QStringLiteral("pos")).toInt() >= 2500, qPrintable(QJsonDocument(entry).toJson()));
    QVERIFY(entry.value(QStringLiteral("duration")).toInt() > 0);
    QCOMPARE(entry.value(QStringLiteral("valid")).toBool(), true);

    // The next start with the same file resumes where it was left.
    auto again = home.Start({clip});
    QVERIFY(again);
    QRegularExpression seek(QStringLiteral("SlotSeekMediaPos. pos=(\\d+)"));
    QTRY_VERIFY_WITH_TIMEOUT(seek.match(home.Log()).hasMatch(), 30000);
    QVERIFY(seek.match(home.Log()).captured(1).toLongLong() >= 2500);
    QCOMPARE(Home::Terminate(again.get()), 0);
}

ZV_TEST_MAIN(TestPlayerEndToEnd)
#include "tst_player_e2e_xvfb.moc"
