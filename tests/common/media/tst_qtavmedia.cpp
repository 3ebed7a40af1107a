// The FFmpeg-based engine behind the playback interface: replacing media, failures, speed,
// media facts, snapshots, rotation, sound settings, audio tracks and subtitles. Sound goes
// through the null audio backend.
#include "QtAVMedia.h"
#include "MediaTestUtil.h"
#include "TestSupport.h"

#include "QtAV.h"

#include <QDir>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTransform>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Every signal of the engine in order, as short words.
class EngineLog : public QObject
{
public:
    explicit EngineLog(BaseMedia* m)
    {
        connect(m, &BaseMedia::SignalMediaEnd, this, [this] { events << "end"; });
        connect(m, &BaseMedia::SignalMediaStopped, this, [this] { events << "stopped"; });
        connect(m, &BaseMedia::SignalMediaInterrupt, this, [this](const QString& p) { events << "interrupt:" + QFileInfo(p).fileName(); });
        connect(m, &BaseMedia::SignalMediaStarted, this, [this, m] { events << "started:" + QFileInfo(m->GetMediaFilePath()).fileName(); });
        connect(m, QOverload<int>::of(&BaseMedia::SignalMediaError), this, [this](int e) { events << QStringLiteral("error:%1").arg(e); });
        connect(m, QOverload<>::of(&BaseMedia::SignalMediaError), this, [this] { events << "error()"; });
        connect(m, QOverload<>::of(&BaseMedia::SignalMediaPaused), this, [this] { events << "paused()"; });
        connect(m, &BaseMedia::SignalMediaPlaying, this, [this] { events << "playing()"; });
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& e : events)
            n += e.startsWith(prefix) ? 1 : 0;
        return n;
    }
    QStringList events;
};

// Serves a file over HTTP on 127.0.0.1, but only its first part, and then keeps the connection
// silent: the player meets a read error while playing. Plain sockets on a thread of its own.
class StallingServer
{
public:
    explicit StallingServer(const QByteArray& body)
        : m_body(body)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(m_listen, 4) == 0
            && ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~StallingServer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
        for (int fd : m_clients)
            ::close(fd);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(m_port); }

private:
    void run()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            m_clients.push_back(fd);
            QByteArray request;
            char buf[1024];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
                if (n <= 0)
                    break;
                request.append(buf, int(n));
            }
            const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: "
                + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body.left(m_body.size() * 6 / 10);
            ::send(fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        }
    }

    QByteArray m_body;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<int> m_clients;
    std::thread m_thread;
};

// 1 s clip, index at the front so that it plays from a stream that cannot seek.
QString ShortClip()
{
    return ZvTest::MakeFixture(QStringLiteral("qtavmedia_short1s.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-preset", "ultrafast",
                                "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac", "-b:a", "64k", "-shortest",
                                "-movflags", "+faststart"});
}

QVariantMap Options(const QString& path, bool video = true)
{
    return QVariantMap{{"path", path}, {"is_video", video}};
}

// Pixels that differ between two grabs in the lower half.
int LowerHalfDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int n = 0;
    for (int row = x.height() / 2; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                    + qAbs(qBlue(p[col]) - qBlue(q[col])) > 60)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestQtAVMedia : public QObject
{
    Q_OBJECT

    std::unique_ptr<QtAVMedia> m_media;

    QtAVMedia* Engine(int subtitleEngine = 0)
    {
        m_media = std::make_unique<QtAVMedia>();
        m_media->InitMedia(nullptr, subtitleEngine, false, 0);
        if (m_media->MediaWidget())
            m_media->MediaWidget()->resize(320, 240);
        return m_media.get();
    }

    QtAV::AVPlayer* Player() { return m_media->findChild<QtAV::AVPlayer*>(); }

    // Plays path, paused at ms, the picture of that time shown.
    bool PausedAt(const QString& path, qint64 ms)
    {
        QSignalSpy started(m_media.get(), &BaseMedia::SignalMediaStarted);
        m_media->PlayMediaFile(path, Options(path));
        if (!started.wait(10000))
            return false;
        m_media->PauseMediaPlay(true);
        QSignalSpy sought(Player(), &QtAV::AVPlayer::seekFinished);
        m_media->seekMediaPos(ms);
        return sought.wait(10000);
    }

    QImage Grab() { return m_media->MediaWidget()->grab().toImage(); }

private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
    }

    void cleanup()
    {
        m_media.reset();
    }

    void beforeInit()
    {
        QtAVMedia m;
        QCOMPARE(m.type(), BaseMedia::kMediaType_QtAV);
        QVERIFY(!m.isReady());
        EngineLog log(&m);
        m.PlayMediaFile(ZvTest::Fixture("clip.mp4"), Options(ZvTest::Fixture("clip.mp4")));
        QCOMPARE(m.GetMediaFilePath(), QString());
        QCOMPARE(m.getPropertyInfoMap(), QVariantMap());
        QCOMPARE(m.getVideoSize(), QSize(-1, -1));
        QVERIFY(m.getMediaInfoMap().isEmpty());
        QVERIFY(m.getSupportedSubtitleSuffixes().isEmpty());
        m.setMediaAudioChannel(0);
        m.setMediaRatio(1);
        QVERIFY(m.getPropertyInfoMap().isEmpty());
        QVERIFY(!m.MediaWidget());
        m.InitMedia(nullptr, 0, false, 0);
        QVERIFY(m.isReady());
        QWidget* w = m.MediaWidget();
        QVERIFY(w);
        m.InitMedia(nullptr, 1, true, 1); // once only
        QCOMPARE(m.MediaWidget(), w);
        // the player's notices reach these private slots, queued: their signatures and the
        // names of their argument types are fixed
        QStringList privateSlots;
        const QMetaObject* mo = m.metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            if (mo->method(i).methodType() == QMetaMethod::Slot && mo->method(i).access() == QMetaMethod::Private)
                privateSlots << QString::fromLatin1(mo->method(i).methodSignature());
        }
        QCOMPARE(privateSlots, (QStringList{"SlotMediaPlayStarted()", "SlotMediaPlayStopped()",
                                            "SlotMediaPlayError(QtAV::AVError)",
                                            "SlotMediaStateChanged(QtAV::MediaStatus)"}));
        QCOMPARE(QMetaType::type("QtAV::AVError"), qMetaTypeId<QtAV::AVError>());
        QCOMPARE(QMetaType::type("QtAV::MediaStatus"), qMetaTypeId<QtAV::MediaStatus>());
        QCOMPARE(m.getSupportedSubtitleSuffixes().mid(0, 3), (QStringList{"ass", "ssa", "srt"}));
        QCoreApplication::processEvents();
        QVERIFY(log.events.isEmpty());
    }

    // Play A, then B: one interrupt of A when A's stop is reported, then B starts. A request
    // that comes while A's stop is still awaited takes B's place. Until the stop, A is the
    // current media, with its own options (a choice made meanwhile is A's); the newest
    // request's options are the media's once it replaced A.
    void replaceQueue()
    {
        QtAVMedia* m = Engine();
        EngineLog log(m);
        const QString a = ZvTest::Fixture("clip.mp4");
        const QString b = ZvTest::Fixture("video_only.mp4");
        const QString c = ZvTest::Fixture("audio.wav");
        m->PlayMediaFile(a, Options(a));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 1, 10000);
        QVERIFY(m->isMediaPlaying());

        m->PlayMediaFile(b, Options(b));
        QCOMPARE(m->GetMediaFilePath(), a);
        QCOMPARE(m->getPropertyInfoMap().value("path").toString(), a);
        QVERIFY(!m->isMediaPlaying());
        m->PlayMediaFile(c, Options(c, false));
        QCOMPARE(m->getPropertyInfoMap().value("path").toString(), a);
        QVERIFY(m->isVideo());
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 2, 10000);
        QCOMPARE(log.events, (QStringList{"started:clip.mp4", "interrupt:clip.mp4", "started:audio.wav"}));
        QCOMPARE(m->GetMediaFilePath(), c);
        QVERIFY(!m->isVideo());

        // nothing playing: no interrupt
        m->StopMediaPlay();
        QTRY_COMPARE(log.count("stopped"), 1);
        m->PlayMediaFile(b, Options(b));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 3, 10000);
        QCOMPARE(log.count("interrupt"), 1);
    }

    // A stop during a replacement drops the waiting request and keeps the old media current.
    void stopDuringReplacement()
    {
        QtAVMedia* m = Engine();
        EngineLog log(m);
        const QString a = ZvTest::Fixture("clip.mp4");
        const QString b = ZvTest::Fixture("video_only.mp4");
        QVariantMap optionsA = Options(a);
        optionsA.insert("ratio", 2);
        m->PlayMediaFile(a, optionsA);
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 1, 10000);
        m->PlayMediaFile(b, Options(b));
        m->StopMediaPlay();
        QCOMPARE(m->GetMediaFilePath(), a);
        QCOMPARE(m->getPropertyInfoMap(), optionsA);
        QTRY_COMPARE(log.count("stopped"), 1);
        QCoreApplication::processEvents();
        QCOMPARE(log.events, (QStringList{"started:clip.mp4", "stopped"}));
        QVERIFY(!m->isMediaPlaying());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("garbage") << ZvTest::Fixture("corrupt.mp4");
        QTest::newRow("truncated") << ZvTest::Fixture("truncated.mp4");
        QTest::newRow("missing") << ZvTest::TempHome() + "/missing.mp4";
    }

    // A media that cannot be opened: error 0 and the path is forgotten; replacing a playing
    // media with it interrupts the old one first.
    void failures()
    {
        QFETCH(QString, file);
        QtAVMedia* m = Engine();
        EngineLog log(m);
        m->PlayMediaFile(file, Options(file));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("error"), 1, 10000);
        QCOMPARE(log.events, QStringList{"error:0"});
        QCOMPARE(m->GetMediaFilePath(), QString());

        const QString a = ZvTest::Fixture("clip.mp4");
        m->PlayMediaFile(a, Options(a));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 1, 10000);
        m->PlayMediaFile(file, Options(file));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("error"), 2, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(log.events, (QStringList{"error:0", "started:clip.mp4", "interrupt:clip.mp4", "error:0"}));
        QCOMPARE(m->GetMediaFilePath(), QString());
    }

    // An error while playing: error 1, then the stop as "stopped". The next media that plays
    // to its end reports an end again.
    void errorWhilePlayingThenEnd()
    {
        QFile f(ShortClip());
        QVERIFY(f.open(QIODevice::ReadOnly));
        StallingServer server(f.readAll());
        QtAVMedia* m = Engine();
        Player()->setNetworkTimeouts(3000, 400);
        EngineLog log(m);
        m->PlayMediaFile(server.url(), Options(server.url()));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("stopped"), 1, 15000);
        QCOMPARE(log.events, (QStringList{"started:clip.mp4", "error:1", "stopped"}));

        const QString clip = ShortClip();
        m->PlayMediaFile(clip, Options(clip));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("end"), 1, 15000);
        QCOMPARE(log.events.mid(3), (QStringList{"started:qtavmedia_short1s.mp4", "end"}));
    }

    // The speed table: tempo chain in the audio filter, player speed, clock.
    void speed_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("play"); // also checked on a playing media
        QTest::newRow("50") << 50 << "atempo=tempo=0.5" << false;
        QTest::newRow("75") << 75 << "atempo=tempo=0.75" << false;
        QTest::newRow("100") << 100 << "" << true;
        QTest::newRow("125") << 125 << "atempo=tempo=1.25" << false;
        QTest::newRow("150") << 150 << "atempo=tempo=1.5" << false;
        QTest::newRow("200") << 200 << "atempo=tempo=2.0" << false;
        QTest::newRow("300") << 300 << "atempo=tempo=2.0,atempo=tempo=1.5" << true;
        QTest::newRow("400") << 400 << "atempo=tempo=2.0,atempo=tempo=2.0" << false;
        // outside the table: stages within 0.5 - 2.0 whose product is the speed
        QTest::newRow("60") << 60 << "atempo=tempo=0.6" << true;
        QTest::newRow("500") << 500 << "atempo=tempo=2.0,atempo=tempo=2.0,atempo=tempo=1.25" << false;
        QTest::newRow("30") << 30 << "atempo=tempo=0.5,atempo=tempo=0.6" << false;
    }

    void speed()
    {
        QFETCH(int, percent);
        QFETCH(QString, options);
        QFETCH(bool, play);
        QCOMPARE(QtAVMedia::TempoChain(percent), options);
        if (!play)
            return;
        QtAVMedia* m = Engine();
        const QString clip = ZvTest::Fixture("clip.mp4");
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(clip, Options(clip));
        QVERIFY(started.wait(10000));
        m->setMediaSpeed(percent == 100 ? 300 : 100); // comes from another speed
        m->setMediaSpeed(percent);
        QtAV::AVPlayer* p = Player();
        QCOMPARE(m->findChild<QtAV::LibAVFilterAudio*>()->options(), options);
        QCOMPARE(p->speed(), percent / 100.0);
        QVERIFY(p->isSpeedWithFilter());
        QCOMPARE(p->masterClock()->speed(), percent / 100.0);
        QCOMPARE(p->masterClock()->clockType(),
                 percent == 100 ? QtAV::AVClock::AudioClock : QtAV::AVClock::ExternalClock);
        QCOMPARE(p->masterClock()->isClockAuto(), percent == 100);
        // the media time runs on
        const qint64 before = m->mediaCurrentPos();
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() > before + 300, 5000);
    }

    void mediaInfo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("hd") << ZvTest::Fixture("hd.mp4")
                            << QVariantMap{{"video_ratio", "16:9"}, {"video_resolution", "1920x1080"},
                                           {"video_codec", "h264"}, {"video_frame_rate", "25 fps"},
                                           {"audio_codec", "aac"}, {"audio_sample_rate", "44100 Hz"},
                                           {"audio_channels", "1"}, {"file_name", "hd.mp4"}, {"format", "mp4"},
                                           {"duration", qint64(2)}, {"video_decoder", "FFmpeg"}}
                            << QStringList();
        QTest::newRow("video only") << ZvTest::Fixture("video_only.mp4")
                                    << QVariantMap{{"audio_bit_rate", "0 kbps"}, {"audio_sample_rate", "0 Hz"},
                                                   {"video_resolution", "320x240"}, {"video_ratio", "4:3"},
                                                   {"audio_channels", "0"}}
                                    << QStringList();
        QTest::newRow("audio only") << ZvTest::Fixture("audio.mp3")
                                    << QVariantMap{{"audio_codec", "mp3"}, {"audio_bit_rate", "96 kbps"},
                                                   {"video_codec", ""}}
                                    << QStringList{"video_ratio", "video_resolution", "video_frame_rate",
                                                   "video_bit_rate"};
    }

    void mediaInfo()
    {
        QFETCH(QString, file);
        QFETCH(QVariantMap, expected);
        QFETCH(QStringList, absent);
        QtAVMedia* m = Engine();
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(file, Options(file));
        QVERIFY(started.wait(10000));
        const QVariantMap info = m->getMediaInfoMap();
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(info.value(it.key()), it.value());
        for (const QString& key : absent)
            QVERIFY2(!info.contains(key), qPrintable(key));
        QCOMPARE(info.value("file_size").toLongLong(), QFileInfo(file).size());
        QCOMPARE(info.value("file_path").toString(), QFileInfo(file).absoluteFilePath());
    }

    void snapshot()
    {
        QtAVMedia* m = Engine();
        QVERIFY(PausedAt(ZvTest::Fixture("clip.mp4"), 1000));
        QTemporaryDir dir;
        QSignalSpy saved(m, &BaseMedia::SignalMediaCaptureSaved);
        QSignalSpy failed(m, &BaseMedia::SignalMediaCaptureFailed);
        m->captureVideoFrame(dir.path(), "shot", "jpg");
        QTRY_COMPARE_WITH_TIMEOUT(saved.count() + failed.count(), 1, 10000);
        QCOMPARE(saved.count(), 1);
        const QString path = saved.at(0).at(0).toString();
        QVERIFY(QFileInfo(path).fileName().startsWith("shot"));
        QVERIFY(path.endsWith(".jpg"));
        QCOMPARE(QImage(path).size(), QSize(320, 240));

        // a folder that cannot be made: below a file
        QFile blocker(dir.path() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m->captureVideoFrame(blocker.fileName() + "/sub", "shot", "png");
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(saved.count(), 1);
    }

    void rotation()
    {
        QtAVMedia* m = Engine();
        QtAV::VideoRenderer* r = Player()->renderer();
        QVERIFY(r);
        QList<int> seen;
        for (int i = 0; i < 5; ++i) {
            m->mediaRotateLeft();
            seen << r->orientation();
        }
        QCOMPARE(seen, (QList<int>{90, 180, 270, 360, 90}));
        m->mediaRotateReset();
        QCOMPARE(r->orientation(), 0);
        seen.clear();
        for (int i = 0; i < 5; ++i) {
            m->mediaRotateRight();
            seen << r->orientation();
        }
        QCOMPARE(seen, (QList<int>{270, 180, 90, 360, 270}));
        m->setMediaOrientation(450);
        QCOMPARE(r->orientation(), 90);
    }

    void pictureSettingsAreStored()
    {
        QtAVMedia* m = Engine();
        QtAV::VideoRenderer* r = Player()->renderer();
        m->setMediaRatio(2);
        QCOMPARE(r->outAspectRatioMode(), QtAV::VideoRenderer::CustomAspectRation);
        QCOMPARE(r->outAspectRatio(), 16.0 / 9.0);
        m->setMediaRatio(5); // unknown: stored, the picture unchanged
        QCOMPARE(r->outAspectRatio(), 16.0 / 9.0);
        m->setMediaBrightness(50);
        m->setMediayContrast(-20);
        m->setMediaHue(10);
        m->setMediaSaturation(-100);
        QCOMPARE(r->brightness(), 0.5);
        QCOMPARE(r->saturation(), -1.0);
        QCOMPARE(m->getPropertyInfoMap(),
                 (QVariantMap{{"ratio", 5}, {"brightness", 50}, {"contrast", -20}, {"hue", 10}, {"saturation", -100}}));
    }

    // Channel modes reach the audio output's format; 4 restores the source's layout and is
    // stored; the current layout again stores nothing.
    void audioChannel()
    {
        QtAVMedia* m = Engine();
        const QString clip = ZvTest::Fixture("clip.mp4");
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(clip, Options(clip));
        QVERIFY(started.wait(10000));
        QtAV::AudioOutput* out = Player()->audio();
        QVERIFY(out && out->isOpen());
        QCOMPARE(out->backend(), QStringLiteral("Null"));
        m->setMediaAudioChannel(0);
        QCOMPARE(out->audioFormat().channelLayout(), QtAV::AudioFormat::ChannelLayout_Left);
        QCOMPARE(m->getPropertyInfoMap().value("channel"), QVariant(0));
        m->setMediaAudioChannel(4);
        QCOMPARE(out->audioFormat().channelLayout(), QtAV::AudioFormat::ChannelLayout_Source);
        QCOMPARE(m->getPropertyInfoMap().value("channel"), QVariant(4));
        m->getPropertyInfoMap();
        QVariantMap options = m->getPropertyInfoMap();
        m->setMediaAudioChannel(4);
        QCOMPARE(m->getPropertyInfoMap(), options);

        m->setMediaVolume(0.5);
        QCOMPARE(out->volume(), 0.5);
        QSignalSpy volume(out, &QtAV::AudioOutput::volumeChanged);
        m->setMediaVolume(0.500001);
        QCOMPARE(volume.count(), 0);
    }

    // Two audio streams: listed with their titles; switching plays the other stream on. A host
    // reading the list while the start is reported still sees the list of the media before.
    void audioTracks()
    {
        QtAVMedia* m = Engine();
        const QString file = ZvTest::Fixture("two_audio.mkv");
        QList<int> seenAtStart;
        connect(m, &BaseMedia::SignalMediaStarted, m, [m, &seenAtStart] { seenAtStart << m->getAudioTracks().size(); });
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(file, Options(file));
        QVERIFY(started.wait(10000));
        QCOMPARE(seenAtStart, QList<int>{0});
        QCOMPARE(m->getAudioTracks(),
                 (QVariantList{QVariantMap{{"title", "First"}, {"id", 0}}, QVariantMap{{"title", "Second"}, {"id", 1}}}));
        QCOMPARE(m->getAudioCurrentTrack(), 0);
        const int firstIndex = Player()->statistics().audio.stream_index;
        m->setMediaAudioTrack(0); // the current one: nothing
        QVERIFY(!m->getPropertyInfoMap().contains("track"));
        m->setMediaAudioTrack(1);
        QCOMPARE(m->getAudioCurrentTrack(), 1);
        QCOMPARE(m->getPropertyInfoMap().value("track"), QVariant(1));
        QVERIFY(Player()->statistics().audio.stream_index != firstIndex);
        const qint64 at = m->mediaCurrentPos();
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() > at + 300, 5000);
        QVERIFY(m->isMediaPlaying());
    }

    // A track an earlier version stored as a libVLC id means nothing to this engine: the first
    // track plays, and the id stays for libVLC to match until a track is chosen here.
    void earlierVlcTrackIdKeptUntilChosen()
    {
        QtAVMedia* m = Engine();
        const QString file = ZvTest::Fixture("two_audio.mkv");
        QVariantMap options = Options(file);
        options.insert("track", 0);
        options.insert("track_vlc_id", 2);
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(file, options);
        QVERIFY(started.wait(10000));
        QCOMPARE(m->getAudioCurrentTrack(), 0);
        QCOMPARE(m->getPropertyInfoMap().value("track_vlc_id"), QVariant(2));
        m->setMediaAudioTrack(0); // the track playing, chosen all the same
        QVERIFY(!m->getPropertyInfoMap().contains("track_vlc_id"));
    }

    // The file beside the media is found and drawn by libass; the delay moves the cue.
    void assSubtitleDrawn()
    {
        QtAVMedia* m = Engine(0);
        QSignalSpy loaded(m, &BaseMedia::SignalMediaSubtitleLoaded);
        QVERIFY(PausedAt(ZvTest::Fixture("sub/clip.mp4"), 1000));
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(m->getVideoCurrentSubtitle(), ZvTest::Fixture("sub/clip.ass"));
        QCOMPARE(m->getVideoSubtitles().size(), 1);
        m->setMediaSubtitleDelay(2.0); // the cue now runs from 2.0 to 4.5
        const QImage without = Grab();
        m->setMediaSubtitleDelay(0);
        // The subtitle is drawn off the window thread: a picture painted before its drawing is
        // done goes without it, and the renderer is painted again once it is.
        QTRY_VERIFY2(LowerHalfDifference(Grab(), without) > 100, "no subtitle on the picture");
        m->setMediaSubtitleFile(QString());
        QCOMPARE(LowerHalfDifference(Grab(), without), 0);
        m->setMediaSubtitleFile(ZvTest::Fixture("sub/clip.ass"));
        QSignalSpy sought(Player(), &QtAV::AVPlayer::seekFinished);
        m->seekMediaPos(2900);
        QVERIFY(sought.wait(10000));
        const QImage bare = Grab();
        m->setMediaSubtitleDelay(2.0);
        QTRY_VERIFY(LowerHalfDifference(bare, Grab()) > 100); // shown at 2.9 only with the delay
    }

    void srtOffAndChosenAgain_data()
    {
        QTest::addColumn<int>("subtitleEngine");
        QTest::newRow("libass") << 0;
        QTest::newRow("text") << 1;
    }

    // Each subtitle engine draws an SRT file chosen by the user; switching subtitles off removes
    // it, and choosing the file again shows it again.
    void srtOffAndChosenAgain()
    {
        QFETCH(int, subtitleEngine);
        QtAVMedia* m = Engine(subtitleEngine);
        QVERIFY(PausedAt(ZvTest::Fixture("clip.mp4"), 1000));
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        const QImage before = Grab();
        const QString srt = ZvTest::Fixture("sub/clip.srt");
        QSignalSpy loaded(m, &BaseMedia::SignalMediaSubtitleLoaded);
        m->setMediaSubtitleFile(srt);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select").toString(), srt);
        QTRY_VERIFY2(LowerHalfDifference(before, Grab()) > 100, "no subtitle on the picture");
        m->setMediaSubtitleFile(QString());
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QCOMPARE(LowerHalfDifference(before, Grab()), 0);
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select"), QVariant(QString()));
        m->setMediaSubtitleFile(srt);
        QCOMPARE(m->getVideoCurrentSubtitle(), srt);
        QTRY_VERIFY2(LowerHalfDifference(before, Grab()) > 100, "not shown again after off");
    }

    void subtitleNotCarriedOver_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("listed");
        // a video's list is its own: nothing beside it
        QTest::newRow("video") << ZvTest::Fixture("video_only.mp4") << 0;
        // a media without a picture keeps the list of the one before
        QTest::newRow("audio") << ZvTest::Fixture("audio.wav") << 1;
    }

    // A new media starts without the subtitle file of the media before.
    void subtitleNotCarriedOver()
    {
        QFETCH(QString, next);
        QFETCH(int, listed);
        QtAVMedia* m = Engine(0);
        const QString withSub = ZvTest::Fixture("sub/clip.mp4");
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(withSub, Options(withSub));
        QVERIFY(started.wait(10000));
        QTRY_VERIFY(!m->getVideoCurrentSubtitle().isEmpty());
        m->PlayMediaFile(next, Options(next));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 10000);
        QCOMPARE(m->GetMediaFilePath(), next);
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QCOMPARE(m->getVideoSubtitles().size(), listed);
    }

    void destroyWhilePlaying_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("playing") << false;
        QTest::newRow("replacement waiting") << true;
    }

    // The engine goes while playing: the player stops before the renderer is deleted. A
    // request still waiting for the old media's stop is dropped and never played.
    void destroyWhilePlaying()
    {
        QFETCH(bool, replacing);
        QtAVMedia* m = Engine();
        EngineLog log(m);
        QPointer<QWidget> widget = m->MediaWidget();
        widget->show();
        const QString clip = ZvTest::Fixture("clip.mp4");
        QVariantMap options = Options(clip);
        options.insert("hue", 7);
        m->PlayMediaFile(clip, options);
        QTRY_COMPARE_WITH_TIMEOUT(log.count("started"), 1, 10000);
        QTRY_VERIFY(m->mediaCurrentPos() > 100);
        if (replacing) {
            const QString other = ZvTest::Fixture("video_only.mp4");
            m->PlayMediaFile(other, Options(other));
            m->DestroyMedia();
            QVERIFY(widget.isNull());
            QCOMPARE(m->GetMediaFilePath(), clip);
            QCOMPARE(m->getPropertyInfoMap(), options);
            QTRY_COMPARE(log.count("stopped"), 1);
            QCoreApplication::processEvents();
            QCOMPARE(log.events, (QStringList{"started:clip.mp4", "stopped"}));
            QVERIFY(!m->isMediaPlaying());
        }
        m_media.reset();
        QVERIFY(widget.isNull());
    }

    // The host deletes the engine's widget (its child since the host took it into its tree)
    // and the engine goes later: the engine neither touches the deleted renderer nor keeps
    // handing it out, and its playback stops.
    void outlivesItsWidget()
    {
        auto* host = new QWidget;
        m_media = std::make_unique<QtAVMedia>();
        m_media->InitMedia(host, 0, false, 0);
        QtAVMedia* m = m_media.get();
        QVERIFY(m->MediaWidget());
        m->MediaWidget()->setParent(host);
        host->show();
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        const QString clip = ZvTest::Fixture("clip.mp4");
        m->PlayMediaFile(clip, Options(clip));
        QVERIFY(started.wait(10000));
        QTRY_VERIFY(m->mediaCurrentPos() > 100);
        delete host;
        QVERIFY(!m->MediaWidget());
        QCOMPARE(Player()->renderer(), nullptr);
        m->setMediaBrightness(10); // nothing to draw into: ignored
        m->DestroyMedia();
        QVERIFY(!m->isMediaPlaying());
        m->DestroyMedia();
        m_media.reset();
    }

    void rotatedPicture_data()
    {
        QTest::addColumn<int>("rotate");
        QTest::newRow("90") << 90;
        QTest::newRow("270") << 270;
    }

    // A clip stored sideways with a display matrix is reported, painted and captured upright;
    // the user's turns start from upright.
    void rotatedPicture()
    {
        QFETCH(int, rotate);
        const QString clip = MediaTest::RotatedClip(rotate);
        QVERIFY(!clip.isEmpty());
        QtAVMedia* m = Engine();
        QVERIFY(PausedAt(clip, 500));
        QCOMPARE(m->getVideoSize(), QSize(180, 320));
        QCOMPARE(m->getMediaInfoMap().value("video_resolution").toString(), QStringLiteral("180x320"));

        const QImage upright = MediaTest::ReferencePicture(clip, QSize(180, 320));
        QVERIFY(!upright.isNull());
        QtAV::VideoRenderer* renderer = Player()->renderer();
        // The picture in the 320x240 widget against the reference turned by the user's turn
        // (counter-clockwise degrees).
        auto check = [&](int userTurn, const QSize& size) {
            const QRect rect = renderer->videoRect();
            if (rect.size() != size)
                return QStringLiteral("shown at %1x%2").arg(rect.width()).arg(rect.height());
            const QImage expected = upright.transformed(QTransform().rotate(-userTurn))
                                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double diff = MediaTest::MeanDiff(Grab().copy(rect), expected);
            return diff < 8.0 ? QString() : QStringLiteral("turn %1 differs by %2").arg(userTurn).arg(diff);
        };
        QCOMPARE(check(0, QSize(135, 240)), QString());
        m->mediaRotateLeft();
        QCOMPARE(check(90, QSize(320, 180)), QString());
        m->mediaRotateLeft();
        QCOMPARE(check(180, QSize(135, 240)), QString());
        m->mediaRotateReset();
        m->mediaRotateRight();
        QCOMPARE(check(270, QSize(320, 180)), QString());
        m->mediaRotateReset();

        QTemporaryDir dir;
        QSignalSpy saved(m, &BaseMedia::SignalMediaCaptureSaved);
        m->captureVideoFrame(dir.path(), "snap", "png");
        QVERIFY(saved.wait(10000));
        const QImage snapshot(saved.first().at(0).toString());
        QCOMPARE(snapshot.size(), QSize(180, 320));
        const double diff = MediaTest::MeanDiff(snapshot, upright);
        QVERIFY2(diff < 4.0, QByteArray::number(diff));
    }
};

ZV_TEST_MAIN(TestQtAVMedia)
#include "tst_qtavmedia.moc"
