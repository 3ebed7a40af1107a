// The subtitle tracks of a media file: listed by title, language and kind, and a text track read
// out as the script or SubRip file it holds, checked as a file is; the fonts the media carries
// read with the tracks, bounded.
#include "EmbeddedSubtitles.h"
#include "EmbeddedTestUtil.h"
#include "KeyFrameReader.h"
#include "MediaInput.h"
#include "TestSupport.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
}
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

class TestEmbeddedSubtitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probe();
    void probeNothing_data();
    void probeNothing();
    void prepare_data();
    void prepare();
    void hostileTrackChecked();
    void extractorReportsLastRequest();
    void readPictures();
    void fontsRead_data();
    void fontsRead();
    void attachmentsLeftUnread_data();
    void attachmentsLeftUnread();
    void longReadsBesideTheGlobalPool();

private:
    QString m_two;
};

void TestEmbeddedSubtitles::initTestCase()
{
    m_two = EmbeddedTest::TwoTracks();
    QVERIFY(!m_two.isEmpty());
}

void TestEmbeddedSubtitles::probe()
{
    const QList<EmbeddedSubtitles::Track> tracks = EmbeddedSubtitles::Probe(m_two);
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks[0].number, 0);
    QCOMPARE(tracks[0].title, QString("Signs"));
    QCOMPARE(tracks[0].language, QString("eng"));
    QCOMPARE(tracks[0].codec, QString("ass"));
    QVERIFY(!tracks[0].picture);
    QVERIFY(!tracks[0].isDefault);
    QCOMPARE(tracks[1].number, 1);
    QCOMPARE(tracks[1].title, QString("Dialogue"));
    QCOMPARE(tracks[1].language, QString("fre"));
    QCOMPARE(tracks[1].codec, QString("subrip"));
    // the same through a file: URL
    QCOMPARE(EmbeddedSubtitles::Probe(QUrl::fromLocalFile(m_two).toString()).size(), 2);
    const QList<EmbeddedSubtitles::Track> hostile = EmbeddedSubtitles::Probe(EmbeddedTest::HostileDefaultTrack());
    QCOMPARE(hostile.size(), 1);
    QVERIFY(hostile[0].isDefault);
    QVERIFY(hostile[0].title.isEmpty());
}

void TestEmbeddedSubtitles::probeNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no subtitle tracks") << ZvTest::Fixture("clip.mp4");
    QTest::newRow("not media") << ZvTest::Fixture("corrupt.mp4");
    QTest::newRow("missing") << ZvTest::Fixture("no-such-file.mkv");
    QTest::newRow("a URL") << "http://127.0.0.1:9/film.mkv";
    QTest::newRow("empty") << "";
}

void TestEmbeddedSubtitles::probeNothing()
{
    QFETCH(QString, path);
    QVERIFY(EmbeddedSubtitles::Probe(path).isEmpty());
    QVERIFY(!EmbeddedSubtitles::Prepare(path, 0).ok());
}

void TestEmbeddedSubtitles::prepare_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("expected"); // a line of the text the engines are given
    QTest::newRow("ass track as a script") << 0 << "ass"
                                           << QByteArray("Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,"
                                                         "{\\fs40\\c&H00FFFF&}FIRST");
    QTest::newRow("subrip track as a file") << 1 << "srt" << QByteArray("00:00:00,000 --> 00:00:05,000\nSECOND SECOND");
}

void TestEmbeddedSubtitles::prepare()
{
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, expected);
    const SubtitleSource::Prepared p = EmbeddedSubtitles::Prepare(m_two, number);
    QVERIFY2(p.ok(), qPrintable(p.reason));
    QVERIFY(!p.refused);
    QCOMPARE(p.suffix, suffix);
    QCOMPARE(QFileInfo(p.path).fileName(), QString("embedded_two_tracks.%1.%2").arg(number + 1).arg(suffix));
    QVERIFY2(p.text.contains(expected), p.text.constData());
    if (suffix == "ass") // the script's own head and style come with it
        QVERIFY(p.text.startsWith(SubtitleTest::kAssHead));
    // a track that is not there, and one asked for with a cancelled read
    QVERIFY(!EmbeddedSubtitles::Prepare(m_two, 2).ok());
    QVERIFY(!EmbeddedSubtitles::Prepare(m_two, number, [] { return true; }).ok());
}

// The 1,000 events reach the engines only as the guard lets a file of them through.
void TestEmbeddedSubtitles::hostileTrackChecked()
{
    const QString media = EmbeddedTest::HostileDefaultTrack();
    const SubtitleSource::Prepared p = EmbeddedSubtitles::Prepare(media, 0);
    const QByteArray asFile = SubtitleTest::AssEvents(1000, "{\\fs300\\bord108\\blur54}@@@@");
    QString reason;
    const QByteArray guarded = SubtitleGuard::Sanitise(asFile, "ass", &reason);
    QCOMPARE(p.refused, guarded.isEmpty() && !reason.isEmpty());
    QCOMPARE(p.text, guarded);
}

void TestEmbeddedSubtitles::extractorReportsLastRequest()
{
    EmbeddedSubtitles::Extractor extractor;
    QSignalSpy probed(&extractor, &EmbeddedSubtitles::Extractor::Probed);
    QSignalSpy prepared(&extractor, &EmbeddedSubtitles::Extractor::Prepared);
    extractor.StartProbe(m_two);
    QVERIFY(probed.wait(10000));
    QCOMPARE(extractor.probedPath(), m_two);
    QCOMPARE(extractor.tracks().size(), 2);

    // Every read the extractor started has ended once none of its watchers is left: only
    // then is the count of results final.
    const auto allEnded = [&extractor] { return extractor.findChildren<QObject*>().isEmpty(); };
    extractor.Request(m_two, 0);
    extractor.Request(m_two, 1); // replaces the first
    QCOMPARE(extractor.pending(), QString("embedded:1"));
    QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 20000);
    QCOMPARE(prepared.count(), 1); // the replaced read ended too, and is not told
    QCOMPARE(prepared.first().at(1).toString(), QString("embedded:1"));
    QVERIFY(extractor.pending().isEmpty());

    extractor.Request(m_two, 0);
    extractor.Cancel();
    QVERIFY(extractor.pending().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 20000);
    QCOMPARE(prepared.count(), 1);
}

void TestEmbeddedSubtitles::fontsRead_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<int>("count");     // fonts read
    QTest::addColumn<bool>("ourFont"); // the attached font among them, byte for byte
    QTest::newRow("a font attached") << EmbeddedTest::FontTrack(EmbeddedTest::Fonts::Attached) << 1 << true;
    QTest::newRow("no attachments") << EmbeddedTest::FontTrack(EmbeddedTest::Fonts::None) << 0 << false;
    // the junk without a font's first bytes is passed over, the font after the bound too
    QTest::newRow("junk and more fonts than the bound")
        << EmbeddedTest::FontTrack(EmbeddedTest::Fonts::JunkAndTooMany) << SubtitleLimits::kMaxAttachedFonts << false;
    QTest::newRow("a collection, and one of more fonts than the bound")
        << EmbeddedTest::FontTrack(EmbeddedTest::Fonts::Collections) << 1 << false;
    QTest::newRow("not local") << "http://127.0.0.1:9/film.mkv" << 0 << false;
}

// The fonts a media carries are read with its tracks when asked for, bounded; the tracks are
// listed as without them.
void TestEmbeddedSubtitles::fontsRead()
{
    QFETCH(QString, media);
    QFETCH(int, count);
    QFETCH(bool, ourFont);
    QList<QtAV::AttachedFont> fonts{{"stale", "x"}};
    const QList<EmbeddedSubtitles::Track> tracks = EmbeddedSubtitles::Probe(media, &fonts);
    QCOMPARE(tracks.size(), EmbeddedSubtitles::Probe(media).size());
    QCOMPARE(fonts.size(), count);
    QFile file(EmbeddedTest::AttachedFont());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray font = file.readAll();
    bool found = false;
    for (const QtAV::AttachedFont& f : qAsConst(fonts)) {
        QVERIFY(f.data.startsWith(QByteArray("\x00\x01\x00\x00", 4))
                || f.data.startsWith(QByteArray("ttcf\x00\x01\x00\x00\x00\x00\x00\x02", 12)));
        found = found || (f.data == font && f.name == QLatin1String("zv_attached_mono.ttf"));
    }
    QCOMPARE(found, ourFont);

    // the reader of an engine hands them over with the tracks, when asked to read them
    EmbeddedSubtitles::Extractor extractor;
    QSignalSpy probed(&extractor, &EmbeddedSubtitles::Extractor::Probed);
    for (const bool read : {false, true}) {
        if (media.startsWith(QLatin1String("http")))
            break;
        extractor.setReadFonts(read);
        extractor.StartProbe(media);
        QVERIFY(extractor.fonts().isEmpty()); // those of the media before are gone at once
        QVERIFY(probed.wait(10000));
        QCOMPARE(extractor.fonts().size(), read ? count : 0);
    }
}

void TestEmbeddedSubtitles::attachmentsLeftUnread_data()
{
    QTest::addColumn<bool>("fonts");        // opened to read the fonts
    QTest::addColumn<int>("attachments");   // attachment streams the reader is given
    QTest::addColumn<qint64>("maxBytesRead"); // by the open, at most
    const qint64 large = EmbeddedTest::kLargeAttachmentBytes;
    QTest::newRow("the player's open, a track's read") << false << 0 << qint64(4 * 1024 * 1024);
    // our font and two of the large ones fit the bound, the third is not read
    QTest::newRow("the fonts' read") << true << 3 << 2 * large + 4 * 1024 * 1024;
}

// The attachments of a media that no reader of it uses are never read: a large one costs an open
// neither time nor memory. A cover picture is read as ever.
void TestEmbeddedSubtitles::attachmentsLeftUnread()
{
    QFETCH(bool, fonts);
    QFETCH(int, attachments);
    QFETCH(qint64, maxBytesRead);
    const QString media = EmbeddedTest::LargeAttachments();
    QVERIFY(!media.isEmpty());
    QtAV::MediaInput in;
    QtAV::MediaInput::OpenOptions options;
    if (fonts)
        options.attachments = QtAV::AttachmentUse::PicturesAndFonts;
    QCOMPARE(in.open(media, options), 0);
    const AVFormatContext* fmt = in.format();
    int attached = 0;
    int covers = 0;
    int subtitles = 0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        attached += st->codecpar->codec_type == AVMEDIA_TYPE_ATTACHMENT;
        covers += (st->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
        subtitles += st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE;
    }
    QCOMPARE(attached, attachments);
    QCOMPARE(covers, 1);
    QCOMPARE(subtitles, 1);
    QVERIFY2(fmt->pb->bytes_read <= maxBytesRead, qPrintable(QString::number(fmt->pb->bytes_read)));

    // the media reads as ever: its track, and the fonts within the bounds
    QList<QtAV::AttachedFont> read;
    QCOMPARE(EmbeddedSubtitles::Probe(media, fonts ? &read : nullptr).size(), 1);
    QCOMPARE(read.size(), fonts ? 3 : 0);
    if (fonts)
        QCOMPARE(read.first().name, QString("zv_attached_mono.ttf"));
    const SubtitleSource::Prepared track = EmbeddedSubtitles::Prepare(media, 0);
    QVERIFY2(track.ok(), qPrintable(track.reason));
    QVERIFY(track.text.contains("iiiiii"));
}

// A track's read and a key frame's read go on while every thread of Qt's global pool is taken
// (a machine of few cores, where the pool has one or two): they have threads of their own.
void TestEmbeddedSubtitles::longReadsBesideTheGlobalPool()
{
    QThreadPool* global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    global->setMaxThreadCount(1);
    QSemaphore release;
    global->start([&release] { release.acquire(); });
    auto restore = qScopeGuard([&] {
        release.release();
        global->waitForDone();
        global->setMaxThreadCount(threads);
    });

    EmbeddedSubtitles::Extractor extractor;
    QSignalSpy prepared(&extractor, &EmbeddedSubtitles::Extractor::Prepared);
    extractor.Request(m_two, 0);
    QVERIFY(prepared.wait(20000));
    QVERIFY(prepared.first().at(2).value<SubtitleSource::Prepared>().ok());

    QImage picture;
    QtAV::KeyFrameReader reader(this, [&](quint64, const QtAV::KeyFrameReader::Picture& read) { picture = read.image; });
    reader.request(m_two, 1000, QSize(160, 120));
    QTRY_VERIFY_WITH_TIMEOUT(!picture.isNull(), 20000);
    QCOMPARE(picture.size(), QSize(160, 120));
}

// A picture track is listed as one and read out as its packets with their times; a text track
// is not read that way, and the reader that draws pictures is given either kind.
void TestEmbeddedSubtitles::readPictures()
{
    const QString dvd = ZvTest::PictureSubtitleClip(QStringLiteral("dvd"));
    QVERIFY(!dvd.isEmpty());
    const QList<EmbeddedSubtitles::Track> tracks = EmbeddedSubtitles::Probe(dvd);
    QCOMPARE(tracks.size(), 1);
    QVERIFY(tracks[0].picture);
    QCOMPARE(tracks[0].codec, QString("dvd_subtitle"));

    SubtitleSource::Prepared status;
    const auto track = EmbeddedSubtitles::ReadPictures(dvd, 0, &status);
    QVERIFY2(track, qPrintable(status.reason));
    QVERIFY(status.ok());
    QCOMPARE(QFileInfo(status.path).fileName(), QFileInfo(dvd).completeBaseName() + ".1.sup");
    QCOMPARE(track->canvas, QSize(720, 480));
    QCOMPARE(int(track->packets.size()), 2);
    QVERIFY(qAbs(track->packets[0].ms - 500) < 100);
    QVERIFY(qAbs(track->packets[1].ms - 2500) < 100);
    QCOMPARE(track->packets[0].durationMs, qint64(1500));
    // a transport stream's cues count from its first time stamp (1.4 s), as the player's time does
    const QString ts = ZvTest::PictureSubtitleClip(QStringLiteral("dvb"), QStringLiteral("ts"));
    const auto broadcast = EmbeddedSubtitles::ReadPictures(ts, 0, &status);
    QVERIFY2(broadcast, qPrintable(status.reason));
    QVERIFY2(qAbs(broadcast->packets[0].ms - 500) < 100, qPrintable(QString::number(broadcast->packets[0].ms)));
    QVERIFY(!EmbeddedSubtitles::ReadPictures(m_two, 0, &status));
    QVERIFY(!status.refused);
    QVERIFY(!EmbeddedSubtitles::Prepare(dvd, 0).ok());

    EmbeddedSubtitles::Extractor extractor;
    QSignalSpy pictures(&extractor, &EmbeddedSubtitles::Extractor::PicturesPrepared);
    QSignalSpy prepared(&extractor, &EmbeddedSubtitles::Extractor::Prepared);
    extractor.RequestTrack(dvd, 0);
    QCOMPARE(extractor.pending(), QString("embedded:0"));
    QVERIFY(pictures.wait(10000));
    QVERIFY(pictures.first().at(2).value<std::shared_ptr<const QtAV::PictureTrack>>());
    extractor.RequestTrack(m_two, 1);
    QVERIFY(prepared.wait(10000));
    QVERIFY(prepared.first().at(2).value<SubtitleSource::Prepared>().ok());
    QCOMPARE(pictures.count(), 1);
}

ZV_TEST_MAIN(TestEmbeddedSubtitles)
#include "tst_embeddedsubtitles.moc"
