#include "EditMediaTool.h"
#include "ToolTestUtil.h"
#include "ZvFilePath.h"
#include "ZvLineEdits.h"
#include "ZvMultiSkin.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cmath>

using namespace ToolTest;

namespace {

// The button of the shown page with the given text.
QPushButton* PageButton(ExportBox* box, const QString& text)
{
    for (QPushButton* b : box->findChild<QStackedWidget*>()->currentWidget()->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QPushButton* CloseButton(ExportBox* box)
{
    return box->findChild<QPushButton*>(QStringLiteral("close_button"));
}

// A tool over a copy of a short clip, writing into its own folder.
struct Setup {
    QTemporaryDir tmp;
    QString out, input;
    Setup()
    {
        out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        input = tmp.path() + QStringLiteral("/clip.mp4");
        QFile::copy(ShortClip(), input);
    }
    EditMediaTool* MakeTool(const QString& folder)
    {
        auto* tool = new EditMediaTool();
        tool->setWindowTitle(QStringLiteral("Tools"));
        tool->resize(600, 500);
        tool->show();
        tool->SetMediaProperty({{QStringLiteral("file_path"), input}, {QStringLiteral("duration"), 1}});
        tool->savePathEdit()->setText(folder);
        tool->fileNameEdit()->setText(QStringLiteral("cut"));
        return tool;
    }
};

} // namespace

class TestExportBox : public QObject
{
    Q_OBJECT
private slots:
    // The overlay's own pages, driven through its buttons as the user clicks them.
    void pages()
    {
        QWidget window;
        window.resize(640, 480);
        window.show();
        ExportBox box(&window);
        QSignalSpy yes(&box, SIGNAL(SignalClickedYes()));
        QSignalSpy retry(&box, SIGNAL(SignalClickedRetry()));
        QLabel* percent = nullptr;
        for (QLabel* l : box.findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("0%"))
                percent = l;
        }
        QVERIFY(percent);

        box.show();
        box.SetExportStart();
        QCOMPARE(percent->text(), QStringLiteral("(0%)"));
        box.SetExportProgress(42);
        QCOMPARE(percent->text(), QStringLiteral("(42%)"));
        QCOMPARE(box.findChild<QProgressBar*>()->value(), 42);
        QVERIFY(CloseButton(&box)->isHidden());

        // Cancel asks; "Continue Task" goes back to the progress; no signal to the engine.
        PageButton(&box, QStringLiteral("Cancel"))->click();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Question));
        PageButton(&box, QStringLiteral("Continue Task"))->click();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Progress));
        QCOMPARE(yes.count(), 0);
        // The close slot toggles between the two while the export runs; the button stays hidden.
        box.SlotClickedClose();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Question));
        box.SlotClickedClose();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Progress));
        QVERIFY(CloseButton(&box)->isHidden());
        PageButton(&box, QStringLiteral("Cancel"))->click();
        PageButton(&box, QStringLiteral("Cancel Task"))->click();
        QCOMPARE(yes.count(), 1);

        // A success arriving while the question shows replaces it; close hides the overlay.
        box.SlotClickedCancel();
        box.SetExportSuccess();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Success));
        QVERIFY(CloseButton(&box)->isVisible());
        CloseButton(&box)->click();
        QVERIFY(!box.isVisible());

        // Hidden, it keeps its size; the next export takes the window's.
        window.resize(700, 520);
        box.AdjustParentSize();
        QVERIFY(box.size() != window.size());
        box.show();
        box.AdjustParentSize();
        QCOMPARE(box.size(), window.size());

        // Failure: "Try Again" goes to the engine, "Cancel" hides.
        box.SetExportStart();
        box.SlotClickedCancel();
        box.SetExportFailed();
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Failed));
        QVERIFY(CloseButton(&box)->isVisible());
        PageButton(&box, QStringLiteral("Try Again"))->click();
        QCOMPARE(retry.count(), 1);
        PageButton(&box, QStringLiteral("Cancel"))->click();
        QVERIFY(!box.isVisible());
    }

    // A click meant for the page before lands on nothing: the export ends while the user
    // reaches for "Cancel Task", and the success page that replaces the question under the
    // pointer takes no click at first; a moment later its buttons work.
    void freshPageIgnoresClicks()
    {
        QWidget window;
        window.resize(640, 480);
        window.show();
        ExportBox box(&window);
        box.resize(window.size());
        box.show();
        QSignalSpy folder(&box, SIGNAL(SignalClickedFolder()));
        QSignalSpy yes(&box, SIGNAL(SignalClickedYes()));
        box.SetExportStart();
        box.SlotClickedCancel();
        // Once the question has stood for a while, its buttons take clicks.
        QPushButton* cancelTask = PageButton(&box, QStringLiteral("Cancel Task"));
        const QPoint where = cancelTask->mapTo(&box, cancelTask->rect().center());
        QTRY_VERIFY((QTest::mouseClick(cancelTask, Qt::LeftButton), yes.count() > 0));

        box.SetExportSuccess();
        QPushButton* show = PageButton(&box, QStringLiteral("Show in Folder"));
        QWidget* under = box.childAt(where);
        QVERIFY(under);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&box, where));
        QTest::mouseClick(show, Qt::LeftButton);
        QTest::mouseClick(CloseButton(&box), Qt::LeftButton);
        QCOMPARE(folder.count(), 0);
        QVERIFY(box.isVisible());
        QCOMPARE(box.currentPage(), int(ExportBox::Page_Success));
        QTRY_VERIFY((QTest::mouseClick(show, Qt::LeftButton), folder.count() > 0));
    }

    // The close button of the result pages is drawn in both themes: its picture stands out
    // from the title bar it sits on.
    void closeButtonDrawn_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }
    void closeButtonDrawn()
    {
        QFETCH(QString, theme);
        qApp->setStyleSheet(ZvMultiSkin::BuildStyleSheet(theme));
        QWidget window;
        window.resize(640, 480);
        window.show();
        ExportBox box(&window);
        box.resize(window.size());
        box.show();
        for (int page : {int(ExportBox::Page_Failed), int(ExportBox::Page_Success)}) {
            box.SetExportStart();
            if (page == ExportBox::Page_Failed)
                box.SetExportFailed();
            else
                box.SetExportSuccess();
            QPushButton* close = CloseButton(&box);
            QVERIFY(close->isVisible());
            QWidget* title = box.findChild<QWidget*>(QStringLiteral("widget_title"));
            const QImage bar = title->grab().toImage();
            const QColor ground = bar.pixelColor(close->x() - 8, bar.height() / 2);
            const QImage drawn = close->grab().toImage();
            int marked = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    const int distance = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                                         + std::abs(c.blue() - ground.blue());
                    marked += distance > 150 ? 1 : 0;
                }
            }
            QVERIFY2(marked >= 12, qPrintable(QStringLiteral("%1 page %2: %3 pixels stand out")
                                                  .arg(theme).arg(page).arg(marked)));
        }
        qApp->setStyleSheet(QString());
    }

    // With the real ffmpeg: the user asks to cancel, does not answer, and the export ends well.
    void successWhileAsking()
    {
        Setup s;
        QPointer<EditMediaTool> tool = s.MakeTool(s.out);
        tool->SlotClickedExport();
        ExportBox* box = tool->exportBox();
        QVERIFY(box);
        PageButton(box, QStringLiteral("Cancel"))->click();
        QCOMPARE(box->currentPage(), int(ExportBox::Page_Question));
        QVERIFY(QTest::qWaitFor([&tool] { return tool->IsHandleFinished(); }, 60000));
        QCOMPARE(box->currentPage(), int(ExportBox::Page_Success));
        QVERIFY(CloseButton(box)->isVisible());
        QCOMPARE(Entries(s.out), QStringList({"cut.mp4"}));
        QCOMPARE(DecodeErrors(s.out + QStringLiteral("/cut.mp4")), QString());
        delete tool;
    }

    // The output folder is checked before anything runs: no overlay, no file, a clear message.
    void outputFolderChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only folder") << "read-only" << "The output path is read-only";
        QTest::newRow("not enough space") << "space" << "Not enough disk space";
    }
    void outputFolderChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Setup s;
        QString folder = s.out;
        if (kind == QLatin1String("read-only")) {
            QFile::setPermissions(s.out, QFile::ReadOwner | QFile::ExeOwner);
            // The superuser writes anywhere but into a kernel file system.
            if (ZvUtils::ZvFilePath::IsFolderWritable(s.out))
                folder = QStringLiteral("/proc");
        } else {
            // A sparse input whose stated size the disk cannot hold three times over.
            const qint64 free = QStorageInfo(s.out).bytesAvailable();
            QFile input(s.input);
            QVERIFY(input.open(QIODevice::ReadWrite));
            if (!input.resize(free / 3 + (qint64(64) << 20)))
                QSKIP("the file system holds no file that large");
        }
        QPointer<EditMediaTool> tool = s.MakeTool(folder);
        QString shown;
        bool themed = false;
        WhenModal([&themed](QWidget* w) { themed = qobject_cast<ZvWidgets::ZvMessageBox*>(w) != nullptr; });
        AnswerNextBox(QMessageBox::Ok, &shown);
        tool->SlotClickedExport();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        // The tools window's own themed box, like every other message of the tools.
        QVERIFY(themed);
        QVERIFY(!tool->exportBox());
        QVERIFY(tool->IsHandleFinished());
        QFile::setPermissions(s.out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(Entries(s.out).isEmpty());
        delete tool;
    }
};

ZV_TEST_MAIN(TestExportBox)
#include "tst_exportbox.moc"
