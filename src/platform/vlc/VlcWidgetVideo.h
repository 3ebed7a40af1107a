#pragma once

#include "VlcMediaPlayer.h"
#include "VlcVideoDelegate.h"

#include <QPointer>
#include <QWidget>

// A plain widget that paints the pictures of a player with QPainter, so video shows on any Qt
// platform (X11, Wayland, offscreen). The picture is fitted by the aspect ratio chosen:
// the video's own, a fixed ratio, or Vlc::Ignore to fill the whole widget. The sink converts the
// pictures to the size of their place in the widget off the GUI thread; painting only draws
// them (a picture of an older size, while a resize is on its way, is scaled once).
class VlcWidgetVideo : public QWidget, public VlcVideoDelegate
{
    Q_OBJECT
public:
    explicit VlcWidgetVideo(QWidget* parent = nullptr);
    ~VlcWidgetVideo() override;

    std::shared_ptr<VlcVideoSink> videoSink() const override { return m_sink; }
    void setMediaPlayer(VlcMediaPlayer* player) override;
    void setAspectRatio(Vlc::Ratio ratio) override;
    Vlc::Ratio aspectRatio() const override { return m_ratio; }
    // The player shown, null when none.
    VlcMediaPlayer* mediaPlayer() const { return m_player.data(); }

    // The rectangle the picture occupies in the widget (empty before the first picture).
    QRect pictureRect() const;

    // A seek while paused is made: libVLC shows the picture there only once it has decoded its
    // way to it from the key frame before. Until it shows one, a picture given for this seek by
    // showSeekPicture() (the key frame, decoded elsewhere) is painted in its place. Call before
    // the seek reaches the player; returns the seek's number.
    quint64 beginSeek();
    // Paints picture (upright, meant for the size libVLC's pictures are converted to; another
    // size is scaled) where libVLC's picture goes, until libVLC shows a picture, the player
    // plays or stops, or the next seek's picture comes. Dropped (false) when a later seek was
    // begun, when libVLC has shown a picture since the seek, or when it has none to stand for.
    bool showSeekPicture(quint64 seek, const QImage& picture, qint64 pictureMs);
    // Paints libVLC's own picture again (a seek that gets no stand-in, a play).
    void dropSeekPicture();
    // The place of the seek looks exactly like the place libVLC's shown picture is of (a still
    // scene): libVLC's picture, subtitles and all, is the place's. It replaces the stand-in as
    // soon as libVLC hands over a picture (the one shown before, or the place's own, alike),
    // and no stand-in comes after that. Ignored unless seek is the last one begun.
    void keepLibVlcPicture(quint64 seek);
    // The number of the last seek begun; whether libVLC has shown a picture of its place since
    // (or played, with no seek since).
    quint64 lastSeek() const { return m_seek; }
    bool showsLastSeekPlace() const;
    // Whether a seek's stand-in is painted, the picture and the time in the media it shows.
    bool showsSeekPicture() const { return !m_seekPicture.isNull(); }
    QImage seekPicture() const { return m_seekPicture; }
    qint64 seekPictureMs() const { return m_seekPictureMs; }

public slots:
    // A new picture is waiting in the sink.
    void frameReady();
    // Pictures of a new size are coming: the sink is told the size to convert them to.
    void formatReady();

private slots:
    // The player's state changed: a seek's stand-in goes unless it is paused.
    void playerStateChanged();

protected:
    // The dynamic property "subtitle_bottom_margin" (pixels at the widget's bottom that something
    // floating over it covers) lifts the subtitles above that strip. Its top counterpart,
    // "subtitle_top_margin", is not followed here: libVLC's only way to move subtitles shifts
    // the whole subtitle picture (for a script, libass's frame with its bottom lines and placed
    // signs), so top lines cannot go down alone.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Pictures nobody sees are not converted for painting.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double sourceAspect() const;
    // Tells the sink the size in pixels the picture is shown at.
    void updateOutputSize();
    // Hands the covered strip, in pixels of the decoded picture, to the player.
    void applySubtitleMargin();

    std::shared_ptr<VlcVideoSink> m_sink;
    QPointer<VlcMediaPlayer> m_player;
    Vlc::Ratio m_ratio = Vlc::Original;
    QSize m_frameSize;
    mutable double m_aspect = 0.0; // display aspect of the video, 0 until known
    int m_subtitleMargin = 0;      // the margin last handed to the player, picture pixels
    quint64 m_seek = 0;            // seeks begun
    quint64 m_seekBegun = 0;       // the sink's last picture begun at the last one
    quint64 m_seekPictures = 0;    // the sink's count of all pictures then
    bool m_seekStill = false;      // its place looks like the one libVLC's picture is of
    QImage m_seekPicture;          // its stand-in while painted
    qint64 m_seekPictureMs = -1;
};
