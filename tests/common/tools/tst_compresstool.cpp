#include "CompressMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QTemporaryDir>

using namespace ToolTest;

class TestCompressTool : public QObject
{
    Q_OBJECT
private slots:
    void levels()
    {
        CompressMediaTool tool;
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Compress));
        QCOMPARE(tool.GetSelectedLevel(), 20);
        QVERIFY(tool.levelButton(20)->isChecked());
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("Compress_Low"));
        QCOMPARE(CompressMediaTool::LevelToString(32), QStringLiteral("High"));
        QCOMPARE(CompressMediaTool::LevelToString(26), QStringLiteral("Medium"));
        QCOMPARE(CompressMediaTool::LevelToString(7), QStringLiteral("Low"));

        // The level word in the name follows the clicked card.
        tool.fileNameEdit()->setText(QStringLiteral("movie_Compress_Low_20240101120000"));
        tool.levelButton(32)->click();
        QCOMPARE(tool.GetSelectedLevel(), 32);
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("movie_Compress_High_20240101120000"));
        tool.levelButton(32)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("movie_Compress_High_20240101120000"));
        tool.fileNameEdit()->setText(QStringLiteral("holiday"));
        tool.levelButton(26)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("holiday"));
        tool.fileNameEdit()->setText(QStringLiteral("a_Compress_Low_b_Compress_High_"));
        tool.levelButton(32)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("a_Compress_High_b_Compress_High_"));
        // A new file takes the selected level's word.
        tool.SetMediaProperty({{"file_path", "/m/movie.mp4"}});
        QVERIFY(tool.fileNameEdit()->text().startsWith(QStringLiteral("movie_Compress_High_")));
    }

    void arguments_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("mp4 medium") << 26 << "mp4" << QStringList{};
        QTest::newRow("mkv low") << 20 << "mkv" << QStringList{};
        QTest::newRow("mp3 high") << 32 << "mp3" << QStringList{"-b:a", "96k"};
        QTest::newRow("mp3 low") << 20 << "mp3" << QStringList{"-b:a", "192k"};
        QTest::newRow("mp3 medium") << 26 << "mp3" << QStringList{"-b:a", "128k"};
        QTest::newRow("MP3 in capitals") << 26 << "MP3" << QStringList{"-b:a", "128k"};
        QTest::newRow("3gp low") << 20 << "3gp" << QStringList{"-vcodec", "libx264", "-acodec", "aac"};
        QTest::newRow("3G2 in capitals") << 20 << "3G2" << QStringList{"-vcodec", "libx264", "-acodec", "aac"};
        // Containers whose default encoders ignore the rate factor.
        for (const char* s : {"avi", "flv", "asf", "wmv", "ts", "m2ts", "mts", "AVI"})
            QTest::newRow(s) << 26 << s << QStringList{"-c:v", "libx264"};
        // MPEG program streams keep MPEG-2 pictures, with a quantiser per level.
        QTest::newRow("mpg low") << 20 << "mpg" << QStringList{"-c:v", "mpeg2video", "-q:v", "4"};
        QTest::newRow("mpeg medium") << 26 << "mpeg" << QStringList{"-c:v", "mpeg2video", "-q:v", "8"};
        QTest::newRow("VOB high") << 32 << "VOB" << QStringList{"-c:v", "mpeg2video", "-q:v", "14"};
        // Every lossy sound-only output takes the level's bit rate, lossless ones none.
        for (const char* s : {"aac", "m4a", "ogg", "wma", "ac3", "mp2", "mka"})
            QTest::newRow(s) << 32 << s << QStringList{"-b:a", "96k"};
        for (const char* s : {"wav", "flac", "aiff"})
            QTest::newRow(s) << 32 << s << QStringList{};
    }
    void arguments()
    {
        QFETCH(int, level);
        QFETCH(QString, suffix);
        QFETCH(QStringList, extra);
        CompressMediaTool tool;
        tool.levelButton(level)->click();
        const QString out = QStringLiteral("/m/a_Compress.") + suffix;
        QStringList expected{"-i", "/m/a.x", "-preset", "veryfast", "-crf", QString::number(level)};
        expected << extra << out;
        QCOMPARE(tool.GetHandleArguments(QStringLiteral("/m/a.x"), out, suffix), expected);
    }

    // With the real ffmpeg, the three levels give three different AVI files that decode.
    void levelsDifferOnAvi()
    {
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
            tool.levelButton(level)->click();
            tool.fileNameEdit()->setText(QStringLiteral("level%1").arg(level));
            QVERIFY(ExportThrough(&tool));
            QCOMPARE(DecodeErrors(tool.outputPath()), QString());
            sizes << QFileInfo(tool.outputPath()).size();
        }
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
        QStringList suffixes, outputs;
        QList<QStringList> runs;
        for (int level : {20, 26, 32}) {
            tool.levelButton(level)->click();
            const auto all = {"avi", "flv", "asf", "wmv", "mpg", "mpeg", "vob", "ts", "m2ts", "mts"};
            const auto programStreams = {"mpg", "vob"};
            for (const char* s : level == 20 ? all : programStreams) {
                suffixes << QStringLiteral("%1 at %2").arg(QLatin1String(s)).arg(level);
                outputs << tmp.path() + QStringLiteral("/out%1.").arg(level) + QLatin1String(s);
                runs << tool.GetHandleArguments(clip, outputs.last(), QStringLiteral("mp4"));
            }
        }
        const QMap<int, QString> failed = RunFFmpegAll(runs);
        QStringList problems;
        for (auto it = failed.begin(); it != failed.end(); ++it)
            problems << suffixes.at(it.key()) + QStringLiteral(": ") + it.value();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QList<QStringList> decodes;
        for (const QString& out : outputs)
            decodes << QStringList{"-i", out, "-f", "null", "-"};
        const QMap<int, QString> unclean = RunFFmpegAll(decodes);
        for (auto it = unclean.begin(); it != unclean.end(); ++it)
            problems << suffixes.at(it.key()) + QStringLiteral(": ") + it.value();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A result that is not smaller is kept, and the success page says so.
    void notSmallerIsKept()
    {
        const QString clip = Noise400kClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        CompressMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", clip}, {"is_video", true}});
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("low"));
        QVERIFY(ExportThrough(&tool));
        QVERIFY(QFileInfo(tool.outputPath()).size() >= QFileInfo(clip).size());
        QCOMPARE(DecodeErrors(tool.outputPath()), QString());
        auto pageText = [&tool] {
            QStringList texts;
            for (QLabel* label : tool.exportBox()->findChildren<QLabel*>())
                texts << label->text();
            return texts.join(QLatin1Char('|'));
        };
        QVERIFY2(pageText().contains(QStringLiteral(
                     "Export successful!\nThe new file is not smaller than the original. Try a higher compression level.")),
                 qPrintable(pageText()));
        // At the highest level there is nothing higher to suggest.
        tool.levelButton(32)->click();
        QCOMPARE(tool.GetSuccessNote(), QStringLiteral("The new file is not smaller than the original."));

        // A smaller result says nothing more.
        tool.fileNameEdit()->setText(QStringLiteral("high"));
        QVERIFY(ExportThrough(&tool));
        QVERIFY(QFileInfo(tool.outputPath()).size() < QFileInfo(clip).size());
        QVERIFY2(!pageText().contains(QStringLiteral("not smaller")), qPrintable(pageText()));
        QCOMPARE(Entries(tmp.path()), QStringList({"high.mp4", "low.mp4"}));
    }
};

ZV_TEST_MAIN(TestCompressTool)
#include "tst_compresstool.moc"
