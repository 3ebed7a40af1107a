#include "ToolMediaPrivate.h"

// Where a cut starts: how far before its start a seek must aim.
namespace ZvTool {

namespace {

// True when a seek before the input to `targetUs` (ffmpeg's own way: from the file's start
// time, a little earlier for streams with delayed pictures) lets decoding start at a key frame
// of the stream at or before `startUs`; both times count from the file's start.
bool SeekLandsBefore(AVFormatContext* ctx, int stream, qint64 targetUs, qint64 startUs)
{
    const qint64 origin = ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : 0;
    qint64 seekTs = targetUs + origin;
    if (!(ctx->iformat->flags & AVFMT_SEEK_TO_PTS)) {
        for (unsigned i = 0; i < ctx->nb_streams; ++i) {
            if (ctx->streams[i]->codecpar->video_delay) {
                seekTs -= 3 * AV_TIME_BASE / 23;
                break;
            }
        }
    }
    if (avformat_seek_file(ctx, -1, INT64_MIN, seekTs, seekTs, 0) < 0)
        return false;
    const AVStream* st = ctx->streams[stream];
    AVPacket* pkt = av_packet_alloc();
    if (!pkt)
        return false;
    bool lands = false;
    // The first key frame read after the seek is where decoding starts.
    for (int read = 0; read < 20000 && av_read_frame(ctx, pkt) >= 0; ++read) {
        const bool key = pkt->stream_index == stream && (pkt->flags & AV_PKT_FLAG_KEY);
        const qint64 ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        if (key && ts != AV_NOPTS_VALUE) {
            const qint64 us = av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q) - origin;
            lands = us <= startUs;
            av_packet_unref(pkt);
            break;
        }
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    return lands;
}

} // namespace

qint64 SeekMarginMs(const QString& path, const MediaFacts& facts, qint64 startMs)
{
    const bool mpegStream = facts.container == QLatin1String("mpegts") || facts.container == QLatin1String("mpeg");
    if (!mpegStream || !facts.hasVideo || facts.videoStream < 0 || startMs <= 0)
        return 0;
    Input in;
    if (!in.Open(path) || facts.videoStream >= int(in.ctx->nb_streams))
        return startMs;
    for (qint64 margin = 0;; margin = margin ? margin * 2 : 500) {
        if (margin >= startMs)
            return startMs; // from the very start
        if (in.clock.hasExpired(kProbeDeadlineMs))
            return startMs;
        if (SeekLandsBefore(in.ctx, facts.videoStream, (startMs - margin) * 1000, startMs * 1000))
            return margin;
    }
}

} // namespace ZvTool
