#include "ToolMedia.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

void InsertBeforeOutput(QStringList& args, const QStringList& options)
{
    for (int i = 0; i < options.size(); ++i)
        args.insert(args.size() - 1, options.at(i));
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
    if (in.ctx->duration > 0)
        facts.durationMs = in.ctx->duration / 1000;
    qint64 bestArea = -1;
    for (unsigned i = 0; i < in.ctx->nb_streams; ++i) {
        const AVStream* st = in.ctx->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) {
                facts.hasCover = true;
                continue;
            }
            const qint64 area = qint64(par->width) * par->height;
            if (area <= bestArea)
                continue;
            bestArea = area;
            facts.hasVideo = true;
            QSize size(par->width, par->height);
            const double rotation = StreamRotation(st);
            const long quarter = qAbs(lround(rotation / 90.0)) % 2;
            if (quarter == 1)
                size.transpose();
            facts.videoSize = size;
            facts.pixelFormat = par->format;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            facts.hasAudio = true;
            const int channels = par->ch_layout.nb_channels;
            if (channels > facts.audioChannels) {
                facts.audioChannels = channels;
                facts.audioSampleRate = par->sample_rate;
            }
        }
    }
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
    const QByteArray out = QFile::encodeName(args.last());
    const AVOutputFormat* format = av_guess_format(nullptr, out.constData(), nullptr);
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
    if (codec->pix_fmts) {
        bool listed = false;
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            listed = listed || *f == input;
        if (!listed)
            chosen = avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, input, 0, nullptr);
    }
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

void AppendVideoFilter(QStringList& args, const QString& filter)
{
    int at = -1;
    const QString chain = OptionValue(args, {"-vf", "-filter:v"}, &at);
    if (at >= 0)
        args[at + 1] = chain.isEmpty() ? filter : chain + QLatin1Char(',') + filter;
    else
        InsertBeforeOutput(args, {QStringLiteral("-vf"), filter});
}

QStringList FitToEncoders(QStringList args, const MediaFacts& facts, const QSize& pictureSize)
{
    if (!facts.valid || args.size() < 3)
        return args;

    // The picture.
    const QString videoEncoder = StreamEncoder(args, 'v');
    if (facts.hasVideo && !videoEncoder.isEmpty() && videoEncoder != QLatin1String("copy")) {
        QSize size = pictureSize.isValid() ? pictureSize : facts.videoSize;
        const QString scaled = OptionValue(args, {"-s"});
        const QStringList parts = scaled.split(QLatin1Char('x'));
        if (parts.size() == 2 && parts.at(0).toInt() > 0 && parts.at(1).toInt() > 0)
            size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
        if (EvenSizeFor(videoEncoder, facts.pixelFormat, size).isValid()) {
            // One more row or column of black keeps every pixel of the picture.
            AppendVideoFilter(args, QStringLiteral("pad=ceil(iw/2)*2:ceil(ih/2)*2"));
        }
    } else if (!facts.hasVideo && facts.hasCover && !videoEncoder.isEmpty() && videoEncoder != QLatin1String("copy")
               && OptionValue(args, {"-c:v", "-vcodec", "-codec:v"}).isEmpty()) {
        // A sound file's cover goes into the new file as it is.
        InsertBeforeOutput(args, {QStringLiteral("-c:v"), QStringLiteral("copy")});
    }

    // The sound.
    const QString audioEncoder = StreamEncoder(args, 'a');
    if (facts.hasAudio && facts.audioChannels > 0 && !audioEncoder.isEmpty()
        && audioEncoder != QLatin1String("copy") && !HasFlag(args, "-ac")) {
        const AVCodec* codec = avcodec_find_encoder_by_name(audioEncoder.toLatin1().constData());
        if (codec) {
            int rateAt = -1;
            const qint64 bitRate = ParseBitRate(OptionValue(args, {"-b:a", "-ab"}, &rateAt));
            const int channels = facts.audioChannels;
            const int rate = facts.audioSampleRate;
            if (!AudioEncoderOpens(codec, channels, rate, bitRate)) {
                if (channels > 2 && AudioEncoderOpens(codec, 2, rate, bitRate)) {
                    InsertBeforeOutput(args, {QStringLiteral("-ac"), QStringLiteral("2")});
                } else if (bitRate > 0) {
                    // Too low a rate for the channels: the lowest usual rate above it that opens.
                    for (int k : {64, 96, 128, 160, 192, 256, 320, 448, 640}) {
                        const qint64 r = qint64(k) * 1000;
                        if (r <= bitRate || !AudioEncoderOpens(codec, channels, rate, r))
                            continue;
                        args[rateAt + 1] = QStringLiteral("%1k").arg(k);
                        break;
                    }
                }
            }
        }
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
