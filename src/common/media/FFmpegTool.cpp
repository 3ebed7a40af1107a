/*
 * Opens a media input through MediaInput and reads facts or a picture from it with the FFmpeg
 * libraries. The thumbnail path does all its work in one call: it demuxes and decodes until
 * ReceiveFrames reports the wanted frame, scales that frame into a QImage, turns it and hands it
 * to SaveImage. The other two probes stop at the stream list and decode nothing. Contexts, frames
 * and packets belong to local owners, so an early return at any step frees what was made before
 * it.
 */
#include "FFmpegTool.h"

#include "DisplayMatrix.h"
#include "MediaInput.h"
#include "SwsColorspace.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QSize>
#include <QtGlobal>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kThumbnailSide = 384;
constexpr int kFramesPassedOver = 100;

using QtAV::CodecContextPtr;
using QtAV::FramePtr;
using QtAV::MediaInput;
using QtAV::PacketPtr;
using QtAV::SwsContextPtr;

// Fits the longer side to the limit and scales the other with truncating division: 1920x1080 gives
// 384 and 1080 * 384 / 1920 = 216, and 1080x1920 gives 216x384. Sides that are not positive give
// an invalid QSize, which the caller takes as "size not known yet".
QSize ThumbnailSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return QSize();
    if (w <= kThumbnailSide && h <= kThumbnailSide)
        return QSize(w, h);
    // The product is made in 64 bits so that a large side cannot overflow int. The lower bound of
    // 1 matters for extreme shapes: 10000x10 would give 10 * 384 / 10000 = 0, an empty image.
    if (w < h)
        return QSize(qMax<qint64>(1, qint64(w) * kThumbnailSide / h), kThumbnailSide);
    return QSize(kThumbnailSide, qMax<qint64>(1, qint64(h) * kThumbnailSide / w));
}

// Writes the image whole or not at all: a failed write leaves no partial file behind.
bool SaveImage(const QImage& image, const QString& path)
{
    // The format is passed to the writer by name, so a path without a suffix is refused before
    // anything is opened.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QSaveFile file(path);
    if (format.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        // Drops what was written so far; a file that already stood at the path stays as it was.
        file.cancelWriting();
        return false;
    }
    // Only here does the new content take the place of the path. An error while flushing or
    // renaming still shows up as false.
    return file.commit();
}

// Receives every frame the decoder has ready, keeping the newest in last. 1 when the frame to
// show was reached, 0 when the decoder needs more input (or is drained), < 0 on error.
int ReceiveFrames(AVCodecContext* cc, AVFrame* frame, AVFrame* last, int& decoded)
{
    for (;;) {
        const int r = avcodec_receive_frame(cc, frame);
        // Needing input and being drained both end the round without an error; the caller tells
        // whether there is a picture by the count in decoded.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return 0;
        if (r < 0)
            return r;
        ++decoded;
        // av_frame_move_ref overwrites its target without freeing it, so the older picture has to
        // be released first. The move leaves frame blank for the next receive, and no pixels are
        // copied.
        av_frame_unref(last);
        av_frame_move_ref(last, frame);
        // The count already includes this frame, so frames 1 to 100 pass and the test first holds
        // at 101.
        if (decoded > kFramesPassedOver)
            return 1;
    }
}

} // namespace

bool FFmpegTool::getVideoThumbnail(const QString& input, const QString& outputImage, qint64& duration,
                                   const std::atomic_bool* cancel)
{
    // The flag is read through the caller's pointer for as long as the input is open, so it must
    // outlive this call.
    MediaInput in([cancel] { return cancel && cancel->load(); });
    MediaInput::Step failedAt = MediaInput::Opening;
    if (in.open(input, MediaInput::OpenOptions(), &failedAt) < 0) {
        qCritical(failedAt == MediaInput::Opening ? "Failed to open input file" : "Failed to find stream information");
        return false;
    }
    AVFormatContext* fmt = in.format();
    duration = fmt->duration;

    const int videoIndex = QtAV::PickVideoStream(fmt, QtAV::VideoPick::First);
    if (videoIndex < 0) {
        qCritical("Failed to find video stream");
        return false;
    }
    QtAV::DiscardOtherStreams(fmt, videoIndex);
    const AVStream* stream = fmt->streams[videoIndex];
    const AVCodecParameters* par = stream->codecpar;
    // Taken from the stream parameters, which may carry no dimensions; the size is then worked out
    // again from the decoded frame.
    QSize target = ThumbnailSize(par->width, par->height);

    int error = 0;
    CodecContextPtr cc = QtAV::MakeDecoder(par, stream->time_base, &error);
    if (!cc) {
        qCritical(error == AVERROR_DECODER_NOT_FOUND ? "Failed to find decoder"
                  : error == AVERROR(ENOMEM)         ? "Failed to allocate codec context"
                                                     : "Failed to copy codec parameters to codec context");
        return false;
    }
    if (QtAV::OpenDecoder(cc.get(), 4) < 0) { // beside playback: leave cores to the player
        qCritical("Failed to open codec");
        return false;
    }
    FramePtr frame = QtAV::MakeFrame();
    FramePtr last = QtAV::MakeFrame();
    PacketPtr packet = QtAV::MakePacket();
    if (!frame || !last || !packet) {
        qCritical("Failed to allocate frame");
        return false;
    }

    // Pass over the first 100 frames and take the 101st; a shorter clip gives its last frame,
    // including the ones the decoder still holds when the input ends.
    int decoded = 0;
    bool reached = false;
    // A read error ends the loop just as the end of the input does, so the frames decoded until
    // then can still give the picture.
    while (!reached && !in.deadline().cancelled() && av_read_frame(fmt, packet.get()) >= 0) {
        if (packet->stream_index != videoIndex) {
            av_packet_unref(packet.get());
            continue;
        }
        int r = avcodec_send_packet(cc.get(), packet.get());
        // The decoder takes no more input until its output is fetched, and it has not consumed
        // this packet. The frames are received first and the same packet is sent again, which is
        // why the packet is released only after this block.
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
        // The wanted frame came out while room was being made for the packet, so the packet was
        // not sent again and is not needed.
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
    // An interrupted read looks like the end of the input. Without this test a cancelled call
    // would go on to drain the decoder and write a picture.
    if (in.deadline().cancelled()) {
        qCritical("Video thumbnail cancelled");
        return false;
    }
    if (!reached) {
        // A null packet starts draining: the decoder gives out the frames it held back for
        // reordering. A clip of 40 frames ends here with the 40th in last.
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

    // The source size and pixel format come from the frame itself and not from the stream
    // parameters, because they must describe the buffers that sws_scale reads.
    SwsContextPtr sws(sws_getContext(last->width, last->height, AVPixelFormat(last->format), target.width(),
                              target.height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws) {
        qCritical("Failed to create SwsContext");
        return false;
    }
    // Has to come before sws_scale, which converts with whatever the context holds at that time.
    QtAV::ApplyFrameColorspace(sws.get(), last.get());
    QImage image(target, QImage::Format_RGBA8888);
    if (image.isNull()) {
        qCritical("Failed to allocate RGB frame");
        return false;
    }
    // RGBA is a packed format, so only the first plane is used. The stride is the image's own, as
    // QImage decides the length of its lines.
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

// Accepts the input at its first audio stream, but the duration given is that of the whole
// container, not of that stream.
bool FFmpegTool::getAudioDuration(const QString& input, qint64& duration, const std::atomic_bool* cancel)
{
    MediaInput in([cancel] { return cancel && cancel->load(); });
    MediaInput::Step failedAt = MediaInput::Opening;
    if (in.open(input, MediaInput::OpenOptions(), &failedAt) < 0) {
        qDebug(failedAt == MediaInput::Opening ? "Error: Could not open audio file"
                                               : "Error: Could not find stream information");
        return false;
    }
    const AVFormatContext* fmt = in.format();
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            duration = fmt->duration;
            return true;
        }
    }
    qDebug("Error: Could not find audio stream");
    return false;
}

FFmpegTool::MediaKind FFmpegTool::getMediaKind(const QString& localFile, qint64& duration,
                                               const std::atomic_bool* cancel)
{
    // These tests come before the open, so a URL, a relative name or a folder is turned away
    // without FFmpeg seeing it.
    const QFileInfo file(localFile);
    if (localFile.isEmpty() || !file.isAbsolute() || !file.isFile())
        return MediaKind::Unknown;
    MediaInput in([cancel] { return cancel && cancel->load(); });
    MediaInput::OpenOptions options;
    options.deadline = MediaInput::Deadline::OpenOnly;
    options.deadlineMs = kKindProbeMs;
    if (in.open(file.absoluteFilePath(), options) < 0)
        return MediaKind::Unknown;
    const AVFormatContext* fmt = in.format();
    MediaKind kind = MediaKind::Unknown;
    // Pictures win over sound: the audio streams are looked at only when no video stream was
    // picked, so a film with sound is Video.
    if (QtAV::PickVideoStream(fmt, QtAV::VideoPick::First) >= 0) {
        kind = MediaKind::Video;
    } else {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                kind = MediaKind::Sound;
        }
    }
    // For Unknown the caller's duration is left untouched.
    if (kind != MediaKind::Unknown)
        duration = fmt->duration;
    return kind;
}
