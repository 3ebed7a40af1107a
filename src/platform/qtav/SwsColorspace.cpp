#include "SwsColorspace.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame)
{
    int cs = SWS_CS_DEFAULT;
    switch (frame->colorspace) {
    case AVCOL_SPC_BT709: cs = SWS_CS_ITU709; break;
    case AVCOL_SPC_FCC: cs = SWS_CS_FCC; break;
    case AVCOL_SPC_SMPTE240M: cs = SWS_CS_SMPTE240M; break;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: cs = SWS_CS_BT2020; break;
    default: break;
    }
    int* inv = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(sws, &inv, &srcRange, &table, &dstRange, &brightness, &contrast, &saturation) < 0)
        return;
    if (frame->color_range == AVCOL_RANGE_JPEG)
        srcRange = 1;
    sws_setColorspaceDetails(sws, sws_getCoefficients(cs), srcRange, table, dstRange, brightness, contrast,
                             saturation);
}

} // namespace QtAV
