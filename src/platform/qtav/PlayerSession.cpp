#include "PlayerSession.h"

#include "AudioOutput.h"
#include "AudioResampler.h"
#include "DisplayMatrix.h"
#include "Filter.h"
#include "SafeInput.h"
#include "VideoRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <pthread.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/hwcontext.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

namespace QtAV {

namespace {

// Pictures whose packets lie this far (seconds) before a seek target cannot be the one shown
// at the target, whatever the reordering of the stream.
constexpr double kSkipMargin = 0.5;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool HasRenderNode()
{
    const QStringList nodes = QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System);
    return !nodes.isEmpty();
}

AVPixelFormat PickVaapi(AVCodecContext* ctx, const AVPixelFormat* formats)
{
    for (const AVPixelFormat* p = formats; *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == AV_PIX_FMT_VAAPI)
            return *p;
    }
    return avcodec_default_get_format(ctx, formats);
}

// The facts every stream kind has: codec names, index, bit rate, frame count, duration.
void FillStreamStatistics(const AVStream* s, int streamIndex, Statistics::Common* common)
{
    const AVCodecParameters* par = s->codecpar;
    const AVCodecDescriptor* desc = avcodec_descriptor_get(par->codec_id);
    common->available = true;
    common->codec = QString::fromUtf8(avcodec_get_name(par->codec_id));
    common->codec_long = desc && desc->long_name ? QString::fromUtf8(desc->long_name) : QString();
    common->stream_index = streamIndex;
    common->bit_rate = par->bit_rate;
    common->frames = s->nb_frames;
    common->duration = s->duration != AV_NOPTS_VALUE ? qint64(s->duration * av_q2d(s->time_base) * 1000.0) : 0;
}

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

// Names a session thread ("zv-..."), as tools and the tests see it (/proc/<pid>/task/*/comm).
void NameThread(std::thread& thread, const char* name)
{
    pthread_setname_np(thread.native_handle(), name);
}

QString MetaValue(AVDictionary* dict, const char* key)
{
    AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0);
    return e ? QString::fromUtf8(e->value) : QString();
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
    m_demuxThread = std::thread([this] { demuxLoop(); });
    NameThread(m_demuxThread, "zv-demux");
}

void PlayerSession::abort()
{
    m_abort = true;
    if (m_config.audioOutput)
        m_config.audioOutput->interrupt(); // a write waiting for room gives up
    m_packets.wakeAll();
    m_audioPackets.wakeAll();
    m_frames.wakeAll();
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_demuxCond.notify_all();
    }
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wakeCond.notify_all();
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

bool PlayerSession::leaveOpening()
{
    std::lock_guard<std::mutex> lock(m_openMutex);
    m_opening = false;
    return !m_detached;
}

void PlayerSession::seek(double seconds)
{
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        const int serial = m_serial.load() + 1;
        m_serial = serial;
        m_seekRequested = true;
        m_seekTarget = seconds;
        m_seekSerial = serial;
        m_clock->setHeld(true);
        m_clock->updateValue(seconds);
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
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wakeCond.notify_all();
}

FrameItem PlayerSession::takeFrame()
{
    std::lock_guard<std::mutex> lock(m_handMutex);
    FrameItem item = std::move(m_pending);
    m_pending = FrameItem();
    m_posted = false;
    return item;
}

int PlayerSession::interruptCallback(void* opaque)
{
    auto* self = static_cast<PlayerSession*>(opaque);
    if (self->m_abort.load())
        return 1;
    const qint64 deadline = self->m_deadlineNs.load();
    if (deadline != 0 && NowNs() > deadline) {
        self->m_timedOut = true;
        return 1;
    }
    return 0;
}

void PlayerSession::setDeadline(int ms)
{
    if (ms > 0)
        m_timedOut = false;
    m_deadlineNs = ms > 0 ? NowNs() + qint64(ms) * 1000000 : 0;
}

// A decoder context for the stream from the parameters copied at the open, not yet opened;
// null when it cannot be made.
CodecContextPtr PlayerSession::makeDecoder(int streamIndex) const
{
    const AVCodecParameters* par = m_params[size_t(streamIndex)].get();
    const AVCodec* codec = par ? avcodec_find_decoder(par->codec_id) : nullptr;
    if (!codec)
        return nullptr;
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), par) < 0)
        return nullptr;
    ctx->pkt_timebase = m_timeBases[size_t(streamIndex)];
    return ctx;
}

bool PlayerSession::openVideoDecoder(int streamIndex, QString* decoderName)
{
    auto openWith = [&](bool hardware) -> bool {
        CodecContextPtr ctx = makeDecoder(streamIndex);
        if (!ctx)
            return false;
        if (hardware) {
            if (!m_hwDevice) {
                AVBufferRef* device = nullptr;
                if (av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) < 0)
                    return false;
                m_hwDevice.reset(device);
            }
            ctx->hw_device_ctx = av_buffer_ref(m_hwDevice.get());
            ctx->get_format = PickVaapi;
        } else {
            ctx->thread_count = 0; // one per core
            ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        }
        if (avcodec_open2(ctx.get(), ctx->codec, nullptr) < 0)
            return false;
        m_videoDecoder.setContext(std::move(ctx));
        return true;
    };
    QStringList order = m_config.decoderPriority;
    order << QStringLiteral("FFmpeg");
    for (const QString& name : order) {
        if (name.compare(QLatin1String("VAAPI"), Qt::CaseInsensitive) == 0) {
            if (HasRenderNode() && openWith(true)) {
                *decoderName = QStringLiteral("VAAPI");
                return true;
            }
        } else if (name.compare(QLatin1String("FFmpeg"), Qt::CaseInsensitive) == 0) {
            if (openWith(false)) {
                *decoderName = QStringLiteral("FFmpeg");
                return true;
            }
            return false;
        }
    }
    return false;
}

bool PlayerSession::open(AVError* error, Statistics* stats, QVariantList* audioTracks)
{
    // the same opener as the probes: local names through the file protocol (no part of a name
    // is taken for another protocol or its options), network media through network protocols
    // only, with certificate checks and time-outs on every connection; unlike a probe, a local
    // playlist or stream link played may name network locations
    bool network = false;
    const QByteArray input = ResolveInput(m_config.url, &network);
    setDeadline(m_config.openTimeoutMs);
    AVFormatContext* opened = nullptr;
    int r = OpenSafeInput(input, network, &PlayerSession::interruptCallback, this, &opened,
                          qint64(m_config.readTimeoutMs) * 1000, LocalLinks::MayNameNetwork);
    if (r < 0) {
        setDeadline(0);
        *error = m_timedOut ? AVError(AVError::TimeoutError, r) : AVError(AVError::OpenError, r);
        return false;
    }
    m_format.reset(opened);
    r = avformat_find_stream_info(m_format.get(), nullptr);
    setDeadline(0);
    if (!leaveOpening() || m_abort)
        return false;
    if (r < 0) {
        *error = m_timedOut ? AVError(AVError::TimeoutError, r) : AVError(AVError::FormatError, r);
        return false;
    }

    m_startTime = m_format->start_time != AV_NOPTS_VALUE ? double(m_format->start_time) / AV_TIME_BASE : 0.0;
    m_duration = m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0
        ? double(m_format->duration) / AV_TIME_BASE
        : 0.0;
    m_seekable = m_format->pb ? (m_format->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0
                              : (m_format->iformat->flags & AVFMT_NOFILE) != 0 && m_duration > 0;

    // streams: the best video stream that is not a cover picture, and every audio stream
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        CodecParametersPtr copy(avcodec_parameters_alloc());
        if (copy && avcodec_parameters_copy(copy.get(), m_format->streams[i]->codecpar) < 0)
            copy.reset();
        m_params.push_back(std::move(copy));
        m_timeBases.push_back(m_format->streams[i]->time_base);
    }
    int best = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    auto usableVideo = [this](int i) {
        const AVStream* s = m_format->streams[i];
        return s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC)
            && s->codecpar->width > 0 && s->codecpar->height > 0;
    };
    int videoIndex = best >= 0 && usableVideo(best) ? best : -1;
    QList<int> audioIndexes;
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const AVCodecParameters* par = m_format->streams[i]->codecpar;
        if (videoIndex < 0 && usableVideo(int(i)))
            videoIndex = int(i);
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->codec_id != AV_CODEC_ID_NONE
            && avcodec_find_decoder(par->codec_id) && m_params[i])
            audioIndexes << int(i);
    }

    QString decoderName;
    if (videoIndex >= 0 && m_params[size_t(videoIndex)] && openVideoDecoder(videoIndex, &decoderName)) {
        m_videoStream = videoIndex;
        m_hasVideo = true;
    }
    m_audioIndexes = audioIndexes;
    if (!audioIndexes.isEmpty() && m_config.audioOutput) {
        const int n = qBound(0, m_config.audioStream, int(audioIndexes.size()) - 1);
        if (openAudioDecoder(audioIndexes[n])) {
            m_hasAudio = true;
            m_audioStream = audioIndexes[n];
            AudioOutput* out = m_config.audioOutput;
            const AVCodecContext* audio = m_audioDecoder.context();
            out->setAudioFormat(out->preferredFormat(audio->sample_rate, audio->ch_layout.nb_channels));
            out->open();
        }
    }
    if (m_clock->isClockAuto())
        m_clock->setClockType(m_hasAudio && m_config.audioOutput->isOpen() ? AVClock::AudioClock
                                                                           : AVClock::ExternalClock);
    if (!m_hasVideo && !m_hasAudio) {
        *error = videoIndex >= 0 ? AVError(AVError::OpenCodecError, AVERROR_DECODER_NOT_FOUND)
                                 : AVError(AVError::NoStreamError, AVERROR_STREAM_NOT_FOUND);
        return false;
    }

    Statistics& st = *stats;
    st.url = m_config.url;
    st.format = QString::fromUtf8(m_format->iformat->name);
    st.bit_rate = m_format->bit_rate;
    st.start_time = qint64(m_startTime * 1000.0);
    st.duration = qint64(m_duration * 1000.0);
    st.file_size = m_format->pb ? qMax<qint64>(0, avio_size(m_format->pb)) : 0;
    if (m_hasVideo) {
        AVStream* s = m_format->streams[m_videoStream];
        const AVCodecParameters* par = s->codecpar;
        const AVRational rate = av_guess_frame_rate(m_format.get(), s, nullptr);
        FillStreamStatistics(s, m_videoStream, &st.video);
        st.video.decoder = decoderName;
        st.video.frame_rate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
        m_rotation = StreamRotation(s);
        const QSize shown = TurnedSize(QSize(par->width, par->height), m_rotation);
        st.video_only.width = shown.width();
        st.video_only.height = shown.height();
        st.video_only.rotation = m_rotation;
        const char* pix = av_get_pix_fmt_name(AVPixelFormat(par->format));
        st.video_only.pixel_format = pix ? QString::fromLatin1(pix) : QString();
        st.video_only.sample_aspect_ratio =
            par->sample_aspect_ratio.num > 0 && par->sample_aspect_ratio.den > 0 ? av_q2d(par->sample_aspect_ratio) : 1.0;
        if (st.video.frame_rate > 0)
            m_frameDuration = 1.0 / st.video.frame_rate;
    }
    for (int n = 0; n < audioIndexes.size(); ++n) {
        AVStream* s = m_format->streams[audioIndexes[n]];
        QVariantMap track;
        track.insert(QStringLiteral("id"), n);
        track.insert(QStringLiteral("index"), audioIndexes[n]);
        track.insert(QStringLiteral("codec"), QString::fromUtf8(avcodec_get_name(s->codecpar->codec_id)));
        track.insert(QStringLiteral("title"), MetaValue(s->metadata, "title"));
        track.insert(QStringLiteral("language"), MetaValue(s->metadata, "language"));
        audioTracks->append(track);
    }
    for (int index : qAsConst(audioIndexes)) {
        Statistics facts;
        fillAudioStatistics(index, &facts);
        m_audioStats << facts;
    }
    if (!audioIndexes.isEmpty()) {
        const int n = qBound(0, m_config.audioStream, int(audioIndexes.size()) - 1);
        st.audio = m_audioStats[n].audio;
        st.audio_only = m_audioStats[n].audio_only;
    }
    return true;
}

void PlayerSession::fillAudioStatistics(int streamIndex, Statistics* stats) const
{
    Statistics& st = *stats;
    const AVStream* s = m_format->streams[streamIndex];
    const AVCodecParameters* par = s->codecpar;
    FillStreamStatistics(s, streamIndex, &st.audio);
    st.audio.decoder = avcodec_find_decoder(par->codec_id) ? QStringLiteral("FFmpeg") : QString();
    st.audio_only.channels = par->ch_layout.nb_channels;
    st.audio_only.sample_rate = par->sample_rate;
    const char* sf = av_get_sample_fmt_name(AVSampleFormat(par->format));
    st.audio_only.sample_format = sf ? QString::fromLatin1(sf) : QString();
    char layout[128] = {0};
    if (av_channel_layout_describe(&par->ch_layout, layout, sizeof(layout)) > 0)
        st.audio_only.channel_layout = QString::fromUtf8(layout);
}

bool PlayerSession::openAudioDecoder(int streamIndex)
{
    m_audioDecoder.setContext(nullptr);
    m_audioDecoderStream = -1;
    CodecContextPtr ctx = makeDecoder(streamIndex);
    if (!ctx || avcodec_open2(ctx.get(), ctx->codec, nullptr) < 0)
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
            && m_endReportedSerial != serial && serial == m_serial.load()) {
            m_endReportedSerial = serial;
            report = true;
        }
    }
    if (report && !m_abort)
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
    if (!opened) {
        if (!m_abort && m_cb.openFailed)
            m_cb.openFailed(error);
        return;
    }
    if (m_abort)
        return;
    m_cb.opened(stats, audioTracks);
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

    PacketPtr packet = MakePacket();
    bool eof = false;
    int demuxSerial = 0;
    while (!m_abort) {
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
            const int64_t ts = int64_t((target + m_startTime) * AV_TIME_BASE);
            setDeadline(m_config.readTimeoutMs);
            int r = avformat_seek_file(m_format.get(), -1, INT64_MIN, ts, ts, 0);
            if (r < 0 && !m_abort)
                r = av_seek_frame(m_format.get(), -1, ts, AVSEEK_FLAG_BACKWARD);
            setDeadline(0);
            m_packets.clear();
            eof = false;
            if (m_hasAudio) {
                m_audioPackets.clear();
                m_audioPackets.push(FlushItem(demuxSerial, target, m_audioStream.load()));
            }
            if (m_hasVideo) {
                m_packets.push(FlushItem(demuxSerial, target));
            } else {
                release(demuxSerial);
            }
            continue;
        }
        if (eof || queuesFull()) {
            // until a seek, the abort, or (before the end) room in the queues: the decoders'
            // pops tell while this thread waits for room
            std::unique_lock<std::mutex> lock(m_seekMutex);
            m_demuxWaitsForRoom = !eof;
            m_demuxCond.wait(lock, [&] { return m_seekRequested || m_abort || (!eof && !queuesFull()); });
            m_demuxWaitsForRoom = false;
            continue;
        }
        setDeadline(m_config.readTimeoutMs);
        const int r = av_read_frame(m_format.get(), packet.get());
        setDeadline(0);
        if (r < 0) {
            if (m_abort)
                break;
            if (m_timedOut) {
                m_cb.playError(AVError(AVError::TimeoutError, r));
                break;
            }
            const int ioError = m_format->pb ? m_format->pb->error : 0;
            if (ioError < 0 && ioError != AVERROR_EOF) {
                // a broken connection or a server that stopped sending
                m_cb.playError(ioError == AVERROR(ETIMEDOUT) ? AVError(AVError::TimeoutError, ioError)
                                                             : AVError(AVError::ReadError, ioError));
                break;
            }
            // the end, or data FFmpeg cannot read past: play what was read
            eof = true;
            PacketQueue::Item end;
            end.kind = PacketQueue::End;
            end.serial = demuxSerial;
            if (m_hasVideo)
                m_packets.push(std::move(end));
            if (m_hasAudio) {
                PacketQueue::Item audioEnd;
                audioEnd.kind = PacketQueue::End;
                audioEnd.serial = demuxSerial;
                m_audioPackets.push(std::move(audioEnd));
            }
            continue;
        }
        PacketQueue* queue = nullptr;
        if (packet->stream_index == m_videoStream)
            queue = &m_packets;
        else if (m_hasAudio && packet->stream_index == m_audioStream.load())
            queue = &m_audioPackets;
        if (!queue) {
            av_packet_unref(packet.get());
            continue;
        }
        PacketQueue::Item item;
        item.packet = MakePacket();
        av_packet_move_ref(item.packet.get(), packet.get());
        item.serial = demuxSerial;
        if (item.packet->duration > 0)
            item.seconds = double(item.packet->duration) * av_q2d(m_timeBases[size_t(item.packet->stream_index)]);
        queue->push(std::move(item));
    }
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

bool PlayerSession::sendFrame(FrameItem item)
{
    const int serial = item.serial;
    return m_frames.push(std::move(item), [this, serial] { return m_abort.load() || serial != m_serial.load(); });
}

// Frame threads and reordering hold a decoder's first picture back until several packets are
// in. The first key frame is decoded here alone, by a decoder without that delay, and sent at
// once as the picture that starts the clock; the main decoder meanwhile starts from the same
// packet. Returns the picture's time, -1 when none was sent (a hardware decoder, no key frame
// first, a seek or stop first).
double PlayerSession::showLeadPicture()
{
    if (m_hwDevice)
        return -1;
    PacketPtr packet;
    if (!m_packets.peekData(&packet, 0, m_abort) || !(packet->flags & AV_PKT_FLAG_KEY))
        return -1;
    CodecContextPtr ctx = makeDecoder(m_videoStream);
    if (!ctx)
        return -1;
    ctx->thread_count = 1; // no frame threads (their delay), nor threads to start for one picture
    FramePtr frame = MakeFrame();
    if (!frame || avcodec_open2(ctx.get(), ctx->codec, nullptr) < 0 || avcodec_send_packet(ctx.get(), packet.get()) < 0)
        return -1;
    int r = avcodec_receive_frame(ctx.get(), frame.get());
    if (r == AVERROR(EAGAIN) && avcodec_send_packet(ctx.get(), nullptr) >= 0)
        r = avcodec_receive_frame(ctx.get(), frame.get()); // a decoder that reorders gives it at the end
    if (r < 0 || m_abort || m_serial.load() != 0)
        return -1;
    const AVRational tb = m_timeBases[size_t(m_videoStream)];
    const int64_t ts = frame->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE)
        return -1;
    const double pts = double(ts) * av_q2d(tb) - m_startTime;
    VideoFrame vf(frame.get(), pts, m_frameDuration);
    vf.setRotation(FrameRotation(frame.get(), m_rotation));
    processFilters(vf);
    FrameItem out;
    out.frame = vf;
    out.serial = 0;
    out.seekFrame = true;
    return sendFrame(std::move(out)) ? pts : -1;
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
        const Decoder::Result result = decoder.next(frame.get());
        if (result == Decoder::Aborted)
            break;
        if (result == Decoder::Flushed) {
            serial = decoder.serial();
            target = decoder.target();
            wantSeekFrame = true;
            lastSkipped = VideoFrame();
            leadPts = -1;
            continue;
        }
        if (result == Decoder::Ended) {
            if (serial != m_serial.load())
                continue;
            if (wantSeekFrame && lastSkipped.isValid()) {
                // sought past the last picture: show the last one
                processFilters(lastSkipped);
                FrameItem out;
                out.frame = lastSkipped;
                out.serial = serial;
                out.seekFrame = true;
                wantSeekFrame = false;
                lastSkipped = VideoFrame();
                if (!sendFrame(std::move(out)))
                    continue;
            }
            target = -1;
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
            continue;
        }
        target = -1;
        lastSkipped = VideoFrame();
        processFilters(vf);
        FrameItem out;
        out.frame = vf;
        out.serial = serial;
        out.seekFrame = wantSeekFrame;
        wantSeekFrame = false;
        sendFrame(std::move(out)); // a newer seek drops it; the decoder then skips to the flush
    }
}

bool PlayerSession::waitUntil(double mediaTime, int serial)
{
    while (!m_abort && serial == m_serial.load()) {
        if (!m_clock->isRunning()) {
            // paused or held: nothing to time until a resume, seek or release says so
            if (!waitWhileStill(serial))
                break;
            continue;
        }
        const double ahead = mediaTime - m_clock->value();
        if (ahead <= 0.001)
            return true;
        const double waitSeconds = qMin(0.02, ahead / qMax(0.01, m_clock->speed()));
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        if (m_abort || serial != m_serial.load())
            break;
        m_wakeCond.wait_for(lock, std::chrono::microseconds(qMax<qint64>(500, qint64(waitSeconds * 1e6))));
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

// Has the renderer set up its conversion (contexts, tables, buffers) for the stream's pictures
// with a blank picture of their size and format, while the first real one is being decoded.
void PlayerSession::warmUpPreparer()
{
    const AVCodecParameters* par = m_params[size_t(m_videoStream)].get();
    if (!par || par->width <= 0 || par->height <= 0 || par->format < 0 || m_hwDevice)
        return;
    FramePtr blank = MakeFrame();
    if (!blank)
        return;
    blank->width = par->width;
    blank->height = par->height;
    blank->format = par->format;
    blank->sample_aspect_ratio = par->sample_aspect_ratio;
    blank->color_range = par->color_range;
    blank->colorspace = par->color_space;
    if (av_frame_get_buffer(blank.get(), 0) < 0)
        return;
    VideoFrame frame(blank.get(), 0, 0);
    frame.setRotation(m_rotation);
    prepare(frame);
}

void PlayerSession::presentLoop()
{
    int shownSerial = -1;
    double shownEnd = 0;
    warmUpPreparer();
    while (!m_abort) {
        FrameItem item;
        if (!m_frames.pop(&item, m_abort))
            continue;
        if (item.serial != m_serial.load())
            continue;
        if (item.end) {
            if (shownSerial == item.serial) {
                if (!waitUntil(shownEnd, item.serial))
                    continue;
            } else {
                release(item.serial);
            }
            if (!m_abort && item.serial == m_serial.load())
                markEnded(VideoEnd, item.serial);
            continue;
        }
        const double pts = item.frame.timestamp();
        // too late and more pictures waiting: skip this one to catch up (before it costs a
        // conversion)
        auto late = [&] {
            return m_clock->isRunning() && m_clock->value() > pts + item.frame.duration() + 0.1
                && !m_frames.isEmpty();
        };
        if (!item.seekFrame && late())
            continue;
        // converted and scaled for the renderer here, while the picture waits for its time, so
        // that the window's thread only draws
        prepare(item.frame);
        if (item.seekFrame) {
            {
                std::lock_guard<std::mutex> lock(m_seekMutex);
                if (item.serial != m_serial.load())
                    continue;
                if (m_clock->value() < pts)
                    m_clock->updateValue(pts); // the first picture comes after the container start
            }
            handOver(item);
            release(item.serial);
        } else {
            if (!waitUntil(pts, item.serial) || late())
                continue;
            handOver(item);
        }
        shownSerial = item.serial;
        shownEnd = pts + item.frame.duration();
    }
}

// ---------------------------------------------------------------- sound

bool PlayerSession::waitWhileStill(int serial)
{
    // Every change of what is checked here is followed by wake() (pause, speed, seek, abort,
    // release), which takes m_wakeMutex: checked under it, no change is missed.
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_wakeCond.wait(lock, [&] { return m_abort || serial != m_serial.load() || m_clock->isRunning(); });
    return !m_abort && serial == m_serial.load();
}

void PlayerSession::release(int serial)
{
    {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        if (serial >= 0 && serial != m_serial.load())
            return;
        m_clock->setHeld(false);
    }
    wake();
}

// Decodes the audio stream, runs the audio filters, converts for the output and writes it.
// With the audio clock the output's heard time drives the clock; with the external clock the
// sound follows the clock: it waits when early and drops what comes too late.
void PlayerSession::audioLoop()
{
    AudioOutput* out = m_config.audioOutput;
    FramePtr frame = MakeFrame();
    AudioResampler resampler;
    int serial = 0;
    double target = -1;
    double nextPts = 0;
    // media time of the filters' output: anchor + samples out since then x tempo
    double anchor = -1;
    double anchorTempo = 1.0;
    qint64 samplesOut = 0;
    int samplesRate = 0;

    auto stale = [this, &serial] { return m_abort.load() || serial != m_serial.load(); };

    auto resetChain = [&] {
        if (m_config.audioFilters) {
            std::lock_guard<std::mutex> lock(m_config.audioFilters->mutex);
            for (AudioFilter* f : m_config.audioFilters->filters)
                f->reset();
        }
        resampler.reset();
        anchor = -1;
    };

    // writes one decoded frame; false when the serial went stale
    auto play = [&](const AVFrame* decoded, double pts) -> bool {
        if (!waitWhileStill(serial))
            return false;
        QList<AudioFilter::FramePtr> frames;
        double tempo = 1.0;
        {
            std::unique_lock<std::mutex> lock;
            if (m_config.audioFilters)
                lock = std::unique_lock<std::mutex>(m_config.audioFilters->mutex);
            frames << AudioFilter::FramePtr(av_frame_clone(decoded), [](AVFrame* f) { av_frame_free(&f); });
            if (m_config.audioFilters) {
                for (AudioFilter* f : m_config.audioFilters->filters) {
                    if (!f->isEnabled())
                        continue;
                    QList<AudioFilter::FramePtr> next;
                    for (const auto& fr : qAsConst(frames))
                        next += f->process(fr.get());
                    frames = next;
                    tempo *= f->tempo();
                }
            }
        }
        if (anchor < 0 || std::fabs(tempo - anchorTempo) > 1e-6) {
            anchor = pts;
            anchorTempo = tempo;
            samplesOut = 0;
        }
        const bool withFilter = m_config.audioFilters && m_config.audioFilters->speedWithFilter.load();
        const double rateSpeed = withFilter ? 1.0 : m_clock->speed();
        resampler.setSpeed(rateSpeed);
        const AudioFormat format = out->audioFormat();
        resampler.setOutputFormat(format);
        for (const auto& fr : qAsConst(frames)) {
            if (!fr || fr->nb_samples <= 0 || fr->sample_rate <= 0)
                continue;
            if (fr->sample_rate != samplesRate) {
                if (samplesRate > 0)
                    anchor += double(samplesOut) / samplesRate * tempo;
                samplesOut = 0;
                samplesRate = fr->sample_rate;
            }
            const double at = anchor + double(samplesOut) / samplesRate * tempo;
            samplesOut += fr->nb_samples;
            const QByteArray bytes = resampler.convert(fr.get());
            if (bytes.isEmpty())
                continue;
            const double mediaPerSecond = tempo * rateSpeed;
            // the sound drives the clock only while it runs at the clock's speed (a speed
            // without a matching tempo chain leaves the pictures on the clock)
            const bool driveClock = m_clock->clockType() == AVClock::AudioClock
                && std::fabs(mediaPerSecond - m_clock->speed()) < 0.01;
            if (!driveClock) {
                // follow the clock: wait while early, drop what is late
                for (;;) {
                    if (stale())
                        return false;
                    if (!m_clock->isRunning()) {
                        if (!waitWhileStill(serial))
                            return false;
                        continue;
                    }
                    const double heardAt = m_clock->value() + double(out->latencyUs()) / 1e6 * mediaPerSecond;
                    const double ahead = at - heardAt;
                    if (ahead <= 0.02)
                        break;
                    std::unique_lock<std::mutex> lock(m_wakeMutex);
                    m_wakeCond.wait_for(lock, std::chrono::microseconds(
                                                  qint64(qMin(0.02, ahead / qMax(0.1, m_clock->speed())) * 1e6)));
                }
                const double late = m_clock->value() - (at + double(fr->nb_samples) / samplesRate * tempo);
                if (late > 0.1)
                    continue;
            }
            if (!out->write(bytes, at, mediaPerSecond)) {
                if (stale())
                    return false;
                continue; // flushed or reopened: go on with the next samples
            }
            if (driveClock && m_clock->isRunning()) {
                const double heard = out->timestamp();
                if (heard >= 0 && std::fabs(m_clock->value() - heard) > 0.01) {
                    std::lock_guard<std::mutex> lock(m_seekMutex);
                    if (serial == m_serial.load() && m_clock->isRunning())
                        m_clock->updateValue(heard);
                }
            }
        }
        return true;
    };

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
            out->flush();
            resetChain();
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
            const AVFrame* use = frame.get();
            double at = pts;
            FramePtr trimmed;
            if (target > pts && frame->sample_rate > 0) {
                // the seek target falls inside this frame: start exactly there
                const int skip = int((target - pts) * frame->sample_rate);
                if (skip > 0 && skip < frame->nb_samples) {
                    trimmed = MakeFrame();
                    trimmed->format = frame->format;
                    trimmed->sample_rate = frame->sample_rate;
                    trimmed->nb_samples = frame->nb_samples - skip;
                    if (av_channel_layout_copy(&trimmed->ch_layout, &frame->ch_layout) >= 0
                        && av_frame_get_buffer(trimmed.get(), 0) >= 0
                        && av_samples_copy(trimmed->extended_data, frame->extended_data, 0, skip,
                                           trimmed->nb_samples, frame->ch_layout.nb_channels,
                                           AVSampleFormat(frame->format)) >= 0) {
                        use = trimmed.get();
                        at = pts + double(skip) / frame->sample_rate;
                    }
                }
            }
            target = -1;
            play(use, at); // false when a newer seek came: the decoder then skips to its flush
            av_frame_unref(frame.get());
            continue;
        }
        // Ended
        if (stale())
            continue;
        // the last samples are written: the end comes when they have been heard (bounded by
        // the time they take to play, should the output report a latency that never drains)
        const qint64 drainUs = out->latencyUs() + 300000;
        qint64 waitedUs = 0;
        while (!stale() && waitedUs < drainUs) {
            if (!m_clock->isRunning()) {
                if (!waitWhileStill(serial))
                    break;
                continue;
            }
            const qint64 latency = out->latencyUs();
            if (latency <= 0 || out->timestamp() < 0)
                break;
            const qint64 step = qBound<qint64>(1000, latency, 20000);
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wakeCond.wait_for(lock, std::chrono::microseconds(step));
            waitedUs += step;
        }
        if (!stale())
            markEnded(AudioEnd, serial);
    }
}

} // namespace QtAV
