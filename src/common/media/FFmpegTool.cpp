#include "FFmpegTool.h"

#include "DisplayMatrix.h"
#include "SafeInput.h"
#include "SwsColorspace.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QSize>
#include <QtGlobal>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/time.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kThumbnailSide = 384;
constexpr int kFramesPassedOver = 100;

// A network input gives up after this deadline (each read or write after its own time-out), so
// an unresponsive server cannot hold the worker thread (or the program's exit, which joins it).
constexpr int64_t kNetworkDeadlineUs = 30 * 1000 * 1000;

struct Deadline
{
    int64_t at = 0; // av_gettime_relative() clock; 0 = none
    const std::atomic_bool* cancel = nullptr; // set by the caller to give up
};

bool Cancelled(const Deadline& d)
{
    return d.cancel && d.cancel->load();
}

int DeadlineInterrupt(void* opaque)
{
    const auto* d = static_cast<const Deadline*>(opaque);
    if (Cancelled(*d))
        return 1;
    return d->at > 0 && av_gettime_relative() > d->at ? 1 : 0;
}

struct InputCloser
{
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree
{
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;

// Opens input for reading (see QtAV::OpenSafeInput), a URL with the deadline (which must
// outlive the returned context).
int OpenInput(const QString& input, InputPtr& out, Deadline* deadline)
{
    bool network = false;
    const QByteArray url = QtAV::ResolveInput(input, &network);
    if (network)
        deadline->at = av_gettime_relative() + kNetworkDeadlineUs;
    AVFormatContext* ctx = nullptr;
    const int ret = QtAV::OpenSafeInput(url, network, DeadlineInterrupt, deadline, &ctx);
    if (ret < 0)
        return ret;
    out.reset(ctx);
    return 0;
}

// The first stream that carries moving pictures; attached pictures (cover art) are not video.
int FindVideoStream(const AVFormatContext* fmt)
{
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return int(i);
    }
    return -1;
}

QSize ThumbnailSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return QSize();
    if (w <= kThumbnailSide && h <= kThumbnailSide)
        return QSize(w, h);
    if (w < h)
        return QSize(qMax<qint64>(1, qint64(w) * kThumbnailSide / h), kThumbnailSide);
    return QSize(kThumbnailSide, qMax<qint64>(1, qint64(h) * kThumbnailSide / w));
}

// Writes the image whole or not at all: a failed write leaves no partial file behind.
bool SaveImage(const QImage& image, const QString& path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QSaveFile file(path);
    if (format.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Receives every frame the decoder has ready, keeping the newest in last. 1 when the frame to
// show was reached, 0 when the decoder needs more input (or is drained), < 0 on error.
int ReceiveFrames(AVCodecContext* cc, AVFrame* frame, AVFrame* last, int& decoded)
{
    for (;;) {
        const int r = avcodec_receive_frame(cc, frame);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return 0;
        if (r < 0)
            return r;
        ++decoded;
        av_frame_unref(last);
        av_frame_move_ref(last, frame);
        if (decoded > kFramesPassedOver)
            return 1;
    }
}

} // namespace

bool FFmpegTool::getVideoThumbnail(const QString& input, const QString& outputImage, qint64& duration,
                                   const std::atomic_bool* cancel)
{
    Deadline deadline;
    deadline.cancel = cancel;
    InputPtr fmt;
    if (OpenInput(input, fmt, &deadline) < 0) {
        qCritical("Failed to open input file");
        return false;
    }
    if (avformat_find_stream_info(fmt.get(), nullptr) < 0) {
        qCritical("Failed to find stream information");
        return false;
    }
    duration = fmt->duration;

    const int videoIndex = FindVideoStream(fmt.get());
    if (videoIndex < 0) {
        qCritical("Failed to find video stream");
        return false;
    }
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        if (int(i) != videoIndex)
            fmt->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVCodecParameters* par = fmt->streams[videoIndex]->codecpar;
    QSize target = ThumbnailSize(par->width, par->height);

    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        qCritical("Failed to find decoder");
        return false;
    }
    CodecPtr cc(avcodec_alloc_context3(codec));
    if (!cc) {
        qCritical("Failed to allocate codec context");
        return false;
    }
    if (avcodec_parameters_to_context(cc.get(), par) < 0) {
        qCritical("Failed to copy codec parameters to codec context");
        return false;
    }
    cc->thread_count = 4; // beside playback: leave cores to the player
    cc->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (avcodec_open2(cc.get(), codec, nullptr) < 0) {
        qCritical("Failed to open codec");
        return false;
    }
    FramePtr frame(av_frame_alloc());
    FramePtr last(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!frame || !last || !packet) {
        qCritical("Failed to allocate frame");
        return false;
    }

    // Pass over the first 100 frames and take the 101st; a shorter clip gives its last frame,
    // including the ones the decoder still holds when the input ends.
    int decoded = 0;
    bool reached = false;
    while (!reached && !Cancelled(deadline) && av_read_frame(fmt.get(), packet.get()) >= 0) {
        if (packet->stream_index != videoIndex) {
            av_packet_unref(packet.get());
            continue;
        }
        int r = avcodec_send_packet(cc.get(), packet.get());
        if (r == AVERROR(EAGAIN)) {
            r = ReceiveFrames(cc.get(), frame.get(), last.get(), decoded);
            if (r == 0)
                r = avcodec_send_packet(cc.get(), packet.get());
        }
        av_packet_unref(packet.get());
        if (r < 0 && r != AVERROR_EOF) {
            qCritical("Failed to send packet to decoder");
            return false;
        }
        if (r == 1) {
            reached = true;
            break;
        }
        r = ReceiveFrames(cc.get(), frame.get(), last.get(), decoded);
        if (r < 0) {
            qCritical("Failed to receive frame from decoder");
            return false;
        }
        reached = r == 1;
    }
    if (Cancelled(deadline)) {
        qCritical("Video thumbnail cancelled");
        return false;
    }
    if (!reached) {
        avcodec_send_packet(cc.get(), nullptr);
        if (ReceiveFrames(cc.get(), frame.get(), last.get(), decoded) < 0) {
            qCritical("Failed to receive frame from decoder");
            return false;
        }
    }
    if (decoded == 0 || last->width <= 0 || last->height <= 0) {
        qCritical("Failed to get video thumbnail");
        return false;
    }
    if (!target.isValid())
        target = ThumbnailSize(last->width, last->height);

    SwsPtr sws(sws_getContext(last->width, last->height, AVPixelFormat(last->format), target.width(),
                              target.height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws) {
        qCritical("Failed to create SwsContext");
        return false;
    }
    QtAV::ApplyFrameColorspace(sws.get(), last.get());
    QImage image(target, QImage::Format_RGBA8888);
    if (image.isNull()) {
        qCritical("Failed to allocate RGB frame");
        return false;
    }
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws.get(), last->data, last->linesize, 0, last->height, dst, dstStride);
    // upright, as the stream's display matrix says
    image = QtAV::TurnImage(image, QtAV::FrameRotation(last.get(), QtAV::StreamRotation(fmt->streams[videoIndex])));

    if (!SaveImage(image, outputImage)) {
        qCritical("Failed to save video thumbnail");
        return false;
    }
    return true;
}

bool FFmpegTool::getAudioDuration(const QString& input, qint64& duration, const std::atomic_bool* cancel)
{
    Deadline deadline;
    deadline.cancel = cancel;
    InputPtr fmt;
    if (OpenInput(input, fmt, &deadline) < 0) {
        qDebug("Error: Could not open audio file");
        return false;
    }
    if (avformat_find_stream_info(fmt.get(), nullptr) < 0) {
        qDebug("Error: Could not find stream information");
        return false;
    }
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            duration = fmt->duration;
            return true;
        }
    }
    qDebug("Error: Could not find audio stream");
    return false;
}

bool FFmpegTool::getStreamBitRates(const QString& input, qint64& videoBitRate, qint64& audioBitRate)
{
    videoBitRate = 0;
    audioBitRate = 0;
    Deadline deadline;
    InputPtr fmt;
    if (OpenInput(input, fmt, &deadline) < 0 || avformat_find_stream_info(fmt.get(), nullptr) < 0)
        return false;
    const int video = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (video >= 0)
        videoBitRate = qMax<qint64>(0, fmt->streams[video]->codecpar->bit_rate);
    if (audio >= 0)
        audioBitRate = qMax<qint64>(0, fmt->streams[audio]->codecpar->bit_rate);
    return true;
}
