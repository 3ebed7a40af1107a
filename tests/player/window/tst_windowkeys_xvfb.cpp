// The ten window keys of the player, each typed once through XTest at the real main window
// while a playlist of two files plays: each key does its one thing.
#include "AVListManager.h"
#include "BaseMedia.h"
#include "MainView.h"
#include "PlayerRecords.h"
#include "SettingManager.h"
#include "TestSupport.h"
#include "UIMainView.h"
#include "VideoWidget.h"
#include "WindowTestUtil.h"
#include "XKeyClient.h"
#include "ZvApplication.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

namespace {

constexpr int kWait = 20000;

QString VisibleToast()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w); toast && toast->isVisible())
            return toast->text();
    }
    return QString();
}

void SetValue(const QString& group, const QString& key, const QVariant& value)
{
    SettingManager* settings = SettingManager::getInstance();
    QVariantMap values = settings->GetGroupOption(group);
    values[key] = value;
    settings->SetGroupOption(group, values);
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void tenKeysOnceEach_data();
    void tenKeysOnceEach();
    void volumeKeysAtStart_data();
    void volumeKeysAtStart();
};

void TestWindowKeys::tenKeysOnceEach_data()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("vlc") << 0;
    QTest::newRow("qtav") << 1;
}

void TestWindowKeys::tenKeysOnceEach()
{
    QFETCH(int, dll);
    XKeyClient keyboard;
    QVERIFY(keyboard.ok());
    QTemporaryDir dir;
    const QString clip = ZvTest::MakeFixture(QStringLiteral("keys_clip.mp4"),
                                             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=30", "-f",
                                              "lavfi", "-i", "sine=frequency=440:duration=30", "-c:v", "libx264",
                                              "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10", "-c:a", "aac",
                                              "-shortest"});
    const QString first = dir.filePath(QStringLiteral("first.mp4"));
    const QString second = dir.filePath(QStringLiteral("second.mp4"));
    QVERIFY(QFile::copy(clip, first));
    QVERIFY(QFile::copy(clip, second));
    SetValue(QStringLiteral("Advanced"), QStringLiteral("dll_index"), dll);
    SetValue(QStringLiteral("Play"), QStringLiteral("suit_type"), 0);
    SetValue(QStringLiteral("General"), QStringLiteral("remember_spot"), false);
    SettingManager::SetRecordValue(QStringLiteral("play_order"), int(AVListManager::PlayList));
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), 50);
    SettingManager::SetRecordValue(QStringLiteral("capture_path"), dir.filePath(QStringLiteral("shots")));

    MainView view;
    VideoWidget* surface = view.GetVideoWidget();
    surface->ListManager()->RemoveAllItem();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    surface->UpdateSetOption();
    surface->OpenMediaFiles({first, second});
    BaseMedia* engine = surface->Engine();
    QTRY_VERIFY_WITH_TIMEOUT(surface->PageIndex() == 2 && engine->isMediaPlaying(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(engine->mediaCurrentPos() >= 1000, kWait);
    const auto& ui = surface->Ui();

    // Space: pause; then the play button plays on.
    keyboard.type({{}, 0, XK_space});
    QTRY_VERIFY_WITH_TIMEOUT(!ui.buttonPlay->isChecked(), kWait);
    ui.buttonPlay->click();
    QTRY_VERIFY_WITH_TIMEOUT(ui.buttonPlay->isChecked(), kWait);

    // Right and Left: the jumps, each with its toast.
    keyboard.type({{}, 0, XK_Right});
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QLatin1String("Fast Forward")), kWait);
    keyboard.type({{}, 0, XK_Left});
    QTRY_VERIFY_WITH_TIMEOUT(VisibleToast().startsWith(QLatin1String("Fast Backward")), kWait);

    // Up and Down: the volume.
    const int volume = ui.sliderVol->value();
    keyboard.type({{}, 0, XK_Up});
    QTRY_VERIFY_WITH_TIMEOUT(ui.sliderVol->value() > volume, kWait);
    keyboard.type({{}, 0, XK_Down});
    QTRY_COMPARE_WITH_TIMEOUT(ui.sliderVol->value(), volume, kWait);

    // Alt+1: a snapshot of the playing picture.
    QSignalSpy saved(engine, SIGNAL(SignalMediaCaptureSaved(const QString&)));
    keyboard.type({{XK_Alt_L}, XCB_MOD_MASK_1, XK_1});
    QVERIFY(saved.count() > 0 || saved.wait(kWait));
    QVERIFY(QFile::exists(saved.first().first().toString()));

    // Ctrl+Shift+T: the window's pin button is clicked.
    auto* pin = view.findChild<QPushButton*>(QStringLiteral("button_pin"));
    QVERIFY(pin);
    QSignalSpy pinClicked(pin, &QPushButton::clicked);
    keyboard.type({{XK_Control_L, XK_Shift_L}, 0, XK_t});
    QTRY_COMPARE_WITH_TIMEOUT(pinClicked.count(), 1, kWait);

    // Ctrl+Right and Ctrl+Left: the next entry, then back to the first.
    keyboard.type({{XK_Control_L}, 0, XK_Right});
    QTRY_COMPARE_WITH_TIMEOUT(surface->GetMediaFilePath(), second, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isMediaPlaying(), kWait);
    keyboard.type({{XK_Control_L}, 0, XK_Left});
    QTRY_COMPARE_WITH_TIMEOUT(surface->GetMediaFilePath(), first, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isMediaPlaying(), kWait);

    // F11: full screen.
    keyboard.type({{}, 0, XK_F11});
    QTRY_COMPARE_WITH_TIMEOUT(surface->DisplayMode, int(VideoWidget::kModeFullScreen), kWait);
    QVERIFY(ui.buttonFull->isChecked());
    ui.buttonFull->click();
    QTRY_VERIFY_WITH_TIMEOUT(surface->DisplayMode != int(VideoWidget::kModeFullScreen), kWait);
    surface->StopPlayMedia();
    QTRY_COMPARE_WITH_TIMEOUT(surface->PageIndex(), 0, kWait);
}

void TestWindowKeys::volumeKeysAtStart_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("nothing to play") << false;
    QTest::newRow("a file opening") << true;
}

void TestWindowKeys::volumeKeysAtStart()
{
    // As the player starts: the window is made and shown, and volume keys are typed as soon as
    // it is active (the first second, while a file may still be opening). Every key acts.
    QFETCH(bool, withFile);
    XKeyClient keyboard;
    QVERIFY(keyboard.ok());
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("start.mp4"));
    QVERIFY(QFile::copy(ZvTest::Fixture(QStringLiteral("clip.mp4")), clip));
    SetValue(QStringLiteral("Advanced"), QStringLiteral("dll_index"), 1);
    SettingManager::SetRecordValue(QStringLiteral("play_volume"), 50);

    MainView view;
    view.GetVideoWidget()->ListManager()->RemoveAllItem();
    view.OperateCommandLine(withFile ? QStringList {QStringLiteral("ZvPlayer"), clip} : QStringList {QStringLiteral("ZvPlayer")});
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    constexpr int kUp = 4;
    for (int i = 0; i < kUp; ++i)
        keyboard.type({{}, 0, XK_Up});
    keyboard.type({{}, 0, XK_Down});
    QTRY_COMPARE_WITH_TIMEOUT(PlayerRecords::PlayVolume(), 50 + 5 * (kUp - 1), kWait);
    QCOMPARE(view.GetVideoWidget()->Ui().sliderVol->value(), 50 + 5 * (kUp - 1));
    if (withFile) {
        // The engine that was not ready plays at that volume.
        VideoWidget* surface = view.GetVideoWidget();
        QTRY_VERIFY_WITH_TIMEOUT(surface->Engine() && surface->Engine()->isMediaPlaying(), kWait);
        QCOMPARE(PlayerRecords::PlayVolume(), 50 + 5 * (kUp - 1));
        surface->StopPlayMedia();
    }
}

int main(int argc, char** argv)
{
    ZvTest::PrepareEnvironment();
    ZvApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowTest::StartApplication(app);
    TestWindowKeys tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_windowkeys_xvfb.moc"
