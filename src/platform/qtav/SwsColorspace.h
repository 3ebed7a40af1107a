#pragma once

// Internal to the framework and the media library.

struct AVFrame;
struct SwsContext;

namespace QtAV {

// Makes the scaler convert with the frame's own colour matrix and range (BT.709, full-range
// JPEG, ...) instead of the BT.601 limited-range default.
void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame);

// The colour details a scaler was last given, so that a context converting picture after
// picture gets them (and rebuilds its colour tables) only when the pictures' matrix or range
// change, or the context was made anew.
struct SwsColorState {
    const SwsContext* context = nullptr;
    int matrix = -1;
    int fullRange = -1;
};
// ApplyFrameColorspace when the frame's matrix or range differ from what *state says the
// context has; updates *state.
void ApplyFrameColorspace(SwsContext* sws, const AVFrame* frame, SwsColorState* state);
// True when the frame's samples use the full range (JPEG range, a full-range pixel format, or
// an untagged grey picture), false for the limited range.
bool FrameIsFullRange(const AVFrame* frame);

// libswscale's AVX2 horizontal scaler reads its source pixels with gather instructions, which
// many processors run slowly (AMD's, Intel's with the gather-sampling microcode): there its
// SSSE3 scaler converts a 1080p picture fresh from the decoder to 720p about a third faster.
// Tells libswscale that gathers are slow on such a processor; the pictures made are the same
// either way. Safe from any thread, cheap after the first call; libswscale reads the flag when
// a context is made.
void PreferFasterScaler();

} // namespace QtAV
