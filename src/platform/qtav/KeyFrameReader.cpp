#include "KeyFrameReader.h"
#include "KeyFrameReaderParts.h"

#include "DisplayMatrix.h"
#include "LongReads.h"
#include "MediaInput.h"
#include "SwsColorspace.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

using namespace KeyFrameParts;

namespace {

// Pictures decoded from a key frame on to the place of a request: past this the key frame stands
// in for the place (12 s at 25 pictures a second, the far end of the usual key frame spacing).
constexpr int kMaxPicturesToPlace = 300;

// Pictures more than this before the place are decoded without the ones nothing refers to (they
// are never shown on the way).
constexpr qint64 kSkipBeforeMs = 500;

// How long the reader's end waits for a read under way to stop. A read of a local file stops at
// its next packet, at once; one stuck in the system (a hung network mount) is left to end on its
// own, and from then on neither converts nor delivers anything.
constexpr auto kStopWait = std::chrono::milliseconds(500);

struct Request
{
    QString file; // empty: close the file
    qint64 ms = 0;
    QSize size;
    quint64 serial = 0;
};

} // namespace

struct KeyFrameReader::State : std::enable_shared_from_this<KeyFrameReader::State>
{
    QObject* context = nullptr; // outlives the reader; used under the mutex while quit is clear
    Done done;
    Convert converter;

    std::mutex mutex;
    std::condition_variable idle;
    std::optional<Request> pending;
    bool running = false; // a pool job serves the requests
    bool converting = false; // the caller's converter runs (it is never called once quit is set)
    std::atomic<quint64> latest{0};
    std::atomic<bool> quit{false};
    bool closed = false; // the reader is gone (its thread only)

    // The pool job's, one job at a time.
    MediaInput input{[this] { return quit.load(); }};
    QString file;
    qint64 fileSize = -1; // when opened: a file that grew since (a recording) is opened again
    bool failed = false;
    int stream = -1;
    int64_t startPts = 0;
    int turn = 0;
    // The group of pictures decoded last: its key frame's packet times, the decoder where it
    // stopped, the picture of the last place, the first picture after it (decoded already), and
    // the looks of the pictures decoded so far with their times.
    int64_t keyPts = AV_NOPTS_VALUE;
    int64_t keyDts = AV_NOPTS_VALUE;
    CodecContextPtr decoder; // null when only the key frame was decoded
    bool drained = false;    // the decoder gave its last picture
    int pictures = 0;
    FramePtr keyFrame; // the group's first picture
    FramePtr shown;
    std::deque<FramePtr> ahead; // decoded past the place, in order
    std::vector<std::pair<int64_t, Looks>> seen;
    SwsContextPtr sws;

    void post(Request request);
    void run();
    void serve(const Request& request);
    bool open(const QString& path);
    void close();
    void forgetGroup();
    // The group's picture of target, decoding on from where the decoder stopped; false when it
    // cannot be had (stopped by a newer request, too far, a decoding error).
    bool decodeTo(const Request& request, int64_t target);
    void keyFrameOnly(const Request& request, AVPacket* packet);
    // No picture for a request that failed (not for one a newer request replaced).
    void giveUp(const Request& request);
    QImage convert(const AVFrame* f, const QSize& size);
    Picture result(const Request& request);
    void publish(const Request& request, const Picture& picture);
    bool superseded(const Request& request) const { return quit || latest != request.serial; }
};

void KeyFrameReader::State::run()
{
    for (;;) {
        Request request;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!pending || quit) {
                running = false;
                idle.notify_all();
                return;
            }
            request = std::move(*pending);
            pending.reset();
        }
        serve(request);
    }
}

void KeyFrameReader::State::forgetGroup()
{
    keyPts = keyDts = AV_NOPTS_VALUE;
    decoder.reset();
    drained = false;
    pictures = 0;
    keyFrame.reset();
    shown.reset();
    ahead.clear();
    seen.clear();
}

void KeyFrameReader::State::close()
{
    sws.reset();
    forgetGroup();
    input.close();
    file.clear();
    failed = false;
    stream = -1;
}

bool KeyFrameReader::State::open(const QString& path)
{
    close();
    file = path;
    fileSize = QFileInfo(path).size();
    stream = OpenVideo(input, path, &startPts);
    if (stream < 0) {
        failed = true;
        return false;
    }
    const AVStream* st = input.format()->streams[stream];
    // turned upright by the stream's display matrix, as the players turn it
    turn = StreamRotation(st);
    return true;
}

void KeyFrameReader::State::serve(const Request& request)
{
    if (request.file.isEmpty()) {
        close();
        return;
    }
    if (request.file != file || QFileInfo(request.file).size() != fileSize)
        open(request.file);
    if (failed) {
        publish(request, Picture());
        return;
    }
    AVFormatContext* fmt = input.format();
    AVStream* st = fmt->streams[stream];
    const int64_t target = startPts + av_rescale_q(qMax<qint64>(0, request.ms), AVRational{1, 1000}, st->time_base);

    // The group decoded last holds the place, at or after the picture decoded there last: decoded
    // on from there (or only converted again).
    if (shown && keyPts != AV_NOPTS_VALUE && keyPts <= target && shown->best_effort_timestamp <= target) {
        const AVIndexEntry* entry = avformat_index_get_entry_from_timestamp(st, target, AVSEEK_FLAG_BACKWARD);
        if (entry && (entry->timestamp == keyPts || entry->timestamp == keyDts)) {
            if (!decoder || decodeTo(request, target))
                publish(request, result(request));
            else
                giveUp(request);
            return;
        }
    }

    forgetGroup();
    PacketPtr packet = MakePacket();
    if (!packet) {
        publish(request, Picture());
        return;
    }
    // A file without an index (an MPEG program or transport stream) is sought by the times of its
    // packets and may land between the key frame before the place and the place: the next key
    // frame comes after the place, and the seek goes back further.
    int64_t seekTo = target;
    int64_t back = av_rescale_q(1000, AVRational{1, 1000}, st->time_base);
    bool seek = true;
    for (int n = 0; n < kMaxPacketsToKey; ++n) {
        if (superseded(request))
            return;
        if (seek) {
            seek = false;
            int r = avformat_seek_file(fmt, stream, INT64_MIN, seekTo, seekTo, 0);
            if (r < 0)
                r = av_seek_frame(fmt, stream, seekTo, AVSEEK_FLAG_BACKWARD);
            if (r < 0) {
                publish(request, Picture());
                return;
            }
        }
        if (av_read_frame(fmt, packet.get()) < 0)
            break;
        if (packet->stream_index != stream || !(packet->flags & AV_PKT_FLAG_KEY)) {
            av_packet_unref(packet.get());
            continue;
        }
        const int64_t found = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (found != AV_NOPTS_VALUE && found > target && seekTo > startPts && back <= target - startPts
            && (strcmp(fmt->iformat->name, "mpeg") == 0 || strcmp(fmt->iformat->name, "mpegts") == 0)) {
            av_packet_unref(packet.get());
            seekTo = qMax(startPts, target - back);
            back *= 2;
            seek = true;
            continue;
        }
        keyPts = found;
        keyDts = packet->dts;
        // Far from the key frame by the stream's rate: the key frame alone, at once.
        AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
        const bool far = keyPts != AV_NOPTS_VALUE && rate.num > 0 && rate.den > 0
            && av_rescale_q(target - keyPts, st->time_base, av_inv_q(rate)) > kMaxPicturesToPlace;
        decoder = far ? nullptr : OpenSoftwareDecoder(st->codecpar, st->time_base, 0);
        if (!decoder) {
            keyFrameOnly(request, packet.get());
            return;
        }
        const int r = avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (r < 0)
            break;
        if (decodeTo(request, target))
            publish(request, result(request));
        else
            giveUp(request);
        return;
    }
    forgetGroup();
    publish(request, Picture());
}

void KeyFrameReader::State::giveUp(const Request& request)
{
    // a newer request goes on from where this one stopped; a decoding error starts anew
    if (superseded(request))
        return;
    forgetGroup();
    publish(request, Picture());
}

void KeyFrameReader::State::keyFrameOnly(const Request& request, AVPacket* packet)
{
    // one packet, decoded by a decoder of its own without frame threads' delay
    AVStream* st = input.format()->streams[stream];
    FramePtr frame = MakeFrame();
    const int64_t pts = keyPts;
    forgetGroup();
    if (!frame || DecodeAlone(st->codecpar, st->time_base, packet, frame.get()) < 0) {
        av_packet_unref(packet);
        publish(request, Picture());
        return;
    }
    keyPts = pts;
    keyDts = packet->dts;
    av_packet_unref(packet);
    if (frame->best_effort_timestamp == AV_NOPTS_VALUE)
        frame->best_effort_timestamp = pts;
    shown = std::move(frame);
    if (!superseded(request))
        publish(request, result(request));
}

bool KeyFrameReader::State::decodeTo(const Request& request, int64_t target)
{
    AVFormatContext* fmt = input.format();
    AVStream* st = fmt->streams[stream];
    const int64_t skipBefore = target - av_rescale_q(kSkipBeforeMs, AVRational{1, 1000}, st->time_base);
    PacketPtr packet = MakePacket();
    if (!packet)
        return false;
    // The next picture into ahead: 1, or 0 at the end of the file, -1 when given up.
    int packets = 0;
    auto next = [&]() -> int {
        FramePtr frame = MakeFrame();
        if (!frame)
            return -1;
        while (packets < kMaxPacketsToEnd) {
            if (superseded(request))
                return -1;
            const int r = avcodec_receive_frame(decoder.get(), frame.get());
            if (r >= 0) {
                ahead.push_back(std::move(frame));
                return 1;
            }
            if (r != AVERROR(EAGAIN)) {
                drained = true;
                return 0;
            }
            ++packets;
            if (av_read_frame(fmt, packet.get()) < 0) {
                avcodec_send_packet(decoder.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                decoder->skip_frame = pts != AV_NOPTS_VALUE && pts < skipBefore ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
                const int sent = avcodec_send_packet(decoder.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    av_packet_unref(packet.get());
                    return -1;
                }
            }
            av_packet_unref(packet.get());
        }
        return -1;
    };
    bool placed = false;
    for (;;) {
        // the pictures up to the place become the ones on the way
        while (!placed && !ahead.empty()) {
            const int64_t pts = ahead.front()->best_effort_timestamp;
            if (shown && pts != AV_NOPTS_VALUE && pts > target) {
                placed = true;
                break;
            }
            FramePtr picture = std::move(ahead.front());
            ahead.pop_front();
            if (!keyFrame)
                keyFrame.reset(av_frame_clone(picture.get()));
            seen.emplace_back(pts, LooksOf(picture->format, picture->width, picture->height, picture->data,
                                           picture->linesize, turn));
            shown = std::move(picture);
            if (++pictures > kMaxPicturesToPlace && keyFrame) {
                // too far on: the key frame stands in for the place
                shown = std::move(keyFrame);
                decoder.reset();
                ahead.clear();
                seen.clear();
                return true;
            }
            placed = pts != AV_NOPTS_VALUE && pts >= target;
        }
        // and a few past it are read for how they look
        if (placed && (ahead.size() >= size_t(kNearPlace) || drained))
            return true;
        if (drained)
            return shown != nullptr; // the last picture of the file is the place's
        if (next() < 0)
            return false;
    }
}

KeyFrameReader::Picture KeyFrameReader::State::result(const Request& request)
{
    Picture picture;
    const AVStream* st = input.format()->streams[stream];
    const int64_t pts = shown->best_effort_timestamp;
    picture.ms = pts != AV_NOPTS_VALUE ? qMax<qint64>(0, av_rescale_q(pts - startPts, st->time_base, AVRational{1, 1000}))
                                       : -1;
    picture.image = convert(shown.get(), request.size);
    picture.exact = decoder != nullptr;
    if (!picture.exact || seen.empty())
        return picture;
    // the place, the last few pictures before it and the first few after it
    const size_t near = seen.size() > size_t(kNearPlace) ? seen.size() - kNearPlace - 1 : 0;
    for (size_t i = near; i < seen.size(); ++i)
        picture.place.push_back(seen[i].second);
    picture.placeAt = int(picture.place.size()) - 1;
    for (size_t i = 0; i < ahead.size() && i < size_t(kNearPlace); ++i)
        picture.place.push_back(LooksOf(ahead[i]->format, ahead[i]->width, ahead[i]->height, ahead[i]->data,
                                        ahead[i]->linesize, turn));
    // the pictures on the way that look otherwise
    const Looks& place = seen.back().second;
    for (size_t i = 0; i < near; ++i) {
        const Looks& looks = seen[i].second;
        if (looks.size() == place.size() && Difference(looks, place) > kLookAlike * int(place.size()))
            picture.elsewhere.push_back(looks);
    }
    return picture;
}

QImage KeyFrameReader::State::convert(const AVFrame* f, const QSize& size)
{
    if (!f || f->width <= 0 || f->height <= 0)
        return QImage();
    QSize target = size;
    if (target.isEmpty()) {
        const AVStream* st = input.format()->streams[stream];
        AVRational sar = f->sample_aspect_ratio;
        if (sar.num <= 0 || sar.den <= 0)
            sar = st->codecpar->sample_aspect_ratio;
        target = QSize(f->width, f->height);
        if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
            target.setWidth(int(qBound<qint64>(1, qint64(f->width) * sar.num / sar.den, 16384)));
        target = TurnedSize(target, turn);
    }
    target = target.boundedTo(QSize(16384, 16384));
    // scaled as stored, then turned: the size asked for is the upright one
    const QSize stored = TurnedSize(target, turn);
    if (converter) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (quit)
                return QImage();
            converting = true;
        }
        const QImage image = converter(f, stored);
        {
            std::lock_guard<std::mutex> lock(mutex);
            converting = false;
            idle.notify_all();
        }
        if (!image.isNull())
            return TurnImage(image, turn);
    }
    if (!UpdateSws(sws, f->width, f->height, AVPixelFormat(f->format), stored.width(), stored.height(),
                   AV_PIX_FMT_RGB32, SWS_BILINEAR))
        return QImage();
    ApplyFrameColorspace(sws.get(), f);
    if (f->colorspace == AVCOL_SPC_UNSPECIFIED) {
        // without colour facts, as the players guess: BT.709 for high-definition pictures
        const bool hd = qMax(f->width, f->height) >= 1280 || qMin(f->width, f->height) >= 720;
        int* inv = nullptr;
        int* table = nullptr;
        int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
        if (hd && sws_getColorspaceDetails(sws.get(), &inv, &srcRange, &table, &dstRange, &brightness, &contrast,
                                           &saturation) >= 0)
            sws_setColorspaceDetails(sws.get(), sws_getCoefficients(SWS_CS_ITU709), srcRange, table, dstRange,
                                     brightness, contrast, saturation);
    }
    QImage image(stored, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(sws.get(), f->data, f->linesize, 0, f->height, dst, stride) <= 0)
        return QImage();
    return TurnImage(image, turn);
}

void KeyFrameReader::State::publish(const Request& request, const Picture& picture)
{
    std::lock_guard<std::mutex> lock(mutex); // the reader's end waits for this
    if (superseded(request) || !context)
        return;
    const quint64 serial = request.serial;
    // Holds the state weakly: a result still queued when the reader goes is dropped there.
    QMetaObject::invokeMethod(
        context,
        [weak = weak_from_this(), serial, picture] {
            const std::shared_ptr<State> state = weak.lock();
            if (state && !state->closed && state->latest == serial && state->done)
                state->done(serial, picture);
        },
        Qt::QueuedConnection);
}

void KeyFrameReader::State::post(Request request)
{
    std::lock_guard<std::mutex> lock(mutex);
    pending = std::move(request);
    if (!running) {
        running = true;
        LongReads::WaitedPool()->start([self = shared_from_this()] { self->run(); });
    }
}

KeyFrameReader::KeyFrameReader(QObject* context, Done done, Convert convert)
    : m_state(std::make_shared<State>())
{
    m_state->context = context;
    m_state->done = std::move(done);
    m_state->converter = std::move(convert);
}

KeyFrameReader::~KeyFrameReader()
{
    m_state->closed = true;
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->quit = true;
    m_state->pending.reset();
    if (!m_state->idle.wait_for(lock, kStopWait, [this] { return !m_state->running; })) {
        // Left to end on its own (it holds the state). Only a conversion under way is waited
        // for, as the converter may use its owner: it works on a picture in memory, briefly.
        LongReads::NoteLeftRunning();
        m_state->idle.wait(lock, [this] { return !m_state->converting; });
    }
}

quint64 KeyFrameReader::request(const QString& file, qint64 ms, const QSize& size)
{
    Request request;
    request.file = file;
    request.ms = ms;
    request.size = size;
    const quint64 serial = request.serial = ++m_state->latest;
    if (file.isEmpty()) {
        // nothing to read: no picture
        m_state->publish(request, Picture());
        return serial;
    }
    m_state->post(std::move(request));
    return serial;
}

void KeyFrameReader::cancel()
{
    ++m_state->latest;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->pending.reset();
}

void KeyFrameReader::release()
{
    Request request;
    request.serial = ++m_state->latest;
    m_state->post(std::move(request));
}

} // namespace QtAV
