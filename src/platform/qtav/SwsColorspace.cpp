#include "SwsColorspace.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

extern "C" {
#include <libavutil/cpu.h>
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

namespace {

// Whether the processor runs vector gathers slowly: AMD's (measured on Zen 5 too: the gathering
// scaler takes 1.5x as long on a picture fresh from the decoder) and Intel's where the kernel
// reports the gather data sampling microcode in force.
bool GathersAreSlow()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        char vendor[13] = {};
        std::memcpy(vendor, &ebx, 4);
        std::memcpy(vendor + 4, &edx, 4);
        std::memcpy(vendor + 8, &ecx, 4);
        if (std::strcmp(vendor, "AuthenticAMD") == 0 || std::strcmp(vendor, "HygonGenuine") == 0)
            return true;
    }
    char state[64] = {};
    if (FILE* f = std::fopen("/sys/devices/system/cpu/vulnerabilities/gather_data_sampling", "r")) {
        const bool read = std::fgets(state, sizeof state, f) != nullptr;
        std::fclose(f);
        return read && std::strncmp(state, "Mitigation", 10) == 0;
    }
#endif
    return false;
}

} // namespace

void PreferFasterScaler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const int detected = av_get_cpu_flags();
        if ((detected & AV_CPU_FLAG_AVX2) && !(detected & AV_CPU_FLAG_SLOW_GATHER) && GathersAreSlow())
            av_force_cpu_flags(detected | AV_CPU_FLAG_SLOW_GATHER);
    });
}

} // namespace QtAV
