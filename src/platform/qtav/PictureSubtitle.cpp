/*
 * Turns a bitmap subtitle track into a picture for a media time: decodes the packet in force with
 * libavcodec and scales its rectangles onto the area drawn. PictureSubtitle copies track,
 * generation and delayed time into a request under its mutex; PictureDrawing::take answers from
 * the last result when that still covers the request and queues it otherwise. In draw the packet
 * is found by time, the decoder is brought up to it, and Place composes the image. A result
 * carries the span of times it holds for, so one decoding can serve many pictures of the media.
 */
#include "PictureSubtitle.h"

#include "DrawingThread.h"
#include "FFmpegHandles.h"
#include "SubtitleLimits.h"

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

namespace QtAV {

namespace {

using namespace SubtitleLimits;

// Open ends of a span: what is drawn before the first packet begins at kAlways, and the last
// packet has no successor to end it, so its limit starts as kNever.
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
constexpr qint64 kAlways = std::numeric_limits<qint64>::min();

// Whether a Blu-ray packet starts a state of its own: its presentation segment begins an epoch
// or is an acquisition point (it carries every picture it shows).
bool PgsEntry(const QByteArray& data)
{
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const int size = data.size();
    // A segment is a type byte, a big-endian 16-bit length and the payload. A length of 0 still
    // advances by 3, so the walk ends; one that overruns the data ends it with false.
    for (int pos = 0; pos + 3 <= size;) {
        const int type = d[pos];
        const int length = (d[pos + 1] << 8) | d[pos + 2];
        // The top two bits of payload byte 7 are the composition state: 0x80 begins an epoch, 0x40
        // is an acquisition point, and 0x00 only updates what came before and gives false. The
        // first presentation segment decides.
        if (type == 0x16 && length >= 8 && pos + 3 + 8 <= size)
            return (d[pos + 3 + 7] & 0xC0) != 0;
        pos += 3 + length;
    }
    return false;
}

// Whether a DVB packet's page composition is an acquisition point or a mode change.
bool DvbEntry(const QByteArray& data)
{
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const int size = data.size();
    for (int pos = 2; pos + 6 <= size && d[pos] == 0x0f;) {
        const int type = d[pos + 1];
        const int length = (d[pos + 4] << 8) | d[pos + 5];
        // Bits 2 and 3 of payload byte 1 are the page state: 0x04 gives 1 (acquisition point),
        // 0x08 gives 2 (mode change), 0x00 an ordinary update that needs earlier packets.
        if (type == 0x10 && length >= 2 && pos + 6 + 2 <= size)
            return ((d[pos + 6 + 1] >> 2) & 3) != 0;
        pos += 6 + length;
    }
    return false;
}

// The packet decoding starts at to show packet i: i itself for a track whose packets stand
// alone (DVD), else the latest packet at or before i that carries a whole state, at most
// kMaxPictureDecodeRun packets back.
int EntryPoint(const PictureTrack& track, int i)
{
    const bool pgs = track.codecId == AV_CODEC_ID_HDMV_PGS_SUBTITLE;
    const bool dvb = track.codecId == AV_CODEC_ID_DVB_SUBTITLE;
    if (!pgs && !dvb)
        return i;
    const int first = std::max(0, i - kMaxPictureDecodeRun + 1);
    for (int j = i; j >= first; --j) {
        const QByteArray& data = track.packets[size_t(j)].data;
        if (pgs ? PgsEntry(data) : DvbEntry(data))
            return j;
    }
    // No entry within reach: decoding starts at the oldest packet allowed, which bounds the work,
    // though state set before it is missing from the picture.
    return first;
}

// The request shares ownership of the track, so the packets stay alive while they are decoded even
// if setTrack replaces the track meanwhile. The generation stands for the track in comparisons.
struct PictureRequest
{
    std::shared_ptr<const PictureTrack> track;
    quint64 generation = 0;
    qint64 ms = 0;
    QSize size;
    QSize video;
    quint64 id = 0;

    bool sameDrawing(const PictureRequest& o) const
    {
        return generation == o.generation && size == o.size && video == o.video;
    }
};

struct PictureResult
{
    quint64 id = 0;
    quint64 generation = 0;
    QSize size;
    QSize video;
    qint64 from = 0; // the drawing holds for media times from..to (to excluded)
    qint64 to = 0;
    PictureSubtitle::Placed placed;

    // The span is half open: 1000 to 3000 covers 1000 and 2999 but not 3000. An id of 0 marks a
    // result never drawn. A result without an image can cover too, so a gap between cues is
    // answered without decoding again.
    bool covers(const PictureRequest& r) const
    {
        return id && generation == r.generation && size == r.size && video == r.video && from <= r.ms && r.ms < to;
    }
};

} // namespace

// The drawing thread of a PictureSubtitle and the track's decoder, which only that thread
// uses. One request is drawn at a time; a newer one replaces the one waiting.
class PictureDrawing : public DrawingThread<PictureDrawing, PictureRequest>
{
public:
    ~PictureDrawing() { freeDecoded(); }

    PictureResult take(PictureRequest request, int waitMs);

private:
    friend class DrawingThread<PictureDrawing, PictureRequest>;
    PictureResult draw(const PictureRequest& request);
    // Only the latest result is kept. draw leaves the id at 0, and without the one set here
    // covers() would refuse the result.
    void keep(PictureRequest&& request, PictureResult&& result)
    {
        m_done = std::move(result);
        m_done.id = request.id;
    }
    quint64 doneId() const { return m_done.id; }
    void endOnThread()
    {
        freeDecoded();
        m_decoder.reset();
    }
    bool openDecoder(const PictureTrack& track);
    bool decodeUpTo(const PictureTrack& track, int index);
    void freeDecoded();

    PictureResult m_done;

    // The drawing thread's own.
    CodecContextPtr m_decoder;
    // Starts at 0, while a request that has a track carries at least 1, so the first draw takes
    // the reset path.
    quint64 m_decoderGeneration = 0;
    int m_decodedIndex = -1; // the last packet given to the decoder
    AVSubtitle m_decoded{};  // what it gave for that packet
    bool m_hasDecoded = false;
};

PictureResult PictureDrawing::take(PictureRequest request, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop)
        return PictureResult();
    if (m_done.covers(request))
        return m_done;
    queue(lock, request, waitMs,
          [&](const PictureRequest& current) { return request.sameDrawing(current) && current.ms == request.ms; });
    // Checked again because m_done may still be for another time, size or track; an empty result
    // is better than a wrong cue.
    return m_done.covers(request) ? m_done : PictureResult();
}

void PictureDrawing::freeDecoded()
{
    if (m_hasDecoded)
        avsubtitle_free(&m_decoded);
    m_hasDecoded = false;
}

// Drops the old decoder first and sets m_decoder only once the new one is open, so after a failure
// it is null and the next decodeUpTo tries again.
bool PictureDrawing::openDecoder(const PictureTrack& track)
{
    freeDecoded();
    m_decoder.reset();
    m_decodedIndex = -1;
    const AVCodec* codec = avcodec_find_decoder(AVCodecID(track.codecId));
    if (!codec || codec->type != AVMEDIA_TYPE_SUBTITLE)
        return false;
    CodecContextPtr dec(avcodec_alloc_context3(codec));
    if (!dec)
        return false;
    if (!track.extradata.isEmpty()) {
        // The context owns its extradata, so it must come from libavutil's allocator; the zeroed
        // padding is there because bitstream readers may read past the end.
        dec->extradata = static_cast<uint8_t*>(av_mallocz(size_t(track.extradata.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!dec->extradata)
            return false;
        std::memcpy(dec->extradata, track.extradata.constData(), size_t(track.extradata.size()));
        dec->extradata_size = track.extradata.size();
    }
    if (!track.canvas.isEmpty()) {
        dec->width = track.canvas.width();
        dec->height = track.canvas.height();
    }
    // Packet times are in milliseconds, so decodeUpTo can pass ms and durationMs unconverted.
    dec->pkt_timebase = AVRational{1, 1000};
    dec->max_pixels = kMaxPicturePixels; // no picture larger than a cue may draw
    if (avcodec_open2(dec.get(), codec, nullptr) < 0)
        return false;
    m_decoder = std::move(dec);
    return true;
}

// Decodes the packets that packet index builds on and the packet itself; m_decoded holds what
// it gives (m_hasDecoded false when it gives nothing).
bool PictureDrawing::decodeUpTo(const PictureTrack& track, int index)
{
    if (m_decoder && m_decodedIndex == index)
        return true;
    int from = EntryPoint(track, index);
    // With an entry at 10 and the decoder at 12, asking for 14 feeds just 13 and 14. Asking for 11
    // afterwards reopens the decoder and starts from 10, since its state cannot go back. Where
    // packets stand alone, from equals index, so the decoder is reopened for each new packet.
    if (m_decoder && m_decodedIndex >= from && m_decodedIndex < index)
        from = m_decodedIndex + 1; // the state decoded so far carries on
    else if (!openDecoder(track))
        return false;
    PacketPtr pkt = MakePacket();
    if (!pkt)
        return false;
    for (int j = from; j <= index; ++j) {
        const PictureTrack::Packet& p = track.packets[size_t(j)];
        // Earlier packets are decoded for their effect on the decoder's state; their output is
        // dropped, so m_decoded can only come from the last one.
        freeDecoded();
        m_decodedIndex = j;
        if (av_new_packet(pkt.get(), p.data.size()) < 0)
            return false;
        std::memcpy(pkt->data, p.data.constData(), size_t(p.data.size()));
        pkt->pts = pkt->dts = p.ms;
        pkt->duration = p.durationMs;
        int got = 0;
        AVSubtitle sub{};
        // A packet that fails to decode is passed over and the run goes on. The plain struct copy
        // hands the rectangles to m_decoded, which is why sub is not freed here.
        if (avcodec_decode_subtitle2(m_decoder.get(), &sub, &got, pkt.get()) >= 0 && got) {
            m_decoded = sub;
            m_hasDecoded = true;
        }
        av_packet_unref(pkt.get());
    }
    return true;
}

PictureResult PictureDrawing::draw(const PictureRequest& request)
{
    PictureResult result;
    result.generation = request.generation;
    result.size = request.size;
    result.video = request.video;
    const PictureTrack& track = *request.track;
    // The decoder and m_decodedIndex belong to the previous track's codec and packets and mean
    // nothing for the new one.
    if (m_decoderGeneration != request.generation) {
        freeDecoded();
        m_decoder.reset();
        m_decodedIndex = -1;
        m_decoderGeneration = request.generation;
    }
    // Needs the packets in time order. With packets at 1000, 4000, 4000 and 9000, a request for
    // 5000 gives index 2, the later of the two equal ones, and next 9000.
    const auto after = std::upper_bound(track.packets.begin(), track.packets.end(), request.ms,
                                        [](qint64 ms, const PictureTrack::Packet& p) { return ms < p.ms; });
    const int index = int(after - track.packets.begin()) - 1;
    const qint64 next = after == track.packets.end() ? kNever : after->ms;
    if (index < 0) {
        result.from = kAlways;
        result.to = next;
        return result;
    }
    const PictureTrack::Packet& packet = track.packets[size_t(index)];
    // The span returned when there is nothing to show. A failed decoding gets it too, so it is not
    // tried again for each picture until the next packet.
    result.from = packet.ms;
    result.to = next;
    if (!decodeUpTo(track, index) || !m_hasDecoded || m_decoded.num_rects == 0)
        return result;
    // The cue is shown from its start until the first of: its stated end, the packet's
    // duration, the next packet, the longest a cue is shown.
    const qint64 start = packet.ms + m_decoded.start_display_time;
    // A packet at 1000 lasting 3000, with a display end of 5000 and the next packet at 10000, ends
    // at min(10000, 6000, 4000) = 4000, if the cap on cue length allows that much.
    qint64 end = next;
    if (m_decoded.end_display_time > m_decoded.start_display_time && m_decoded.end_display_time != UINT32_MAX)
        end = std::min(end, packet.ms + qint64(m_decoded.end_display_time));
    if (packet.durationMs > 0)
        end = std::min(end, packet.ms + packet.durationMs);
    end = std::min(end, start + kMaxPictureCueMs);
    // A packet's time falls into three spans. At 1000 with a start offset of 200, an end of 4000
    // and the next packet at 10000: nothing for 1000 to 1200, the cue until 4000, nothing until
    // 10000.
    if (request.ms < start) {
        result.to = start;
        return result;
    }
    if (request.ms >= end) {
        result.from = end;
        return result;
    }
    result.from = start;
    result.to = end;
    QSize canvas(m_decoder->width, m_decoder->height);
    // The decoder's size comes first because the stream itself may have changed it from the one
    // openDecoder set.
    if (canvas.isEmpty())
        canvas = track.canvas;
    if (canvas.isEmpty() && track.codecId == AV_CODEC_ID_DVB_SUBTITLE)
        canvas = QSize(720, 576); // the size DVB pages are placed on when they state none
    if (canvas.isEmpty())
        canvas = request.video;
    result.placed = PictureSubtitle::Place(m_decoded, canvas, request.size);
    return result;
}

// ------------------------------------------------------------------ PictureSubtitle

PictureSubtitle::PictureSubtitle(QObject* parent)
    : QObject(parent)
    , m_drawing(std::make_shared<PictureDrawing>())
{
    m_drawing->notify = this;
}

PictureSubtitle::~PictureSubtitle()
{
    // The thread may hold the drawing longer than this object lives, so dropping the pointer alone
    // would not end it.
    m_drawing->finish();
}

void PictureSubtitle::setTrack(const QString& name, std::shared_ptr<const PictureTrack> track)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (name.isEmpty() || !track) {
        m_name.clear();
        m_track.reset();
    } else {
        m_name = name;
        m_track = std::move(track);
    }
    // Raised on unloading and for the same track too: results of an earlier generation then fail
    // covers() and are not painted.
    ++m_generation;
}

QString PictureSubtitle::name() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

bool PictureSubtitle::isLoaded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return bool(m_track);
}

// The generation stays as it is: results are kept by media time with the delay already taken off,
// so they remain valid.
void PictureSubtitle::setDelay(qreal seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = seconds;
}

// Call with m_mutex held, since it reads m_delay. At 10.0 s with a delay of 0.5 the result is
// 9500, so cues appear later. Adding 0.5 before floor rounds to the nearest millisecond, below
// zero as well.
qint64 PictureSubtitle::mediaMs(double seconds) const
{
    return qint64(std::floor((seconds - m_delay) * 1000.0 + 0.5));
}

void PictureSubtitle::paint(QPainter& painter, const QRect& rect, double seconds, const QSize& video)
{
    if (rect.isEmpty())
        return;
    PictureRequest request;
    {
        // Held only to copy the state: waiting for the drawing under this lock would block
        // setTrack and setDelay.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_track)
            return;
        request.track = m_track;
        request.generation = m_generation;
        request.ms = mediaMs(seconds);
    }
    request.size = rect.size();
    request.video = video;
    const PictureResult drawn = m_drawing->take(std::move(request), kDrawingWaitMs);
    if (!drawn.placed.image.isNull())
        painter.drawImage(rect.topLeft() + drawn.placed.at, drawn.placed.image); // made to size: only copied
}

QImage PictureSubtitle::image(const QSize& size, double seconds, const QSize& video)
{
    PictureRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_track || size.isEmpty())
            return QImage();
        request.track = m_track;
        request.generation = m_generation;
        request.ms = mediaMs(seconds);
    }
    request.size = size;
    request.video = video;
    const PictureResult drawn = m_drawing->take(std::move(request), -1);
    if (drawn.placed.image.isNull())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(drawn.placed.at, drawn.placed.image);
    return image;
}

PictureSubtitle::Placed PictureSubtitle::Place(const AVSubtitle& sub, const QSize& canvas, const QSize& size,
                                               int* drawnRects)
{
    Placed placed;
    if (drawnRects)
        *drawnRects = 0;
    if (canvas.isEmpty() || size.isEmpty() || !sub.rects)
        return placed;
    // The axes scale separately: from a 720x576 canvas to 1440x1080, fx is 2 and fy 1.875, so a
    // rectangle at (100, 480) of 200x48 lands at (200, 900) with 400x90.
    const double fx = double(size.width()) / canvas.width();
    const double fy = double(size.height()) / canvas.height();
    const unsigned count = std::min<unsigned>(sub.num_rects, unsigned(kMaxPictureRects));

    // The part of each rectangle on the canvas, within the pixel budget, and where it goes on
    // the area drawn.
    struct Patch
    {
        const AVSubtitleRect* rect;
        QRect visible;   // on the canvas
        QRectF target;   // on the area drawn
    };
    std::vector<Patch> patches;
    qint64 budget = kMaxPicturePixels;
    QRect ink;
    for (unsigned i = 0; i < count; ++i) {
        const AVSubtitleRect* r = sub.rects[i];
        // The bitmap and its palette must both be there. Pixels are byte indexes, hence at most
        // 256 colours, and a row shorter than the width would be read past its end.
        if (!r || r->type != SUBTITLE_BITMAP || r->w <= 0 || r->h <= 0 || !r->data[0] || !r->data[1]
            || r->nb_colors < 1 || r->nb_colors > 256 || r->linesize[0] < r->w)
            continue;
        // In 64 bits so that x + w cannot overflow. A rectangle at x = -10 that is 100 wide keeps
        // columns 0 to 90, the end excluded.
        const qint64 left = std::max<qint64>(r->x, 0);
        const qint64 top = std::max<qint64>(r->y, 0);
        const qint64 right = std::min<qint64>(qint64(r->x) + r->w, canvas.width());
        const qint64 bottom = std::min<qint64>(qint64(r->y) + r->h, canvas.height());
        if (right <= left || bottom <= top)
            continue; // off the canvas
        const qint64 pixels = (right - left) * (bottom - top);
        // The first rectangle over the budget ends the list, even if a smaller one follows; those
        // accepted before it are still drawn. The budget counts canvas pixels, not scaled ones.
        if (pixels > budget)
            break;
        budget -= pixels;
        Patch patch{r, QRect(int(left), int(top), int(right - left), int(bottom - top)), QRectF()};
        patch.target = QRectF(left * fx, top * fy, (right - left) * fx, (bottom - top) * fy);
        // Rounded outwards to whole pixels, so edges that cover a pixel partly still fit; this can
        // pass the area's border, hence the cut below.
        ink |= patch.target.toAlignedRect();
        patches.push_back(patch);
    }
    ink &= QRect(QPoint(0, 0), size);
    if (ink.isEmpty())
        return placed;
    placed.image = QImage(ink.size(), QImage::Format_ARGB32_Premultiplied);
    if (placed.image.isNull())
        return Placed();
    placed.image.fill(Qt::transparent);
    placed.at = ink.topLeft();
    QPainter painter(&placed.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Targets are in coordinates of the whole area, while the image begins at the corner of ink.
    painter.translate(-ink.topLeft());
    for (const Patch& patch : patches) {
        const AVSubtitleRect* r = patch.rect;
        const auto* palette = reinterpret_cast<const uint32_t*>(r->data[1]);
        QImage bitmap(patch.visible.size(), QImage::Format_ARGB32_Premultiplied);
        if (bitmap.isNull())
            continue;
        for (int y = 0; y < bitmap.height(); ++y) {
            // Skips the rows and columns cut off at the top and left: with r->x = -10 and
            // visible.x() = 0, reading starts at column 10.
            const uint8_t* src =
                r->data[0] + qint64(patch.visible.y() - r->y + y) * r->linesize[0] + (patch.visible.x() - r->x);
            auto* dst = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < bitmap.width(); ++x) {
                const int c = src[x];
                // Palette entries are 32-bit ARGB with straight alpha, while the image format
                // wants it premultiplied. An index beyond the palette becomes transparent instead
                // of being looked up.
                dst[x] = c < r->nb_colors ? qPremultiply(QRgb(palette[c])) : 0;
            }
        }
        painter.drawImage(patch.target, bitmap);
        if (drawnRects)
            ++*drawnRects;
    }
    return placed;
}

} // namespace QtAV
