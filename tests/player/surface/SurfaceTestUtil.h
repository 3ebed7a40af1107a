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
#include "ZvTipWidget.h"

#include <QApplication>
#include <QStackedWidget>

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

} // namespace SurfaceTest
