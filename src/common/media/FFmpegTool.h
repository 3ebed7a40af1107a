#pragma once

#include "zvmedia_global.h"

#include <QString>

#include <atomic>

// Probes of a media file straight through the FFmpeg libraries, for the playlist's thumbnail
// worker. Both functions are blocking and reentrant (no shared state); they run on the worker
// thread, never on the GUI thread.
//
// Durations are in microseconds: the container's duration as the demuxer reports it, which may
// be AV_NOPTS_VALUE or 0 when the container gives none.
//
// Inputs are local paths (opened through the file protocol only) or network URLs (network
// protocols only, certificates checked, with I/O time-outs and an overall deadline, so a dead
// server cannot hold the worker).
//
// A probe given a cancel flag gives up (returns false) soon after the flag is set: every read
// of the input is interrupted, so a stalled server or a slow disk no longer holds the caller.
class ZVMEDIA_EXPORT FFmpegTool
{
public:
    FFmpegTool() = delete;

    // Writes a thumbnail of the first video stream (attached cover pictures are not video) as
    // the image file outputImage, its format following the file's suffix. The picture is the
    // 101st decoded frame, or the last one when the clip has fewer; it keeps its size when both
    // sides are below 385 pixels, else the longer side becomes 384 and the other follows in
    // proportion (at least 1). duration is set as soon as the stream facts are read, so it is
    // set even when no thumbnail results. True when the image file was written; every failure
    // logs one critical message and returns false.
    static bool getVideoThumbnail(const QString& input, const QString& outputImage, qint64& duration,
                                  const std::atomic_bool* cancel = nullptr);

    // Sets duration when the input has an audio stream and returns true; otherwise logs one
    // debug message and returns false, leaving duration alone.
    static bool getAudioDuration(const QString& input, qint64& duration,
                                 const std::atomic_bool* cancel = nullptr);

    // What a local file is by its streams, from its header and the stream facts alone (no
    // decoding; the open gives up after kKindProbeMs): Video when it has a stream of moving
    // pictures (an attached cover picture is not one), Sound when it has sound and no such
    // stream, Unknown when it cannot be read, has neither, or is no regular local file (URLs
    // are never opened). duration is set for Video and Sound, as the container reports it.
    enum class MediaKind { Unknown, Sound, Video };
    static constexpr int kKindProbeMs = 5000;
    static MediaKind getMediaKind(const QString& localFile, qint64& duration,
                                  const std::atomic_bool* cancel = nullptr);
};
