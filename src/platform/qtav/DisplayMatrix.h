#pragma once

#include <QImage>
#include <QSize>

struct AVFrame;
struct AVStream;

namespace QtAV {

// Phone cameras store pictures as the sensor saw them and a display matrix that says how to
// turn them. These helpers read that turn and apply it, so pictures show upright.

// The counter-clockwise turn in degrees (0, 90, 180 or 270) that shows the pictures of the
// stream upright, read from its display matrix; 0 without one.
int StreamRotation(const AVStream* stream);
// The same for a decoded picture that carries a display matrix of its own (set by the decoder
// from the bitstream); fallback when it has none.
int FrameRotation(const AVFrame* frame, int fallback);
// Degrees folded into 0, 90, 180 or 270.
int NormalizeTurn(int degrees);
// True for a turn of 90 or 270 degrees (width and height swap).
inline bool IsSideways(int degrees)
{
    const int t = NormalizeTurn(degrees);
    return t == 90 || t == 270;
}
// size with width and height swapped for a sideways turn.
inline QSize TurnedSize(const QSize& size, int degrees)
{
    return IsSideways(degrees) ? size.transposed() : size;
}
// image turned counter-clockwise by degrees (a multiple of 90); the image itself for 0.
QImage TurnImage(const QImage& image, int degrees);

} // namespace QtAV
