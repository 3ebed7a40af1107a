// The two engines behind the playback interface, put through the same checks where they are
// meant to agree: defaults, opening and replacing, failures, stored settings, media facts,
// lists, snapshots and the end of a media. Sound goes to silent outputs.
#include "QtAVMedia.h"
#include "QtVlcMedia.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

using ZvTest::FolderServer;

namespace {

const int kWait = 15000;

// A host window with the engine's widget in its layout, as the player surface has it.
struct Host
{
    QWidget window;
    std::unique_ptr<BaseMedia> engine;

    explicit Host(const QString& kind)
    {
        if (kind == QLatin1String("QtAV"))
            engine = std::make_unique<QtAVMedia>();
        else
            engine = std::make_unique<QtVlcMedia>();
    }
    ~Host() { engine.reset(); }

    void init()
    {
        engine->InitMedia(&window, 0, false, 0);
        if (engine->MediaWidget()) {
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(engine->MediaWidget());
        }
        window.resize(320, 240);
        window.show();
    }

    bool play(const QString& path, const QVariantMap& options)
    {
        QSignalSpy started(engine.get(), SIGNAL(SignalMediaStarted()));
        engine->PlayMediaFile(path, options);
        return started.wait(kWait);
    }
};

// Eight seconds of picture and sound, its index first, so that it plays as it arrives.
QString StreamClip()
{
    return ZvTest::MakeFixture(QStringLiteral("stream_cut.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=8", "-f", "lavfi", "-i",
                                "sine=frequency=440:duration=8", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                "yuv420p", "-c:a", "aac", "-shortest", "-movflags", "+faststart"});
}

// Picture and sound as an MPEG transport stream, which states no length of its own. Thirty
// seconds are long enough that the open (which reads the first seconds) ends well before a cut.
QString StreamClipTs(int seconds)
{
    return ZvTest::MakeFixture(QStringLiteral("stream_cut_%1s.ts").arg(seconds),
                               {"-f", "lavfi", "-i", QStringLiteral("testsrc=size=160x120:rate=25:duration=%1").arg(seconds),
                                "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                "-shortest"});
}

QVariantMap Video(const QString& path)
{
    return QVariantMap{{"path", path}, {"is_video", true}};
}

// Three seconds of a flat grey picture of the given size, stored with the given sample aspect:
// MPEG-2 in MPEG-PS for a name ending in .mpg, else H.264 in the container the name tells.
QString ShapeClip(const QString& name, const QString& size, const QString& sar)
{
    QStringList args{"-f", "lavfi", "-i",
                     QStringLiteral("color=c=0x808080:size=%1:rate=25:duration=3,setsar=%2").arg(size, sar)};
    if (name.endsWith(QLatin1String(".mpg")))
        args << "-c:v" << "mpeg2video" << "-q:v" << "4" << "-f" << "vob";
    else
        args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
    return ZvTest::MakeFixture(name, args);
}

// Ten seconds of a flat grey H.263 picture of the given size (176x144 or 352x288) with square
// pixels, as a phone stores it: the container says 1:1, while H.263 itself knows only 12:11.
QString H263Clip(const QString& name, const QString& size)
{
    return ZvTest::MakeFixture(name, {"-f", "lavfi", "-i",
                                      QStringLiteral("color=c=0x808080:size=%1:rate=25:duration=10").arg(size),
                                      "-c:v", "h263"});
}

// One 720x576 MPEG-PS whose first two seconds are 4:3 and next two 16:9, one stream as a
// recording that switches has it (two segments joined without coding them again).
QString ShapeSwitchClip()
{
    QString parts[2];
    const char* aspects[2] = {"4:3", "16:9"};
    for (int i = 0; i < 2; ++i) {
        parts[i] = ZvTest::MakeFixture(
            QStringLiteral("shape_part%1.mpg").arg(i),
            {"-f", "lavfi", "-i", "color=c=0x808080:size=720x576:rate=25:duration=2", "-c:v", "mpeg2video", "-q:v",
             "4", "-aspect", aspects[i], "-f", "vob"});
        if (parts[i].isEmpty())
            return QString();
    }
    QTemporaryDir dir;
    QFile list(dir.filePath("parts.txt"));
    if (!dir.isValid() || !list.open(QIODevice::WriteOnly))
        return QString();
    list.write(QStringLiteral("file '%1'\nfile '%2'\n").arg(parts[0], parts[1]).toUtf8());
    list.close();
    return ZvTest::MakeFixture(QStringLiteral("shape_switch.mpg"),
                               {"-f", "concat", "-safe", "0", "-i", list.fileName(), "-c", "copy", "-f", "vob"});
}

// The size of the picture as drawn in the engine's widget, the grey block amid the black around
// it, measured across its middle.
QSize DrawnPicture(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return QSize();
    auto lit = [&](int x, int y) { return qGray(image.pixel(x, y)) > 64; };
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        width += lit(x, image.height() / 2) ? 1 : 0;
    int height = 0;
    for (int y = 0; y < image.height(); ++y)
        height += lit(image.width() / 2, y) ? 1 : 0;
    return QSize(width, height);
}

// Whether a drawn picture has the width a 240 px high picture of the display aspect has.
bool DrawnWithAspect(const QSize& drawn, double aspect)
{
    return drawn.height() == 240 && qAbs(drawn.width() - 240 * aspect) <= 3;
}

QString Shape(const QSize& drawn)
{
    return QStringLiteral("drawn %1x%2").arg(drawn.width()).arg(drawn.height());
}

} // namespace

class TestEngineParity : public QObject
{
    Q_OBJECT

    static void engines()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("QtAV") << "QtAV";
        QTest::newRow("VLC") << "VLC";
    }

private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
            qputenv("ZV_VLC_AOUT", "adummy");
    }

    void defaultsBeforeInit_data() { engines(); }
    void defaultsBeforeInit()
    {
        QFETCH(QString, kind);
        Host h(kind);
        BaseMedia* m = h.engine.get();
        QVERIFY(!m->isReady());
        QVERIFY(!m->MediaWidget());
        m->PlayMediaFile(ZvTest::Fixture("clip.mp4"), Video(ZvTest::Fixture("clip.mp4")));
        QCOMPARE(m->GetMediaFilePath(), QString());
        QCOMPARE(m->getVideoSize(), QSize(-1, -1));
        QVERIFY(m->getMediaInfoMap().isEmpty());
        QVERIFY(m->getPropertyInfoMap().isEmpty());
        QCOMPARE(m->mediaCurrentPos(), qint64(0));
        QCOMPARE(m->mediaStopPos(), qint64(0));
        QCOMPARE(m->getAudioCurrentTrack(), 0);
        QVERIFY(!m->isMediaPlaying());
        m->setMediaBrightness(10);
        QVERIFY(m->getPropertyInfoMap().isEmpty());
        h.init();
        QVERIFY(m->isReady());
        QVERIFY(m->MediaWidget());
        QVERIFY(!m->isMediaPlaying()); // the request before the init was not kept
    }

    // Open, facts of the media, stored settings, the end.
    void playToTheEnd_data() { engines(); }
    void playToTheEnd()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        QSignalSpy end(m, SIGNAL(SignalMediaEnd()));
        QSignalSpy interrupt(m, SIGNAL(SignalMediaInterrupt(QString)));
        const QString clip = ZvTest::Fixture("clip.mp4");
        QVariantMap options = Video(clip);
        options.insert("pos", 0);
        QVERIFY(h.play(clip, options));
        QCOMPARE(m->GetMediaFilePath(), clip);
        QCOMPARE(m->getPropertyInfoMap(), options);
        QVERIFY(m->isVideo());
        QVERIFY(m->hasVideoFrame());
        QCOMPARE(m->getVideoSize(), QSize(320, 240));
        QCOMPARE(m->mediaStopPos() / 100, qint64(30));

        const QVariantMap info = m->getMediaInfoMap();
        const QVariantMap expected{{"file_name", "clip.mp4"}, {"format", "mp4"}, {"duration", qint64(3)},
                                   {"video_resolution", "320x240"}, {"video_ratio", "4:3"},
                                   {"video_frame_rate", "50 fps"}, {"audio_sample_rate", "44100 Hz"},
                                   {"file_path", QFileInfo(clip).absoluteFilePath()}};
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(info.value(it.key()).toString(), it.value().toString());
        QCOMPARE(info.value("file_size").toLongLong(), QFileInfo(clip).size());
        // The bit rates as the file states them, the same figures from both engines.
        for (const char* stream : {"a", "v"}) {
            QByteArray probed;
            QCOMPARE(ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", QLatin1String(stream) + ":0",
                                                             "-show_entries", "stream=bit_rate", "-of", "csv=p=0", clip},
                                 &probed),
                     0);
            QVERIFY(probed.trimmed().toLongLong() > 0);
            QCOMPARE(info.value(*stream == 'a' ? "audio_bit_rate" : "video_bit_rate").toString(),
                     QStringLiteral("%1 kbps").arg(probed.trimmed().toLongLong() / 1000));
        }

        m->setMediaRatio(1);
        m->setMediaBrightness(20);
        m->setMediayContrast(-30);
        m->setMediaHue(40);
        m->setMediaSaturation(-50);
        m->setMediaSubtitleFile(QString());
        QVariantMap stored = options;
        stored.insert({{"ratio", 1}, {"brightness", 20}, {"contrast", -30}, {"hue", 40}, {"saturation", -50},
                       {"subtitle_select", QString()}});
        QCOMPARE(m->getPropertyInfoMap(), stored);

        QVERIFY(end.wait(kWait));
        QCOMPARE(end.count(), 1);
        QCOMPARE(interrupt.count(), 0);
    }

    // Replacing a playing media: one interrupt with the old path, then the new one starts.
    void replace_data() { engines(); }
    void replace()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        QSignalSpy interrupt(m, SIGNAL(SignalMediaInterrupt(QString)));
        const QString a = ZvTest::Fixture("clip.mp4");
        const QString b = ZvTest::Fixture("video_only.mp4");
        QVERIFY(h.play(a, Video(a)));
        QVERIFY(h.play(b, Video(b)));
        QCOMPARE(interrupt.count(), 1);
        QCOMPARE(interrupt.at(0).at(0).toString(), a);
        QCOMPARE(m->GetMediaFilePath(), b);
        QCOMPARE(m->getPropertyInfoMap(), Video(b));
    }

    // A media played from a URL: its name and format come from the URL, which is also its
    // path; there is no local file, so no size.
    void urlFacts_data() { engines(); }
    void urlFacts()
    {
        QFETCH(QString, kind);
        // index at the front: it plays from a server that sends the whole file only
        const QString clip = ZvTest::MakeFixture(
            QStringLiteral("parity_url.mp4"),
            {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "libx264", "-preset",
             "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart"});
        QVERIFY(!clip.isEmpty());
        FolderServer server(QFileInfo(clip).absolutePath());
        QVERIFY(server.port() > 0);
        const QString url = QStringLiteral("http://127.0.0.1:%1/parity_url.mp4").arg(server.port());
        Host h(kind);
        h.init();
        QVERIFY(h.play(url, Video(url)));
        const QVariantMap info = h.engine->getMediaInfoMap();
        QCOMPARE(info.value("file_name").toString(), QStringLiteral("parity_url.mp4"));
        QCOMPARE(info.value("format").toString(), QStringLiteral("mp4"));
        QCOMPARE(info.value("file_size").toLongLong(), qint64(0));
        QCOMPARE(info.value("file_path").toString(), url);
        QCOMPARE(info.value("video_resolution").toString(), QStringLiteral("320x240"));
        h.engine->StopMediaPlay();
    }

    // A file that does not exist: one error and no start.
    void failure_data() { engines(); }
    void failure()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        QSignalSpy withCode(m, SIGNAL(SignalMediaError(int)));
        QSignalSpy plain(m, SIGNAL(SignalMediaError()));
        QSignalSpy started(m, SIGNAL(SignalMediaStarted()));
        const QString file = ZvTest::TempHome() + "/missing.mp4";
        m->PlayMediaFile(file, Video(file));
        QTRY_COMPARE_WITH_TIMEOUT(withCode.count() + plain.count(), 1, kWait);
        QCOMPARE(started.count(), 0);
        QVERIFY(!m->isMediaPlaying());
    }

    // The lists: the subtitle file beside the media, a loaded one, the audio tracks' titles.
    void lists_data() { engines(); }
    void lists()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        const QString media = ZvTest::Fixture("sub/clip.mp4");
        const QString ass = ZvTest::Fixture("sub/clip.ass");
        const QString srt = ZvTest::Fixture("sub/clip.srt");
        QVERIFY(h.play(media, Video(media)));
        QTRY_COMPARE_WITH_TIMEOUT(m->getVideoSubtitles().size(), 1, kWait);
        QCOMPARE(m->getVideoSubtitles().at(0).toMap().value("path").toString(), ass);
        QCOMPARE(m->getVideoSubtitles().at(0).toMap().value("title").toString(), QStringLiteral("clip.ass"));
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select").toString(), ass);

        QSignalSpy changed(m, SIGNAL(SignalMediaSubtitleChanged(QString)));
        m->LoadNewSubtitleFile(srt);
        m->LoadNewSubtitleFile(srt);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m->getVideoSubtitles().size(), 2);
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_list").toString(), ass + ";" + srt);

        const QString two = ZvTest::Fixture("two_audio.mkv");
        QVERIFY(h.play(two, Video(two)));
        QTRY_COMPARE_WITH_TIMEOUT(m->getAudioTracks().size(), 2, kWait);
        // the titles as each framework gives them (libVLC adds the language)
        QVERIFY(m->getAudioTracks().at(0).toMap().value("title").toString().startsWith("First"));
        QVERIFY(m->getAudioTracks().at(1).toMap().value("title").toString().startsWith("Second"));
        const int second = m->getAudioTracks().at(1).toMap().value("id").toInt();
        m->setMediaAudioTrack(second);
        QTRY_COMPARE_WITH_TIMEOUT(m->getAudioCurrentTrack(), second, kWait);
        QCOMPARE(m->getPropertyInfoMap().value("track").toInt(), second);
    }

    // The audio track counts by its place in the list on both engines: the stored place comes
    // back at the next start, and a place the media lacks leaves its first track.
    void audioTrackByPlace_data() { engines(); }
    void audioTrackByPlace()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        const QString two = ZvTest::Fixture("two_audio.mkv");
        QVERIFY(h.play(two, Video(two)));
        QTRY_COMPARE_WITH_TIMEOUT(m->getAudioTracks().size(), 2, kWait);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(m->getAudioTracks().at(i).toMap().value("id").toInt(), i);
        QCOMPARE(m->getAudioCurrentTrack(), 0);
        m->setMediaAudioTrack(1);
        QTRY_COMPARE_WITH_TIMEOUT(m->getAudioCurrentTrack(), 1, kWait);
        QCOMPARE(m->getPropertyInfoMap().value("track").toInt(), 1);
        m->setMediaAudioTrack(7); // no such place: nothing changes
        QCOMPARE(m->getAudioCurrentTrack(), 1);
        QCOMPARE(m->getPropertyInfoMap().value("track").toInt(), 1);

        // What the playlist stored for the file, as the next start hands it over.
        const struct
        {
            QVariant stored;
            int current;
        } cases[] = {{1, 1}, {0, 0}, {5, 0}, {QVariant(), 0}};
        for (const auto& c : cases) {
            QVariantMap options = Video(two);
            if (c.stored.isValid())
                options.insert("track", c.stored);
            m->StopMediaPlay();
            QVERIFY(h.play(two, options));
            QTRY_COMPARE_WITH_TIMEOUT(m->getAudioTracks().size(), 2, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(m->getAudioCurrentTrack(), c.current, kWait);
        }
    }

    // What a media is comes from its streams once it started, whatever its name said.
    void soundOrPictureByStreams_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("video");
        for (const char* kind : {"QtAV", "VLC"}) {
            QTest::addRow("%s opus named as video", kind) << kind << "sound.opus" << true << false;
            QTest::addRow("%s sound-only mp4", kind) << kind << "sound_only.mp4" << true << false;
            QTest::addRow("%s mp3 with a cover picture", kind) << kind << "cover.mp3" << false << false;
            QTest::addRow("%s video named as sound", kind) << kind << "clip.mp4" << false << true;
        }
    }
    void soundOrPictureByStreams()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(bool, named);
        QFETCH(bool, video);
        QString path;
        if (file == QLatin1String("sound.opus"))
            path = ZvTest::MakeFixture(file, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "libopus"});
        else if (file == QLatin1String("sound_only.mp4"))
            path = ZvTest::MakeFixture(file, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "aac"});
        else
            path = ZvTest::Fixture(file);
        QVERIFY(!path.isEmpty());
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        QVariantMap options{{"path", path}, {"is_video", named}};
        QVERIFY(h.play(path, options));
        if (video)
            QTRY_VERIFY_WITH_TIMEOUT(m->isVideo(), kWait);
        QCOMPARE(m->isVideo(), video);
        QCOMPARE(m->getPropertyInfoMap().value("is_video").toBool(), video);
        if (!video) {
            // it stays sound while it plays
            QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() > 500, kWait);
            QCOMPARE(m->isVideo(), false);
        }
    }

    // A network media whose server goes away part way: what was read plays, then the engine
    // reports a failure while playing (never an end), having reported the position reached.
    // Whatever the container and whether the server serves byte ranges: an MPEG-TS stream
    // (which states no length of its own) ends at the cut as an MP4 one does.
    void brokenStream_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("serverOptions");
        for (const char* kind : {"QtAV", "VLC"}) {
            QTest::addRow("%s mp4", kind) << kind << "mp4" << QStringList();
            QTest::addRow("%s mp4 without ranges", kind) << kind << "mp4" << QStringList{"--no-ranges"};
            // the cut looks like the end of the file: only the length stated by the media tells
            QTest::addRow("%s mp4 cut short", kind) << kind << "mp4" << QStringList{"--short"};
            QTest::addRow("%s ts", kind) << kind << "ts" << QStringList{"--tail", "--pace=8"};
            QTest::addRow("%s ts without ranges", kind) << kind << "ts" << QStringList{"--no-ranges", "--pace=8"};
        }
    }
    void brokenStream()
    {
        QFETCH(QString, kind);
        QFETCH(QString, container);
        QFETCH(QStringList, serverOptions);
        const QString clip = container == QLatin1String("ts") ? StreamClipTs(30) : StreamClip();
        QVERIFY(!clip.isEmpty());
        QProcess server;
        const int port = ZvTest::StartPortServer(
            server, QStringList{QFINDTESTDATA("../../support/dropping_server.py"), clip, QStringLiteral("0.45")}
                        + serverOptions);
        QVERIFY(port > 0);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        qint64 reached = 0;
        connect(m, &BaseMedia::SignalMediaPositionChanged, this, [&](qint64 ms) { reached = qMax(reached, ms); });
        connect(m, &BaseMedia::SignalMediaTimeChanged, this, [&](int ms) { reached = qMax<qint64>(reached, ms); });
        QSignalSpy end(m, SIGNAL(SignalMediaEnd()));
        QSignalSpy failed(m, SIGNAL(SignalMediaError(int)));
        const QString url = QStringLiteral("http://127.0.0.1:%1/stream_cut.%2").arg(port).arg(container);
        QVERIFY(h.play(url, Video(url)));
        QVERIFY2(failed.wait(40000), qPrintable(QStringLiteral("ends: %1 reached: %2").arg(end.count()).arg(reached)));
        QCOMPARE(failed.at(0).at(0).toInt(), 1);
        // the cut lies at 45 % of the clip: 3.6 s of the MP4 one, 13.5 s of the transport stream
        const qint64 cutMs = container == QLatin1String("ts") ? 13500 : 3600;
        QVERIFY2(reached > 1500 && reached < cutMs + 2500, qPrintable(QString::number(reached)));
        QTest::qWait(500);
        QCOMPARE(end.count(), 0);
        server.kill();
        server.waitForFinished();
    }

    // The same end of a local file, and of a stream served whole, is a plain end.
    void wholeStreamEnds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("container");
        for (const char* kind : {"QtAV", "VLC"}) {
            QTest::addRow("%s mp4", kind) << kind << "mp4";
            QTest::addRow("%s ts", kind) << kind << "ts";
        }
    }
    void wholeStreamEnds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, container);
        const QString clip = container == QLatin1String("ts") ? StreamClipTs(8) : StreamClip();
        QVERIFY(!clip.isEmpty());
        QProcess server;
        const int port =
            ZvTest::StartPortServer(server, {QFINDTESTDATA("../../support/dropping_server.py"), clip, QStringLiteral("1.1")});
        QVERIFY(port > 0);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        QSignalSpy end(m, SIGNAL(SignalMediaEnd()));
        QSignalSpy failed(m, SIGNAL(SignalMediaError(int)));
        const QString url = QStringLiteral("http://127.0.0.1:%1/stream_cut.%2").arg(port).arg(container);
        QVERIFY(h.play(url, Video(url)));
        QVERIFY(end.wait(30000));
        QCOMPARE(failed.count(), 0);
        server.kill();
        server.waitForFinished();
    }

    // An elementary H.264 stream (no container) states no length and its packets carry no
    // times. A step forward, made as the arrow key makes it, keeps it playing on both engines:
    // the picture jumps on by about the step and plays on, nothing ends (libVLC's share read runs
    // seconds ahead of the picture); the FFmpeg-based engine tells the time of the picture it
    // shows.
    void stepWithoutLength_data() { engines(); }
    void stepWithoutLength()
    {
        QFETCH(QString, kind);
        // 12 s of flat grey growing brighter frame by frame: the picture tells its own time
        const QString clip = ZvTest::MakeFixture(
            QStringLiteral("ramp_12s.h264"),
            {"-f", "lavfi", "-i", "nullsrc=size=160x120:rate=25,format=yuv420p,geq=lum=16+N*0.66:cb=128:cr=128",
             "-frames:v", "300", "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-f", "h264"});
        QVERIFY(!clip.isEmpty());
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        const auto pictureSeconds = [m] {
            const QImage shot = m->MediaWidget()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
            const QRect middle(shot.width() / 4, shot.height() / 4, shot.width() / 2, shot.height() / 2);
            qint64 sum = 0;
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    sum += qGray(shot.pixel(x, y));
            // limited range grey 16..235 is painted as 0..255
            const double luma = 16.0 + double(sum) / (middle.width() * middle.height()) * 219.0 / 255.0;
            return (luma - 16.0) / 0.66 / 25.0;
        };
        QSignalSpy end(m, SIGNAL(SignalMediaEnd()));
        QVERIFY(h.play(clip, Video(clip)));
        QCOMPARE(m->mediaStopPos(), 0);
        // libVLC has measured how fast its position moves by then
        QTRY_VERIFY_WITH_TIMEOUT(pictureSeconds() > 5.0, kWait);
        const double before = pictureSeconds();
        QElapsedTimer played;
        played.start();
        m->seekMediaPos(m->mediaCurrentPos() + 4000);
        // further than playing alone would have taken it, and about the step from the picture
        QTRY_VERIFY_WITH_TIMEOUT(pictureSeconds() > before + played.elapsed() / 1000.0 + 2.0, kWait);
        const double after = pictureSeconds();
        QVERIFY2(after < before + played.elapsed() / 1000.0 + 5.5,
                 qPrintable(QStringLiteral("from %1 s to %2 s").arg(before).arg(after)));
        QTRY_VERIFY_WITH_TIMEOUT(pictureSeconds() > after + 0.3, kWait);
        QCOMPARE(end.count(), 0);
        QVERIFY(m->isMediaPlaying());
        if (kind == QLatin1String("QtAV"))
            QVERIFY2(qAbs(m->mediaCurrentPos() / 1000.0 - pictureSeconds()) < 0.5,
                     qPrintable(QStringLiteral("time %1 ms, picture %2 s").arg(m->mediaCurrentPos()).arg(pictureSeconds())));
    }

    // Two media of one pixel size and different sample aspects, one after the other, handed over
    // while the first plays or opened after it ended: each is drawn with its own shape at once.
    void ownShapeAfterSameSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<double>("firstAspect");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("secondAspect");
        QTest::addColumn<bool>("afterEnd");
        const QString square = ShapeClip(QStringLiteral("shape_576_square.mpg"), QStringLiteral("720x576"),
                                          QStringLiteral("1"));
        const QString wide = ShapeClip(QStringLiteral("shape_576_wide.mkv"), QStringLiteral("720x576"),
                                        QStringLiteral("64/45"));
        const QString ntsc43 = ShapeClip(QStringLiteral("shape_480_4x3.mp4"), QStringLiteral("720x480"),
                                          QStringLiteral("8/9"));
        const QString ntsc169 = ShapeClip(QStringLiteral("shape_480_16x9.mp4"), QStringLiteral("720x480"),
                                           QStringLiteral("32/27"));
        for (const QString& kind : {QStringLiteral("QtAV"), QStringLiteral("VLC")}) {
            const QByteArray k = kind.toLatin1();
            QTest::newRow(k + " 5:4 then 16:9") << kind << square << 1.25 << wide << 16.0 / 9 << false;
            QTest::newRow(k + " 16:9 then 5:4") << kind << wide << 16.0 / 9 << square << 1.25 << false;
            QTest::newRow(k + " 4:3 then 16:9") << kind << ntsc43 << 4.0 / 3 << ntsc169 << 16.0 / 9 << false;
            QTest::newRow(k + " 16:9 ended, then 5:4") << kind << wide << 16.0 / 9 << square << 1.25 << true;
        }
    }
    void ownShapeAfterSameSize()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(double, firstAspect);
        QFETCH(QString, second);
        QFETCH(double, secondAspect);
        QFETCH(bool, afterEnd);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        Host h(kind);
        h.init();
        h.window.resize(480, 240); // every shape here is as high as the widget: its width tells it
        BaseMedia* m = h.engine.get();
        QWidget* widget = m->MediaWidget();
        QSignalSpy end(m, SIGNAL(SignalMediaEnd()));
        QVERIFY(h.play(first, Video(first)));
        QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(widget), firstAspect), qPrintable(Shape(DrawnPicture(widget))),
                                  2000);
        if (afterEnd)
            QVERIFY(end.wait(kWait));
        QVERIFY(h.play(second, Video(second)));
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() > 0, kWait);
        QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(widget), secondAspect),
                                  qPrintable(Shape(DrawnPicture(widget))), 1000);
    }

    // H.263 from a phone or a camera: drawn with the square pixels its container states (11:9),
    // not H.263's own 12:11 (which made it 4:3).
    void h263SquarePixels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("clip");
        const QString clips[] = {H263Clip(QStringLiteral("h263_176x144_10s.3gp"), QStringLiteral("176x144")),
                                 H263Clip(QStringLiteral("h263_176x144_10s.avi"), QStringLiteral("176x144")),
                                 H263Clip(QStringLiteral("h263_352x288_10s.avi"), QStringLiteral("352x288"))};
        for (const QString& kind : {QStringLiteral("QtAV"), QStringLiteral("VLC")}) {
            for (const QString& clip : clips)
                QTest::newRow(qPrintable(kind + " " + QFileInfo(clip).fileName())) << kind << clip;
        }
    }
    void h263SquarePixels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, clip);
        QVERIFY(!clip.isEmpty());
        Host h(kind);
        h.init();
        h.window.resize(480, 240);
        BaseMedia* m = h.engine.get();
        QVERIFY(h.play(clip, Video(clip)));
        QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(m->MediaWidget()), 11.0 / 9),
                                  qPrintable(Shape(DrawnPicture(m->MediaWidget()))), 2000);
    }

    // A media whose sample aspect changes two seconds in (4:3 to 16:9): the picture takes the
    // new shape as it comes.
    void shapeChangeInsideMedia_data() { engines(); }
    void shapeChangeInsideMedia()
    {
        QFETCH(QString, kind);
        const QString clip = ShapeSwitchClip();
        QVERIFY(!clip.isEmpty());
        Host h(kind);
        h.init();
        h.window.resize(480, 240);
        BaseMedia* m = h.engine.get();
        QWidget* widget = m->MediaWidget();
        QVERIFY(h.play(clip, Video(clip)));
        QTRY_VERIFY2_WITH_TIMEOUT(DrawnWithAspect(DrawnPicture(widget), 4.0 / 3), qPrintable(Shape(DrawnPicture(widget))),
                                  2000);
        QVERIFY2(m->mediaCurrentPos() < 1500, qPrintable(QString::number(m->mediaCurrentPos())));
        // half a second after the switch the new shape shows
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() >= 2500, kWait);
        const QSize drawn = DrawnPicture(widget);
        QVERIFY2(DrawnWithAspect(drawn, 16.0 / 9), qPrintable(Shape(drawn)));
    }

    // A snapshot lands in the folder under a name that starts with the name given.
    void snapshot_data() { engines(); }
    void snapshot()
    {
        QFETCH(QString, kind);
        Host h(kind);
        h.init();
        BaseMedia* m = h.engine.get();
        const QString clip = ZvTest::Fixture("clip.mp4");
        QVERIFY(h.play(clip, Video(clip)));
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() > 300, kWait);
        QTemporaryDir dir;
        QSignalSpy saved(m, SIGNAL(SignalMediaCaptureSaved(QString)));
        m->captureVideoFrame(dir.path(), "snap", "png");
        QVERIFY(saved.wait(kWait));
        const QString path = saved.at(0).at(0).toString();
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName().startsWith("snap"));
        QVERIFY(path.endsWith(".png"));
        QCOMPARE(QImage(path).size(), QSize(320, 240));
    }
};

ZV_TEST_MAIN(TestEngineParity)
#include "tst_qtavmedia_parity.moc"
