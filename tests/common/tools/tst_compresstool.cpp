/*
 * Checks the compression tool from the clicked level card to the finished file. The level number
 * goes to ffmpeg unchanged as the -crf value, so 20 is "Low" compression with the largest file and
 * 32 is "High" with the smallest. The quick tests compare only the file name and the argument
 * list, while the others run ffmpeg and judge the result by size, decoding errors and likeness to
 * the input. Tests that export open the media first and set folder and name afterwards, because
 * opening a file gives the name field a new text.
 */
#include "CompressMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace ToolTest;

// Each test function builds its own tool, so it starts at the default level 20 whatever an earlier
// test clicked.
class TestCompressTool : public QObject
{
    Q_OBJECT
private slots:
    void levels()
    {
        CompressMediaTool tool;
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Compress));
        // No card has been clicked yet, so this is the tool's own starting level, and the checked
        // card and the base name must agree with it.
        QCOMPARE(tool.GetSelectedLevel(), 20);
        QVERIFY(tool.levelButton(20)->isChecked());
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("Compress_Low"));
        QCOMPARE(CompressMediaTool::LevelToString(32), QStringLiteral("High"));
        QCOMPARE(CompressMediaTool::LevelToString(26), QStringLiteral("Medium"));
        // 7 belongs to no card. Such a number still gets a word, and that word is "Low".
        QCOMPARE(CompressMediaTool::LevelToString(7), QStringLiteral("Low"));

        // The level word in the name follows the clicked card.
        tool.fileNameEdit()->setText(QStringLiteral("movie_Compress_Low_20240101120000"));
        tool.levelButton(32)->click();
        QCOMPARE(tool.GetSelectedLevel(), 32);
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("movie_Compress_High_20240101120000"));
        // A second click on the selected card must leave the name as it is, without adding or
        // doubling the level word.
        tool.levelButton(32)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("movie_Compress_High_20240101120000"));
        // A name the user typed without a level word is not touched, even though the level does
        // change to 26.
        tool.fileNameEdit()->setText(QStringLiteral("holiday"));
        tool.levelButton(26)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("holiday"));
        // The selected level is 26 at this point, yet the name holds "Low" and "High" and no
        // "Medium". The replacement therefore can't look just for the word of the previous level:
        // "Low" has to become "High" here as well.
        tool.fileNameEdit()->setText(QStringLiteral("a_Compress_Low_b_Compress_High_"));
        tool.levelButton(32)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("a_Compress_High_b_Compress_High_"));
        // A new file takes the selected level's word.
        tool.SetMediaProperty({{"file_path", "/m/movie.mp4"}});
        // Only the start is compared, because the test does not fix what follows the level word.
        // The selected level is still 32 from the last click.
        QVERIFY(tool.fileNameEdit()->text().startsWith(QStringLiteral("movie_Compress_High_")));
    }

    // The "extra" column holds just what stands between the -crf value and the output path. An
    // empty list means the container needs nothing beyond the common options.
    void arguments_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("mp4 medium") << 26 << "mp4" << QStringList{};
        QTest::newRow("mkv low") << 20 << "mkv" << QStringList{};
        // The sound rate runs against the level number: 20 gives 192k, 26 gives 128k and 32 gives
        // 96k.
        QTest::newRow("mp3 high") << 32 << "mp3" << QStringList{"-b:a", "96k"};
        QTest::newRow("mp3 low") << 20 << "mp3" << QStringList{"-b:a", "192k"};
        QTest::newRow("mp3 medium") << 26 << "mp3" << QStringList{"-b:a", "128k"};
        // The suffix is matched without regard to case, so "MP3" must get the same 128k as "mp3"
        // at level 26.
        QTest::newRow("MP3 in capitals") << 26 << "MP3" << QStringList{"-b:a", "128k"};
        QTest::newRow("3gp low") << 20 << "3gp" << QStringList{"-vcodec", "libx264", "-acodec", "aac"};
        QTest::newRow("3G2 in capitals") << 20 << "3G2" << QStringList{"-vcodec", "libx264", "-acodec", "aac"};
        // Containers whose default encoders ignore the rate factor.
        for (const char* s : {"avi", "flv", "asf", "wmv", "ts", "m2ts", "mts", "AVI"})
            QTest::newRow(s) << 26 << s << QStringList{"-c:v", "libx264"};
        // MPEG program streams keep MPEG-2 pictures, with a quantiser per level.
        QTest::newRow("mpg low") << 20 << "mpg" << QStringList{"-c:v", "mpeg2video", "-q:v", "4"};
        // A larger -q:v is a coarser quantiser, so it rises with the level: 4 at 20, 8 at 26 and
        // 14 at 32.
        QTest::newRow("mpeg medium") << 26 << "mpeg" << QStringList{"-c:v", "mpeg2video", "-q:v", "8"};
        QTest::newRow("VOB high") << 32 << "VOB" << QStringList{"-c:v", "mpeg2video", "-q:v", "14"};
        // Every lossy sound-only output takes the level's bit rate, lossless ones none.
        for (const char* s : {"aac", "m4a", "ogg", "wma", "ac3", "mp2", "mka"})
            QTest::newRow(s) << 32 << s << QStringList{"-b:a", "96k"};
        // A bit rate means nothing to a lossless encoder, so even level 32 adds no option here.
        for (const char* s : {"wav", "flac", "aiff"})
            QTest::newRow(s) << 32 << s << QStringList{};
    }
    void arguments()
    {
        QFETCH(int, level);
        QFETCH(QString, suffix);
        QFETCH(QStringList, extra);
        CompressMediaTool tool;
        // The arguments are built from the selected card, so the click has to come before
        // GetHandleArguments.
        tool.levelButton(level)->click();
        const QString out = QStringLiteral("/m/a_Compress.") + suffix;
        // Order matters to ffmpeg: options apply to the next file named after them. The encoder
        // options must therefore stand after the input and before the output path, which comes
        // last.
        QStringList expected{"-i", "/m/a.x", "-preset", "veryfast", "-crf", QString::number(level)};
        expected << extra << out;
        QCOMPARE(tool.GetHandleArguments(QStringLiteral("/m/a.x"), out, suffix), expected);
    }

    // With the real ffmpeg, the three levels give three different AVI files that decode.
    void levelsDifferOnAvi()
    {
        // MakeFixture answers with an empty path when it has no file to give, so the result is
        // checked before use.
        const QString avi = ZvTest::MakeFixture(
            QStringLiteral("tools_mpeg4_1s.avi"), {"-i", ShortClip(), "-c:v", "mpeg4", "-c:a", "libmp3lame"});
        QVERIFY(!avi.isEmpty());
        QTemporaryDir tmp;
        CompressMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", avi}, {"is_video", true}});
        tool.savePathEdit()->setText(tmp.path());
        QList<qint64> sizes;
        for (int level : {20, 26, 32}) {
            // The click comes before the name is set, so the name that is exported is exactly the
            // one typed here. A separate name per level keeps the three results apart.
            tool.levelButton(level)->click();
            tool.fileNameEdit()->setText(QStringLiteral("level%1").arg(level));
            QVERIFY(ExportThrough(&tool));
            QCOMPARE(DecodeErrors(tool.outputPath()), QString());
            sizes << QFileInfo(tool.outputPath()).size();
        }
        // The comparison is strict. If the encoder ignored the level, the sizes would come out
        // equal and the test would fail; the message then shows all three.
        QVERIFY2(sizes.at(0) > sizes.at(1) && sizes.at(1) > sizes.at(2),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(sizes.at(0)).arg(sizes.at(1)).arg(sizes.at(2))));
    }

    // Every container whose encoder the tool chooses writes a file that decodes cleanly, at each
    // level.
    void chosenEncodersDecode()
    {
        const QString clip = ShortClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        CompressMediaTool tool;
        // The lists suffixes, outputs and runs grow by one entry together. The maps returned by
        // RunFFmpegAll are keyed by position in the list passed in, so one index finds the label,
        // the path and the arguments of the same run.
        QStringList suffixes, outputs;
        QList<QStringList> runs;
        for (int level : {20, 26, 32}) {
            tool.levelButton(level)->click();
            // Level 20 goes through all ten containers, levels 26 and 32 only through mpg and vob,
            // whose quantiser changes with the level. That makes 10 + 2 + 2 = 14 runs. Both lists
            // need a name: the conditional below copies only the list's handle, and the named
            // variable keeps the array behind it alive.
            const auto all = {"avi", "flv", "asf", "wmv", "mpg", "mpeg", "vob", "ts", "m2ts", "mts"};
            const auto programStreams = {"mpg", "vob"};
            for (const char* s : level == 20 ? all : programStreams) {
                suffixes << QStringLiteral("%1 at %2").arg(QLatin1String(s)).arg(level);
                outputs << tmp.path() + QStringLiteral("/out%1.").arg(level) + QLatin1String(s);
                // The last argument stays "mp4", the suffix of the input, so the runs of one level
                // differ only in the output path.
                runs << tool.GetHandleArguments(clip, outputs.last(), QStringLiteral("mp4"));
            }
        }
        const QMap<int, QString> failed = RunFFmpegAll(runs);
        QStringList problems;
        for (auto it = failed.begin(); it != failed.end(); ++it)
            problems << suffixes.at(it.key()) + QStringLiteral(": ") + it.value();
        // Stops here if an encoding failed, so the second round decodes only finished files and
        // starts with an empty problem list.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QList<QStringList> decodes;
        // The null output makes ffmpeg decode the whole file without writing anything. The order
        // follows outputs, so the keys still fit suffixes.
        for (const QString& out : outputs)
            decodes << QStringList{"-i", out, "-f", "null", "-"};
        const QMap<int, QString> unclean = RunFFmpegAll(decodes);
        for (auto it = unclean.begin(); it != unclean.end(); ++it)
            problems << suffixes.at(it.key()) + QStringLiteral(": ") + it.value();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A result that is not smaller is kept, and the success page says so in place of success:
    // sound kept without loss has nothing a level can take away.
    void notSmallerIsKept()
    {
        const QString wav = ZvTest::MakeFixture(QStringLiteral("tools_tone_1s.wav"),
                                                {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"});
        QVERIFY(!wav.isEmpty());
        QTemporaryDir tmp;
        CompressMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", wav}, {"is_video", false}});
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("low"));
        QVERIFY(ExportThrough(&tool));
        // An equal size counts as "not smaller" too, hence >= and not >.
        QVERIFY(QFileInfo(tool.outputPath()).size() >= QFileInfo(wav).size());
        QCOMPARE(DecodeErrors(tool.outputPath()), QString());
        // Collects the labels afresh on each call, so it can be used again after the second
        // export. findChildren also returns hidden labels, so a text that must be absent may not
        // sit on a page out of view either.
        auto pageText = [&tool] {
            QStringList texts;
            for (QLabel* label : tool.exportBox()->findChildren<QLabel*>())
                texts << label->text();
            return texts.join(QLatin1Char('|'));
        };
        QVERIFY2(pageText().contains(
                     QStringLiteral("The new file is not smaller than the original. Try a higher compression level.")),
                 qPrintable(pageText()));
        QVERIFY2(!pageText().contains(QStringLiteral("Export successful!")), qPrintable(pageText()));
        // At the highest level there is nothing higher to suggest.
        tool.levelButton(32)->click();
        // The note is worked out when asked for, from the level selected now: no new export has
        // run since the click, yet the advice to go higher is gone.
        QCOMPARE(tool.GetSuccessNote(), QStringLiteral("The new file is not smaller than the original."));

        // A smaller result is a plain success.
        tool.SetMediaProperty({{"file_path", Noise400kClip()}, {"is_video", true}});
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("high"));
        QVERIFY(ExportThrough(&tool));
        QVERIFY(QFileInfo(tool.outputPath()).size() < QFileInfo(Noise400kClip()).size());
        QVERIFY2(pageText().contains(QStringLiteral("Export successful!")), qPrintable(pageText()));
        QVERIFY2(!pageText().contains(QStringLiteral("not smaller")), qPrintable(pageText()));
        // The folder holds exactly the two exports: the larger low.wav was not removed, and no
        // helper file was left behind.
        QCOMPARE(Entries(tmp.path()), QStringList({"high.mp4", "low.wav"}));
    }

    // Every level makes H.264, HEVC and VP9 files smaller while the picture stays close to the
    // original (SSIM at least 0.95), and the picture comes out 8-bit 4:2:0.
    void smallerAtEveryLevel_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("level");
        // Three codecs at three levels give nine rows, named like "h264 at 20".
        for (const char* codec : {"h264", "hevc", "vp9"}) {
            for (int level : {20, 26, 32})
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(codec)).arg(level)))
                    << QString::fromLatin1(codec) << level;
        }
    }
    void smallerAtEveryLevel()
    {
        QFETCH(QString, codec);
        QFETCH(int, level);
        // Two seconds of a detailed moving picture stored at a generous rate.
        const QStringList picture{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-f", "lavfi",
                                  "-i", "sine=frequency=440:duration=2", "-pix_fmt", "yuv420p", "-b:v", "3M"};
        // The codec options are added after the shared ones, so they too apply to the output. VP9
        // goes into a WebM with Opus sound, since that container does not take AAC.
        QString input;
        if (codec == QLatin1String("h264"))
            input = ZvTest::MakeFixture(QStringLiteral("tools_rich_h264.mp4"),
                                        picture + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
        else if (codec == QLatin1String("hevc"))
            input = ZvTest::MakeFixture(QStringLiteral("tools_rich_hevc.mp4"),
                                        picture + QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-tag:v",
                                                              "hvc1", "-c:a", "aac"});
        else
            input = ZvTest::MakeFixture(QStringLiteral("tools_rich_vp9.webm"),
                                        picture + QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime",
                                                              "-cpu-used", "8", "-c:a", "libopus"});
        QVERIFY(!input.isEmpty());
        QTemporaryDir tmp;
        CompressMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", input}, {"is_video", true}});
        tool.levelButton(level)->click();
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("small"));
        QVERIFY(ExportThrough(&tool));
        // At 3 Mbit/s, two seconds of picture aim at about 750,000 bytes, which leaves even level
        // 20 something to save.
        const qint64 before = QFileInfo(input).size();
        const qint64 after = QFileInfo(tool.outputPath()).size();
        QVERIFY2(after < before, qPrintable(QStringLiteral("%1 -> %2 bytes").arg(before).arg(after)));
        // An empty note stands for plain success and has to agree with the size comparison above.
        QVERIFY(tool.GetSuccessNote().isEmpty());

        // Picture against picture from each one's start (a WebM's picture may start a few
        // milliseconds late, behind the sound's priming).
        QProcess ssim;
        // The export is the first input and the original the second. Without setpts a small
        // difference in start time could pair each frame with its neighbour and lower the score of
        // a good picture.
        ssim.start(QStringLiteral("ffmpeg"), {"-nostdin", "-i", tool.outputPath(), "-i", input, "-lavfi",
                                              "[0:v]setpts=PTS-STARTPTS[a];[1:v]setpts=PTS-STARTPTS[b];[a][b]ssim", "-f", "null", "-"});
        QVERIFY(ssim.waitForFinished(60000));
        const QString text = QString::fromUtf8(ssim.readAllStandardError());
        // The filter writes its summary to the error output, in a form like "All:0.981234 (17.3)".
        // The pattern takes the number after "All:", here 0.981234.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("All:([0-9.]+)")).match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text.right(400)));
        QVERIFY2(m.captured(1).toDouble() >= 0.95, qPrintable(m.captured(0)));

        QByteArray probe;
        // With csv=p=0 ffprobe prints the bare value without a section name, so after trimming the
        // line end only the pixel format is left.
        QCOMPARE(ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                         "stream=pix_fmt", "-of", "csv=p=0", tool.outputPath()},
                             &probe),
                 0);
        QCOMPARE(probe.trimmed(), QByteArray("yuv420p"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
ZV_TEST_MAIN(TestCompressTool)
#include "tst_compresstool.moc"
