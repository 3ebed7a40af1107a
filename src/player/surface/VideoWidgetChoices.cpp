// The per-file choices of the player surface: aspect ratio, rotation, picture colours, audio
// channel and track, subtitle file and delay. The engine applies each one; those that belong to
// the file go with the engine's per-file map into the playlist entry, so that the file's next
// start applies them again.

#include "VideoWidget.h"
#include "PlayerLog.h"

#include "AVListManager.h"
#include "AVSettingBox.h"
#include "BaseMedia.h"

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

// The choices are stored under the engine's own path, whatever page shows: a choice made with
// nothing open goes to the last file, and the store ignores a path it does not hold.
void VideoWidget::StoreDisplayChoice()
{
    ListManager()->UpdateListItemDisplay(m_media->GetMediaFilePath(), m_media->getPropertyInfoMap());
}

void VideoWidget::StoreAudioChoice()
{
    ListManager()->UpdateListItemAudio(m_media->GetMediaFilePath(), m_media->getPropertyInfoMap());
}

void VideoWidget::SlotMediaRatioChanged(int id)
{
    if (!m_media)
        return;
    m_media->setMediaRatio(id);
    StoreDisplayChoice();
}

void VideoWidget::SlotMediaRotateLeft()
{
    if (m_media)
        m_media->mediaRotateLeft();
}

void VideoWidget::SlotMediaRotateRight()
{
    if (m_media)
        m_media->mediaRotateRight();
}

void VideoWidget::SlotMediaRotateReset()
{
    if (m_media)
        m_media->mediaRotateReset();
}

void VideoWidget::SlotMediaBrightnessChanged(int value)
{
    if (!m_media)
        return;
    m_media->setMediaBrightness(value);
    StoreDisplayChoice();
}

void VideoWidget::SlotMediaContrastChanged(int value)
{
    if (!m_media)
        return;
    m_media->setMediayContrast(value);
    StoreDisplayChoice();
}

void VideoWidget::SlotMediaHueChanged(int value)
{
    if (!m_media)
        return;
    m_media->setMediaHue(value);
    StoreDisplayChoice();
}

void VideoWidget::SlotMediaSaturationChanged(int value)
{
    if (!m_media)
        return;
    m_media->setMediaSaturation(value);
    StoreDisplayChoice();
}

void VideoWidget::SlotMediaAudioChannelChanged(int id)
{
    if (!m_media)
        return;
    m_media->setMediaAudioChannel(id);
    StoreAudioChoice();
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
    if (!m_media)
        return;
    m_media->setMediaAudioTrack(id);
    StoreAudioChoice();
}

void VideoWidget::SlotMediaSubtitleFileChanged(const QString& filePath)
{
    if (!m_media)
        return;
    m_media->setMediaSubtitleFile(filePath);
    ListManager()->UpdateListItemSubtitle(m_media->GetMediaFilePath(), m_media->getPropertyInfoMap());
}

void VideoWidget::SlotMediaSubtitleDelayChanged(qreal delay)
{
    if (!m_media)
        return;
    m_media->setMediaSubtitleDelay(delay);
    m_subtitleDelay = delay;
}

void VideoWidget::SlotMediaLoadSubtitle(QWidget* pParent)
{
    SURFACE_LOG("media load subtitle");
    if (!m_media)
        return;
    QStringList suffixes = m_media->getSupportedSubtitleSuffixes();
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
    m_media->LoadNewSubtitleFile(QDir::toNativeSeparators(file));
    QTimer::singleShot(100, this, [this]() { RefreshSettingSubtitles(); });
}

void VideoWidget::RefreshSettingSubtitles()
{
    if (m_settingBox && m_media)
        m_settingBox->SetInternalSubtitles(m_media->getVideoSubtitles(), m_media->getVideoCurrentSubtitle());
}
