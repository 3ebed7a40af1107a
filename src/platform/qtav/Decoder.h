#pragma once

// Internal to the player: one decoder for every stream kind, fed from a packet queue.

#include "FFmpegHandles.h"
#include "PacketQueue.h"

#include <atomic>
#include <deque>
#include <functional>

namespace QtAV {

// Decodes one stream, whatever its kind: packets from its queue in, frames out. Flush markers
// start a new serial (the decoder is flushed); packets of an older serial are dropped, as are
// frames while the serial the player is at differs from the decoder's.
//
// A video stream may have two decoders. Frame threads decode fastest but spend about a
// quarter more processor time than one thread does; playing at normal speed needs only a
// fraction of one thread's pace. So the single-threaded "lean" decoder plays when there is
// one and it is wanted, and the frame-threaded one gets to seek targets and plays when the
// lean one is not wanted (fast playback, fallen behind). They take over from each other at a
// key frame: both are fed from it on, the old one's pictures are used up to the key frame's
// time and the new one's from there, so no picture is lost, even of an open group of pictures.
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
    // The decoder (for video the frame-threaded one); a lean one is dropped.
    void setContext(CodecContextPtr context);
    // The single-threaded decoder of the stream, opened; it decodes from the start when wanted.
    // Without a frame-threaded decoder set, openThreaded makes one the first time one is
    // wanted (on the decoding thread); until then, or when it fails, the lean one decodes.
    void setLeanContext(CodecContextPtr lean, std::function<CodecContextPtr()> openThreaded = {});
    // Any thread: whether the lean decoder should play (it takes over at the next key frame).
    void setLeanWanted(bool wanted) { m_leanWanted.store(wanted); }
    // Any thread: true while the lean decoder is the one decoding.
    bool leanInUse() const { return m_leanInUse.load(); }
    // The decoding thread: the picture at the target of the last flush has been decoded, so the
    // lean decoder may take over again.
    void seekReached() { m_seeking = false; }
    // The context packets go to now.
    AVCodecContext* context() const { return m_active; }
    // Called with each packet before it is sent (e.g. to skip pictures before a seek target).
    std::function<void(const AVPacket*)> beforeSend;

    // Frame: *frame holds the next decoded frame of serial(). Flushed: a flush marker came
    // (serial(), target(), start() and stream() tell which). Ended: the stream's end for serial().
    // Aborted: the session is going away.
    Result next(AVFrame* frame);
    int serial() const { return m_serial; }
    double target() const { return m_target; }
    double start() const { return m_start; }
    int stream() const { return m_stream; }

private:
    enum Received { Got, NeedPacket, Done };
    Received receive(AVFrame* frame);
    AVCodecContext* wanted();
    void flushAll();
    void beginTakeOver(AVCodecContext* next, int64_t at);
    void endTakeOver();
    void collectTakingOver();
    void setActive(AVCodecContext* ctx);

    PacketQueue* m_queue;
    const std::atomic<bool>* m_abort;
    const std::atomic<int>* m_current;
    CodecContextPtr m_ctx;
    CodecContextPtr m_lean;
    std::function<CodecContextPtr()> m_openThreaded;
    AVCodecContext* m_active = nullptr;
    // during a take-over: the decoder taking over, the key frame's time it takes over at, the
    // pictures it made meanwhile from there on, and the packets fed to both so far
    AVCodecContext* m_next = nullptr;
    int64_t m_takeOverAt = 0;
    std::deque<FramePtr> m_held;
    int m_takeOverPackets = 0;
    std::atomic<bool> m_leanWanted{true};
    std::atomic<bool> m_leanInUse{false};
    bool m_seeking = false;
    int m_serial = 0;
    double m_target = -1;
    double m_start = -1;
    int m_stream = -1;
    bool m_receiving = false; // frames may be waiting in the decoder
    bool m_draining = false;  // the end was sent
};

} // namespace QtAV
