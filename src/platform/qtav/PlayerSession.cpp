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

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <pthread.h>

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

// A flush marker for a packet queue: what comes after it belongs to serial.
PacketQueue::Item FlushItem(int serial, double target, int stream = -1)
{
    PacketQueue::Item flush;
    flush.kind = PacketQueue::Flush;
    flush.serial = serial;
    flush.target = target;
    flush.stream = stream;
    return flush;
}

// The end of a stream for serial.
PacketQueue::Item EndItem(int serial)
{
    PacketQueue::Item end;
    end.kind = PacketQueue::End;
    end.serial = serial;
    return end;
}

// Names a session thread ("zv-..."), as tools and the tests see it (/proc/<pid>/task/*/comm).
void NameThread(std::thread& thread, const char* name)
{
    pthread_setname_np(thread.native_handle(), name);
}

// glibc's allocator gives blocks above its mapping threshold (128 KiB at the start) mappings
// of their own, returned to the system when freed, so the next such block is faulted in page by
// page again. Once a block above the threshold has been freed the threshold rises to its size,
// which otherwise first happens when the pictures of the first media are freed. Doing it before
// the first open keeps what the stream facts' decoder frees in the heap for the decoders that
// follow on the same thread; on machines where a page fault is slow (virtual machines) that
// was most of the first picture's time.
void RaiseAllocatorThreshold()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr size_t kPictureBlock = 4 * 1024 * 1024; // a 1080p picture and its padding
        void* volatile block = std::malloc(kPictureBlock);
        std::free(block);
    });
#endif
}

} // namespace

// ---------------------------------------------------------------- PlayerSession

PlayerSession::PlayerSession(const SessionConfig& config, AVClock* clock,
                             std::shared_ptr<FilterChain> filters, SessionCallbacks callbacks)
    : m_config(config)
    , m_clock(clock)
    , m_filters(std::move(filters))
    , m_cb(std::move(callbacks))
    , m_preparer(config.preparer)
{
}

PlayerSession::~PlayerSession()
{
    abort();
    if (m_demuxThread.joinable())
        m_demuxThread.join();
    if (m_warmUpThread.joinable())
        m_warmUpThread.join();
    if (m_videoThread.joinable())
        m_videoThread.join();
    if (m_presentThread.joinable())
        m_presentThread.join();
    if (m_audioThread.joinable())
        m_audioThread.join();
    m_packets.clear();
    m_audioPackets.clear();
    m_frames.clear();
    // the decoders, the device and the input are freed by their owners
}

void PlayerSession::setPreparer(std::shared_ptr<FramePreparer> preparer)
{
    std::lock_guard<std::mutex> lock(m_preparerMutex);
    m_preparer = std::move(preparer);
}

void PlayerSession::prepare(VideoFrame& frame)
{
    std::shared_ptr<FramePreparer> preparer;
    {
        std::lock_guard<std::mutex> lock(m_preparerMutex);
        preparer = m_preparer;
    }
    if (preparer)
        preparer->prepare(frame);
}

void PlayerSession::start()
{
    auto room = [this] {
        if (!m_demuxWaitsForRoom.load())
            return;
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_demuxCond.notify_all();
    };
    m_packets.setOnPop(room);
    m_audioPackets.setOnPop(room);
    TraceStart();
    RaiseAllocatorThreshold();
    m_demuxThread = std::thread([this] {
        demuxLoop();
        std::lock_guard<std::mutex> lock(m_demuxEndMutex);
        m_demuxEnded = true;
        m_demuxEndCond.notify_all();
    });
    NameThread(m_demuxThread, "zv-demux");
}

void PlayerSession::abort()
{
    m_gate.abort = true;
    if (m_config.audioOutput)
        m_config.audioOutput->interrupt(); // a write waiting for room gives up
    m_packets.wakeAll();
    m_audioPackets.wakeAll();
    m_frames.wakeAll();
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_demuxCond.notify_all();
    }
    m_gate.wake();
}

bool PlayerSession::detachWhileOpening()
{
    {
        std::lock_guard<std::mutex> lock(m_openMutex);
        if (!m_opening)
            return false;
        m_detached = true;
        m_config.audioOutput = nullptr;
    }
    abort();
    return true;
}

bool PlayerSession::finish(int waitMs)
{
    abort();
    {
        std::unique_lock<std::mutex> lock(m_demuxEndMutex);
        if (!m_demuxThread.joinable()
            || m_demuxEndCond.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_demuxEnded; }))
            return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_openMutex);
        m_detached = true;
    }
    // The threads the demux thread started (none from here on) use the player's things: they
    // stop at the abort and end here.
    for (std::thread* thread : {&m_videoThread, &m_presentThread, &m_audioThread}) {
        if (thread->joinable())
            thread->join();
    }
    std::lock_guard<std::mutex> lock(m_openMutex);
    m_config.audioOutput = nullptr;
    return false;
}

bool PlayerSession::leaveOpening()
{
    std::lock_guard<std::mutex> lock(m_openMutex);
    m_opening = false;
    return !m_detached;
}

void PlayerSession::seek(double seconds)
{
    TraceStart();
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        const int serial = m_gate.serial.load() + 1;
        m_gate.serial = serial;
        // the clock holds at the target and ignores what the threads still at the old
        // position write
        m_clock->seekTo(seconds, serial);
        m_seekRequested = true;
        m_seekTarget = seconds;
        m_seekSerial = serial;
        m_demuxCond.notify_all();
    }
    m_frames.wakeAll();
    m_packets.wakeAll();
    m_audioPackets.wakeAll();
    if (m_config.audioOutput)
        m_config.audioOutput->interrupt();
    wake();
}

void PlayerSession::wake()
{
    m_gate.wake();
}

FrameItem PlayerSession::takeFrame()
{
    std::lock_guard<std::mutex> lock(m_handMutex);
    FrameItem item = std::move(m_pending);
    m_pending = FrameItem();
    m_posted = false;
    return item;
}

CodecContextPtr PlayerSession::makeDecoder(int streamIndex) const
{
    return MakeDecoder(m_params[size_t(streamIndex)].get(), m_timeBases[size_t(streamIndex)]);
}

bool PlayerSession::open(AVError* error, Statistics* stats, QVariantList* audioTracks)
{
    if (!openInput(error))
        return false;
    // From a local file the first picture is decoded alone before the decoder with frame
    // threads opens (which then takes the memory the first one freed), while the renderer sets
    // up its conversion on a thread of its own; both are done before the open is reported.
    // Network media (whose first read may wait) and a decoder that may be a hardware one have the
    // video thread do it once the open is reported.
    struct JoinWarmUp {
        std::thread& thread;
        ~JoinWarmUp()
        {
            if (thread.joinable())
                thread.join();
        }
    } joinWarmUp{m_warmUpThread};
    if (!m_input.isNetwork() && !MayDecodeInHardware(m_config.decoderPriority)) {
        const int videoIndex = PickVideoStream(m_input.format(), VideoPick::Best);
        if (videoIndex >= 0) {
            const AVStream* stream = m_input.format()->streams[videoIndex];
            startWarmUp(ShapeOf(stream->codecpar, StreamRotation(stream)));
            decodeLeadPicture(videoIndex);
        }
    }
    QString decoderName;
    if (!selectStreams(error, &decoderName))
        return false;
    if (!m_hasVideo || m_hwDevice)
        m_lead.reset();
    fillStatistics(decoderName, stats, audioTracks);
    for (PacketPtr& packet : m_earlyPackets)
        queuePacket(packet, 0);
    m_earlyPackets.clear();
    return true;
}

int PlayerSession::readPacket(AVPacket* packet)
{
    LongReads::StallPoint("read", m_config.url);
    InputDeadline& deadline = m_input.deadline();
    deadline.start(m_config.readTimeoutMs);
    const int r = av_read_frame(m_input.format(), packet);
    deadline.clear();
    return r;
}

void PlayerSession::decodeLeadPicture(int videoIndex)
{
    AVFormatContext* format = m_input.format();
    const AVStream* stream = format->streams[videoIndex];
    while (m_earlyPackets.size() < kMaxPackets && !m_gate.abort) {
        PacketPtr packet = MakePacket();
        if (!packet)
            return;
        const int r = readPacket(packet.get());
        if (r < 0) {
            m_earlyReadResult = r;
            return;
        }
        const bool picture = packet->stream_index == videoIndex;
        m_earlyPackets.push_back(std::move(packet));
        if (!picture)
            continue;
        const AVPacket* first = m_earlyPackets.back().get();
        if (!(first->flags & AV_PKT_FLAG_KEY))
            return;
        FramePtr frame = MakeFrame();
        if (frame && DecodeAlone(stream->codecpar, stream->time_base, first, frame.get()) >= 0
            && frame->best_effort_timestamp != AV_NOPTS_VALUE)
            m_lead = std::move(frame);
        TraceStep("lead decoded");
        return;
    }
}

bool PlayerSession::openInput(AVError* error)
{
    // the same opener as the probes: local names through the file protocol (no part of a name
    // is taken for another protocol or its options), network media through network protocols
    // only, with certificate checks and time-outs on every connection; unlike a probe, a local
    // playlist or stream link played may name network locations
    MediaInput::OpenOptions options;
    options.deadline = MediaInput::Deadline::OpenOnly;
    options.deadlineMs = m_config.openTimeoutMs;
    options.ioTimeoutUs = qint64(m_config.readTimeoutMs) * 1000;
    options.links = LocalLinks::MayNameNetwork;
    MediaInput::Step failedAt = MediaInput::Opening;
    const int r = m_input.open(m_config.url, options, &failedAt);
    const bool timedOut = m_input.deadline().timedOut();
    if (r < 0 && failedAt == MediaInput::Opening) {
        *error = timedOut ? AVError(AVError::TimeoutError, r) : AVError(AVError::OpenError, r);
        return false;
    }
    if (!leaveOpening() || m_gate.abort)
        return false;
    if (r < 0) {
        *error = timedOut ? AVError(AVError::TimeoutError, r) : AVError(AVError::FormatError, r);
        return false;
    }
    const AVFormatContext* format = m_input.format();
    m_startTime = format->start_time != AV_NOPTS_VALUE ? double(format->start_time) / AV_TIME_BASE : 0.0;
    m_duration = format->duration != AV_NOPTS_VALUE && format->duration > 0 ? double(format->duration) / AV_TIME_BASE
                                                                            : 0.0;
    m_seekable = format->pb ? (format->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0
                            : (format->iformat->flags & AVFMT_NOFILE) != 0 && m_duration > 0;
    return true;
}

bool PlayerSession::selectStreams(AVError* error, QString* decoderName)
{
    const AVFormatContext* format = m_input.format();
    // copies for the other threads: the best video stream that is not a cover picture, and
    // every audio stream
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        CodecParametersPtr copy(avcodec_parameters_alloc());
        if (copy && avcodec_parameters_copy(copy.get(), format->streams[i]->codecpar) < 0)
            copy.reset();
        m_params.push_back(std::move(copy));
        m_timeBases.push_back(format->streams[i]->time_base);
    }
    const int videoIndex = PickVideoStream(format, VideoPick::Best);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->codec_id != AV_CODEC_ID_NONE
            && avcodec_find_decoder(par->codec_id) && m_params[i])
            m_audioIndexes << int(i);
    }

    if (videoIndex >= 0 && m_params[size_t(videoIndex)]) {
        const AVCodecParameters* par = m_params[size_t(videoIndex)].get();
        const AVRational timeBase = m_timeBases[size_t(videoIndex)];
        // In software at normal speed one thread decodes; the frame-threaded decoder is opened
        // when first wanted (a seek), not before the first picture.
        CodecContextPtr lean = MayDecodeInHardware(m_config.decoderPriority)
            ? nullptr
            : OpenLeanVideoDecoder(format->streams[videoIndex]);
        if (lean) {
            *decoderName = QStringLiteral("FFmpeg");
            m_videoDecoder.setLeanContext(std::move(lean),
                                          [par, timeBase] { return OpenSoftwareDecoder(par, timeBase, 0); });
        } else if (CodecContextPtr video = OpenVideoDecoder(par, timeBase, m_config.decoderPriority, &m_hwDevice,
                                                            decoderName)) {
            m_videoDecoder.setContext(std::move(video));
        }
        TraceStep("video decoder opened");
        if (m_videoDecoder.context()) {
            m_videoStream = videoIndex;
            m_hasVideo = true;
        }
    }
    AudioOutput* out = nullptr;
    if (!withPlayer([&] { out = m_config.audioOutput; }))
        return false; // let go: nothing more of the player's is touched
    if (!m_audioIndexes.isEmpty() && out) {
        const int n = startAudioNumber();
        if (openAudioDecoder(m_audioIndexes[n])) {
            m_hasAudio = true;
            m_audioStream = m_audioIndexes[n];
        }
    }
    const bool touched = withPlayer([&] {
        if (m_hasAudio) {
            const AVCodecContext* audio = m_audioDecoder.context();
            out->setAudioFormat(out->preferredFormat(audio->sample_rate, audio->ch_layout.nb_channels));
            out->open();
            TraceStep("audio opened");
        }
        if (m_clock->isClockAuto())
            m_clock->setClockType(m_hasAudio && out->isOpen() ? AVClock::AudioClock : AVClock::ExternalClock);
    });
    if (!touched)
        return false; // let go: nothing more of the player's is touched
    if (!m_hasVideo && !m_hasAudio) {
        *error = videoIndex >= 0 ? AVError(AVError::OpenCodecError, AVERROR_DECODER_NOT_FOUND)
                                 : AVError(AVError::NoStreamError, AVERROR_STREAM_NOT_FOUND);
        return false;
    }
    return true;
}

// The audio stream asked for, or the first when the media has no such one.
int PlayerSession::startAudioNumber() const
{
    const int n = m_config.audioStream;
    return n >= 0 && n < m_audioIndexes.size() ? n : 0;
}

void PlayerSession::fillStatistics(const QString& decoderName, Statistics* stats, QVariantList* audioTracks)
{
    AVFormatContext* format = m_input.format();
    FillContainerStatistics(format, m_config.url, m_startTime, m_duration, stats);
    if (m_hasVideo) {
        m_rotation = StreamRotation(format->streams[m_videoStream]);
        FillVideoStatistics(format, m_videoStream, decoderName, m_rotation, stats);
        if (stats->video.frame_rate > 0)
            m_frameDuration = 1.0 / stats->video.frame_rate;
    }
    for (int n = 0; n < m_audioIndexes.size(); ++n) {
        const int index = m_audioIndexes[n];
        audioTracks->append(AudioTrack(format->streams[index], n, index));
        Statistics facts;
        FillAudioStatistics(format->streams[index], index, &facts);
        m_audioStats << facts;
    }
    if (!m_audioIndexes.isEmpty()) {
        const int n = startAudioNumber();
        stats->audio = m_audioStats[n].audio;
        stats->audio_only = m_audioStats[n].audio_only;
    }
}

bool PlayerSession::openAudioDecoder(int streamIndex)
{
    m_audioDecoder.setContext(nullptr);
    m_audioDecoderStream = -1;
    CodecContextPtr ctx = makeDecoder(streamIndex);
    if (!ctx || OpenDecoder(ctx.get(), -1) < 0)
        return false;
    m_audioDecoder.setContext(std::move(ctx));
    m_audioDecoderStream = streamIndex;
    return true;
}

bool PlayerSession::setAudioStream(int number, Statistics* stats)
{
    // the facts come from the copies made at the open: the input is the demux thread's
    if (number < 0 || number >= m_audioIndexes.size() || number >= m_audioStats.size() || !m_hasAudio)
        return false;
    m_audioStream = m_audioIndexes[number];
    stats->audio = m_audioStats[number].audio;
    stats->audio_only = m_audioStats[number].audio_only;
    return true;
}

bool PlayerSession::queuesFull() const
{
    const qint64 total = m_packets.bytes() + m_audioPackets.bytes();
    if (total >= 2 * kMaxPacketBytes)
        return true;
    return (!m_hasVideo || m_packets.isFull()) && (!m_hasAudio || m_audioPackets.isFull());
}

void PlayerSession::markEnded(EndKind kind, int serial)
{
    bool report = false;
    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        if (kind == VideoEnd)
            m_videoEndSerial = serial;
        else
            m_audioEndSerial = serial;
        if ((!m_hasVideo || m_videoEndSerial == serial) && (!m_hasAudio || m_audioEndSerial == serial)
            && m_endReportedSerial != serial && serial == m_gate.serial.load()) {
            m_endReportedSerial = serial;
            report = true;
        }
    }
    if (!report || m_gate.abort)
        return;
    AVError readError;
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        failed = m_readErrorSerial == serial;
        readError = m_readError;
    }
    if (failed)
        m_cb.playError(readError);
    else
        m_cb.ended(serial);
}

void PlayerSession::demuxLoop()
{
    AVError error;
    Statistics stats;
    QVariantList audioTracks;
    const bool opened = open(&error, &stats, &audioTracks);
    if (!leaveOpening())
        return; // the player let this session go while it opened
    // The player's things are touched only while it holds on to this session: once it lets it
    // go (finish), no callback comes and no thread starts.
    bool started = false;
    withPlayer([&] {
        if (!opened) {
            if (!m_gate.abort && m_cb.openFailed)
                m_cb.openFailed(error);
            return;
        }
        if (m_gate.abort)
            return;
        m_cb.opened(stats, audioTracks);
        TraceStep("opened reported");
        if (m_hasAudio) {
            m_audioThread = std::thread([this] { audioLoop(); });
            NameThread(m_audioThread, "zv-audio");
        }
        if (m_hasVideo) {
            m_videoThread = std::thread([this] { videoLoop(); });
            NameThread(m_videoThread, "zv-video");
            m_presentThread = std::thread([this] { presentLoop(); });
            NameThread(m_presentThread, "zv-present");
        } else {
            release(-1);
        }
        started = true;
    });
    if (!started)
        return;

    PacketPtr packet = MakePacket();
    bool eof = false;
    int demuxSerial = 0;
    while (!m_gate.abort) {
        bool seekNow = false;
        double target = 0;
        {
            std::lock_guard<std::mutex> lock(m_seekMutex);
            if (m_seekRequested) {
                seekNow = true;
                target = m_seekTarget;
                demuxSerial = m_seekSerial;
                m_seekRequested = false;
            }
        }
        if (seekNow) {
            seekInput(target, demuxSerial);
            eof = false;
            m_earlyReadResult = 0; // read again from the new position
            continue;
        }
        if (eof || queuesFull()) {
            // until a seek, the abort, or (before the end) room in the queues: the decoders'
            // pops tell while this thread waits for room
            std::unique_lock<std::mutex> lock(m_seekMutex);
            m_demuxWaitsForRoom = !eof;
            m_demuxCond.wait(lock, [&] { return m_seekRequested || m_gate.abort || (!eof && !queuesFull()); });
            m_demuxWaitsForRoom = false;
            continue;
        }
        int r = m_earlyReadResult; // a read at the open that failed comes first
        m_earlyReadResult = 0;
        if (r == 0)
            r = readPacket(packet.get());
        if (r < 0) {
            if (m_gate.abort)
                break;
            const AVIOContext* pb = m_input.format()->pb;
            const int ioError = pb ? pb->error : 0;
            if (m_input.deadline().timedOut() || (ioError < 0 && ioError != AVERROR_EOF)) {
                // a broken connection or a server that stopped sending: what was read plays
                // to its end, which is reported as the failure (a seek reads again)
                std::lock_guard<std::mutex> lock(m_endMutex);
                m_readErrorSerial = demuxSerial;
                m_readError = m_input.deadline().timedOut() || ioError == AVERROR(ETIMEDOUT)
                    ? AVError(AVError::TimeoutError, m_input.deadline().timedOut() ? r : ioError)
                    : AVError(AVError::ReadError, ioError);
            }
            // the end, or data FFmpeg cannot read past: play what was read
            eof = true;
            if (m_hasVideo)
                m_packets.push(EndItem(demuxSerial));
            if (m_hasAudio)
                m_audioPackets.push(EndItem(demuxSerial));
            continue;
        }
        queuePacket(packet, demuxSerial);
    }
}

// Seeks the input to the key frame at or before target and starts the queues at serial.
void PlayerSession::seekInput(double target, int serial)
{
    AVFormatContext* format = m_input.format();
    const int64_t ts = int64_t((target + m_startTime) * AV_TIME_BASE);
    m_input.deadline().start(m_config.readTimeoutMs);
    int r = avformat_seek_file(format, -1, INT64_MIN, ts, ts, 0);
    if (r < 0 && !m_gate.abort)
        r = av_seek_frame(format, -1, ts, AVSEEK_FLAG_BACKWARD);
    m_input.deadline().clear();
    m_packets.clear();
    if (m_hasAudio) {
        m_audioPackets.clear();
        m_audioPackets.push(FlushItem(serial, target, m_audioStream.load()));
    }
    if (m_hasVideo) {
        m_packets.push(FlushItem(serial, target));
    } else {
        withPlayer([this, serial] { release(serial); });
    }
}

// Moves a packet read into the queue of its stream (or drops it, of a stream not played).
void PlayerSession::queuePacket(PacketPtr& packet, int serial)
{
    PacketQueue* queue = nullptr;
    if (packet->stream_index == m_videoStream)
        queue = &m_packets;
    else if (m_hasAudio && packet->stream_index == m_audioStream.load())
        queue = &m_audioPackets;
    if (!queue) {
        av_packet_unref(packet.get());
        return;
    }
    PacketQueue::Item item;
    item.packet = MakePacket();
    av_packet_move_ref(item.packet.get(), packet.get());
    item.serial = serial;
    if (item.packet->duration > 0)
        item.seconds = double(item.packet->duration) * av_q2d(m_timeBases[size_t(item.packet->stream_index)]);
    queue->push(std::move(item));
}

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
    FrameItem item;
    item.frame = std::move(frame);
    item.serial = serial;
    item.seekFrame = seekFrame;
    return sendFrame(std::move(item));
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
    VideoFrame vf(frame.get(), pts, m_frameDuration);
    vf.setRotation(FrameRotation(frame.get(), m_rotation));
    return sendPicture(vf, 0, true) ? pts : -1;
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

PlayerSession::PictureShape PlayerSession::ShapeOf(const AVCodecParameters* par, int rotation)
{
    PictureShape shape;
    if (!par)
        return shape;
    shape.width = par->width;
    shape.height = par->height;
    shape.format = par->format;
    shape.sampleAspect = par->sample_aspect_ratio;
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
        warmUpPreparer(ShapeOf(m_params[size_t(m_videoStream)].get(), m_rotation));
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

void PlayerSession::release(int serial)
{
    if (m_clock->release(serial))
        m_gate.wake();
}

// ---------------------------------------------------------------- sound

// Decodes the audio stream and has the writer play it from each position's target on.
void PlayerSession::audioLoop()
{
    AudioWriter writer(m_config.audioOutput, m_clock, m_config.audioFilters, &m_gate);
    FramePtr frame = MakeFrame();
    int serial = 0;
    double target = -1;
    double nextPts = 0;
    Decoder& decoder = m_audioDecoder;
    for (;;) {
        const Decoder::Result result = decoder.next(frame.get());
        if (result == Decoder::Aborted)
            break;
        if (result == Decoder::Flushed) {
            if (decoder.stream() >= 0 && decoder.stream() != m_audioDecoderStream)
                openAudioDecoder(decoder.stream());
            serial = decoder.serial();
            target = decoder.target();
            nextPts = target > 0 ? target : 0;
            m_config.audioOutput->flush();
            writer.reset();
            continue;
        }
        if (result == Decoder::Frame) {
            const AVRational tb = decoder.context()->pkt_timebase;
            const int64_t ts = frame->best_effort_timestamp;
            const double pts = ts != AV_NOPTS_VALUE && tb.den > 0 ? double(ts) * av_q2d(tb) - m_startTime : nextPts;
            const double dur = frame->sample_rate > 0 ? double(frame->nb_samples) / frame->sample_rate : 0;
            nextPts = pts + dur;
            if (target >= 0 && pts + dur <= target) {
                av_frame_unref(frame.get());
                continue; // before the seek target
            }
            // the seek target falls inside this frame: start exactly there
            double at = pts;
            const FramePtr trimmed = AudioWriter::TrimToTarget(frame.get(), pts, target, &at);
            target = -1;
            // false when a newer seek came: the decoder then skips to its flush
            writer.write(trimmed ? trimmed.get() : frame.get(), at, serial);
            av_frame_unref(frame.get());
            continue;
        }
        // Ended: the end comes when the last samples written have been heard
        if (m_gate.stale(serial))
            continue;
        if (writer.drain(serial))
            markEnded(AudioEnd, serial);
    }
}

} // namespace QtAV
