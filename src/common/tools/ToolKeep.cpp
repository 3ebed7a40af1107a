#include "ToolMediaPrivate.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

// What a re-encoded picture keeps of the source's: its depth, chroma and transparency, and
// for some codecs the codec itself.
namespace ZvTool {

namespace {

// Formats that are not pictures of luma and colour planes (RGB, palettes, hardware surfaces,
// grey) find no kin in another family's encoder.
bool IsYuv(const AVPixFmtDescriptor* d)
{
    const quint64 other = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL
                          | AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_FLOAT;
    return d && !(d->flags & other) && d->nb_components >= 3;
}

bool HasAlpha(const AVPixFmtDescriptor* d)
{
    return d && (d->flags & AV_PIX_FMT_FLAG_ALPHA);
}

// VP8 and VP9 carry transparency beside the picture, decoded only by libvpx.
bool AlphaBeside(const MediaFacts& facts)
{
    return facts.alpha && (facts.videoCodecId == AV_CODEC_ID_VP8 || facts.videoCodecId == AV_CODEC_ID_VP9);
}

// The pixel format the source's picture decodes to, with its transparency.
AVPixelFormat SourcePixelFormat(const MediaFacts& facts)
{
    const AVPixelFormat own = AVPixelFormat(facts.pixelFormat);
    return AlphaBeside(facts) && own == AV_PIX_FMT_YUV420P ? AV_PIX_FMT_YUVA420P : own;
}

// ProRes profiles by the number the codec gives them, as prores_ks names them.
const char* ProResProfile(int profile)
{
    static const char* const names[] = {"proxy", "lt", "standard", "hq", "4444", "4444xq"};
    return profile >= 0 && profile < int(sizeof names / sizeof *names) ? names[profile] : nullptr;
}

} // namespace

QString SourceFamilyEncoder(const MediaFacts& facts, const QString& output)
{
    if (!facts.probed || !facts.hasVideo)
        return QString();
    const QByteArray name = QFile::encodeName(output);
    const AVOutputFormat* format = av_guess_format(nullptr, name.constData(), nullptr);
    if (!format)
        return QString();
    QString encoder;
    if (facts.videoCodecId == AV_CODEC_ID_PRORES && qstrcmp(format->name, "mov") == 0)
        encoder = QStringLiteral("prores_ks");
    else if (facts.videoCodecId == AV_CODEC_ID_HEVC && ContainerTakes(format, AV_CODEC_ID_HEVC))
        encoder = EncoderOf(AV_CODEC_ID_HEVC);
    else if (AlphaBeside(facts) && ContainerTakes(format, facts.videoCodecId))
        encoder = facts.videoCodecId == AV_CODEC_ID_VP9 ? QStringLiteral("libvpx-vp9") : QStringLiteral("libvpx");
    return !encoder.isEmpty() && avcodec_find_encoder_by_name(encoder.toLatin1().constData()) ? encoder : QString();
}

AVPixelFormat KeptPixelFormat(const QString& encoder, const MediaFacts& facts)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.toLatin1().constData());
    if (!codec || !codec->pix_fmts || facts.pixelFormat < 0)
        return AV_PIX_FMT_NONE;
    const AVPixelFormat source = SourcePixelFormat(facts);
    const AVPixFmtDescriptor* s = av_pix_fmt_desc_get(source);
    if (!s)
        return AV_PIX_FMT_NONE;
    // The encoder of the source's own codec writes whatever it decoded to.
    if (codec->id == AVCodecID(facts.videoCodecId) && ListsPixelFormat(codec, source))
        return source;
    if (!IsYuv(s))
        return AV_PIX_FMT_NONE;
    if (ListsPixelFormat(codec, source))
        return source;
    // Else the planar format of the same chroma closest in depth (none above what the source
    // has where one at or below it exists), with transparency where the source has it.
    AVPixelFormat best = AV_PIX_FMT_NONE;
    int bestScore = -1;
    const int depth = s->comp[0].depth;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(*f);
        if (!IsYuv(d) || !(d->flags & AV_PIX_FMT_FLAG_PLANAR) || qstrncmp(d->name, "yuvj", 4) == 0
            || d->log2_chroma_w != s->log2_chroma_w || d->log2_chroma_h != s->log2_chroma_h)
            continue;
        const int own = d->comp[0].depth;
        int score = own <= depth ? 100 - (depth - own) : 50 - (own - depth);
        if (HasAlpha(d) == HasAlpha(s))
            score += 1000;
        if (score > bestScore) {
            bestScore = score;
            best = *f;
        }
    }
    return best;
}

void KeepPictureOptions(QStringList& args, const MediaFacts& facts, const QString& encoder, int pixelFormat)
{
    // ProRes at the source's profile (its quality and chroma); other sources by their chroma.
    if (encoder == QLatin1String("prores_ks") && !HasFlag(args, "-profile:v")) {
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(pixelFormat));
        const char* profile = facts.videoCodecId == AV_CODEC_ID_PRORES ? ProResProfile(facts.videoProfile) : nullptr;
        if (!profile)
            profile = d && d->log2_chroma_w == 0 ? "4444" : "hq";
        InsertBeforeOutput(args, {QStringLiteral("-profile:v"), QLatin1String(profile)});
    }
    if (!AlphaBeside(facts))
        return;
    // Transparency beside a VP8/VP9 picture reaches the encoder only through libvpx's decoder.
    if (HasAlpha(av_pix_fmt_desc_get(AVPixelFormat(pixelFormat)))) {
        const int input = args.indexOf(QStringLiteral("-i"));
        if (input >= 0 && !args.mid(0, input).contains(QStringLiteral("-c:v:0"))) {
            args.insert(input, facts.videoCodecId == AV_CODEC_ID_VP9 ? QStringLiteral("libvpx-vp9")
                                                                     : QStringLiteral("libvpx"));
            args.insert(input, QStringLiteral("-c:v:0"));
        }
    }
    // The source's claim of transparency is not copied: the muxer states it where the written
    // picture has it, and an opaque picture must not claim it.
    InsertBeforeOutput(args, {QStringLiteral("-metadata:s:v"), QStringLiteral("alpha_mode=")});
}

} // namespace ZvTool
