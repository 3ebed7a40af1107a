// A local file still being written while it plays (a recording): the read loop does not end the
// media where the data written so far end while the writer is writing; it waits for more and reads
// on from the packets queued last. Seeks in a file that changed since the open see what is written
// now.

#include "PlayerSession.h"

#include "KeyFrameReader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

// How often a file whose data ran out is looked at for more while its writer writes.
constexpr int kFollowPollMs = 200;
// How long a file that did not change since the open is waited for at its end when it was
// written just before (the clock not held meanwhile: what was read plays on).
constexpr qint64 kUnchangedWaitMs = 1500;

// MP4 is indexed at the open (its fragments then written included) and reads nothing past the
// index: a file that grew is opened again to read what was written since.
bool IndexedAtOpen(const AVFormatContext* format)
{
    return format && format->iformat && strstr(format->iformat->name, "mp4") != nullptr;
}

int64_t PacketTime(const AVPacket* packet)
{
    return packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
}

} // namespace

void PlayerSession::startFollowing()
{
    bool network = false;
    const QByteArray url = ResolveInput(m_config.url, &network);
    if (network || !url.startsWith("file:") || url.startsWith("file://") || !m_seekable.load())
        return;
    m_followFile = QFile::decodeName(url.mid(5));
    m_followSize = QFileInfo(m_followFile).size();
    m_queuedMarks.assign(m_params.size(), QueuedMark());
    m_held = MakePacket();
    if (!m_held)
        m_followFile.clear();
}

void PlayerSession::noteQueued(const AVPacket* packet)
{
    const size_t i = size_t(packet->stream_index);
    if (i >= m_queuedMarks.size())
        return;
    QueuedMark& mark = m_queuedMarks[i];
    mark.pos = packet->pos;
    const int64_t ts = PacketTime(packet);
    if (ts != AV_NOPTS_VALUE)
        mark.ts = ts;
}

bool PlayerSession::queuedAlready(const AVPacket* packet)
{
    const size_t i = size_t(packet->stream_index);
    if (i >= m_queuedMarks.size() || !m_queuedMarks[i].skip)
        return false;
    QueuedMark& mark = m_queuedMarks[i];
    const int64_t ts = PacketTime(packet);
    // byte offsets are the file's own, the same in every reading of it
    bool before = false;
    if (packet->pos >= 0 && mark.pos >= 0)
        before = packet->pos < mark.pos || (packet->pos == mark.pos && (ts == AV_NOPTS_VALUE || ts <= mark.ts));
    else
        before = ts != AV_NOPTS_VALUE && mark.ts != INT64_MIN && ts <= mark.ts;
    if (!before)
        mark.skip = false; // past the last one queued: the rest of the stream is new
    return before;
}

bool PlayerSession::cutShort(const AVPacket* packet)
{
    // MP4 tells each sample's size in its index: a sample read short ends where the file did
    const AVFormatContext* format = m_input.format();
    if (!IndexedAtOpen(format) || packet->pos < 0 || packet->dts == AV_NOPTS_VALUE
        || unsigned(packet->stream_index) >= format->nb_streams)
        return false;
    AVStream* st = format->streams[packet->stream_index];
    const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, packet->dts, AVSEEK_FLAG_ANY | AVSEEK_FLAG_BACKWARD);
    return entry && entry->pos == packet->pos && entry->size > packet->size;
}

void PlayerSession::queueFollowed(PacketPtr& packet, int serial)
{
    if (queuedAlready(packet.get()) || cutShort(packet.get())) {
        av_packet_unref(packet.get());
        return;
    }
    if (m_holding)
        queuePacket(m_held, serial);
    av_packet_move_ref(m_held.get(), packet.get());
    m_holding = true;
}

bool PlayerSession::followWriter()
{
    // packets that carry no times are not read on from (their places are bytes read)
    if (!follows() || m_videoTimed == 0)
        return false;
    bool readsOn = false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // once the file is known to grow, the player holds its clock where the data ran out
        // meanwhile, as for a stream that waits for data
        m_reading = m_followChanged;
        {
            std::unique_lock<std::mutex> lock(m_seekMutex);
            if (m_seekRequested || m_gate.abort)
                break;
        }
        const QFileInfo info(m_followFile);
        if (!info.exists())
            break;
        const qint64 size = info.size();
        if (size != m_followSize) {
            // the packet held may have been cut short: it is read again
            av_packet_unref(m_held.get());
            m_holding = false;
            m_followSize = size;
            m_followChanged = true;
            // read on once the file reads (an MP4 fragment half written may not yet)
            if (readsOnFromQueued()) {
                readsOn = true;
                break;
            }
        } else if (info.lastModified().msecsTo(QDateTime::currentDateTime()) >= kWriterDoneMs
                   || (!m_followChanged && waited.elapsed() >= kUnchangedWaitMs)) {
            // its writer is done: the input ends here (a file that did not change since the
            // open, only written just before it, is waited for a little: a copy just made)
            break;
        }
        std::unique_lock<std::mutex> lock(m_seekMutex);
        m_demuxCond.wait_for(lock, std::chrono::milliseconds(kFollowPollMs),
                             [&] { return m_seekRequested || m_gate.abort.load(); });
    }
    m_reading = false;
    return readsOn;
}

bool PlayerSession::reopenInput()
{
    MediaInput::OpenOptions options;
    options.deadline = MediaInput::Deadline::OpenOnly;
    options.deadlineMs = m_config.openTimeoutMs;
    options.ioTimeoutUs = qint64(m_config.readTimeoutMs) * 1000;
    options.links = LocalLinks::MayNameNetwork;
    if (m_input.reopen(m_config.url, options) < 0)
        return false;
    const AVFormatContext* format = m_input.format();
    if (format->nb_streams != m_params.size())
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* st = format->streams[i];
        if (!m_params[i] || st->codecpar->codec_id != m_params[i]->codec_id
            || av_cmp_q(st->time_base, m_timeBases[i]) != 0)
            return false;
    }
    return true;
}

bool PlayerSession::readsOnFromQueued()
{
    if (IndexedAtOpen(m_input.format()) && !reopenInput())
        return false;
    AVFormatContext* format = m_input.format();
    // from the earliest of the packets queued last, every stream's later ones read again
    int64_t at = INT64_MAX;
    for (size_t i = 0; i < m_queuedMarks.size(); ++i) {
        QueuedMark& mark = m_queuedMarks[i];
        mark.skip = mark.pos >= 0 || mark.ts != INT64_MIN;
        if (mark.ts != INT64_MIN)
            at = qMin(at, av_rescale_q(mark.ts, m_timeBases[i], AV_TIME_BASE_Q));
    }
    if (at == INT64_MAX)
        at = int64_t(m_startTime * AV_TIME_BASE);
    m_input.deadline().start(m_config.readTimeoutMs);
    int r = avformat_seek_file(format, -1, INT64_MIN, at, at, 0);
    if (r < 0 && !m_gate.abort)
        r = av_seek_frame(format, -1, at, AVSEEK_FLAG_BACKWARD);
    m_input.deadline().clear();
    m_earlyReadResult = 0;
    return r >= 0;
}

void PlayerSession::refreshForSeek(double* target, bool toLastPicture)
{
    if (!follows())
        return;
    // what was held or queued belongs to the place left
    av_packet_unref(m_held.get());
    m_holding = false;
    for (QueuedMark& mark : m_queuedMarks)
        mark = QueuedMark();
    const qint64 size = QFileInfo(m_followFile).size();
    if (size != m_followSize) {
        m_followSize = size;
        m_followChanged = true;
        if (IndexedAtOpen(m_input.format()))
            reopenInput();
    }
    if (!toLastPicture || !m_followChanged || !m_hasVideo || m_gate.abort)
        return;
    // a place past what is written (or what is left of a file cut short) is the last picture's
    const qint64 last = KeyFrameReader::LastPictureMs(m_followFile, [this] { return m_gate.abort.load(); });
    if (last < 0)
        return;
    const AVStream* st = m_input.format()->streams[m_videoStream];
    const double videoStart = st->start_time != AV_NOPTS_VALUE ? double(st->start_time) * av_q2d(st->time_base) : 0;
    const double lastAt = double(last) / 1000.0 + videoStart - m_startTime;
    // the picture before the last: the last one read may be the one the writer is writing
    if (*target > lastAt - m_frameDuration)
        *target = qMax(0.0, lastAt - m_frameDuration);
}

} // namespace QtAV
