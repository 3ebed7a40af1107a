/*
 * Opens media under a deadline and sets up decoders for it. open() resolves the input, arms the
 * deadline, puts a filtering I/O layer under a local file with attachments to leave out, then
 * opens the format context and reads its stream facts. InputDeadline::interrupt is polled
 * meanwhile and ends a blocking call on cancellation or time-out. The free functions pick a stream
 * and build its decoder in two steps, MakeDecoder and OpenDecoder, because threads, device and
 * callbacks have to be set between them.
 */
#include "MediaInput.h"

#include "LongReads.h"
#include "PictureMemory.h"
#include "SessionTrace.h"

#include <QDir>

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/time.h>
}

namespace QtAV {

namespace {

bool HasRenderNode()
{
    // Device nodes are neither regular files nor directories, so QDir lists them only with
    // QDir::System.
    const QStringList nodes = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System);
    return !nodes.isEmpty();
}

AVPixelFormat PickVaapi(AVCodecContext* ctx, const AVPixelFormat* formats)
{
    for (const AVPixelFormat* p = formats; *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == AV_PIX_FMT_VAAPI)
            return *p;
    }
    // Without VAAPI among the offered formats, the choice falls back to libavcodec's own.
    return avcodec_default_get_format(ctx, formats);
}

} // namespace

void InputDeadline::start(int ms)
{
    if (ms <= 0) {
        clear();
        return;
    }
    // Reset before the new time is stored, so a time-out of the new deadline cannot be erased
    // here.
    m_timedOut = false;
    // Widened before multiplying: in int, anything above 2147483 ms (about 36 minutes) would
    // overflow.
    m_atUs = av_gettime_relative() + int64_t(ms) * 1000;
}

int InputDeadline::interrupt(void* opaque)
{
    auto* self = static_cast<InputDeadline*>(opaque);
    // Checked ahead of the clock, so a cancelled call is not recorded as timed out.
    if (self->cancelled())
        return 1;
    // Loaded once: if another thread cleared the deadline between two loads, the second would give
    // 0 and look long past.
    const int64_t at = self->m_atUs.load();
    if (at != 0 && av_gettime_relative() > at) {
        self->m_timedOut = true;
        return 1;
    }
    return 0;
}

void MediaInput::startProbeDeadline()
{
    if (m_network)
        m_deadline.start(kProbeDeadlineMs);
    else
        m_deadline.clear();
}

int MediaInput::open(const QString& input, const OpenOptions& options, Step* failedAt)
{
    Step step = Opening;
    close();
    LongReads::StallPoint("open", input);
    const QByteArray url = ResolveInput(input, &m_network);
    if (options.deadline == Deadline::Probe)
        startProbeDeadline();
    else
        m_deadline.start(options.deadlineMs);
    // Only the plain "file:" form is filtered, since mid(5) below takes everything after the
    // scheme as the path.
    if (!m_network && url.startsWith("file:") && !url.startsWith("file://")) {
        // the file's attachments, as listed for every input of it open meanwhile
        const AVIOInterruptCB interrupt{&InputDeadline::interrupt, &m_deadline};
        m_attachments = SharedMatroskaAttachments(url.mid(5), interrupt);
        if (m_attachments)
            m_filtered = FilteredFile::Open(url, *m_attachments, options.attachments, interrupt);
    }
    AVFormatContext* opened = nullptr;
    int r = OpenSafeInput(url, m_network, &InputDeadline::interrupt, &m_deadline, &opened, options.ioTimeoutUs,
                          options.links, m_filtered ? m_filtered->io() : nullptr);
    if (r < 0) {
        m_filtered.reset();
        m_attachments.reset();
    }
    // From here the context belongs to m_format, so a failure to read the facts leaves the input
    // open until close() or the next open().
    if (r >= 0) {
        m_format.reset(opened);
        TraceStep("input opened");
        step = ReadingFacts;
        r = avformat_find_stream_info(m_format.get(), nullptr);
        TraceStep("stream facts read");
    }
    if (options.deadline == Deadline::OpenOnly)
        m_deadline.clear();
    // Written on success too (ReadingFacts then), so it means something only beside a negative
    // result.
    if (failedAt)
        *failedAt = step;
    return r < 0 ? r : 0;
}

int MediaInput::reopen(const QString& input, const OpenOptions& options)
{
    // declared in the members' order: the context goes before the I/O it may read through
    std::shared_ptr<const MatroskaListing> attachments = std::move(m_attachments);
    // The old context's interrupt points at m_deadline, which stays in place, so the context
    // remains usable while it is held here.
    std::unique_ptr<FilteredFile> filtered = std::move(m_filtered);
    FormatContextPtr format = std::move(m_format);
    const bool network = m_network;
    const int r = open(input, options);
    if (r < 0) {
        // A failed open may have left a new context behind. It has to go before m_filtered is
        // replaced below, which would free the I/O that context reads through.
        close();
        m_attachments = std::move(attachments);
        m_filtered = std::move(filtered);
        m_format = std::move(format);
        m_network = network;
    }
    return r;
}

int PickVideoStream(const AVFormatContext* format, VideoPick pick)
{
    auto moving = [format](int i) {
        const AVStream* s = format->streams[i];
        return s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC);
    };
    auto shown = [&](int i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        return moving(i) && par->width > 0 && par->height > 0;
    };
    if (pick == VideoPick::Best) {
        const int best = av_find_best_stream(const_cast<AVFormatContext*>(format), AVMEDIA_TYPE_VIDEO, -1, -1,
                                             nullptr, 0);
        if (best >= 0 && shown(best))
            return best;
    }
    // Best comes here when libavformat's choice is missing, a cover or without a size. First
    // accepts a stream of unknown size.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (pick == VideoPick::Best ? shown(int(i)) : moving(int(i)))
            return int(i);
    }
    return -1;
}

// With keep at -1 every stream is dropped. The kept stream's own discard setting is not touched,
// so one dropped by an earlier call stays dropped.
void DiscardOtherStreams(AVFormatContext* format, int keep)
{
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (int(i) != keep)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
}

CodecContextPtr MakeDecoder(const AVCodecParameters* par, AVRational timeBase, int* error)
{
    int failure = 0;
    const AVCodec* codec = par ? avcodec_find_decoder(par->codec_id) : nullptr;
    CodecContextPtr ctx;
    if (!codec) {
        failure = AVERROR_DECODER_NOT_FOUND;
    } else {
        ctx.reset(avcodec_alloc_context3(codec));
        if (!ctx) {
            failure = AVERROR(ENOMEM);
        } else if ((failure = avcodec_parameters_to_context(ctx.get(), par)) < 0) {
            ctx.reset();
        } else {
            // Success may be reported as a positive value, while callers are to see 0.
            failure = 0;
            ctx->pkt_timebase = timeBase;
        }
    }
    if (error)
        *error = failure;
    return ctx;
}

int OpenDecoder(AVCodecContext* ctx, int threads)
{
    if (threads >= 0) {
        ctx->thread_count = threads;
        ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    return avcodec_open2(ctx, ctx->codec, nullptr);
}

CodecContextPtr OpenSoftwareDecoder(const AVCodecParameters* par, AVRational timeBase, int threads)
{
    CodecContextPtr ctx = MakeDecoder(par, timeBase);
    if (!ctx || OpenDecoder(ctx.get(), threads) < 0)
        return nullptr;
    return ctx;
}

int DecodeAlone(const AVCodecParameters* par, AVRational timeBase, const AVPacket* packet, AVFrame* frame)
{
    int r = 0;
    CodecContextPtr ctx = MakeDecoder(par, timeBase, &r);
    if (!ctx)
        return r;
    // one thread, so nothing to share the picture buffers with
    ctx->get_buffer2 = GetPictureBuffer;
    ctx->thread_count = 1;
    ctx->thread_type = FF_THREAD_SLICE;
    // The -1 keeps OpenDecoder from overwriting the thread settings made above.
    if ((r = OpenDecoder(ctx.get(), -1)) < 0 || (r = avcodec_send_packet(ctx.get(), packet)) < 0)
        return r;
    r = avcodec_receive_frame(ctx.get(), frame);
    // EAGAIN means the decoder holds the picture back waiting for more input. The null packet
    // marks the end of the stream and makes it hand over what it has.
    if (r == AVERROR(EAGAIN) && avcodec_send_packet(ctx.get(), nullptr) >= 0)
        r = avcodec_receive_frame(ctx.get(), frame);
    return r;
}

// The first known name decides: "FFmpeg, VAAPI" gives false, "VAAPI, FFmpeg" gives whether a
// render node exists. True is no promise, as the device or decoder may still fail to open.
bool MayDecodeInHardware(const QStringList& priority)
{
    // as OpenVideoDecoder goes through the list: "FFmpeg" ends it
    for (const QString& candidate : priority) {
        if (candidate.compare(QLatin1String("VAAPI"), Qt::CaseInsensitive) == 0)
            return HasRenderNode();
        if (candidate.compare(QLatin1String("FFmpeg"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return false;
}

CodecContextPtr OpenVideoDecoder(const AVCodecParameters* par, AVRational timeBase, const QStringList& priority,
                                 BufferRefPtr* device, QString* name)
{
    auto openWith = [&](bool hardware) -> CodecContextPtr {
        CodecContextPtr ctx = MakeDecoder(par, timeBase);
        if (!ctx)
            return nullptr;
        if (hardware) {
            if (!*device) {
                AVBufferRef* made = nullptr;
                if (av_hwdevice_ctx_create(&made, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) < 0)
                    return nullptr;
                device->reset(made);
            }
            // The context gets a reference of its own, so *device stays with the caller for the
            // next decoder.
            ctx->hw_device_ctx = av_buffer_ref(device->get());
            ctx->get_format = PickVaapi;
        }
        if (OpenDecoder(ctx.get(), hardware ? -1 : 0) < 0)
            return nullptr;
        return ctx;
    };
    QStringList order = priority;
    // Appended even if already listed, so the loop ends in a software attempt when VAAPI is absent
    // or fails. The first "FFmpeg" returns whatever its outcome, and names after it are not tried.
    order << QStringLiteral("FFmpeg");
    for (const QString& candidate : qAsConst(order)) {
        if (candidate.compare(QLatin1String("VAAPI"), Qt::CaseInsensitive) == 0) {
            if (!HasRenderNode())
                continue;
            if (CodecContextPtr ctx = openWith(true)) {
                *name = QStringLiteral("VAAPI");
                return ctx;
            }
        } else if (candidate.compare(QLatin1String("FFmpeg"), Qt::CaseInsensitive) == 0) {
            CodecContextPtr ctx = openWith(false);
            if (ctx)
                *name = QStringLiteral("FFmpeg");
            return ctx;
        }
    }
    return nullptr;
}

CodecContextPtr OpenLeanVideoDecoder(const AVStream* stream)
{
    const AVCodecParameters* par = stream->codecpar;
    // The average rate is preferred, with r_frame_rate standing in when it is unknown. Without a
    // rate or a size the load cannot be judged, so no decoder is made.
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0 || par->width <= 0 || par->height <= 0)
        return nullptr;
    // About 63.7 million pixels a second. 1920x1080 at 30 needs 62.2 million and 1280x720 at 60
    // needs 55.3 million, so both pass; 1920x1080 at 60 needs 124.4 million and does not.
    constexpr double kMaxPixelsPerSecond = 1920.0 * 1088 * 30.5;
    if (double(par->width) * par->height * av_q2d(rate) > kMaxPixelsPerSecond)
        return nullptr;
    return OpenSoftwareDecoder(par, stream->time_base, 1);
}

} // namespace QtAV
