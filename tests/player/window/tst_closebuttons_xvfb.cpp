// Every top-level window and dialog under a real window manager closes by a click on the
// close button its title bar draws (the window manager draws none for frameless windows),
// through the same path as Alt+F4 and Escape: the tools window with each tool (and its
// question while an export runs), the preferences, properties, feedback, about, association
// and update dialogs. Screenshots of each window are kept beside the test program
// (screenshots/close_*.png) for a person to look at.
#include "AVInfoBox.h"
#include "AssocBox.h"
#include "SettingBox.h"
#include "TestSupport.h"
#include "ToolBox.h"
#include "WindowTestUtil.h"
#include "XKeyClient.h"
#include "ZvAbout.h"
#include "ZvApplication.h"
#include "ZvDialogBar.h"
#include "ZvFeedback.h"
#include "ZvLineEdits.h"
#include "ZvUpgrade.h"
#include "ZvWindowBar.h"

#include "../../common/tools/ToolTestUtil.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <functional>

namespace {

// The pointer of a second X client: moves and clicks as the user's mouse would.
class XPointer
{
public:
    // A null display name makes xcb read DISPLAY. A failed connect still returns a connection
    // object, in an error state, so ok() can test it and the destructor can pass it to
    // xcb_disconnect.
    XPointer() { m_c = xcb_connect(nullptr, nullptr); }
    ~XPointer() { xcb_disconnect(m_c); }
    // The object owns its connection; a copy would disconnect it a second time.
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_c); }

    void click(const QPoint& global)
    {
        // Coordinates are relative to the root window of the first screen, and detail 0 in the
        // motion request means an absolute position, not an offset.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(global.x()),
                            int16_t(global.y()), 0);
        // The motion has to be processed before the wait starts; otherwise the request could still
        // sit in xcb's buffer and the button would get no hover time.
        sync();
        QTest::qWait(50); // the button's hover state, as a user's pointer rests before clicking
        // Button events ignore the coordinates, so the press lands wherever the motion above left
        // the pointer. Detail 1 is the left button.
        xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

private:
    // Asking for the input focus is only a cheap round trip: waiting for the reply flushes the
    // buffer, and the server answers after it has handled the requests sent before. The caller
    // owns the reply, and freeing the null of a failed request does nothing.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t* m_c = nullptr;
};

QPoint Centre(QWidget* w)
{
    // A 30x20 widget gives its local point (14, 9). The result is in Qt's logical coordinates and
    // goes to X unchanged, so the two agree at a scale factor of 1.
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestCloseButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsCloseByTheirButton_data();
    void dialogsCloseByTheirButton();
    void toolsWindowClosesByItsButton_data();
    void toolsWindowClosesByItsButton();
    void toolsWindowAsksWhileExporting();
    void escapeClosesToolsWindow();

private:
    // Callers aim their clicks after this returns, as it waits for the window to settle. A failed
    // check in it leaves only this helper; the calling test goes on with the failure recorded.
    void Show(QWidget* window, const QString& name);
    QString m_dir;
};

void TestCloseButtons::initTestCase()
{
    m_dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(m_dir));
    // The temporary connects and disconnects at once, so an unreachable X server fails here and
    // the test functions are not run.
    QVERIFY(XPointer().ok());
}

void TestCloseButtons::Show(QWidget* window, const QString& name)
{
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300); // the window manager has placed it; its position is final
    // The row name becomes part of the file name: "about" is saved as close_about.png, and
    // "tool_trim" as close_tool_trim.png.
    QVERIFY(window->grab().save(m_dir + QStringLiteral("/close_%1.png").arg(name)));
}

void TestCloseButtons::dialogsCloseByTheirButton_data()
{
    QTest::addColumn<QString>("name");
    // Each row name also selects the dialog in the test's if chain and names its screenshot.
    QTest::newRow("preferences") << "preferences";
    QTest::newRow("properties") << "properties";
    QTest::newRow("feedback") << "feedback";
    QTest::newRow("about") << "about";
    QTest::newRow("association") << "association";
    QTest::newRow("update") << "update";
}

void TestCloseButtons::dialogsCloseByTheirButton()
{
    QFETCH(QString, name);
    QPointer<ZvWidgets::ZvDialog> dialog;
    if (name == QLatin1String("preferences"))
        dialog = new SettingBox(nullptr, {});
    else if (name == QLatin1String("properties"))
        dialog = new AVInfoBox(nullptr);
    else if (name == QLatin1String("feedback"))
        dialog = new ZvFeedback(nullptr);
    else if (name == QLatin1String("about"))
        dialog = new ZvAbout(nullptr);
    else if (name == QLatin1String("association"))
        dialog = new AssocBox(nullptr);
    else {
        // The last branch takes every name not matched above, so a new data row needs its own
        // branch or it would open this dialog.
        auto* update = new ZvUpgrade(nullptr);
        update->SetUpgradeState(ZvUpgrade::kState_Latest);
        dialog = update;
    }
    // The dialog has no parent, so closing is what deletes it. The final check relies on this: the
    // QPointer turns null only when the dialog is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The spy keeps its own record, so its count can still be read after the dialog is gone.
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    Show(dialog, name);

    auto* close = qobject_cast<QPushButton*>(dialog->GetTitleBar()->GetCloseButton());
    QVERIFY(close);
    QVERIFY(close->isVisible());
    QVERIFY(!close->toolTip().isEmpty());
    // At the right end of the title bar, inside the dialog.
    QVERIFY(dialog->rect().contains(close->mapTo(dialog.data(), close->rect().center())));
    // The button's left edge must lie past the middle: in a dialog 400 wide, x has to be at least
    // 201.
    QVERIFY(close->mapTo(dialog.data(), QPoint(0, 0)).x() > dialog->width() / 2);

    XPointer().click(Centre(close));
    QTRY_VERIFY(dialog.isNull());
    // Exactly one rejection shows that the click ran the dialog's reject path, and ran it once.
    QCOMPARE(rejected.count(), 1);
}

void TestCloseButtons::toolsWindowClosesByItsButton_data()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("trim") << int(BaseMediaTool::kTool_Edit);
    QTest::newRow("convert") << int(BaseMediaTool::kTool_Decode);
    QTest::newRow("crop") << int(BaseMediaTool::kTool_Crop);
    QTest::newRow("gif") << int(BaseMediaTool::kTool_Gif);
    QTest::newRow("compress") << int(BaseMediaTool::kTool_Compress);
    QTest::newRow("denoise") << int(BaseMediaTool::kTool_Denoise);
}

void TestCloseButtons::toolsWindowClosesByItsButton()
{
    QFETCH(int, tool);
    QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, tool, ZvTest::Fixture(QStringLiteral("clip.mp4")), 0);
    QVERIFY(box);
    box->setWindowTitle(QString::fromLatin1(QTest::currentDataTag()));
    Show(box, QStringLiteral("tool_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The input path is filled in some time after the window is made, so the clicks wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(!box->currentTool()->inputPath().isEmpty(), 10000);

    auto* bar = box->findChild<ZvWidgets::ZvWindowBar*>();
    QVERIFY(bar);
    // A resizable top-level window: minimise, maximise and close, each with its tooltip.
    for (const char* name : {"min_button", "max_button", "close_button"}) {
        auto* button = bar->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button && button->isVisible(), name);
        QVERIFY2(!button->toolTip().isEmpty(), name);
    }

    // Maximise and back through the drawn button.
    auto* max = bar->findChild<QPushButton*>(QStringLiteral("max_button"));
    XPointer().click(Centre(max));
    QTRY_VERIFY(box->isMaximized());
    QTRY_VERIFY(max->isChecked());
    // The maximised geometry has to settle, because Centre reads the button's position anew for
    // the next click.
    QTest::qWait(300);
    XPointer().click(Centre(max));
    QTRY_VERIFY(!box->isMaximized());
    QTest::qWait(300);

    XPointer().click(Centre(bar->findChild<QPushButton*>(QStringLiteral("close_button"))));
    QTRY_VERIFY(box.isNull());
}

void TestCloseButtons::toolsWindowAsksWhileExporting()
{
    // Declared before the fake program, so the folder is removed after the fake is destroyed.
    QTemporaryDir tmp;
    ToolTest::FakeFFmpeg fake(tmp.path() + QStringLiteral("/bin"));
    fake.SetMode("wait");
    QDir().mkpath(tmp.path() + QStringLiteral("/out"));
    QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Edit,
                                                   ZvTest::Fixture(QStringLiteral("clip.mp4")), 0);
    QVERIFY(box);
    Show(box, QStringLiteral("tool_exporting"));
    BaseMediaTool* tool = box->currentTool();
    QTRY_VERIFY_WITH_TIMEOUT(!tool->inputPath().isEmpty(), 10000);
    tool->savePathEdit()->setText(tmp.path() + QStringLiteral("/out"));
    tool->SlotClickedExport();
    // Without a running process the close button would have no export to ask about.
    QTRY_VERIFY(fake.Pid() > 0);
    QTest::qWait(300);
    auto* close = box->findChild<ZvWidgets::ZvWindowBar*>()->findChild<QPushButton*>(QStringLiteral("close_button"));

    // The button asks like Alt+F4 does; "Cancel" keeps the window and the export.
    QString shown;
    // The answer is arranged before the click, since the click is what brings the box up.
    ToolTest::AnswerNextBox(ZvWidgets::ZvMessageBox::Left_Button, &shown);
    XPointer().click(Centre(close));
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(QLatin1String("Are you sure you want to stop your current task and quit?")),
             qPrintable(shown));
    // Leaves time for a wrong close or stop to take effect before the checks that nothing ended.
    QTest::qWait(200);
    QVERIFY(box && box->isVisible());
    QVERIFY(!ToolTest::ProcessGone(fake.Pid()));

    // "Stop & Quit" ends both.
    const qint64 pid = fake.Pid();
    ToolTest::AnswerNextBox(ZvWidgets::ZvMessageBox::Right_Button);
    XPointer().click(Centre(close));
    QTRY_VERIFY(box.isNull());
    QTRY_VERIFY(ToolTest::ProcessGone(pid));
}

void TestCloseButtons::escapeClosesToolsWindow()
{
    QPointer<ToolBox> box = ToolBox::CreateToolBox(nullptr, BaseMediaTool::kTool_Compress,
                                                   ZvTest::Fixture(QStringLiteral("clip.mp4")), 0);
    QVERIFY(box);
    Show(box, QStringLiteral("tool_escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!box->currentTool()->inputPath().isEmpty(), 10000);
    // X sends key events to the focused window, so Escape typed before activation would go
    // elsewhere.
    QTRY_VERIFY(box->isActiveWindow());
    XKeyClient keys;
    QVERIFY(keys.ok());
    keys.type(XKey{{}, 0, XK_Escape});
    QTRY_VERIFY(box.isNull());
}

int main(int argc, char** argv)
{
    // The environment is prepared before the application object exists, so that its constructor
    // already runs with it. The test has its own main because it needs a ZvApplication.
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestCloseButtons tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_closebuttons_xvfb.moc"
