// Playlist store figures at 10,000 entries.
//
// 1. Start: reading avfiles.json plus setting up the model and reading the first screen of rows.
// 2. Window-thread time of one position update on the last entry (median of 200), with the
//    model listening.
// 3. Writes of the file per burst of 200 changes.
// 4. Adding 1,000 new files in one batch.
// 5. Clearing the list with 10,000 thumbnails: window-thread time, and until the old folder is gone.
// 6. The thumbnail worker on real clips: thumbnails per second, and the longest stall of the
//    window thread meanwhile (gaps between 1 ms timer ticks).
// 7. Peak memory.
// For reference: one synchronous write of the whole file, and one linear same-file scan.
//
// Usage: bench_playlist_store [entries]   (default 10000)

#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListWriter.h"
#include "AVThumbRender.h"
#include "BenchUtil.h"
#include "TestSupport.h"
#include "ZvFilePath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

QString FakePath(int i)
{
    return QStringLiteral("/media/library/season %1/episode %2 - a long enough title.mkv").arg(i / 100).arg(i);
}

void WriteListFile(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i) {
        QJsonObject o;
        o.insert("add_time", 1700000000 + i);
        o.insert("brightness", 0);
        o.insert("channel", 4);
        o.insert("contrast", 0);
        o.insert("duration", i % 3 ? 1234000 : 0);
        o.insert("file_size", 123456789);
        o.insert("hue", 0);
        o.insert("is_url", false);
        o.insert("is_video", true);
        o.insert("path", FakePath(i));
        o.insert("pos", 0);
        o.insert("ratio", 0);
        o.insert("saturation", 0);
        o.insert("track", 0);
        o.insert("valid", true);
        a.append(o);
    }
    QDir().mkpath(AVListManager::GetAVPath());
    QFile f(AVListManager::GetAVPath() + "avfiles.json");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(a).toJson());
}

// Runs the event loop until done() holds, ticking a 1 ms timer; returns the longest gap.
template <typename Done>
double LongestStall(Done done, int timeoutMs)
{
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer tick;
    tick.start();
    double longest = 0;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = qMax(longest, Ms(tick));
        tick.restart();
        if (done() || wall.elapsed() > timeoutMs)
            loop.quit();
    });
    timer.start();
    loop.exec();
    return longest;
}

} // namespace

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    const int n = argc > 1 ? qMax(10, QString(argv[1]).toInt()) : 10000;
    std::printf("playlist store, %d entries\n", n);

    WriteListFile(n);
    QElapsedTimer t;

    // 1. start
    t.start();
    auto* store = new AVListManager;
    const double storeMs = Ms(t);
    auto* model = new AVListModel;
    model->SetupListManager(store);
    for (int r = 0; r < 20; ++r)
        model->data(model->index(r, 0), AVListModel::InfoRole);
    std::printf("load + model set-up + first 20 rows: %.1f ms (store %.1f ms; goal well under 200 ms); "
                "peak memory %.1f MB\n",
                Ms(t), storeMs, Bench::PeakKb(RUSAGE_SELF) / 1024.0);
    t.start();
    while (!store->IsResolvePassDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("background canonical-path pass done after a further %.1f ms\n", Ms(t));

    // 2. one position update on the last entry
    const QString last = FakePath(n - 1);
    std::vector<double> updates;
    for (int i = 0; i < 200; ++i) {
        t.start();
        store->UpdateListItemPos(last, i * 1000);
        updates.push_back(Ms(t));
    }
    std::printf("position update on the last entry: median %.3f ms, max %.3f ms (window thread)\n",
                Bench::Median(updates), *std::max_element(updates.begin(), updates.end()));

    // 3. writes per burst
    store->FlushListConf();
    int before = store->WriteCount();
    t.start();
    for (int i = 0; i < 200; ++i)
        store->UpdateListItemPos(FakePath(i * (n / 200)), i);
    const double burstMs = Ms(t);
    store->FlushListConf();
    std::printf("burst of 200 changes: %.1f ms on the window thread, %d file writes\n", burstMs,
                store->WriteCount() - before);

    // 4. adding 1,000 new files
    QTemporaryDir media;
    QStringList added;
    for (int i = 0; i < 1000; ++i) {
        QFile f(media.filePath(QStringLiteral("new %1.mp4").arg(i)));
        f.open(QIODevice::WriteOnly);
        added << f.fileName();
    }
    t.start();
    store->AddListItems(added);
    std::printf("adding 1,000 new files: %.1f ms (list now %d)\n", Ms(t), store->GetListCount());

    // Reference figures on the full list.
    store->FlushListConf();
    QVector<QJsonObject> records;
    for (const QVariant& v : QJsonDocument::fromJson([] {
             QFile f(AVListManager::GetAVPath() + "avfiles.json");
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }()).array().toVariantList())
        records.append(QJsonObject::fromVariantMap(v.toMap()));
    t.start();
    AVListWriter::WriteAtomically(AVListManager::GetAVPath() + "reference.json", AVListWriter::Serialize(records));
    std::printf("reference: one synchronous write of %d records: %.1f ms\n", records.size(), Ms(t));
    QFile::remove(AVListManager::GetAVPath() + "reference.json");
    t.start();
    int found = -1;
    for (int i = 0; i < records.size(); ++i) {
        if (ZvUtils::ZvFilePath::IsTheSameFile(records.at(i).value("path").toString(), added.last())) {
            found = i;
            break;
        }
    }
    std::printf("reference: one linear same-file scan: %.1f ms (found %d); hashed lookup: ", Ms(t), found);
    t.start();
    found = store->GetIndexByFilePath(added.last());
    std::printf("%.3f ms (found %d)\n", Ms(t), found);

    // 5. clearing 10,000 thumbnails
    QImage small(64, 36, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    small.save(AVListManager::GetThumbPath() + "first.png");
    QFile first(AVListManager::GetThumbPath() + "first.png");
    first.open(QIODevice::ReadOnly);
    const QByteArray png = first.readAll();
    for (int i = 0; i < n; ++i) {
        QFile f(AVListManager::GetThumbFile(FakePath(i)));
        f.open(QIODevice::WriteOnly);
        f.write(png);
    }
    t.start();
    store->RemoveAllItem();
    std::printf("clearing %d entries with their thumbnails: %.1f ms on the window thread", n, Ms(t));
    while (!QDir(AVListManager::GetAVPath()).entryList({"thumb.trash-*"}, QDir::Dirs).isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf(", old folder gone after %.1f ms\n", Ms(t));
    store->FlushListConf();

    // 6. the worker on real clips
    const int clips = 60;
    QStringList clipPaths;
    const QString source = ZvTest::Fixture("clip.mp4");
    for (int i = 0; i < clips; ++i) {
        const QString p = media.filePath(QStringLiteral("clip %1.mp4").arg(i));
        QFile::copy(source, p);
        clipPaths << p;
    }
    store->AddListItems(clipPaths);
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < model->rowCount(); ++r)
            model->data(model->index(r, 0), AVListModel::InfoRole);
    }
    int results = 0;
    QObject::connect(store, &AVListManager::SignalListItemChanged, [&] { ++results; });
    auto measured = [&] { return results >= clips; };
    t.start();
    const double stall = LongestStall(measured, 120000);
    const double secs = Ms(t) / 1000.0;
    std::printf("worker: %d thumbnails in %.2f s = %.1f per second; longest window-thread stall %.1f ms\n", clips,
                secs, clips / secs, stall);

    // 7. memory
    std::printf("peak memory: %.1f MB\n", Bench::PeakKb(RUSAGE_SELF) / 1024.0);

    delete model;
    delete store;
    return 0;
}
