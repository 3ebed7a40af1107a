// Subtitles drawn over the pictures of the FFmpeg-based engine: the drawing is made off the
// window thread, so a file however heavy to draw never stops the window from answering and
// keeps its memory bounded, while an ordinary file's lines still appear on the picture at their
// times; the bottom margin keeps ordinary lines above bars shown over the picture, and the top
// margin keeps top-aligned lines below a title bar shown over it.
#include "LongReads.h"
#include "PlayerTestSupport.h"
#include "QtAV.h"
#include "Subtitle.h"
#include "SubtitleFilter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace QtAV;

namespace {

// The head of an ordinary ASS script: white text with a black outline, a 384x288 play area.
const QByteArray kAssHead =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n"
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Default,sans-serif,24,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,0,2,10,10,10,1\n\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

QByteArray Dialogue(const QByteArray& from, const QByteArray& to, const QByteArray& text, int layer = 0)
{
    return "Dialogue: " + QByteArray::number(layer) + "," + from + "," + to + ",Default,,0,0,0,," + text + "\n";
}

// count events shown from 0 to 20 s; '@' becomes a letter of each event's own.
QByteArray AssEvents(int count, const QByteArray& text)
{
    QByteArray out = kAssHead;
    for (int i = 0; i < count; ++i) {
        QByteArray t = text;
        t.replace('@', QByteArray(1, char('A' + i % 26)));
        out += Dialogue("0:00:00.00", "0:00:20.00", t);
    }
    return out;
}

// A karaoke line (two layers of syllables), a rotated sign at the top and a plain line.
QByteArray OrdinaryScript()
{
    QByteArray out = kAssHead;
    out += Dialogue("0:00:00.00", "0:00:00.30", "warm"); // the fonts are found while nothing is checked
    QByteArray karaoke;
    for (int i = 0; i < 12; ++i)
        karaoke += "{\\k10}la";
    out += Dialogue("0:00:01.00", "0:00:01.80", karaoke, 0);
    out += Dialogue("0:00:01.00", "0:00:01.80", "{\\an8\\frz8\\fad(100,100)}Central Library", 1);
    out += Dialogue("0:00:02.40", "0:00:02.90", "{\\move(40,250,340,250)}The last line");
    return out;
}

// 3.5 s of black picture, 320x240: whatever is bright on it is a subtitle.
QString BlackClip()
{
    return ZvTest::MakeFixture(QStringLiteral("qtav_black3s.mp4"),
                               {"-f", "lavfi", "-i", "color=c=black:size=320x240:rate=25:duration=3.5", "-c:v",
                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"});
}

int BrightPixels(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qRed(line[x]) > 160 && qGreen(line[x]) > 160 && qBlue(line[x]) > 160)
                ++n;
        }
    }
    return n;
}

// The lowest row of the image with an opaque pixel; -1 when none.
int LowestInk(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) > 128)
                return y;
        }
    }
    return -1;
}

// The highest row of the image with an opaque pixel; -1 when none.
int HighestInk(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) > 128)
                return y;
        }
    }
    return -1;
}

// The peak memory of this process (VmHWM of /proc/self/status) in kB; -1 when unknown.
qint64 PeakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Sample {
    double at; // seconds, the picture shown
    bool shown;
};

} // namespace

class TestSubtitleDrawing : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<AVPlayer> m_player;
    std::unique_ptr<WidgetRenderer> m_renderer;
    std::unique_ptr<SubtitleFilter> m_filter;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    bool Play(const QString& engine, const QString& subtitle, const QByteArray& text)
    {
        m_filter->setEngines({engine});
        m_filter->setFile(subtitle, text);
        if (!m_filter->isLoaded())
            return false;
        QSignalSpy started(m_player.get(), &AVPlayer::started);
        m_player->play(BlackClip());
        return started.wait(20000);
    }

private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        QVERIFY(m_dir.isValid());
        QVERIFY(!BlackClip().isEmpty());
    }

    void init()
    {
        m_player = std::make_unique<AVPlayer>();
        m_renderer = std::make_unique<WidgetRenderer>();
        m_renderer->resize(640, 480);
        m_renderer->show();
        m_player->setRenderer(m_renderer.get());
        m_filter = std::make_unique<SubtitleFilter>();
        m_filter->setPlayer(m_player.get());
        m_filter->setColor(Qt::white);
        QVERIFY(m_filter->installTo(m_renderer.get()));
    }

    void cleanup()
    {
        m_player->stop();
        m_filter.reset();
        m_player.reset();
        m_renderer.reset();
    }

    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("libass") << "LibASS";
        QTest::newRow("plain text") << "FFmpeg";
    }

    // An ordinary script played: its lines are on the picture while their events are shown and
    // gone between and after them.
    void ordinaryLinesAtTheirTimes_data() { engines_data(); }
    void ordinaryLinesAtTheirTimes()
    {
        QFETCH(QString, engine);
        const QByteArray script = OrdinaryScript();
        const QString path = Write(QStringLiteral("ordinary.ass"), script);
        QVector<Sample> samples;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&] {
            const VideoFrame frame = m_renderer->currentFrame();
            if (frame.isValid())
                samples.append({frame.timestamp(), BrightPixels(m_renderer->grab().toImage()) > 30});
        });
        look.start();
        QVERIFY(Play(engine, path, script));
        QVERIFY(QTest::qWaitFor([&] { return !samples.isEmpty() && samples.last().at >= 3.2; }, 30000));
        look.stop();

        // Where each stretch must show the subtitle (true) or nothing (false); the edges are left
        // out by a frame or two, the start of a stretch with a line by the time of one drawing.
        const struct {
            double from, to;
            bool shown;
        } stretches[] = {{0.45, 0.9, false}, {1.15, 1.75, true}, {1.9, 2.35, false}, {2.55, 2.85, true},
                         {3.0, 3.5, false}};
        for (const auto& s : stretches) {
            int seen = 0;
            for (const Sample& sample : qAsConst(samples)) {
                if (sample.at < s.from || sample.at > s.to)
                    continue;
                ++seen;
                QVERIFY2(sample.shown == s.shown, qPrintable(QStringLiteral("at %1 s the subtitle is %2")
                                                                 .arg(sample.at)
                                                                 .arg(sample.shown ? "shown" : "missing")));
            }
            QVERIFY2(seen >= 3, qPrintable(QStringLiteral("%1 pictures from %2 s").arg(seen).arg(s.from)));
        }
    }

    // Files that cost libass seconds per picture (and the plain text engine its longest lines):
    // while they play, the window thread's 10 ms timer keeps ticking, the picture is painted
    // again and again, the memory stays bounded, and the picture goes on.
    void heavyFilesKeepTheWindowAnswering_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("1,000 large blurred events at once")
            << "LibASS" << AssEvents(1000, "{\\fs300\\bord108\\blur54}@");
        QTest::newRow("sizes by exponent") << "LibASS" << AssEvents(2, "{\\fs2e3\\bord2e2}@@");
        QTest::newRow("blank before the size") << "LibASS" << AssEvents(4, "{\\fs 2000\\bord 200}@");
        QTest::newRow("plain text, long lines")
            << "FFmpeg" << AssEvents(200, QByteArray("{\\fs300}") + QByteArray(2000, 'w') + "\\N@");
    }

    void heavyFilesKeepTheWindowAnswering()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, script);
        const QString path = Write(QStringLiteral("heavy.ass"), script);
        m_renderer->resize(1280, 720);
        const qint64 baseKb = PeakKb();

        QElapsedTimer gap;
        qint64 longest = 0;
        int ticks = 0;
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&] {
            longest = std::max(longest, gap.restart());
            if (++ticks % 5 == 0)
                m_renderer->repaint(); // painted at once, on this thread
        });
        QVERIFY(Play(engine, path, script));
        gap.start();
        tick.start();
        QElapsedTimer measured;
        measured.start();
        QTest::qWait(3000);
        tick.stop();
        const qint64 grownMb = (PeakKb() - baseKb) / 1024;
        qInfo("longest wait of the window thread %lld ms over %lld ms, peak %lld MB more", longest,
              measured.elapsed(), grownMb);
        QVERIFY2(longest < 500, qPrintable(QString::number(longest)));
        QVERIFY2(grownMb < 400, qPrintable(QString::number(grownMb)));
        QVERIFY(m_player->position() >= 1000);

        // A drawing that ends after the file is gone leaves nothing behind.
        Subtitle* subtitle = m_filter->findChild<Subtitle*>();
        QVERIFY(subtitle);
        m_filter->setFile(QString());
        QVERIFY(!m_filter->isLoaded());
        QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        subtitle->paint(painter, picture.rect(), 1.0);
        QCOMPARE(BrightPixels(picture), 0);
    }

    // paint() does not wait for a drawing that takes long: the picture goes without it, and
    // drawingReady() tells when it can be painted. The drawing is then shown, and kept while the
    // same events are shown; past them, nothing is shown.
    void paintGoesWithoutALateDrawing()
    {
        Subtitle s;
        s.setEngines({QStringLiteral("LibASS")});
        QVERIFY(s.setFile(QStringLiteral("heavy.ass"), AssEvents(1000, "{\\fs300\\bord108\\blur54}@")));
        QSignalSpy ready(&s, &Subtitle::drawingReady);
        QImage picture(960, 540, QImage::Format_ARGB32_Premultiplied);
        const auto paintAt = [&](double seconds) {
            picture.fill(Qt::black);
            QPainter painter(&picture);
            QElapsedTimer took;
            took.start();
            s.paint(painter, picture.rect(), seconds);
            return took.elapsed();
        };
        // A drawing this heavy takes far longer than paint() may wait: the first picture goes
        // without it (a paint that waited for the drawing would show it at once).
        paintAt(1.0);
        QCOMPARE(BrightPixels(picture), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT((paintAt(1.0), BrightPixels(picture) > 100), 60000);
        for (double at : {1.04, 1.08, 5.0}) {
            paintAt(at);
            QVERIFY2(BrightPixels(picture) > 100, qPrintable(QString::number(at)));
        }
        paintAt(25.0);
        QCOMPARE(BrightPixels(picture), 0);
    }

    // A drawing still going when its subtitle goes is left to end on its own, and noted as left
    // running until it has: the program's end then runs no static destructors it may still use.
    void drawingLeftRunningIsNoted()
    {
        QSemaphore drawing;
        QSemaphore release;
        LongReads::SetStallForTests([&](const char* where, const QString&) {
            if (qstrcmp(where, "draw") == 0) {
                drawing.release();
                release.acquire();
            }
        });
        {
            Subtitle s;
            s.setEngines({QStringLiteral("LibASS")});
            QVERIFY(s.setFile(QStringLiteral("cue.ass"), AssEvents(1, "@")));
            QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&picture);
            s.paint(painter, picture.rect(), 1.0);
            QVERIFY(drawing.tryAcquire(1, 10000)); // the drawing has begun and is held
        } // the subtitle goes: it waits a moment for the drawing, then lets it go on
        LongReads::SetStallForTests({});
        const bool noted = LongReads::AnyLeftRunning();
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(!LongReads::AnyLeftRunning(), 10000);
        QVERIFY(noted);
    }

    void cleanupTestCase()
    {
        // drawings of the players gone that still run: the process's end waits for them
        QTRY_VERIFY_WITH_TIMEOUT(!LongReads::AnyLeftRunning(), 120000);
    }

    // The bottom margin raises ordinary bottom lines by what the room below the picture does
    // not already give; 0 draws them where the file puts them.
    void bottomMargin_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("below"); // rows of the painted area under the picture
        QTest::addColumn<int>("raised");
        QTest::newRow("libass") << "LibASS" << 60 << 0 << 60;
        QTest::newRow("libass, room below") << "LibASS" << 60 << 40 << 20;
        QTest::newRow("libass, enough room below") << "LibASS" << 60 << 80 << 0;
        QTest::newRow("plain text") << "FFmpeg" << 60 << 0 << 60;
        QTest::newRow("plain text, room below") << "FFmpeg" << 60 << 40 << 20;
        QTest::newRow("plain text, no margin") << "FFmpeg" << 0 << 0 << 0;
    }

    void bottomMargin()
    {
        QFETCH(QString, engine);
        QFETCH(int, margin);
        QFETCH(int, below);
        QFETCH(int, raised);
        Subtitle s;
        s.setEngines({engine});
        QVERIFY(s.setFile(QStringLiteral("line.ass"), kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "Bottom line")));
        const QRect rect(0, 0, 320, 240);
        QImage area(320, 240 + below, QImage::Format_ARGB32_Premultiplied);
        const auto lowest = [&] {
            area.fill(Qt::transparent);
            QPainter painter(&area);
            s.paint(painter, rect, 1.0);
            return LowestInk(area);
        };
        QTRY_VERIFY(lowest() > 0);
        const int unraised = lowest();
        s.setBottomMargin(margin);
        QCOMPARE(s.bottomMargin(), margin);
        QTRY_VERIFY(lowest() != unraised || raised == 0);
        const int moved = unraised - lowest();
        QVERIFY2(qAbs(moved - raised) <= 3, qPrintable(QStringLiteral("raised by %1").arg(moved)));
    }

    // The top margin lowers the lines a script aligns to the top (by its style, by \an7-9 or
    // the old \a5-7, SubRip's {\an8}) by what the room above the picture does not already
    // give, also a line already shown; signs placed at a point and other lines stay.
    void topMargin_data()
    {
        const QByteArray topStyle = "Style: Note,sans-serif,24,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
                                    "100,100,0,0,1,2,0,8,10,10,10,1\n\n[Events]";
        QByteArray noteScript = kAssHead;
        noteScript.replace("\n\n[Events]", "\n" + topStyle);
        noteScript += "Dialogue: 0,0:00:00.00,0:00:05.00,Note,,0,0,0,,Translator's note\n";
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("above"); // rows of the painted area over the picture
        QTest::addColumn<int>("lowered");
        const QByteArray an8 = kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "{\\an8}Opening song");
        QTest::newRow("top style") << "note.ass" << noteScript << 44 << 0 << 44;
        QTest::newRow("\\an8") << "line.ass" << an8 << 44 << 0 << 44;
        QTest::newRow("\\an8, room above") << "line.ass" << an8 << 44 << 30 << 14;
        QTest::newRow("\\an8, enough room above") << "line.ass" << an8 << 44 << 60 << 0;
        QTest::newRow("old \\a6") << "line.ass"
                                   << kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "{\\a6}Opening song") << 44 << 0
                                   << 44;
        QTest::newRow("SubRip {\\an8}") << "line.srt" << QByteArray("1\n00:00:00,000 --> 00:00:05,000\n{\\an8}On top\n\n")
                                        << 44 << 0 << 44;
        QTest::newRow("\\pos sign") << "sign.ass"
                                    << kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "{\\an8\\pos(192,10)}Station")
                                    << 44 << 0 << 0;
        QTest::newRow("\\move sign") << "sign.ass"
                                     << kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "{\\an8\\move(192,10,200,10)}Station")
                                     << 44 << 0 << 0;
        QTest::newRow("\\an2 in a top style") << "note.ass"
                                              << QByteArray(noteScript).replace("Translator's note", "{\\an2}Bottom")
                                              << 44 << 0 << 0;
        QTest::newRow("bottom line") << "line.ass" << kAssHead + Dialogue("0:00:00.00", "0:00:05.00", "Bottom line")
                                     << 44 << 0 << 0;
    }

    void topMargin()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(int, margin);
        QFETCH(int, above);
        QFETCH(int, lowered);
        Subtitle s;
        s.setEngines({QStringLiteral("LibASS")});
        QVERIFY(s.setFile(name, text));
        // Over the whole area, image() gives the drawing of the margin in force (it waits for it);
        // with room above, the picture's rectangle is painted as the renderer paints it.
        const QRect rect(0, above, 320, 240);
        QImage area(320, 240 + above, QImage::Format_ARGB32_Premultiplied);
        const auto highest = [&] {
            if (above == 0) {
                area = s.image(rect.size(), 1.0);
                return area.isNull() ? -1 : HighestInk(area);
            }
            area.fill(Qt::transparent);
            QPainter painter(&area);
            s.paint(painter, rect, 1.0);
            return HighestInk(area);
        };
        QTRY_VERIFY(highest() >= 0);
        const int unmoved = highest();
        const int bottom = LowestInk(area);
        s.setTopMargin(margin);
        QCOMPARE(s.topMargin(), margin);
        QTRY_VERIFY(highest() != unmoved || lowered == 0);
        const int moved = highest() - unmoved;
        QVERIFY2(qAbs(moved - lowered) <= 2, qPrintable(QStringLiteral("lowered by %1").arg(moved)));
        if (lowered == 0)
            QCOMPARE(LowestInk(area), bottom);
        // without the bar, the line goes back where the file puts it
        s.setTopMargin(0);
        QTRY_COMPARE(highest(), unmoved);
    }
};

ZV_TEST_MAIN(TestSubtitleDrawing)
#include "tst_qtav_subtitledrawing.moc"
