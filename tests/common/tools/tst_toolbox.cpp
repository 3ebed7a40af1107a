/*
 * Drives whole ToolBox windows through their slots and checks what they show, write and leave
 * behind. A window returns from CreateToolBox before its file is open, so tests that need the file
 * wait until the tool's inputPath is filled and only then move ranges or export. Dialogs are
 * answered by AnswerNextBox, which has to be armed before the call that raises the box. A closed
 * window deletes itself later from the event loop, so tests hold it in a QPointer and wait for
 * that to become null.
 */
#include "BaseMedia.h"
#include "EditMediaTool.h"
#include "LoggerObject.h"
#include "ToolBox.h"
#include "ToolTestUtil.h"
#include "VideoBox.h"
#include "ZvLineEdits.h"
#include "ZvRangeSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace ToolTest;

namespace {

// Hands back a titled, visible window, or null if none could be made. The file is not open yet on
// return, so callers wait for inputPath before they touch the range. The window has no parent and
// goes away when it is closed, so a caller must not delete it after a successful close.
ToolBox* OpenWindow(const QString& path)
{
    ToolBox* box = ToolBox::CreateToolBox(nullptr, 0, path, 0);
    if (!box)
        return nullptr;
    box->setWindowTitle(QStringLiteral("Media Trimmer"));
    box->show();
    return box;
}

} // namespace

// Holds no members: each test builds its own window and temporary folders, so the tests can run
// alone or in any order.
class TestToolBox : public QObject
{
    Q_OBJECT
private slots:
    // Ties each id from 0 to 5 to its tool class and to the preview settings that come with it.
    // Only gif has a default span other than 0. A new tool needs a row here, and the refused id 6
    // has to move up with it.
    void onlyIdsWithAPage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("slider");
        QTest::addColumn<qint64>("span");
        QTest::addColumn<bool>("videoOnly");
        QTest::newRow("trim") << 0 << true << "EditMediaTool" << int(VideoBox::Slider_Range) << qint64(0) << false;
        QTest::newRow("crop") << 2 << true << "CropMediaTool" << int(VideoBox::Slider_Position) << qint64(0) << true;
        QTest::newRow("gif") << 3 << true << "GifMediaTool" << int(VideoBox::Slider_Range) << qint64(5000) << true;
        QTest::newRow("convert") << 1 << true << "DecodeMediaTool" << int(VideoBox::Slider_Position) << qint64(0) << false;
        QTest::newRow("compress") << 4 << true << "CompressMediaTool" << int(VideoBox::Slider_Position) << qint64(0) << false;
        QTest::newRow("denoise") << 5 << true << "DenoiseMediaTool" << int(VideoBox::Slider_Position) << qint64(0) << false;
        // The ids just below and just above the valid range. Their remaining columns are filler,
        // since the test returns before comparing them.
        for (int id : {-1, 6})
            QTest::newRow(qPrintable(QString::number(id))) << id << false << QString() << 0 << qint64(0) << false;
    }
    void onlyIdsWithAPage()
    {
        QFETCH(int, id);
        QFETCH(bool, made);
        QFETCH(QString, className);
        QFETCH(int, slider);
        QFETCH(qint64, span);
        QFETCH(bool, videoOnly);
        // Everything below is compared without returning to the event loop, so CreateToolBox
        // itself has to choose the page and set up the preview.
        ToolBox* box = ToolBox::CreateToolBox(nullptr, id, QString(), 0);
        QCOMPARE(box != nullptr, made);
        if (!box)
            return;
        QCOMPARE(box->GetCurrentToolID(), id);
        QCOMPARE(QString::fromLatin1(box->currentTool()->metaObject()->className()), className);
        QCOMPARE(box->currentTool()->type(), id);
        // Compares pointers: the page on show must be the very object that a lookup by id returns,
        // not another one of the same type.
        QCOMPARE(box->currentTool(), box->tool(id));
        QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(box->videoBox()->sliderType(), slider);
        QCOMPARE(box->videoBox()->defaultTrimSpan(), span);
        QCOMPARE(box->videoBox()->videoOnly(), videoOnly);
        QCOMPARE(box->size(), QSize(1080, 680));
        // Deleted by hand because WA_DeleteOnClose acts only on a close, and this window is never
        // closed.
        delete box;
    }

    // The setters run before the queued open, so the preview starts with them.
    // A video stream without a container states no length: the tools that cut a span (trim,
    // GIF) say so as the file opens, before any span is set; Export says the same and writes
    // nothing, and the log tells why. The preview's bar shows the length as unknown.
    void streamWithoutLength_data()
    {
        // These are the two tools whose rows above use Slider_Range.
        QTest::addColumn<int>("id");
        QTest::newRow("trim") << int(BaseMediaTool::kTool_Edit);
        QTest::newRow("gif") << int(BaseMediaTool::kTool_Gif);
    }
    void streamWithoutLength()
    {
        QFETCH(int, id);
        QTemporaryDir media;
        QTemporaryDir logs;
        const QString stream = media.filePath(QStringLiteral("es.h264"));
        // The h264 muxer writes the bare stream, so the six seconds of picture exist but no
        // duration is stored. The test needs an ffmpeg with libx264 and stops here if the run does
        // not give 0.
        QVERIFY(ZvTest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i",
                                                      "testsrc=size=160x120:rate=25:duration=6", "-c:v", "libx264",
                                                      "-preset", "ultrafast", "-f", "h264", stream}) == 0);
        // Started before the window is made, so that messages from both the opening and the export
        // reach the log that is read at the end.
        ZvUtils::LoggerObject::InitLogger("player.log", QFile::encodeName(logs.path()).constData());
        // A failed QVERIFY returns from the function at once; the guard then still releases the
        // logger.
        auto release = qScopeGuard([] { ZvUtils::LoggerObject::ReleaseLogger(); });
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, id, stream, 0);
        QVERIFY(box);
        box->setWindowTitle(QStringLiteral("Tools"));
        box->show();
        BaseMediaTool* tool = box->currentTool();
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), stream, 10000);
        QVERIFY(tool->noticeLabel()->isVisibleTo(tool));
        QVERIFY2(tool->noticeLabel()->text().contains(QStringLiteral("states no length")),
                 qPrintable(tool->noticeLabel()->text()));
        // Read-only time boxes are passed over, as they take no input anyway. Those the user could
        // edit must be disabled while there is no length to cut from.
        for (ZvWidgets::ZvTimeBox* span : tool->findChildren<ZvWidgets::ZvTimeBox*>()) {
            if (!span->isReadOnly())
                QVERIFY(!span->isEnabled());
        }
        QCOMPARE(box->videoBox()->ui().lengthLabel->text(), QStringLiteral("--:--:--"));

        // The folder of the input is listed before and after the export, so a stray output file
        // would show up as a difference.
        const QStringList before = Entries(media.path());
        QString shown;
        AnswerNextBox(QMessageBox::Ok, &shown);
        tool->SlotClickedExport();
        QVERIFY2(shown.contains(QStringLiteral("states no length")), qPrintable(shown));
        // The refusal comes before an export page is created, so the pointer must still be null.
        QVERIFY(!tool->exportBox());
        QCOMPARE(Entries(media.path()), before);
        // The logger is released before its file is read. Dismissing the guard first keeps it from
        // releasing a second time at the end of the function.
        release.dismiss();
        ZvUtils::LoggerObject::ReleaseLogger();
        QFile log(logs.filePath(QStringLiteral("log/player.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray lines = log.readAll();
        QVERIFY2(lines.contains("es.h264 states no length") && lines.contains("export refused"), lines.constData());

        // No further dialog answer is armed, so the change flag is cleared to let the window close
        // without asking.
        tool->SetUnsavedChanges(false);
        box->close();
        // Deletion on close is deferred, so the event loop has to run before the pointer becomes
        // null.
        QTRY_VERIFY(box.isNull());
    }

    // Options given between CreateToolBox and the first turn of the event loop must be in place
    // when the clip opens.
    void opensAfterTheSetters()
    {
        const QString clip = ZvTest::Fixture(QStringLiteral("clip.mp4"));
        QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, 0, clip, 0);
        QVERIFY(box);
        box->SetCaptureOption(QStringLiteral("/tmp/shots"), QStringLiteral("jpg"));
        box->SetHardwareDecode(true);
        box->SetShortcutOption({{"start_pause", "Space"}});
        // Shows that nothing was opened inside CreateToolBox; otherwise the setters above would
        // have come too late.
        QVERIFY(!box->videoBox()->engine()->isReady());
        box->setWindowTitle(QStringLiteral("Media Trimmer"));
        // The title bar and its label are found by object name, so renaming either one breaks this
        // lookup.
        QCOMPARE(box->findChild<QWidget*>(QStringLiteral("title_bar"))->findChild<QLabel*>(QStringLiteral("label_text"))->text(),
                 QStringLiteral("Media Trimmer"));
        box->show();
        QCOMPARE(box->videoBox()->hardwareDecode(), true);
        QCOMPARE(box->videoBox()->captureFormat(), QStringLiteral("jpg"));
        auto* tool = qobject_cast<EditMediaTool*>(box->currentTool());
        QTRY_COMPARE_WITH_TIMEOUT(tool->inputPath(), clip, 10000);
        // Opening sets the end box to the clip's three seconds, and that must not count as a
        // change by the user.
        QCOMPARE(tool->endBox()->getTime(), QTime(0, 0, 3));
        QVERIFY(!tool->HasUnsavedChanges());
        // Time boxes move the preview's range.
        tool->endBox()->SlotClickedDown();
        // One step down takes the end box from 3 to 2 seconds, which the slider holds as 2000
        // milliseconds.
        QCOMPARE(box->videoBox()->ui().rangeSlider->GetSliderMaxPos(), qint64(2000));
        QVERIFY(tool->HasUnsavedChanges());
        AnswerNextBox(ZvWidgets::ZvMessageBox::Middle_Button);
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    // Range handles let go of between whole seconds move to the seconds the trim boxes hold, so
    // the handles, the boxes (and the duration between them) and the export agree.
    void handlesFollowTheBoxes()
    {
        QPointer<ToolBox> box = OpenWindow(ZvTest::Fixture(QStringLiteral("clip.mp4")));
        auto* tool = qobject_cast<EditMediaTool*>(box->currentTool());
        QVERIFY(tool);
        QTRY_VERIFY_WITH_TIMEOUT(!tool->inputPath().isEmpty(), 10000);
        VideoBox* preview = box->videoBox();
        ZvWidgets::ZvRangeSlider* range = preview->ui().rangeSlider;
        // Setting a position does not by itself run the release handling, so the slot is called by
        // hand. Both ends go down to a whole second: 1400 becomes 1000 and 2600 becomes 2000,
        // where rounding to the nearest second would give 3000. The selection shrinks from 1.2
        // seconds to 1.
        range->SetSliderMinPos(1400);
        preview->SlotSliderMinHanderReleased();
        range->SetSliderMaxPos(2600);
        preview->SlotSliderMaxHanderReleased();
        QCOMPARE(range->GetSliderMinPos(), qint64(1000));
        QCOMPARE(range->GetSliderMaxPos(), qint64(2000));
        QCOMPARE(tool->startBox()->getTime(), QTime(0, 0, 1));
        QCOMPARE(tool->endBox()->getTime(), QTime(0, 0, 2));
        QCOMPARE(tool->durationBox()->getTime(), QTime(0, 0, 1));
        QCOMPARE(tool->GetExpectedDurationMs(), qint64(1000));
        tool->SetUnsavedChanges(false); // closes without the question about changes
        box->close();
        QTRY_VERIFY(box.isNull());
    }

    // Goes through the three answers to the question about changes: the left button keeps the
    // window open, the right one exports, the middle one discards the changes and closes.
    void closeWithUnsavedChanges()
    {
        QTemporaryDir tmp;
        FakeFFmpeg fake(tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("success");
        const QString clip = tmp.path() + QStringLiteral("/clip.mp4");
        // With no save path set, the export lands beside its input, as checked below, so a copy
        // keeps the fixture folder unchanged.
        QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), clip);
        QPointer<ToolBox> box = OpenWindow(clip);
        auto* tool = box->currentTool();
        QTRY_VERIFY_WITH_TIMEOUT(!tool->inputPath().isEmpty(), 10000);
        box->SlotTrimPosChanged(1000, 2000, 3000);
        QVERIFY(tool->HasUnsavedChanges());

        QString shown;
        AnswerNextBox(ZvWidgets::ZvMessageBox::Left_Button, &shown);
        QVERIFY(!box->close());
        QVERIFY2(shown.contains(QLatin1String("Do you want to save your current changes?")), qPrintable(shown));
        QVERIFY(box->isVisible());

        // "Save & Export" starts the export and keeps the window.
        AnswerNextBox(ZvWidgets::ZvMessageBox::Right_Button);
        QVERIFY(!box->close());
        // The export page does not exist until the export starts, so the pointer is tested before
        // its current page on every retry.
        QTRY_VERIFY(tool->exportBox() && tool->exportBox()->currentPage() == ExportBox::Page_Success);
        // A successful export clears the change flag, which is why the next close needs no armed
        // answer.
        QVERIFY(!tool->HasUnsavedChanges());
        QCOMPARE(QFileInfo(tool->outputPath()).absolutePath(), tmp.path());

        // Closed after the export, nothing is asked.
        QVERIFY(box->close());
        QTRY_VERIFY(box.isNull());

        // "Don't Save" closes.
        box = OpenWindow(clip);
        QTRY_VERIFY_WITH_TIMEOUT(!box->currentTool()->inputPath().isEmpty(), 10000);
        box->SlotTrimPosChanged(0, 1000, 3000);
        AnswerNextBox(ZvWidgets::ZvMessageBox::Middle_Button);
        QVERIFY(box->close());
        QTRY_VERIFY(box.isNull());
    }

    // The fake program stays running in its wait mode, so the window is closed while an export is
    // surely under way.
    void closeWhileExporting()
    {
        QTemporaryDir tmp;
        FakeFFmpeg fake(tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("wait");
        // Input and output get separate folders, so anything the stopped export leaves behind
        // would stand alone in the output folder. Both are made first, because QFile::copy does
        // not create missing folders.
        const QString clip = tmp.path() + QStringLiteral("/in/clip.mp4");
        QDir().mkpath(tmp.path() + QStringLiteral("/in"));
        QDir().mkpath(tmp.path() + QStringLiteral("/out"));
        QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), clip);
        QPointer<ToolBox> box = OpenWindow(clip);
        auto* tool = box->currentTool();
        QTRY_VERIFY_WITH_TIMEOUT(!tool->inputPath().isEmpty(), 10000);
        tool->savePathEdit()->setText(tmp.path() + QStringLiteral("/out"));
        tool->SlotClickedExport();
        QTRY_VERIFY(fake.Pid() > 0);
        // Kept in a local because it is checked again after the window, and the export with it, is
        // gone.
        const qint64 pid = fake.Pid();

        // The overlay follows the window's size.
        box->resize(900, 600);
        QCOMPARE(tool->exportBox()->size(), box->size());

        QString shown;
        AnswerNextBox(ZvWidgets::ZvMessageBox::Left_Button, &shown);
        QVERIFY(!box->close());
        QVERIFY2(shown.contains(QLatin1String("Are you sure you want to stop your current task and quit?")),
                 qPrintable(shown));
        // Declining to quit must leave the running export untouched.
        QVERIFY(!ProcessGone(pid));

        AnswerNextBox(ZvWidgets::ZvMessageBox::Right_Button);
        QVERIFY(box->close());
        QTRY_VERIFY(box.isNull());
        // Checked without a wait: the process has to be gone by the time the window is destroyed.
        QVERIFY(ProcessGone(pid));
        QVERIFY(Entries(tmp.path() + QStringLiteral("/out")).isEmpty());
    }
};

ZV_TEST_MAIN(TestToolBox)
#include "tst_toolbox.moc"
