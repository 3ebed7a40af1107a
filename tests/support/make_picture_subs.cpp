// Writes a Matroska file holding one picture subtitle track and nothing else, for the tests to mux
// with a picture and sound (the ffmpeg program cannot draw text into picture subtitles).
//
//   zv_make_picture_subs <out.mkv> dvd      DVD subtitles on a 720x480 canvas:
//                                             a red block at the bottom centre from 0.5 to 2.0 s,
//                                             a green block at the top centre from 2.5 to 4.0 s
//   zv_make_picture_subs <out.mkv> dvb      the same cues as DVB subtitles on a 720x576 canvas,
//                                             each page followed by an empty one at its end
//   zv_make_picture_subs <out.mkv> pgs      the same cues as PGS (Blu-ray) subtitles on a 720x480
//                                             canvas, written as the discs carry them (FFmpeg has no
//                                             encoder for them)
//   zv_make_picture_subs <out.mkv> minute   DVD subtitles: the red block for 60 s, a cue every 2 s
//                                             (as films have them: libVLC shows a track chosen
//                                             while playing from its next cue on)
//   zv_make_picture_subs <out.mkv> hostile  DVB subtitles, one cue from 0.5 s lasting for hours,
//                                             of 250 large rectangles, some far off the canvas
//
// Exits 0 when the file was written.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace {

struct Block
{
    int x, y, w, h;
    uint32_t argb;
};

struct Cue
{
    int64_t startMs;
    int64_t endMs;
    std::vector<Block> blocks;
};

// One subtitle of solid blocks, each a rectangle of two colours: its own and transparent.
bool Encode(AVCodecContext* enc, const Cue& cue, std::vector<uint8_t>* out)
{
    AVSubtitle sub;
    std::memset(&sub, 0, sizeof(sub));
    sub.start_display_time = 0;
    sub.end_display_time = uint32_t(cue.endMs - cue.startMs);
    sub.pts = av_rescale_q(cue.startMs, AVRational{1, 1000}, AV_TIME_BASE_Q);
    sub.num_rects = unsigned(cue.blocks.size());
    sub.rects = static_cast<AVSubtitleRect**>(av_calloc(cue.blocks.size(), sizeof(AVSubtitleRect*)));
    for (size_t i = 0; i < cue.blocks.size(); ++i) {
        const Block& b = cue.blocks[i];
        auto* r = static_cast<AVSubtitleRect*>(av_mallocz(sizeof(AVSubtitleRect)));
        r->type = SUBTITLE_BITMAP;
        r->x = b.x;
        r->y = b.y;
        r->w = b.w;
        r->h = b.h;
        r->nb_colors = 4;
        r->linesize[0] = b.w;
        r->data[0] = static_cast<uint8_t*>(av_malloc(size_t(b.w) * b.h));
        std::memset(r->data[0], 1, size_t(b.w) * b.h);
        r->data[1] = static_cast<uint8_t*>(av_mallocz(4 * 4));
        auto* palette = reinterpret_cast<uint32_t*>(r->data[1]);
        palette[0] = 0x00000000; // transparent
        palette[1] = b.argb;
        palette[2] = 0xff000000;
        palette[3] = 0xffffffff;
        sub.rects[i] = r;
    }
    out->resize(4 * 1024 * 1024);
    const int n = avcodec_encode_subtitle(enc, out->data(), int(out->size()), &sub);
    avsubtitle_free(&sub);
    if (n <= 0)
        return false;
    out->resize(size_t(n));
    return true;
}

void Put16(std::vector<uint8_t>* out, int value)
{
    out->push_back(uint8_t((value >> 8) & 0xff));
    out->push_back(uint8_t(value & 0xff));
}

// One PGS segment: its type, its size and what it holds.
void Segment(std::vector<uint8_t>* out, uint8_t type, const std::vector<uint8_t>& data)
{
    out->push_back(type);
    Put16(out, int(data.size()));
    out->insert(out->end(), data.begin(), data.end());
}

// The composition of a display set: an epoch's start showing the block (object 0 in window 0),
// or its end showing nothing.
std::vector<uint8_t> Composition(int width, int height, int number, const Block* shown)
{
    std::vector<uint8_t> d;
    Put16(&d, width);
    Put16(&d, height);
    d.push_back(0x10); // frame rate (unused)
    Put16(&d, number);
    d.push_back(shown ? 0x80 : 0x00); // epoch start / normal
    d.push_back(0);                   // no palette update only
    d.push_back(0);                   // palette 0
    d.push_back(shown ? 1 : 0);
    if (shown) {
        Put16(&d, 0); // object 0
        d.push_back(0); // window 0
        d.push_back(0); // not cropped
        Put16(&d, shown->x);
        Put16(&d, shown->y);
    }
    return d;
}

std::vector<uint8_t> Window(const Block& b)
{
    std::vector<uint8_t> d{1, 0};
    Put16(&d, b.x);
    Put16(&d, b.y);
    Put16(&d, b.w);
    Put16(&d, b.h);
    return d;
}

// The display set that shows a cue's first block, and the one that takes it away.
std::vector<uint8_t> PgsShow(const Cue& cue, int width, int height, int number)
{
    const Block& b = cue.blocks.front();
    std::vector<uint8_t> set;
    Segment(&set, 0x16, Composition(width, height, number, &b));
    Segment(&set, 0x17, Window(b));
    // palette 0: entry 1 is the block's colour (BT.601 studio range), fully opaque
    const double r = (b.argb >> 16) & 0xff, g = (b.argb >> 8) & 0xff, bl = b.argb & 0xff;
    const double y = 16 + (65.481 * r + 128.553 * g + 24.966 * bl) / 255;
    const double cb = 128 + (-37.797 * r - 74.203 * g + 112.0 * bl) / 255;
    const double cr = 128 + (112.0 * r - 93.786 * g - 18.214 * bl) / 255;
    Segment(&set, 0x14, {0, 0, 1, uint8_t(y + 0.5), uint8_t(cr + 0.5), uint8_t(cb + 0.5), 0xff});
    // the object: each line one run of colour 1 and the line's end
    std::vector<uint8_t> object;
    Put16(&object, b.w);
    Put16(&object, b.h);
    for (int line = 0; line < b.h; ++line) {
        object.insert(object.end(), {0, uint8_t(0xc0 | (b.w >> 8)), uint8_t(b.w & 0xff), 1, 0, 0});
    }
    std::vector<uint8_t> ods;
    Put16(&ods, 0);
    ods.push_back(0);    // version
    ods.push_back(0xc0); // the first and last part
    ods.push_back(uint8_t((object.size() >> 16) & 0xff));
    ods.push_back(uint8_t((object.size() >> 8) & 0xff));
    ods.push_back(uint8_t(object.size() & 0xff));
    ods.insert(ods.end(), object.begin(), object.end());
    Segment(&set, 0x15, ods);
    Segment(&set, 0x80, {});
    return set;
}

std::vector<uint8_t> PgsClear(const Cue& cue, int width, int height, int number)
{
    std::vector<uint8_t> set;
    Segment(&set, 0x16, Composition(width, height, number, nullptr));
    Segment(&set, 0x17, Window(cue.blocks.front()));
    Segment(&set, 0x80, {});
    return set;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <out.mkv> dvd|dvb|pgs|minute|hostile\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[2];
    const bool dvd = kind == "dvd" || kind == "minute";
    const bool pgs = kind == "pgs";
    if (!dvd && !pgs && kind != "dvb" && kind != "hostile")
        return 2;
    const int width = 720;
    const int height = dvd || pgs ? 480 : 576;
    std::vector<Cue> cues;
    if (kind == "hostile") {
        Cue c{500, 500 + 10LL * 3600 * 1000, {}};
        for (int i = 0; i < 250; ++i) {
            // mostly on the canvas, every fifth one far off it
            const bool off = i % 5 == 0;
            c.blocks.push_back(Block{off ? 30000 + i : (i * 7) % 600, off ? 30000 : (i * 5) % 500, 400, 300, 0xffff0000});
        }
        cues.push_back(c);
    } else if (kind == "minute") {
        for (int64_t at = 0; at < 60000; at += 2000)
            cues.push_back(Cue{at, at + 1950, {Block{width / 2 - 100, height - 100, 200, 60, 0xffff0000}}});
    } else {
        cues.push_back(Cue{500, 2000, {Block{width / 2 - 100, height - 100, 200, 60, 0xffff0000}}});
        cues.push_back(Cue{2500, 4000, {Block{width / 2 - 100, 40, 200, 60, 0xff00ff00}}});
    }

    AVCodecContext* enc = nullptr;
    if (!pgs) {
        const AVCodec* codec = avcodec_find_encoder(dvd ? AV_CODEC_ID_DVD_SUBTITLE : AV_CODEC_ID_DVB_SUBTITLE);
        if (!codec)
            return 1;
        enc = avcodec_alloc_context3(codec);
        enc->width = width;
        enc->height = height;
        enc->time_base = AVRational{1, 1000};
        if (avcodec_open2(enc, codec, nullptr) < 0)
            return 1;
    }

    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "matroska", argv[1]) < 0 || !fmt)
        return 1;
    AVStream* st = avformat_new_stream(fmt, nullptr);
    if (pgs) {
        st->codecpar->codec_type = AVMEDIA_TYPE_SUBTITLE;
        st->codecpar->codec_id = AV_CODEC_ID_HDMV_PGS_SUBTITLE;
        st->codecpar->width = width;
        st->codecpar->height = height;
    } else {
        avcodec_parameters_from_context(st->codecpar, enc);
    }
    st->time_base = AVRational{1, 1000};
    if (!dvd && !pgs && !st->codecpar->extradata) {
        // as a broadcast states it: composition page 1, ancillary page 1, normal subtitles
        static const uint8_t pages[5] = {0x00, 0x01, 0x00, 0x01, 0x10};
        st->codecpar->extradata = static_cast<uint8_t*>(av_mallocz(sizeof(pages) + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(st->codecpar->extradata, pages, sizeof(pages));
        st->codecpar->extradata_size = int(sizeof(pages));
    }
    av_dict_set(&st->metadata, "title", dvd ? "Pictures" : pgs ? "Disc" : "Broadcast", 0);
    av_dict_set(&st->metadata, "language", dvd ? "ger" : pgs ? "spa" : "ita", 0);
    if (avio_open(&fmt->pb, argv[1], AVIO_FLAG_WRITE) < 0)
        return 1;
    if (avformat_write_header(fmt, nullptr) < 0)
        return 1;
    int rc = 0;
    // a packet of data from a time on, for a while
    auto write = [&](const std::vector<uint8_t>& data, int64_t fromMs, int64_t forMs) {
        AVPacket* pkt = av_packet_alloc();
        av_new_packet(pkt, int(data.size()));
        std::memcpy(pkt->data, data.data(), data.size());
        pkt->stream_index = st->index;
        pkt->pts = pkt->dts = av_rescale_q(fromMs, AVRational{1, 1000}, st->time_base);
        pkt->duration = av_rescale_q(forMs, AVRational{1, 1000}, st->time_base);
        pkt->flags |= AV_PKT_FLAG_KEY;
        if (av_interleaved_write_frame(fmt, pkt) < 0)
            rc = 1;
        av_packet_free(&pkt);
    };
    int number = 0;
    for (const Cue& cue : cues) {
        if (pgs) {
            write(PgsShow(cue, width, height, number++), cue.startMs, cue.endMs - cue.startMs);
            write(PgsClear(cue, width, height, number++), cue.endMs, 0);
            continue;
        }
        std::vector<uint8_t> data;
        if (!Encode(enc, cue, &data)) {
            rc = 1;
            break;
        }
        write(data, cue.startMs, cue.endMs - cue.startMs);
        if (kind == "dvb") {
            // as a broadcast ends a page: an empty one at its end (a transport stream states no
            // cue's length, and the page would stay up for its time-out)
            if (!Encode(enc, Cue{cue.endMs, cue.endMs + 100, {}}, &data)) {
                rc = 1;
                break;
            }
            write(data, cue.endMs, 100);
        }
    }
    if (av_write_trailer(fmt) < 0)
        rc = 1;
    avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    avcodec_free_context(&enc);
    return rc;
}
