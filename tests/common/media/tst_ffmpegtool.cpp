/*
 * Runs getVideoThumbnail and getAudioDuration on local files, file URLs, playlists and loopback
 * servers, and checks the return value, the saved picture, the duration in microseconds and the
 * logged message. Each _data slot supplies the rows for the slot of the same name. initTestCase
 * must succeed first: it fills the folder that the network tests serve. Those tests start a
 * LoopbackServer and read its log, since the return value alone can't tell whether a request was
 * sent. Output goes to one temporary folder shared by all tests, so picture names differ between
 * the tests and rows that check them.
 */
#include "FFmpegTool.h"
#include "MediaTestUtil.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

namespace {

using namespace MediaTest;

// An MP4 whose cover picture is its first stream: the muxer writes the user data (which holds
// the cover) after the tracks, so move it in front of them. The media data comes before the
// movie header here, so no chunk offset changes.
QString CoverFirstClip()
{
    // The cover is solid red and 200x200 while the video is 320x240, so coverArtIsNotVideo can
    // tell by size and by colour which one a thumbnail came from.
    const QString cover = ZvTest::MakeFixture(QStringLiteral("cover200.png"),
                                              {"-f", "lavfi", "-i", "color=c=red:size=200x200", "-frames:v", "1"});
    const QString muxed = ZvTest::MakeFixture(
        QStringLiteral("cover_last.mp4"),
        {"-i", cover, "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-map", "0", "-map", "1",
         "-c:v:0", "png", "-c:v:1", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-disposition:v:0",
         "attached_pic"});
    QFile in(muxed);
    // Every failure in this function yields an empty path, which the caller checks before using
    // the clip.
    if (muxed.isEmpty() || !in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray data = in.readAll();
    // An MP4 atom starts with a big-endian 32-bit length, which counts its own 8-byte header,
    // followed by a four-letter type. Adding the length to an atom's position therefore gives the
    // next atom.
    auto sizeAt = [&](int pos) { return int(qFromBigEndian<quint32>(data.constData() + pos)); };
    for (int pos = 0; pos + 8 <= data.size(); pos += sizeAt(pos)) {
        // Lengths 0 and 1 have special meanings in MP4 (up to the end of the file, and a 64-bit
        // length that follows). This walk handles neither, and a length of 0 would keep it at the
        // same place for ever.
        if (sizeAt(pos) < 8)
            return QString();
        if (data.mid(pos + 4, 4) != "moov")
            continue;
        const int end = pos + sizeAt(pos);
        QByteArray head, udta, rest;
        // Children start after moov's own 8-byte header. They are sorted into three groups, each
        // keeping its inner order, so the tracks stay in sequence relative to each other.
        for (int child = pos + 8; child + 8 <= end; child += sizeAt(child)) {
            const QByteArray atom = data.mid(child, sizeAt(child));
            const QByteArray type = atom.mid(4, 4);
            if (type == "mvhd")
                head += atom;
            else if (type == "udta")
                udta += atom;
            else
                rest += atom;
        }
        // The same children go back in a new order: movie header, user data, then everything else.
        // Their total length is unchanged, so moov's length field stays right and nothing after it
        // moves.
        data.replace(pos + 8, end - pos - 8, head + udta + rest);
        break;
    }
    const QString out = QFileInfo(muxed).absolutePath() + QStringLiteral("/cover_first.mp4");
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return out;
}

// A small HTTP(S) server, or a server that accepts connections and never answers, on a
// loopback port. It prints its port, then one line per request or connection.
const char* kServerScript = R"PY(
import sys, socket, ssl, http.server, functools
mode, root = sys.argv[1], sys.argv[2]
if mode == 'dead':
    s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)
    print(s.getsockname()[1], flush=True)
    held = []
    while True:
        c, _ = s.accept(); held.append(c); print('CONNECT', flush=True)
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        print('REQUEST ' + self.path, flush=True)
httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
if mode == 'https':
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); ctx.load_cert_chain(sys.argv[3], sys.argv[4])
    httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
print(httpd.server_address[1], flush=True)
httpd.serve_forever()
)PY";

// Runs the Python script above as a child process for the lifetime of the object. A test calls
// start() first, since the port is known only afterwards, and then uses url() or port() to reach
// the server and log() to see what arrived.
class LoopbackServer
{
public:
    // The arguments are the mode ("http", "https" or "dead"), the folder to serve and, for https,
    // the certificate and then the key. They reach the script as sys.argv[1] onwards, because with
    // -c Python puts "-c" itself in sys.argv[0].
    bool start(const QStringList& args)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{"-u", "-c", kServerScript} + args);
        if (!m_process.waitForStarted(10000))
            return false;
        // The script prints its port only once its socket is listening, so a client may connect as
        // soon as start() returns. If the script ends early, for instance on a certificate it
        // can't load, no line comes and the wait fails.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        // The port is asked for as 0, so the system picks a free one and parallel runs don't
        // collide. Reading this line here also keeps it out of log().
        m_port = m_process.readLine().trimmed().toInt();
        return m_port > 0;
    }
    ~LoopbackServer()
    {
        // The script loops without end in every mode, so it has to be killed; the wait lets the
        // process finish before its QProcess is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // Builds plain http addresses only; the https test puts its own together from port().
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
    }
    // What the server printed since start (requests, connections).
    QString log()
    {
        // Gives output still under way up to 200 ms to arrive, and moves it from the pipe into
        // QProcess's buffer without an event loop. For tests that expect no request, this is the
        // time a late one has to show up.
        m_process.waitForReadyRead(200);
        // Output is appended, so a second call, such as the one that builds a failure message,
        // still returns the lines the first one saw.
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_log;
    }

private:
    QProcess m_process;
    int m_port = 0;
    QString m_log;
};

} // namespace

// Holds the slots that QtTest runs in the order declared, with initTestCase before them. The state
// they share is the temporary folder and the path of the served folder inside it.
class TestFFmpegTool : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeRule_data();
    void sizeRule();
    void hdClipGivesPngAndDuration();
    void takesFrame_data();
    void takesFrame();
    void shortFixtureTakesItsLastFrame();
    void thumbnailIsUpright_data();
    void thumbnailIsUpright();
    void coverArtIsNotVideo();
    void thumbnailFailures_data();
    void thumbnailFailures();
    void failedSaveReturnsFalse_data();
    void failedSaveReturnsFalse();
    void audioDuration_data();
    void audioDuration();
    void localInputForms_data();
    void localInputForms();
    void networkInputs();
    void localPlaylistCannotReachNetwork();
    void untrustedCertificateIsRefused();
    void deadServerDoesNotHang();

private:
    // Created with the test object, so the _data slots can already build paths in it; the folder
    // is deleted with the object.
    QTemporaryDir m_out;
    QString m_netDir;
};

void TestFFmpegTool::initTestCase()
{
    QVERIFY(m_out.isValid());
    m_netDir = m_out.filePath(QStringLiteral("served"));
    QVERIFY(QDir().mkpath(m_netDir));
    // Repackages the clip as a transport stream without encoding it again. Such a stream can be
    // read from front to back, which matters because the test server can't serve parts of a file.
    const QString ts =
        ZvTest::MakeFixture(QStringLiteral("clip_stream.ts"), {"-i", ZvTest::Fixture("clip.mp4"), "-c", "copy"});
    QVERIFY(!ts.isEmpty());
    QVERIFY(QFile::copy(ts, m_netDir + QStringLiteral("/clip.ts")));
}

// The expected sizes fit a 384x384 box, keep the proportions and never enlarge. Fractions are cut
// off: 384x500 gives a width of 384 * 384 / 500 = 294.9, so 294, and 385x100 gives a height of
// 99.7, so 99. A side never drops below 1: 10000x10 would give 0.38.
void TestFFmpegTool::sizeRule_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("landscape 1920x1080") << QSize(1920, 1080) << QSize(384, 216);
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << QSize(216, 384);
    QTest::newRow("small 320x240 kept") << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("384x384 kept") << QSize(384, 384) << QSize(384, 384);
    QTest::newRow("portrait 384x500") << QSize(384, 500) << QSize(294, 384);
    QTest::newRow("thin 10000x10") << QSize(10000, 10) << QSize(384, 1);
    QTest::newRow("just over 385x100") << QSize(385, 100) << QSize(384, 99);
}

void TestFFmpegTool::sizeRule()
{
    QFETCH(QSize, source);
    QFETCH(QSize, expected);
    // Two frames of any size: the lossless picture codec takes odd and extreme sizes.
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("rgbsize_%1x%2.mkv").arg(source.width()).arg(source.height()),
        {"-f", "lavfi", "-i",
         QStringLiteral("color=c=blue:rate=25:size=%1x%2,format=rgb24").arg(source.width()).arg(source.height()),
         "-frames:v",
         "2", "-c:v", "png", "-pix_fmt", "rgb24"});
    QVERIFY(!clip.isEmpty());
    const QString out = m_out.filePath(QStringLiteral("size_%1.png").arg(QTest::currentDataTag()));
    qint64 duration = -7;
    QVERIFY(FFmpegTool::getVideoThumbnail(clip, out, duration));
    QCOMPARE(QImage(out).size(), expected);
}

void TestFFmpegTool::hdClipGivesPngAndDuration()
{
    const QString clip = ZvTest::MakeFixture(
        QStringLiteral("hd5.mp4"), {"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=25:duration=5", "-c:v",
                                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    QVERIFY(!clip.isEmpty());
    const QString out = m_out.filePath(QStringLiteral("hd5.png"));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(clip, out, duration));
    // Five seconds are 5000000 microseconds; the margin of 50 ms is a little more than one frame
    // at 25 frames per second.
    QVERIFY2(qAbs(duration - 5000000) <= 50000, QByteArray::number(duration));
    QImageReader reader(out);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(384, 216));
    // The size can come from the file's header alone, so the picture is also decoded to show that
    // its data is whole.
    QVERIFY(!reader.read().isNull());
}

// Frames are counted from 0, so the 101st is number 100, and the window compared is 96 to 104. The
// short clip has 60 frames, so its window of 52 to 59 ends with the last one. Both durations mean
// 50 frames per second, as in 150 / 50 = 3 s.
void TestFFmpegTool::takesFrame_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("durationUs");
    QTest::addColumn<int>("first"); // reference frames compared: first .. first + count - 1
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("the 101st") << 150 << qint64(3000000) << 96 << 9 << 100;
    // fewer than 101 frames: the last one, which the decoder gives only once drained
    QTest::newRow("short clip: the last") << 60 << qint64(1200000) << 52 << 8 << 59;
}

void TestFFmpegTool::takesFrame()
{
    QFETCH(int, frames);
    QFETCH(qint64, durationUs);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, expected);
    const QString clip = RampClip(QStringLiteral("ramp%1f.mp4").arg(frames), frames);
    QVERIFY(!clip.isEmpty());
    const QString out = m_out.filePath(QStringLiteral("ramp%1.png").arg(frames));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(clip, out, duration));
    QVERIFY2(qAbs(duration - durationUs) <= 50000, QByteArray::number(duration));
    const QVector<QImage> reference = ReferenceFrames(clip, first, count, QSize(320, 240));
    // A missing reference frame would shift or narrow the comparison below, so the count is
    // checked first.
    QCOMPARE(reference.size(), count);
    double diff = 0;
    // ClosestFrame's result is a position within the window; adding the window's first frame turns
    // it into a frame number, as in 4 + 96 = 100.
    QCOMPARE(ClosestFrame(QImage(out), reference, &diff) + first, expected);
    // Some frame is always the closest, even to a wrong picture, so the difference itself must be
    // small too.
    QVERIFY2(diff < 2.0, QByteArray::number(diff));
}

// Checks the duration, 60 / 30 = 2 s, and that a picture smaller than the limit keeps its size.
// Which frame is taken is compared in takesFrame.
void TestFFmpegTool::shortFixtureTakesItsLastFrame()
{
    // The 60-frame fixture at 30 frames per second.
    const QString shortOut = m_out.filePath(QStringLiteral("short60.png"));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(ZvTest::Fixture("short60.mp4"), shortOut, duration));
    QVERIFY2(qAbs(duration - 2000000) <= 50000, QByteArray::number(duration));
    QCOMPARE(QImage(shortOut).size(), QSize(320, 240));
}

void TestFFmpegTool::thumbnailIsUpright_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("90") << 90;
    QTest::newRow("270") << 270;
}

// A phone video stored sideways with a display matrix: the thumbnail shows it upright, its
// sides swapped.
void TestFFmpegTool::thumbnailIsUpright()
{
    QFETCH(int, rotate);
    const QString clip = RotatedClip(rotate);
    QVERIFY(!clip.isEmpty());
    const QString out = m_out.filePath(QStringLiteral("upright%1.png").arg(rotate));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(clip, out, duration));
    const QImage thumb(out);
    QCOMPARE(thumb.size(), QSize(180, 320));
    // Turns of 90 and 270 degrees give the same size, so only comparing the pixels shows whether
    // the picture is the right way up or upside down.
    const double diff = MeanDiff(thumb, ReferencePicture(clip, QSize(180, 320)));
    QVERIFY2(diff < 3.0, QByteArray::number(diff));
}

void TestFFmpegTool::coverArtIsNotVideo()
{
    // A clip whose first stream is its cover picture: the thumbnail comes from the video.
    const QString clip = CoverFirstClip();
    QVERIFY(!clip.isEmpty());
    const QString out = m_out.filePath(QStringLiteral("cover_first.png"));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(clip, out, duration));
    QVERIFY(duration > 1900000 && duration < 2100000);
    const QImage thumb(out);
    QCOMPARE(thumb.size(), QSize(320, 240));
    // A point just inside the corner is enough, since the cover is red all over.
    QVERIFY(thumb.pixelColor(5, 5) != QColor(Qt::red));

    // An audio file with cover art has no video; its duration is still reported.
    const QString audioOut = m_out.filePath(QStringLiteral("cover_mp3.png"));
    // Reset so that the duration left by the first clip, which lies in the same range, can't
    // satisfy the check below.
    duration = 0;
    // Has to come before the call that logs the message. QtTest also fails the test if the message
    // never arrives, so this checks the logging as well.
    QTest::ignoreMessage(QtCriticalMsg, "Failed to find video stream");
    QVERIFY(!FFmpegTool::getVideoThumbnail(ZvTest::Fixture("cover.mp3"), audioOut, duration));
    QVERIFY(duration > 1900000 && duration < 2100000);
    QVERIFY(!QFile::exists(audioOut));
    QVERIFY(FFmpegTool::getAudioDuration(ZvTest::Fixture("cover.mp3"), duration));
}

void TestFFmpegTool::thumbnailFailures_data()
{
    // For the truncated and garbage files the pattern accepts any "Failed to" message, so it
    // doesn't matter at which step they are given up. Only the audio file opens far enough for a
    // duration to be reported despite the failure.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message"); // a pattern
    QTest::addColumn<bool>("durationSet");
    QTest::newRow("missing file") << m_out.filePath(QStringLiteral("nothing.mp4"))
                                  << QStringLiteral("^Failed to open input file$") << false;
    QTest::newRow("audio only") << ZvTest::Fixture("audio.mp3") << QStringLiteral("^Failed to find video stream$")
                                << true;
    QTest::newRow("truncated") << ZvTest::Fixture("truncated.mp4") << QStringLiteral("^Failed to ") << false;
    QTest::newRow("garbage") << ZvTest::Fixture("corrupt.mp4") << QStringLiteral("^Failed to ") << false;
    // concat: is an FFmpeg protocol that would open the existing clip named after it, so this row
    // fails if the input is handed to FFmpeg as a protocol address.
    QTest::newRow("not a file URL scheme") << QStringLiteral("concat:%1").arg(ZvTest::Fixture("clip.mp4"))
                                           << QStringLiteral("^Failed to open input file$") << false;
}

void TestFFmpegTool::thumbnailFailures()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(bool, durationSet);
    const QString out = m_out.filePath(QStringLiteral("fail_%1.png").arg(QTest::currentDataTag()));
    // A value no file would give, so a change shows that the call wrote a duration.
    qint64 duration = -42;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(message));
    QVERIFY(!FFmpegTool::getVideoThumbnail(input, out, duration));
    QCOMPARE(duration != -42, durationSet);
    QVERIFY(!QFile::exists(out));
}

// Each row blocks only the save, through the folder or the suffix; the input is a good clip, so
// everything before the save succeeds.
void TestFFmpegTool::failedSaveReturnsFalse_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("missing folder") << m_out.filePath(QStringLiteral("no/such/folder/t.png"));
    QTest::newRow("unknown image type") << m_out.filePath(QStringLiteral("t.unknownimage"));
    QTest::newRow("no suffix") << m_out.filePath(QStringLiteral("thumbnail"));
}

void TestFFmpegTool::failedSaveReturnsFalse()
{
    QFETCH(QString, output);
    qint64 duration = 0;
    QTest::ignoreMessage(QtCriticalMsg, "Failed to save video thumbnail");
    QVERIFY(!FFmpegTool::getVideoThumbnail(ZvTest::Fixture("clip.mp4"), output, duration));
    // The duration is delivered even though the call returns false, so callers can't take false to
    // mean that nothing was set.
    QVERIFY(duration > 0);
    QVERIFY(!QFile::exists(output));
}

void TestFFmpegTool::audioDuration_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("expected"); // microseconds; -1: no result
    QTest::addColumn<QString>("message");
    QTest::newRow("wav") << ZvTest::Fixture("audio.wav") << qint64(2000000) << QString();
    QTest::newRow("mp3") << ZvTest::Fixture("audio.mp3") << qint64(3000000) << QString();
    QTest::newRow("video with sound") << ZvTest::Fixture("clip.mp4") << qint64(3000000) << QString();
    QTest::newRow("video without sound") << ZvTest::Fixture("video_only.mp4") << qint64(-1)
                                         << QStringLiteral("Error: Could not find audio stream");
    QTest::newRow("missing file") << m_out.filePath(QStringLiteral("nothing.wav")) << qint64(-1)
                                  << QStringLiteral("Error: Could not open audio file");
}

void TestFFmpegTool::audioDuration()
{
    QFETCH(QString, input);
    QFETCH(qint64, expected);
    QFETCH(QString, message);
    qint64 duration = -1;
    // getAudioDuration reports its errors as debug messages, unlike the critical ones of
    // getVideoThumbnail, and the type must match for the message to be ignored.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
    QCOMPARE(FFmpegTool::getAudioDuration(input, duration), expected >= 0);
    // On failure the caller's variable must keep the value it had before the call.
    if (expected < 0)
        QCOMPARE(duration, qint64(-1));
    else
        QVERIFY2(qAbs(duration - expected) <= 60000, QByteArray::number(duration));
}

void TestFFmpegTool::localInputForms_data()
{
    QTest::addColumn<QString>("name"); // copy of clip.mp4 under this name
    QTest::addColumn<bool>("asUrl");
    // The first two names look like protocol addresses but are plain files. Read as an address,
    // "file:clip.mp4" would mean clip.mp4, which isn't in the folder, so the row passes only if
    // the whole text is taken as a name.
    QTest::newRow("colon in the name") << QStringLiteral("http:clip.mp4") << false;
    QTest::newRow("relative name with colon") << QStringLiteral("file:clip.mp4") << false;
    // In the URL the # is written as %23, so the path must be decoded before the file can be
    // found.
    QTest::newRow("file URL, spaces") << QStringLiteral("my clip #1.mp4") << true;
}

void TestFFmpegTool::localInputForms()
{
    QFETCH(QString, name);
    QFETCH(bool, asUrl);
    const QString dir = m_out.filePath(QStringLiteral("forms"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    // QFile::copy doesn't overwrite, so a copy that is already there is used as it is.
    QVERIFY(QFile::exists(path) || QFile::copy(ZvTest::Fixture("clip.mp4"), path));
    const QString previous = QDir::currentPath();
    // The relative names resolve only from this folder. The current folder belongs to the whole
    // process, so the results are kept in variables and checked after it is restored: a failing
    // QVERIFY returns at once and would leave it changed for later tests.
    QDir::setCurrent(dir);
    const QString input = asUrl ? QUrl::fromLocalFile(path).toString() : name;
    qint64 duration = 0;
    const bool thumb = FFmpegTool::getVideoThumbnail(input, m_out.filePath(QStringLiteral("form.png")), duration);
    qint64 audio = 0;
    const bool sound = FFmpegTool::getAudioDuration(input, audio);
    QDir::setCurrent(previous);
    QVERIFY(thumb);
    QVERIFY(sound);
    // The clip lasts 3 s, and both calls must report exactly the same length for it.
    QVERIFY(duration > 2900000 && audio == duration);
}

void TestFFmpegTool::networkInputs()
{
    LoopbackServer server;
    QVERIFY(server.start({"http", m_netDir}));
    const QString out = m_out.filePath(QStringLiteral("net.png"));
    qint64 duration = 0;
    QVERIFY(FFmpegTool::getVideoThumbnail(server.url(QStringLiteral("clip.ts")), out, duration));
    QCOMPARE(QImage(out).size(), QSize(320, 240));
    // The test server serves no byte ranges, so the stream's length stays unknown.
    QVERIFY(FFmpegTool::getAudioDuration(server.url(QStringLiteral("clip.ts")), duration));
    // Shows that the clip really came through the server.
    QVERIFY(server.log().contains(QStringLiteral("REQUEST /clip.ts")));
}

void TestFFmpegTool::localPlaylistCannotReachNetwork()
{
    // A local playlist naming a network segment must not make the probe go online.
    LoopbackServer server;
    // The server is running and offers the same clip that networkInputs reads, so a request would
    // succeed and be logged. The failure expected below can't be blamed on a missing segment.
    QVERIFY(server.start({"http", m_netDir}));
    const QString playlist = m_out.filePath(QStringLiteral("list.m3u8"));
    QFile file(playlist);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\n%1\n"
                              "#EXT-X-ENDLIST\n")
                   .arg(server.url(QStringLiteral("clip.ts")))
                   .toUtf8());
    // Closing writes out the buffered text, so the calls below read the complete playlist.
    file.close();
    qint64 duration = 0;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to ")));
    QVERIFY(!FFmpegTool::getVideoThumbnail(playlist, m_out.filePath(QStringLiteral("list.png")), duration));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error: ")));
    QVERIFY(!FFmpegTool::getAudioDuration(playlist, duration));
    QVERIFY2(!server.log().contains(QStringLiteral("REQUEST")), qPrintable(server.log()));
}

void TestFFmpegTool::untrustedCertificateIsRefused()
{
    const QString key = m_out.filePath(QStringLiteral("key.pem"));
    const QString cert = m_out.filePath(QStringLiteral("cert.pem"));
    QByteArray ignored;
    QCOMPARE(ZvTest::Run(QStringLiteral("openssl"),
                         {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                          "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                          "subjectAltName=IP:127.0.0.1"},
                         &ignored),
             0);
    LoopbackServer server;
    QVERIFY(server.start({"https", m_netDir, cert, key}));
    const QString url = QStringLiteral("https://127.0.0.1:%1/clip.ts").arg(server.port());
    qint64 duration = 0;
    QTest::ignoreMessage(QtCriticalMsg, "Failed to open input file");
    QVERIFY(!FFmpegTool::getVideoThumbnail(url, m_out.filePath(QStringLiteral("tls.png")), duration));
    QTest::ignoreMessage(QtDebugMsg, "Error: Could not open audio file");
    QVERIFY(!FFmpegTool::getAudioDuration(url, duration));
    // The script logs a request only after the TLS handshake, so an empty log shows that the
    // client broke off before asking for the file.
    QVERIFY2(!server.log().contains(QStringLiteral("REQUEST")), qPrintable(server.log()));
}

void TestFFmpegTool::deadServerDoesNotHang()
{
    // The server takes the connection and never answers: the probe gives up by itself.
    LoopbackServer server;
    // In this mode the script keeps each accepted connection in a list. Without that, Python would
    // close the socket when its variable is reused, and the client would see an end instead of
    // silence.
    QVERIFY(server.start({"dead", m_netDir}));
    qint64 duration = -1;
    QTest::ignoreMessage(QtCriticalMsg, "Failed to open input file");
    QVERIFY(!FFmpegTool::getVideoThumbnail(server.url(QStringLiteral("clip.ts")),
                                           m_out.filePath(QStringLiteral("dead.png")), duration));
    QCOMPARE(duration, qint64(-1));
    // Shows that the connection was made, so the failure comes from waiting for an answer and not
    // from a refused port.
    QVERIFY(server.log().contains(QStringLiteral("CONNECT")));
}

ZV_TEST_MAIN(TestFFmpegTool)
#include "tst_ffmpegtool.moc"
