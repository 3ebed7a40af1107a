// The video path: decoding, filters, presenting on the clock, the renderer's warm-up and the
// hand-over to the GUI thread.

#include "PlayerSession.h"

#include "AudioOutput.h"
#include "AudioWriter.h"
#include "DisplayMatrix.h"
#include "Filter.h"
#include "LongReads.h"
#include "PictureMemory.h"
#include "SessionTrace.h"
#include "StreamFacts.h"
#include "VideoRenderer.h"

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

// Pictures whose packets lie this far (seconds) before a seek target cannot be the one shown
// at the target, whatever the reordering of the stream.
constexpr double kSkipMargin = 0.5;

// The lean (single-threaded) video decoder plays up to this speed; faster, the frame threads
// decode. It also gives way to them for the rest of a media once the presenter has had to
// skip this many pictures as late while it decoded.
constexpr double kLeanMaxSpeed = 2.0;
constexpr int kLateSkipsBeforeThreads = 3;

} // namespace

void PlayerSession::processFilters(VideoFrame& frame)
{
    if (!m_filters)
        return;
    std::lock_guard<std::mutex> lock(m_filters->mutex);
    for (VideoFilter* f : m_filters->filters) {
        if (f->isEnabled())
            f->process(frame);
    }
}

bool PlayerSession::sendPicture(VideoFrame frame, int serial, bool seekFrame)
{
    processFilters(frame);
    const double end = frame.timestamp() + frame.duration();
    FrameItem item;
    item.frame = std::move(frame);
    item.serial = serial;
    item.seekFrame = seekFrame;
    if (!sendFrame(std::move(item)))
        return false;
    noteReach(&m_decoded[VideoReach], serial, end);
    return true;
}

bool PlayerSession::sendFrame(FrameItem item)
{
    const int serial = item.serial;
    return m_frames.push(std::move(item), [this, serial] { return m_gate.abort.load() || serial != m_gate.serial.load(); });
}

// Frame threads and reordering hold a decoder's first picture back until several packets are
// in. The first key frame is decoded alone, by a decoder without that delay (at the open, or
// here from the queue), and sent at once as the picture that starts the clock; the main decoder
// meanwhile starts from the same packet. Returns the picture's time, -1 when none was sent (a
// hardware decoder, no key frame first, a seek or stop first).
double PlayerSession::showLeadPicture()
{
    const AVRational tb = m_timeBases[size_t(m_videoStream)];
    FramePtr frame = std::move(m_lead);
    if (!frame) {
        PacketPtr packet;
        if (m_hwDevice || !m_packets.peekData(&packet, 0, m_gate.abort) || !(packet->flags & AV_PKT_FLAG_KEY))
            return -1;
        frame = MakeFrame();
        if (!frame || DecodeAlone(m_params[size_t(m_videoStream)].get(), tb, packet.get(), frame.get()) < 0
            || frame->best_effort_timestamp == AV_NOPTS_VALUE)
            return -1;
    }
    if (m_gate.abort || m_gate.serial.load() != 0)
        return -1;
    const double pts = double(frame->best_effort_timestamp) * av_q2d(tb) - m_startTime;
    giveShownAspect(frame.get());
    VideoFrame vf(frame.get(), pts, m_frameDuration);
    vf.setRotation(FrameRotation(frame.get(), m_rotation));
    return sendPicture(vf, 0, true) ? pts : -1;
}

void PlayerSession::giveShownAspect(AVFrame* frame) const
{
    frame->sample_aspect_ratio = ShownPixelAspect(m_containerAspect, frame->sample_aspect_ratio);
}

void PlayerSession::videoLoop()
{
    FramePtr frame = MakeFrame();
    FramePtr download = MakeFrame();
    const AVRational tb = m_timeBases[size_t(m_videoStream)];
    Decoder& decoder = m_videoDecoder;
    int serial = 0;
    double target = -1;
    bool wantSeekFrame = true;
    double nextPts = 0;
    VideoFrame lastSkipped;
    bool previewWanted = false; // the first picture decoded after a seek is not shown yet
    // On the way to a seek target, pictures that nothing refers to and that lie well before the
    // target need not be decoded at all. With its display time known, a picture that ends a
    // frame or more before the target would be dropped after decoding anyway; decoding times
    // run ahead of display by the reordering, so a packet with only those keeps the wide margin.
    decoder.beforeSend = [&](const AVPacket* packet) {
        const bool hasPts = packet->pts != AV_NOPTS_VALUE;
        const int64_t pts = hasPts ? packet->pts : packet->dts;
        const double margin = hasPts ? qMin(kSkipMargin, 2 * m_frameDuration + 0.01) : kSkipMargin;
        const bool farBefore = target >= 0 && pts != AV_NOPTS_VALUE
            && double(pts) * av_q2d(tb) - m_startTime < target - margin;
        decoder.context()->skip_frame = farBefore ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    };
    // the first picture shows as soon as it is decoded; the main decoder's copy of it is dropped
    double leadPts = showLeadPicture();
    if (leadPts >= 0)
        wantSeekFrame = false;
    for (;;) {
        decoder.setLeanWanted(!m_leanGivenUp.load() && m_clock->speed() <= kLeanMaxSpeed);
        const Decoder::Result result = decoder.next(frame.get());
        if (result == Decoder::Aborted)
            break;
        if (result == Decoder::Flushed) {
            serial = decoder.serial();
            target = decoder.target();
            if (decoder.start() >= 0)
                nextPts = decoder.start(); // pictures without times count on from the place sought
            wantSeekFrame = true;
            lastSkipped = VideoFrame();
            leadPts = -1;
            previewWanted = target >= 0;
            continue;
        }
        if (result == Decoder::Ended) {
            if (serial != m_gate.serial.load())
                continue;
            if (wantSeekFrame && lastSkipped.isValid()) {
                // sought past the last picture: show the last one
                const VideoFrame last = lastSkipped;
                wantSeekFrame = false;
                lastSkipped = VideoFrame();
                if (!sendPicture(last, serial, true))
                    continue;
            }
            target = -1;
            decoder.seekReached();
            FrameItem end;
            end.serial = serial;
            end.end = true;
            sendFrame(std::move(end));
            continue;
        }
        giveShownAspect(frame.get());
        const AVFrame* use = frame.get();
        if (frame->format == AV_PIX_FMT_VAAPI) {
            av_frame_unref(download.get());
            if (av_hwframe_transfer_data(download.get(), frame.get(), 0) < 0) {
                av_frame_unref(frame.get());
                continue;
            }
            av_frame_copy_props(download.get(), frame.get());
            use = download.get();
        }
        const int64_t ts = frame->best_effort_timestamp;
        const double pts = ts != AV_NOPTS_VALUE ? double(ts) * av_q2d(tb) - m_startTime : nextPts;
        const double dur = m_frameDuration;
        nextPts = pts + dur;
        if (leadPts >= 0 && pts <= leadPts + 0.0005) {
            // shown already by the lead decoder (or meant before it)
            av_frame_unref(frame.get());
            av_frame_unref(download.get());
            continue;
        }
        leadPts = -1;
        VideoFrame vf(use, pts, dur);
        vf.setRotation(FrameRotation(use, m_rotation));
        av_frame_unref(frame.get());
        av_frame_unref(download.get());
        if (target >= 0 && pts + dur <= target + 0.0005) {
            lastSkipped = vf; // before the seek target: decoded only to get there
            if (previewWanted) {
                // the key frame the decoding starts from shows while the pictures up to the
                // target are decoded (up to seconds of them in a long group of pictures)
                previewWanted = false;
                if (target - pts > 2 * dur + 0.05) {
                    FrameItem preview;
                    preview.frame = vf;
                    preview.serial = serial;
                    preview.preview = true;
                    processFilters(preview.frame);
                    sendFrame(std::move(preview));
                }
            }
            continue;
        }
        previewWanted = false;
        if (target >= 0)
            decoder.seekReached();
        target = -1;
        lastSkipped = VideoFrame();
        sendPicture(vf, serial, wantSeekFrame); // a newer seek drops it; the decoder then skips to the flush
        wantSeekFrame = false;
    }
}

bool PlayerSession::waitUntil(double mediaTime, int serial)
{
    while (!m_gate.abort && serial == m_gate.serial.load()) {
        if (!m_clock->isRunning()) {
            // paused or held: nothing to time until a resume, seek or release says so
            if (!m_gate.waitWhileStill(serial))
                break;
            continue;
        }
        const double ahead = mediaTime - m_clock->value();
        if (ahead <= 0.001)
            return true;
        const double waitSeconds = qMin(0.02, ahead / qMax(0.01, m_clock->speed()));
        if (!m_gate.sleep(serial, qMax<qint64>(500, qint64(waitSeconds * 1e6))))
            break;
    }
    return false;
}

void PlayerSession::handOver(const FrameItem& item)
{
    m_clock->updateVideoTime(item.frame.timestamp());
    m_frames.setLastShown(item.frame);
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_handMutex);
        const bool keepSeekFlag = m_pending.seekFrame && m_pending.serial == item.serial && m_posted;
        m_pending = item;
        if (keepSeekFlag)
            m_pending.seekFrame = true;
        if (!m_posted) {
            m_posted = true;
            post = true;
        }
    }
    if (post)
        m_cb.frameReady();
}

void PlayerSession::handOverPreview(const FrameItem& item)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_handMutex);
        // a picture at the target waiting to be drawn is never replaced by its key frame
        if (m_posted && m_pending.serial == item.serial && m_pending.frame.isValid())
            return;
        m_pending = item;
        if (!m_posted) {
            m_posted = true;
            post = true;
        }
    }
    if (post)
        m_cb.frameReady();
}

PlayerSession::PictureShape PlayerSession::ShapeOf(const AVCodecParameters* par, AVRational containerAspect,
                                                   int rotation)
{
    PictureShape shape;
    if (!par)
        return shape;
    shape.width = par->width;
    shape.height = par->height;
    shape.format = par->format;
    shape.sampleAspect = ShownPixelAspect(containerAspect, par->sample_aspect_ratio);
    shape.colorRange = par->color_range;
    shape.colorSpace = par->color_space;
    shape.rotation = rotation;
    return shape;
}

void PlayerSession::startWarmUp(const PictureShape& shape)
{
    {
        std::lock_guard<std::mutex> lock(m_preparerMutex);
        if (!m_preparer)
            return;
    }
    m_warmedUp = true;
    m_warmUpThread = std::thread([this, shape] { warmUpPreparer(shape); });
    NameThread(m_warmUpThread, "zv-warmup");
}

// Has the renderer set up its conversion (contexts, tables, buffers) for the stream's pictures
// with a blank picture of their size and format, while the first real one is being decoded.
void PlayerSession::warmUpPreparer(const PictureShape& shape)
{
    if (shape.width <= 0 || shape.height <= 0 || shape.format < 0)
        return;
    FramePtr blank = MakeFrame();
    if (!blank)
        return;
    blank->width = shape.width;
    blank->height = shape.height;
    blank->format = shape.format;
    blank->sample_aspect_ratio = shape.sampleAspect;
    blank->color_range = AVColorRange(shape.colorRange);
    blank->colorspace = AVColorSpace(shape.colorSpace);
    if (AllocateFrameBuffer(blank.get()) < 0)
        return;
    VideoFrame frame(blank.get(), 0, 0);
    frame.setRotation(shape.rotation);
    prepare(frame);
    TraceStep("preparer warmed up");
}

void PlayerSession::presentLoop()
{
    int shownSerial = -1;
    double shownEnd = 0;
    if (!m_warmedUp && !m_hwDevice)
        warmUpPreparer(ShapeOf(m_params[size_t(m_videoStream)].get(), m_containerAspect, m_rotation));
    while (!m_gate.abort) {
        FrameItem item;
        if (!m_frames.pop(&item, m_gate.abort))
            continue;
        if (item.serial != m_gate.serial.load())
            continue;
        if (item.end) {
            if (shownSerial == item.serial) {
                if (!waitUntil(shownEnd, item.serial))
                    continue;
            } else {
                release(item.serial);
            }
            if (!m_gate.abort && item.serial == m_gate.serial.load())
                markEnded(VideoEnd, item.serial);
            continue;
        }
        const double pts = item.frame.timestamp();
        if (item.preview) {
            // drawn now, whatever the clock says; what the clock and a capture know of is
            // the picture at the target that follows
            prepare(item.frame);
            if (item.serial == m_gate.serial.load())
                handOverPreview(item);
            continue;
        }
        // too late and more pictures waiting: skip this one to catch up (before it costs a
        // conversion)
        auto late = [&] {
            return m_clock->isRunning() && m_clock->value() > pts + item.frame.duration() + 0.1
                && !m_frames.isEmpty();
        };
        if (!item.seekFrame && late()) {
            noteLate();
            continue;
        }
        // converted and scaled for the renderer here, while the picture waits for its time, so
        // that the window's thread only draws
        prepare(item.frame);
        if (item.seekFrame) {
            TraceStep("first picture of a position prepared");
            // the first picture may come after the container start: the clock moves on to it
            // (unless a newer seek holds it for another position)
            if (item.serial != m_gate.serial.load() || !m_clock->advanceTo(pts, item.serial))
                continue;
            handOver(item);
            release(item.serial);
        } else {
            if (!waitUntil(pts, item.serial))
                continue;
            if (late()) {
                noteLate();
                continue;
            }
            handOver(item);
        }
        shownSerial = item.serial;
        shownEnd = pts + item.frame.duration();
    }
}

void PlayerSession::noteLate()
{
    if (m_videoDecoder.leanInUse() && ++m_lateWhileLean >= kLateSkipsBeforeThreads)
        m_leanGivenUp = true;
}

} // namespace QtAV
