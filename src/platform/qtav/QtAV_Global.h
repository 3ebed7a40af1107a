#pragma once

#include <QByteArray>
#include <QMetaType>

// Common declarations of our playback framework on the FFmpeg libraries.
namespace QtAV {

// Where a media stands in the player's life. The numbers are stable: callers compare them.
enum MediaStatus {
    UnknownMediaStatus = 0,
    NoMedia = 1,        // nothing opened
    LoadingMedia = 2,   // opening and reading the stream facts
    LoadedMedia = 3,    // opened, decoders ready, about to show the first picture
    StalledMedia = 4,   // stopped by the user (or by a replacement)
    BufferingMedia = 5,
    BufferedMedia = 6,  // playing, the first picture is shown
    EndOfMedia = 7,     // played to its end
    InvalidMedia = 8,   // the media could not be opened or played
};

// Renderer kinds: the raster widget renderer, and two ids of the OpenGL renderer (the raster one
// serves for them where no OpenGL context can be made).
typedef int VideoRendererId;
extern const VideoRendererId VideoRendererId_Widget;
extern const VideoRendererId VideoRendererId_OpenGLWidget;
extern const VideoRendererId VideoRendererId_GLWidget2;

// FFmpeg's own log output: "quiet", "panic", "fatal", "error", "warning", "info", "verbose",
// "debug" or "trace" (case-insensitive); an unknown name leaves the level unchanged.
void setFFmpegLogLevel(const QByteArray& level);

// Registers MediaStatus and AVError under "QtAV::MediaStatus" and "QtAV::AVError" for queued
// connections; the player calls it, and it is safe to call any number of times.
void registerMetaTypes();

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::MediaStatus)
