// The per-file choices of the player surface: aspect ratio, rotation, picture colours, audio
// channel and track, subtitle file and delay. The engine applies each one; those that belong to
// the file go with the engine's per-file map into the playlist entry, so that the file's next
// start applies them again. They are stored under the engine's own path, whatever page shows:
// a choice made with nothing open goes to the last file, and the store ignores a path it does
// not hold.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVSettingBox.h"
#include "BaseMedia.h"
#include "PlaybackOwner.h"

#include <QCoreApplication>
#include <QDir>
#include "ZvFileDialog.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "ZvFilePath.h"

namespace {

QString MainText(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

} // namespace

void VideoWidget::SlotMediaRatioChanged(int id)
{
    if (!Engine())
        return;
    Engine()->setMediaRatio(id);
    m_owner->RecordDisplayChoice();
}

void VideoWidget::SlotMediaRotateLeft()
{
    if (Engine())
        Engine()->mediaRotateLeft();
}

void VideoWidget::SlotMediaRotateRight()
{
    if (Engine())
        Engine()->mediaRotateRight();
}

void VideoWidget::SlotMediaRotateReset()
{
    if (Engine())
        Engine()->mediaRotateReset();
}

void VideoWidget::SlotMediaBrightnessChanged(int value)
{
    if (!Engine())
        return;
    Engine()->setMediaBrightness(value);
    m_owner->RecordDisplayChoice();
}

void VideoWidget::SlotMediaContrastChanged(int value)
{
    if (!Engine())
        return;
    Engine()->setMediayContrast(value);
    m_owner->RecordDisplayChoice();
}

void VideoWidget::SlotMediaHueChanged(int value)
{
    if (!Engine())
        return;
    Engine()->setMediaHue(value);
    m_owner->RecordDisplayChoice();
}

void VideoWidget::SlotMediaSaturationChanged(int value)
{
    if (!Engine())
        return;
    Engine()->setMediaSaturation(value);
    m_owner->RecordDisplayChoice();
}

void VideoWidget::SlotMediaAudioChannelChanged(int id)
{
    if (!Engine())
        return;
    Engine()->setMediaAudioChannel(id);
    m_owner->RecordAudioChoice();
    const char* text = "Switched to default channel";
    switch (id) {
    case 0: text = "Switched to left channel"; break;
    case 1: text = "Switched to right channel"; break;
    case 2: text = "Switched to mixed channel"; break;
    case 3: text = "Switched to stereo"; break;
    default: break;
    }
    ShowToastWidget(MainText(text), true);
}

void VideoWidget::SlotMediaAudioTrackChanged(int id)
{
    if (!Engine())
        return;
    // Only a track of the media that plays (or none): no list belongs to a media before it
    // starts, and a list shown for another file is no choice for this one.
    bool listed = id == -1 && m_owner->GetState() != PlaybackOwner::State::Opening;
    for (const QVariant& track : TrackLists().first)
        listed = listed || track.toMap().value(QStringLiteral("id")).toInt() == id;
    if (!listed) {
        SURFACE_LOG("VideoWidget audio track %d is not one of the media's: ignored", id);
        return;
    }
    Engine()->setMediaAudioTrack(id);
    m_owner->RecordAudioChoice();
}

void VideoWidget::SlotMediaSubtitleFileChanged(const QString& filePath)
{
    if (!Engine())
        return;
    // Only a subtitle listed for the media that plays (or none), as for the audio track.
    bool listed = filePath.isEmpty() && m_owner->GetState() != PlaybackOwner::State::Opening;
    for (const QVariant& subtitle : TrackLists().second)
        listed = listed ||
                 ZvUtils::ZvFilePath::IsTheSameFile(subtitle.toMap().value(QStringLiteral("path")).toString(), filePath);
    if (!listed) {
        SURFACE_LOG("VideoWidget subtitle file is not one of the media's: ignored");
        return;
    }
    Engine()->setMediaSubtitleFile(filePath);
    m_owner->RecordSubtitleChoice();
}

void VideoWidget::SlotMediaSubtitleDelayChanged(qreal delay)
{
    if (!Engine())
        return;
    Engine()->setMediaSubtitleDelay(delay);
    m_subtitleDelay = delay;
}

void VideoWidget::SlotMediaLoadSubtitle(QWidget* pParent)
{
    SURFACE_LOG("media load subtitle");
    if (!Engine())
        return;
    QStringList suffixes = Engine()->getSupportedSubtitleSuffixes();
    if (suffixes.isEmpty())
        suffixes = QStringList{QStringLiteral("ass"), QStringLiteral("ssa")};
    QStringList patterns;
    for (const QString& suffix : qAsConst(suffixes))
        patterns << QStringLiteral("*.%1").arg(suffix);
    const QString filter = QStringLiteral("%1 (%2);;%3 (*)")
                               .arg(QCoreApplication::translate("MainTranslate", "Subtitle Files"),
                                    patterns.join(QLatin1Char(' ')),
                                    QCoreApplication::translate("MainTranslate", "All Files"));

    // A network media has no folder of its own to start in.
    const QString media = GetMediaFilePath();
    QString folder;
    if (!media.isEmpty() && (!ZvUtils::ZvFilePath::IsUrl(media) || QUrl(media).isLocalFile()))
        folder = QFileInfo(QUrl(media).isLocalFile() ? QUrl(media).toLocalFile() : media).absolutePath();

    const QString file = ZvWidgets::ZvFileDialog::getOpenFileName(
        pParent, QCoreApplication::translate("MainTranslate", "Load Subtitle File"), folder, filter);
    if (file.isEmpty())
        return;
    Engine()->LoadNewSubtitleFile(QDir::toNativeSeparators(file));
    QTimer::singleShot(100, this, [this]() { RefreshSettingSubtitles(); });
}

// The engine's audio-track and subtitle lists, which belong to the media that started last:
// empty while a media opens, as none of them is the opening media's.
QPair<QVariantList, QVariantList> VideoWidget::TrackLists() const
{
    if (!Engine() || m_owner->GetState() == PlaybackOwner::State::Opening)
        return {};
    return {Engine()->getAudioTracks(), Engine()->getVideoSubtitles()};
}

void VideoWidget::RefillSettingBox()
{
    if (m_settingBox && m_settingBox->isVisible())
        FillSettingBox();
}

void VideoWidget::FillSettingBox()
{
    BaseMedia* engine = Engine();
    if (!m_settingBox || !engine)
        return;
    const QPair<QVariantList, QVariantList> lists = TrackLists();
    m_settingBox->SetPropertyMap(engine->getPropertyInfoMap());
    m_settingBox->SetInternalAudioTracks(lists.first, engine->getAudioCurrentTrack());
    m_settingBox->SetInternalSubtitles(lists.second, engine->getVideoCurrentSubtitle());
    m_settingBox->SetSubtitleDelay(m_subtitleDelay);
}

void VideoWidget::RefreshSettingSubtitles()
{
    if (m_settingBox && Engine())
        m_settingBox->SetInternalSubtitles(Engine()->getVideoSubtitles(), Engine()->getVideoCurrentSubtitle());
}
