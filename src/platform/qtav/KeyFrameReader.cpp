#include "KeyFrameReader.h"

#include "DisplayMatrix.h"
#include "LongReads.h"
#include "MediaInput.h"
#include "SwsColorspace.h"

#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

namespace {

// Packets read after a seek without meeting a key frame of the stream: the file is given up on
// for this request (a demuxer that cannot seek to key frames).
constexpr int kMaxPacketsToKey = 2000;

// Packets read from the last key frame to the end of a file: more and the last picture is not
// looked for (a stream without key frames in its index).
constexpr int kMaxPacketsToEnd = 20000;

// How long the reader's end waits for a read under way to stop. A read of a local file stops at
// its next packet, at once; one stuck in the system (a hung network mount) is left to end on its
// own, and from then on neither converts nor delivers anything.
constexpr auto kStopWait = std::chrono::milliseconds(500);

struct Request
{
    QString file; // empty: close the file
    qint64 ms = 0;
    QSize size;
    quint64 serial = 0;
};

// Opens a local file into input for its first video stream alone: the stream's index and the
// time its pictures start at (in the stream's time base); -1 when it is a URL, cannot be opened or
// has no video.
int OpenVideo(MediaInput& input, const QString& file, int64_t* startPts)
{
    bool network = false;
    ResolveInput(file, &network);
    if (network || input.open(file) < 0)
        return -1;
    AVFormatContext* fmt = input.format();
    const int stream = PickVideoStream(fmt, VideoPick::First);
    if (stream < 0)
        return -1;
    DiscardOtherStreams(fmt, stream);
    const AVStream* st = fmt->streams[stream];
    *startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    return stream;
}

} // namespace

struct KeyFrameReader::State : std::enable_shared_from_this<KeyFrameReader::State>
{
    QObject* context = nullptr; // outlives the reader; used under the mutex while quit is clear
    Done done;
    Convert converter;

    std::mutex mutex;
    std::condition_variable idle;
    std::optional<Request> pending;
    bool running = false; // a pool job serves the requests
    bool converting = false; // the caller's converter runs (it is never called once quit is set)
    std::atomic<quint64> latest{0};
    std::atomic<bool> quit{false};
    bool closed = false; // the reader is gone (its thread only)

    // The pool job's, one job at a time.
    MediaInput input{[this] { return quit.load(); }};
    QString file;
    bool failed = false;
    int stream = -1;
    int64_t startPts = 0;
    int turn = 0;
    FramePtr key;              // the key frame decoded last, with its packet's times
    int64_t keyPts = AV_NOPTS_VALUE;
    int64_t keyDts = AV_NOPTS_VALUE;
    SwsContextPtr sws;

    void post(Request request);
    void run();
    void serve(const Request& request);
    bool open(const QString& path);
    void close();
    QImage convert(const QSize& size);
    void publish(const Request& request, qint64 keyMs, const QImage& picture);
    bool superseded(const Request& request) const { return quit || latest != request.serial; }
};

void KeyFrameReader::State::run()
{
    for (;;) {
        Request request;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!pending || quit) {
                running = false;
                idle.notify_all();
                return;
            }
            request = std::move(*pending);
            pending.reset();
        }
        serve(request);
    }
}

void KeyFrameReader::State::close()
{
    sws.reset();
    key.reset();
    keyPts = keyDts = AV_NOPTS_VALUE;
    input.close();
    file.clear();
    failed = false;
    stream = -1;
}

bool KeyFrameReader::State::open(const QString& path)
{
    close();
    file = path;
    stream = OpenVideo(input, path, &startPts);
    if (stream < 0) {
        failed = true;
        return false;
    }
    const AVStream* st = input.format()->streams[stream];
    // turned upright by the stream's display matrix, as the players turn it
    turn = StreamRotation(st);
    return true;
}

void KeyFrameReader::State::serve(const Request& request)
{
    if (request.file.isEmpty()) {
        close();
        return;
    }
    if (request.file != file)
        open(request.file);
    if (failed) {
        publish(request, -1, QImage());
        return;
    }
    AVFormatContext* fmt = input.format();
    AVStream* st = fmt->streams[stream];
    const int64_t target = startPts + av_rescale_q(qMax<qint64>(0, request.ms), AVRational{1, 1000}, st->time_base);
    auto msOf = [&](int64_t pts) {
        return qMax<qint64>(0, av_rescale_q(pts - startPts, st->time_base, AVRational{1, 1000}));
    };

    // The key frame decoded last is the one of this place: only converted again.
    if (key && keyPts != AV_NOPTS_VALUE && keyPts <= target) {
        const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, target, AVSEEK_FLAG_BACKWARD);
        if (entry && (entry->timestamp == keyPts || entry->timestamp == keyDts)) {
            publish(request, msOf(keyPts), convert(request.size));
            return;
        }
    }

    int r = avformat_seek_file(fmt, stream, INT64_MIN, target, target, 0);
    if (r < 0)
        r = av_seek_frame(fmt, stream, target, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        publish(request, -1, QImage());
        return;
    }
    PacketPtr packet = MakePacket();
    FramePtr frame = MakeFrame();
    if (!packet || !frame) {
        publish(request, -1, QImage());
        return;
    }
    for (int n = 0; n < kMaxPacketsToKey; ++n) {
        if (superseded(request))
            return;
        if (av_read_frame(fmt, packet.get()) < 0)
            break;
        if (packet->stream_index != stream || !(packet->flags & AV_PKT_FLAG_KEY)) {
            av_packet_unref(packet.get());
            continue;
        }
        const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const int64_t dts = packet->dts;
        // one packet, decoded by a decoder of its own without frame threads' delay
        const int d = DecodeAlone(st->codecpar, st->time_base, packet.get(), frame.get());
        av_packet_unref(packet.get());
        if (d < 0)
            break;
        if (superseded(request))
            return;
        key = std::move(frame);
        keyPts = key->best_effort_timestamp != AV_NOPTS_VALUE ? key->best_effort_timestamp : pts;
        keyDts = dts;
        publish(request, keyPts != AV_NOPTS_VALUE ? msOf(keyPts) : -1, convert(request.size));
        return;
    }
    publish(request, -1, QImage());
}

QImage KeyFrameReader::State::convert(const QSize& size)
{
    const AVFrame* f = key.get();
    if (!f || f->width <= 0 || f->height <= 0)
        return QImage();
    QSize target = size;
    if (target.isEmpty()) {
        const AVStream* st = input.format()->streams[stream];
        AVRational sar = f->sample_aspect_ratio;
        if (sar.num <= 0 || sar.den <= 0)
            sar = st->codecpar->sample_aspect_ratio;
        target = QSize(f->width, f->height);
        if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
            target.setWidth(int(qBound<qint64>(1, qint64(f->width) * sar.num / sar.den, 16384)));
        target = TurnedSize(target, turn);
    }
    target = target.boundedTo(QSize(16384, 16384));
    // scaled as stored, then turned: the size asked for is the upright one
    const QSize stored = TurnedSize(target, turn);
    if (converter) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (quit)
                return QImage();
            converting = true;
        }
        const QImage image = converter(f, stored);
        {
            std::lock_guard<std::mutex> lock(mutex);
            converting = false;
            idle.notify_all();
        }
        if (!image.isNull())
            return TurnImage(image, turn);
    }
    if (!UpdateSws(sws, f->width, f->height, AVPixelFormat(f->format), stored.width(), stored.height(),
                   AV_PIX_FMT_RGB32, SWS_BILINEAR))
        return QImage();
    ApplyFrameColorspace(sws.get(), f);
    if (f->colorspace == AVCOL_SPC_UNSPECIFIED) {
        // without colour facts, as the players guess: BT.709 for high-definition pictures
        const bool hd = qMax(f->width, f->height) >= 1280 || qMin(f->width, f->height) >= 720;
        int* inv = nullptr;
        int* table = nullptr;
        int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
        if (hd && sws_getColorspaceDetails(sws.get(), &inv, &srcRange, &table, &dstRange, &brightness, &contrast,
                                           &saturation) >= 0)
            sws_setColorspaceDetails(sws.get(), sws_getCoefficients(SWS_CS_ITU709), srcRange, table, dstRange,
                                     brightness, contrast, saturation);
    }
    QImage image(stored, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(sws.get(), f->data, f->linesize, 0, f->height, dst, stride) <= 0)
        return QImage();
    return TurnImage(image, turn);
}

void KeyFrameReader::State::publish(const Request& request, qint64 keyMs, const QImage& picture)
{
    std::lock_guard<std::mutex> lock(mutex); // the reader's end waits for this
    if (superseded(request) || !context)
        return;
    const quint64 serial = request.serial;
    // Holds the state weakly: a result still queued when the reader goes is dropped there.
    QMetaObject::invokeMethod(
        context,
        [weak = weak_from_this(), serial, keyMs, picture] {
            const std::shared_ptr<State> state = weak.lock();
            if (state && !state->closed && state->latest == serial && state->done)
                state->done(serial, keyMs, picture);
        },
        Qt::QueuedConnection);
}

void KeyFrameReader::State::post(Request request)
{
    std::lock_guard<std::mutex> lock(mutex);
    pending = std::move(request);
    if (!running) {
        running = true;
        LongReads::Pool()->start([self = shared_from_this()] { self->run(); }, LongReads::Waited);
    }
}

KeyFrameReader::KeyFrameReader(QObject* context, Done done, Convert convert)
    : m_state(std::make_shared<State>())
{
    m_state->context = context;
    m_state->done = std::move(done);
    m_state->converter = std::move(convert);
}

KeyFrameReader::~KeyFrameReader()
{
    m_state->closed = true;
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->quit = true;
    m_state->pending.reset();
    if (!m_state->idle.wait_for(lock, kStopWait, [this] { return !m_state->running; })) {
        // Left to end on its own (it holds the state). Only a conversion under way is waited
        // for, as the converter may use its owner: it works on a picture in memory, briefly.
        LongReads::NoteLeftRunning();
        m_state->idle.wait(lock, [this] { return !m_state->converting; });
    }
}

quint64 KeyFrameReader::request(const QString& file, qint64 ms, const QSize& size)
{
    Request request;
    request.file = file;
    request.ms = ms;
    request.size = size;
    const quint64 serial = request.serial = ++m_state->latest;
    if (file.isEmpty()) {
        // nothing to read: no picture
        m_state->publish(request, -1, QImage());
        return serial;
    }
    m_state->post(std::move(request));
    return serial;
}

qint64 KeyFrameReader::LastPictureMs(const QString& file, std::function<bool()> cancelled)
{
    MediaInput input(cancelled);
    int64_t startPts = 0;
    const int stream = OpenVideo(input, file, &startPts);
    if (stream < 0)
        return -1;
    AVFormatContext* fmt = input.format();
    const AVStream* st = fmt->streams[stream];
    // the last key frame at or before the end (any place past the last picture will do)
    const int64_t end = fmt->duration > 0 ? startPts + av_rescale_q(fmt->duration, AV_TIME_BASE_Q, st->time_base)
                                          : INT64_MAX / 2;
    if (av_seek_frame(fmt, stream, end, AVSEEK_FLAG_BACKWARD) < 0)
        return -1;
    PacketPtr packet = MakePacket();
    if (!packet)
        return -1;
    // the latest presentation time of the pictures from there on (B-frames come out of order)
    int64_t last = AV_NOPTS_VALUE;
    int n = 0;
    for (; n < kMaxPacketsToEnd && av_read_frame(fmt, packet.get()) >= 0; ++n) {
        if (packet->stream_index == stream) {
            const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts != AV_NOPTS_VALUE && (last == AV_NOPTS_VALUE || pts > last))
                last = pts;
        }
        av_packet_unref(packet.get());
    }
    if (n >= kMaxPacketsToEnd || last == AV_NOPTS_VALUE || last < startPts || (cancelled && cancelled()))
        return -1;
    // rounded down: a player seeking to this time shows the first picture at or after it
    return av_rescale_q_rnd(last - startPts, st->time_base, AVRational{1, 1000}, AV_ROUND_DOWN);
}

namespace {

// The picture shown at target (in the stream's time base): the last one decoded at or before it,
// or the first one when all come after it; null when none can be decoded.
FramePtr PictureAt(AVFormatContext* fmt, int stream, int64_t target, const std::function<bool()>& cancelled)
{
    AVStream* st = fmt->streams[stream];
    if (avformat_seek_file(fmt, stream, INT64_MIN, target, target, 0) < 0
        && av_seek_frame(fmt, stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return nullptr;
    CodecContextPtr decoder = OpenSoftwareDecoder(st->codecpar, st->time_base, 0);
    PacketPtr packet = MakePacket();
    FramePtr frame = MakeFrame();
    if (!decoder || !packet || !frame)
        return nullptr;
    FramePtr shown;
    bool draining = false;
    for (int n = 0; n < kMaxPacketsToEnd; ++n) {
        if (cancelled && cancelled())
            return nullptr;
        if (!draining) {
            const int r = av_read_frame(fmt, packet.get());
            if (r < 0) {
                draining = true;
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == stream)
                    avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        for (;;) {
            const int r = avcodec_receive_frame(decoder.get(), frame.get());
            if (r == AVERROR_EOF)
                return shown;
            if (r < 0)
                break;
            const int64_t pts = frame->best_effort_timestamp;
            if (shown && pts != AV_NOPTS_VALUE && pts > target)
                return shown;
            shown = std::move(frame);
            frame = MakeFrame();
            if (!frame)
                return nullptr;
            if (pts != AV_NOPTS_VALUE && pts > target)
                return shown; // the first picture comes after it
        }
    }
    return nullptr;
}

bool SamePixels(const AVFrame* a, const AVFrame* b)
{
    if (a->format != b->format || a->width != b->width || a->height != b->height)
        return false;
    const auto format = static_cast<AVPixelFormat>(a->format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || (desc->flags & AV_PIX_FMT_FLAG_HWACCEL))
        return false;
    for (int i = 0; i < av_pix_fmt_count_planes(format); ++i) {
        const int bytes = av_image_get_linesize(format, a->width, i);
        const int rows = (i == 1 || i == 2) ? AV_CEIL_RSHIFT(a->height, desc->log2_chroma_h) : a->height;
        if (bytes <= 0)
            return false;
        for (int row = 0; row < rows; ++row) {
            if (std::memcmp(a->data[i] + ptrdiff_t(row) * a->linesize[i], b->data[i] + ptrdiff_t(row) * b->linesize[i],
                            size_t(bytes)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

int KeyFrameReader::SamePictureAt(const QString& file, qint64 firstMs, qint64 secondMs,
                                  std::function<bool()> cancelled)
{
    MediaInput input(cancelled);
    int64_t startPts = 0;
    const int stream = OpenVideo(input, file, &startPts);
    if (stream < 0)
        return -1;
    AVFormatContext* fmt = input.format();
    const AVStream* st = fmt->streams[stream];
    auto at = [&](qint64 ms) {
        return startPts + av_rescale_q(qMax<qint64>(0, ms), AVRational{1, 1000}, st->time_base);
    };
    const FramePtr first = PictureAt(fmt, stream, at(firstMs), cancelled);
    const FramePtr second = first ? PictureAt(fmt, stream, at(secondMs), cancelled) : nullptr;
    if (!first || !second)
        return -1;
    return SamePixels(first.get(), second.get()) ? 1 : 0;
}

void KeyFrameReader::cancel()
{
    ++m_state->latest;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pending.reset();
}

void KeyFrameReader::release()
{
    Request request;
    request.serial = ++m_state->latest;
    m_state->post(std::move(request));
}

} // namespace QtAV
