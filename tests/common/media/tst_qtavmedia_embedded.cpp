// The FFmpeg-based engine and the subtitle tracks of a media file: listed beside the files,
// chosen through the same list, drawn from their checked text, restored from the media's
// options; a hostile default track stays bounded as a file does; the fonts the media carries
// are drawn with, bounded; a refused track is told and not kept as chosen.
#include "EmbeddedTestUtil.h"
#include "QtAV.h"
#include "QtAVMedia.h"
#include "SubtitleFilter.h"
#include "SubtitleLimits.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QWidget>

class TestQtAVMediaEmbedded : public QObject
{
    Q_OBJECT

    std::unique_ptr<QtAVMedia> m_media;
    QString m_two;

    QtAVMedia* Engine()
    {
        m_media = std::make_unique<QtAVMedia>();
        m_media->InitMedia(nullptr, 0, false, 0);
        if (m_media->MediaWidget())
            m_media->MediaWidget()->resize(320, 240);
        return m_media.get();
    }

    QtAV::AVPlayer* Player() { return m_media->findChild<QtAV::AVPlayer*>(); }

    bool PausedAt(const QString& path, qint64 ms, const QVariantMap& more = {})
    {
        QSignalSpy known(m_media.get(), &BaseMedia::SignalMediaVideoKnown);
        m_media->PlayMediaFile(path, EmbeddedTest::PlayOptions(path, more));
        if (!known.wait(10000))
            return false;
        m_media->PauseMediaPlay(true);
        QSignalSpy sought(Player(), &QtAV::AVPlayer::seekFinished);
        m_media->seekMediaPos(ms);
        return sought.wait(10000);
    }

    bool SeekTo(qint64 ms)
    {
        QSignalSpy sought(Player(), &QtAV::AVPlayer::seekFinished);
        m_media->seekMediaPos(ms);
        return sought.wait(10000);
    }

    QImage Grab() { return m_media->MediaWidget()->grab().toImage(); }

    int RedPixels()
    {
        const QImage image = Grab();
        int n = 0;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4)
                n += EmbeddedTest::BlockAt(image, QPoint(x, y), Qt::red) ? 16 : 0;
        }
        return n;
    }

    int Bright() { return EmbeddedTest::BrightInLowerHalf(m_media->MediaWidget()->grab().toImage()); }

private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        m_two = EmbeddedTest::TwoTracks();
        QVERIFY(!m_two.isEmpty());
    }

    void cleanup() { m_media.reset(); }

    void listSelectShow()
    {
        QtAVMedia* m = Engine();
        QVERIFY(PausedAt(m_two, 1000));
        QTRY_COMPARE(m->getVideoSubtitles().size(), 2);
        const QVariantMap first = m->getVideoSubtitles().at(0).toMap();
        const QVariantMap second = m->getVideoSubtitles().at(1).toMap();
        QCOMPARE(first.value("path").toString(), QString("embedded:0"));
        QCOMPARE(first.value("title").toString(), QString("Signs"));
        QCOMPARE(first.value("language").toString(), QString("eng"));
        QCOMPARE(second.value("path").toString(), QString("embedded:1"));
        QCOMPARE(second.value("title").toString(), QString("Dialogue"));
        // neither is flagged as default: nothing is drawn
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QCOMPARE(Bright(), 0);

        QSignalSpy loaded(m, &BaseMedia::SignalMediaSubtitleLoaded);
        m->setMediaSubtitleFile("embedded:1");
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1")); // chosen while it is read
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select").toString(), QString("embedded:1"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1"));
        // the subtitle is drawn off the window thread: the picture shows it once drawn
        QTRY_VERIFY2(Bright() > 100, "no subtitle on the picture");
        const int second1 = Bright();

        m->setMediaSubtitleFile("embedded:0");
        QVERIFY(loaded.wait(10000));
        QTRY_VERIFY(Bright() > 100 && Bright() != second1);

        m->setMediaSubtitleFile(QString());
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QTRY_COMPARE(Bright(), 0);
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select"), QVariant(QString()));
    }

    void restoredFromOptions_data()
    {
        QTest::addColumn<bool>("sideCar");
        QTest::newRow("alone") << false;
        QTest::newRow("beside a subtitle file of its name") << true;
    }

    // The track chosen before comes back with the media's options, and a media played next
    // does not keep it. It is read out of the media from the start, and the list built when the
    // picture is known keeps it rather than the subtitle file found beside the media.
    void restoredFromOptions()
    {
        QFETCH(bool, sideCar);
        QString media = m_two;
        QTemporaryDir dir;
        if (sideCar) {
            QVERIFY(dir.isValid());
            media = dir.filePath(QStringLiteral("two.mkv"));
            QVERIFY(QFile::copy(m_two, media));
            QFile srt(dir.filePath(QStringLiteral("two.srt")));
            QVERIFY(srt.open(QIODevice::WriteOnly));
            srt.write("1\n00:00:00,000 --> 00:00:05,000\nBESIDE\n\n");
        }
        QtAVMedia* m = Engine();
        QSignalSpy known(m, &BaseMedia::SignalMediaVideoKnown);
        m->PlayMediaFile(media, EmbeddedTest::PlayOptions(media, {{"subtitle_select", "embedded:1"}}));
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1")); // read while it starts
        QVERIFY(known.wait(10000));
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1")); // kept by the list
        m->PauseMediaPlay(true);
        QVERIFY(SeekTo(1000));
        QTRY_COMPARE(m->getVideoSubtitles().size(), sideCar ? 3 : 2);
        QTRY_VERIFY(Bright() > 100);
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1"));
        QVERIFY(PausedAt(ZvTest::Fixture("clip.mp4"), 500));
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QVERIFY(m->getVideoSubtitles().isEmpty());
    }

    // The fonts a media carries reach libass: its script's font, which no system has, draws
    // wide; without it, or with it only beyond the bound behind junk, the system's font draws
    // narrow. The fonts of one media are not found for the next.
    void attachedFontDraws()
    {
        QtAVMedia* m = Engine();
        const QString attached = EmbeddedTest::FontTrack(EmbeddedTest::Fonts::Attached);
        const QString none = EmbeddedTest::FontTrack(EmbeddedTest::Fonts::None);
        const QString junk = EmbeddedTest::FontTrack(EmbeddedTest::Fonts::JunkAndTooMany);
        QVERIFY(!attached.isEmpty() && !none.isEmpty() && !junk.isEmpty());
        auto width = [this] { return EmbeddedTest::BrightWidthInLowerHalf(m_media->MediaWidget()->grab().toImage()); };

        QVERIFY(PausedAt(none, 1000));
        QTRY_COMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
        QTRY_VERIFY(width() > 20);
        const int fallback = width();
        QVERIFY(m->findChild<QtAV::SubtitleFilter*>()->fonts().isEmpty());

        QVERIFY(PausedAt(attached, 1000));
        QTRY_COMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
        QTRY_VERIFY2(width() > fallback * 3 / 2, qPrintable(QString("%1 / %2").arg(width()).arg(fallback)));

        for (const QString& media : {none, junk}) {
            QVERIFY(PausedAt(media, 1000));
            // the default track is known when the media's tracks and fonts are read
            QTRY_COMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
            QTRY_VERIFY2(qAbs(width() - fallback) <= 2, qPrintable(QString("%1 / %2").arg(width()).arg(fallback)));
        }
        QCOMPARE(m->findChild<QtAV::SubtitleFilter*>()->fonts().size(), SubtitleLimits::kMaxAttachedFonts);
    }

    void refusedTrackNotChosen_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("chosen over a track shown") << false;
        QTest::newRow("restored with the media") << true;
    }

    // A track refused for what it holds is told as a file is, and does not become the media's
    // choice: the subtitle shown before stays, and stays chosen (none at the media's start).
    void refusedTrackNotChosen()
    {
        QFETCH(bool, atStart);
        QtAVMedia* m = Engine();
        const QString media = EmbeddedTest::RefusedTrack();
        QVERIFY(!media.isEmpty());
        QSignalSpy refused(m, &BaseMedia::SignalMediaSubtitleRefused);
        if (atStart) {
            QVERIFY(PausedAt(media, 1000, {{"subtitle_select", "embedded:1"}}));
        } else {
            QVERIFY(PausedAt(media, 1000));
            QTRY_COMPARE(m->getVideoSubtitles().size(), 2);
            m->setMediaSubtitleFile("embedded:0");
            QTRY_VERIFY(Bright() > 100);
            m->setMediaSubtitleFile("embedded:1");
            QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:1")); // chosen while it is read
        }
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 20000); // told once, maybe while it started
        QCOMPARE(refused.count(), 1);
        QCOMPARE(QFileInfo(refused.first().at(0).toString()).fileName(), QString("embedded_refused.2.ass"));
        const QVariantMap properties = m->getPropertyInfoMap();
        if (atStart) {
            QVERIFY(!properties.contains("subtitle_select"));
            QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
            QCOMPARE(Bright(), 0);
        } else {
            QCOMPARE(properties.value("subtitle_select").toString(), QString("embedded:0"));
            QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
            QVERIFY(Bright() > 100);
        }
        QTRY_COMPARE(m->getVideoSubtitles().size(), 2); // still listed
    }

    void pictureTrack_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("green");
        for (const EmbeddedTest::PictureClip& c : EmbeddedTest::PictureClips()) {
            QTest::newRow(qPrintable(c.kind)) << ZvTest::PictureSubtitleClip(c.kind) << c.title << c.language << c.red
                                              << c.green;
        }
    }

    // A picture track is listed with its title and language, drawn from its canvas onto the
    // picture when chosen, the cue of the time shown after each seek, and gone when switched off.
    void pictureTrack()
    {
        QFETCH(QString, clip);
        QFETCH(QString, title);
        QFETCH(QString, language);
        QFETCH(QPoint, red);
        QFETCH(QPoint, green);
        QVERIFY(!clip.isEmpty());
        QtAVMedia* m = Engine();
        QVERIFY(PausedAt(clip, 1000));
        QTRY_COMPARE(m->getVideoSubtitles().size(), 1);
        const QVariantMap entry = m->getVideoSubtitles().at(0).toMap();
        QCOMPARE(entry.value("path").toString(), QString("embedded:0"));
        QCOMPARE(entry.value("title").toString(), title);
        QCOMPARE(entry.value("language").toString(), language);
        QCOMPARE(entry.value("picture").toBool(), true);
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QVERIFY(!EmbeddedTest::BlockAt(Grab(), red, Qt::red));

        QSignalSpy loaded(m, &BaseMedia::SignalMediaSubtitleLoaded);
        m->setMediaSubtitleFile("embedded:0");
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
        QTRY_VERIFY2(EmbeddedTest::BlockAt(Grab(), red, Qt::red), "no red block at the bottom");
        QVERIFY(!EmbeddedTest::BlockAt(Grab(), green, Qt::green));

        QVERIFY(SeekTo(3000));
        QTRY_VERIFY2(EmbeddedTest::BlockAt(Grab(), green, Qt::green), "no green block at the top");
        QVERIFY(!EmbeddedTest::BlockAt(Grab(), red, Qt::red));
        QVERIFY(SeekTo(2200)); // between the cues
        QTRY_VERIFY(!EmbeddedTest::BlockAt(Grab(), green, Qt::green));
        QVERIFY(!EmbeddedTest::BlockAt(Grab(), red, Qt::red));

        QVERIFY(SeekTo(1000));
        QTRY_VERIFY(EmbeddedTest::BlockAt(Grab(), red, Qt::red));
        // a file chosen instead takes its place
        const QString file = ZvTest::Fixture("sub/clip.srt");
        m->setMediaSubtitleFile(file);
        QTRY_COMPARE(m->getVideoCurrentSubtitle(), file);
        QTRY_VERIFY(!EmbeddedTest::BlockAt(Grab(), red, Qt::red));
        m->setMediaSubtitleFile("embedded:0");
        QTRY_VERIFY(EmbeddedTest::BlockAt(Grab(), red, Qt::red));
        m->setMediaSubtitleFile(QString());
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
        QTRY_VERIFY(!EmbeddedTest::BlockAt(Grab(), red, Qt::red));
        QCOMPARE(m->getPropertyInfoMap().value("subtitle_select"), QVariant(QString()));
    }

    // The picture track chosen before comes back with the media's options.
    void pictureTrackRestored()
    {
        const EmbeddedTest::PictureClip dvd = EmbeddedTest::PictureClips().at(0);
        const QString clip = ZvTest::PictureSubtitleClip(dvd.kind);
        QtAVMedia* m = Engine();
        QVERIFY(PausedAt(clip, 1000, {{"subtitle_select", "embedded:0"}}));
        QTRY_VERIFY(EmbeddedTest::BlockAt(Grab(), dvd.red, Qt::red));
        QCOMPARE(m->getVideoCurrentSubtitle(), QString("embedded:0"));
        QCOMPARE(m->getVideoSubtitles().size(), 1);
        QVERIFY(PausedAt(ZvTest::Fixture("clip.mp4"), 500));
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
    }

    // A cue of 250 large rectangles, many far off its canvas, lasting for hours: drawn within
    // the bounds, the memory stays low and the next file plays.
    void hostilePictureTrackBounded()
    {
        const QString clip = ZvTest::PictureSubtitleClip(QStringLiteral("hostile"));
        QVERIFY(!clip.isEmpty());
        QtAVMedia* m = Engine();
        m->MediaWidget()->resize(1280, 960);
        m->MediaWidget()->show();
        QVERIFY(PausedAt(ZvTest::Fixture("clip.mp4"), 500));
        m->MediaWidget()->grab();
        const qint64 baseKb = SubtitleTest::PeakKb();
        QVERIFY(PausedAt(clip, 1000, {{"subtitle_select", "embedded:0"}}));
        // the cue's rectangles take a while to draw on a busy machine
        QTRY_VERIFY_WITH_TIMEOUT(RedPixels() > 10000, 20000);
        QVERIFY(SeekTo(6500));
        QTRY_VERIFY_WITH_TIMEOUT(RedPixels() > 10000, 20000); // still on
        const qint64 grownMb = (SubtitleTest::PeakKb() - baseKb) / 1024;
        qInfo("peak %lld MB above normal playing", grownMb);
        QVERIFY2(grownMb < 200, qPrintable(QString::number(grownMb)));
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(ZvTest::Fixture("clip.mp4"), EmbeddedTest::PlayOptions(ZvTest::Fixture("clip.mp4")));
        QVERIFY(started.wait(10000));
        QVERIFY(m->getVideoCurrentSubtitle().isEmpty());
    }

    // The default track of 1,000 events at the largest sizes is shown as the guard lets a file
    // of them through: the memory stays bounded and the window answers.
    void hostileDefaultTrackBounded()
    {
        QtAVMedia* m = Engine();
        m->MediaWidget()->resize(1280, 720);
        m->MediaWidget()->show();
        const QString clip = SubtitleTest::HostileClip();
        QSignalSpy known(m, &BaseMedia::SignalMediaVideoKnown);
        m->PlayMediaFile(clip, EmbeddedTest::PlayOptions(clip));
        QVERIFY(known.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() >= 1500, 20000);
        const qint64 baseKb = SubtitleTest::PeakKb();

        const QString media = EmbeddedTest::HostileDefaultTrack();
        m->PlayMediaFile(media, EmbeddedTest::PlayOptions(media));
        QTRY_COMPARE_WITH_TIMEOUT(m->getVideoCurrentSubtitle(), QString("embedded:0"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m->mediaCurrentPos() >= 2500, 20000);
        m->MediaWidget()->grab(); // drawn at least once on this thread too
        const qint64 grownMb = (SubtitleTest::PeakKb() - baseKb) / 1024;
        qInfo("peak %lld MB above normal playing", grownMb);
        QVERIFY2(grownMb < 500, qPrintable(QString::number(grownMb)));
        QSignalSpy started(m, &BaseMedia::SignalMediaStarted);
        m->PlayMediaFile(ZvTest::Fixture("clip.mp4"), EmbeddedTest::PlayOptions(ZvTest::Fixture("clip.mp4")));
        QVERIFY(started.wait(10000)); // the next file plays
    }
};

ZV_TEST_MAIN(TestQtAVMediaEmbedded)
#include "tst_qtavmedia_embedded.moc"
