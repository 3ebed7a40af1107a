#pragma once

// Internal to the framework and the media library.

struct AVFrame;
struct SwsContext;

namespace QtAV {

// Makes the scaler convert with the frame's own colour matrix and range (BT.709, full-range
// JPEG, ...) instead of the BT.601 limited-range default.
void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame);
// True when the frame's samples use the full range (JPEG range, a full-range pixel format, or
// an untagged grey picture), false for the limited range.
bool FrameIsFullRange(const AVFrame* frame);

} // namespace QtAV
