// The real player, asked to quit (SIGTERM) while its workers are held in reads that do not give
// up when told to stop (as reads on a hung network mount): the playing session's read, the
// thumbnail worker's and the playlist's header reads, a probe on Qt's global pool. It ends all
// the same, normally, with its stores written: the playlist and the window's records.

#include "PlayerXTestUtil.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

using namespace PlayerXTest;

namespace {

// 10 s, 64x48 with sound.
QString Clip(const QString& name)
{
    const QString made = ZvTest::MakeFixture(
        QStringLiteral("quit_clip.mp4"),
        {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=10", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g",
         "25", "-c:a", "aac", "-b:a", "32k", "-shortest"});
    const QString copy = QFileInfo(made).absolutePath() + QLatin1Char('/') + name;
    if (!QFileInfo::exists(copy))
        QFile::copy(made, copy);
    return copy;
}

class Home : public PlayerProcessHome
{
public:
    // Readers of inputs whose names hold these texts are held for good: the open of an input
    // ("open") and each packet the player's demux thread reads ("read").
    void HoldReads(const QString& atOpen, const QString& atRead)
    {
        m_env.insert(QStringLiteral("ZV_TEST_STUCK_READS"),
                     QStringLiteral("open=%1,read=%2").arg(atOpen, atRead));
    }

    void SetEngine(int dll)
    {
        QSettings ini(SettingFolder() + QStringLiteral("/setting.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Advanced/dll_index"), dll);
        QSettings marks(SettingFolder() + QStringLiteral("/check.ini"), QSettings::IniFormat);
        marks.setValue(QStringLiteral("not_ask_default_again"), true);
    }

    QJsonObject Entry(const QString& path) const
    {
        QFile f(Find(QStringLiteral("avfiles.json")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
            if (v.toObject().value(QStringLiteral("path")).toString() == path)
                return v.toObject();
        }
        return {};
    }

    QVariant Record(const QString& key) const
    {
        const QString path = Find(QStringLiteral("record.ini"));
        return path.isEmpty() ? QVariant() : QSettings(path, QSettings::IniFormat).value(key);
    }
};

} // namespace

class TestPlayerQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitWhileReadsHang_data()
    {
        QTest::addColumn<int>("dll");
        QTest::newRow("FFmpeg-based engine") << 1;
        QTest::newRow("libVLC engine") << 0;
    }

    void quitWhileReadsHang()
    {
        QFETCH(int, dll);
        // The FFmpeg-based engine plays a media whose packets never come (its session is held
        // past the open); libVLC plays one that our own readers cannot open (a probe on Qt's
        // global pool, the thumbnail worker). The other entry holds the playlist's readers.
        const QString heldRead = Clip(QStringLiteral("quit-heldread.mp4"));
        const QString heldOpen = Clip(QStringLiteral("quit-heldopen.mp4"));
        const QString played = dll ? heldRead : heldOpen;
        const QString listed = dll ? heldOpen : heldRead;
        Home home;
        home.SetEngine(dll);
        home.HoldReads(QStringLiteral("heldopen"), QStringLiteral("heldread"));
        auto player = home.Start({played, listed});
        QVERIFY(player);

        QByteArray held;
        auto heldCount = [&](const QByteArray& what) {
            held += player->readAllStandardError();
            return held.count("stuck read held: " + what);
        };
        if (dll) {
            QTRY_VERIFY_WITH_TIMEOUT(heldCount("read") >= 1 && heldCount("open") >= 1, 30000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(home.LogCount(QStringLiteral("SlotMediaStarted. backend=2")) == 1, 30000);
            QTRY_VERIFY_WITH_TIMEOUT(heldCount("open") >= 2, 30000);
        }

        QElapsedTimer quit;
        quit.start();
        QCOMPARE(Home::Terminate(player.get()), 0); // ends by itself, normally
        qInfo("ended %lld ms after SIGTERM", quit.elapsed());
        const QString log = home.Log();
        QVERIFY2(log.contains(QStringLiteral("app exit")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("work still running at the end")), qPrintable(log));

        // Every store was written first.
        QVERIFY(!home.Entry(played).isEmpty());
        QVERIFY(!home.Entry(listed).isEmpty());
        // the window's place, written as the window closes on the way out
        QVERIFY(!home.Record(QStringLiteral("window_geometry")).toByteArray().isEmpty());
    }
};

ZV_TEST_MAIN(TestPlayerQuit)
#include "tst_player_quit_xvfb.moc"
