#include "SwsColorspace.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

bool FrameIsFullRange(const AVFrame* frame)
{
    switch (frame->format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P: return true;
    default: break;
    }
    if (frame->color_range == AVCOL_RANGE_JPEG)
        return true;
    if (frame->color_range == AVCOL_RANGE_MPEG)
        return false;
    // untagged: grey pictures are full range, YUV ones limited (as libswscale takes them)
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    return d && d->nb_components <= 2 && !(d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL));
}

namespace {

int SwsMatrix(const AVFrame* frame)
{
    switch (frame->colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_FCC: return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    default: return SWS_CS_DEFAULT;
    }
}

} // namespace

void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame, SwsColorState* state)
{
    const int matrix = SwsMatrix(frame);
    const int fullRange = FrameIsFullRange(frame) ? 1 : 0;
    if (state->context == sws && state->matrix == matrix && state->fullRange == fullRange)
        return;
    ApplyFrameColorspace(sws, frame);
    state->context = sws;
    state->matrix = matrix;
    state->fullRange = fullRange;
}

void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame)
{
    const int cs = SwsMatrix(frame);
    int* inv = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(sws, &inv, &srcRange, &table, &dstRange, &brightness, &contrast, &saturation) < 0)
        return;
    // Set every time: a cached context keeps the range of the picture it converted before.
    srcRange = FrameIsFullRange(frame) ? 1 : 0;
    sws_setColorspaceDetails(sws, sws_getCoefficients(cs), srcRange, table, dstRange, brightness, contrast,
                             saturation);
}

} // namespace QtAV
