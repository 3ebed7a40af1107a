// The libVLC engine and the subtitle tracks of a media file: listed beside the files, chosen
// through the same list and shown from their checked text (libVLC never draws a text track of
// the media itself), restored from the media's options; a hostile default track is never
// drawn as it is and the memory stays bounded; libVLC draws with the fonts the media carries;
// a refused track is told and not kept as chosen.
#include "EmbeddedTestUtil.h"
#include "QtVlcMedia.h"
#include "TestSupport.h"
#include "VlcMediaPlayer.h"
#include "VlcVideo.h"
#include "VlcVideoSink.h"
#include "VlcWidgetVideo.h"

#include <QFileInfo>
#include <QPoint>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const int kWait = 15000;

} // namespace

class TestQtVlcMediaEmbedded : public QObject
{
    Q_OBJECT

    QWidget m_window;
    QtVlcMedia* m_engine = nullptr;
    QString m_two;

    VlcWidgetVideo* Widget() { return qobject_cast<VlcWidgetVideo*>(m_engine->MediaWidget()); }

    bool PlayKnown(const QString& path, const QVariantMap& more = {})
    {
        QSignalSpy known(m_engine, SIGNAL(SignalMediaVideoKnown()));
        m_engine->PlayMediaFile(path, EmbeddedTest::PlayOptions(path, more));
        return known.wait(kWait);
    }

    int Bright()
    {
        const QImage frame = Widget()->videoSink()->acquire();
        Widget()->videoSink()->release();
        return frame.isNull() ? -1 : EmbeddedTest::BrightInLowerHalf(frame);
    }

    QImage Frame()
    {
        return Widget()->videoSink()->grab(QSize(320, 240));
    }

    // The frame is the picture's own size (320x240), whatever the window's.
    bool BlockAt(const QPoint& at, Qt::GlobalColor colour) { return EmbeddedTest::BlockAt(Frame(), at, colour); }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
            qputenv("ZV_VLC_AOUT", "adummy");
        m_two = EmbeddedTest::TwoTracks();
        QVERIFY(!m_two.isEmpty());
        m_engine = new QtVlcMedia(this);
        m_engine->InitMedia(&m_window, 0, false, 0);
        QVERIFY(Widget());
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_engine->MediaWidget());
        m_window.resize(320, 240);
        m_window.show();
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
    }

    void listSelectShow()
    {
        QVERIFY(PlayKnown(m_two));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoSubtitles().size(), 2, kWait);
        const QVariantMap first = m_engine->getVideoSubtitles().at(0).toMap();
        const QVariantMap second = m_engine->getVideoSubtitles().at(1).toMap();
        QCOMPARE(first.value("path").toString(), QString("embedded:0"));
        QCOMPARE(first.value("title").toString(), QString("Signs"));
        QCOMPARE(second.value("path").toString(), QString("embedded:1"));
        QCOMPARE(second.value("language").toString(), QString("fre"));
        // libVLC chose none of them itself
        QCOMPARE(Widget()->mediaPlayer()->video()->subtitle(), -1);
        QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(Bright(), 0, kWait);

        m_engine->setMediaSubtitleFile("embedded:1");
        QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:1"));
        QCOMPARE(m_engine->getPropertyInfoMap().value("subtitle_select").toString(), QString("embedded:1"));
        QTRY_VERIFY_WITH_TIMEOUT(Bright() > 100, kWait);
        QVERIFY(Widget()->mediaPlayer()->video()->subtitle() >= 0);

        m_engine->setMediaSubtitleFile(QString());
        QTRY_COMPARE_WITH_TIMEOUT(Bright(), 0, kWait);
        QCOMPARE(Widget()->mediaPlayer()->video()->subtitle(), -1);
    }

    void restoredFromOptions()
    {
        QVERIFY(PlayKnown(m_two, {{"subtitle_select", "embedded:0"}}));
        QTRY_VERIFY_WITH_TIMEOUT(Bright() > 100, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoSubtitles().size(), 2, kWait);
        QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"));
        QVERIFY(PlayKnown(ZvTest::Fixture("clip.mp4")));
        QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());
    }

    // libVLC's own libass finds the fonts the media carries for the checked copy of its track
    // attached beside it: the script's font, which no system has, draws wide; without it the
    // system's font draws narrow, also right after a media that carried it.
    void attachedFontDraws()
    {
        const QString attached = EmbeddedTest::FontTrack(EmbeddedTest::Fonts::Attached);
        const QString none = EmbeddedTest::FontTrack(EmbeddedTest::Fonts::None);
        QVERIFY(!attached.isEmpty() && !none.isEmpty());
        // Only the dark picture of these tracks is measured: the media played before may still
        // be the newest picture for a moment, and its bright pixels reach the upper half.
        auto width = [this] {
            const QImage frame = Widget()->videoSink()->acquire();
            Widget()->videoSink()->release();
            if (frame.isNull() || EmbeddedTest::BrightInLowerHalf(frame.mirrored()) > 0)
                return -1;
            return EmbeddedTest::BrightWidthInLowerHalf(frame);
        };
        QVERIFY(PlayKnown(none));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(width() > 20, kWait);
        const int fallback = width();

        QVERIFY(PlayKnown(attached));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"), kWait);
        QTRY_VERIFY2_WITH_TIMEOUT(width() > fallback * 3 / 2, qPrintable(QString("%1 / %2").arg(width()).arg(fallback)),
                                  kWait);

        QVERIFY(PlayKnown(none));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"), kWait);
        QTRY_VERIFY2_WITH_TIMEOUT(width() > 20 && qAbs(width() - fallback) <= 2,
                                  qPrintable(QString("%1 / %2").arg(width()).arg(fallback)), kWait);

        // junk passing for fonts, more than the FFmpeg-based engine takes: the track is drawn
        // all the same (libVLC's libass takes every attachment, the font after them too)
        QVERIFY(PlayKnown(EmbeddedTest::FontTrack(EmbeddedTest::Fonts::JunkAndTooMany)));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(width() > 20, kWait);
        qInfo("drawn %d wide, %d with the system's font", width(), fallback);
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
        const QString media = EmbeddedTest::RefusedTrack();
        QVERIFY(!media.isEmpty());
        QSignalSpy refused(m_engine, SIGNAL(SignalMediaSubtitleRefused(QString, QString)));
        if (atStart) {
            QVERIFY(PlayKnown(media, {{"subtitle_select", "embedded:1"}}));
        } else {
            QVERIFY(PlayKnown(media));
            QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoSubtitles().size(), 2, kWait);
            m_engine->setMediaSubtitleFile("embedded:0");
            QTRY_VERIFY_WITH_TIMEOUT(Bright() > 100, kWait);
            m_engine->setMediaSubtitleFile("embedded:1");
            QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:1")); // chosen while it is read
        }
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), kWait * 2); // told once, maybe while it started
        QCOMPARE(refused.count(), 1);
        QCOMPARE(QFileInfo(refused.first().at(0).toString()).fileName(), QString("embedded_refused.2.ass"));
        const QVariantMap properties = m_engine->getPropertyInfoMap();
        if (atStart) {
            QVERIFY(!properties.contains("subtitle_select"));
            QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());
            QCOMPARE(Widget()->mediaPlayer()->video()->subtitle(), -1);
        } else {
            QCOMPARE(properties.value("subtitle_select").toString(), QString("embedded:0"));
            QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"));
            QVERIFY(Widget()->mediaPlayer()->video()->subtitle() >= 0);
            QVERIFY(Bright() > 100);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoSubtitles().size(), 2, kWait); // still listed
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
        // Blu-ray PGS on the DVD track's 720x480 canvas (drawn by libVLC alone: the other engine's test
        // has no row of it)
        QTest::newRow("pgs") << ZvTest::PictureSubtitleClip(QStringLiteral("pgs")) << "Disc" << "spa"
                             << QPoint(160, 205) << QPoint(160, 35);
    }

    // A picture track is listed with its title and language and drawn by libVLC when chosen:
    // the cue of the time shown after each seek, gone when switched off; it comes back with the
    // media's options.
    void pictureTrack()
    {
        QFETCH(QString, clip);
        QFETCH(QString, title);
        QFETCH(QString, language);
        QFETCH(QPoint, red);
        QFETCH(QPoint, green);
        QVERIFY(!clip.isEmpty());
        QVERIFY(PlayKnown(clip));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoSubtitles().size(), 1, kWait);
        const QVariantMap entry = m_engine->getVideoSubtitles().at(0).toMap();
        QCOMPARE(entry.value("path").toString(), QString("embedded:0"));
        QCOMPARE(entry.value("title").toString(), title);
        QCOMPARE(entry.value("language").toString(), language);
        QCOMPARE(entry.value("picture").toBool(), true);
        QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());

        // chosen, from the start again: red on the bottom, then green on the top
        m_engine->setMediaSubtitleFile("embedded:0");
        QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"));
        m_engine->seekMediaPos(0);
        QTRY_VERIFY_WITH_TIMEOUT(BlockAt(red, Qt::red), kWait);
        QVERIFY(!BlockAt(green, Qt::green));
        QTRY_VERIFY_WITH_TIMEOUT(BlockAt(green, Qt::green), kWait);
        QVERIFY(!BlockAt(red, Qt::red));

        // switched off: nothing while the red cue's time goes by again
        m_engine->setMediaSubtitleFile(QString());
        m_engine->seekMediaPos(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->mediaCurrentPos() >= 1000 && m_engine->mediaCurrentPos() < 1900, kWait);
        QVERIFY(!BlockAt(red, Qt::red));
        QCOMPARE(m_engine->getPropertyInfoMap().value("subtitle_select"), QVariant(QString()));

        // the choice comes back with the media's options
        QVERIFY(PlayKnown(clip, {{"subtitle_select", "embedded:0"}}));
        QTRY_VERIFY_WITH_TIMEOUT(BlockAt(red, Qt::red), kWait);
        QCOMPARE(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"));
        QVERIFY(PlayKnown(ZvTest::Fixture("clip.mp4")));
        QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());
    }

    // libVLC would draw the default track of 1,000 events at the largest sizes as it is (GBs);
    // it is shown from the guard's text instead, and the picture goes on.
    void hostileDefaultTrackBounded()
    {
        m_window.resize(1280, 720);
        const QString clip = SubtitleTest::HostileClip();
        QVERIFY(PlayKnown(clip));
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->mediaCurrentPos() >= 1500, 20000);
        const qint64 baseKb = SubtitleTest::PeakKb();

        // the subtitle tracks libVLC shows meanwhile, looked at every few milliseconds
        QSet<int> selected;
        QTimer sample;
        connect(&sample, &QTimer::timeout, this, [&] { selected.insert(Widget()->mediaPlayer()->video()->subtitle()); });
        sample.start(5);
        const QString media = EmbeddedTest::HostileDefaultTrack();
        QVERIFY(PlayKnown(media));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), QString("embedded:0"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->mediaCurrentPos() >= 2500, 20000);
        sample.stop();
        // the media's own track is listed first; the checked copy attached later is shown instead
        const QList<int> ids = Widget()->mediaPlayer()->video()->subtitles().keys();
        QVERIFY2(ids.size() >= 3, qPrintable(QString::number(ids.size()))); // off, the track, the copy
        QVERIFY(!selected.contains(ids.at(1)));
        QVERIFY(selected.contains(ids.last()));
        const qint64 grownMb = (SubtitleTest::PeakKb() - baseKb) / 1024;
        qInfo("peak %lld MB above normal playing", grownMb);
        QVERIFY2(grownMb < 500, qPrintable(QString::number(grownMb)));
        QVERIFY(!Widget()->videoSink()->acquire().isNull()); // the picture is there
        Widget()->videoSink()->release();

        // switched off for that media: libVLC shows no track of it at all
        selected.clear();
        sample.start(5);
        QVERIFY(PlayKnown(media, {{"subtitle_select", QString()}}));
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->mediaCurrentPos() >= 1500, 20000);
        sample.stop();
        QCOMPARE(selected, QSet<int>{-1});
        QVERIFY(m_engine->getVideoCurrentSubtitle().isEmpty());

        QVERIFY(PlayKnown(ZvTest::Fixture("clip.mp4"))); // the next file plays
        m_window.resize(320, 240);
    }
};

ZV_TEST_MAIN(TestQtVlcMediaEmbedded)
#include "tst_qtvlcmedia_embedded.moc"
