#include "Decoder.h"

namespace QtAV {

Decoder::Result Decoder::next(AVFrame* frame)
{
    for (;;) {
        if (m_abort->load())
            return Aborted;
        if (m_receiving && m_ctx) {
            if (m_serial != m_current->load()) {
                // a newer position: nothing decoded for this one is wanted
                m_receiving = m_draining = false;
            } else {
                const int r = avcodec_receive_frame(m_ctx.get(), frame);
                if (r >= 0)
                    return Frame;
                m_receiving = false;
                if (m_draining) {
                    // every frame is out: ready for a seek back into the stream
                    m_draining = false;
                    avcodec_flush_buffers(m_ctx.get());
                    return Ended;
                }
                // EAGAIN, or a broken packet: go on with the next one
            }
        }
        PacketQueue::Item item;
        if (!m_queue->pop(&item, *m_abort))
            continue;
        if (item.kind == PacketQueue::Flush) {
            if (m_ctx)
                avcodec_flush_buffers(m_ctx.get());
            m_serial = item.serial;
            m_target = item.target;
            m_stream = item.stream;
            m_receiving = m_draining = false;
            return Flushed;
        }
        if (item.serial != m_serial || m_serial != m_current->load())
            continue; // of an older position
        if (!m_ctx) {
            if (item.kind == PacketQueue::End)
                return Ended;
            continue;
        }
        if (item.kind == PacketQueue::End) {
            avcodec_send_packet(m_ctx.get(), nullptr);
            m_draining = true;
        } else {
            if (beforeSend)
                beforeSend(item.packet.get());
            avcodec_send_packet(m_ctx.get(), item.packet.get());
        }
        m_receiving = true;
    }
}

} // namespace QtAV
