#include "AVListManager.h"
#include "AVThumbRender.h"
#include "LongReads.h"
#include "StuckReads.h"
#include "TestSupport.h"
#include "ZvFilePath.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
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

QByteArray PngBytes()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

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
    void stuckReadLetGo();
    void onlyWholePicturesPlaced_data();
    void onlyWholePicturesPlaced();
    void fullDiskLeavesNoPicture();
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

// A probe whose read does not give up on the cancel (a hung mount) does not hold the worker's
// end: it is let go, still held in its read, and ends on its own later without a result or a
// picture left behind.
void TestAVThumbRender::stuckReadLetGo()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("stuck.mp4"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ZvTest::StuckReads stuck("open", QStringLiteral("stuck.mp4"));
    auto* render = new AVThumbRender;
    render->setThumbPath(dir.path() + "/");
    render->requestRenderingThumbnail(file.fileName(), true);
    QTRY_COMPARE(stuck.Held(), 1);
    delete render;
    QVERIFY2(!stuck.ReleasedByBackstop(), "the worker's end waited for the stuck read");
    QCOMPARE(stuck.Held(), 1);
    QVERIFY(LongReads::AnyLeftRunning());
    stuck.Release();
    QTRY_VERIFY(!LongReads::AnyLeftRunning());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stuck.mp4"});
}

// What the probe leaves in the temporary file decides: only a picture that reads back whole
// takes the thumbnail's place (owner-only), and a broken thumbnail of an earlier attempt goes
// with a failed one. The length is reported either way.
void TestAVThumbRender::onlyWholePicturesPlaced_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("before"); // the thumbnail already there ("-": none)
    QTest::addColumn<bool>("placed");
    const QByteArray png = PngBytes();
    QTest::newRow("whole picture") << png << QByteArray("-") << true;
    QTest::newRow("whole picture over an empty one") << png << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray() << QByteArray("-") << false;
    QTest::newRow("cut picture") << png.left(png.size() / 2) << QByteArray("-") << false;
    QTest::newRow("header only") << png.left(40) << QByteArray("-") << false;
    QTest::newRow("empty over an empty one") << QByteArray() << QByteArray() << false;
    QTest::newRow("cut over a cut one") << png.left(png.size() / 2) << png.left(100) << false;
}

void TestAVThumbRender::onlyWholePicturesPlaced()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, before);
    QFETCH(bool, placed);
    QTemporaryDir thumbs;
    QTemporaryDir media;
    const QString clip = media.filePath("clip.mp4");
    QFile(clip).open(QIODevice::WriteOnly);
    const QString target = thumbs.filePath(ZvUtils::ZvFilePath::FormatFilePath(clip));
    if (before != "-") {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    AVThumbRender render(nullptr, [written](const QString&, bool, const QString& out, qint64& us,
                                            const std::atomic_bool*) {
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly) || f.write(written) != written.size())
            return false;
        us = 4000000;
        return true;
    });
    render.setThumbPath(thumbs.path() + "/");
    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.requestRenderingThumbnail(clip, true);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(1).toInt(), 4000);
    const QStringList files = QDir(thumbs.path()).entryList(QDir::Files | QDir::Hidden);
    if (placed) {
        QCOMPARE(files, QStringList{QFileInfo(target).fileName()});
        QCOMPARE(QFile(target).size(), qint64(written.size()));
        QCOMPARE(ZvTest::ModeOf(target), 0600);
    } else {
        QCOMPARE(files, QStringList());
    }
}

// A real render while writes fail beyond a few bytes, as on a full disk: no empty or cut
// thumbnail and no temporary file stays; once there is room again the picture is made.
void TestAVThumbRender::fullDiskLeavesNoPicture()
{
    QTemporaryDir thumbs;
    const QString clip = ZvTest::Fixture("clip.mp4");
    const QString target = thumbs.filePath(ZvUtils::ZvFilePath::FormatFilePath(clip));
    const QString audio = ZvTest::Fixture("audio.mp3");
    AVThumbRender render;
    render.setThumbPath(thumbs.path() + "/");
    QSignalSpy done(&render, &AVThumbRender::SignalThumbRenderedFinished);
    render.stop();
    // Served newest first: the audio file's length (which writes nothing) ends the round.
    render.requestRenderingThumbnail(audio, false);
    render.requestRenderingThumbnail(clip, true);
    {
        ZvTest::FileSizeLimit full(64);
        render.start();
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && done.last().at(0).toString() == audio, 20000);
    }
    QCOMPARE(QDir(thumbs.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    const int before = done.count();
    render.requestRenderingThumbnail(clip, true);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), before + 1, 20000);
    QCOMPARE(QDir(thumbs.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(target).fileName()});
    QCOMPARE(QImageReader(target).size(), QSize(320, 240));
    QCOMPARE(ZvTest::ModeOf(target), 0600);
}

ZV_TEST_MAIN(TestAVThumbRender)
#include "tst_avthumbrender.moc"
