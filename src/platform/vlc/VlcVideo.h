#pragma once

#include "VlcEnums.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSize>
#include <QString>

class VlcMediaPlayer;

// Picture of a player: size, aspect, subtitles, snapshots and picture adjustment.
class VlcVideo
{
public:
    explicit VlcVideo(VlcMediaPlayer* player);

    // Size of the decoded video, from the video output or, before it exists, from the media's
    // video track; an empty size when unknown.
    QSize size() const;
    // Display aspect (width / height with the sample aspect applied); 0 when unknown.
    double displayAspect() const;

    void setAspectRatio(const Vlc::Ratio& ratio);
    Vlc::Ratio aspectRatio() const;

    // Shows a subtitle file: one already attached to the current media is selected again,
    // another is attached (it works before the video output exists).
    bool setSubtitleFile(const QString& path);
    // Selects a subtitle track by id; -1 switches subtitles off.
    void setSubtitle(int id);
    int subtitle() const;
    // Entries of the current media's video track list ("Disable" included): 0 while it has none.
    int trackCount() const;
    QMap<int, QString> subtitles() const;
    void setSubtitleDelay(qint64 microseconds);
    qint64 subtitleDelay() const;
    // Lifts subtitles by that many pixels of the decoded picture above its bottom edge (libVLC's
    // "sub-margin"), for the current video output and the ones made later; false when libVLC
    // offers no way to set it.
    bool setSubtitleMargin(int pixels);

    // Writes the current picture to path, in the image format its suffix names (png, jpg,
    // jpeg, bmp, webp, tif, tiff); false when there is no picture or it could not be written.
    // An existing file is never replaced: the picture then goes to the first free name
    // "<base>_<n>.<suffix>". On success the player emits snapshotTaken with the file written.
    bool takeSnapshot(const QString& path) const;

    // Picture adjustment; the setters take effect once it is enabled. Brightness, contrast and
    // saturation are factors (1 neutral), hue is in degrees (-180 to 180). libVLC's filter is
    // only put in the picture's way while enabled and some value is not neutral.
    void setAdjustEnable(int enable);
    void setAdjustBrightness(float value);
    void setAdjustContrast(float value);
    void setAdjustHue(float value);
    void setAdjustSaturation(float value);
    float adjustBrightness() const;
    float adjustContrast() const;
    float adjustHue() const;
    float adjustSaturation() const;

    // Called by the player: a new media was opened / a subtitle track appeared (libVLC thread).
    void mediaOpened();
    void subtitleTrackAdded(int id);
    // Called by the player on its thread when libVLC has set up a video output, and again when
    // the first picture of that output has come: the picture adjustment is put in once more.
    void putAdjustAgain();
    // Called by the player when it carries on with a new libVLC player: the picture
    // adjustment is set up on it again.
    void playerReplaced();

private:
    void applyAdjust();

    VlcMediaPlayer* m_player;
    bool m_adjustEnabled = false;
    bool m_adjustActive = false;
    float m_brightness = 1.0f;
    float m_contrast = 1.0f;
    float m_hue = 0.0f;
    float m_saturation = 1.0f;
    Vlc::Ratio m_ratio = Vlc::Original;
    mutable QMutex m_mutex;
    QHash<QString, int> m_slaveTracks; // subtitle file -> its track id, for the current media
    QList<QString> m_waitingSlaves;    // attached files whose track has not appeared yet
};
