#include "Decoder.h"

namespace QtAV {

namespace {

// A take-over that has fed this many packets to both decoders without the old one reaching the
// key frame (a key frame it could not decode) ends there.
constexpr int kMaxTakeOverPackets = 96;

int64_t FrameTime(const AVFrame* f)
{
    return f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
}

} // namespace

void Decoder::setContext(CodecContextPtr context)
{
    m_ctx = std::move(context);
    m_lean.reset();
    m_openThreaded = nullptr;
    m_next = nullptr;
    m_held.clear();
    setActive(m_ctx.get());
}

void Decoder::setLeanContext(CodecContextPtr lean, std::function<CodecContextPtr()> openThreaded)
{
    m_lean = std::move(lean);
    m_openThreaded = std::move(openThreaded);
    m_next = nullptr;
    m_held.clear();
    setActive(wanted());
}

AVCodecContext* Decoder::wanted()
{
    if (!m_lean || (m_leanWanted.load() && !m_seeking))
        return m_lean ? m_lean.get() : m_ctx.get();
    if (!m_ctx && m_openThreaded) {
        m_ctx = m_openThreaded();
        m_openThreaded = nullptr;
    }
    return m_ctx ? m_ctx.get() : m_lean.get();
}

void Decoder::setActive(AVCodecContext* ctx)
{
    m_active = ctx;
    m_leanInUse.store(ctx && ctx == m_lean.get());
}

void Decoder::flushAll()
{
    if (m_ctx)
        avcodec_flush_buffers(m_ctx.get());
    if (m_lean)
        avcodec_flush_buffers(m_lean.get());
    m_next = nullptr;
    m_held.clear();
}

void Decoder::beginTakeOver(AVCodecContext* next, int64_t at)
{
    avcodec_flush_buffers(next);
    next->skip_frame = AVDISCARD_DEFAULT;
    m_next = next;
    m_takeOverAt = at;
    m_takeOverPackets = 0;
}

// The old decoder has given every picture before the key frame: it is flushed and the new one
// decodes on alone.
void Decoder::endTakeOver()
{
    collectTakingOver();
    avcodec_flush_buffers(m_active);
    setActive(m_next);
    m_next = nullptr;
}

// Keeps what the decoder taking over has made from the key frame's time on; what it made
// before that came from pictures referring to ones it never had, and is dropped.
void Decoder::collectTakingOver()
{
    for (;;) {
        FramePtr f = MakeFrame();
        if (!f || avcodec_receive_frame(m_next, f.get()) < 0)
            return;
        const int64_t t = FrameTime(f.get());
        if (t == AV_NOPTS_VALUE || t >= m_takeOverAt)
            m_held.push_back(std::move(f));
    }
}

Decoder::Received Decoder::receive(AVFrame* frame)
{
    if (m_next) {
        const int r = avcodec_receive_frame(m_active, frame);
        if (r >= 0) {
            const int64_t t = FrameTime(frame);
            if (t == AV_NOPTS_VALUE || t < m_takeOverAt)
                return Got;
            av_frame_unref(frame); // the key frame's picture: from here on the new decoder's
            endTakeOver();
        } else if (r != AVERROR_EOF && m_takeOverPackets < kMaxTakeOverPackets) {
            collectTakingOver();
            return NeedPacket;
        } else {
            endTakeOver();
        }
    }
    if (!m_held.empty()) {
        av_frame_move_ref(frame, m_held.front().get());
        m_held.pop_front();
        return Got;
    }
    if (avcodec_receive_frame(m_active, frame) >= 0)
        return Got;
    // EAGAIN, or a broken packet: go on with the next one
    return m_draining ? Done : NeedPacket;
}

Decoder::Result Decoder::next(AVFrame* frame)
{
    for (;;) {
        if (m_abort->load())
            return Aborted;
        if (m_receiving && m_active) {
            if (m_serial != m_current->load()) {
                // a newer position: nothing decoded for this one is wanted
                m_receiving = m_draining = false;
            } else {
                const Received r = receive(frame);
                if (r == Got)
                    return Frame;
                m_receiving = false;
                if (r == Done) {
                    // every frame is out: ready for a seek back into the stream
                    m_draining = false;
                    avcodec_flush_buffers(m_active);
                    return Ended;
                }
            }
        }
        PacketQueue::Item item;
        if (!m_queue->pop(&item, *m_abort))
            continue;
        if (item.kind == PacketQueue::Flush) {
            flushAll();
            m_serial = item.serial;
            m_target = item.target;
            m_start = item.start;
            m_stream = item.stream;
            m_seeking = item.target >= 0;
            setActive(wanted()); // both are flushed: either may start here
            m_receiving = m_draining = false;
            return Flushed;
        }
        if (item.serial != m_serial || m_serial != m_current->load())
            continue; // of an older position
        if (!m_active) {
            if (item.kind == PacketQueue::End)
                return Ended;
            continue;
        }
        if (item.kind == PacketQueue::End) {
            avcodec_send_packet(m_active, nullptr);
            if (m_next)
                avcodec_send_packet(m_next, nullptr);
            m_draining = true;
        } else {
            const AVPacket* packet = item.packet.get();
            // a take-over starts at a key frame (only then is a frame-threaded decoder made)
            if (!m_next && (packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE) {
                AVCodecContext* want = wanted();
                if (want != m_active)
                    beginTakeOver(want, packet->pts);
            }
            if (beforeSend)
                beforeSend(packet);
            avcodec_send_packet(m_active, packet);
            if (m_next) {
                ++m_takeOverPackets;
                avcodec_send_packet(m_next, packet);
            }
        }
        m_receiving = true;
    }
}

} // namespace QtAV
