// Inputs that must not hang or mislead the player, on both engines: special files (a FIFO,
// /dev/zero through a link), a file with nothing playable in 4 GB, a server that never answers,
// and a server that redirects to a local file. The window keeps answering throughout.

#include "SurfaceTestUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <sys/types.h>

using namespace SurfaceTest;

namespace {

// A window that waits on a hanging open stays frozen for good; a busy test machine delays a
// queued call by a few hundred milliseconds at most. The bound tells the two apart.
constexpr int kFrozenMs = 1000;

// Measures how late the window's event loop serves a queued call: a timer asks every 10 ms
// and the longest wait beyond that is kept.
class Responsiveness
{
public:
    Responsiveness()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_worst = qMax(m_worst, now - m_last - 10);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 worstMs() const { return m_worst; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

} // namespace

class TestVideoWidgetInputs : public QObject
{
    Q_OBJECT

private slots:
    void localInputsFail_data();
    void localInputsFail();
    void stalledServerFailsInTime_data();
    void stalledServerFailsInTime();
    void anotherFileWhileOneHangs_data();
    void anotherFileWhileOneHangs();
    void redirectToLocalFileRefused_data();
    void redirectToLocalFileRefused();
};

void TestVideoWidgetInputs::localInputsFail_data()
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("kind");
    for (int dll : {0, 1}) {
        const char* e = dll ? "qtav" : "vlc";
        for (const char* kind : {"fifo", "dev zero link", "sparse 4 GB"})
            QTest::addRow("%s: %s", e, kind) << dll << QString::fromLatin1(kind);
    }
}

// Refused before anything opens them, or failed when nothing plays in them: the toast, the
// home page and an invalid entry, with the window answering throughout.
void TestVideoWidgetInputs::localInputsFail()
{
    QFETCH(int, dll);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.mp4"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("dev zero link")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(qint64(4) << 30));
    }
    Surface s(dll);
    QVERIFY(s.open(LongClip())); // the engine is made and runs
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    Responsiveness window;
    s->OpenMediaFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Invalid file: ")), kWait);
    QTRY_COMPARE(s.page(), 0);
    QTRY_COMPARE(s.store()->GetAVInfoByPath(path).value(QStringLiteral("valid")).toBool(), false);
    QVERIFY2(window.worstMs() < kFrozenMs, qPrintable(QString::number(window.worstMs())));

    // Afterwards a plain file plays again.
    QVERIFY(s.open(LongClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->isMediaPlaying(), kWait);
}

void TestVideoWidgetInputs::stalledServerFailsInTime_data()
{
    EngineRows();
}

// A server that takes the connection and never answers: the open gives up after its
// deadline with the network toast.
void TestVideoWidgetInputs::stalledServerFailsInTime()
{
    QFETCH(int, dll);
    HostileServer server;
    QVERIFY(server.port > 0);
    Surface s(dll);
    QVERIFY(s.open(LongClip())); // the engine is made and runs
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    const QString url = server.url(QStringLiteral("/stall.mp4"));
    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    Responsiveness window;
    s->OpenMediaFile(url);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Unable to open the network URL: ")), 30000);
    QCOMPARE(s.page(), 0);
    QVERIFY(started.isEmpty());
    QTRY_COMPARE(s.store()->GetAVInfoByPath(url).value(QStringLiteral("valid")).toBool(), false);
    QVERIFY2(window.worstMs() < kFrozenMs, qPrintable(QString::number(window.worstMs())));
}

void TestVideoWidgetInputs::anotherFileWhileOneHangs_data()
{
    EngineRows();
}

// While one media hangs in its open, another file opens at once and the window never waits
// for the one that hangs.
void TestVideoWidgetInputs::anotherFileWhileOneHangs()
{
    QFETCH(int, dll);
    HostileServer server;
    QVERIFY(server.port > 0);
    Surface s(dll);
    QVERIFY(s.open(LongClip()));
    QTRY_VERIFY_WITH_TIMEOUT(s.sliderPos() > 0, kWait);
    s->OpenMediaFile(server.url(QStringLiteral("/stall.mp4")));
    QTest::qWait(800); // the server has the connection; the open waits for its answer

    Responsiveness window;
    const QString clip = ZvTest::Fixture(QStringLiteral("video_only.mp4"));
    s->OpenMediaFile(clip);
    QTRY_COMPARE_WITH_TIMEOUT(s.engine()->GetMediaFilePath(), clip, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(s.page() != 0 && s.engine()->isMediaPlaying(), kWait);
    QVERIFY2(window.worstMs() < kFrozenMs, qPrintable(QString::number(window.worstMs())));
}

void TestVideoWidgetInputs::redirectToLocalFileRefused_data()
{
    EngineRows();
}

// A server's "302 Location: file:///..." never makes the player open the local file.
void TestVideoWidgetInputs::redirectToLocalFileRefused()
{
    QFETCH(int, dll);
    HostileServer server;
    QVERIFY(server.port > 0);
    Surface s(dll);
    const QString local = LongClip();
    const QString url = server.url(QStringLiteral("/redirect.mp4?to=") + QString::fromLatin1(QUrl::toPercentEncoding(local)));
    QSignalSpy started(s.engine(), SIGNAL(SignalMediaStarted()));
    s->OpenMediaFile(url);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Unable to open the network URL: ")), 30000);
    QCOMPARE(s.page(), 0);
    QVERIFY(!started.wait(1000));
    QVERIFY(started.isEmpty());
}

ZV_TEST_MAIN(TestVideoWidgetInputs)
#include "tst_videowidget_inputs.moc"
