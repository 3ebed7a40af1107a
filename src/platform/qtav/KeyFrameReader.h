#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

struct AVFrame;

namespace QtAV {

// Decodes the key frame at or before a time of a local video file on a pool thread: a picture
// near a seek's place that is ready long before a player has decoded its way from that key frame
// to the exact picture. The file stays open between requests; the key frame decoded last is
// kept, so seeks within one group of pictures only convert it again.
//
// Only the newest request counts: one still waiting is replaced, one being read stops at its
// next packet, and the result of any but the newest is never delivered. URLs are refused (a
// request for one gives no picture at once).
//
// Use on one thread; results are delivered there, queued, while the reader lives.
class KeyFrameReader
{
public:
    // A request's result: the picture upright (the stream's display matrix applied) at the size
    // asked for, and the key frame's time in milliseconds from the start of the media. A null
    // image when there is none (no video, a damaged file, a URL).
    using Done = std::function<void(quint64 request, qint64 keyMs, const QImage& picture)>;

    // Turns a decoded picture into an image of exactly size (as stored, before it is turned
    // upright), on the pool thread; a null image leaves it to the reader's own conversion.
    using Convert = std::function<QImage(const AVFrame* frame, const QSize& size)>;

    // context: the object on whose thread results are delivered; it outlives the reader.
    // convert: how pictures are converted (as the player they stand in for converts its own).
    KeyFrameReader(QObject* context, Done done, Convert convert = {});
    // Stops a read under way and waits a moment for it; a read stuck in the system is left to end
    // on its own (it delivers nothing).
    ~KeyFrameReader();
    KeyFrameReader(const KeyFrameReader&) = delete;
    KeyFrameReader& operator=(const KeyFrameReader&) = delete;

    // Asks for the key frame at or before ms of file, converted to exactly size (device pixels,
    // upright; empty: the picture's upright size with its display aspect). Returns the
    // request's number, which its result carries.
    quint64 request(const QString& file, qint64 ms, const QSize& size);
    // Drops the request under way (its result is not delivered); the file stays open.
    void cancel();
    // Closes the file (on the pool thread); the next request opens it again.
    void release();

    // The time in milliseconds from the start of the media of the last picture of a local video
    // file (read from its last key frame on, on the calling thread); -1 when it cannot be told
    // (no video, a URL, a file that cannot be read or sought). Gives up at once (-1) when
    // cancelled says so.
    static qint64 LastPictureMs(const QString& file, std::function<bool()> cancelled = {});

    // Whether a local video file shows exactly the same picture at two times in milliseconds
    // from the start of the media (each the last picture at or before its time, the first one
    // before that): 1 when the two decode to the same pixels, 0 when they differ, -1 when it
    // cannot be told (no video, a URL, a damaged file, cancelled). Decodes from the key frame
    // before each time, on the calling thread; gives up at once when cancelled says so.
    static int SamePictureAt(const QString& file, qint64 firstMs, qint64 secondMs,
                             std::function<bool()> cancelled = {});

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace QtAV
