#include "ToolMedia.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

namespace ZvTool {

namespace {

// Reading a local file's streams never takes longer than this.
constexpr qint64 kProbeDeadlineMs = 3000;
// A partial output younger than this is left alone whatever its lock says (it may have just
// been made and not yet locked).
constexpr qint64 kPartialGraceMs = 5000;

int InterruptAfterDeadline(void* opaque)
{
    return static_cast<QElapsedTimer*>(opaque)->hasExpired(kProbeDeadlineMs) ? 1 : 0;
}

struct Input {
    AVFormatContext* ctx = nullptr;
    QElapsedTimer clock;
    ~Input() { avformat_close_input(&ctx); }

    bool Open(const QString& path, bool readStreams = true)
    {
        const QFileInfo info(path);
        // Only regular files: a FIFO or a device would block or never end.
        if (path.isEmpty() || !info.isFile())
            return false;
        ctx = avformat_alloc_context();
        if (!ctx)
            return false;
        clock.start();
        ctx->interrupt_callback.callback = &InterruptAfterDeadline;
        ctx->interrupt_callback.opaque = &clock;
        const QByteArray name = QFile::encodeName(info.absoluteFilePath());
        if (avformat_open_input(&ctx, name.constData(), nullptr, nullptr) < 0) {
            ctx = nullptr; // freed by the failed open
            return false;
        }
        return !readStreams || avformat_find_stream_info(ctx, nullptr) >= 0;
    }
};

double StreamRotation(const AVStream* st)
{
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    return matrix ? av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)) : 0.0;
}

// The value of the last of the given options in the list (before the output), or empty.
QString OptionValue(const QStringList& args, std::initializer_list<const char*> names, int* at = nullptr)
{
    QString value;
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

bool HasFlag(const QStringList& args, const char* flag)
{
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String(flag))
            return true;
    }
    return false;
}

qint64 ParseBitRate(const QString& text)
{
    QString t = text.trimmed().toLower();
    qint64 factor = 1;
    if (t.endsWith(QLatin1Char('k'))) {
        factor = 1000;
        t.chop(1);
    } else if (t.endsWith(QLatin1Char('m'))) {
        factor = 1000000;
        t.chop(1);
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v > 0 ? qint64(v * factor) : 0;
}

// The sample rate ffmpeg gives an encoder for a sound of `rate`: the rate itself, or the
// nearest one the encoder lists.
int RateFor(const AVCodec* codec, int rate)
{
    if (rate <= 0)
        rate = 48000;
    if (!codec->supported_samplerates)
        return rate;
    int best = 0;
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (*r == rate)
            return rate;
        if (!best || qAbs(*r - rate) < qAbs(best - rate))
            best = *r;
    }
    return best ? best : rate;
}

// The channel count ffmpeg gives an encoder for `channels`: the count itself unless the
// encoder lists its layouts and none has that many, then the largest listed count not above it.
int ChannelsFor(const AVCodec* codec, int channels)
{
    if (!codec->ch_layouts || !codec->ch_layouts[0].nb_channels)
        return channels;
    int best = 0;
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
        if (l->nb_channels == channels)
            return channels;
        if (l->nb_channels < channels && l->nb_channels > best)
            best = l->nb_channels;
    }
    return best ? best : codec->ch_layouts[0].nb_channels;
}

// True when the encoder opens for this sound; bitRate 0 keeps the encoder's default.
bool AudioEncoderOpens(const AVCodec* codec, int channels, int rate, qint64 bitRate)
{
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx)
        return true; // nothing known against it
    ctx->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    ctx->sample_rate = RateFor(codec, rate);
    ctx->time_base = AVRational{1, ctx->sample_rate};
    av_channel_layout_uninit(&ctx->ch_layout);
    av_channel_layout_default(&ctx->ch_layout, ChannelsFor(codec, channels));
    if (bitRate > 0)
        ctx->bit_rate = bitRate;
    const bool opened = avcodec_open2(ctx, codec, nullptr) >= 0;
    avcodec_free_context(&ctx);
    return opened;
}

// True when the encoder lists the pixel format among those it takes (it lists some).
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
    for (int i = 0; i < options.size(); ++i)
        args.insert(args.size() - 1, options.at(i));
}


// Usual bit rates of lossy sound, in kb/s.
constexpr int kUsualRates[] = {32, 48, 64, 96, 128, 160, 192, 256, 320, 384, 448, 640};

const AVOutputFormat* OutputFormatOf(const QStringList& args)
{
    if (args.isEmpty())
        return nullptr;
    const QByteArray out = QFile::encodeName(args.last());
    return av_guess_format(nullptr, out.constData(), nullptr);
}

bool NameIn(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (qstrcmp(name, n) == 0)
            return true;
    }
    return false;
}

bool IsMovFamily(const AVOutputFormat* format)
{
    return NameIn(format->name, {"mp4", "mov", "ipod", "3gp", "3g2", "psp", "ismv", "f4v"});
}

// True when the container stores a stream of this codec as it is.
bool ContainerTakes(const AVOutputFormat* format, int id)
{
    if (!format || id == AV_CODEC_ID_NONE)
        return false;
    // Vorbis and FLAC in MP4 are refused by ffmpeg's default strictness.
    if (IsMovFamily(format) && (id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_FLAC))
        return false;
    // WTV lists codecs it does not store cleanly: only its own.
    if (qstrcmp(format->name, "wtv") == 0)
        return id == format->audio_codec || id == format->video_codec;
    const int answer = avformat_query_codec(format, AVCodecID(id), FF_COMPLIANCE_NORMAL);
    if (answer >= 0)
        return answer == 1;
    // Containers that do not answer the question.
    const char* name = format->name;
    if (qstrcmp(name, "mpegts") == 0)
        return id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_AC3
               || id == AV_CODEC_ID_EAC3 || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_DTS
               || id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_HEVC || id == AV_CODEC_ID_MPEG2VIDEO
               || id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_DVB_SUBTITLE;
    if (NameIn(name, {"mpeg", "vob", "dvd", "svcd", "vcd"}))
        return id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_AC3 || id == AV_CODEC_ID_DTS
               || id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_MPEG2VIDEO || id == AV_CODEC_ID_H264
               || id == AV_CODEC_ID_DVD_SUBTITLE;
    if (NameIn(name, {"ogg", "oga", "opus", "spx"}))
        return id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_FLAC
               || id == AV_CODEC_ID_SPEEX || id == AV_CODEC_ID_THEORA;
    return id == format->audio_codec || id == format->video_codec || id == format->subtitle_codec;
}

// Formats that store one sound stream only.
bool HoldsOneSound(const AVOutputFormat* format)
{
    return NameIn(format->name, {"mp3", "adts", "ac3", "eac3", "flac", "wav", "w64", "mp2", "au", "aiff", "caf",
                                 "amr", "wv", "tta", "dts", "truehd", "spdif"});
}

// The encoder ffmpeg offers for a codec, empty when there is none or only an experimental one.
QString EncoderOf(int id)
{
    const AVCodec* codec = avcodec_find_encoder(AVCodecID(id));
    if (!codec || (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
        return QString();
    return QString::fromLatin1(codec->name);
}

bool IsLossy(int id)
{
    const AVCodecDescriptor* desc = avcodec_descriptor_get(AVCodecID(id));
    return desc && (desc->props & AV_CODEC_PROP_LOSSY);
}

// The subtitle encoder a container gets text subtitles in, empty when it holds none.
QString TextSubtitleEncoder(const AVOutputFormat* format)
{
    if (IsMovFamily(format))
        return QStringLiteral("mov_text");
    const AVCodecDescriptor* desc = avcodec_descriptor_get(format->subtitle_codec);
    if (!desc || !(desc->props & AV_CODEC_PROP_TEXT_SUB))
        return QString();
    return EncoderOf(format->subtitle_codec);
}

// The lowest bit rate at which an encoder reliably codes demanding sound of `channels`; AC-3
// opens at any rate but fails ("bit allocation failed") on busy sound below about 32 kb/s per
// channel.
qint64 MinimumBitRate(const AVCodec* codec, int channels)
{
    if (codec->id == AV_CODEC_ID_AC3 || codec->id == AV_CODEC_ID_EAC3)
        return qint64(32000) * qMax(1, channels);
    return 0;
}

// The pixel format a re-encoded picture gets: 8-bit 4:2:0, which every player decodes; 10-bit
// 4:2:0 only for HEVC, VP9 and AV1 from a picture of more than 8 bits. NONE: the encoder's own.
AVPixelFormat PlayablePixelFormat(const QString& encoder, int bitDepth)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.toLatin1().constData());
    if (!codec || !codec->pix_fmts)
        return AV_PIX_FMT_NONE;
    const bool deep = codec->id == AV_CODEC_ID_HEVC || codec->id == AV_CODEC_ID_VP9 || codec->id == AV_CODEC_ID_AV1;
    if (deep && bitDepth > 8 && ListsPixelFormat(codec, AV_PIX_FMT_YUV420P10LE))
        return AV_PIX_FMT_YUV420P10LE;
    return ListsPixelFormat(codec, AV_PIX_FMT_YUV420P) ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_NONE;
}

// Encoders whose default is a good quality of their own (a rate factor), not a fixed bit rate.
bool QualityByDefault(const QString& encoder)
{
    return encoder == QLatin1String("libx264") || encoder == QLatin1String("libx265")
           || encoder.startsWith(QLatin1String("libvpx")) || encoder == QLatin1String("libaom-av1")
           || encoder == QLatin1String("libsvtav1") || encoder == QLatin1String("libdav1d")
           || encoder == QLatin1String("libtheora") || encoder == QLatin1String("copy");
}

// Encoders that write interlaced pictures as fields.
bool WritesFields(const QString& encoder)
{
    return encoder == QLatin1String("libx264") || encoder == QLatin1String("mpeg2video")
           || encoder == QLatin1String("mpeg4");
}

// Of the output containers, only Matroska holds attachments (WebM refuses them).
bool HoldsAttachments(const AVOutputFormat* format)
{
    return format && qstrcmp(format->name, "matroska") == 0;
}

struct StreamPlan {
    bool mapped = false;
    QStringList options;
    QList<StreamFacts> sound;   // the written sound streams, in output order
    QStringList soundEncoders;  // their encoders ("copy" for a stream copy)
    QList<StreamFacts> subtitles; // the written subtitle streams, in output order
};

// The code a QuickTime file stores a language under where the two ISO 639-2 codes of a
// language differ and it takes only one of them ("fre" is stored as "fra", "deu" as "ger").
QString QuickTimeLanguage(const QString& code)
{
    static const char* const pairs[][2] = {
        {"sqi", "alb"}, {"hye", "arm"}, {"eus", "baq"}, {"mya", "bur"}, {"zho", "chi"}, {"cze", "ces"},
        {"nld", "dut"}, {"fre", "fra"}, {"kat", "geo"}, {"deu", "ger"}, {"ell", "gre"}, {"isl", "ice"},
        {"mkd", "mac"}, {"msa", "may"}, {"fas", "per"}, {"rum", "ron"}, {"slo", "slk"},
        {"bod", "tib"}, {"cym", "wel"},
    };
    for (const auto& pair : pairs) {
        if (code.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair[1]);
    }
    return QString();
}

// The streams an output of `format` (the one the list's output names) gets.
StreamPlan PlanStreams(const QStringList& args, const MediaFacts& facts, const AVOutputFormat* format)
{
    StreamPlan plan;
    if (!format || !facts.probed || facts.streams.isEmpty() || HasFlag(args, "-map")
        || HasFlag(args, "-filter_complex"))
        return plan;
    plan.mapped = true;
    auto map = [&plan](int index) { plan.options << QStringLiteral("-map") << QStringLiteral("0:%1").arg(index); };

    // The picture (or a sound file's cover).
    const bool video = !HasFlag(args, "-vn") && format->video_codec != AV_CODEC_ID_NONE;
    if (video && facts.videoStream >= 0)
        map(facts.videoStream);
    else if (video && facts.coverStream >= 0)
        map(facts.coverStream);

    // Every sound stream.
    if (!HasFlag(args, "-an") && format->audio_codec != AV_CODEC_ID_NONE) {
        const QString named = OptionValue(args, {"-c:a", "-acodec", "-codec:a"});
        const bool filtered = HasFlag(args, "-af") || HasFlag(args, "-filter:a");
        const bool changed = filtered || HasFlag(args, "-ss") || HasFlag(args, "-to") || HasFlag(args, "-t");
        const bool rateChosen = HasFlag(args, "-b:a") || HasFlag(args, "-ab");
        QString fallback;
        if (const AVCodec* codec = avcodec_find_encoder(format->audio_codec))
            fallback = QString::fromLatin1(codec->name);
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind != 'a')
                continue;
            if (HoldsOneSound(format) && !plan.sound.isEmpty())
                break;
            const bool takes = ContainerTakes(format, stream.codecId);
            QString encoder = named;
            QString bitRate;
            if (encoder == QLatin1String("copy")) {
                if (!takes)
                    continue;
            } else if (encoder.isEmpty()) {
                const QString own = takes ? EncoderOf(stream.codecId) : QString();
                if (takes && !changed && !rateChosen) {
                    encoder = QStringLiteral("copy");
                } else if (!own.isEmpty()) {
                    encoder = own;
                    // Re-encoded in its own codec, the sound keeps its bit rate.
                    if (!rateChosen && stream.bitRate > 0 && IsLossy(stream.codecId))
                        bitRate = QStringLiteral("%1k").arg((stream.bitRate + 500) / 1000);
                } else if (takes && !filtered) {
                    encoder = QStringLiteral("copy"); // no encoder for it: copied, cut at packets
                } else {
                    encoder = fallback;
                }
                if (encoder.isEmpty())
                    continue;
                const int n = plan.sound.size();
                plan.options << QStringLiteral("-c:a:%1").arg(n) << encoder;
                if (!bitRate.isEmpty())
                    plan.options << QStringLiteral("-b:a:%1").arg(n) << bitRate;
            }
            map(stream.index);
            plan.sound << stream;
            plan.soundEncoders << encoder;
        }
    }

    // Every subtitle stream, where the output has pictures to show them on; subtitles drawn as
    // pictures fit only the whole picture, not a part cropped from it.
    if (video && !HasFlag(args, "-sn")) {
        int n = 0;
        const QString textEncoder = TextSubtitleEncoder(format);
        const bool cropped = OptionValue(args, {"-vf", "-filter:v"}).contains(QLatin1String("crop="));
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind != 's' || (cropped && !stream.textSubtitle))
                continue;
            QString encoder;
            if (ContainerTakes(format, stream.codecId))
                encoder = QStringLiteral("copy");
            else if (stream.textSubtitle && !textEncoder.isEmpty())
                encoder = textEncoder;
            if (encoder.isEmpty())
                continue;
            map(stream.index);
            plan.options << QStringLiteral("-c:s:%1").arg(n++) << encoder;
            plan.subtitles << stream;
        }
    }

    // Attachments (the fonts styled subtitles are drawn in), copied where the container holds them.
    if (HoldsAttachments(format)) {
        for (const StreamFacts& stream : facts.streams) {
            if (stream.kind == 't')
                map(stream.index);
        }
    }
    return plan;
}
} // namespace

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
    if (in.ctx->duration > 0)
        facts.durationMs = in.ctx->duration / 1000;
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
        facts.streams << stream;

        if (stream.cover) {
            facts.hasCover = true;
            if (facts.coverStream < 0)
                facts.coverStream = int(i);
        } else if (stream.kind == 'v') {
            const qint64 area = qint64(par->width) * par->height;
            if (area <= bestArea)
                continue;
            bestArea = area;
            facts.hasVideo = true;
            facts.videoStream = int(i);
            QSize size(par->width, par->height);
            const double rotation = StreamRotation(st);
            const long quarter = qAbs(lround(rotation / 90.0)) % 2;
            if (quarter == 1)
                size.transpose();
            facts.videoSize = size;
            facts.pixelFormat = par->format;
            facts.videoCodecId = par->codec_id;
            facts.fieldOrder = par->field_order == AV_FIELD_TT || par->field_order == AV_FIELD_TB   ? 1
                               : par->field_order == AV_FIELD_BB || par->field_order == AV_FIELD_BT ? 2
                                                                                                    : 0;
            const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(par->format));
            facts.bitDepth = desc ? desc->comp[0].depth : 0;
            facts.videoBitRate = stream.bitRate;
            // The rate every picture time is a multiple of, against the average: far apart,
            // the pictures come at uneven intervals.
            const double base = st->r_frame_rate.num > 0 && st->r_frame_rate.den > 0 ? av_q2d(st->r_frame_rate) : 0;
            const double average =
                st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? av_q2d(st->avg_frame_rate) : 0;
            facts.variableFrameRate = base > 0 && average > 0 && qAbs(base - average) > 0.02 * base;
        } else if (stream.kind == 'a') {
            audioBits += stream.bitRate;
            facts.hasAudio = true;
            if (stream.channels > facts.audioChannels) {
                facts.audioChannels = stream.channels;
                facts.audioSampleRate = stream.sampleRate;
            }
        }
    }
    // Files that do not state the picture's rate: the whole file's rate less its sound.
    if (facts.hasVideo && facts.videoBitRate <= 0 && in.ctx->bit_rate > audioBits)
        facts.videoBitRate = in.ctx->bit_rate - audioBits;
    return facts;
}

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
    // A program stream's pictures after a seek take times a few pictures off: it is decoded
    // from its start.
    if (facts.container == QLatin1String("mpeg"))
        return startMs;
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

bool OutputOpens(const QString& path)
{
    Input in;
    // Opening reads the header (an MP4 without its index fails here); only containers that
    // announce no streams in their header are read further.
    return in.Open(path, false) && (in.ctx->nb_streams > 0 || (avformat_find_stream_info(in.ctx, nullptr) >= 0
                                                                   && in.ctx->nb_streams > 0));
}

QString StreamEncoder(const QStringList& args, char kind)
{
    if (args.size() < 2)
        return QString();
    const bool video = kind == 'v';
    if (HasFlag(args, video ? "-vn" : "-an"))
        return QString();
    const QString named = video ? OptionValue(args, {"-c:v", "-vcodec", "-codec:v"})
                                : OptionValue(args, {"-c:a", "-acodec", "-codec:a"});
    if (!named.isEmpty())
        return named;
    const AVOutputFormat* format = OutputFormatOf(args);
    if (!format)
        return QString();
    const AVCodecID id = video ? format->video_codec : format->audio_codec;
    if (id == AV_CODEC_ID_NONE)
        return QString();
    const AVCodec* codec = avcodec_find_encoder(id);
    return codec ? QString::fromLatin1(codec->name) : QString();
}

QSize EvenSizeFor(const QString& encoder, int pixelFormat, const QSize& size)
{
    if (encoder.isEmpty() || encoder == QLatin1String("copy") || !size.isValid() || size.isEmpty())
        return QSize();
    if (size.width() % 2 == 0 && size.height() % 2 == 0)
        return QSize();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.toLatin1().constData());
    if (!codec)
        return QSize();
    AVPixelFormat input = pixelFormat >= 0 ? AVPixelFormat(pixelFormat) : AV_PIX_FMT_YUV420P;
    AVPixelFormat chosen = input;
    if (codec->pix_fmts && !ListsPixelFormat(codec, input))
        chosen = avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, input, 0, nullptr);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(chosen);
    if (!desc)
        return QSize();
    const bool oddWidth = desc->log2_chroma_w > 0 && size.width() % 2 != 0;
    const bool oddHeight = desc->log2_chroma_h > 0 && size.height() % 2 != 0;
    if (!oddWidth && !oddHeight)
        return QSize();
    return QSize(size.width() + (size.width() % 2), size.height() + (size.height() % 2));
}

QSize EvenSizeDown(const QSize& size)
{
    return QSize(qMax(2, size.width() & ~1), qMax(2, size.height() & ~1));
}

bool Deinterlaces(const QStringList& args, const MediaFacts& facts)
{
    return facts.fieldOrder != 0 && OptionValue(args, {"-vf", "-filter:v"}).split(QLatin1Char(',')).contains(QLatin1String("yadif"));
}

void AppendVideoFilter(QStringList& args, const QString& filter)
{
    int at = -1;
    const QString chain = OptionValue(args, {"-vf", "-filter:v"}, &at);
    if (at >= 0)
        args[at + 1] = chain.isEmpty() ? filter : chain + QLatin1Char(',') + filter;
    else
        InsertBeforeOutput(args, {QStringLiteral("-vf"), filter});
}

QList<LeftOutStream> LeftOutStreams(const QStringList& args, const MediaFacts& facts)
{
    QList<LeftOutStream> left;
    if (!facts.probed || args.size() < 3)
        return left;
    QSet<int> mapped;
    bool anyMap = false;
    for (int i = 0; i + 1 < args.size() - 1; ++i) {
        if (args.at(i) != QLatin1String("-map"))
            continue;
        anyMap = true;
        const QString target = args.at(i + 1);
        if (target.startsWith(QLatin1String("0:")))
            mapped.insert(target.mid(2).toInt());
    }
    if (!anyMap)
        return left;
    const AVOutputFormat* format = OutputFormatOf(args);
    const bool sound = !HasFlag(args, "-an") && format && format->audio_codec != AV_CODEC_ID_NONE;
    const bool subtitles = !HasFlag(args, "-sn") && !HasFlag(args, "-vn") && format
                           && format->video_codec != AV_CODEC_ID_NONE;
    const bool attachments = subtitles && !HoldsAttachments(format);
    int audioNumber = 0, subtitleNumber = 0, attachmentNumber = 0;
    for (const StreamFacts& stream : facts.streams) {
        if (stream.kind == 'a') {
            ++audioNumber;
            if (sound && !mapped.contains(stream.index))
                left << LeftOutStream{'a', audioNumber};
        } else if (stream.kind == 's') {
            ++subtitleNumber;
            if (subtitles && !mapped.contains(stream.index))
                left << LeftOutStream{'s', subtitleNumber};
        } else if (stream.kind == 't') {
            ++attachmentNumber;
            if (attachments && !mapped.contains(stream.index))
                left << LeftOutStream{'t', attachmentNumber};
        }
    }
    return left;
}

QStringList FitToEncoders(QStringList args, const MediaFacts& facts, const QSize& pictureSize)
{
    if (!facts.valid || args.size() < 3)
        return args;

    const AVOutputFormat* format = OutputFormatOf(args);

    // Every stream the output can hold, each in its own codec where that fits.
    const StreamPlan plan = PlanStreams(args, facts, format);
    if (plan.mapped)
        InsertBeforeOutput(args, plan.options);
    if (plan.mapped && qstrcmp(format->name, "mov") == 0) {
        auto keepLanguage = [&args](const QList<StreamFacts>& streams, char kind) {
            for (int n = 0; n < streams.size(); ++n) {
                const QString code = QuickTimeLanguage(streams.at(n).language);
                if (!code.isEmpty())
                    InsertBeforeOutput(args, {QStringLiteral("-metadata:s:%1:%2").arg(QLatin1Char(kind)).arg(n),
                                              QStringLiteral("language=") + code});
            }
        };
        keepLanguage(plan.sound, 'a');
        keepLanguage(plan.subtitles, 's');
    }

    // The picture, where the list leaves its encoder to the container: containers whose default
    // is an old codec (AVI, TS, MPG, FLV, WMV) keep the input's own codec and its bit rate.
    if (facts.probed && facts.hasVideo && format && format->video_codec != AV_CODEC_ID_NONE && !HasFlag(args, "-vn")
        && OptionValue(args, {"-c:v", "-vcodec", "-codec:v"}).isEmpty()) {
        const AVCodecID fallback = format->video_codec;
        if (fallback != AV_CODEC_ID_H264 && fallback != AV_CODEC_ID_HEVC) {
            const QString own = ContainerTakes(format, facts.videoCodecId) ? EncoderOf(facts.videoCodecId) : QString();
            const QString encoder = own.isEmpty() ? EncoderOf(fallback) : own;
            if (!own.isEmpty() && facts.videoCodecId != fallback)
                InsertBeforeOutput(args, {QStringLiteral("-c:v"), own});
            if (!encoder.isEmpty() && !HasFlag(args, "-b:v") && !HasFlag(args, "-q:v") && !HasFlag(args, "-crf")
                && !QualityByDefault(encoder)) {
                if (facts.videoBitRate > 0)
                    InsertBeforeOutput(args, {QStringLiteral("-b:v"), QString::number(facts.videoBitRate)});
                else
                    InsertBeforeOutput(args, {QStringLiteral("-q:v"), QStringLiteral("2")});
            }
        }
    }
    const QString videoEncoder = StreamEncoder(args, 'v');
    if (facts.hasVideo && !videoEncoder.isEmpty() && videoEncoder != QLatin1String("copy")) {
        int pixelFormat = facts.pixelFormat;
        if (!HasFlag(args, "-pix_fmt")) {
            const AVPixelFormat target = PlayablePixelFormat(videoEncoder, facts.bitDepth);
            if (target != AV_PIX_FMT_NONE) {
                InsertBeforeOutput(args, {QStringLiteral("-pix_fmt"), QString::fromLatin1(av_get_pix_fmt_name(target))});
                pixelFormat = target;
                if (videoEncoder == QLatin1String("libx264") && !HasFlag(args, "-profile:v"))
                    InsertBeforeOutput(args, {QStringLiteral("-profile:v"), QStringLiteral("high")});
            }
        }
        QSize size = pictureSize.isValid() ? pictureSize : facts.videoSize;
        const QString scaled = OptionValue(args, {"-s"});
        const QStringList parts = scaled.split(QLatin1Char('x'));
        if (parts.size() == 2 && parts.at(0).toInt() > 0 && parts.at(1).toInt() > 0)
            size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
        if (EvenSizeFor(videoEncoder, pixelFormat, size).isValid()) {
            // One more row or column of black keeps every picture element.
            AppendVideoFilter(args, QStringLiteral("pad=ceil(iw/2)*2:ceil(ih/2)*2"));
        }
        // Interlaced pictures stay interlaced, their fields in the input's order, where the encoder
        // writes fields; others are deinterlaced.
        if (facts.fieldOrder != 0 && !HasFlag(args, "-flags") && !HasFlag(args, "-top")) {
            if (WritesFields(videoEncoder))
                InsertBeforeOutput(args, {QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"), QStringLiteral("-top"),
                                          facts.fieldOrder == 1 ? QStringLiteral("1") : QStringLiteral("0")});
            else
                AppendVideoFilter(args, QStringLiteral("yadif"));
        }
        // ASF stores no decoding times beside the picture times: pictures reordered by B-frames
        // would come out late. Without B-frames the two are the same.
        if (format && qstrncmp(format->name, "asf", 3) == 0 && !HasFlag(args, "-bf"))
            InsertBeforeOutput(args, {QStringLiteral("-bf"), QStringLiteral("0")});
        // Pictures at uneven intervals keep their own times (no repeated pictures at a fixed rate).
        if (facts.variableFrameRate && !HasFlag(args, "-r") && !HasFlag(args, "-fps_mode") && !HasFlag(args, "-vsync"))
            InsertBeforeOutput(args, {QStringLiteral("-fps_mode"), QStringLiteral("vfr")});
    } else if (!facts.hasVideo && facts.hasCover && !videoEncoder.isEmpty() && videoEncoder != QLatin1String("copy")
               && OptionValue(args, {"-c:v", "-vcodec", "-codec:v"}).isEmpty()) {
        // A sound file's cover goes into the new file as it is.
        InsertBeforeOutput(args, {QStringLiteral("-c:v"), QStringLiteral("copy")});
    }

    // The sound: each written sound stream must open in its encoder with its channels.
    struct Sound {
        QString streamTag; // stream specifier after the option name, empty for all
        QString encoder;
        int channels;
        int rate;
        QString layout;
        QString title;
    };
    QList<Sound> sounds;
    if (plan.mapped) {
        for (int n = 0; n < plan.sound.size(); ++n)
            sounds << Sound{QStringLiteral(":a:%1").arg(n), plan.soundEncoders.at(n), plan.sound.at(n).channels,
                            plan.sound.at(n).sampleRate, plan.sound.at(n).layout, plan.sound.at(n).title};
    } else if (facts.hasAudio && facts.audioChannels > 0) {
        sounds << Sound{QString(), StreamEncoder(args, 'a'), facts.audioChannels, facts.audioSampleRate, QString(),
                        QString()};
    }
    for (const Sound& sound : sounds) {
        if (sound.encoder.isEmpty() || sound.encoder == QLatin1String("copy") || sound.channels <= 0)
            continue;
        const AVCodec* codec = avcodec_find_encoder_by_name(sound.encoder.toLatin1().constData());
        if (!codec)
            continue;
        const QString rateOption = QStringLiteral("-b:a") + sound.streamTag;
        const QString channelOption = QStringLiteral("-ac") + sound.streamTag;
        if (HasFlag(args, channelOption.toLatin1().constData()) || HasFlag(args, "-ac"))
            continue;
        int rateAt = -1;
        qint64 bitRate = ParseBitRate(OptionValue(args, {"-b:a", "-ab"}, &rateAt));
        int ownAt = -1;
        if (!sound.streamTag.isEmpty()) {
            const QByteArray own = rateOption.toLatin1();
            const qint64 ownRate = ParseBitRate(OptionValue(args, {own.constData()}, &ownAt));
            if (ownRate > 0)
                bitRate = ownRate;
        }
        auto setRate = [&](int kbps) {
            const QString value = QStringLiteral("%1k").arg(kbps);
            if (ownAt >= 0)
                args[ownAt + 1] = value;
            else if (sound.streamTag.isEmpty() && rateAt >= 0)
                args[rateAt + 1] = value;
            else
                InsertBeforeOutput(args, {rateOption, value});
        };
        int channels = sound.channels;
        const int rate = sound.rate;
        if (!AudioEncoderOpens(codec, channels, rate, bitRate)) {
            if (channels > 2 && AudioEncoderOpens(codec, 2, rate, bitRate)) {
                InsertBeforeOutput(args, {channelOption, QStringLiteral("2")});
                // The mix of many loud channels stays within full scale (encoders refuse more).
                if (!HasFlag(args, "-rematrix_maxval"))
                    InsertBeforeOutput(args, {QStringLiteral("-rematrix_maxval"), QStringLiteral("1")});
                channels = 2;
                // A title naming the former channels ("Surround 5.1") would now be wrong.
                static const QRegularExpression surround(
                    QStringLiteral("surround|\\b[5-9]\\.[0-2]\\b|\\b[3-9] ?ch\\b|channels"),
                    QRegularExpression::CaseInsensitiveOption);
                if (!sound.streamTag.isEmpty() && surround.match(sound.title).hasMatch())
                    InsertBeforeOutput(args, {QStringLiteral("-metadata:s") + sound.streamTag, QStringLiteral("title=")});
            } else if (bitRate > 0) {
                // Too low a rate for the channels: the lowest usual rate above it that opens.
                for (int k : kUsualRates) {
                    const qint64 r = qint64(k) * 1000;
                    if (r <= bitRate || !AudioEncoderOpens(codec, channels, rate, r))
                        continue;
                    setRate(k);
                    bitRate = r;
                    break;
                }
            }
        }
        // A layout the encoder does not take gets the standard one of as many channels (else
        // the new file states no layout at all). AAC lists no layouts but stores only the
        // standard ones.
        if (channels == sound.channels && !sound.layout.isEmpty() && (codec->ch_layouts || codec->id == AV_CODEC_ID_AAC)) {
            AVChannelLayout own {};
            AVChannelLayout standard {};
            av_channel_layout_default(&standard, channels);
            // A layout that cannot be read back is left as it is.
            bool taken = av_channel_layout_from_string(&own, sound.layout.toLatin1().constData()) != 0
                         || av_channel_layout_compare(&own, &standard) == 0;
            bool standardTaken = !codec->ch_layouts;
            for (const AVChannelLayout* l = codec->ch_layouts; l && l->nb_channels; ++l) {
                taken = taken || av_channel_layout_compare(l, &own) == 0;
                standardTaken = standardTaken || av_channel_layout_compare(l, &standard) == 0;
            }
            char name[64] = {};
            if (!taken && standardTaken && standard.order == AV_CHANNEL_ORDER_NATIVE
                && av_channel_layout_describe(&standard, name, sizeof name) > 0)
                InsertBeforeOutput(args, {QStringLiteral("-channel_layout") + sound.streamTag, QString::fromLatin1(name)});
            av_channel_layout_uninit(&own);
            av_channel_layout_uninit(&standard);
        }
        // Encoders that open at any rate but fail on demanding sound below a floor.
        const qint64 floor = MinimumBitRate(codec, ChannelsFor(codec, channels));
        if (bitRate > 0 && bitRate < floor) {
            for (int k : kUsualRates) {
                if (qint64(k) * 1000 >= floor) {
                    setRate(k);
                    break;
                }
            }
        }
        // FLV stores sound other than AAC only at 44.1 kHz and its halves.
        if (format && qstrcmp(format->name, "flv") == 0 && codec->id != AV_CODEC_ID_AAC && rate != 44100
            && rate != 22050 && rate != 11025 && !HasFlag(args, "-ar"))
            InsertBeforeOutput(args, {QStringLiteral("-ar") + sound.streamTag, QStringLiteral("44100")});
    }
    return args;
}

QString PartialFileTemplate(const QString& folder, const QString& suffix)
{
    return folder + QStringLiteral("/.zvtool-XXXXXX.") + suffix;
}

bool IsPartialFileName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^\\.zvtool-[A-Za-z0-9]{6}\\.[A-Za-z0-9]{1,16}$"));
    return re.match(name).hasMatch();
}

bool HoldPartialFile(int fd)
{
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

namespace {

// Most folders noted for a later sweep.
constexpr int kMaxPartialFolders = 32;

QStringList ReadPartialFolders()
{
    QFile file(PartialFolderList());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    for (const QByteArray& line : file.read(64 * 1024).split('\n')) {
        const QString folder = QString::fromUtf8(line);
        if (folder.startsWith(QLatin1Char('/')) && !folders.contains(folder))
            folders << folder;
    }
    return folders.mid(0, kMaxPartialFolders);
}

void WritePartialFolders(const QStringList& folders)
{
    const QString path = PartialFolderList();
    if (folders.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QString& folder : folders)
        file.write(folder.toUtf8() + '\n');
    file.commit();
}

} // namespace

QString PartialFolderList()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/partial-output-folders");
}

void RememberPartialFolder(const QString& folder)
{
    if (!folder.startsWith(QLatin1Char('/')) || folder.contains(QLatin1Char('\n')))
        return;
    QStringList folders = ReadPartialFolders();
    folders.removeAll(folder);
    folders.prepend(folder);
    WritePartialFolders(folders.mid(0, kMaxPartialFolders));
}

int SweepPartialFolders()
{
    const QStringList folders = ReadPartialFolders();
    if (folders.isEmpty())
        return 0;
    int removed = 0;
    QStringList kept;
    for (const QString& folder : folders) {
        removed += RemoveStalePartialFiles(folder);
        // A folder that still holds a partial (an export running now, or one too young to
        // judge) stays noted.
        const QStringList left = QDir(folder).entryList({QStringLiteral(".zvtool-*")},
                                                        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : left) {
            if (IsPartialFileName(name)) {
                kept << folder;
                break;
            }
        }
    }
    WritePartialFolders(kept);
    return removed;
}

int RemoveStalePartialFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".zvtool-*")}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int removed = 0;
    for (const QString& name : names) {
        if (!IsPartialFileName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (now - mtime < kPartialGraceMs)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // A running export holds its file locked; a file nobody holds is left from a run whose
        // program was killed.
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino
            && held.st_dev == st.st_dev && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace ZvTool
