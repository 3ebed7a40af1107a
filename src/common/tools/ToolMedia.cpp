/*
 * Gathers facts about a media file through libavformat and answers small questions about ffmpeg
 * argument lists, whose last element is taken to be the output name. The list helpers work on
 * plain strings, compare option names exactly and keep no state between calls. ProbeMedia opens
 * the file through Input, walks its streams once, records them in file order and settles on one
 * main picture and one main sound as it goes. What depends on the whole walk, such as the
 * estimated picture bit rate, is filled in after the loop. OutputOpens shares Input but reads as
 * little as it can.
 */
#include "ToolMediaPrivate.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

// Probing a file and reading the argument lists the tools build.
namespace ZvTool {

namespace {

double StreamRotation(const AVStream* st)
{
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    return matrix ? av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)) : 0.0;
}

} // namespace

// Later matches overwrite earlier ones, so the last one wins, whichever of the names it uses. An
// absent option and an empty value both return an empty string; only `at` tells them apart, and it
// is left untouched when nothing matches, so the caller must set it beforehand.
QString OptionValue(const QStringList& args, std::initializer_list<const char*> names, int* at)
{
    QString value;
    // The value must lie before the output too: in "-i in -t 5 out" the last index tried is 2, so
    // "-t" finds "5", while in "-i in -t out" the output is not taken for the value of "-t".
    for (int i = 0; i + 1 < args.size() - 1; ++i) {
        for (const char* n : names) {
            if (args.at(i) == QLatin1String(n)) {
                value = args.at(i + 1);
                if (at)
                    *at = i;
            }
        }
    }
    return value;
}

// Values are not told apart from options, so a value spelled like the flag also counts; the output
// name does not.
bool HasFlag(const QStringList& args, const char* flag)
{
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String(flag))
            return true;
    }
    return false;
}

bool ListsPixelFormat(const AVCodec* codec, AVPixelFormat format)
{
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == format)
            return true;
    }
    return false;
}

void InsertBeforeOutput(QStringList& args, const QStringList& options)
{
    // The list grows with each insertion, so size() - 1 moves along and the options keep their
    // order: "-t", "5" into "-i in out" go to indexes 2 and 3. The list must already hold its
    // output.
    for (int i = 0; i < options.size(); ++i)
        args.insert(args.size() - 1, options.at(i));
}

const AVOutputFormat* OutputFormatOf(const QStringList& args)
{
    if (args.isEmpty())
        return nullptr;
    // Kept in a named variable so that the pointer passed on stays valid during the call.
    const QByteArray out = QFile::encodeName(args.last());
    return av_guess_format(nullptr, out.constData(), nullptr);
}

QString EncoderOf(int id)
{
    const AVCodec* codec = avcodec_find_encoder(AVCodecID(id));
    if (!codec || (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
        return QString();
    return QString::fromLatin1(codec->name);
}

// The flag describes the codec, not a given stream: one with both lossy and lossless modes counts
// as lossy. An unknown id gives false.
bool IsLossy(int id)
{
    const AVCodecDescriptor* desc = avcodec_descriptor_get(AVCodecID(id));
    return desc && (desc->props & AV_CODEC_PROP_LOSSY);
}

MediaFacts ProbeMedia(const QString& path)
{
    MediaFacts facts;
    Input in;
    if (!in.Open(path))
        return facts;
    facts.valid = true;
    facts.probed = true;
    if (in.ctx->iformat && in.ctx->iformat->name)
        facts.container = QString::fromLatin1(in.ctx->iformat->name);
    // The duration is in microseconds, so 90500000 becomes 90500 ms. An unknown one is negative
    // and leaves durationMs at -1.
    if (in.ctx->duration > 0)
        facts.durationMs = in.ctx->duration / 1000;
    // Starts below zero so that a picture stream of unknown size (0 by 0, area 0) can still be
    // chosen.
    qint64 bestArea = -1;
    qint64 audioBits = 0;
    for (unsigned i = 0; i < in.ctx->nb_streams; ++i) {
        const AVStream* st = in.ctx->streams[i];
        const AVCodecParameters* par = st->codecpar;
        StreamFacts stream;
        stream.index = int(i);
        stream.codecId = par->codec_id;
        stream.bitRate = par->bit_rate > 0 ? par->bit_rate : 0;
        if (const AVDictionaryEntry* e = av_dict_get(st->metadata, "title", nullptr, 0))
            stream.title = QString::fromUtf8(e->value);
        if (const AVDictionaryEntry* e = av_dict_get(st->metadata, "language", nullptr, 0))
            stream.language = QString::fromUtf8(e->value);
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            stream.kind = 'v';
            stream.cover = (st->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            stream.kind = 'a';
            stream.channels = par->ch_layout.nb_channels;
            stream.sampleRate = par->sample_rate;
            // Without a known order the description would only state a channel count, which is no
            // layout name.
            if (par->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
                char name[64] = {};
                if (av_channel_layout_describe(&par->ch_layout, name, sizeof name) > 0)
                    stream.layout = QString::fromLatin1(name);
            }
        } else if (par->codec_type == AVMEDIA_TYPE_ATTACHMENT) {
            stream.kind = 't';
        } else if (par->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            stream.kind = 's';
            const AVCodecDescriptor* desc = avcodec_descriptor_get(par->codec_id);
            stream.textSubtitle = desc && (desc->props & AV_CODEC_PROP_TEXT_SUB);
        }
        // Added whatever its kind, so a position in the list equals the file index, and before the
        // picture choice, whose `continue` would otherwise drop the stream. It is a copy: later
        // changes to `stream` would not reach the list.
        facts.streams << stream;

        if (stream.cover) {
            facts.hasCover = true;
            if (facts.coverStream < 0)
                facts.coverStream = int(i);
        } else if (stream.kind == 'v') {
            const qint64 area = qint64(par->width) * par->height;
            // The largest picture wins and the first one wins a tie. The facts set below are all
            // overwritten together, so they describe a single stream.
            if (area <= bestArea)
                continue;
            bestArea = area;
            facts.hasVideo = true;
            facts.videoStream = int(i);
            QSize size(par->width, par->height);
            const double rotation = StreamRotation(st);
            // Odd quarter turns swap the sides: -90 gives 1, so 1920x1080 becomes 1080x1920, while
            // 180 gives 2 % 2 = 0 and leaves the size alone.
            const long quarter = qAbs(lround(rotation / 90.0)) % 2;
            if (quarter == 1)
                size.transpose();
            facts.videoSize = size;
            facts.pixelFormat = par->format;
            facts.videoCodecId = par->codec_id;
            const AVRational sar = av_guess_sample_aspect_ratio(in.ctx, const_cast<AVStream*>(st), nullptr);
            // The shape turns with the picture: 64:45 becomes 45:64 after a quarter turn. Square
            // or unknown shapes give an invalid size, which SquarePixelSize takes as nothing to
            // correct.
            facts.pixelAspect = sar.num > 0 && sar.den > 0 && sar.num != sar.den
                                    ? (quarter == 1 ? QSize(sar.den, sar.num) : QSize(sar.num, sar.den))
                                    : QSize();
            facts.colorTransfer = par->color_trc;
            facts.fieldOrder = par->field_order == AV_FIELD_TT || par->field_order == AV_FIELD_TB   ? 1
                               : par->field_order == AV_FIELD_BB || par->field_order == AV_FIELD_BT ? 2
                                                                                                    : 0;
            const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(par->format));
            facts.bitDepth = desc ? desc->comp[0].depth : 0;
            facts.videoProfile = par->profile;
            // VP8 and VP9 keep transparency beside the picture, which only libvpx decodes; the
            // container says so.
            const AVDictionaryEntry* alphaMode = av_dict_get(st->metadata, "alpha_mode", nullptr, 0);
            facts.alpha = (desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA))
                          || (alphaMode && QByteArray(alphaMode->value).trimmed() == "1");
            facts.videoBitRate = stream.bitRate;
            // The rate every picture time is a multiple of, against the average: far apart,
            // the pictures come at uneven intervals.
            const double base = st->r_frame_rate.num > 0 && st->r_frame_rate.den > 0 ? av_q2d(st->r_frame_rate) : 0;
            const double average =
                st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? av_q2d(st->avg_frame_rate) : 0;
            // At a base of 30 the tolerance is 0.6, so an average of 29.97 counts as even and 24
            // as uneven. If either rate is unknown, the intervals are taken as even.
            facts.variableFrameRate = base > 0 && average > 0 && qAbs(base - average) > 0.02 * base;
        } else if (stream.kind == 'a') {
            audioBits += stream.bitRate;
            facts.hasAudio = true;
            // A tie keeps the earlier sound stream, and the sample rate is taken from the same
            // stream as the channel count.
            if (stream.channels > facts.audioChannels) {
                facts.audioChannels = stream.channels;
                facts.audioSampleRate = stream.sampleRate;
            }
        }
    }
    // Files that do not state the picture's rate: the whole file's rate less its sound.
    if (facts.hasVideo && facts.videoBitRate <= 0 && in.ctx->bit_rate > audioBits)
        facts.videoBitRate = in.ctx->bit_rate - audioBits;
    // Must run before `in` goes out of scope, as its destructor closes the context.
    ReadCutTimes(in.ctx, &facts);
    return facts;
}

bool OutputOpens(const QString& path)
{
    Input in;
    // Opening reads the header (an MP4 without its index fails here); only containers that
    // announce no streams in their header are read further.
    return in.Open(path, false) && (in.ctx->nb_streams > 0 || (avformat_find_stream_info(in.ctx, nullptr) >= 0
                                                                   && in.ctx->nb_streams > 0));
}

} // namespace ZvTool
