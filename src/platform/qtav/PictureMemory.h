#pragma once

// Internal to the framework: memory for whole pictures (converted images, scaled frames, the
// first decoded picture), given with its pages already present. A picture's buffer is written
// whole right after it is made; faulting its pages in one call costs a fraction of faulting
// them one by one as they are first written (most on virtual machines, where each fault is a
// trip through the hypervisor).

#include <cstddef>
#include <cstdint>

struct AVCodecContext;
struct AVFrame;

namespace QtAV {

// Zeroed memory of bytes, aligned to 64; null when none could be had. Freed with FreePicture.
uint8_t* AllocatePicture(size_t bytes);
void FreePicture(uint8_t* data);

// Gives frame (width, height and format set) one buffer for all its planes, rows aligned to
// 64 bytes; 0 or a negative AVERROR. Like av_frame_get_buffer otherwise.
int AllocateFrameBuffer(AVFrame* frame);

// An AVCodecContext::get_buffer2 for a decoder of a few pictures: each picture gets a buffer of
// its own from AllocatePicture (no pool), aligned as the codec asks. Hardware frames go to
// libavcodec's own.
int GetPictureBuffer(AVCodecContext* ctx, AVFrame* frame, int flags);

} // namespace QtAV
