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

public slots:
    // A new picture is waiting in the sink.
    void frameReady();
    // Pictures of a new size are coming: the sink is told the size to convert them to.
    void formatReady();

protected:
    // The dynamic property "subtitle_bottom_margin" (pixels at the widget's bottom that something
    // floating over it covers) lifts the subtitles above that strip.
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
};
