// What the key frame reader's files share: the bounds of their reads, the grid a picture's looks
// are read over, and the opening of a file for its video alone.
#pragma once

#include "MediaInput.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace QtAV {
namespace KeyFrameParts {

// Packets read after a seek without meeting a key frame of the stream: the file is given up on
// for this request (a demuxer that cannot seek to key frames).
constexpr int kMaxPacketsToKey = 2000;

// The pictures on either side of the place that a player may show for it (it may stop a frame or
// two short of it, or step a frame or two past it): never told apart from the place.
constexpr int kNearPlace = 3;

// The grid of cells a picture's looks are read over, and the samples read in each cell.
constexpr int kLookColumns = 32;
constexpr int kLookRows = 18;
constexpr int kLookSamples = 4;
// Pictures whose cells differ from the place's by less than this on average look like it.
constexpr int kLookAlike = 2;
// A picture is taken for another than the place when it is closer to that one by this on average
// per cell (two decoders' pictures of one frame differ a little).
constexpr int kLookMargin = 1;

// Packets read from the last key frame to the end of a file: more and the last picture is not
// looked for (a stream without key frames in its index).
constexpr int kMaxPacketsToEnd = 20000;

// The sum of the differences of two pictures' looks, cell by cell (of the same grid).
int Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Opens a local file into input for its first video stream alone: the stream's index and the
// time its pictures start at (in the stream's time base); -1 when it is a URL, cannot be opened or
// has no video.
int OpenVideo(MediaInput& input, const QString& file, int64_t* startPts);

} // namespace KeyFrameParts
} // namespace QtAV
