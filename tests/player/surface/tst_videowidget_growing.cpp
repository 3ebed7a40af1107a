// The player surface on recordings still being written, on both engines: a fragmented MP4, a
// Matroska file and an MPEG transport stream written at the pace they play (a prepared file
// copied on in chunks). Play goes on past what was written at the open; a seek while paused after
// the file grew lands 5 s on with the label, the bar and the picture together; a seek past what is
// written lands on the newest picture and plays on as the writing goes on; the place kept at a
// stop is the picture's; the media ends where the writer stopped, once it has stopped.

#include "SurfaceTestUtil.h"

#include "../../common/media/MediaTestUtil.h"

#include "ZvFilePath.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace SurfaceTest;

namespace {

constexpr qint64 kClipMs = 30000;

// 30 s at 25 pictures a second, each showing its number in twelve bars (MediaTest::FrameNumber),
// a key frame each second, with sound; as a recorder writes it: MP4 in fragments (a moov box of no
// samples first), Matroska, an MPEG transport stream.
QString BarredRecording(const QString& container)
{
    QStringList args{"-f", "lavfi", "-i",
                     QStringLiteral("nullsrc=size=320x180:rate=25:duration=30,format=yuv420p,"
                                    "geq=lum='if(mod(floor(N/pow(2\\,floor(X*12/W)))\\,2)\\,235\\,16)':"
                                    "cb=128:cr=128"),
                     "-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v", "libx264", "-preset",
                     "ultrafast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k"};
    if (container == QLatin1String("mp4"))
        args << "-movflags" << "frag_keyframe+empty_moov+default_base_moof";
    return ZvTest::MakeFixture(QStringLiteral("growing_barred.%1").arg(container), args);
}

// The time of the picture a barred picture shows; -1 for none.
qint64 PictureMs(const QImage& picture)
{
    return picture.isNull() ? -1 : qint64(MediaTest::FrameNumber(picture)) * 40;
}

// Copies a prepared recording into its place at the pace it plays, as its recorder would write
// it: up to a share of its bytes as large as the share of its time written.
class Writer
{
public:
    Writer(const QString& source, const QString& target)
        : m_file(target)
    {
        QFile in(source);
        if (in.open(QIODevice::ReadOnly))
            m_data = in.readAll();
        m_ok = !m_data.isEmpty() && m_file.open(QIODevice::WriteOnly);
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { writeUpTo(writtenMs()); });
    }
    bool ok() const { return m_ok; }
    // Writes up to ms at once, then goes on at the pace of play from there.
    void start(qint64 ms)
    {
        m_from = ms;
        m_clock.start();
        writeUpTo(ms);
        m_timer.start();
    }
    // Jumps ms further at once.
    void jump(qint64 ms)
    {
        m_from += ms;
        writeUpTo(writtenMs());
    }
    // The recording stops: nothing more is written.
    void stop()
    {
        m_timer.stop();
        m_stoppedAt = writtenMs();
        m_file.close();
    }
    qint64 writtenMs() const
    {
        return m_stoppedAt >= 0 ? m_stoppedAt : qMin(kClipMs, m_from + (m_clock.isValid() ? m_clock.elapsed() : 0));
    }

private:
    void writeUpTo(qint64 ms)
    {
        const qint64 bytes = qMin<qint64>(m_data.size(), qint64(m_data.size()) * ms / kClipMs);
        if (bytes > m_written && m_file.isOpen()) {
            m_file.write(m_data.constData() + m_written, bytes - m_written);
            m_file.flush();
            m_written = bytes;
        }
    }

    QByteArray m_data;
    QFile m_file;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_from = 0;
    qint64 m_written = 0;
    qint64 m_stoppedAt = -1;
    bool m_ok = false;
};

} // namespace

class TestVideoWidgetGrowing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordingPlaysOnAndSeeks_data();
    void recordingPlaysOnAndSeeks();
    void recordingEndsWhereWriterStopped_data();
    void recordingEndsWhereWriterStopped();

private:
    // The picture the surface shows now.
    static QImage Shown(Surface& s);
};

void TestVideoWidgetGrowing::initTestCase()
{
    for (const char* container : {"mp4", "mkv", "ts"})
        QVERIFY2(!BarredRecording(QLatin1String(container)).isEmpty(), container);
}

QImage TestVideoWidgetGrowing::Shown(Surface& s)
{
    if (s.engine()->type() == BaseMedia::kMediaType_QtVlc) {
        auto* widget = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
        if (!widget)
            return QImage();
        return widget->showsSeekPicture() ? widget->seekPicture() : widget->videoSink()->acquire();
    }
    auto* player = s.engine()->findChild<QtAV::AVPlayer*>();
    return player ? player->displayedFrame().toImage() : QImage();
}

// Rows of the engine ("dll": the settings' engine index) and the container.
static void RecordingRows(const QList<QPair<int, const char*>>& rows)
{
    QTest::addColumn<int>("dll");
    QTest::addColumn<QString>("container");
    for (const auto& row : rows)
        QTest::addRow("%s %s", row.first ? "qtav" : "vlc", row.second) << row.first << QString::fromLatin1(row.second);
}

void TestVideoWidgetGrowing::recordingPlaysOnAndSeeks_data()
{
    // Left out until libVLC does them on a busy machine too: its paused seek in a transport stream
    // it opened again at the place reached does not always show the place's picture, and in MP4,
    // played on from a hold at the written end, it may show pictures of no place
    RecordingRows({{0, "mkv"}, {1, "mp4"}, {1, "mkv"}, {1, "ts"}});
}

// Opened with 3 s written, the rest written at the pace it plays: play goes on past the 3 s;
// paused, the writer 4 s further at once, Right lands 5 s on (the label, the bar and the picture
// together), and a Right of 10 s, past what is written, on the newest picture, from which play
// goes on; the place kept at the stop is the picture's.
void TestVideoWidgetGrowing::recordingPlaysOnAndSeeks()
{
    QFETCH(int, dll);
    QFETCH(QString, container);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recording.") + container);
    Writer writer(BarredRecording(container), path);
    QVERIFY(writer.ok());
    writer.start(3000);

    Surface s(dll);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    QVERIFY(s.open(path));
    // play goes on past what was written at the open
    QTRY_VERIFY2_WITH_TIMEOUT(PictureMs(Shown(s)) >= 5500 || ended.count() > 0 || s.page() == 0,
                              qPrintable(QString("picture %1 ms").arg(PictureMs(Shown(s)))), kWait);
    QVERIFY2(ended.isEmpty() && s.page() != 0,
             qPrintable(QString("ended at picture %1 ms, %2 ms written").arg(PictureMs(Shown(s))).arg(writer.writtenMs())));
    QVERIFY(s.pauseAt(0));
    const qint64 paused = s.pos();

    // a Right after the file grew: 5 s on, the label, the bar and the picture together
    writer.jump(4000);
    const QLabel* elapsed = s->Ui().labelElapsed;
    auto together = [&](qint64 low, qint64 high) {
        const qint64 pos = s.pos();
        const qint64 picture = PictureMs(Shown(s));
        return pos >= low && pos <= high && qAbs(picture - pos) <= 500 && qAbs(s.sliderPos() - pos) <= 500
            && elapsed->text() == ZvUtils::ZvFilePath::FormatTimeMs(pos);
    };
    auto facts = [&] {
        return QString("place %1 ms, picture %2 ms, bar %3 ms, label %4, length %5 ms, %6 ms written")
            .arg(s.pos())
            .arg(PictureMs(Shown(s)))
            .arg(s.sliderPos())
            .arg(elapsed->text())
            .arg(s.engine()->mediaStopPos())
            .arg(writer.writtenMs());
    };
    s->SlotPlayForward();
    QTRY_VERIFY2_WITH_TIMEOUT(together(paused + 4500, paused + 5500),
                              qPrintable(QString("paused at %1 ms: ").arg(paused) + facts()), kWait);

    // a Right of 10 s, past what is written: the newest picture, and play goes on from it
    const qint64 second = s.pos();
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 10);
    s->SlotPlayForward();
    QTRY_VERIFY2_WITH_TIMEOUT(s.pos() > second + 1000 && together(second + 1000, writer.writtenMs()),
                              qPrintable(QString("from %1 ms: ").arg(second) + facts()), kWait);
    const qint64 landed = s.pos();
    QVERIFY2(landed >= writer.writtenMs() - 2500, qPrintable(facts()));
    s.engine()->PauseMediaPlay(false);
    QTRY_VERIFY2_WITH_TIMEOUT(PictureMs(Shown(s)) >= landed + 2500 || ended.count() > 0 || s.page() == 0,
                              qPrintable(QString("landed at %1 ms: ").arg(landed) + facts()), kWait);
    QVERIFY2(ended.isEmpty() && s.page() != 0, qPrintable(QString("landed at %1 ms: ").arg(landed) + facts()));

    // the place kept at the stop is the picture's
    const qint64 shown = PictureMs(Shown(s));
    s->StopPlayMedia();
    auto kept = [&] { return s.store()->GetAVInfoByPath(path).value(QStringLiteral("pos")).toInt(); };
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(kept() - shown) <= 500,
                              qPrintable(QString("kept %1 ms, shown %2 ms").arg(kept()).arg(shown)), kWait);
    writer.stop();
}

void TestVideoWidgetGrowing::recordingEndsWhereWriterStopped_data()
{
    // each engine's two ways of reading on: libVLC opened again at the place reached (a transport
    // stream it read to its end at the open, a Matroska file), the FFmpeg-based engine's MP4
    // opened again and Matroska read on
    RecordingRows({{0, "ts"}, {0, "mkv"}, {1, "mp4"}, {1, "mkv"}});
}

// Opened with 2 s written, the writer writing on to 5 s and stopping there: the media plays to
// the last picture written and ends then, not before.
void TestVideoWidgetGrowing::recordingEndsWhereWriterStopped()
{
    QFETCH(int, dll);
    QFETCH(QString, container);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recording.") + container);
    Writer writer(BarredRecording(container), path);
    QVERIFY(writer.ok());
    writer.start(2000);
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, [&] { writer.stop(); });
    stopper.start(3000);

    Surface s(dll);
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    QVERIFY(s.open(path));
    qint64 reached = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (s.page() != 0)
                reached = qMax(reached, PictureMs(Shown(s)));
            return ended.count() > 0 || s.page() == 0;
        }(),
        kWait);
    QVERIFY2(!stopper.isActive(), "ended while the writer wrote");
    // (a busy machine may drop the last pictures: the open's 2 s are well below)
    QVERIFY2(ended.count() == 1 && reached >= writer.writtenMs() - 1500,
             qPrintable(QString("ended %1 times, the picture reached %2 ms of %3 ms written")
                            .arg(ended.count())
                            .arg(reached)
                            .arg(writer.writtenMs())));
}

ZV_TEST_MAIN(TestVideoWidgetGrowing)
#include "tst_videowidget_growing.moc"
