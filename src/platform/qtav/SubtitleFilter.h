#pragma once

#include "AttachedFonts.h"
#include "Filter.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace QtAV {

class AVPlayer;
class PictureSubtitle;
class Subtitle;
struct PictureTrack;

// Draws a subtitle file over the pictures of a renderer it is installed on (installTo() the
// renderer), timed by the picture shown (or the player's clock) plus the delay. See Subtitle
// for the engines ("LibASS", "FFmpeg"), the codec and the files read. The drawing is made off
// the window thread; painting never waits for a slow one, and the renderer is asked to paint
// again when a drawing it went without is done.
//
// Instead of a file it may draw a picture subtitle track (setPictures(), see PictureSubtitle);
// loading a file unloads the track and the other way round.
class SubtitleFilter : public VideoFilter
{
    Q_OBJECT
public:
    explicit SubtitleFilter(QObject* parent = nullptr);
    ~SubtitleFilter() override;

    void setPlayer(AVPlayer* player);
    AVPlayer* player() const;

    void setEngines(const QStringList& engines);
    QStringList engines() const;
    void setCodec(const QByteArray& codec);
    QByteArray codec() const;
    // Automatic loading of a file beside the media is the caller's business here; the flag is
    // kept for callers that set it.
    void setAutoLoad(bool autoLoad);
    bool autoLoad() const;
    void setColor(const QColor& color);
    QColor color() const;
    // Seconds added to every subtitle time (positive: later).
    void setDelay(qreal seconds);
    qreal delay() const;
    // Pixels at the bottom of the renderer the subtitles keep clear of (bars shown over the
    // picture); see Subtitle::setBottomMargin().
    void setBottomMargin(int px);
    int bottomMargin() const;
    // Pixels at the top of the renderer the top lines keep clear of (a title bar shown over the
    // picture); see Subtitle::setTopMargin().
    void setTopMargin(int px);
    int topMargin() const;
    // The fonts the media carries for its subtitles; see Subtitle::setFonts(). The picture is
    // drawn again with them.
    void setFonts(const QList<AttachedFont>& fonts);
    QList<AttachedFont> fonts() const;
    // Loads the file (an empty path unloads); loaded(path) follows a successful load.
    void setFile(const QString& path);
    // Loads the file with its text already read and decoded to UTF-8 (the file is not read).
    void setFile(const QString& path, const QByteArray& utf8Text);
    // Draws the picture subtitle track named name instead of a file (a null track unloads);
    // loaded(name) follows.
    void setPictures(const QString& name, std::shared_ptr<const PictureTrack> track);
    // The file, or the name of the picture track, drawn.
    QString file() const;
    bool isLoaded() const;
    QStringList supportedSuffixes() const;
    // The text shown at a media time (seconds); for tests and accessibility.
    QString textAt(double seconds) const;
    // The picture track's cue at a media time drawn onto a transparent image of the given size
    // (video: the picture's size); a null image when none is shown. For tests.
    QImage picturesAt(const QSize& size, double seconds, const QSize& video) const;

    void paint(QPainter& painter, const QRect& videoRect, const VideoFrame& frame) override;

Q_SIGNALS:
    void loaded(const QString& path);

private:
    void UnloadPictures();
    // Paints the renderer again (the one last painted, or the player's), so that a picture
    // standing still shows a change at once.
    void Repaint();

    Subtitle* m_subtitle;
    PictureSubtitle* m_pictures;
    QPointer<AVPlayer> m_player;
    QPointer<QWidget> m_paintedOn; // the renderer last painted, painted again for a late drawing
    bool m_autoLoad = false;
};

} // namespace QtAV
