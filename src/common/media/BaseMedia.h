#pragma once

#include "zvmedia_global.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class MediaTrackLists;
class QWidget;

// The one interface through which the rest of the system plays media. Hosts construct an
// engine (QtAVMedia or QtVlcMedia), keep it as a BaseMedia pointer and drive it only through
// the virtual operations and signals below. Hosts in other libraries call through the order of
// the virtual table and connect the signals by signature string, so neither order nor names
// may change.
//
// Units: positions and lengths in milliseconds, volume as a linear factor (1.0 = 100 %),
// subtitle delay in seconds, picture values from -100 to 100, rotation in degrees.
class ZVMEDIA_EXPORT BaseMedia : public QObject
{
    Q_OBJECT
public:
    enum ENMeideType {
        kMediaType_QtAV = 1,
        kMediaType_QtVlc = 2,
    };
    Q_ENUM(ENMeideType)

    explicit BaseMedia(QObject* parent = nullptr);
    ~BaseMedia() override;

    // 1 - 10: kind, state, opening and the player's life
    virtual ENMeideType type() const = 0;
    virtual bool isReady();
    virtual QString GetMediaFilePath() = 0;
    virtual void PlayMediaFile(const QString& path, const QVariantMap& options) = 0;
    virtual void StopMediaPlay() = 0;
    virtual void ToggleMediaPlay() = 0;
    virtual void PauseMediaPlay(bool pause) = 0;
    virtual void InitMedia(QWidget* parent, int subtitleEngine, bool hardwareDecode, int renderer) = 0;
    virtual void DestroyMedia() = 0;
    virtual QWidget* MediaWidget() = 0;

    // 11 - 16: facts of the current media
    virtual bool isVideo() = 0;
    virtual bool hasVideoFrame() = 0;
    virtual bool isMediaPlaying() = 0;
    virtual QVariantMap getMediaInfoMap() = 0;
    virtual QVariantMap getPropertyInfoMap() = 0;
    virtual QSize getVideoSize() = 0;

    // 17 - 28: sound and picture settings
    virtual void setMediaVolume(double volume) = 0;
    virtual void setMediaRatio(int id) = 0;
    virtual void setMediaOrientation(int degrees) = 0;
    virtual void setMediaBrightness(int value) = 0;
    virtual void setMediayContrast(int value) = 0;
    virtual void setMediaHue(int value) = 0;
    virtual void setMediaSaturation(int value) = 0;
    virtual void setMediaAudioChannel(int id) = 0;
    virtual void setMediaAudioTrack(int id) = 0;
    virtual void setMediaSpeed(int percent) = 0;
    virtual void setMediaSubtitleFile(const QString& path) = 0;
    virtual void setMediaSubtitleDelay(double delay) = 0;

    // 29 - 32: positions
    virtual qint64 mediaStartPos() = 0;
    virtual qint64 mediaStopPos() = 0;
    virtual qint64 mediaCurrentPos() = 0;
    virtual void seekMediaPos(qint64 ms) = 0;

    // 33 - 36: snapshots and rotation
    virtual void captureVideoFrame(const QString& dir, const QString& name, const QString& format) = 0;
    virtual void mediaRotateLeft() = 0;
    virtual void mediaRotateRight() = 0;
    virtual void mediaRotateReset() = 0;

    // 37 - 42: audio tracks and subtitles
    virtual int getAudioCurrentTrack() = 0;
    virtual QVariantList getAudioTracks() = 0;
    virtual QString getVideoCurrentSubtitle() = 0;
    virtual QVariantList getVideoSubtitles() = 0;
    virtual void LoadNewSubtitleFile(const QString& path) = 0;
    virtual QStringList getSupportedSubtitleSuffixes() = 0;

    // Whether two paths name the same file: equal strings, or equal canonical paths of
    // existing files.
    static bool IsTheSameFile(const QString& a, const QString& b);
    // Whether a path or URL names a local file: an existing file or folder, or a file: URL.
    static bool IsLocalFile(const QString& path);
    // Whether the end of a network media that played to reachedMs of a known length lengthMs
    // came too early to be its end: the server went away or the connection broke. Such an end
    // is reported as an error while playing, so that the place reached is kept.
    static bool IsBrokenStreamEnd(const QString& path, qint64 reachedMs, qint64 lengthMs);
    // How long a playing network media may wait for data that does not come before the engine
    // gives it up as broken (reported as an error while playing, the place of the last picture
    // shown kept). The same on both engines.
    static constexpr int kStreamStallMs = 15000;
    // Whether the local file playing changed since its length was told (a recording still being
    // written, or one cut short): its length is then no bound of a seek, which the engine holds
    // to what is written. The file is measured now.
    bool mediaLengthGrows();

signals:
    void SignalMediaEnd();
    void SignalMediaStopped();
    void SignalMediaInterrupt(const QString&);
    void SignalMediaStarted();
    void SignalMediaPaused(bool);
    void SignalMediaPaused();
    void SignalMediaPlaying();
    void SignalMediaPositionChanged(qint64);
    void SignalMediaTimeChanged(int);
    void SignalMediaStopPosChanged(int);
    void SignalMediaError(int);
    void SignalMediaError();
    void SignalMediaCaptureSaved(const QString&);
    void SignalMediaCaptureFailed();
    void SignalMediaSubtitleLoaded(const QString&);
    void SignalMediaSubtitleChanged(const QString&);
    // A subtitle file was not loaded for its size or what it holds (SubtitleSource): the
    // path as given and why, in words for the log.
    void SignalMediaSubtitleRefused(const QString& path, const QString& reason);
    // The picture of the media that started is known (its first size or first picture): right
    // after SignalMediaStarted() when the engine knows it then, else when it comes. Once per
    // media; never for a media without a picture. The engine has built its subtitle list by then.
    void SignalMediaVideoKnown();
    // A playing media waits for data (true) or has enough again to go on (false); its picture,
    // sound and time hold still meanwhile. Told only on a change. A stop, an error or another
    // media ends a wait without this signal: hosts forget the wait then.
    void SignalMediaWaiting(bool waiting);
    // The engine knows no time of the playing media (true: its place cannot be told, only that
    // it plays on), or knows it again (false). Told only on a change; a new media starts with
    // its time known.
    void SignalMediaTimeUnknown(bool unknown);
    // The started media's audio tracks changed after SignalMediaStarted() (a transport stream's
    // streams may come after its start): getAudioTracks() and getAudioCurrentTrack() tell them now.
    void SignalMediaTracksChanged();

protected:
    // A subtitle file the user adds: read, decoded and checked once (a large one away from the
    // window thread), then listed in lists and told with SignalMediaSubtitleChanged(); a refused
    // one is told and not listed. A result that comes after another media was opened (the value
    // at mediaSerial changed) is dropped. lists and mediaSerial are members of this object.
    void AddCheckedSubtitle(const QString& path, MediaTrackLists* lists, const quint64* mediaSerial);

    bool m_ready = false;
};
