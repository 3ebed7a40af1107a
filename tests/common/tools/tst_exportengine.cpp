#include "DecodeMediaTool.h"
#include "EditMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvLineEdits.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QStandardPaths>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace ToolTest;

namespace {

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().replace('\0', '.')) : QString();
}

struct Setup {
    QTemporaryDir tmp;
    QString in, out, input;
    Setup(const QString& inputName = QStringLiteral("clip.mp4"))
    {
        in = tmp.path() + QStringLiteral("/in");
        out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(in);
        QDir().mkpath(out);
        input = in + QLatin1Char('/') + inputName;
        QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), input);
    }
    EditMediaTool* MakeTool(const QString& name = QStringLiteral("result"), qint64 seconds = 10)
    {
        auto* tool = new EditMediaTool();
        tool->setWindowTitle(QStringLiteral("Tools"));
        tool->resize(600, 500);
        tool->show();
        tool->SetMediaProperty({{QStringLiteral("file_path"), input}, {QStringLiteral("duration"), seconds}});
        tool->savePathEdit()->setText(out);
        tool->fileNameEdit()->setText(name);
        return tool;
    }
};

} // namespace

class TestExportEngine : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { BaseMediaTool::SetLauncher(BaseMediaTool::DefaultLauncher()); }

    void states_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("result");
        QTest::newRow("success with progress") << QByteArray("success") << "run" << "success";
        QTest::newRow("empty output") << QByteArray("empty") << "run" << "failed";
        QTest::newRow("exit 1") << QByteArray("fail") << "run" << "failed";
        QTest::newRow("crash") << QByteArray("crash") << "run" << "failed";
        // ffmpeg ending with code 0 counts only when its output opens as media and it reported
        // no failure to write it (a full disk while writing the file's end).
        QTest::newRow("output that is not media") << QByteArray("notmedia") << "run" << "failed";
        QTest::newRow("full disk at the end") << QByteArray("trailer") << "run" << "failed";
        QTest::newRow("full disk while writing") << QByteArray("full") << "run" << "failed";
        QTest::newRow("cancel") << QByteArray("wait") << "cancel" << "cancelled";
        QTest::newRow("q ignored") << QByteArray("deaf") << "cancel" << "cancelled";
        QTest::newRow("name taken during the run") << QByteArray("wait") << "taken" << "success";
        QTest::newRow("tool destroyed during the run") << QByteArray("wait") << "destroy" << "gone";
        QTest::newRow("no program") << QByteArray("success") << "noprogram" << "failed";
    }
    void states()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, scenario);
        QFETCH(QString, result);
        Setup s;
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode(mode);
        const QByteArray savedPath = qgetenv("PATH");
        if (scenario == QLatin1String("noprogram"))
            qputenv("PATH", QFile::encodeName(s.tmp.path() + QStringLiteral("/in")));
        QPointer<EditMediaTool> tool = s.MakeTool();

        tool->SlotClickedExport();
        qputenv("PATH", savedPath);
        const QString temp = tool->temporaryPath();
        auto* const process = tool->process();
        // One run at a time: a second Export while the first runs starts nothing.
        if (process) {
            QVERIFY(!tool->exportButton()->isEnabled());
            tool->SlotClickedExport();
            QCOMPARE(tool->process(), process);
            QCOMPARE(tool->temporaryPath(), temp);
        }
        ExportBox* box = tool->exportBox();
        QVERIFY(box);
        QVERIFY(box->isVisible());

        if (scenario == QLatin1String("noprogram")) {
            QCOMPARE(box->currentPage(), int(ExportBox::Page_Failed));
            QVERIFY(tool->IsHandleFinished());
            QVERIFY(Entries(s.out).isEmpty());
            QVERIFY(tool->exportButton()->isEnabled());
            delete tool;
            return;
        }

        QTRY_VERIFY(fake.Pid() > 0);
        const qint64 pid = fake.Pid();
        // ffmpeg writes a hidden file of ours, given as the last argument after the input.
        const QStringList args = fake.Args();
        const int input = args.indexOf(QStringLiteral("-i"));
        QVERIFY(input >= 0);
        QCOMPARE(args.value(input + 1), s.input);
        QCOMPARE(args.last(), temp);
        QVERIFY(QFileInfo(args.last()).fileName().startsWith(QLatin1Char('.')));
        QCOMPARE(QFileInfo(args.last()).absolutePath(), s.out);
        QCOMPARE(QFileInfo(args.last()).suffix(), QStringLiteral("mp4"));

        if (scenario == QLatin1String("cancel")) {
            QTRY_VERIFY(QFileInfo(temp).size() > 0);
            QMetaObject::invokeMethod(box, "SignalClickedYes");
            QTRY_VERIFY(!box->isVisible());
            QVERIFY(!tool->exportButton()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(tool->IsHandleFinished(), BaseMediaTool::kStopGraceMs + 5000);
            QVERIFY(!box->isVisible());
            QVERIFY(tool->exportButton()->isEnabled());
            QVERIFY(Entries(s.out).isEmpty());
            QVERIFY(tool->outputPath().isEmpty());
            QTRY_VERIFY(ProcessGone(pid));
            delete tool;
            return;
        }
        if (scenario == QLatin1String("destroy")) {
            QTRY_VERIFY(!Entries(s.out).isEmpty());
            delete tool;
            QVERIFY(ProcessGone(pid));
            QVERIFY(Entries(s.out).isEmpty());
            return;
        }
        if (scenario == QLatin1String("taken")) {
            QFile mine(s.out + QStringLiteral("/result.mp4"));
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
            mine.close();
            fake.Go();
        }

        QTRY_VERIFY_WITH_TIMEOUT(tool->IsHandleFinished(), 10000);
        QVERIFY(tool->exportButton()->isEnabled());
        QVERIFY(box->isVisible());
        if (result == QLatin1String("success")) {
            QCOMPARE(box->currentPage(), int(ExportBox::Page_Success));
            QVERIFY(!tool->HasUnsavedChanges());
            if (scenario == QLatin1String("taken")) {
                QCOMPARE(Entries(s.out), QStringList({"result(1).mp4", "result.mp4"}));
                QCOMPARE(ReadAll(s.out + QStringLiteral("/result.mp4")), QStringLiteral("mine"));
                QCOMPARE(tool->outputPath(), s.out + QStringLiteral("/result(1).mp4"));
                QCOMPARE(ReadAll(tool->outputPath()).right(4), QStringLiteral("done"));
            } else {
                QCOMPARE(Entries(s.out), QStringList({"result.mp4"}));
                QCOMPARE(ReadAll(tool->outputPath()).right(4), QStringLiteral("data"));
                QCOMPARE(box->findChild<QProgressBar*>()->value(), 50);
                // The output has a new file's permissions, not those of a private temporary.
                struct stat st;
                QCOMPARE(::stat(QFile::encodeName(tool->outputPath()).constData(), &st), 0);
                const mode_t mask = ::umask(0);
                ::umask(mask);
                QCOMPARE(int(st.st_mode & 0777), int(0666 & ~mask));
            }
        } else {
            QCOMPARE(box->currentPage(), int(ExportBox::Page_Failed));
            QVERIFY(Entries(s.out).isEmpty());
            QVERIFY(tool->outputPath().isEmpty());
            // A full disk is named; other failures keep the general text.
            QStringList page;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisibleTo(box))
                    page << label->text();
            const bool full = mode == "trailer" || mode == "full";
            QVERIFY2(page.contains(full ? QStringLiteral("There is not enough space left on the disk. Export failed.")
                                        : QStringLiteral("Something went wrong. Export failed.")),
                     qPrintable(page.join('|')));
        }
        delete tool;
    }

    void retryAfterFailure()
    {
        Setup s;
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("fail");
        QPointer<EditMediaTool> tool = s.MakeTool();
        tool->SlotClickedExport();
        QTRY_VERIFY(tool->IsHandleFinished());
        QCOMPARE(tool->exportBox()->currentPage(), int(ExportBox::Page_Failed));
        fake.SetMode("success");
        QMetaObject::invokeMethod(tool->exportBox(), "SignalClickedRetry");
        QTRY_VERIFY(tool->exportBox()->currentPage() == ExportBox::Page_Success);
        QCOMPARE(Entries(s.out), QStringList({"result.mp4"}));
        delete tool;
    }

    void nameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "" << "The file name cannot be empty" << "";
        QTest::newRow("blanks and line feeds") << " \n " << "The file name cannot be empty" << "";
        QTest::newRow("150 characters") << QString(150, QLatin1Char('n')) << "" << QString(150, QLatin1Char('n')) + ".mp4";
        QTest::newRow("151 characters") << QString(151, QLatin1Char('n')) << "The file name is too long" << "";
        QTest::newRow("over 255 bytes") << QString(84, QChar(0x540D)) << "The file name is too long" << "";
        // Every character but the folder separator makes a Linux file name.
        QTest::newRow("slash") << "a/b" << "File name cannot contain: /" << "";
        QTest::newRow("colon") << "a:b" << "" << "a:b.mp4";
        QTest::newRow("quotes, brackets, ampersand") << QString::fromUtf8("Tom's \"best\" 视频 [v2] (final) & more")
                                                     << "" << QString::fromUtf8("Tom's \"best\" 视频 [v2] (final) & more.mp4");
        QTest::newRow("the characters other systems refuse") << "\\:*?<>|" << "" << "\\:*?<>|.mp4";
        QTest::newRow("trimmed") << "  clip cut\n" << "" << "clip cut.mp4";
        QTest::newRow("leading dash") << "-y" << "" << "-y.mp4";
    }
    void nameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, written);
        Setup s;
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("success");
        QPointer<EditMediaTool> tool = s.MakeTool(name);
        QString shown;
        if (!message.isEmpty())
            AnswerNextBox(QMessageBox::Ok, &shown);
        tool->SlotClickedExport();
        if (!message.isEmpty()) {
            QVERIFY2(shown.contains(message), qPrintable(shown));
            QVERIFY(tool->fileNameEdit()->property("error").toBool());
            QVERIFY(!tool->exportBox());
            QVERIFY(Entries(s.out).isEmpty());
        } else {
            QVERIFY(!tool->fileNameEdit()->property("error").toBool());
            QTRY_VERIFY(tool->IsHandleFinished());
            QCOMPARE(Entries(s.out), QStringList({written}));
        }
        delete tool;
    }

    // The name a tool suggests for any input is one it accepts: an input named with quotes,
    // brackets and letters beyond ASCII exports under its suggested name with the real ffmpeg.
    void suggestedNameExports()
    {
        const QString base = QString::fromUtf8("Tom's \"best\" 视频 [v2] (final) & more");
        Setup s(base + QStringLiteral(".avi"));
        QPointer<EditMediaTool> tool = s.MakeTool(QString(), 3);
        tool->SetMediaProperty({{QStringLiteral("file_path"), s.input}, {QStringLiteral("duration"), 3}});
        tool->savePathEdit()->setText(s.out);
        const QString suggested = tool->fileNameEdit()->text();
        QVERIFY2(suggested.startsWith(base + QStringLiteral("_Trim_")), qPrintable(suggested));
        // A box refusing the name would wait for an answer: one is closed and counted.
        ToolTest::ModalBoxCounter boxes;
        tool->SlotClickedExport();
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(!tool->fileNameEdit()->property("error").toBool());
        QVERIFY(tool->exportBox());
        QTRY_VERIFY_WITH_TIMEOUT(tool->IsHandleFinished(), 60000);
        QCOMPARE(tool->exportBox()->currentPage(), int(ExportBox::Page_Success));
        QCOMPARE(Entries(s.out), QStringList({suggested + QStringLiteral(".avi")}));
        QCOMPARE(DecodeErrors(tool->outputPath()), QString());
        delete tool;
    }

    void missingInput()
    {
        Setup s;
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("success");
        QPointer<EditMediaTool> tool = s.MakeTool();
        QFile::remove(s.input);
        QString shown;
        AnswerNextBox(QMessageBox::Ok, &shown);
        tool->SlotClickedExport();
        QVERIFY2(shown.contains(QLatin1String("The source file is no longer there. Export failed.")), qPrintable(shown));
        QCOMPARE(fake.Pid(), qint64(0));
        delete tool;
    }

    // A save folder that is not there is named as such (not as read-only).
    void missingFolder()
    {
        Setup s;
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("success");
        QPointer<EditMediaTool> tool = s.MakeTool();
        tool->savePathEdit()->setText(s.tmp.path() + QStringLiteral("/nowhere"));
        QString shown;
        AnswerNextBox(QMessageBox::Ok, &shown);
        tool->SlotClickedExport();
        QVERIFY2(shown.contains(QLatin1String("The output folder does not exist.")), qPrintable(shown));
        QCOMPARE(fake.Pid(), qint64(0));
        delete tool;
    }

    // A source that shrinks while the real ffmpeg reads it (a drive pulled): ffmpeg ends as after
    // a whole run, but the short file is no success.
    void shrinkingSource()
    {
        const QString made = ZvTest::MakeFixture(
            QStringLiteral("engine_long_60s.ts"),
            {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=60", "-f", "lavfi", "-i",
             "sine=frequency=440:duration=60", "-c:v", "mpeg2video", "-b:v", "4M", "-c:a", "mp2"});
        QVERIFY(!made.isEmpty());
        QTemporaryDir tmp;
        const QString input = tmp.path() + QStringLiteral("/long.ts");
        QVERIFY(QFile::copy(made, input));
        DecodeMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{"file_path", input}, {"is_video", true}, {"duration", 60}});
        QCoreApplication::processEvents();
        tool.videoRadio()->click();
        tool.videoFormatList()->setCurrentText(QStringLiteral("MP4"));
        tool.savePathEdit()->setText(tmp.path());
        tool.fileNameEdit()->setText(QStringLiteral("short"));
        tool.SlotClickedExport();
        QVERIFY(!tool.IsHandleFinished());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(tool.temporaryPath()).size() > 0, 60000);
        if (tool.IsHandleFinished())
            QSKIP("the export ended before its source could be cut");
        QVERIFY(QFile::resize(input, 1024 * 1024));
        QTRY_VERIFY_WITH_TIMEOUT(tool.IsHandleFinished(), 120000);
        QCOMPARE(tool.exportBox()->currentPage(), int(ExportBox::Page_Failed));
        QStringList page;
        for (QLabel* label : tool.exportBox()->findChildren<QLabel*>())
            page << label->text();
        QVERIFY2(page.join('|').contains(QLatin1String("The source file became unreadable")), qPrintable(page.join('|')));
        QCOMPARE(Entries(tmp.path()), QStringList{QStringLiteral("long.ts")});
    }

    void networkInput_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name"); // the start of the suggested name
        QTest::newRow("password and token") << "http://alice:S3cretPW@media.example.net/films/holiday.mp4?token=T0k3nXYZ#t=5"
                                            << "holiday_Trim_";
        QTest::newRow("token in a name without suffix") << "https://media.example.net/live/stream?token=T0k3nXYZ"
                                                        << "stream_Trim_";
        QTest::newRow("plain address") << "http://media.example.net/clips/walk.mkv" << "walk_Trim_";
    }
    void networkInput()
    {
        // A network address never shows its user name, password or query, and the output goes to
        // the user's video folder rather than a folder made of the address.
        QFETCH(QString, address);
        QFETCH(QString, name);
        EditMediaTool tool;
        tool.show();
        tool.SetMediaProperty({{QStringLiteral("file_path"), address}, {QStringLiteral("duration"), 10}});
        QCOMPARE(tool.savePathEdit()->text(), QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
        QVERIFY2(tool.fileNameEdit()->text().startsWith(name), qPrintable(tool.fileNameEdit()->text()));
        QStringList shown;
        for (QLineEdit* edit : tool.findChildren<QLineEdit*>())
            shown << edit->text();
        for (QLabel* label : tool.findChildren<QLabel*>())
            shown << label->text();
        for (const char* secret : {"alice", "S3cretPW", "T0k3nXYZ", "token", "http:"})
            QVERIFY2(!shown.join('|').contains(QLatin1String(secret)), qPrintable(shown.join('|')));
    }

    void results_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("folder");
        QTest::newRow("show in folder") << "clip.mp4" << true;
        QTest::newRow("open a video in the player") << "clip.mp4" << false;
        QTest::newRow("open a GIF with the desktop") << "clip.GIF" << false;
    }
    void results()
    {
        QFETCH(QString, input);
        QFETCH(bool, folder);
        QStringList calls;
        BaseMediaTool::Launcher launcher;
        launcher.startDetached = [&calls](const QString& program, const QStringList& args) {
            calls << QStringLiteral("start:") + program + QLatin1Char('|') + args.join(QLatin1Char('|'));
            return true;
        };
        launcher.openUrl = [&calls](const QUrl& url) {
            calls << QStringLiteral("url:") + url.toString();
            return true;
        };
        launcher.reveal = [&calls](const QString& path) { calls << QStringLiteral("reveal:") + path; };
        BaseMediaTool::SetLauncher(launcher);

        Setup s(input);
        FakeFFmpeg fake(s.tmp.path() + QStringLiteral("/bin"));
        fake.SetMode("success");
        QPointer<EditMediaTool> tool = s.MakeTool();
        tool->SlotClickedExport();
        QTRY_VERIFY(tool->IsHandleFinished());
        const QString output = tool->outputPath();
        QCOMPARE(QFileInfo(output).fileName(), QStringLiteral("result.") + QFileInfo(input).suffix());
        if (folder) {
            QMetaObject::invokeMethod(tool->exportBox(), "SignalClickedFolder");
            QCOMPARE(calls, QStringList({QStringLiteral("reveal:") + output}));
        } else {
            QMetaObject::invokeMethod(tool->exportBox(), "SignalClickedFile");
            if (input.endsWith(QLatin1String("GIF")))
                QCOMPARE(calls, QStringList({QStringLiteral("url:") + QUrl::fromLocalFile(output).toString()}));
            else
                QCOMPARE(calls, QStringList({QStringLiteral("start:") + QCoreApplication::applicationFilePath()
                                             + QLatin1Char('|') + output}));
        }
        QVERIFY(!tool->isVisible());
        delete tool;
    }
};

ZV_TEST_MAIN(TestExportEngine)
#include "tst_exportengine.moc"
