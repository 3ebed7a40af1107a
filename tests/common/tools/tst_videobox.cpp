/*
 * Tests the video preview by playing real clips and working its buttons, sliders and slots as a
 * user would. The helpers make clips with known properties, open them in a range-slider box and
 * wait for the engine, because opening, seeking and pausing finish later than the call that starts
 * them. The tests then compare three views of one position: the engine, the slider handles and the
 * signals sent to the tools. A spy or connection has to be in place before a file is opened, or
 * the first media facts could be missed.
 */
#include "BaseMedia.h"
#include "EditMediaTool.h"
#include "GifMediaTool.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "ZvHandleSlider.h"
#include "ZvLineEdits.h"
#include "ZvRangeSlider.h"
#include "ZvTipWidget.h"

#include <QImage>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace ToolTest;

namespace {

// Sixty seconds without sound. At 10 fps, -g 10 puts a key frame at least once a second, so a seek
// that lands on a key frame stays close to the tolerance the tests allow.
QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("video60.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=60", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10"});
}

// A clip whose container states no length (written to a pipe, so no header is rewritten).
QString ClipWithoutLength()
{
    // The clip is kept in the test home and made once; later calls find the file and return its
    // path.
    const QString path = ZvTest::TempHome() + QStringLiteral("/nolength.mkv");
    if (QFile::exists(path))
        return path;
    QByteArray data;
    // ffmpeg cannot seek back in a pipe to fill in the length once it is known, which is why the
    // data is gathered in memory and written to the file here.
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

// Opens a file in a range-slider preview and waits until it stands paused on its first frame.
bool OpenPaused(VideoBox* box, const QString& path)
{
    box->resize(480, 400);
    box->show();
    // The slider type is set before opening, so that the range is laid out when the media facts
    // arrive.
    box->SetSliderType(VideoBox::Slider_Range);
    // The spy exists before the file is opened, so a signal sent early is counted as well.
    QSignalSpy facts(box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
    box->OpenMediaFile(path, 0);
    // Two waits in order: up to 10 s for the media facts, then up to 5 s for the play button to
    // come up as the preview pauses. If either runs out the result is false.
    return facts.wait(10000) && QTest::qWaitFor([box] { return !box->ui().playButton->isChecked(); }, 5000);
}

// True once the engine and the range slider's current handle stand within a second of ms.
bool StandsAt(VideoBox* box, qint64 ms)
{
    // Polls because a seek ends some time after the call. Both positions must agree, so a handle
    // that moved while the engine stayed behind does not pass.
    return QTest::qWaitFor(
        [box, ms] {
            return qAbs(box->engine()->mediaCurrentPos() - ms) < 1000
                   && qAbs(box->ui().rangeSlider->GetSliderCurrentPos() - ms) < 1000;
        },
        5000);
}

// Types as a user would: the old text is cleared, the new one entered, and Return commits it.
// Minutes and seconds are split by a colon, so 0:12 means 12 s and 9:00 nine minutes; a lone 5
// means 5 s.
void TypeTime(ZvWidgets::ZvTimeBox* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The tests reach into the box through ui() for its widgets and engine() for the player. Playback
// runs on the event loop, so states that need time are polled with the QTRY macros, while plain
// compares follow calls that take effect at once.
class TestVideoBox : public QObject
{
    Q_OBJECT
private slots:
    // The facts line under the preview shows only what the engine knows: no "0 kbps" for a
    // stream whose container states no rate, no sound line for a file without sound, no video
    // line for a sound file.
    void factsLine_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("videoLine");
        QTest::addColumn<bool>("audioLine");
        // Matroska often states no bit rate for a stream, which makes this the row where a zero
        // rate could slip into the line.
        QTest::newRow("MKV with AAC") << ZvTest::MakeFixture(
            QStringLiteral("facts_aac.mkv"),
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
             "aac", "-shortest"}) << true << true;
        QTest::newRow("video without sound") << LongClip() << true << false;
        QTest::newRow("MP3") << ZvTest::MakeFixture(QStringLiteral("facts_sound.mp3"),
                                                    {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a",
                                                     "libmp3lame", "-b:a", "128k"})
                             << false << true;
    }
    void factsLine()
    {
        QFETCH(QString, clip);
        QFETCH(bool, videoLine);
        QFETCH(bool, audioLine);
        QVERIFY(!clip.isEmpty());
        VideoBox box;
        QVERIFY(OpenPaused(&box, clip));
        // The separator between facts includes its blanks; trimmed, it is the bare dot that a
        // missing first or last fact would leave at an edge.
        const QString dot = QStringLiteral(" \u00B7 ");
        const QStringList zeros{QStringLiteral("0 kbps"), QStringLiteral("0 Hz"), QStringLiteral("0 fps")};
        for (QLabel* line : {box.ui().videoLabel, box.ui().audioLabel}) {
            const QString text = line->text();
            // A fact left out must take its separator with it, so the line may not begin or end
            // with a dot or hold two in a row.
            QVERIFY2(!text.contains(dot + dot.trimmed()) && !text.startsWith(dot.trimmed())
                         && !text.endsWith(dot.trimmed()) && !text.contains(dot + dot),
                     qPrintable(text));
            // A part fails if it is one of the known zeros or begins with a zero and a blank,
            // whatever its unit. A part such as 10 fps passes, as its zero is not at the front.
            for (const QString& part : text.split(dot, Qt::SkipEmptyParts))
                QVERIFY2(!zeros.contains(part) && !part.startsWith(QLatin1String("0 ")), qPrintable(text));
        }
        // Label and icon must appear and vanish together, or an icon would stand beside an empty
        // line.
        QCOMPARE(box.ui().videoLabel->isVisible(), videoLine);
        QCOMPARE(box.ui().videoIcon->isVisible(), videoLine);
        QCOMPARE(box.ui().audioLabel->isVisible(), audioLine);
        QCOMPARE(box.ui().audioIcon->isVisible(), audioLine);
        // The text is checked apart from the visibility, so that a hidden label does not keep the
        // facts of a file opened before.
        QCOMPARE(box.ui().videoLabel->text().isEmpty(), !videoLine);
        QCOMPARE(box.ui().audioLabel->text().isEmpty(), !audioLine);
        if (audioLine)
            QVERIFY2(box.ui().audioLabel->text().contains(QLatin1String(" Hz")), qPrintable(box.ui().audioLabel->text()));
    }

    void initialRange_data()
    {
        QTest::addColumn<qint64>("span");
        QTest::addColumn<qint64>("startPos");
        QTest::addColumn<qint64>("rangeStart");
        QTest::addColumn<qint64>("rangeEnd");
        // 58000 + 5000 would reach past the 60000 ms of the clip. The range keeps its length and
        // moves back, so it starts at 55000, before the player's position.
        QTest::newRow("span near the end") << qint64(5000) << qint64(58000) << qint64(55000) << qint64(60000);
        QTest::newRow("span from the start") << qint64(5000) << qint64(0) << qint64(0) << qint64(5000);
        QTest::newRow("span from the player") << qint64(5000) << qint64(12000) << qint64(12000) << qint64(17000);
        // A span of 0 stands for no default span, and the range covers the whole media.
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
        // Set before opening, because the first range is worked out while the file opens and goes
        // out with the media facts.
        box.SetDefaultTrimSpan(span);
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(clip, startPos);
        QVERIFY(facts.wait(10000));
        // The first signal must carry the finished range already, since a tool fills its boxes
        // from this map.
        const QVariantMap map = facts.at(0).at(0).toMap();
        QCOMPARE(map.value("trim_start_ms").toLongLong(), rangeStart);
        QCOMPARE(map.value("trim_end_ms").toLongLong(), rangeEnd);
        QCOMPARE(map.value("is_video").toBool(), true);
        QCOMPARE(map.value("video_size").toSize(), QSize(160, 120));
        QCOMPARE(map.value("file_path").toString(), clip);
        // The slider must show the same range that was sent to the tool, otherwise the two would
        // start out apart.
        QCOMPARE(box.ui().rangeSlider->GetSliderMinPos(), rangeStart);
        QCOMPARE(box.ui().rangeSlider->GetSliderMaxPos(), rangeEnd);
        QCOMPARE(box.currentPage(), int(VideoBox::Page_Video));
        QVERIFY(box.ui().captureButton->isVisible());
        QCOMPARE(box.ui().lengthLabel->text(), QStringLiteral("00:01:00"));
        // The preview stops on its first frame, or where the player was.
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        // The engine goes to the player's position and not to the start of the range: in the first
        // row it stands near 58000 while the range begins at 55000.
        if (startPos > 0)
            QTRY_VERIFY(qAbs(box.engine()->mediaCurrentPos() - startPos) < 1000);
        else
            QVERIFY(box.engine()->mediaCurrentPos() < 2000);
    }

    // An export started while the file is still opening has the machine to itself: the preview
    // pauses on opening and seeks to where the player was only once the export has ended.
    void exportHoldsTheOpening()
    {
        const QString clip = LongClip();
        QVERIFY(!clip.isEmpty());
        VideoBox box;
        box.resize(480, 400);
        box.show();
        box.SetSliderType(VideoBox::Slider_Range);
        box.SetDefaultTrimSpan(5000);
        QSignalSpy facts(&box, SIGNAL(SignalMediaProperty(const QVariantMap&)));
        box.OpenMediaFile(clip, 12000);
        // The hold comes right after the call to open and before the facts arrive, so the opening
        // itself runs under it.
        box.HoldForExport(true);
        QVERIFY(facts.wait(10000));
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        // A position still near the start shows that the seek to 12000 was put off and not done.
        QVERIFY(box.engine()->mediaCurrentPos() < 2000);
        // Letting go carries out the seek that was put off. The preview must stay paused after it,
        // as the check below confirms.
        box.HoldForExport(false);
        QTRY_VERIFY(qAbs(box.engine()->mediaCurrentPos() - 12000) < 1000);
        QVERIFY(!box.ui().playButton->isChecked());
        // Held once open, a playing preview pauses.
        box.ui().playButton->click();
        QTRY_VERIFY(box.ui().playButton->isChecked());
        box.HoldForExport(true);
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        // The position is noted while paused. If release started playback again, the button would
        // show it, and the position could run on by more than the 500 ms allowed below.
        const qint64 held = box.engine()->mediaCurrentPos();
        box.HoldForExport(false);
        QVERIFY(!box.ui().playButton->isChecked());
        QVERIFY(box.engine()->mediaCurrentPos() - held < 500);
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
        // Calls the slot a time box is wired to. It moves the end handle, takes the current handle
        // along and seeks the engine there, all to 2000 ms.
        box.SlotEndTimeChanged(QTime(0, 0, 2));
        QCOMPARE(box.ui().rangeSlider->GetSliderMaxPos(), qint64(2000));
        QCOMPARE(box.ui().rangeSlider->GetSliderCurrentPos(), qint64(2000));
        // The seek has to be done before play is clicked, or the click would not find the preview
        // at the end of its range.
        QTRY_VERIFY(box.engine()->mediaCurrentPos() > 1500);

        // At the end: play starts again from the range's start, then stops before its end.
        box.ui().playButton->click();
        // Both conditions are asked together, since playing on from the end would also leave the
        // button checked. A position below 1000 shows the jump back to the range's start.
        QTRY_VERIFY(box.ui().playButton->isChecked() && box.engine()->mediaCurrentPos() < 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!box.ui().playButton->isChecked(), 5000);
        const qint64 stopped = box.engine()->mediaCurrentPos();
        // The window is wide because the pause depends on when the position is next looked at. The
        // lower bound rules out a stop right after the start, the upper one playing on to the end
        // of the clip.
        QVERIFY2(stopped >= 900 && stopped < 2600, qPrintable(QString::number(stopped)));
    }

    // Forward and backward jump five seconds, held to the media; the handles follow.
    void forwardAndBackward()
    {
        VideoBox box;
        QVERIFY(OpenPaused(&box, LongClip()));
        box.ui().forwardButton->click();
        // Waits until the jump has settled before the next click, since that one counts on from
        // the position reached.
        QVERIFY(StandsAt(&box, 5000));
        box.ui().forwardButton->click();
        QVERIFY(StandsAt(&box, 10000));
        QCOMPARE(box.ui().posLabel->text(), QStringLiteral("00:00:10"));
        box.ui().backwardButton->click();
        QVERIFY(StandsAt(&box, 5000));
        // Two jumps back from 5 s would lead to -5 s; the second is held at 0.
        box.ui().backwardButton->click();
        box.ui().backwardButton->click();
        QVERIFY(StandsAt(&box, 0));
        QVERIFY(!box.ui().playButton->isChecked());
    }

    // Releasing a handle of the range seeks there; the range's ends go to the tool.
    void rangeHandleRelease()
    {
        VideoBox box;
        QVERIFY(OpenPaused(&box, LongClip()));
        ZvWidgets::ZvRangeSlider* range = box.ui().rangeSlider;
        // Watches what goes to the tool: the start, the end and the media's length, all in
        // milliseconds.
        QSignalSpy trim(&box, SIGNAL(SignalTrimPosChanged(const int&, const int&, const int&)));
        // Setting the position stands in for the drag and the emitted signal for letting go, which
        // is what makes the preview seek and report.
        range->SetSliderMinPos(20000);
        emit range->SignalMinHanderReleased();
        QVERIFY(StandsAt(&box, 20000));
        range->SetSliderMaxPos(30000);
        emit range->SignalMaxHanderReleased();
        QVERIFY(StandsAt(&box, 30000));
        range->SetSliderCurrentPos(25000);
        emit range->SignalPosHanderReleased();
        QVERIFY(StandsAt(&box, 25000));
        // The two releases of the range's ends were reported. The release of the position handle
        // changes no end and so adds nothing.
        QCOMPARE(trim.count(), 2);
        const QList<QVariant> last = trim.last();
        // One millisecond is allowed for positions that pass through the slider.
        QVERIFY(qAbs(last.at(0).toInt() - 20000) <= 1);
        QVERIFY(qAbs(last.at(1).toInt() - 30000) <= 1);
        QCOMPARE(last.at(2).toInt(), int(box.engine()->mediaStopPos()));

        // An end let go of just before the start (the handles meet on the bar) ends at the start.
        range->SetSliderMaxPos(19990);
        emit range->SignalMaxHanderReleased();
        QCOMPARE(trim.last().at(1).toInt(), trim.last().at(0).toInt());
        QCOMPARE(range->GetSliderMaxPos(), range->GetSliderMinPos());
        // The same from the other side: a start let go of at 20010, past the end, falls back to
        // the end.
        range->SetSliderMinPos(20010);
        emit range->SignalMinHanderReleased();
        QCOMPARE(trim.last().at(0).toInt(), trim.last().at(1).toInt());
    }

    // A snapshot of the shown frame lands in the chosen folder under the file's name; a tip
    // tells where. Nothing is taken while nothing is open.
    void snapshot()
    {
        QTemporaryDir dir;
        VideoBox box;
        box.SetCaptureOption(dir.path(), QStringLiteral("png"));
        // Clicked before a file is open. The folder is checked after the opening below, which
        // gives a wrongly taken snapshot time to appear.
        box.SlotClickedCapture();
        QVERIFY(OpenPaused(&box, ZvTest::Fixture(QStringLiteral("clip.mp4"))));
        QCOMPARE(Entries(dir.path()), QStringList());
        box.ui().captureButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(Entries(dir.path()).size(), 1, 10000);
        const QString name = Entries(dir.path()).first();
        // The name begins with the clip's name without its suffix, and the ending follows the
        // format set in SetCaptureOption.
        QVERIFY2(name.startsWith(QLatin1String("clip_Snapshot_")) && name.endsWith(QLatin1String(".png")),
                 qPrintable(name));
        // the file is listed as soon as its writer opens it: it is read once written
        QTRY_VERIFY(!QImage(dir.path() + QLatin1Char('/') + name).isNull());
        // The tip is looked up by type among the box's children and may appear a little later than
        // the file.
        QTRY_VERIFY(box.findChild<ZvWidgets::ZvTipWidget*>());
    }

    // The trim tool's time boxes, typed, stepped and wheeled, move the range and the preview,
    // held to the media and to each other.
    void timeBoxesMoveTheRange()
    {
        // Goes round the whole loop between tool and preview: a time box signals its new time, the
        // box's slot moves the slider and seeks, and trim positions from the box go back to the
        // tool.
        VideoBox box;
        EditMediaTool tool;
        // Wired as the tools window wires them.
        connect(&box, &VideoBox::SignalMediaProperty, &tool, &EditMediaTool::SetMediaProperty);
        connect(&box, &VideoBox::SignalTrimPosChanged, &tool, &EditMediaTool::UpdateTrimPos);
        connect(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)), &box, SLOT(SlotStartTimeChanged(const QTime&)));
        connect(&tool, SIGNAL(SignalEndTimeChanged(const QTime&)), &box, SLOT(SlotEndTimeChanged(const QTime&)));
        // Opened after the wiring, so that the tool receives the media facts and sets its boxes to
        // the clip's length.
        QVERIFY(OpenPaused(&box, LongClip()));
        ZvWidgets::ZvRangeSlider* range = box.ui().rangeSlider;
        // The end handle starts at the media's exact length, which is kept for the last step. It
        // need not be a whole second.
        const qint64 length = range->GetSliderMaxPos();
        QVERIFY(length >= 59000);
        ZvWidgets::ZvTimeBox* start = tool.startBox();
        ZvWidgets::ZvTimeBox* end = tool.endBox();
        // The duration follows from the other two boxes, so it takes no input of its own.
        QVERIFY(!start->isReadOnly() && !end->isReadOnly() && tool.durationBox()->isReadOnly());

        TypeTime(start, QStringLiteral("0:12"));
        QCOMPARE(range->GetSliderMinPos(), qint64(12000));
        QVERIFY(StandsAt(&box, 12000));
        // The Down key takes one second off, here from 60 to 59, and the slider and the engine
        // follow.
        QTest::keyClick(end, Qt::Key_Down);
        QCOMPARE(end->getTime(), QTime(0, 0, 59));
        QCOMPARE(range->GetSliderMaxPos(), qint64(59000));
        QVERIFY(StandsAt(&box, 59000));
        // The end cannot pass the start, nor the start the end.
        TypeTime(end, QStringLiteral("5"));
        // The typed 5 lies before the start at 12 and is raised to it, so the span becomes empty
        // with a duration of 0.
        QCOMPARE(end->getTime(), QTime(0, 0, 12));
        QCOMPARE(range->GetSliderMaxPos(), qint64(12000));
        QCOMPARE(tool.durationBox()->getTime(), QTime(0, 0, 0));
        TypeTime(start, QStringLiteral("0:30"));
        // 30 lies past the end, which now stands at 12, so the start stays there.
        QCOMPARE(start->getTime(), QTime(0, 0, 12));
        // An angle of 240 is two notches of a common wheel at 120 each. At one second per notch
        // the end goes from 12 to 14.
        QWheelEvent up(QPointF(5, 5), end->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 240), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(end, &up);
        QCOMPARE(end->getTime(), QTime(0, 0, 14));
        QCOMPARE(range->GetSliderMaxPos(), qint64(14000));
        QCOMPARE(tool.durationBox()->getTime(), QTime(0, 0, 2));
        // Past the media the end goes to the media's very end.
        TypeTime(end, QStringLiteral("9:00"));
        // The box shows whole seconds while the handle goes to the exact length. Were the handle
        // set from the box, a fraction of a second at the end would drop out of the range.
        QCOMPARE(end->getTime(), QTime(0, 0, 0).addSecs(int(length / 1000)));
        QCOMPARE(range->GetSliderMaxPos(), length);
        QVERIFY(tool.HasUnsavedChanges());

        // The GIF tool's boxes are the same.
        GifMediaTool gif;
        QVERIFY(!gif.startBox()->isReadOnly() && !gif.endBox()->isReadOnly());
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
        // Whether a length is found is up to the engine. If it works one out, the case does not
        // arise and the test is skipped, not failed.
        if (box.engine()->mediaStopPos() > 0)
            QSKIP("the engine found a length for the stream");
        // -1 marks an end that is not known, which a tool can tell apart from a range that ends at
        // 0.
        QCOMPARE(facts.at(0).at(0).toMap().value("trim_end_ms").toLongLong(), qint64(-1));
        QTRY_VERIFY(!box.ui().playButton->isChecked());
        box.ui().playButton->click();
        // Playback must get well past the start. A preview that took the unknown end for a
        // position would pause at once, and the button would be up in the next check.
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
        // Sound has no picture to take, so the snapshot button is hidden on this page.
        QVERIFY(!box.ui().captureButton->isVisible());
        QCOMPARE(facts.at(0).at(0).toMap().value("is_video").toBool(), false);

        VideoBox videoOnly;
        videoOnly.SetVideoOnly(true);
        QString shown;
        // The answer is set up before the file is opened, because the message box waits for a
        // click and would block the test.
        AnswerNextBox(QMessageBox::Ok, &shown);
        videoOnly.OpenMediaFile(ZvTest::Fixture(QStringLiteral("audio.mp3")), 0);
        QVERIFY2(shown.contains(QLatin1String("holds sound only")), qPrintable(shown));
        // The file is turned down before the engine takes it, so the box is left with nothing
        // open.
        QVERIFY(!videoOnly.engine()->isReady());
    }

    // The volume button shows whether the sound is muted; a click does not change what it shows.
    void volumeButtonOnlyShowsMute()
    {
        // The owner is declared before the box. Locals are destroyed in reverse order, so the box
        // leaves its parent first; the other way round the parent would delete an object on the
        // stack.
        QWidget owner;
        VideoBox box(&owner);
        owner.resize(800, 600);
        owner.show();
        // Mouse clicks need the window on the screen, so the test waits until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QPushButton* button = box.ui().volumeButton;
        QVERIFY(button->isVisible());
        for (int volume : {50, 0}) {
            box.ui().volumeSlider->setValue(volume);
            const bool muted = volume == 0;
            QCOMPARE(button->isChecked(), muted);
            // Two clicks, checked one by one: a button that toggled itself would be wrong after
            // the first and right again after the second.
            for (int click = 0; click < 2; ++click) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCOMPARE(button->isChecked(), muted);
                QCOMPARE(box.ui().volumeSlider->value(), volume);
            }
        }
    }

    void volumeAndShortcuts()
    {
        QWidget owner;
        VideoBox box(&owner);
        // Takes the volume down to the bottom, where further steps must hold at 0 and show the
        // sound as muted. One step up from there gives 5 and clears the mute.
        for (int i = 0; i < 11; ++i)
            box.SlotVolumeDown();
        QCOMPARE(box.ui().volumeSlider->value(), 0);
        QVERIFY(box.ui().volumeButton->isChecked());
        box.SlotVolumeUp();
        QCOMPARE(box.ui().volumeSlider->value(), 5);
        QVERIFY(!box.ui().volumeButton->isChecked());

        box.RegisterShortcut(&owner, {{"start_pause", "Space"}, {"play_forward", "Right"}, {"volume_down", "Down"}});
        QList<QShortcut*> shortcuts = owner.findChildren<QShortcut*>();
        // There are five shortcuts although three keys were given; the actions without a key exist
        // with an empty one. The list comes in the order the shortcuts were made, which the checks
        // by index depend on.
        QCOMPARE(shortcuts.size(), 5);
        QStringList keys;
        for (QShortcut* s : shortcuts)
            keys << s->key().toString();
        QCOMPARE(keys, QStringList({"Space", "Right", "", "", "Down"}));
        // Bound again, the same shortcuts take the new keys.
        box.RegisterShortcut(&owner, {{"volume_up", "Up"}});
        // The count stays at five, so the old shortcuts are reused. A second set would make a key
        // ambiguous, and Qt would then trigger neither shortcut as usual.
        QCOMPARE(owner.findChildren<QShortcut*>().size(), 5);
        QCOMPARE(owner.findChildren<QShortcut*>().at(3)->key().toString(), QStringLiteral("Up"));
        // A new map replaces the old one as a whole: start_pause is not named in it and loses its
        // Space key.
        QCOMPARE(owner.findChildren<QShortcut*>().at(0)->key().toString(), QString());
    }

    void openDialog()
    {
        VideoBox box;
        QStringList filters = box.OpenFilters();
        // The first filter covers all media, the eleventh sound and the last all files. The
        // indexes here change when a filter is added.
        QCOMPARE(filters.size(), 12);
        QVERIFY(filters.first().startsWith(QLatin1String("All Media (*.asf *.avi")));
        QVERIFY(filters.at(10).startsWith(QLatin1String("Audio Formats (*.aac")));
        QCOMPARE(filters.last(), QStringLiteral("All Files (*)"));
        box.SetVideoOnly(true);
        filters = box.OpenFilters();
        // Just the sound filter goes when the box takes video only, so 12 becomes 11.
        QCOMPARE(filters.size(), 11);
        QVERIFY(!filters.join(QString()).contains(QLatin1String("Audio Formats")));

        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Takes the desktop folder away so that the fallback to the home folder shows. Once the
        // folder is made again, it is the one returned.
        QDir(desktop).removeRecursively();
        QCOMPARE(VideoBox::OpenStartFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(desktop));
        QCOMPARE(VideoBox::OpenStartFolder(), desktop);
    }
};

ZV_TEST_MAIN(TestVideoBox)
#include "tst_videobox.moc"
