// The player surface on files that change while they play: a recording still being written plays
// on past the length it stated at the open and Fast Forward never takes it back; a file replaced
// while paused plays on from the place in the file that was open; a file with no stream in it is
// refused with the failure toast; a program stream whose clock jumps part way plays to its end
// after paused seeks past the jump.

#include "SurfaceTestUtil.h"

#include "ZvFilePath.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace SurfaceTest;

namespace {

// Sixteen seconds of small MPEG-1 pictures, two a second a key frame, in an MPEG program stream.
QString Recording()
{
    return ZvTest::MakeFixture(QStringLiteral("recording16.mpg"),
                               {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=16", "-c:v",
                                "mpeg1video", "-q:v", "6", "-g", "12", "-f", "mpeg"});
}

// Thirty seconds of the same, and eight seconds of another picture.
QString LongProgramStream()
{
    return ZvTest::MakeFixture(QStringLiteral("programstream30.mpg"),
                               {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=30", "-c:v",
                                "mpeg1video", "-q:v", "6", "-g", "12", "-f", "mpeg"});
}

QString ShortProgramStream()
{
    return ZvTest::MakeFixture(QStringLiteral("programstream8.mpg"),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=8", "-c:v",
                                "mpeg1video", "-q:v", "6", "-g", "12", "-f", "mpeg"});
}

// Two recordings of six seconds each joined as they are, the second with a clock 3 h later: a
// program stream whose packs from the middle on carry a clock that jumps, written into dir.
QString ClockJump(const QTemporaryDir& dir)
{
    const QString first = ZvTest::MakeFixture(
        QStringLiteral("clockjump_first.mpg"),
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=6", "-c:v", "mpeg2video", "-q:v", "4", "-g", "12", "-c:a", "mp2", "-f", "mpeg"});
    const QString second = ZvTest::MakeFixture(
        QStringLiteral("clockjump_second.mpg"),
        {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=880:duration=6", "-c:v", "mpeg2video", "-q:v", "4", "-g", "12", "-c:a", "mp2",
         "-output_ts_offset", "10800", "-f", "mpeg"});
    QFile a(first);
    QFile b(second);
    if (first.isEmpty() || second.isEmpty() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return QString();
    const QString joined = dir.filePath(QStringLiteral("clockjump.mpg"));
    QFile out(joined);
    if (!out.open(QIODevice::WriteOnly) || out.write(a.readAll() + b.readAll()) <= 0)
        return QString();
    return joined;
}

// The offset of the first pack header at or after from.
qint64 PackAtOrAfter(const QByteArray& data, qint64 from)
{
    return data.indexOf(QByteArray("\x00\x00\x01\xba", 4), int(from));
}

// An MPEG-2 pack header of a clock reference (90 kHz) and a mux rate (50 bytes a second).
QByteArray PackHeader(quint64 scr, quint32 muxRate)
{
    QByteArray out("\x00\x00\x01\xba", 4);
    quint64 bits = 0;
    int count = 0;
    auto put = [&](quint64 value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1);
            if (++count == 8) {
                out.append(char(bits & 0xff));
                bits = 0;
                count = 0;
            }
        }
    };
    put(1, 2);
    put((scr >> 30) & 7, 3);
    put(1, 1);
    put((scr >> 15) & 0x7fff, 15);
    put(1, 1);
    put(scr & 0x7fff, 15);
    put(1, 1);
    put(0, 9);
    put(1, 1);
    put(muxRate, 22);
    put(3, 2);
    put(0x1f, 5);
    put(0, 3);
    return out;
}

} // namespace

class TestVideoWidgetFileChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void growingFileSeeksForward_data();
    void growingFileSeeksForward();
    void replacedFilePlaysOnAtPlace();
    void packHeadersAloneRefused();
    void clockJumpPlaysToEnd();
};

void TestVideoWidgetFileChanges::initTestCase()
{
    QVERIFY(QFileInfo::exists(Recording()));
    QVERIFY(QFileInfo::exists(LongProgramStream()));
    QVERIFY(QFileInfo::exists(ShortProgramStream()));
}

void TestVideoWidgetFileChanges::growingFileSeeksForward_data()
{
    EngineRows();
}

// A recording opened while its first third is written, the rest written after the open: the
// elapsed label runs past the length stated at the open with the place played, and Fast Forward
// while paused there goes forward into what was written since (the length stated at the open
// held the FFmpeg-based engine's place, and took both engines back to it).
void TestVideoWidgetFileChanges::growingFileSeeksForward()
{
    QFETCH(int, dll);
    QTemporaryDir dir;
    QFile source(Recording());
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const qint64 cut = PackAtOrAfter(whole, whole.size() / 3);
    QVERIFY(cut > 0);
    const QString path = dir.filePath(QStringLiteral("recording.mpg"));
    QFile growing(path);
    QVERIFY(growing.open(QIODevice::WriteOnly));
    QCOMPARE(growing.write(whole.left(int(cut))), cut);
    growing.flush();

    Surface s(dll);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
    QVERIFY(s.open(path));
    QTRY_VERIFY_WITH_TIMEOUT(s.engine()->mediaStopPos() > 0, kWait);
    const qint64 stated = s.engine()->mediaStopPos();
    QVERIFY2(stated < 8000, qPrintable(QString("stated %1 ms").arg(stated)));
    QCOMPARE(growing.write(whole.mid(int(cut))), qint64(whole.size()) - cut);
    growing.close();

    QVERIFY2(s.pauseAt(stated + 1500), qPrintable(QString("played to %1 ms of %2 ms").arg(s.pos()).arg(stated)));
    const qint64 paused = s.pos();
    const QLabel* elapsed = s->Ui().labelElapsed;
    QTRY_COMPARE_WITH_TIMEOUT(elapsed->text(), ZvUtils::ZvFilePath::FormatTimeMs(paused), kWait);
    s->SlotPlayForward();
    QTRY_VERIFY2_WITH_TIMEOUT(s.pos() >= paused + 4000,
                              qPrintable(QString("paused at %1 ms, now at %2 ms").arg(paused).arg(s.pos())), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(elapsed->text(), ZvUtils::ZvFilePath::FormatTimeMs(s.pos()), kWait);
    s->StopPlayMedia();
}

// libVLC reads on in the file it opened when another is moved into its name while paused; the
// paused seek's landing read the new file by the name and sent libVLC to that file's share of
// the bytes in the old one: play went on seconds away from the place.
void TestVideoWidgetFileChanges::replacedFilePlaysOnAtPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("replaced.mpg"));
    QVERIFY(QFile::copy(LongProgramStream(), path));
    Surface s(0);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
    QVERIFY(s.open(path));
    QVERIFY(s.pauseAt(2000));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(ShortProgramStream(), path));
    s->SlotPlayForward();
    const qint64 place = s.pos();
    QVERIFY2(place >= 6500 && place <= 7500, qPrintable(QString("at %1 ms").arg(place)));
    // the paused seek is settled (libVLC sent to the key frame read in the file, or showing the place)
    auto* widget = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
    QVERIFY(widget && widget->mediaPlayer());
    QTRY_VERIFY_WITH_TIMEOUT(!widget->mediaPlayer()->watchesPausedSeek(), kWait);
    s.engine()->PauseMediaPlay(false);
    QTRY_VERIFY_WITH_TIMEOUT(s.pos() >= place + 1500, kWait);
    QVERIFY2(s.pos() < place + 3500, qPrintable(QString("paused at %1 ms, played on at %2 ms").arg(place).arg(s.pos())));
    s->StopPlayMedia();
}

// Pack headers and nothing else: libVLC states a length and plays nothing; the other engine
// refuses such a file at once. The file goes on as a hole of 8 GiB of zeros (2 MB on the disk),
// through which libVLC reads on for minutes, "playing" as a large file of pack headers did; the
// pack headers alone it read to their end within a second or two, which also told the failure.
void TestVideoWidgetFileChanges::packHeadersAloneRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("packs.mpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray data;
    for (int i = 0; i < 150000; ++i)
        data += PackHeader(quint64(i) * 9, 2000);
    QCOMPARE(file.write(data), qint64(data.size()));
    QVERIFY(file.resize(qint64(8) << 30));
    file.close();
    Surface s(0);
    s->OpenMediaFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QStringLiteral("Invalid file: ")), kWait);
    QTRY_COMPARE(s.page(), 0);
}

// libVLC, resumed after a frame step of a paused seek, seeks to the time its program-stream
// demuxer tells as that share of the bytes: with a clock 3 h later in the second half, play went
// on at the file's last second and the media ended at once (or, paused in the first half, at
// its start). Right, Right from the start (the first seek's picture is stepped to, the second
// lands in the second half) and Space: the pictures play on to the end of the file.
void TestVideoWidgetFileChanges::clockJumpPlaysToEnd()
{
    QTemporaryDir dir;
    const QString path = ClockJump(dir);
    QVERIFY(!path.isEmpty());
    Surface s(0);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("play_forward"), 5);
    QVERIFY(s.open(path));
    auto* widget = qobject_cast<VlcWidgetVideo*>(s.engine()->MediaWidget());
    QVERIFY(widget);
    QTRY_VERIFY_WITH_TIMEOUT(widget->mediaPlayer() && widget->mediaPlayer()->time() > 0, kWait);
    VlcMediaPlayer* player = widget->mediaPlayer();
    QVERIFY(s.pauseAt(0));
    for (int i = 0; i < 2; ++i) {
        s->SlotPlayForward();
        QTRY_VERIFY_WITH_TIMEOUT(!player->watchesPausedSeek(), kWait);
    }
    const qint64 length = s.engine()->mediaStopPos();
    QVERIFY2(length > 10800000, qPrintable(QString("length %1 ms").arg(length)));
    QSignalSpy ended(s.engine(), SIGNAL(SignalMediaEnd()));
    const quint64 frames = widget->videoSink()->frameCount();
    s.engine()->PauseMediaPlay(false);
    // the second half's six seconds: pictures all along, the bar at its end when it ends
    qint64 reached = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (s.page() != 0)
                reached = qMax(reached, s.pos());
            return ended.count() > 0;
        }(),
        kWait);
    const quint64 played = widget->videoSink()->frameCount() - frames;
    QVERIFY2(played >= 100 && reached >= length - 1500,
             qPrintable(QString("%1 pictures played, the bar reached %2 ms of %3 ms").arg(played).arg(reached).arg(length)));
}

ZV_TEST_MAIN(TestVideoWidgetFileChanges)
#include "tst_videowidget_filechanges.moc"
