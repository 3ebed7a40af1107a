/*
 * Puts the Qt, curl and zoe downloaders through the same scenarios against a local server and
 * checks the saved bytes, the files left in the folder and the signals sent. A wrapper struct
 * gives the classes one start and stop shape, so most tests are data-driven by a kind string and
 * branch only where behaviour differs. Expected content comes from a byte formula that the
 * server's bodies must match. Tests that inspect log output swap in a message handler writing to a
 * mutex-guarded global list, and put the previous handler back before checking anything.
 */
#include "TestSupport.h"

#include "NetTestServer.h"

#include "CurlDownloader.h"
#include "ZoeDownloader.h"
#include "ZvDownloadText.h"
#include "ZvDownloader.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

// Expected body of n bytes, following the same formula as the server's /file path: byte 0 is 7,
// byte 1 is 38, byte 8 is 255 and byte 9 wraps to 30. The sequence repeats every 256 bytes; 100000
// is no multiple of 256, so slices of that size written in each other's place show up as a
// mismatch.
QByteArray Pattern(int n)
{
    QByteArray data(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        data[i] = char((i * 31 + 7) % 256);
    return data;
}

// The marker text keeps a file that can't be opened apart from an empty one, which matters for the
// zero-byte downloads.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY marks the test as failed but returns only from this helper, not from the test
// that called it.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Lists hidden files too, so that temporary files left by a downloader can't go unnoticed.
QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Guards g_warnings, because Qt calls a message handler on whichever thread logs the message.
QMutex g_warningsMutex;
QStringList g_warnings;
// Keeps warnings only and drops other messages without passing them on, so it should be installed
// just around the code being watched.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg) {
        QMutexLocker lock(&g_warningsMutex);
        g_warnings << text;
    }
}

// One downloader of any of the three kinds behind one shape, with spies on its signals.
struct Downloader
{
    // "qt" and "curl" pick their class; any other value gives the zoe downloader, and "zoe-seg"
    // also sets segment options.
    QString kind;
    // Declared before the spies, so it is destroyed after them.
    std::unique_ptr<QObject> object;
    std::function<bool(const QUrl&, const QString&)> start;
    std::function<void()> stop;
    std::unique_ptr<QSignalSpy> finished;  // signalDownloadFinished
    std::unique_ptr<QSignalSpy> progress;
    std::unique_ptr<QSignalSpy> aborted;   // curl and zoe only
    // Filled only for the "qt" kind. The connected lambdas capture this, so a Downloader must stay
    // where it was constructed.
    QStringList order;                     // signal names in arrival order

    explicit Downloader(const QString& k)
        : kind(k)
    {
        if (kind == "qt") {
            auto* d = new ZvUtils::ZvDownloader;
            object.reset(d);
            start = [d](const QUrl& u, const QString& f) { return d->StartDownload(u, f); };
            stop = [d] { d->StopDownload(); };
            QObject::connect(d, &ZvUtils::ZvDownloader::finished, [this] { order << "finished"; });
        } else if (kind == "curl") {
            auto* d = new ZvUtils::CurlDownloader;
            object.reset(d);
            start = [d](const QUrl& u, const QString& f) { return d->StartDownload(u, f); };
            stop = [d] { d->slotStopDownload(); };
        } else {
            auto* d = new ZvUtils::ZoeDownloader;
            object.reset(d);
            // Three threads and 100000-byte slices, so the 700000-byte row of content() is split
            // into 7 slices.
            if (kind == "zoe-seg")
                d->SetSegmentOptions(3, 100000);
            start = [d](const QUrl& u, const QString& f) { return d->StartDownload(u, f); };
            stop = [d] { d->slotStopDownload(); };
        }
        QObject* o = object.get();
        // The string form of the signal is used because the classes are handled here as plain
        // QObject, which has no such member to point to.
        finished = std::make_unique<QSignalSpy>(o, SIGNAL(signalDownloadFinished(bool,QString)));
        progress = std::make_unique<QSignalSpy>(
            o, SIGNAL(signalDownloadProgress(qint64,qint64,QString)));
        if (kind != "qt")
            aborted = std::make_unique<QSignalSpy>(o, SIGNAL(signalDownloadAborted()));
        recordOrder(o);
    }

    void recordOrder(QObject* o)
    {
        // The cast is valid only for this kind, as o then points to a ZvDownloader.
        if (kind == "qt")
            QObject::connect(static_cast<ZvUtils::ZvDownloader*>(o),
                             &ZvUtils::ZvDownloader::signalDownloadFinished,
                             [this] { order << "signalDownloadFinished"; });
    }

    // Gives 0 for "qt", which has no abort spy, so tests can compare the count for every kind.
    int aborts() const { return aborted ? aborted->count() : 0; }
};

} // namespace

class TestDownloaders : public QObject
{
    Q_OBJECT

private:
    NetTestServer m_server;

    // Calls rows once per basic kind. The segmented variant is left out and is listed by
    // content_data() itself.
    static void addKinds(const std::function<void(const QString&)>& rows)
    {
        for (const char* k : {"qt", "curl", "zoe"})
            rows(QString::fromLatin1(k));
    }

private slots:
    void initTestCase()
    {
        // Brackets the whole run together with GlobalUnInit in cleanupTestCase(), so every zoe
        // downloader lives between the two calls.
        ZvUtils::ZoeDownloader::GlobalInit();
        QVERIFY(m_server.start(QFINDTESTDATA("net_server.py")));
    }

    void cleanupTestCase() { ZvUtils::ZoeDownloader::GlobalUnInit(); }

    void content_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("query");
        for (const char* k : {"qt", "curl", "zoe", "zoe-seg"}) {
            QTest::addRow("%s small", k) << k << 1000 << "";
            QTest::addRow("%s large", k) << k << 700000 << "";
            // A server without range support, or without a length in the next row, leaves nothing
            // to slice by, yet the saved file must still be complete.
            QTest::addRow("%s no ranges", k) << k << 300000 << "?norange=1";
            QTest::addRow("%s no length", k) << k << 50000 << "?nolength=1";
            QTest::addRow("%s empty", k) << k << 0 << "";
        }
    }

    void content()
    {
        QFETCH(QString, kind);
        QFETCH(int, size);
        QFETCH(QString, query);
        QTemporaryDir dir;
        Downloader d(kind);
        const QUrl url = m_server.url(QStringLiteral("/file/%1/data.bin%2").arg(size).arg(query));
        QVERIFY(d.start(url, dir.path()));
        QVERIFY(d.finished->wait(30000));
        QCOMPARE(d.finished->count(), 1);
        const QString path = QDir(dir.path()).filePath("data.bin");
        QCOMPARE(d.finished->at(0).at(0).toBool(), true);
        QCOMPARE(d.finished->at(0).at(1).toString(), path);
        QVERIFY(ReadAll(path) == Pattern(size));
        // The exact listing proves that the target is the only file left, with no temporary file
        // beside it.
        QCOMPARE(Entries(dir.path()), QStringList{"data.bin"});
        QCOMPARE(d.aborts(), 0);
        // Progress is checked only if some arrived, since a short transfer may end without any.
        // With a known length, the last report must show received and total both equal to the
        // size.
        if (!query.contains("nolength") && size > 0 && !d.progress->isEmpty()) {
            const QList<QVariant> last = d.progress->last();
            QCOMPARE(last.at(0).toLongLong(), qint64(size));
            QCOMPARE(last.at(1).toLongLong(), qint64(size));
        }
    }

    // A failed transfer reports false with no path and leaves an existing file alone.
    void httpError_data()
    {
        QTest::addColumn<QString>("kind");
        addKinds([](const QString& k) { QTest::newRow(qPrintable(k)) << k; });
    }

    void httpError()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The saved name is the last part of the URL path, so "/status/404" would be written to
        // exactly this file.
        const QString existing = QDir(dir.path()).filePath("404");
        WriteFile(existing, "precious");
        Downloader d(kind);
        QVERIFY(d.start(m_server.url("/status/404"), dir.path()));
        QVERIFY(d.finished->wait(30000));
        QCOMPARE(d.finished->count(), 1);
        QCOMPARE(d.finished->at(0).at(0).toBool(), false);
        QCOMPARE(d.finished->at(0).at(1).toString(), QString());
        QCOMPARE(ReadAll(existing), QByteArray("precious"));
        QCOMPARE(Entries(dir.path()), QStringList{"404"});
    }

    void redirect_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        addKinds([](const QString& k) {
            for (int code : {301, 302, 307, 308})
                QTest::addRow("%s %d", qPrintable(k), code) << k << code;
        });
    }

    // Qt's downloader reports a redirect and fails; the other two follow it.
    void redirect()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString to = m_server.base() + "/file/5000";
        QUrl url = m_server.url(QStringLiteral("/redirect/%1/moved.bin").arg(code));
        // The target is percent-encoded to survive as one query value. The extra token is there
        // only to show that query text stays out of the log.
        url.setQuery("to=" + QUrl::toPercentEncoding(to) + "&token=hidden");

        {
            QMutexLocker lock(&g_warningsMutex);
            g_warnings.clear();
        }
        QtMessageHandler previous = qInstallMessageHandler(&CaptureWarnings);
        Downloader d(kind);
        const bool started = d.start(url, dir.path());
        const bool done = d.finished->wait(30000);
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the capturing handler installed.
        qInstallMessageHandler(previous);
        QVERIFY(started);
        QVERIFY(done);
        QCOMPARE(d.finished->count(), 1);
        // The name comes from the requested URL, not from the redirect target, which would have
        // given "5000".
        const QString path = QDir(dir.path()).filePath("moved.bin");
        if (kind == "qt") {
            QCOMPARE(d.finished->at(0).at(0).toBool(), false);
            QCOMPARE(d.finished->at(0).at(1).toString(), QString());
            // Checks that the reply-level signal comes first and that each of the two arrives
            // exactly once.
            QCOMPARE(d.order, (QStringList{"finished", "signalDownloadFinished"}));
            QVERIFY(Entries(dir.path()).isEmpty());
            QMutexLocker lock(&g_warningsMutex);
            QCOMPARE(g_warnings.size(), 2);
            QVERIFY(g_warnings.at(0).startsWith(QStringLiteral("ZvDownloader: redirect %1 for ").arg(code)));
            QCOMPARE(g_warnings.at(1), QStringLiteral("ZvDownloader: redirected to %1").arg(to));
            QVERIFY(!g_warnings.join(' ').contains("hidden"));  // no query text in the log
        } else {
            QCOMPARE(d.finished->at(0).at(0).toBool(), true);
            QCOMPARE(d.finished->at(0).at(1).toString(), path);
            QVERIFY(ReadAll(path) == Pattern(5000));
        }
    }

    // Stopping ends the transfer, removes its partial data and keeps an existing target.
    void stop_data()
    {
        QTest::addColumn<QString>("kind");
        addKinds([](const QString& k) { QTest::newRow(qPrintable(k)) << k; });
    }

    void stop()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString existing = QDir(dir.path()).filePath("slow.bin");
        WriteFile(existing, "precious");
        Downloader d(kind);
        QVERIFY(d.start(m_server.url("/file/3000000/slow.bin?delay=40"), dir.path()));
        // Waits until some bytes have arrived, so that stop() acts on a running transfer with data
        // to discard.
        QTRY_VERIFY_WITH_TIMEOUT(!d.progress->isEmpty() && d.progress->last().at(0).toLongLong() > 0,
                                 20000);
        d.stop();
        if (kind == "qt") {
            QTRY_COMPARE_WITH_TIMEOUT(d.finished->count(), 1, 20000);
            QCOMPARE(d.finished->at(0).at(0).toBool(), false);
            QCOMPARE(d.finished->at(0).at(1).toString(), QString());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(d.aborts(), 1, 20000);
            // The engine is idle again: a new transfer may start and completes.
            QVERIFY(d.start(m_server.url("/file/2000/other.bin"), dir.path()));
            QVERIFY(d.finished->wait(20000));
            // The spy has been active since the first start, so a count of 1 also shows that the
            // aborted transfer sent no finished signal.
            QCOMPARE(d.finished->count(), 1);
            QCOMPARE(d.finished->at(0).at(0).toBool(), true);
            // Removed so that the checks below hold for every kind: only the untouched slow.bin
            // may remain.
            QFile::remove(QDir(dir.path()).filePath("other.bin"));
        }
        QCOMPARE(ReadAll(existing), QByteArray("precious"));
        QCOMPARE(Entries(dir.path()), QStringList{"slow.bin"});
    }

    // A second start: Qt's downloader replaces the running transfer silently; the others refuse.
    void secondStart_data() { httpError_data(); }

    void secondStart()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        Downloader d(kind);
        QVERIFY(d.start(m_server.url("/file/3000000/first.bin?delay=40"), dir.path()));
        if (kind == "qt") {
            QVERIFY(d.start(m_server.url("/file/4000/second.bin"), dir.path()));
            QVERIFY(d.finished->wait(20000));
            QCOMPARE(d.finished->count(), 1);
            QCOMPARE(d.finished->at(0).at(1).toString(), QDir(dir.path()).filePath("second.bin"));
            // A single pair of signals means that the replaced transfer sent neither of them.
            QCOMPARE(d.order, (QStringList{"finished", "signalDownloadFinished"}));
            QCOMPARE(Entries(dir.path()), QStringList{"second.bin"});
        } else {
            // The refusal must not disturb the running transfer, which stop() then ends with one
            // abort and no finished signal.
            QVERIFY(!d.start(m_server.url("/file/4000/second.bin"), dir.path()));
            d.stop();
            QTRY_COMPARE_WITH_TIMEOUT(d.aborts(), 1, 20000);
            QCOMPARE(d.finished->count(), 0);
            QVERIFY(Entries(dir.path()).isEmpty());
        }
    }

    void unwritableFolder_data() { httpError_data(); }

    void unwritableFolder()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        Downloader d(kind);
        // ignoreMessage also fails the test if the warning never appears, so this both silences
        // and requires it.
        if (kind == "qt")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ZvDownloader: cannot open"));
        QVERIFY(!d.start(m_server.url("/file/10/x.bin"), dir.filePath("missing/folder")));
        // Delivers queued signals first, so that a late finished signal would be counted by the
        // next check.
        QCoreApplication::processEvents();
        QCOMPARE(d.finished->count(), 0);
    }

    void zoeSlices_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("sliceSize");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("plan");
        // Zero threads is this table's mark for leaving the segment options unset, so the
        // downloader picks its own plan.
        QTest::newRow("automatic") << 0 << 0 << "/file/700000/z.bin" << "size 700000 in 3 slices";
        QTest::newRow("fixed size") << 3 << 100000 << "/file/700000/z.bin"
                                    << "size 700000 in 7 slices";
        // Three slices of 99999 cover 299997 bytes, and the remaining 4 bytes need a fourth.
        QTest::newRow("odd size") << 2 << 99999 << "/file/300001/z.bin" << "size 300001 in 4 slices";
        // A slice size of 1000 would mean 70 slices, but without range support the plan must fall
        // back to one stream.
        QTest::newRow("no ranges") << 4 << 1000 << "/file/70000/z.bin?norange=1"
                                   << "no ranges: one stream";
    }

    // The segmented downloader plans its slices as asked and still writes every byte in place.
    void zoeSlices()
    {
        QFETCH(int, threads);
        QFETCH(int, sliceSize);
        QFETCH(QString, path);
        QFETCH(QString, plan);
        QTemporaryDir dir;
        ZvUtils::ZoeDownloader zoe;
        QSignalSpy done(&zoe, &ZvUtils::ZoeDownloader::signalDownloadFinished);
        if (threads > 0)
            zoe.SetSegmentOptions(threads, sliceSize);
        zoe.EnableDebugVerbose();
        {
            QMutexLocker lock(&g_warningsMutex);
            g_warnings.clear();
        }
        // Unlike CaptureWarnings this keeps messages of every type, so the verbose lines are
        // caught whatever level they use. The lambda captures nothing, which lets it convert to
        // the plain function pointer Qt expects.
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) {
                QMutexLocker lock(&g_warningsMutex);
                g_warnings << text;
            });
        const bool started = zoe.StartDownload(m_server.url(path), dir.path());
        const bool finished = done.wait(30000);
        qInstallMessageHandler(previous);
        QVERIFY(started);
        QVERIFY(finished);
        QCOMPARE(done.at(0).at(0).toBool(), true);
        // Splitting "/file/700000/z.bin" at the slashes gives an empty field 0, "file" as field 1
        // and "700000" as field 2.
        const int size = path.section('/', 2, 2).toInt();
        QVERIFY(ReadAll(QDir(dir.path()).filePath("z.bin")) == Pattern(size));
        QMutexLocker lock(&g_warningsMutex);
        // The list lookup compares whole entries, so the plan must be logged as a message of its
        // own with exactly this text.
        QVERIFY2(g_warnings.contains("[ZoeVerbose] " + plan), qPrintable(g_warnings.join('|')));
        QVERIFY(!g_warnings.join('|').contains("norange=1"));  // no query text printed
    }

    // libcurl's downloader reports (0, 0, "0 kB/s") while no total size is known.
    void curlWithoutTotal()
    {
        QTemporaryDir dir;
        Downloader d("curl");
        QVERIFY(d.start(m_server.url("/file/200000/n.bin?nolength=1&delay=5"), dir.path()));
        QVERIFY(d.finished->wait(30000));
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!d.progress->isEmpty());
        for (const QList<QVariant>& p : qAsConst(*d.progress)) {
            QCOMPARE(p.at(0).toLongLong(), 0);
            QCOMPARE(p.at(1).toLongLong(), 0);
            QCOMPARE(p.at(2).toString(), QStringLiteral("0 kB/s"));
        }
    }

    void speedText_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.0 bytes/sec";
        QTest::newRow("bytes") << 512.0 << "512.0 bytes/sec";
        QTest::newRow("below 1024") << 1023.0 << "1023.0 bytes/sec";
        QTest::newRow("1024") << 1024.0 << "1.0 kB/s";
        QTest::newRow("kB") << 1536.0 << "1.5 kB/s";
        // The unit is chosen before rounding: 1048575 is below 1048576, so it stays in kB/s, and
        // 1023.999 rounds to 1024.0.
        QTest::newRow("below MB") << 1048575.0 << "1024.0 kB/s";
        QTest::newRow("MB") << 1048576.0 << "1.0 MB/s";
        QTest::newRow("many MB") << 123.4 * 1048576 << "123.4 MB/s";
    }

    void speedText()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(ZvUtils::DownloadSpeedText(rate), text);
    }

    void saveFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://h/a/b.bin?x=1" << "b.bin";
        QTest::newRow("trailing slash") << "http://h/a/" << "download";
        QTest::newRow("no path") << "http://h" << "download";
        // The name is judged after decoding: %2E%2E becomes "..", which names a folder and not a
        // file, so the fallback name is used.
        QTest::newRow("dot dot") << "http://h/a/%2E%2E" << "download";
        QTest::newRow("dot") << "http://h/a/%2E" << "download";
        // Decodes to "../../etc/passwd", of which only the part after the last slash is kept, so
        // the result stays inside the chosen folder.
        QTest::newRow("encoded slash") << "http://h/a/..%2F..%2Fetc%2Fpasswd" << "passwd";
        QTest::newRow("decoded") << "http://h/%C3%A9t%C3%A9%20x.txt" << "\u00e9t\u00e9 x.txt";
    }

    // The three classes must agree on the name for a URL. Only paths are computed here, so /tmp/f
    // need not exist.
    void saveFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        ZvUtils::ZvDownloader qt;
        ZvUtils::CurlDownloader curl;
        ZvUtils::ZoeDownloader zoe;
        const QString expected = QDir("/tmp/f").filePath(name);
        QCOMPARE(qt.saveFileName(QUrl(url), "/tmp/f"), expected);
        QCOMPARE(curl.saveFileName(QUrl(url), "/tmp/f"), expected);
        QCOMPARE(zoe.saveFileName(QUrl(url), "/tmp/f"), expected);
        // An empty folder argument means the current directory.
        QCOMPARE(qt.saveFileName(QUrl(url), QString()), QDir(QDir::currentPath()).filePath(name));
    }
};

ZV_TEST_MAIN(TestDownloaders)
#include "tst_downloaders.moc"
