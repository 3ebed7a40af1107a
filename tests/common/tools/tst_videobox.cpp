#include "BaseMedia.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "ZvHandleSlider.h"
#include "ZvRangeSlider.h"

#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>

using namespace ToolTest;

namespace {

QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("video60.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=60", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10"});
}

// A clip whose container states no length (written to a pipe, so no header is rewritten).
QString ClipWithoutLength()
{
    const QString path = ZvTest::TempHome() + QStringLiteral("/nolength.mkv");
    if (QFile::exists(path))
        return path;
    QByteArray data;
    if (ZvTest::Run(QStringLiteral("ffmpeg"),
                    {"-hide_banner", "-loglevel", "error", "-nostdin", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=25:duration=4", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                     "yuv420p", "-f", "matroska", "pipe:1"},
                    &data) != 0)
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(data);
    return path;
}

} // namespace

class TestVideoBox : public QObject
{
    Q_OBJECT
private slots:
    void initialRange_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<qint64>("startPos");
        QTest::addColumn<qint64>("rangeStart");
        QTest::addColumn<qint64>("rangeEnd");
        QTest::newRow("span near the end") << qint64(5000) << qint64(58000) << qint64(55000) << qint64(60000);
        QTest::newRow("span from the start") << qint64(5000) << qint64(0) << qint64(0) << qint64(5000);
        QTest::newRow("span from the player") << qint64(5000) << qint64(12000) << qint64(12000) << qint64(17000);
        QTest::newRow("whole media") << qint64(0) << qint64(0) << qint64(0) << qint64(60000);
    }
    void initialRange()
    {
        QFETCH(qint64, span);
        QFETCH(qint64, startPos);
        QFETCH(qint64, rangeStart);
        QFETCH(qint64, rangeEnd);
        const QString clip = LongClip();
        QVERIFY(!clip.isEmpty());
        VideoBox box;
        box.resize(480, 400);
        box.show();
        box.SetSliderType(VideoBox::Slider_Range);
        box.SetDefaultTrimSpan(span);
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(clip, startPos);
        QVERIFY(facts.wait(10000));
        const QVariantMap map = facts.at(0).at(0).toMap();
        QCOMPARE(map.value("trim_start_ms").toLongLong(), rangeStart);
        QCOMPARE(map.value("trim_end_ms").toLongLong(), rangeEnd);
        QCOMPARE(map.value("is_video").toBool(), true);
        QCOMPARE(map.value("video_size").toSize(), QSize(160, 120));
        QCOMPARE(map.value("file_path").toString(), clip);
        QCOMPARE(box.ui().rangeSlider->GetSliderMinPos(), rangeStart);
        QCOMPARE(box.ui().rangeSlider->GetSliderMaxPos(), rangeEnd);
        QCOMPARE(box.currentPage(), int(VideoBox::Page_Video));
        QVERIFY(box.ui().captureButton->isVisible());
        QCOMPARE(box.ui().lengthLabel->text(), QStringLiteral("00:01:00"));
        // The preview stops on its first frame, or where the player was.
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        if (startPos > 0)
            QTRY_VERIFY(qAbs(box.engine()->mediaCurrentPos() - startPos) < 1000);
        else
            QVERIFY(box.engine()->mediaCurrentPos() < 2000);
    }

    // Playing up to the end of the range pauses there; play at the end replays the range.
    void endOfRange()
    {
        VideoBox box;
        box.resize(480, 400);
        box.show();
        box.SetSliderType(VideoBox::Slider_Range);
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(ZvTest::Fixture(QStringLiteral("clip.mp4")), 0);
        QVERIFY(facts.wait(10000));
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        box.SlotEndTimeChanged(QTime(0, 0, 2));
        QCOMPARE(box.ui().rangeSlider->GetSliderMaxPos(), qint64(2000));
        QCOMPARE(box.ui().rangeSlider->GetSliderCurrentPos(), qint64(2000));
        QTRY_VERIFY(box.engine()->mediaCurrentPos() > 1500);

        // At the end: play starts again from the range's start, then stops before its end.
        box.ui().playButton->click();
        QTRY_VERIFY(box.ui().playButton->isChecked() && box.engine()->mediaCurrentPos() < 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!box.ui().playButton->isChecked(), 5000);
        const qint64 stopped = box.engine()->mediaCurrentPos();
        QVERIFY2(stopped >= 900 && stopped < 2600, qPrintable(QString::number(stopped)));
    }

    // Without a known length there is no range end to stop at.
    void unknownLength()
    {
        const QString clip = ClipWithoutLength();
        QVERIFY(!clip.isEmpty());
        VideoBox box;
        box.resize(480, 400);
        box.show();
        box.SetSliderType(VideoBox::Slider_Range);
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(clip, 0);
        QVERIFY(facts.wait(10000));
        if (box.engine()->mediaStopPos() > 0)
            QSKIP("the engine found a length for the stream");
        QCOMPARE(facts.at(0).at(0).toMap().value("trim_end_ms").toLongLong(), qint64(-1));
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        box.ui().playButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(box.engine()->mediaCurrentPos() > 1500, 8000);
        QVERIFY(box.ui().playButton->isChecked());
    }

    void audioAndVideoOnly()
    {
        VideoBox box;
        box.show();
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(ZvTest::Fixture(QStringLiteral("audio.mp3")), 0);
        QVERIFY(facts.wait(10000));
        QCOMPARE(box.currentPage(), int(VideoBox::Page_Audio));
        QVERIFY(!box.ui().captureButton->isVisible());
        QCOMPARE(facts.at(0).at(0).toMap().value("is_video").toBool(), false);

        VideoBox videoOnly;
        videoOnly.SetVideoOnly(true);
        QString shown;
        AnswerNextBox(QMessageBox::Ok, &shown);
        videoOnly.OpenMediaFile(ZvTest::Fixture(QStringLiteral("audio.mp3")), 0);
        QVERIFY2(shown.contains(QLatin1String("Unsupported file format")), qPrintable(shown));
        QVERIFY(!videoOnly.engine()->isReady());
    }

    void volumeAndShortcuts()
    {
        QWidget owner;
        VideoBox box(&owner);
        for (int i = 0; i < 11; ++i)
            box.SlotVolumeDown();
        QCOMPARE(box.ui().volumeSlider->value(), 0);
        QVERIFY(box.ui().volumeButton->isChecked());
        box.SlotVolumeUp();
        QCOMPARE(box.ui().volumeSlider->value(), 5);
        QVERIFY(!box.ui().volumeButton->isChecked());

        box.RegisterShortcut(&owner, {{"start_pause", "Space"}, {"play_forward", "Right"}, {"volume_down", "Down"}});
        QList<QShortcut*> shortcuts = owner.findChildren<QShortcut*>();
        QCOMPARE(shortcuts.size(), 5);
        QStringList keys;
        for (QShortcut* s : shortcuts)
            keys << s->key().toString();
        QCOMPARE(keys, QStringList({"Space", "Right", "", "", "Down"}));
        // Bound again, the same shortcuts take the new keys.
        box.RegisterShortcut(&owner, {{"volume_up", "Up"}});
        QCOMPARE(owner.findChildren<QShortcut*>().size(), 5);
        QCOMPARE(owner.findChildren<QShortcut*>().at(3)->key().toString(), QStringLiteral("Up"));
        QCOMPARE(owner.findChildren<QShortcut*>().at(0)->key().toString(), QString());
    }

    void openDialog()
    {
        VideoBox box;
        QStringList filters = box.OpenFilters();
        QCOMPARE(filters.size(), 12);
        QVERIFY(filters.first().startsWith(QLatin1String("All Media (*.asf *.avi")));
        QVERIFY(filters.at(10).startsWith(QLatin1String("Audio Formats (*.aac")));
        QCOMPARE(filters.last(), QStringLiteral("All Files (*)"));
        box.SetVideoOnly(true);
        filters = box.OpenFilters();
        QCOMPARE(filters.size(), 11);
        QVERIFY(!filters.join(QString()).contains(QLatin1String("Audio Formats")));

        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QDir(desktop).removeRecursively();
        QCOMPARE(VideoBox::OpenStartFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(desktop));
        QCOMPARE(VideoBox::OpenStartFolder(), desktop);
    }
};

ZV_TEST_MAIN(TestVideoBox)
#include "tst_videobox.moc"
