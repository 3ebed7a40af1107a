// The key frame reader's reads of a whole file at once: its last picture, the pack of a program
// stream's key frame, and whether two places show the same picture.
#include "KeyFrameReader.h"
#include "KeyFrameReaderParts.h"

#include "DisplayMatrix.h"
#include "LongReads.h"
#include "MediaInput.h"
#include "SwsColorspace.h"

#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

using namespace KeyFrameParts;

int KeyFrameParts::OpenVideo(MediaInput& input, const QString& file, int64_t* startPts)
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

qint64 KeyFrameReader::ProgramStreamKeyFrameFrom(const QString& file, qint64 ms, qint64* keyMs,
                                                 std::function<bool()> cancelled)
{
    MediaInput input(cancelled);
    int64_t startPts = 0;
    const int stream = OpenVideo(input, file, &startPts);
    if (stream < 0)
        return -1;
    AVFormatContext* fmt = input.format();
    if (!fmt->iformat || strcmp(fmt->iformat->name, "mpeg") != 0 || !fmt->pb)
        return -2;
    const AVStream* st = fmt->streams[stream];
    const int64_t target = startPts + av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
    if (av_seek_frame(fmt, stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return -1;
    PacketPtr packet = MakePacket();
    if (!packet)
        return -1;
    int64_t pos = -1;
    int64_t pts = AV_NOPTS_VALUE;
    // a picture that begins inside a packet of the stream tells no place of its own: it is in the
    // one read last that does
    int64_t lastPos = -1;
    for (int n = 0; n < kMaxPacketsToKey && av_read_frame(fmt, packet.get()) >= 0; ++n) {
        if (cancelled && cancelled())
            return -1;
        const bool video = packet->stream_index == stream;
        const bool key = video && (packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE
            && packet->pts >= target && (packet->pos >= 0 || lastPos >= 0);
        if (key) {
            pos = packet->pos >= 0 ? packet->pos : lastPos;
            pts = packet->pts;
        } else if (video && packet->pos >= 0) {
            lastPos = packet->pos;
        }
        av_packet_unref(packet.get());
        if (key)
            break;
    }
    if (pos < 0)
        return -1;
    // the pack the key frame's packet is in: a reader landing inside a packet skips it
    const int64_t from = qMax<int64_t>(0, pos - 4096);
    if (avio_seek(fmt->pb, from, SEEK_SET) < 0)
        return -1;
    std::vector<uint8_t> bytes(size_t(pos - from) + 4);
    const int got = avio_read(fmt->pb, bytes.data(), int(bytes.size()));
    int64_t pack = -1;
    for (int i = qMin<int>(got - 4, int(pos - from)); i >= 0 && pack < 0; --i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1 && bytes[i + 3] == 0xba)
            pack = from + i;
    }
    if (pack < 0)
        return -1;
    if (keyMs)
        *keyMs = av_rescale_q(pts - startPts, st->time_base, AVRational{1, 1000});
    return pack;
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

} // namespace QtAV
