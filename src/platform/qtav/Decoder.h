#pragma once

// Internal to the player: one decoder for every stream kind, fed from a packet queue.

#include "FFmpegHandles.h"
#include "PacketQueue.h"

#include <atomic>
#include <functional>

namespace QtAV {

// Decodes one stream, whatever its kind: packets from its queue in, frames out. Flush markers
// start a new serial (the decoder is flushed); packets of an older serial are dropped, as are
// frames while the serial the player is at differs from the decoder's.
class Decoder
{
public:
    enum Result { Frame, Flushed, Ended, Aborted };

    Decoder(PacketQueue* queue, const std::atomic<bool>* abort, const std::atomic<int>* currentSerial)
        : m_queue(queue)
        , m_abort(abort)
        , m_current(currentSerial)
    {
    }
    void setContext(CodecContextPtr context) { m_ctx = std::move(context); }
    AVCodecContext* context() const { return m_ctx.get(); }
    // Called with each packet before it is sent (e.g. to skip pictures before a seek target).
    std::function<void(const AVPacket*)> beforeSend;

    // Frame: *frame holds the next decoded frame of serial(). Flushed: a flush marker came
    // (serial(), target() and stream() tell which). Ended: the stream's end for serial().
    // Aborted: the session is going away.
    Result next(AVFrame* frame);
    int serial() const { return m_serial; }
    double target() const { return m_target; }
    int stream() const { return m_stream; }

private:
    PacketQueue* m_queue;
    const std::atomic<bool>* m_abort;
    const std::atomic<int>* m_current;
    CodecContextPtr m_ctx;
    int m_serial = 0;
    double m_target = -1;
    int m_stream = -1;
    bool m_receiving = false; // frames may be waiting in the decoder
    bool m_draining = false;  // the end was sent
};

} // namespace QtAV
