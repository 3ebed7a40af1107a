// The player surface with network streams: a wait for data shows the busy indicator over the
// picture until the engine has enough again, or the media stops, fails or is replaced; a stream
// that stalls is told once as ended early and keeps the place its picture stopped at, also when
// the player quits during the stall, and the next address plays; the time of a stream without a
// known length counts in the labels.

#include "SurfaceTestUtil.h"

#include "PlaybackOwner.h"
#include "ZvFilePath.h"
#include "ZvWaitingSpinnerWidget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>

using namespace SurfaceTest;

namespace {

ZvWidgets::ZvWaitingSpinnerWidget* Spinner(VideoWidget& w)
{
    return w.Ui().stackedPages->findChild<ZvWidgets::ZvWaitingSpinnerWidget*>(QStringLiteral("spinner_opening"),
                                                                             Qt::FindDirectChildrenOnly);
}

bool Spinning(VideoWidget& w)
{
    auto* spinner = Spinner(w);
    return spinner && spinner->isSpinning() && spinner->isVisible();
}

// The indicator turns in the middle of the page that shows the media.
bool CentredOverPicture(VideoWidget& w)
{
    auto* spinner = Spinner(w);
    const QRect page = w.Ui().stackedPages->rect();
    return spinner && (spinner->geometry().center() - page.center()).manhattanLength() <= 4;
}

// The engine tells the surface what a media on a slow link would.
void TellWaiting(BaseMedia* engine, bool waiting)
{
    QVERIFY(QMetaObject::invokeMethod(engine, "SignalMediaWaiting", Qt::DirectConnection, Q_ARG(bool, waiting)));
}

// Eight seconds of pictures, its index first, so that it plays as it arrives.
QString StreamClip()
{
    return ZvTest::MakeFixture(QStringLiteral("surface_stream_8s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=8", "-c:v", "libx264",
                                "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p", "-movflags", "+faststart"});
}

struct Server
{
    QProcess process;
    int port = 0;
    explicit Server(const QStringList& args) { port = ZvTest::StartPortServer(process, args); }
    ~Server()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QString url(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name); }
};

Server* StalledServer(const QString& clip)
{
    return new Server({QFINDTESTDATA("../../support/dropping_server.py"), clip, QStringLiteral("0.5"),
                       QStringLiteral("--hold")});
}

// The time of the picture the FFmpeg-based engine shows, -1 before the first.
qint64 ShownMs(BaseMedia* engine)
{
    auto* player = engine->findChild<QtAV::AVPlayer*>();
    const QtAV::VideoFrame frame = player ? player->displayedFrame() : QtAV::VideoFrame();
    return frame.isValid() ? qint64(frame.timestamp() * 1000.0) : -1;
}

// The place the playlist keeps for url, as written to its file.
qint64 StoredPlace(const QString& url)
{
    QFile list(AVListManager::GetAVPath() + QStringLiteral("avfiles.json"));
    if (!list.open(QIODevice::ReadOnly))
        return -1;
    for (const QJsonValue& v : QJsonDocument::fromJson(list.readAll()).array()) {
        if (v.toObject().value(QStringLiteral("path")).toString() == url)
            return v.toObject().value(QStringLiteral("pos")).toVariant().toLongLong();
    }
    return -1;
}

} // namespace

class TestVideoWidgetStreams : public QObject
{
    Q_OBJECT

private slots:
    void waitShowsIndicator_data();
    void waitShowsIndicator();
    void stalledStream_data();
    void stalledStream();
    void unknownLengthCounts_data();
    void unknownLengthCounts();
};

void TestVideoWidgetStreams::waitShowsIndicator_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("end");
    for (const char* end : {"enough again", "stop", "new media", "end of media"}) {
        QTest::addRow("vlc, %s", end) << 0 << end;
        QTest::addRow("qtav, %s", end) << 1 << end;
    }
}

// A wait the engine tells turns the indicator over the picture; it stops when the engine has
// enough again, at a stop, when another media is asked for and at the end of the media.
void TestVideoWidgetStreams::waitShowsIndicator()
{
    QFETCH(int, dll);
    QFETCH(QString, end);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString second = dir.filePath(QStringLiteral("second.mp4"));
    QVERIFY(QFile::copy(LongClip(), second));
    Surface s(dll);
    QVERIFY(s.open(LongClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() > 300, kWait);
    QVERIFY(!Spinning(*s.widget));
    TellWaiting(s.engine(), true);
    QVERIFY(Spinning(*s.widget));
    QVERIFY(CentredOverPicture(*s.widget));
    QCOMPARE(s->Playback()->IsWaiting(), true);
    if (end == QLatin1String("enough again")) {
        TellWaiting(s.engine(), false);
        QVERIFY(!Spinning(*s.widget));
        QVERIFY(s.page() != 0);
    } else if (end == QLatin1String("stop")) {
        s->StopPlayMedia();
        QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
        QVERIFY(!Spinning(*s.widget));
    } else if (end == QLatin1String("new media")) {
        s->OpenMediaFile(second);
        QVERIFY(!Spinning(*s.widget)); // at once, not at the new start
        QTRY_COMPARE_WITH_TIMEOUT(s.engine()->GetMediaFilePath(), second, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(s.pos() > 300, kWait);
        QVERIFY(!Spinning(*s.widget));
    } else {
        s.engine()->seekMediaPos(19000);
        QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
        QVERIFY(!Spinning(*s.widget));
    }
    QCOMPARE(s->Playback()->IsWaiting(), false);
    // a wait told for no open media shows nothing
    if (s.page() == 0) {
        TellWaiting(s.engine(), true);
        QVERIFY(!Spinning(*s.widget));
    }
}

void TestVideoWidgetStreams::stalledStream_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("given up") << false;
    QTest::newRow("quit while waiting") << true;
}

// A stream whose link stalls half way on the FFmpeg-based engine: the indicator turns over the
// still picture and the time stops with it; the stream is told once as ended early within the
// engine's bound, the indicator stops, and the place kept is where the picture stopped; quitting
// during the stall keeps that place too. Another address then plays.
void TestVideoWidgetStreams::stalledStream()
{
    QFETCH(bool, quit);
    const QString clip = StreamClip();
    QVERIFY(!clip.isEmpty());
    std::unique_ptr<Server> stalled(StalledServer(clip));
    Server whole({QFINDTESTDATA("file_server.py"), LongClip()});
    QVERIFY(stalled->port > 0 && whole.port > 0);
    const QString url = stalled->url(QStringLiteral("stalled.mp4"));
    qint64 shownAtWait = -1;
    {
        Surface s(1);
        QVERIFY(s.open(url));
        QTRY_VERIFY_WITH_TIMEOUT(Spinning(*s.widget), kWait);
        QCOMPARE(s.page(), int(UIVideoWidget::kPageVideo));
        QVERIFY(CentredOverPicture(*s.widget));
        shownAtWait = ShownMs(s.engine());
        QVERIFY2(shownAtWait > 2000, qPrintable(QString::number(shownAtWait)));
        const int toasts = s->ToastsShown();
        if (quit) {
            // long enough for a clock that runs on without pictures to show it
            QTest::qWait(2000);
            QVERIFY(s.sliderPos() < shownAtWait + 600);
        } else {
            QElapsedTimer waited;
            waited.start();
            QTRY_VERIFY_WITH_TIMEOUT(!VisibleToast().isEmpty(), BaseMedia::kStreamStallMs + 10000);
            QVERIFY2(waited.elapsed() <= BaseMedia::kStreamStallMs + 2000, qPrintable(QString::number(waited.elapsed())));
            QVERIFY2(VisibleToast().startsWith(QStringLiteral("The network stream ended early: ")),
                     qPrintable(VisibleToast()));
            QVERIFY(!Spinning(*s.widget));
            QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
            QTest::qWait(500);
            QCOMPARE(s->ToastsShown(), toasts + 1);
            QVERIFY(s->Playback()->IsWaiting() == false);
            // the next address plays
            QVERIFY(s.open(whole.url(QStringLiteral("whole.mp4"))));
            QTRY_VERIFY_WITH_TIMEOUT(s.pos() > 500, kWait);
            QVERIFY(!Spinning(*s.widget));
        }
    } // the player quits
    const qint64 kept = StoredPlace(url);
    QVERIFY2(kept > shownAtWait - 600 && kept < shownAtWait + 1000,
             qPrintable(QStringLiteral("kept %1, picture %2").arg(kept).arg(shownAtWait)));
}

void TestVideoWidgetStreams::unknownLengthCounts_data()
{
    EngineRows();
}

// A live stream states no length: the seek bar cannot show its place, but the elapsed time counts.
void TestVideoWidgetStreams::unknownLengthCounts()
{
    QFETCH(int, dll);
    Server live({QFINDTESTDATA("live_server.py")});
    QVERIFY(live.port > 0);
    Surface s(dll);
    qint64 last = -1;
    QObject probe;
    connect(s.engine(), &BaseMedia::SignalMediaTimeChanged, &probe, [&](int ms) { last = ms; });
    connect(s.engine(), &BaseMedia::SignalMediaPositionChanged, &probe, [&](qint64 ms) { last = ms; });
    QVERIFY(s.open(live.url(QStringLiteral("live.ts"))));
    QTRY_VERIFY_WITH_TIMEOUT(last >= 2500, kWait);
    QVERIFY(s.engine()->mediaStopPos() <= 0);
    const QString elapsed = s->Ui().labelElapsed->text();
    QVERIFY2(elapsed == ZvUtils::ZvFilePath::FormatTimeMs(last), qPrintable(elapsed));
    QVERIFY(elapsed != QStringLiteral("00:00:00"));
    s->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(s.page(), 0, kWait);
}

ZV_TEST_MAIN(TestVideoWidgetStreams)
#include "tst_videowidget_streams.moc"
