#pragma once

// Internal to the player: the facts of an opened input, read at the open (on the thread that
// opened it) for Statistics and the audio track list.

#include "Statistics.h"

#include <QVariantMap>

extern "C" {
#include <libavutil/rational.h>
}

struct AVFormatContext;
struct AVStream;

namespace QtAV {

// The container's facts: url, format, bit rate, start, duration (from startSeconds and
// durationSeconds, as the player counts them) and file size.
void FillContainerStatistics(const AVFormatContext* format, const QString& url, double startSeconds,
                             double durationSeconds, Statistics* stats);
// The video stream's facts (decoder: the name of the decoder in use); rotation is the stream's
// display matrix turn.
void FillVideoStatistics(AVFormatContext* format, int streamIndex, const QString& decoder, int rotation,
                         Statistics* stats);
// The shape of a picture's pixels as it is shown (0:1 for square): the one its container states
// for the stream when it states one, else the picture's own. A codec's fixed shape (H.263 says
// 12:11 for every picture) gives way to the shape the container was given with the pictures, as
// it does in ffprobe and the other players.
AVRational ShownPixelAspect(AVRational container, AVRational picture);
// The audio stream's facts (audio and audio_only).
void FillAudioStatistics(const AVStream* stream, int streamIndex, Statistics* stats);
// The entry of the audio track list for an audio stream: "id" (its number among the audio
// streams), "index" (in the container), "codec", "title", "language".
QVariantMap AudioTrack(const AVStream* stream, int number, int streamIndex);

} // namespace QtAV
