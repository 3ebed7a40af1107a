// The libVLC engine plays a clip with a hostile subtitle file of the same name beside it (made
// here): libVLC is given the sanitised copy, so the memory the player takes stays bounded and
// the next file plays. The ceiling is a generous robustness bound: libVLC given these files
// as they are takes gigabytes within seconds.
#include "QtVlcMedia.h"
#include "SubtitleSource.h"
#include "SubtitleTestUtil.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using SubtitleTest::AssEvents;
using SubtitleTest::PeakKb;

QVariantMap Video(const QString& path)
{
    return QVariantMap{{"path", path}, {"is_video", true}};
}

} // namespace

class TestQtVlcMediaHostileSubs : public QObject
{
    Q_OBJECT

    QWidget m_window;
    QtVlcMedia* m_engine = nullptr;
    QTemporaryDir m_dir;
    QString m_clip;
    qint64 m_baseKb = 0;

    bool PlayTo(const QString& path, qint64 ms)
    {
        QSignalSpy started(m_engine, SIGNAL(SignalMediaStarted()));
        m_engine->PlayMediaFile(path, Video(path));
        if (!started.wait(20000))
            return false;
        return QTest::qWaitFor([&] { return m_engine->mediaCurrentPos() >= ms; }, 20000);
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet("ZV_VLC_AOUT"))
            qputenv("ZV_VLC_AOUT", "adummy");
        QVERIFY(m_dir.isValid());
        m_clip = SubtitleTest::HostileClip();
        QVERIFY(!m_clip.isEmpty());
        m_engine = new QtVlcMedia(this);
        m_engine->InitMedia(&m_window, 0, false, 0);
        QVERIFY(m_engine->MediaWidget());
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_engine->MediaWidget());
        m_window.resize(1280, 720);
        m_window.show();
        QVERIFY(PlayTo(m_clip, 1500)); // normal playing: the bound is measured from there
        m_baseKb = PeakKb();
        QVERIFY(m_baseKb > 0);
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("shown");
        QTest::newRow("scale tags") << AssEvents(20, "{\\fscx99999\\fscy99999}@") << "ass" << true;
        QTest::newRow("huge font size and borders") << AssEvents(20, "{\\fs99999\\bord99999\\blur99999}@") << "ass"
                                                    << true;
        QTest::newRow("long lines at the largest size")
            << AssEvents(20, "{\\q2\\fs288}" + QByteArray(3000, '@')) << "ass" << true;
        for (const SubtitleTest::HostileShape& shape : SubtitleTest::HostileShapes())
            QTest::newRow(shape.name) << shape.content << shape.suffix << shape.shown;
    }

    void hostile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, suffix);
        QFETCH(bool, shown);
        const SubtitleTest::RowFiles files = SubtitleTest::FilesOfRow(m_dir, suffix);
        QVERIFY(QFile::copy(m_clip, files.media));
        QVERIFY(SubtitleTest::WriteFile(files.subtitle, content));
        content.clear();
        QSignalSpy refused(m_engine, SIGNAL(SignalMediaSubtitleRefused(QString, QString)));
        QVERIFY(PlayTo(files.media, 2500));
        // a large file is prepared away from the window thread and attached (or refused) then
        if (shown)
            QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), files.subtitle, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 20000);
        const qint64 at = m_engine->mediaCurrentPos();
        QVERIFY(QTest::qWaitFor([&] { return m_engine->mediaCurrentPos() >= at + 1000; }, 20000)); // drawn a while
        const qint64 grownMb = (PeakKb() - m_baseKb) / 1024;
        qInfo("%s: peak %lld MB above normal playing", qPrintable(files.name), grownMb);
        QVERIFY2(grownMb < 500, qPrintable(QString::number(grownMb)));
        QVERIFY(PlayTo(m_clip, 500)); // the next file plays
    }

    void ordinary_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray karaoke = SubtitleTest::kAssHead;
        for (int layer = 0; layer < 3; ++layer) {
            for (int k = 0; k < 40; ++k)
                karaoke += "Dialogue: " + QByteArray::number(layer) + ",0:00:00.00,0:00:08.00,Default,,0,0,0,,{\\an7\\pos("
                    + QByteArray::number(5 + k * 9) + ",20)\\k" + QByteArray::number(10 + k) + "\\bord3}ka\n";
        }
        karaoke += "Dialogue: 0,0:00:00.00,0:00:08.00,Default,,0,0,0,,{\\an5\\pos(192,150)\\frz-12\\fax0.15"
                   "\\t(0,2000,\\frx30)\\bord30}Welcome to the Tokyo Metropolitan Central Library\n"
                   "Dialogue: 0,0:00:00.00,0:00:08.00,Default,,0,0,0,,{\\an8}\\N\\N\\N\\N\\N\\N\\N\\N\\NLow line\n";
        QTest::newRow("karaoke and signs") << karaoke;
    }

    // An ordinary script reaches libVLC byte for byte: the copy it reads is the file itself
    // behind a byte-order mark.
    void ordinary()
    {
        QFETCH(QByteArray, content);
        const SubtitleTest::RowFiles files = SubtitleTest::FilesOfRow(m_dir, QStringLiteral("ass"));
        QVERIFY(QFile::copy(m_clip, files.media));
        QVERIFY(SubtitleTest::WriteFile(files.subtitle, content));
        QVERIFY(PlayTo(files.media, 1500));
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->getVideoCurrentSubtitle(), files.subtitle, 20000);
        QFile copy(SubtitleSource::WriteCopy(SubtitleSource::Prepare(files.subtitle)));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("\xEF\xBB\xBF") + content);
        QVERIFY(PlayTo(m_clip, 500));
    }
};

ZV_TEST_MAIN(TestQtVlcMediaHostileSubs)
#include "tst_qtvlcmedia_hostilesubs.moc"
