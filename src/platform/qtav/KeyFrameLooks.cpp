// The looks of pictures: a coarse grid of a picture's brightness, and whether a picture a player
// shows is the place asked for or one beside it.
#include "KeyFrameReader.h"
#include "KeyFrameReaderParts.h"

#include "DisplayMatrix.h"
#include "LongReads.h"
#include "MediaInput.h"
#include "SwsColorspace.h"

#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace QtAV {

using namespace KeyFrameParts;

// Reduces a decoded picture to a small grid of 8-bit brightness values and judges by such grids
// which picture a player is showing. KeyFrameReader's worker builds grids through LooksOf while it
// decodes towards a place and stores them in a Picture; IsPlace and IsPlaceItself then measure a
// shown grid against them with Difference, the sum of absolute cell differences. Difference
// ignores cells beyond the shorter grid, so an empty grid would score a perfect 0; the callers
// compare sizes first for that reason.
int KeyFrameParts::Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int sum = 0;
    for (size_t c = 0; c < a.size() && c < b.size(); ++c)
        sum += std::abs(int(a[c]) - int(b[c]));
    return sum;
}

// Averages kLookSamples by kLookSamples point samples per cell, taken in the upright picture, so
// grids of differently stored copies line up. Pixel formats it cannot read and empty sizes give an
// empty grid, which the comparisons take as nothing to judge by.
KeyFrameReader::Looks KeyFrameReader::LooksOf(int format, int width, int height, const uint8_t* const planes[4],
                                              const int pitches[4], int turn)
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(format));
    if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM))
        || width <= 0 || height <= 0)
        return Looks();
    const bool rgb = desc->flags & AV_PIX_FMT_FLAG_RGB;
    // Without the RGB flag component 0 alone is read, the luma of a YUV picture; RGB has no such
    // plane, so its three components are averaged.
    const int components = rgb ? 3 : 1;
    turn = NormalizeTurn(turn);
    const bool sideways = turn == 90 || turn == 270;
    const int uprightWidth = sideways ? height : width;
    const int uprightHeight = sideways ? width : height;
    const uint8_t* data[4] = {planes[0], planes[1], planes[2], planes[3]};
    Looks looks(size_t(kLookColumns) * kLookRows);
    for (int row = 0; row < kLookRows; ++row) {
        for (int column = 0; column < kLookColumns; ++column) {
            int sum = 0;
            for (int sy = 0; sy < kLookSamples; ++sy) {
                for (int sx = 0; sx < kLookSamples; ++sx) {
                    // the sample's place in the upright picture, then where it is stored
                    const int ux = int((qint64(column) * kLookSamples + sx) * uprightWidth
                                       / (kLookColumns * kLookSamples));
                    // The quotient stays below uprightHeight, so no sample falls outside the
                    // picture; one smaller than the grid has pixels read repeatedly.
                    const int uy = int((qint64(row) * kLookSamples + sy) * uprightHeight / (kLookRows * kLookSamples));
                    int x = ux, y = uy;
                    if (turn == 90) {
                        // With 1920x1080 stored and a turn of 90, the upright size is 1080x1920
                        // and upright (0, 0) is read from stored (1919, 0).
                        x = width - 1 - uy;
                        y = ux;
                    } else if (turn == 180) {
                        x = width - 1 - ux;
                        y = height - 1 - uy;
                    } else if (turn == 270) {
                        x = uy;
                        y = height - 1 - ux;
                    }
                    int value = 0;
                    for (int c = 0; c < components; ++c) {
                        uint16_t v = 0;
                        av_read_image_line2(&v, data, pitches, desc, x, y, c, 1, 0, 2);
                        const int depth = desc->comp[c].depth;
                        // Brings the sample to 8 bits whatever its depth: 10-bit 940 becomes 235,
                        // 5-bit 31 becomes 248.
                        value += depth > 8 ? v >> (depth - 8) : v << (8 - depth);
                    }
                    sum += value / components;
                }
            }
            looks[size_t(row) * kLookColumns + column] = uint8_t(sum / (kLookSamples * kLookSamples));
        }
    }
    return looks;
}

bool KeyFrameReader::IsPlace(const Picture& result, const Looks& shown)
{
    // A key frame standing in for the place is not exact, so there is nothing to hold the shown
    // picture against and it is accepted.
    if (!result.exact || result.place.empty() || shown.empty())
        return true;
    auto closest = [&shown](const std::vector<Looks>& pictures) {
        // INT_MAX is left when no grid has the shown one's size, and means no comparison was
        // possible.
        int best = INT_MAX;
        for (const Looks& looks : pictures) {
            if (looks.size() == shown.size())
                best = std::min(best, Difference(shown, looks));
        }
        return best;
    };
    const int toPlace = closest(result.place);
    const int toOther = closest(result.elsewhere);
    // Refuses when another picture is closer by more than the margin summed over the cells. With
    // 100 cells and a margin of 2, distances of 900 to the place and 650 elsewhere refuse (850 <
    // 900), while 700 elsewhere still accepts.
    return toPlace == INT_MAX || toOther == INT_MAX
        || qint64(toOther) + qint64(kLookMargin) * qint64(shown.size()) >= qint64(toPlace);
}

// Stricter than IsPlace, which also accepts the neighbours kept in result.place; here the picture
// at placeAt has to hold against those before it.
bool KeyFrameReader::IsPlaceItself(const Picture& result, const Looks& shown)
{
    if (!IsPlace(result, shown))
        return false;
    if (result.placeAt < 0 || size_t(result.placeAt) >= result.place.size() || shown.empty()
        || result.place[size_t(result.placeAt)].size() != shown.size())
        return true;
    // plainly closer to a picture just before the place than to the place (two decoders'
    // pictures of one frame differ a little; a still scene looks alike throughout)
    const qint64 toPlace = Difference(shown, result.place[size_t(result.placeAt)]);
    // Entries before placeAt are the pictures decoded just ahead of the place; the ones after it
    // are not tried, so showing a slightly later picture does not fail here.
    for (int i = 0; i < result.placeAt; ++i) {
        const Looks& before = result.place[size_t(i)];
        if (before.size() == shown.size()
            && qint64(Difference(shown, before)) + qint64(kLookMargin) * qint64(shown.size()) < toPlace)
            return false;
    }
    return true;
}

} // namespace QtAV
