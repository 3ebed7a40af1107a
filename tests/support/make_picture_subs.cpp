// Writes a Matroska file holding one picture subtitle track and nothing else, for the tests to mux
// with a picture and sound (the ffmpeg program cannot draw text into picture subtitles).
//
//   zv_make_picture_subs <out.mkv> dvd      DVD subtitles on a 720x480 canvas:
//                                             a red block at the bottom centre from 0.5 to 2.0 s,
//                                             a green block at the top centre from 2.5 to 4.0 s
//   zv_make_picture_subs <out.mkv> dvb      the same cues as DVB subtitles on a 720x576 canvas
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <out.mkv> dvd|dvb|minute|hostile\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[2];
    const bool dvd = kind == "dvd" || kind == "minute";
    if (!dvd && kind != "dvb" && kind != "hostile")
        return 2;
    const int width = 720;
    const int height = dvd ? 480 : 576;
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

    const AVCodec* codec = avcodec_find_encoder(dvd ? AV_CODEC_ID_DVD_SUBTITLE : AV_CODEC_ID_DVB_SUBTITLE);
    if (!codec)
        return 1;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = width;
    enc->height = height;
    enc->time_base = AVRational{1, 1000};
    if (avcodec_open2(enc, codec, nullptr) < 0)
        return 1;

    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "matroska", argv[1]) < 0 || !fmt)
        return 1;
    AVStream* st = avformat_new_stream(fmt, nullptr);
    avcodec_parameters_from_context(st->codecpar, enc);
    st->time_base = AVRational{1, 1000};
    if (!dvd && !st->codecpar->extradata) {
        // as a broadcast states it: composition page 1, ancillary page 1, normal subtitles
        static const uint8_t pages[5] = {0x00, 0x01, 0x00, 0x01, 0x10};
        st->codecpar->extradata = static_cast<uint8_t*>(av_mallocz(sizeof(pages) + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(st->codecpar->extradata, pages, sizeof(pages));
        st->codecpar->extradata_size = int(sizeof(pages));
    }
    av_dict_set(&st->metadata, "title", dvd ? "Pictures" : "Broadcast", 0);
    av_dict_set(&st->metadata, "language", dvd ? "ger" : "ita", 0);
    if (avio_open(&fmt->pb, argv[1], AVIO_FLAG_WRITE) < 0)
        return 1;
    if (avformat_write_header(fmt, nullptr) < 0)
        return 1;
    int rc = 0;
    for (const Cue& cue : cues) {
        std::vector<uint8_t> data;
        if (!Encode(enc, cue, &data)) {
            rc = 1;
            break;
        }
        AVPacket* pkt = av_packet_alloc();
        av_new_packet(pkt, int(data.size()));
        std::memcpy(pkt->data, data.data(), data.size());
        pkt->stream_index = st->index;
        pkt->pts = pkt->dts = av_rescale_q(cue.startMs, AVRational{1, 1000}, st->time_base);
        pkt->duration = av_rescale_q(cue.endMs - cue.startMs, AVRational{1, 1000}, st->time_base);
        pkt->flags |= AV_PKT_FLAG_KEY;
        if (av_interleaved_write_frame(fmt, pkt) < 0)
            rc = 1;
        av_packet_free(&pkt);
    }
    if (av_write_trailer(fmt) < 0)
        rc = 1;
    avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    avcodec_free_context(&enc);
    return rc;
}
