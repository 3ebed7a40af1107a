/*
 * Computes affine colour transforms as a matrix and an offset, without touching pixels.
 * PictureAdjustment() folds the way from RGB to YCbCr, the adjustment and the way back into a
 * single matrix, while YuvToRgb() derives its matrix from the luma weights and range of the frame.
 * Neither keeps state or clips, so results may leave 0..1.
 */
#include "ColorMatrix.h"

#include "SwsColorspace.h"

#include <QtMath>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace QtAV {

namespace {

// out must be a different array from a and b, since it is written while they are still being read.
void Multiply(const double a[3][3], const double b[3][3], double out[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            out[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                out[i][j] += a[i][k] * b[k][j];
        }
}

} // namespace

ColorTransform PictureAdjustment(double b, double c, double h, double s)
{
    const double toYuv[3][3] = {{0.299, 0.587, 0.114},
                                {-0.168736, -0.331264, 0.5},
                                {0.5, -0.418688, -0.081312}};
    const double toRgb[3][3] = {{1.0, 0.0, 1.402}, {1.0, -0.344136, -0.714136}, {1.0, 1.772, 0.0}};
    const double theta = h * M_PI;
    // Contrast scales the chroma along with the luma, so colours keep pace with brightness
    // differences; s = -1 makes this 0 and leaves a grey picture.
    const double chroma = (1.0 + s) * (1.0 + c);
    const double adjust[3][3] = {{1.0 + c, 0, 0},
                                 {0, std::cos(theta) * chroma, -std::sin(theta) * chroma},
                                 {0, std::sin(theta) * chroma, std::cos(theta) * chroma}};
    // Contrast pivots on mid grey: with b = 0.1 and c = 0.2 this is 0.5 - 0.6 + 0.1 = 0, and Y =
    // 0.5 becomes 0.6. Chroma is centred on 0 here and needs no offset.
    const double yOffset = 0.5 - 0.5 * (1.0 + c) + b; // on Y only
    double tmp[3][3];
    ColorTransform t;
    // The rightmost matrix applies first: to YCbCr, then the adjustment, then back to RGB.
    Multiply(adjust, toYuv, tmp);
    Multiply(toRgb, tmp, t.m);
    // the Y offset reaches every channel through the first column of toRgb
    for (int i = 0; i < 3; ++i)
        t.offset[i] = toRgb[i][0] * yOffset;
    return t;
}

ColorTransform YuvToRgb(const AVFrame* frame)
{
    double kr = 0.299, kb = 0.114; // BT.601
    bool full = false;
    // A null frame keeps the defaults, BT.601 and limited range.
    if (frame) {
        switch (frame->colorspace) {
        case AVCOL_SPC_BT709: kr = 0.2126; kb = 0.0722; break;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL: kr = 0.2627; kb = 0.0593; break;
        case AVCOL_SPC_SMPTE240M: kr = 0.212; kb = 0.087; break;
        case AVCOL_SPC_FCC: kr = 0.30; kb = 0.11; break;
        default: break;
        }
        full = FrameIsFullRange(frame);
    }
    const double kg = 1.0 - kr - kb;
    // Limited-range luma spans 16 to 235 and chroma 16 to 240, hence 219 and 224 steps stretched
    // to the full 255.
    const double yScale = full ? 1.0 : 255.0 / 219.0;
    const double cScale = full ? 1.0 : 255.0 / 224.0;
    const double yOffset = full ? 0.0 : 16.0 / 255.0;
    const double cOffset = 128.0 / 255.0;
    // R = Y + 2(1 - kr) Cr; G = Y - 2 kb (1 - kb) / kg Cb - 2 kr (1 - kr) / kg Cr; B = Y + 2(1 - kb) Cb
    const double base[3][3] = {{1.0, 0.0, 2.0 * (1.0 - kr)},
                               {1.0, -2.0 * kb * (1.0 - kb) / kg, -2.0 * kr * (1.0 - kr) / kg},
                               {1.0, 2.0 * (1.0 - kb), 0.0}};
    const double scale[3] = {yScale, cScale, cScale};
    const double offset[3] = {yOffset, cOffset, cOffset};
    ColorTransform t;
    for (int i = 0; i < 3; ++i) {
        t.offset[i] = 0;
        for (int j = 0; j < 3; ++j) {
            t.m[i][j] = base[i][j] * scale[j];
            // Expands m * (in - offset) into m * in - m * offset. For limited range with neutral
            // chroma, Y = 16/255 gives 0 and Y = 235/255 gives 1.
            t.offset[i] -= t.m[i][j] * offset[j];
        }
    }
    return t;
}

} // namespace QtAV
