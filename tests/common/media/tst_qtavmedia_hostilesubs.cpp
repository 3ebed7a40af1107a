// The FFmpeg-based engine plays a clip with a hostile subtitle file of the same name beside it
// (made here): the memory it takes stays bounded, the window thread keeps answering while the
// subtitle is drawn, and the next file plays. Shapes the renderer reads differently from a
// naive reader (exponents, blanks, header keys it ignores, start times it takes as 0) are
// bounded too, and a file that is not text is refused. Ceilings are generous robustness bounds, not
// speed checks: without the guards these files take gigabytes and stop the window for minutes.
#include "QtAVMedia.h"
#include "SubtitleSource.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

using SubtitleTest::AssEvents;
using SubtitleTest::PeakKb;

QByteArray SrtCues(int count, int stepMs, const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const int from = i * stepMs;
        const int to = from + 20000;
        const auto time = [](int ms) {
            return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
                .toLatin1();
        };
        out += QByteArray::number(i + 1) + "\n" + time(from) + " --> " + time(to) + "\n" + text + "\n\n";
    }
    return out;
}

const char kBadBytes[] = "bad \xff\xfe\xc3\x28 and nul \0 here";

QVariantMap Options(const QString& path)
{
    return QVariantMap{{"path", path}, {"is_video", true}};
}

} // namespace

class TestQtAVMediaHostileSubs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QtAVMedia> m_media;
    QTemporaryDir m_dir;
    QString m_clip;
    qint64 m_baseKb = 0;

    bool PlayTo(const QString& path, qint64 ms)
    {
        QSignalSpy started(m_media.get(), &BaseMedia::SignalMediaStarted);
        m_media->PlayMediaFile(path, Options(path));
        if (!started.wait(20000))
            return false;
        return QTest::qWaitFor([&] { return m_media->mediaCurrentPos() >= ms; }, 20000);
    }

    // Draws the picture (and the subtitle over it) at several sizes, as a resized window does.
    void DrawAtSizes()
    {
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160), QSize(640, 360)}) {
            m_media->MediaWidget()->resize(size);
            m_media->MediaWidget()->repaint();
            QCoreApplication::processEvents(); // the timer ticks between the drawings
        }
        m_media->MediaWidget()->resize(1280, 720);
    }

private slots:
    void initTestCase()
    {
        qputenv("ZV_AUDIO_OUTPUT", "null");
        QVERIFY(m_dir.isValid());
        m_clip = SubtitleTest::HostileClip();
        QVERIFY(!m_clip.isEmpty());
        m_media = std::make_unique<QtAVMedia>();
        m_media->InitMedia(nullptr, 0, false, 0);
        QVERIFY(m_media->MediaWidget());
        m_media->MediaWidget()->resize(1280, 720);
        m_media->MediaWidget()->show();
        // Normal playing first, at the same sizes: the bound is measured from there.
        QVERIFY(PlayTo(m_clip, 1000));
        DrawAtSizes();
        m_media->StopMediaPlay();
        m_baseKb = PeakKb();
        QVERIFY(m_baseKb > 0);
    }

    void cleanupTestCase() { m_media.reset(); }

    void hostile_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("shown");
        QTest::newRow("scale tags") << "ass" << AssEvents(20, "{\\fscx99999\\fscy99999}@") << true;
        QTest::newRow("scale tags, large font") << "ass" << AssEvents(20, "{\\fs288\\fscx400\\fscy400\\bord20\\blur20}@")
                                                << true;
        QTest::newRow("huge font size") << "ass" << AssEvents(20, "{\\fs99999}@") << true;
        QTest::newRow("long lines at the largest size")
            << "ass" << AssEvents(20, "{\\q2\\fs288}" + QByteArray(400, '@')) << true;
        QTest::newRow("10 MB line") << "srt" << SrtCues(1, 0, QByteArray(10 * 1024 * 1024, 'w')) << true;
        QTest::newRow("100,000 cues") << "srt" << SrtCues(100000, 1, "cue") << true;
        QTest::newRow("deep override nesting")
            << "ass" << AssEvents(20, "{" + QByteArray("\\t(").repeated(3000) + "}@@@") << true;
        QTest::newRow("invalid UTF-8 and NUL bytes")
            << "srt" << SrtCues(40, 0, QByteArray(kBadBytes, sizeof(kBadBytes) - 1)) << true;
        for (const SubtitleTest::HostileShape& shape : SubtitleTest::HostileShapes())
            QTest::newRow(shape.name) << shape.suffix << shape.content << shape.shown;
    }

    void hostile()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, content);
        QFETCH(bool, shown);
        const SubtitleTest::RowFiles files = SubtitleTest::FilesOfRow(m_dir, suffix);
        QVERIFY(QFile::copy(m_clip, files.media));
        QVERIFY(SubtitleTest::WriteFile(files.subtitle, content));
        content.clear();

        // The window thread's answer: the longest gap between ticks of a 20 ms timer.
        QElapsedTimer gap;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            longest = std::max(longest, gap.restart());
        });
        gap.start();
        tick.start();

        QSignalSpy refused(m_media.get(), &BaseMedia::SignalMediaSubtitleRefused);
        QVERIFY(PlayTo(files.media, 1500));
        // a large file is prepared away from the window thread and attached (or refused) then
        if (shown)
            QTRY_COMPARE_WITH_TIMEOUT(m_media->getVideoCurrentSubtitle(), files.subtitle, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 20000);
        QCOMPARE(m_media->getVideoCurrentSubtitle(), shown ? files.subtitle : QString());
        DrawAtSizes();
        // Playing goes on.
        const qint64 drawnAt = m_media->mediaCurrentPos();
        QVERIFY2(QTest::qWaitFor([&] { return m_media->mediaCurrentPos() >= drawnAt + 500; }, 20000),
                 qPrintable(QStringLiteral("at %1 ms, from %2 ms").arg(m_media->mediaCurrentPos()).arg(drawnAt)));
        tick.stop();
        const qint64 grownMb = (PeakKb() - m_baseKb) / 1024;
        qInfo("%s: peak %lld MB above normal playing, longest wait of the window thread %lld ms",
              qPrintable(files.name), grownMb, longest);
        QVERIFY2(grownMb < 500, qPrintable(QString::number(grownMb)));
        QVERIFY2(longest < 5000, qPrintable(QString::number(longest)));

        // The next file plays.
        QVERIFY(PlayTo(m_clip, 500));
        m_media->StopMediaPlay();
    }

    // A large file is prepared away from the window thread; its result attaches only to the
    // choice and the media it was asked for: a newer choice or a newer media drops it.
    void staleResultDropped()
    {
        const QString big = m_dir.filePath(QStringLiteral("big.ass"));
        QVERIFY(SubtitleTest::WriteFile(big, AssEvents(8000, "an ordinary line of dialogue @")));
        QVERIFY(QFileInfo(big).size() > SubtitleSource::kPrepareAtOnceBytes);
        const auto settle = [] {
            QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
            for (int k = 0; k < 3; ++k)
                QCoreApplication::processEvents();
        };
        QVERIFY(PlayTo(m_clip, 300));
        // asked for, and then switched off before it was ready
        m_media->setMediaSubtitleFile(big);
        m_media->setMediaSubtitleFile(QString());
        settle();
        QCOMPARE(m_media->getVideoCurrentSubtitle(), QString());
        // asked for, and then another media played (the file is unchanged: prepared again)
        QVERIFY(SubtitleTest::WriteFile(big, AssEvents(8001, "an ordinary line of dialogue @")));
        m_media->setMediaSubtitleFile(big);
        m_media->PlayMediaFile(m_clip, Options(m_clip));
        settle();
        QVERIFY(m_media->getVideoCurrentSubtitle() != big);
        // asked for and left alone: it attaches
        QVERIFY(PlayTo(m_clip, 300));
        QVERIFY(SubtitleTest::WriteFile(big, AssEvents(8002, "an ordinary line of dialogue @")));
        m_media->setMediaSubtitleFile(big);
        QTRY_COMPARE_WITH_TIMEOUT(m_media->getVideoCurrentSubtitle(), big, 20000);
        m_media->StopMediaPlay();
    }
};

ZV_TEST_MAIN(TestQtAVMediaHostileSubs)
#include "tst_qtavmedia_hostilesubs.moc"
