// The demux thread's read loop and the audio thread's loop.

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
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

// A flush marker for a packet queue: what comes after it belongs to serial.
PacketQueue::Item FlushItem(int serial, double target, int stream = -1, double start = -1)
{
    PacketQueue::Item flush;
    flush.kind = PacketQueue::Flush;
    flush.serial = serial;
    flush.target = target;
    flush.stream = stream;
    flush.start = start;
    return flush;
}

// A byte seek decodes on from a key frame read before up to this many seconds to its target.
constexpr double kMaxDecodeAhead = 12.0;
// Reading on for a key frame (after a byte seek), for the rate or up to a target gives up after
// this much.
constexpr double kMaxReadOnSeconds = 60.0;
constexpr int64_t kMaxReadOnBytes = 64 * 1024 * 1024;
constexpr double kMeasureSeconds = 4.0;
// A target up to this far beyond what was read is read up to, so that its key frame is known.
constexpr double kReadUpToSeconds = 30.0;
// A seek that lands after the key frame before its target goes this much further back, then
// twice as far each time, up to the last.
constexpr double kFirstStepBack = 1.0;
constexpr double kMaxStepBack = 64.0;

// MPEG program and transport streams are sought by the times of their packets, read from the
// file: the seek lands on the picture before the target, most often not a key frame, and the
// decoder skips on from there to the next key frame, past the target.
bool SeeksByPacketTimes(const AVFormatContext* format)
{
    const char* name = format->iformat->name;
    return strcmp(name, "mpeg") == 0 || strcmp(name, "mpegts") == 0;
}

// The end of a stream for serial.
PacketQueue::Item EndItem(int serial)
{
    PacketQueue::Item end;
    end.kind = PacketQueue::End;
    end.serial = serial;
    return end;
}

} // namespace

int PlayerSession::readPacket(AVPacket* packet)
{
    LongReads::StallPoint("read", m_config.url);
    InputDeadline& deadline = m_input.deadline();
    deadline.start(m_config.readTimeoutMs);
    const int r = av_read_frame(m_input.format(), packet);
    deadline.clear();
    return r;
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
        double from = 0;
        {
            std::lock_guard<std::mutex> lock(m_seekMutex);
            if (m_seekRequested) {
                seekNow = true;
                target = m_seekTarget;
                from = m_seekFrom;
                demuxSerial = m_seekSerial;
                m_seekRequested = false;
            }
        }
        if (seekNow) {
            seekInput(target, from, demuxSerial);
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
        if (r == 0) {
            m_reading = true;
            r = readPacket(packet.get());
            m_reading = false;
        }
        if (r < 0) {
            if (m_gate.abort)
                break;
            const AVIOContext* pb = m_input.format()->pb;
            const int ioError = pb ? pb->error : 0;
            const bool failed = m_input.deadline().timedOut() || (ioError < 0 && ioError != AVERROR_EOF);
            if (failed) {
                // a broken connection or a server that stopped sending: what was read plays
                // to its end, which is reported as the failure (a seek reads again)
                std::lock_guard<std::mutex> lock(m_endMutex);
                m_readErrorSerial = demuxSerial;
                m_readError = m_input.deadline().timedOut() || ioError == AVERROR(ETIMEDOUT)
                    ? AVError(AVError::TimeoutError, m_input.deadline().timedOut() ? r : ioError)
                    : AVError(AVError::ReadError, ioError);
            }
            // a recording still being written goes on as it is written
            if (!failed && followWriter())
                continue;
            if (m_holding) {
                queuePacket(m_held, demuxSerial);
                m_holding = false;
            }
            // the end, or data FFmpeg cannot read past: play what was read
            eof = true;
            m_inputEndSerial = demuxSerial;
            if (m_hasVideo)
                m_packets.push(EndItem(demuxSerial));
            if (m_hasAudio)
                m_audioPackets.push(EndItem(demuxSerial));
            continue;
        }
        if (follows())
            queueFollowed(packet, demuxSerial);
        else
            queuePacket(packet, demuxSerial);
    }
}

// Seeks the input to the key frame at or before target and starts the queues at serial. A seek
// the input cannot make leaves the media where it was played (from).
void PlayerSession::seekInput(double target, double from, int serial)
{
    // a recording that changed since the open may be opened again, and holds the target to its
    // last picture (a stream whose packets carry no times is sought by its bytes read)
    const double asked = target;
    const bool byBytes = m_hasVideo && m_videoTimed == 0;
    refreshForSeek(&target, !byBytes);
    if (target != asked)
        placeClock(target, serial);
    AVFormatContext* format = m_input.format();
    std::vector<PacketPtr> kept; // read while seeking, queued first after the flush
    double start = -1;
    if (byBytes) {
        PacketPtr first;
        start = seekBytes(&target, from, serial, &first);
        if (first)
            kept.push_back(std::move(first));
    } else {
        const auto seekTime = [&](double seconds) {
            const int64_t ts = int64_t((seconds + m_startTime) * AV_TIME_BASE);
            m_input.deadline().start(m_config.readTimeoutMs);
            int r = avformat_seek_file(format, -1, INT64_MIN, ts, ts, 0);
            if (r < 0 && !m_gate.abort)
                r = av_seek_frame(format, -1, ts, AVSEEK_FLAG_BACKWARD);
            m_input.deadline().clear();
            return r >= 0;
        };
        // a seek that fails may leave the input anywhere (libavformat's generic seek reads on
        // to the end looking for the time), and one past the end of a local file of no stated
        // length lands on its last key frame: back to the place played, which was read
        bool placed = seekTime(target);
        if (placed && m_duration <= 0 && !m_input.isNetwork() && !m_gate.abort)
            placed = !endsBefore(target) && seekTime(target);
        if (placed && m_hasVideo && SeeksByPacketTimes(format) && !m_gate.abort && !toKeyBefore(target, seekTime, &kept))
            placed = !m_gate.abort && seekTime(target);
        if (!placed && !m_gate.abort && seekTime(from)) {
            target = from;
            placeClock(from, serial);
        }
    }
    m_packets.clear();
    if (m_hasAudio) {
        m_audioPackets.clear();
        m_audioPackets.push(FlushItem(serial, target, m_audioStream.load()));
    }
    if (m_hasVideo) {
        m_packets.push(FlushItem(serial, target, -1, start));
    } else {
        withPlayer([this, serial] { release(serial); });
    }
    for (PacketPtr& packet : kept)
        queuePacket(packet, serial);
}

bool PlayerSession::toKeyBefore(double target, const std::function<bool(double)>& seekTime,
                                std::vector<PacketPtr>* kept)
{
    double seekAt = target;
    double back = kFirstStepBack;
    for (;;) {
        kept->clear();
        bool found = false;
        double keyAt = 0; // a key frame of no known time counts as the one
        int64_t bytes = 0;
        PacketPtr packet = MakePacket();
        while (packet && !m_gate.abort && bytes < kMaxReadOnBytes && readPacket(packet.get()) >= 0) {
            bytes += packet->size;
            if (packet->stream_index == m_videoStream && (packet->flags & AV_PKT_FLAG_KEY)) {
                const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                if (ts != AV_NOPTS_VALUE)
                    keyAt = double(ts) * av_q2d(m_timeBases[size_t(m_videoStream)]) - m_startTime;
                found = true;
                kept->push_back(std::move(packet));
                break;
            }
            // pictures before the key frame cannot be decoded; the sound can
            if (m_hasAudio && packet->stream_index == m_audioStream.load()) {
                kept->push_back(std::move(packet));
                packet = MakePacket();
            } else {
                av_packet_unref(packet.get());
            }
        }
        if (m_gate.abort)
            return false;
        if (found && (keyAt <= target + 0.0005 || seekAt <= 0))
            return true;
        // no key frame as far as the start, or none marked in as many bytes as are read on for one
        if (seekAt <= 0 || back > kMaxStepBack || bytes >= kMaxReadOnBytes) {
            kept->clear();
            return false;
        }
        seekAt = qMax(0.0, target - back);
        back *= 2;
        if (!seekTime(seekAt)) {
            kept->clear();
            return false;
        }
    }
}

// To the key frame read before the target when the stream was read from it to there (read up
// to first when it lies a little ahead); else to where the bytes per second read place the
// target, and on to the next key frame; else (past the end) back to the place played; else to
// the start.
double PlayerSession::seekBytes(double* target, double from, int serial, PacketPtr* first)
{
    BytePlaces& places = m_bytePlaces;
    BytePlaces::Place place;
    const double goal = *target;
    if (!places.keyBefore(goal, kMaxDecodeAhead, &place)) {
        if (goal > places.nextTime() && goal - places.nextTime() <= kReadUpToSeconds)
            readOn([&] { return places.nextTime() > goal; });
        else if (places.measuredSeconds() < BytePlaces::kMinMeasuredSeconds)
            readOn([&] { return places.measuredSeconds() >= kMeasureSeconds; });
    }
    if (m_gate.abort)
        return -1;
    if (places.keyBefore(*target, kMaxDecodeAhead, &place) && seekToByte(place.pos)) {
        places.restartAt(place.time);
        return place.time;
    }
    // a place reckoned past the end, or with no key frame after it, is not gone to
    const int64_t size = m_input.format()->pb ? avio_size(m_input.format()->pb) : -1;
    if (places.estimate(*target, &place) && (size <= 0 || place.pos < size)) {
        if (seekToByte(place.pos)) {
            places.restartAt(place.time);
            if (readToKey(first)) {
                const double start = places.nextTime();
                *target = start;
                placeClock(start, serial);
                return start;
            }
        }
    }
    if (m_gate.abort)
        return -1;
    // decoded again from the key frame before the place played up to it
    if (!places.anyKeyBefore(from, &place) || !seekToByte(place.pos)) {
        place = BytePlaces::Place();
        place.pos = 0;
        from = 0;
        seekToByte(0);
    }
    places.restartAt(place.time);
    *target = from;
    placeClock(from, serial);
    return place.time;
}

bool PlayerSession::seekToByte(int64_t pos)
{
    AVFormatContext* format = m_input.format();
    if (pos < 0 || !format->pb || (format->iformat->flags & AVFMT_NO_BYTE_SEEK))
        return false;
    m_input.deadline().start(m_config.readTimeoutMs);
    const int r = av_seek_frame(format, -1, pos, AVSEEK_FLAG_BYTE);
    m_input.deadline().clear();
    return r >= 0;
}

bool PlayerSession::endsBefore(double seconds)
{
    const int stream = m_hasVideo ? m_videoStream : m_audioStream.load();
    PacketPtr packet = MakePacket();
    double read = 0;
    int64_t bytes = 0;
    while (packet && !m_gate.abort && read < kMaxReadOnSeconds && bytes < kMaxReadOnBytes) {
        if (readPacket(packet.get()) < 0)
            return !m_gate.abort;
        bytes += packet->size;
        if (packet->stream_index == stream) {
            const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (ts != AV_NOPTS_VALUE && double(ts) * av_q2d(m_timeBases[size_t(stream)]) - m_startTime >= seconds)
                return false;
            read += packetSeconds(packet.get());
        }
        av_packet_unref(packet.get());
    }
    return false;
}

void PlayerSession::readOn(const std::function<bool()>& done)
{
    PacketPtr packet = MakePacket();
    const double startedAt = m_bytePlaces.nextTime();
    int64_t bytes = 0;
    while (packet && !m_gate.abort && !done() && m_bytePlaces.nextTime() - startedAt < kMaxReadOnSeconds
           && bytes < kMaxReadOnBytes && readPacket(packet.get()) >= 0) {
        bytes += packet->size;
        if (packet->stream_index == m_videoStream)
            m_bytePlaces.note(packet->pos, packetSeconds(packet.get()), packet->flags & AV_PKT_FLAG_KEY);
        av_packet_unref(packet.get());
    }
}

bool PlayerSession::readToKey(PacketPtr* key)
{
    PacketPtr packet = MakePacket();
    const double startedAt = m_bytePlaces.nextTime();
    while (packet && !m_gate.abort && m_bytePlaces.nextTime() - startedAt < kMaxReadOnSeconds
           && readPacket(packet.get()) >= 0) {
        if (packet->stream_index == m_videoStream) {
            if (packet->flags & AV_PKT_FLAG_KEY) {
                *key = std::move(packet);
                return true;
            }
            m_bytePlaces.note(packet->pos, packetSeconds(packet.get()), false);
        }
        av_packet_unref(packet.get());
    }
    return false;
}

double PlayerSession::packetSeconds(const AVPacket* packet) const
{
    const AVRational tb = m_timeBases[size_t(packet->stream_index)];
    return packet->duration > 0 && tb.den > 0 ? double(packet->duration) * av_q2d(tb) : m_frameDuration;
}

void PlayerSession::placeClock(double seconds, int serial)
{
    std::lock_guard<std::mutex> lock(m_seekMutex);
    if (!m_seekRequested && m_gate.serial.load() == serial)
        m_clock->seekTo(seconds, serial);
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
    const AVRational tb = m_timeBases[size_t(item.packet->stream_index)];
    if (item.packet->duration > 0)
        item.seconds = double(item.packet->duration) * av_q2d(tb);
    const int64_t ts = item.packet->pts != AV_NOPTS_VALUE ? item.packet->pts : item.packet->dts;
    if (queue == &m_packets) {
        // a container with seeks of its own times its packets even where the first has none
        if (m_videoTimed < 0)
            m_videoTimed = ts != AV_NOPTS_VALUE || !(m_input.format()->iformat->flags & AVFMT_GENERIC_INDEX) ? 1 : 0;
        if (m_videoTimed == 0)
            m_bytePlaces.note(item.packet->pos, packetSeconds(item.packet.get()),
                              item.packet->flags & AV_PKT_FLAG_KEY);
    }
    if (follows())
        noteQueued(item.packet.get());
    if (ts != AV_NOPTS_VALUE)
        noteReach(&m_queued[queue == &m_packets ? VideoReach : AudioReach], serial,
                  double(ts) * av_q2d(tb) - m_startTime + item.seconds);
    queue->push(std::move(item));
}

void PlayerSession::release(int serial)
{
    if (m_clock->release(serial))
        m_gate.wake();
}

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
            if (writer.write(trimmed ? trimmed.get() : frame.get(), at, serial))
                noteReach(&m_decoded[AudioReach], serial, pts + dur);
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
