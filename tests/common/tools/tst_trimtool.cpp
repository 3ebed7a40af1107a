/*
 * Tests the trim tool, from the ffmpeg arguments it builds to the files its export writes. Some
 * tests hand an EditMediaTool the media facts and a span, then read back its boxes, signals and
 * arguments without running a program. Others export through ExportThrough and inspect the result
 * with ffprobe and ffmpeg. Frame accuracy is measured on generated clips whose pictures encode
 * their own number, which the helpers turn back into lists of numbers and times. The media facts
 * go in before the span, because setting them puts the boxes back to the whole media.
 */
#include "EditMediaTool.h"
#include "ToolExport.h"
#include "ToolTestUtil.h"
#include "ZvAV.h"
#include "ZvLineEdits.h"

#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

// Whole seconds counted from midnight, the form in which the time boxes report their values: T(65)
// is 00:01:05.
QTime T(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

// Media length in milliseconds as ffprobe reads it; -1 when it cannot.
qint64 ProbeDurationMs(const QString& path)
{
    QByteArray out;
    if (ZvTest::Run(QStringLiteral("ffprobe"),
                    {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path}, &out) != 0)
        return -1;
    // Text that is no number, such as the N/A printed for an unknown length, leaves ok false and
    // ends as -1, which fails the callers' lower bounds.
    bool ok = false;
    const double seconds = out.trimmed().toDouble(&ok);
    return ok ? qint64(seconds * 1000) : -1;
}

// A 24 s clip at 10 fps whose pictures carry their own frame number: eight bars, one bit each
// (bright for 1), over a sine; key frames every keyint frames, with B-frames.
QString NumberedClip(int keyint, const QString& suffix)
{
    // The file name carries keyint and suffix, so clips with different settings do not share a
    // file. In the geq expression floor(X/8) is the bar and also the bit it shows: frame 5 (binary
    // 101) has bars 0 and 2 at 235 and the others at 16. The 240 frames fit into eight bits, so no
    // number repeats. Equal -g and -keyint_min with scene cuts off keep the key frames at a fixed
    // distance, which the rows of frameExact_data count on.
    return ZvTest::MakeFixture(
        QStringLiteral("numbered_k%1.%2").arg(keyint).arg(suffix),
        {"-f", "lavfi", "-i",
         "color=c=black:s=64x16:r=10:d=24,format=gray,geq=lum='if(mod(floor(N/pow(2\\,floor(X/8)))\\,2)\\,235\\,16)'",
         "-f", "lavfi", "-i", "sine=frequency=440:duration=24", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-g", QString::number(keyint), "-keyint_min", QString::number(keyint), "-sc_threshold", "0",
         "-shortest"});
}

// The frame numbers of a numbered clip's pictures, in the order they are shown.
QList<int> FrameNumbers(const QString& path)
{
    QByteArray raw;
    // Raw gray output has one byte per pixel and no headers, so pictures follow each other at a
    // fixed stride. A failed run gives an empty list, which cannot match the non-empty list a
    // caller expects.
    if (ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "gray", "-"},
                    &raw) != 0)
        return {};
    // This must match the 64x16 size in NumberedClip; another size there would shift every read
    // after the first picture.
    const int frameBytes = 64 * 16;
    QList<int> numbers;
    // The bound leaves out an incomplete picture at the end of the data instead of reading past
    // it.
    for (int at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
        int n = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // The sample is taken in row 8 at the middle of the bar, away from the edges that
            // compression blurs: bit 2 is read at 8 * 64 + 16 + 4 = 532. The threshold 125 lies
            // about halfway between the dark and bright levels, so coding noise does not flip a
            // bit.
            if (quint8(raw.at(at + 8 * 64 + 8 * bit + 4)) > 125)
                n |= 1 << bit;
        }
        numbers << n;
    }
    return numbers;
}

// The presentation times (ms) of the pictures of a file as ffprobe reads them.
QList<qint64> FrameTimes(const QString& path)
{
    QByteArray out;
    // The csv writer with p=0 leaves out the section name, so a line holds just the time of one
    // picture.
    if (ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v", "-show_entries",
                                                "frame=pts_time", "-of", "csv=p=0", path},
                    &out) != 0)
        return {};
    QList<qint64> times;
    for (const QByteArray& line : out.split('\n')) {
        const QByteArray t = line.trimmed().replace(",", "");
        // Splitting at line ends yields an empty last piece, which would otherwise count as a
        // picture at time 0.
        if (!t.isEmpty())
            times << qRound64(t.toDouble() * 1000);
    }
    return times;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test once per row of the slot with the same
// name plus _data. The tests share no tool: each builds its own, so the order of the slots does
// not matter.
class TestTrimTool : public QObject
{
    Q_OBJECT
private slots:
    // Rows pair a span in whole seconds with the complete argument list expected for it. The order
    // inside the list matters too, since ffmpeg applies options to the file named after them.
    void arguments_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("mediaSeconds");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("noAudio");
        QTest::addColumn<QStringList>("expected");
        // The rows add the suffix to this stem. The extra codec and channel options follow the
        // suffix of the output path, as the test passes the same mp4 as the last argument for all
        // rows.
        const QString o = QStringLiteral("/m/a_Trim_20240101120000.");
        // -t takes a length and not an end time: 5 to 70 seconds gives 65 seconds, 00:01:05. -ss
        // stands before -i, so it seeks in the input.
        QTest::newRow("mp4 span") << o + "mp4" << 100 << 2 << 5 << 70 << false
                                  << QStringList{"-ss", "00:00:05", "-i", "/m/a.mp4", "-t", "00:01:05", o + "mp4"};
        QTest::newRow("mp4 without sound") << o + "mp4" << 100 << 2 << 5 << 70 << true
                                           << QStringList{"-ss", "00:00:05", "-i", "/m/a.mp4", "-t", "00:01:05", "-an", o + "mp4"};
        QTest::newRow("3gp forces its codecs") << o + "3gp" << 100 << 2 << 0 << 10 << false
                                               << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10",
                                                              "-vcodec", "libx264", "-acodec", "aac", o + "3gp"};
        // With the sound off, -an takes the place of the -acodec pair while the video codec stays
        // forced.
        QTest::newRow("3g2 without sound") << o + "3g2" << 100 << 2 << 0 << 10 << true
                                           << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10",
                                                          "-vcodec", "libx264", "-an", o + "3g2"};
        // The suffix is compared without regard to case, yet the output path keeps its capitals.
        QTest::newRow("3GP in capitals too") << o + "3GP" << 100 << 2 << 0 << 10 << false
                                             << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10",
                                                            "-vcodec", "libx264", "-acodec", "aac", o + "3GP"};
        // An end equal to the media's length gives no -t. The length is known here in whole
        // seconds, so a -t made from it would cut off a fraction left at the end; keepsTheTail
        // shows this on a real file.
        QTest::newRow("end at the media's end") << o + "mp4" << 100 << 2 << 5 << 100 << false
                                                << QStringList{"-ss", "00:00:05", "-i", "/m/a.mp4", o + "mp4"};
        // With a length of 0 the end box is 0 as well. A -t of zero would ask for an empty output,
        // so it is left out and the media runs to its end.
        QTest::newRow("unknown length") << o + "mp4" << 0 << 2 << 0 << 0 << false
                                        << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", o + "mp4"};
        // More than two channels are mixed down for wmv. The stereo row below shows that the two
        // options are absent when there is nothing to mix.
        QTest::newRow("wmv from six channels") << o + "wmv" << 100 << 6 << 0 << 10 << false
                                               << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10",
                                                              "-ac", "2", "-rematrix_maxval", "1", o + "wmv"};
        QTest::newRow("wmv from stereo") << o + "wmv" << 100 << 2 << 0 << 10 << false
                                         << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10", o + "wmv"};
        // Six channels would call for the mix, but with -an there is no sound to apply it to.
        QTest::newRow("wma without sound ignores channels") << o + "wma" << 100 << 6 << 0 << 10 << true
                                                            << QStringList{"-ss", "00:00:00", "-i", "/m/a.mp4", "-t", "00:00:10", "-an", o + "wma"};
    }
    void arguments()
    {
        QFETCH(QString, output);
        QFETCH(int, mediaSeconds);
        QFETCH(int, channels);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, noAudio);
        QFETCH(QStringList, expected);
        EditMediaTool tool;
        // The units differ between the two calls: the duration property is in seconds, the trim
        // positions below are in milliseconds.
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"duration", mediaSeconds}, {"audio_channels", QString::number(channels)}});
        // This has to follow SetMediaProperty, which would set the boxes back to the whole media.
        tool.UpdateTrimPos(start * 1000, end * 1000, mediaSeconds * 1000);
        // A checked switch means the sound is left out, hence the name of the column.
        tool.audioSwitch()->setChecked(noAudio);
        QCOMPARE(tool.GetHandleArguments(QStringLiteral("/m/a.mp4"), output, QStringLiteral("mp4")), expected);
    }

    // Follows one tool through slider moves, a box step and new media. It holds the rule that the
    // boxes work in whole seconds and that the slider handles are told to move to what the boxes
    // hold.
    void spanFromTheSlider()
    {
        EditMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"duration", 60}});
        QVERIFY(!tool.HasUnsavedChanges());
        QCOMPARE(tool.endBox()->getTime(), T(60));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(60000));
        QSignalSpy starts(&tool, SIGNAL(SignalStartTimeChanged(const QTime&)));
        QSignalSpy ends(&tool, SIGNAL(SignalEndTimeChanged(const QTime&)));
        // Both ends are cut down to whole seconds, not rounded: 1999 becomes 1 and 5001 becomes 5.
        // The duration is then 5 - 1 = 4, although the handles were just 3002 ms apart.
        tool.UpdateTrimPos(1999, 5001, 60000);
        QCOMPARE(tool.startBox()->getTime(), T(1));
        QCOMPARE(tool.endBox()->getTime(), T(5));
        // The duration box shows the span exported: from the start box to the end box.
        QCOMPARE(tool.durationBox()->getTime(), T(4));
        // The boxes limit each other: the start may go up to the end and the end down to the
        // start, so a step or typed time cannot turn the span around.
        QCOMPARE(tool.startBox()->getMaximumTime(), T(5));
        QCOMPARE(tool.endBox()->getMinimumTime(), T(1));
        QCOMPARE(tool.endBox()->getMaximumTime(), T(60));
        // The handles go to the whole seconds the boxes hold.
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0).at(0).toTime(), T(1));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).toTime(), T(5));
        QVERIFY(tool.HasUnsavedChanges());
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(4000));
        // Handles already on whole seconds, or the end handle at the media's very end, stay.
        tool.UpdateTrimPos(3000, 59800, 59800);
        // The counts stay at 1 because 3000 is a whole second already and 59800 is the media's
        // end. Pulling that handle back to 59 would lose the last 800 ms. The box still shows 59,
        // hence 59 - 3 = 56 below.
        QCOMPARE(starts.count(), 1);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(tool.durationBox()->getTime(), T(56));

        // Both positions fall into second 2, so the span is empty, and its length is 0 and not the
        // 800 ms between the handles.
        tool.UpdateTrimPos(2100, 2900, 60000);
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(0));
        QCOMPARE(tool.durationBox()->getTime(), T(0));
        // The positions just used were off the whole second, so the spy may hold signals from
        // them; the count below has to begin at zero.
        starts.clear();

        // Step buttons relay the time to the preview and mark the change.
        tool.SetMediaProperty({{"file_path", "/m/b.mp4"}, {"duration", 60}});
        // New media clears the mark left by the edits above.
        QVERIFY(!tool.HasUnsavedChanges());
        // One click is a step of one second, which shortens the duration from 60 to 59.
        tool.startBox()->SlotClickedUp();
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0).at(0).toTime(), T(1));
        QCOMPARE(tool.durationBox()->getTime(), T(59));
        QVERIFY(tool.HasUnsavedChanges());

        // Without a duration the boxes and the expected length must drop to 0 and not keep the
        // values of the media before.
        tool.SetMediaProperty({{"file_path", "/m/c.mp4"}});
        QCOMPARE(tool.startBox()->getTime(), T(0));
        QCOMPARE(tool.endBox()->getTime(), T(0));
        QCOMPARE(tool.durationBox()->getTime(), T(0));
        QCOMPARE(tool.GetExpectedDurationMs(), qint64(0));
        tool.audioSwitch()->click();
        QVERIFY(tool.HasUnsavedChanges());
    }

    // The output holds exactly the pictures from the start box up to (without) the end box,
    // whatever the distance to the key frame before the start; its times start at 0 and end one
    // picture before the span's length.
    void frameExact_data()
    {
        QTest::addColumn<int>("keyint");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // At 10 fps a keyint of 20 puts key frames at 0, 2, 4 and 6 s, so the cut at 7 s lies one
        // second after one. With 100 they stand at 0, 10 and 20 s, and the starts 7, 13 and 19 lie
        // 7, 3 and 9 seconds behind theirs.
        QTest::newRow("2 s key frames, mid-span") << 20 << "mp4" << 7 << 15;
        QTest::newRow("10 s key frames, mid-span") << 100 << "mp4" << 7 << 15;
        // The end is the clip's own length, so this row covers an export without -t.
        QTest::newRow("10 s key frames, to the end") << 100 << "mp4" << 13 << 24;
        QTest::newRow("10 s key frames, MKV") << 100 << "mkv" << 19 << 22;
    }
    void frameExact()
    {
        QFETCH(int, keyint);
        QFETCH(QString, suffix);
        QFETCH(int, start);
        QFETCH(int, end);
        const QString clip = NumberedClip(keyint, suffix);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        EditMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", clip}, {"duration", 24}, {"is_video", true}});
        tool.UpdateTrimPos(start * 1000, end * 1000, 24000);
        QCOMPARE(tool.durationBox()->getTime(), T(end - start));
        // Folder and name are set before the export; outputPath is read after it, once the tool
        // has made the final path.
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("cut"));
        QVERIFY(ExportThrough(&tool));

        const QList<int> numbers = FrameNumbers(tool.outputPath());
        QList<int> expected;
        // At 10 fps second s begins with frame 10 * s. The span 7 to 15 therefore means frames 70
        // to 149, 80 pictures, without frame 150.
        for (int n = start * 10; n < end * 10; ++n)
            expected << n;
        QCOMPARE(numbers, expected);
        const QList<qint64> times = FrameTimes(tool.outputPath());
        // QCOMPARE leaves the test when it fails, so first() and last() below are not reached with
        // an empty list.
        QCOMPARE(times.size(), expected.size());
        // (Matroska's muxer may begin the picture a few milliseconds after the sound.)
        QVERIFY2(times.first() >= 0 && times.first() <= 5, qPrintable(QString::number(times.first())));
        // The last picture starts 100 ms before the end of the span: for 7 to 15 that is 8000 -
        // 100 = 7900 ms after the first. One millisecond is allowed for rounding the two times.
        QVERIFY2(qAbs(times.last() - times.first() - ((end - start) * 1000 - 100)) <= 1,
                 qPrintable(QString::number(times.last())));
    }

    // A 10.5 s clip exported whole keeps its last half second.
    void keepsTheTail()
    {
        const QString clip = ZvTest::MakeFixture(
            QStringLiteral("tail10_5.mp4"),
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=10.5", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=10.5", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-shortest"});
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        EditMediaTool tool;
        tool.show();
        // The length is given as 10 whole seconds for a clip of 10.5, so the end box says 10 while
        // the media goes on for another half second.
        tool.SetMediaProperty({{"file_path", clip}, {"duration", 10}});
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("whole"));
        QVERIFY(ExportThrough(&tool));
        // A cut at the box's value would give about 10000 ms; 10300 is clearly beyond that and
        // still leaves room for the last frames to differ. A failed probe returns -1 and fails
        // here too.
        QVERIFY2(ProbeDurationMs(tool.outputPath()) >= 10300, qPrintable(QString::number(ProbeDurationMs(tool.outputPath()))));
        // The folder must hold the output alone, with no temporary file left beside it.
        QCOMPARE(Entries(tmp.path()), QStringList({"whole.mp4"}));
    }

    // Names ffmpeg would take for options or protocols, blanks and letters beyond ASCII.
    void awkwardPaths_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("folder");
        QTest::newRow("leading dash") << "-i.mp4" << "-out";
        QTest::newRow("colon") << "file:clip.mp4" << "http:out";
        QTest::newRow("blanks") << "my clip .mp4" << "out put";
        QTest::newRow("non-ASCII") << "vidéo 動画.mp4" << "ausgabe ü";
    }
    void awkwardPaths()
    {
        QFETCH(QString, input);
        QFETCH(QString, folder);
        QTemporaryDir tmp;
        // The current folder belongs to the whole process, so it is kept here to be put back for
        // the tests that follow.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), input));
        QVERIFY(QDir().mkdir(folder));
        {
            EditMediaTool tool;
            tool.show();
            // Relative names, as a caller might hand them over.
            tool.SetMediaProperty({{"file_path", input}, {"duration", 3}});
            // The tool makes the name absolute. With the folder's path in front, neither the dash
            // of -i.mp4 nor the prefix of file:clip.mp4 stands first, so ffmpeg reads a plain file
            // name.
            QCOMPARE(tool.inputPath(), tmp.path() + QLatin1Char('/') + input);
            tool.savePathEdit()->setText(folder);
            tool.fileNameEdit()->setText(QStringLiteral("-cut"));
            // The result is kept and checked after the next line, because a failing QVERIFY
            // returns at once and would skip putting the current folder back.
            const bool ok = ExportThrough(&tool);
            QDir::setCurrent(saved);
            QVERIFY(ok);
            // The current folder has changed by now, so a relative output path would resolve to
            // another place and fail here. The folder typed above must have been resolved during
            // the export.
            QCOMPARE(QFileInfo(tool.outputPath()).absolutePath(), tmp.path() + QLatin1Char('/') + folder);
            QCOMPARE(Entries(tmp.path() + QLatin1Char('/') + folder), QStringList({"-cut.mp4"}));
            QVERIFY(ProbeDurationMs(tool.outputPath()) > 2500);
        }
        QDir::setCurrent(saved);
    }

    // Every suffix the engine knows goes through the trim arguments into a file that decodes.
    void everySuffix()
    {
        // Both sources are just 0.4 s long, because the sweep encodes and decodes one output per
        // container.
        const QString video = ZvTest::MakeFixture(
            QStringLiteral("sweep_av_short.mp4"),
            {"-f", "lavfi", "-i", "testsrc=size=176x144:rate=25:duration=0.4", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=0.4", "-ac", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
             "yuv420p", "-c:a", "aac", "-shortest"});
        // Suffixes that stand for sound get a source without a picture, so the tool's arguments
        // are tried on the kind of input they are meant for.
        const QString audio = ZvTest::MakeFixture(
            QStringLiteral("sweep_a_short.wav"), {"-f", "lavfi", "-i", "sine=frequency=440:duration=0.4", "-ac", "2"});
        QVERIFY(!video.isEmpty() && !audio.isEmpty());
        QTemporaryDir tmp;
        const QStringList audioSuffixes = ZvAV::GetAllAudioSuffix(false);
        // One planned export: the input's suffix, both paths and the arguments the tool gave for
        // them.
        struct Job {
            QString suffix, input, output;
            QStringList args;
        };
        QList<Job> jobs;
        for (const QString& suffix : ZvAV::GetAllMediaSuffix(false)) {
            Job job;
            job.suffix = suffix;
            // The name has the tested suffix but the content is the MP4 or WAV source, since
            // ffmpeg can recognize a format from the data.
            job.input = tmp.path() + QStringLiteral("/in_") + suffix + QLatin1Char('.') + suffix;
            QFile::copy(audioSuffixes.contains(suffix) ? audio : video, job.input);
            EditMediaTool tool;
            // No trim position is set, so the span is the whole media and the arguments hold no
            // -t. The joint export below depends on that.
            tool.SetMediaProperty({{"file_path", job.input}, {"duration", 1}, {"audio_channels", "2"}});
            // The container may differ from the input's suffix; GetOutputSuffix decides it, and
            // several suffixes can end in the same one.
            job.output = tmp.path() + QStringLiteral("/out_") + suffix + QLatin1Char('.') + tool.GetOutputSuffix(suffix);
            job.args = tool.GetHandleArguments(job.input, job.output, suffix);
            jobs << job;
        }
        // Four programs at a time; first the exports, then a decode of each output.
        auto runAll = [](const QList<QStringList>& argLists, QVector<int>& codes, QStringList& errors) {
            codes = QVector<int>(argLists.size(), -2);
            errors = QStringList();
            // The list gets its full size first, because the handlers write by index and may
            // finish out of order.
            for (int i = 0; i < argLists.size(); ++i)
                errors << QString();
            int next = 0, running = 0;
            QList<QProcess*> procs;
            QEventLoop loop;
            // A std::function and not auto, since the handler inside has to call it again by name.
            std::function<void()> startMore = [&] {
                while (running < 4 && next < argLists.size()) {
                    const int index = next++;
                    auto* p = new QProcess();
                    procs << p;
                    ++running;
                    // The counters, lists and loop are captured by reference and outlive the
                    // handlers, as the event loop runs inside this function. p and index change
                    // with each pass, so they are captured by value.
                    QObject::connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                                     [&, p, index](int code, QProcess::ExitStatus status) {
                                         codes[index] = status == QProcess::NormalExit ? code : -1;
                                         // The end of the error output is kept, where ffmpeg
                                         // states why it gave up.
                                         errors[index] = QString::fromUtf8(p->readAllStandardError()).right(300);
                                         --running;
                                         // The next program starts before the test for the end, so
                                         // running is 0 only when nothing is left to start. With
                                         // five lists the first to finish starts the fifth, and
                                         // the loop quits after the last one.
                                         startMore();
                                         if (running == 0 && next >= argLists.size())
                                             loop.quit();
                                     });
                    p->start(QStringLiteral("ffmpeg"), argLists.at(index));
                    // ffmpeg reads commands and answers from its standard input; with the channel
                    // closed it cannot wait there for a key.
                    p->closeWriteChannel();
                }
            };
            startMore();
            // With an empty list no handler would ever quit the loop.
            if (running > 0)
                loop.exec();
            // The processes are deleted here and not in their handlers, where the object would
            // still be sending its signal.
            qDeleteAll(procs);
        };
        // Suffixes that map to one container get the same arguments but for the paths, so one
        // output per container and kind of input stands for them all. The outputs of one kind of
        // input are written by one program: the input once, then each output with exactly the
        // options the tool gives it after the input (the span before it is the whole clip here).
        QList<int> exported;
        QSet<QString> seen;
        // Three programs share the video outputs, one takes the audio outputs.
        QList<QStringList> exports{{"-i", video}, {"-i", video}, {"-i", video}, {"-i", audio}};
        int videoOutputs = 0;
        for (int i = 0; i < jobs.size(); ++i) {
            const bool isAudio = audioSuffixes.contains(jobs.at(i).suffix);
            // The key is the container plus the kind of input, such as mp4v or mp4a. The first job
            // with a key is exported and later ones are skipped.
            const QString key = QFileInfo(jobs.at(i).output).suffix() + (isAudio ? "a" : "v");
            if (seen.contains(key))
                continue;
            seen.insert(key);
            exported << i;
            const QStringList& args = jobs.at(i).args;
            // Skips the span, -i and the input path, leaving the output's options and path to
            // append to the shared input. Video outputs go round programs 0, 1 and 2, sound goes
            // to program 3.
            exports[isAudio ? 3 : (videoOutputs++ % 3)] << args.mid(args.indexOf(QStringLiteral("-i")) + 2);
        }
        QVector<int> codes;
        QStringList errors;
        runAll(exports, codes, errors);
        QStringList failures;
        // A joint program that fails does not say which of its outputs was at fault, so the
        // exports are repeated singly to name the container.
        if (codes.count(0) != codes.size()) {
            // Find which containers fail, one program each.
            QList<QStringList> single;
            for (int k : exported)
                single << jobs.at(k).args;
            runAll(single, codes, errors);
            for (int k = 0; k < exported.size(); ++k) {
                if (codes.at(k) != 0)
                    failures << jobs.at(exported.at(k)).suffix + QStringLiteral(": export: ") + errors.at(k);
            }
            // If the single runs all pass, the joint failure must still fail the test and not
            // vanish.
            QVERIFY2(!failures.isEmpty(), "the joint export failed, each alone passed");
        }
        // Checks what the joint export took for granted: the tool's list begins with a zero start,
        // then the input, and ends with the output. If the tool put more before -i, the shared
        // programs would have dropped it unnoticed.
        for (int k = 0; k < exported.size(); ++k) {
            const Job& job = jobs.at(exported.at(k));
            const int input = job.args.indexOf(QStringLiteral("-i"));
            QCOMPARE(job.args.mid(0, input), QStringList({"-ss", "00:00:00"}));
            QCOMPARE(job.args.mid(input, 2), QStringList({"-i", job.input}));
            QCOMPARE(job.args.last(), job.output);
            // A file that does not exist has size 0 too, so a missing output is reported here as
            // well.
            if (QFileInfo(job.output).size() <= 0)
                failures << job.suffix + QStringLiteral(": empty output");
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // Every output decodes: four programs read a share each, every output into a null output.
        QList<QStringList> decodes;
        for (int part = 0; part < 4; ++part) {
            // -xerror makes ffmpeg stop with a failing exit code at a decoding error, which it
            // would otherwise just print.
            QStringList args{"-v", "error", "-xerror"};
            QStringList maps;
            int n = 0;
            // Steps of four deal the outputs out evenly: with ten, part 0 reads 0, 4 and 8 and
            // part 3 reads 3 and 7.
            for (int k = part; k < exported.size(); k += 4) {
                args << "-i" << jobs.at(exported.at(k)).output;
                // n numbers the inputs within this one program, which is what -map refers to; k is
                // the place in the exported list.
                maps << "-map" << QString::number(n++) << "-f" << "null" << "-";
            }
            // All inputs go before the first null output, since ffmpeg applies options to the file
            // that follows them.
            decodes << args + maps;
        }
        QVector<int> decodeCode;
        runAll(decodes, decodeCode, errors);
        if (decodeCode.count(0) != decodeCode.size()) {
            QList<QStringList> single;
            for (int k : exported)
                single << QStringList{"-v", "error", "-xerror", "-i", jobs.at(k).output, "-f", "null", "-"};
            runAll(single, codes, errors);
            for (int k = 0; k < exported.size(); ++k) {
                if (codes.at(k) != 0)
                    failures << jobs.at(exported.at(k)).suffix + QStringLiteral(": decode: ") + errors.at(k);
            }
            QVERIFY2(!failures.isEmpty(), "the joint decode failed, each alone passed");
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(jobs.size(), ZvAV::GetAllMediaSuffix(false).size());
    }
};

ZV_TEST_MAIN(TestTrimTool)
#include "tst_trimtool.moc"
