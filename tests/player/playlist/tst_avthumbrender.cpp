#include "AVListManager.h"
#include "AVThumbRender.h"
#include "TestSupport.h"
#include "ZvFilePath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <sys/stat.h>

namespace {

// A probe that records what it was asked and can be held until released.
struct FakeProbe
{
    std::mutex mutex;
    std::condition_variable cv;
    QStringList seen;
    bool hold = false;
    bool running = false;
    qint64 durationUs = 5000000;

    AVThumbRender::Probe make()
    {
        return [this](const QString& path, bool, const QString&, qint64& us, const std::atomic_bool* cancel) {
            std::unique_lock<std::mutex> lock(mutex);
            seen << path;
            running = true;
            while (hold && !cancel->load())
                cv.wait_for(lock, std::chrono::milliseconds(10));
            running = false;
            us = durationUs;
            return !cancel->load();
        };
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold = false;
        }
        cv.notify_all();
    }
    bool isRunning()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return running;
    }
    QStringList paths()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

} // namespace

class TestAVThumbRender : public QObject
{
    Q_OBJECT
private slots:
    void durationConversion_data();
    void durationConversion();
    void probeable();
    void newestFirstAndDuplicates();
    void requestOverTheCap();
    void currentRequestNotQueuedAgain();
    void realProbes();
    void shutdownCancelsStalledProbe();
};

void TestAVThumbRender::durationConversion_data()
{
    QTest::addColumn<qint64>("us");
    QTest::addColumn<int>("ms");
    QTest::newRow("999 us") << qint64(999) << -1;
    QTest::newRow("zero") << qint64(0) << -1;
    QTest::newRow("negative") << qint64(-5000) << -1;
    QTest::newRow("no value") << std::numeric_limits<qint64>::min() << -1;
    QTest::newRow("1000 us") << qint64(1000) << 1;
    QTest::newRow("1999 us") << qint64(1999) << 1;
    QTest::newRow("one hour") << Q_INT64_C(3600000000) << 3600000;
    QTest::newRow("largest int") << qint64(std::numeric_limits<int>::max()) * 1000 << std::numeric_limits<int>::max();
    QTest::newRow("too long") << (qint64(std::numeric_limits<int>::max()) + 1) * 1000 << -1;
}

void TestAVThumbRender::durationConversion()
{
    QFETCH(qint64, us);
    QFETCH(int, ms);
    QCOMPARE(AVThumbRender::DurationUsToMs(us), ms);
}

void TestAVThumbRender::probeable()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("a.mp4"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::link(dir.filePath("a.mp4"), dir.filePath("link.mp4")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo.mp4")).constData(), 0600), 0);

    QVERIFY(AVThumbRender::IsProbeable(dir.filePath("a.mp4")));
    QVERIFY(AVThumbRender::IsProbeable(dir.filePath("link.mp4")));
    QVERIFY(AVThumbRender::IsProbeable("http://127.0.0.1:9/a.mp4"));
    QVERIFY(AVThumbRender::IsProbeable(QUrl::fromLocalFile(dir.filePath("a.mp4")).toString()));
    QVERIFY(!AVThumbRender::IsProbeable(dir.filePath("fifo.mp4")));
    QVERIFY(!AVThumbRender::IsProbeable(QUrl::fromLocalFile(dir.filePath("fifo.mp4")).toString()));
    QVERIFY(!AVThumbRender::IsProbeable(dir.path()));
    QVERIFY(!AVThumbRender::IsProbeable(dir.filePath("missing.mp4")));
    QVERIFY(!AVThumbRender::IsProbeable("/dev/null"));
    QVERIFY(!AVThumbRender::IsProbeable(QString()));
}

void TestAVThumbRender::newestFirstAndDuplicates()
{
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        files << f.fileName();
    }
    QVERIFY(QFile::link(files.at(0), dir.filePath("a-link.mp3")));
    FakeProbe probe;
    AVThumbRender render(nullptr, probe.make());
    render.setThumbPath(dir.path() + "/");
    render.stop();
    for (const QString& p : files)
        render.requestRenderingThumbnail(p, false);
    render.requestRenderingThumbnail(files.at(1), false);
    render.requestRenderingThumbnail(dir.filePath("a-link.mp3"), false);
    QCOMPARE(render.queuedCount(), 3);

    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.start();
    QTRY_COMPARE(done.count(), 3);
    QCOMPARE(probe.paths(), (QStringList{files.at(2), files.at(1), files.at(0)}));
    QCOMPARE(done.at(0).at(1).toInt(), 5000);
}

void TestAVThumbRender::requestOverTheCap()
{
    QTemporaryDir dir;
    FakeProbe probe;
    AVThumbRender render(nullptr, probe.make());
    render.setThumbPath(dir.path() + "/");
    render.stop();
    QSignalSpy dropped(&render, &AVThumbRender::SignalRequestDropped);
    QStringList files;
    for (int i = 0; i <= AVThumbRender::kMaxRequests; ++i) {
        QFile f(dir.filePath(QStringLiteral("%1.mp3").arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        files << f.fileName();
        render.requestRenderingThumbnail(f.fileName(), false);
    }
    QCOMPARE(render.queuedCount(), AVThumbRender::kMaxRequests);
    QVERIFY(render.isRequestsFull());
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toString(), files.first());

    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.start();
    QTRY_COMPARE(done.count(), AVThumbRender::kMaxRequests);
    QCOMPARE(probe.paths().first(), files.last()); // the newest is served next
    QVERIFY(!probe.paths().contains(files.first()));
}

void TestAVThumbRender::currentRequestNotQueuedAgain()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("a.mp4"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    FakeProbe probe;
    probe.hold = true;
    AVThumbRender render(nullptr, probe.make());
    render.setThumbPath(dir.path() + "/");
    render.requestRenderingThumbnail(f.fileName(), true);
    QTRY_VERIFY(probe.isRunning());
    QVERIFY(render.isCurrentRequestMatch(f.fileName()));
    render.requestRenderingThumbnail(f.fileName(), true);
    QCOMPARE(render.queuedCount(), 0);
    // Stopping cancels the held probe: no result and no picture left behind.
    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.stop();
    QCOMPARE(done.count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.mp4"});
}

void TestAVThumbRender::realProbes()
{
    QTemporaryDir thumbs;
    QTemporaryDir other;
    QCOMPARE(::mkfifo(QFile::encodeName(other.filePath("pipe.mp4")).constData(), 0600), 0);
    AVThumbRender render;
    render.setThumbPath(thumbs.path() + "/");
    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.stop();
    const QString clip = ZvTest::Fixture("clip.mp4");
    const QString audio = ZvTest::Fixture("audio.mp3");
    // Served newest first: the failures go before the two that succeed.
    render.requestRenderingThumbnail(audio, false);
    render.requestRenderingThumbnail(clip, true);
    render.requestRenderingThumbnail(ZvTest::Fixture("corrupt.mp4"), true);
    render.requestRenderingThumbnail(other.path(), true);
    render.requestRenderingThumbnail(other.filePath("pipe.mp4"), true);
    render.requestRenderingThumbnail(other.filePath("missing.mp3"), false);
    render.start();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 20000);
    QCOMPARE(done.at(0).at(0).toString(), clip);
    QVERIFY(qAbs(done.at(0).at(1).toInt() - 3000) < 200);
    QCOMPARE(done.at(1).at(0).toString(), audio);
    QVERIFY(qAbs(done.at(1).at(1).toInt() - 3000) < 200);

    const QStringList files = QDir(thumbs.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files, QStringList{ZvUtils::ZvFilePath::FormatFilePath(clip)});
    QImageReader reader(thumbs.filePath(files.first()));
    QCOMPARE(reader.size(), QSize(320, 240));
}

void TestAVThumbRender::shutdownCancelsStalledProbe()
{
    // A server that takes the connection and never answers.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTemporaryDir thumbs;
    auto* render = new AVThumbRender;
    render->setThumbPath(thumbs.path() + "/");
    const QString url = QStringLiteral("http://127.0.0.1:%1/stall.mp4").arg(server.serverPort());
    render->requestRenderingThumbnail(url, true);
    QTRY_VERIFY(render->isCurrentRequestMatch(url));
    QElapsedTimer timer;
    timer.start();
    delete render;
    const qint64 ms = timer.elapsed();
    qInfo("worker stopped %lld ms after the request to stop", ms);
    // Without cancelling, the probe would hold the exit for its 30 s network deadline.
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    QCOMPARE(QDir(thumbs.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

ZV_TEST_MAIN(TestAVThumbRender)
#include "tst_avthumbrender.moc"
