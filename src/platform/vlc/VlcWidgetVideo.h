#pragma once

#include "VlcMediaPlayer.h"
#include "VlcVideoDelegate.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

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
    // way to it from the key frame before, and on a busy processor it may show that key frame
    // first. Until it shows the place, a picture given for this seek by showSeekPicture() (decoded
    // elsewhere) is painted in its place. Call before the seek reaches the player; returns the
    // seek's number. standInComing: a picture for it has been asked for; until it comes (or
    // dropSeekPicture()), a picture libVLC shows of another place than the one left is not
    // painted either: the picture shown at the seek stays.
    quint64 beginSeek(bool standInComing = false);
    // Paints picture (upright, meant for the size libVLC's pictures are converted to; another
    // size is scaled) where libVLC's picture goes, until libVLC shows the place, the player
    // plays or stops, or the next seek's picture comes. isPlace tells whether libVLC's newest
    // picture is of the seek's place; without it, any picture libVLC shows after the seek is.
    // Dropped (false) when a later seek was begun, when libVLC shows the place already, or when
    // it has none to stand for.
    using PlaceCheck = std::function<bool()>;
    bool showSeekPicture(quint64 seek, const QImage& picture, qint64 pictureMs, PlaceCheck isPlace = {});
    // Paints libVLC's own picture again (a seek that gets no stand-in, a play).
    void dropSeekPicture();
    // The place of the seek looks exactly like the place libVLC's shown picture is of (a still
    // scene): libVLC's picture, subtitles and all, is the place's. It replaces the stand-in as
    // soon as libVLC hands over a picture (the one shown before, or the place's own, alike),
    // and no stand-in comes after that. Ignored unless seek is the last one begun.
    void keepLibVlcPicture(quint64 seek);
    // libVLC shows another place than the seek's until it plays (it cannot land closer): its
    // pictures do not replace the seek's own while paused. Ignored unless seek is the last one
    // begun.
    void libVlcShowsElsewhere(quint64 seek);
    // The number of the last seek begun; whether libVLC has shown a picture of its place since
    // (or played, with no seek since).
    quint64 lastSeek() const { return m_seek; }
    bool showsLastSeekPlace() const;
    // -1 while the last seek's stand-in, which tells what the place looks like, is on its way.
    int seekPlaceShown() const override;
    // Whether a picture of a seek is painted in place of libVLC's newest (its stand-in, or the
    // picture shown at the seek while the stand-in is on its way), the picture, and the time in
    // the media a stand-in shows (-1 for the picture held).
    bool showsSeekPicture() const { return !seekPicture().isNull(); }
    QImage seekPicture() const { return !m_seekPicture.isNull() ? m_seekPicture : m_seekAwaiting ? m_seekHeld : QImage(); }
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
    // Reads the shape of the picture shown now from the player (the media's track list, which
    // libVLC updates as the sample aspect changes); true when it changed, and the picture is
    // then laid out and painted anew.
    bool refreshAspect();
    // Reads the shape on a clock while the player plays (once as it pauses).
    void watchShape();
    double sourceAspect() const;
    // Whether libVLC's newest picture is of the last seek's place (asked once a picture).
    bool newestIsSeekPlace() const;
    // Whether libVLC's newest picture is of the place it landed at after the seek's (see
    // libVlcShowsElsewhere()).
    bool landedAfter() const;
    // Tells the sink the size in pixels the picture is shown at.
    void updateOutputSize();
    // Hands the covered strip, in pixels of the decoded picture, to the player.
    void applySubtitleMargin();

    std::shared_ptr<VlcVideoSink> m_sink;
    QPointer<VlcMediaPlayer> m_player;
    Vlc::Ratio m_ratio = Vlc::Original;
    QSize m_frameSize;
    double m_aspect = 0.0;         // display aspect of the picture shown now, 0 until known
    QTimer m_shapeWatch;
    int m_subtitleMargin = 0;      // the margin last handed to the player, picture pixels
    quint64 m_seek = 0;            // seeks begun
    quint64 m_seekBegun = 0;       // the sink's last picture begun at the last one
    quint64 m_seekPictures = 0;    // the sink's count of all pictures then
    bool m_seekStill = false;      // its place looks like the one libVLC's picture is of
    bool m_seekElsewhere = false;  // libVLC shows another place until it plays
    quint64 m_elsewhereBegun = 0;  // the sink's last picture begun then
    PlaceCheck m_seekPlace;        // whether libVLC's newest picture is of its place
    mutable quint64 m_seekJudged = 0; // the picture begun that was checked last, and its answer
    mutable bool m_seekJudgedPlace = false;
    bool m_seekAwaiting = false;   // its stand-in is on its way
    bool m_seekResumed = false;    // played on since, before libVLC showed a picture of it
    quint64 m_resumeBegun = 0;     // the sink's last picture begun then
    QImage m_seekHeld;             // the picture shown at the seek, painted meanwhile
    QElapsedTimer m_seekClock;     // since the seek
    QImage m_seekPicture;          // its stand-in while painted
    qint64 m_seekPictureMs = -1;
};
