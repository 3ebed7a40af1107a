#include "ToolMediaPrivate.h"

#include <QRegularExpression>

extern "C" {
#include <libavutil/pixdesc.h>
}

// Fitting an argument list to the encoders ffmpeg will run.
namespace ZvTool {

namespace {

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

// Usual bit rates of lossy sound, in kb/s.
constexpr int kUsualRates[] = {32, 48, 64, 96, 128, 160, 192, 256, 320, 384, 448, 640};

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

} // namespace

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

QStringList FitToEncoders(QStringList args, const MediaFacts& facts, const QSize& pictureSize, PictureKeep keep)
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
        // HEVC (a phone's 10-bit picture) stays HEVC, at its depth, where the container takes it.
        const QString hevc = facts.videoCodecId == AV_CODEC_ID_HEVC && fallback != AV_CODEC_ID_HEVC
                                     && ContainerTakes(format, AV_CODEC_ID_HEVC)
                                 ? EncoderOf(AV_CODEC_ID_HEVC)
                                 : QString();
        // ProRes stays ProRes in MOV, VP8/VP9 with transparency stays so, where the tool keeps
        // the source's codec.
        const QString family = keep == PictureKeep::Codec && hevc.isEmpty() ? SourceFamilyEncoder(facts, args.last())
                                                                             : QString();
        if (!family.isEmpty()) {
            if (family != EncoderOf(fallback))
                InsertBeforeOutput(args, {QStringLiteral("-c:v"), family});
        } else if (!hevc.isEmpty()) {
            InsertBeforeOutput(args, {QStringLiteral("-c:v"), hevc});
            // At the source's rate where the list asks for no quality of its own (a cut, a crop).
            if (facts.videoBitRate > 0 && !HasFlag(args, "-b:v") && !HasFlag(args, "-q:v") && !HasFlag(args, "-crf"))
                InsertBeforeOutput(args, {QStringLiteral("-b:v"), QString::number(facts.videoBitRate)});
            // QuickTime players take HEVC in MP4 and MOV under this tag only.
            const bool quickTime = qstrcmp(format->name, "mp4") == 0 || qstrcmp(format->name, "mov") == 0;
            if (quickTime && !HasFlag(args, "-tag:v"))
                InsertBeforeOutput(args, {QStringLiteral("-tag:v"), QStringLiteral("hvc1")});
        } else if (fallback != AV_CODEC_ID_H264 && fallback != AV_CODEC_ID_HEVC) {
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
            AVPixelFormat target = keep != PictureKeep::Playable ? KeptPixelFormat(videoEncoder, facts) : AV_PIX_FMT_NONE;
            if (target == AV_PIX_FMT_NONE)
                target = PlayablePixelFormat(videoEncoder, facts.bitDepth);
            if (target != AV_PIX_FMT_NONE) {
                InsertBeforeOutput(args, {QStringLiteral("-pix_fmt"), QString::fromLatin1(av_get_pix_fmt_name(target))});
                pixelFormat = target;
                // x264 picks High 10, High 4:2:2 or High 4:4:4 itself for deeper or fuller pictures.
                if (videoEncoder == QLatin1String("libx264") && target == AV_PIX_FMT_YUV420P
                    && !HasFlag(args, "-profile:v"))
                    InsertBeforeOutput(args, {QStringLiteral("-profile:v"), QStringLiteral("high")});
            }
        } else {
            const AVPixelFormat named = av_get_pix_fmt(OptionValue(args, {"-pix_fmt"}).toLatin1().constData());
            if (named != AV_PIX_FMT_NONE)
                pixelFormat = named;
        }
        KeepPictureOptions(args, facts, videoEncoder, pixelFormat);
        // A picture of high dynamic range written at 8 bits: mapped to the ordinary range first,
        // and tagged so (an HDR tag on 8 bits makes players show bands and wrong colours).
        const AVPixFmtDescriptor* written = av_pix_fmt_desc_get(AVPixelFormat(pixelFormat));
        const QString toneMap = written ? ToneMapFilters(facts, QString::fromLatin1(written->name)) : QString();
        if (!toneMap.isEmpty() && written->comp[0].depth <= 8 && !HasFlag(args, "-color_trc")) {
            AppendVideoFilter(args, toneMap);
            InsertBeforeOutput(args, {QStringLiteral("-color_primaries"), QStringLiteral("bt709"),
                                      QStringLiteral("-color_trc"), QStringLiteral("bt709"),
                                      QStringLiteral("-colorspace"), QStringLiteral("bt709")});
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
        // writes fields and the height stays; others are deinterlaced (scaled in height, the two
        // fields would be blended into each line yet flagged as fields).
        const int sourceHeight = pictureSize.isValid() ? pictureSize.height() : facts.videoSize.height();
        const bool rescaled = size.height() > 0 && sourceHeight > 0 && size.height() != sourceHeight;
        if (facts.fieldOrder != 0 && !HasFlag(args, "-flags") && !HasFlag(args, "-top")) {
            if (WritesFields(videoEncoder) && !rescaled)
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

} // namespace ZvTool
