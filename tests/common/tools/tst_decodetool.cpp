/*
 * Drives the conversion page through its own widgets and checks three things: the state those
 * widgets end up in, the ffmpeg argument list built from them, and the files that real ffmpeg runs
 * produce. The usual path is input properties first, then mode, format, sizes and codec, and last
 * either the argument list or a full export whose result is read back with ffprobe or decoded
 * again. That order matters, because choosing a mode or format refills the lists below it. Apart
 * from windowRelay, which takes the page from a ToolBox, a test constructs its own tool, so no
 * widget state passes between tests.
 */
#include "DecodeMediaTool.h"
#include "ToolBox.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

// Keeps the list's own order, so comparing the result with a QStringList checks the order of the
// entries as well as their names.
QStringList Texts(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Sets the checked mode the way a click does.
void ChooseMode(DecodeMediaTool& tool, bool video)
{
    (video ? static_cast<QRadioButton*>(tool.videoRadio()) : tool.audioRadio())->click();
}

// Picture size and sound channels of a file's streams, as one ffprobe run reads them.
struct Probe {
    // Stays an invalid QSize when no picture is found, which is what the sound rows of
    // realConversions expect with QSize().
    QSize size;
    // Kept as ffprobe's text, for example "6", and empty when no stream reports channels.
    QString channels;
};
// The output format "default=nw=1" prints bare key=value lines without section marks, so the
// streams run together and a later stream's value replaces an earlier one. If ffprobe fails, the
// result is an empty Probe, which then shows up as a mismatch in the caller's comparison.
Probe ProbeStreams(const QString& path)
{
    QByteArray out;
    Probe probe;
    if (ZvTest::Run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=width,height,channels",
                                                "-of", "default=nw=1", path},
                    &out) != 0)
        return probe;
    int w = 0, h = 0;
    for (const QByteArray& line : out.split('\n')) {
        // The offsets are the lengths of the prefixes: 6 for "width=", 7 for "height=" and 9 for
        // "channels=", so "width=320" gives 320.
        if (line.startsWith("width="))
            w = line.mid(6).toInt();
        else if (line.startsWith("height="))
            h = line.mid(7).toInt();
        else if (line.startsWith("channels="))
            probe.channels = QString::fromLatin1(line.mid(9).trimmed());
    }
    // A sound file prints no width or height, so both stay 0 and the size is left invalid instead
    // of becoming 0 x 0, which would not equal QSize().
    if (w > 0 && h > 0)
        probe.size = QSize(w, h);
    return probe;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot it is named after, which then runs once per row. A failed QVERIFY or QCOMPARE returns
// from the slot at once, so later checks may rely on earlier ones.
class TestDecodeTool : public QObject
{
    Q_OBJECT
private slots:
    // A stream that states no length has no share of a whole to show: the progress tells what
    // has been done (time and size written) as the conversion goes on, not 0 % to the end.
    void progressWithoutLength()
    {
        QTemporaryDir tmp;
        // A raw H.264 stream has no container around it that could state a length.
        const QString stream = tmp.filePath(QStringLiteral("es.h264"));
        // 60 seconds at 25 frames per second make 1500 frames, enough work for the progress to be
        // seen before the conversion ends.
        QVERIFY(ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i",
                                                      "testsrc=size=640x360:rate=25:duration=60", "-c:v", "libx264",
                                                      "-preset", "ultrafast", "-g", "50", "-f", "h264", stream}) == 0);
        // The output gets a folder of its own, apart from the input, so that the last check can
        // ask for it to be empty.
        QTemporaryDir out;
        DecodeMediaTool tool;
        tool.setWindowTitle(QStringLiteral("Tools"));
        tool.show();
        // The duration of 0 is how the page learns that the length is not known.
        tool.SetMediaProperty({{"file_path", stream}, {"is_video", true}, {"duration", 0}, {"video_size", QSize(640, 360)}});
        tool.savePathEdit()->setText(out.path());
        tool.SlotClickedExport();
        QVERIFY(tool.exportBox());
        QLabel* done = nullptr;
        // The progress label is found by its starting text, so this search has to come straight
        // after the export starts, before any progress replaces "(0%)".
        for (QLabel* label : tool.exportBox()->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("(0%)"))
                done = label;
        }
        QVERIFY(done);
        // Waiting for the end of the conversion too means that an export which stops early ends
        // the wait at once; the next check then fails and prints the label's text. The prefix fits
        // any time below one minute, such as 00:00:07.
        QTRY_VERIFY_WITH_TIMEOUT(done->text().startsWith(QStringLiteral("Processed: 00:00:")) || tool.IsHandleFinished(),
                                 60000);
        QVERIFY2(done->text().startsWith(QStringLiteral("Processed: 00:00:")), qPrintable(done->text()));
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // share.
        QCOMPARE(tool.exportBox()->findChild<QProgressBar*>()->maximum(), 0);
        tool.SlotCancelExport();
        // Cancelling takes effect later, so the folder is looked at only after the tool reports
        // its end; by then the partly written file must be gone.
        QTRY_VERIFY_WITH_TIMEOUT(tool.IsHandleFinished(), 30000);
        QVERIFY(Entries(out.path()).isEmpty());
    }

    void defaults()
    {
        DecodeMediaTool tool;
        QCOMPARE(tool.type(), int(BaseMediaTool::kTool_Decode));
        QVERIFY(tool.videoRadio()->isChecked());
        QCOMPARE(tool.videoFormatList()->currentText(), QStringLiteral("MP4"));
        QVERIFY(tool.videoFormatList()->isEnabled());
        QVERIFY(!tool.audioFormatList()->isEnabled());
        QCOMPARE(tool.videoCodecList()->currentText(), QStringLiteral("H264"));
        QCOMPARE(tool.videoBitrateList()->currentText(), QStringLiteral("512 Kbps"));
        QCOMPARE(tool.frameRateList()->currentText(), QStringLiteral("30 fps"));
        QCOMPARE(tool.resolutionList()->currentText(), QStringLiteral("Original"));
        QCOMPARE(tool.audioCodecList()->currentText(), QStringLiteral("AAC"));
        QCOMPARE(tool.audioBitrateList()->currentText(), QStringLiteral("64 Kbps"));
        QCOMPARE(tool.widthEdit()->text(), QStringLiteral("1920"));
        QCOMPARE(tool.heightEdit()->text(), QStringLiteral("1080"));
        QVERIFY(!tool.widthEdit()->isEnabled());
        QVERIFY(!tool.heightEdit()->isEnabled());
        QVERIFY(!tool.lockButton()->isEnabled());
        QVERIFY(!tool.lockButton()->isChecked());
        // The ratio is 1.0 although the edits show 1920 x 1080, because it is taken from the sides
        // only when the lock is clicked, as lockRatio shows.
        QCOMPARE(tool.sizeRatio(), 1.0);
        QCOMPARE(Texts(tool.videoFormatList()),
                 QStringList({"MP4", "WMV", "AVI", "MKV", "MOV", "FLV", "MPEG", "ASF", "TS"}));
        QCOMPARE(Texts(tool.audioFormatList()),
                 QStringList({"MP3", "WAV", "AAC", "WMA", "FLAC", "OGG", "MP2", "M4A", "AC3"}));
        // Other tests choose a resolution by index: 0 is "Original", 1 gives 640x360, 2 gives
        // 854x480 and 5 is "Custom". An added or removed entry would shift those meanings.
        QCOMPARE(tool.resolutionList()->count(), 6);
        // The item data holds the rate as ffmpeg takes it, apart from the text shown to the user.
        QCOMPARE(tool.videoBitrateList()->itemData(8).toString(), QStringLiteral("8184k"));
        QCOMPARE(tool.GetOutputBaseName(), QStringLiteral("Convert"));
        QVERIFY(!tool.HasUnsavedChanges());
    }

    // What each format puts into the codec lists and the audio bit rate.
    void formatSlots_data()
    {
        QTest::addColumn<bool>("video");
        // The index counts within the list of the chosen mode, so 1 means WMV for video and WAV
        // for sound.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("videoCodecs");
        QTest::addColumn<QStringList>("audioCodecs");
        QTest::addColumn<QString>("audioBitrate");
        QTest::newRow("MP4") << true << 0 << "mp4" << QStringList{"H264", "MPEG4"} << QStringList{"AAC", "MP3"} << "64 Kbps";
        QTest::newRow("WMV") << true << 1 << "wmv" << QStringList{"WMV"} << QStringList{"WMA"} << "64 Kbps";
        QTest::newRow("AVI") << true << 2 << "avi" << QStringList{"H264", "MPEG4"} << QStringList{"AAC", "MP3", "AC3"} << "64 Kbps";
        QTest::newRow("FLV") << true << 5 << "flv" << QStringList{"H264"} << QStringList{"AAC", "MP3"} << "64 Kbps";
        // The rate follows the first sound codec: the rows that start with MP3 expect 192 Kbps and
        // the others 64 Kbps. FLV offers MP3 too, but AAC comes first there, so it stays at 64.
        QTest::newRow("MPEG") << true << 6 << "mpeg" << QStringList{"H264", "MPEG4"} << QStringList{"MP3", "AC3"} << "192 Kbps";
        QTest::newRow("TS") << true << 8 << "ts" << QStringList{"H264", "MPEG2"} << QStringList{"AAC", "AC3"} << "64 Kbps";
        // In the sound rows the video codecs are still those of MP4, since the video format was
        // never changed.
        QTest::newRow("audio MP3") << false << 0 << "mp3" << QStringList{"H264", "MPEG4"} << QStringList{"MP3"} << "192 Kbps";
        QTest::newRow("audio WAV") << false << 1 << "wav" << QStringList{"H264", "MPEG4"} << QStringList{"PCM"} << "64 Kbps";
        QTest::newRow("audio OGG") << false << 5 << "ogg" << QStringList{"H264", "MPEG4"} << QStringList{"OGG"} << "64 Kbps";
        QTest::newRow("audio M4A") << false << 7 << "m4a" << QStringList{"H264", "MPEG4"} << QStringList{"AAC"} << "64 Kbps";
    }
    void formatSlots()
    {
        QFETCH(bool, video);
        QFETCH(int, format);
        QFETCH(QString, suffix);
        QFETCH(QStringList, videoCodecs);
        QFETCH(QStringList, audioCodecs);
        QFETCH(QString, audioBitrate);
        DecodeMediaTool tool;
        // The mode has to be chosen before the format. In the "audio MP3" row the index is already
        // 0, so setting it again sends no change signal, and the lists must have been refilled by
        // the mode click alone.
        ChooseMode(tool, video);
        (video ? tool.videoFormatList() : tool.audioFormatList())->setCurrentIndex(format);
        QCOMPARE(Texts(tool.videoCodecList()), videoCodecs);
        QCOMPARE(Texts(tool.audioCodecList()), audioCodecs);
        // A refilled list starts at its first entry, so the order of the codecs in the table also
        // decides the default.
        QCOMPARE(tool.videoCodecList()->currentIndex(), 0);
        QCOMPARE(tool.audioCodecList()->currentIndex(), 0);
        QCOMPARE(tool.audioBitrateList()->currentText(), audioBitrate);
        // The input suffix passed in must not win: the answer comes from the chosen format, in
        // lower case.
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("MKV")), suffix);
        QCOMPARE(tool.videoCodecList()->isEnabled(), video);
        QCOMPARE(tool.resolutionList()->isEnabled(), video);
        QCOMPARE(tool.audioFormatList()->isEnabled(), !video);
        // The sound codec stays open in both modes, as a video file carries sound as well.
        QVERIFY(tool.audioCodecList()->isEnabled());
    }

    void arguments_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bitrate");     // video bit rate index, -1 = default
        QTest::addColumn<int>("resolution");  // index, 5 = custom
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("audioCodec");  // index in the audio codec list
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("expected");
        const QString in = QStringLiteral("/m/a.mkv");
        // The paths need not exist, since the arguments are only built and never run. The ending
        // ".x" belongs to no format, which shows that the output path is passed on unchanged.
        const QString out = QStringLiteral("/m/a_Convert_20240101120000.x");
        // "Original" sends no "-s" at all, so ffmpeg keeps the size of the input.
        QTest::newRow("MP4 defaults") << true << 0 << -1 << 0 << "" << "" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-acodec", "aac", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        // PCM and FLAC have no bit rate to aim for, so "-b:a" is left out even though the page
        // still shows one.
        QTest::newRow("WAV") << false << 1 << -1 << 0 << "" << "" << 0 << 2
            << QStringList{"-i", in, "-vn", "-acodec", "pcm_s16le", out};
        QTest::newRow("FLAC") << false << 4 << -1 << 0 << "" << "" << 0 << 2
            << QStringList{"-i", in, "-vn", "-acodec", "flac", out};
        QTest::newRow("MP3") << false << 0 << -1 << 0 << "" << "" << 0 << 2
            << QStringList{"-i", in, "-vn", "-acodec", "libmp3lame", "-b:a", "192k", out};
        // Codec 1 of MP4 is MP3, yet the rate stays at 64k: choosing a format sets the rate, while
        // choosing a codec within it does not. The sound format MP3 in the row above gets 192k for
        // that reason.
        QTest::newRow("480P at 4098k") << true << 0 << 6 << 2 << "" << "" << 1 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "4098k", "-r", "30", "-fps_mode", "cfr", "-s", "854x480", "-acodec", "libmp3lame", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        QTest::newRow("custom 1280x720") << true << 0 << -1 << 5 << "1280" << "720" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-s", "1280x720", "-acodec", "aac", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        // The blanks around " 321 " are ignored, then 321 becomes 320 and 241 becomes 240, because
        // yuv420p halves the colour planes on both axes and libx264 needs even sides for it.
        QTest::newRow("custom odd size goes down to even") << true << 0 << -1 << 5 << " 321 " << "241" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-s", "320x240", "-acodec", "aac", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        // Rounding 1 down to even would give 0, so 2 is the smallest side sent.
        QTest::newRow("custom 1x1 keeps 2x2") << true << 0 << -1 << 5 << "1" << "1" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-s", "2x2", "-acodec", "aac", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        // With one side missing there is no usable size, so "-s" is dropped as a whole and the
        // given 720 has no effect.
        QTest::newRow("custom without a width keeps the size") << true << 0 << -1 << 5 << "" << "720" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-acodec", "aac", "-b:a", "64k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        QTest::newRow("MPEG") << true << 6 << -1 << 0 << "" << "" << 1 << 2
            << QStringList{"-i", in, "-vcodec", "libx264", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-acodec", "ac3", "-b:a", "192k", "-pix_fmt", "yuv420p", "-profile:v", "high", out};
        // The wmav2 encoder takes two channels at most, so six are mixed down with "-ac 2", and
        // "-rematrix_maxval 1" holds the mix within full scale so that the summed channels do not
        // clip. The H.264 profile is absent because the codec is wmv2.
        QTest::newRow("WMV from 5.1") << true << 1 << -1 << 0 << "" << "" << 0 << 6
            << QStringList{"-i", in, "-vcodec", "wmv2", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-acodec", "wmav2", "-b:a", "64k", "-pix_fmt", "yuv420p", "-ac", "2", "-rematrix_maxval", "1", out};
        // Stereo already fits the encoder, so neither mixing option appears.
        QTest::newRow("WMV from stereo") << true << 1 << -1 << 0 << "" << "" << 0 << 2
            << QStringList{"-i", in, "-vcodec", "wmv2", "-b:v", "512k", "-r", "30", "-fps_mode", "cfr", "-acodec", "wmav2", "-b:a", "64k", "-pix_fmt", "yuv420p", out};
        QTest::newRow("WMA from 5.1") << false << 3 << -1 << 0 << "" << "" << 0 << 6
            << QStringList{"-i", in, "-vn", "-acodec", "wmav2", "-b:a", "64k", "-ac", "2", "-rematrix_maxval", "1", out};
        // AC-3 can carry all six channels, so there is no "-ac"; the rate has to be 192k, since
        // 64k is too low for them.
        QTest::newRow("AC3 keeps 5.1 at a rate it codes") << false << 8 << -1 << 0 << "" << "" << 0 << 6
            << QStringList{"-i", in, "-vn", "-acodec", "ac3", "-b:a", "192k", out};
    }
    void arguments()
    {
        QFETCH(bool, video);
        QFETCH(int, format);
        QFETCH(int, bitrate);
        QFETCH(int, resolution);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, audioCodec);
        QFETCH(int, channels);
        QFETCH(QStringList, expected);
        DecodeMediaTool tool;
        // The input counts as video in the sound rows as well, because a video input leaves both
        // modes open while a sound input closes the video one.
        tool.SetMediaProperty({{"file_path", "/m/a.mkv"}, {"is_video", true}, {"audio_channels", QString::number(channels)}});
        // Part of the property change runs in a queued slot, which needs the event loop. Letting
        // it run now means the choices below are made on a settled page.
        QCoreApplication::processEvents();
        ChooseMode(tool, video);
        (video ? tool.videoFormatList() : tool.audioFormatList())->setCurrentIndex(format);
        // A row with -1 leaves the rate the page starts with, 512 Kbps.
        if (bitrate >= 0)
            tool.videoBitrateList()->setCurrentIndex(bitrate);
        // The resolution goes before the two sides, because choosing one writes its own size into
        // the edits and would replace the texts of the row.
        tool.resolutionList()->setCurrentIndex(resolution);
        tool.widthEdit()->setText(width);
        tool.heightEdit()->setText(height);
        // The codec comes after the format, as a format change refills this list and puts it back
        // to index 0.
        tool.audioCodecList()->setCurrentIndex(audioCodec);
        // The last expected argument doubles as the output path, so the row states it only once.
        QCOMPARE(tool.GetHandleArguments(QStringLiteral("/m/a.mkv"), expected.last(), QStringLiteral("mkv")), expected);
    }

    void lockRatio()
    {
        DecodeMediaTool tool;
        tool.resolutionList()->setCurrentIndex(5);
        QVERIFY(tool.widthEdit()->isEnabled() && tool.heightEdit()->isEnabled() && tool.lockButton()->isEnabled());
        // Unlocked, the sides are free.
        tool.widthEdit()->setText(QStringLiteral("1280"));
        tool.heightEdit()->setText(QStringLiteral("720"));
        QCOMPARE(tool.widthEdit()->text(), QStringLiteral("1280"));
        tool.lockButton()->click();
        QVERIFY(tool.lockButton()->isChecked());
        // The lock takes the ratio as width over height at the moment of the click, here about
        // 1.778.
        QCOMPARE(tool.sizeRatio(), 1280.0 / 720.0);
        // 640 divided by 1.778 gives a height of 360.
        tool.widthEdit()->setText(QStringLiteral("640"));
        QCOMPARE(tool.heightEdit()->text(), QStringLiteral("360"));
        // 100 times 1.778 is 177.8, and the width becomes 177: the fraction is cut off, not
        // rounded.
        tool.heightEdit()->setText(QStringLiteral("100"));
        QCOMPARE(tool.widthEdit()->text(), QStringLiteral("177"));
        // A half-typed side leaves the other alone.
        tool.widthEdit()->setText(QString());
        QCOMPARE(tool.heightEdit()->text(), QStringLiteral("100"));
        // Unlocking keeps the ratio; locking with an empty side keeps it too.
        tool.lockButton()->click();
        tool.heightEdit()->setText(QStringLiteral("50"));
        QCOMPARE(tool.widthEdit()->text(), QString());
        // The width is empty and the height 50 at this point, which gives no new ratio, so the one
        // from 1280 x 720 stays.
        tool.lockButton()->click();
        QCOMPARE(tool.sizeRatio(), 1280.0 / 720.0);

        // A new tool has no earlier ratio to fall back on. A width of 0 cannot give one either, so
        // it stays at 1.0 and a width of 300 leads to a height of 300.
        DecodeMediaTool fresh;
        fresh.resolutionList()->setCurrentIndex(5);
        fresh.widthEdit()->setText(QStringLiteral("0"));
        fresh.lockButton()->click();
        QCOMPARE(fresh.sizeRatio(), 1.0);
        fresh.widthEdit()->setText(QStringLiteral("300"));
        QCOMPARE(fresh.heightEdit()->text(), QStringLiteral("300"));
    }

    // Switching modes: "Custom" stays shown but the edits go off, and "-s" is still sent.
    void modeSwitchKeepsCustom()
    {
        DecodeMediaTool tool;
        tool.resolutionList()->setCurrentIndex(5);
        tool.widthEdit()->setText(QStringLiteral("640"));
        tool.heightEdit()->setText(QStringLiteral("480"));
        // Going to sound and back closes the size edits but leaves their texts and the chosen
        // entry in place.
        ChooseMode(tool, false);
        QVERIFY(!tool.widthEdit()->isEnabled());
        QVERIFY(!tool.resolutionList()->isEnabled());
        ChooseMode(tool, true);
        QCOMPARE(tool.resolutionList()->currentText(), QStringLiteral("Custom"));
        QVERIFY(!tool.widthEdit()->isEnabled());
        QVERIFY(!tool.lockButton()->isEnabled());
        // The size is read from the texts of the edits, whether or not they are enabled.
        const QStringList args = tool.GetHandleArguments("/m/a.mp4", "/m/b.mp4", "mp4");
        QVERIFY(args.contains(QStringLiteral("-s")));
        QCOMPARE(args.at(args.indexOf(QStringLiteral("-s")) + 1), QStringLiteral("640x480"));
    }

    // The greyed size edits show what the chosen resolution gives: the input's own size for
    // "Original", the preset's for a preset; "Custom" starts from the size last shown.
    void resolutionShowsItsSize()
    {
        DecodeMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/a.mp4"}, {"is_video", true}, {"video_size", QSize(1280, 720)}});
        // The first check waits because the size arrives through the queued slot; from then on
        // each choice fills the edits at once.
        QTRY_COMPARE(tool.widthEdit()->text(), QStringLiteral("1280"));
        QCOMPARE(tool.heightEdit()->text(), QStringLiteral("720"));
        QVERIFY(!tool.widthEdit()->isEnabled());
        tool.resolutionList()->setCurrentIndex(1);
        QCOMPARE(tool.widthEdit()->text() + 'x' + tool.heightEdit()->text(), QStringLiteral("640x360"));
        // The input's size must be remembered apart from the edits, since the preset has just
        // overwritten them.
        tool.resolutionList()->setCurrentIndex(0);
        QCOMPARE(tool.widthEdit()->text() + 'x' + tool.heightEdit()->text(), QStringLiteral("1280x720"));
        // The size shown for "Original" is only for the eye and sends no "-s".
        QVERIFY(!tool.GetHandleArguments("/m/a.mp4", "/m/b.mp4", "mp4").contains(QStringLiteral("-s")));
        tool.resolutionList()->setCurrentIndex(5);
        QVERIFY(tool.widthEdit()->isEnabled());
        QCOMPARE(tool.widthEdit()->text() + 'x' + tool.heightEdit()->text(), QStringLiteral("1280x720"));
    }

    // A portrait clip stored turned shows its upright size in the size edits, and a preset
    // names its short side; a custom odd side is refused with a message that says why (the
    // encoder takes even sizes), before anything is written.
    void portraitAndOddSizes()
    {
        const QString clip = RotatedClip();
        QVERIFY(!clip.isEmpty());
        QTemporaryDir tmp;
        DecodeMediaTool tool;
        tool.setWindowTitle(QStringLiteral("Tools"));
        tool.show();
        // The engine reports the stored picture, 320 x 240.
        tool.SetMediaProperty({{"file_path", clip}, {"is_video", true}, {"video_size", QSize(320, 240)}});
        tool.savePathEdit()->setText(tmp.path());
        // The properties say nothing about a rotation, so the turn has to be read from the clip
        // itself, which swaps 320 x 240 to 240 x 320.
        QTRY_COMPARE(tool.widthEdit()->text() + 'x' + tool.heightEdit()->text(), QStringLiteral("240x320"));
        // The preset's 360 goes to the short side, and the long side follows the shape of the
        // picture: 360 * 320 / 240 = 480.
        tool.resolutionList()->setCurrentIndex(1);
        QCOMPARE(tool.widthEdit()->text() + 'x' + tool.heightEdit()->text(), QStringLiteral("360x480"));
        tool.resolutionList()->setCurrentIndex(5);
        tool.widthEdit()->setText(QStringLiteral("241"));
        tool.heightEdit()->setText(QStringLiteral("320"));
        QString shown;
        bool themed = false;
        // Both handlers have to be in place before the export is clicked, because a modal box
        // holds up that call until it is answered.
        WhenModal([&themed](QWidget* w) { themed = qobject_cast<ZvWidgets::ZvMessageBox*>(w) != nullptr; });
        AnswerNextBox(QMessageBox::Ok, &shown);
        tool.SlotClickedExport();
        // The message also offers the even size just below, so 241 x 320 leads to 240 x 320.
        QVERIFY2(shown.contains(QStringLiteral("must be even numbers")) && shown.contains(QStringLiteral("240 x 320")),
                 qPrintable(shown));
        QVERIFY(themed);
        // Only the odd side is marked; 320 is even and stays unmarked.
        QVERIFY(tool.widthEdit()->property("error").toBool());
        QVERIFY(!tool.heightEdit()->property("error").toBool());
        // No export box means that the refusal came before the conversion was started.
        QVERIFY(!tool.exportBox());
        QVERIFY(Entries(tmp.path()).isEmpty());
        // An even size goes through.
        tool.widthEdit()->setText(QStringLiteral("240"));
        QVERIFY(ExportThrough(&tool));
        // The mark must go once the side is valid, or the edit would still look wrong after a good
        // export.
        QVERIFY(!tool.widthEdit()->property("error").toBool());
        // The picture itself is written upright: ffprobe reports the stored width and height, and
        // these are 240 x 320, not 320 x 240 with a rotation beside them.
        QCOMPARE(ProbeStreams(tool.outputPath()).size, QSize(240, 320));
    }

    // A sound file converts only to sound; the lists follow once the queued slot has run.
    void audioInput()
    {
        DecodeMediaTool tool;
        tool.SetMediaProperty({{"file_path", "/m/song.mp3"}, {"is_video", false}});
        // The mode buttons change within the call, while the lists wait for the queued slot, hence
        // the waiting check further down.
        QVERIFY(tool.audioRadio()->isChecked());
        QVERIFY(!tool.videoRadio()->isEnabled());
        QTRY_VERIFY(tool.audioFormatList()->isEnabled());
        QVERIFY(!tool.videoFormatList()->isEnabled());
        // MP3 is the first sound format, so its 192 Kbps appears without a format being chosen.
        QCOMPARE(tool.audioBitrateList()->currentText(), QStringLiteral("192 Kbps"));
        QCOMPARE(tool.GetOutputSuffix(QStringLiteral("mp3")), QStringLiteral("mp3"));
        QVERIFY(tool.fileNameEdit()->text().startsWith(QStringLiteral("song_Convert_")));
        const QStringList args = tool.GetHandleArguments("/m/song.mp3", "/m/out.mp3", "mp3");
        QCOMPARE(args, QStringList({"-i", "/m/song.mp3", "-vn", "-acodec", "libmp3lame", "-b:a", "192k", "/m/out.mp3"}));

        // The same tool then gets a video, which must open the video mode again; otherwise one
        // sound file would leave the page stuck in sound mode.
        tool.SetMediaProperty({{"file_path", "/m/clip.mp4"}, {"is_video", true}});
        QVERIFY(tool.videoRadio()->isEnabled());
        QTRY_VERIFY(tool.videoFormatList()->isEnabled());
    }

    // The window hands the preview's map to the shown conversion page only.
    void windowRelay()
    {
        ToolBox* box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Decode, QString(), 0);
        QVERIFY(box);
        auto* tool = qobject_cast<DecodeMediaTool*>(box->currentTool());
        QVERIFY(tool);
        box->SlotMediaProperty({{"file_path", "/m/song.mp3"}, {"is_video", false}});
        QVERIFY(tool->audioRadio()->isChecked());
        QCOMPARE(tool->inputPath(), QStringLiteral("/m/song.mp3"));
        // The compression page exists in the same window but is not shown, so its input must stay
        // empty.
        QVERIFY(box->tool(BaseMediaTool::kTool_Compress)->inputPath().isEmpty());
        // The box was created without a parent, so nothing else would delete it.
        delete box;
    }

    // With the real ffmpeg: an odd custom size as H.264, and WMV and WMA from 5.1 sound.
    void realConversions_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("channels");
        // (An odd custom side is refused before the export: portraitAndOddSizes.)
        QTest::newRow("custom 322x242 H.264") << ShortClip() << true << 0 << "322" << "242" << "mp4" << QSize(322, 242) << "2";
        // Without a custom size the picture keeps the clip's 160 x 120, while the six channels
        // come out as 2.
        QTest::newRow("WMV from 5.1") << Surround51Clip() << true << 1 << "" << "" << "wmv" << QSize(160, 120) << "2";
        QTest::newRow("WMA from 5.1") << Surround51Clip() << false << 3 << "" << "" << "wma" << QSize() << "2";
        // The counterpart of the WMA row: the same input keeps all 6 channels, as AC-3 can hold
        // them.
        QTest::newRow("AC3 from 5.1") << Surround51Clip() << false << 8 << "" << "" << "ac3" << QSize() << "6";
    }
    void realConversions()
    {
        QFETCH(QString, input);
        QFETCH(bool, video);
        QFETCH(int, format);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        QFETCH(QString, channels);
        QVERIFY(!input.isEmpty());
        QTemporaryDir tmp;
        DecodeMediaTool tool;
        tool.show();
        // The channel count is handed in here as text: 6 for the surround clip and 2 for the
        // other.
        tool.SetMediaProperty({{"file_path", input}, {"is_video", true}, {"audio_channels", QString::number(
                                   input == Surround51Clip() ? 6 : 2)}});
        QCoreApplication::processEvents();
        ChooseMode(tool, video);
        (video ? tool.videoFormatList() : tool.audioFormatList())->setCurrentIndex(format);
        // Only rows that name a width switch to "Custom"; the others stay at "Original".
        if (!width.isEmpty()) {
            tool.resolutionList()->setCurrentIndex(5);
            tool.widthEdit()->setText(width);
            tool.heightEdit()->setText(height);
        }
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("out"));
        QVERIFY(ExportThrough(&tool));
        // The typed name has no suffix; the tool adds the one that belongs to the format, so "out"
        // becomes "out.mp4" in the first row.
        QCOMPARE(QFileInfo(tool.outputPath()).fileName(), QStringLiteral("out.") + suffix);
        // An empty text means that the whole file decoded without an error; a null and an empty
        // QString compare as equal.
        QCOMPARE(DecodeErrors(tool.outputPath()), QString());
        const Probe probe = ProbeStreams(tool.outputPath());
        QCOMPARE(probe.size, size);
        QCOMPARE(probe.channels, channels);
    }

    // Every sound codec the conversion offers, in every format that offers it, from mono,
    // stereo, 5.1 and 7.1 sound: each export succeeds and decodes without a word at level
    // "error"; MPEG program streams decode without a warning either. The sound is a square-wave
    // sweep at 48 kHz, which AC-3 cannot code at 64 kb/s for six channels.
    void everyOfferedCodecOpens_data()
    {
        // The layout name and the count must agree, because the sound source below gets one
        // expression for each channel.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("channels");
        QTest::newRow("mono") << "mono" << 1;
        QTest::newRow("stereo") << "stereo" << 2;
        QTest::newRow("5.1") << "5.1" << 6;
        QTest::newRow("7.1") << "7.1" << 8;
    }
    void everyOfferedCodecOpens()
    {
        QFETCH(QString, layout);
        QFETCH(int, channels);
        // The phase (100+5000*t)*t gives a frequency of 100+10000*t, so each channel climbs from
        // 100 Hz to 10100 Hz within the second, and sgn() squares the wave, which makes it hard to
        // code.
        QStringList sweep;
        for (int i = 0; i < channels; ++i)
            sweep << QStringLiteral("sgn(sin(2*PI*(100+5000*t)*t))");
        // The channel count is part of the file name, so the rows do not share a fixture. FLAC is
        // lossless and hands the sweep to the encoders unchanged.
        const QString input = ZvTest::MakeFixture(
            QStringLiteral("tools_sweep_%1ch.mkv").arg(channels),
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
             QStringLiteral("aevalsrc=%1:c=%2:s=48000:d=1").arg(sweep.join('|'), layout), "-c:v", "libx264", "-preset",
             "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "flac"});
        QVERIFY(!input.isEmpty());
        QTemporaryDir tmp;
        DecodeMediaTool tool;
        // Unlike in realConversions, the properties name no channel count, so the arguments have
        // to suit the sound without being told it here.
        tool.SetMediaProperty({{"file_path", input}, {"is_video", true}});
        QCoreApplication::processEvents();
        QStringList names, outputs;
        QList<QStringList> runs;
        for (bool video : {true, false}) {
            ChooseMode(tool, video);
            QComboBox* formats = video ? tool.videoFormatList() : tool.audioFormatList();
            for (int f = 0; f < formats->count(); ++f) {
                formats->setCurrentIndex(f);
                // The count is read after the format is set, since each format brings its own
                // codecs.
                for (int c = 0; c < tool.audioCodecList()->count(); ++c) {
                    tool.audioCodecList()->setCurrentIndex(c);
                    const QString suffix = tool.GetOutputSuffix(QStringLiteral("mkv"));
                    // The three lists grow in step, so one index leads to the name, the output and
                    // the arguments of the same combination.
                    names << QStringLiteral("%1 %2 %3").arg(video ? "video" : "audio", formats->itemText(f),
                                                            tool.audioCodecList()->itemText(c));
                    // Mode, format index and codec index make the name unique: v0_1.mp4 is the
                    // second sound codec in the first video format. Without them, two codecs of
                    // one format would write to the same file.
                    outputs << tmp.path() + QStringLiteral("/%1%2_%3.%4").arg(video ? "v" : "a").arg(f).arg(c).arg(suffix);
                    runs << tool.GetHandleArguments(input, outputs.last(), QStringLiteral("mkv"));
                }
            }
        }
        // A fixed total keeps the test from passing with combinations left out, for example if a
        // list came up empty.
        QCOMPARE(runs.size(), 27); // 18 in the video formats, 9 in the audio formats
        QStringList problems;
        const QMap<int, QString> failed = RunFFmpegAll(runs);
        for (auto it = failed.begin(); it != failed.end(); ++it)
            problems << names.at(it.key()) + QStringLiteral(": ") + it.value() + QStringLiteral("\n  ")
                            + runs.at(it.key()).join(' ');
        // Failed exports end the test here, after all of them have been gathered, because decoding
        // their missing or broken files would only repeat the same problems.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QList<QStringList> decodes;
        for (const QString& out : outputs)
            decodes << QStringList{"-i", out, "-f", "null", "-"};
        const QMap<int, QString> unclean = RunFFmpegAll(decodes);
        for (auto it = unclean.begin(); it != unclean.end(); ++it)
            problems << names.at(it.key()) + QStringLiteral(": ") + it.value();
        // The program streams get a second pass at level "warning", which the stricter rule for
        // them calls for; the other outputs are skipped.
        for (int i = 0; i < outputs.size(); ++i) {
            if (!outputs.at(i).endsWith(QLatin1String(".mpeg")))
                continue;
            QProcess p;
            p.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "warning", "-i", outputs.at(i), "-f", "null", "-"});
            QVERIFY(p.waitForFinished(60000));
            const QString warnings = QString::fromUtf8(p.readAllStandardError()).trimmed();
            // The text is cut to 400 characters, so a warning repeated for many packets does not
            // drown the rest of the report.
            if (!warnings.isEmpty())
                problems << names.at(i) + QStringLiteral(": ") + warnings.left(400);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included below, where
// the full class is already known.
ZV_TEST_MAIN(TestDecodeTool)
#include "tst_decodetool.moc"
