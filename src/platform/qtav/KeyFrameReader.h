#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct AVFrame;

namespace QtAV {

// The picture a paused seek stands still on, decoded on a pool thread long before a player that
// shows nothing of a seek until it has decoded its way there has done so: the last picture at or
// before a time of a local video file, decoded from the key frame before it on. Where the place is
// more than a bound of pictures past its key frame, the key frame alone stands in for it. The
// file stays open between requests and the decoder where it stopped, so a later place in the same
// group of pictures decodes on from there, and one on the same picture only converts it again.
//
// Only the newest request counts: one still waiting is replaced, one being read stops at its
// next packet, and the result of any but the newest is never delivered. URLs are refused (a
// request for one gives no picture at once).
//
// Use on one thread; results are delivered there, queued, while the reader lives.
class KeyFrameReader
{
public:
    // How a picture looks, coarsely: the mean brightness of each cell of a grid laid over the
    // upright picture. Pictures decoded alike from the same frame look the same; a subtitle drawn
    // over one changes a few cells.
    using Looks = std::vector<uint8_t>;

    // A request's result.
    struct Picture
    {
        // upright (the stream's display matrix applied) at the size asked for; null when there is
        // none (no video, a damaged file, a URL)
        QImage image;
        // its time in milliseconds from the start of the media, -1 when unknown
        qint64 ms = -1;
        // the picture of the place itself, not the key frame standing in for it
        bool exact = false;
        // how the place looks with the few pictures on either side of it that a player may stop
        // on for it, and how the pictures on the way to it from its key frame that look otherwise
        // do: see IsPlace()
        std::vector<Looks> place;
        std::vector<Looks> elsewhere;
        // the index in place of the place's own looks (-1 when unknown)
        int placeAt = -1;
    };
    using Done = std::function<void(quint64 request, const Picture& picture)>;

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

    // Asks for the picture at ms of file (see above), converted to exactly size (device pixels,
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

    // Where a player that seeks an MPEG program stream (.mpg, .vob) by its bytes lands on the
    // first key frame at or after a time in milliseconds from the start of the media: the byte
    // offset of the pack that holds the start of that key frame, its time in *keyMs. -2 for any
    // other container; -1 for a URL, no such key frame, or when cancelled says so. Reads on the
    // calling thread.
    static qint64 ProgramStreamKeyFrameFrom(const QString& file, qint64 ms, qint64* keyMs,
                                            std::function<bool()> cancelled = {});

    // Whether a local video file shows exactly the same picture at two times in milliseconds
    // from the start of the media (each the last picture at or before its time, the first one
    // before that): 1 when the two decode to the same pixels, 0 when they differ, -1 when it
    // cannot be told (no video, a URL, a damaged file, cancelled). Decodes from the key frame
    // before each time, on the calling thread; gives up at once when cancelled says so.
    static int SamePictureAt(const QString& file, qint64 firstMs, qint64 secondMs,
                             std::function<bool()> cancelled = {});

    // How an upright picture in planes of a libavutil pixel format (see AVPixelFormat) looks;
    // turn: the counter-clockwise turn in degrees that shows it upright. Empty for a format
    // without brightness to read.
    static Looks LooksOf(int format, int width, int height, const uint8_t* const planes[4], const int pitches[4],
                         int turn = 0);
    // Whether a picture that looks as shown does is of the place of an exact result: not plainly
    // closer to a picture on the way there than to the place. True when either is unknown.
    static bool IsPlace(const Picture& result, const Looks& shown);
    // Whether it is the place's own picture: as IsPlace(), and not plainly closer to one of the
    // few pictures just before the place than to the place (a player that stops a few pictures
    // short of it shows a picture near it, not the place's; one that steps a picture past it
    // shows the place as a player moving on from it does).
    static bool IsPlaceItself(const Picture& result, const Looks& shown);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace QtAV
