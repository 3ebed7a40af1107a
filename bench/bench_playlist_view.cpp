// Playlist panel figures: 10,000 entries, 2,000 of them with thumbnails, in a 360 x 800 panel,
// for the thumbnail rows and the compact rows.
//
// 1. From building the panel (the store reads avfiles.json) to its first painted list (goal
//    under 200 ms).
// 2. A page-by-page scroll from top to bottom, each page painted at once: frame time median,
//    95th percentile and maximum.
// 3. The longest stall of the window thread (gaps between 1 ms timer ticks) while the rows'
//    thumbnails arrive from the loader thread during a second scroll through the list.
// 4. Resident memory after the scrolls.
//
// Usage: bench_playlist_view [entries] [with thumbnails]   (default 10000 2000)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "AVListBox.h"
#include "AVListManager.h"
#include "AVListModel.h"
#include "AVListView.h"
#include "BenchUtil.h"
#include "SettingManager.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString FakePath(int i)
{
    return QStringLiteral("/media/library/season %1/episode %2 - a long enough title for two lines.mkv").arg(i / 100).arg(i);
}

void WriteStore(int n, int withThumbs)
{
    QDir(AVListManager::GetAVPath()).removeRecursively();
    QDir().mkpath(AVListManager::GetThumbPath());
    QJsonArray a;
    for (int i = 0; i < n; ++i) {
        QJsonObject o;
        o.insert("path", FakePath(i));
        o.insert("valid", i % 50 != 7);
        o.insert("is_video", i % 5 != 4);
        o.insert("duration", 1234000 + i);
        o.insert("file_size", 123456789);
        o.insert("add_time", 1700000000 + i);
        a.append(o);
    }
    QFile f(AVListManager::GetAVPath() + QStringLiteral("avfiles.json"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(a).toJson(QJsonDocument::Compact));
    f.close();
    QImage picture(384, 216, QImage::Format_RGB32);
    for (int i = 0; i < withThumbs; ++i) {
        picture.fill(QColor::fromHsv((i * 7) % 360, 160, 200));
        QPainter(&picture).fillRect(40, 40, 120 + i % 100, 80, Qt::white);
        picture.save(AVListManager::GetThumbFile(FakePath(i)), "PNG", 90);
    }
}

class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5))];
}

long RssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void RunLayout(bool compact, int withThumbs)
{
    SettingManager::SetRecordValue(QStringLiteral("list_mode"), compact);
    std::printf("\n%s rows\n", compact ? "compact (40 px)" : "thumbnail (80 px)");

    // 1. construction to first paint
    QElapsedTimer t;
    t.start();
    auto* box = new AVListBox;
    box->resize(360, 800);
    AVListView* view = box->listView();
    PaintWatch watch;
    view->viewport()->installEventFilter(&watch);
    const double built = Ms(t);
    box->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double firstPaint = Ms(t);
    std::printf("  panel built: %.1f ms, first paint: %.1f ms (goal < 200 ms) for %d rows\n", built, firstPaint,
                view->model()->rowCount());

    // 2. page-by-page scroll, painted at once
    QScrollBar* bar = view->verticalScrollBar();
    std::vector<double> frames;
    for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) {
        t.restart();
        bar->setValue(v);
        view->viewport()->repaint();
        frames.push_back(Ms(t));
    }
    std::printf("  scroll, %zu pages: frame median %.2f ms, p95 %.2f ms, max %.2f ms\n", frames.size(),
                Percentile(frames, 0.5), Percentile(frames, 0.95), frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()));

    // 3. the longest stall while pictures arrive: scroll again one page per 16 ms through the rows
    // with thumbnails and wait for the loader, with a 1 ms ticker on the window thread.
    bar->setValue(0);
    QCoreApplication::processEvents();
    double longest = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, Ms(tick));
        tick.restart();
    });
    QTimer pager;
    pager.setInterval(16);
    // Scroll values count rows (the list scrolls by item): page on past the rows with pictures.
    const int lastValue = std::min(bar->maximum(), withThumbs + 200);
    QObject::connect(&pager, &QTimer::timeout, [&] {
        if (bar->value() >= lastValue) {
            pager.stop();
            return;
        }
        bar->setValue(bar->value() + bar->pageStep());
    });
    QElapsedTimer whole;
    whole.start();
    ticker.start();
    pager.start();
    tick.restart();
    while ((pager.isActive() || qobject_cast<AVListModel*>(view->model())->pendingLoads() > 0) && whole.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // let the last pictures be applied and painted
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    std::printf("  pictures arriving while scrolling %d rows: longest window-thread stall %.1f ms (%.1f s in all)\n",
                lastValue, longest, whole.elapsed() / 1000.0);

    // 4. memory
    std::printf("  resident memory after the scrolls: %.1f MB\n", RssKb() / 1024.0);
    view->viewport()->removeEventFilter(&watch);
    delete box;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ZvTest::PrepareEnvironment();
    QApplication app(argc, argv);
    const int n = argc > 1 ? qMax(10, QString(argv[1]).toInt()) : 10000;
    const int thumbs = argc > 2 ? qBound(0, QString(argv[2]).toInt(), n) : qMin(2000, n);
    std::printf("playlist panel, %d entries, %d with thumbnails, 360 x 800\n", n, thumbs);
    QElapsedTimer t;
    t.start();
    WriteStore(n, thumbs);
    std::printf("(fixture written in %.1f s)\n", t.elapsed() / 1000.0);
    std::printf("resident memory before: %.1f MB\n", RssKb() / 1024.0);
    RunLayout(false, thumbs);
    RunLayout(true, thumbs);
    return 0;
}
