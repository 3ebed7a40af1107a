#include "VideoPreviewWidget.h"

#include "DisplayMatrix.h"
#include "LongReads.h"
#include "MediaInput.h"
#include "StreamFacts.h"
#include "SwsColorspace.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace QtAV {
namespace {

struct Request
{
    QString file; // empty: release the media
    qint64 ms = 0;
    quint64 serial = 0;
    QSize box; // device pixels the picture should fit in
};

} // namespace

class VideoPreviewWidget::Decoder
{
public:
    explicit Decoder(VideoPreviewWidget* owner) : m_owner(owner), m_input([this] { return interrupted(); }) {}

    ~Decoder()
    {
        finish(-1);
        if (m_thread.joinable())
            m_thread.join();
    }

    // Stops the worker and waits up to ms for it to end (without a bound when negative); false
    // when it is still in a call that does not give up (a read on a hung mount). Nothing is
    // handed to the widget from here on either way.
    bool finish(int ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_quit = true;
        m_wake.notify_one();
        if (!m_thread.joinable() || ms < 0)
            return true;
        return m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_runEnded; });
    }

    // GUI thread: replaces any waiting request; a decode in progress gives way to it, and a
    // blocked open or read of another file is interrupted.
    void post(Request request)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (request.file != m_workingFile)
                m_leave = true;
            m_latest = request.serial;
            m_pending = std::move(request);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_one();
    }

private:
    bool interrupted() const { return m_quit || m_leave; }
    bool superseded(const Request& request) const { return m_quit || m_latest != request.serial; }

    void run()
    {
        for (;;) {
            Request request;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_pending.has_value(); });
                if (m_quit)
                    break;
                request = std::move(*m_pending);
                m_pending.reset();
                m_workingFile = request.file;
                m_leave = false;
            }
            serve(request);
        }
        closeMedia();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_runEnded = true;
        m_ended.notify_all();
    }

    void serve(const Request& request)
    {
        if (request.file.isEmpty()) {
            closeMedia();
            return;
        }
        if (request.file != m_file) {
            closeMedia();
            if (openMedia(request.file) < 0) {
                closeMedia();
                if (interrupted())
                    return; // not the file's fault: it is opened again when asked for again
                m_failed = true;
            }
            m_file = request.file;
        } else {
            m_input.startProbeDeadline(); // each request has the whole deadline
        }
        if (m_failed) {
            publish(request, QImage());
            return;
        }
        decodeAt(request);
    }

    int openMedia(const QString& file)
    {
        int ret = m_input.open(file);
        if (ret < 0)
            return ret;
        m_fmt = m_input.format();
        m_stream = PickVideoStream(m_fmt, VideoPick::First);
        if (m_stream < 0)
            return AVERROR_STREAM_NOT_FOUND;
        DiscardOtherStreams(m_fmt, m_stream);
        const AVStream* st = m_fmt->streams[m_stream];
        m_codec = MakeDecoder(st->codecpar, st->time_base, &ret);
        if (!m_codec)
            return ret;
        if ((ret = OpenDecoder(m_codec.get(), 0)) < 0)
            return ret;
        m_frame = MakeFrame();
        m_shown = MakeFrame();
        m_packet = MakePacket();
        if (!m_frame.get() || !m_shown.get() || !m_packet.get())
            return AVERROR(ENOMEM);
        const AVRational rate = av_guess_frame_rate(m_fmt, m_fmt->streams[m_stream], nullptr);
        m_frameDuration = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), st->time_base) : 0;
        m_startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        return 0;
    }

    void closeMedia()
    {
        m_sws.reset();
        m_packet.reset();
        m_frame.reset();
        m_shown.reset();
        m_codec.reset();
        m_fmt = nullptr;
        m_input.close();
        m_stream = -1;
        m_file.clear();
        m_failed = false;
        m_lastPts = AV_NOPTS_VALUE;
        m_eofSent = false;
        m_atEnd = false;
    }

    int64_t frameEnd(const AVFrame* frame) const
    {
        const int64_t duration = frame->pkt_duration > 0 ? frame->pkt_duration : m_frameDuration;
        return frame->best_effort_timestamp + qMax<int64_t>(1, duration);
    }

    bool haveShown() const { return m_shown.get() && m_shown->width > 0 && m_shown->height > 0; }

    // Receives the frames the decoder has ready; true once a frame covering target arrived
    // (kept in m_shown.get()). A decoder error goes to *error.
    bool receiveUntil(int64_t target, int* error)
    {
        for (;;) {
            const int r = avcodec_receive_frame(m_codec.get(), m_frame.get());
            if (r == AVERROR_EOF)
                m_atEnd = true;
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return false;
            if (r < 0) {
                *error = r;
                return false;
            }
            av_frame_unref(m_shown.get());
            av_frame_move_ref(m_shown.get(), m_frame.get());
            m_lastPts = m_shown->best_effort_timestamp;
            if (m_lastPts == AV_NOPTS_VALUE || frameEnd(m_shown.get()) > target)
                return true;
        }
    }

    void decodeAt(const Request& request)
    {
        AVStream* st = m_fmt->streams[m_stream];
        const int64_t target =
            m_startPts + av_rescale_q(qMax<qint64>(0, request.ms), AVRational{1, 1000}, st->time_base);

        // The frame decoded last is the one at that time: nothing to decode.
        if (haveShown() && m_lastPts != AV_NOPTS_VALUE && m_lastPts <= target
            && (frameEnd(m_shown.get()) > target || m_atEnd)) {
            publish(request, convert(request.box));
            return;
        }
        // Going on from the last decoded frame is cheaper than a seek when the time lies ahead
        // and no key frame comes between (or the input has ended and only held frames remain).
        bool seek = true;
        if (m_lastPts != AV_NOPTS_VALUE && target > m_lastPts) {
            if (m_eofSent) {
                seek = false;
            } else {
                const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(st, target, AVSEEK_FLAG_BACKWARD);
                seek = !key || key->timestamp > m_lastPts;
            }
        }
        if (seek) {
            // Back to the key frame at or before the time, then decode forward.
            int r = avformat_seek_file(m_fmt, m_stream, INT64_MIN, target, target, 0);
            if (r < 0)
                r = av_seek_frame(m_fmt, m_stream, target, AVSEEK_FLAG_BACKWARD);
            if (r >= 0) {
                avcodec_flush_buffers(m_codec.get());
                av_frame_unref(m_shown.get());
                m_lastPts = AV_NOPTS_VALUE;
                m_eofSent = false;
                m_atEnd = false;
            } else if (m_eofSent || (m_lastPts != AV_NOPTS_VALUE && target < m_lastPts)) {
                publish(request, QImage()); // cannot go back in this input
                return;
            }
        }

        int error = 0;
        for (;;) {
            if (receiveUntil(target, &error)) {
                publish(request, convert(request.box));
                return;
            }
            if (error)
                break;
            if (m_eofSent) {
                // Input and decoder are through: the last frame stands for any later time.
                publish(request, m_atEnd && haveShown() ? convert(request.box) : QImage());
                return;
            }
            if (superseded(request))
                return; // the decoder stays where it is; the next request may go on from here
            const int r = av_read_frame(m_fmt, m_packet.get());
            if (r < 0) {
                if (interrupted() || superseded(request))
                    return;
                if (r != AVERROR_EOF && !(m_fmt->pb && avio_feof(m_fmt->pb))) {
                    error = r;
                    break;
                }
                avcodec_send_packet(m_codec.get(), nullptr);
                m_eofSent = true;
                continue;
            }
            if (m_packet->stream_index == m_stream) {
                const int s = avcodec_send_packet(m_codec.get(), m_packet.get());
                if (s < 0 && s != AVERROR_INVALIDDATA && s != AVERROR(EAGAIN)) // damaged packets are skipped
                    error = s;
            }
            av_packet_unref(m_packet.get());
            if (error)
                break;
        }
        publish(request, QImage());
    }

    // The frame in m_shown.get(), fitted into box (device pixels) with its display aspect.
    QImage convert(const QSize& box)
    {
        const AVFrame* f = m_shown.get();
        if (!haveShown())
            return QImage();
        const AVStream* st = m_fmt->streams[m_stream];
        const AVRational sar = ShownPixelAspect(
            st->sample_aspect_ratio, f->sample_aspect_ratio.num > 0 ? f->sample_aspect_ratio : st->codecpar->sample_aspect_ratio);
        QSize display(f->width, f->height);
        if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
            display.setWidth(int(qBound<qint64>(1, qint64(f->width) * sar.num / sar.den, 16384)));
        // fitted upright: the box holds the turned picture
        const int turn = FrameRotation(f, StreamRotation(m_fmt->streams[m_stream]));
        QSize target = display;
        const QSize turnedBox = TurnedSize(box, turn);
        if (box.width() > 0 && box.height() > 0
            && (display.width() > turnedBox.width() || display.height() > turnedBox.height()))
            target = display.scaled(turnedBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (!UpdateSws(m_sws, f->width, f->height, AVPixelFormat(f->format), target.width(), target.height(),
                       AV_PIX_FMT_RGB32, SWS_BILINEAR))
            return QImage();
        ApplyFrameColorspace(m_sws.get(), f);
        QImage image(target, QImage::Format_RGB32);
        if (image.isNull())
            return QImage();
        uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
        int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(m_sws.get(), f->data, f->linesize, 0, f->height, dst, stride);
        return TurnImage(image, turn);
    }

    // Hands the result to the widget unless a newer request exists by now.
    void publish(const Request& request, const QImage& image)
    {
        // Under the mutex, so that the widget cannot go meanwhile: once finish() has set quit,
        // nothing is posted.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (superseded(request))
            return;
        VideoPreviewWidget* owner = m_owner;
        const quint64 serial = request.serial;
        const qint64 ms = request.ms;
        // Queued to the widget's thread; dropped with the widget if it is gone by then.
        QMetaObject::invokeMethod(
            owner, [owner, serial, ms, image] { owner->deliver(serial, ms, image); }, Qt::QueuedConnection);
    }

    VideoPreviewWidget* const m_owner;
    std::thread m_thread;

    // Shared with the GUI thread; the request queue under m_mutex, the flags also read by the
    // input's interrupt without it.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ended;
    bool m_runEnded = false;
    std::optional<Request> m_pending;
    QString m_workingFile;
    std::atomic<quint64> m_latest{0};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_leave{false};

    // Worker thread only (the input's deadline excepted).
    MediaInput m_input; // stopped by a quit or a change of file, and after each request's deadline
    QString m_file;
    bool m_failed = false;
    AVFormatContext* m_fmt = nullptr; // m_input's while open
    CodecContextPtr m_codec;
    FramePtr m_frame;
    FramePtr m_shown;
    PacketPtr m_packet;
    SwsContextPtr m_sws;
    int m_stream = -1;
    int64_t m_startPts = 0;
    int64_t m_frameDuration = 0;
    int64_t m_lastPts = AV_NOPTS_VALUE;
    bool m_eofSent = false;
    bool m_atEnd = false;
};

VideoPreviewWidget::VideoPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoPreviewWidget::~VideoPreviewWidget()
{
    // The worker ends before the widget goes, unless a read of it does not give up (a hung
    // mount): then it is let go and ends on a thread of its own whenever that read returns.
    if (m_decoder && !m_decoder->finish(LongReads::WaitBound())) {
        std::thread([decoder = std::move(m_decoder), running = LongReads::HoldLeftRunning()]() mutable {
            decoder.reset();
            running.reset();
        }).detach();
    }
    m_decoder.reset();
}

void VideoPreviewWidget::setFile(const QString& file)
{
    if (file == m_file)
        return;
    m_file = file;
    ++m_serial; // what was asked for the old file no longer counts
    m_image = QImage();
    update();
    if (file.isEmpty() && m_decoder) {
        Request release;
        release.serial = m_serial;
        m_decoder->post(release);
    }
    emit fileChanged();
}

QString VideoPreviewWidget::file() const
{
    return m_file;
}

void VideoPreviewWidget::setTimestamp(qint64 ms)
{
    if (ms == m_timestamp)
        return;
    m_timestamp = ms;
    emit timestampChanged();
}

qint64 VideoPreviewWidget::timestamp() const
{
    return m_timestamp;
}

void VideoPreviewWidget::preview()
{
    if (m_file.isEmpty()) {
        m_image = QImage();
        update();
        return;
    }
    if (!m_decoder)
        m_decoder = std::make_unique<Decoder>(this);
    Request request;
    request.file = m_file;
    request.ms = m_timestamp;
    request.serial = ++m_serial;
    request.box = size() * devicePixelRatioF();
    m_decoder->post(request);
}

QImage VideoPreviewWidget::image() const
{
    return m_image;
}

void VideoPreviewWidget::deliver(quint64 serial, qint64 timestampMs, const QImage& image)
{
    if (serial != m_serial)
        return; // an older request, or one for another file
    m_image = image;
    update();
    if (image.isNull())
        emit previewFailed(timestampMs);
    else
        emit frameShown(timestampMs);
}

void VideoPreviewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (m_image.isNull())
        return;
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    if (target.size() != m_image.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

} // namespace QtAV
