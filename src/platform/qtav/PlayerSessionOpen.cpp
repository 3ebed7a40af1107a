// Opening a session: the input, the streams and their decoders, the facts.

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

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace QtAV {

namespace {

constexpr int kWrittenOpenRetries = 5;
constexpr int kWrittenOpenRetryMs = 300;

// A local file modified within the last seconds (a recording its writer is writing).
bool WrittenJustNow(const QString& input)
{
    bool network = false;
    const QByteArray url = ResolveInput(input, &network);
    if (network || !url.startsWith("file:") || url.startsWith("file://"))
        return false;
    const QFileInfo info(QFile::decodeName(url.mid(5)));
    return info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) < 5000;
}

} // namespace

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
            startWarmUp(ShapeOf(stream->codecpar, stream->sample_aspect_ratio, StreamRotation(stream)));
            decodeLeadPicture(videoIndex);
        }
    }
    QString decoderName;
    if (!selectStreams(error, &decoderName))
        return false;
    if (!m_hasVideo || m_hwDevice)
        m_lead.reset();
    fillStatistics(decoderName, stats, audioTracks);
    startFollowing();
    for (PacketPtr& packet : m_earlyPackets)
        queuePacket(packet, 0);
    m_earlyPackets.clear();
    return true;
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
    int r = m_input.open(m_config.url, options, &failedAt);
    // a recording being written may end in a part its writer is still writing (an MP4 fragment
    // half written): it is opened again a little later, while it is written
    for (int retry = 0; r < 0 && retry < kWrittenOpenRetries && WrittenJustNow(m_config.url) && !m_gate.abort; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kWrittenOpenRetryMs));
        if (!m_gate.abort)
            r = m_input.open(m_config.url, options, &failedAt);
    }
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
            m_containerAspect = format->streams[videoIndex]->sample_aspect_ratio;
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
            const quint64 mask = audio->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? audio->ch_layout.u.mask : 0;
            out->setAudioFormat(out->preferredFormat(audio->sample_rate, audio->ch_layout.nb_channels, mask));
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

} // namespace QtAV
