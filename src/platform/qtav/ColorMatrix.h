#pragma once

// Internal to the framework: the colour arithmetic both renderers share, so the raster and the
// OpenGL renderer show the same colours.

struct AVFrame;

namespace QtAV {

// An affine transform on three channels: out = m * in + offset.
struct ColorTransform
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double offset[3] = {0, 0, 0};
};

// Brightness, contrast, hue and saturation (-1..1, 0 neutral) as one transform on RGB (0..1),
// built in YCbCr (BT.601, full range): Y' = (Y - 0.5)(1 + c) + 0.5 + b; the chroma turned by
// h * pi and scaled by (1 + s)(1 + c).
ColorTransform PictureAdjustment(double brightness, double contrast, double hue, double saturation);

// YCbCr (each channel 0..1 as stored in 8 bits, chroma centred on 128/255) to RGB (0..1, before
// clipping) with the frame's colour matrix (BT.709, BT.2020, SMPTE 240M, FCC; BT.601 for the
// rest and unspecified) and range (full for JPEG range or a full-range pixel format, else
// limited).
ColorTransform YuvToRgb(const AVFrame* frame);

} // namespace QtAV
