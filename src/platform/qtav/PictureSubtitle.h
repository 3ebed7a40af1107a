#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class QPainter;
struct AVSubtitle;

namespace QtAV {

// A picture subtitle track (DVD, Blu-ray, DVB) as read out of a media: what its decoder needs
// and its packets, still compressed, in time order.
struct PictureTrack
{
    struct Packet
    {
        qint64 ms = 0;         // when the packet's pictures start to count (media time)
        qint64 durationMs = 0; // how long it lasts as the file states it; 0 when it does not
        QByteArray data;
    };
    int codecId = 0;   // AVCodecID
    QByteArray extradata;
    QSize canvas;      // the size the track's pictures are placed on, as the file states it
    std::vector<Packet> packets;
    qint64 bytes = 0;  // of all packets
};

class PictureDrawing;

// Draws a picture subtitle track over the pictures of the media. The cue whose time covers the
// picture shown is decoded on a thread of its own with the track's own decoder (from the cue
// its state builds on, for Blu-ray and DVB), and its pictures are placed from the track's
// canvas (the decoder's size, else the size the file states, else the video's) onto the
// picture's rectangle, as the file places them. Painting never waits for a slow decoding; the
// drawing is shown once ready (drawingReady()). Bounded by SubtitleLimits: rectangles and
// pixels per cue, parts off the canvas cut away, the decoder's largest picture.
class PictureSubtitle : public QObject
{
    Q_OBJECT
public:
    explicit PictureSubtitle(QObject* parent = nullptr);
    ~PictureSubtitle() override;

    // Shows the track named name; a null track (or an empty name) unloads.
    void setTrack(const QString& name, std::shared_ptr<const PictureTrack> track);
    QString name() const;
    bool isLoaded() const;
    // Seconds added to every cue time (positive: later).
    void setDelay(qreal seconds);

    // Draws the cue at the media time over rect (the picture's rectangle); video is the size of
    // the picture decoded (the canvas of a track that states none).
    void paint(QPainter& painter, const QRect& rect, double seconds, const QSize& video);
    // The cue at the media time drawn onto a transparent image of the given size; a null image
    // when none is shown then. Waits for the drawing.
    QImage image(const QSize& size, double seconds, const QSize& video);

    // The pictures of a decoded subtitle placed from canvas onto an area of the given size:
    // an image of the part they cover and where it goes (at). At most kMaxPictureRects
    // rectangles and kMaxPicturePixels of their pixels are drawn; what lies off the canvas is
    // cut away. *drawnRects tells how many were drawn.
    struct Placed
    {
        QImage image;
        QPoint at;
    };
    static Placed Place(const AVSubtitle& sub, const QSize& canvas, const QSize& size, int* drawnRects = nullptr);

Q_SIGNALS:
    void drawingReady();

private:
    qint64 mediaMs(double seconds) const;

    mutable std::mutex m_mutex;
    QString m_name;
    std::shared_ptr<const PictureTrack> m_track;
    quint64 m_generation = 0;
    qreal m_delay = 0;
    std::shared_ptr<PictureDrawing> m_drawing; // shared with its thread, which may outlive this
};

} // namespace QtAV
