// The libVLC engine plays a clip with a hostile subtitle file of the same name beside it (made
// here): libVLC is given the sanitised copy, so the memory the player takes stays bounded and
// the next file plays. The ceiling is a generous robustness bound: libVLC given these files
// as they are takes gigabytes within seconds.
#include "QtVlcMedia.h"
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
        QTest::newRow("scale tags") << AssEvents(20, "{\\fscx99999\\fscy99999}@");
        QTest::newRow("huge font size and borders") << AssEvents(20, "{\\fs99999\\bord99999\\blur99999}@");
        QTest::newRow("long lines at the largest size") << AssEvents(20, "{\\q2\\fs288}" + QByteArray(3000, '@'));
    }

    void hostile()
    {
        QFETCH(QByteArray, content);
        const SubtitleTest::RowFiles files = SubtitleTest::FilesOfRow(m_dir, QStringLiteral("ass"));
        QVERIFY(QFile::copy(m_clip, files.media));
        QVERIFY(SubtitleTest::WriteFile(files.subtitle, content));
        QVERIFY(PlayTo(files.media, 2500));
        QCOMPARE(m_engine->getVideoCurrentSubtitle(), files.subtitle);
        const qint64 grownMb = (PeakKb() - m_baseKb) / 1024;
        qInfo("%s: peak %lld MB above normal playing", qPrintable(files.name), grownMb);
        QVERIFY2(grownMb < 500, qPrintable(QString::number(grownMb)));
        QVERIFY(PlayTo(m_clip, 500)); // the next file plays
    }
};

ZV_TEST_MAIN(TestQtVlcMediaHostileSubs)
#include "tst_qtvlcmedia_hostilesubs.moc"
