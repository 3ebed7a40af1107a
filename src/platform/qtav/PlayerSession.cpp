#include "PlayerSession.h"

#include "AudioOutput.h"
#include "AudioResampler.h"
#include "DisplayMatrix.h"
#include "Filter.h"
#include "SafeInput.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cmath>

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

constexpr size_t kMaxPackets = 400;
constexpr qint64 kMaxPacketBytes = 24 * 1024 * 1024;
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

// A decoder context for the stream, not yet opened; nullptr when it cannot be made.
AVCodecContext* AllocDecoder(const AVCodec* codec, const AVStream* stream)
{
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx)
        return nullptr;
    if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    ctx->pkt_timebase = stream->time_base;
    return ctx;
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

QString MetaValue(AVDictionary* dict, const char* key)
{
    AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0);
    return e ? QString::fromUtf8(e->value) : QString();
}

} // namespace

// ---------------------------------------------------------------- PacketQueue

PacketQueue::~PacketQueue()
{
    clear();
}

void PacketQueue::push(Item item)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (item.kind == Data && item.packet)
        m_bytes += item.packet->size;
    m_items.push_back(item);
    m_cond.notify_all();
}

bool PacketQueue::pop(Item* item, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_items.empty())
        m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    if (m_items.empty())
        return false;
    *item = m_items.front();
    m_items.pop_front();
    if (item->kind == Data && item->packet)
        m_bytes -= item->packet->size;
    return true;
}

void PacketQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Item& i : m_items) {
        if (i.packet)
            av_packet_free(&i.packet);
    }
    m_items.clear();
    m_bytes = 0;
}

qint64 PacketQueue::bytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

bool PacketQueue::isFull() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size() >= kMaxPackets || m_bytes >= kMaxPacketBytes;
}

void PacketQueue::wakeAll()
{
    m_cond.notify_all();
}

// ---------------------------------------------------------------- FrameQueue

bool FrameQueue::push(FrameItem item, const std::function<bool()>& stale)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_items.size() >= m_capacity) {
        if (stale())
            return false;
        m_cond.wait_for(lock, std::chrono::milliseconds(10));
    }
    if (stale())
        return false;
    m_items.push_back(std::move(item));
    m_cond.notify_all();
    return true;
}

bool FrameQueue::pop(FrameItem* item, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_items.empty())
        m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    if (m_items.empty())
        return false;
    *item = std::move(m_items.front());
    m_items.pop_front();
    m_cond.notify_all();
    return true;
}

bool FrameQueue::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.empty();
}

void FrameQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    m_cond.notify_all();
}

void FrameQueue::wakeAll()
{
    m_cond.notify_all();
}

// ---------------------------------------------------------------- PlayerSession

PlayerSession::PlayerSession(const SessionConfig& config, AVClock* clock,
                             std::shared_ptr<FilterChain> filters, SessionCallbacks callbacks)
    : m_config(config)
    , m_clock(clock)
    , m_filters(std::move(filters))
    , m_cb(std::move(callbacks))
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
    if (m_video)
        avcodec_free_context(&m_video);
    if (m_audio)
        avcodec_free_context(&m_audio);
    if (m_hwDevice)
        av_buffer_unref(&m_hwDevice);
    if (m_format)
        avformat_close_input(&m_format);
}

void PlayerSession::start()
{
    m_demuxThread = std::thread([this] { demuxLoop(); });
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

bool PlayerSession::openVideoDecoder(int streamIndex, QString* decoderName)
{
    AVStream* stream = m_format->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    auto openWith = [&](bool hardware) -> bool {
        AVCodecContext* ctx = AllocDecoder(codec, stream);
        if (!ctx)
            return false;
        if (hardware) {
            if (!m_hwDevice
                && av_hwdevice_ctx_create(&m_hwDevice, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) < 0) {
                m_hwDevice = nullptr;
                avcodec_free_context(&ctx);
                return false;
            }
            ctx->hw_device_ctx = av_buffer_ref(m_hwDevice);
            ctx->get_format = PickVaapi;
        } else {
            ctx->thread_count = 0; // one per core
            ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        }
        if (avcodec_open2(ctx, codec, nullptr) < 0) {
            avcodec_free_context(&ctx);
            return false;
        }
        m_video = ctx;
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
    QString target = m_config.url;
    const QUrl url(target);
    bool network = false;
    if (QFileInfo::exists(target)) {
        // a local file, whatever its name looks like
    } else if (url.isLocalFile()) {
        target = url.toLocalFile();
    } else if (!url.scheme().isEmpty() && url.scheme().size() > 1) {
        network = true; // one-letter schemes are drive letters, not protocols
    }

    m_format = avformat_alloc_context();
    if (!m_format) {
        *error = AVError(AVError::OpenError, AVERROR(ENOMEM));
        return false;
    }
    m_format->interrupt_callback.callback = &PlayerSession::interruptCallback;
    m_format->interrupt_callback.opaque = this;

    AVDictionary* options = nullptr;
    if (network) {
        // also the connections the demuxer opens itself (playlist segments, keys)
        m_format->io_open = CheckedIoOpen;
        AddConnectionOptions(&options, qint64(m_config.readTimeoutMs) * 1000);
    }
    // local names go through the file protocol, so that no part of a name is taken for another
    // protocol or its options
    const QByteArray input = network ? target.toUtf8() : QByteArray("file:") + QFile::encodeName(target);
    setDeadline(m_config.openTimeoutMs);
    int r = avformat_open_input(&m_format, input.constData(), nullptr, &options);
    av_dict_free(&options);
    if (r < 0) {
        setDeadline(0);
        m_format = nullptr; // freed by FFmpeg on failure
        *error = m_timedOut ? AVError(AVError::TimeoutError, r) : AVError(AVError::OpenError, r);
        return false;
    }
    r = avformat_find_stream_info(m_format, nullptr);
    setDeadline(0);
    if (m_abort)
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
    int best = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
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
            && avcodec_find_decoder(par->codec_id))
            audioIndexes << int(i);
    }

    QString decoderName;
    if (videoIndex >= 0 && openVideoDecoder(videoIndex, &decoderName)) {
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
            out->setAudioFormat(out->preferredFormat(m_audio->sample_rate, m_audio->ch_layout.nb_channels));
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
        const AVRational rate = av_guess_frame_rate(m_format, s, nullptr);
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
    if (!audioIndexes.isEmpty()) {
        const int n = qBound(0, m_config.audioStream, int(audioIndexes.size()) - 1);
        fillAudioStatistics(audioIndexes[n], &st);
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
    if (m_audio)
        avcodec_free_context(&m_audio);
    m_audioDecoderStream = -1;
    AVStream* stream = m_format->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    AVCodecContext* ctx = AllocDecoder(codec, stream);
    if (!ctx)
        return false;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return false;
    }
    m_audio = ctx;
    m_audioDecoderStream = streamIndex;
    return true;
}

bool PlayerSession::setAudioStream(int number, Statistics* stats)
{
    if (!m_format || number < 0 || number >= m_audioIndexes.size() || !m_hasAudio)
        return false;
    m_audioStream = m_audioIndexes[number];
    fillAudioStatistics(m_audioIndexes[number], stats);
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
    if (!open(&error, &stats, &audioTracks)) {
        if (!m_abort && m_cb.openFailed)
            m_cb.openFailed(error);
        return;
    }
    if (m_abort)
        return;
    m_cb.opened(stats, audioTracks);
    if (m_hasAudio)
        m_audioThread = std::thread([this] { audioLoop(); });
    if (m_hasVideo) {
        m_videoThread = std::thread([this] { videoLoop(); });
        m_presentThread = std::thread([this] { presentLoop(); });
    } else {
        std::lock_guard<std::mutex> lock(m_seekMutex);
        m_clock->setHeld(false);
    }

    AVPacket* packet = av_packet_alloc();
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
            int r = avformat_seek_file(m_format, -1, INT64_MIN, ts, ts, 0);
            if (r < 0 && !m_abort)
                r = av_seek_frame(m_format, -1, ts, AVSEEK_FLAG_BACKWARD);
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
                std::lock_guard<std::mutex> lock(m_seekMutex);
                if (demuxSerial == m_serial.load())
                    m_clock->setHeld(false);
            }
            continue;
        }
        if (eof || queuesFull()) {
            std::unique_lock<std::mutex> lock(m_seekMutex);
            if (!m_seekRequested && !m_abort)
                m_demuxCond.wait_for(lock, std::chrono::milliseconds(10));
            continue;
        }
        setDeadline(m_config.readTimeoutMs);
        const int r = av_read_frame(m_format, packet);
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
                m_packets.push(end);
            if (m_hasAudio)
                m_audioPackets.push(end);
            continue;
        }
        PacketQueue* queue = nullptr;
        if (packet->stream_index == m_videoStream)
            queue = &m_packets;
        else if (m_hasAudio && packet->stream_index == m_audioStream.load())
            queue = &m_audioPackets;
        if (!queue) {
            av_packet_unref(packet);
            continue;
        }
        PacketQueue::Item item;
        item.packet = av_packet_alloc();
        av_packet_move_ref(item.packet, packet);
        item.serial = demuxSerial;
        queue->push(item);
    }
    av_packet_free(&packet);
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

void PlayerSession::videoLoop()
{
    AVFrame* frame = av_frame_alloc();
    AVFrame* download = av_frame_alloc();
    const AVRational tb = m_format->streams[m_videoStream]->time_base;
    int serial = 0;
    double target = -1;
    bool wantSeekFrame = true;
    double nextPts = 0;
    VideoFrame lastSkipped;
    while (!m_abort) {
        PacketQueue::Item item;
        if (!m_packets.pop(&item, 20))
            continue;
        if (item.kind == PacketQueue::Flush) {
            avcodec_flush_buffers(m_video);
            serial = item.serial;
            target = item.target;
            wantSeekFrame = true;
            lastSkipped = VideoFrame();
            continue;
        }
        if (item.serial != serial || serial != m_serial.load()) {
            if (item.packet)
                av_packet_free(&item.packet);
            continue;
        }
        if (item.packet) {
            // On the way to a seek target, pictures that nothing refers to and that lie well
            // before the target need not be decoded at all. With its display time known, a
            // picture that ends a frame or more before the target would be dropped after
            // decoding anyway; decoding times run ahead of display by the reordering, so a
            // packet with only those keeps the wide margin.
            const bool hasPts = item.packet->pts != AV_NOPTS_VALUE;
            const int64_t pts = hasPts ? item.packet->pts : item.packet->dts;
            const double margin = hasPts ? qMin(kSkipMargin, 2 * m_frameDuration + 0.01) : kSkipMargin;
            const bool farBefore = target >= 0 && pts != AV_NOPTS_VALUE
                && double(pts) * av_q2d(tb) - m_startTime < target - margin;
            m_video->skip_frame = farBefore ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        }
        avcodec_send_packet(m_video, item.kind == PacketQueue::End ? nullptr : item.packet);
        if (item.packet)
            av_packet_free(&item.packet);
        bool stale = false;
        while (!m_abort && !stale) {
            const int r = avcodec_receive_frame(m_video, frame);
            if (r < 0)
                break; // EAGAIN, end of stream or a broken picture
            AVFrame* use = frame;
            if (frame->format == AV_PIX_FMT_VAAPI) {
                av_frame_unref(download);
                if (av_hwframe_transfer_data(download, frame, 0) < 0) {
                    av_frame_unref(frame);
                    continue;
                }
                av_frame_copy_props(download, frame);
                use = download;
            }
            const int64_t ts = frame->best_effort_timestamp;
            const double pts = ts != AV_NOPTS_VALUE ? double(ts) * av_q2d(tb) - m_startTime : nextPts;
            const double dur = m_frameDuration;
            nextPts = pts + dur;
            VideoFrame vf(use, pts, dur);
            vf.setRotation(FrameRotation(use, m_rotation));
            av_frame_unref(frame);
            if (use == download)
                av_frame_unref(download);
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
            if (!sendFrame(std::move(out)))
                stale = true;
        }
        if (item.kind == PacketQueue::End && !stale && !m_abort) {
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
        }
    }
    av_frame_free(&download);
    av_frame_free(&frame);
}

bool PlayerSession::waitUntil(double mediaTime, int serial)
{
    while (!m_abort && serial == m_serial.load()) {
        double waitSeconds = 0.02;
        if (m_clock->isRunning()) {
            const double ahead = mediaTime - m_clock->value();
            if (ahead <= 0.001)
                return true;
            waitSeconds = qMin(0.02, ahead / qMax(0.01, m_clock->speed()));
        }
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

void PlayerSession::presentLoop()
{
    int shownSerial = -1;
    double shownEnd = 0;
    while (!m_abort) {
        FrameItem item;
        if (!m_frames.pop(&item, 20))
            continue;
        if (item.serial != m_serial.load())
            continue;
        if (item.end) {
            if (shownSerial == item.serial) {
                if (!waitUntil(shownEnd, item.serial))
                    continue;
            } else {
                std::lock_guard<std::mutex> lock(m_seekMutex);
                if (item.serial == m_serial.load())
                    m_clock->setHeld(false);
            }
            if (!m_abort && item.serial == m_serial.load())
                markEnded(VideoEnd, item.serial);
            continue;
        }
        const double pts = item.frame.timestamp();
        if (item.seekFrame) {
            {
                std::lock_guard<std::mutex> lock(m_seekMutex);
                if (item.serial != m_serial.load())
                    continue;
                if (m_clock->value() < pts)
                    m_clock->updateValue(pts); // the first picture comes after the container start
            }
            handOver(item);
            {
                std::lock_guard<std::mutex> lock(m_seekMutex);
                if (item.serial == m_serial.load())
                    m_clock->setHeld(false);
            }
        } else {
            if (!waitUntil(pts, item.serial))
                continue;
            // too late and more pictures waiting: skip this one to catch up
            if (m_clock->value() > pts + item.frame.duration() + 0.1 && !m_frames.isEmpty())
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
    while (!m_abort && serial == m_serial.load()) {
        if (m_clock->isRunning())
            return true;
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        if (m_abort || serial != m_serial.load())
            break;
        m_wakeCond.wait_for(lock, std::chrono::milliseconds(10));
    }
    return false;
}

// Decodes the audio stream, runs the audio filters, converts for the output and writes it.
// With the audio clock the output's heard time drives the clock; with the external clock the
// sound follows the clock: it waits when early and drops what comes too late.
void PlayerSession::audioLoop()
{
    AudioOutput* out = m_config.audioOutput;
    AVFrame* frame = av_frame_alloc();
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

    while (!m_abort) {
        PacketQueue::Item item;
        if (!m_audioPackets.pop(&item, 20))
            continue;
        if (item.kind == PacketQueue::Flush) {
            if (item.stream >= 0 && item.stream != m_audioDecoderStream)
                openAudioDecoder(item.stream);
            else if (m_audio)
                avcodec_flush_buffers(m_audio);
            serial = item.serial;
            target = item.target;
            nextPts = target > 0 ? target : 0;
            out->flush();
            resetChain();
            continue;
        }
        if (item.serial != serial || serial != m_serial.load()) {
            if (item.packet)
                av_packet_free(&item.packet);
            continue;
        }
        if (!m_audio) {
            if (item.packet)
                av_packet_free(&item.packet);
            if (item.kind == PacketQueue::End)
                markEnded(AudioEnd, serial);
            continue;
        }
        avcodec_send_packet(m_audio, item.kind == PacketQueue::End ? nullptr : item.packet);
        if (item.packet)
            av_packet_free(&item.packet);
        const AVRational tb = m_audio->pkt_timebase;
        bool gone = false;
        while (!m_abort && !gone) {
            if (avcodec_receive_frame(m_audio, frame) < 0)
                break;
            const int64_t ts = frame->best_effort_timestamp;
            const double pts = ts != AV_NOPTS_VALUE && tb.den > 0 ? double(ts) * av_q2d(tb) - m_startTime : nextPts;
            const double dur = frame->sample_rate > 0 ? double(frame->nb_samples) / frame->sample_rate : 0;
            nextPts = pts + dur;
            if (target >= 0 && pts + dur <= target) {
                av_frame_unref(frame);
                continue; // before the seek target
            }
            const AVFrame* use = frame;
            double at = pts;
            AVFrame* trimmed = nullptr;
            if (target > pts && frame->sample_rate > 0) {
                // the seek target falls inside this frame: start exactly there
                const int skip = int((target - pts) * frame->sample_rate);
                if (skip > 0 && skip < frame->nb_samples) {
                    trimmed = av_frame_alloc();
                    trimmed->format = frame->format;
                    trimmed->sample_rate = frame->sample_rate;
                    trimmed->nb_samples = frame->nb_samples - skip;
                    if (av_channel_layout_copy(&trimmed->ch_layout, &frame->ch_layout) >= 0
                        && av_frame_get_buffer(trimmed, 0) >= 0
                        && av_samples_copy(trimmed->extended_data, frame->extended_data, 0, skip,
                                           trimmed->nb_samples, frame->ch_layout.nb_channels,
                                           AVSampleFormat(frame->format)) >= 0) {
                        use = trimmed;
                        at = pts + double(skip) / frame->sample_rate;
                    }
                }
            }
            target = -1;
            if (!play(use, at))
                gone = true;
            av_frame_free(&trimmed);
            av_frame_unref(frame);
        }
        if (gone || item.kind != PacketQueue::End || stale())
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
    av_frame_free(&frame);
}

} // namespace QtAV
