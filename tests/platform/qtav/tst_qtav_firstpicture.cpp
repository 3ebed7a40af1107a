// The first picture of a media: decoded alone into buffers of its own it matches, plane by
// plane, what the codec gives in libavcodec's buffers, for the pixel formats decoders give; and
// a player shows the first picture of a video that starts after its sound.

#include "MediaInput.h"
#include "PictureMemory.h"
#include "PlayerTestSupport.h"
#include "QtAV.h"

#include <QSignalSpy>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

using namespace QtAV;

namespace {

// The first packet of the video stream; null when there is none.
PacketPtr FirstVideoPacket(AVFormatContext* format, int videoIndex)
{
    PacketPtr packet = MakePacket();
    while (av_read_frame(format, packet.get()) >= 0) {
        if (packet->stream_index == videoIndex)
            return packet;
        av_packet_unref(packet.get());
    }
    return nullptr;
}

// The picture of the packet from a decoder without threads in libavcodec's own buffers.
int DecodeInDefaultBuffers(const AVStream* stream, const AVPacket* packet, AVFrame* frame)
{
    CodecContextPtr ctx = MakeDecoder(stream->codecpar, stream->time_base);
    if (!ctx || OpenDecoder(ctx.get(), 1) < 0 || avcodec_send_packet(ctx.get(), packet) < 0)
        return -1;
    int r = avcodec_receive_frame(ctx.get(), frame);
    if (r == AVERROR(EAGAIN) && avcodec_send_packet(ctx.get(), nullptr) >= 0)
        r = avcodec_receive_frame(ctx.get(), frame);
    return r;
}

// Where two pictures differ ("" when they hold the same pixels).
QString Difference(const AVFrame* a, const AVFrame* b)
{
    if (a->width != b->width || a->height != b->height || a->format != b->format)
        return QStringLiteral("size or format");
    const auto format = AVPixelFormat(a->format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    const int planes = av_pix_fmt_count_planes(format);
    for (int p = 0; p < planes; ++p) {
        const int bytes = av_image_get_linesize(format, a->width, p);
        const bool chroma = (p == 1 || p == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
        const int rows = chroma ? AV_CEIL_RSHIFT(a->height, desc->log2_chroma_h) : a->height;
        for (int y = 0; y < rows; ++y) {
            if (memcmp(a->data[p] + y * a->linesize[p], b->data[p] + y * b->linesize[p], size_t(bytes)) != 0)
                return QStringLiteral("plane %1, row %2").arg(p).arg(y);
        }
    }
    if ((desc->flags & AV_PIX_FMT_FLAG_PAL) && memcmp(a->data[1], b->data[1], 1024) != 0)
        return QStringLiteral("palette");
    return QString();
}

} // namespace

class TestFirstPicture : public QObject
{
    Q_OBJECT

private slots:
    void decodedAloneMatches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("encode");
        const QStringList source = {"-f", "lavfi", "-i", "testsrc2=size=98x58:rate=10:duration=0.5"};
        QTest::newRow("h264 yuv420p") << "qtav_first_h264.mp4"
                                      << (source + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"});
        QTest::newRow("mjpeg yuvj422p") << "qtav_first_mjpeg.avi"
                                        << (source + QStringList{"-c:v", "mjpeg", "-pix_fmt", "yuvj422p"});
        QTest::newRow("ffv1 yuv420p10") << "qtav_first_ffv1.mkv"
                                        << (source + QStringList{"-c:v", "ffv1", "-pix_fmt", "yuv420p10le"});
        QTest::newRow("png rgb24") << "qtav_first_png.mkv" << (source + QStringList{"-c:v", "png", "-pix_fmt", "rgb24"});
        QTest::newRow("gif pal8") << "qtav_first_gif.gif" << (source + QStringList{"-c:v", "gif"});
    }

    void decodedAloneMatches()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, encode);
        const QString clip = ZvTest::MakeFixture(name, encode);
        QVERIFY(!clip.isEmpty());
        MediaInput input;
        QCOMPARE(input.open(clip), 0);
        const int videoIndex = PickVideoStream(input.format(), VideoPick::Best);
        QVERIFY(videoIndex >= 0);
        const AVStream* stream = input.format()->streams[videoIndex];
        const PacketPtr packet = FirstVideoPacket(input.format(), videoIndex);
        QVERIFY(packet);

        FramePtr alone = MakeFrame();
        FramePtr reference = MakeFrame();
        QCOMPARE(DecodeAlone(stream->codecpar, stream->time_base, packet.get(), alone.get()), 0);
        QCOMPARE(DecodeInDefaultBuffers(stream, packet.get(), reference.get()), 0);
        QCOMPARE(Difference(alone.get(), reference.get()), QString());
        // the buffer is the picture's own (not libavcodec's pool)
        QVERIFY(alone->buf[0]);
        QVERIFY(av_buffer_is_writable(alone->buf[0]));
    }

    // A video that starts a second after its sound: the reads before its first packet are all
    // sound, which the open keeps for the sound's queue.
    void videoAfterSound()
    {
        const QString clip = ZvTest::MakeFixture(
            QStringLiteral("qtav_first_late_video.mkv"),
            {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-itsoffset", "1", "-f", "lavfi", "-i",
             "testsrc2=size=160x120:rate=25:duration=1", "-map", "0:a", "-map", "1:v", "-c:a", "flac", "-c:v",
             "libx264", "-pix_fmt", "yuv420p"});
        QVERIFY(!clip.isEmpty());
        AVPlayer player;
        WidgetRenderer renderer;
        renderer.resize(160, 120);
        player.setRenderer(&renderer);
        QSignalSpy started(&player, &AVPlayer::started);
        QSignalSpy stopped(&player, &AVPlayer::stopped);
        player.play(clip);
        QVERIFY(started.wait(10000));
        QVERIFY(player.statistics().audio.available);
        QCOMPARE(player.statistics().video_only.width, 160);
        QTRY_VERIFY_WITH_TIMEOUT(player.displayedFrame().isValid(), 10000);
        QVERIFY(player.displayedFrame().timestamp() >= 0.9);
        QVERIFY(stopped.wait(15000));
        QCOMPARE(player.mediaStatus(), EndOfMedia);
    }
};

ZV_TEST_MAIN(TestFirstPicture)
#include "tst_qtav_firstpicture.moc"
