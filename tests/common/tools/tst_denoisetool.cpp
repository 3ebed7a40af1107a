/*
 * Checks DenoiseMediaTool in two ways: by the ffmpeg argument lists it builds, compared as text,
 * and by what ffmpeg makes of them. The constants below spell out the expected filter chains and
 * video options, so a change in the tool's lists shows up as a mismatch. The first tests set the
 * tool's buttons, switch and file and read back names and arguments without running ffmpeg. The
 * later ones generate short inputs, run the tool's arguments or a whole export, and then decode
 * the results.
 */
#include "DenoiseMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

const QString kBalanced = QStringLiteral("highpass=f=120,lowpass=f=8000,afftdn=nr=15:nf=-25:tn=1");
const QString kVocals =
    QStringLiteral("asendcmd=0.0 afftdn sn start,asendcmd=0.5 afftdn sn stop,afftdn=nr=20:nf=-25:tn=1");
const QString kHiFi = QStringLiteral("highpass=f=80,afftdn=nr=20:nf=-30:tn=1");
// No encoder is named here, so ffmpeg picks the container's default; the H.264 variant below pins
// libx264 and its quality.
const QStringList kGrain{"-vf", "hqdn3d=4:3:6:4.5"};
const QStringList kGrainH264{"-vf", "hqdn3d=4:3:6:4.5", "-c:v", "libx264", "-crf", "18", "-preset", "medium"};
// A re-encoded picture is 8-bit 4:2:0, as H.264 at High profile.
const QStringList kPlayable{"-pix_fmt", "yuv420p"};
const QStringList kPlayableH264{"-pix_fmt", "yuv420p", "-profile:v", "high"};

// Inputs of 1 s for the real runs, one per container, made on first use.
QString DenoiseInput(const QString& suffix)
{
    // Two generated sources, a picture and noise, so the clip has both a video and a sound stream
    // and needs no file on disk.
    const QStringList video{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                            "anoisesrc=duration=1:amplitude=0.1", "-shortest"};
    const QStringList audio{"-f", "lavfi", "-i", "anoisesrc=duration=1:amplitude=0.1", "-ac", "2"};
    if (suffix == QLatin1String("webm"))
        return ZvTest::MakeFixture("tools_dn_in.webm", video + QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-c:a", "libopus"});
    if (suffix == QLatin1String("mpg"))
        return ZvTest::MakeFixture("tools_dn_in.mpg", video + QStringList{"-c:v", "mpeg1video", "-c:a", "mp2"});
    // Any other suffix gets sound only, and ffmpeg chooses the encoder from the file name's
    // ending.
    return ZvTest::MakeFixture(QStringLiteral("tools_dn_in.") + suffix, audio);
}

} // namespace

class TestDenoiseTool : public QObject
{
    Q_OBJECT
private slots:
    void presets()
    {
        DenoiseMediaTool tool;
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Denoise));
        QCOMPARE(tool.GetSelectedPreset(), 0);
        QVERIFY(tool.presetButton(0)->isChecked());
        QVERIFY(!tool.IsVideoDenoiseEnabled());
        QCOMPARE(DenoiseMediaTool::PresetToString(2), QStringLiteral("HiFi"));
        QCOMPARE(DenoiseMediaTool::PresetToString(1), QStringLiteral("Vocals"));
        // An index outside the presets falls back to the name of preset 0.
        QCOMPARE(DenoiseMediaTool::PresetToString(9), QStringLiteral("Balanced"));

        tool.SetMediaProperty({{"file_path", "/m/clip.mov"}, {"is_video", true}});
        // Only the beginning is compared; what follows the last underscore is left open.
        QVERIFY(tool.fileNameEdit()->text().startsWith(QStringLiteral("clip_Denosise_Balanced_")));
        QVERIFY(tool.videoSwitch()->isEnabled());
        tool.presetButton(2)->click();
        QVERIFY(tool.fileNameEdit()->text().startsWith(QStringLiteral("clip_Denosise_HiFi_")));
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("Denosise_HiFi"));
        // Once the name differs from the suggested one, a preset click must no longer replace it.
        tool.fileNameEdit()->setText(QStringLiteral("mine"));
        tool.presetButton(1)->click();
        QCOMPARE(tool.fileNameEdit()->text(), QStringLiteral("mine"));

        // A sound file turns the switch off for use but keeps its state.
        tool.videoSwitch()->setChecked(true);
        // Because the switch stays on for a sound file, the arguments have to depend on is_video
        // as well; the row "mp3, switch on from before" covers that.
        tool.SetMediaProperty({{"file_path", "/m/song.mp3"}, {"is_video", false}});
        QVERIFY(!tool.videoSwitch()->isEnabled());
        QVERIFY(tool.IsVideoDenoiseEnabled());
    }

    void arguments_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("grain");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("middle"); // between the chain and the output
        // The sound bit rate follows the preset in all rows: 128k for preset 0, 192k for presets 1
        // and 2. Without grain the picture is normally copied, so no pixel format is added.
        QTest::newRow("mp4 vocals") << 1 << false << true << "mp4" << QStringList{"-c:v", "copy", "-c:a", "aac", "-b:a", "192k"};
        QTest::newRow("mov balanced") << 0 << false << true << "mov" << QStringList{"-c:v", "copy", "-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("mkv hifi grain") << 2 << true << true << "mkv" << kGrainH264 + QStringList{"-c:a", "aac", "-b:a", "192k"} + kPlayableH264;
        QTest::newRow("mp4 grain") << 0 << true << true << "mp4" << kGrainH264 + QStringList{"-c:a", "aac", "-b:a", "128k"} + kPlayableH264;
        // 3GP is the exception to copying: its picture is re-encoded even with the switch off. The
        // capitals also check that the suffix is matched without regard to case.
        QTest::newRow("3GP in capitals") << 0 << false << true << "3GP" << QStringList{"-c:v", "libx264", "-c:a", "aac", "-b:a", "128k"} + kPlayableH264;
        QTest::newRow("3g2 grain") << 0 << true << true << "3g2" << kGrainH264 + QStringList{"-c:a", "aac", "-b:a", "128k"} + kPlayableH264;
        // With no encoder named, only the pixel format is added; a High profile would make sense
        // for H.264 alone.
        QTest::newRow("avi grain, default encoder") << 0 << true << true << "avi" << kGrain + QStringList{"-c:a", "aac", "-b:a", "128k"} + kPlayable;
        QTest::newRow("wmv") << 0 << false << true << "wmv" << QStringList{"-c:v", "copy", "-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("mpg") << 0 << false << true << "mpg" << QStringList{"-c:v", "copy", "-c:a", "mp2", "-b:a", "128k"};
        QTest::newRow("mpg grain") << 1 << true << true << "mpg" << kGrain + QStringList{"-c:a", "mp2", "-b:a", "192k"} + kPlayable;
        QTest::newRow("webm") << 0 << false << true << "webm" << QStringList{"-c:v", "copy", "-c:a", "libopus", "-b:a", "128k"};
        QTest::newRow("webm grain") << 0 << true << true << "webm" << kGrain + QStringList{"-c:a", "libopus", "-b:a", "128k"} + kPlayable;
        QTest::newRow("mp3") << 0 << false << false << "mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "128k"};
        // The expected list equals the plain mp3 row: with no video, the switch adds neither a
        // filter nor a pixel format.
        QTest::newRow("mp3, switch on from before") << 0 << true << false << "mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "128k"};
        QTest::newRow("flac") << 2 << false << false << "flac" << QStringList{"-c:a", "flac", "-b:a", "192k"};
        QTest::newRow("ogg") << 0 << false << false << "ogg" << QStringList{"-c:a", "libvorbis", "-b:a", "128k"};
        QTest::newRow("wav") << 0 << false << false << "wav" << QStringList{"-c:a", "pcm_s16le", "-b:a", "128k"};
        QTest::newRow("ac3") << 0 << false << false << "ac3" << QStringList{"-c:a", "ac3", "-b:a", "128k"};
        QTest::newRow("mp2") << 0 << false << false << "mp2" << QStringList{"-c:a", "mp2", "-b:a", "128k"};
        QTest::newRow("m4a") << 0 << false << false << "m4a" << QStringList{"-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("wma") << 0 << false << false << "WMA" << QStringList{"-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("other sound: the container's default") << 0 << false << false << "au" << QStringList{"-b:a", "128k"};
    }
    void arguments()
    {
        QFETCH(int, preset);
        QFETCH(bool, grain);
        QFETCH(bool, video);
        QFETCH(QString, suffix);
        QFETCH(QStringList, middle);
        DenoiseMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/a." + suffix}, {"is_video", video}});
        tool.presetButton(preset)->click();
        // Set by code instead of a click, since a sound file leaves the switch disabled and a
        // disabled widget takes no clicks.
        tool.videoSwitch()->setChecked(grain);
        const QString chain = preset == 0 ? kBalanced : (preset == 1 ? kVocals : kHiFi);
        const QString out = QStringLiteral("/m/a_Denosise.") + suffix;
        // The whole list is compared, order included. For the "mp3" row it is -i /m/a.mp3 -af, the
        // balanced chain, -c:a libmp3lame -b:a 128k, then /m/a_Denosise.mp3. The output comes last
        // because ffmpeg applies options to the file named after them.
        QCOMPARE(tool.GetHandleArguments("/m/a." + suffix, out, suffix),
                 QStringList({"-i", "/m/a." + suffix, "-af", chain}) + middle + QStringList{out});
    }

    // With the real ffmpeg every output decodes cleanly, the switch off and on.
    void realOutputsDecode()
    {
        QTemporaryDir tmp;
        // These three lists run in parallel: entry i of each belongs to the same job, so they must
        // be appended to together. Seven inputs and the cover file, each with the switch off and
        // on, give 16 entries.
        QStringList names;
        QList<QStringList> runs;
        QStringList outputs;
        const struct {
            const char* suffix;
            bool video;
        } inputs[] = {{"mp3", false}, {"flac", false}, {"ogg", false}, {"wav", false}, {"ac3", false},
                      {"mpg", true},  {"webm", true}};
        for (const auto& in : inputs) {
            const QString suffix = QLatin1String(in.suffix);
            const QString input = DenoiseInput(suffix);
            QVERIFY2(!input.isEmpty(), in.suffix);
            for (bool grain : {false, true}) {
                DenoiseMediaTool tool;
                tool.SetMediaProperty({{"file_path", input}, {"is_video", in.video}});
                tool.videoSwitch()->setChecked(grain);
                // Both %1 places take the suffix, giving for example mp3_on.mp3, so no two jobs
                // write the same file.
                const QString out = tmp.path() + QStringLiteral("/%1_%2.%1").arg(suffix, grain ? "on" : "off");
                names << QStringLiteral("%1 %2").arg(suffix, grain ? "on" : "off");
                runs << tool.GetHandleArguments(input, out, suffix);
                outputs << out;
            }
        }
        // The mp3 with a cover picture, both ways.
        for (bool grain : {false, true}) {
            DenoiseMediaTool tool;
            const QString cover = ZvTest::Fixture(QStringLiteral("cover.mp3"));
            tool.SetMediaProperty({{"file_path", cover}, {"is_video", false}});
            tool.videoSwitch()->setChecked(grain);
            const QString out = tmp.path() + QStringLiteral("/cover_%1.mp3").arg(grain ? "on" : "off");
            names << QStringLiteral("cover.mp3 %1").arg(grain ? "on" : "off");
            runs << tool.GetHandleArguments(cover, out, QStringLiteral("mp3"));
            outputs << out;
        }
        // Jobs are only collected above and run here together; each key in the result is an index
        // into runs, and so into names.
        const QMap<int, QString> failed = RunFFmpegAll(runs);
        QStringList problems;
        for (auto it = failed.begin(); it != failed.end(); ++it)
            problems << names.at(it.key()) + QStringLiteral(": ") + it.value();
        // Stopping here keeps the decode pass from reading outputs that were not made, and means
        // problems is empty when it is filled again below.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Each output decodes without a word at level "error".
        QList<QStringList> decodes;
        for (const QString& out : outputs)
            decodes << QStringList{"-i", out, "-f", "null", "-"};
        // Decodes were added in the order of outputs, so the same index still finds the job's
        // name.
        const QMap<int, QString> unclean = RunFFmpegAll(decodes);
        for (auto it = unclean.begin(); it != unclean.end(); ++it)
            problems << names.at(it.key()) + QStringLiteral(": ") + it.value();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // One export through the tool itself, to a sound file with the switch left on.
    void exportThroughTheTool()
    {
        QTemporaryDir tmp;
        DenoiseMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", DenoiseInput("ac3")}, {"is_video", false}});
        tool.videoSwitch()->setChecked(true);
        // Folder and name are set after the file is loaded, because loading fills in a suggested
        // name.
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("quiet"));
        QVERIFY(ExportThrough(&tool));
        // The exact listing also fails on leftover files beside the result, and shows that the
        // output takes the input's suffix.
        QCOMPARE(Entries(tmp.path()), QStringList({"quiet.ac3"}));
        QCOMPARE(DecodeErrors(tool.outputPath()), QString());
    }
};

ZV_TEST_MAIN(TestDenoiseTool)
#include "tst_denoisetool.moc"
