#include "PictureMemory.h"

#include <cstring>
#include <sys/mman.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace QtAV {

namespace {

// Below this a picture takes ordinary heap memory.
constexpr size_t kMappedFrom = 256 * 1024;
constexpr size_t kAlign = 64;

// Before each block: its length and whether it is mapped, one alignment unit long.
struct Header {
    size_t length; // of the whole block, header included
    bool mapped;
};
static_assert(sizeof(Header) <= kAlign, "the header fits in front of the aligned data");

void FreeBufferData(void*, uint8_t* data)
{
    FreePicture(data);
}

// The layout of a picture's planes in one buffer, as libavcodec's own pools make it: the width
// widened until every row length is a multiple of its plane's alignment (the rows are not
// aligned one by one: decoders may rely on the chroma rows being half the luma rows), each plane
// padded; false when the format or size cannot be laid out.
bool LayOut(AVPixelFormat format, int width, int height, const int strideAlign[4], int linesize[4],
            size_t offset[4], size_t* total)
{
    for (;;) {
        if (av_image_fill_linesizes(linesize, format, width) < 0)
            return false;
        bool unaligned = false;
        for (int i = 0; i < 4; ++i)
            unaligned |= strideAlign[i] > 0 && linesize[i] % strideAlign[i] != 0;
        if (!unaligned)
            break;
        if (width > (1 << 24))
            return false;
        width += width & ~(width - 1);
    }
    ptrdiff_t strides[4] = {linesize[0], linesize[1], linesize[2], linesize[3]};
    size_t sizes[4] = {0, 0, 0, 0};
    if (av_image_fill_plane_sizes(sizes, format, height, strides) < 0)
        return false;
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        offset[i] = at;
        if (sizes[i])
            at += FFALIGN(sizes[i] + 16 + kAlign - 1, kAlign); // the padding libavcodec's pools give
    }
    *total = at;
    return at > 0;
}

int FillFrame(AVFrame* frame, const int linesize[4], const size_t offset[4], size_t total)
{
    uint8_t* data = AllocatePicture(total);
    if (!data)
        return AVERROR(ENOMEM);
    frame->buf[0] = av_buffer_create(data, total, FreeBufferData, nullptr, 0);
    if (!frame->buf[0]) {
        FreePicture(data);
        return AVERROR(ENOMEM);
    }
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const int planes = av_pix_fmt_count_planes(AVPixelFormat(frame->format));
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
        frame->data[i] = nullptr;
        frame->linesize[i] = 0;
    }
    for (int i = 0; i < planes && i < 4; ++i) {
        frame->data[i] = data + offset[i];
        frame->linesize[i] = linesize[i];
    }
    // a palette sits in the second plane
    if (desc && (desc->flags & AV_PIX_FMT_FLAG_PAL) && !frame->data[1]) {
        frame->data[1] = data + offset[1];
        frame->linesize[1] = 4;
    }
    frame->extended_data = frame->data;
    return 0;
}

} // namespace

uint8_t* AllocatePicture(size_t bytes)
{
    if (bytes > SIZE_MAX - 2 * kAlign)
        return nullptr;
    const size_t length = bytes + kAlign;
    uint8_t* block = nullptr;
    bool mapped = false;
    if (length >= kMappedFrom) {
        void* m = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (m != MAP_FAILED) {
            block = static_cast<uint8_t*>(m); // zeroed by the system
            mapped = true;
        }
    }
    if (!block) {
        block = static_cast<uint8_t*>(av_mallocz(length));
        if (!block)
            return nullptr;
    }
    Header header{length, mapped};
    std::memcpy(block, &header, sizeof(header));
    return block + kAlign;
}

void FreePicture(uint8_t* data)
{
    if (!data)
        return;
    uint8_t* block = data - kAlign;
    Header header;
    std::memcpy(&header, block, sizeof(header));
    if (header.mapped)
        munmap(block, header.length);
    else
        av_free(block);
}

int AllocateFrameBuffer(AVFrame* frame)
{
    if (frame->width <= 0 || frame->height <= 0 || frame->format < 0)
        return AVERROR(EINVAL);
    const int strideAlign[4] = {int(kAlign), int(kAlign), int(kAlign), int(kAlign)};
    int linesize[4];
    size_t offset[4];
    size_t total = 0;
    if (!LayOut(AVPixelFormat(frame->format), frame->width, frame->height, strideAlign, linesize, offset, &total))
        return AVERROR(EINVAL);
    return FillFrame(frame, linesize, offset, total);
}

int GetPictureBuffer(AVCodecContext* ctx, AVFrame* frame, int flags)
{
    if (ctx->hw_frames_ctx || !(ctx->codec->capabilities & AV_CODEC_CAP_DR1))
        return avcodec_default_get_buffer2(ctx, frame, flags);
    int width = frame->width;
    int height = frame->height;
    int strideAlign[AV_NUM_DATA_POINTERS];
    avcodec_align_dimensions2(ctx, &width, &height, strideAlign);
    int linesize[4];
    size_t offset[4];
    size_t total = 0;
    if (!LayOut(AVPixelFormat(frame->format), width, height, strideAlign, linesize, offset, &total))
        return avcodec_default_get_buffer2(ctx, frame, flags);
    return FillFrame(frame, linesize, offset, total);
}

} // namespace QtAV
