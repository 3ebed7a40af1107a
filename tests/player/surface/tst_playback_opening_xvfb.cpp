// Commands while a media opens, through the main window on both engines: a stop, a media tool
// launch, a new open and a picture choice, each during the first open, while a new media
// replaces the one that plays, and while a media plays. The address opened is served by a
// local server that answers only after a while, so an opening that was not given up would
// start then: nothing may start after a stop or a tool launch (the window is hidden then).

#include "SurfaceTestUtil.h"

#include "MainView.h"
#include "PlaybackOwner.h"
#include "ToolBox.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"

#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

using namespace SurfaceTest;

namespace {

// How long the server keeps an address waiting before it answers.
constexpr int kAnswerAfterMs = 400;
// Long enough after a given-up open for an answer to have come and a start to follow it.
constexpr int kQuietMs = kAnswerAfterMs + 1000;

// What the server sends: a stream that plays as it arrives.
QString StreamClip()
{
    return ZvTest::MakeFixture(QStringLiteral("late_stream.ts"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=8", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10", "-f", "mpegts"});
}

int Stored(AVListManager* store, const QString& path, const char* key)
{
    return store->GetAVInfoByPath(path).value(QLatin1String(key)).toInt();
}

} // namespace

class TestPlaybackOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), true); }
    void commandWhileOpening_data();
    void commandWhileOpening();

private:
    HostileServer m_server;
    // Answers the question boxes the main window may ask a second after it opens (global hot
    // keys another window of this process holds).
    QTimer m_dismiss;
};

void TestPlaybackOpening::initTestCase()
{
    connect(&m_dismiss, &QTimer::timeout, this, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    m_dismiss.start(30);
    QVERIFY(m_server.port > 0);
    QVERIFY(!LongClip().isEmpty());
    QVERIFY(!StreamClip().isEmpty());
    QVERIFY(!HourClip().isEmpty());
}

void TestPlaybackOpening::commandWhileOpening_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("command");
    // first: the address is the first media opened; replacement: it replaces the clip that
    // played, whose stop the engine has handled; replacing: the same, in the same turn as the
    // open (before any engine notice); playing: the clip plays.
    QTest::addColumn<QString>("moment");
    // The file a choice is stored under: "url" or "clip".
    QTest::addColumn<QString>("chosenFor");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        for (const char* command : {"stop", "tool", "open", "choice"}) {
            for (const char* moment : {"first", "replacement", "replacing", "playing"}) {
                const QString m = QLatin1String(moment);
                if (m == QLatin1String("replacing") && QLatin1String(command) != QLatin1String("stop") &&
                    QLatin1String(command) != QLatin1String("choice"))
                    continue;
                // The FFmpeg-based engine plays the replaced clip until it has stopped it: a
                // choice made before is the clip's; libVLC lets go of the clip at the open.
                const bool clipsChoice = m == QLatin1String("playing") || (m == QLatin1String("replacing") && dll == 1);
                QTest::addRow("%s: %s, %s", e, command, moment)
                    << dll << QString::fromLatin1(command) << m << QString::fromLatin1(clipsChoice ? "clip" : "url");
            }
        }
    }
}

void TestPlaybackOpening::commandWhileOpening()
{
    QFETCH(int, dll);
    QFETCH(QString, command);
    QFETCH(QString, moment);
    QFETCH(QString, chosenFor);
    Reset(dll);
    MainView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    VideoWidget* video = view.GetVideoWidget();
    AVListManager* store = video->ListManager();
    store->RemoveAllItem();
    PlaybackOwner* owner = video->Playback();
    const QString clip = LongClip();
    const QString url = QStringLiteral("http://127.0.0.1:%1/late.ts?after=%2&file=%3")
                            .arg(m_server.port)
                            .arg(kAnswerAfterMs)
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(StreamClip())));
    // Each entry with a picture choice of its own.
    video->AddMediaFiles({clip, url});
    store->UpdateListItemDisplay(clip, {{QStringLiteral("brightness"), 30}});
    store->UpdateListItemDisplay(url, {{QStringLiteral("brightness"), -40}});

    if (moment != QLatin1String("first")) {
        video->OpenMediaFile(clip);
        QTRY_VERIFY_WITH_TIMEOUT(video->Ui().sliderPos->GetSliderPos() > 0, kWait);
        QCOMPARE(video->PageIndex(), 2);
    }
    BaseMedia* engine = video->Engine();
    QSignalSpy started(engine, SIGNAL(SignalMediaStarted()));
    QSignalSpy replaced(engine, SIGNAL(SignalMediaInterrupt(const QString&)));
    if (moment != QLatin1String("playing")) {
        video->OpenMediaFile(url);
        QCOMPARE(owner->GetState(), PlaybackOwner::State::Opening);
        if (moment == QLatin1String("replacement"))
            QTRY_COMPARE_WITH_TIMEOUT(replaced.count(), 1, kWait);
        // The clip still shows while the address opens.
        QCOMPARE(video->PageIndex(), moment == QLatin1String("first") ? 0 : 2);
    }

    if (command == QLatin1String("stop") || command == QLatin1String("tool")) {
        QPointer<ToolBox> box;
        if (command == QLatin1String("stop")) {
            video->Ui().buttonStop->click();
        } else {
            view.SlotClickedTool(1, ZvTest::Fixture(QStringLiteral("clip.mp4")));
            box = view.GetToolBox();
            QVERIFY(box);
            QVERIFY(!view.isVisible());
        }
        if (moment == QLatin1String("playing")) {
            QTRY_COMPARE_WITH_TIMEOUT(video->PageIndex(), 0, kWait);
        } else {
            // At once, whatever the engine still does.
            QCOMPARE(video->PageIndex(), 0);
            QCOMPARE(video->GetMediaFilePath(), QString());
        }
        QCOMPARE(owner->GetState(), PlaybackOwner::State::Idle);
        QVERIFY(!owner->IsOpen());
        QVERIFY(!video->Ui().sliderPos->isVisible());
        if (moment != QLatin1String("first")) {
            // The clip's place is kept.
            QTRY_VERIFY(Stored(store, clip, "pos") > 0);
        }
        // The given-up address never starts, not even once its server answers.
        if (moment != QLatin1String("playing"))
            QVERIFY(!started.wait(kQuietMs));
        QCOMPARE(video->PageIndex(), 0);
        QVERIFY(!engine->isMediaPlaying());
        if (box) {
            box->close();
            QTRY_VERIFY(!box);
            QTRY_VERIFY(view.isVisible());
        } else {
            // The engine takes the next open as usual.
            video->OpenMediaFile(HourClip());
            QTRY_COMPARE_WITH_TIMEOUT(video->PageIndex(), 2, kWait);
            QCOMPARE(video->GetMediaFilePath(), HourClip());
        }
    } else if (command == QLatin1String("open")) {
        // A new open replaces whatever opens or plays; only it starts.
        video->OpenMediaFile(HourClip());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kWait);
        QCOMPARE(video->GetMediaFilePath(), HourClip());
        QCOMPARE(video->PageIndex(), 2);
        if (moment != QLatin1String("playing"))
            QVERIFY(!started.wait(kQuietMs));
        QCOMPARE(video->GetMediaFilePath(), HourClip());
        QVERIFY(engine->isMediaPlaying());
    } else {
        video->SlotMediaRatioChanged(2);
        const QString mine = chosenFor == QLatin1String("url") ? url : clip;
        const QString other = chosenFor == QLatin1String("url") ? clip : url;
        // Stored under the file it was made for, beside that file's own choices; the other
        // file's entry is as it was.
        QCOMPARE(Stored(store, mine, "ratio"), 2);
        QCOMPARE(Stored(store, mine, "brightness"), mine == url ? -40 : 30);
        QCOMPARE(Stored(store, other, "ratio"), 0);
        QCOMPARE(Stored(store, other, "brightness"), other == url ? -40 : 30);
        if (moment == QLatin1String("playing")) {
            QCOMPARE(video->PageIndex(), 2);
        } else {
            // The address starts once its server answers, with the choice made for it (the
            // clip's choice stays the clip's).
            QTRY_COMPARE_WITH_TIMEOUT(video->GetMediaFilePath(), url, kWait);
            // A stream may start before libVLC has read its video track (a busy machine): it
            // shows as sound until its picture is known, then on the video page with the
            // picture choices applied.
            QTRY_COMPARE_WITH_TIMEOUT(video->PageIndex(), 2, kWait);
            QCOMPARE(engine->getPropertyInfoMap().value(QStringLiteral("ratio")).toInt(), mine == url ? 2 : 0);
            QCOMPARE(engine->getPropertyInfoMap().value(QStringLiteral("brightness")).toInt(), -40);
        }
    }
    video->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(video->PageIndex(), 0, kWait);
}

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    app.InitProduct(QStringLiteral("domestic"));
    app.SetCurrentLanguage(QStringLiteral("English"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ZvMarkBox::SetMark(QStringLiteral("not_ask_default_again"), true);
    TestPlaybackOpening tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_playback_opening_xvfb.moc"
