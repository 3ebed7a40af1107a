#pragma once

// Shared by the player surface tests: the engine choice, settings, the playlist store and
// the engine's volume as the engine itself reports it.

#include "AVListManager.h"
#include "AVPlayer.h"
#include "AudioOutput.h"
#include "BaseMedia.h"
#include "QtVlcMedia.h"
#include "SettingManager.h"
#include "TestSupport.h"
#include "VideoWidget.h"
#include "VlcAudio.h"
#include "VlcMediaPlayer.h"
#include "VlcWidgetVideo.h"
#include "ZvHandleSlider.h"
#include "ZvTipWidget.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace SurfaceTest {

constexpr int kWait = 20000;

inline void SetGroupValue(const QString& group, const QString& key, const QVariant& value)
{
    SettingManager* settings = SettingManager::getInstance();
    QVariantMap values = settings->GetGroupOption(group);
    values[key] = value;
    settings->SetGroupOption(group, values);
}

// Fresh records and playlist, the chosen engine and the usual playback settings.
inline void Reset(int dllIndex)
{
    SetGroupValue(QStringLiteral("Advanced"), QStringLiteral("dll_index"), dllIndex);
    SetGroupValue(QStringLiteral("General"), QStringLiteral("remember_spot"), true);
    SetGroupValue(QStringLiteral("General"), QStringLiteral("window_float"), false);
    SetGroupValue(QStringLiteral("Play"), QStringLiteral("suit_type"), 0);
    for (const char* key : {"play_volume", "av_list", "last_folder"})
        SettingManager::SetRecordValue(QLatin1String(key), QVariant());
    SettingManager::SetRecordValue(QStringLiteral("play_order"), int(AVListManager::PlayList));
    SettingManager::SetRecordValue(QStringLiteral("av_private"), false);
}

// The volume the engine plays at (1.0 = 100 %), or -1 when it has no audio output.
inline double EngineVolume(BaseMedia* engine)
{
    if (engine->type() == BaseMedia::kMediaType_QtVlc) {
        auto* widget = qobject_cast<VlcWidgetVideo*>(engine->MediaWidget());
        if (!widget || !widget->mediaPlayer())
            return -1;
        const int v = widget->mediaPlayer()->audio()->volume();
        return v < 0 ? -1 : v / 100.0;
    }
    auto* player = engine->findChild<QtAV::AVPlayer*>();
    return player && player->audio() ? player->audio()->volume() : -1;
}

inline int Page(const VideoWidget& surface)
{
    return surface.Ui().stackedPages->currentIndex();
}

// The text of the surface's toast while it is shown, else empty.
inline QString VisibleToast()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<ZvWidgets::ZvToastWidget*>(w)) {
            if (toast->isVisible())
                return toast->text();
        }
    }
    return QString();
}

// A one-hour clip, one small frame a second, a key frame every ten minutes.
inline QString HourClip()
{
    return ZvTest::MakeFixture(QStringLiteral("hour.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=1:duration=3600", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "600"});
}

// Twenty seconds of small pictures: long enough to stay open through a test, and it plays
// through a row.
inline QString LongClip()
{
    return ZvTest::MakeFixture(QStringLiteral("twenty_small.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=20", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10"});
}

// hostile_server.py on 127.0.0.1 for the lifetime of the object; port is 0 when it did not
// start.
struct HostileServer
{
    QProcess process;
    int port = 0;
    HostileServer() { port = ZvTest::StartPortServer(process, {QFINDTESTDATA("hostile_server.py")}); }
    ~HostileServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
};

// The two engines as data rows ("dll": the settings' engine index).
inline void EngineRows()
{
    QTest::addColumn<int>("dll");
    QTest::newRow("vlc") << 0;
    QTest::newRow("qtav") << 1;
}

// A shown 800x500 surface on the chosen engine with fresh records and an empty playlist.
struct Surface
{
    std::unique_ptr<VideoWidget> widget;

    explicit Surface(int dllIndex)
    {
        Reset(dllIndex);
        widget = std::make_unique<VideoWidget>();
        widget->ListManager()->RemoveAllItem();
        widget->resize(800, 500);
        widget->show();
    }

    VideoWidget* operator->() { return widget.get(); }
    AVListManager* store() { return widget->ListManager(); }
    BaseMedia* engine() { return widget->Engine(); }
    int page() { return Page(*widget); }
    qint64 pos() { return engine()->mediaCurrentPos(); }
    qint64 sliderPos() { return widget->Ui().sliderPos->GetSliderPos(); }

    // Opens the file and waits until the surface leaves its home page.
    bool open(const QString& path)
    {
        widget->OpenMediaFile(path);
        return QTest::qWaitFor([&]() { return page() != 0; }, kWait);
    }

    // Paused, once the engine plays at or after ms.
    bool pauseAt(qint64 ms)
    {
        if (!QTest::qWaitFor([&]() { return pos() >= ms; }, kWait))
            return false;
        engine()->PauseMediaPlay(true);
        return QTest::qWaitFor([&]() { return !widget->Ui().buttonPlay->isChecked(); }, kWait);
    }
};

} // namespace SurfaceTest
