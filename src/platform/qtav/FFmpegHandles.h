#pragma once

// Internal to the framework and the media library: owning handles for the FFmpeg objects, so
// that every one is freed once, on every path, by the one who holds it.

#include "SwsColorspace.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/buffer.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

struct AVFormatContextDeleter {
    // an opened input is closed, one that was only allocated is freed
    void operator()(AVFormatContext* c) const
    {
        if (c && c->iformat)
            avformat_close_input(&c);
        else
            avformat_free_context(c);
    }
};
struct AVCodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct AVFrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct AVPacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct AVBufferRefDeleter {
    void operator()(AVBufferRef* b) const { av_buffer_unref(&b); }
};
struct AVCodecParametersDeleter {
    void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
};
struct SwsContextDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrContextDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
// An I/O context of our own making, with the buffer it reads into.
struct AVIOContextDeleter {
    void operator()(AVIOContext* io) const
    {
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct AVFilterGraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};

using FormatContextPtr = std::unique_ptr<AVFormatContext, AVFormatContextDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, AVCodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, AVPacketDeleter>;
using BufferRefPtr = std::unique_ptr<AVBufferRef, AVBufferRefDeleter>;
using CodecParametersPtr = std::unique_ptr<AVCodecParameters, AVCodecParametersDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;
using IOContextPtr = std::unique_ptr<AVIOContext, AVIOContextDeleter>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, AVFilterGraphDeleter>;

// A dictionary of options freed at the end of the scope; get() for the calls that fill or
// consume it.
class Dictionary
{
public:
    Dictionary() = default;
    ~Dictionary() { av_dict_free(&m_dict); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    AVDictionary** get() { return &m_dict; }
    void set(const char* key, const char* value) { av_dict_set(&m_dict, key, value, 0); }

private:
    AVDictionary* m_dict = nullptr;
};

inline FramePtr MakeFrame()
{
    return FramePtr(av_frame_alloc());
}

inline PacketPtr MakePacket()
{
    return PacketPtr(av_packet_alloc());
}

// A cached scaling context kept across pictures (sws_getCachedContext on the owned one).
inline bool UpdateSws(SwsContextPtr& sws, int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH,
                      AVPixelFormat dstFormat, int flags)
{
    PreferFasterScaler();
    SwsContext* next = sws_getCachedContext(sws.release(), srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags,
                                            nullptr, nullptr, nullptr);
    sws.reset(next);
    return bool(sws);
}

} // namespace QtAV
