/*
 * Copies what libavformat and libavcodec know about an opened input into Statistics, and builds
 * the map for one audio track. The container, video and audio fillers write separate parts of the
 * same Statistics, so their order does not matter. The two stream fillers share
 * FillStreamStatistics for the common facts and then add their own. Values that FFmpeg marks as
 * unknown become 0, an empty string or, for the pixel shape, 1.0.
 */
#include "StreamFacts.h"

#include "DisplayMatrix.h"

#include <climits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

// The facts every stream kind has: codec names, index, bit rate, frame count, duration.
void FillStreamStatistics(const AVStream* s, int streamIndex, Statistics::Common* common)
{
    const AVCodecParameters* par = s->codecpar;
    // The descriptor is null for a codec id libavcodec does not know, hence the check before
    // long_name.
    const AVCodecDescriptor* desc = avcodec_descriptor_get(par->codec_id);
    common->available = true;
    common->codec = QString::fromUtf8(avcodec_get_name(par->codec_id));
    common->codec_long = desc && desc->long_name ? QString::fromUtf8(desc->long_name) : QString();
    common->stream_index = streamIndex;
    common->bit_rate = par->bit_rate;
    common->frames = s->nb_frames;
    // Stream durations count in time_base units: 900000 ticks at 1/90000 are 10 s, stored as
    // 10000. AV_NOPTS_VALUE is a huge negative number and must not reach the product.
    common->duration = s->duration != AV_NOPTS_VALUE ? qint64(s->duration * av_q2d(s->time_base) * 1000.0) : 0;
}

QString MetaValue(AVDictionary* dict, const char* key)
{
    AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0);
    return e ? QString::fromUtf8(e->value) : QString();
}

} // namespace

void FillContainerStatistics(const AVFormatContext* format, const QString& url, double startSeconds,
                             double durationSeconds, Statistics* stats)
{
    Statistics& st = *stats;
    st.url = url;
    st.format = QString::fromUtf8(format->iformat->name);
    st.bit_rate = format->bit_rate;
    st.start_time = qint64(startSeconds * 1000.0);
    st.duration = qint64(durationSeconds * 1000.0);
    // pb is null for formats that do their own input, and avio_size is negative when the size
    // cannot be told, as for a pipe; both give 0.
    st.file_size = format->pb ? qMax<qint64>(0, avio_size(format->pb)) : 0;
}

void FillVideoStatistics(AVFormatContext* format, int streamIndex, const QString& decoder, int rotation,
                         Statistics* stats)
{
    Statistics& st = *stats;
    AVStream* s = format->streams[streamIndex];
    const AVCodecParameters* par = s->codecpar;
    const AVRational rate = av_guess_frame_rate(format, s, nullptr);
    FillStreamStatistics(s, streamIndex, &st.video);
    st.video.decoder = decoder;
    // 30000/1001 gives about 29.97; an unknown rate comes as 0/1 and stays 0.
    st.video.frame_rate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    const QSize shown = TurnedSize(QSize(par->width, par->height), rotation);
    st.video_only.width = shown.width();
    st.video_only.height = shown.height();
    st.video_only.rotation = rotation;
    const char* pix = av_get_pix_fmt_name(AVPixelFormat(par->format));
    st.video_only.pixel_format = pix ? QString::fromLatin1(pix) : QString();
    const AVRational sar = ShownPixelAspect(s->sample_aspect_ratio, par->sample_aspect_ratio);
    st.video_only.sample_aspect_ratio = sar.num > 0 ? av_q2d(sar) : 1.0;
}

// Takes the first argument with both terms positive, so 0:1 from the container lets the picture's
// 24:22 through, reduced to 12:11. The loop works on copies. With neither stated, the 0:1 result
// still has a denominator that can be divided by.
AVRational ShownPixelAspect(AVRational container, AVRational picture)
{
    for (AVRational sar : {container, picture}) {
        if (sar.num > 0 && sar.den > 0) {
            av_reduce(&sar.num, &sar.den, sar.num, sar.den, INT_MAX);
            return sar;
        }
    }
    return AVRational{0, 1};
}

void FillAudioStatistics(const AVStream* s, int streamIndex, Statistics* stats)
{
    Statistics& st = *stats;
    const AVCodecParameters* par = s->codecpar;
    FillStreamStatistics(s, streamIndex, &st.audio);
    // Looked up by codec id, not handed in by the caller as for video; empty when libavcodec has
    // no decoder for it.
    st.audio.decoder = avcodec_find_decoder(par->codec_id) ? QStringLiteral("FFmpeg") : QString();
    st.audio_only.channels = par->ch_layout.nb_channels;
    st.audio_only.sample_rate = par->sample_rate;
    const char* sf = av_get_sample_fmt_name(AVSampleFormat(par->format));
    st.audio_only.sample_format = sf ? QString::fromLatin1(sf) : QString();
    char layout[128] = {0};
    if (av_channel_layout_describe(&par->ch_layout, layout, sizeof(layout)) > 0)
        st.audio_only.channel_layout = QString::fromUtf8(layout);
}

// A missing title or language is inserted as an empty string, so the map has all five keys for
// every track.
QVariantMap AudioTrack(const AVStream* s, int number, int streamIndex)
{
    QVariantMap track;
    track.insert(QStringLiteral("id"), number);
    track.insert(QStringLiteral("index"), streamIndex);
    track.insert(QStringLiteral("codec"), QString::fromUtf8(avcodec_get_name(s->codecpar->codec_id)));
    track.insert(QStringLiteral("title"), MetaValue(s->metadata, "title"));
    track.insert(QStringLiteral("language"), MetaValue(s->metadata, "language"));
    return track;
}

} // namespace QtAV
