// The main window under a real X server with a window manager: closing, quitting, display
// modes and geometry, the miniplayer, pinning, the title and the floating bars.
#include "AVListManager.h"
#include "MainView.h"
#include "SettingManager.h"
#include "TestSupport.h"
#include "TrayOwner.h"
#include "WindowTestUtil.h"
#include "VideoWidget.h"
#include "ZvApplication.h"
#include "ZvMarkBox.h"
#include "ZvLabels.h"
#include "ZvWindowBar.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

namespace {

void SetGeneral(const QString& key, const QVariant& value)
{
    SettingManager* s = SettingManager::getInstance();
    QVariantMap general = s->GetGroupOption(QStringLiteral("General"));
    general.insert(key, value);
    s->SetGroupOption(QStringLiteral("General"), general);
}

QPushButton* Button(MainView& view, const char* name)
{
    return view.findChild<QPushButton*>(QLatin1String(name));
}

QString WindowStateAtoms(QWidget* w)
{
    QByteArray out;
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_STATE")});
    if (!xprop.waitForFinished(5000))
        return QString();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}


} // namespace


// A long clip that plays for the whole test, and a way to wait until the surface plays it.
QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hour.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1:duration=3600", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "600"});
}

bool PlayLongClip(VideoWidget* video)
{
    video->OpenMediaFile(LongClip());
    return QTest::qWaitFor([video]() { return !video->GetMediaFilePath().isEmpty(); }, 20000);
}

class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void closeHidesAndPauses();
    void closeQuitsWithoutTray();
    void quitClearsRecordWhenAsked_data();
    void quitClearsRecordWhenAsked();
    void fullScreenRoundTripKeepsSizeWithoutRememberSize();
    void rememberSizeOffStartsCentredDefault();
    void miniplayer();
    void pinnedWindowIsAbove();
    void autoRunHidesButAbsolutePathOpens();
    void titleIsPlainAndUrlsAreStripped();
    void barTimerStopsWhenNothingHides();
};

void TestMainView::init()
{
    SetGeneral(QStringLiteral("exit_program"), false);
    SetGeneral(QStringLiteral("clear_record"), false);
    SetGeneral(QStringLiteral("remember_size"), true);
    SetGeneral(QStringLiteral("window_float"), false);
}

void TestMainView::closeHidesAndPauses()
{
    // With a system tray the window hides, as the tray icon brings it back.
    ZvTest::TrayOwner tray;
    QTRY_VERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int pauses = view.GetVideoWidget()->PauseRequests();
    QVERIFY(!view.close());
    QVERIFY(!view.isVisible());
    QCOMPARE(view.GetVideoWidget()->PauseRequests(), pauses + 1);
    // A start without arguments brings it back.
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void TestMainView::closeQuitsWithoutTray()
{
    // Nothing could show a hidden window again: closing quits, the position recorded.
    QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    SettingManager::SetRecordValue(QStringLiteral("window_geometry"), QVariant());
    const QString clip = LongClip();
    {
        MainView view;
        view.OperateCommandLine({QStringLiteral("ZvPlayer")});
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(PlayLongClip(view.GetVideoWidget()));
        QTest::qWait(2500);
        QVERIFY(view.close());
        QVERIFY(!view.isVisible());
        QVERIFY(!SettingManager::GetRecordValue(QStringLiteral("window_geometry")).toByteArray().isEmpty());
    }
    AVListManager list;
    const int pos = list.GetAVInfoByPath(clip).value(QStringLiteral("pos")).toInt();
    QVERIFY2(pos >= 1000, qPrintable(QString::number(pos)));
}

void TestMainView::quitClearsRecordWhenAsked_data()
{
    QTest::addColumn<bool>("clearRecord");
    QTest::newRow("clear_record on") << true;
    QTest::newRow("clear_record off") << false;
}

void TestMainView::quitClearsRecordWhenAsked()
{
    QFETCH(bool, clearRecord);
    SetGeneral(QStringLiteral("exit_program"), true);
    SetGeneral(QStringLiteral("clear_record"), clearRecord);
    QFile::remove(AVListManager::GetAVPath());
    {
        MainView view;
        view.OperateCommandLine({QStringLiteral("ZvPlayer"), QStringLiteral("/data/quit.mp4")});
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.close());
        QVERIFY(!view.isVisible());
    }
    AVListManager list;
    QCOMPARE(list.GetListCount(), clearRecord ? 0 : 1);
}

void TestMainView::fullScreenRoundTripKeepsSizeWithoutRememberSize()
{
    SetGeneral(QStringLiteral("remember_size"), false);
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(900, 500);
    QTRY_COMPARE(view.size(), QSize(900, 500));
    // Full screen is offered only while something plays.
    QVERIFY(PlayLongClip(view.GetVideoWidget()));

    view.GetVideoWidget()->SlotToggleFullScreen();
    QTRY_VERIFY(view.isFullScreen());
    QVERIFY(Button(view, "button_exit_full")->isVisible());
    QVERIFY(!Button(view, "button_pin")->isVisible());
    QTest::keyClick(&view, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!view.isFullScreen(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view.size(), QSize(900, 500), 5000);
    QCOMPARE(view.GetVideoWidget()->DisplayMode, 0);
    // Nothing of it went to the records.
    QVERIFY(SettingManager::GetRecordValue(QStringLiteral("window_geometry")).toByteArray().isEmpty());
}

void TestMainView::rememberSizeOffStartsCentredDefault()
{
    SetGeneral(QStringLiteral("remember_size"), false);
    for (const char* key : {"window_geometry", "window_state", "window_maximized"})
        SettingManager::SetRecordValue(QLatin1String(key), QVariant());
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.size(), QSize(1080, 660));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_VERIFY(qAbs(view.geometry().center().x() - screen.center().x()) <= 1);
}

void TestMainView::miniplayer()
{
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(1000, 600);
    QTRY_COMPARE(view.size(), QSize(1000, 600));
    VideoWidget* video = view.GetVideoWidget();
    QVERIFY(PlayLongClip(video));
    emit video->SignalDisplayModeWillChanged();
    video->DisplayMode = 2;
    // The surface lays itself out for the mode before the window reshapes, as its timers do.
    video->SlotDisplayModeChanged();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    emit video->SignalDisplayModeChanged();
    QTRY_COMPARE(view.size(), QSize(480, 280));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_VERIFY(qAbs(view.geometry().center().x() - screen.center().x()) <= 1
                && qAbs(view.geometry().center().y() - screen.center().y()) <= 1);
    QVERIFY(!Button(view, "min_button")->isVisible());
    QVERIFY(!Button(view, "max_button")->isVisible());
    // The miniplayer's own close button is the one shown.
    int shownClose = 0;
    for (QPushButton* b : view.findChildren<QPushButton*>(QStringLiteral("close_button")))
        shownClose += b->isVisible() ? 1 : 0;
    QCOMPARE(shownClose, 1);
    QVERIFY(view.Ui().buttonClose->isVisible());

    // Back to the window: the drawn buttons return, the size before the miniplayer too.
    emit video->SignalDisplayModeWillChanged();
    video->DisplayMode = 0;
    emit video->SignalDisplayModeChanged();
    QTRY_COMPARE(view.size(), QSize(1000, 600));
    QVERIFY(Button(view, "min_button")->isVisible());
    QVERIFY(!view.Ui().buttonClose->isVisible());
}

void TestMainView::pinnedWindowIsAbove()
{
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QPushButton* pin = Button(view, "button_pin");
    QVERIFY(pin->toolTip().startsWith(QLatin1String("Pin Window on Top(")));
    pin->click();
    QTRY_VERIFY_WITH_TIMEOUT(WindowStateAtoms(&view).contains(QLatin1String("_NET_WM_STATE_ABOVE")), 5000);
    QVERIFY(view.isVisible());
    QVERIFY(pin->toolTip().startsWith(QLatin1String("Unpin Window(")));
    pin->click();
    QTRY_VERIFY_WITH_TIMEOUT(!WindowStateAtoms(&view).contains(QLatin1String("_NET_WM_STATE_ABOVE")), 5000);
}

void TestMainView::autoRunHidesButAbsolutePathOpens()
{
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer"), QStringLiteral("--auto-run")});
    QVERIFY(!view.isVisible());
    QCOMPARE(view.GetVideoWidget()->GetMediaFilePath(), QString());

    // An existing file whose path happens to contain the switch's text is a file.
    const QString dir = ZvTest::TempHome() + QStringLiteral("/auto-run");
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/a.mp4");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    view.OperateCommandLine({QStringLiteral("ZvPlayer"), file});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // An empty file cannot play, but it was opened: it is in the playlist.
    QTRY_VERIFY(view.GetVideoWidget()->ListManager()->GetIndexByFilePath(file) >= 0);

    // A missing path holding the switch's word is a path too: the window shows and every file
    // is opened.
    view.hide();
    const QString missing = dir + QStringLiteral("/gone/auto-run.mp4");
    const QString next = dir + QStringLiteral("/f199.mp4");
    QVERIFY(QFile::copy(file, next));
    view.OperateCommandLine({QStringLiteral("ZvPlayer"), missing, next});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.GetVideoWidget()->ListManager()->GetIndexByFilePath(missing) >= 0);
    QTRY_VERIFY(view.GetVideoWidget()->ListManager()->GetIndexByFilePath(next) >= 0);

    // An unknown operation still shows the window.
    view.hide();
    view.OperateCommandLine({QStringLiteral("ZvPlayer"), QStringLiteral("--opt"), QStringLiteral("nosuch"), file});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void TestMainView::titleIsPlainAndUrlsAreStripped()
{
    const QString dir = ZvTest::TempHome() + QStringLiteral("/titles");
    QVERIFY(QDir().mkpath(dir));
    const QString marked = dir + QStringLiteral("/<b>bold<br>x.mp4");
    QVERIFY(QFile::copy(LongClip(), marked));
    QVERIFY(QFile::copy(LongClip(), dir + QStringLiteral("/v.mp4")));
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer"), marked});
    QLabel* title = view.Ui().labelText;
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), QStringLiteral("<b>bold<br>x.mp4"), 20000);
    QCOMPARE(title->textFormat(), Qt::PlainText);

    // A local server plays the clip; the title drops the user info, query and fragment.
    ZvTest::FolderServer server(dir);
    QVERIFY(server.port() > 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/v.mp4").arg(server.port());
    view.GetVideoWidget()->OpenMediaFile(
        QStringLiteral("http://user:secret@127.0.0.1:%1/v.mp4?token=abc#t").arg(server.port()));
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), base, 20000);
    view.GetVideoWidget()->StopPlayMedia();
}

void TestMainView::barTimerStopsWhenNothingHides()
{
    SetGeneral(QStringLiteral("window_float"), true);
    MainView view;
    view.OperateCommandLine({QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.GetVideoWidget()->DisplayMode, 1);
    QHoverEvent move(QEvent::HoverMove, QPointF(50, 50), QPointF(40, 40));
    QCoreApplication::sendEvent(&view, &move);
    QVERIFY(view.IsAnimationTimerActive());
    // The home page cannot hide its bars: after a quiet tick the timer is gone, bars stay.
    QTRY_VERIFY_WITH_TIMEOUT(!view.IsAnimationTimerActive(), 5000);
    QVERIFY(view.Ui().titleBar->isVisible());
}

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestMainView tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainview_xvfb.moc"
