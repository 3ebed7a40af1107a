#pragma once

#include "BaseMedia.h"
#include "MediaRequests.h"
#include "MediaTrackLists.h"

#include "AVError.h"
#include "QtAV_Global.h"

#include <QPointer>

class GrowingLength;
#include <QQueue>
#include <QWidget>

namespace QtAV {
class AVPlayer;
class LibAVFilterAudio;
class LibAVFilterVideo;
class SubtitleFilter;
class VideoRenderer;
} // namespace QtAV

// The playback interface on our FFmpeg playback framework (QtAV namespace): one media at a time
// on a raster video widget, sound through the framework's audio output, speed with an audio
// tempo chain, subtitles through the framework's subtitle filter.
class ZVMEDIA_EXPORT QtAVMedia : public BaseMedia
{
    Q_OBJECT
public:
    explicit QtAVMedia(QObject* parent = nullptr);
    ~QtAVMedia() override;

    ENMeideType type() const override;
    bool isReady() override;
    QString GetMediaFilePath() override;
    void PlayMediaFile(const QString& path, const QVariantMap& options) override;
    void StopMediaPlay() override;
    void ToggleMediaPlay() override;
    void PauseMediaPlay(bool pause) override;
    void InitMedia(QWidget* parent, int subtitleEngine, bool hardwareDecode, int renderer) override;
    void DestroyMedia() override;
    QWidget* MediaWidget() override;

    bool isVideo() override;
    bool hasVideoFrame() override;
    bool isMediaPlaying() override;
    QVariantMap getMediaInfoMap() override;
    QVariantMap getPropertyInfoMap() override;
    QSize getVideoSize() override;

    void setMediaVolume(double volume) override;
    void setMediaRatio(int id) override;
    void setMediaOrientation(int degrees) override;
    void setMediaBrightness(int value) override;
    void setMediayContrast(int value) override;
    void setMediaHue(int value) override;
    void setMediaSaturation(int value) override;
    void setMediaAudioChannel(int id) override;
    void setMediaAudioTrack(int id) override;
    void setMediaSpeed(int percent) override;
    void setMediaSubtitleFile(const QString& path) override;
    void setMediaSubtitleDelay(double delay) override;

    qint64 mediaStartPos() override;
    qint64 mediaStopPos() override;
    qint64 mediaCurrentPos() override;
    void seekMediaPos(qint64 ms) override;

    void captureVideoFrame(const QString& dir, const QString& name, const QString& format) override;
    void mediaRotateLeft() override;
    void mediaRotateRight() override;
    void mediaRotateReset() override;

    int getAudioCurrentTrack() override;
    QVariantList getAudioTracks() override;
    QString getVideoCurrentSubtitle() override;
    QVariantList getVideoSubtitles() override;
    void LoadNewSubtitleFile(const QString& path) override;
    QStringList getSupportedSubtitleSuffixes() override;

    // Gives the player a renderer; false (nothing changed) when it is null or has no widget.
    bool setMediaRenderer(QtAV::VideoRenderer* renderer);

    // The audio filter options for a speed in percent: the tempo chain, each stage within
    // 0.5 - 2.0; empty at 100.
    static QString TempoChain(int percent);

    // Called before the application object is made. Where no graphics device can be opened,
    // any OpenGL would render in software and the video is drawn by the raster renderer, so
    // Qt's X11 OpenGL integration is left out: it would load the software rasteriser (about
    // 50 MB with LLVM) at start-up. QT_XCB_GL_INTEGRATION set by the user wins.
    static void PrepareGraphics();

private slots:
    void SlotMediaPlayStarted();
    void SlotMediaPlayStopped();
    void SlotMediaPlayError(const QtAV::AVError& e);
    void SlotMediaStateChanged(QtAV::MediaStatus status);

private:
    void InitAudioTrack();
    void InitVideoSubtitle();
    // The media's own subtitle tracks: listed when read (the list is built again if the
    // picture is known already), shown when the chosen one is prepared.
    void ListEmbeddedTracks();
    void EmbeddedTracksRead(const QString& mediaPath);
    void EmbeddedTrackPrepared(const QString& mediaPath, const QString& token,
                               const SubtitleSource::Prepared& prepared);
    void EmbeddedPicturesPrepared(const QString& mediaPath, const QString& token,
                                  std::shared_ptr<const QtAV::PictureTrack> track,
                                  const SubtitleSource::Prepared& status);
    // Once per media, as soon as its picture is known: the subtitle list, then
    // SignalMediaVideoKnown().
    void ReportVideoIfKnown();
    QString FindSubtitleFile(const QString& mediaPath);
    void TakeCurrentOptions();
    void StartCurrent();
    void DropWaitingRequest();
    void RotateBy(int degrees);
    void setPictureValue(void (QtAV::VideoRenderer::*rendererSet)(qreal), void (QtAV::AVPlayer::*playerSet)(int),
                         const QString& key, int value);

    MediaTrackLists m_lists;          // audio-track list, subtitle list and the PropertyInfoMap
    // The media playing (or, while nothing plays, last asked for) and, while it is being
    // stopped to play another, the request that waits for its stop.
    MediaRequests m_requests;
    bool m_errorWhilePlaying = false;
    // How far the started media played and the length it stated: an end of a network media
    // far short of it is a broken stream.
    qint64 m_reachedMs = 0;
    qint64 m_lengthMs = 0;
    // The length of a local file that grows while it plays (see GrowingLength.h).
    GrowingLength* m_growing = nullptr;
    bool m_videoKnown = false;        // the started media's picture was reported
    bool m_waiting = false;           // the playing media waits for data (as told last)
    QQueue<int> m_stopStatuses;       // media status at each stop, read when the stop is handled
    QtAV::AVPlayer* m_avPlayer = nullptr;
    // The renderer is its widget, which the host owns once it took the widget into its own
    // tree: it may be gone before the engine, so it is only reached while the widget lives.
    QtAV::VideoRenderer* m_videoRenderer = nullptr;
    QPointer<QWidget> m_rendererWidget;
    QtAV::LibAVFilterVideo* m_videoFilter = nullptr;
    QtAV::LibAVFilterAudio* m_audioFilter = nullptr;
    QtAV::SubtitleFilter* m_subtitleFilter = nullptr;
    // The first counts subtitle choices and media, the second media: a subtitle file prepared
    // for an older choice or media is dropped when it is ready.
    quint64 m_subtitleSerial = 0;
    quint64 m_mediaSerial = 0;
    EmbeddedSubtitles::Extractor* m_embedded = nullptr;
};
