/*
 * Reads the turn stored in a stream's or frame's display matrix, reduces it to a quarter turn and
 * applies it to images. Both readers go through TurnOf(), so a matrix that is too short or has no
 * angle counts as no turn.
 */
#include "DisplayMatrix.h"

#include <QTransform>
#include <cmath>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
}

namespace QtAV {

namespace {

int TurnOf(const uint8_t* matrix, size_t size)
{
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double angle = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    // A matrix that cannot be inverted gives NaN, which has no meaningful rounding.
    if (std::isnan(angle))
        return 0;
    // Only quarter turns are shown; anything else is taken to the nearest one.
    return NormalizeTurn(int(std::lround(angle / 90.0)) * 90);
}

} // namespace

int NormalizeTurn(int degrees)
{
    // The remainder keeps the sign in C++, so -90 stays -90, becomes 270 after adding 360, and the
    // last step folds 360 back to 0.
    return ((degrees % 360) + 360) % 360;
}

int StreamRotation(const AVStream* stream)
{
    if (!stream)
        return 0;
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    return TurnOf(matrix, size);
}

int FrameRotation(const AVFrame* frame, int fallback)
{
    if (!frame)
        return fallback;
    const AVFrameSideData* sd = av_frame_get_side_data(frame, AV_FRAME_DATA_DISPLAYMATRIX);
    // A matrix that says 0 still wins over the fallback.
    return sd ? TurnOf(sd->data, sd->size) : fallback;
}

QImage TurnImage(const QImage& image, int degrees)
{
    const int turn = NormalizeTurn(degrees);
    if (turn == 0 || image.isNull())
        return image;
    // QTransform turns clockwise on screen for positive angles.
    return image.transformed(QTransform().rotate(-turn));
}

} // namespace QtAV
