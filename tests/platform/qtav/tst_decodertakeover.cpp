// The video decoder pair: the single-threaded decoder and the frame-threaded one take over from
// each other at key frames, after a seek and when the lean one is no longer wanted, and the
// pictures that come out are every picture of the stream once, in order, each the same as a
// plain decode of the whole stream gives, also across open groups of pictures.

#include "Decoder.h"
#include "MediaInput.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QtTest>
#include <functional>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
}

using namespace QtAV;

namespace {

struct Picture {
    int64_t pts = 0;
    QByteArray hash;
};

QByteArray PictureHash(const AVFrame* f)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int p = 0; p < 3; ++p) {
        const int rows = p ? (f->height + 1) / 2 : f->height;
        const int bytes = av_image_get_linesize(AVPixelFormat(f->format), f->width, p);
        for (int y = 0; y < rows; ++y)
            hash.addData(reinterpret_cast<const char*>(f->data[p] + y * f->linesize[p]), bytes);
    }
    return hash.result();
}

// A clip's video packets and stream, read once.
struct Clip {
    MediaInput input;
    const AVStream* stream = nullptr;
    std::vector<PacketPtr> packets;

    bool open(const QString& path)
    {
        if (path.isEmpty() || input.open(path) < 0)
            return false;
        const int index = PickVideoStream(input.format(), VideoPick::Best);
        if (index < 0)
            return false;
        stream = input.format()->streams[index];
        PacketPtr packet = MakePacket();
        while (av_read_frame(input.format(), packet.get()) >= 0) {
            if (packet->stream_index == index)
                packets.push_back(std::move(packet));
            packet = MakePacket();
        }
        return !packets.empty();
    }
    // The index of the n-th key frame packet after the first, in decoding order.
    int keyPacket(int n) const
    {
        for (size_t i = 1; i < packets.size(); ++i) {
            if ((packets[i]->flags & AV_PKT_FLAG_KEY) && --n == 0)
                return int(i);
        }
        return -1;
    }
};

// Runs a decoder pair over the clip's packets from index `from` after a flush (a seek to
// `target` when >= 0), calling `during` before each decoded picture is taken, until the end.
std::vector<Picture> Decode(Clip& clip, size_t from, double target,
                            const std::function<void(Decoder&, size_t)>& during = {})
{
    PacketQueue queue;
    std::atomic<bool> abort{false};
    std::atomic<int> serial{1};
    Decoder decoder(&queue, &abort, &serial);
    CodecContextPtr lean = OpenLeanVideoDecoder(clip.stream);
    if (!lean)
        return {};
    // the frame-threaded decoder is made when first wanted, as the player does
    const AVStream* stream = clip.stream;
    decoder.setLeanContext(std::move(lean),
                           [stream] { return OpenSoftwareDecoder(stream->codecpar, stream->time_base, 4); });
    PacketQueue::Item flush;
    flush.kind = PacketQueue::Flush;
    flush.serial = 1;
    flush.target = target;
    queue.push(std::move(flush));
    for (size_t i = from; i < clip.packets.size(); ++i) {
        PacketQueue::Item item;
        item.packet = MakePacket();
        av_packet_ref(item.packet.get(), clip.packets[i].get());
        item.serial = 1;
        queue.push(std::move(item));
    }
    PacketQueue::Item end;
    end.kind = PacketQueue::End;
    end.serial = 1;
    queue.push(std::move(end));

    std::vector<Picture> out;
    FramePtr frame = MakeFrame();
    for (;;) {
        if (during)
            during(decoder, out.size());
        const Decoder::Result r = decoder.next(frame.get());
        if (r == Decoder::Flushed)
            continue;
        if (r != Decoder::Frame)
            break;
        out.push_back({frame->best_effort_timestamp, PictureHash(frame.get())});
        av_frame_unref(frame.get());
    }
    return out;
}

// Every picture of the clip, from a plain decode of the whole stream.
std::vector<Picture> Reference(Clip& clip)
{
    std::vector<Picture> out;
    CodecContextPtr ctx = MakeDecoder(clip.stream->codecpar, clip.stream->time_base);
    if (!ctx || OpenDecoder(ctx.get(), 1) < 0)
        return out;
    FramePtr frame = MakeFrame();
    auto take = [&] {
        while (avcodec_receive_frame(ctx.get(), frame.get()) >= 0) {
            out.push_back({frame->best_effort_timestamp, PictureHash(frame.get())});
            av_frame_unref(frame.get());
        }
    };
    for (const PacketPtr& p : clip.packets) {
        avcodec_send_packet(ctx.get(), p.get());
        take();
    }
    avcodec_send_packet(ctx.get(), nullptr);
    take();
    return out;
}

// The reference from the picture at `pts` on.
std::vector<Picture> From(const std::vector<Picture>& all, int64_t pts)
{
    std::vector<Picture> out;
    for (const Picture& p : all) {
        if (p.pts >= pts)
            out.push_back(p);
    }
    return out;
}

QString Compare(const std::vector<Picture>& got, const std::vector<Picture>& want)
{
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i].pts != want[i].pts)
            return QStringLiteral("picture %1: time %2, expected %3").arg(i).arg(got[i].pts).arg(want[i].pts);
        if (got[i].hash != want[i].hash)
            return QStringLiteral("picture %1 (time %2) differs").arg(i).arg(got[i].pts);
    }
    if (got.size() != want.size())
        return QStringLiteral("%1 pictures, expected %2").arg(got.size()).arg(want.size());
    return QString();
}

} // namespace

class tst_DecoderTakeOver : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureOnceAcrossTakeOvers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("x264");
        // closed groups of pictures, and open ones whose leading pictures refer to the group
        // before the key frame
        QTest::newRow("closed") << "takeover_closed.mp4" << "keyint=12:min-keyint=12:bframes=3:scenecut=0";
        QTest::newRow("open") << "takeover_open.mkv" << "keyint=12:min-keyint=12:bframes=3:scenecut=0:open-gop=1";
    }

    void everyPictureOnceAcrossTakeOvers()
    {
        QFETCH(QString, name);
        QFETCH(QString, x264);
        Clip clip;
        QVERIFY(clip.open(ZvTest::MakeFixture(
            name, {"-f", "lavfi", "-i", "testsrc2=size=192x108:rate=25:duration=3", "-c:v", "libx264", "-pix_fmt",
                   "yuv420p", "-x264-params", x264})));
        const std::vector<Picture> all = Reference(clip);
        QCOMPARE(int(all.size()), 75);

        // the lean decoder from the start
        bool leanThroughout = true;
        QCOMPARE(Compare(Decode(clip, 0, -1,
                                [&](Decoder& d, size_t) { leanThroughout = leanThroughout && d.leanInUse(); }),
                         all),
                 QString());
        QVERIFY(leanThroughout);

        // a seek: the frame-threaded decoder gets to the target, the lean one takes over at
        // the next key frame
        const int key = clip.keyPacket(2);
        QVERIFY(key > 0);
        const int64_t keyPts = clip.packets[size_t(key)]->pts;
        bool threadedFirst = false, leanLater = false;
        const std::vector<Picture> sought = Decode(clip, size_t(key), 1.0, [&](Decoder& d, size_t n) {
            if (n == 0)
                threadedFirst = !d.leanInUse();
            if (n == 1)
                d.seekReached();
            leanLater = d.leanInUse();
        });
        QVERIFY(threadedFirst);
        QVERIFY(leanLater);
        // after a seek the leading pictures of an open group cannot be made: from the key on
        QCOMPARE(Compare(From(sought, keyPts), From(all, keyPts)), QString());

        // lean, then not wanted (fast playback), then wanted again: two take-overs
        int takeOvers = 0;
        bool wasLean = true;
        QCOMPARE(Compare(Decode(clip, 0, -1,
                                [&](Decoder& d, size_t n) {
                                    d.setLeanWanted(n < 20 || n >= 45);
                                    if (d.leanInUse() != wasLean)
                                        ++takeOvers;
                                    wasLean = d.leanInUse();
                                }),
                         all),
                 QString());
        QCOMPARE(takeOvers, 2);
    }
};

QTEST_GUILESS_MAIN(tst_DecoderTakeOver)
#include "tst_decodertakeover.moc"
